#include "DnsMessage.h"

#include <cstring>

#include "EngineRecords.h"

namespace {

// RFC 1035 §4.1.4 lets a pointer refer to a prior occurrence of a name. Each
// pointer must point before the start of the labels read so far, so a chain
// shrinks strictly and ends; the hop count is a second bound (a valid name has
// at most 127 labels, so it never needs more pointers than that).
constexpr int kMaxPointerHops = 127;
// RFC 1035 §2.3.4.
constexpr std::size_t kMaxLabel = 63;
constexpr std::size_t kMaxName = 253;

int Read16(const std::uint8_t* p)
{
    return p[0] * 256 + p[1];
}

// Host lists are stored joined by '|' and shown as text: a label byte that
// is a separator, a dot (which would change the name's shape), NUL or
// anything outside printable ASCII makes the name unusable.
bool IsStorableLabelByte(std::uint8_t c)
{
    return c >= 0x20 && c <= 0x7E && c != '.' && c != '|';
}

// Walks an encoded name already read successfully by ReadDomainName (so its
// pointers are known to end) and checks every label byte.
bool HasStorableLabels(const std::uint8_t* message, int length, int position)
{
    int p = position;
    for (int hops = 0; hops <= kMaxPointerHops && p >= 0 && p < length;) {
        int b = message[p];
        if (b == 0)
            return true;
        if (b >= 192) {
            if (p + 1 >= length)
                return false;
            p = (b - 192) * 256 + message[p + 1];
            ++hops;
            continue;
        }
        if (b >= 128 || p + 1 + b > length)
            return false;
        for (int i = 1; i <= b; ++i)
            if (!IsStorableLabelByte(message[p + i]))
                return false;
        p += b + 1;
    }
    return false;
}

} // namespace

bool BuildMxQuery(std::uint16_t id, std::uint8_t* packet, std::int32_t& length, const char* domain)
{
    length = 0;
    // Read in place: the engine builds a query for every lookup and re-send.
    const std::size_t size = domain ? strnlen(domain, kMaxName + 1) : 0;
    if (size == 0 || size > kMaxName)
        return false;
    // Header: id low byte first, RD set, one question.
    const std::uint8_t header[12] = {static_cast<std::uint8_t>(id & 0xFF), static_cast<std::uint8_t>(id >> 8),
                                     0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    std::memcpy(packet, header, sizeof header);
    std::size_t out = 12;
    std::size_t labelStart = 0;
    // The name ends as if followed by a dot, so its last label is written too.
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && domain[i] != '.')
            continue;
        std::size_t label = i - labelStart;
        if (label == 0 || label > kMaxLabel)
            return false;
        packet[out++] = static_cast<std::uint8_t>(label);
        std::memcpy(packet + out, domain + labelStart, label);
        out += label;
        labelStart = i + 1;
    }
    // 12 + 253 + 2 + 4 bytes at most: far inside the packet.
    const std::uint8_t tail[5] = {0x00, 0x00, DNS_TYPE_MX, 0x00, DNS_CLASS_IN};
    std::memcpy(packet + out, tail, sizeof tail);
    out += sizeof tail;
    static_assert(12 + kMaxName + 2 + 4 < STRUCT_SEND_DNS::packetSize);
    length = static_cast<std::int32_t>(out);
    return true;
}

bool ReadDomainName(const std::uint8_t* message, int length, int& position, char* out, int& written)
{
    written = 0;
    out[0] = '\0';
    int p = position;
    int limit = position; // pointers must land before this offset
    bool jumped = false;
    int hops = 0;
    auto fail = [&] {
        if (!jumped)
            position = p;
        out[written] = '\0';
        return false;
    };
    while (true) {
        if (p < 0 || p >= length)
            return fail();
        int b = message[p];
        if (b == 0) {
            if (!jumped)
                position = p + 1;
            if (written > 0 && out[written - 1] == '.')
                --written;
            out[written] = '\0';
            return true;
        }
        if (b >= 192) {
            if (p + 1 >= length)
                return fail();
            int target = (b - 192) * 256 + message[p + 1];
            if (target >= limit || ++hops > kMaxPointerHops)
                return fail();
            if (!jumped)
                position = p + 2;
            jumped = true;
            limit = target;
            p = target;
            continue;
        }
        if (b >= 128)
            return fail();
        // The label and at least one byte after it must be inside the message.
        if (b >= length - p - 1)
            return fail();
        if (written + b + 1 >= DNS_NAME_BUFFER)
            return fail();
        std::memcpy(out + written, message + p + 1, static_cast<std::size_t>(b));
        written += b;
        out[written++] = '.';
        p += b + 1;
    }
}

namespace {

// The body of ParseDnsAnswer on an answer already reset; used counts the
// host strings filled, which are reused from the answer parsed before.
void ParseInto(const std::uint8_t* message, int length, DNS_ANSWER& answer, std::size_t& used)
{
    if (!message || length < 2)
        return;
    answer.hasId = true;
    answer.id = static_cast<std::uint16_t>(message[0] + 256 * message[1]);
    if (length < 12)
        return;
    answer.response = (message[2] & 0x80) != 0;
    answer.truncated = (message[2] & 0x02) != 0;
    answer.rcode = message[3] & 0x0F;
    const int questions = Read16(message + 4);
    const int answers = Read16(message + 6);
    answer.answerCount = answers;

    char name[DNS_NAME_BUFFER];
    int written = 0;
    int position = 12;
    if (!ReadDomainName(message, length, position, name, written) || position + 4 > length)
        return;
    answer.hasQuestion = questions == 1;
    answer.question.assign(name, static_cast<std::size_t>(written));
    answer.questionType = static_cast<std::uint16_t>(Read16(message + position));
    answer.questionClass = static_cast<std::uint16_t>(Read16(message + position + 2));
    position += 4;
    if (questions != 1 || answers > DNS_MAX_ANSWERS)
        return;

    for (int i = 0; i < answers; ++i) {
        // Owner name, then TYPE, CLASS, TTL and RDLENGTH.
        if (!ReadDomainName(message, length, position, name, written) || position + 10 > length)
            return;
        const int type = Read16(message + position);
        const int dataLength = Read16(message + position + 8);
        const int data = position + 10;
        if (data + dataLength > length)
            return;
        // Only MX data is read as MX: a CNAME or anything else in front of
        // the MX set is stepped over by its length.
        if (type == DNS_TYPE_MX) {
            const int exchangeStart = data + 2;
            int exchange = exchangeStart;
            if (dataLength < 3 || !ReadDomainName(message, length, exchange, name, written) ||
                exchange > data + dataLength)
                return;
            // A null MX (RFC 7505, the root as exchange) names no server; a
            // name that cannot be stored is dropped with its record.
            if (written > 0 && written <= DNS_MAX_EXCHANGE && HasStorableLabels(message, length, exchangeStart)) {
                if (used < answer.hosts.size())
                    answer.hosts[used].assign(name, static_cast<std::size_t>(written));
                else
                    answer.hosts.emplace_back(name, static_cast<std::size_t>(written));
                ++used;
            }
        }
        position = data + dataLength;
    }
    answer.complete = true;
}

} // namespace

void ParseDnsAnswer(const std::uint8_t* message, int length, DNS_ANSWER& answer)
{
    // Reset field by field: the strings keep their buffers for the next one.
    answer.hasId = false;
    answer.id = 0;
    answer.response = false;
    answer.hasQuestion = false;
    answer.question.clear();
    answer.questionType = 0;
    answer.questionClass = 0;
    answer.truncated = false;
    answer.rcode = -1;
    answer.answerCount = 0;
    answer.complete = false;
    std::size_t used = 0;
    ParseInto(message, length, answer, used);
    answer.hosts.resize(used);
}

DNS_ANSWER ParseDnsAnswer(const std::uint8_t* message, int length)
{
    DNS_ANSWER answer;
    ParseDnsAnswer(message, length, answer);
    return answer;
}

DnsVerdict JudgeDnsAnswer(const DNS_ANSWER& answer)
{
    if (!answer.response || answer.truncated || !answer.hasQuestion)
        return DnsVerdict::noAnswer;
    if (answer.rcode == DNS_RCODE_NXDOMAIN)
        return DnsVerdict::noMx;
    // Only a whole answer is used: hosts read before a cut are not the
    // domain's host list.
    if (answer.rcode != DNS_RCODE_NOERROR || !answer.complete)
        return DnsVerdict::noAnswer;
    return answer.hosts.empty() ? DnsVerdict::noMx : DnsVerdict::hosts;
}

bool ParseMxAnswer(const std::uint8_t* message, int length, std::vector<std::string>& hosts, std::uint16_t& id)
{
    DNS_ANSWER answer = ParseDnsAnswer(message, length);
    if (!answer.hasId)
        return false;
    id = answer.id;
    hosts.insert(hosts.end(), answer.hosts.begin(), answer.hosts.end());
    return answer.complete && answer.answerCount >= 1;
}
