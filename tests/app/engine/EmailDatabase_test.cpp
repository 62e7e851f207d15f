/*
 * Tests the email store against real SQLite files in a temporary folder: merging found addresses,
 * paged and filtered browsing, tagging, deleting, editing, start-up and failure handling. The
 * fixture opens the store, drives it through its public functions, and checks the result by
 * querying the file by path. Rows reach a test through the shared g_BrowserRows queue, and browse
 * notices through a post hook. The error queue, the browse queue and the hook are process-wide, so
 * each test starts by clearing or replacing them. The last two tests work as a pair: one reruns
 * this binary as a child that saves a large batch, and the other kills it.
 */
#include "EmailDatabase.h"

#include "DbTestSupport.h"
#include "ProviderGroups.h"
#include "SchemaScript.h"
#include "SettingsStore.h"
#include "TextUtils.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <future>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The killed-save test copies this environment and adds one variable before it spawns the child.
extern char** environ;

namespace {

// The second field stays empty, and the merge test reads the stored url column back as empty too.
STRUCT_RESULT_ROW Row(const std::string& email, const std::string& mx = "mx.example.com",
                      const std::string& group = "Others")
{
    return STRUCT_RESULT_ROW{email, "", mx, group};
}

// What one browse call left behind. The totals start at -1, so a call that never sets them cannot
// pass for one that counted zero, and recount starts true so that the call counts the matching
// rows.
struct BROWSE_RESULT {
    std::vector<STRUCT_EMAIL> rows;
    std::vector<UINT> posted;
    int page = 0;
    int total = -1;
    int pageCount = -1;
    bool recount = true;
};

// Gives each test its own folder with a freshly created store. Tests may rely on row ids starting
// at 1 and following the order of the rows saved.
class EmailDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reports and rows left by an earlier test would otherwise be taken for this test's, since
        // several tests end by requiring an empty error queue.
        DrainErrorQueue();
        g_BrowserRows.RemoveAll();
        // Notices are recorded instead of being sent to a window. The recording is locked because
        // the hook may run on a thread other than the test's.
        m_previousHook = SetBrowserPostHook([this](UINT message, WPARAM, LPARAM) {
            std::lock_guard<std::mutex> guard(m_postLock);
            m_posted.push_back(message);
        });
        ASSERT_TRUE(CreateEmailDatabase(m_folder.WidePath()));
        m_path = m_folder.File("c100.dll");
        ASSERT_EQ(g_EmailDatabase.GetFilePath(), m_path);
    }
    // The hook captures this fixture, so it has to be taken out before the fixture is destroyed.
    void TearDown() override { SetBrowserPostHook(m_previousHook); }

    // Saves a batch that must succeed and returns how many addresses were new. The rows come by
    // value because SaveEmails empties the vector it is given; a caller's own list stays intact.
    int Save(std::vector<STRUCT_RESULT_ROW> rows, const std::string& tag = "")
    {
        int saved = -1;
        EXPECT_TRUE(SaveEmails(rows, saved, tag));
        EXPECT_TRUE(rows.empty());
        return saved;
    }

    // Runs one browse from a clean notice list and gathers everything it produced. The page,
    // total, page count and recount flag go in by reference and come back as the store left them,
    // so result.page may differ from the page asked for.
    BROWSE_RESULT Browse(int rowsPerPage, int page, const std::string& tag = "", const std::string& keywords = "",
                         const std::string& group = "", const std::string& from = "", const std::string& to = "")
    {
        BROWSE_RESULT result;
        {
            std::lock_guard<std::mutex> guard(m_postLock);
            m_posted.clear();
        }
        result.page = page;
        BrowseEmails(rowsPerPage, result.page, result.total, result.pageCount, result.recount, tag, keywords, group,
                     from, to);
        STRUCT_EMAIL row;
        // Popping to the end also leaves the shared queue empty for the next browse.
        while (g_BrowserRows.PopFront(row))
            result.rows.push_back(row);
        std::lock_guard<std::mutex> guard(m_postLock);
        result.posted = m_posted;
        return result;
    }

    // Counts by file path, apart from the store's own functions, so a wrong answer there cannot
    // hide itself. The condition is pasted in as SQL, so quotes in it must be doubled by the
    // caller; the default 1 matches every row.
    long long Count(const std::string& where = "1") { return RawQueryInt(m_path, "select count(*) from email_list where " + where); }

    CTempFolder m_folder;
    std::string m_path;
    std::mutex m_postLock;
    std::vector<UINT> m_posted;
    BrowserPostHook m_previousHook;
};

TEST_F(EmailDatabaseTest, SaveMergesOnlyNewAddresses)
{
    EXPECT_EQ(Save({Row("a@x.com")}), 1);
    const std::string hostileMx = "mx1.z.com|x'),('evil@x.com','',0,0,'','','','";
    const int saved = Save({Row("A@X.com"), Row("b@y.com"), Row("B@Y.COM"), Row("O'Neil@z.com", hostileMx, "Gmail")},
                           "t'ag");
    // b@y.com is new twice over (letter case); only the first is stored and counted.
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(Count(), 3);
    // The row is found by o'neil although it was saved as O'Neil, so the column compares without
    // regard to letter case. The 00 is the two status columns side by side, and nothing follows
    // the last # because url is empty.
    EXPECT_EQ(RawQueryText(m_path, "select mx || '#' || mxname || '#' || tag || '#' || status_verify || status_send "
                                   "|| '#' || url from email_list where email='o''neil@z.com'"),
              hostileMx + "#Gmail#t'ag#00#");
    EXPECT_EQ(Count("email='evil@x.com'"), 0);
    // The fixed-width form matters: the date filters compare addtime with text of the same shape,
    // and only with leading zeros does text order equal time order.
    EXPECT_EQ(Count("addtime glob '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'"), 3);

    // A batch of stored addresses saves nothing and is still consumed.
    EXPECT_EQ(Save({Row("a@x.com"), Row("B@y.com")}), 0);
    EXPECT_EQ(Count(), 3);
    EXPECT_TRUE(DrainErrorQueue().empty());
}

TEST_F(EmailDatabaseTest, LeftoverWorkTableIsDroppedBeforeAMerge)
{
    // Stands for a work table left by a save that was cut off. If the merge reused it, the ghost
    // addresses would end up in email_list and the count below would exceed 1.
    ASSERT_EQ(RawExec(m_path, "CREATE TABLE [email_list_tmp] ([id] INTEGER PRIMARY KEY,[email] VARCHAR(255));"
                              "insert into email_list_tmp values(0,'ghost@x.com'),(1,'ghost2@x.com')"),
              SQLITE_OK);
    EXPECT_EQ(Save({Row("new@x.com")}), 1);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Count("email='new@x.com'"), 1);
    EXPECT_EQ(RawQueryInt(m_path, "select count(*) from sqlite_master where name='email_list_tmp'"), 0);
}

TEST_F(EmailDatabaseTest, FailingSaveKeepsTheRowsAndStoresNothing)
{
    EXPECT_EQ(Save({Row("old@x.com")}), 1);
    // The second new row makes the insert fail with a run-time error.
    ASSERT_EQ(RawExec(m_path, "create trigger fail after insert on email_list when new.email='c@x.com' "
                              "begin select abs(-9223372036854775807-1); end"),
              SQLITE_OK);
    CMessageBoxRecorder boxes;
    std::vector<STRUCT_RESULT_ROW> rows{Row("B@x.com"), Row("c@x.com"), Row("d@x.com"), Row("old@x.com")};
    const auto original = rows;
    int saved = -1;
    EXPECT_FALSE(SaveEmails(rows, saved, "tag"));
    // The count is set to 0 on failure and the rows stay with the caller, so the same vector can
    // be saved again, as is done once the trigger is gone.
    EXPECT_EQ(saved, 0);
    ASSERT_EQ(rows.size(), original.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].email, original[i].email);
    EXPECT_EQ(Count(), 1);
    // The report names the statement, never a value.
    const auto reports = DrainErrorQueue();
    ASSERT_EQ(reports.size(), 1u);
    // rfind with position 0 matches at the very start of the text, so this is a prefix test.
    EXPECT_EQ(reports[0].rfind("[SQLITE_ERROR][insert into email_list(", 0), 0u) << reports[0];
    EXPECT_EQ(reports[0].find("c@x.com"), std::string::npos);
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(RawExec(m_path, "drop trigger fail"), SQLITE_OK);
    EXPECT_TRUE(SaveEmails(rows, saved, "tag"));
    EXPECT_EQ(saved, 3);
}

// A failed change names the file and why, from the system's error number
// first (SQLite reports a full disk or a read-only mount under several
// codes), else from SQLite's code.
TEST_F(EmailDatabaseTest, AFailedChangeSaysWhichFileAndWhy)
{
    // Each failure pairs an SQLite result code with a system error number, 0 meaning none.
    // SQLITE_IOERR_WRITE appears twice with different numbers and must give two different reasons.
    struct Case {
        STORE_FAILURE failure;
        const wchar_t* reason;
    };
    const Case cases[] = {
        {{SQLITE_FULL, 0}, L"the disk is full"},
        {{SQLITE_IOERR_WRITE, ENOSPC}, L"the disk is full"},
        {{SQLITE_IOERR_WRITE, EROFS}, L"the file system is read-only"},
        {{SQLITE_READONLY, 0}, L"the file is read-only"},
        {{SQLITE_CANTOPEN, EACCES}, L"permission denied"},
        {{SQLITE_BUSY, 0}, L"another program is using it"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribeStoreFailure(c.failure), c.reason) << c.failure.code;

    // The file can grow no further, as on a full disk: nothing is stored
    // and the message says so.
    ASSERT_TRUE(g_EmailDatabase.Lock(true));
    // SQLite does not lower this limit below the file's present size, so asking for 1 page freezes
    // the file as it is. The limit belongs to a connection, not to the file, so it has to be set
    // on the store's own handle and under its lock.
    ASSERT_EQ(sqlite3_exec(g_EmailDatabase.GetDatabase().GetHandle(), "PRAGMA max_page_count=1", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    g_EmailDatabase.Unlock();
    std::vector<STRUCT_RESULT_ROW> rows;
    // Enough rows to need new pages; a handful might fit in the free space of the existing ones
    // and be saved after all.
    for (int i = 0; i < 2000; ++i)
        rows.push_back(Row("user" + std::to_string(i) + "@example.org"));
    int saved = -1;
    EXPECT_FALSE(SaveEmails(rows, saved, "t"));
    EXPECT_EQ(Count(), 0);
    std::wstring file;
    Utf8ToWide(m_path.c_str(), file);
    EXPECT_EQ(StoreFailureText(L"The emails could not be saved to the email database"),
              L"The emails could not be saved to the email database \"" + file + L"\": the disk is full.");
    DrainErrorQueue();
}

// A second connection holds the file exclusively for about 300 ms while the save starts. The save
// has to outlast that wait and succeed without leaving a report.
TEST_F(EmailDatabaseTest, BusyDatabaseIsWaitedFor)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_EQ(Save({Row("busy@x.com")}), 1);
    // The thread uses the other handle, so it must have finished before that handle is closed.
    release.join();
    sqlite3_close(other);
    EXPECT_TRUE(DrainErrorQueue().empty());
}

TEST_F(EmailDatabaseTest, BrowsePagesAndRecounts)
{
    std::vector<STRUCT_RESULT_ROW> rows;
    // Counting from 100 makes the position easy to read off the name: row 21 is user120.
    for (int i = 0; i < 25; ++i)
        rows.push_back(Row("user" + std::to_string(100 + i) + "@x.com"));
    ASSERT_EQ(Save(rows), 25);

    // Page 3 skips 2 * 10 = 20 rows, so it begins at row 21 and holds the 5 that remain of 25.
    BROWSE_RESULT third = Browse(10, 3);
    ASSERT_EQ(third.rows.size(), 5u);
    EXPECT_EQ(third.rows[0].email, "user120@x.com");
    EXPECT_EQ(third.rows[0].eid, 21);
    EXPECT_EQ(third.rows[0].status, 0);
    EXPECT_EQ(third.rows[0].mx, "mx.example.com");
    EXPECT_EQ(third.rows[0].mxname, "Others");
    EXPECT_EQ(third.rows[0].addtime.m_status, ENGINE_DATE::valid);
    EXPECT_GT(third.rows[0].addtime.m_dt, 45000.0);
    EXPECT_EQ(third.total, 25);
    EXPECT_EQ(third.pageCount, 3);
    EXPECT_EQ(third.page, 3);
    EXPECT_FALSE(third.recount);
    // The order is part of the check: the rows are announced before the new total.
    EXPECT_EQ(third.posted, (std::vector<UINT>{WM_BROWSE_ROWS_READY, WM_BROWSE_RECOUNTED}));
    EXPECT_EQ(g_nBrowseTotal.load(), 25);

    // Past the end: no rows, the page is pulled back to the last one.
    BROWSE_RESULT past = Browse(10, 7);
    EXPECT_TRUE(past.rows.empty());
    EXPECT_EQ(past.page, 3);
    // Below the first page, page 1; zero rows per page does not divide by zero.
    EXPECT_EQ(Browse(10, -4).rows.size(), 10u);
    // Zero rows per page is treated as one, which is why 25 rows make 25 pages.
    BROWSE_RESULT zero = Browse(0, 1);
    EXPECT_EQ(zero.pageCount, 25);

    // Nothing matches: total 0, page count 0, page 0, both messages.
    BROWSE_RESULT none = Browse(10, 1, "no such tag");
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.total, 0);
    EXPECT_EQ(none.pageCount, 0);
    EXPECT_EQ(none.page, 0);
    EXPECT_EQ(none.posted.size(), 2u);
}

TEST_F(EmailDatabaseTest, PagingKeepsTheTotalAndFailureIsReported)
{
    std::vector<STRUCT_RESULT_ROW> rows;
    for (int i = 0; i < 12; ++i)
        rows.push_back(Row("pager" + std::to_string(i) + "@x.com"));
    ASSERT_EQ(Save(rows), 12);
    ASSERT_EQ(Browse(5, 1).total, 12);

    // Next page without recount: the shared total stays for the monitor pane
    // and the export dialog.
    int page = 2, total = 12, pageCount = 3;
    // Without a recount the caller's total of 12 is taken as known. Page 2 of 5 then holds rows 6
    // to 10.
    bool recount = false;
    EXPECT_TRUE(BrowseEmails(5, page, total, pageCount, recount, "", "", "", "", ""));
    EXPECT_EQ(g_nBrowseTotal.load(), 12);
    EXPECT_EQ(g_BrowserRows.GetCount(), 5u);
    // This test calls BrowseEmails directly, without the fixture's helper, so it has to empty the
    // shared queue itself.
    g_BrowserRows.RemoveAll();

    // A file that is no database: false, and no rows.
    g_EmailDatabase.CloseConnection();
    // The kept connection was closed first, so the next browse has to open these bytes, which
    // carry no SQLite header.
    WriteFileBytes(m_path, std::string(4096, 'x'));
    CMessageBoxRecorder boxes;
    recount = true;
    EXPECT_FALSE(BrowseEmails(5, page, total, pageCount, recount, "", "", "", "", ""));
    EXPECT_EQ(g_BrowserRows.GetCount(), 0u);
    // The shared total falls from 12 to 0, so nothing goes on showing the count of a file that can
    // no longer be read.
    EXPECT_EQ(g_nBrowseTotal.load(), 0);
    EXPECT_FALSE(boxes.Texts().empty());
    g_EmailDatabase.CloseConnection();
    DrainErrorQueue();
}

TEST_F(EmailDatabaseTest, PagesNearTheEndAreTheRowsAForwardReadGives)
{
    std::vector<STRUCT_RESULT_ROW> rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back(Row("end" + std::to_string(100 + i) + "@x.com"));
    ASSERT_EQ(Save(rows), 30);
    // Gaps in the row ids: a page is counted in rows, never in ids.
    ASSERT_EQ(RawExec(m_path, "delete from email_list where eid in (3, 4, 17)"), SQLITE_OK);

    // The known total may be right, stale low or stale high: the page is the same.
    for (const int known : {27, 10, 1000}) {
        for (const int perPage : {4, 7}) {
            // Runs one page past the last. With 4 per page, 27 rows fill 7 pages and the loop goes
            // to 8; with 7 per page they fill 4 and it goes to 5.
            for (int page = 1; page <= 27 / perPage + 2; ++page) {
                SCOPED_TRACE("known " + std::to_string(known) + ", " + std::to_string(perPage) + " per page, page " +
                             std::to_string(page));
                // BrowseEmails may change these arguments, so each call gets fresh copies and the
                // loop's own page stays as it was.
                int asked = page, total = known, pageCount = 0;
                bool recount = false;
                g_BrowserRows.RemoveAll();
                ASSERT_TRUE(BrowseEmails(perPage, asked, total, pageCount, recount, "", "", "", "", ""));
                std::string got;
                STRUCT_EMAIL row;
                while (g_BrowserRows.PopFront(row))
                    got += (got.empty() ? "" : ",") + row.email;
                // The reference answer is a plain forward read with SQLite's limit offset,count:
                // page 3 of 4 rows is limit 8,4.
                EXPECT_EQ(got, RawQueryText(m_path, "select group_concat(email, ',') from (select email from "
                                                    "email_list limit " +
                                                        std::to_string(perPage * (page - 1)) + "," +
                                                        std::to_string(perPage) + ")"));
            }
        }
    }
    // A recount on the way reports the live total.
    int page = 7, total = 27, pageCount = 0;
    bool recount = true;
    g_nBrowseTotal = 27;
    ASSERT_TRUE(BrowseEmails(4, page, total, pageCount, recount, "", "", "", "", ""));
    EXPECT_EQ(total, 27);
    EXPECT_EQ(pageCount, 7);
    // Page 7 skips 24 of the 27 rows and shows the last 3.
    EXPECT_EQ(g_BrowserRows.GetCount(), 3u);
    g_BrowserRows.RemoveAll();
}

TEST_F(EmailDatabaseTest, PagesOfALargeStoreStayTheRowsAForwardReadGivesWhileItChanges)
{
    std::vector<STRUCT_RESULT_ROW> rows;
    for (int i = 0; i < 2500; ++i)
        rows.push_back(Row("big" + std::to_string(i) + "@x.com"));
    ASSERT_EQ(Save(rows), 2500);
    // Compares one page of 1000 with a forward read of the file as it is at that moment. The total
    // passed in stays 2500 even after the deletions below, so the page must come out right with a
    // stale total as well.
    auto check = [&](int page) {
        SCOPED_TRACE("page " + std::to_string(page));
        int asked = page, total = 2500, pageCount = 3;
        bool recount = false;
        g_BrowserRows.RemoveAll();
        ASSERT_TRUE(BrowseEmails(1000, asked, total, pageCount, recount, "", "", "", "", ""));
        std::string got;
        STRUCT_EMAIL row;
        while (g_BrowserRows.PopFront(row))
            got += (got.empty() ? "" : ",") + row.email;
        EXPECT_EQ(got, RawQueryText(m_path, "select group_concat(email, ',') from (select email from email_list "
                                            "limit " + std::to_string(1000 * (page - 1)) + ",1000)"));
    };
    // Jumps forward, backward and past the end (2500 rows fill 3 pages), so a page cannot depend
    // on having been reached from its neighbour.
    for (int page : {3, 2, 1, 4, 2})
        check(page);
    // Rows go before the pages read: by another connection, then by this one.
    ASSERT_EQ(RawExec(m_path, "delete from email_list where eid in (5, 1500)"), SQLITE_OK);
    // Each deletion moves the later pages. With ids 5 and 1500 gone, page 2 begins at id 1002 and
    // page 3 at 2003, so a starting point remembered from the earlier reads would give wrong rows.
    for (int page : {2, 3})
        check(page);
    // Now the store itself deletes. Five ids below page 3 are missing in all, so that page begins
    // at id 2006.
    ASSERT_TRUE(DeleteEmails({10, 11, 2000}));
    for (int page : {3, 2})
        check(page);
}

TEST_F(EmailDatabaseTest, BrowseFilters)
{
    ASSERT_EQ(Save({Row("ann@gmail.com", "gmail-smtp-in.l.google.com", "Gmail"),
                    Row("bob@corp.com", "ASPMX.L.GOOGLE.COM", "Gmail"),
                    Row("cid@yahoo.com", "mta5.am0.yahoodns.net", "Yahoo"), Row("dan@other.org", "mx.other.org")},
                   "plain"),
              4);
    EXPECT_TRUE(TagEmails({3}, "it's"));

    struct Case {
        const char* name;
        std::string tag, keywords, group, from, to;
        int total;
    };
    // Keywords separated by commas widen the result, since one match is enough, while the
    // different filters narrow it together. The keyword google finds ann and bob through their mx,
    // and gmail,yahoo finds ann and cid.
    const Case cases[] = {
        {"no filter", "", "", "", "", "", 4},
        {"keyword in address or mx, any case", "", "GOOGLE", "", "", "", 2},
        {"two keywords", "", "gmail,yahoo", "", "", "", 2},
        {"trailing comma ignored", "", "yahoo,", "", "", "", 1},
        {"blank piece ignored", "", " , yahoo", "", "", "", 1},
        {"only separators: no keyword filter", "", ", ,", "", "", "", 4},
        {"group", "", "", "Gmail", "", "", 2},
        {"tag with a quote", "it's", "", "", "", "", 1},
        {"quote in keyword", "", "o'brien", "", "", "", 0},
        {"from the future", "", "", "", "2999-01-01 00:00:00", "", 0},
        {"until the past", "", "", "", "", "2000-01-01 23:59:59", 0},
        {"date range", "", "", "", "2000-01-01 00:00:00", "2999-12-31 23:59:59", 4},
        {"everything together", "plain", "google", "Gmail", "2000-01-01 00:00:00", "2999-12-31 23:59:59", 2},
    };
    for (const Case& c : cases) {
        BROWSE_RESULT result = Browse(100, 1, c.tag, c.keywords, c.group, c.from, c.to);
        EXPECT_EQ(result.total, c.total) << c.name;
        // With 100 rows per page every match fits on page 1, so the rows read must be as many as
        // the rows counted.
        EXPECT_EQ(static_cast<int>(result.rows.size()), c.total) << c.name;
    }
    EXPECT_TRUE(DrainErrorQueue().empty());
}

TEST_F(EmailDatabaseTest, StartUpErrorsEndTheApplication)
{
    CMessageBoxRecorder boxes;
    // An empty folder path is refused with false, which is unlike a damaged file: there the
    // message is shown and start-up still returns true.
    EXPECT_FALSE(CreateEmailDatabase(L""));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"System Error: Get My Document path is failed!"});
    // Back-slashes become slashes; the folder is created.
    const std::wstring nested = m_folder.WidePath() + L"\\sub";
    EXPECT_TRUE(CreateEmailDatabase(nested));
    EXPECT_EQ(g_EmailDatabase.GetFilePath(), m_folder.Path() + "/sub/c100.dll");
    EXPECT_TRUE(std::filesystem::exists(m_folder.Path() + "/sub/c100.dll"));
}

// The data folder and its files are the user's alone, whatever the umask,
// and the store's files left open to others (side files included) are
// tightened at start-up; other files of the folder are not the store's.
TEST_F(EmailDatabaseTest, DataFolderAndFilesArePrivate)
{
    // Returns the permission bits, including the set-id and sticky ones, or -1 when the path is
    // missing, so a missing file can never match an expected mode.
    auto modeOf = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    };
    // Under this mask a plain create would give files 0644 and folders 0755, so the private modes
    // below have to be set deliberately. The old mask is put back at the end because it holds for
    // the whole process.
    const mode_t previousMask = ::umask(022);
    struct Case {
        const char* name;
        bool existing; // folder and files there before, open to everyone
    };
    for (const Case c : {Case{"fresh", false}, Case{"existing", true}}) {
        const std::string folder = m_folder.Path() + "/" + c.name;
        const std::string db = folder + "/c100.dll", settings = folder + "/m.dll";
        if (c.existing) {
            std::filesystem::create_directory(folder);
            ::chmod(folder.c_str(), 0755);
            // Empty files will do for the databases, because SQLite takes an empty file as a new
            // database and the schema can still be created in it.
            for (const std::string& f : {db, settings, db + "-shm", settings + "-shm", folder + "/notes.txt"}) {
                WriteFileBytes(f, "");
                ::chmod(f.c_str(), 0664);
            }
        }
        ASSERT_TRUE(CreateEmailDatabase(std::wstring(folder.begin(), folder.end()))) << c.name;
        SetSettingsFilePath(settings);
        ASSERT_TRUE(ApplySchemaScript(g_SettingsSchemaScript, settings)) << c.name;
        EXPECT_EQ(modeOf(folder), 0700) << c.name;
        EXPECT_EQ(modeOf(db), 0600) << c.name;
        EXPECT_EQ(modeOf(settings), 0600) << c.name;
        if (c.existing) {
            EXPECT_EQ(modeOf(db + "-shm"), 0600);
            EXPECT_EQ(modeOf(settings + "-shm"), 0600);
            EXPECT_EQ(modeOf(folder + "/notes.txt"), 0664);
        }
    }
    // The settings path is process-wide, so it is cleared rather than left pointing into this
    // test's folder.
    SetSettingsFilePath({});
    ::umask(previousMask);
}

TEST_F(EmailDatabaseTest, FilterTextKeepsTheStatementShape)
{
    std::string clauses;
    std::vector<std::string> values;
    BuildBrowseFilter(EMAIL_FILTER{"t", "gmail,yahoo", "Gmail", "a", "b"}, clauses, values);
    // Only question marks stand for the values in the statement text, so the value list must
    // follow the order of the marks exactly. Each keyword fills two of them, one for email and one
    // for mx: 2 dates, 4 keyword values, the group and the tag make 8.
    EXPECT_EQ(clauses, " and addtime>=? and addtime<=? and ( (email like ? or mx like ?) or  (email like ? or mx like ?) )"
                       "  and mxname=? and tag=?");
    EXPECT_EQ(values, (std::vector<std::string>{"a", "b", "%gmail%", "%gmail%", "%yahoo%", "%yahoo%", "Gmail", "t"}));
}

TEST_F(EmailDatabaseTest, DeleteTagAndEdit)
{
    ASSERT_EQ(Save({Row("a@x.com"), Row("b@x.com"), Row("c@x.com")}), 3);
    EXPECT_TRUE(TagEmails({1, 2}, "vip's"));
    EXPECT_EQ(Count("tag='vip''s'"), 2);
    // Id 99 does not exist, and deleting it counts as success.
    EXPECT_TRUE(DeleteEmails({2, 99}));
    EXPECT_EQ(Count(), 2);
    EXPECT_TRUE(EditEmail(3, L"New'Name@X.com"));
    EXPECT_EQ(Count("email='New''Name@X.com'"), 1);
    // Another row holds the address already: refused, nothing changes.
    EXPECT_FALSE(EditEmail(1, L"New'Name@X.com"));
    EXPECT_EQ(Count("email='a@x.com'"), 1);
    EXPECT_TRUE(DrainErrorQueue().empty());
}

// Both triggers fail on row 2, after row 1 may already have been changed. Finding both rows with
// the old tag, and later both still present, shows that each operation is undone as a whole.
TEST_F(EmailDatabaseTest, FailingTagOrDeleteChangesNoRow)
{
    ASSERT_EQ(Save({Row("a@x.com"), Row("b@x.com")}, "before"), 2);
    ASSERT_EQ(RawExec(m_path, "create trigger failtag after update on email_list when new.eid=2 "
                              "begin select abs(-9223372036854775807-1); end;"
                              "create trigger faildel after delete on email_list when old.eid=2 "
                              "begin select abs(-9223372036854775807-1); end"),
              SQLITE_OK);
    EXPECT_FALSE(TagEmails({1, 2}, "after"));
    EXPECT_EQ(Count("tag='before'"), 2);
    EXPECT_FALSE(DeleteEmails({1, 2}));
    EXPECT_EQ(Count(), 2);
    // One report for the failed tagging and one for the failed deletion.
    EXPECT_EQ(DrainErrorQueue().size(), 2u);
}

TEST_F(EmailDatabaseTest, DamagedFileChangesNothing)
{
    // The connection of an earlier operation is still open when the file is
    // overwritten in place.
    ASSERT_EQ(Save({Row("a@x.com")}), 1);
    const std::string garbage(20000, '\x42');
    WriteFileBytes(m_path, garbage);
    CMessageBoxRecorder boxes;
    const std::string destroyed = "The main data file is destroyed, please reinstall the application!";

    EXPECT_TRUE(CreateEmailDatabase(m_folder.WidePath())); // shown; the application goes on
    std::vector<STRUCT_RESULT_ROW> rows{Row("a@x.com")};
    int saved = -1;
    EXPECT_FALSE(SaveEmails(rows, saved, ""));
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_FALSE(TagEmails({1}, "x"));
    EXPECT_FALSE(DeleteEmails({1}));
    EXPECT_FALSE(EditEmail(1, L"x@y.z"));
    BROWSE_RESULT browse = Browse(10, 1);
    // A failed browse posts neither message, unlike one that finds nothing, which posts both.
    EXPECT_TRUE(browse.posted.empty());
    // One box for each of the six calls above: start-up, save, tag, delete, edit and browse.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>(6, destroyed));
    EXPECT_EQ(ReadFileBytes(m_path), garbage);
    // The lock was released on every path.
    auto lock = std::async(std::launch::async, [] {
        // Tried from another thread, because a lock that its owner may take again would let this
        // thread in even if it had never been released. The timed wait reports a held lock as a
        // failure.
        const bool ok = g_EmailDatabase.Lock(false);
        g_EmailDatabase.Unlock();
        return ok;
    });
    ASSERT_EQ(lock.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(lock.get());
}

TEST_F(EmailDatabaseTest, ReplacedFileIsOpenedAnew)
{
    ASSERT_EQ(Save({Row("old@x.com")}), 1);
    // Another copy of the database, with other rows, moved over the file.
    const std::string other = m_folder.File("other.dll");
    ASSERT_EQ(RawExec(other, "create table email_list (eid integer primary key autoincrement, email, addtime, "
                             "status_verify default 0, status_send default 0, url, mxname, tag default '', mx);"
                             "insert into email_list(email) values ('new1@x.com'), ('new2@x.com')"),
              SQLITE_OK);
    ASSERT_EQ(std::rename(other.c_str(), m_path.c_str()), 0);
    BROWSE_RESULT browse = Browse(10, 1);
    ASSERT_EQ(browse.rows.size(), 2u);
    EXPECT_EQ(browse.rows[0].email, "new1@x.com");
    EXPECT_EQ(Save({Row("new3@x.com")}), 1);
    EXPECT_EQ(Count(), 3);
}

// The start-up upgrade runs on the store's own connection: an old file moved
// over the one a kept connection has open is opened anew, upgraded, and
// used at once with its new columns.
TEST_F(EmailDatabaseTest, OldFileIsUpgradedOnTheStoresConnection)
{
    ASSERT_EQ(Save({Row("kept@x.com")}), 1);
    ASSERT_EQ(Browse(10, 1).rows.size(), 1u);
    const std::string old = m_folder.File("old.dll");
    // The old layout has three columns, lacking the tag, status and date columns that the current
    // statements use.
    ASSERT_EQ(RawExec(old, "CREATE TABLE [email_list] ([eid] INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,"
                           "[email] VARCHAR(255) NOT NULL, [mx] VARCHAR(255));"
                           "insert into email_list(email, mx) values ('old1@x.com', 'a'), ('old2@x.com', 'b')"),
              SQLITE_OK);
    ASSERT_EQ(std::rename(old.c_str(), m_path.c_str()), 0);
    CMessageBoxRecorder boxes;
    ASSERT_TRUE(CreateEmailDatabase(m_folder.WidePath()));
    EXPECT_TRUE(boxes.Texts().empty());
    // Three columns before, nine after, and the tagging below already depends on one of the added
    // ones.
    EXPECT_EQ(RawQueryInt(m_path, "select count(*) from pragma_table_info('email_list')"), 9);
    EXPECT_EQ(RawQueryInt(m_path, "select count(*) from sqlite_master where type='index'"), 5);
    ASSERT_TRUE(TagEmails({2}, "t"));
    const BROWSE_RESULT tagged = Browse(10, 1, "t");
    ASSERT_EQ(tagged.rows.size(), 1u);
    EXPECT_EQ(tagged.rows[0].email, "old2@x.com");
    EXPECT_EQ(tagged.rows[0].mx, "b");
    EXPECT_EQ(Save({Row("new@x.com"), Row("old1@x.com")}), 1);
    EXPECT_EQ(Count(), 3);
}

// A child process (this test binary again) saves a large batch; the parent
// kills it with SIGKILL part-way. The file must open, pass the integrity
// check, hold all of the batch or none of it, and the cross-process lock must
// be free again.
constexpr int kChildBatch = 60000;
// Tells the child which folder to save into. Its absence is also what makes the child's test skip
// itself in an ordinary run.
const char kChildFolderVariable[] = "LUMBR_EMAIL_DB_CHILD_FOLDER";

TEST(EmailDatabaseChild, SaveLargeBatch)
{
    const char* folder = std::getenv(kChildFolderVariable);
    if (!folder)
        GTEST_SKIP() << "runs only as the child of KilledSaveLeavesAllOrNothing";
    const std::string text(folder);
    ASSERT_TRUE(CreateEmailDatabase(std::wstring(text.begin(), text.end())));
    std::vector<STRUCT_RESULT_ROW> rows;
    // The addresses must differ from round to round. If one round's save completed before the
    // kill, repeating its addresses would add nothing, and a finished save would look like one
    // that stored none.
    const long long salt = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int i = 0; i < kChildBatch; ++i)
        rows.push_back(Row("k" + std::to_string(salt) + "." + std::to_string(i) + "@kill.test"));
    ::write(STDOUT_FILENO, "go\n", 3);
    int saved = 0;
    SaveEmails(rows, saved, "kill");
    ::write(STDOUT_FILENO, "done\n", 5);
}

// Each round spawns the child, waits for its go line, kills it at a chosen moment and then
// examines the file. A journal left by the kill is rolled back by SQLite when the file is next
// read, which is how a half-written batch disappears.
TEST_F(EmailDatabaseTest, KilledSaveLeavesAllOrNothing)
{
    // -1 kills as the save starts; the others kill that long after the save
    // has begun writing the file (its rollback journal appears).
    for (int delayMs : {-1, 0, 10, 40}) {
        const long long before = Count();
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the write end of the pipe. The parent closes its own
        // copy after the spawn; otherwise read would never see the end of the output if the child
        // died early.
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        env.push_back(std::string(kChildFolderVariable) + "=" + m_folder.Path());
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        // On Linux this path names the running program, so the child is the same binary, with the
        // filter picking the one test that saves.
        std::string exe = "/proc/self/exe", filter = "--gtest_filter=EmailDatabaseChild.SaveLargeBatch";
        char* argv[] = {exe.data(), filter.data(), nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, exe.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        // Wait for the child to start its save, then kill it.
        std::string output;
        char buffer[256];
        // The test framework prints to the same pipe, and a read may return any part of the text,
        // so the marker is searched for in everything gathered so far.
        while (output.find("go\n") == std::string::npos) {
            const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
            ASSERT_GT(n, 0) << "child ended before its save";
            output.append(buffer, static_cast<std::size_t>(n));
        }
        int status = 0;
        bool exited = false;
        if (delayMs >= 0) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            // Ends when the journal appears, the time runs out or the child has already finished.
            // In the last case waitpid has collected the child, and exited records it.
            while (!std::filesystem::exists(m_path + "-journal") && std::chrono::steady_clock::now() < deadline &&
                   !(exited = ::waitpid(child, &status, WNOHANG) == child))
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        }
        // A child already collected must not be signalled, since its process id may by then belong
        // to another process.
        if (!exited) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        ::close(pipeFds[0]);

        // Runs on its own thread so that a lock left behind by the killed child shows up as a
        // timeout here.
        auto after = std::async(std::launch::async, [this] {
            const bool ok = g_EmailDatabase.Lock(true);
            g_EmailDatabase.Unlock();
            return ok && Count() >= 0;
        });
        ASSERT_EQ(after.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "lock left held";
        EXPECT_TRUE(after.get());
        EXPECT_EQ(RawQueryText(m_path, "pragma integrity_check"), "ok");
        const long long now = Count();
        // The count before is taken anew in each round, since an earlier round may have stored its
        // whole batch. Any number in between would mean a save was kept in part.
        EXPECT_TRUE(now == before || now == before + kChildBatch) << "before " << before << ", now " << now;
        EXPECT_EQ(RawQueryInt(m_path, "select count(*) from sqlite_master where name='email_list_tmp'"), 0);
    }
}

} // namespace
