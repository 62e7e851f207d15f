// The lookup engine's side of DNS traffic, without a network: a session of
// two addresses of one domain has its one query pending, then up to four events
// reach it, each a control byte, a two-byte length (high byte first) and that
// many bytes:
//   bits 0-1 of the control byte: 0 or 3 a datagram, 1 a datagram returned as
//            "port unreachable", 2 a TCP stream (the answer to the last
//            question asked over TCP, else from the source below);
//   bit 2:   the query id in the bytes is replaced by the pending one;
//   bits 3-4: the source: the resolver asked at its port, the other
//            resolver, an address that is no resolver, or the resolver asked
//            from another port;
//   bits 5-7: TCP stream chunk size (0: all at once).
// Every answer is checked against what the transport must accept: only the
// resolver asked, from its port, answering the question asked.
#include "../FuzzEntry.h"
#include "FuzzDnsNames.h"

#include "DnsMessage.h"
#include "DnsTcpClient.h"
#include "DnsTransport.h"
#include "EngineGlobals.h"
#include "LookupEngine.h"
#include "ProviderGroups.h"
#include "VerifyEmail.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kStranger = "192.0.2.7";

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

std::int64_t StillClock()
{
    return 1000;
}

struct ASKED {
    bool asked = false;
    std::string resolver;
    USHORT port = 0;
    std::uint16_t id = 0;
    std::string domain;
};
ASKED g_asked;

void RecordAsk(const char* resolver, USHORT port, std::uint16_t id, const std::string& domain)
{
    g_asked = {true, resolver, port, id, domain};
}

bool PendingQuery(std::uint16_t& id, STRUCT_PENDING_QUERY& query)
{
    if (!g_PendingQueries.TakeFirst(id, query))
        return false;
    g_PendingQueries.SetAt(id, query);
    return true;
}

// The host list an answer must leave: joined by '|', lower case, 255 bytes.
std::string ExpectedList(const std::vector<std::string>& hosts)
{
    std::string list;
    for (const std::string& host : hosts)
        list += (list.empty() ? "" : "|") + host;
    list.resize(std::min<std::size_t>(list.size(), 255));
    for (char& c : list)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return list;
}

void StartTwoAddressSession()
{
    StopEngine();
    g_PendingAddresses.RemoveAll();
    g_PendingQueries.RemoveAll();
    g_DomainCache.RemoveAll();
    g_FinishedGroupIndexes.RemoveAll();
    ClearSessionResults();
    for (const char* address : {"ann@example.com", "bob@example.com"})
        g_PendingAddresses.SetAt(address, STRUCT_EMAIL_IMPORT{address, "", "", ""});
    StartSession();
    // The second address waits behind the first one's lookup: one query.
    g_LookupEngine.RunQueuedWork();
}

// What the transport did with an answer whose query was pending.
void CheckAnswer(const DNS_ANSWER& answer, int length, bool viaTcp, const std::string& address, USHORT port,
                 std::uint16_t id, const STRUCT_PENDING_QUERY& query)
{
    const bool bare = !viaTcp && answer.truncated && !answer.hasQuestion && length == 12;
    const bool forUs = answer.hasQuestion && answer.questionType == DNS_TYPE_MX &&
                       answer.questionClass == DNS_CLASS_IN && SameIgnoringCase(answer.question, query.domain);
    const bool match = answer.hasId && answer.response && answer.id == id && address == query.resolver &&
                       port == g_DnsTransport.GetServerPort() && (bare || forUs);
    std::uint16_t nowId = 0;
    STRUCT_PENDING_QUERY now;
    const bool pending = PendingQuery(nowId, now);
    if (!match || (answer.truncated && !viaTcp)) {
        // Unanswered: still registered for the real answer.
        Check(pending && nowId == id && now.worker == query.worker && std::strcmp(now.resolver, query.resolver) == 0);
        Check(SnapshotResultRows().empty());
        Check(g_asked.asked == match);
        if (match)
            Check(g_asked.resolver == query.resolver && g_asked.id == id && g_asked.domain == query.domain);
        return;
    }
    Check(!g_asked.asked);
    g_LookupEngine.RunQueuedWork(); // records what the answer finished
    const DnsVerdict verdict = JudgeDnsAnswer(answer);
    const std::vector<STRUCT_RESULT_ROW> rows = SnapshotResultRows();
    if (verdict == DnsVerdict::noAnswer) {
        // Asked again, at the other resolver.
        Check(rows.empty() && pending && std::strcmp(now.resolver, query.resolver) != 0);
        return;
    }
    // Both addresses finished with the same list, the parked one too.
    Check(!pending && rows.size() == 2 && !g_LookupEngine.IsActive());
    const std::string expected = verdict == DnsVerdict::noMx || answer.hosts.empty() ? std::string(g_NoSmtpServerText)
                                                                                        : ExpectedList(answer.hosts);
    for (const STRUCT_RESULT_ROW& row : rows)
        Check(row.mx == expected && row.mxname == rows[0].mxname && !row.mxname.empty());
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        BuildProviderTable();
        SetEngineClock(StillClock);
        return true;
    }();
    (void)ready;
    CDeferredSends sends; // every query goes to the transport's unopened socket
    StartTwoAddressSession();
    g_asked = {};
    ASKED lastAsk;

    std::size_t at = 0;
    for (int event = 0; event < 4 && at + 3 <= size; ++event) {
        const std::uint8_t control = data[at];
        std::size_t length = static_cast<std::size_t>(data[at + 1]) * 256 + data[at + 2];
        at += 3;
        length = std::min(length, size - at);
        std::vector<std::uint8_t> bytes(data + at, data + at + length);
        at += length;

        std::uint16_t id = 0;
        STRUCT_PENDING_QUERY query;
        const bool pending = PendingQuery(id, query);
        const int kind = control & 3;
        const std::string other = query.resolver == g_LookupEngine.GetPrimaryResolver()
                                      ? g_LookupEngine.GetSecondaryResolver()
                                      : g_LookupEngine.GetPrimaryResolver();
        std::string address = pending ? std::string(query.resolver) : g_LookupEngine.GetPrimaryResolver();
        USHORT port = g_DnsTransport.GetServerPort();
        switch ((control >> 3) & 3) {
        case 1: address = other; break;
        case 2: address = kStranger; break;
        case 3: port = static_cast<USHORT>(port + 1); break;
        default: break;
        }
        if (kind == 2 && lastAsk.asked) {
            address = lastAsk.resolver;
            port = lastAsk.port;
        }
        const std::size_t idAt = kind == 2 ? 2 : 0;
        if ((control & 4) && pending && bytes.size() >= idAt + 2) {
            bytes[idAt] = static_cast<std::uint8_t>(id & 0xFF);
            bytes[idAt + 1] = static_cast<std::uint8_t>(id >> 8);
        }
        g_asked = {};

        if (kind == 1) {
            OnDnsPortUnreachable(address.c_str(), port, bytes.data(), static_cast<int>(bytes.size()));
            {
                CEngineLock lock;
                g_LookupEngine.GetWorker(0).TakeMail();
            }
            std::wstring notice;
            g_LookupEngine.TakeNotice(notice);
            const bool returned = port == g_DnsTransport.GetServerPort() && bytes.size() >= 2 &&
                                  (bytes[0] | bytes[1] << 8) == id && address == query.resolver;
            std::uint16_t nowId = 0;
            STRUCT_PENDING_QUERY now;
            if (pending && g_LookupEngine.IsActive()) {
                // A returned query goes to the other resolver at once; any
                // other report leaves it waiting.
                Check(PendingQuery(nowId, now));
                Check(returned ? std::strcmp(now.resolver, query.resolver) != 0 : nowId == id);
            }
            continue;
        }

        const std::uint8_t* message = bytes.data();
        int messageLength = static_cast<int>(bytes.size());
        CDnsTcpReader reader;
        if (kind == 2) {
            // The stream in chunks, as recv hands them over.
            const std::size_t chunk = control >> 5;
            std::size_t fed = 0;
            bool open = true;
            while (open && !reader.Complete() && fed < bytes.size()) {
                std::size_t room = 0;
                std::uint8_t* into = reader.Room(room);
                Check(room > 0);
                std::size_t n = std::min(room, bytes.size() - fed);
                if (chunk)
                    n = std::min(n, chunk);
                std::memcpy(into, bytes.data() + fed, n);
                fed += n;
                open = reader.Received(n);
            }
            const bool zero = bytes.size() >= 2 && bytes[0] == 0 && bytes[1] == 0;
            const std::size_t framed = bytes.size() >= 2 ? static_cast<std::size_t>(bytes[0]) * 256 + bytes[1] : 0;
            Check(open == !zero);
            Check(reader.Complete() == (!zero && bytes.size() >= 2 + framed));
            if (!reader.Complete())
                continue;
            Check(reader.Length() == static_cast<int>(framed) &&
                  std::memcmp(reader.Message(), bytes.data() + 2, framed) == 0);
            message = reader.Message();
            messageLength = reader.Length();
        }
        const bool viaTcp = kind == 2;
        DeliverDnsAnswer(address.c_str(), port, message, messageLength, viaTcp, RecordAsk);
        if (g_asked.asked)
            lastAsk = g_asked;
        if (pending)
            CheckAnswer(ParseDnsAnswer(message, messageLength), messageLength, viaTcp, address, port, id, query);
    }
    std::wstring notice;
    g_LookupEngine.TakeNotice(notice);
    return 0;
}
