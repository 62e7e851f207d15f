/*
 * Answers Windows shell calls on a Unix desktop: folder numbers become XDG or home paths, and open
 * requests become started programs or a hand-over to a desktop opener. Launches go through
 * Execute, which sorts the target into an address or a file path and ends in Spawn, directly or by
 * way of StartOpener. Folder lookups end in FolderFor, which reads the environment and
 * user-dirs.dirs afresh each time. Beep, taskbar and app-bar calls are passed to replaceable
 * function pointers held in atomics, and give a neutral answer while none is set.
 */
#include "ShellApi.h"

#include "CodePage.h"
#include "FileApi.h"
#include "Kernel.h"
#include "Utf16.h"
#include "WinShellDefs.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// A HOME that is unset or relative is passed over for the password database's entry; "/" is the
// last resort.
std::string Home()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    if (struct passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

// The variable counts only when absolute. The fallback is relative to home: with XDG_DATA_HOME
// unset and a home of /home/u, ".local/share" gives /home/u/.local/share.
std::string XdgBase(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    return Home() + "/" + fallback;
}

// One entry of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents". Only
// "$HOME/..." and absolute values count, as the format allows.
std::string UserDir(const char* key)
{
    // If the file cannot be opened, the first getline fails and the result is empty, which callers
    // take as "use the default".
    std::ifstream in(XdgBase("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
    std::string line;
    const std::string prefix = std::string(key) + "=";
    while (std::getline(in, line)) {
        // The key must start the line, so commented or indented entries do not match. The first
        // match decides: each path after it returns, even for a malformed value.
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::string value = line.substr(prefix.size());
        // The size test is needed because a lone quote would pass as both the opening and the
        // closing one.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"')
            return std::string();
        value = value.substr(1, value.size() - 2);
        std::string out;
        for (size_t i = 0; i < value.size(); ++i) {
            // A backslash yields the character after it, so \" becomes a plain quote; one at the
            // very end is kept as it is.
            if (value[i] == '\\' && i + 1 < value.size())
                out += value[++i];
            else
                out += value[i];
        }
        // The test on out[5] keeps "$HOMEWORK" from being expanded. Anything left unexpanded still
        // begins with '$' and fails the absolute-path test below.
        if (out.compare(0, 5, "$HOME") == 0 && (out.size() == 5 || out[5] == '/'))
            out = Home() + out.substr(5);
        if (out.empty() || out[0] != '/')
            return std::string();
        // A folder the wide calls cannot name (a '\\', a zero byte, bytes
        // that are not UTF-8) would come back as another folder.
        if (PlatformNativePath(PlatformWidePath(out).c_str()) != out)
            return std::string();
        // A user directory equal to home means "not set".
        while (out.size() > 1 && out.back() == '/')
            out.pop_back();
        return out == Home() ? std::string() : out;
    }
    return std::string();
}

// Expects the flag bits to be masked off already, as the cases compare bare folder numbers. An
// empty result means an unknown number, not a folder that is absent on disk; nothing here checks
// for existence.
std::string FolderFor(int csidl)
{
    switch (csidl) {
    case CSIDL_PERSONAL: {
        std::string docs = UserDir("XDG_DOCUMENTS_DIR");
        // Documents falls back to home itself, where the other user folders fall back to a named
        // folder below it.
        return docs.empty() ? Home() : docs;
    }
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: {
        std::string dir = UserDir("XDG_DESKTOP_DIR");
        return dir.empty() ? Home() + "/Desktop" : dir;
    }
    case CSIDL_MYPICTURES: {
        std::string dir = UserDir("XDG_PICTURES_DIR");
        return dir.empty() ? Home() + "/Pictures" : dir;
    }
    case CSIDL_MYMUSIC: {
        std::string dir = UserDir("XDG_MUSIC_DIR");
        return dir.empty() ? Home() + "/Music" : dir;
    }
    case CSIDL_MYVIDEO: {
        std::string dir = UserDir("XDG_VIDEOS_DIR");
        return dir.empty() ? Home() + "/Videos" : dir;
    }
    case CSIDL_TEMPLATES: {
        std::string dir = UserDir("XDG_TEMPLATES_DIR");
        return dir.empty() ? Home() + "/Templates" : dir;
    }
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA:
    case CSIDL_COMMON_APPDATA: return XdgBase("XDG_DATA_HOME", ".local/share");
    case CSIDL_FONTS: return XdgBase("XDG_DATA_HOME", ".local/share") + "/fonts";
    case CSIDL_PROFILE: return Home();
    default: return std::string();
    }
}

// A function-local static is built on first use, so the lock also works for calls made during
// static initialisation.
std::mutex& ShellLock()
{
    static std::mutex lock;
    return lock;
}

// Read and written only under ShellLock. Empty means no override.
std::string& OpenerOverride()
{
    static std::string opener;
    return opener;
}

std::atomic<BeepHandler>& TheBeepHandler()
{
    static std::atomic<BeepHandler> handler{nullptr};
    return handler;
}

// The prefix must be given in lower case, as only the text is folded. Folding covers A to Z alone
// and so does not depend on the locale.
bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix)
{
    size_t n = std::wcslen(prefix);
    if (text.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        wchar_t c = text[i];
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// "http:\\host\page" (built that way by some callers) -> "http://host\page";
// only the separator after the scheme is mended.
std::wstring MendScheme(const std::wstring& url)
{
    for (const wchar_t* scheme : {L"http:", L"https:"}) {
        size_t n = std::wcslen(scheme);
        // The prefix match guarantees n is within the string, so compare cannot throw. For
        // "http:\\host\page" n is 5: "http:" is kept, "//" added, and the rest copied from index
        // 7.
        if (StartsWithNoCase(url, scheme) && url.compare(n, 2, L"\\\\") == 0)
            return url.substr(0, n) + L"//" + url.substr(n + 2);
    }
    return url;
}

// An allowlist: a scheme not named here is refused, so "file:" addresses never reach the opener.
bool IsAllowedUrl(const std::wstring& url)
{
    if (!StartsWithNoCase(url, L"http://") && !StartsWithNoCase(url, L"https://") && !StartsWithNoCase(url, L"mailto:"))
        return false;
    // Control characters and spaces have no place in an address.
    for (wchar_t c : url) {
        if (c <= 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

// Starts a program without a shell, stdin from /dev/null, in the folder
// when one is given, and reaps it in the background so no zombie is left.
bool Spawn(const std::string& program, const std::vector<std::string>& args, const std::string& folder)
{
    // argv points into these buffers, because posix_spawn wants writable, zero-terminated strings;
    // they must outlive the spawn call.
    std::vector<std::vector<char>> storage;
    storage.reserve(args.size() + 1);
    std::vector<char*> argv;
    for (const std::string& text : args) {
        storage.emplace_back(text.begin(), text.end());
        storage.back().push_back('\0');
        // The pointer is taken after the terminator is appended, since that append may move the
        // buffer.
        argv.push_back(storage.back().data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The change of folder takes place in the child, so this process's current folder stays as it
    // was.
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // A name without a slash is looked up on PATH; one with a slash is used as given.
    int rc = program.find('/') == std::string::npos
                 ? ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                 : ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself instead of setting errno.
    if (rc != 0)
        return false;
    // The pid is captured by value because this function returns while the child may still be
    // running. The wait is repeated when a signal interrupts it.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// Starts the opener with the target as its one argument.
bool StartOpener(const std::string& target)
{
    std::string program;
    {
        // The override is copied so that the lock is not held while a process is being started.
        std::lock_guard<std::mutex> g(ShellLock());
        program = OpenerOverride();
    }
    if (program.empty()) {
        const char* env = std::getenv("LUMBR_OPENER");
        // The order is override, then an absolute LUMBR_OPENER, then xdg-open found on PATH.
        program = (env && env[0] == '/') ? env : "xdg-open";
    }
    return Spawn(program, {program, target}, std::string());
}

// Returns 42 for success, as callers take values above 32 to mean success, or else an SE_ERR_
// code. With bPrograms false an executable file is handed to the opener instead of being run.
INT_PTR Execute(LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, bool bPrograms)
{
    if (verb && *verb && std::wcscmp(verb, L"open") != 0 && std::wcscmp(verb, L"explore") != 0)
        return SE_ERR_ACCESSDENIED;
    if (!file || !*file)
        return SE_ERR_FNF;
    std::wstring target = MendScheme(file);
    // The first-character tests let "/tmp/a:b" and "./a:b" stay file paths. A drive path such as
    // "C:\x" counts as a scheme and is refused.
    if (target.find(L':') != std::wstring::npos && target[0] != L'/' && target[0] != L'\\' && target[0] != L'.') {
        // A scheme: only web and mail addresses.
        if (!IsAllowedUrl(target))
            return SE_ERR_ACCESSDENIED;
        return StartOpener(PlatformWideToUtf8(target)) ? 42 : SE_ERR_NOASSOC;
    }
    std::string folder = directory && *directory ? PlatformNativePath(directory) : std::string();
    std::string path = PlatformNativePath(target.c_str());
    // Must be worked out before the base folder is joined on, which would put a slash into every
    // name.
    const bool bBareName = path.find('/') == std::string::npos;
    if (path[0] != '/') {
        std::string base = folder;
        if (base.empty()) {
            wchar_t cwd[4096];
            DWORD n = GetCurrentDirectoryW(4096, cwd);
            if (n == 0 || n >= 4096)
                return SE_ERR_PNF;
            base = PlatformNativePath(cwd);
        } else if (base[0] != '/') {
            // A relative working folder is refused, not resolved against the current one.
            return SE_ERR_PNF;
        }
        path = base + "/" + path;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // A bare program name is looked for on PATH, never in the folder.
        wchar_t found[4096];
        const DWORD n = bBareName ? SearchPathW(nullptr, target.c_str(), nullptr, 4096, found, nullptr) : 0;
        // This second stat also refills st for the file found on PATH; the S_ISREG test below
        // relies on st describing the final path.
        if (n == 0 || n >= 4096 || ::stat(PlatformNativePath(found).c_str(), &st) != 0)
            return SE_ERR_FNF;
        path = PlatformNativePath(found);
    }
    // Checked before anything starts, so a bad folder is reported as SE_ERR_PNF and not as a
    // failed launch.
    if (!folder.empty()) {
        struct stat folderStat {};
        if (::stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode))
            return SE_ERR_PNF;
    }
    // Directories usually carry the execute bit too, so the regular-file test is what sends them
    // to the opener.
    if (bPrograms && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0) {
        std::vector<std::string> args{path};
        for (const std::wstring& arg : PlatformSplitShellParameters(parameters))
            args.push_back(PlatformWideToUtf8(arg));
        return Spawn(path, args, folder) ? 42 : SE_ERR_NOASSOC;
    }
    // An absolute path starts with '/', so the opener can never read it as
    // an option.
    return StartOpener(path) ? 42 : SE_ERR_NOASSOC;
}

} // namespace

std::string PlatformShellFolderPath(int csidl)
{
    return FolderFor(csidl & ~CSIDL_FLAG_MASK);
}

BOOL SHGetSpecialFolderPathW(HWND, LPWSTR path, int csidl, BOOL create)
{
    if (!path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Cleared first, so that each failure below leaves the caller an empty string.
    path[0] = L'\0';
    std::string folder = FolderFor(csidl & ~CSIDL_FLAG_MASK);
    if (folder.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    if ((create || (csidl & CSIDL_FLAG_CREATE)) && !PlatformCreateDirectories(folder, 0700)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    std::wstring wide = PlatformWidePath(folder);
    // A length equal to MAX_PATH is already too long, as the terminator needs a place as well.
    if (wide.size() >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return FALSE;
    }
    std::wmemcpy(path, wide.c_str(), wide.size() + 1);
    return TRUE;
}

HRESULT SHGetFolderPathW(HWND owner, int csidl, HANDLE, DWORD, LPWSTR path)
{
    if (!path)
        return E_INVALIDARG;
    // FALSE does not rule out creation: csidl is passed with its flags, so CSIDL_FLAG_CREATE still
    // takes effect.
    if (SHGetSpecialFolderPathW(owner, path, csidl, FALSE))
        return S_OK;
    return GetLastError() == static_cast<DWORD>(ERROR_FILE_NOT_FOUND) ? E_FAIL : HRESULT_FROM_WIN32(GetLastError());
}

// Quotes toggle a mode in which blanks are kept, and are dropped themselves: a "b c" "" gives
// three arguments, a, b c and an empty one. A backslash is an ordinary character, and an unclosed
// quote runs to the end.
std::vector<std::wstring> PlatformSplitShellParameters(LPCWSTR parameters)
{
    std::vector<std::wstring> args;
    if (!parameters)
        return args;
    std::wstring current;
    bool bInArg = false;
    bool bQuoted = false;
    for (const wchar_t* p = parameters; *p; ++p) {
        const wchar_t c = *p;
        if (c == L'"') {
            bQuoted = !bQuoted;
            bInArg = true;
        } else if ((c == L' ' || c == L'\t') && !bQuoted) {
            // bInArg, not the text's length, decides: runs of blanks add nothing, yet a quoted
            // empty argument is kept.
            if (bInArg)
                args.push_back(current);
            current.clear();
            bInArg = false;
        } else {
            current += c;
            bInArg = true;
        }
    }
    if (bInArg)
        args.push_back(current);
    return args;
}

// The result is a status number in the form of a handle, not something to release. The window and
// show mode are ignored.
HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int)
{
    return reinterpret_cast<HINSTANCE>(Execute(verb, file, parameters, directory, true));
}

BOOL ShellExecuteExW(LPSHELLEXECUTEINFOW info)
{
    if (!info || info->cbSize != sizeof(SHELLEXECUTEINFOW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    INT_PTR result = Execute(info->lpVerb, info->lpFile, info->lpParameters, info->lpDirectory,
                             (info->fMask & SEE_MASK_NO_PROGRAMS) == 0);
    info->hInstApp = reinterpret_cast<HINSTANCE>(result);
    // No handle is offered for waiting, because Spawn's background thread reaps the child.
    info->hProcess = nullptr;
    if (result > 32)
        return TRUE;
    SetLastError(result == SE_ERR_FNF ? ERROR_FILE_NOT_FOUND : result == SE_ERR_ACCESSDENIED ? ERROR_ACCESS_DENIED : ERROR_NO_ASSOCIATION);
    return FALSE;
}

// Tries each pattern between semicolons, trimmed of spaces. For "*.txt; *.log" the first ends at
// 5, the next starts at 6 and ends at 12, and i = 13 stops the loop. Blank patterns are skipped,
// so an empty spec matches nothing.
BOOL PathMatchSpecW(LPCWSTR file, LPCWSTR spec)
{
    if (!file || !spec)
        return FALSE;
    std::wstring name = file;
    std::wstring patterns = spec;
    size_t i = 0;
    while (i <= patterns.size()) {
        size_t end = patterns.find(L';', i);
        if (end == std::wstring::npos)
            end = patterns.size();
        std::wstring pattern = patterns.substr(i, end - i);
        size_t first = pattern.find_first_not_of(L' ');
        size_t last = pattern.find_last_not_of(L' ');
        if (first != std::wstring::npos && PlatformWildcardMatch(pattern.substr(first, last - first + 1), name))
            return TRUE;
        i = end + 1;
    }
    return FALSE;
}

BOOL PathMatchSpecA(LPCSTR file, LPCSTR spec)
{
    if (!file || !spec)
        return FALSE;
    auto widen = [](LPCSTR text) {
        int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
        // With length -1 the count includes the terminator, so "ab" gives 3. Rebuilding from
        // c_str() drops that extra zero; a failed conversion yields an empty string.
        std::wstring out(n > 0 ? static_cast<size_t>(n) : 1, L'\0');
        if (n > 0)
            MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), n);
        return std::wstring(out.c_str());
    };
    return PathMatchSpecW(widen(file).c_str(), widen(spec).c_str());
}

void PlatformSetShellOpener(const std::wstring& program)
{
    std::lock_guard<std::mutex> g(ShellLock());
    OpenerOverride() = PlatformNativePath(program.c_str());
}

BOOL MessageBeep(UINT type)
{
    // Loaded once, so the pointer tested is the one called even if another thread replaces it in
    // between.
    if (BeepHandler handler = TheBeepHandler().load())
        handler(type);
    return TRUE;
}

BeepHandler PlatformSetBeepHandler(BeepHandler handler)
{
    // Swaps in one step and returns the previous handler, so a caller can put it back later.
    return TheBeepHandler().exchange(handler);
}

namespace {

std::atomic<TaskbarProvider>& TheTaskbarProvider()
{
    static std::atomic<TaskbarProvider> provider{nullptr};
    return provider;
}

} // namespace

TaskbarProvider PlatformSetTaskbarProvider(TaskbarProvider provider)
{
    return TheTaskbarProvider().exchange(provider);
}

std::atomic<AppBarHandler>& TheAppBarHandler()
{
    static std::atomic<AppBarHandler> handler{nullptr};
    return handler;
}

AppBarHandler PlatformSetAppBarHandler(AppBarHandler handler)
{
    return TheAppBarHandler().exchange(handler);
}

UINT_PTR SHAppBarMessage(DWORD message, PAPPBARDATA data)
{
    // Only the two queries are answered from the taskbar provider; other messages go to the
    // app-bar handler, or give 0 without one.
    if (message != ABM_GETTASKBARPOS && message != ABM_GETSTATE) {
        AppBarHandler handler = TheAppBarHandler().load();
        return handler ? handler(message, data) : 0;
    }
    TaskbarProvider provider = TheTaskbarProvider().load();
    PLATFORM_TASKBAR bar{};
    // No provider, or one that returns false, reads as no taskbar: 0 for both queries.
    if (!provider || !provider(bar))
        return 0;
    // Comes before the null check because the state query does not use data.
    if (message == ABM_GETSTATE)
        return bar.bAutoHide ? ABS_AUTOHIDE : 0;
    if (!data)
        return FALSE;
    // Only the rectangle and the edge are written; the caller's other fields stay untouched.
    data->rc = bar.rc;
    data->uEdge = bar.uEdge;
    return TRUE;
}

namespace {
// Guards g_appUserModelId, which is copied in and out under it so that no reference escapes.
std::mutex g_appUserModelIdLock;
std::wstring g_appUserModelId;
} // namespace

HRESULT SetCurrentProcessExplicitAppUserModelID(LPCWSTR appId)
{
    if (appId == nullptr)
        return E_INVALIDARG;
    std::lock_guard<std::mutex> lock(g_appUserModelIdLock);
    g_appUserModelId = appId;
    return S_OK;
}

// Overwrites appId even when it fails. Setting an empty identifier succeeds but reads back here as
// E_FAIL, the same as never having set one.
HRESULT GetCurrentProcessExplicitAppUserModelID(std::wstring& appId)
{
    std::lock_guard<std::mutex> lock(g_appUserModelIdLock);
    appId = g_appUserModelId;
    return appId.empty() ? E_FAIL : S_OK;
}
