// The description framework: whole-file writing that never leaves a cut
// file, the read-only refusal, saving with the declaration, and loading
// files and buffers as UTF-8.
#include "FileWriter.h"
#include "VizoBaseInfoLoader.h"
#include "VizoBaseInfoWriter.h"
#include "VizoRibbonCustomizationInfo.h"

#include "Collections.h"
#include "File.h"
#include "FileApi.h"
#include "VizoTagManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Every test gets a new, empty directory, so FileCount sees only what that test and the code it
// runs have left there.
class BaseInfoFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/lumbr-baseinfo-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
    }
    void TearDown() override
    {
        // The error code overloads keep clean-up from throwing in tests that never made old.xml.
        // The permissions step undoes the read-only mode one test sets.
        std::error_code ec;
        std::filesystem::permissions(m_dir / "old.xml", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_dir, ec);
    }
    CString Path(const char* name) const { return CString((m_dir / name).wstring().c_str()); }
    // Binary mode keeps CR LF pairs as they are on disk. A missing file also reads as an empty
    // string, so a test that expects "" needs FileCount to tell the two apart.
    std::string Bytes(const char* name) const
    {
        std::ifstream in(m_dir / name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before the next line runs.
    void Put(const char* name, const std::string& bytes) const
    {
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
    }
    size_t FileCount() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_dir), {}));
    }

    std::filesystem::path m_dir;
};

// Writes part of its content and then fails, as a full disk would.
class FailingWriter : public CFileWriter {
public:
    // Three bytes are handed over before the failure, so a writer working straight on the target
    // would leave "cut" in it.
    BOOL WriteContent(CFile* pFile) override
    {
        pFile->Write("cut", 3);
        return FALSE;
    }
};

TEST_F(BaseInfoFiles, AFailedWriteLeavesTheOldFileWhole)
{
    Put("old.xml", "the old document");
    FailingWriter writer;
    EXPECT_FALSE(writer.Write(Path("old.xml")));
    EXPECT_EQ(Bytes("old.xml"), "the old document");
    EXPECT_EQ(FileCount(), 1u) << "no temporary file is left behind";

    // Three bytes replace sixteen, which shows that no tail of the longer old text survives. The
    // null pointer with length zero below is valid input and leaves an empty file.
    const BYTE bytes[] = {'n', 'e', 'w'};
    CFileWriterBinary binary(bytes, 3);
    EXPECT_TRUE(binary.Write(Path("old.xml")));
    EXPECT_EQ(Bytes("old.xml"), "new");
    CFileWriterBinary empty(nullptr, 0);
    EXPECT_TRUE(empty.Write(Path("old.xml")));
    EXPECT_EQ(Bytes("old.xml"), "");
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(BaseInfoFiles, ReadOnlyTargetsAreRefusedUntouched)
{
    Put("old.xml", "kept");
    // This replaces the whole mode, leaving no write permission for anyone. The assertion after it
    // stops the test if that does not show as the read-only attribute, since the refusals below
    // would then prove nothing.
    std::filesystem::permissions(m_dir / "old.xml", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::group_read);
    ASSERT_NE(::GetFileAttributesW(Path("old.xml")) & FILE_ATTRIBUTE_READONLY, 0u);
    const BYTE bytes[] = {'x'};
    CFileWriterBinary binary(bytes, 1);
    EXPECT_FALSE(binary.Write(Path("old.xml")));
    EXPECT_EQ(Bytes("old.xml"), "kept");

    CVizoRibbonCustomizationInfo info;
    CVizoBaseInfoWriter writer(info);
    CStringArray files;
    // A path that does not exist yet passes the check. Adding one read-only file then fails the
    // whole list, although the first entry is still fine.
    files.Add(Path("missing.xml"));
    EXPECT_TRUE(writer.CheckFiles(files));
    files.Add(Path("old.xml"));
    EXPECT_FALSE(writer.CheckFiles(files));
    EXPECT_FALSE(writer.Save(Path("old.xml")));
    EXPECT_EQ(Bytes("old.xml"), "kept");
}

TEST_F(BaseInfoFiles, TextLinesAreJoinedByCrLf)
{
    // Three lines give two separators and none after the last. The character U+00F6 must come out
    // as the two UTF-8 bytes C3 B6.
    CStringArray lines;
    lines.Add(L"one");
    lines.Add(L"zw\u00f6");
    lines.Add(L"three");
    CVizoRibbonCustomizationInfo info;
    CVizoBaseInfoWriter writer(info);
    EXPECT_TRUE(writer.SaveTextFile(Path("t.txt"), lines));
    EXPECT_EQ(Bytes("t.txt"), "one\r\nzw\xc3\xb6\r\nthree");
}

TEST_F(BaseInfoFiles, SavedDocumentsStartWithTheDeclarationAndLoadBack)
{
    CVizoRibbonCustomizationInfo info;
    info.m_nVersionStamp = 7;
    // A name with accents makes the round trip depend on UTF-8 being used both when saving and
    // when loading.
    info.m_DataCategory.m_mapNames[3] = L"R\u00e9sum\u00e9";
    CVizoBaseInfoWriter writer(info);
    ASSERT_TRUE(writer.Save(Path("doc.xml")));
    const std::string bytes = Bytes("doc.xml");
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    ASSERT_EQ(bytes.substr(0, decl.size()), decl);
    EXPECT_NE(bytes.substr(bytes.size() - 2), "\r\n") << "no line end after the last line";
    EXPECT_NE(bytes.find("\r\n\t<HEADER>"), std::string::npos);

    // The declaration, a byte-order mark and a comment read like the bare root.
    Put("bom.xml", "\xef\xbb\xbf<!-- note -->" + bytes);
    for (const char* name : {"doc.xml", "bom.xml"}) {
        SCOPED_TRACE(name);
        // A fresh object for each file ensures that the values checked come from this load and not
        // from the saved object or the previous pass.
        CVizoRibbonCustomizationInfo back;
        CVizoBaseInfoLoader loader(back, L"VIZO_RIBBON_XML", 0);
        ASSERT_TRUE(loader.LoadFromFile(Path(name)));
        EXPECT_EQ(back.m_nVersionStamp, 7u);
        EXPECT_EQ(back.m_DataCategory.m_mapNames.at(3), CString(L"R\u00e9sum\u00e9"));
    }
}

TEST_F(BaseInfoFiles, ShortOrMissingSourcesFail)
{
    // One loader takes all the bad sources in turn: no bytes, a single byte, an absent file and
    // null for each way of loading. Each must return false.
    CVizoRibbonCustomizationInfo info;
    CVizoBaseInfoLoader loader(info, L"VIZO_RIBBON_XML", 0);
    Put("empty.xml", "");
    Put("one.xml", "<");
    EXPECT_FALSE(loader.LoadFromFile(Path("empty.xml")));
    EXPECT_FALSE(loader.LoadFromFile(Path("one.xml")));
    EXPECT_FALSE(loader.LoadFromFile(Path("missing.xml")));
    EXPECT_FALSE(loader.LoadFromFile(nullptr));
    EXPECT_FALSE(loader.LoadFromBuffer(nullptr));
    EXPECT_FALSE(loader.LoadFromResource(nullptr));
}

TEST(BaseInfoIds, NameValueOrBareName)
{
    // The found column is what FromTag returns; the name and value columns are what FromTagOrName
    // must produce. Bare text fails the first but is accepted by the second as a name, with its
    // blanks trimmed and value 0. A value of -1 wraps to 0xFFFFFFFF in the unsigned field.
    const struct {
        const wchar_t* text;
        BOOL found;
        const wchar_t* name;
        UINT value;
    } cases[] = {
        {L"<NAME>IDB_X</NAME><VALUE>12</VALUE>", TRUE, L"IDB_X", 12},
        {L"<VALUE>-1</VALUE>", TRUE, L"", 0xFFFFFFFFu},
        {L"  IDB_BARE  ", FALSE, L"IDB_BARE", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CVizoBaseInfo::XID id;
        EXPECT_EQ(id.FromTag(c.text), c.found);
        CVizoBaseInfo::XID id2;
        EXPECT_TRUE(id2.FromTagOrName(c.text));
        EXPECT_EQ(id2, CVizoBaseInfo::XID(c.name, c.value));
    }
    CString strOut;
    // An id with neither name nor value writes no tag at all.
    CVizoBaseInfo::XID().ToTag(strOut);
    EXPECT_TRUE(strOut.IsEmpty());
}

} // namespace
