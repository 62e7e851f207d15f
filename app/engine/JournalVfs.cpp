/*
 * Wraps SQLite's default file system so that a main rollback journal gets a write buffer in front
 * of its real file. Open builds that pair inside the memory SQLite supplies and hands other kinds
 * of file straight to the base. Write gathers adjoining bytes, and the calls that depend on the
 * file's contents or size go through Flush first, while the lock and device queries pass straight
 * on. RegisterJournalVfs has to succeed before a connection can open under the layer's name.
 */
#include "JournalVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>

const char kJournalVfsName[] = "lumbr-journal";

namespace {

// Large enough to turn a page's three writes into a small fraction of one,
// and below the largest single write the base file system accepts (it masks
// the length to 17 bits).
constexpr int kBufferSize = 1 << 16;

// SQLite keeps a pointer to this object once it is registered, so it must have static lifetime.
sqlite3_vfs g_Vfs;
sqlite3_vfs* g_pBase = nullptr;

// A journal file: our methods in front, the base file system's file behind.
struct JOURNAL_FILE {
    sqlite3_file m_base; // must come first
    // Points into the same allocation, RealOffset() bytes in, so it is closed but never freed by
    // itself.
    sqlite3_file* m_pReal;
    char* m_pBuffer;
    sqlite3_int64 m_nStart; // file offset of the buffer's first byte
    int m_nUsed;
};

// The buffer counts as empty even after a failed write: the error goes to the call that caused the
// flush, and the bytes are not tried again.
int Flush(JOURNAL_FILE* file)
{
    if (file->m_nUsed == 0)
        return SQLITE_OK;
    const int rc = file->m_pReal->pMethods->xWrite(file->m_pReal, file->m_pBuffer, file->m_nUsed, file->m_nStart);
    file->m_nUsed = 0;
    return rc;
}

// The real file is closed and the buffer freed even when the flush fails; the flush's error then
// takes precedence over the result of closing.
int Close(sqlite3_file* f)
{
    auto* file = reinterpret_cast<JOURNAL_FILE*>(f);
    const int flushed = Flush(file);
    const int rc = file->m_pReal->pMethods->xClose(file->m_pReal);
    sqlite3_free(file->m_pBuffer);
    file->m_pBuffer = nullptr;
    return flushed != SQLITE_OK ? flushed : rc;
}

int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset)
{
    auto* file = reinterpret_cast<JOURNAL_FILE*>(f);
    const int rc = Flush(file);
    return rc != SQLITE_OK ? rc : file->m_pReal->pMethods->xRead(file->m_pReal, data, amount, offset);
}

int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    auto* file = reinterpret_cast<JOURNAL_FILE*>(f);
    // Only writes that continue the gathered bytes are gathered.
    const bool follows = file->m_nUsed > 0 && offset == file->m_nStart + file->m_nUsed;
    // With 4096-byte pages a record takes 4 + 4096 + 4 = 4104 bytes. From an empty buffer, 15
    // records and the next page number make 61564 bytes; the next page would make 65660, above
    // 65536, so the buffer is flushed and that page starts the new one.
    if (file->m_pBuffer && follows && file->m_nUsed + amount <= kBufferSize) {
        std::memcpy(file->m_pBuffer + file->m_nUsed, data, static_cast<std::size_t>(amount));
        file->m_nUsed += amount;
        return SQLITE_OK;
    }
    int rc = Flush(file);
    if (rc != SQLITE_OK)
        return rc;
    // A write that fills the buffer by itself skips it. The flush above keeps the order of writes,
    // and the copy below is certain to fit.
    if (!file->m_pBuffer || amount >= kBufferSize)
        return file->m_pReal->pMethods->xWrite(file->m_pReal, data, amount, offset);
    std::memcpy(file->m_pBuffer, data, static_cast<std::size_t>(amount));
    file->m_nStart = offset;
    file->m_nUsed = amount;
    return SQLITE_OK;
}

int Truncate(sqlite3_file* f, sqlite3_int64 size)
{
    auto* file = reinterpret_cast<JOURNAL_FILE*>(f);
    const int rc = Flush(file);
    return rc != SQLITE_OK ? rc : file->m_pReal->pMethods->xTruncate(file->m_pReal, size);
}

int Sync(sqlite3_file* f, int flags)
{
    auto* file = reinterpret_cast<JOURNAL_FILE*>(f);
    const int rc = Flush(file);
    return rc != SQLITE_OK ? rc : file->m_pReal->pMethods->xSync(file->m_pReal, flags);
}

int FileSize(sqlite3_file* f, sqlite3_int64* size)
{
    auto* file = reinterpret_cast<JOURNAL_FILE*>(f);
    const int rc = Flush(file);
    return rc != SQLITE_OK ? rc : file->m_pReal->pMethods->xFileSize(file->m_pReal, size);
}

int Lock(sqlite3_file* f, int level)
{
    auto* real = reinterpret_cast<JOURNAL_FILE*>(f)->m_pReal;
    return real->pMethods->xLock(real, level);
}

int Unlock(sqlite3_file* f, int level)
{
    auto* real = reinterpret_cast<JOURNAL_FILE*>(f)->m_pReal;
    return real->pMethods->xUnlock(real, level);
}

int CheckReservedLock(sqlite3_file* f, int* result)
{
    auto* real = reinterpret_cast<JOURNAL_FILE*>(f)->m_pReal;
    return real->pMethods->xCheckReservedLock(real, result);
}

int FileControl(sqlite3_file* f, int op, void* arg)
{
    auto* file = reinterpret_cast<JOURNAL_FILE*>(f);
    const int rc = Flush(file);
    return rc != SQLITE_OK ? rc : file->m_pReal->pMethods->xFileControl(file->m_pReal, op, arg);
}

int SectorSize(sqlite3_file* f)
{
    auto* real = reinterpret_cast<JOURNAL_FILE*>(f)->m_pReal;
    return real->pMethods->xSectorSize(real);
}

int DeviceCharacteristics(sqlite3_file* f)
{
    auto* real = reinterpret_cast<JOURNAL_FILE*>(f)->m_pReal;
    return real->pMethods->xDeviceCharacteristics(real);
}

// Version 1: a journal needs neither shared memory nor memory mapping.
const sqlite3_io_methods kJournalMethods = {
    1,           Close,      Read,       Write,      Truncate, Sync,    FileSize, Lock,    Unlock,
    CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr,
    nullptr,     nullptr,
};

// Rounds up to a multiple of 8 to keep the real file's structure aligned: 36 would become 40, and
// 40 stays 40. Open and the registered file size must both use this value.
int RealOffset()
{
    return static_cast<int>((sizeof(JOURNAL_FILE) + 7) & ~static_cast<std::size_t>(7));
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    // Everything but the main rollback journal is the base file system's own.
    if (!(flags & SQLITE_OPEN_MAIN_JOURNAL))
        return g_pBase->xOpen(g_pBase, name, f, flags, outFlags);
    auto* file = reinterpret_cast<JOURNAL_FILE*>(f);
    std::memset(file, 0, sizeof *file);
    file->m_pReal = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + RealOffset());
    const int rc = g_pBase->xOpen(g_pBase, name, file->m_pReal, flags, outFlags);
    if (rc != SQLITE_OK)
        return rc;
    // Without a buffer every write goes straight through.
    file->m_pBuffer = static_cast<char*>(sqlite3_malloc(kBufferSize));
    // Set only after the base open succeeded, because SQLite calls xClose on any file whose method
    // table is not null, even when opening it failed.
    file->m_base.pMethods = &kJournalMethods;
    return SQLITE_OK;
}

} // namespace

bool RegisterJournalVfs()
{
    static std::once_flag once;
    static bool registered = false;
    std::call_once(once, [] {
        g_pBase = sqlite3_vfs_find(nullptr);
        if (!g_pBase)
            return;
        g_Vfs = *g_pBase;
        g_Vfs.zName = kJournalVfsName;
        g_Vfs.pNext = nullptr;
        // SQLite allocates this many bytes per file, so it must cover our structure and the base's
        // behind it.
        g_Vfs.szOsFile = RealOffset() + g_pBase->szOsFile;
        g_Vfs.xOpen = Open;
        registered = sqlite3_vfs_register(&g_Vfs, 0) == SQLITE_OK;
    });
    return registered;
}
