// The addresses waiting for a lookup, shared between threads: an ordered map
// from address to its import record, with the operations of the engine's
// synchronised map. A list of millions of addresses is held compactly: the
// extractor hands over whole sorted runs of plain addresses (record = the
// address and three empty texts), kept packed back to back, one byte per
// address beside its text; entries set one by one live in an ordinary map.
// Every operation holds the container's critical section.
#pragma once

#include "BigBlockAllocator.h"
#include "EngineRecords.h"
#include "SyncLock.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Sorted, distinct addresses packed back to back, each ended by a zero
// byte (no address holds one): one byte per address beside its text, where
// a table of ends would take four. Lookups search the bytes themselves.
class CAddressRun {
public:
    // Bytes a writer may store past an address and its end mark (see Tail).
    static constexpr std::size_t kWriteSlack = 32;

    void Reserve(std::size_t count, std::size_t bytes)
    {
        m_bytes.Reserve(bytes + count + kWriteSlack);
    }
    // Addresses must come in ascending byte order, each once, and hold no
    // zero byte.
    void Append(std::string_view address)
    {
        MakeTailRoom(address.size());
        std::memcpy(Tail(), address.data(), address.size());
        Commit(address.size());
    }
    // For a writer that stores the next address itself: it calls
    // MakeTailRoom(length), writes the address at Tail() (and anything up
    // to kWriteSlack bytes after it), then calls Commit(length).
    void MakeTailRoom(std::size_t length) { MakeRoom(length + 1); }
    // Room for addresses taking bytes with their end marks (and the slack).
    void MakeRoom(std::size_t bytes)
    {
        if (m_bytes.Capacity() - m_bytes.Size() < bytes + kWriteSlack)
            m_bytes.Reserve(std::max(2 * m_bytes.Capacity(), m_bytes.Size() + bytes + kWriteSlack));
    }
    char* Tail() { return m_bytes.Data() + m_bytes.Size(); }
    void Commit(std::size_t length)
    {
        m_bytes.Data()[m_bytes.Size() + length] = '\0';
        m_bytes.SetSize(m_bytes.Size() + length + 1);
        ++m_count;
    }
    // The same for many addresses at once: after MakeRoom(bytes), the
    // writer stores count addresses, each with its zero end mark, in bytes
    // bytes from Tail() on (and anything up to kWriteSlack bytes after
    // them), then calls CommitMany(bytes, count).
    void CommitMany(std::size_t bytes, std::size_t count)
    {
        m_bytes.SetSize(m_bytes.Size() + bytes);
        m_count += count;
    }
    std::size_t Size() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    // The first address not yet taken.
    std::string_view First() const { return At(m_first); }
    bool Contains(std::string_view address) const;
    void TakeFirst() { TakeFirst(First().size()); }
    // The same for a caller that has just measured First().
    void TakeFirst(std::size_t firstSize)
    {
        m_first += firstSize + 1;
        --m_count;
    }
    // Keeps the addresses for which keep is true, in place.
    template <typename Keep>
    void Filter(Keep keep);
    // For walking the run in order: the addresses not yet taken start at
    // FirstOffset(); the one at an offset is followed by the next at
    // offset + its size + 1, until EndOffset().
    std::size_t FirstOffset() const { return m_first; }
    std::size_t EndOffset() const { return m_bytes.Size(); }
    std::string_view At(std::size_t offset) const
    {
        const char* const p = m_bytes.Data() + offset;
        return std::string_view(p, std::strlen(p));
    }

private:
    CBigBlockBuffer<char> m_bytes;
    std::size_t m_first = 0; // offset of the first address not yet taken
    std::size_t m_count = 0; // addresses not yet taken
};

class CPendingAddressMap {
public:
    CPendingAddressMap() { InitializeCriticalSection(&m_cs); }
    ~CPendingAddressMap() { DeleteCriticalSection(&m_cs); }
    CPendingAddressMap(const CPendingAddressMap&) = delete;
    CPendingAddressMap& operator=(const CPendingAddressMap&) = delete;

    // False when the key is absent; the receiving value is then unchanged.
    bool Lookup(const std::string& key, STRUCT_EMAIL_IMPORT& value) const;
    // Inserts unless the key is present: a first value is never replaced.
    void SetAt(const std::string& key, const STRUCT_EMAIL_IMPORT& value);
    // Bulk SetAt of plain addresses (record: the address, three empty
    // texts); addresses present already keep their entries.
    void AddRun(CAddressRun&& run);
    // Takes the entry with the smallest key. False when the map is empty;
    // the receiving key and value are then unchanged.
    bool TakeFirst(std::string& key, STRUCT_EMAIL_IMPORT& value);
    // The same for a caller that needs the key only: nothing is built for
    // the value, and the key's buffer is reused.
    bool TakeFirstKey(std::string& key);
    // Takes up to max of the smallest keys, in order, under one hold of the
    // lock, handing each to take (valid only during the call); returns how
    // many were taken.
    std::size_t TakeFirstKeys(std::size_t max, const std::function<void(std::string_view)>& take);
    void RemoveAll();
    // Moves every entry of another map in (an import read aside, handed
    // over whole once it is complete); the other map is left empty.
    void TakeAllFrom(CPendingAddressMap& other);
    std::size_t GetCount() const;

    void Lock() const { EnterCriticalSection(&m_cs); }
    void Unlock() const { LeaveCriticalSection(&m_cs); }
    CRITICAL_SECTION& GetCriticalSection() const { return m_cs; }

private:
    bool ContainsLocked(std::string_view key) const;
    bool TakeFirstKeyLocked(std::string& key);

    std::map<std::string, STRUCT_EMAIL_IMPORT, std::less<>> m_map;
    // Runs from oldest to newest; sizes shrink geometrically along the list
    // (neighbours are merged otherwise), so there are few of them.
    std::vector<CAddressRun> m_runs;
    mutable CRITICAL_SECTION m_cs;
};
