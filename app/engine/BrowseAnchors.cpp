/*
 * Finds the rowid at a position of email_list by stepping from the closest known row, noting the
 * rowid at each multiple of the step on the way. A lookup first calls Refresh, which drops stale
 * anchors and the total, then chooses a starting point and leaves the stepping to Walk. Prepared
 * statements are cached apart from the learnt positions, so a change of the data costs the
 * positions but not the statements.
 */
#include "BrowseAnchors.h"

#include <sqlite3.h>

namespace {

// Indexed by the Query enum, so the two orders must match.
const char* const kQueryTexts[] = {
    "PRAGMA data_version",
    "select count(*) from email_list",
    "select rowid from email_list where rowid>?1 order by rowid",
    "select rowid from email_list order by rowid",
    "select rowid from email_list where rowid<?1 order by rowid desc",
    "select rowid from email_list order by rowid desc",
};

// Column 0 of the first row, -1 without one; the statement is reset.
std::int64_t QueryInt64(sqlite3_stmt* st)
{
    // The -1 fits both users: it means an unknown total in m_nTotal and an unreadable version in
    // Refresh.
    std::int64_t value = -1;
    if (st && sqlite3_step(st) == SQLITE_ROW)
        value = sqlite3_column_int64(st, 0);
    if (st)
        sqlite3_reset(st);
    return value;
}

} // namespace

CBrowseAnchors::~CBrowseAnchors()
{
    FinalizeStatements();
}

sqlite3_stmt* CBrowseAnchors::Statement(sqlite3* db, Query query)
{
    if (db != m_pStatementDb) {
        FinalizeStatements();
        m_pStatementDb = db;
    }
    sqlite3_stmt*& st = m_statements[query];
    // A failed prepare leaves the slot null, so the next call tries again.
    if (!st && sqlite3_prepare_v3(db, kQueryTexts[query], -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    return st;
}

void CBrowseAnchors::FinalizeStatements()
{
    for (sqlite3_stmt*& st : m_statements) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    // A new connection may be given the address of a closed one; a pointer left here would then
    // match in Statement.
    m_pStatementDb = nullptr;
}

void CBrowseAnchors::Forget()
{
    Clear();
    FinalizeStatements();
}

void CBrowseAnchors::Clear()
{
    m_rowids.clear();
    m_nTotal = -1;
    m_pDb = nullptr;
    m_nDataVersion = -1;
    m_nChanges = -1;
}

void CBrowseAnchors::Refresh(sqlite3* db)
{
    const std::int64_t version = QueryInt64(Statement(db, kDataVersion));
    const std::int64_t changes = sqlite3_total_changes64(db);
    // A version that could not be read is negative and never counts as unchanged, so the anchors
    // are dropped rather than believed.
    if (db == m_pDb && version >= 0 && version == m_nDataVersion && changes == m_nChanges)
        return;
    Clear();
    m_pDb = db;
    m_nDataVersion = version;
    m_nChanges = changes;
}

bool CBrowseAnchors::GetTotal(sqlite3* db, std::int64_t& total)
{
    Refresh(db);
    total = m_nTotal;
    return m_nTotal >= 0;
}

CBrowseAnchors::Found CBrowseAnchors::Walk(sqlite3* db, bool forward, const std::int64_t* bound, std::int64_t at,
                                           std::int64_t position, std::int64_t& rowid, const std::atomic<bool>* stop)
{
    sqlite3_stmt* st = Statement(db, forward ? (bound ? kForwardFrom : kForward) : (bound ? kBackwardFrom : kBackward));
    if (!st)
        return Found::failed;
    if (bound)
        sqlite3_bind_int64(st, 1, *bound);
    Found found = Found::failed;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const std::int64_t id = sqlite3_column_int64(st, 0);
        // emplace leaves an anchor that is already known as it is.
        if (at >= 0 && at % m_nStep == 0)
            m_rowids.emplace(at, id);
        // Learn passes position -1, which a forward walk never meets, so that walk runs to the end
        // of the table.
        if (at == position) {
            rowid = id;
            found = Found::row;
            break;
        }
        // at is the position of the row about to be read. After the last of 3 rows it is 3, which
        // is the row count.
        at += forward ? 1 : -1;
        ++m_nLastWalk;
        // Leaving here keeps rc at SQLITE_ROW, so the unfinished walk does not set the total; its
        // anchors stay.
        if (stop && (m_nLastWalk & 4095) == 0 && stop->load())
            break;
    }
    if (rc == SQLITE_DONE) {
        // A forward walk ran off the end: the count is where it stopped. A
        // backward one never does while the count holds.
        if (forward)
            m_nTotal = at;
        found = forward ? Found::pastEnd : Found::failed;
    }
    sqlite3_reset(st);
    return found;
}

CBrowseAnchors::Found CBrowseAnchors::FindRowid(sqlite3* db, std::int64_t position, std::int64_t totalHint,
                                                std::int64_t& rowid)
{
    m_nLastWalk = 0;
    Refresh(db);
    if (position < 0)
        return Found::failed;
    // The nearest anchors at or before and after the position.
    auto after = m_rowids.lower_bound(position);
    if (after != m_rowids.end() && after->first == position) {
        rowid = after->second;
        return Found::row;
    }
    // end() stands for no anchor before the position, as begin() has no predecessor.
    const auto before = after == m_rowids.begin() ? m_rowids.end() : std::prev(after);
    const bool anchorAfter = after != m_rowids.end();
    // The end is worth a count only for a position far from every anchor.
    if (m_nTotal < 0 && !anchorAfter && totalHint > 0 && position * 3 > totalHint * 2)
        m_nTotal = QueryInt64(Statement(db, kCount));
    if (m_nTotal >= 0 && position >= m_nTotal)
        return Found::pastEnd;
    const std::int64_t forwardSteps = before != m_rowids.end() ? position - before->first : position;
    std::int64_t backwardSteps = -1;
    if (anchorAfter)
        backwardSteps = after->first - position;
    else if (m_nTotal >= 0)
        backwardSteps = m_nTotal - 1 - position;
    // With anchors at 2000 and 3000, position 2900 is 900 steps forward but 100 backward, so the
    // walk goes down from the rowid of 3000, its first row being position 2999. Without a later
    // anchor it starts at the last row, if the total is known.
    if (backwardSteps >= 0 && backwardSteps < forwardSteps) {
        if (anchorAfter)
            return Walk(db, false, &after->second, after->first - 1, position, rowid);
        return Walk(db, false, nullptr, m_nTotal - 1, position, rowid);
    }
    if (before != m_rowids.end())
        return Walk(db, true, &before->second, before->first + 1, position, rowid);
    return Walk(db, true, nullptr, 0, position, rowid);
}

void CBrowseAnchors::Learn(sqlite3* db, const std::atomic<bool>& stop)
{
    m_nLastWalk = 0;
    Refresh(db);
    // Rounded up: 2500 rows with a step of 1000 need 3 anchors, at 0, 1000 and 2000.
    if (m_nTotal >= 0 && static_cast<std::int64_t>(m_rowids.size()) >= (m_nTotal + m_nStep - 1) / m_nStep)
        return; // every anchor is known
    // From the last of the anchors that follow each other from the start.
    std::int64_t at = 0;
    // Stops at the first gap: with 0, 1000 and 3000 known, the walk starts at position 1001 and
    // passes 3000 again.
    while (m_rowids.count(at + m_nStep))
        at += m_nStep;
    std::int64_t unused = 0;
    // Missing only when at is still 0 and that row was not learnt; the walk then begins at the
    // start of the table.
    const auto known = m_rowids.find(at);
    if (known == m_rowids.end())
        Walk(db, true, nullptr, 0, -1, unused, &stop);
    else
        Walk(db, true, &known->second, at + 1, -1, unused, &stop);
}
