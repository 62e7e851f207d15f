/*
 * Exercises the file classes against real files in a temporary directory, and the memory files
 * against buffers whose ownership passes back and forth. FileTest supplies the directory and raw
 * stream helpers, so what a CFile wrote is checked without going through CFile again. Blocks in
 * braces matter: a file is closed by leaving its scope before its bytes are read back. Failures
 * are checked both as a returned FALSE with a filled CFileException and as a thrown pointer, which
 * the catcher must Delete.
 */
#include "FileFind.h"
#include "MemFile.h"
#include "StdioFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Gives each test its own empty directory and removes it with its content afterwards, so tests can
// reuse names like "a.bin".
class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char templ[] = "/tmp/afx_file_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        m_dir = templ;
    }
    void TearDown() override { std::system(("rm -rf '" + m_dir + "'").c_str()); }
    CString Path(const char* name) const { return CString(CStringA((m_dir + "/" + name).c_str())); }
    std::string ReadAll(const char* name) const
    {
        std::ifstream in(m_dir + "/" + name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void WriteAll(const char* name, const std::string& data) const
    {
        // The temporary stream is destroyed at the end of the statement, so the data is flushed
        // before the next line runs.
        std::ofstream(m_dir + "/" + name, std::ios::binary) << data;
    }

    std::string m_dir;
};

TEST_F(FileTest, OpenModesCreateTruncateAndSeek)
{
    {
        CFile f(Path("a.bin"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        f.Write("hello world", 11);
        EXPECT_EQ(f.GetLength(), 11u);
    }
    {
        // modeNoTruncate keeps the 11 bytes although modeCreate is set. Writing at offset 6 gives
        // "hello World", and the cut to 5 leaves "hello".
        CFile f(Path("a.bin"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(f.GetLength(), 11u);
        f.Seek(6, CFile::begin);
        f.Write("W", 1);
        EXPECT_EQ(f.SeekToEnd(), 11u);
        f.SetLength(5);
    }
    EXPECT_EQ(ReadAll("a.bin"), "hello");
    {
        CFile f(Path("a.bin"), CFile::modeRead);
        char buf[16] = {};
        // A read past the end is not an error: it returns the 5 bytes there are out of 16, and
        // then 0.
        EXPECT_EQ(f.Read(buf, sizeof(buf)), 5u);
        EXPECT_EQ(f.Read(buf, sizeof(buf)), 0u);
        EXPECT_EQ(f.GetFileName(), CString(L"a.bin"));
        EXPECT_EQ(f.GetFileTitle(), CString(L"a"));
    }
    // Windows-style separators name the same file.
    CString backslashed = Path("a.bin");
    backslashed.Replace(L'/', L'\\');
    CFile f;
    EXPECT_TRUE(f.Open(backslashed, CFile::modeRead));
    f.Close();

    CFileException e;
    EXPECT_FALSE(f.Open(Path("missing.bin"), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    // POSIX lets a directory be opened for reading, so the refusal has to come from a check of its
    // own.
    EXPECT_FALSE(f.Open(CString(CStringA(m_dir.c_str())), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    try {
        CFile missing(Path("nope/x.bin"), CFile::modeRead);
        ADD_FAILURE() << "opened a missing file";
    } catch (CFileException* pe) {
        EXPECT_EQ(pe->m_cause, CFileException::fileNotFound);
        EXPECT_FALSE(pe->GetErrorMessage().IsEmpty());
        pe->Delete();
    }
}

TEST_F(FileTest, ExclusiveShareRefusesASecondOpenWithoutTruncating)
{
    WriteAll("s.txt", "keep");
    CFile first(Path("s.txt"), CFile::modeReadWrite | CFile::shareExclusive);
    CFile second;
    CFileException e;
    // modeCreate would empty the file, so the sharing check has to come before any truncation; the
    // content "keep" proves that order.
    EXPECT_FALSE(second.Open(Path("s.txt"), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite, &e));
    EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
    EXPECT_EQ(ReadAll("s.txt"), "keep");
    // Without a share mode the open is not checked, as before.
    EXPECT_TRUE(second.Open(Path("s.txt"), CFile::modeRead | CFile::shareDenyNone));
    // Closing must give up the exclusive claim, or the third open would fail as well.
    first.Close();
    second.Close();
    CFile third;
    EXPECT_TRUE(third.Open(Path("s.txt"), CFile::modeRead | CFile::shareExclusive));
}

TEST_F(FileTest, RenameAndRemove)
{
    WriteAll("x", "1");
    WriteAll("y", "2");
    try {
        // The POSIX rename call silently replaces its target, so Rename must refuse an existing
        // one itself. The content of y is checked to be untouched.
        CFile::Rename(Path("x"), Path("y"));
        ADD_FAILURE() << "renamed onto an existing file";
    } catch (CFileException* e) {
        e->Delete();
    }
    EXPECT_EQ(ReadAll("y"), "2");
    CFile::Remove(Path("y"));
    CFile::Rename(Path("x"), Path("y"));
    EXPECT_EQ(ReadAll("y"), "1");
}

TEST(CMemFile, GrowsAttachesAndDetaches)
{
    // The argument is the growth step; one write of 100 bytes needs several steps of 16 at once.
    CMemFile grow(16);
    std::vector<BYTE> data(100);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<BYTE>(i);
    grow.Write(data.data(), 100);
    EXPECT_EQ(grow.GetLength(), 100u);
    grow.Seek(200, CFile::begin);  // past the end: the gap reads as zeros
    grow.Write("z", 1);
    EXPECT_EQ(grow.GetLength(), 201u);
    grow.SeekToBegin();
    std::vector<BYTE> back(201);
    EXPECT_EQ(grow.Read(back.data(), 300), 201u);
    EXPECT_EQ(back[99], 99);
    EXPECT_EQ(back[150], 0);
    EXPECT_EQ(back[200], 'z');
    // The length is taken first because Detach leaves the file empty. The block then belongs to
    // the caller, who gives it back with free.
    const ULONGLONG n = grow.GetLength();
    BYTE* p = grow.Detach();
    EXPECT_EQ(p[42], 42);
    std::free(p);
    EXPECT_EQ(grow.GetLength(), 0u);
    EXPECT_EQ(n, 201u);

    // A fixed buffer: its whole size is the content; it cannot grow.
    BYTE fixed[4] = {1, 2, 3, 4};
    // No growth step is given, so writes go straight into the caller's array and may not pass its
    // end.
    CMemFile view(fixed, 4);
    BYTE b[8];
    EXPECT_EQ(view.Read(b, 8), 4u);
    view.SeekToBegin();
    view.Write("\x09", 1);
    EXPECT_EQ(fixed[0], 9);
    view.SeekToEnd();
    try {
        view.Write("x", 1);
        ADD_FAILURE() << "a fixed buffer grew";
    } catch (CMemoryException* e) {
        e->Delete();
    }
    // A growable attach starts empty and moves to its own memory, leaving
    // the caller's buffer alone.
    BYTE small[2] = {7, 7};
    CMemFile moving;
    moving.Attach(small, 2, 8);
    EXPECT_EQ(moving.GetLength(), 0u);
    // Six bytes do not fit in the two attached ones, so this write causes the move.
    moving.Write("abcdef", 6);
    EXPECT_EQ(small[0], 7);
    EXPECT_EQ(moving.GetLength(), 6u);
    try {
        moving.Seek(-1, CFile::begin);
        ADD_FAILURE() << "seek before the start";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
        e->Delete();
    }
}

namespace {

// Counts how often the file asks for bigger memory.
class CCountingMemFile : public CMemFile {
public:
    using CMemFile::CMemFile;
    int m_nReallocs = 0;
    SIZE_T BufferSize() const { return m_nBufferSize; }

protected:
    // Growth in CMemFile goes through this virtual method, so counting here and passing the call
    // on leaves the behaviour unchanged.
    BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override
    {
        ++m_nReallocs;
        return CMemFile::Realloc(lpMem, nBytes);
    }
};

} // namespace

// Growing by the step alone reallocated a large file once per step: 64 MB
// in 4 KB steps took 16,384 reallocations, each able to copy the whole.
TEST(CMemFile, GrowsByHalfItsSizeAtATime)
{
    // The writes add up to 16,000,000 bytes. Steps of 4096 alone would need 3,907 reallocations;
    // growing by half each time needs roughly 21, so a limit of 40 leaves room for rounding to
    // whole steps.
    CCountingMemFile file(4096);
    std::vector<BYTE> chunk(1000);
    for (int i = 0; i < 16000; ++i) {
        // Each chunk starts with the low byte of its number, so data lost in a move would show up.
        chunk[0] = static_cast<BYTE>(i);
        file.Write(chunk.data(), static_cast<UINT>(chunk.size()));
    }
    EXPECT_EQ(file.GetLength(), 16000000u);
    EXPECT_LT(file.m_nReallocs, 40);
    EXPECT_EQ(file.BufferSize() % 4096, 0u) << "still whole steps";
    // Offset 999,000 is the start of chunk 999, whose mark is 999 modulo 256, or 231.
    file.Seek(999 * 1000, CFile::begin);
    BYTE b = 0;
    file.Read(&b, 1);
    EXPECT_EQ(b, static_cast<BYTE>(999));
}

TEST_F(FileTest, StdioTextModeTranslatesLineEnds)
{
    {
        CStdioFile f(Path("t.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        f.WriteString(L"first\nsecond é\n");
        f.WriteString(L"no end");
    }
    // Read back as raw bytes: each \n became \r\n, and é became its two UTF-8 bytes.
    EXPECT_EQ(ReadAll("t.txt"), "first\r\nsecond \xC3\xA9\r\nno end");
    {
        CStdioFile f(Path("t.txt"), CFile::modeRead | CFile::typeText);
        CString line;
        std::vector<std::wstring> lines;
        // The CString form drops the line end, and a last line without one still counts as a line.
        while (f.ReadString(line))
            lines.emplace_back(line.GetString());
        EXPECT_EQ(lines, (std::vector<std::wstring>{L"first", L"second é", L"no end"}));
    }
    // Binary mode keeps bytes; a Windows-1252 line still reads.
    WriteAll("b.txt", "caf\xE9\r\nx\n\nlast");
    CStdioFile f(Path("b.txt"), CFile::modeRead | CFile::typeBinary);
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    // Binary mode removes only the \n, so the \r stays in the text. The byte E9 followed by \r is
    // not valid UTF-8 and is read as Windows-1252.
    EXPECT_EQ(line, CString(L"café\r"));
    wchar_t buf[8];
    ASSERT_NE(f.ReadString(buf, 8), nullptr);
    // Unlike the CString form, the buffer form keeps the \n.
    EXPECT_EQ(std::wstring(buf), L"x\n");
    ASSERT_TRUE(f.ReadString(line));
    // An empty line still returns TRUE; the return value marks the end of the file, not an empty
    // string.
    EXPECT_TRUE(line.IsEmpty());
    // A short buffer takes what fits; the rest follows.
    ASSERT_NE(f.ReadString(buf, 3), nullptr);
    // The size of 3 includes the terminator, so two characters fit and "st" is left for the next
    // call.
    EXPECT_EQ(std::wstring(buf), L"la");
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, CString(L"st"));
    EXPECT_FALSE(f.ReadString(line));
}

TEST_F(FileTest, FindFileMatchesWildcardsAndWalksToTheLastEntry)
{
    WriteAll("b.TXT", "12");
    WriteAll("a.txt", "1");
    WriteAll("noext", "");
    WriteAll(".hidden", "");
    mkdir((m_dir + "/sub").c_str(), 0755);

    struct Case {
        const wchar_t* pattern;
        std::vector<std::wstring> names;
    };
    // Names are compared in order, so the finder must return them sorted. Matching ignores case,
    // and "*.*" also takes names without a dot, as well as "." and "..".
    const Case cases[] = {
        {L"*.txt", {L"a.txt", L"b.TXT"}},
        {L"?.TXT", {L"a.txt", L"b.TXT"}},
        {L"*.*", {L".", L"..", L".hidden", L"a.txt", L"b.TXT", L"noext", L"sub"}},
        {L"no*", {L"noext"}},
        {L"*.doc", {}},
    };
    for (const auto& c : cases) {
        CFileFind finder;
        std::vector<std::wstring> names;
        BOOL more = finder.FindFile(Path("") + c.pattern);
        // FindNextFile makes the next entry current and returns whether another follows. The name
        // is therefore read after the call, even when it returned FALSE, or the last entry would
        // be lost.
        while (more) {
            more = finder.FindNextFile();
            names.emplace_back(finder.GetFileName().GetString());
        }
        EXPECT_EQ(names, c.names) << CStringA(c.pattern).GetString();
    }
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(Path("*")));
    int dirs = 0, dots = 0;
    BOOL more = TRUE;
    while (more) {
        more = finder.FindNextFile();
        // The dot entries are skipped before the directory count, which leaves "sub" as the only
        // directory.
        if (finder.IsDots()) {
            ++dots;
            continue;
        }
        if (finder.IsDirectory())
            ++dirs;
        if (finder.GetFileName() == L"b.TXT") {
            EXPECT_EQ(finder.GetLength(), 2u);
            EXPECT_EQ(finder.GetFilePath(), Path("b.TXT"));
            EXPECT_EQ(finder.GetFileTitle(), CString(L"b"));
        }
        if (finder.GetFileName() == L".hidden") {
            EXPECT_TRUE(finder.IsHidden());
        }
    }
    EXPECT_EQ(dirs, 1);
    EXPECT_EQ(dots, 2);
    EXPECT_FALSE(finder.FindFile(Path("missing/*.*")));
    // The star has to try again: the first "ab" with "c" for the question mark leaves "abd" over,
    // while the second "ab" with "d" reaches the end.
    EXPECT_TRUE(CFileFind::MatchesWildcard(L"abcabd", L"*ab?"));
    // A pattern must cover the whole name, and here "c" would be left over.
    EXPECT_FALSE(CFileFind::MatchesWildcard(L"abc", L"*b"));
}

} // namespace

#include "GlobalMemory.h"
#include "SharedFile.h"

namespace {

TEST(CSharedFile, DetachesGlobalMemoryThatReadsBack)
{
    // Declared outside the block because the memory must outlive the file that built it.
    HGLOBAL h;
    {
        CSharedFile file(GMEM_MOVEABLE, 16);
        for (int i = 0; i < 10; ++i)
            file.Write("0123456789", 10);
        h = file.Detach();
        EXPECT_EQ(file.GetLength(), 0u);
    }
    ASSERT_NE(h, nullptr);
    // The size is the 100 bytes written, not the 112 that whole steps of 16 would give.
    EXPECT_EQ(GlobalSize(h), 100u);
    CSharedFile reader;
    // FALSE forbids growth. The read below leaves the position at the end, so writing even one
    // more byte has to fail.
    reader.SetHandle(h, FALSE);
    char buf[101] = {};
    EXPECT_EQ(reader.Read(buf, 100), 100u);
    EXPECT_EQ(std::string(buf + 90), "0123456789");
    try {
        reader.Write("x", 1);
        ADD_FAILURE() << "a fixed block grew";
    } catch (CMemoryException* e) {
        e->Delete();
    }
}

} // namespace
