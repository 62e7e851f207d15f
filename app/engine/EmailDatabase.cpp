#include "EmailDatabase.h"

#include "AppMessageBox.h"
#include "EngineGlobals.h"
#include "Kernel.h"
#include "Md5.h"
#include "ProductIdentity.h"
#include "ProviderGroups.h"
#include "SchemaScript.h"
#include "SqlStatement.h"
#include "TextUtils.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>

CEmailDatabase g_EmailDatabase;
std::atomic<int> g_nBrowseTotal{0};

namespace {

const wchar_t kDestroyedText[] = L"The main data file is destroyed, please reinstall the application!";

std::mutex& BrowserPostLock()
{
    static std::mutex lock;
    return lock;
}

BrowserPostHook& BrowserPost()
{
    static BrowserPostHook hook;
    return hook;
}

void PostToBrowser(UINT message)
{
    BrowserPostHook hook;
    {
        std::lock_guard<std::mutex> guard(BrowserPostLock());
        hook = BrowserPost();
    }
    if (hook)
        hook(message, 0, 0);
}

std::string AsciiLower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string LocalTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

// A file that turns out damaged part-way through an operation gets the same
// message as one that would not open at all.
void ShowIfDestroyed(int code)
{
    if ((code & 0xFF) == SQLITE_CORRUPT || (code & 0xFF) == SQLITE_NOTADB)
        VIZOShowAppMessageBox(kDestroyedText);
}

// One operation's transaction. BEGIN IMMEDIATE takes the write lock at once,
// so a busy file is waited for (busy time-out) before any work is done and a
// read lock never has to be upgraded part-way. Anything not committed is
// rolled back when the object goes out of scope.
class CTransaction {
public:
    explicit CTransaction(CYDatabase_sqlite3& db) : m_db(db) {}
    ~CTransaction()
    {
        if (m_bActive)
            sqlite3_exec(m_db.GetHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    bool Begin()
    {
        m_bActive = m_db.GetConnection().Exec("BEGIN IMMEDIATE");
        return m_bActive;
    }
    bool Commit()
    {
        CSqlStatement commit("COMMIT", m_db.GetHandle());
        if (!commit.Execute()) {
            m_nFailure = commit.GetLastCode();
            return false;
        }
        m_bActive = false;
        return true;
    }
    int GetFailureCode() const { return m_nFailure; }

private:
    CYDatabase_sqlite3& m_db;
    bool m_bActive = false;
    int m_nFailure = 0;
};

} // namespace

BrowserPostHook SetBrowserPostHook(BrowserPostHook hook)
{
    std::lock_guard<std::mutex> guard(BrowserPostLock());
    BrowserPostHook previous = std::move(BrowserPost());
    BrowserPost() = std::move(hook);
    return previous;
}

CEmailDatabase::CEmailDatabase()
    : m_strSchemaScript(g_EmailSchemaScript)
{
    // The digest is plain ASCII hexadecimal.
    const std::string digest = Md5Hex("DraltCorvaneMutex");
    m_strMutexName.assign(digest.begin(), digest.end());
}

CEmailDatabase::~CEmailDatabase()
{
    if (m_hMutex)
        CloseHandle(m_hMutex);
}

bool CEmailDatabase::Lock(bool open)
{
    // The handle is obtained once and kept; several threads may wait on it.
    static std::mutex handleLock;
    HANDLE mutex;
    {
        std::lock_guard<std::mutex> guard(handleLock);
        if (!m_hMutex) {
            m_hMutex = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, m_strMutexName.c_str());
            if (!m_hMutex)
                m_hMutex = CreateMutexW(nullptr, FALSE, m_strMutexName.c_str());
        }
        mutex = m_hMutex;
    }
    if (!mutex) {
        VIZOShowAppMessageBox(L"System Error[1001]!");
        return false;
    }
    // An abandoned mutex is owned all the same; the file itself is consistent
    // (SQLite rolls back whatever the dead holder left half done), so the
    // operation goes on instead of keeping the lock forever.
    const DWORD wait = WaitForSingleObject(mutex, INFINITE);
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) {
        VIZOShowAppMessageBox(L"System Error[1002]!");
        return false;
    }
    // Touched only by the holder, so cleared only once the mutex is held.
    m_bOpen = false;
    if (!open)
        return true;
    if (m_strFilePath.empty() || !m_db.Open(m_strFilePath)) {
        Unlock();
        VIZOShowAppMessageBox(kDestroyedText);
        return false;
    }
    m_bOpen = true;
    return true;
}

bool CEmailDatabase::Unlock()
{
    if (m_bOpen) {
        m_db.Close();
        m_bOpen = false;
    }
    ReleaseMutex(m_hMutex);
    return true;
}

std::wstring EmailDatabasePath(const std::wstring& dataFolder, int databaseNumber)
{
    return dataFolder + L"/c" + std::to_wstring(databaseNumber) + L".dll";
}

bool CreateEmailDatabase(const std::wstring& dataFolder)
{
    if (g_ProductIdentity.m_nDatabaseNumber < 1) {
        VIZOShowAppMessageBox(L"System Error: UID is NULL!");
        return false;
    }
    if (!g_EmailDatabase.Lock(false))
        return false;
    std::wstring folder = dataFolder;
    for (wchar_t& c : folder) {
        if (c == L'\\')
            c = L'/';
    }
    if (folder.empty()) {
        g_EmailDatabase.Unlock();
        VIZOShowAppMessageBox(L"System Error: Get My Document path is failed!");
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(folder), ignored);
    std::string path;
    WideToUtf8(EmailDatabasePath(folder, g_ProductIdentity.m_nDatabaseNumber).c_str(), path);
    g_EmailDatabase.SetFilePath(path);
    const bool ok = ApplySchemaScript(g_EmailDatabase.GetSchemaScript(), path);
    g_EmailDatabase.Unlock();
    return ok;
}

bool SaveEmails(std::vector<STRUCT_RESULT_ROW>& rows, int& savedCount, const std::string& tag)
{
    savedCount = 0;
    if (!g_EmailDatabase.Lock(true))
        return false;
    CYDatabase_sqlite3& db = g_EmailDatabase.GetDatabase();
    sqlite3* handle = db.GetHandle();
    int inserted = 0;
    int failure = SQLITE_OK;
    {
        CTransaction transaction(db);
        // Each step runs only while everything before it succeeded; the first
        // failing statement leaves the rest undone and the transaction is
        // rolled back.
        auto step = [&failure](CSqlStatement& statement) {
            if (failure != SQLITE_OK)
                return false;
            if (statement.Execute())
                return true;
            failure = statement.GetLastCode();
            return false;
        };
        auto run = [&](const char* sql) {
            CSqlStatement statement(sql, handle);
            return step(statement);
        };
        if (!transaction.Begin())
            failure = SQLITE_BUSY;
        // A work table in the file itself can only be the leftover of a save
        // that was interrupted before this one ran in a single transaction.
        run("DROP TABLE IF EXISTS main.[email_list_tmp]");
        run("DROP TABLE IF EXISTS temp.[email_list_tmp]");
        run("CREATE TEMP TABLE [email_list_tmp] ([id] INTEGER PRIMARY KEY,[email] VARCHAR(255))");
        std::vector<std::string> addresses;
        addresses.reserve(rows.size());
        for (const STRUCT_RESULT_ROW& row : rows)
            addresses.push_back(AsciiLower(row.email));
        {
            CSqlStatement insert("insert into email_list_tmp(id,email) values(?1,?2)", handle);
            for (std::size_t i = 0; i < addresses.size() && failure == SQLITE_OK; ++i) {
                insert.Bind(1, static_cast<std::int64_t>(i));
                insert.Bind(2, addresses[i]);
                step(insert);
            }
        }
        // Addresses already stored drop out; what is left is new.
        run("delete from email_list_tmp where email in (select email from email_list)");
        std::vector<std::size_t> ids;
        if (failure == SQLITE_OK) {
            CSqlStatement select("select id from email_list_tmp", handle);
            std::string id;
            while (select.NextRow()) {
                select.GetTextAt(0, id);
                const long long index = std::atoll(id.c_str());
                if (index >= 0 && static_cast<std::size_t>(index) < rows.size())
                    ids.push_back(static_cast<std::size_t>(index));
            }
            if (select.GetLastCode() != SQLITE_DONE)
                failure = select.GetLastCode();
        }
        run("DROP TABLE temp.[email_list_tmp]");
        const std::string now = LocalTimeText();
        {
            CSqlStatement insert("insert into email_list(email,addtime,status_verify,status_send,url,mx,mxname,tag) "
                                 "values(?1,?2,0,0,?3,?4,?5,?6)",
                                 handle);
            for (std::size_t i = 0; i < ids.size() && failure == SQLITE_OK; ++i) {
                const STRUCT_RESULT_ROW& row = rows[ids[i]];
                insert.Bind(1, addresses[ids[i]]);
                insert.Bind(2, now);
                insert.Bind(3, row.url);
                insert.Bind(4, row.mx);
                insert.Bind(5, row.mxname);
                insert.Bind(6, tag);
                if (insert.Execute()) {
                    ++inserted;
                } else if ((insert.GetLastCode() & 0xFF) != SQLITE_CONSTRAINT) {
                    failure = insert.GetLastCode();
                }
                // A constraint failure is a second spelling of an address in
                // the same batch (letter case): the first one is kept.
            }
        }
        if (failure == SQLITE_OK && !transaction.Commit())
            failure = transaction.GetFailureCode();
    }
    g_EmailDatabase.Unlock();
    if (failure != SQLITE_OK) {
        ShowIfDestroyed(failure);
        return false;
    }
    savedCount = inserted;
    rows.clear();
    return true;
}

// Runs one statement per row id inside a single transaction.
static bool UpdateRows(const char* sql, const std::vector<int>& rowIds, const std::string* text)
{
    if (!g_EmailDatabase.Lock(true))
        return false;
    CYDatabase_sqlite3& db = g_EmailDatabase.GetDatabase();
    int failure = SQLITE_OK;
    {
        CTransaction transaction(db);
        if (!transaction.Begin()) {
            failure = SQLITE_BUSY;
        } else {
            CSqlStatement statement(sql, db.GetHandle());
            for (int id : rowIds) {
                int index = 1;
                if (text)
                    statement.Bind(index++, *text);
                statement.Bind(index, static_cast<std::int64_t>(id));
                if (!statement.Execute()) {
                    failure = statement.GetLastCode();
                    break;
                }
            }
            if (failure == SQLITE_OK && !transaction.Commit())
                failure = transaction.GetFailureCode();
        }
    }
    g_EmailDatabase.Unlock();
    ShowIfDestroyed(failure);
    return failure == SQLITE_OK;
}

bool DeleteEmails(const std::vector<int>& rowIds)
{
    return UpdateRows("delete from email_list where eid=?1", rowIds, nullptr);
}

bool TagEmails(const std::vector<int>& rowIds, const std::string& tag)
{
    return UpdateRows("update email_list set tag=?1 where eid=?2", rowIds, &tag);
}

bool EditEmail(int rowId, const std::wstring& address)
{
    std::string text;
    WideToUtf8(address.c_str(), text);
    return UpdateRows("update email_list set email=?1 where eid=?2", {rowId}, &text);
}

void BuildBrowseFilter(const EMAIL_FILTER& filter, std::string& clauses, std::vector<std::string>& values)
{
    clauses.clear();
    values.clear();
    if (!filter.fromTime.empty()) {
        clauses += " and addtime>=?";
        values.push_back(filter.fromTime);
    }
    if (!filter.toTime.empty()) {
        clauses += " and addtime<=?";
        values.push_back(filter.toTime);
    }
    if (!filter.keywords.empty()) {
        // Blank pieces ("gmail," or " , yahoo") would match every row; they
        // are left out, and the others lose their surrounding blanks.
        std::vector<std::string> pieces;
        Split(",", filter.keywords, pieces);
        std::vector<std::string> keywords;
        for (const std::string& piece : pieces) {
            const std::size_t first = piece.find_first_not_of(" \t\r\n");
            if (first != std::string::npos)
                keywords.push_back(piece.substr(first, piece.find_last_not_of(" \t\r\n") - first + 1));
        }
        if (!keywords.empty()) {
            clauses += " and (";
            for (std::size_t i = 0; i < keywords.size(); ++i) {
                if (i > 0)
                    clauses += " or ";
                clauses += " (email like ? or mx like ?)";
                values.push_back("%" + keywords[i] + "%");
                values.push_back("%" + keywords[i] + "%");
            }
            clauses += " ) ";
        }
    }
    if (!filter.group.empty()) {
        clauses += " and mxname=?";
        values.push_back(filter.group);
    }
    if (!filter.tag.empty()) {
        clauses += " and tag=?";
        values.push_back(filter.tag);
    }
}

void BrowseEmails(int rowsPerPage, int& page, int& total, int& pageCount, bool& recount, const std::string& tag,
                  const std::string& keywords, const std::string& group, const std::string& fromTime,
                  const std::string& toTime)
{
    g_nBrowseTotal = 0;
    if (!g_EmailDatabase.Lock(true))
        return;
    CYDatabase_sqlite3& db = g_EmailDatabase.GetDatabase();
    // A page of no rows would divide the count by zero.
    if (rowsPerPage < 1)
        rowsPerPage = 1;
    std::string clauses;
    std::vector<std::string> values;
    BuildBrowseFilter(EMAIL_FILTER{tag, keywords, group, fromTime, toTime}, clauses, values);
    if (page < 1)
        page = 1;
    bool prepared = false;
    {
        CSqlStatement select("select * from email_list where 1 " + clauses + " limit ?,?", db.GetHandle());
        if (select.IsPrepared()) {
            prepared = true;
            int index = 1;
            for (const std::string& value : values)
                select.Bind(index++, value);
            select.Bind(index++, static_cast<std::int64_t>(rowsPerPage) * (page - 1));
            select.Bind(index, static_cast<std::int64_t>(rowsPerPage));
            std::string text;
            while (select.NextRow()) {
                STRUCT_EMAIL row;
                select.GetText("eid", text);
                row.eid = std::atoi(text.c_str());
                // email_list has no column "status"; the verification status
                // is the row's status.
                select.GetText("status_verify", text);
                row.status = std::atoi(text.c_str());
                select.GetText("email", row.email);
                select.GetDate(row.addtime);
                select.GetText("mxname", row.mxname);
                select.GetText("mx", row.mx);
                select.GetText("tag", row.tag);
                g_BrowserRows.PushBack(row);
            }
            ShowIfDestroyed(select.GetLastCode());
        }
    }
    if (prepared) {
        PostToBrowser(WM_BROWSE_ROWS_READY);
        if (recount) {
            recount = false;
            total = db.QueryInt("select count(*) from email_list where 1 " + clauses, values);
            if (total < 0)
                total = 0;
            g_nBrowseTotal = total;
            pageCount = static_cast<int>((static_cast<long long>(total) + rowsPerPage - 1) / rowsPerPage);
            if (page < 1)
                page = 1;
            else if (page > pageCount)
                page = pageCount;
            PostToBrowser(WM_BROWSE_RECOUNTED);
        }
    }
    g_EmailDatabase.Unlock();
}
