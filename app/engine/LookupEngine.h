// The MX lookup engine: a sort session over the addresses waiting in
// g_PendingAddresses, forty workers, their counters and the completion signal.
#pragma once

#include "DomainHostCache.h"
#include "EngineRecords.h"
#include "HashSlotIndex.h"
#include "Kernel.h"
#include "ProviderGroups.h"
#include "ShortLock.h"
#include "SyncLock.h"
#include "SyncMap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class CLogic_Verify_Email;

// The window message posted to the main frame when a session reaches its total.
#define WM_ENGINE_SESSION_DONE 2026u

// Who asked a pending query, where it went and for which domain: an answer
// must match all three.
struct STRUCT_PENDING_QUERY {
    CLogic_Verify_Email* worker = nullptr;
    char resolver[16] = {};
    std::string domain;
};

// The queries in flight by id: at most a few hundred, asked and answered
// tens of thousands of times a second on the receive thread. Entries and
// their strings are kept for reuse, so that a query costs no allocation;
// an id finds its entry in one step. Every operation holds the map's own
// lock, which is not re-entrant: a caller holding it (GetLock) uses the
// ...Locked calls. The lock sits on a cache line of its own, away from
// anything another thread writes, and the count is read without it (the
// workers' resolver check reads it often): the receive thread takes the
// lock twice for every lookup.
class CPendingQueryMap {
public:
    CPendingQueryMap() = default;
    CPendingQueryMap(const CPendingQueryMap&) = delete;
    CPendingQueryMap& operator=(const CPendingQueryMap&) = delete;

    // False when the id is absent; the receiving query is then unchanged.
    bool Lookup(std::uint16_t id, STRUCT_PENDING_QUERY& query) const
    {
        std::lock_guard<CShortLock> lock(m_lock);
        return LookupLocked(id, query);
    }
    bool LookupLocked(std::uint16_t id, STRUCT_PENDING_QUERY& query) const
    {
        const STRUCT_PENDING_QUERY* found = FindLocked(id);
        if (found)
            query = *found;
        return found != nullptr;
    }
    // Inserts unless the id is present: a first query is never replaced.
    void SetAt(std::uint16_t id, const STRUCT_PENDING_QUERY& query)
    {
        std::lock_guard<CShortLock> lock(m_lock);
        if (STRUCT_PENDING_QUERY* entry = AddLocked(id)) {
            entry->worker = query.worker;
            std::memcpy(entry->resolver, query.resolver, sizeof entry->resolver);
            entry->domain.assign(query.domain);
        }
    }
    // A new entry for the id to fill in place, or null when the id is
    // present; for a caller holding the lock while it fills the entry.
    STRUCT_PENDING_QUERY* AddLocked(std::uint16_t id)
    {
        if (ContainsLocked(id))
            return nullptr;
        std::uint32_t number;
        if (!m_free.empty()) {
            number = m_free.back();
            m_free.pop_back();
        } else {
            m_entries.emplace_back();
            number = static_cast<std::uint32_t>(m_entries.size());
        }
        if (!m_index)
            m_index.reset(new std::uint32_t[kIds]());
        ENTRY& entry = m_entries[number - 1];
        entry.id = id;
        entry.used = true;
        m_index[id] = number;
        m_used[id >> 6] |= std::uint64_t{1} << (id & 63u);
        m_count.store(m_count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        return &entry.query;
    }
    // The entry, or null; for a caller holding the lock for as long as it
    // uses the pointer.
    const STRUCT_PENDING_QUERY* FindLocked(std::uint16_t id) const
    {
        return ContainsLocked(id) ? &m_entries[m_index[id] - 1].query : nullptr;
    }
    bool Contains(std::uint16_t id) const
    {
        std::lock_guard<CShortLock> lock(m_lock);
        return ContainsLocked(id);
    }
    // From a table of one bit per id that stays in the cache: drawing a new
    // id reads this, not the large index, which missed on every query.
    bool ContainsLocked(std::uint16_t id) const { return (m_used[id >> 6] >> (id & 63u)) & 1u; }
    // Removes the entry when keep(query) is false, in one hold of the lock.
    template <typename Keep>
    bool RemoveUnless(std::uint16_t id, Keep keep)
    {
        std::lock_guard<CShortLock> lock(m_lock);
        const STRUCT_PENDING_QUERY* found = FindLocked(id);
        if (!found || keep(*found))
            return false;
        RemoveLocked(id);
        return true;
    }
    bool RemoveKey(std::uint16_t id)
    {
        std::lock_guard<CShortLock> lock(m_lock);
        return RemoveKeyLocked(id);
    }
    bool RemoveKeyLocked(std::uint16_t id)
    {
        if (!ContainsLocked(id))
            return false;
        RemoveLocked(id);
        return true;
    }
    // Takes the entry with the smallest id. False when the map is empty;
    // the receiving id and query are then unchanged.
    bool TakeFirst(std::uint16_t& id, STRUCT_PENDING_QUERY& query)
    {
        std::lock_guard<CShortLock> lock(m_lock);
        const ENTRY* first = nullptr;
        for (const ENTRY& entry : m_entries)
            if (entry.used && (!first || entry.id < first->id))
                first = &entry;
        if (!first)
            return false;
        id = first->id;
        query = first->query;
        RemoveLocked(id);
        return true;
    }
    void RemoveAll()
    {
        std::lock_guard<CShortLock> lock(m_lock);
        for (ENTRY& entry : m_entries)
            if (entry.used)
                RemoveLocked(entry.id);
    }
    // Without the lock: a moment's figure, as any count read by another
    // thread is.
    std::size_t GetCount() const { return m_count.load(std::memory_order_relaxed); }

    CShortLock& GetLock() const { return m_lock; }

private:
    struct ENTRY {
        std::uint16_t id = 0;
        bool used = false;
        STRUCT_PENDING_QUERY query;
    };
    void RemoveLocked(std::uint16_t id)
    {
        const std::uint32_t number = m_index[id];
        ENTRY& entry = m_entries[number - 1];
        entry.used = false;
        entry.query.worker = nullptr; // the domain keeps its buffer
        m_index[id] = 0;
        m_used[id >> 6] &= ~(std::uint64_t{1} << (id & 63u));
        m_free.push_back(number);
        m_count.store(m_count.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
    }

    alignas(64) mutable CShortLock m_lock;
    alignas(64) std::atomic<std::size_t> m_count{0}; // written under the lock
    static constexpr std::size_t kIds = 65536;
    // Entry number + 1 by id, read only for an id with an entry. Entries
    // never move. Made with the first query: a member array, the global
    // map's constructor zeroed its 256 KB in every run, sorting or not.
    std::unique_ptr<std::uint32_t[]> m_index;
    std::array<std::uint64_t, kIds / 64> m_used{}; // the ids with an entry
    std::deque<ENTRY> m_entries;
    std::vector<std::uint32_t> m_free;
};

class CLookupEngine {
public:
    enum : int { WORKER_COUNT = 40, MAX_SENDS = 10, RESEND_SECONDS = 5, MAX_HOSTS_TEXT = 255 };
    // How long both resolvers may stay silent, while queries are
    // outstanding, before the session is stopped.
    enum : int { DEFAULT_SILENCE_SECONDS = 20 };
    // The final result of one domain's lookup.
    enum class Result { hosts, noMx, failed };

    CLookupEngine();
    ~CLookupEngine();
    CLookupEngine(const CLookupEngine&) = delete;
    CLookupEngine& operator=(const CLookupEngine&) = delete;

    // Reads the resolver list and starts the workers' threads.
    bool Start();
    // Ends the workers' threads (after g_bRunning was cleared) and waits for them.
    void Shutdown();

    void StartSession();
    void StopEngine();
    // The sorter's reset: zeroes the counters and records the time. Does
    // nothing while a session runs.
    void ResetCounters();

    // Read by the sorter window's timer without a lock.
    bool IsActive() const { return m_bActive.load(); }
    std::int32_t GetTotal() const { return m_nTotal.load(); }
    std::int32_t GetDone() const { return m_nDone.load(); }
    std::int32_t GetOk() const { return m_nOk.load(); }
    std::int32_t GetFailed() const { return m_nFailed.load(); }
    std::int64_t GetStartTime() const { return m_nStartTime.load(); }

    // Signs of life from the transport: any answer from a resolver, or its
    // port reported unreachable.
    void NoteResolverAnswered(const char* address);
    void NoteResolverUnreachable(const char* address);
    // Under the engine's locks: stops the session when neither resolver has
    // shown a sign of life for too long, or both ports are unreachable.
    void CheckResolvers();
    void SetSilenceLimit(int seconds) { m_nSilenceLimit = seconds > 0 ? seconds : DEFAULT_SILENCE_SECONDS; }
    // The message the engine asks to be shown, taken once.
    bool TakeNotice(std::wstring& text);
    // Runs the reading of the list and the recording of finished addresses
    // on the calling thread until neither has work left: for a session
    // driven without the engine's threads (the DNS fuzz target).
    void RunQueuedWork()
    {
        RunPlanner();
        while (FinishSome()) {
        }
    }

    const std::string& GetPrimaryResolver() const { return m_strResolvers[0]; }
    const std::string& GetSecondaryResolver() const { return m_strResolvers[1]; }
    CRITICAL_SECTION& GetLock() { return m_Lock; }
    CLogic_Verify_Email& GetWorker(int index) { return *m_Workers[index]; }

private:
    friend class CLogic_Verify_Email;
    // A random id that no pending query holds (caller holds the locks, the
    // pending-query map's among them).
    std::uint16_t NewQueryId();
    void FillQueryIdPool();
    void PostCompletion();
    void StopForDeadResolver();
    // Addresses parked behind their domain's lookup: a link of the domain's
    // chain holds several, so that the recorder's walk meets a new cache
    // line every few addresses rather than at each. Links live as long as
    // the session's addresses.
    struct alignas(64) PARKED {
        enum : std::uint32_t { kAddresses = 7 };
        PARKED* next = nullptr;
        std::uint32_t count = 0;
        std::string_view address[kAddresses];
    };
    // One lookup per domain and session, under the lookup lock.
    struct DOMAIN_LOOKUP {
        // Done: classified, so that later addresses need not wait (plan lock).
        enum Stage : std::uint8_t { asking, done };
        Stage stage = asking;
        Result result = Result::failed;
        int group = -1;                    // its provider group, when done
        RESULT_TEXT stored;                // where the results keep its text (the recorder's)
        std::size_t hash = 0;              // the domain's, for the cache
        // Host list or status text, once answered: a view of the session's
        // host texts, the cache's copy or a fixed text.
        std::string_view text;
        std::string_view first;           // the address that brought the domain
        PARKED* waiting = nullptr;        // addresses parked behind the lookup, in list order (plan lock)
        PARKED* waitingLast = nullptr;
    };
    // The domain is a view of the stored address that brought it.
    using DomainEntry = std::pair<const std::string_view, DOMAIN_LOOKUP>;
    // An address whose result is known, waiting to be recorded; no lookup:
    // a bad address.
    struct FINISHED {
        DomainEntry* lookup;
        std::string_view address;
        const PARKED* more = nullptr; // the domain's parked addresses
        bool withAddress = true;      // false: only those
    };

    // Under the lookup lock: the next domain met for the first time goes to
    // the worker; false when there is none yet.
    bool TakeNewDomain(CLogic_Verify_Email& worker);
    void PushFinished(DomainEntry* lookup, std::string_view address);
    // Reads the next few addresses of the list into the domain table: each
    // is finished, parked behind its domain's lookup, or brings a new domain
    // that an idle worker asks for. False when the list is read or the
    // session is over.
    bool PlanSome();
    // Records a batch of finished addresses under the engine lock; false
    // when there was none.
    bool FinishSome();
    // Wakes the recorder when enough waits, or now.
    void WakeFinisher(bool now = false);
    enum : std::size_t { kFinisherWakeCount = 4096 };
    // How long the recorder sleeps at most while a session runs.
    enum : unsigned { kFinisherPollMs = 2 };
    // What worker threads 0 and 1 do beside their own lookups.
    void RunPlanner();
    void RunFinisher();
    void ClearLookups();
    void ReturnUnfinished();
    // Counts finished addresses and ends the session at its total.
    void CountFinished(int ok, int failed);

    // The session's addresses, copied once from the list as the planner
    // reads it: everything else, the results too, holds views of them.
    // Handed to the results with the domain table's clearing, under all
    // three locks; read by the recorder under the engine lock, which keeps
    // them alive.
    class CAddressArena {
    public:
        std::string_view Store(std::string_view address)
        {
            if (m_blocks.empty() || m_used + address.size() > m_capacity) {
                // Blocks grow from small: a session of a few addresses
                // should not map and clear a megabyte. Left uncleared, as
                // every byte handed out is written first.
                m_capacity = std::max(m_blocks.empty() ? kFirstBlockBytes : std::min(m_capacity * 2, kBlockBytes),
                                      address.size());
                m_blocks.push_back(std::make_unique_for_overwrite<char[]>(m_capacity));
                m_used = 0;
            }
            char* const at = m_blocks.back().get() + m_used;
            std::memcpy(at, address.data(), address.size());
            m_used += address.size();
            return std::string_view(at, address.size());
        }
        // The blocks, for the results, which record the addresses without
        // copying them; the arena is left empty.
        std::vector<std::unique_ptr<char[]>> TakeBlocks()
        {
            m_used = 0;
            m_capacity = 0;
            return std::exchange(m_blocks, {});
        }

    private:
        static constexpr std::size_t kFirstBlockBytes = 4096;
        static constexpr std::size_t kBlockBytes = 1u << 20;
        std::vector<std::unique_ptr<char[]>> m_blocks;
        std::size_t m_used = 0;
        std::size_t m_capacity = 0;
    };
    CAddressArena m_Addresses;
    // The answered host lists, written under the lookup lock (each was a
    // string of its own, allocated on the receive thread); freed with the
    // domain table.
    CAddressArena m_HostTexts;
    // The parked addresses' links, made by the planner a block at a time:
    // a vector per domain cost the reader and the recorder an allocation
    // and a free for every few addresses. Freed with the address arena.
    class CParkedPool {
    public:
        // Adds the address at the end of the chain from first to last.
        void Append(PARKED*& first, PARKED*& last, std::string_view address)
        {
            if (last && last->count < PARKED::kAddresses) {
                last->address[last->count++] = address;
                return;
            }
            if (m_blocks.empty() || m_used == m_capacity) {
                m_capacity = m_blocks.empty() ? kFirstBlockNodes : std::min(m_capacity * 2, kBlockNodes);
                m_blocks.push_back(std::make_unique_for_overwrite<PARKED[]>(m_capacity));
                m_used = 0;
            }
            PARKED* const node = &m_blocks.back()[m_used++];
            node->next = nullptr;
            node->count = 1;
            node->address[0] = address;
            (last ? last->next : first) = node;
            last = node;
        }
        void Clear()
        {
            m_blocks.clear();
            m_used = 0;
            m_capacity = 0;
        }

    private:
        static constexpr std::size_t kFirstBlockNodes = 16;
        static constexpr std::size_t kBlockNodes = 4096;
        std::vector<std::unique_ptr<PARKED[]>> m_blocks;
        std::size_t m_used = 0;
        std::size_t m_capacity = 0;
    };
    CParkedPool m_Parked;

    // The domain entries' stages and parked addresses, the new domains, the
    // finished addresses and the workers' lookups. Taken by the receive
    // thread for every answer, so it is held briefly and never while waiting
    // for another engine lock. The table's shape (finds, inserts) belongs to
    // the planner under m_PlanLock.
    CShortLock m_LookupLock;
    // The session's domains: entries that never move, found through an
    // open-addressing index of (hash, entry number) pairs. Every address of
    // a long list probes it once, so a probe touches one slot and, on a hash
    // match, one key.
    class CDomainTable {
    public:
        DomainEntry* Find(std::string_view domain, std::size_t hash) const
        {
            const std::size_t number = m_index.Find(hash, [&](std::size_t n) { return m_entries[n - 1].first == domain; });
            return number != 0 ? &m_entries[number - 1] : nullptr;
        }
        // Hints for a Find to come: its first slot, then the entry there.
        void PrefetchSlot(std::size_t hash) const { __builtin_prefetch(m_index.FirstSlotAddress(hash)); }
        void PrefetchEntry(std::size_t hash) const
        {
            if (const std::size_t number = m_index.FirstCandidate(hash)) {
                const DomainEntry& entry = m_entries[number - 1];
                __builtin_prefetch(&entry);
                __builtin_prefetch(entry.first.data());
                // The parking fields lie on the entry's next line.
                __builtin_prefetch(&entry.second.waitingLast);
            }
        }
        // domain must not be in the table yet.
        // domain must outlive the table's next Clear.
        DomainEntry& Add(std::string_view domain, std::size_t hash)
        {
            m_entries.emplace_back(domain, DOMAIN_LOOKUP{});
            m_entries.back().second.hash = hash;
            m_index.Add(hash, m_entries.size());
            return m_entries.back();
        }
        // The index keeps its size, up to a bound, for the next session:
        // a list of the same domains then never grows it.
        void Clear()
        {
            m_entries.clear();
            m_index.Reset(std::clamp(m_index.SlotCount(), kFirstSlots, kKeptSlots));
        }
        std::deque<DomainEntry>& Entries() { return m_entries; }
        static std::size_t Hash(std::string_view domain) { return std::hash<std::string_view>()(domain); }

    private:
        static constexpr std::size_t kFirstSlots = 4096;
        static constexpr std::size_t kKeptSlots = std::size_t{1} << 20; // 8 MB
        mutable std::deque<DomainEntry> m_entries;
        CHashSlotIndex m_index{kFirstSlots};
    };
    CDomainTable m_Domains;
    std::deque<DomainEntry*> m_NewDomains;
    std::vector<FINISHED> m_Finished;
    // What the recorder took from m_Finished, recorded up to m_nRecorded a
    // bounded batch at a time, each under one hold of the engine lock (and
    // only under it). The two vectors swap, so neither side allocates.
    std::vector<FINISHED> m_Recording;
    std::size_t m_nRecorded = 0;
    std::vector<RESULT_TO_RECORD> m_RecordBuffer;
    RESULT_TEXT m_NoServerStored; // the bad addresses' text
    std::vector<DomainEntry*> m_NewlyDone;
    // For g_DomainCache, a batch at a time: views of domain entries, which
    // outlive the batch.
    std::vector<CDomainHostCache::HASHED_PAIR> m_CacheAdds;
    // The planner's buffers, reused; held while it reads the list, and by
    // whoever clears the table (before the lookup lock).
    std::mutex m_PlanLock;
    std::atomic<int> m_nPlanWaiters{0};
    // The plan lock for anyone but the reader, ahead of the reader's next batch.
    std::unique_lock<std::mutex> HoldPlanLock();
    std::vector<std::string_view> m_PlanKeys;
    std::vector<DomainEntry*> m_PlanNew;
    std::vector<std::size_t> m_PlanHashes;
    std::vector<DomainEntry*> m_PlanFound;
    std::string m_PlanHosts;
    std::string m_PlanProbe;
    // Addresses the planner finished at once (bad, or of a done domain).
    std::vector<FINISHED> m_PlanFinished;
    std::atomic<bool> m_bPlannerAsleep{true};
    std::atomic<bool> m_bFinisherAsleep{true};
    std::atomic<bool> m_bFinishedWaiting{false};
    std::atomic<std::size_t> m_nFinishedCount{0};

    std::atomic<bool> m_bActive{false};
    std::atomic<bool> m_bNotify{true};
    std::array<std::unique_ptr<CLogic_Verify_Email>, WORKER_COUNT> m_Workers;
    std::atomic<std::int32_t> m_nTotal{0};
    std::atomic<std::int32_t> m_nDone{0};
    std::atomic<std::int32_t> m_nOk{0};
    std::atomic<std::int32_t> m_nFailed{0};
    std::atomic<std::int64_t> m_nStartTime{0};
    mutable CRITICAL_SECTION m_Lock;
    std::int32_t m_nWorkerCount = WORKER_COUNT;
    std::string m_strResolvers[2];
    // False when the system names only servers the engine cannot speak to.
    bool m_bResolversUsable = true;
    bool m_bThreadsStarted = false;
    std::atomic<std::int64_t> m_nLastHeard{0};
    std::atomic<bool> m_bUnreachable[2] = {false, false};
    std::atomic<int> m_nSilenceLimit{DEFAULT_SILENCE_SECONDS};
    std::array<std::uint16_t, 256> m_QueryIdPool{};
    std::size_t m_nNextQueryId = 256; // the pool is used up: fill it first
    std::mutex m_noticeLock;
    std::wstring m_strNotice;
};

extern CPendingQueryMap g_PendingQueries;
extern CLookupEngine g_LookupEngine;
// Domain to its joined MX host list, for the life of the process.
extern CDomainHostCache g_DomainCache;

// The engine's lock: counters, session changes, the groups and the results.
// The receive thread takes it only for a resolver's unreachable port.
// Order: this lock, then the plan lock, then the lookup lock, then any
// container's own lock (the pending-query map's is held only for single map
// operations).
class CEngineLock {
public:
    CEngineLock();
    ~CEngineLock();
    CEngineLock(const CEngineLock&) = delete;
    CEngineLock& operator=(const CEngineLock&) = delete;
};

// Start-up and shut-down of the engine's threads: the application calls
// these (no thread starts from a static initialiser).
bool StartLookupEngine();
void StopLookupEngine();

void StartSession();
void StopEngine();

// How the completion reaches the main frame: called once per session that
// reaches its total, with (2026, 0, 0), while the engine's lock is held, so
// it must return at once (post, never wait). Empty: nobody is told.
using EngineCompletionHook = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;
void SetEngineCompletionHook(EngineCompletionHook hook);

// Whole seconds on a monotonic clock; the re-send rule counts in these.
// Tests may install a faster clock; null restores the real one.
using EngineClock = std::int64_t (*)();
void SetEngineClock(EngineClock clock);
std::int64_t EngineNow();

// While one lives on a thread, EngineNow there answers the time read when
// it began: the receive thread reads the clock once for a batch of answers
// (microseconds long) rather than at every answer and query.
class CEngineClockBatch {
public:
    CEngineClockBatch();
    // The same from a GetTickCount64 reading the caller has made already.
    explicit CEngineClockBatch(std::uint64_t tick);
    ~CEngineClockBatch();
    CEngineClockBatch(const CEngineClockBatch&) = delete;
    CEngineClockBatch& operator=(const CEngineClockBatch&) = delete;

private:
    bool m_bOutermost = false;
};
