#include "JournalVfs.h"

#include "Database_sqlite3.h"
#include "DbTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A transaction large enough to spill its cache to the file several times
// (each spill syncs the gathered journal first), then rolled back from the
// journal: the file must come back exactly as it was.
TEST(JournalVfsTest, LargeTransactionRollsBackFromTheGatheredJournal)
{
    ASSERT_TRUE(RegisterJournalVfs());
    CTempFolder folder;
    const std::string path = folder.File("j.db");
    ASSERT_EQ(RawExec(path, "create table t (k text primary key, v text);"
                            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
                            "insert into t select hex(randomblob(16)), hex(randomblob(40)) from n"),
              SQLITE_OK);
    const std::string before = RawQueryText(path, "select sum(length(k)) || ':' || count(*) || ':' || "
                                                  "(select group_concat(k) from (select k from t order by k limit 5)) from t");

    CYDatabase_sqlite3 db;
    ASSERT_TRUE(db.Open(path));
    sqlite3* handle = db.GetHandle();
    ASSERT_EQ(sqlite3_exec(handle, "PRAGMA cache_size=20; BEGIN IMMEDIATE;"
                                   "update t set v = hex(randomblob(40));"
                                   "with recursive n(i) as (select 1 union all select i + 1 from n where i < 5000) "
                                   "insert into t select hex(randomblob(16)), 'new' from n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_GT(std::filesystem::file_size(path + "-journal"), 1u << 20);
    ASSERT_EQ(sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    db.Close();

    EXPECT_EQ(RawQueryText(path, "pragma integrity_check"), "ok");
    EXPECT_EQ(RawQueryText(path, "select sum(length(k)) || ':' || count(*) || ':' || "
                                 "(select group_concat(k) from (select k from t order by k limit 5)) from t"),
              before);
    EXPECT_EQ(RawQueryInt(path, "select count(*) from t where v = 'new'"), 0);

    // And committed through the layer, the changes are all there.
    ASSERT_TRUE(db.Open(path));
    ASSERT_EQ(sqlite3_exec(db.GetHandle(), "PRAGMA cache_size=20; BEGIN IMMEDIATE; update t set v = 'x'; COMMIT",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    db.Close();
    EXPECT_EQ(RawQueryInt(path, "select count(*) from t where v = 'x'"), 20000);
    EXPECT_EQ(RawQueryText(path, "pragma integrity_check"), "ok");
}

} // namespace
