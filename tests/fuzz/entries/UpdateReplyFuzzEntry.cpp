// Update-check reply and service settings. The reply handling has no entry
// apart from the network, so its steps run here through the public pieces:
// the bytes are the reply's plain text, encrypted and decrypted with the
// request key (the round trip must give the text back), then read as JSON
// and checked as the update check does; the raw bytes are also decrypted as
// a reply body. The same bytes are then a settings file: read, written back
// in the file's own form, read again and compared.
#include "FuzzScratchFile.h"
#include "../FuzzEntry.h"

#include "Des.h"
#include "ServiceConfig.h"

#include <json/json.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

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

// The member reads of the update check; a member of the wrong kind throws.
void ReadReply(const std::string& plain, const CServiceConfig& config)
{
    if (plain.find("status") == std::string::npos || plain.find("\"time\"") == std::string::npos)
        return;
    try {
        Json::Value root;
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        if (!reader->parse(plain.data(), plain.data() + plain.size(), &root, &errors) || !root.isObject())
            return;
        const Json::Value& time = root["time"];
        const std::string echo = time.isString() ? time.asString() : std::string();
        DesDecryptFromHex(config.m_strReplyTimeKey, echo);
        const Json::Value& status = root["status"];
        if (!status.isNull())
            status.asString();
        if (root.isMember("updateurl") && root.isMember("version")) {
            Json::Value handOff(Json::objectValue);
            const Json::Value& url = root["updateurl"];
            handOff["u"] = url.isNull() ? std::string() : url.asString();
            handOff["v"] = root["version"];
            Json::StreamWriterBuilder writer;
            writer["indentation"] = "";
            const std::string written = Json::writeString(writer, handOff);
            const std::string hex = DesEncryptToHex(config.m_strHandOffKey, written);
            Check(DesDecryptFromHex(config.m_strHandOffKey, hex) == KeptText(written));
        }
    } catch (const Json::Exception&) {
        // A member of the wrong kind: the update check gives up.
    }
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

const std::string& FilePath()
{
    return FuzzScratchFile("service");
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    const bool ready = !FilePath().empty();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CServiceConfig defaults = DefaultServiceConfig();

    // As a reply body (hex text) and as the plain text inside one.
    ReadReply(DesDecryptFromHex(defaults.m_strRequestKey, bytes), defaults);
    const std::string hex = DesEncryptToHex(defaults.m_strRequestKey, bytes);
    Check(hex.size() == (size + 7) / 8 * 16);
    const std::string plain = DesDecryptFromHex(defaults.m_strRequestKey, hex);
    Check(plain == KeptText(bytes));
    ReadReply(plain, defaults);

    // As the settings file.
    if (!ready || !WriteFile(FilePath(), bytes))
        return 0;
    CServiceConfig config = defaults;
    std::string error;
    if (!LoadServiceConfig(FilePath(), config, error)) {
        Check(!error.empty());
        return 0;
    }
    Check(WriteFile(FilePath(), FileText(config)));
    CServiceConfig again;
    Check(LoadServiceConfig(FilePath(), again, error) && Same(config, again));
    return 0;
}
