#include "LookupEngine.h"

#include "DnsTransport.h"
#include "EngineGlobals.h"
#include "ProviderGroups.h"
#include "ResolverList.h"
#include "VerifyEmail.h"
#include "DnsMessage.h"

#include <cstdint>
#include <ctime>
#include <mutex>
#include <optional>
#include <iterator>
#include <random>
#include <thread>

#include <sys/random.h>

CPendingQueryMap g_PendingQueries;
// Built before the engine so that it outlives the workers at exit.
CDomainHostCache g_DomainCache;
CLookupEngine g_LookupEngine;

namespace {

std::mutex g_hookLock;
EngineCompletionHook& CompletionHook()
{
    static EngineCompletionHook hook;
    return hook;
}

std::int64_t MonotonicSeconds()
{
    return static_cast<std::int64_t>(GetTickCount64() / 1000);
}

std::atomic<EngineClock> g_clock{MonotonicSeconds};

thread_local bool t_clockBatch = false;
thread_local std::int64_t t_clockBatchNow = 0;

} // namespace

std::int64_t EngineNow()
{
    return t_clockBatch ? t_clockBatchNow : g_clock.load()();
}

CEngineClockBatch::CEngineClockBatch()
{
    if (t_clockBatch)
        return;
    t_clockBatchNow = g_clock.load()();
    m_bOutermost = t_clockBatch = true;
}

CEngineClockBatch::CEngineClockBatch(std::uint64_t tick)
{
    if (t_clockBatch)
        return;
    // A test's own clock is read; the real one is the tick in seconds.
    const EngineClock clock = g_clock.load();
    t_clockBatchNow = clock == MonotonicSeconds ? static_cast<std::int64_t>(tick / 1000) : clock();
    m_bOutermost = t_clockBatch = true;
}

CEngineClockBatch::~CEngineClockBatch()
{
    if (m_bOutermost)
        t_clockBatch = false;
}

void SetEngineClock(EngineClock clock)
{
    g_clock = clock ? clock : MonotonicSeconds;
}

void SetEngineCompletionHook(EngineCompletionHook hook)
{
    std::lock_guard<std::mutex> g(g_hookLock);
    CompletionHook() = std::move(hook);
}

CEngineLock::CEngineLock()
{
    EnterCriticalSection(&g_LookupEngine.GetLock());
}

CEngineLock::~CEngineLock()
{
    LeaveCriticalSection(&g_LookupEngine.GetLock());
}

CLookupEngine::CLookupEngine()
{
    InitializeCriticalSection(&m_Lock);
    m_nStartTime = static_cast<std::int64_t>(std::time(nullptr));
    m_strResolvers[0] = g_DefaultPrimaryResolver;
    m_strResolvers[1] = g_DefaultSecondaryResolver;
    for (auto& worker : m_Workers)
        worker = std::make_unique<CLogic_Verify_Email>();
}

CLookupEngine::~CLookupEngine()
{
    Shutdown();
    for (auto& worker : m_Workers)
        worker.reset();
    DeleteCriticalSection(&m_Lock);
}

bool CLookupEngine::Start()
{
    if (m_bThreadsStarted)
        return true;
    m_bResolversUsable = GetDnsServers(m_strResolvers[0], m_strResolvers[1]);
    g_bRunning = true;
    for (auto& worker : m_Workers) {
        worker->m_hThread = CreateThread(nullptr, 0, CLogic_Verify_Email::ThreadProc, worker.get(), 0, nullptr);
        if (!worker->m_hThread) {
            Shutdown();
            return false;
        }
    }
    m_bThreadsStarted = true;
    return true;
}

void CLookupEngine::Shutdown()
{
    g_bRunning = false;
    for (auto& worker : m_Workers)
        if (worker)
            worker->Wake();
    for (auto& worker : m_Workers) {
        if (worker && worker->m_hThread) {
            WaitForSingleObject(worker->m_hThread, INFINITE);
            CloseHandle(worker->m_hThread);
            worker->m_hThread = nullptr;
        }
    }
    m_bThreadsStarted = false;
}

std::uint16_t CLookupEngine::NewQueryId()
{
    // Ids an off-path sender cannot guess, from the system's random source
    // a few hundred at a time (one system call per query showed in the
    // turn-around of every lookup); unique among the pending queries, of
    // which there are at most a few hundred.
    while (true) {
        if (m_nNextQueryId >= m_QueryIdPool.size()) {
            FillQueryIdPool();
            m_nNextQueryId = 0;
        }
        const std::uint16_t id = m_QueryIdPool[m_nNextQueryId++];
        if (!g_PendingQueries.ContainsLocked(id)) // the caller holds the map's lock
            return id;
    }
}

void CLookupEngine::FillQueryIdPool()
{
    auto* bytes = reinterpret_cast<unsigned char*>(m_QueryIdPool.data());
    std::size_t filled = 0;
    const std::size_t size = sizeof m_QueryIdPool;
    while (filled < size) {
        const ssize_t got = ::getrandom(bytes + filled, size - filled, 0);
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled < size) { // no getrandom: the library's own system source
        static std::random_device source;
        for (std::uint16_t& id : m_QueryIdPool)
            id = static_cast<std::uint16_t>(source());
    }
}

void CLookupEngine::PostCompletion()
{
    EngineCompletionHook hook;
    {
        std::lock_guard<std::mutex> g(g_hookLock);
        hook = CompletionHook();
    }
    if (hook)
        hook(WM_ENGINE_SESSION_DONE, 0, 0);
}

void CLookupEngine::CountFinished(int ok, int failed)
{
    CEngineLock lock;
    m_nOk += ok;
    m_nFailed += failed;
    m_nDone = m_nOk + m_nFailed;
    if (m_nDone >= m_nTotal) {
        if (m_bNotify.exchange(false))
            PostCompletion();
        StopEngine();
    }
}

bool CLookupEngine::TakeNewDomain(CLogic_Verify_Email& worker)
{
    if (m_NewDomains.empty())
        return false;
    DomainEntry* entry = m_NewDomains.front();
    m_NewDomains.pop_front();
    worker.ForgetQueries();
    worker.m_pLookup = entry;
    worker.m_strAddress.assign(entry->second.first);
    worker.m_strDomain.assign(entry->first);
    worker.m_strHosts.clear();
    worker.m_nAttempts = 0;
    worker.m_nState = CLogic_Verify_Email::stateTaken;
    return true;
}

void CLookupEngine::PushFinished(DomainEntry* lookup, std::string_view address)
{
    m_nFinishedCount.store(m_nFinishedCount.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    m_Finished.push_back({lookup, address, nullptr});
    // Under the lookup lock, as the recorder's taking: set already means
    // not taken since.
    if (!m_bFinishedWaiting.load(std::memory_order_relaxed))
        m_bFinishedWaiting = true;
}

std::unique_lock<std::mutex> CLookupEngine::HoldPlanLock()
{
    m_nPlanWaiters.fetch_add(1);
    std::unique_lock<std::mutex> hold(m_PlanLock);
    m_nPlanWaiters.fetch_sub(1);
    m_nPlanWaiters.notify_all(); // the reader may be waiting for its turn
    return hold;
}

bool CLookupEngine::PlanSome()
{
    // The domain table's shape, its stages and parked addresses are the
    // planner's and the recorder's, under the plan lock; the receive thread
    // never waits for it. The lookup lock, which it does wait for, is taken
    // only to hand new domains over.
    constexpr std::size_t kPlanBatch = 256;
    // The others go first: this thread takes the lock again at once after
    // each batch, and a plain mutex would let it do so for the whole list
    // while the recorder waits. It sleeps until they have the lock (a
    // spin of yields here cost the reader more than its reading).
    for (int waiting = m_nPlanWaiters.load(); waiting > 0; waiting = m_nPlanWaiters.load())
        m_nPlanWaiters.wait(waiting);
    std::lock_guard<std::mutex> plan(m_PlanLock);
    if (!m_bActive)
        return false;
    m_PlanKeys.clear();
    const std::size_t count = g_PendingAddresses.TakeFirstKeys(
        kPlanBatch, [this](std::string_view address) { m_PlanKeys.push_back(m_Addresses.Store(address)); });
    if (count == 0)
        return false;
    m_PlanNew.clear();
    const bool hadFinished = !m_PlanFinished.empty();
    // The table is far larger than the caches and each address probes a
    // random slot: the whole batch's slots, then their entries, are asked
    // for at once, so that the misses overlap instead of coming one by one.
    m_PlanHashes.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view address = m_PlanKeys[i];
        const std::size_t at = address.find('@');
        m_PlanHashes[i] = at == std::string::npos ? 0 : CDomainTable::Hash(address.substr(at + 1));
        m_Domains.PrefetchSlot(m_PlanHashes[i]);
    }
    for (std::size_t i = 0; i < count; ++i)
        m_Domains.PrefetchEntry(m_PlanHashes[i]);
    // Then the known domains are found, and the links their addresses
    // join asked for, before any is written.
    m_PlanFound.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view address = m_PlanKeys[i];
        const std::size_t at = address.find('@');
        DomainEntry* known = at == std::string::npos ? nullptr : m_Domains.Find(address.substr(at + 1), m_PlanHashes[i]);
        if (known && known->second.waitingLast)
            __builtin_prefetch(known->second.waitingLast);
        m_PlanFound[i] = known;
    }
    // The cache's lock is taken once for the batch, at its first new
    // domain, rather than once for each of the tens of thousands.
    std::optional<CSyncLock> cacheHold;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view address = m_PlanKeys[i];
        const std::size_t at = address.find('@');
        if (at == std::string::npos || at == 0 || at + 1 >= address.size()) {
            m_PlanFinished.push_back({nullptr, address, {}}); // a bad address
            continue;
        }
        const std::string_view domain = address.substr(at + 1);
        const std::size_t hash = m_PlanHashes[i];
        // Not found before: it may have come with an earlier address of
        // this batch.
        DomainEntry* known = m_PlanFound[i];
        if (!known)
            known = m_Domains.Find(domain, hash);
        if (known) {
            if (known->second.stage == DOMAIN_LOOKUP::done)
                m_PlanFinished.push_back({known, address, {}});
            else // asked already, or being recorded: waits without a worker
                m_Parked.Append(known->second.waiting, known->second.waitingLast, address);
            continue;
        }
        // The key is the domain's part of the address's stored copy, which
        // lives as long as the table: a new domain costs no string of its own.
        if (!cacheHold)
            cacheHold.emplace(g_DomainCache.GetCriticalSection());
        if (g_DomainCache.Lookup(domain, hash, m_PlanHosts)) {
            // Known from an earlier session: kept in the session's table
            // too, so the domain's other addresses cost one probe.
            DomainEntry& entry = m_Domains.Add(domain, hash);
            entry.second.result = Result::hosts;
            entry.second.text = m_Addresses.Store(m_PlanHosts); // the reader's own arena
            m_PlanFinished.push_back({&entry, address, {}});
            continue;
        }
        // A domain without a valid wire form could only be refused: it
        // counts as a bad address at once.
        STRUCT_SEND_DNS probe;
        m_PlanProbe.assign(domain); // the wire form is built from a terminated text
        if (!BuildMxQuery(0, probe.packet, probe.length, m_PlanProbe.c_str())) {
            m_PlanFinished.push_back({nullptr, address, {}});
            continue;
        }
        DomainEntry& entry = m_Domains.Add(domain, hash);
        entry.second.first = address;
        m_PlanNew.push_back(&entry);
    }
    cacheHold.reset();
    if (!hadFinished && !m_PlanFinished.empty())
        m_bFinishedWaiting = true;
    if (!m_PlanNew.empty()) {
        CDeferredSends sends; // the new domains' queries go out after the lock
        const CEngineClockBatch clock; // one clock reading for their send times
        std::lock_guard<CShortLock> lock(m_LookupLock);
        m_NewDomains.insert(m_NewDomains.end(), m_PlanNew.begin(), m_PlanNew.end());
        for (auto& worker : m_Workers) {
            if (m_NewDomains.empty())
                break;
            if (worker->m_strAddress.empty()) {
                worker->Advance();
                // Its thread slept as an idle one; it keeps the re-send time now.
                worker->Wake();
            }
        }
    }
    return true;
}

bool CLookupEngine::FinishSome()
{
    // Bounded, so that the window's snapshot never waits long for the lock.
    constexpr std::size_t kFinishBatch = 4096;
    CEngineLock lock;
    if (!m_bActive)
        return false;
    if (m_nRecorded >= m_Recording.size()) {
        m_Recording.clear();
        m_nRecorded = 0;
        if (!m_bFinishedWaiting)
            return false;
        // Cleared before taking: whatever is added after the taking sets it
        // again.
        m_bFinishedWaiting = false;
        {
            std::lock_guard<CShortLock> g(m_LookupLock);
            m_Recording.swap(m_Finished);
            m_nFinishedCount.store(0, std::memory_order_relaxed);
        }
        const std::unique_lock<std::mutex> plan = HoldPlanLock();
        std::move(m_PlanFinished.begin(), m_PlanFinished.end(), std::back_inserter(m_Recording));
        m_PlanFinished.clear();
    }
    if (m_Recording.empty())
        return false;
    const std::string_view noServer = g_NoSmtpServerText;
    m_RecordBuffer.clear();
    m_NewlyDone.clear();
    int ok = 0, failed = 0;
    while (m_nRecorded < m_Recording.size() && m_RecordBuffer.size() < kFinishBatch) {
        const FINISHED& item = m_Recording[m_nRecorded++];
        std::string_view text = noServer;
        int group = PROVIDER_GROUP_OTHERS;
        RESULT_TEXT* stored = &m_NoServerStored;
        bool good = false;
        if (item.lookup) {
            DOMAIN_LOOKUP& lookup = item.lookup->second;
            if (lookup.group < 0) {
                // The domain's first finished address: classified once, and
                // its host list kept for later sessions. The group is the
                // recorder's alone; the text no longer changes.
                lookup.group = ProviderGroupOfText(lookup.text);
                if (lookup.result == Result::hosts)
                    m_CacheAdds.push_back({item.lookup->first, lookup.text, lookup.hash});
                m_NewlyDone.push_back(item.lookup);
            }
            text = lookup.text;
            group = lookup.group;
            stored = &lookup.stored;
            good = lookup.result == Result::hosts;
        }
        int count = 0;
        if (item.withAddress) {
            m_RecordBuffer.push_back({item.address, text, group, stored});
            count = 1;
        }
        for (const PARKED* p = item.more; p; p = p->next) {
            __builtin_prefetch(p->next);
            for (std::uint32_t i = 0; i < p->count; ++i)
                m_RecordBuffer.push_back({p->address[i], text, group, stored});
            count += static_cast<int>(p->count);
        }
        (good ? ok : failed) += count;
    }
    if (!m_NewlyDone.empty()) {
        // Done from here on: the planner sends the domain's later addresses
        // straight here, and those parked meanwhile follow now.
        const std::unique_lock<std::mutex> plan = HoldPlanLock();
        for (DomainEntry* entry : m_NewlyDone) {
            entry->second.stage = DOMAIN_LOOKUP::done;
            DOMAIN_LOOKUP& lookup = entry->second;
            if (lookup.waiting) {
                // The chain is the recorder's from here: the planner adds
                // no more to a done domain.
                m_Recording.push_back({entry, {}, lookup.waiting, false});
                lookup.waiting = lookup.waitingLast = nullptr;
            }
        }
    }
    if (!m_CacheAdds.empty()) {
        g_DomainCache.SetAtMany(m_CacheAdds);
        m_CacheAdds.clear();
    }
    RecordResults(m_RecordBuffer, true); // the arena's blocks go to the results
    // The session may end here, and its table with it.
    CountFinished(ok, failed);
    return true;
}

void CLookupEngine::WakeFinisher(bool now)
{
    // While queries are still to be sent, the recorder takes its work every
    // few milliseconds by itself: a wake-up for each answer would put it on
    // the receive thread's processor, in the receive thread's place.
    if (!now && m_nFinishedCount.load(std::memory_order_relaxed) < kFinisherWakeCount)
        return;
    if (m_bFinishedWaiting && m_bFinisherAsleep.exchange(false))
        m_Workers[1]->Wake();
}

void CLookupEngine::RunPlanner()
{
    while (PlanSome()) {
    }
}

void CLookupEngine::RunFinisher()
{
    while (true) {
        while (FinishSome()) {
        }
        m_bFinisherAsleep = true;
        // Something finished after the last batch and before the flag found
        // the finisher awake and woke nobody.
        if (!m_bFinishedWaiting || !m_bFinisherAsleep.exchange(false))
            return;
        if (!m_bActive) {
            m_bFinisherAsleep = true;
            return;
        }
    }
}

void CLookupEngine::ClearLookups()
{
    for (auto& worker : m_Workers)
        worker->ResetWorker();
    m_NewDomains.clear();
    m_Finished.clear();
    m_Recording.clear();
    m_PlanFinished.clear();
    m_nRecorded = 0;
    m_nFinishedCount = 0;
    m_bFinishedWaiting = false;
    m_Domains.Clear();
    m_PlanKeys.clear();
    m_Parked.Clear();
    m_HostTexts.TakeBlocks(); // nothing reads them once the table is gone
    AdoptResultAddresses(m_Addresses.TakeBlocks());
}

void CLookupEngine::ReturnUnfinished()
{
    auto back = [](std::string_view view) {
        const std::string address(view);
        g_PendingAddresses.SetAt(address, STRUCT_EMAIL_IMPORT{address, "", "", ""});
    };
    for (auto& worker : m_Workers)
        if (!worker->m_strAddress.empty())
            back(worker->m_strAddress);
    for (const DomainEntry* entry : m_NewDomains)
        back(entry->second.first);
    for (const auto& entry : m_Domains.Entries())
        for (const PARKED* p = entry.second.waiting; p; p = p->next)
            for (std::uint32_t i = 0; i < p->count; ++i)
                back(p->address[i]);
    auto backAll = [&back](const FINISHED& item) {
        if (item.withAddress)
            back(item.address);
        for (const PARKED* p = item.more; p; p = p->next)
            for (std::uint32_t i = 0; i < p->count; ++i)
                back(p->address[i]);
    };
    for (const FINISHED& item : m_Finished)
        backAll(item);
    for (const FINISHED& item : m_PlanFinished)
        backAll(item);
    for (std::size_t i = m_nRecorded; i < m_Recording.size(); ++i)
        backAll(m_Recording[i]);
}

void CLookupEngine::NoteResolverAnswered(const char* address)
{
    // Every answer comes here: the flags are written only when they change,
    // and the time needs no ordering with anything else (each ordered store
    // was a full barrier on the receive thread).
    for (int i = 0; i < 2; ++i)
        if (m_bUnreachable[i].load(std::memory_order_relaxed) && m_strResolvers[i] == address)
            m_bUnreachable[i] = false;
    m_nLastHeard.store(EngineNow(), std::memory_order_relaxed);
}

void CLookupEngine::NoteResolverUnreachable(const char* address)
{
    for (int i = 0; i < 2; ++i)
        if (m_strResolvers[i] == address)
            m_bUnreachable[i] = true;
}

bool CLookupEngine::TakeNotice(std::wstring& text)
{
    std::lock_guard<std::mutex> g(m_noticeLock);
    if (m_strNotice.empty())
        return false;
    text.swap(m_strNotice);
    m_strNotice.clear();
    return true;
}

void CLookupEngine::CheckResolvers()
{
    if (!m_bActive)
        return;
    const std::int64_t now = EngineNow();
    // Silence counts only while something is owed: nothing asked, nothing late.
    if (g_PendingQueries.GetCount() == 0) {
        m_nLastHeard = now;
        return;
    }
    const bool unreachable = m_bUnreachable[0] && m_bUnreachable[1];
    if (unreachable || now - m_nLastHeard.load() >= m_nSilenceLimit.load())
        StopForDeadResolver();
}

void CLookupEngine::StopForDeadResolver()
{
    // A dead resolver says nothing about the domains: every address not yet
    // finished goes back to the waiting list, unsorted, for the next Start.
    m_bActive = false;
    m_bNotify = false;
    {
        const std::unique_lock<std::mutex> plan = HoldPlanLock();
        std::lock_guard<CShortLock> lock(m_LookupLock);
        ReturnUnfinished();
        ClearLookups();
    }
    const std::size_t unchecked = g_PendingAddresses.GetCount();
    std::wstring server(m_strResolvers[0].begin(), m_strResolvers[0].end());
    std::lock_guard<std::mutex> g(m_noticeLock);
    m_strNotice = L"The DNS server " + server + L" does not answer. " + std::to_wstring(unchecked) +
                  L" addresses were not checked.";
    // A worker shows it, outside the locks.
    m_Workers[0]->Wake();
}

void CLookupEngine::StartSession()
{
    CEngineLock lock;
    if (!m_bResolversUsable) {
        // Nothing is asked elsewhere: the addresses stay waiting, unsorted.
        std::wstring server(m_strResolvers[0].begin(), m_strResolvers[0].end());
        std::lock_guard<std::mutex> g(m_noticeLock);
        m_strNotice = L"The DNS server " + server +
                      L" named by the system cannot be used: only IPv4 DNS servers are supported. " +
                      std::to_wstring(g_PendingAddresses.GetCount()) + L" addresses were not checked.";
        m_Workers[0]->Wake();
        return;
    }
    {
        const std::unique_lock<std::mutex> plan = HoldPlanLock();
        std::lock_guard<CShortLock> lock(m_LookupLock);
        ClearLookups();
        // The receive thread adds a finished lookup for every answer and the
        // two lists swap: room made now spares it growing one mid-session.
        m_Finished.reserve(kFinisherWakeCount);
        m_Recording.reserve(kFinisherWakeCount);
        for (auto& worker : m_Workers)
            worker->m_pEngine = this;
    }
    m_nLastHeard = EngineNow();
    m_bUnreachable[0] = false;
    m_bUnreachable[1] = false;
    for (STRUCT_PROVIDER& group : g_ProviderGroups)
        group.count = 0;
    m_nTotal = static_cast<std::int32_t>(g_PendingAddresses.GetCount());
    ReserveSessionResults(static_cast<std::size_t>(m_nTotal.load()));
    m_nStartTime = static_cast<std::int64_t>(std::time(nullptr));
    m_nOk = 0;
    m_nFailed = 0;
    m_nDone = 0;
    m_bNotify = true;
    m_bActive = true;
    if (m_nDone >= m_nTotal) {
        if (m_bNotify.exchange(false))
            PostCompletion();
        StopEngine();
        return;
    }
    // The reader of the list sends the first queries; the recorder looks
    // for results every few milliseconds from now on.
    m_Workers[0]->Wake();
    m_Workers[1]->Wake();
}

void CLookupEngine::StopEngine()
{
    CEngineLock lock;
    if (!m_bActive)
        return;
    m_bNotify = false;
    const std::unique_lock<std::mutex> plan = HoldPlanLock();
    std::lock_guard<CShortLock> g(m_LookupLock);
    ClearLookups();
    g_PendingAddresses.RemoveAll();
    // Idle is announced last: whoever sees it may add addresses for the next
    // session at once, and the clearing above must not take them.
    m_bActive = false;
}

void CLookupEngine::ResetCounters()
{
    CEngineLock lock;
    if (m_bActive)
        return;
    m_nTotal = 0;
    m_nDone = 0;
    m_nOk = 0;
    m_nFailed = 0;
    m_nStartTime = static_cast<std::int64_t>(std::time(nullptr));
}

bool StartLookupEngine()
{
    return g_LookupEngine.Start();
}

void StopLookupEngine()
{
    g_LookupEngine.StopEngine();
    g_LookupEngine.Shutdown();
    StopDnsTransport();
}

void StartSession()
{
    g_LookupEngine.StartSession();
}

void StopEngine()
{
    g_LookupEngine.StopEngine();
}
