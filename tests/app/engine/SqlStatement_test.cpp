#include "SqlStatement.h"

#include "Database_sqlite3.h"
#include "DbTestSupport.h"
#include "EngineRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

class SqlStatementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DrainErrorQueue();
        ASSERT_TRUE(m_db.Open(m_folder.File("s.db")));
        ASSERT_TRUE(m_db.Exec("create table t (email text, addtime text, n int)", false));
    }
    sqlite3* Handle() { return m_db.GetHandle(); }

    CTempFolder m_folder;
    CYDatabase_sqlite3 m_db;
};

TEST_F(SqlStatementTest, ExecuteReportsOnlyBusyErrorAndMisuse)
{
    // A row is not completion, but not worth a report either.
    m_db.Exec("insert into t values('a','',1)", false);
    CSqlStatement select("select * from t", Handle());
    EXPECT_FALSE(select.Execute());
    EXPECT_TRUE(DrainErrorQueue().empty());

    // Text that does not prepare is reported as a misuse, with its text.
    CSqlStatement broken("selec nothing", Handle());
    EXPECT_FALSE(broken.IsPrepared());
    EXPECT_FALSE(broken.Execute());
    EXPECT_EQ(DrainErrorQueue(), std::vector<std::string>{"[SQLITE_MISUSE][selec nothing]"});

    // A run-time error (integer overflow) is reported as an error.
    CSqlStatement overflow("insert into t values('x','',abs(-9223372036854775807-1))", Handle());
    EXPECT_FALSE(overflow.Execute());
    EXPECT_EQ(DrainErrorQueue(),
              std::vector<std::string>{"[SQLITE_ERROR][insert into t values('x','',abs(-9223372036854775807-1))]"});
}

TEST_F(SqlStatementTest, BoundValuesNeverChangeTheStatement)
{
    const std::string hostile = "x'); drop table t; --";
    CSqlStatement insert("insert into t(email,n) values(?1,?2)", Handle());
    insert.Bind(1, hostile);
    insert.Bind(2, std::int64_t{7});
    EXPECT_TRUE(insert.Execute());
    // Reused with a new value after a reset.
    insert.Bind(1, std::string("o'brien@x.com"));
    EXPECT_TRUE(insert.Execute());

    CSqlStatement select("select email from t order by rowid", Handle());
    std::string text;
    ASSERT_TRUE(select.NextRow());
    select.GetText("email", text);
    EXPECT_EQ(text, hostile);
    ASSERT_TRUE(select.NextRow());
    select.GetText("email", text);
    EXPECT_EQ(text, "o'brien@x.com");
    EXPECT_FALSE(select.NextRow());
}

TEST_F(SqlStatementTest, OnlyTheFirstStatementOfATextRuns)
{
    CSqlStatement two("insert into t(email) values('one'); insert into t(email) values('two')", Handle());
    EXPECT_TRUE(two.Execute());
    EXPECT_EQ(m_db.QueryInt("select count(*) from t"), 1);
}

TEST_F(SqlStatementTest, ColumnTextRules)
{
    struct Case {
        const char* stored; // SQL literal
        std::string read;
    };
    const Case cases[] = {
        {"'(null)'", ""},          {"NULL", ""},
        {"'(null) '", "(null) "},  {"' (null)'", " (null)"},
        {"'plain'", "plain"},      {"''", ""},
    };
    for (const Case& c : cases) {
        CSqlStatement select(std::string("select ") + c.stored + " as email", Handle());
        ASSERT_TRUE(select.NextRow()) << c.stored;
        std::string text = "junk";
        EXPECT_TRUE(select.GetText("email", text));
        EXPECT_EQ(text, c.read) << c.stored;
        EXPECT_TRUE(select.GetTextAt(0, text));
        EXPECT_EQ(text, c.read) << c.stored;
        // Names match byte for byte, case included.
        EXPECT_FALSE(select.GetText("EMAIL", text));
        EXPECT_EQ(text, "");
    }
}

TEST_F(SqlStatementTest, ColumnNameLookupFollowsTheText)
{
    // The same buffer asked with other names, row after row.
    CSqlStatement select("select 'a' as email, 'b' as mx union all select 'c', 'd'", Handle());
    char name[8];
    std::string text;
    for (const char* expected : {"a b", "c d"}) {
        ASSERT_TRUE(select.NextRow());
        std::strcpy(name, "email");
        EXPECT_TRUE(select.GetText(name, text));
        std::string both = text;
        std::strcpy(name, "mx");
        EXPECT_TRUE(select.GetText(name, text));
        EXPECT_EQ(both + " " + text, expected);
        std::strcpy(name, "tag");
        EXPECT_FALSE(select.GetText(name, text));
    }
    // No current row: no column.
    EXPECT_FALSE(select.NextRow());
    EXPECT_FALSE(select.GetText("email", text));
}

TEST_F(SqlStatementTest, GetDateParsesTheStoredTime)
{
    struct Case {
        const char* text;
        bool valid;
        double date;
    };
    const Case cases[] = {
        {"2020-01-31 10:20:30.000", true, 43861.0 + (10 * 3600 + 20 * 60 + 30) / 86400.0},
        {"2020-01-31 10:20:30", true, 43861.0 + (10 * 3600 + 20 * 60 + 30) / 86400.0},
        {"1899-12-30", true, 0.0},
        {"2024-02-29 23:59:59", true, 45351.0 + 86399 / 86400.0},
        {"2023-02-29 00:00:00", false, 0.0},
        {"no date", false, 0.0},
        {"", false, 0.0},
    };
    for (const Case& c : cases) {
        CSqlStatement select(std::string("select '") + c.text + "' as addtime", Handle());
        ASSERT_TRUE(select.NextRow());
        ENGINE_DATE date;
        EXPECT_TRUE(select.GetDate(date)) << c.text;
        EXPECT_EQ(date.m_status, c.valid ? ENGINE_DATE::valid : ENGINE_DATE::invalid) << c.text;
        EXPECT_NEAR(date.m_dt, c.date, 1e-9) << c.text;
    }
    CSqlStatement noColumn("select 1 as other", Handle());
    ASSERT_TRUE(noColumn.NextRow());
    ENGINE_DATE date;
    EXPECT_FALSE(noColumn.GetDate(date));
}

TEST_F(SqlStatementTest, NextRowShowsAFailingStep)
{
    CMessageBoxRecorder boxes;
    CSqlStatement overflow("select abs(-9223372036854775807-1)", Handle());
    EXPECT_FALSE(overflow.NextRow());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                                 "db error: [CSqlStatement::NextRow SQLITE_ERROR][select abs(-9223372036854775807-1)]"});
    EXPECT_TRUE(DrainErrorQueue().empty());
}

} // namespace

namespace {

// A statement lent from the connection's kept ones: the same one again for
// the same text, a second one while the first is out, nothing bound and no
// read lock left when it comes back, and it follows a schema another
// connection changed.
TEST_F(SqlStatementTest, KeptStatementsAreLentCleanAndHoldNoLock)
{
    ASSERT_TRUE(m_db.Exec("insert into t values('a@x.com','',1),('b@x.com','',2)", false));
    CDbSQLite& connection = m_db.GetConnection();
    const std::string sql = "select * from t where n>=?1 order by n";
    sqlite3_stmt* first = nullptr;
    {
        CSqlStatement select(sql, connection);
        ASSERT_TRUE(select.IsPrepared());
        first = select.GetHandle();
        select.Bind(1, std::int64_t{1});
        // Left on its first row: only giving it back ends the read.
        ASSERT_TRUE(select.NextRow());
        CSqlStatement nested(sql, connection);
        ASSERT_TRUE(nested.IsPrepared());
        EXPECT_NE(nested.GetHandle(), first);
    }
    // Another connection can write at once (the busy time-out is not waited).
    EXPECT_EQ(RawExec(m_folder.File("s.db"), "pragma busy_timeout=0; insert into t values('c@x.com','',3);"
                                             "alter table t add column tag text"),
              SQLITE_OK);
    {
        CSqlStatement again(sql, connection);
        EXPECT_EQ(again.GetHandle(), first);
        // The value bound before is gone: NULL matches no row.
        EXPECT_FALSE(again.NextRow());
        again.Bind(1, std::int64_t{3});
        ASSERT_TRUE(again.NextRow());
        std::string email, tag;
        EXPECT_TRUE(again.GetText("email", email));
        EXPECT_EQ(email, "c@x.com");
        EXPECT_TRUE(again.GetText("tag", tag));
    }
    // Closing with one lent out: it is finalized when it comes back.
    {
        CSqlStatement lent(sql, connection);
        ASSERT_TRUE(lent.IsPrepared());
        m_db.Close();
        EXPECT_FALSE(m_db.IsOpen());
    }
    ASSERT_TRUE(m_db.Open(m_folder.File("s.db")));
    EXPECT_EQ(m_db.QueryInt("select count(*) from t"), 3);
}

// Texts past the kept number are still lent; the least recently used go.
TEST_F(SqlStatementTest, KeptStatementsAreBounded)
{
    CDbSQLite& connection = m_db.GetConnection();
    for (std::size_t i = 0; i < 3 * CDbSQLite::kKeptStatements; ++i) {
        CSqlStatement count("select count(*) + " + std::to_string(i) + " from t", connection);
        ASSERT_TRUE(count.NextRow());
        EXPECT_EQ(sqlite3_column_int(count.GetHandle(), 0), static_cast<int>(i));
    }
    int statements = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(Handle(), nullptr); s; s = sqlite3_next_stmt(Handle(), s))
        ++statements;
    EXPECT_EQ(statements, static_cast<int>(CDbSQLite::kKeptStatements));
}

} // namespace
