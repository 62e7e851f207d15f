// Update-check reply and service settings. The bytes go through the update
// check's own reply handling twice: as the reply body itself (hex text) and
// as the plain text of a reply, encrypted as the service would. The request
// token is fixed, so seeds whose "time" echoes it reach the offer and the
// hand-off file, which must then decrypt to the JSON object the updater reads;
// every other answer leaves no file. The same bytes are then a settings file:
// read, written back in the file's own form, read again and compared.
#include "FuzzScratchFile.h"
#include "../FuzzEntry.h"

#include "Des.h"
#include "ServiceConfig.h"
#include "UpdateCheck.h"

#include <json/json.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// The token the seeds' "time" members echo under the default reply-time key.
const char kUpdateFuzzToken[] = "5D41402ABC4B2A76B9719D911017C592";

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The text decryption gives back: each 8-byte block up to its first zero.
std::string KeptText(const std::string& plain)
{
    std::string kept;
    for (size_t at = 0; at < plain.size(); at += 8) {
        const std::string block = plain.substr(at, 8);
        kept += block.substr(0, block.find('\0'));
    }
    return kept;
}

bool FileExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One reply through the product's handling; the hand-off file exists exactly
// when it answers true, and then holds an object with the address.
void HandleReply(const CServiceConfig& config, const std::string& reply, const std::string& handOff)
{
    ::unlink(handOff.c_str());
    if (!HandleUpdateReply(config, kUpdateFuzzToken, reply, handOff)) {
        Check(!FileExists(handOff));
        return;
    }
    const std::string written = DesDecryptFromHex(config.m_strHandOffKey, ReadWhole(handOff));
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    Check(reader->parse(written.data(), written.data() + written.size(), &root, &errors) && root.isObject() &&
          root["u"].isString() && root.isMember("v"));
    ::unlink(handOff.c_str());
}

std::string FileText(const CServiceConfig& c)
{
    return "request_key = " + c.m_strRequestKey + "\nreply_time_key = " + c.m_strReplyTimeKey +
           "\nhandoff_key = " + c.m_strHandOffKey + "\nservice_host = " + c.m_strServiceHost +
           "\nservice_base_path = " + c.m_strServiceBasePath + "\nfaq_host = " + c.m_strFaqHost +
           "\nupdater = " + c.m_strUpdaterFileName + "\nca_file = " + c.m_strCaFile + "\n";
}

bool Same(const CServiceConfig& a, const CServiceConfig& b)
{
    return a.m_strRequestKey == b.m_strRequestKey && a.m_strReplyTimeKey == b.m_strReplyTimeKey &&
           a.m_strHandOffKey == b.m_strHandOffKey && a.m_strServiceHost == b.m_strServiceHost &&
           a.m_strServiceBasePath == b.m_strServiceBasePath && a.m_strFaqHost == b.m_strFaqHost &&
           a.m_strUpdaterFileName == b.m_strUpdaterFileName && a.m_strCaFile == b.m_strCaFile;
}

bool WriteFile(const std::string& path, const std::string& text)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    // One scratch file serves as the hand-off file and as the settings file.
    const std::string& path = FuzzScratchFile("service");
    if (path.empty())
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CServiceConfig defaults = DefaultServiceConfig();

    // As a reply body (hex text) and as the plain text inside one.
    HandleReply(defaults, bytes, path);
    const std::string hex = DesEncryptToHex(defaults.m_strRequestKey, bytes);
    Check(hex.size() == (size + 7) / 8 * 16);
    Check(DesDecryptFromHex(defaults.m_strRequestKey, hex) == KeptText(bytes));
    HandleReply(defaults, hex, path);

    // As the settings file.
    if (!WriteFile(path, bytes))
        return 0;
    CServiceConfig config = defaults;
    std::string error;
    if (!LoadServiceConfig(path, config, error)) {
        Check(!error.empty());
        return 0;
    }
    Check(WriteFile(path, FileText(config)));
    CServiceConfig again;
    Check(LoadServiceConfig(path, again, error) && Same(config, again));
    return 0;
}
