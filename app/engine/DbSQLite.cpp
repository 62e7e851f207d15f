#include "DbSQLite.h"

#include "SqlStatement.h"

#include <sqlite3.h>

#include <algorithm>

CDbSQLite::~CDbSQLite()
{
    Close();
}

void CDbSQLite::Attach(sqlite3* db)
{
    if (db != m_pDb)
        Close();
    m_pDb = db;
}

void CDbSQLite::FinalizeKept()
{
    // A statement still lent out is finalized when it comes back.
    std::erase_if(m_kept, [](KEPT_STATEMENT& kept) {
        if (kept.lent)
            return false;
        sqlite3_finalize(kept.statement);
        return true;
    });
}

void CDbSQLite::Close()
{
    FinalizeKept();
    if (m_pDb) {
        // Statements never outlive the call that made them, so nothing else
        // is left to finalize; close_v2 still copes if one is.
        sqlite3_close_v2(m_pDb);
        m_pDb = nullptr;
    }
}

bool CDbSQLite::Exec(const std::string& sql)
{
    CSqlStatement statement(sql, m_pDb);
    return statement.Execute();
}

sqlite3_stmt* CDbSQLite::TakeStatement(const std::string& sql)
{
    if (!m_pDb)
        return nullptr;
    for (std::size_t i = 0; i < m_kept.size(); ++i) {
        if (m_kept[i].lent || m_kept[i].sql != sql || sqlite3_db_handle(m_kept[i].statement) != m_pDb)
            continue;
        KEPT_STATEMENT kept = std::move(m_kept[i]);
        m_kept.erase(m_kept.begin() + static_cast<std::ptrdiff_t>(i));
        kept.lent = true;
        m_kept.push_back(std::move(kept));
        return m_kept.back().statement;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(m_pDb, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK ||
        !statement) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    if (m_kept.size() >= kKeptStatements) {
        const auto idle = std::find_if(m_kept.begin(), m_kept.end(), [](const KEPT_STATEMENT& k) { return !k.lent; });
        if (idle == m_kept.end())
            return statement; // not kept: finalized when given back
        sqlite3_finalize(idle->statement);
        m_kept.erase(idle);
    }
    m_kept.push_back(KEPT_STATEMENT{sql, statement, true});
    return statement;
}

void CDbSQLite::GiveStatement(sqlite3_stmt* statement)
{
    if (!statement)
        return;
    const auto kept = std::find_if(m_kept.begin(), m_kept.end(),
                                   [statement](const KEPT_STATEMENT& k) { return k.statement == statement; });
    // One of another connection (closed since it was lent) or one not kept.
    if (kept == m_kept.end() || sqlite3_db_handle(statement) != m_pDb) {
        if (kept != m_kept.end())
            m_kept.erase(kept);
        sqlite3_finalize(statement);
        return;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    kept->lent = false;
}
