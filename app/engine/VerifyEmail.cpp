#include "VerifyEmail.h"

#include "AppMessageBox.h"
#include "DnsMessage.h"
#include "DnsTransport.h"
#include "EngineGlobals.h"
#include "LookupEngine.h"
#include "ProviderGroups.h"
#include "SyncLock.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <pthread.h>

CLogic_Verify_Email::CLogic_Verify_Email() = default;

CLogic_Verify_Email::~CLogic_Verify_Email() = default;

void CLogic_Verify_Email::Wake()
{
    m_Wake.Set();
}

DWORD CLogic_Verify_Email::ThreadProc(LPVOID param)
{
    auto* self = static_cast<CLogic_Verify_Email*>(param);
    // Named for perf and top: two of the workers also read the list and
    // record the results.
    const char* name = "lookup-worker";
    if (self == g_LookupEngine.m_Workers[0].get())
        name = "lookup-reader";
    else if (self == g_LookupEngine.m_Workers[1].get())
        name = "lookup-recorder";
    pthread_setname_np(pthread_self(), name);
    while (g_bRunning) {
        DWORD wait = self->Step();
        // Two threads also read the list and record the results; the work
        // stays off the receive thread, which only asks.
        // (The engine is the one process-wide object: its worker pointer is
        // read only under the lookup lock.)
        CLookupEngine& engine = g_LookupEngine;
        if (self == engine.m_Workers[0].get())
            engine.RunPlanner();
        if (self == engine.m_Workers[1].get()) {
            engine.RunFinisher();
            if (engine.IsActive())
                wait = std::min<DWORD>(wait, CLookupEngine::kFinisherPollMs);
        }
        // Shown outside the engine's locks; the platform's box goes to the
        // user-interface thread.
        std::wstring notice;
        if (g_LookupEngine.TakeNotice(notice))
            VIZOShowAppMessageBox(notice.c_str());
        // The waits are upper bounds: a new session, an answer or a shut-down
        // wakes the worker at once.
        if (wait && g_bRunning)
            self->m_Wake.Wait(wait);
    }
    return 0;
}

void CLogic_Verify_Email::PostAnswer(DnsVerdict verdict, std::vector<std::string> hosts, std::uint16_t id)
{
    {
        std::lock_guard<std::mutex> g(m_mailLock);
        m_Mail.push_back({verdict, std::move(hosts), id});
    }
    Wake();
}

void CLogic_Verify_Email::TakeAnswer(DnsVerdict verdict, const std::vector<std::string>& hosts, std::uint16_t id)
{
    CLookupEngine& engine = g_LookupEngine;
    CDeferredSends sends; // go out after the lock below is released
    bool now = false;
    {
        std::lock_guard<CShortLock> lock(engine.m_LookupLock);
        if (!m_pEngine)
            return;
        OnMxAnswer(verdict, hosts, id);
        Advance();
        // The last lookups: nothing is sent after them, so nothing is
        // delayed by recording their addresses at once.
        now = engine.m_NewDomains.empty();
    }
    engine.WakeFinisher(now);
}

DWORD CLogic_Verify_Email::Step()
{
    CLookupEngine& engine = g_LookupEngine;
    if (!engine.IsActive())
        return 1000;
    {
        CEngineLock lock;
        engine.CheckResolvers();
    }
    CDeferredSends sends; // go out after the lock below is released
    DWORD wait = 1000;
    {
        std::lock_guard<CShortLock> lock(engine.m_LookupLock);
        TakeMail();
        if (!m_pEngine || !m_pEngine->IsActive())
            return 1000;
        if (!m_strAddress.empty() && m_nState == stateWaiting &&
            EngineNow() - m_nSendTime > CLookupEngine::RESEND_SECONDS)
            SendQuery();
        Advance();
        if (!m_strAddress.empty())
            wait = 100;
    }
    engine.WakeFinisher();
    return wait;
}

void CLogic_Verify_Email::TakeMail()
{
    std::vector<ANSWER_NOTE> mail;
    {
        std::lock_guard<std::mutex> g(m_mailLock);
        mail.swap(m_Mail);
    }
    for (const ANSWER_NOTE& note : mail)
        OnMxAnswer(note.verdict, note.hosts, note.id);
}

void CLogic_Verify_Email::Advance()
{
    // Bounded by the domains waiting: each turn finishes a lookup or sends.
    while (m_pEngine && m_pEngine->IsActive()) {
        if (m_strAddress.empty() && !TakeNextAddress())
            return;
        switch (m_nState) {
        case stateTaken:
            SendQuery();
            break;
        case stateAnswered:
            FinishLookup(m_nResult);
            break;
        default: // waiting for an answer or the re-send time
            return;
        }
    }
}

bool CLogic_Verify_Email::TakeNextAddress()
{
    return m_pEngine->TakeNewDomain(*this);
}

bool CLogic_Verify_Email::SendQuery()
{
    STRUCT_SEND_DNS record;
    // Only the used bytes of the packet are ever read: the rest stays as it is.
    record.length = 0;
    std::memset(record.address, 0, sizeof record.address);
    const std::string& resolver = m_pEngine->m_strResolvers[m_nAttempts % 2];
    std::strncpy(record.address, resolver.c_str(), sizeof record.address - 1);
    m_nAttempts += 1;
    if (m_nAttempts > CLookupEngine::MAX_SENDS) {
        m_nResult = CLookupEngine::Result::failed;
        m_nState = stateAnswered; // finished by the caller's next turn
        return false;
    }
    std::uint16_t id = 0;
    {
        // The id is unused when drawn and registered in the same hold.
        std::lock_guard<CShortLock> lock(g_PendingQueries.GetLock());
        id = m_pEngine->NewQueryId();
        if (!BuildMxQuery(id, record.packet, record.length, m_strDomain.c_str())) {
            m_nResult = CLookupEngine::Result::noMx; // checked before the first send
            m_nState = stateAnswered;
            return false;
        }
        // Filled in place: the entry's strings keep their buffers.
        STRUCT_PENDING_QUERY* query = g_PendingQueries.AddLocked(id);
        query->worker = this;
        std::memcpy(query->resolver, record.address, sizeof query->resolver);
        query->domain.assign(m_strDomain);
    }
    m_QueryIds.push_back(id);
    if (m_pEngine->IsActive() && !m_strAddress.empty())
        m_nState = stateWaiting;
    m_nSendTime = EngineNow();
    SendDatagram(record);
    return true;
}

void CLogic_Verify_Email::OnMxAnswer(DnsVerdict verdict, const std::vector<std::string>& hosts, std::uint16_t id)
{
    const auto traced = std::find(m_QueryIds.begin(), m_QueryIds.end(), id);
    if (traced == m_QueryIds.end())
        return; // an address the worker has left
    // Its entry left the pending-query map with this answer: nothing is left
    // to forget for it.
    m_QueryIds.erase(traced);
    // Only a waiting worker takes an answer: from state 3 on its host list is
    // frozen, and an idle or stopped worker has nothing to answer.
    if (!g_bRunning || !m_pEngine || !m_pEngine->IsActive() || m_strAddress.empty() || m_nState != stateWaiting)
        return;
    if (verdict == DnsVerdict::noAnswer) {
        // A failure, refusal or unusable reply: costs an attempt, the next
        // send goes to the other resolver; a give-up leaves the lookup
        // answered as failed.
        SendQuery();
        return;
    }
    if (verdict == DnsVerdict::noMx || hosts.empty()) {
        m_nResult = CLookupEngine::Result::noMx;
        m_nState = stateAnswered; // finished by the caller's next turn
        return;
    }
    std::string& list = m_strHosts;
    list.clear();
    for (const std::string& host : hosts) {
        if (!list.empty())
            list += '|';
        list += host;
    }
    if (list.size() > CLookupEngine::MAX_HOSTS_TEXT)
        list.resize(CLookupEngine::MAX_HOSTS_TEXT);
    for (char& c : list)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    m_nResult = CLookupEngine::Result::hosts;
    m_nState = stateAnswered; // finished by the caller's next turn
}

void CLogic_Verify_Email::FinishLookup(CLookupEngine::Result result)
{
    if (!m_pEngine || !m_pEngine->IsActive() || m_strAddress.empty() || !m_pLookup)
        return;
    // The result is the lookup's from here on, for its addresses parked
    // and to come; the recorder classifies the domain once for all of them.
    CLookupEngine::DOMAIN_LOOKUP& lookup = m_pLookup->second;
    lookup.result = result;
    if (result == CLookupEngine::Result::noMx)
        lookup.text = g_NoSmtpServerText;
    else if (result == CLookupEngine::Result::failed)
        lookup.text = g_DnsLookupFailedText;
    else
        lookup.text = m_pEngine->m_HostTexts.Store(m_strHosts); // under the lookup lock
    m_strHosts.clear();
    m_nState = stateFinished;
    m_pEngine->PushFinished(m_pLookup, lookup.first);
    ResetWorker();
}

void CLogic_Verify_Email::ResetWorker()
{
    m_strAddress.clear();
    m_strHosts.clear();
    m_strDomain.clear();
    m_nAttempts = 0;
    m_pLookup = nullptr;
    ForgetQueries();
    // No wake-up: an idle worker waits for the planner to hand it a domain.
}

void CLogic_Verify_Email::ForgetQueries()
{
    // Only entries still naming this worker: an id answered earlier may have
    // been issued again to another worker since.
    for (std::uint16_t id : m_QueryIds)
        g_PendingQueries.RemoveUnless(id, [this](const STRUCT_PENDING_QUERY& q) { return q.worker != this; });
    m_QueryIds.clear();
}
