/*
 * Tests a registry emulation that keeps its keys in a text file, both through the Win32-style
 * calls and by reading or writing that file directly. The fixture gives a test its own temporary
 * folder. Setting that folder again makes the store load from disk, so tests change keys, flush
 * where needed, reload and compare. Crash and restart cases run this same program as a child
 * process with one test selected through the environment. Hand-made stores need a correct check
 * line over their body, or the reader refuses them before it looks at the content.
 */
#include "FileApi.h"
#include "Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cwchar>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const wchar_t* const kAppKey = L"Software\\Pellwick\\app-105-8\\Settings";
// Holds a zero byte in first place, so code that took binary data for a string would lose it all.
const BYTE kBinary[] = {0x00, 0xFF, 0x10, 0x0A, 0x20, 0x5C};
// The literal adds its own terminator to the written zeros, so sizeof covers 20 characters. The
// test expects that whole size back.
const wchar_t kMulti[] = L"first\0second item\0\0";

std::string MakeTempDir()
{
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal. SetUp asserts that a folder was made.
    char pattern[] = "/tmp/registry-test-XXXXXX";
    return ::mkdtemp(pattern) ? pattern : "";
}

std::string ReadText(const std::string& path)
{
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // which lets a caller poll for a file that is not there yet.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> FilesIn(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            // The lock file and names starting with a dot are left out, so counts taken by the
            // tests cover the store and whatever was put beside it.
            if (e->d_name[0] != '.' && std::strcmp(e->d_name, "registry.lock") != 0)
                names.push_back(e->d_name);
        }
        ::closedir(d);
    }
    return names;
}

// Runs this test program again with one test selected and the store in dir;
// returns the child's pid (not waited for).
pid_t RunChild(const std::string& test, const std::string& dir)
{
    // The child goes on to exec, so it starts with none of the registry state this process holds
    // in memory, as after a real restart.
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("LUMBR_REGISTRY_DIR", dir.c_str(), 1);
        ::setenv("REGISTRY_TEST_CHILD", "1", 1);
        std::string filter = "--gtest_filter=" + test;
        // On Linux this path leads to the running program, whatever name or folder it was started
        // from.
        char exe[] = "/proc/self/exe";
        char* argv[] = {exe, filter.data(), nullptr};
        ::execv(exe, argv);
        // Reached only if exec fails. The code is not zero, so a parent that expects success from
        // Wait notices.
        _exit(127);
    }
    return pid;
}

int Wait(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and gives -1, which no normal exit can give.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsChild()
{
    // RunChild sets this variable. In an ordinary run it is missing, and the child tests skip
    // themselves instead of writing to a store or looping without end.
    return std::getenv("REGISTRY_TEST_CHILD") != nullptr;
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = MakeTempDir();
        ASSERT_FALSE(m_dir.empty());
        // Points the store at an empty folder before the test body runs, so keys from an earlier
        // test are not seen.
        PlatformSetRegistryDirectory(PlatformWidePath(m_dir));
    }
    void TearDown() override
    {
        PlatformSetRegistryDirectory(PlatformWidePath(m_dir)); // drop pending changes' target
        std::system(("rm -rf '" + m_dir + "'").c_str());
    }
    std::string File() const { return m_dir + "/registry.dat"; }

    // Owned by the fixture: made in SetUp and deleted with all its content in TearDown.
    std::string m_dir;
};

// ---- Child processes ----

TEST(RegistryChild, WriteEveryType)
{
    if (!IsChild())
        GTEST_SKIP() << "run by RegistryTest.EveryTypeSurvivesARestart";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    // The text mixes accented, Chinese and emoji characters with backslashes, quotes and a line
    // break, which a store built of lines has to encode to read them back unchanged.
    const wchar_t text[] = L"Caf\u00E9 \u4E2D \U0001F600 \\ \"quoted\"\nline";
    // The size is in bytes and includes the terminator, since sizeof covers the whole array.
    ASSERT_EQ(RegSetValueExW(key, L"Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
    DWORD number = 0xDEADBEEF;
    ASSERT_EQ(RegSetValueExW(key, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, L"Blob", 0, REG_BINARY, kBinary, sizeof kBinary), ERROR_SUCCESS);
    // A null pointer is accepted because the size is 0. The value must still exist afterwards,
    // with no data.
    ASSERT_EQ(RegSetValueExW(key, L"Empty", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, L"List", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(kMulti), sizeof kMulti), ERROR_SUCCESS);
    // A null name stands for the key's default value, which the parent reads back under an empty
    // name. The 8 counts seven letters and the terminator.
    ASSERT_EQ(RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(L"default"), 8 * sizeof(wchar_t)), ERROR_SUCCESS);
    // No flush is called here, so the values have to reach the disk through the close or the
    // normal end of the process.
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST(RegistryChild, FlushForever)
{
    if (!IsChild())
        GTEST_SKIP() << "run by RegistryTest.AKilledWriterLeavesAConsistentStore";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    std::vector<BYTE> padding(20000, 0xAB); // so that writes take a while
    // A is set first and B last to the same number, with the large value between them. If a flush
    // could leave a mix of two rounds on disk, the parent would read A and B with different
    // numbers. The loop runs until the parent kills the process or a flush fails.
    for (DWORD i = 1;; ++i) {
        RegSetValueExW(key, L"A", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i), 4);
        RegSetValueExW(key, L"Padding", 0, REG_BINARY, padding.data(), static_cast<DWORD>(padding.size()));
        RegSetValueExW(key, L"B", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i), 4);
        ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    }
}

// ---- Tests ----

TEST_F(RegistryTest, EveryTypeSurvivesARestart)
{
    // The child writes and exits before the parent reloads, so what is read below came from the
    // file and not from memory.
    ASSERT_EQ(Wait(RunChild("RegistryChild.WriteEveryType", m_dir)), 0);
    PlatformSetRegistryDirectory(PlatformWidePath(m_dir)); // read it afresh
    EXPECT_EQ(PlatformRegistryLoadProblem(), L"");
    HKEY key = nullptr;
    // Names compare without case.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\pellwick\\APP-105-8\\settings\\", 0, KEY_READ, &key), ERROR_SUCCESS);

    DWORD type = 0, size = 0;
    // With no buffer the call reports the type and the size in bytes, which the vector below is
    // made from. The same size is then passed in as the buffer's capacity.
    ASSERT_EQ(RegQueryValueExW(key, L"text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    std::vector<wchar_t> text(size / sizeof(wchar_t));
    ASSERT_EQ(RegQueryValueExW(key, L"Text", nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size), ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(text.data()), L"Caf\u00E9 \u4E2D \U0001F600 \\ \"quoted\"\nline");

    DWORD number = 0;
    // The size is both input and output: capacity going in, bytes stored coming out. It is set
    // again before a new query because the last call overwrote it.
    size = 4;
    ASSERT_EQ(RegQueryValueExW(key, L"Number", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(number, 0xDEADBEEFu);

    BYTE blob[16] = {};
    size = sizeof blob;
    ASSERT_EQ(RegQueryValueExW(key, L"Blob", nullptr, &type, blob, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    ASSERT_EQ(size, sizeof kBinary);
    EXPECT_EQ(std::memcmp(blob, kBinary, size), 0);
    size = sizeof blob;
    ASSERT_EQ(RegQueryValueExW(key, L"Empty", nullptr, &type, blob, &size), ERROR_SUCCESS);
    // The capacity passed in was 16, so 0 shows that the call wrote the length of the empty value.
    EXPECT_EQ(size, 0u);

    wchar_t multi[64] = {};
    size = sizeof multi;
    ASSERT_EQ(RegQueryValueExW(key, L"List", nullptr, &type, reinterpret_cast<BYTE*>(multi), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_MULTI_SZ);
    ASSERT_EQ(size, sizeof kMulti);
    EXPECT_EQ(std::wmemcmp(multi, kMulti, size / sizeof(wchar_t)), 0);

    wchar_t value[16] = {};
    size = sizeof value;
    ASSERT_EQ(RegQueryValueExW(key, L"", nullptr, &type, reinterpret_cast<BYTE*>(value), &size), ERROR_SUCCESS);
    EXPECT_STREQ(value, L"default");
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The store is private to the user.
    struct stat st {};
    ASSERT_EQ(::stat(File().c_str(), &st), 0);
    // Read and write for the owner and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(RegistryTest, AKilledWriterLeavesAConsistentStore)
{
    // The child runs on its own while this test watches for the first finished store file, for up
    // to 200 rounds of 10 ms.
    pid_t child = RunChild("RegistryChild.FlushForever", m_dir);
    // Let it write a few generations, then kill it wherever it is.
    for (int i = 0; i < 200 && ::access(File().c_str(), F_OK) != 0; ++i)
        ::usleep(10000);
    ::usleep(150000);
    ::kill(child, SIGKILL);
    // Reaps the child, so it can no longer be writing when the store is loaded. Its result is
    // ignored, because a killed child gives -1.
    Wait(child);
    PlatformSetRegistryDirectory(PlatformWidePath(m_dir));
    EXPECT_EQ(PlatformRegistryLoadProblem(), L"");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD a = 0, b = 0, size = 4;
    ASSERT_EQ(RegQueryValueExW(key, L"A", nullptr, nullptr, reinterpret_cast<BYTE*>(&a), &size), ERROR_SUCCESS);
    size = 4;
    ASSERT_EQ(RegQueryValueExW(key, L"B", nullptr, nullptr, reinterpret_cast<BYTE*>(&b), &size), ERROR_SUCCESS);
    // Zero is the starting value of both variables and the child counts from 1, so a positive
    // number shows that a round was really stored.
    EXPECT_GT(a, 0u);
    EXPECT_EQ(a, b); // one generation, never half of two
    RegCloseKey(key);
    // A temporary file left by the killed writer is cleared away.
    for (const std::string& name : FilesIn(m_dir))
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST_F(RegistryTest, ADamagedStoreIsMovedAsideAndReported)
{
    // A valid store with one bit flipped, and one cut short.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    DWORD one = 1;
    RegSetValueExW(key, L"Value", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // Puts the store on disk now, because the next step reads the file itself.
    ASSERT_EQ(PlatformRegistryFlush(), ERROR_SUCCESS);
    const std::string good = ReadText(File());
    ASSERT_FALSE(good.empty());
    std::string flipped = good;
    // One bit in the middle changes while the length stays the same, so the size of the file
    // cannot give the damage away.
    flipped[flipped.size() / 2] ^= 0x01;
    for (const std::string& damaged : {flipped, good.substr(0, good.size() - 5), std::string("garbage\n")}) {
        std::system(("rm -f '" + m_dir + "'/*").c_str());
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the store is loaded again.
        std::ofstream(File(), std::ios::binary) << damaged;
        PlatformSetRegistryDirectory(PlatformWidePath(m_dir));
        std::wstring problem = PlatformRegistryLoadProblem();
        EXPECT_NE(problem.find(L"could not be read"), std::wstring::npos);
        // A refused store is not read in part: the registry starts out empty, and a key that was
        // in the good copy is missing too.
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
        // The damaged bytes are kept beside, not lost.
        std::vector<std::string> files = FilesIn(m_dir);
        // One file means the store was renamed and not copied, and that no new one was written by
        // loading alone.
        ASSERT_EQ(files.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        EXPECT_EQ(files[0].rfind("registry.dat.damaged-", 0), 0u);
        EXPECT_EQ(ReadText(m_dir + "/" + files[0]), damaged);
        // And a new store can be written.
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
        // The problem text describes the latest load. Once a good store is in place, loading again
        // has to clear it, even with the damaged copy still in the folder.
        PlatformSetRegistryDirectory(PlatformWidePath(m_dir));
        EXPECT_EQ(PlatformRegistryLoadProblem(), L"");
    }
    // Two damaged stores in the same second are both kept.
    std::system(("rm -f '" + m_dir + "'/*").c_str());
    // Both files are set aside by loads that follow each other at once, so a name made from the
    // time in seconds alone would let the second replace the first.
    for (const char* garbage : {"first\n", "second\n"}) {
        std::ofstream(File(), std::ios::binary) << garbage;
        PlatformSetRegistryDirectory(PlatformWidePath(m_dir));
        EXPECT_FALSE(PlatformRegistryLoadProblem().empty());
    }
    EXPECT_EQ(FilesIn(m_dir).size(), 2u);
}

// The usual reflected CRC-32, one bit at a time, starting from all ones and inverted at the end.
// The text 123456789 gives cbf43926. It has to agree with the sum in the store's check line, or
// the hand-made stores in these tests would be refused.
std::uint32_t Crc32(const std::string& data)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// Stores damaged inside but with a correct check line, so the reader itself
// meets the damage: it must refuse cleanly or read something it can write
// back and read again.
TEST_F(RegistryTest, MutatedStoresNeverCrashTheReader)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\A b\\C", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    const wchar_t text[] = L"x y\\z";
    RegSetValueExW(key, L"S", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
    RegSetValueExW(key, L"B", 0, REG_BINARY, kBinary, sizeof kBinary);
    RegSetValueExW(key, L"M", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(kMulti), sizeof kMulti);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    ASSERT_EQ(PlatformRegistryFlush(), ERROR_SUCCESS);
    const std::string good = ReadText(File());
    // The check line is the last one and starts with E and a space, so the last match ends the
    // body. The sum is taken over what comes before it.
    const size_t bodyEnd = good.rfind("E ");
    ASSERT_NE(bodyEnd, std::string::npos);
    const std::string body = good.substr(0, bodyEnd);
    static const char kAlphabet[] = "KVEsx= \\\n0123456789abcdef\x00\xff";
    // Built with an explicit length because the list contains a zero byte, where a plain C string
    // would end. The final terminator is left out.
    const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
    // A fixed seed makes a run repeat the same mutations, so a failure can be reproduced.
    std::uint32_t seed = 12345;
    // Steps the generator, then returns the state without its low eight bits. In a generator of
    // this kind the low bits repeat after a few steps, which would show in the small remainders
    // taken below.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
    int accepted = 0;
    for (int round = 0; round < 150; ++round) {
        std::string mutated = body;
        // Makes one to four changes. The count is drawn once in the loop's first part, and the
        // size test keeps the subtraction below from reaching zero.
        for (int m = 0, count = 1 + next() % 4; m < count && mutated.size() > 20; ++m) {
            // The header line is 16 characters and a newline, 17 bytes. Damage there would end the
            // load at the header and never reach the lines behind it.
            size_t at = 17 + next() % (mutated.size() - 17); // keep the header
            switch (next() % 3) {
            case 0: mutated[at] = alphabet[next() % alphabet.size()]; break;
            // Erasing past the end is allowed: the length is cut to what is left.
            case 1: mutated.erase(at, 1 + next() % 8); break;
            case 2: mutated.insert(at, 1, alphabet[next() % alphabet.size()]); break;
            }
        }
        // The check line has to start on a line of its own, even if a mutation removed the last
        // newline. The newline is added before the sum is taken, so the sum covers it.
        if (mutated.empty() || mutated.back() != '\n')
            mutated += '\n';
        char check[16];
        std::snprintf(check, sizeof check, "%08x", Crc32(mutated));
        // The pattern also removes copies set aside in earlier rounds, so the folder does not fill
        // up.
        std::system(("rm -f '" + m_dir + "'/registry.dat*").c_str());
        std::ofstream(File(), std::ios::binary) << mutated << "E " << check << "\n";
        PlatformSetRegistryDirectory(PlatformWidePath(m_dir));
        // A refusal is a valid outcome. The round then counts as not accepted and has nothing to
        // write back.
        if (!PlatformRegistryLoadProblem().empty())
            continue;
        ++accepted;
        // Whatever was read is written back and read again cleanly.
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Touched", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
        ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
        PlatformSetRegistryDirectory(PlatformWidePath(m_dir));
        EXPECT_EQ(PlatformRegistryLoadProblem(), L"") << mutated;
    }
    // Both outcomes have to occur over the 150 rounds. If all were refused, the mutations never
    // got past the first checks, and if none were, damage went unnoticed.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, 150);
}

// Only a store file can hold a string value with no characters at all (a
// stored string always gets its terminator): it reads as empty and is
// written back as it was.
TEST_F(RegistryTest, AnEmptyStoredStringReadsAndWritesBack)
{
    // The K line opens a key and the V line gives it a value: its name, type 1 for REG_SZ, and the
    // data after s=, which here is nothing.
    const std::string body = "Lumbr registry 1\nK =A\nV =Empty 1 s=\n";
    char check[16];
    std::snprintf(check, sizeof check, "%08x", Crc32(body));
    std::ofstream(File(), std::ios::binary) << body << "E " << check << "\n";
    // The first pass reads the file made by hand, the second the one the store wrote itself at the
    // end of the first.
    for (int pass = 0; pass < 2; ++pass) {
        PlatformSetRegistryDirectory(PlatformWidePath(m_dir));
        ASSERT_EQ(PlatformRegistryLoadProblem(), L"");
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"A", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        // The size starts at a value other than zero, so the 0 checked below must have been
        // written by the call.
        DWORD type = 0, size = 99;
        wchar_t buffer[4] = {};
        ASSERT_EQ(RegQueryValueExW(key, L"Empty", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size), ERROR_SUCCESS);
        EXPECT_EQ(type, REG_SZ);
        EXPECT_EQ(size, 0u);
        // A change elsewhere makes the store write the empty value back.
        const DWORD one = 1;
        ASSERT_EQ(RegSetValueExW(key, L"Pass", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one), ERROR_SUCCESS);
        ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
        ASSERT_EQ(PlatformRegistryFlush(), ERROR_SUCCESS);
    }
}

TEST_F(RegistryTest, QueryAndEnumerationFollowTheBufferRules)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    // Made out of alphabetical order and with mixed case, so the sorted result checked further
    // down cannot come from the order of creation.
    for (const wchar_t* sub : {L"Zeta", L"alpha", L"Beta"}) {
        HKEY child = nullptr;
        ASSERT_EQ(RegCreateKeyExW(key, sub, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr), ERROR_SUCCESS);
        RegCloseKey(child);
    }
    // Without a terminator, one is added.
    const wchar_t raw[] = {L'a', L'b', L'c'};
    // Three characters are passed and four are stored. The size queries below count the added
    // terminator.
    ASSERT_EQ(RegSetValueExW(key, L"Second", 0, REG_SZ, reinterpret_cast<const BYTE*>(raw), sizeof raw), ERROR_SUCCESS);
    DWORD v = 7;
    ASSERT_EQ(RegSetValueExW(key, L"First", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4), ERROR_SUCCESS);
    // A REG_DWORD has to be exactly four bytes. The refused call must not leave a value behind,
    // and the count of 2 values below would show it.
    EXPECT_EQ(RegSetValueExW(key, L"Bad", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 2), ERROR_INVALID_PARAMETER);

    // Two bytes are too few for the stored string. The call reports this and sets the size to what
    // is needed, so a caller can try again with a larger buffer.
    DWORD size = 2;
    wchar_t small[1];
    EXPECT_EQ(RegQueryValueExW(key, L"second", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 4 * sizeof(wchar_t));
    EXPECT_EQ(RegQueryValueExW(key, L"Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);

    // Subkeys in name order without case, names as created.
    std::vector<std::wstring> names;
    wchar_t name[16];
    for (DWORD i = 0;; ++i) {
        // The length is in characters: going in it is the room with the terminator, coming out it
        // is the name without it. It therefore has to be set again for the next index.
        DWORD length = 16;
        LONG rc = RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(rc, ERROR_SUCCESS);
        EXPECT_EQ(length, std::wcslen(name));
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"alpha", L"Beta", L"Zeta"}));
    // The name alpha needs five characters and a terminator, so room for four is too small.
    DWORD shortLength = 4;
    EXPECT_EQ(RegEnumKeyExW(key, 0, name, &shortLength, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

    // Values in the order made.
    DWORD length = 16, type = 0;
    ASSERT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, L"Second");
    length = 16;
    ASSERT_EQ(RegEnumValueW(key, 1, name, &length, nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, L"First");
    EXPECT_EQ(type, REG_DWORD);
    length = 16;
    EXPECT_EQ(RegEnumValueW(key, 2, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    DWORD subKeys = 0, maxSub = 0, values = 0, maxName = 0, maxData = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, &maxSub, nullptr, &values, &maxName, &maxData, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 3u);
    // Name lengths are in characters without terminators: 5 for alpha here and 6 for Second below.
    // The data length is in bytes and includes the string's terminator.
    EXPECT_EQ(maxSub, 5u);
    EXPECT_EQ(values, 2u);
    EXPECT_EQ(maxName, 6u);
    EXPECT_EQ(maxData, 4 * sizeof(wchar_t));
    RegCloseKey(key);
}

TEST_F(RegistryTest, DeletionAccessAndOtherRoots)
{
    HKEY key = nullptr;
    // The missing parents on the path are made too, so A exists and has B as its subkey.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Test\\A\\B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    DWORD v = 1;
    RegSetValueExW(key, L"V", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4);

    // A key with subkeys is not deleted by RegDeleteKey; the tree call does.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Test\\A"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Test\\A"), ERROR_SUCCESS);
    // A handle to a deleted key says so.
    EXPECT_EQ(RegSetValueExW(key, L"V", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4), ERROR_KEY_DELETED);
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Test\\A", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Test\\A"), ERROR_FILE_NOT_FOUND);

    // A read-only handle refuses writes.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Test", 0, 0x19, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, L"V", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4), ERROR_ACCESS_DENIED);
    // Test has no value V, yet the answer is access denied and not a missing value: the handle's
    // rights are checked first.
    EXPECT_EQ(RegDeleteValueW(key, L"V"), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
    // The handle was closed just above, so closing it again has to be refused.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

    // The machine tree reads as empty and cannot be written.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Test", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Test", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_ACCESS_DENIED);
    // Starts at 99 so that the 0 expected below can only come from the call. The root itself can
    // be queried without being opened first.
    DWORD subKeys = 99;
    ASSERT_EQ(RegQueryInfoKeyW(HKEY_LOCAL_MACHINE, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 0u);

    // The emulated system's own settings are there to read.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_READ, &key), ERROR_SUCCESS);
    wchar_t delay[8] = {};
    DWORD size = sizeof delay;
    EXPECT_EQ(RegQueryValueExW(key, L"MenuShowDelay", nullptr, nullptr, reinterpret_cast<BYTE*>(delay), &size), ERROR_SUCCESS);
    // The delay is stored as text and not as a number, so it is compared as a string.
    EXPECT_STREQ(delay, L"400");
    RegCloseKey(key);
}

// A handle keeps the key it found while keys come and go around it, and
// never the key a deletion freed: a key made again under its path is the
// one it reaches, and so is the key of a store read anew.
TEST_F(RegistryTest, HandlesFollowDeletionsAndReloads)
{
    HKEY key = nullptr, sibling = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Test\\A\\B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    DWORD v = 1, got = 0, size = sizeof got;
    ASSERT_EQ(RegSetValueExW(key, L"V", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4), ERROR_SUCCESS);
    // Keys added beside it do not move it.
    for (const wchar_t* name : {L"Software\\Test\\A\\A0", L"Software\\Test\\A\\C", L"Software\\Test\\0"}) {
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sibling, nullptr), ERROR_SUCCESS);
        RegCloseKey(sibling);
    }
    EXPECT_EQ(RegQueryValueExW(key, L"V", nullptr, nullptr, reinterpret_cast<BYTE*>(&got), &size), ERROR_SUCCESS);
    EXPECT_EQ(got, 1u);

    // Deleted, then made again: the handle reaches the new, empty key.
    ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Test\\A"), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExW(key, L"V", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Test\\A\\B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sibling, nullptr), ERROR_SUCCESS);
    // The answer changes from a deleted key to a missing value, because the handle finds the new
    // key, which does not have the old V.
    EXPECT_EQ(RegQueryValueExW(key, L"V", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    v = 2;
    // Written through the old handle and read through the new one, so both have to lead to the
    // same key.
    ASSERT_EQ(RegSetValueExW(key, L"W", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4), ERROR_SUCCESS);
    size = sizeof got;
    EXPECT_EQ(RegQueryValueExW(sibling, L"W", nullptr, nullptr, reinterpret_cast<BYTE*>(&got), &size), ERROR_SUCCESS);
    EXPECT_EQ(got, 2u);
    RegCloseKey(sibling);

    // Emptied from above (the tree call on an open parent) and read anew.
    HKEY parent = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Test", 0, KEY_ALL_ACCESS, &parent), ERROR_SUCCESS);
    // With no subkey name the call empties the key behind the handle but keeps the key, so the
    // parent handle still works for the creation below.
    ASSERT_EQ(RegDeleteTreeW(parent, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExW(key, L"W", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    ASSERT_EQ(RegCreateKeyExW(parent, L"A\\B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sibling, nullptr), ERROR_SUCCESS);
    v = 3;
    ASSERT_EQ(RegSetValueExW(sibling, L"X", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4), ERROR_SUCCESS);
    RegCloseKey(sibling);
    // The flush has to come before the reload, so that the file holds X when it is read again.
    ASSERT_EQ(PlatformRegistryFlush(), ERROR_SUCCESS);
    PlatformSetRegistryDirectory(PlatformWidePath(m_dir));
    size = sizeof got;
    // This handle was opened before two deletions and a reload. It still works because it finds
    // its key by path again.
    EXPECT_EQ(RegQueryValueExW(key, L"X", nullptr, nullptr, reinterpret_cast<BYTE*>(&got), &size), ERROR_SUCCESS);
    EXPECT_EQ(got, 3u);
    RegCloseKey(parent);
    RegCloseKey(key);
}

TEST_F(RegistryTest, ChangesReachTheDiskWithoutAnExplicitFlush)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Lazy", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    // A burst of changes is one batch: the writing thread is woken for the
    // first and then sleeps out the quiet delay, not once per change.
    const std::uint64_t wakesBefore = PlatformRegistryFlusherWakes();
    for (DWORD v = 0; v < 50; ++v) {
        const std::wstring name = L"Burst" + std::to_wstring(v);
        RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4);
    }
    DWORD v = 5;
    RegSetValueExW(key, L"WrittenLater", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4);
    EXPECT_LE(PlatformRegistryFlusherWakes() - wakesBefore, 2u); // 2: a stall past the delay mid-burst
    RegCloseKey(key);
    bool written = false;
    // Waits up to 100 rounds of 50 ms, five seconds, for the background write. It ends early once
    // the text is found.
    for (int i = 0; i < 100 && !written; ++i) {
        ::usleep(50000);
        const std::string text = ReadText(File());
        // Looks for the last value of the burst and the one set after it, so a file written
        // partway through the burst does not count.
        written = text.find("WrittenLater") != std::string::npos && text.find("Burst49") != std::string::npos;
    }
    EXPECT_TRUE(written);
}

TEST_F(RegistryTest, ARemovedOverrideFolderIsNotMadeAgain)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Gone", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    RegCloseKey(key);
    // Settles the first key on disk, so the failure further down belongs to the change made after
    // the folder is gone.
    ASSERT_EQ(PlatformRegistryFlush(), ERROR_SUCCESS);
    std::system(("rm -rf '" + m_dir + "'").c_str());
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Later", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    RegCloseKey(key);
    // Making the key succeeds in memory. The missing folder shows only when the change is to be
    // written.
    EXPECT_EQ(PlatformRegistryFlush(), ERROR_CANTWRITE);
    EXPECT_NE(::access(m_dir.c_str(), F_OK), 0);
    ::mkdir(m_dir.c_str(), 0700); // for TearDown
}

TEST_F(RegistryTest, ThreadsWriteSafely)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The loop variable is captured by value, because it changes and goes away while the
        // threads are still running.
        threads.emplace_back([t] {
            std::wstring path = L"Software\\Threads\\T" + std::to_wstring(t);
            for (DWORD i = 0; i < 25; ++i) {
                HKEY key = nullptr;
                // A thread that fails stops early, and its key then holds fewer than 25 values,
                // which the count below reports.
                if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
                    return;
                RegSetValueExW(key, (L"V" + std::to_wstring(i)).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i), 4);
                RegCloseKey(key);
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    // Reloads from disk, so the counts show that the values of all four threads were saved and not
    // just kept in memory.
    PlatformSetRegistryDirectory(PlatformWidePath(m_dir));
    for (int t = 0; t < 4; ++t) {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (L"Software\\Threads\\T" + std::to_wstring(t)).c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
        DWORD values = 0;
        RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(values, 25u);
        RegCloseKey(key);
    }
}

// Adds the check line to a store body, eight hex digits over everything before it. The body has to
// end with a newline, or the check line would not stand on a line of its own.
std::string Sealed(const std::string& body)
{
    char check[16];
    std::snprintf(check, sizeof check, "%08x", Crc32(body));
    return body + "E " + check + "\n";
}

// Key names are at most 255 characters, both when made through the calls
// and when read from a store; a store holding a longer one is damaged.
TEST_F(RegistryTest, KeyNamesOverTheLimitAreRefused)
{
    // One name at the limit and one a single character past it, so a limit that is off by one in
    // either direction fails.
    const std::wstring longest(255, L'k'), tooLong(256, L'k');
    struct Case {
        const std::wstring& name;
        LONG created;
        bool loads;
    };
    for (const Case& c : {Case{longest, ERROR_SUCCESS, true}, Case{tooLong, ERROR_INVALID_PARAMETER, false}}) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (L"Software\\" + c.name).c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  c.created)
            << c.name.size();
        // The handle is still null if the creation was refused, and there is nothing to close
        // then.
        if (key)
            RegCloseKey(key);
        // Leaves no change waiting to be written, so a late write cannot replace the file made by
        // hand below.
        ASSERT_EQ(PlatformRegistryFlush(), ERROR_SUCCESS);

        std::system(("rm -f '" + m_dir + "'/registry.dat*").c_str());
        // Narrowing character by character is enough here, as the names contain nothing but the
        // letter k.
        const std::string name(c.name.begin(), c.name.end());
        // The file holds two backslashes, the escaped form of the one that separates Software from
        // the name. The value line says type 4, a REG_DWORD, with the number 1 as hex bytes, low
        // byte first.
        std::ofstream(File(), std::ios::binary) << Sealed("Lumbr registry 1\nK =Software\\\\" + name + "\nV =V 4 x=01000000\n");
        PlatformSetRegistryDirectory(PlatformWidePath(m_dir));
        const std::wstring problem = PlatformRegistryLoadProblem();
        EXPECT_EQ(problem.empty(), c.loads) << c.name.size();
        if (!c.loads) {
            EXPECT_NE(problem.find(L"key name too long"), std::wstring::npos);
            EXPECT_EQ(FilesIn(m_dir).size(), 1u); // moved aside
        }
        // In the refused case even the shorter name is missing: the damaged store was set aside
        // whole, and the load started empty.
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (L"Software\\" + longest).c_str(), 0, KEY_READ, &key),
                  c.loads ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
        if (c.loads)
            RegCloseKey(key);
    }
}

// Enumerating subkeys in index order is one step per index (it was a walk
// from the first subkey at every index), and a position kept between calls
// never outlives a change of the tree.
TEST_F(RegistryTest, SubkeyEnumerationIsLinearAndFollowsChanges)
{
    HKEY parent = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Many", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &parent,
                              nullptr),
              ERROR_SUCCESS);
    constexpr int kCount = 40000;
    // Six digits with leading zeros make name order the same as number order, so index i is
    // expected to give name i.
    auto nameOf = [](int i) {
        wchar_t buffer[16];
        std::swprintf(buffer, 16, L"k%06d", i);
        return std::wstring(buffer);
    };
    const auto created = std::chrono::steady_clock::now();
    for (int i = 0; i < kCount; ++i) {
        HKEY child = nullptr;
        ASSERT_EQ(RegCreateKeyExW(parent, nameOf(i).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(child);
    }
    // Creation time on the same machine serves as the measure for the enumeration, which keeps the
    // limit fair on slow machines. The fixed half second below covers very fast ones.
    const double creating = std::chrono::duration<double>(std::chrono::steady_clock::now() - created).count();
    // Returns the name, or the error code after a # sign, so a failed call shows up as a readable
    // mismatch in the comparison.
    auto enumerate = [&](DWORD index) {
        wchar_t name[300];
        DWORD length = 300;
        const LONG result = RegEnumKeyExW(parent, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        return result == ERROR_SUCCESS ? std::wstring(name, length) : std::wstring(L"#") + std::to_wstring(result);
    };
    const auto start = std::chrono::steady_clock::now();
    // Goes through the indexes in rising order, the case where a kept position saves the walk from
    // the start.
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(enumerate(static_cast<DWORD>(i)), nameOf(i));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // One enumeration step costs less than making a key; walking from the
    // start each time takes 800 million steps here, many times the making.
    EXPECT_LT(seconds, std::max(0.5, creating));

    // Backwards, after a deletion before the position, after an addition.
    EXPECT_EQ(enumerate(5), nameOf(5));
    // Jumps ahead from index 5 to 10, so a kept position may lie before the index asked for and
    // not just one step away.
    EXPECT_EQ(enumerate(10), nameOf(10));
    ASSERT_EQ(RegDeleteKeyW(parent, nameOf(3).c_str()), ERROR_SUCCESS);
    // With k000003 gone, the names behind it move down by one, and index 10 now gives k000011.
    EXPECT_EQ(enumerate(10), nameOf(11));
    HKEY child = nullptr;
    ASSERT_EQ(RegCreateKeyExW(parent, L"k000003a", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(child);
    // The new name sorts after k000002 and before k000004, so it takes index 3 and moves k000010
    // back to index 10.
    EXPECT_EQ(enumerate(3), L"k000003a");
    EXPECT_EQ(enumerate(10), nameOf(10));
    // One key was deleted and one added, so there are 40000 again. The last index is 39999, and
    // 40000 is just past the end.
    EXPECT_EQ(enumerate(kCount), L"#" + std::to_wstring(ERROR_NO_MORE_ITEMS));
    RegCloseKey(parent);
}

} // namespace
