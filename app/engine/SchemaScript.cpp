#include "SchemaScript.h"

#include "AppMessageBox.h"
#include "Database_sqlite3.h"
#include "SqlStatement.h"
#include "TextUtils.h"

#include <sqlite3.h>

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

static bool ExecuteStatement(CYDatabase_sqlite3& db, const std::string& statement)
{
    if (db.Exec(statement, true))
        return true;
    ShowText(L"exec sql error [", statement, L"]");
    return false;
}

static std::string Trim(const std::string& text)
{
    static const char* const kBlanks = " \t\r\n\v\f";
    const std::size_t last = text.find_last_not_of(kBlanks);
    if (last == std::string::npos)
        return {};
    return text.substr(0, last + 1).substr(text.find_first_not_of(kBlanks));
}

// The stored schema's rows, read in one query: a current file is then
// checked with one query rather than one for each column and index. The
// checks answer as the single queries did: -1 where the read could not be
// prepared, 0 where it failed part-way. A column or index the upgrade adds
// is entered here as SQLite enters it, rather than the schema read again
// (each read was a sixth of an upgrade); anything else is read again.
class CStoredSchema {
public:
    explicit CStoredSchema(CYDatabase_sqlite3& db) : m_db(db) { Read(); }

    void Read()
    {
        m_rows.clear();
        m_bWhole = false;
        CSqlStatement statement("select type, name, tbl_name, sql from sqlite_master", m_db.GetHandle());
        m_bPrepared = statement.IsPrepared();
        if (!m_bPrepared)
            return;
        sqlite3_stmt* handle = statement.GetHandle();
        while (statement.NextRow()) {
            Row row;
            // Compared as the queries' '=' did: text only, byte for byte.
            for (int i = 0; i < 3; ++i) {
                row.isText[i] = sqlite3_column_type(handle, i) == SQLITE_TEXT;
                if (row.isText[i])
                    row.fields[i].assign(reinterpret_cast<const char*>(sqlite3_column_text(handle, i)),
                                         static_cast<std::size_t>(sqlite3_column_bytes(handle, i)));
            }
            // LIKE reads any value that is not NULL as text.
            row.hasSql = sqlite3_column_type(handle, 3) != SQLITE_NULL;
            if (row.hasSql)
                row.sql = reinterpret_cast<const char*>(sqlite3_column_text(handle, 3));
            m_rows.push_back(std::move(row));
        }
        // A step that failed is not the end of the rows.
        m_bWhole = statement.GetLastCode() == SQLITE_DONE;
        if (!m_bWhole)
            m_rows.clear();
    }

    // After ALTER TABLE ADD succeeded: SQLite puts the definition into the
    // table's stored text (before its closing parenthesis; the checks only
    // look for bracketed names in it, so where does not matter).
    void ColumnAdded(const std::string& table, const std::string& definition)
    {
        if (!m_bWhole) {
            Read();
            return;
        }
        for (Row& row : m_rows) {
            if (row.isText[0] && row.isText[1] && row.fields[0] == "table" && row.fields[1] == table && row.hasSql)
                row.sql += ", " + definition;
        }
    }

    // After CREATE INDEX succeeded: one row of the index's name. Its table
    // is left out, which no check of an index reads.
    void IndexAdded(const std::string& index, const std::string& statement)
    {
        if (!m_bWhole) {
            Read();
            return;
        }
        Row row;
        row.fields[0] = "index";
        row.fields[1] = index;
        row.isText[0] = row.isText[1] = true;
        row.sql = statement;
        row.hasSql = true;
        m_rows.push_back(std::move(row));
    }

    // Tables of the name.
    int Tables(const std::string& table) const { return Count("table", 2, table, nullptr); }
    // Indexes of the name.
    int Indexes(const std::string& index) const { return Count("index", 1, index, nullptr); }
    // Tables of the name whose stored CREATE text is like the pattern
    // (SQLite's LIKE: ASCII case folded, '_' any one character).
    int TablesLike(const std::string& table, const std::string& pattern) const
    {
        return Count("table", 2, table, &pattern);
    }

private:
    struct Row {
        std::string fields[3]; // type, name, tbl_name
        bool isText[3] = {};
        std::string sql;
        bool hasSql = false;
    };

    int Count(const char* type, int field, const std::string& value, const std::string* pattern) const
    {
        if (!m_bPrepared)
            return -1;
        int n = 0;
        for (const Row& row : m_rows) {
            if (!row.isText[0] || !row.isText[field] || row.fields[0] != type || row.fields[field] != value)
                continue;
            if (pattern && (!row.hasSql || sqlite3_strlike(pattern->c_str(), row.sql.c_str(), 0) != 0))
                continue;
            ++n;
        }
        return n;
    }

    CYDatabase_sqlite3& m_db;
    std::vector<Row> m_rows;
    bool m_bPrepared = false;
    bool m_bWhole = false; // every row was read
};

// Adds every column of the table statement that the stored table lacks.
static void AddMissingColumns(CYDatabase_sqlite3& db, CStoredSchema& schema, const std::string& statement,
                              const std::string& table)
{
    const std::string columnText = TextBetween(statement + ";", "CREATE TABLE [" + table + "] (", ");");
    std::vector<std::string> definitions;
    Split(",", columnText, definitions);
    for (const std::string& piece : definitions) {
        const std::string definition = Trim(piece);
        const std::string column = TextBetween(definition, "[", "]");
        // Present when the stored CREATE text names the bracketed column.
        if (schema.TablesLike(table, "%[" + column + "]%") == 0) {
            // A failure is undone alone, or ends the whole transaction:
            // what is stored then is read again.
            if (db.Exec("ALTER TABLE [" + table + "] ADD " + definition, true))
                schema.ColumnAdded(table, definition);
            else
                schema.Read();
        }
    }
}

// 1-2. Drops comment, transaction, drop and pragma lines and joins the rest.
static std::string ScriptText(const std::string& script)
{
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
    return text;
}

// 4. Statement by statement, all in one transaction: a crash part-way
// leaves the file as it was rather than half upgraded, and the file is
// journalled and synced once instead of once a statement. A statement that
// fails is undone alone and shown; the others still apply. IMMEDIATE takes
// the write lock before the schema is read, so nobody changes it between
// the checks and the statements. A file that cannot begin one (read-only,
// busy past the time-out) gets the statements one by one as before.
static void ApplyScriptText(const std::string& text, CYDatabase_sqlite3& db)
{
    std::vector<std::string> statements;
    Split(";", text, statements);
    const bool inTransaction = db.Exec("BEGIN IMMEDIATE", false);
    CStoredSchema schema(db);
    for (const std::string& statement : statements) {
        // A failure such as a full disk or an I/O error ends the whole
        // transaction; the rest would then commit one by one.
        if (inTransaction && sqlite3_get_autocommit(db.GetHandle()))
            break;
        if (statement.empty())
            continue;
        if (statement.find("CREATE TABLE") != std::string::npos) {
            const std::string table = TextBetween(statement, "CREATE TABLE [", "]");
            if (schema.Tables(table) == 0) {
                ExecuteStatement(db, statement);
                schema.Read();
            } else {
                AddMissingColumns(db, schema, statement, table);
            }
        } else if (statement.find("CREATE ") != std::string::npos && statement.find(" INDEX ") != std::string::npos) {
            // An index is judged present by its name alone.
            const std::string index = TextBetween(statement, "INDEX [", "]");
            if (schema.Indexes(index) == 0) {
                if (ExecuteStatement(db, statement))
                    schema.IndexAdded(index, statement);
                else
                    schema.Read();
            }
        } else {
            ExecuteStatement(db, statement);
            schema.Read();
        }
    }
    if (inTransaction && !sqlite3_get_autocommit(db.GetHandle()) && !db.Exec("COMMIT", false)) {
        // Nothing of the upgrade is kept: the old file stays usable.
        ShowText(L"exec sql error [", "COMMIT", L"]");
        db.Exec("ROLLBACK", false);
    }
}

bool ApplySchemaScript(const std::string& script, const std::string& path)
{
    const std::string text = ScriptText(script);
    if (text.empty())
        return false;
    // 3. A file that is no database is left alone rather than fed statements
    // that could only fail one message at a time.
    CYDatabase_sqlite3 db;
    if (!db.Open(path)) {
        VIZOShowAppMessageBox(L"The main data file is destroyed, please reinstall the application!");
        return false;
    }
    ApplyScriptText(text, db);
    db.Close();
    return true;
}

bool ApplySchemaScript(const std::string& script, CYDatabase_sqlite3& db)
{
    const std::string text = ScriptText(script);
    if (text.empty() || !db.IsOpen())
        return false;
    ApplyScriptText(text, db);
    return true;
}
