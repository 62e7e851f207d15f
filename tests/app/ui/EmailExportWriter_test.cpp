/*
 * Checks that stored email rows are exported as exact text or CSV bytes, and that a failed export
 * does no damage. A test fills the database through SaveEmails or Seed, lets a CEmailExportWriter
 * write to a path in m_folder, then compares the returned status, the file's bytes and sometimes
 * the number of entries in the folder. Progress is read from the writer's m_messages queue after
 * Write has returned. FormatLine is tried on its own, on plain strings. The database connection
 * and the browser rows are globals, so a test that changes them affects the code that runs after
 * it.
 */
#include "EmailExportWriter.h"

#include "BrowserTestSupport.h"

#include <filesystem>

namespace EmailExportWriter_test {

// Drains the queue while reading it, so a second call returns just what was posted in between.
std::vector<std::string> TakeTexts(CEmailExportWriter& writer)
{
    std::vector<std::string> texts;
    STRUCT_TEXT text;
    while (writer.m_messages.PopFront(text))
        texts.emplace_back(text.text);
    return texts;
}

// Widens byte by byte without decoding, which is right for ASCII paths only.
std::wstring Wide(const std::string& path)
{
    return std::wstring(path.begin(), path.end());
}

// Counts subfolders as well as files, but does not look inside them.
std::size_t FilesIn(const std::string& folder)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

} // namespace EmailExportWriter_test

using namespace EmailExportWriter_test;

class EmailExportWriterTest : public BrowserUiTest {};

TEST_F(EmailExportWriterTest, LinesQuoteSeparatorsAndDefuseFormulas)
{
    struct Case {
        const char* name;
        std::string email, mxname, mx;
        bool withType, withExchanger;
        std::string line;
    };
    const Case cases[] = {
        {"address only", "a@x.com", "Gmail", "mx.x.com", false, false, "a@x.com"},
        {"all fields", "a@x.com", "Gmail", "mx1.x.com|mx2.x.com", true, true, "a@x.com,Gmail,mx1.x.com|mx2.x.com"},
        {"exchanger only", "a@x.com", "Gmail", "mx.x.com", false, true, "a@x.com,mx.x.com"},
        {"comma quoted", "a@x.com", "Mail,RU", "m", true, true, "a@x.com,\"Mail,RU\",m"},
        {"quote doubled", "a\"b@x.com", "G", "m", false, false, "\"a\"\"b@x.com\""},
        {"line breaks quoted", "a@x.com", "G", "m1\r\nm2", false, true, "a@x.com,\"m1\r\nm2\""},
        {"formula =", "a@x.com", "G", "=cmd|' /c calc'!A0", false, true, "a@x.com,'=cmd|' /c calc'!A0"},
        {"formula +", "a@x.com", "G", "+1", false, true, "a@x.com,'+1"},
        {"formula -", "a@x.com", "G", "-1", false, true, "a@x.com,'-1"},
        {"formula @", "a@x.com", "G", "@sum", false, true, "a@x.com,'@sum"},
        {"formula and comma", "a@x.com", "G", "=a,b", false, true, "a@x.com,\"'=a,b\""},
        {"empty exchanger", "a@x.com", "", "", true, true, "a@x.com,,"},
    };
    for (const Case& c : cases) {
        EXPORT_OPTIONS options;
        options.withType = c.withType;
        options.withExchanger = c.withExchanger;
        EXPECT_EQ(CEmailExportWriter::FormatLine(c.email, c.mxname, c.mx, options), c.line) << c.name;
    }
}

TEST_F(EmailExportWriterTest, TextAndCsvFilesByteForByte)
{
    // The third row's host starts with = and holds a comma, so both escaping rules are also
    // exercised on the way through the database to the file.
    std::vector<STRUCT_RESULT_ROW> rows{BrowserTestSupport_test::ResultRow("ann@gmail.com", "gmail-smtp-in.l.google.com", "Gmail"),
                                        BrowserTestSupport_test::ResultRow("bob@mail.ru", "mx1.mail.ru|mx2.mail.ru", "Mail.RU"),
                                        BrowserTestSupport_test::ResultRow("cid@odd.org", "=evil,host", "Others")};
    int saved = 0;
    ASSERT_TRUE(SaveEmails(rows, saved, "t"));
    const std::string body = "ann@gmail.com,Gmail,gmail-smtp-in.l.google.com\r\n"
                             "bob@mail.ru,Mail.RU,mx1.mail.ru|mx2.mail.ru\r\n"
                             "cid@odd.org,Others,\"'=evil,host\"\r\n";
    EXPORT_OPTIONS options;
    options.withType = options.withExchanger = true;

    const std::string text = m_folder.File("out.txt");
    // The type is left at its default here, and that default is the text format with the UTF-8
    // mark.
    CEmailExportWriter writer;
    EXPECT_EQ(writer.Write(Wide(text), options), ExportStatus::succeeded);
    EXPECT_EQ(ReadFileBytes(text), "\xEF\xBB\xBF" + body);
    EXPECT_EQ(writer.m_nTotal.load(), 3);
    EXPECT_EQ(writer.m_nExported.load(), 4); // one ahead of the rows, as the bar expects
    EXPECT_EQ(TakeTexts(writer).back(), "3 email addresses have been exported...");

    // CSV: the same lines without the mark; an existing file is replaced.
    const std::string csv = m_folder.File("out.csv");
    WriteFileBytes(csv, "old contents that are longer than the new ones ...........................");
    CEmailExportWriter csvWriter;
    options.type = ExportFileType::csv;
    EXPECT_EQ(csvWriter.Write(Wide(csv), options), ExportStatus::succeeded);
    EXPECT_EQ(ReadFileBytes(csv), body);
    // Only the database, the two exports and the settings: no temporary left.
    EXPECT_EQ(FilesIn(m_folder.Path()), 4u);
}

TEST_F(EmailExportWriterTest, ProgressTextsFollowTheRows)
{
    Seed(450);
    CEmailExportWriter writer;
    writer.m_nTotal = 7; // the browser's filtered count is replaced by the table's
    ASSERT_EQ(writer.Write(Wide(m_folder.File("p.txt")), EXPORT_OPTIONS{}), ExportStatus::succeeded);
    const std::vector<std::string> texts = TakeTexts(writer);
    // Rows 1 to 198, then 199 and 399, then the total.
    ASSERT_EQ(texts.size(), 198u + 2u + 1u);
    EXPECT_EQ(texts[0], "1/450 email addresses have been exported...");
    EXPECT_EQ(texts[197], "198/450 email addresses have been exported...");
    EXPECT_EQ(texts[198], "199/450 email addresses have been exported...");
    // After row 199 the next report comes 200 rows later, at 399; another such step would be 599,
    // past the 450 rows. The closing text therefore follows at index 200, without the "n/" part.
    EXPECT_EQ(texts[199], "399/450 email addresses have been exported...");
    EXPECT_EQ(texts[200], "450 email addresses have been exported...");
}

TEST_F(EmailExportWriterTest, FailuresLeaveTheOldFile)
{
    Seed(5);
    EXPORT_OPTIONS options;
    CEmailExportWriter noFolder;
    // The parent folder does not exist, and Write reports that instead of creating it.
    EXPECT_EQ(noFolder.Write(Wide(m_folder.File("missing/out.txt")), options), ExportStatus::createFailed);

    const std::string target = m_folder.File("keep.txt");
    WriteFileBytes(target, "previous export\r\n");
    // The connection has to be closed before its file is overwritten, so that the export must open
    // the damaged file afresh. 4096 letters q carry no SQLite header, so reading it as a database
    // fails.
    g_EmailDatabase.CloseConnection();
    WriteFileBytes(m_dbPath, std::string(4096, 'q'));
    CMessageBoxRecorder boxes;
    CEmailExportWriter broken;
    EXPECT_EQ(broken.Write(Wide(target), options), ExportStatus::databaseFailed);
    EXPECT_EQ(ReadFileBytes(target), "previous export\r\n");
    // A folder named "missing" would be counted too, so this also shows that the first failure
    // created nothing.
    EXPECT_EQ(FilesIn(m_folder.Path()), 3u); // database, settings, the old export
}

TEST_F(EmailExportWriterTest, NewerDatabaseStillBrowsesAndExports)
{
    Seed(3);
    // A later version's schema: another table and a column that no insert
    // of ours fills.
    ASSERT_EQ(RawExec(m_dbPath, "create table later_things(id integer primary key, what text);"
                                "alter table email_list add column score integer not null default 0;"
                                "create table email_list_v2(x integer not null)"),
              SQLITE_OK);
    // With a page size of 2 and three seeded rows, page 1 holds two rows while total still reports
    // 3.
    int page = 1, total = 0, pageCount = 0;
    bool recount = true;
    EXPECT_TRUE(BrowseEmails(2, page, total, pageCount, recount, "", "", "", "", ""));
    EXPECT_EQ(total, 3);
    EXPECT_EQ(g_BrowserRows.GetCount(), 2u);
    // The global list would otherwise keep these rows after the test.
    g_BrowserRows.RemoveAll();

    CEmailExportWriter writer;
    const std::string path = m_folder.File("newer.txt");
    ASSERT_EQ(writer.Write(Wide(path), EXPORT_OPTIONS{}), ExportStatus::succeeded);
    // The export covers the whole table, not the two-row page browsed above.
    EXPECT_EQ(ReadFileBytes(path), "\xEF\xBB\xBFu0@x.com\r\nu1@x.com\r\nu2@x.com\r\n");
}
