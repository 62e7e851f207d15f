// The email database: the SQLite file of stored addresses, its cross-process
// lock, start-up creation and the operations on it (save, browse, delete,
// edit, tag). Every operation is one lock span: lock, work, release; each
// runs in one transaction that rolls back on the first failing statement and
// reports the failure by its result.
#pragma once

#include "Database_sqlite3.h"
#include "WinTypes.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct STRUCT_RESULT_ROW;

class CEmailDatabase {
public:
    CEmailDatabase();
    virtual ~CEmailDatabase();
    CEmailDatabase(const CEmailDatabase&) = delete;
    CEmailDatabase& operator=(const CEmailDatabase&) = delete;

    // Takes the named mutex and, when open is set, makes the connection
    // ready. Failures are shown ("System Error[1001]!", "System Error[1002]!",
    // "The main data file is destroyed, please reinstall the application!")
    // and give false.
    //
    // The connection stays open between operations: idle, it holds no lock on
    // the file, and a fresh open for every page of the browser would cost
    // more than the page itself. Every Lock with open checks that the path
    // still names the same file and that the file still reads as a database.
    bool Lock(bool open);
    // Releases the mutex; the connection stays for the next holder.
    bool Unlock();
    // With the mutex held: makes the connection ready as Lock(true) does,
    // showing nothing. False when the file would not open as a database
    // (the connection is then closed).
    bool Connect();
    // Closes the connection (taking the mutex for it).
    void CloseConnection();

    CYDatabase_sqlite3& GetDatabase() { return m_db; }
    const std::string& GetSchemaScript() const { return m_strSchemaScript; }
    const std::string& GetFilePath() const { return m_strFilePath; }
    void SetFilePath(const std::string& path) { m_strFilePath = path; }
    const std::wstring& GetMutexName() const { return m_strMutexName; }

private:
    std::string m_strSchemaScript;
    CYDatabase_sqlite3 m_db;
    std::string m_strFilePath;
    HANDLE m_hMutex = nullptr; // kept for the object's life: one handle, no leak per operation
    std::wstring m_strMutexName;
    bool m_bOpen = false;
    // What the open connection was opened on.
    std::string m_strOpenPath;
    std::uint64_t m_nOpenDevice = 0;
    std::uint64_t m_nOpenInode = 0;
};

extern CEmailDatabase g_EmailDatabase;

// Read by the monitor pane and the export dialog: the total of the last
// recounting browse, 0 while a recounting browse runs.
extern std::atomic<int> g_nBrowseTotal;

// Window messages a browse posts to the browser (both parameters 0).
constexpr UINT WM_BROWSE_ROWS_READY = 2025; // the page's rows are in g_BrowserRows
constexpr UINT WM_BROWSE_RECOUNTED = 2026;  // total, page count and page are updated

// Where the browse's messages go. The browser window installs a hook that
// posts to its own handle; without one they go nowhere. Returns the previous.
using BrowserPostHook = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;
BrowserPostHook SetBrowserPostHook(BrowserPostHook hook);

// The file of the email database in a data folder: "<folder>/c<number>.dll".
std::wstring EmailDatabasePath(const std::wstring& dataFolder, int databaseNumber);

// Creates the data folder and brings the file up to the schema. False (after
// showing why) when the application must end: no database number or no data
// folder; the caller then posts the quit message.
bool CreateEmailDatabase(const std::wstring& dataFolder);

// Merges the results of a sort: addresses (lower-cased) not yet stored are
// inserted with the tag and the current local time. On success the saved
// count is the number of rows inserted and the rows are emptied; on failure
// nothing is stored, the rows are kept and the count is 0.
bool SaveEmails(std::vector<STRUCT_RESULT_ROW>& rows, int& savedCount, const std::string& tag);
bool DeleteEmails(const std::vector<int>& rowIds);
// Stores the address as given (no lower-casing); false also when another
// row already holds it.
bool EditEmail(int rowId, const std::wstring& address);
// The same, telling a refused duplicate (the unique index on the address)
// from any other failure.
enum class EditResult { saved, duplicate, failed };
EditResult EditEmailAddress(int rowId, const std::wstring& address);
bool TagEmails(const std::vector<int>& rowIds, const std::string& tag);

// Why the last save, delete, tag or edit failed, for a message that names
// the file: the SQLite code and the system's error number of that moment.
struct STORE_FAILURE {
    int code = 0;
    int systemError = 0;
};
STORE_FAILURE LastStoreFailure();
// In words: "the disk is full", "the file system is read-only",
// "permission denied", or the system's own text.
std::wstring DescribeStoreFailure(const STORE_FAILURE& failure);
// "<what> \"<file>\": <reason>." with the last failure, e.g. what =
// "The emails could not be saved to the email database".
std::wstring StoreFailureText(const wchar_t* what);

// The browser's filter; empty texts are not used. Keywords are separated by
// ',' and each matches anywhere in the address or the MX host list.
struct EMAIL_FILTER {
    std::string tag;
    std::string keywords;
    std::string group;    // provider group name
    std::string fromTime; // "%Y-%m-%d 00:00:00"
    std::string toTime;   // "%Y-%m-%d 23:59:59"
};

// Appends one page of rows to g_BrowserRows and posts WM_BROWSE_ROWS_READY;
// with recount set, also counts the matches, clears recount, updates total,
// page count and page, and posts WM_BROWSE_RECOUNTED. Only a recounting
// browse resets g_nBrowseTotal. False when the database could not be locked
// or opened, or a query failed.
bool BrowseEmails(int rowsPerPage, int& page, int& total, int& pageCount, bool& recount, const std::string& tag,
                  const std::string& keywords, const std::string& group, const std::string& fromTime,
                  const std::string& toTime);

// Learns where the pages of the unfiltered browse start, so that a page
// asked for later is found without a walk; gives up when stop is set. Run
// by the browser's load thread between loads; shows nothing.
void LearnBrowsePages(const std::atomic<bool>& stop);

// The WHERE tail of a browse (" and ..." clauses with '?' parameters) and its
// values in parameter order.
void BuildBrowseFilter(const EMAIL_FILTER& filter, std::string& clauses, std::vector<std::string>& values);
