// An SQLite file system that keeps every file in this process's memory, made
// the default for entries that drive a store through its own open path. The
// store still opens, journals, syncs and locks as on disk (its own journal
// layer sits in front of whatever the default is when it first opens), but
// none of it is a system call: on this machine the thousand calls an input
// made cost more than the store's own work. Files live by name until
// deleted or FuzzMemoryVfsClear(); locks behave as between the connections
// of one process on a real file.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Not counted as coverage: the fuzzer is to follow the store, not this.
#if defined(__clang__)
#define LUMBR_FUZZ_VFS_FN inline __attribute__((no_sanitize("coverage")))
#else
#define LUMBR_FUZZ_VFS_FN inline
#endif

namespace fuzz_memory_vfs {

struct Handle;

struct File {
    std::vector<unsigned char> bytes;
    int shared = 0;               // handles at SHARED or above
    Handle* reserved = nullptr;   // the one at RESERVED or above
    bool pending = false;         // a writer waits for readers to leave
    bool exclusive = false;
};

struct Handle {
    sqlite3_file base; // must come first
    std::shared_ptr<File>* slot;
    int level;
};

LUMBR_FUZZ_VFS_FN std::map<std::string, std::shared_ptr<File>>& Files()
{
    static std::map<std::string, std::shared_ptr<File>> files;
    return files;
}

LUMBR_FUZZ_VFS_FN sqlite3_vfs*& Base()
{
    static sqlite3_vfs* base = nullptr;
    return base;
}

LUMBR_FUZZ_VFS_FN File& Of(sqlite3_file* f) { return **reinterpret_cast<Handle*>(f)->slot; }

LUMBR_FUZZ_VFS_FN int Close(sqlite3_file* f)
{
    auto* h = reinterpret_cast<Handle*>(f);
    File& file = **h->slot;
    if (file.reserved == h) {
        file.reserved = nullptr;
        file.pending = file.exclusive = false;
    }
    if (h->level >= SQLITE_LOCK_SHARED) --file.shared;
    delete h->slot;
    h->slot = nullptr;
    return SQLITE_OK;
}

LUMBR_FUZZ_VFS_FN int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset)
{
    const std::vector<unsigned char>& bytes = Of(f).bytes;
    const auto at = static_cast<std::size_t>(offset);
    const std::size_t have = at < bytes.size() ? std::min(bytes.size() - at, static_cast<std::size_t>(amount)) : 0;
    if (have) std::memcpy(out, bytes.data() + at, have);
    if (have == static_cast<std::size_t>(amount)) return SQLITE_OK;
    std::memset(static_cast<unsigned char*>(out) + have, 0, static_cast<std::size_t>(amount) - have);
    return SQLITE_IOERR_SHORT_READ;
}

LUMBR_FUZZ_VFS_FN int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    std::vector<unsigned char>& bytes = Of(f).bytes;
    const auto end = static_cast<std::size_t>(offset) + static_cast<std::size_t>(amount);
    if (bytes.size() < end) bytes.resize(end);
    std::memcpy(bytes.data() + offset, data, static_cast<std::size_t>(amount));
    return SQLITE_OK;
}

LUMBR_FUZZ_VFS_FN int Truncate(sqlite3_file* f, sqlite3_int64 size)
{
    std::vector<unsigned char>& bytes = Of(f).bytes;
    if (static_cast<std::size_t>(size) < bytes.size()) bytes.resize(static_cast<std::size_t>(size));
    return SQLITE_OK;
}

LUMBR_FUZZ_VFS_FN int Sync(sqlite3_file*, int) { return SQLITE_OK; }

LUMBR_FUZZ_VFS_FN int FileSize(sqlite3_file* f, sqlite3_int64* size)
{
    *size = static_cast<sqlite3_int64>(Of(f).bytes.size());
    return SQLITE_OK;
}

LUMBR_FUZZ_VFS_FN int Lock(sqlite3_file* f, int level)
{
    auto* h = reinterpret_cast<Handle*>(f);
    File& file = **h->slot;
    if (h->level >= level) return SQLITE_OK;
    if (level == SQLITE_LOCK_SHARED) {
        if (file.pending || file.exclusive) return SQLITE_BUSY;
        ++file.shared;
    } else if (level == SQLITE_LOCK_RESERVED) {
        if (file.reserved != nullptr) return SQLITE_BUSY;
        file.reserved = h;
    } else {
        // EXCLUSIVE, through PENDING: no new readers from now on.
        if (file.reserved != nullptr && file.reserved != h) return SQLITE_BUSY;
        file.reserved = h;
        file.pending = true;
        if (file.shared > 1) {
            h->level = SQLITE_LOCK_PENDING;
            return SQLITE_BUSY;
        }
        file.exclusive = true;
    }
    h->level = level;
    return SQLITE_OK;
}

LUMBR_FUZZ_VFS_FN int Unlock(sqlite3_file* f, int level)
{
    auto* h = reinterpret_cast<Handle*>(f);
    File& file = **h->slot;
    if (h->level <= level) return SQLITE_OK;
    if (h->level > SQLITE_LOCK_SHARED && file.reserved == h) {
        file.reserved = nullptr;
        file.pending = file.exclusive = false;
    }
    if (level == SQLITE_LOCK_NONE && h->level >= SQLITE_LOCK_SHARED) --file.shared;
    h->level = level;
    return SQLITE_OK;
}

LUMBR_FUZZ_VFS_FN int CheckReservedLock(sqlite3_file* f, int* out)
{
    *out = Of(f).reserved != nullptr;
    return SQLITE_OK;
}

LUMBR_FUZZ_VFS_FN int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
LUMBR_FUZZ_VFS_FN int SectorSize(sqlite3_file*) { return 4096; }
LUMBR_FUZZ_VFS_FN int DeviceCharacteristics(sqlite3_file*) { return SQLITE_IOCAP_POWERSAFE_OVERWRITE; }

inline const sqlite3_io_methods kMethods = {
    1,    Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
    DeviceCharacteristics};

LUMBR_FUZZ_VFS_FN int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* h = reinterpret_cast<Handle*>(f);
    h->base.pMethods = nullptr;
    std::shared_ptr<File> file;
    if (name == nullptr) {
        file = std::make_shared<File>(); // a temporary file: nobody else names it
    } else {
        auto it = Files().find(name);
        if (it != Files().end()) {
            if ((flags & SQLITE_OPEN_EXCLUSIVE) && (flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
            file = it->second;
        } else {
            if (!(flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
            file = Files()[name] = std::make_shared<File>();
        }
    }
    h->slot = new std::shared_ptr<File>(std::move(file));
    h->level = SQLITE_LOCK_NONE;
    h->base.pMethods = &kMethods;
    if (outFlags) *outFlags = flags;
    return SQLITE_OK;
}

LUMBR_FUZZ_VFS_FN int Delete(sqlite3_vfs*, const char* name, int)
{
    Files().erase(name);
    return SQLITE_OK;
}

LUMBR_FUZZ_VFS_FN int Access(sqlite3_vfs*, const char* name, int flags, int* out)
{
    auto it = Files().find(name);
    // As the system's file system answers: an empty journal is no journal.
    *out = it != Files().end() && (flags != SQLITE_ACCESS_EXISTS || !it->second->bytes.empty());
    return SQLITE_OK;
}

LUMBR_FUZZ_VFS_FN int FullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    sqlite3_snprintf(size, out, "%s", name);
    return SQLITE_OK;
}

LUMBR_FUZZ_VFS_FN int Randomness(sqlite3_vfs*, int n, char* out) { return Base()->xRandomness(Base(), n, out); }
LUMBR_FUZZ_VFS_FN int Sleep(sqlite3_vfs*, int us) { return Base()->xSleep(Base(), us); }
LUMBR_FUZZ_VFS_FN int CurrentTime(sqlite3_vfs*, double* out) { return Base()->xCurrentTime(Base(), out); }
LUMBR_FUZZ_VFS_FN int GetLastError(sqlite3_vfs*, int, char*) { return 0; }
LUMBR_FUZZ_VFS_FN int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return Base()->xCurrentTimeInt64(Base(), out); }

} // namespace fuzz_memory_vfs

// Makes the memory file system SQLite's default; false when it cannot.
LUMBR_FUZZ_VFS_FN bool FuzzMemoryVfsInstall()
{
    using namespace fuzz_memory_vfs;
    static sqlite3_vfs vfs;
    if (Base() != nullptr) return true;
    // Made now, so that it outlives what the caller registers with atexit.
    (void)Files();
    Base() = sqlite3_vfs_find(nullptr);
    if (Base() == nullptr) return false;
    vfs.iVersion = 2;
    vfs.szOsFile = sizeof(Handle);
    vfs.mxPathname = Base()->mxPathname;
    vfs.zName = "lumbr-fuzz-memory";
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
}

// A file's whole content, as a reader of the file system would see it.
LUMBR_FUZZ_VFS_FN void FuzzMemoryVfsWrite(const std::string& name, const void* data, std::size_t size)
{
    auto& file = fuzz_memory_vfs::Files()[name];
    if (!file) file = std::make_shared<fuzz_memory_vfs::File>();
    const auto* bytes = static_cast<const unsigned char*>(data);
    file->bytes.assign(bytes, bytes + size);
}

LUMBR_FUZZ_VFS_FN bool FuzzMemoryVfsExists(const std::string& name)
{
    return fuzz_memory_vfs::Files().count(name) != 0;
}

// Forgets every file (open handles keep theirs until closed).
LUMBR_FUZZ_VFS_FN void FuzzMemoryVfsClear() { fuzz_memory_vfs::Files().clear(); }
