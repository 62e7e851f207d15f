#include "EmailDatabase.h"

#include "AppMessageBox.h"
#include "BrowseAnchors.h"
#include "EngineGlobals.h"
#include "Kernel.h"
#include "Md5.h"
#include "ProductIdentity.h"
#include "PrivateFiles.h"
#include "ProviderGroups.h"
#include "SchemaScript.h"
#include "SettingsStore.h"
#include "SqlStatement.h"
#include "TextUtils.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>

CEmailDatabase g_EmailDatabase;
std::atomic<int> g_nBrowseTotal{0};

namespace {

// Where the unfiltered pages start; used and refreshed only under the
// database lock, forgotten whenever the connection is made anew.
CBrowseAnchors g_BrowseAnchors;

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

// An address in the batch with its position, ordered by the address and
// then by the position. The first eight bytes, read big-endian, decide most
// comparisons without touching the text.
struct SORT_KEY {
    SORT_KEY() = default;
    SORT_KEY(const std::string& text, std::uint32_t index) : m_text(text), m_nIndex(index)
    {
        for (std::size_t i = 0; i < 8; ++i)
            m_nPrefix = (m_nPrefix << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    }
    bool operator<(const SORT_KEY& other) const
    {
        if (m_nPrefix != other.m_nPrefix)
            return m_nPrefix < other.m_nPrefix;
        const int c = m_text.compare(other.m_text);
        return c != 0 ? c < 0 : m_nIndex < other.m_nIndex;
    }
    std::uint64_t m_nPrefix = 0;
    std::string_view m_text;
    std::uint32_t m_nIndex = 0;
};

// A file that turns out damaged part-way through an operation gets the same
// message as one that would not open at all.
std::mutex g_failureLock;
STORE_FAILURE g_lastFailure;

void NoteFailure(int code, sqlite3* handle)
{
    std::lock_guard<std::mutex> guard(g_failureLock);
    g_lastFailure = {code, handle != nullptr ? sqlite3_system_errno(handle) : 0};
}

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
        CSqlStatement begin("BEGIN IMMEDIATE", m_db.GetConnection());
        m_bActive = begin.Execute();
        if (!m_bActive)
            m_nFailure = begin.GetLastCode();
        return m_bActive;
    }
    bool Commit()
    {
        CSqlStatement commit("COMMIT", m_db.GetConnection());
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
    if (!Connect()) {
        Unlock();
        VIZOShowAppMessageBox(kDestroyedText);
        return false;
    }
    m_bOpen = true;
    return true;
}

bool CEmailDatabase::Connect()
{
    struct stat info {};
    const bool exists = !m_strFilePath.empty() && ::stat(m_strFilePath.c_str(), &info) == 0;
    // A file replaced or removed since the last operation gets a new
    // connection; one kept on the old file would write where nobody reads.
    // The anchors keep statements on the connection: they go first.
    if (m_db.IsOpen() && (!exists || m_strOpenPath != m_strFilePath ||
                          m_nOpenDevice != static_cast<std::uint64_t>(info.st_dev) ||
                          m_nOpenInode != static_cast<std::uint64_t>(info.st_ino))) {
        g_BrowseAnchors.Forget();
        m_db.Close();
    }
    bool ready;
    if (m_db.IsOpen()) {
        ready = m_db.Verify();
    } else {
        g_BrowseAnchors.Forget();
        ready = !m_strFilePath.empty() && m_db.Open(m_strFilePath);
        if (ready && ::stat(m_strFilePath.c_str(), &info) == 0) {
            m_strOpenPath = m_strFilePath;
            m_nOpenDevice = static_cast<std::uint64_t>(info.st_dev);
            m_nOpenInode = static_cast<std::uint64_t>(info.st_ino);
        }
    }
    if (!ready) {
        g_BrowseAnchors.Forget();
        m_db.Close();
    }
    return ready;
}

bool CEmailDatabase::Unlock()
{
    m_bOpen = false;
    ReleaseMutex(m_hMutex);
    return true;
}

void CEmailDatabase::CloseConnection()
{
    if (Lock(false)) {
        g_BrowseAnchors.Forget();
        m_db.Close();
        Unlock();
    }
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
    // A lock failure has been shown; creation goes on all the same.
    const bool locked = g_EmailDatabase.Lock(false);
    std::wstring folder = dataFolder;
    for (wchar_t& c : folder) {
        if (c == L'\\')
            c = L'/';
    }
    if (folder.empty()) {
        if (locked)
            g_EmailDatabase.Unlock();
        VIZOShowAppMessageBox(L"System Error: Get My Document path is failed!");
        return false;
    }
    std::string utf8Folder;
    WideToUtf8(folder.c_str(), utf8Folder);
    MakePrivateFolder(utf8Folder);
    std::string path;
    WideToUtf8(EmailDatabasePath(folder, g_ProductIdentity.m_nDatabaseNumber).c_str(), path);
    // Files left readable by an earlier version are made private at start-up.
    std::string settingsPath;
    WideToUtf8(SettingsPath(folder).c_str(), settingsPath);
    std::vector<std::string> names;
    for (const std::string& file : {path, settingsPath})
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            names.push_back(std::filesystem::path(file).filename().string() + suffix);
    TightenFilesIfPresent(utf8Folder, names);
    g_EmailDatabase.SetFilePath(path);
    // A damaged file is shown and left alone; every later operation on it
    // says the same, and the application keeps running. Under the lock the
    // upgrade runs on the store's own connection, which the first operation
    // then finds open (each open reads the file's schema); without it, on a
    // connection of its own.
    if (!locked) {
        ApplySchemaScript(g_EmailDatabase.GetSchemaScript(), path);
    } else {
        if (g_EmailDatabase.Connect())
            ApplySchemaScript(g_EmailDatabase.GetSchemaScript(), g_EmailDatabase.GetDatabase());
        else
            VIZOShowAppMessageBox(kDestroyedText);
        g_EmailDatabase.Unlock();
    }
    return true;
}

bool SaveEmails(std::vector<STRUCT_RESULT_ROW>& rows, int& savedCount, const std::string& tag)
{
    savedCount = 0;
    if (!g_EmailDatabase.Lock(true)) {
        NoteFailure(SQLITE_CANTOPEN, nullptr);
        return false;
    }
    CYDatabase_sqlite3& db = g_EmailDatabase.GetDatabase();
    sqlite3* handle = db.GetHandle();
    // A save dirties pages all over the address index of a large file; they
    // stay in memory until the commit instead of spilling half-way, and the
    // work table lives in memory. The large cache is for the save alone (a
    // browse does better with the small default cache it recycles).
    sqlite3_exec(handle, "PRAGMA cache_size=-131072; PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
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
            failure = transaction.GetFailureCode();
        // A work table in the file itself can only be the leftover of a save
        // that was interrupted before this one ran in a single transaction.
        run("DROP TABLE IF EXISTS main.[email_list_tmp]");
        // Addresses are looked up and inserted in address order, so that
        // consecutive lookups and inserts touch neighbouring pages of the
        // address index (the batch's own order is only the order in which the
        // lookups finished). Equal addresses (two spellings differing in
        // letter case) sort by position: the first one is kept.
        std::vector<std::string> addresses(rows.size());
        std::vector<SORT_KEY> order(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            addresses[i] = AsciiLower(rows[i].email);
            order[i] = SORT_KEY(addresses[i], static_cast<std::uint32_t>(i));
        }
        std::sort(order.begin(), order.end());
        // New addresses go to the work table, in address order; addresses
        // already stored and second spellings drop out here.
        run("CREATE TEMP TABLE [email_list_tmp] ([id] INTEGER PRIMARY KEY,[email] VARCHAR(255),[url] VARCHAR(255),"
            "[mx] VARCHAR(255),[mxname] VARCHAR(32))");
        {
            CSqlStatement stored("select 1 from email_list where email=?1", db.GetConnection());
            CSqlStatement work("insert into email_list_tmp(email,url,mx,mxname) values(?1,?2,?3,?4)", handle);
            const std::string* previous = nullptr;
            for (std::size_t k = 0; k < order.size() && failure == SQLITE_OK; ++k) {
                const std::size_t i = order[k].m_nIndex;
                const std::string& address = addresses[i];
                if (previous && *previous == address)
                    continue;
                previous = &address;
                stored.BindStatic(1, address);
                if (stored.NextRow()) {
                    stored.Reset();
                    continue;
                }
                if (stored.GetLastCode() != SQLITE_DONE) {
                    failure = stored.GetLastCode();
                    break;
                }
                work.BindStatic(1, address);
                work.BindStatic(2, rows[i].url);
                work.BindStatic(3, rows[i].mx);
                work.BindStatic(4, rows[i].mxname);
                step(work);
            }
        }
        {
            CSqlStatement insert("insert into email_list(email,addtime,status_verify,status_send,url,mx,mxname,tag) "
                                 "select email,?1,0,0,url,mx,mxname,?2 from email_list_tmp order by id",
                                 handle);
            insert.Bind(1, LocalTimeText());
            insert.Bind(2, tag);
            if (step(insert))
                inserted = sqlite3_changes(handle);
        }
        run("DROP TABLE temp.[email_list_tmp]");
        if (failure == SQLITE_OK && !transaction.Commit())
            failure = transaction.GetFailureCode();
    }
    // Back to the default cache, which frees the save's pages.
    sqlite3_exec(handle, "PRAGMA cache_size=-2000", nullptr, nullptr, nullptr);
    if (failure != SQLITE_OK)
        NoteFailure(failure, handle);
    g_EmailDatabase.Unlock();
    if (failure != SQLITE_OK) {
        ShowIfDestroyed(failure);
        return false;
    }
    savedCount = inserted;
    rows.clear();
    return true;
}

// Runs one statement per row id inside a single transaction; answers the
// failing statement's extended code, SQLITE_OK when all went through.
static int UpdateRowsCode(const char* sql, const std::vector<int>& rowIds, const std::string* text)
{
    if (!g_EmailDatabase.Lock(true)) {
        NoteFailure(SQLITE_CANTOPEN, nullptr);
        return SQLITE_CANTOPEN;
    }
    CYDatabase_sqlite3& db = g_EmailDatabase.GetDatabase();
    int failure = SQLITE_OK;
    {
        CTransaction transaction(db);
        if (!transaction.Begin()) {
            failure = transaction.GetFailureCode();
        } else {
            CSqlStatement statement(sql, db.GetConnection());
            for (int id : rowIds) {
                int index = 1;
                if (text)
                    statement.Bind(index++, *text);
                statement.Bind(index, static_cast<std::int64_t>(id));
                if (!statement.Execute()) {
                    failure = statement.GetLastCode();
                    // Tells a refused duplicate apart from other constraints.
                    if ((failure & 0xFF) == SQLITE_CONSTRAINT)
                        failure = sqlite3_extended_errcode(db.GetHandle());
                    break;
                }
            }
            if (failure == SQLITE_OK && !transaction.Commit())
                failure = transaction.GetFailureCode();
        }
    }
    if (failure != SQLITE_OK)
        NoteFailure(failure, db.GetHandle());
    g_EmailDatabase.Unlock();
    ShowIfDestroyed(failure);
    return failure;
}

static bool UpdateRows(const char* sql, const std::vector<int>& rowIds, const std::string* text)
{
    return UpdateRowsCode(sql, rowIds, text) == SQLITE_OK;
}

bool DeleteEmails(const std::vector<int>& rowIds)
{
    return UpdateRows("delete from email_list where eid=?1", rowIds, nullptr);
}

bool TagEmails(const std::vector<int>& rowIds, const std::string& tag)
{
    return UpdateRows("update email_list set tag=?1 where eid=?2", rowIds, &tag);
}

EditResult EditEmailAddress(int rowId, const std::wstring& address)
{
    std::string text;
    WideToUtf8(address.c_str(), text);
    const int code = UpdateRowsCode("update email_list set email=?1 where eid=?2", {rowId}, &text);
    if (code == SQLITE_OK)
        return EditResult::saved;
    return code == SQLITE_CONSTRAINT_UNIQUE ? EditResult::duplicate : EditResult::failed;
}

bool EditEmail(int rowId, const std::wstring& address)
{
    return EditEmailAddress(rowId, address) == EditResult::saved;
}

void LearnBrowsePages(const std::atomic<bool>& stop)
{
    // The lock alone: a connection that is not open now is not opened (an
    // open that fails would show a message for work nobody asked for).
    if (!g_EmailDatabase.Lock(false))
        return;
    CYDatabase_sqlite3& db = g_EmailDatabase.GetDatabase();
    if (db.IsOpen())
        g_BrowseAnchors.Learn(db.GetHandle(), stop);
    g_EmailDatabase.Unlock();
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

bool BrowseEmails(int rowsPerPage, int& page, int& total, int& pageCount, bool& recount, const std::string& tag,
                  const std::string& keywords, const std::string& group, const std::string& fromTime,
                  const std::string& toTime)
{
    // Only a counting load replaces the total: paging keeps the count that
    // the monitor pane and the export dialog show.
    if (recount)
        g_nBrowseTotal = 0;
    if (!g_EmailDatabase.Lock(true))
        return false;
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
    bool succeeded = false;
    const std::int64_t offset = static_cast<std::int64_t>(rowsPerPage) * (page - 1);
    sqlite3* handle = db.GetHandle();
    // Skipping rows by offset steps over every skipped row. Without a filter
    // the rows come in rowid order, so a page is read from its first rowid,
    // which the anchors find from what earlier pages walked, stepping from
    // the nearest known row or from the nearer end of the table.
    const int knownTotal = total > 0 ? total : g_nBrowseTotal.load();
    std::int64_t firstRowid = -1;
    bool pastEnd = false;
    if (clauses.empty() && offset > 0) {
        switch (g_BrowseAnchors.FindRowid(handle, offset, knownTotal, firstRowid)) {
        case CBrowseAnchors::Found::row: break;
        case CBrowseAnchors::Found::pastEnd: pastEnd = true; break;
        case CBrowseAnchors::Found::failed: firstRowid = -1; break; // the offset read below
        }
    }
    std::int64_t liveTotal = -1;
    if (clauses.empty() && recount)
        g_BrowseAnchors.GetTotal(handle, liveTotal);
    const bool fromRowid = firstRowid >= 0 || pastEnd;
    {
        CSqlStatement select(fromRowid ? std::string("select * from email_list where rowid>=? order by rowid limit ?")
                                       : "select * from email_list where 1 " + clauses + " limit ?,?",
                             db.GetConnection());
        if (select.IsPrepared()) {
            prepared = true;
            int index = 1;
            for (const std::string& value : values)
                select.Bind(index++, value);
            if (fromRowid) {
                // Past the last row: the page is empty.
                select.Bind(index++, std::max<std::int64_t>(firstRowid, 0));
                select.Bind(index, pastEnd ? 0 : static_cast<std::int64_t>(rowsPerPage));
            } else {
                select.Bind(index++, offset);
                select.Bind(index, static_cast<std::int64_t>(rowsPerPage));
            }
            STRUCT_EMAIL row; // reused: its texts keep their buffers from row to row
            while (select.NextRow()) {
                select.GetInt("eid", row.eid);
                // email_list has no column "status"; the verification status
                // is the row's status.
                select.GetInt("status_verify", row.status);
                select.GetText("email", row.email);
                select.GetDate(row.addtime);
                select.GetText("mxname", row.mxname);
                select.GetText("mx", row.mx);
                select.GetText("tag", row.tag);
                g_BrowserRows.PushBack(row);
            }
            const int code = select.GetLastCode() & 0xFF;
            succeeded = code == SQLITE_OK || code == SQLITE_DONE;
            ShowIfDestroyed(select.GetLastCode());
        }
    }
    if (prepared) {
        PostToBrowser(WM_BROWSE_ROWS_READY);
        if (recount) {
            recount = false;
            total = liveTotal >= 0 ? static_cast<int>(liveTotal)
                                   : db.QueryInt("select count(*) from email_list where 1 " + clauses, values);
            if (total < 0) {
                total = 0;
                succeeded = false;
            }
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
    return succeeded;
}

STORE_FAILURE LastStoreFailure()
{
    std::lock_guard<std::mutex> guard(g_failureLock);
    return g_lastFailure;
}

std::wstring DescribeStoreFailure(const STORE_FAILURE& failure)
{
    // The system's reason first: SQLite reports a full disk and a
    // read-only mount under several codes.
    switch (failure.systemError) {
    case ENOSPC:
    case EDQUOT:
    case EROFS:
    case EACCES:
    case EPERM:
        return DescribeFileError(failure.systemError);
    default:
        break;
    }
    switch (failure.code & 0xFF) {
    case SQLITE_FULL:
        return L"the disk is full";
    case SQLITE_READONLY:
        return L"the file is read-only";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return L"permission denied";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return L"another program is using it";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return L"the file is damaged";
    default:
        break;
    }
    if (failure.systemError != 0)
        return DescribeFileError(failure.systemError);
    std::wstring text;
    Utf8ToWide(sqlite3_errstr(failure.code), text);
    return text;
}

std::wstring StoreFailureText(const wchar_t* what)
{
    std::wstring file;
    Utf8ToWide(g_EmailDatabase.GetFilePath().c_str(), file);
    return std::wstring(what) + L" \"" + file + L"\": " +
           DescribeStoreFailure(LastStoreFailure()) + L".";
}
