// An ordered map shared between threads. Every operation holds the map's own
// critical section for its whole duration; keys and values are copied in and
// out. Byte-string keys order byte by byte as unsigned characters.
#pragma once

#include "SyncLock.h"

#include <cstddef>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

template <typename K, typename V>
class CSyncMap {
public:
    CSyncMap() { InitializeCriticalSection(&m_cs); }
    virtual ~CSyncMap() { DeleteCriticalSection(&m_cs); }
    CSyncMap(const CSyncMap&) = delete;
    CSyncMap& operator=(const CSyncMap&) = delete;

    // False when the key is absent; the receiving value is then unchanged.
    bool Lookup(const K& key, V& value) const
    {
        CSyncLock lock(m_cs);
        auto it = m_map.find(key);
        if (it == m_map.end())
            return false;
        value = it->second;
        return true;
    }

    // Inserts unless the key is present: a first value is never replaced.
    void SetAt(const K& key, const V& value)
    {
        CSyncLock lock(m_cs);
        m_map.emplace(key, value);
    }

    void SetAt(const K& key, V&& value)
    {
        CSyncLock lock(m_cs);
        m_map.emplace(key, std::move(value));
    }

    // SetAt for many pairs under one hold of the lock; keys that mostly
    // ascend cost no search each. A pair whose key is present is dropped.
    void SetAtMany(std::vector<std::pair<K, V>>&& pairs)
    {
        CSyncLock lock(m_cs);
        auto hint = m_map.end();
        for (auto& [key, value] : pairs)
            hint = std::next(m_map.emplace_hint(hint, std::move(key), std::move(value)));
    }

    using Node = typename std::map<K, V>::node_type;

    // Bulk SetAt of nodes extracted from another map, in ascending key
    // order, under one hold of the lock: no entry is copied, and each insert
    // starts its search at the previous one, which keeps a large load fast.
    // A node whose key is present already stays in the vector, unused, and
    // the existing entry is kept.
    void SetAtSorted(std::vector<Node>&& nodes)
    {
        CSyncLock lock(m_cs);
        auto hint = m_map.begin();
        for (Node& node : nodes) {
            if (hint != m_map.end() && !(node.key() < hint->first))
                hint = m_map.lower_bound(node.key());
            hint = std::next(m_map.insert(hint, std::move(node)));
        }
    }

    // The entry, or null; for a caller holding the lock (GetCriticalSection)
    // for as long as it uses the pointer. Nothing is copied.
    const V* FindLocked(const K& key) const
    {
        auto it = m_map.find(key);
        return it == m_map.end() ? nullptr : &it->second;
    }

    bool Contains(const K& key) const
    {
        CSyncLock lock(m_cs);
        return m_map.find(key) != m_map.end();
    }

    // Removes the entry when keep(value) is false, in one hold of the lock.
    template <typename Keep>
    bool RemoveUnless(const K& key, Keep keep)
    {
        CSyncLock lock(m_cs);
        auto it = m_map.find(key);
        if (it == m_map.end() || keep(it->second))
            return false;
        m_map.erase(it);
        return true;
    }

    bool RemoveKey(const K& key)
    {
        CSyncLock lock(m_cs);
        return m_map.erase(key) != 0;
    }

    // Takes the entry with the smallest key. False when the map is empty;
    // the receiving key and value are then unchanged.
    bool TakeFirst(K& key, V& value)
    {
        CSyncLock lock(m_cs);
        auto it = m_map.begin();
        if (it == m_map.end())
            return false;
        key = it->first;
        value = it->second;
        m_map.erase(it);
        return true;
    }

    void RemoveAll()
    {
        std::map<K, V> dropped;
        {
            CSyncLock lock(m_cs);
            dropped.swap(m_map);
        }
    }

    std::size_t GetCount() const
    {
        CSyncLock lock(m_cs);
        return m_map.size();
    }

    // For callers that need several operations to be atomic (find then
    // remove, check then insert). The section is re-entrant.
    void Lock() const { EnterCriticalSection(&m_cs); }
    void Unlock() const { LeaveCriticalSection(&m_cs); }
    CRITICAL_SECTION& GetCriticalSection() const { return m_cs; }

private:
    std::map<K, V> m_map;
    mutable CRITICAL_SECTION m_cs;
};
