/*
 * Turns a text file of "name = value" lines into one settings object and keeps the process's
 * current copy. Start-up asks for the path, loads the file into a local object, then publishes
 * either that object or the defaults. Each line is split and trimmed, and most values must pass a
 * small text check before they are stored. The published copy sits behind a mutex, and readers
 * receive their own copy of it. A load touches no shared state, so a bad file cannot leave half
 * its values in force.
 */
#include "ServiceConfig.h"

#include "HttpRequest.h"
#include "ProductIdentity.h"
#include "TextUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>

namespace {

// Guards the object inside ProcessConfig(); both the setter and the getter hold it across their
// whole access.
std::mutex g_ConfigMutex;

// Returns a reference to the shared object, so the caller must hold g_ConfigMutex for as long as
// it uses it. Being a function static, it is built from the defaults on first use, whatever the
// order in which other static objects start.
CServiceConfig& ProcessConfig()
{
    static CServiceConfig config = DefaultServiceConfig();
    return config;
}

std::string TrimConfigText(const std::string& text)
{
    // The "\r" lets a file with Windows line ends read like any other. Once a first kept character
    // is found a last one exists too, so the length below cannot wrap.
    std::size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos)
        return {};
    return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

// A host name, IPv4 address or bracketed IPv6 address, with an optional
// port: nothing that could add a user, a path or a second URL.
bool IsHostText(const std::string& host)
{
    if (host.empty() || host.size() > 255)
        return false;
    for (char ch : host)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || std::strchr(".-:[]", ch)))
            return false;
    return true;
}

bool IsBasePathText(const std::string& path)
{
    if (path.empty())
        return true;
    // The leading slash is required because the path is put directly after the host, with nothing
    // added between them.
    if (path[0] != '/' || path.size() > 1024)
        return false;
    for (char ch : path)
        if (static_cast<unsigned char>(ch) <= ' ' || std::strchr("?#\\\"<>", ch) || ch == 0x7F)
            return false;
    return true;
}

bool IsWebAddressText(const std::string& value)
{
    const bool bScheme = value.rfind("https://", 0) == 0 || value.rfind("http://", 0) == 0;
    if (!bScheme || value.size() <= (value[4] == 's' ? 8u : 7u))
        return false;
    for (unsigned char c : value)
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\\' || c == '`')
            return false;
    return true;
}

// Becomes a "mailto:" target for the desktop's opener: one address, no
// header fields, blanks or quoting that could change what is opened.
bool IsMailAddressText(const std::string& value)
{
    // Exactly one "@" with text on both sides: "a@b" passes, "a@" fails because at + 1 equals the
    // size. A leading "-" is refused since a program could take it for an option.
    const std::size_t at = value.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == value.size() || value.find('@', at + 1) != std::string::npos ||
        value[0] == '-')
        return false;
    for (unsigned char c : value)
        if (c <= 0x20 || c >= 0x7F || std::strchr("\"\\<>?&#%,;:()[]`'", c))
            return false;
    return true;
}

// Without a slash, and being neither "." nor "..", the name can only mean an entry directly in the
// folder it is joined to.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// LoadServiceConfig must be able to read this text back: it rejects unknown names, so a setting
// added here needs a branch there too. Empty values give lines such as "faq_host = ", which load
// as empty.
std::string DefaultFileText(const CServiceConfig& d)
{
    return "# Web service settings. With no service_host nothing is sent anywhere.\n"
           "# Keys: 8 characters, shared with the update service and the updater.\n"
           "request_key = " + d.m_strRequestKey + "\n"
           "reply_time_key = " + d.m_strReplyTimeKey + "\n"
           "handoff_key = " + d.m_strHandOffKey + "\n"
           "# host or host:port, and an optional base path such as /api\n"
           "service_host = " + d.m_strServiceHost + "\n"
           "service_base_path = " + d.m_strServiceBasePath + "\n"
           "faq_host = " + d.m_strFaqHost + "\n"
           "# the product's home page, http:// or https:// (empty: the page shipped with the program)\n"
           "home_page = " + d.m_strHomePage + "\n"
           "# the updater's file name in the program folder\n"
           "updater = " + d.m_strUpdaterFileName + "\n"
           "# PEM file of the certificate authorities the service must chain to (empty: the system's)\n"
           "ca_file = " + d.m_strCaFile + "\n"
           "# the maker's support mail address shown in the about box (empty: no support link)\n"
           "support_address = " + d.m_strSupportAddress + "\n";
}

// Creates missing parents first by calling itself on the part before the last slash. For "/a/b/c"
// with only "/a" present, it makes "/a/b" and then "/a/b/c". The slash > 0 test ends the recursion
// at the root.
bool MakeFolders(const std::string& folder)
{
    if (folder.empty())
        return true;
    struct stat info;
    if (::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    std::size_t slash = folder.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash)))
        return false;
    // EEXIST counts as success because another process may create the folder between the stat
    // above and this call.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteDefaultFile(const std::string& path, std::string& error)
{
    std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && !MakeFolders(path.substr(0, slash))) {
        error = "cannot create the folder of " + path + ": " + std::strerror(errno);
        return false;
    }
    // The keys are secrets: readable by the user only; never replace a file.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    const std::string text = DefaultFileText(DefaultServiceConfig());
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The close stands first in the condition so that the descriptor is released even after a
    // failed write. A short write or a failing close both count as failure, and the partial file
    // is then removed so the next start does not load it.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        error = "cannot write " + path;
        ::unlink(path.c_str());
    }
    return ok;
}

} // namespace

// Members not set here stay empty. The result serves as the content of a new file, the base of
// every load and the fallback when a load fails.
CServiceConfig DefaultServiceConfig()
{
    CServiceConfig config;
    config.m_strRequestKey = "Vq4#Lm8x";
    config.m_strReplyTimeKey = "Rt2$Wp6k";
    config.m_strHandOffKey = "Hd9&Nz3v";
    config.m_strUpdaterFileName = "updater";
    return config;
}

std::string GetServiceConfigPath()
{
    std::string base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // The XDG base directory rules ignore a relative value.
    if (xdg && xdg[0] == '/')
        base = xdg;
    else if (home && home[0] == '/')
        base = std::string(home) + "/.config";
    else
        return {};
    std::string name;
    WideToUtf8(g_ProductIdentity.m_pszProductName, name);
    return base + "/" + name + "/service.conf";
}

bool LoadServiceConfig(const std::string& path, CServiceConfig& config, std::string& error)
{
    error.clear();
    if (path.empty()) {
        error = "no configuration path";
        return false;
    }
    struct stat info;
    // Only a file that does not exist is created. Any other stat failure, such as a denied folder,
    // goes on to the open below.
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) {
        if (!WriteDefaultFile(path, error))
            return false;
        config = DefaultServiceConfig();
        return true;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }

    // Starting from the defaults lets a file omit settings. Working on a local object keeps the
    // caller's config unchanged if a later line fails.
    CServiceConfig read = DefaultServiceConfig();
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = path + ":" + std::to_string(number) + ": ";
        std::string text = TrimConfigText(line);
        if (text.empty() || text[0] == '#')
            continue;
        std::size_t equals = text.find('=');
        if (equals == std::string::npos) {
            error = where + "expected name = value";
            return false;
        }
        const std::string name = TrimConfigText(text.substr(0, equals));
        const std::string value = TrimConfigText(text.substr(equals + 1));
        if (name == "request_key" || name == "reply_time_key" || name == "handoff_key") {
            // DES takes the first 8 bytes; a shorter key would be completed
            // with zeros, which the service would not expect.
            if (value.size() < 8) {
                error = where + name + " needs at least 8 characters";
                return false;
            }
            (name == "request_key" ? read.m_strRequestKey
             : name == "reply_time_key" ? read.m_strReplyTimeKey
                                        : read.m_strHandOffKey) = value;
        } else if (name == "support_address") {
            if (!value.empty() && !IsMailAddressText(value)) {
                error = where + "support_address must be a plain mail address";
                return false;
            }
            read.m_strSupportAddress = value;
        } else if (name == "service_host" || name == "faq_host") {
            // Empty is let through before the check, since IsHostText refuses it while an empty
            // host is a valid setting.
            if (!value.empty() && !IsHostText(value)) {
                error = where + name + " must be a host name or address with an optional port";
                return false;
            }
            (name == "service_host" ? read.m_strServiceHost : read.m_strFaqHost) = value;
        } else if (name == "service_base_path") {
            if (!IsBasePathText(value)) {
                error = where + "service_base_path must be empty or a path starting with /";
                return false;
            }
            read.m_strServiceBasePath = value;
        } else if (name == "updater") {
            // Empty is refused here; to keep the default name, the line has to be left out.
            if (!IsPlainFileName(value)) {
                error = where + "updater must be a file name without a folder";
                return false;
            }
            read.m_strUpdaterFileName = value;
        } else if (name == "home_page") {
            // Handed to the desktop's opener: only a web address, never a
            // file, a command-line option or another scheme.
            if (!value.empty() && !IsWebAddressText(value)) {
                error = where + "home_page must be an http:// or https:// address";
                return false;
            }
            read.m_strHomePage = value;
        } else if (name == "ca_file") {
            read.m_strCaFile = value;
        } else {
            // A misspelt name fails the load instead of being skipped, so the user learns that the
            // setting had no effect.
            error = where + "unknown setting " + name;
            return false;
        }
    }
    // Reached only after every line was accepted. When a name occurs twice, the later line has
    // replaced the earlier one.
    config = read;
    return true;
}

void SetServiceConfig(const CServiceConfig& config)
{
    {
        std::lock_guard<std::mutex> lock(g_ConfigMutex);
        ProcessConfig() = config;
    }
    // Called after the lock is released, so the mutex is not held while another module runs. It
    // uses the caller's object, not the shared one.
    HttpSetTrustedCaFile(config.m_strCaFile);
}

CServiceConfig GetServiceConfig()
{
    std::lock_guard<std::mutex> lock(g_ConfigMutex);
    // The copy is made before the lock is released, so a concurrent SetServiceConfig cannot change
    // it midway.
    return ProcessConfig();
}

bool InitServiceConfig(std::string& error)
{
    CServiceConfig config = DefaultServiceConfig();
    bool ok = LoadServiceConfig(GetServiceConfigPath(), config, error);
    // Settings are published on both paths, so the CA file is handed on after a failed load as
    // well.
    SetServiceConfig(ok ? config : DefaultServiceConfig());
    return ok;
}
