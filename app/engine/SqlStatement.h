// One prepared SQLite statement with the text it was made from. Values from
// outside never enter the text: they are bound to its '?' parameters, so the
// text stays a fixed template that is also safe to put into error reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct ENGINE_DATE;
class CDbSQLite;

class CSqlStatement {
public:
    // Prepares the first statement of the text; anything after it is ignored.
    // A statement that fails to prepare still exists, without a handle.
    CSqlStatement(const std::string& sql, sqlite3* db);
    // The same, lent from the statements the connection keeps prepared
    // (CDbSQLite::TakeStatement) and given back when this one goes.
    CSqlStatement(const std::string& sql, CDbSQLite& connection);
    virtual ~CSqlStatement();
    CSqlStatement(const CSqlStatement&) = delete;
    CSqlStatement& operator=(const CSqlStatement&) = delete;

    bool IsPrepared() const { return m_pStmt != nullptr; }
    const std::string& GetSql() const { return m_strSql; }
    sqlite3_stmt* GetHandle() const { return m_pStmt; }
    // The SQLite result code of the last step (SQLITE_OK before any).
    int GetLastCode() const { return m_nLastCode; }

    // Parameters are numbered from 1, as SQLite numbers them. The text is
    // copied by SQLite, so the caller's buffer may change right after.
    bool Bind(int index, std::string_view text);
    bool Bind(int index, std::int64_t value);
    // Binds without a copy: the text must stay unchanged until the statement
    // has run and been bound anew (for loops over large batches).
    bool BindStatic(int index, std::string_view text);
    // Makes the statement ready to run again; bound values stay.
    void Reset();

    // Runs the statement to completion: true on SQLITE_DONE. Busy, error and
    // misuse results are queued for the error report with the statement's
    // text; other failures (a constraint, a row) only return false.
    bool Execute();
    // Steps to the next row: true while there is one. A failure other than
    // the end of the rows is shown in a plain message box.
    bool NextRow();

    // Column of the current row by exact, case-sensitive name. NULL and the
    // exact text "(null)" read as empty text. False when no column has the name.
    bool GetText(const char* column, std::string& text) const;
    bool GetTextAt(int index, std::string& text) const;
    // Column by name as an integer (text is read as its leading number, like
    // atoi); false when no column has the name.
    bool GetInt(const char* column, int& value) const;
    // Reads column "addtime" as a date; false only when there is no such column.
    bool GetDate(ENGINE_DATE& date) const;

private:
    int FindColumn(const char* column) const;

    sqlite3_stmt* m_pStmt = nullptr;
    CDbSQLite* m_pLender = nullptr;
    std::string m_strSql;
    int m_nLastCode = 0;
    // The result's column names, read once: a browse asks for each column
    // of every row by name.
    mutable std::vector<std::string> m_columnNames;
    mutable bool m_bColumnNamesRead = false;
    // Names asked for before, by the caller's pointer (confirmed by content).
    // Rows are read asking for the same names in the same order, so the entry
    // after the last one found is tried first.
    mutable std::vector<std::pair<const char*, int>> m_foundColumns;
    mutable std::size_t m_nNextFound = 0;
};

// Parses the stored date text ("2020-01-31 10:20:30", also with "/" or "."
// between the date parts, a 'T' before the time, or no time) into an
// automation date. False for any other text.
bool ParseDateText(std::string_view text, double& date);
