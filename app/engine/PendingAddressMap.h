// The addresses waiting for a lookup, shared between threads: an ordered map
// from address to its import record, with the operations of the engine's
// synchronised map. A list of millions of addresses is held compactly: the
// extractor hands over whole sorted runs of plain addresses (record = the
// address and three empty texts), kept packed back to back, 8 bytes per
// address beside its text; entries set one by one live in an ordinary map.
// Every operation holds the container's critical section.
#pragma once

#include "BigBlockAllocator.h"
#include "EngineRecords.h"
#include "SyncLock.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Sorted, distinct addresses packed back to back.
class CAddressRun {
public:
    // Bytes a writer may store past an address (see Tail).
    static constexpr std::size_t kWriteSlack = 32;

    void Reserve(std::size_t count, std::size_t bytes)
    {
        m_ends.Reserve(count);
        m_bytes.Reserve(bytes + kWriteSlack);
    }
    // Addresses must come in ascending byte order, each once.
    // Throws std::length_error past 4 GiB of addresses in one run.
    void Append(std::string_view address)
    {
        if (!HasRoomFor(address.size()))
            throw std::length_error("address run too large");
        m_bytes.Append(address.data(), address.size());
        m_ends.PushBack(static_cast<std::uint32_t>(m_bytes.Size()));
    }
    // For a writer that stores the next address itself: with
    // HasRoomFor(length), it calls MakeTailRoom(length), writes the address
    // at Tail() (and anything up to kWriteSlack bytes after it), then calls
    // Commit(length).
    void MakeTailRoom(std::size_t length)
    {
        if (m_bytes.Capacity() - m_bytes.Size() < length + kWriteSlack)
            m_bytes.Reserve(std::max(2 * m_bytes.Capacity(), m_bytes.Size() + length + kWriteSlack));
    }
    char* Tail() { return m_bytes.Data() + m_bytes.Size(); }
    void Commit(std::size_t length)
    {
        m_bytes.SetSize(m_bytes.Size() + length);
        m_ends.PushBack(static_cast<std::uint32_t>(m_bytes.Size()));
    }
    bool HasRoomFor(std::size_t bytes) const { return bytes <= kMaxBytes - m_bytes.Size(); }
    std::size_t Size() const { return m_ends.Size() - m_first; }
    bool Empty() const { return Size() == 0; }
    // The i-th address not yet taken.
    std::string_view At(std::size_t i) const
    {
        const std::size_t k = m_first + i;
        const std::size_t begin = k == 0 ? 0 : m_ends.Data()[k - 1];
        return std::string_view(m_bytes.Data() + begin, m_ends.Data()[k] - begin);
    }
    bool Contains(std::string_view address) const;
    void TakeFirst() { ++m_first; }
    // Keeps the addresses for which keep is true, in place.
    template <typename Keep>
    void Filter(Keep keep);

private:
    CBigBlockBuffer<char> m_bytes;
    // End of each address in m_bytes: 32 bits, a few megabytes less fresh
    // memory on a long list.
    static constexpr std::size_t kMaxBytes = 0xFFFFFFFFu;
    CBigBlockBuffer<std::uint32_t> m_ends;
    std::size_t m_first = 0; // addresses before it were taken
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
    void RemoveAll();
    std::size_t GetCount() const;

    void Lock() const { EnterCriticalSection(&m_cs); }
    void Unlock() const { LeaveCriticalSection(&m_cs); }
    CRITICAL_SECTION& GetCriticalSection() const { return m_cs; }

private:
    bool ContainsLocked(std::string_view key) const;

    std::map<std::string, STRUCT_EMAIL_IMPORT, std::less<>> m_map;
    // Runs from oldest to newest; sizes shrink geometrically along the list
    // (neighbours are merged otherwise), so there are few of them.
    std::vector<CAddressRun> m_runs;
    mutable CRITICAL_SECTION m_cs;
};
