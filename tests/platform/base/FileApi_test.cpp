/*
 * Runs the Win32-style file calls against real files in a Linux temp folder and checks results,
 * last-error codes and file modes. The fixture gives each test a fresh folder and removes it
 * afterwards, so tests may leave files behind and can reuse names. Most paths are built with a
 * backslash after the folder, which also exercises the translation to native paths. Within a test
 * the steps build on each other: later checks depend on the files, sizes and pointer positions
 * left by earlier ones. GetLastError is read straight after the call it belongs to, before another
 * call can change it.
 */
#include "FileApi.h"
#include "Modules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owns one temp folder per test, kept in two spellings: the native one for the shell and the wide
// one for the API under test.
class FileApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/fileapi-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_wdir = PlatformWidePath(m_dir);
    }
    void TearDown() override { std::system(("rm -rf '" + m_dir + "'").c_str()); }
    // Callers write '\\' as well as '/'.
    std::wstring Path(const std::wstring& name) const { return m_wdir + L"\\" + name; }

    std::string m_dir;
    std::wstring m_wdir;
};

// Follows one file through its life: 11 bytes written, a tail read back, a cut to 5 bytes, then
// reopening under different creation modes.
TEST_F(FileApiTest, WriteSeekReadAndSize)
{
    HANDLE h = CreateFileW(Path(L"data.bin").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // CREATE_ALWAYS reports through the last error whether it replaced a file; success means the
    // name was new.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(h, "hello world", 11, &written, nullptr));
    EXPECT_EQ(written, 11u);
    EXPECT_EQ(GetFileSize(h, nullptr), 11u);
    // Five back from the end of 11 bytes is offset 6, where "world" starts.
    EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
    char buffer[16] = {};
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "world");
    // At the end a read succeeds with nothing.
    ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 0u);
    // A position before the start is refused.
    EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    EXPECT_EQ(SetFilePointer(h, 5, nullptr, FILE_BEGIN), 5u);
    // Cuts the file at the current pointer, which the line above set to 5.
    ASSERT_TRUE(SetEndOfFile(h));
    LARGE_INTEGER size{};
    ASSERT_TRUE(GetFileSizeEx(h, &size));
    EXPECT_EQ(size.QuadPart, 5);
    EXPECT_TRUE(CloseHandle(h));
    // A closed handle is refused, not reused.
    EXPECT_FALSE(ReadFile(h, buffer, 1, &read, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    // CREATE_NEW refuses an existing file; OPEN_ALWAYS reports it existed.
    EXPECT_EQ(CreateFileW(Path(L"data.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    // Opening succeeds and still sets a last error; that code is how a caller learns that the file
    // was there before.
    h = CreateFileW(Path(L"data.bin").c_str(), GENERIC_READ, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    CloseHandle(h);
    EXPECT_EQ(CreateFileW(Path(L"missing").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// The name is already gone while the handle is open, yet writing, seeking and reading through the
// handle still work.
TEST_F(FileApiTest, DeleteOnCloseLeavesNothingBehindAndIsPrivate)
{
    HANDLE h = CreateFileW(Path(L"scratch.tmp").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileAttributesW(Path(L"scratch.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(h, "abc", 3, &n, nullptr));
    SetFilePointer(h, 0, nullptr, FILE_BEGIN);
    char buffer[4] = {};
    ASSERT_TRUE(ReadFile(h, buffer, 3, &n, nullptr));
    EXPECT_STREQ(buffer, "abc");
    CloseHandle(h);
}

// The order matters: b.txt is moved over sub\a.txt, that file is copied to c.txt, and sub can go
// only once it is empty.
TEST_F(FileApiTest, FoldersAttributesMovesAndDeletes)
{
    ASSERT_TRUE(CreateDirectoryW(Path(L"sub").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryW(Path(L"sub").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // A missing parent gives the path error, not the file error.
    EXPECT_FALSE(CreateDirectoryW(Path(L"no\\such\\parent").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(GetFileAttributesW(Path(L"sub").c_str()) & FILE_ATTRIBUTE_DIRECTORY);

    const char text[] = "content";
    // The length 7 leaves out the literal's terminating zero, so the file holds just the text.
    ASSERT_TRUE(PlatformWriteFileAtomically(Path(L"sub\\a.txt").c_str(), text, 7));
    ASSERT_TRUE(PlatformWriteFileAtomically(Path(L"b.txt").c_str(), "other", 5));
    // The same file as above, now with a forward slash inside the name; both separators must reach
    // it.
    DWORD attributes = GetFileAttributesW(Path(L"sub/a.txt").c_str());
    EXPECT_FALSE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(attributes & FILE_ATTRIBUTE_READONLY);
    // The flag reads the same for root, who could still write the file.
    ASSERT_TRUE(SetFileAttributesW(Path(L"b.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(GetFileAttributesW(Path(L"b.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(SetFileAttributesW(Path(L"b.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_FALSE(GetFileAttributesW(Path(L"b.txt").c_str()) & FILE_ATTRIBUTE_READONLY);

    // Without the replace flag an existing target is kept.
    EXPECT_FALSE(MoveFileExW(Path(L"b.txt").c_str(), Path(L"sub\\a.txt").c_str(), 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    std::vector<BYTE> contents;
    ASSERT_TRUE(PlatformReadWholeFile(Path(L"sub\\a.txt").c_str(), contents));
    EXPECT_EQ(std::string(contents.begin(), contents.end()), "content");
    // With the flag the target takes over b.txt's content, so the next read gives "other".
    ASSERT_TRUE(MoveFileExW(Path(L"b.txt").c_str(), Path(L"sub\\a.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
    ASSERT_TRUE(PlatformReadWholeFile(Path(L"sub\\a.txt").c_str(), contents));
    EXPECT_EQ(std::string(contents.begin(), contents.end()), "other");
    // The third argument caps the size; the file's five bytes exceed 3.
    EXPECT_FALSE(PlatformReadWholeFile(Path(L"sub\\a.txt").c_str(), contents, 3)); // over the limit
    // TRUE means fail if the target exists: the first copy creates c.txt and the second is
    // refused.
    ASSERT_TRUE(CopyFileW(Path(L"sub\\a.txt").c_str(), Path(L"c.txt").c_str(), TRUE));
    EXPECT_FALSE(CopyFileW(Path(L"sub\\a.txt").c_str(), Path(L"c.txt").c_str(), TRUE));

    EXPECT_FALSE(DeleteFileW(Path(L"sub").c_str())); // a folder is not a file
    // Refused because a.txt is still inside; the same call succeeds below after the file is
    // deleted.
    EXPECT_FALSE(RemoveDirectoryW(Path(L"sub").c_str()));
    EXPECT_TRUE(DeleteFileW(Path(L"sub\\a.txt").c_str()));
    EXPECT_FALSE(DeleteFileW(Path(L"sub\\a.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(RemoveDirectoryW(Path(L"sub").c_str()));
}

TEST_F(FileApiTest, FindListsMatchingNamesWithoutCase)
{
    for (const wchar_t* name : {L"one.TXT", L"two.txt", L"three.dat", L"noext"})
        ASSERT_TRUE(PlatformWriteFileAtomically(Path(name).c_str(), "x", 1));
    CreateDirectoryW(Path(L"folder.txt").c_str(), nullptr);
    struct Case {
        const wchar_t* pattern;
        std::set<std::wstring> names;
    } cases[] = {
        {L"*.txt", {L"one.TXT", L"two.txt", L"folder.txt"}},
        {L"t??.*", {L"two.txt"}},
        {L"noext.*", {L"noext"}},
        {L"*.*", {L".", L"..", L"one.TXT", L"two.txt", L"three.dat", L"noext", L"folder.txt"}},
        {L"three.dat", {L"three.dat"}},
    };
    for (const Case& c : cases) {
        WIN32_FIND_DATAW data{};
        HANDLE h = FindFirstFileW(Path(c.pattern).c_str(), &data);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        // A set, because the order in which names are listed is not part of the check.
        std::set<std::wstring> found;
        do {
            found.insert(data.cFileName);
            if (std::wstring(data.cFileName) == L"folder.txt") {
                EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
            }
            if (std::wstring(data.cFileName) == L"two.txt") {
                EXPECT_EQ(data.nFileSizeLow, 1u);
            }
        } while (FindNextFileW(h, &data));
        // This code tells a finished listing from a failed one, and is read before FindClose can
        // alter it.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
        EXPECT_TRUE(FindClose(h));
        EXPECT_EQ(found, c.names);
    }
    // An existing folder with no match gives the file error, a missing folder the path error.
    WIN32_FIND_DATAW data{};
    EXPECT_EQ(FindFirstFileW(Path(L"*.none").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FindFirstFileW(Path(L"nofolder\\*").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FileApiTest, TemporaryFilesArePrivateAndUnique)
{
    wchar_t folder[MAX_PATH];
    DWORD n = GetTempPathW(MAX_PATH, folder);
    ASSERT_GT(n, 0u);
    ASSERT_LT(n, static_cast<DWORD>(MAX_PATH));
    // The returned length leaves out the terminating zero, so n - 1 is the last character; callers
    // can append a name directly.
    EXPECT_EQ(folder[n - 1], L'/');
    struct stat st {};
    ASSERT_EQ(::stat(PlatformNativePath(folder).c_str(), &st), 0);
    // Only the owner may enter the folder, and the owner must be the current user.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());

    wchar_t first[MAX_PATH], second[MAX_PATH];
    // Number 0 asks for a name not yet in use and creates the file, so the second call can't
    // return the same one.
    UINT a = GetTempFileNameW(m_wdir.c_str(), L"ZUZ", 0, first);
    UINT b = GetTempFileNameW(m_wdir.c_str(), L"ZUZ", 0, second);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(std::wstring(first), std::wstring(second));
    // rfind with position 0 looks only at the start, making this a prefix test.
    EXPECT_EQ(std::wstring(first).rfind(m_wdir + L"/ZUZ", 0), 0u);
    ASSERT_EQ(::stat(PlatformNativePath(first).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A given number only forms the name.
    EXPECT_EQ(GetTempFileNameW(m_wdir.c_str(), L"ABCD", 0x2A, first), 0x2Au);
    // The prefix is cut to three characters and the number is written in hex: "ABCD" with 0x2A
    // gives ABC2A.tmp. No file is created, as the next check shows.
    EXPECT_EQ(std::wstring(first), m_wdir + L"/ABC2A.tmp");
    EXPECT_EQ(GetFileAttributesW(first), INVALID_FILE_ATTRIBUTES);
}

// Text written in the UTF-8 mode must read back as the same bytes, with nothing before "line".
TEST_F(FileApiTest, RunTimeWideFileCalls)
{
    FILE* f = nullptr;
    ASSERT_EQ(_wfopen_s(&f, Path(L"w.txt").c_str(), L"wt, ccs=UTF-8"), 0);
    std::fputs("line\n", f);
    std::fclose(f);
    EXPECT_EQ(_waccess(Path(L"w.txt").c_str(), 0), 0);
    // Mode 0 asks only whether the file exists; 6 asks for both read and write access.
    EXPECT_EQ(_waccess(Path(L"w.txt").c_str(), 6), 0);
    EXPECT_EQ(_waccess(Path(L"none.txt").c_str(), 0), -1);
    ASSERT_EQ(_wfopen_s(&f, Path(L"w.txt").c_str(), L"r"), 0);
    char line[16] = {};
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "line\n");
    std::fclose(f);
    EXPECT_NE(_wfopen_s(&f, Path(L"none.txt").c_str(), L"r"), 0);
    // The failed open must reset f, which still held the stream closed above.
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(_wfopen(Path(L"w.txt").c_str(), L"q"), nullptr); // not a mode
}

TEST_F(FileApiTest, ProcessPaths)
{
    wchar_t module[4096];
    DWORD n = GetModuleFileNameW(nullptr, module, 4096);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(module[0], L'/');
    // The kernel's own link to the running program serves as the reference.
    EXPECT_EQ(std::filesystem::path(module), std::filesystem::read_symlink("/proc/self/exe"));
    // Null and the main module's handle must name the same file, hence the same length.
    EXPECT_EQ(GetModuleFileNameW(GetModuleHandleW(nullptr), module, 4096), n);
    wchar_t small[4];
    // A short buffer is filled and terminated: the return value equals the buffer size, not the
    // length needed, and the last place holds the zero.
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 4), 4u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(small[3], L'\0');

    // The current folder belongs to the whole process, so it is saved here and put back before the
    // fixture deletes the temp folder.
    wchar_t saved[4096];
    ASSERT_GT(GetCurrentDirectoryW(4096, saved), 0u);
    ASSERT_TRUE(SetCurrentDirectoryW(m_wdir.c_str()));
    wchar_t cwd[4096];
    DWORD length = GetCurrentDirectoryW(4096, cwd);
    EXPECT_EQ(std::wstring(cwd), m_wdir);
    // On success the length excludes the zero; when the buffer is too small the result includes
    // it, hence one more.
    EXPECT_EQ(GetCurrentDirectoryW(2, cwd), length + 1); // the size needed
    wchar_t full[4096];
    LPWSTR filePart = nullptr;
    // The "." is dropped and "b\.." cancels out, leaving a/c.txt under the current folder. Neither
    // a nor b exists, so the path is worked out from the text alone. filePart points at the last
    // component within the buffer.
    GetFullPathNameW(L"a\\.\\b\\..\\c.txt", 4096, full, &filePart);
    EXPECT_EQ(std::wstring(full), m_wdir + L"/a/c.txt");
    ASSERT_NE(filePart, nullptr);
    EXPECT_STREQ(filePart, L"c.txt");
    ASSERT_TRUE(SetCurrentDirectoryW(saved));
    EXPECT_FALSE(SetCurrentDirectoryW(Path(L"missing").c_str()));
}

} // namespace
