// The queries in flight, by their 16-bit id: the receive thread finds and
// removes one for every answer and the workers add one for every query, so
// each is a direct index into a table, with no allocation once the pool
// has grown to the most queries ever in flight (a few hundred). The same
// calls as the engine's other shared maps, under the same kind of lock.
#pragma once

#include "SyncLock.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

template <typename V>
class CPendingQueryMap {
public:
    CPendingQueryMap() { InitializeCriticalSection(&m_cs); }
    ~CPendingQueryMap() { DeleteCriticalSection(&m_cs); }
    CPendingQueryMap(const CPendingQueryMap&) = delete;
    CPendingQueryMap& operator=(const CPendingQueryMap&) = delete;

    // False when the id is absent; the receiving value is then unchanged.
    bool Lookup(std::uint16_t id, V& value) const
    {
        CSyncLock lock(m_cs);
        const V* found = FindLocked(id);
        if (!found)
            return false;
        value = *found;
        return true;
    }

    // Inserts unless the id is present: a first value is never replaced.
    void SetAt(std::uint16_t id, V value)
    {
        CSyncLock lock(m_cs);
        if (!m_index)
            m_index = std::make_unique<std::uint32_t[]>(kIds); // zeroed: every id free
        if (m_index[id] != 0)
            return;
        std::uint32_t slot;
        if (!m_free.empty()) {
            slot = m_free.back();
            m_free.pop_back();
            m_pool[slot] = {id, std::move(value)};
        } else {
            slot = static_cast<std::uint32_t>(m_pool.size());
            m_pool.push_back({id, std::move(value)});
        }
        m_index[id] = slot + 1;
        ++m_count;
    }

    // The entry, or null; for a caller holding the lock (GetCriticalSection)
    // for as long as it uses the pointer.
    const V* FindLocked(std::uint16_t id) const
    {
        if (!m_index || m_index[id] == 0)
            return nullptr;
        return &m_pool[m_index[id] - 1].second;
    }

    bool Contains(std::uint16_t id) const
    {
        CSyncLock lock(m_cs);
        return FindLocked(id) != nullptr;
    }

    // Removes the entry when keep(value) is false, in one hold of the lock.
    template <typename Keep>
    bool RemoveUnless(std::uint16_t id, Keep keep)
    {
        CSyncLock lock(m_cs);
        const V* found = FindLocked(id);
        if (!found || keep(*found))
            return false;
        Free(id);
        return true;
    }

    bool RemoveKey(std::uint16_t id)
    {
        CSyncLock lock(m_cs);
        if (!FindLocked(id))
            return false;
        Free(id);
        return true;
    }

    // Takes the entry with the smallest id. False when there is none; the
    // receiving id and value are then unchanged.
    bool TakeFirst(std::uint16_t& id, V& value)
    {
        CSyncLock lock(m_cs);
        if (m_count == 0)
            return false;
        for (std::uint32_t i = 0; i < kIds; ++i) {
            if (m_index[i] == 0)
                continue;
            id = static_cast<std::uint16_t>(i);
            value = std::move(m_pool[m_index[i] - 1].second);
            Free(id);
            return true;
        }
        return false;
    }

    void RemoveAll()
    {
        CSyncLock lock(m_cs);
        if (m_index)
            for (const auto& [id, value] : m_pool)
                m_index[id] = 0;
        m_pool.clear();
        m_free.clear();
        m_count = 0;
    }

    std::size_t GetCount() const
    {
        CSyncLock lock(m_cs);
        return m_count;
    }

    // For callers that need several operations to be atomic (find then
    // remove). The section is re-entrant.
    CRITICAL_SECTION& GetCriticalSection() const { return m_cs; }

private:
    static constexpr std::uint32_t kIds = 65536;

    void Free(std::uint16_t id)
    {
        const std::uint32_t slot = m_index[id] - 1;
        m_index[id] = 0;
        m_pool[slot].second = V{};
        m_free.push_back(slot);
        --m_count;
    }

    // Slot number + 1 for each id; 0: not in flight. Made at the first query.
    std::unique_ptr<std::uint32_t[]> m_index;
    std::vector<std::pair<std::uint16_t, V>> m_pool; // free slots keep a stale id
    std::vector<std::uint32_t> m_free;
    std::size_t m_count = 0;
    mutable CRITICAL_SECTION m_cs;
};
