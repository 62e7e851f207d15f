// Where the pages of the unfiltered browse start. Its rows come in rowid
// order, and reaching a page by "limit offset" steps over every row before
// it: a page in the middle of a million rows costs half a million steps.
// The rowid of every step-th row, learnt by the walks that find pages and
// kept while the store is unchanged, lets a later page be read from its
// first rowid.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>

struct sqlite3;
struct sqlite3_stmt;

class CBrowseAnchors {
public:
    enum class Found { row, pastEnd, failed };

    explicit CBrowseAnchors(std::int64_t step = 1000) : m_nStep(step > 0 ? step : 1) {}
    ~CBrowseAnchors();
    CBrowseAnchors(const CBrowseAnchors&) = delete;
    CBrowseAnchors& operator=(const CBrowseAnchors&) = delete;

    // The rowid of the row at the 0-based position in rowid order. Walks
    // from the nearest anchor, or from either end of the table, whichever
    // is nearer; the end is near only when the row count is known, which
    // it asks for when the position lies past two thirds of totalHint.
    Found FindRowid(sqlite3* db, std::int64_t position, std::int64_t totalHint, std::int64_t& rowid);
    // Walks the rows no anchor covers yet, to the end, while stop stays
    // clear (looked at every few thousand rows); what it learnt stays.
    void Learn(sqlite3* db, const std::atomic<bool>& stop);
    // The row count, when a walk or a count learnt it since the last change.
    bool GetTotal(sqlite3* db, std::int64_t& total);
    // The connection is closed or opened anew: nothing learnt holds. Its
    // statements, kept prepared between calls, are finalized: call it
    // before the connection is closed.
    void Forget();
    // Rows stepped over by the last FindRowid.
    std::int64_t GetLastWalk() const { return m_nLastWalk; }

private:
    enum Query { kDataVersion, kCount, kForwardFrom, kForward, kBackwardFrom, kBackward, kQueries };
    // The query prepared on the connection, kept until Forget or another
    // connection; null when it does not prepare. Reset after every use, so
    // that no read lock outlives a call.
    sqlite3_stmt* Statement(sqlite3* db, Query query);
    void FinalizeStatements();
    // Drops what was learnt, keeping the statements.
    void Clear();
    // Drops what was learnt when the store changed: by another connection
    // (its data version) or by this one (its change count).
    void Refresh(sqlite3* db);
    // Steps from the row after (or before) `bound` (none: from that end of
    // the table), the first row stepped on being at `at`, to `position`.
    Found Walk(sqlite3* db, bool forward, const std::int64_t* bound, std::int64_t at, std::int64_t position,
               std::int64_t& rowid, const std::atomic<bool>* stop = nullptr);

    std::int64_t m_nStep;
    std::map<std::int64_t, std::int64_t> m_rowids; // position (a multiple of the step) -> rowid
    std::int64_t m_nTotal = -1;                    // the row count, -1 while unknown
    sqlite3* m_pDb = nullptr;
    std::int64_t m_nDataVersion = -1;
    std::int64_t m_nChanges = -1;
    std::int64_t m_nLastWalk = 0;
    sqlite3* m_pStatementDb = nullptr;
    sqlite3_stmt* m_statements[kQueries] = {};
};
