#include "VerifyEmail.h"

#include "DnsMessage.h"
#include "DnsTransport.h"
#include "EngineGlobals.h"
#include "LookupEngine.h"
#include "AppMessageBox.h"
#include "ProviderGroups.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

CLogic_Verify_Email::CLogic_Verify_Email() = default;

CLogic_Verify_Email::~CLogic_Verify_Email() = default;

void CLogic_Verify_Email::Wake()
{
    m_Wake.Set();
}

DWORD CLogic_Verify_Email::ThreadProc(LPVOID param)
{
    auto* self = static_cast<CLogic_Verify_Email*>(param);
    while (g_bRunning) {
        DWORD wait = self->Step();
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
    CDeferredSends sends; // go out after the lock below is released
    CEngineLock lock;
    OnMxAnswer(verdict, hosts, id);
    // A few turns only: the answered address, its parked ones and the next
    // query. Work left over (a run of cached addresses) goes back to the
    // worker's own thread, so the receive side returns to its socket and
    // the batch's queries leave without waiting for it.
    if (Advance(kReceiveTurns) == 0)
        Wake();
}

DWORD CLogic_Verify_Email::Step()
{
    CDeferredSends sends; // go out after the lock below is released
    CEngineLock lock;
    TakeMail();
    return Advance(kWorkerTurns);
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

DWORD CLogic_Verify_Email::Advance(int maxTurns)
{
    if (!m_pEngine || !m_pEngine->IsActive())
        return 1000;
    m_pEngine->CheckResolvers();
    if (!m_pEngine->IsActive())
        return 1000;
    // Everything the worker can do now is done under one hold of the lock:
    // finish the answered address, take the next ones, finish those that
    // need no query (cached domain, a domain already asked, a bad address)
    // and send the next query. Forty workers queueing for the lock once per
    // step cost more than the lookups. Bounded, so that a long list does
    // not hold the lock for long.
    for (int turn = 0; turn < maxTurns; ++turn) {
        if (!m_pEngine->IsActive())
            return 1000;
        if (m_strAddress.empty()) {
            if (!TakeNextAddress())
                return turn ? 0 : 1000;
            continue;
        }
        switch (m_nState) {
        case stateTaken:
            SplitAndLookup();
            break;
        case stateWaiting:
            if (EngineNow() - m_nSendTime <= CLookupEngine::RESEND_SECONDS)
                return 100;
            SendQuery();
            break;
        case stateAnswered:
            FinishLookup(m_nResult);
            break;
        default:
            return 100;
        }
    }
    return 0;
}

bool CLogic_Verify_Email::TakeNextAddress()
{
    if (!g_PendingAddresses.TakeFirstKey(m_strAddress))
        return false;
    m_nState = stateTaken;
    return true;
}

bool CLogic_Verify_Email::FinishIfActive(Counter counter)
{
    if (!m_pEngine || !m_pEngine->IsActive() || m_strAddress.empty())
        return false;
    m_nState = stateFinished;
    FinishAddress(counter);
    return true;
}

void CLogic_Verify_Email::SplitAndLookup()
{
    ForgetQueries();
    std::size_t at = m_strAddress.find('@');
    if (at == std::string::npos || at == 0 || at + 1 >= m_strAddress.size()) {
        FinishIfActive(counterFailed);
        return;
    }
    m_strDomain.assign(m_strAddress, at + 1);
    auto& domains = m_pEngine->m_Domains;
    auto known = domains.find(m_strDomain);
    if (known != domains.end()) {
        if (known->second.done) {
            FinishKnown(known->second);
            return;
        }
        // Another worker is asking already: wait for its answer without
        // holding a worker.
        known->second.waiting.push_back(std::move(m_strAddress));
        m_strAddress.clear();
        m_strDomain.clear();
        m_nAttempts = 0;
        return;
    }
    std::string hosts;
    if (g_DomainCache.Lookup(m_strDomain, hosts)) {
        // Known from an earlier session: kept in the session's table too, so
        // the domain's other addresses cost one probe.
        CLookupEngine::DOMAIN_LOOKUP& lookup = domains[m_strDomain];
        lookup.done = true;
        lookup.result = CLookupEngine::Result::hosts;
        lookup.text = hosts;
        lookup.group = ProviderGroupOf(lookup.text);
        FinishKnown(lookup);
        return;
    }
    // A domain without a valid wire form could only be refused: it counts as
    // a bad address at once.
    STRUCT_SEND_DNS probe;
    if (!BuildMxQuery(0, probe.packet, probe.length, m_strDomain.c_str())) {
        FinishIfActive(counterFailed);
        return;
    }
    domains[m_strDomain];
    SendQuery();
}

void CLogic_Verify_Email::FinishKnown(const CLookupEngine::DOMAIN_LOOKUP& lookup)
{
    m_strHosts = lookup.text;
    m_nGroup = lookup.group;
    FinishIfActive(lookup.result == CLookupEngine::Result::hosts ? counterOk : counterFailed);
    m_nGroup = -1;
}

bool CLogic_Verify_Email::SendQuery()
{
    STRUCT_SEND_DNS record;
    std::memset(&record, 0, sizeof record);
    const std::string& resolver = m_pEngine->m_strResolvers[m_nAttempts % 2];
    std::strncpy(record.address, resolver.c_str(), sizeof record.address - 1);
    m_nAttempts += 1;
    if (m_nAttempts > CLookupEngine::MAX_SENDS) {
        FinishLookup(CLookupEngine::Result::failed);
        return false;
    }
    std::uint16_t id = m_pEngine->NewQueryId();
    if (!BuildMxQuery(id, record.packet, record.length, m_strDomain.c_str())) {
        FinishLookup(CLookupEngine::Result::noMx); // checked before the first send
        return false;
    }
    STRUCT_PENDING_QUERY query;
    query.worker = this;
    std::memcpy(query.resolver, record.address, sizeof query.resolver);
    query.domain = m_strDomain.c_str();
    g_PendingQueries.RemoveKey(id);
    g_PendingQueries.SetAt(id, query);
    m_QueryIds.push_back(id);
    if (m_pEngine->IsActive() && !m_strAddress.empty())
        m_nState = stateWaiting;
    m_nSendTime = EngineNow();
    SendDatagram(record);
    return true;
}

void CLogic_Verify_Email::OnMxAnswer(DnsVerdict verdict, const std::vector<std::string>& hosts, std::uint16_t id)
{
    CSyncLock lock(g_LookupEngine.GetLock());
    if (std::find(m_QueryIds.begin(), m_QueryIds.end(), id) == m_QueryIds.end())
        return; // an address the worker has left
    // Only a waiting worker takes an answer: from state 3 on its host list is
    // frozen, and an idle or stopped worker has nothing to answer.
    if (!g_bRunning || !m_pEngine || !m_pEngine->IsActive() || m_strAddress.empty() || m_nState != stateWaiting)
        return;
    if (verdict == DnsVerdict::noAnswer) {
        // A failure, refusal or unusable reply: costs an attempt, the next
        // send goes to the other resolver; a give-up finishes the address
        // inside SendQuery.
        SendQuery();
        return;
    }
    if (verdict == DnsVerdict::noMx || hosts.empty()) {
        m_nResult = CLookupEngine::Result::noMx;
        m_nState = stateAnswered; // finished by the caller's next turn
        return;
    }
    std::string list;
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
    g_DomainCache.SetAt(m_strDomain, list);
    m_strHosts = list;
    m_nResult = CLookupEngine::Result::hosts;
    m_nState = stateAnswered; // finished by the caller's next turn
}

void CLogic_Verify_Email::FinishLookup(CLookupEngine::Result result)
{
    if (!m_pEngine || !m_pEngine->IsActive() || m_strAddress.empty())
        return;
    if (result == CLookupEngine::Result::noMx)
        m_strHosts = g_NoSmtpServerText;
    else if (result == CLookupEngine::Result::failed)
        m_strHosts = g_DnsLookupFailedText;
    CLookupEngine::DOMAIN_LOOKUP& lookup = m_pEngine->m_Domains[m_strDomain];
    lookup.done = true;
    lookup.result = result;
    lookup.text = m_strHosts;
    lookup.group = ProviderGroupOf(lookup.text);
    std::vector<std::string> waiting;
    waiting.swap(lookup.waiting);
    const std::string text = lookup.text;
    const int group = lookup.group;
    const Counter counter = result == CLookupEngine::Result::hosts ? counterOk : counterFailed;
    m_strHosts = text;
    m_nGroup = group;
    FinishIfActive(counter);
    m_nGroup = -1;
    // The parked addresses get exactly what their own lookup would have
    // given. The session may end (and clear the table) on any of them.
    for (const std::string& address : waiting) {
        if (!m_pEngine->IsActive())
            break;
        RecordResult(address, text, group);
        m_pEngine->CountFinished(counter == counterOk);
    }
}

void CLogic_Verify_Email::FinishAddress(Counter counter)
{
    if (m_nGroup >= 0)
        RecordResult(m_strAddress, m_strHosts, m_nGroup);
    else
        ClassifyAddress(*this);
    m_pEngine->CountFinished(counter == counterOk);
    ResetWorker();
}

void CLogic_Verify_Email::ResetWorker()
{
    m_strAddress.clear();
    m_strHosts.clear();
    m_strDomain.clear();
    m_nAttempts = 0;
    ForgetQueries();
    // No wake-up: every caller goes on to the worker's next turn itself.
}

void CLogic_Verify_Email::ForgetQueries()
{
    // Only entries still naming this worker: an id answered earlier may have
    // been issued again to another worker since.
    for (std::uint16_t id : m_QueryIds)
        g_PendingQueries.RemoveUnless(id, [this](const STRUCT_PENDING_QUERY& q) { return q.worker != this; });
    m_QueryIds.clear();
}
