#include "UpdateCheck.h"

#include "Des.h"
#include "HttpRequest.h"
#include "Md5.h"
#include "ProductIdentity.h"
#include "ServiceConfig.h"
#include "ShellOpenUrl.h"
#include "TextUtils.h"

#include <json/json.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <memory>
#include <mutex>

extern char** environ;

int g_nUpdateDebugFlag = 0;

namespace {

std::mutex g_FoldersMutex;
std::string g_strProgramFolder; // UTF-8
std::string g_strDataFolder;    // UTF-8

std::string Utf8(const std::wstring& wide)
{
    std::string text;
    WideToUtf8(wide.c_str(), text);
    return text;
}

std::string HandOffPathUtf8()
{
    std::lock_guard<std::mutex> lock(g_FoldersMutex);
    return g_strDataFolder.empty() ? std::string() : g_strDataFolder + "/update.utmp";
}

// jsoncpp's compact form: members in key order, no blanks, a final line feed.
std::string WriteCompact(const Json::Value& value)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Json::FastWriter writer;
    return writer.write(value);
#pragma GCC diagnostic pop
}

// Creates the file anew with exactly `text`; a partial file never stays.
bool WriteNewFile(const std::string& path, const std::string& text)
{
    ::unlink(path.c_str());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
    }
    ok = (::close(fd) == 0) && ok;
    if (!ok)
        ::unlink(path.c_str());
    return ok;
}

// The reply's members as text; throws Json::Exception for an object or array.
std::string MemberText(const Json::Value& reply, const char* name)
{
    const Json::Value& member = reply[name];
    return member.isNull() ? std::string() : member.asString();
}

} // namespace

void SetUpdateFolders(const std::wstring& programFolder, const std::wstring& dataFolder)
{
    std::string program = Utf8(programFolder), data = Utf8(dataFolder);
    std::lock_guard<std::mutex> lock(g_FoldersMutex);
    g_strProgramFolder = program;
    g_strDataFolder = data;
}

std::wstring GetHandOffFilePath()
{
    std::wstring wide;
    const std::string path = HandOffPathUtf8();
    Utf8ToWide(path.c_str(), wide);
    return wide;
}

void RemoveStaleHandOffFile()
{
    const std::string path = HandOffPathUtf8();
    if (!path.empty())
        ::unlink(path.c_str());
}

std::string MakeRequestToken()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return Md5Hex(text);
}

std::string BuildUpdateRequest(const std::string& token)
{
    Json::Value request(Json::objectValue);
    request["appid"] = g_ProductIdentity.m_nAppId;
    request["debug"] = g_nUpdateDebugFlag;
    request["time"] = token;
    request["version"] = g_ProductIdentity.m_strVersion;
    return WriteCompact(request);
}

bool CheckForUpdate()
{
    const CServiceConfig config = GetServiceConfig();
    const std::string handOffPath = HandOffPathUtf8();
    if (config.m_strServiceHost.empty() || handOffPath.empty())
        return false;

    // 1-3. The encrypted request, posted as a form.
    const std::string token = MakeRequestToken();
    const std::string body = Format("code={0}", DesEncryptToHex(config.m_strRequestKey, BuildUpdateRequest(token)));
    const std::string url = "https://" + config.m_strServiceHost + config.m_strServiceBasePath + "/cmd2976e02e";
    int status = -1;
    std::string headers, reply;
    if (HttpRequest(status, headers, reply, url, "", body, "", "", "application/x-www-form-urlencoded") != 0)
        return false;

    return HandleUpdateReply(config, token, reply, handOffPath);
}

bool HandleUpdateReply(const CServiceConfig& config, const std::string& token, const std::string& reply,
                       const std::string& handOffPath)
{
    // 4-5. An empty or "404" reply.
    if (reply.empty() || reply.compare(0, 3, "404") == 0)
        return false;

    // 6. The plain text must at least name the members that matter.
    const std::string plain = DesDecryptFromHex(config.m_strRequestKey, reply);
    if (plain.find("status") == std::string::npos || plain.find("\"time\"") == std::string::npos)
        return false;

    try {
        // 7. Text that is not a JSON object has no members and fails here.
        Json::Value parsed;
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        if (!reader->parse(plain.data(), plain.data() + plain.size(), &parsed, &errors) || !parsed.isObject())
            return false;
        const Json::Value& root = parsed;
        const Json::Value& time = root["time"];
        const std::string echo = time.isString() ? time.asString() : std::string();
        if (DesDecryptFromHex(config.m_strReplyTimeKey, echo) != token)
            return false;

        // 8. "0": no update.
        if (MemberText(root, "status") == "0")
            return false;

        // 9. An offer needs both the address and the version; a text search
        // alone would accept the words inside some other value.
        if (plain.find("updateurl") == std::string::npos || plain.find("version") == std::string::npos ||
            !root.isMember("updateurl") || !root.isMember("version"))
            return false;

        // 10. The hand-off file for the updater.
        Json::Value handOff(Json::objectValue);
        handOff["u"] = MemberText(root, "updateurl");
        handOff["v"] = root["version"];
        return WriteNewFile(handOffPath, DesEncryptToHex(config.m_strHandOffKey, WriteCompact(handOff)));
    } catch (const Json::Exception&) {
        // A member of the wrong kind (an object where text belongs).
        return false;
    }
}

bool LaunchUpdater()
{
    const std::string handOffPath = HandOffPathUtf8();
    if (handOffPath.empty() || ::access(handOffPath.c_str(), R_OK) != 0)
        return false;

    std::string programFolder;
    {
        std::lock_guard<std::mutex> lock(g_FoldersMutex);
        programFolder = g_strProgramFolder;
    }
    const std::string name = GetServiceConfig().m_strUpdaterFileName;
    // Only a file of the program folder, named by a plain file name, and only
    // when it is there: never whatever a search path or the current folder
    // would find.
    if (!programFolder.empty() && programFolder[0] == '/' && !name.empty() && name.find('/') == std::string::npos &&
        name != "." && name != "..") {
        std::string path = programFolder + "/" + name;
        struct stat info;
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0) {
            char* argv[] = {path.data(), nullptr};
            pid_t pid = 0;
            return posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) == 0;
        }
    }
    // Nobody would apply the update: the application starts normally.
    return false;
}

bool OpenFaqPage()
{
    const std::string host = GetServiceConfig().m_strFaqHost;
    if (host.empty())
        return true;
    std::wstring url;
    Utf8ToWide(Format("{0}{1}/faq.html", "https://", host).c_str(), url);
    ShellOpenUrl(url.c_str());
    return true;
}
