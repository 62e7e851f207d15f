#include "Database_sqlite3.h"

#include "PrivateFiles.h"

#include "AppMessageBox.h"
#include "JournalVfs.h"
#include "SqlStatement.h"
#include "SyncLock.h"
#include "TextUtils.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>

CYDatabase_sqlite3::CYDatabase_sqlite3()
{
    InitializeCriticalSection(&m_cs);
}

CYDatabase_sqlite3::~CYDatabase_sqlite3()
{
    m_db.Close();
    DeleteCriticalSection(&m_cs);
}

bool CYDatabase_sqlite3::Open(const std::string& path)
{
    m_strPath = path;
    m_nOpenError = SQLITE_OK;
    sqlite3* db = nullptr;
    // SQLite would create a missing file readable by everyone; the data is
    // the user's alone. Its journals take the file's mode.
    if (!path.empty() && path[0] != ':' && path.rfind("file:", 0) != 0)
        MakePrivateFile(path);
    // One thread at a time uses a connection (the owner's lock says which),
    // so SQLite's own per-call locking is not needed.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             RegisterJournalVfs() ? kJournalVfsName : nullptr);
    m_db.Attach(db);
    if (db) {
        RegisterCollations(db);
        sqlite3_busy_timeout(db, kDatabaseBusyTimeoutMs);
    }
    // SQLite reads a file only at its first statement. Read the schema now, so
    // that a damaged or foreign file is refused before anything is written.
    if (rc != SQLITE_OK || !Verify()) {
        if (rc != SQLITE_OK)
            m_nOpenError = rc;
        m_db.Close();
        return false;
    }
    return true;
}

bool CYDatabase_sqlite3::Verify()
{
    // Kept prepared: every operation of a kept connection verifies it.
    sqlite3_stmt* probe = m_db.TakeStatement("select count(*) from sqlite_master");
    int rc = probe ? sqlite3_step(probe) : sqlite3_errcode(m_db.GetHandle());
    m_db.GiveStatement(probe);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE || (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED)
        return true;
    m_nOpenError = rc;
    return false;
}

void CYDatabase_sqlite3::Close()
{
    m_db.Close();
}

bool CYDatabase_sqlite3::Exec(const std::string& sql, bool showError)
{
    bool ok;
    {
        CSyncLock lock(m_cs);
        ok = m_db.Exec(sql);
    }
    if (!ok && showError) {
        std::wstring wide;
        Utf8ToWide(sql.c_str(), wide);
        VIZOShowAppMessageBox((L"SQL ERROR2: " + wide).c_str());
    }
    return ok;
}

std::unique_ptr<CSqlStatement> CYDatabase_sqlite3::Prepare(const char* sql)
{
    if (!sql)
        return nullptr;
    auto statement = std::make_unique<CSqlStatement>(sql, m_db.GetHandle());
    if (!statement->IsPrepared())
        return nullptr;
    return statement;
}

int CYDatabase_sqlite3::QueryInt(const std::string& sql, const std::vector<std::string>& params)
{
    CSyncLock lock(m_cs);
    CSqlStatement statement(sql, m_db);
    if (!statement.IsPrepared())
        return -1;
    for (std::size_t i = 0; i < params.size(); ++i)
        statement.Bind(static_cast<int>(i + 1), params[i]);
    if (!statement.NextRow())
        return 0;
    return sqlite3_column_int(statement.GetHandle(), 0);
}

// Numbers are read in the "C" locale whatever the process's locale is.
static locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// At most the first 19 bytes of an operand count, as the stored values are
// short decimal texts.
static double ReadDouble(const void* data, int length)
{
    char buffer[20] = {};
    std::memcpy(buffer, data, static_cast<std::size_t>(std::clamp(length, 0, 19)));
    return strtod_l(buffer, nullptr, CLocale());
}

int CompareSortDouble(const void* a, int lengthA, const void* b, int lengthB)
{
    // Thousandths decide, so values closer than 0.001 compare equal.
    const double difference = std::trunc(ReadDouble(a, lengthA) * 1000.0 - ReadDouble(b, lengthB) * 1000.0);
    if (std::isnan(difference))
        return 0;
    if (difference >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (difference <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(difference);
}

int CompareSortPinyin(const void* a, int lengthA, const void* b, int lengthB)
{
    // Byte order: UTF-8 bytes sort by code point.
    const int common = std::min(lengthA, lengthB);
    const int result = common > 0 ? std::memcmp(a, b, static_cast<std::size_t>(common)) : 0;
    if (result != 0)
        return result;
    return lengthA < lengthB ? -1 : (lengthA > lengthB ? 1 : 0);
}

static int SortDoubleCallback(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return CompareSortDouble(a, lengthA, b, lengthB);
}

static int SortPinyinCallback(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return CompareSortPinyin(a, lengthA, b, lengthB);
}

void RegisterCollations(sqlite3* db)
{
    sqlite3_create_collation_v2(db, "sort_pinyin", SQLITE_UTF8, nullptr, SortPinyinCallback, nullptr);
    sqlite3_create_collation_v2(db, "sort_double", SQLITE_UTF8, nullptr, SortDoubleCallback, nullptr);
}
