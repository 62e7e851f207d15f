// The spreadsheet and document readers: what text they find, and what they
// say of files they cannot read (nothing is returned then, and the file is
// left as it was).
#include "ListFixtures.h"

#include "ListReaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace list_fixtures;
using lumbr::ListReadStatus;

std::vector<std::string> Texts(const lumbr::ListReadResult& r)
{
    EXPECT_EQ(r.status, ListReadStatus::Ok);
    return r.texts;
}

lumbr::ListReadResult Sheet(const Bytes& b, const lumbr::ListReadLimits& limits = {})
{
    return lumbr::ReadSpreadsheetBytes(b.data(), b.size(), limits);
}

lumbr::ListReadResult Doc(const Bytes& b, const lumbr::ListReadLimits& limits = {})
{
    return lumbr::ReadDocumentBytes(b.data(), b.size(), limits);
}

std::filesystem::path WriteTemp(const char* name, const Bytes& b)
{
    const auto path = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + name);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return path;
}

// A sink that only scans, as the import's: keeps the lines it is given
// when asked to, else counts their bytes.
struct CScanSink : lumbr::CListTextSink {
    explicit CScanSink(bool keep) : keep(keep) {}
    void Text(std::string_view text) override
    {
        bytes += text.size();
        for (std::size_t from = 0; keep && from <= text.size();) {
            const std::size_t end = std::min(text.find('\n', from), text.size());
            lines.emplace(text.substr(from, end - from));
            from = end + 1;
        }
    }
    bool ScansOnly() const override { return true; }
    void Lull() override
    {
        ++lulls;
        atLull = lines;
    }
    bool keep;
    std::uint64_t bytes = 0;
    std::multiset<std::string> lines, atLull;
    int lulls = 0;
};

struct Scanned {
    ListReadStatus status;
    std::multiset<std::string> lines;
};

Scanned ScanSheet(const Bytes& b, CScanSink* pSink = nullptr)
{
    const auto path = WriteTemp("scan.xlsx", b);
    CScanSink own(true);
    CScanSink& sink = pSink != nullptr ? *pSink : own;
    const ListReadStatus status = lumbr::ReadSpreadsheetFile(path.string(), sink);
    std::filesystem::remove(path);
    return {status, sink.lines};
}

TEST(ListReadersTest, AWorkbookGivesItsTextCellsSheetBySheetAndRowByRow)
{
    const std::string sst = "<si><t>first@a.org</t></si>"
                            "<si><r><t>rich</t></r><r><t>@b.org</t></r><rPh><t>phonetic@x.org</t></rPh></si>";
    const Bytes xlsx = Zip(Workbook(
        {{"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>42</v></c>"
          "<c r=\"C1\" t=\"d\"><v>2026-01-01</v></c></row>"
          "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>inline@c.org</t></is></c>"
          "<c r=\"B2\" t=\"str\"><f>A1</f><v>formula@d.org</v></c><c r=\"C2\" t=\"b\"><v>1</v></c></row>"},
         {"", false},                 // an empty sheet: skipped, the next ones still read
         {"", true},                  // a chart sheet has no cells
         {"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>"}},
        sst));
    EXPECT_EQ(Texts(Sheet(xlsx)), (std::vector<std::string>{"first@a.org", "inline@c.org", "formula@d.org", "rich@b.org"}));
}

// Parts are found by name whatever its case, a reference in a target is
// decoded, and of two relationships with one id the last counts.
TEST(ListReadersTest, AWorkbooksSheetsAreFoundAsItsRelationshipsName)
{
    const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const auto sheet = [&](const std::string& text) {
        return "<worksheet " + ns + "><sheetData><row><c t=\"inlineStr\"><is><t>" + text +
               "</t></is></c></row></sheetData></worksheet>";
    };
    const Members package = {
        {"_rels/.rels", Rels(Rel("rId1", "officeDocument", "xl/workbook.xml"))},
        {"xl/_rels/workbook.xml.rels",
         Rels(Rel("rId1", "worksheet", "worksheets/a&amp;b.xml") + Rel("rId2", "worksheet", "WORKSHEETS/Sheet2.XML") +
              Rel("rId3", "chartsheet", "worksheets/sheet3.xml") + Rel("rId3", "worksheet", "worksheets/sheet3.xml") +
              "<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
              "relationships/worksheet\" Target=\"http://example.org/x.xml\" TargetMode=\"External\"/>")},
        {"xl/workbook.xml", "<workbook " + ns +
                                " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                                "<sheets><sheet r:id=\"rId1\"/><sheet r:id=\"rId2\"/><sheet r:id=\"rId3\"/>"
                                "<sheet r:id=\"rId4\"/><sheet id=\"rId1\"/></sheets></workbook>"},
        {"xl/worksheets/a&b.xml", sheet("amp@a.org")},
        {"xl/worksheets/sheet2.xml", sheet("case@b.org")},
        {"xl/worksheets/sheet3.xml", sheet("last@c.org")},
    };
    EXPECT_EQ(Texts(Sheet(Zip(package))), (std::vector<std::string>{"amp@a.org", "case@b.org", "last@c.org"}));
}

// A workbook of many small sheets reads in time that grows with its sheets,
// not with their square (each sheet's part used to be searched for by name
// through every entry, twice). Each sheet names a shared string too: a
// table this small beside so many parts is read before the sheets, on the
// reading thread.
TEST(ListReadersTest, ManySheetsReadInLinearTime)
{
    auto workbook = [](int nSheets) {
        std::vector<list_fixtures::Sheet> sheets;
        std::string strings;
        for (int i = 0; i < nSheets; ++i) {
            const std::string n = std::to_string(i);
            sheets.push_back({"<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>u" + n +
                              "@example.org</t></is></c><c r=\"B1\" t=\"s\"><v>" + n + "</v></c></row>"});
            strings += "<si><t>s" + n + "@example.org</t></si>";
        }
        return Zip(Workbook(sheets, strings), true);
    };
    auto seconds = [](const Bytes& xlsx, std::size_t expected) {
        const auto start = std::chrono::steady_clock::now();
        const Scanned read = ScanSheet(xlsx);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(read.status, ListReadStatus::Ok);
        EXPECT_EQ(read.lines.size(), expected);
        return s;
    };
    const Bytes small = workbook(1000), large = workbook(8000);
    // The best of two runs each: eight times the sheets, about eight times
    // the time (sixty-four times when each sheet searched every entry).
    const double tSmall = std::min(seconds(small, 2000), seconds(small, 2000));
    const double tLarge = std::min(seconds(large, 16000), seconds(large, 16000));
    EXPECT_LT(tLarge, 20 * tSmall + 0.05) << tSmall << " s for 1,000 sheets, " << tLarge << " s for 8,000";
}

// The shared strings are read beside the sheets: cells that name one
// before the table is there still come out in sheet order.
TEST(ListReadersTest, AWorkbookWithALargeStringTableKeepsSheetOrder)
{
    const int strings = 20000;
    std::string sst, rows;
    std::vector<std::string> expected;
    for (int i = 0; i < strings; ++i)
        sst += "<si><t>s" + std::to_string(i) + "@a.org</t></si>";
    for (int i = 0; i < 200; ++i) {
        const int index = strings - 1 - i * 7;
        rows += "<row><c t=\"s\"><v>" + std::to_string(index) + "</v></c><c t=\"inlineStr\"><is><t>in" +
                std::to_string(i) + "@b.org</t></is></c><c><v>5</v></c><c t=\"str\"><v>f" + std::to_string(i) +
                "@c.org</v></c></row>";
        expected.push_back("s" + std::to_string(index) + "@a.org");
        expected.push_back("in" + std::to_string(i) + "@b.org");
        expected.push_back("f" + std::to_string(i) + "@c.org");
    }
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(Texts(Sheet(Zip(Workbook({{rows}, {"<row><c t=\"s\"><v>3</v></c></row>"}}, sst)))),
                  [&] {
                      auto all = expected;
                      all.push_back("s3@a.org");
                      return all;
                  }());
}

// A sheet of megabytes is inflated on a thread of its own into a ring of
// blocks ahead of the parser, several times round: every cell comes out
// once and in order, deflated or stored.
TEST(ListReadersTest, ALargeSheetIsReadWholeAndInOrder)
{
    std::string rows;
    std::vector<std::string> expected;
    for (int i = 0; i < 100000; ++i) {
        expected.push_back("row" + std::to_string(i) + "@a.org");
        rows += "<row><c t=\"inlineStr\"><is><t>" + expected.back() + "</t></is></c></row>";
    }
    for (const bool store : {false, true})
        EXPECT_EQ(Texts(Sheet(Zip(Workbook({{rows}}, ""), store))), expected) << (store ? "stored" : "deflated");
}

// A sink that only scans gets each shared string once, as the table is
// read, beside the cells' own texts; the cells that name strings are still
// checked against the table.
TEST(ListReadersTest, AScanningSinkGetsEachSharedStringOnceBesideTheCellsOwnTexts)
{
    std::string sst, rows;
    std::multiset<std::string> expected;
    for (int i = 0; i < 20000; ++i) {
        sst += "<si><t>s" + std::to_string(i) + "@a.org</t></si>";
        expected.insert("s" + std::to_string(i) + "@a.org");
    }
    sst += "<si><r><t>rich</t></r><r><t>@b.org</t></r><rPh><t>phonetic@x.org</t></rPh></si><si><t></t></si>";
    expected.insert("rich@b.org");
    const std::multiset<std::string> strings = expected;
    for (int i = 0; i < 200; ++i) {
        rows += "<row><c t=\"s\"><v>" + std::to_string(19999 - i * 7) + "</v></c><c t=\"s\"><v>20000</v></c>"
                "<c t=\"inlineStr\"><is><t>in" + std::to_string(i) + "@b.org</t></is></c><c><v>5</v></c>"
                "<c t=\"str\"><v>f" + std::to_string(i) + "@c.org</v></c></row>";
        expected.insert("in" + std::to_string(i) + "@b.org");
        expected.insert("f" + std::to_string(i) + "@c.org");
    }
    CScanSink sink(true);
    const Scanned read = ScanSheet(Zip(Workbook({{rows}, {"<row><c t=\"s\"><v>20001</v></c></row>"}}, sst)), &sink);
    EXPECT_EQ(read.status, ListReadStatus::Ok);
    EXPECT_EQ(read.lines, expected);
    // The lull comes once, with every string given: the import extracts
    // what it holds then, while the sheets are still read.
    EXPECT_EQ(sink.lulls, 1);
    EXPECT_TRUE(std::includes(sink.atLull.begin(), sink.atLull.end(), strings.begin(), strings.end()));

    const std::string one = "<si><t>x@y.org</t></si>";
    const struct {
        const char* name;
        Members members;
    } damaged[] = {
        {"index past the table", Workbook({{"<row><c t=\"s\"><v>1</v></c></row>"}}, one)},
        {"index past the table, late", Workbook({{rows + "<row><c t=\"s\"><v>20002</v></c></row>"}}, sst)},
        {"index past any table", Workbook({{"<row><c t=\"s\"><v>4294967296</v></c></row>"}}, one)},
        {"no index", Workbook({{"<row><c t=\"s\"><v></v></c></row>"}}, one)},
        {"damaged strings", Workbook({{"<row><c t=\"s\"><v>0</v></c></row>"}}, one + "<si>")},
        {"no strings", Workbook({{"<row><c t=\"s\"><v>0</v></c></row>"}}, "")},
        // A comment between the strings counts as none.
        {"index past a table with a comment", Workbook({{"<row><c t=\"s\"><v>2</v></c></row>"}}, one + "<!-- c -->" + one)},
    };
    EXPECT_EQ(ScanSheet(Zip(Workbook({{"<row><c t=\"s\"><v>1</v></c></row>"}}, one + "<!-- c -->" + one))).status,
              ListReadStatus::Ok);
    for (const auto& c : damaged)
        EXPECT_EQ(ScanSheet(Zip(c.members)).status, ListReadStatus::Damaged) << c.name;
}

// A sink that only scans (the import's) gets the same answer and the same
// texts as one that collects them, whatever the sheet's form.
TEST(ListReadersTest, AScanningReadGivesTheAnswerAndTextsOfACollectingRead)
{
    const std::string ns = " xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const auto cell = [](const std::string& text) {
        return "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + text + "</t></is></c></row>";
    };
    const auto sheet = [&](const std::string& data) { return "<worksheet" + ns + "><sheetData>" + data + "</sheetData></worksheet>"; };
    const struct {
        const char* name;
        std::string part; // the whole sheet
        ListReadStatus status;
    } cases[] = {
        {"plain, references", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" +
                                  sheet(cell("a&amp;b@c.org &lt;&#65;&#x42;c@d.org&gt;") +
                                        "<row><c t='s' s=\"2\"><v>0</v></c><c t=\"str\"><f>A1</f><v>f@g.org</v></c>"
                                        "<c><v>12</v></c><c t=\"s\"/></row>"),
         ListReadStatus::Ok},
        {"prefixed names", "<x:worksheet xmlns:x=\"urn:x\"><x:sheetData><x:row><x:c x:t=\"b\" t=\"inlineStr\"><x:is>"
                           "<x:t>p@x.org</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>",
         ListReadStatus::Ok},
        {"comment", sheet("<!-- c@x.org -->" + cell("after@comment.org")), ListReadStatus::Ok},
        {"cdata", sheet(cell("<![CDATA[cd@ata.org]]>")), ListReadStatus::Ok},
        {"instruction", sheet("<?pi x?>" + cell("pi@x.org")), ListReadStatus::Ok},
        {"carriage return", sheet(cell("cr@x.org\r\nnext@x.org")), ListReadStatus::Ok},
        {"past ascii", sheet(cell("caf\xC3\xA9@x.org")), ListReadStatus::Ok},
        {"latin-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + sheet(cell("caf\xE9@x.org")),
         ListReadStatus::Ok},
        {"a long text", sheet(cell(std::string(3 << 20, 'a') + " long@x.org")), ListReadStatus::Ok},
        {"tag mismatch", sheet("<row><c></row></c>"), ListReadStatus::Damaged},
        {"left open", "<worksheet" + ns + "><sheetData>", ListReadStatus::Damaged},
        {"second root", sheet("") + "<worksheet/>", ListReadStatus::Damaged},
        {"repeated attribute", sheet("<row><c t=\"s\" t=\"s\"><v>0</v></c></row>"), ListReadStatus::Damaged},
        {"attributes run together", sheet("<row><c r=\"A1\"t=\"s\"><v>0</v></c></row>"), ListReadStatus::Damaged},
        {"unquoted attribute", sheet("<row><c t=s><v>0</v></c></row>"), ListReadStatus::Damaged},
        {"angle bracket in a value", sheet("<row><c t=\"<\"><v>0</v></c></row>"), ListReadStatus::Damaged},
        {"unknown reference", sheet(cell("&nope;")), ListReadStatus::Damaged},
        {"reference to no character", sheet(cell("&#0;")), ListReadStatus::Damaged},
        {"cdata end in text", sheet(cell("a]]>b")), ListReadStatus::Damaged},
        {"control byte", sheet(cell("a\x01b")), ListReadStatus::Damaged},
        {"text beside the root", "x" + sheet(""), ListReadStatus::Damaged},
        {"dtd", "<!DOCTYPE worksheet>" + sheet(cell("d@x.org")), ListReadStatus::Damaged},
        {"bad index", sheet("<row><c t=\"s\"><v>1</v></c></row>"), ListReadStatus::Damaged},
    };
    const auto lines = [](const std::vector<std::string>& texts) {
        std::set<std::string> out;
        for (const std::string& t : texts)
            for (std::size_t from = 0; from <= t.size();) {
                const std::size_t end = std::min(t.find('\n', from), t.size());
                if (end > from)
                    out.emplace(t.substr(from, end - from));
                from = end + 1;
            }
        return out;
    };
    for (const auto& c : cases) {
        Members members = Workbook({{""}}, "<si><t>shared@x.org</t></si>");
        for (auto& [name, body] : members)
            if (name == "xl/worksheets/sheet1.xml")
                body = c.part;
        const Bytes xlsx = Zip(members);
        const lumbr::ListReadResult parsed = Sheet(xlsx);
        const Scanned scanned = ScanSheet(xlsx);
        EXPECT_EQ(parsed.status, c.status) << c.name;
        EXPECT_EQ(scanned.status, c.status) << c.name;
        if (c.status != ListReadStatus::Ok)
            continue;
        std::set<std::string> expected = lines(parsed.texts);
        expected.insert("shared@x.org"); // given once, named or not
        const std::set<std::string> got(scanned.lines.begin(), scanned.lines.end());
        EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), [&] {
            std::set<std::string> all = expected;
            all.erase("");
            return all;
        }()) << c.name;
    }
}

// A cancel ends the read as cancelled: while the strings are still read
// (the sheets are done), and while a large part is inflated ahead of the
// parser.
TEST(ListReadersTest, ACancelEndsTheReadWhateverThreadIsReading)
{
    std::string sst, story;
    for (int i = 0; i < 40000; ++i) {
        sst += "<si><t>s" + std::to_string(i) + "@a.org</t></si>";
        story += "<w:p><w:r><w:t>s" + std::to_string(i) + "@a.org</w:t></w:r></w:p>";
    }
    const struct {
        const char* name;
        Bytes bytes;
        bool sheet;
    } cases[] = {{"strings.xlsx", Zip(Workbook({{"<row><c t=\"s\"><v>1</v></c></row>"}}, sst), true), true},
                 {"story.docx", Zip(Document(story), true), false}};
    for (const auto& c : cases) {
        struct CCancelSecond : lumbr::CListTextSink {
            int asked = 0;
            void Text(std::string_view) override {}
            bool Cancelled() override { return ++asked >= 2; }
        } sink;
        const auto path = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + c.name);
        {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        }
        EXPECT_EQ(c.sheet ? lumbr::ReadSpreadsheetFile(path.string(), sink) : lumbr::ReadDocumentFile(path.string(), sink),
                  ListReadStatus::Cancelled)
            << c.name;
        EXPECT_GE(sink.asked, 2) << c.name;
        std::filesystem::remove(path);
    }
}

TEST(ListReadersTest, ADocumentGivesItsMainStoryInOnePiece)
{
    const std::string body =
        "<w:p><w:r><w:t>one@a.org</w:t><w:tab/><w:t>two</w:t></w:r></w:p>"
        "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell@b.org</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
        "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>HYPERLINK code@x.org</w:instrText></w:r>"
        "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>shown@c.org</w:t></w:r>"
        "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:del><w:r><w:delText>gone@x.org</w:delText></w:r></w:del></w:p>"
        "<w:p><w:r><w:pict><w:txbxContent><w:p><w:r><w:t>box@x.org</w:t></w:r></w:p></w:txbxContent></w:pict>"
        "<w:t xml:space=\"preserve\">last </w:t><w:br/><w:t>line</w:t></w:r></w:p>";
    EXPECT_EQ(Texts(Doc(Zip(Document(body)))),
              (std::vector<std::string>{"one@a.org\ttwo\ncell@b.org\n\tshown@c.org\nlast \nline\n"}));
}

TEST(ListReadersTest, ABiffWorkbookGivesItsTextCells)
{
    const Bytes xls = Compound({{"Workbook", Biff8Workbook({{{0, 0, "a@one.org"}, {0, 1, "#12"}, {1, 0, "b@two.org"}},
                                                            {{0, 0, "c@three.org"}}})}});
    EXPECT_EQ(Texts(Sheet(xls)), (std::vector<std::string>{"a@one.org", "b@two.org", "c@three.org"}));
}

TEST(ListReadersTest, AWord97DocumentGivesItsTextWithFieldResultsNotCodes)
{
    const std::u16string text = u"one@a.org\t\x13 HYPERLINK code@x.org \x14shown@b.org\x15\rcaf\x00e9 x@y.org\r";
    const std::string expected = "one@a.org\tshown@b.org\ncaf\xC3\xA9 x@y.org\n";
    EXPECT_EQ(Texts(Doc(Word97(text, true))), std::vector<std::string>{expected});
    EXPECT_EQ(Texts(Doc(Word97(text + u"\x20AC", false))), std::vector<std::string>{expected + "\xE2\x82\xAC"});
    // A compressed piece is Windows-1252: 0x80 is the euro sign.
    EXPECT_EQ(Texts(Doc(Word97(u"\x80", true))), std::vector<std::string>{"\xE2\x82\xAC"});
    // Surrogates: pairs joined (even across a field's code), lone ones marked.
    const struct {
        std::u16string units;
        std::string utf8;
    } pairs[] = {
        {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
        {u"a\xD83D" u"b", "a\xEF\xBF\xBD" "b"},
        {u"\xDE00", "\xEF\xBF\xBD"},
        {u"\xD83D\x13 CODE \x14\xDE00\x15", "\xF0\x9F\x98\x80"},
        {u"\xD83D\r", "\xEF\xBF\xBD\n"},
        {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {u"x\xD83D", "x\xEF\xBF\xBD"},
    };
    for (const auto& p : pairs)
        EXPECT_EQ(Texts(Doc(Word97(p.units, false))), std::vector<std::string>{p.utf8}) << p.utf8;
}

// Deeply nested fields: read in time linear in the text, and a nesting no
// real document has is refused rather than walked.
TEST(ListReadersTest, NestedWord97FieldsReadFastAndTooDeepANestingIsDamaged)
{
    const auto nested = [](std::size_t depth) {
        std::u16string text;
        for (std::size_t i = 0; i < depth; ++i)
            text += u"\x13\x14";
        text += u"in@result.org \x13 CODE x@y.org ";
        text.append(depth + 1, u'\x15');
        return text;
    };
    EXPECT_EQ(Texts(Doc(Word97(nested(1000)))), std::vector<std::string>{"in@result.org "});
    const auto r = Doc(Word97(nested(400000)));
    EXPECT_EQ(r.status, ListReadStatus::Damaged);
    EXPECT_TRUE(r.texts.empty());
}

// Pieces that all point at the same bytes multiply the text: what they
// would make is counted against the limits before it is made. Pieces
// that share bytes within the limits still read.
TEST(ListReadersTest, AWord97PieceTableThatMultipliesItsTextIsTooLarge)
{
    std::u16string line;
    while (line.size() < 8192)
        line += u"repeat@multiplied.org\r";
    const Bytes doc = Word97(line, true, 0x00C1, 0, 4096); // 33 MB of text from 60 KB
    ASSERT_LT(doc.size(), 128u << 10);
    const auto r = Doc(doc);
    EXPECT_EQ(r.status, ListReadStatus::TooLarge);
    EXPECT_TRUE(r.texts.empty());
    const auto few = Doc(Word97(u"a@b.org\r", true, 0x00C1, 0, 3));
    EXPECT_EQ(Texts(few), std::vector<std::string>{"a@b.org\na@b.org\na@b.org\n"});
}

// One paragraph inflating far past its file: a scanning sink gets it in
// pieces of bounded size, cut between addresses, never inside one.
TEST(ListReadersTest, AHugeParagraphReachesAScanningSinkInBoundedPieces)
{
    std::string paragraph;
    int count = 0;
    while (paragraph.size() < (6u << 20))
        paragraph += "u" + std::to_string(count++) + "@paragraph.example.org ";
    const Bytes docx = Zip(Document("<w:p><w:r><w:t>" + paragraph + "</w:t></w:r></w:p>"));
    const auto path = WriteTemp("paragraph.docx", docx);
    struct CPieces : lumbr::CListTextSink {
        void Text(std::string_view text) override
        {
            largest = std::max(largest, text.size());
            for (std::size_t from = 0; from < text.size();) {
                const std::size_t end = std::min(text.find_first_of(" \n", from), text.size());
                if (end > from)
                    words.emplace_back(text.substr(from, end - from));
                from = end + 1;
            }
        }
        bool ScansOnly() const override { return true; }
        std::size_t largest = 0;
        std::vector<std::string> words;
    } sink;
    EXPECT_EQ(lumbr::ReadDocumentFile(path.string(), sink), ListReadStatus::Ok);
    std::filesystem::remove(path);
    EXPECT_LT(sink.largest, 2u << 20);
    ASSERT_EQ(sink.words.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; i += 997)
        EXPECT_EQ(sink.words[i], "u" + std::to_string(i) + "@paragraph.example.org");
    EXPECT_EQ(sink.words.back(), "u" + std::to_string(count - 1) + "@paragraph.example.org");
}

TEST(ListReadersTest, FilesThatCannotBeReadSayWhyAndGiveNothing)
{
    const Bytes xlsx = Zip(Workbook({{"<row><c t=\"inlineStr\"><is><t>a@b.org</t></is></c></row>"}}, ""));
    const Bytes docx = Zip(Document("<w:p><w:r><w:t>a@b.org</w:t></w:r></w:p>"));
    Members noWorkbook = Workbook({{""}}, "");
    noWorkbook.erase(noWorkbook.begin() + 2);
    Members badXml = Workbook({{"<row><c t=\"inlineStr\"><is><t>a@b.org</t></is></row>"}}, "");
    Members dtd = Document("");
    dtd[1].second = "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                    "<w:document xmlns:w=\"x\"><w:body><w:p><w:r><w:t>&b;</w:t></w:r></w:p></w:body></w:document>";
    Members badIndex = Workbook({{"<row><c t=\"s\"><v>7</v></c></row>"}}, "<si><t>x</t></si>");
    Members bomb = Document("<w:p><w:r><w:t>" + std::string(4 << 20, 'a') + "</w:t></w:r></w:p>");
    // The strings are read on a thread of their own: its failures end the read too.
    const std::string bigCell = "<row><c t=\"inlineStr\"><is><t>" + std::string(2 << 20, 'a') + "</t></is></c></row>";
    Members stringsBomb = Workbook({{"<row><c t=\"s\"><v>0</v></c></row>"}},
                                   "<si><t>" + std::string(2 << 20, 'a') + "</t></si>");
    Members sheetBomb = Workbook({{bigCell}}, "<si><t>x@y.org</t></si>");
    Members badStrings = Workbook({{"<row><c t=\"s\"><v>0</v></c></row>"}}, "<si><t>x@y.org</t></si><si>");
    Members noStrings = Workbook({{"<row><c t=\"s\"><v>0</v></c></row>"}}, "<si><t>x@y.org</t></si>");
    noStrings.pop_back();
    std::string manyStrings;
    for (int i = 0; i < 20000; ++i)
        manyStrings += "<si><t>s" + std::to_string(i) + "</t></si>";
    Members lateBadIndex = Workbook({{"<row><c t=\"s\"><v>20000</v></c></row>"}}, manyStrings);
    Members hugeIndex = Workbook({{"<row><c t=\"s\"><v>4294967296</v></c></row>"}}, manyStrings);
    lumbr::ListReadLimits small;
    small.ratioAllowance = 1 << 20;
    small.maxRatio = 100;
    lumbr::ListReadLimits tiny;
    tiny.maxFileBytes = 100;
    // More relationships than parts, or an id longer than any a package
    // uses: each would be kept.
    Members manyRelationships = Workbook({{"<row><c t=\"inlineStr\"><is><t>a@b.org</t></is></c></row>"}}, "");
    Members longId = manyRelationships;
    std::string rels = Rel("rId1", "worksheet", "worksheets/sheet1.xml");
    for (int i = 0; i < 1100; ++i)
        rels += Rel("extra" + std::to_string(i), "styles", "styles.xml");
    manyRelationships[1].second = Rels(rels);
    longId[1].second = Rels(Rel("rId1", "worksheet", "worksheets/sheet1.xml") +
                            Rel(std::string(2000, 'r'), "styles", "styles.xml"));
    lumbr::ListReadLimits fewEntries;
    fewEntries.maxPackageEntries = 3; // a workbook of one sheet has four
    const Bytes truncated(xlsx.begin(), xlsx.begin() + xlsx.size() / 2);
    const Bytes encryptedPackage = Compound({{"EncryptionInfo", Bytes(64, 1)}, {"EncryptedPackage", Bytes(64, 2)}});

    struct Case {
        const char* name;
        lumbr::ListReadResult result;
        ListReadStatus expected;
    };
    const Case cases[] = {
        {"empty", Sheet({}), ListReadStatus::PlainText},
        {"text", Doc(Bytes{'a', '@', 'b'}), ListReadStatus::PlainText},
        {"bad zip", Sheet(Bytes{'P', 'K', 3, 4, 0, 0, 0}), ListReadStatus::Damaged},
        {"truncated", Sheet(truncated), ListReadStatus::Damaged},
        {"no workbook part", Sheet(Zip(noWorkbook)), ListReadStatus::Damaged},
        {"bad xml", Sheet(Zip(badXml)), ListReadStatus::Damaged},
        {"dtd and entities", Doc(Zip(dtd)), ListReadStatus::Damaged},
        {"shared string out of range", Sheet(Zip(badIndex)), ListReadStatus::Damaged},
        {"zip bomb", Doc(Zip(bomb), small), ListReadStatus::TooLarge},
        {"zip bomb in the shared strings", Sheet(Zip(stringsBomb), small), ListReadStatus::TooLarge},
        {"zip bomb in a sheet beside the strings", Sheet(Zip(sheetBomb), small), ListReadStatus::TooLarge},
        {"damaged shared strings", Sheet(Zip(badStrings)), ListReadStatus::Damaged},
        {"shared strings part missing", Sheet(Zip(noStrings)), ListReadStatus::Damaged},
        {"shared string out of range, named early", Sheet(Zip(lateBadIndex)), ListReadStatus::Damaged},
        {"shared string index past any table", Sheet(Zip(hugeIndex)), ListReadStatus::Damaged},
        {"past the file limit", Sheet(xlsx, tiny), ListReadStatus::TooLarge},
        // Millions of empty entries fit in a file within the limit; the zip
        // library keeps each entry it reads.
        {"more entries than the limit, workbook", Sheet(xlsx, fewEntries), ListReadStatus::TooLarge},
        {"more relationships than parts", Sheet(Zip(manyRelationships)), ListReadStatus::TooLarge},
        {"a relationship's id of 2,000 characters", Sheet(Zip(longId)), ListReadStatus::TooLarge},
        {"more entries than the limit, document",
         Doc(Zip({{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}, {"e", ""}}), fewEntries), ListReadStatus::TooLarge},
        {"document as workbook", Sheet(docx), ListReadStatus::Damaged},
        {"workbook as document", Doc(xlsx), ListReadStatus::Damaged},
        {"encrypted package, workbook", Sheet(encryptedPackage), ListReadStatus::Encrypted},
        {"encrypted package, document", Doc(encryptedPackage), ListReadStatus::Encrypted},
        {"obfuscated biff", Sheet(Compound({{"Workbook", Biff8Workbook({{{0, 0, "a@b.org"}}}, true)}})),
         ListReadStatus::Encrypted},
        {"word marked encrypted", Doc(Word97(u"a@b.org", true, 0x00C1, 0x0100)), ListReadStatus::Encrypted},
        {"word before 97", Doc(Word97(u"a@b.org", true, 0x0065)), ListReadStatus::Damaged},
        {"compound file without a document", Doc(Compound({{"Other", Bytes(10, 0)}})), ListReadStatus::Damaged},
        {"compound file without a workbook", Sheet(Compound({{"Other", Bytes(10, 0)}})), ListReadStatus::Damaged},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.status, c.expected) << c.name;
        EXPECT_TRUE(c.result.texts.empty()) << c.name;
    }
}

// Workbooks whose strings or sheet inflate 400 times their size (to 1 GiB
// from 2.6 MB when the size is told; to 64 MiB from 165 KB when it is
// hidden, and each megabyte must be inflated to be counted): each refused
// after a small part of it.

// Reading the whole bomb takes tens of seconds; a refusal, a small part of
// one. The sanitizers make every read about three times slower.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LIST_READERS_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(LIST_READERS_SANITIZED)
#define LIST_READERS_SANITIZED 1
#endif
#ifdef LIST_READERS_SANITIZED
constexpr long kBombCpuBudgetMs = 9000;
#else
constexpr long kBombCpuBudgetMs = 3000;
#endif

TEST(ListReadersTest, AWorkbookThatInflatesFarBeyondItsSizeIsRefusedEarly)
{
    const std::string stringsUnit = "<si><t>bomb@example.org</t></si>";
    const std::string cellsUnit = "<row><c t=\"inlineStr\"><is><t>bomb@example.org</t></is></c></row>";
    const std::uint64_t gib = std::uint64_t(1) << 30;
    struct Case {
        const char* name;
        std::string part, unit;
        std::uint64_t inflated;
        std::uint64_t toldSize; // 0: the true size
        std::size_t padding;    // a stored member beside, to make the file larger
    };
    const Case cases[] = {
        {"strings, size told, 2.6 MB file", "xl/sharedStrings.xml", stringsUnit, gib, 0, 0},
        {"strings, size told, 4.6 MB file", "xl/sharedStrings.xml", stringsUnit, gib, 0, 2 << 20},
        {"strings, size hidden", "xl/sharedStrings.xml", stringsUnit, gib / 16, 4096, 0},
        // Told 2 MB, a sheet is inflated on a thread ahead of the parser.
        {"sheet, size hidden", "xl/worksheets/sheet1.xml", cellsUnit, gib / 16, 2 << 20, 0},
    };
    for (const Case& c : cases) {
        Members members = Workbook({{"<row><c t=\"s\"><v>0</v></c></row>"}}, "<si><t>a@b.org</t></si>");
        if (c.padding > 0)
            members.push_back({"xl/media/image1.bin", std::string(c.padding, 'p')});
        const Bytes file = BombZip(members, c.part, c.unit, c.inflated, c.toldSize);
        // Processor time of all the reader's threads, not the wall clock: a
        // loaded machine stretches the one and not the other.
        const auto cpuMs = [] {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000L +
                   (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000L;
        };
        const long start = cpuMs();
        const lumbr::ListReadResult r = Sheet(file);
        const long ms = cpuMs() - start;
        EXPECT_EQ(r.status, ListReadStatus::TooLarge) << c.name;
        EXPECT_TRUE(r.texts.empty()) << c.name;
        EXPECT_LT(ms, kBombCpuBudgetMs) << c.name;
    }
    // A member past the part limit is refused though the whole is within bounds.
    lumbr::ListReadLimits onePart;
    onePart.maxPartBytes = 1 << 20;
    const std::string bigCell = "<row><c t=\"inlineStr\"><is><t>" + std::string(2 << 20, 'a') + "</t></is></c></row>";
    const Bytes large = Zip(Workbook({{bigCell}}, ""), true);
    EXPECT_EQ(Sheet(large, onePart).status, ListReadStatus::TooLarge);
    EXPECT_EQ(Sheet(large).status, ListReadStatus::Ok);
}

#ifndef LUMBR_ASAN
// Bombs past what the ratio lets through, their size hidden, read as the
// import reads them: refused, with the reader's memory a few times the
// file's. 1 GiB of small strings from 2.6 MB (keeping the strings took
// 350 MB); one paragraph of 512 MB from 1.5 MB (held whole, it took what
// the limit let in: 250 MB).
// Measured in a child, whose peak is its own.
TEST(ListReadersTest, AHiddenSizeBombCostsAFewTimesItsFilesSizeOfMemory)
{
    const auto kb = [](const char* field) {
        std::ifstream in("/proc/self/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind(field, 0) == 0)
                return std::atol(line.c_str() + std::strlen(field));
        return 0L;
    };
    struct Case {
        const char* name;
        Bytes file;
        bool sheet;
    };
    const Case cases[] = {
        {"hidden-bomb.xlsx",
         BombZip(Workbook({{"<row><c t=\"s\"><v>0</v></c></row>"}}, "<si><t>a@b.org</t></si>"),
                 "xl/sharedStrings.xml", "<si><t>bomb@example.org</t></si>", std::uint64_t(1) << 30, 4096),
         true},
        {"hidden-bomb.docx",
         BombZip(Document(""), "word/document.xml", "filler text around bomb@example.org ", std::uint64_t(512) << 20,
                 4096),
         false},
    };
    for (const Case& c : cases) {
        const auto path = WriteTemp(c.name, c.file);
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const long before = kb("VmRSS:");
            CScanSink sink(false);
            const ListReadStatus status = c.sheet ? lumbr::ReadSpreadsheetFile(path.string(), sink)
                                                  : lumbr::ReadDocumentFile(path.string(), sink);
            const long answer[2] = {static_cast<long>(status), kb("VmHWM:") - before};
            (void)!::write(out[1], answer, sizeof answer);
            ::_exit(0);
        }
        ::close(out[1]);
        long answer[2] = {-1, -1};
        EXPECT_EQ(::read(out[0], answer, sizeof answer), static_cast<ssize_t>(sizeof answer));
        ::close(out[0]);
        ::waitpid(child, nullptr, 0);
        std::filesystem::remove(path);
        EXPECT_EQ(answer[0], static_cast<long>(ListReadStatus::TooLarge)) << c.name;
        EXPECT_LT(answer[1], static_cast<long>(4 * c.file.size() / 1024))
            << c.name << ": KB above the reader's start, file " << c.file.size() / 1024 << " KB";
    }
}
#endif

// Eight sheets whose DIMENSIONS claim 65,536 x 256 cells each, in a few KB:
// the helper's library would allocate 2 GB for them. The cells are counted
// before the helper starts: too large, at once.
TEST(ListReadersTest, ABiffWorkbookClaimingHugeSheetsIsTooLargeBeforeItIsParsed)
{
    const std::vector<std::vector<Cell>> sheets(8, std::vector<Cell>{{0, 0, "a@b.org"}});
    const Bytes xls = Compound({{"Workbook", Biff8Workbook(sheets, false, 65536, 256)}});
    ASSERT_LT(xls.size(), 16u << 10);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Sheet(xls).status, ListReadStatus::TooLarge);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    // The same sheets at their true size read.
    EXPECT_EQ(Sheet(Compound({{"Workbook", Biff8Workbook(sheets)}})).texts.size(), 8u);
}

// A sector of the workbook's stream that leads to itself: however the
// loop cuts the stream short, the file is damaged or read whole, never an
// empty list from a workbook that names sheets.
TEST(ListReadersTest, ABiffWorkbookWhoseSectorsLoopIsDamagedNotEmpty)
{
    std::vector<std::vector<Cell>> sheets(2);
    for (std::uint16_t r = 0; r < 300; ++r)
        sheets[0].push_back({r, 0, "a" + std::to_string(r) + "@b.org"});
    sheets[1].push_back({0, 0, "x@y.org"});
    const Bytes xls = Compound({{"Workbook", Biff8Workbook(sheets)}});
    const auto u32 = [&xls](std::size_t at) {
        return static_cast<std::uint32_t>(xls[at] | xls[at + 1] << 8 | xls[at + 2] << 16 | xls[at + 3] << 24);
    };
    const std::size_t fat = (u32(0x4C) + 1) * 512; // the first FAT sector
    int looped = 0;
    for (std::uint32_t k = 0; k < 128 && fat + 4 * k + 4 <= xls.size(); ++k) {
        if (u32(fat + 4 * k) >= 0xFFFFFFF0u)
            continue; // not a link to another sector
        Bytes bad = xls;
        Set32(bad, fat + 4 * k, k);
        const auto r = Sheet(bad);
        EXPECT_TRUE(r.status == ListReadStatus::Damaged || (r.status == ListReadStatus::Ok && r.texts.size() == 301))
            << "sector " << k << ": status " << static_cast<int>(r.status) << ", " << r.texts.size() << " texts";
        ++looped;
    }
    EXPECT_GT(looped, 10);
}

// The workbook's helper is given the bytes the reader read, not the
// list's name: a name that means another file, or none, in the helper
// (here a descriptor of this process only) still reads.
TEST(ListReadersTest, AWorkbooksHelperReadsTheBytesReadNotTheName)
{
    const auto path = WriteTemp("byname.xls", Compound({{"Workbook", Biff8Workbook({{{0, 0, "a@b.org"}}})}}));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::filesystem::remove(path);
    EXPECT_EQ(Texts(lumbr::ReadSpreadsheetFile("/proc/self/fd/" + std::to_string(fd))),
              std::vector<std::string>{"a@b.org"});
    ::close(fd);
}

TEST(ListReadersTest, FilesOnDiskAreReadAndLeftUnchanged)
{
    const auto dir = std::filesystem::temp_directory_path() / ("lumbr-readers-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "list.xlsx";
    const Bytes xlsx = Zip(Workbook({{"<row><c t=\"inlineStr\"><is><t>a@b.org</t></is></c></row>"}}, ""));
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(xlsx.data()), static_cast<std::streamsize>(xlsx.size()));
    }
    const auto before = std::filesystem::last_write_time(path);
    EXPECT_EQ(Texts(lumbr::ReadSpreadsheetFile(path.string())), std::vector<std::string>{"a@b.org"});
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), xlsx);
    EXPECT_EQ(std::filesystem::last_write_time(path), before);

    EXPECT_EQ(lumbr::ReadSpreadsheetFile(dir.string()).status, ListReadStatus::CannotOpen);
    EXPECT_EQ(lumbr::ReadDocumentFile((dir / "missing.docx").string()).status, ListReadStatus::CannotOpen);
    if (::geteuid() != 0) {
        std::filesystem::permissions(path, std::filesystem::perms::none);
        EXPECT_EQ(lumbr::ReadSpreadsheetFile(path.string()).status, ListReadStatus::CannotOpen);
    }
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

// Not a check: with LUMBR_WRITE_READER_SEEDS set, writes the fuzz target's
// seeds (the first byte picks the reader: even a workbook, odd a document).
TEST(ListReadersSeeds, WriteWhenAsked)
{
    const char* dir = std::getenv("LUMBR_WRITE_READER_SEEDS");
    if (dir == nullptr)
        GTEST_SKIP() << "LUMBR_WRITE_READER_SEEDS not set";
    const std::string sst = "<si><r><t>rich</t></r><r><t>@b.org</t></r><rPh><t>p</t></rPh></si>";
    const std::vector<std::pair<std::string, std::pair<std::uint8_t, Bytes>>> seeds = {
        {"xlsx", {0, Zip(Workbook({{"<row><c t=\"s\"><v>0</v></c><c t=\"inlineStr\"><is><t>i@c.org</t></is></c>"
                                     "<c t=\"str\"><v>f@d.org</v></c><c><v>1</v></c></row>"},
                                    {"", true}},
                                   sst))}},
        {"docx", {1, Zip(Document("<w:p><w:r><w:t>a@b.org</w:t><w:tab/></w:r></w:p><w:tbl><w:tr><w:tc><w:p><w:r>"
                                  "<w:instrText>X</w:instrText><w:t>c@d.org</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"))}},
        {"xls", {0, Compound({{"Workbook", Biff8Workbook({{{0, 0, "a@one.org"}, {0, 1, "#12"}}, {{0, 0, "c@t.org"}}})}})}},
        {"xls-obfuscated", {0, Compound({{"Workbook", Biff8Workbook({{{0, 0, "a@b.org"}}}, true)}})}},
        {"doc", {1, Word97(u"one@a.org\t\x13 CODE \x14shown@b.org\x15\r", true)}},
        {"doc-unicode", {1, Word97(u"caf\x00e9@b.org\x20AC\r", false)}},
        {"doc-fields-nested-too-deep", {1, Word97(std::u16string(1100, u'\x13') + u"a@b.org")}},
        {"encrypted-package", {1, Compound({{"EncryptionInfo", Bytes(64, 1)}, {"EncryptedPackage", Bytes(64, 2)}})}},
    };
    for (const auto& [name, seed] : seeds) {
        std::ofstream out(std::filesystem::path(dir) / name, std::ios::binary);
        out.put(static_cast<char>(seed.first));
        out.write(reinterpret_cast<const char*>(seed.second.data()), static_cast<std::streamsize>(seed.second.size()));
    }
}

} // namespace
