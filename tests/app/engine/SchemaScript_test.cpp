#include "SchemaScript.h"

#include "DbTestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Columns(const std::string& path, const char* table)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    std::string names;
    sqlite3_prepare_v2(db, (std::string("pragma table_info(") + table + ")").c_str(), -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names += std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))) + " ";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return names;
}

std::string Indexes(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    std::string names;
    sqlite3_prepare_v2(db, "select name, tbl_name from sqlite_master where type='index' and name not like 'sqlite%' "
                           "order by name", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names += std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + "/" +
                 reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)) + " ";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return names;
}

TEST(SchemaScriptTest, NewFileReceivesTheWholeSchema)
{
    CTempFolder folder;
    const std::string path = folder.File("c100.dll");
    CMessageBoxRecorder boxes;
    EXPECT_TRUE(ApplySchemaScript(g_EmailSchemaScript, path));
    EXPECT_EQ(Columns(path, "email_list"), "eid email addtime status_verify status_send url mxname tag mx ");
    EXPECT_EQ(Indexes(path), "addtime/email_list email/email_list mx/email_list mxname/email_list tag/email_list ");
    EXPECT_EQ(RawQueryInt(path, "select \"unique\" from pragma_index_list('email_list') where name='email'"), 1);

    // A second run changes nothing and shows nothing.
    const std::string before = ReadFileBytes(path);
    EXPECT_TRUE(ApplySchemaScript(g_EmailSchemaScript, path));
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_TRUE(boxes.Texts().empty());

    const std::string settings = folder.File("m.dll");
    EXPECT_TRUE(ApplySchemaScript(g_SettingsSchemaScript, settings));
    EXPECT_EQ(Columns(settings, "cfg"), "id val ");
}

TEST(SchemaScriptTest, OldFileGainsMissingColumnsAndIndexes)
{
    CTempFolder folder;
    const std::string path = folder.File("c100.dll");
    // An older file: no status_send, no tag, no tag index, one stored row.
    ASSERT_EQ(RawExec(path, "CREATE TABLE [email_list] ([eid] INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,"
                            "[email] VARCHAR(255) NOT NULL,[addtime] DATE,[status_verify] INT NOT NULL DEFAULT(0),"
                            "[url] VARCHAR(255),[mxname] VARCHAR(32),[mx] VARCHAR(255));"
                            "CREATE UNIQUE INDEX [email] ON [email_list] ([email]);"
                            "insert into email_list(email) values('old@x.com')"),
              SQLITE_OK);
    CMessageBoxRecorder boxes;
    EXPECT_TRUE(ApplySchemaScript(g_EmailSchemaScript, path));
    EXPECT_TRUE(boxes.Texts().empty());
    // Added columns go to the end, in the script's order.
    EXPECT_EQ(Columns(path, "email_list"), "eid email addtime status_verify url mxname mx status_send tag ");
    EXPECT_EQ(RawQueryText(path, "select email || '/' || status_send || '/' || tag || '.' from email_list"),
              "old@x.com/0/.");
    EXPECT_EQ(Indexes(path), "addtime/email_list email/email_list mx/email_list mxname/email_list tag/email_list ");
}

// A column counts as present when the stored CREATE text is LIKE
// '%[name]%': letters in either case, '_' any one character. Each stored
// table text is judged as it stands after the columns added before it.
TEST(SchemaScriptTest, ColumnPresenceFollowsTheStoredTextAsLikeReadsIt)
{
    struct Case {
        const char* create;
        const char* added;
    } const cases[] = {
        // Upper case names are present; "status_send" matches "[statusXsend]".
        {"CREATE TABLE [email_list] ([EID] INTEGER PRIMARY KEY, [EMAIL] TEXT, [ADDTIME] DATE, [status_verify] INT,"
         " [statusXsend] INT, [URL] TEXT, [MxName] TEXT, [Tag] TEXT, [MX] TEXT)",
         ""},
        // A name inside a longer bracketed name is not present.
        {"CREATE TABLE [email_list] ([eid] INTEGER PRIMARY KEY, [email] TEXT, [mxnames] TEXT, [tags] TEXT)",
         "addtime status_verify status_send url mxname tag mx "},
        // Only the table of exactly that name counts.
        {"CREATE TABLE [email_list] ([eid] INTEGER PRIMARY KEY, [email] TEXT); CREATE TABLE other ([url] TEXT, [mx] "
         "TEXT, [tag] TEXT)",
         "addtime status_verify status_send url mxname tag mx "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.create);
        CTempFolder folder;
        const std::string path = folder.File("c100.dll");
        ASSERT_EQ(RawExec(path, c.create), SQLITE_OK);
        const std::string before = Columns(path, "email_list");
        CMessageBoxRecorder boxes;
        EXPECT_TRUE(ApplySchemaScript(g_EmailSchemaScript, path));
        EXPECT_TRUE(boxes.Texts().empty());
        EXPECT_EQ(Columns(path, "email_list"), before + c.added);
        EXPECT_EQ(Indexes(path), "addtime/email_list email/email_list mx/email_list mxname/email_list tag/email_list ");
    }
}

// The upgrade is one transaction. An old file whose addresses repeat cannot
// take the unique address index: a process that dies at that failure (here,
// at its message) leaves the file as it was, not with the columns added
// before it; a process that goes on keeps everything but the index.
TEST(SchemaScriptTest, UpgradeIsKeptWholeOrNotAtAll)
{
    CTempFolder folder;
    const std::string path = folder.File("c100.dll");
    ASSERT_EQ(RawExec(path, "CREATE TABLE [email_list] ([eid] INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,"
                            "[email] VARCHAR(255) NOT NULL,[addtime] DATE);"
                            "insert into email_list(email) values('twice@x.com'),('twice@x.com')"),
              SQLITE_OK);
    const std::string oldColumns = Columns(path, "email_list");

    const pid_t child = ::fork();
    if (child == 0) {
        PlatformSetMessageBoxHandler([](HWND, LPCWSTR, LPCWSTR, UINT) -> int { ::_exit(7); });
        ApplySchemaScript(g_EmailSchemaScript, path);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 7);
    EXPECT_EQ(Columns(path, "email_list"), oldColumns);
    EXPECT_EQ(Indexes(path), "");
    EXPECT_EQ(RawQueryInt(path, "select count(*) from email_list"), 2);

    CMessageBoxRecorder boxes;
    DrainErrorQueue();
    EXPECT_TRUE(ApplySchemaScript(g_EmailSchemaScript, path));
    EXPECT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(Columns(path, "email_list"), "eid email addtime status_verify status_send url mxname tag mx ");
    EXPECT_EQ(Indexes(path), "addtime/email_list mx/email_list mxname/email_list tag/email_list ");
    EXPECT_EQ(RawQueryInt(path, "select count(*) from email_list"), 2);
    DrainErrorQueue();
}

TEST(SchemaScriptTest, IndexIsJudgedByNameAlone)
{
    CTempFolder folder;
    const std::string path = folder.File("c100.dll");
    ASSERT_EQ(RawExec(path, "create table other (mx text); create index [mx] on other(mx)"), SQLITE_OK);
    EXPECT_TRUE(ApplySchemaScript(g_EmailSchemaScript, path));
    EXPECT_EQ(Indexes(path), "addtime/email_list email/email_list mx/other mxname/email_list tag/email_list ");
}

// Later statements of one upgrade see what the earlier ones added, and not
// what they failed to add: a column or an index is never added twice, and
// one refused is tried again by the next statement that names it.
TEST(SchemaScriptTest, LaterStatementsSeeWhatTheUpgradeAdded)
{
    CTempFolder folder;
    const std::string path = folder.File("x.db");
    ASSERT_EQ(RawExec(path, "CREATE TABLE [t] ([a] INT); insert into t values(1)"), SQLITE_OK);
    CMessageBoxRecorder boxes;
    DrainErrorQueue();
    EXPECT_TRUE(ApplySchemaScript("CREATE TABLE [t] ([a] INT, [b] INT);"
                                  "CREATE TABLE [t] ([a] INT, [b] INT, [c] INT NOT NULL);"
                                  "CREATE TABLE [t] ([a] INT, [c] INT NOT NULL DEFAULT(2), [d] INT);"
                                  "CREATE INDEX [ia] ON [t] ([a]);"
                                  "CREATE INDEX [ia] ON [t] ([b]);"
                                  "CREATE TABLE [t] ([a] INT, [b] INT, [c] INT, [d] INT);",
                                  path));
    // Only the NOT NULL column without a value for the stored row is refused.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"SQL ERROR2: ALTER TABLE [t] ADD [c] INT NOT NULL"});
    EXPECT_EQ(Columns(path, "t"), "a b c d ");
    EXPECT_EQ(RawQueryText(path, "select a || '/' || ifnull(b, '-') || '/' || c from t"), "1/-/2");
    EXPECT_EQ(Indexes(path), "ia/t ");
    EXPECT_EQ(RawQueryText(path, "select sql from sqlite_master where name='ia'"), "CREATE INDEX [ia] ON [t] ([a])");
    DrainErrorQueue();
}

TEST(SchemaScriptTest, ScriptsWithNothingToApply)
{
    CTempFolder folder;
    const std::string path = folder.File("x.db");
    EXPECT_FALSE(ApplySchemaScript("", path));
    EXPECT_FALSE(ApplySchemaScript("pragma foo;\n/* create table a (b) */\ndrop table x;\n\n", path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SchemaScriptTest, FailingStatementsAreShownAndTheRestStillRuns)
{
    CTempFolder folder;
    const std::string path = folder.File("x.db");
    CMessageBoxRecorder boxes;
    DrainErrorQueue();
    EXPECT_TRUE(ApplySchemaScript("create tabel bad (a);\ncreate table good (a);", path));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"SQL ERROR2: create tabel bad (a)",
                                                       "exec sql error [create tabel bad (a)]"}));
    EXPECT_EQ(RawQueryInt(path, "select count(*) from sqlite_master where name='good'"), 1);
    DrainErrorQueue();
}

TEST(SchemaScriptTest, DamagedFileIsLeftAsItIs)
{
    CTempFolder folder;
    const std::string path = folder.File("c100.dll");
    WriteFileBytes(path, std::string(10000, '\x5a'));
    CMessageBoxRecorder boxes;
    EXPECT_FALSE(ApplySchemaScript(g_EmailSchemaScript, path));
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"The main data file is destroyed, please reinstall the application!"});
    EXPECT_EQ(ReadFileBytes(path), std::string(10000, '\x5a'));
}

TEST(SchemaScriptTest, TextBetweenMarkers)
{
    EXPECT_EQ(TextBetween("CREATE TABLE [cfg] (x)", "CREATE TABLE [", "]"), "cfg");
    EXPECT_EQ(TextBetween("abc", "x", "c"), "");
    EXPECT_EQ(TextBetween("a[bc", "[", "]"), "bc");
}

} // namespace
