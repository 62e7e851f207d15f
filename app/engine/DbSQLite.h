// One SQLite connection. Owns the handle: closes it when destroyed.
#pragma once

#include <string>

struct sqlite3;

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

private:
    sqlite3* m_pDb = nullptr;
};
