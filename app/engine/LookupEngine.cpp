#include "LookupEngine.h"

#include "DnsTransport.h"
#include "EngineGlobals.h"
#include "ProviderGroups.h"
#include "ResolverList.h"
#include "VerifyEmail.h"

#include <cstdint>
#include <ctime>
#include <mutex>
#include <random>

#include <sys/random.h>

CSyncMap<std::uint16_t, STRUCT_PENDING_QUERY> g_PendingQueries;
// Built before the engine so that it outlives the workers at exit.
CSyncMap<std::string, std::string> g_DomainCache;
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

} // namespace

std::int64_t EngineNow()
{
    return g_clock.load()();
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
        if (!g_PendingQueries.Contains(id))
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

void CLookupEngine::CountFinished(bool ok)
{
    CEngineLock lock;
    if (ok)
        m_nOk += 1;
    else
        m_nFailed += 1;
    m_nDone = m_nOk + m_nFailed;
    if (m_nDone >= m_nTotal) {
        if (m_bNotify.exchange(false))
            PostCompletion();
        StopEngine();
    }
}

void CLookupEngine::NoteResolverAnswered(const char* address)
{
    for (int i = 0; i < 2; ++i)
        if (m_strResolvers[i] == address)
            m_bUnreachable[i] = false;
    m_nLastHeard = EngineNow();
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
    for (auto& worker : m_Workers) {
        if (!worker->m_strAddress.empty())
            g_PendingAddresses.SetAt(worker->m_strAddress, STRUCT_EMAIL_IMPORT{worker->m_strAddress, "", "", ""});
        worker->m_strAddress.clear();
        worker->m_strHosts.clear();
        worker->m_strDomain.clear();
        worker->m_nAttempts = 0;
        worker->ForgetQueries();
    }
    for (auto& entry : m_Domains)
        for (const std::string& address : entry.second.waiting)
            g_PendingAddresses.SetAt(address, STRUCT_EMAIL_IMPORT{address, "", "", ""});
    m_Domains.clear();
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
    m_Domains.clear();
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
    for (auto& worker : m_Workers)
        worker->m_pEngine = this;
    m_bActive = true;
    if (m_nDone >= m_nTotal) {
        if (m_bNotify.exchange(false))
            PostCompletion();
        StopEngine();
        return;
    }
    for (auto& worker : m_Workers)
        worker->Wake();
}

void CLookupEngine::StopEngine()
{
    CEngineLock lock;
    if (!m_bActive)
        return;
    m_bNotify = false;
    for (auto& worker : m_Workers) {
        worker->m_strAddress.clear();
        worker->m_strHosts.clear();
        worker->m_strDomain.clear();
        worker->m_nAttempts = 0;
        worker->ForgetQueries();
    }
    m_Domains.clear();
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
