// A database object: one connection, the path it was opened with, and a
// critical section that guards Exec and QueryInt on it.
#pragma once

#include "DbSQLite.h"
#include "Kernel.h"

#include <memory>
#include <string>
#include <vector>

class CSqlStatement;

class CYDatabase_sqlite3 {
public:
    CYDatabase_sqlite3();
    virtual ~CYDatabase_sqlite3();
    CYDatabase_sqlite3(const CYDatabase_sqlite3&) = delete;
    CYDatabase_sqlite3& operator=(const CYDatabase_sqlite3&) = delete;

    // Opens (creating when missing) the UTF-8 path through the journal-
    // gathering file layer, registers the collations "sort_pinyin" and
    // "sort_double" and sets a busy time-out. False when the file cannot be
    // opened or is no SQLite database: such a file is only read, never
    // written.
    bool Open(const std::string& path);
    // Reads the schema of the open file: false when it turned out damaged or
    // foreign (a busy file passes; its statements wait).
    bool Verify();
    void Close();
    bool IsOpen() const { return m_db.GetHandle() != nullptr; }
    // The SQLite code of the last failed Open (SQLITE_OK otherwise).
    int GetOpenError() const { return m_nOpenError; }

    // Runs one statement under the critical section; on failure with show
    // error set, shows "SQL ERROR2: <statement>".
    bool Exec(const std::string& sql, bool showError);
    // A prepared statement owned by the caller, or none when the text is
    // absent or does not prepare. Takes no lock.
    std::unique_ptr<CSqlStatement> Prepare(const char* sql);
    // Column 0 of the first row as an integer, 0 without a row, -1 when the
    // statement does not prepare. The texts are bound to ?1, ?2, ...
    int QueryInt(const std::string& sql, const std::vector<std::string>& params = {});

    CDbSQLite& GetConnection() { return m_db; }
    sqlite3* GetHandle() const { return m_db.GetHandle(); }
    const std::string& GetPath() const { return m_strPath; }
    CRITICAL_SECTION& GetCriticalSection() { return m_cs; }

private:
    CDbSQLite m_db;
    std::string m_strPath;
    int m_nOpenError = 0;
    CRITICAL_SECTION m_cs;
};

// How long a statement waits for another connection's lock before it gives
// up with SQLITE_BUSY.
constexpr int kDatabaseBusyTimeoutMs = 10000;

// The two collations every connection carries, for schemas and ad-hoc queries.
void RegisterCollations(sqlite3* db);
int CompareSortDouble(const void* a, int lengthA, const void* b, int lengthB);
int CompareSortPinyin(const void* a, int lengthA, const void* b, int lengthB);
