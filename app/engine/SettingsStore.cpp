#include "SettingsStore.h"

#include "AppMessageBox.h"
#include "Database_sqlite3.h"
#include "SqlStatement.h"
#include "SyncLock.h"

#include <sqlite3.h>

#include <cstdio>
#include <mutex>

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

bool OpenSettings()
{
    const std::string path = GetSettingsFilePath();
    if (path.empty() || !g_SettingsDatabase.Open(path)) {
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

// The object's critical section spans open, work and close, so that two
// threads never share the one connection.
bool SetSetting(int id, const std::string& value)
{
    CSyncLock lock(g_SettingsDatabase.GetCriticalSection());
    if (!OpenSettings())
        return false;
    bool ok = false;
    {
        int count = -1;
        {
            CSqlStatement query("select count(*) from cfg where id=?1", g_SettingsDatabase.GetHandle());
            if (query.IsPrepared()) {
                query.Bind(1, static_cast<std::int64_t>(id));
                count = query.NextRow() ? sqlite3_column_int(query.GetHandle(), 0) : 0;
            }
        }
        if (count >= 0) {
            const bool insert = count < 1;
            CSqlStatement write(insert ? "insert into cfg(id,val) values(?1,?2)" : "update cfg set val=?2 where id=?1",
                                g_SettingsDatabase.GetHandle());
            write.Bind(1, static_cast<std::int64_t>(id));
            write.Bind(2, value);
            ok = write.Execute();
        }
        // The caller goes on without the value; the log says it was lost.
        if (!ok)
            std::fprintf(stderr, "lumbr: setting %d not stored in %s: %s\n", id, GetSettingsFilePath().c_str(),
                         sqlite3_errmsg(g_SettingsDatabase.GetHandle()));
    }
    g_SettingsDatabase.Close();
    return ok;
}

std::string GetSetting(int id)
{
    CSyncLock lock(g_SettingsDatabase.GetCriticalSection());
    std::string value;
    if (!OpenSettings())
        return value;
    {
        CSqlStatement query("select val from cfg where id=?1", g_SettingsDatabase.GetHandle());
        if (query.IsPrepared()) {
            query.Bind(1, static_cast<std::int64_t>(id));
            if (query.NextRow())
                query.GetTextAt(0, value);
        }
    }
    g_SettingsDatabase.Close();
    return value;
}
