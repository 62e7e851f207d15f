#include "SettingsStore.h"

#include "AppMessageBox.h"
#include "Database_sqlite3.h"
#include "SqlStatement.h"
#include "SyncLock.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <mutex>

#include <sys/stat.h>

namespace {

CYDatabase_sqlite3 g_SettingsDatabase;

std::mutex& PathLock()
{
    static std::mutex lock;
    return lock;
}

std::string& PathText()
{
    static std::string path;
    return path;
}

// The file the kept connection was opened on.
struct SETTINGS_FILE_ID {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};
SETTINGS_FILE_ID g_SettingsOpenId;

// Called with the database's critical section held. The connection is kept
// between operations (opening reads the file's schema each time); a file
// replaced or removed since, or another path, gets a new one, and a kept one
// is checked as a new one would be.
bool OpenSettings()
{
    const std::string path = GetSettingsFilePath();
    struct stat info {};
    const bool exists = !path.empty() && ::stat(path.c_str(), &info) == 0;
    if (g_SettingsDatabase.IsOpen() &&
        (!exists || g_SettingsDatabase.GetPath() != path ||
         g_SettingsOpenId.device != static_cast<std::uint64_t>(info.st_dev) ||
         g_SettingsOpenId.inode != static_cast<std::uint64_t>(info.st_ino)))
        g_SettingsDatabase.Close();
    bool ready;
    if (g_SettingsDatabase.IsOpen()) {
        ready = g_SettingsDatabase.Verify();
    } else {
        ready = !path.empty() && g_SettingsDatabase.Open(path) && ::stat(path.c_str(), &info) == 0;
        g_SettingsOpenId = SETTINGS_FILE_ID{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    }
    if (!ready) {
        g_SettingsDatabase.Close();
        VIZOShowAppMessageBox(L"The main data file is destroyed, please reinstall the application!");
        return false;
    }
    return true;
}

} // namespace

std::wstring SettingsPath(const std::wstring& dataFolder)
{
    return dataFolder + L"/m.dll";
}

void SetSettingsFilePath(const std::string& path)
{
    std::lock_guard<std::mutex> guard(PathLock());
    PathText() = path;
}

std::string GetSettingsFilePath()
{
    std::lock_guard<std::mutex> guard(PathLock());
    return PathText();
}

// The object's critical section spans each use of the one connection.
bool SetSetting(int id, const std::string& value)
{
    CSyncLock lock(g_SettingsDatabase.GetCriticalSection());
    if (!OpenSettings())
        return false;
    bool ok = false;
    {
        int count = -1;
        {
            CSqlStatement query("select count(*) from cfg where id=?1", g_SettingsDatabase.GetConnection());
            if (query.IsPrepared()) {
                query.Bind(1, static_cast<std::int64_t>(id));
                count = query.NextRow() ? sqlite3_column_int(query.GetHandle(), 0) : 0;
            }
        }
        if (count >= 0) {
            const bool insert = count < 1;
            CSqlStatement write(insert ? "insert into cfg(id,val) values(?1,?2)" : "update cfg set val=?2 where id=?1",
                                g_SettingsDatabase.GetConnection());
            write.Bind(1, static_cast<std::int64_t>(id));
            write.Bind(2, value);
            ok = write.Execute();
        }
        // The caller goes on without the value; the log says it was lost.
        if (!ok)
            std::fprintf(stderr, "lumbr: setting %d not stored in %s: %s\n", id, GetSettingsFilePath().c_str(),
                         sqlite3_errmsg(g_SettingsDatabase.GetHandle()));
    }
    return ok;
}

std::string GetSetting(int id)
{
    CSyncLock lock(g_SettingsDatabase.GetCriticalSection());
    std::string value;
    if (!OpenSettings())
        return value;
    {
        CSqlStatement query("select val from cfg where id=?1", g_SettingsDatabase.GetConnection());
        if (query.IsPrepared()) {
            query.Bind(1, static_cast<std::int64_t>(id));
            if (query.NextRow())
                query.GetTextAt(0, value);
        }
    }
    return value;
}

void CloseSettingsConnection()
{
    CSyncLock lock(g_SettingsDatabase.GetCriticalSection());
    g_SettingsDatabase.Close();
}
