// The MX lookup engine: a sort session over the addresses waiting in
// g_PendingAddresses, forty workers, their counters and the completion signal.
#pragma once

#include "EngineRecords.h"
#include "Kernel.h"
#include "SyncLock.h"
#include "SyncMap.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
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

    const std::string& GetPrimaryResolver() const { return m_strResolvers[0]; }
    const std::string& GetSecondaryResolver() const { return m_strResolvers[1]; }
    CRITICAL_SECTION& GetLock() { return m_Lock; }
    CLogic_Verify_Email& GetWorker(int index) { return *m_Workers[index]; }

private:
    friend class CLogic_Verify_Email;
    // A random id that no pending query holds (caller holds the locks).
    std::uint16_t NewQueryId();
    void FillQueryIdPool();
    // Counts a finished address and ends the session at its total.
    void CountFinished(bool ok);
    void PostCompletion();
    void StopForDeadResolver();
    // One lookup per domain and session (engine lock held).
    struct DOMAIN_LOOKUP {
        bool done = false;
        Result result = Result::failed;
        std::string text;                  // host list or status text, when done
        int group = -1;                    // its provider group, when done
        std::vector<std::string> waiting;  // addresses parked behind the lookup
    };
    // Hashed: every address of a long list probes it once.
    std::unordered_map<std::string, DOMAIN_LOOKUP> m_Domains;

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

extern CSyncMap<std::uint16_t, STRUCT_PENDING_QUERY> g_PendingQueries;
extern CLookupEngine g_LookupEngine;
// Domain to its joined MX host list, for the life of the process.
extern CSyncMap<std::string, std::string> g_DomainCache;

// The engine's lock. Every worker step and every session change runs under
// it, and so does an answer's hand-over on the receiving thread; the
// pending-query map's own lock comes after it, held only for single map
// operations (never while waiting for the engine's).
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
