#include "DnsTransport.h"

#include "AppMessageBox.h"
#include "DnsMessage.h"
#include "LookupEngine.h"
#include "TextUtils.h"
#include "VerifyEmail.h"

#include <cstring>
#include <new>
#include <optional>
#include <vector>

std::atomic<bool> g_bRunning{true};
CDnsTransport g_DnsTransport;

namespace {

bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

CDnsTransport::~CDnsTransport()
{
    Stop();
}

bool CDnsTransport::Start()
{
    if (m_Socket.IsStarted() && m_hSender)
        return true; // already running
    if (!m_Socket.Start(OnDnsDatagram, OnDnsPortUnreachable, OnDnsBatch))
        return false;
    m_Tcp.SetDelivery(OnDnsTcpAnswer);
    m_bStopSender = false;
    m_hSender = CreateThread(nullptr, 0, SenderThread, this, 0, nullptr);
    return m_hSender != nullptr;
}

void CDnsTransport::Stop()
{
    m_bStopSender = true;
    m_SendSignal.Set();
    if (m_hSender) {
        WaitForSingleObject(m_hSender, INFINITE);
        CloseHandle(m_hSender);
        m_hSender = nullptr;
    }
    m_Socket.Close();
    m_Tcp.Stop();
    m_SendQueue.RemoveAll();
}

void CDnsTransport::QueueDatagram(const STRUCT_SEND_DNS& record)
{
    m_SendQueue.PushBack(record);
    m_SendSignal.Set();
}

DWORD CDnsTransport::SenderThread(LPVOID param)
{
    auto* self = static_cast<CDnsTransport*>(param);
    STRUCT_SEND_DNS record;
    while (g_bRunning && !self->m_bStopSender) {
        // Drain the whole queue, so a burst of forty queries goes out at once.
        while (self->m_SendQueue.PopFront(record))
            self->Send(record);
        // Woken by the next queued datagram; the 100 ms only bound the wait
        // for the running flag.
        self->m_SendSignal.Wait(100);
    }
    return 0;
}

void CDnsTransport::Send(const STRUCT_SEND_DNS& record)
{
    char address[STRUCT_SEND_DNS::addressSize];
    std::memcpy(address, record.address, sizeof address);
    address[sizeof address - 1] = '\0';
    const int length = record.length;
    if (length > 0 && length <= static_cast<int>(STRUCT_SEND_DNS::packetSize) &&
        m_Socket.SendTo(address, m_nServerPort, record.packet, length))
        m_nDatagramsSent += 1;
}

void CDnsTransport::SendNow(const STRUCT_SEND_DNS* records, std::size_t count)
{
    // Kept per thread: a batch goes out after every few answers.
    static thread_local std::vector<CYUdpSocket::OUTGOING> batch;
    batch.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const STRUCT_SEND_DNS& r = records[i];
        // The address field is zero-terminated by whoever filled it; a
        // record that is not is not sent.
        if (r.length > 0 && r.length <= static_cast<int>(STRUCT_SEND_DNS::packetSize) &&
            std::memchr(r.address, '\0', sizeof r.address))
            batch.push_back({r.address, r.packet, r.length});
    }
    const int sent = m_Socket.SendBatch(batch.data(), static_cast<int>(batch.size()), m_nServerPort);
    m_nDatagramsSent += static_cast<std::uint64_t>(sent);
}

bool StartDnsTransport()
{
    if (g_DnsTransport.Start())
        return true;
    std::wstring reason;
    Utf8ToWide(g_DnsTransport.GetLastErrorText().c_str(), reason);
    std::wstring text = L"The DNS lookups cannot start: " + reason;
    VIZOShowAppMessageBox(text.c_str());
    return false;
}

void StopDnsTransport()
{
    g_DnsTransport.Stop();
}

void QueueDatagram(const STRUCT_SEND_DNS& record)
{
    g_DnsTransport.QueueDatagram(record);
}

namespace {

thread_local bool t_deferring = false;
thread_local std::uint64_t t_batchTick = 0; // 0: no batch of answers on this thread
// The held records are the first t_deferredCount; the rest keep their place
// for the next batch, so that holding one copies only its used bytes.
thread_local std::vector<STRUCT_SEND_DNS> t_deferred;
thread_local std::size_t t_deferredCount = 0;

} // namespace

CDeferredSends::CDeferredSends()
{
    if (!t_deferring)
        m_bOutermost = t_deferring = true;
}

CDeferredSends::~CDeferredSends()
{
    if (!m_bOutermost)
        return;
    t_deferring = false;
    const std::size_t count = t_deferredCount;
    t_deferredCount = 0;
    if (count != 0)
        g_DnsTransport.SendNow(t_deferred.data(), count);
}

void SendDatagram(const STRUCT_SEND_DNS& record)
{
    if (!t_deferring) {
        QueueDatagram(record);
        return;
    }
    const std::size_t length = record.length > 0 && record.length <= static_cast<int>(STRUCT_SEND_DNS::packetSize)
                                   ? static_cast<std::size_t>(record.length)
                                   : 0;
    try {
        if (t_deferredCount == t_deferred.size())
            t_deferred.emplace_back();
    } catch (const std::bad_alloc&) {
        QueueDatagram(record); // lost if this fails too, as a dropped datagram would be
        return;
    }
    STRUCT_SEND_DNS& held = t_deferred[t_deferredCount++];
    held.length = record.length;
    std::memcpy(held.packet, record.packet, length);
    std::memcpy(held.address, record.address, sizeof held.address);
}

namespace {

std::uint64_t BatchTick()
{
    return t_batchTick != 0 ? t_batchTick : GetTickCount64();
}

void AskOverTcp(const char* resolver, USHORT port, std::uint16_t id, const std::string& domain)
{
    g_DnsTransport.GetTcpClient().Ask(resolver, port, id, domain);
}

} // namespace

void DeliverDnsAnswer(const char* address, USHORT port, const BYTE* data, int length, bool viaTcp, DnsTcpAsk ask)
{
    // One per thread, reused: an answer's strings cost no allocation once
    // the first few answers have been read.
    static thread_local DNS_ANSWER answer;
    ParseDnsAnswer(data, length, answer);
    if (!answer.hasId || !answer.response)
        return;
    // A rate-limited server sends "ask over TCP" as a bare header without
    // the question; such a reply can only send the question to TCP at the
    // resolver asked, where the answer is checked in full.
    const bool bareTruncated = !viaTcp && answer.truncated && !answer.hasQuestion && length == 12;
    if (!bareTruncated && (!answer.hasQuestion || answer.questionType != DNS_TYPE_MX ||
                           answer.questionClass != DNS_CLASS_IN))
        return;
    // Any response from a resolver's port shows that it is alive, even a
    // late one for a question no longer asked.
    if (port == g_DnsTransport.GetServerPort()) {
        g_LookupEngine.NoteResolverAnswered(address);
        g_DnsTransport.NoteAnswer(BatchTick());
    }
    // The map's own lock only: the check and the removal must see the same
    // entry. The lookup lock comes before the map's, so the worker takes
    // the answer after this block.
    CLogic_Verify_Email* worker = nullptr;
    {
        std::lock_guard<CShortLock> lock(g_PendingQueries.GetLock());
        const STRUCT_PENDING_QUERY* found = g_PendingQueries.FindLocked(answer.id);
        if (!found)
            return;
        const STRUCT_PENDING_QUERY& query = *found;
        // Only the resolver asked, from its port, answering the question asked:
        // anything else may be forged and stays unanswered, the query still
        // registered for the real answer.
        if (std::strcmp(address, query.resolver) != 0 || port != g_DnsTransport.GetServerPort() ||
            (!bareTruncated && !SameNameIgnoringCase(answer.question, query.domain)))
            return;
        if (answer.truncated && !viaTcp) {
            // The whole answer is only to be had over TCP, from the same
            // resolver; the query stays registered for it.
            g_DnsTransport.NoteTruncatedReply();
            if (ask)
                ask(query.resolver, port, answer.id, query.domain);
            return;
        }
        worker = query.worker;
        g_PendingQueries.RemoveKeyLocked(answer.id); // query is gone from here on
    }
    worker->TakeAnswer(JudgeDnsAnswer(answer), answer.hosts, answer.id);
}

void OnDnsBatch(bool begin)
{
    // The receive thread's sends of one batch go out together at its end.
    static thread_local std::optional<CDeferredSends> batch;
    // One clock reading serves the whole batch (it takes microseconds).
    static thread_local std::optional<CEngineClockBatch> clock;
    if (begin) {
        batch.emplace();
        t_batchTick = GetTickCount64();
        clock.emplace(t_batchTick);
    } else {
        batch.reset(); // the sends first: they read no clock
        clock.reset();
        t_batchTick = 0;
    }
}

void OnDnsDatagram(const char* address, USHORT port, const BYTE* data, int length)
{
    DeliverDnsAnswer(address, port, data, length, false, AskOverTcp);
}

void OnDnsTcpAnswer(const char* address, USHORT port, const BYTE* data, int length)
{
    DeliverDnsAnswer(address, port, data, length, true, AskOverTcp);
}

void OnDnsPortUnreachable(const char* address, USHORT port, const BYTE* data, int length)
{
    if (port != g_DnsTransport.GetServerPort())
        return;
    CEngineLock lock;
    g_LookupEngine.NoteResolverUnreachable(address);
    // Both resolvers gone: the session stops here, before any re-send could
    // use up an address's attempts.
    g_LookupEngine.CheckResolvers();
    if (!g_LookupEngine.IsActive() || length < 2)
        return;
    // The query came back: no answer from this resolver, so it goes to the
    // other one at once instead of after the re-send wait.
    const std::uint16_t id = static_cast<std::uint16_t>(data[0] + 256 * data[1]);
    STRUCT_PENDING_QUERY query;
    {
        std::lock_guard<CShortLock> mapLock(g_PendingQueries.GetLock());
        if (!g_PendingQueries.LookupLocked(id, query) || std::strcmp(address, query.resolver) != 0)
            return;
        g_PendingQueries.RemoveKeyLocked(id);
    }
    query.worker->PostAnswer(DnsVerdict::noAnswer, {}, id);
}
