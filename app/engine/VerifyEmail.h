// One of the forty lookup workers: takes an address, finds the mail
// exchangers of its domain and classifies it.
#pragma once

#include "DnsMessage.h"
#include "Kernel.h"
#include "LookupEngine.h"
#include "WakeSignal.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class CLookupEngine;

class CLogic_Verify_Email {
public:
    enum State : std::int32_t {
        stateTaken = 1,    // address taken
        stateWaiting = 2,  // query sent, waiting for the answer
        stateAnswered = 3, // answer received; the host list is frozen from here
        stateFinished = 5,
    };
    enum Counter { counterOk, counterFailed };

    CLogic_Verify_Email();
    ~CLogic_Verify_Email();
    CLogic_Verify_Email(const CLogic_Verify_Email&) = delete;
    CLogic_Verify_Email& operator=(const CLogic_Verify_Email&) = delete;

    // Every step below runs under the engine's locks (CEngineLock).
    bool TakeNextAddress();
    void SplitAndLookup();
    bool SendQuery();
    // An answer for one of this worker's queries, taken in its own loop.
    void OnMxAnswer(DnsVerdict verdict, const std::vector<std::string>& hosts, std::uint16_t id);
    // Hands an answer over from the receive side without the engine's lock:
    // the worker reads it at its next step.
    void PostAnswer(DnsVerdict verdict, std::vector<std::string> hosts, std::uint16_t id);
    // Takes the answers handed over by PostAnswer.
    void TakeMail();
    // Takes an answer on the receiving thread and goes on with the worker's
    // next steps there (the caller holds no engine-side lock): a lookup's
    // turn-around then costs no thread wake-up.
    void TakeAnswer(DnsVerdict verdict, const std::vector<std::string>& hosts, std::uint16_t id);
    void FinishAddress(Counter counter);
    void ResetWorker();

    // Wakes the worker from its wait.
    void Wake();

    std::int32_t m_nState = 0;
    std::string m_strAddress;
    std::string m_strHosts;
    CLookupEngine* m_pEngine = nullptr;
    std::string m_strDomain;
    std::int64_t m_nSendTime = 0;
    std::int32_t m_nAttempts = 0;

private:
    friend class CLookupEngine;
    static DWORD ThreadProc(LPVOID param);
    // One turn of the worker loop; returns how long it may wait for a wake.
    DWORD Step();
    // What the worker can do now, in at most maxTurns turns, under the
    // engine's lock; the same return as Step (0: work is left).
    DWORD Advance(int maxTurns);
    enum : int { kWorkerTurns = 256, kReceiveTurns = 4 };
    // Finishes the address with the session's result for its domain.
    void FinishKnown(const CLookupEngine::DOMAIN_LOOKUP& lookup);
    bool FinishIfActive(Counter counter);
    // Ends this worker's lookup of its domain: the result is kept for the
    // session and every address parked behind the lookup gets it too.
    void FinishLookup(CLookupEngine::Result result);
    // Takes this worker's queries out of the pending-query map.
    void ForgetQueries();

    struct ANSWER_NOTE {
        DnsVerdict verdict;
        std::vector<std::string> hosts;
        std::uint16_t id;
    };
    std::mutex m_mailLock;
    std::vector<ANSWER_NOTE> m_Mail;
    std::vector<std::uint16_t> m_QueryIds; // the queries sent for the current address
    CLookupEngine::Result m_nResult = CLookupEngine::Result::failed;
    int m_nGroup = -1; // provider group of m_strHosts when known already
    CWakeSignal m_Wake;
    HANDLE m_hThread = nullptr;
};
