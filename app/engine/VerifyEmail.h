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

    CLogic_Verify_Email();
    ~CLogic_Verify_Email();
    CLogic_Verify_Email(const CLogic_Verify_Email&) = delete;
    CLogic_Verify_Email& operator=(const CLogic_Verify_Email&) = delete;

    // Every step below runs under the engine's lookup lock: the worker
    // holds one domain's lookup at a time, from its first address on; the
    // domain's other addresses wait in the domain table.
    // Takes the next domain met for the first time; false when none waits.
    bool TakeNextAddress();
    bool SendQuery();
    // An answer for one of this worker's queries.
    void OnMxAnswer(DnsVerdict verdict, const std::vector<std::string>& hosts, std::uint16_t id);
    // Goes on as far as it can without waiting: finishes an answered
    // lookup, takes the next domain and sends its query.
    void Advance();
    // Hands an answer over from the receive side without the lookup lock:
    // the worker reads it at its next step.
    void PostAnswer(DnsVerdict verdict, std::vector<std::string> hosts, std::uint16_t id);
    // Takes the answers handed over by PostAnswer.
    void TakeMail();
    // Takes an answer on the receiving thread and goes on with the worker's
    // next steps there: a lookup's turn-around then costs no thread wake-up.
    void TakeAnswer(DnsVerdict verdict, const std::vector<std::string>& hosts, std::uint16_t id);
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
    // One turn of the worker loop: the re-send rule and the answers handed
    // over; returns how long it may wait for a wake.
    DWORD Step();
    // Ends this worker's lookup of its domain: its address and every
    // address parked behind the lookup go to be recorded with the result.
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
    CLookupEngine::DomainEntry* m_pLookup = nullptr; // the domain asked for
    CWakeSignal m_Wake;
    HANDLE m_hThread = nullptr;
};
