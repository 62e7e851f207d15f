/*
 * Checks how CYDatabase_sqlite3 answers queries, reports failed SQL, opens files and sorts with
 * its own collations. Each test declares its CTempFolder before the database, so the connection is
 * destroyed before the folder is removed. Failures are watched on two routes: CMessageBoxRecorder
 * catches the boxes, and DrainErrorQueue empties the shared error queue.
 */
#include "Database_sqlite3.h"

#include "DbTestSupport.h"
#include "SqlStatement.h"

#include <gtest/gtest.h>

namespace {

TEST(Database_sqlite3Test, QueryIntAnswers)
{
    CTempFolder folder;
    CYDatabase_sqlite3 db;
    ASSERT_TRUE(db.Open(folder.File("q.db")));
    CMessageBoxRecorder boxes;
    // SQL that fails gives -1, while a valid query without a row gives 0.
    EXPECT_EQ(db.QueryInt("select count(*) from missing"), -1);
    EXPECT_EQ(db.QueryInt("select 1 where 0"), 0);
    // The argument is text; SQLite's + turns '41' into a number.
    EXPECT_EQ(db.QueryInt("select ?1 + 1", {"41"}), 42);
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST(Database_sqlite3Test, ExecWithShowErrorShowsAndReports)
{
    CTempFolder folder;
    CYDatabase_sqlite3 db;
    ASSERT_TRUE(db.Open(folder.File("e.db")));
    // The queue is global, so entries left from before would break the exact comparison below.
    DrainErrorQueue();
    CMessageBoxRecorder boxes;
    EXPECT_FALSE(db.Exec("create tabel x (a)", true));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"SQL ERROR2: create tabel x (a)"});
    EXPECT_EQ(DrainErrorQueue(), std::vector<std::string>{"[SQLITE_MISUSE][create tabel x (a)]"});
    EXPECT_FALSE(db.Exec("create tabel x (a)", false));
    // Still the one box from the first call: with false, the failure shows none.
    EXPECT_EQ(boxes.Texts().size(), 1u);
    DrainErrorQueue();
    EXPECT_EQ(db.Prepare("create tabel x (a)"), nullptr);
    EXPECT_EQ(db.Prepare(nullptr), nullptr);
}

TEST(Database_sqlite3Test, ForeignOrDamagedFilesAreRefusedUntouched)
{
    CTempFolder folder;
    // A text file, and a database whose header has been overwritten.
    const std::string text = folder.File("text.db");
    WriteFileBytes(text, std::string(4096, 'x'));
    const std::string damaged = folder.File("damaged.db");
    ASSERT_EQ(RawExec(damaged, "create table t(a); insert into t values(1)"), SQLITE_OK);
    std::string bytes = ReadFileBytes(damaged);
    // Sixteen characters replace the sixteen bytes of SQLite's signature, so the rest of the file
    // keeps its place.
    bytes.replace(0, 16, "not a database!!");
    WriteFileBytes(damaged, bytes);

    for (const std::string& path : {text, damaged}) {
        const std::string before = ReadFileBytes(path);
        CYDatabase_sqlite3 db;
        // sqlite3_open alone accepts such a file, since SQLite reads the header only on first use;
        // Open has to touch the content to refuse it.
        EXPECT_FALSE(db.Open(path)) << path;
        EXPECT_FALSE(db.IsOpen());
        EXPECT_EQ(ReadFileBytes(path), before) << path;
    }
    // A missing file is created; a missing folder is not.
    CYDatabase_sqlite3 db;
    EXPECT_TRUE(db.Open(folder.File("new.db")));
    EXPECT_FALSE(db.Open(folder.File("none/new.db")));
}

TEST(Database_sqlite3Test, Collations)
{
    auto compare = [](const char* a, const char* b) {
        return CompareSortDouble(a, static_cast<int>(strlen(a)), b, static_cast<int>(strlen(b)));
    };
    EXPECT_GT(compare("10", "9.5"), 0);
    EXPECT_LT(compare("-1", "0"), 0);
    // A difference of 0.0001 counts as equal, and below, text without a number compares as zero.
    EXPECT_EQ(compare("1.0001", "1.0002"), 0);
    EXPECT_EQ(compare("abc", "0"), 0);
    EXPECT_GT(compare("1e300", "0"), 0); // clamped, no overflow

    CTempFolder folder;
    CYDatabase_sqlite3 db;
    ASSERT_TRUE(db.Open(folder.File("c.db")));
    ASSERT_TRUE(db.Exec("create table n (v text)", false));
    ASSERT_TRUE(db.Exec("insert into n values ('10'),('9.5'),('100'),('-2')", false));
    auto order = [&db](const char* collation) {
        auto select = db.Prepare((std::string("select v from n order by v collate ") + collation).c_str());
        std::string all, value;
        // If Prepare returns null the result stays empty, and the comparison fails without a
        // crash.
        while (select && select->NextRow()) {
            select->GetTextAt(0, value);
            all += value + " ";
        }
        return all;
    };
    EXPECT_EQ(order("sort_double"), "-2 9.5 10 100 ");
    // Compared as text: '1' sorts before '9', so 100 comes before 9.5.
    EXPECT_EQ(order("sort_pinyin"), "-2 10 100 9.5 ");
}

} // namespace
