// Domain to its joined MX host list, shared between threads for the life of
// the process. A session asks it once per new domain and adds tens of
// thousands at a time, so it is a hashed table over one byte arena: a pair
// costs no allocation of its own, and a miss touches one slot. Entries are
// only added (a first value is kept) or all removed at once. Every operation
// holds the table's own critical section (re-entrant).
#pragma once

#include "HashSlotIndex.h"
#include "SyncLock.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CDomainHostCache {
public:
    CDomainHostCache() { InitializeCriticalSection(&m_cs); }
    ~CDomainHostCache() { DeleteCriticalSection(&m_cs); }
    CDomainHostCache(const CDomainHostCache&) = delete;
    CDomainHostCache& operator=(const CDomainHostCache&) = delete;

    static std::size_t Hash(std::string_view domain) { return std::hash<std::string_view>()(domain); }

    // False when the domain is absent; the receiving text is then unchanged.
    bool Lookup(std::string_view domain, std::string& hosts) const { return Lookup(domain, Hash(domain), hosts); }
    // The same with the domain's Hash, worked out before.
    bool Lookup(std::string_view domain, std::size_t hash, std::string& hosts) const
    {
        CSyncLock lock(m_cs);
        const ENTRY* entry = FindLocked(domain, hash);
        if (!entry)
            return false;
        hosts.assign(entry->text + entry->keyLength, entry->valueLength);
        return true;
    }
    bool Contains(std::string_view domain) const
    {
        CSyncLock lock(m_cs);
        return FindLocked(domain, Hash(domain)) != nullptr;
    }
    // Inserts unless the domain is present: a first value is never replaced.
    void SetAt(std::string_view domain, std::string_view hosts)
    {
        CSyncLock lock(m_cs);
        AddLocked(domain, hosts, Hash(domain));
    }
    // SetAt for many pairs under one hold of the lock; the texts are copied.
    void SetAtMany(const std::vector<std::pair<std::string_view, std::string_view>>& pairs)
    {
        CSyncLock lock(m_cs);
        for (const auto& [domain, hosts] : pairs)
            AddLocked(domain, hosts, Hash(domain));
    }
    // A domain, its host list and the domain's Hash, worked out before.
    struct HASHED_PAIR {
        std::string_view domain;
        std::string_view hosts;
        std::size_t hash;
    };
    void SetAtMany(const std::vector<HASHED_PAIR>& pairs)
    {
        CSyncLock lock(m_cs);
        for (const HASHED_PAIR& pair : pairs)
            AddLocked(pair.domain, pair.hosts, pair.hash);
    }
    void RemoveAll()
    {
        std::vector<std::unique_ptr<char[]>> dropped;
        {
            CSyncLock lock(m_cs);
            dropped.swap(m_blocks);
            m_used = 0;
            m_entries.clear();
            m_index.Reset(kFirstSlots);
        }
    }
    // For a caller about to make many calls: held across them, each call's
    // own hold is a re-entry that costs no atomic operation.
    CRITICAL_SECTION& GetCriticalSection() const { return m_cs; }
    std::size_t GetCount() const
    {
        CSyncLock lock(m_cs);
        return m_entries.size();
    }

private:
    // The domain's bytes, then its host list's, in the arena.
    struct ENTRY {
        const char* text;
        std::uint32_t keyLength;
        std::uint32_t valueLength;
    };
    static constexpr std::size_t kFirstSlots = 1024;
    static constexpr std::size_t kBlockBytes = 1u << 20;

    const ENTRY* FindLocked(std::string_view domain, std::size_t hash) const
    {
        const std::size_t number = m_index.Find(hash, [&](std::size_t n) {
            const ENTRY& entry = m_entries[n - 1];
            return std::string_view(entry.text, entry.keyLength) == domain;
        });
        return number != 0 ? &m_entries[number - 1] : nullptr;
    }
    void AddLocked(std::string_view domain, std::string_view hosts, std::size_t hash)
    {
        // Lengths are kept in 32 bits; nothing that long is a domain.
        if (domain.size() > 0xFFFFFFFFu || hosts.size() > 0xFFFFFFFFu || FindLocked(domain, hash))
            return;
        const std::size_t bytes = domain.size() + hosts.size();
        if (m_blocks.empty() || m_used + bytes > m_blockSize) {
            m_blockSize = std::max(kBlockBytes, bytes);
            m_blocks.push_back(std::make_unique<char[]>(m_blockSize));
            m_used = 0;
        }
        char* const at = m_blocks.back().get() + m_used;
        if (!domain.empty())
            std::memcpy(at, domain.data(), domain.size());
        if (!hosts.empty())
            std::memcpy(at + domain.size(), hosts.data(), hosts.size());
        m_used += bytes;
        m_entries.push_back({at, static_cast<std::uint32_t>(domain.size()), static_cast<std::uint32_t>(hosts.size())});
        m_index.Add(hash, m_entries.size());
    }

    std::vector<ENTRY> m_entries;
    CHashSlotIndex m_index{kFirstSlots};
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_blockSize = 0; // of the last block
    std::size_t m_used = 0;      // bytes used in the last block
    mutable CRITICAL_SECTION m_cs;
};
