#include "SchemaScript.h"

#include "AppMessageBox.h"
#include "Database_sqlite3.h"
#include "TextUtils.h"

#include <vector>

extern const char g_EmailSchemaScript[] =
    "CREATE TABLE [email_list] ("
    "\t\t[eid] INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,"
    "\t\t[email] VARCHAR(255) NOT NULL,"
    "\t\t[addtime] DATE,"
    "\t\t[status_verify] INT NOT NULL DEFAULT(0),"
    "\t\t[status_send] INT NOT NULL DEFAULT(0),"
    "\t\t[url] VARCHAR(255),"
    "\t\t[mxname] VARCHAR(32),"
    "\t\t[tag] VARCHAR(64) NOT NULL DEFAULT(''),"
    "\t\t[mx] VARCHAR(255))"
    ";\t\tCREATE UNIQUE INDEX [email] ON [email_list] ([email])"
    ";\t\tCREATE INDEX [mx] ON [email_list] ([mx])"
    ";\t\tCREATE INDEX [mxname] ON[email_list]([mxname])"
    ";\t\tCREATE INDEX [tag] ON[email_list]([tag])"
    ";\t\tCREATE INDEX [addtime] ON[email_list]([addtime]);";

extern const char g_SettingsSchemaScript[] =
    "CREATE TABLE [cfg] (\t  [id] INTEGER NOT NULL PRIMARY KEY,\t  [val] VARCHAR(255));";

std::string TextBetween(const std::string& text, const std::string& start, const std::string& end)
{
    const std::size_t from = text.find(start);
    if (from == std::string::npos)
        return {};
    const std::string rest = text.substr(from + start.size());
    const std::size_t to = rest.find(end);
    return to == std::string::npos ? rest : rest.substr(0, to);
}

static void ShowText(const std::wstring& prefix, const std::string& utf8, const std::wstring& suffix)
{
    std::wstring wide;
    Utf8ToWide(utf8.c_str(), wide);
    VIZOShowAppMessageBox((prefix + wide + suffix).c_str());
}

static void ExecuteStatement(CYDatabase_sqlite3& db, const std::string& statement)
{
    if (!db.Exec(statement, true))
        ShowText(L"exec sql error [", statement, L"]");
}

static std::string Trim(const std::string& text)
{
    static const char* const kBlanks = " \t\r\n\v\f";
    const std::size_t last = text.find_last_not_of(kBlanks);
    if (last == std::string::npos)
        return {};
    return text.substr(0, last + 1).substr(text.find_first_not_of(kBlanks));
}

// Adds every column of the table statement that the stored table lacks.
static void AddMissingColumns(CYDatabase_sqlite3& db, const std::string& statement, const std::string& table)
{
    const std::string columnText = TextBetween(statement + ";", "CREATE TABLE [" + table + "] (", ");");
    std::vector<std::string> definitions;
    Split(",", columnText, definitions);
    for (const std::string& piece : definitions) {
        const std::string definition = Trim(piece);
        const std::string column = TextBetween(definition, "[", "]");
        // Present when the stored CREATE text names the bracketed column.
        const int found = db.QueryInt(
            "select count(*) from sqlite_master where tbl_name=?1 and type='table' and sql like ?2",
            {table, "%[" + column + "]%"});
        if (found == 0)
            db.Exec("ALTER TABLE [" + table + "] ADD " + definition, true);
    }
}

bool ApplySchemaScript(const std::string& script, const std::string& path)
{
    // 1-2. Drop comment, transaction, drop and pragma lines; join the rest.
    static const char* const kDroppedMarkers[] = {"/*", "begin transaction", "commit transaction", "drop table",
                                                  "pragma"};
    std::vector<std::string> lines;
    Split("\n", script, lines);
    std::string text;
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        bool dropped = false;
        for (const char* marker : kDroppedMarkers)
            dropped = dropped || line.find(marker) != std::string::npos;
        if (!dropped)
            text += line;
    }
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    if (text.empty())
        return false;

    // 3. A file that is no database is left alone rather than fed statements
    // that could only fail one message at a time.
    CYDatabase_sqlite3 db;
    if (!db.Open(path)) {
        VIZOShowAppMessageBox(L"The main data file is destroyed, please reinstall the application!");
        return false;
    }

    // 4. Statement by statement; each commits on its own.
    std::vector<std::string> statements;
    Split(";", text, statements);
    for (const std::string& statement : statements) {
        if (statement.empty())
            continue;
        if (statement.find("CREATE TABLE") != std::string::npos) {
            const std::string table = TextBetween(statement, "CREATE TABLE [", "]");
            const int found =
                db.QueryInt("select count(*) from sqlite_master where tbl_name=?1 and type='table'", {table});
            if (found == 0)
                ExecuteStatement(db, statement);
            else
                AddMissingColumns(db, statement, table);
        } else if (statement.find("CREATE ") != std::string::npos && statement.find(" INDEX ") != std::string::npos) {
            // An index is judged present by its name alone.
            const std::string index = TextBetween(statement, "INDEX [", "]");
            if (db.QueryInt("select count(*) from sqlite_master where name=?1 and type='index'", {index}) == 0)
                ExecuteStatement(db, statement);
        } else {
            ExecuteStatement(db, statement);
        }
    }
    db.Close();
    return true;
}
