// The browse's page anchors against the plain answer: the rowid at each
// position read by "limit 1 offset", on a table with gaps, while this
// connection and another one change it.
#include "BrowseAnchors.h"

#include "DbTestSupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

class BrowseAnchorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = m_folder.File("a.db");
        ASSERT_EQ(sqlite3_open(m_path.c_str(), &m_db), SQLITE_OK);
        Exec("create table email_list(eid integer primary key autoincrement, email text)");
        Exec("with recursive n(i) as (select 1 union all select i+1 from n where i<60) "
             "insert into email_list(email) select 'a'||i from n");
        // Gaps: a position is counted in rows, never in ids.
        Exec("delete from email_list where eid in (2,3,17,40,41,42)");
    }
    void TearDown() override { sqlite3_close(m_db); }
    void Exec(const std::string& sql) { ASSERT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK); }
    long long Rows() { return RawQueryInt(m_path, "select count(*) from email_list"); }
    // Every position (and two past the end) in the given order, against
    // the plain read; the longest walk.
    std::int64_t CheckAll(CBrowseAnchors& anchors, bool fromTheEnd, std::int64_t totalHint)
    {
        const long long rows = Rows();
        std::int64_t longest = 0;
        for (long long k = 0; k < rows + 2; ++k) {
            const long long position = fromTheEnd ? rows + 1 - k : k;
            std::int64_t rowid = -1;
            const CBrowseAnchors::Found found = anchors.FindRowid(m_db, position, totalHint, rowid);
            longest = std::max(longest, anchors.GetLastWalk());
            if (position >= rows) {
                EXPECT_EQ(found, CBrowseAnchors::Found::pastEnd) << position;
                continue;
            }
            EXPECT_EQ(found, CBrowseAnchors::Found::row) << position;
            EXPECT_EQ(rowid, RawQueryInt(m_path, "select rowid from email_list order by rowid limit 1 offset " +
                                                     std::to_string(position)))
                << position;
        }
        return longest;
    }

    CTempFolder m_folder;
    std::string m_path;
    sqlite3* m_db = nullptr;
};

TEST_F(BrowseAnchorsTest, FindsEveryPositionAndWalksOnlyWhatItHasNotSeen)
{
    CBrowseAnchors anchors(5);
    // A far position first: one walk, which learns the anchors on its way.
    std::int64_t rowid = 0;
    ASSERT_EQ(anchors.FindRowid(m_db, 40, 0, rowid), CBrowseAnchors::Found::row);
    EXPECT_EQ(anchors.GetLastWalk(), 40);
    ASSERT_EQ(anchors.FindRowid(m_db, 20, 0, rowid), CBrowseAnchors::Found::row);
    EXPECT_EQ(anchors.GetLastWalk(), 0);
    // Then every position: none further than a step from an anchor.
    EXPECT_LT(CheckAll(anchors, false, 0), 5);
    std::int64_t total = 0;
    ASSERT_TRUE(anchors.GetTotal(m_db, total));
    EXPECT_EQ(total, 54);
}

TEST_F(BrowseAnchorsTest, APositionNearTheEndIsWalkedFromTheEnd)
{
    CBrowseAnchors anchors(5);
    std::int64_t rowid = 0;
    // The hint makes the count worth asking for; then the end is nearer.
    ASSERT_EQ(anchors.FindRowid(m_db, 52, 54, rowid), CBrowseAnchors::Found::row);
    EXPECT_EQ(anchors.GetLastWalk(), 1);
    EXPECT_EQ(rowid, 59);
    EXPECT_LT(CheckAll(anchors, true, 54), 5 + 1);
}

TEST_F(BrowseAnchorsTest, LearningAheadLeavesNoWalkAndStopsWhenAsked)
{
    CBrowseAnchors anchors(5);
    std::atomic<bool> stop{true};
    // Asked to stop at once: it still stops only at its first look, after
    // a few thousand rows, so a table this small is learnt whole.
    anchors.Learn(m_db, stop);
    std::int64_t total = 0;
    EXPECT_TRUE(anchors.GetTotal(m_db, total));
    stop = false;
    anchors.Forget();
    std::int64_t rowid = 0;
    ASSERT_EQ(anchors.FindRowid(m_db, 12, 0, rowid), CBrowseAnchors::Found::row);
    anchors.Learn(m_db, stop);
    EXPECT_EQ(anchors.GetLastWalk(), 54 - 11); // from the anchor at 10 to the end
    // Every position now lies within half a step of an anchor.
    EXPECT_LT(CheckAll(anchors, false, 0), 3);
}

TEST_F(BrowseAnchorsTest, AChangeByEitherConnectionIsSeen)
{
    CBrowseAnchors anchors(4);
    CheckAll(anchors, false, 0);
    // This connection deletes and adds rows.
    Exec("delete from email_list where eid in (5,6,7,30)");
    Exec("insert into email_list(email) values('new')");
    CheckAll(anchors, false, 0);
    // Another connection does.
    ASSERT_EQ(RawExec(m_path, "delete from email_list where eid in (8,9,31); insert into email_list(email) values('x')"),
              SQLITE_OK);
    CheckAll(anchors, true, Rows());
    // A connection made anew after Forget.
    anchors.Forget();
    CheckAll(anchors, false, 0);
}

// The walks keep their statements prepared between calls; a walk that
// stops part-way leaves no read lock, and another connection's new column
// or a connection of its own changes nothing found.
TEST_F(BrowseAnchorsTest, KeptStatementsLeaveTheFileFree)
{
    CBrowseAnchors anchors(5);
    std::int64_t rowid = 0;
    ASSERT_EQ(anchors.FindRowid(m_db, 12, 0, rowid), CBrowseAnchors::Found::row);
    EXPECT_EQ(RawExec(m_path, "pragma busy_timeout=0; alter table email_list add column tag text;"
                              "insert into email_list(email) values('late')"),
              SQLITE_OK);
    CheckAll(anchors, false, 0);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(anchors.FindRowid(other, 30, 0, rowid), CBrowseAnchors::Found::row);
    EXPECT_EQ(rowid, RawQueryInt(m_path, "select rowid from email_list order by rowid limit 1 offset 30"));
    anchors.Forget();
    // Nothing of the anchors' is left on it: a plain close succeeds.
    EXPECT_EQ(sqlite3_close(other), SQLITE_OK);
}

} // namespace
