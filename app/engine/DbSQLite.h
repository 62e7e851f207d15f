// One SQLite connection. Owns the handle: closes it when destroyed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class CDbSQLite {
public:
    CDbSQLite() = default;
    virtual ~CDbSQLite();
    CDbSQLite(const CDbSQLite&) = delete;
    CDbSQLite& operator=(const CDbSQLite&) = delete;

    sqlite3* GetHandle() const { return m_pDb; }
    // Takes ownership of a handle, closing any previous one.
    void Attach(sqlite3* db);
    void Close();

    // Runs the first statement of the text once. Failures reach the error
    // report through CSqlStatement::Execute; nothing is shown.
    bool Exec(const std::string& sql);

    // Statements the connection runs again and again (a browse page, a
    // count, a lookup) stay prepared for its life instead of being parsed
    // anew each time. TakeStatement lends one ready to bind (null when the
    // text does not prepare); GiveStatement takes it back, reset and with
    // its values cleared, so an idle connection holds no read lock. A text
    // already lent out is prepared once more and finalized when given back.
    sqlite3_stmt* TakeStatement(const std::string& sql);
    void GiveStatement(sqlite3_stmt* statement);
    // Statements kept, at most.
    static constexpr std::size_t kKeptStatements = 16;

private:
    struct KEPT_STATEMENT {
        std::string sql;
        sqlite3_stmt* statement = nullptr;
        bool lent = false;
    };
    void FinalizeKept();

    sqlite3* m_pDb = nullptr;
    // Least recently taken first.
    std::vector<KEPT_STATEMENT> m_kept;
};
