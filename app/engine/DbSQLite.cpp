#include "DbSQLite.h"

#include "SqlStatement.h"

#include <sqlite3.h>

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

void CDbSQLite::Close()
{
    if (m_pDb) {
        // Statements never outlive the call that made them, so nothing is
        // left to finalize; close_v2 still copes if one is.
        sqlite3_close_v2(m_pDb);
        m_pDb = nullptr;
    }
}

bool CDbSQLite::Exec(const std::string& sql)
{
    CSqlStatement statement(sql, m_pDb);
    return statement.Execute();
}
