/*
 * Backs the global, local and process heap calls with malloc blocks that one table records by
 * handle. Allocation and resizing run through Alloc and ReAlloc; locking, sizing and release look
 * the handle up first, so an unknown one is refused with ERROR_INVALID_HANDLE. Because the
 * families share the table, a block obtained through one can be resized or freed through another.
 * The table's mutex guards both the map and the records it points to.
 */
#include "GlobalMemory.h"

#include "Kernel.h"
#include "LargeBlock.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <mutex>

namespace {

// Owned by the table from Alloc until GlobalFree. size is the byte count asked for, so an empty
// block has size 0 although one byte was allocated. locks rises only for moveable blocks.
struct GlobalBlock {
    void* data = nullptr;
    SIZE_T size = 0;
    UINT locks = 0;
    bool moveable = false;
};

// Handle -> block. A fixed block's handle is its data address; a moveable
// block's handle is the address of its record (never handed out as data).
struct Table {
    std::mutex lock;
    // Hashed: a shell list keeps one block per row, tens of thousands.
    std::unordered_map<const void*, GlobalBlock*> blocks;
};

Table& TheTable()
{
    static Table* table = new Table; // used until the very end of the process
    return *table;
}

// The caller must hold t.lock and keep it while using the record, because GlobalFree on another
// thread deletes records once they are out of the table.
GlobalBlock* FindBlockLocked(Table& t, const void* handle)
{
    auto it = t.blocks.find(handle);
    return it == t.blocks.end() ? nullptr : it->second;
}

void* Allocate(SIZE_T bytes, bool zero)
{
    // Zero-sized blocks still get a distinct address.
    void* p = zero ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
    // Clipboard blocks run to tens of megabytes: fault them in large pages.
    if (p && !zero)
        PlatformAdviseLargeBlock(p, bytes);
    return p;
}

HGLOBAL Alloc(UINT flags, SIZE_T bytes)
{
    void* data = Allocate(bytes, flags & GMEM_ZEROINIT);
    if (!data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto* block = new GlobalBlock{data, bytes, 0, (flags & GMEM_MOVEABLE) != 0};
    // A moveable block needs a handle that survives realloc, so its record's address serves; a
    // fixed block's handle must be usable as a pointer at once.
    const void* handle = block->moveable ? static_cast<const void*>(block) : data;
    Table& t = TheTable();
    std::lock_guard<std::mutex> g(t.lock);
    t.blocks[handle] = block;
    return const_cast<void*>(handle);
}

HGLOBAL ReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> g(t.lock);
    GlobalBlock* block = FindBlockLocked(t, memory);
    // Changing a block's attributes is not supported: GMEM_MODIFY on a known block gives
    // ERROR_INVALID_PARAMETER.
    if (!block || (flags & GMEM_MODIFY)) {
        SetLastError(block ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A fixed block changes address, so only when allowed to move.
    if (!block->moveable && !(flags & GMEM_MOVEABLE) && bytes > block->size) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // When realloc fails it leaves the old data in place, so the record and the caller's handle
    // stay valid.
    void* data = std::realloc(block->data, bytes ? bytes : 1);
    if (!data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (bytes > block->size)
        PlatformAdviseLargeBlock(data, bytes);
    // block->size still holds the old size here and must not be updated earlier: growing from 10
    // to 16 bytes clears bytes 10 to 15.
    if ((flags & GMEM_ZEROINIT) && bytes > block->size)
        std::memset(static_cast<char*>(data) + block->size, 0, bytes - block->size);
    block->data = data;
    block->size = bytes;
    if (block->moveable)
        return memory;
    // Erase before inserting: if realloc kept the address, both keys are equal and the opposite
    // order would drop the block from the table.
    t.blocks.erase(memory);
    t.blocks[data] = block;
    return data;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes)
{
    return Alloc(flags, bytes);
}

HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags)
{
    return ReAlloc(memory, bytes, flags);
}

LPVOID GlobalLock(HGLOBAL memory)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> g(t.lock);
    GlobalBlock* block = FindBlockLocked(t, memory);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Fixed blocks are not counted, so unlocking one returns FALSE.
    if (block->moveable)
        ++block->locks;
    return block->data;
}

BOOL GlobalUnlock(HGLOBAL memory)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> g(t.lock);
    GlobalBlock* block = FindBlockLocked(t, memory);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (block->locks > 0)
        --block->locks;
    // FALSE also means failure, so the last error is reset to let callers tell "no locks left"
    // from an unknown handle.
    SetLastError(ERROR_SUCCESS);
    return block->locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL memory)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> g(t.lock);
    GlobalBlock* block = FindBlockLocked(t, memory);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return block->size;
}

HGLOBAL GlobalFree(HGLOBAL memory)
{
    if (!memory)
        return nullptr;
    GlobalBlock* block;
    {
        Table& t = TheTable();
        std::lock_guard<std::mutex> g(t.lock);
        block = FindBlockLocked(t, memory);
        if (!block) {
            SetLastError(ERROR_INVALID_HANDLE);
            return memory;
        }
        // Once the entry is gone no other call can reach the record, so the memory is released
        // outside the lock. An outstanding lock count does not prevent this.
        t.blocks.erase(memory);
    }
    std::free(block->data);
    delete block;
    return nullptr;
}

HGLOBAL GlobalHandle(LPCVOID address)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> g(t.lock);
    // Scans the whole table, and matches only the start of a block's data, not an address inside
    // it.
    for (const auto& [handle, block] : t.blocks) {
        if (block->data == address)
            return const_cast<void*>(handle);
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

// The LMEM_ flags have the same values as their GMEM_ counterparts, so they pass through
// unchanged.
HLOCAL LocalAlloc(UINT flags, SIZE_T bytes)
{
    return Alloc(flags, bytes);
}

HLOCAL LocalReAlloc(HLOCAL memory, SIZE_T bytes, UINT flags)
{
    return ReAlloc(memory, bytes, flags);
}

LPVOID LocalLock(HLOCAL memory)
{
    return GlobalLock(memory);
}

BOOL LocalUnlock(HLOCAL memory)
{
    return GlobalUnlock(memory);
}

SIZE_T LocalSize(HLOCAL memory)
{
    return GlobalSize(memory);
}

HLOCAL LocalFree(HLOCAL memory)
{
    return GlobalFree(memory);
}

HANDLE GetProcessHeap()
{
    // Only the address matters: it is a unique, non-null token that the heap calls compare
    // against.
    static int heap;
    return &heap;
}

LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes)
{
    if (heap != GetProcessHeap()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return Alloc((flags & HEAP_ZERO_MEMORY) ? GMEM_ZEROINIT : 0, bytes);
}

LPVOID HeapReAlloc(HANDLE heap, DWORD flags, LPVOID memory, SIZE_T bytes)
{
    if (heap != GetProcessHeap()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Heap blocks are fixed, so without GMEM_MOVEABLE ReAlloc would refuse to grow them. The
    // caller must use the returned address from then on.
    return ReAlloc(memory, bytes, GMEM_MOVEABLE | ((flags & HEAP_ZERO_MEMORY) ? GMEM_ZEROINIT : 0));
}

BOOL HeapFree(HANDLE heap, DWORD, LPVOID memory)
{
    if (heap != GetProcessHeap()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return GlobalFree(memory) == nullptr ? TRUE : FALSE;
}

SIZE_T HeapSize(HANDLE heap, DWORD, LPCVOID memory)
{
    if (heap != GetProcessHeap())
        return static_cast<SIZE_T>(-1);
    SIZE_T size = GlobalSize(const_cast<LPVOID>(memory));
    // A zero-sized block reports 0, while a null address reports -1.
    return size || memory ? size : static_cast<SIZE_T>(-1);
}
