// Reading a chosen list: the reader each name picks, the addresses that
// reach the pending map, and the message each unreadable file gets.
#include "ListFixtures.h"

#include "EngineGlobals.h"
#include "ListImport.h"
#include "MessageBox.h"
#include "TextUtils.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace list_fixtures;

class ListImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_PendingAddresses.RemoveAll();
        m_previous = PlatformSetMessageBoxHandler([this](HWND, LPCWSTR text, LPCWSTR, UINT) {
            m_messages.push_back(text);
            return IDOK;
        });
        m_dir = std::filesystem::temp_directory_path() / ("lumbr-import-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        PlatformSetMessageBoxHandler(m_previous);
        g_PendingAddresses.RemoveAll();
        std::filesystem::remove_all(m_dir);
    }
    std::wstring Write(const std::string& name, const Bytes& bytes)
    {
        const auto path = m_dir / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.wstring();
    }
    static Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
    static Bytes RandomBytes(std::size_t n, unsigned seed)
    {
        Bytes bytes(n);
        unsigned x = seed * 2654435761u + 1;
        for (std::uint8_t& b : bytes) {
            x = x * 1103515245u + 12345u;
            b = static_cast<std::uint8_t>(x >> 16);
        }
        return bytes;
    }

    MessageBoxHandler m_previous;
    std::vector<std::wstring> m_messages;
    std::filesystem::path m_dir;
};

TEST_F(ListImportTest, TheFinalExtensionPicksTheReader)
{
    struct Case {
        const wchar_t* path;
        ListReaderKind kind;
    };
    const Case cases[] = {{L"/a/list.xls", ListReaderKind::Excel},      {L"/a/LIST.XLSX", ListReaderKind::Excel},
                          {L"/a/list.docx", ListReaderKind::Word},      {L"/a/list.Doc", ListReaderKind::Word},
                          {L"/a/list.csv", ListReaderKind::Text},       {L"/a/list.docs.txt", ListReaderKind::Text},
                          {L"/a/list.xls.txt", ListReaderKind::Text},   {L"/a.doc/list", ListReaderKind::Text},
                          {L"/a/list.", ListReaderKind::Text},          {L"xls", ListReaderKind::Text}};
    for (const Case& c : cases)
        EXPECT_EQ(ChooseListReader(c.path), c.kind) << std::filesystem::path(c.path).string();
}

TEST_F(ListImportTest, EachReaderHandsItsAddressesToThePendingMap)
{
    const Bytes xlsx = Zip(Workbook({{"<row><c t=\"inlineStr\"><is><t>Sheet@Example.org</t></is></c></row>"}}, ""));
    EXPECT_TRUE(ReadListFile(Write("a.xlsx", xlsx), true));
    EXPECT_TRUE(ReadListFile(Write("b.docx", Zip(Document("<w:p><w:r><w:t>doc@example.org</w:t></w:r></w:p>"))), true));
    EXPECT_TRUE(ReadListFile(Write("c.doc", Word97(u"word97@example.org\r")), true));
    EXPECT_TRUE(ReadListFile(Write("d.csv", Text("x,csv@example.org,y\n")), true));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(g_PendingAddresses.GetCount(), 4u);
    STRUCT_EMAIL_IMPORT record;
    EXPECT_TRUE(g_PendingAddresses.Lookup("sheet@example.org", record));
    EXPECT_TRUE(g_PendingAddresses.Lookup("word97@example.org", record));
}

// Long lists are extracted in batches on a helper while the reader goes on:
// each address once, whichever batch holds it (here each comes twice, the
// second time in capitals, a batch or more later), and a read that fails
// after some batches were handed adds nothing.
TEST_F(ListImportTest, ALongListIsExtractedInBatchesWithEachAddressOnce)
{
    const int distinct = 30000; // a little over the first batch (1 MB)
    std::string cells, paragraphs;
    for (int k = 0; k < 2 * distinct; ++k) {
        std::string address = "user" + std::to_string(k % distinct) + "@d" + std::to_string(k % distinct % 97) + ".org";
        if (k >= distinct)
            for (char& c : address)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        cells += "<c t=\"inlineStr\"><is><t>" + address + "</t></is></c>";
        paragraphs += "<w:p><w:r><w:t>" + address + "</w:t></w:r></w:p>";
    }
    const std::string sheet = "<row>" + cells + "</row>";
    // 6 MB of shared strings, each named once: the last batch, over 2 MB, is
    // shared with the helper.
    const int many = 330000;
    std::string sst, rows;
    for (int k = 0; k < many; ++k) {
        sst += "<si><t>user" + std::to_string(k) + "@d" + std::to_string(k % 97) + ".org</t></si>";
        rows += "<row><c t=\"s\"><v>" + std::to_string(many - 1 - k) + "</v></c></row>";
    }
    // One string longer than the largest batch and the room kept past it.
    std::string huge = "user29999@d26.org ";
    for (const char* next : {"middle@d1.org ", "last@d2.org"}) {
        for (const std::size_t end = huge.size() + (std::size_t(9) << 20); huge.size() < end;)
            huge += "no address here ";
        huge += next;
    }
    const struct {
        const char* name;
        Bytes bytes;
        ListImportResult result;
        std::size_t count;
    } cases[] = {
        {"long.xlsx", Zip(Workbook({{sheet}}, ""), true), ListImportResult::Ok, std::size_t(distinct)},
        {"huge.xlsx", Zip(Workbook({{"<row><c t=\"s\"><v>0</v></c></row>"}}, "<si><t>" + huge + "</t></si>")),
         ListImportResult::Ok, 3},
        {"long.docx", Zip(Document(paragraphs), true), ListImportResult::Ok, std::size_t(distinct)},
        {"shared.xlsx", Zip(Workbook({{rows}}, sst)), ListImportResult::Ok, std::size_t(many)},
        // The strings are extracted once they are all read, while the
        // sheets go on: the texts that come after still count, and a sheet
        // that fails after them still adds nothing.
        {"shared then own.xlsx",
         Zip(Workbook({{rows}, {sheet + "<row><c t=\"inlineStr\"><is><t>after@lull.org</t></is></c></row>"}}, sst)),
         ListImportResult::Ok, std::size_t(many) + 1},
        {"shared then broken.xlsx",
         Zip(Workbook({{rows}, {"<row><c t=\"inlineStr\"><is><t>x@y.org</t></row>"}}, sst)), ListImportResult::Failed,
         0},
        {"broken.xlsx", Zip(Workbook({{sheet}, {"<row><c t=\"inlineStr\"><is><t>x@y.org</t></row>"}}, ""), true),
         ListImportResult::Failed, 0},
    };
    for (const auto& c : cases) {
        CPendingAddressMap into;
        std::wstring message;
        EXPECT_EQ(ImportListFile(Write(c.name, c.bytes), into, message), c.result) << c.name;
        EXPECT_EQ(into.GetCount(), c.count) << c.name;
        STRUCT_EMAIL_IMPORT record;
        EXPECT_EQ(into.Lookup("user29999@d26.org", record), c.count != 0) << c.name;
    }
}

// A BIFF workbook on disk is handed to the helper program by its own path.
TEST_F(ListImportTest, AWorkbookOnDiskIsReadWhereItLies)
{
    const Bytes xls = Compound({{"Workbook", Biff8Workbook({{{0, 0, "biff@example.org"}, {1, 0, "#7"}}})}});
    EXPECT_TRUE(ReadListFile(Write("f.xls", xls), true));
    EXPECT_TRUE(m_messages.empty());
    STRUCT_EMAIL_IMPORT record;
    EXPECT_TRUE(g_PendingAddresses.Lookup("biff@example.org", record));
    EXPECT_EQ(g_PendingAddresses.GetCount(), 1u);
}

// A list cut short while it is read is not the list: the import says so
// and adds nothing, rather than give the part read as a success.
TEST_F(ListImportTest, AListCutShortWhileReadSaysSoAndAddsNothing)
{
    std::string text;
    for (int i = 0; text.size() < (3u << 20); ++i)
        text += "user" + std::to_string(i) + "@cut-short.org\r\n";
    const std::wstring path = Write("cut.txt", Text(text));
    struct CCutter : CListImportObserver {
        std::string path;
        bool Cancelled() override
        {
            if (!path.empty())
                EXPECT_EQ(::truncate(path.c_str(), 1 << 20), 0);
            path.clear();
            return false;
        }
    } cutter;
    std::string utf8;
    WideToUtf8(path.c_str(), utf8);
    cutter.path = utf8;
    CPendingAddressMap into;
    std::wstring message;
    EXPECT_EQ(ImportListFile(path, into, message, &cutter), ListImportResult::Failed);
    EXPECT_EQ(message, L"The list changed while it was read. Load it again.");
    EXPECT_EQ(into.GetCount(), 0u);
    // Read again as it now stands, it is a list.
    EXPECT_EQ(ImportListFile(path, into, message), ListImportResult::Ok);
    EXPECT_GT(into.GetCount(), 0u);
}

TEST_F(ListImportTest, AnUnreadableFileSaysWhyAndAddsNothing)
{
    struct Case {
        std::string name;
        Bytes bytes;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"damaged.xlsx", Bytes{'P', 'K', 3, 4, 1, 2}, L"Unable to open the selected excel file!"},
        {"damaged.docx", Bytes{'P', 'K', 3, 4, 1, 2}, L"Unable to open the selected word file!"},
        {"old.doc", Word97(u"a@b.org", true, 0x0065), L"Unable to open the selected word file!"},
        {"locked.doc", Word97(u"a@b.org", true, 0x00C1, 0x0100), L"The selected file is encrypted and cannot be read!"},
        {"locked.xlsx", Compound({{"EncryptionInfo", Bytes(8, 1)}, {"EncryptedPackage", Bytes(8, 2)}}),
         L"The selected file is encrypted and cannot be read!"},
        // Content that is not the format the name promises.
        {"random.xlsx", RandomBytes(4096, 7), L"Unable to open the selected excel file!"},
        {"plain.xls", Text("plain@example.org\n"), L"Unable to open the selected excel file!"},
        {"random.docx", RandomBytes(4096, 8), L"Unable to open the selected word file!"},
        {"plain.doc", Text("plain@example.org\n"), L"Unable to open the selected word file!"},
    };
    for (const Case& c : cases) {
        m_messages.clear();
        EXPECT_FALSE(ReadListFile(Write(c.name, c.bytes), true)) << c.name;
        ASSERT_EQ(m_messages.size(), 1u) << c.name;
        EXPECT_EQ(m_messages[0], c.message) << c.name;
    }
    m_messages.clear();
    EXPECT_FALSE(ReadListFile((m_dir / "missing.txt").wstring(), true));
    EXPECT_EQ(m_messages, std::vector<std::wstring>{L"Can't open selected file!"});
    m_messages.clear();
    EXPECT_FALSE(ReadListFile((m_dir / "missing.xlsx").wstring(), false));
    EXPECT_TRUE(m_messages.empty()); // not asked to report
    EXPECT_EQ(g_PendingAddresses.GetCount(), 0u);
}

// A compound file whose stream's sector chain points back at itself, or
// (no stream named) whose directory's chain does.
Bytes WithSectorLoop(Bytes file, const char* stream)
{
    auto u32 = [&file](std::size_t at) {
        return static_cast<std::uint32_t>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24);
    };
    auto set32 = [&file](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    const std::size_t sector = std::size_t(1) << (file[0x1E] | file[0x1F] << 8);
    const std::size_t fat = (u32(0x4C) + 1) * sector; // the first FAT sector
    const std::size_t dir = (u32(0x30) + 1) * sector;
    if (stream == nullptr) {
        set32(fat + 4 * u32(0x30), u32(0x30));
        return file;
    }
    for (std::size_t e = dir; e + 128 <= dir + sector; e += 128) {
        std::string name;
        const std::size_t nameBytes = static_cast<std::size_t>(file[e + 0x40] | file[e + 0x41] << 8);
        for (std::size_t i = 0; i + 2 < nameBytes; i += 2) // without its zero
            name += static_cast<char>(file[e + i]);
        if (name == stream) {
            const std::uint32_t start = u32(e + 0x74);
            set32(fat + 4 * start, start); // next sector: itself
        }
    }
    return file;
}

// Hostile files through the import itself: each ends soon with a message
// (or the addresses it holds), and adds nothing when it fails.
TEST_F(ListImportTest, HostileFilesEndWithAMessage)
{
    // Blanks deflate a thousand times over, a bomb: refused by the size its
    // zip directory tells, before any inflating.
    const std::string blanks = "<Relationships>" + std::string(24u << 20, ' ') + "</Relationships>";
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<w:r>";
    const std::string laughs = "<!DOCTYPE d [<!ENTITY a \"lol@lol.org\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>";
    struct Case {
        std::string name;
        Bytes bytes;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"fine.xlsx", Zip(Workbook({{"<row><c t=\"inlineStr\"><is><t>a@b.org</t></is></c></row>"}}, "")), nullptr},
        {"bomb.xlsx", Zip({{"_rels/.rels", blanks}}), L"The file is too large to read."},
        {"deep.docx", Zip(Document("<w:p>" + deep + "<w:t>deep@x.org</w:t></w:p>")),
         L"Unable to open the selected word file!"},
        {"laughs.docx",
         Zip({{"_rels/.rels", Rels(Rel("rId1", "officeDocument", "word/document.xml"))},
              {"word/document.xml", "<?xml version=\"1.0\"?>" + laughs +
                                        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
                                        "main\"><w:body><w:p><w:r><w:t>&b;</w:t></w:r></w:p></w:body></w:document>"}}),
         L"Unable to open the selected word file!"},
    };
    // Streams of more than 4096 bytes, so that they lie in FAT sectors.
    std::u16string story;
    for (int i = 0; i < 400; ++i)
        story += u"loop" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"@example.org\r";
    std::vector<Cell> cells;
    for (std::uint16_t r = 0; r < 300; ++r) // a string table in one record
        cells.push_back({r, 0, "row" + std::to_string(r) + "@example.org"});
    const Bytes xls = Compound({{"Workbook", Biff8Workbook({cells})}});
    const Bytes doc = Word97(story);
    const Case loops[] = {
        {"chain.doc", WithSectorLoop(doc, "WordDocument"), L"Unable to open the selected word file!"},
        // A directory that chains to itself lists the same entries again:
        // read, with what it holds.
        {"directory.doc", WithSectorLoop(doc, nullptr), nullptr},
        {"chain.xls", WithSectorLoop(xls, "Workbook"), L"Unable to open the selected excel file!"},
        {"directory.xls", WithSectorLoop(xls, nullptr), nullptr},
    };
    for (const Case& c : loops) {
        m_messages.clear();
        g_PendingAddresses.RemoveAll();
        const bool read = ReadListFile(Write(c.name, c.bytes), true);
        EXPECT_EQ(read, c.message == nullptr) << c.name;
        EXPECT_EQ(m_messages.empty(), c.message == nullptr) << c.name;
        if (c.message != nullptr)
            EXPECT_EQ(m_messages, std::vector<std::wstring>{c.message}) << c.name;
        EXPECT_EQ(g_PendingAddresses.GetCount(), read ? (c.name.find(".doc") != std::string::npos ? 26u : 300u) : 0u)
            << c.name;
    }
    // The loops' intact originals read.
    EXPECT_TRUE(ReadListFile(Write("fine.doc", doc), true));
    EXPECT_TRUE(ReadListFile(Write("fine.xls", xls), true));

    for (const Case& c : cases) {
        m_messages.clear();
        g_PendingAddresses.RemoveAll();
        const bool read = ReadListFile(Write(c.name, c.bytes), true);
        if (c.message == nullptr) {
            EXPECT_TRUE(read) << c.name;
            EXPECT_TRUE(m_messages.empty()) << c.name;
            continue;
        }
        EXPECT_FALSE(read) << c.name;
        EXPECT_EQ(m_messages, std::vector<std::wstring>{c.message}) << c.name;
        EXPECT_EQ(g_PendingAddresses.GetCount(), 0u) << c.name;
    }

    // Not a file: a FIFO (nobody writes to it) and an endless device.
    const auto fifo = m_dir / "fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto zero = m_dir / "zero.csv";
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const auto& path : {fifo, zero}) {
        m_messages.clear();
        EXPECT_FALSE(ReadListFile(path.wstring(), true)) << path;
        EXPECT_EQ(m_messages, std::vector<std::wstring>{L"Can't open selected file!"}) << path;
    }
    // A list's name that leads to the FIFO: each reader answers at once,
    // with its own message.
    const std::pair<const char*, const wchar_t*> links[] = {
        {"list.txt", L"Can't open selected file!"},
        {"list.xlsx", L"Unable to open the selected excel file!"},
        {"list.xls", L"Unable to open the selected excel file!"},
        {"list.doc", L"Unable to open the selected word file!"},
    };
    for (const auto& [name, message] : links) {
        std::filesystem::create_symlink(fifo, m_dir / name);
        m_messages.clear();
        EXPECT_FALSE(ReadListFile((m_dir / name).wstring(), true)) << name;
        EXPECT_EQ(m_messages, std::vector<std::wstring>{message}) << name;
    }
    EXPECT_EQ(g_PendingAddresses.GetCount(), 0u);
}

} // namespace
