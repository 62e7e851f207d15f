/*
 * Exercises the shell-style calls of the platform layer: special folders, opening links and
 * documents, running programs, searching PATH, matching patterns, beeps and sounds. The folder and
 * launch tests share a fixture that gives each test a scratch directory with its own HOME and
 * installs a small script as the opener, so a launch leaves its arguments in a record file instead
 * of reaching the desktop. Recorded() waits for that file, reads it and removes it, so it has to
 * follow each successful launch before the next one starts. The beep and sound tests need no
 * fixture: they install a handler and put the previous one back.
 */
#include "FileApi.h"
#include "PlaySound.h"
#include "ShellApi.h"
#include "WinStyles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ShellApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array, and
        // m_dir is copied from it only after the call has succeeded.
        char pattern[] = "/tmp/shellapi-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // Saved before anything is changed. A variable that was not set is kept as nullopt, so
        // TearDown can remove it again rather than leave it defined but empty.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const char* v = std::getenv(name);
            m_saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        ::setenv("HOME", (m_dir + "/home").c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_DATA_HOME");
        ::mkdir((m_dir + "/home").c_str(), 0700);
        // A recorder in place of the desktop's opener: one line per argument.
        m_record = m_dir + "/record.txt";
        std::string opener = m_dir + "/opener";
        // The script writes to a .part file and renames it at the end, so the record path appears
        // only once the output is complete and Recorded() cannot read half of it.
        std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << m_record << ".part'\nmv '"
                              << m_record << ".part' '" << m_record << "'\n";
        ::chmod(opener.c_str(), 0700);
        PlatformSetShellOpener(PlatformWidePath(opener));
    }
    void TearDown() override
    {
        PlatformSetShellOpener(L"");
        // The environment belongs to the whole process, so without this step later tests would
        // look for their folders under a deleted HOME.
        for (auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::system(("rm -rf '" + m_dir + "'").c_str());
    }
    std::wstring Folder(int csidl, BOOL create = FALSE)
    {
        wchar_t path[MAX_PATH];
        if (!SHGetSpecialFolderPathW(nullptr, path, csidl, create))
            return L"<none>";
        return path;
    }
    // What the opener received, once it has run.
    std::string Recorded()
    {
        // Waits at most 500 times 10 ms, about five seconds. If no record appears, the stream does
        // not open and the result is empty, so a lost launch fails the comparison instead of
        // hanging the test.
        for (int i = 0; i < 500 && ::access(m_record.c_str(), F_OK) != 0; ++i)
            ::usleep(10000);
        std::ifstream in(m_record);
        std::stringstream s;
        s << in.rdbuf();
        ::unlink(m_record.c_str());
        // The record is already unlinked here: the next wait cannot pick up old output, and a test
        // can take the file's absence as a sign that nothing was launched.
        return s.str();
    }

    std::string m_dir;
    // The existence of this file is the signal that a launch has finished writing.
    std::string m_record;
    // Variable name and the value to restore; nullopt means the variable was unset.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(ShellApiTest, SpecialFoldersFollowTheXdgSettings)
{
    std::wstring home = PlatformWidePath(m_dir + "/home");
    EXPECT_EQ(Folder(CSIDL_PERSONAL), home); // no user-dirs file: home
    // Without XDG_DATA_HOME the application data folder falls back to .local/share below HOME.
    EXPECT_EQ(Folder(CSIDL_APPDATA), home + L"/.local/share");
    EXPECT_EQ(Folder(CSIDL_PROFILE), home);
    EXPECT_EQ(Folder(CSIDL_WINDOWS), L"<none>");

    ::mkdir((m_dir + "/home/.config").c_str(), 0700);
    // The settings file appears after the first lookups and still has to take effect, so neither
    // the file's absence nor the earlier fallback may be cached. $HOME is expanded: "$HOME/My
    // Docs" becomes the My Docs folder below the test's home.
    std::ofstream(m_dir + "/home/.config/user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"$HOME/My Docs\"\n";
    EXPECT_EQ(Folder(CSIDL_PERSONAL), home + L"/My Docs");
    EXPECT_EQ(Folder(CSIDL_DESKTOP), home + L"/Desk");
    // A plain lookup returns the path without creating the folder. This has to be checked before
    // the next call, which does create it.
    EXPECT_EQ(GetFileAttributesW((home + L"/My Docs").c_str()), INVALID_FILE_ATTRIBUTES);
    // The flag travels inside the folder id, so it asks for creation even though the create
    // argument stays FALSE.
    EXPECT_EQ(Folder(CSIDL_PERSONAL | CSIDL_FLAG_CREATE), home + L"/My Docs");
    EXPECT_TRUE(GetFileAttributesW((home + L"/My Docs").c_str()) & FILE_ATTRIBUTE_DIRECTORY);

    ::setenv("XDG_DATA_HOME", (m_dir + "/data").c_str(), 1);
    wchar_t path[MAX_PATH];
    // The local application data folder follows XDG_DATA_HOME just as CSIDL_APPDATA does, and this
    // variant reports an HRESULT instead of a BOOL.
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    EXPECT_EQ(std::wstring(path), PlatformWidePath(m_dir + "/data"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME is ignored, and the default below HOME comes back.
    EXPECT_EQ(Folder(CSIDL_APPDATA), home + L"/.local/share");
}

// Values that would name some other folder are not used: the default stays.
TEST_F(ShellApiTest, UserFolderValuesThatNameAnotherFolderAreIgnored)
{
    const std::wstring home = PlatformWidePath(m_dir + "/home");
    ::mkdir((m_dir + "/home/.config").c_str(), 0700);
    // Each value is the text after the equals sign, quotes included. The zero-byte case gives
    // std::string an explicit length of 10 (quote, six characters of /srv/a, the zero, b, quote),
    // because the literal would otherwise be cut at the zero.
    const struct {
        const char* what;
        std::string value;
    } cases[] = {
        {"$HOME glued to a name", "\"$HOMEPics\""},
        {"escaped backslash", "\"/srv/a\\\\b\""},
        {"zero byte", std::string("\"/srv/a\0b\"", 10)},
        {"not UTF-8", "\"/srv/\xff\xfe\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The stream is a temporary, so the file is flushed and closed before the lookup on the
        // next line reads it.
        std::ofstream(m_dir + "/home/.config/user-dirs.dirs", std::ios::binary) << "XDG_PICTURES_DIR=" << c.value << "\n";
        EXPECT_EQ(Folder(CSIDL_MYPICTURES), home + L"/Pictures");
    }
    // A well-formed value in the same file is honoured, which shows that the cases above fell back
    // because of their values and not because the file went unread.
    std::ofstream(m_dir + "/home/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pics\"\n";
    EXPECT_EQ(Folder(CSIDL_MYPICTURES), home + L"/Pics");
}

TEST_F(ShellApiTest, OpensOnlyWebAddressesAndExistingFilesAsOneArgument)
{
    // Each call passes --ignored as parameters; since the records below hold just the address or
    // path, they also prove that parameters do not reach the opener. The returned handle is really
    // a number: above 32 means success, otherwise it is an error code.
    auto run = [](const wchar_t* file, const wchar_t* verb = nullptr, const wchar_t* dir = nullptr) {
        return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, verb, file, L"--ignored", dir, SW_SHOWNORMAL));
    };
    EXPECT_GT(run(L"https://example.com/a?b=c&d=e"), 32);
    EXPECT_EQ(Recorded(), "https://example.com/a?b=c&d=e\n");
    // Backslashes in a web address are turned into forward slashes before the opener sees it.
    EXPECT_GT(run(L"http:\\\\www.example.com", L"open"), 32);
    EXPECT_EQ(Recorded(), "http://www.example.com\n");
    EXPECT_GT(run(L"mailto:someone@example.com"), 32);
    EXPECT_EQ(Recorded(), "mailto:someone@example.com\n");

    // A file name full of shell syntax arrives unchanged, as an absolute path.
    std::string odd = m_dir + "/a;b $(touch x) `y`.txt";
    std::ofstream(odd) << "x";
    // The bare file name is resolved against the folder argument, not the current folder of the
    // test process.
    EXPECT_GT(run(L"a;b $(touch x) `y`.txt", nullptr, PlatformWidePath(m_dir).c_str()), 32);
    EXPECT_EQ(Recorded(), odd + "\n");
    // A file named x here would mean that a shell had executed the $(touch x) part of the name.
    EXPECT_EQ(::access((m_dir + "/x").c_str(), F_OK), -1);

    // Two kinds of refusal: access denied covers other schemes, addresses containing a blank or
    // line break, and the runas verb even with a good address; a path that does not exist gives
    // file not found.
    struct Refused {
        const wchar_t* file;
        const wchar_t* verb;
        INT_PTR code;
    } refused[] = {
        {L"javascript:alert(1)", nullptr, SE_ERR_ACCESSDENIED},
        {L"file:///etc/passwd", nullptr, SE_ERR_ACCESSDENIED},
        {L"https://example.com/a b", nullptr, SE_ERR_ACCESSDENIED},
        {L"https://example.com/\n", nullptr, SE_ERR_ACCESSDENIED},
        {L"https://example.com", L"runas", SE_ERR_ACCESSDENIED},
        {L"/no/such/file.txt", nullptr, SE_ERR_FNF},
        {L"", nullptr, SE_ERR_FNF},
    };
    for (const Refused& r : refused)
        EXPECT_EQ(run(r.file, r.verb), r.code);
    EXPECT_EQ(::access(m_record.c_str(), F_OK), -1); // nothing was started

    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpFile = L"https://example.com/ex";
    info.nShow = SW_SHOWNORMAL;
    ASSERT_TRUE(ShellExecuteExW(&info));
    EXPECT_GT(reinterpret_cast<INT_PTR>(info.hInstApp), 32);
    // A process handle was requested through the mask, but handing an address to the opener yields
    // none, so callers have to cope with a null handle after success.
    EXPECT_EQ(info.hProcess, nullptr);
    EXPECT_EQ(Recorded(), "https://example.com/ex\n");

    // Without an opener the call fails cleanly.
    PlatformSetShellOpener(PlatformWidePath(m_dir + "/missing-opener"));
    // The same address form was accepted above, so this code reports the missing opener and not a
    // bad address.
    EXPECT_EQ(run(L"https://example.com"), SE_ERR_NOASSOC);
}

// A program runs directly: its path, then the parameters split on blanks
// with double quotes grouping; no shell reads them. A link's target
// (SEE_MASK_NO_PROGRAMS) is opened like a document instead.
TEST_F(ShellApiTest, RunsProgramsWithSplitParametersAndNoShell)
{
    const std::string program = m_dir + "/tool";
    // Writes one line per argument and then the working folder. mv is named by its full path
    // because the test later sets a PATH on which it could not be found.
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << m_record
                           << ".part'\npwd >> '" << m_record << ".part'\n/bin/mv '" << m_record << ".part' '" << m_record
                           << "'\n";
    ::chmod(program.c_str(), 0700);
    const std::wstring wideProgram = PlatformWidePath(program);
    const std::wstring home = PlatformWidePath(m_dir + "/home");
    // argv lists the expected arguments, one per line. The first case gives three: a, then b c
    // without its quotes, then $HOME;x unexpanded. Tabs and line breaks separate like spaces,
    // blanks at either end add nothing, a pair of quotes with nothing between them is an empty
    // argument, and an unclosed quote runs to the end.
    struct Case {
        const wchar_t* parameters;
        const char* argv;
    } cases[] = {
        {L"a \"b c\" $HOME;x", "a\nb c\n$HOME;x\n"},
        {L"  -rf  `id` $(touch y)\t\"\" ", "-rf\n`id`\n$(touch\ny)\n\n"},
        {L"line\nbreak \"half open", "line\nbreak\nhalf open\n"},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv);
        ASSERT_GT(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, wideProgram.c_str(), c.parameters,
                                                          home.c_str(), SW_SHOWNORMAL)),
                  32);
        EXPECT_EQ(Recorded(), std::string(c.argv) + m_dir + "/home\n");
    }
    // The program ran with home as its working folder, so that is where an executed touch y would
    // have left its file.
    EXPECT_EQ(::access((m_dir + "/home/y").c_str(), F_OK), -1);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, wideProgram.c_str(), L"a",
                                                      L"/no/such/folder", SW_SHOWNORMAL)),
              SE_ERR_PNF);

    // A bare name is found on PATH, never in the current folder.
    const char* oldPath = std::getenv("PATH");
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", ("/nonexistent::" + m_dir).c_str(), 1);
    // PATH has a missing folder first and an empty entry in the middle, which POSIX reads as the
    // current folder; the search still has to get past both to m_dir.
    EXPECT_GT(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, L"tool", L"x", nullptr, SW_SHOWNORMAL)), 32);
    // Only the argument line is compared, since the folder line after it depends on where the
    // tests were started.
    EXPECT_EQ(Recorded().substr(0, 2), "x\n");
    wchar_t found[MAX_PATH];
    LPWSTR filePart = nullptr;
    // On success the result is the length without the terminator, and filePart points at the last
    // component inside found.
    EXPECT_EQ(SearchPathW(nullptr, L"tool", nullptr, MAX_PATH, found, &filePart), wideProgram.size());
    EXPECT_EQ(std::wstring(found), wideProgram);
    EXPECT_STREQ(filePart, L"tool");
    // When the buffer is too small, the result is the size needed including the terminator, hence
    // one more than the length above.
    EXPECT_EQ(SearchPathW(nullptr, L"tool", nullptr, 3, found, nullptr), wideProgram.size() + 1);
    EXPECT_EQ(SearchPathW(nullptr, L"no-such-tool", nullptr, MAX_PATH, found, nullptr), 0u);
    // An explicit folder is searched in place of PATH.
    EXPECT_EQ(SearchPathW(PlatformWidePath(m_dir).c_str(), L"tool", nullptr, MAX_PATH, found, nullptr),
              wideProgram.size());
    ::setenv("PATH", savedPath.c_str(), 1);

    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NO_PROGRAMS;
    info.lpFile = wideProgram.c_str();
    info.lpParameters = L"ignored";
    ASSERT_TRUE(ShellExecuteExW(&info));
    // The opener got the program as a document: one line, no folder line.
    EXPECT_EQ(Recorded(), program + "\n");
}

TEST(ShellApi, PathMatchSpecTakesPatternLists)
{
    // Patterns are separated by semicolons, a blank after one is skipped, and case is ignored, so
    // report.XLSX matches the second entry. The pattern *.* also accepts a name without a dot,
    // while ? stands for exactly one character.
    struct Case {
        const wchar_t* file;
        const wchar_t* spec;
        BOOL match;
    } cases[] = {
        {L"report.XLSX", L"*.xls; *.xlsx", TRUE}, {L"report.csv", L"*.xls;*.xlsx", FALSE},
        {L"noext", L"*.*", TRUE},                 {L"a.txt", L"?.txt", TRUE},
        {L"ab.txt", L"?.txt", FALSE},             {L"x", L"", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathMatchSpecW(c.file, c.spec), c.match) << c.file << L" " << c.spec;
    // The bytes E9 and C9 are é and É in the Western code page, so the narrow version has to fold
    // case beyond ASCII.
    EXPECT_TRUE(PathMatchSpecA("caf\xE9.txt", "CAF\xC9.*"));
}

// Holds the beep type plus one, so that zero still means the handler has not run, even for type 0.
UINT g_beeped = 0;

TEST(ShellApi, MessageBeepGoesToTheHandler)
{
    // Succeeds before this test has installed any handler.
    EXPECT_TRUE(MessageBeep(0));
    BeepHandler previous = PlatformSetBeepHandler([](UINT type) { g_beeped = type + 1; });
    EXPECT_TRUE(MessageBeep(0x30));
    EXPECT_EQ(g_beeped, 0x31u);
    PlatformSetBeepHandler(previous);
}

} // namespace

namespace {
// A global, because the handler is a plain function pointer and cannot carry state of its own.
std::vector<std::wstring> g_sounds;
BOOL RecordSound(LPCWSTR pszSound, DWORD fdwSound)
{
    // A null name is logged as <purge> and an alias request gets a suffix, so MenuCommand with
    // SND_ALIAS becomes MenuCommand/alias.
    g_sounds.push_back(std::wstring(pszSound ? pszSound : L"<purge>") + ((fdwSound & SND_ALIAS) ? L"/alias" : L""));
    return TRUE;
}
} // namespace

TEST(ShellApi, PlaySoundIsSilentUnlessAHandlerIsSet)
{
    EXPECT_TRUE(PlaySoundW(L"MenuPopup", nullptr, SND_ALIAS | SND_NODEFAULT));
    PlaySoundHandler previous = PlatformSetPlaySoundHandler(RecordSound);
    EXPECT_TRUE(PlaySoundW(L"MenuCommand", nullptr, SND_ALIAS));
    EXPECT_TRUE(PlaySoundW(nullptr, nullptr, SND_PURGE));
    // Setting a handler returns the one it replaces, so this line restores the old handler and
    // checks the installed one at once.
    EXPECT_EQ(PlatformSetPlaySoundHandler(previous), &RecordSound);
    // MenuPopup is absent because it was played before the recorder was installed.
    EXPECT_EQ(g_sounds, (std::vector<std::wstring>{L"MenuCommand/alias", L"<purge>"}));
}
