// DNS answer reader: read a datagram as the answer to a fixed MX query, apply
// the transport's checks, write the hosts back as a fresh answer and read
// that again; every offset is also read as a name on its own.
#include "../FuzzEntry.h"
#include "FuzzDnsNames.h"

#include "DnsMessage.h"
#include "EngineRecords.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kQueryId = 0x4D2;
constexpr const char* kDomain = "example.com";

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void Put16(std::vector<std::uint8_t>& m, int v)
{
    m.push_back(static_cast<std::uint8_t>(v >> 8));
    m.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

// False for a name without a valid wire form (RFC 1035 §2.3.4).
bool PutName(std::vector<std::uint8_t>& m, const std::string& dotted)
{
    if (dotted.empty() || dotted.size() > 253)
        return false;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = dotted.find('.', start);
        if (dot == std::string::npos)
            dot = dotted.size();
        const std::size_t label = dot - start;
        if (label == 0 || label > 63)
            return false;
        m.push_back(static_cast<std::uint8_t>(label));
        m.insert(m.end(), dotted.begin() + static_cast<long>(start), dotted.begin() + static_cast<long>(dot));
        if (dot == dotted.size())
            break;
        start = dot + 1;
    }
    m.push_back(0);
    return true;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    // A datagram is at most 64 KiB; the reader takes an int length.
    if (size > 65535)
        return 0;
    const int length = static_cast<int>(size);

    // The query the answer is for, as the verifier sends it.
    STRUCT_SEND_DNS query{};
    Check(BuildMxQuery(kQueryId, query.packet, query.length, kDomain));
    const DNS_ANSWER sent = ParseDnsAnswer(query.packet, query.length);
    Check(sent.hasQuestion && !sent.response && sent.id == kQueryId && sent.question == kDomain);

    const DNS_ANSWER answer = ParseDnsAnswer(data, length);
    Check(answer.hasId == (size >= 2));
    Check(!answer.complete || answer.hasQuestion);
    Check(answer.hosts.size() <= DNS_MAX_ANSWERS);
    // Every host can be stored in a '|'-joined list as it is.
    for (const std::string& host : answer.hosts) {
        Check(!host.empty() && host.size() <= DNS_MAX_EXCHANGE);
        for (char c : host)
            Check(c >= 0x20 && c <= 0x7E && c != '|');
    }
    // Only a whole, untruncated NOERROR answer yields hosts.
    const DnsVerdict verdict = JudgeDnsAnswer(answer);
    if (verdict == DnsVerdict::hosts)
        Check(answer.complete && !answer.truncated && answer.rcode == DNS_RCODE_NOERROR && !answer.hosts.empty());

    std::vector<std::string> hosts;
    std::uint16_t id = 0;
    const bool ok = ParseMxAnswer(data, length, hosts, id);
    Check(ok == (answer.hasId && answer.complete && answer.answerCount >= 1));
    Check(hosts == answer.hosts);

    // What the transport accepts as the answer to our query.
    const bool accepted = answer.hasId && answer.response && answer.hasQuestion && answer.id == kQueryId &&
                          answer.questionType == DNS_TYPE_MX && answer.questionClass == DNS_CLASS_IN &&
                          SameIgnoringCase(answer.question, kDomain);

    // Write the hosts back as an uncompressed answer and read it again.
    if (accepted && answer.complete && !answer.hosts.empty()) {
        std::vector<std::uint8_t> m = {static_cast<std::uint8_t>(kQueryId & 0xFF),
                                       static_cast<std::uint8_t>(kQueryId >> 8), 0x81, 0x80, 0, 1, 0, 0, 0, 0, 0, 0};
        m[7] = static_cast<std::uint8_t>(answer.hosts.size());
        bool writable = PutName(m, kDomain);
        Put16(m, DNS_TYPE_MX);
        Put16(m, DNS_CLASS_IN);
        for (const std::string& host : answer.hosts) {
            writable = writable && PutName(m, kDomain);
            Put16(m, DNS_TYPE_MX);
            Put16(m, DNS_CLASS_IN);
            Put16(m, 0);
            Put16(m, 300);
            std::vector<std::uint8_t> exchange;
            writable = writable && PutName(exchange, host);
            Put16(m, static_cast<int>(exchange.size()) + 2);
            Put16(m, 10);
            m.insert(m.end(), exchange.begin(), exchange.end());
        }
        if (writable) {
            const DNS_ANSWER again = ParseDnsAnswer(m.data(), static_cast<int>(m.size()));
            Check(again.complete && again.response && again.id == kQueryId && again.hosts == answer.hosts);
        }
    }

    // Every offset as the start of a name (pointers may land anywhere).
    char name[DNS_NAME_BUFFER];
    for (int start = 0; start < length; ++start) {
        int position = start, written = -1;
        if (ReadDomainName(data, length, position, name, written)) {
            Check(position > start && position <= length);
            Check(written >= 0 && written < DNS_NAME_BUFFER && name[written] == '\0');
        } else {
            Check(position >= start && position <= length);
            Check(written >= 0 && written < DNS_NAME_BUFFER);
        }
    }
    return 0;
}
