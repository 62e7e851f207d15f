/*
 * Builds DNS messages byte by byte and checks how queries are written and how answers are read and
 * judged. AnswerWriter puts a header and one question into a buffer, and the test then appends
 * records. The record count is written once, at the start, so a test has to append as many as it
 * announced. Positions in the buffer matter, because a compressed name points at an earlier
 * offset; the question's name starts at 12, right after the header. ParseDnsAnswer turns the bytes
 * into a DNS_ANSWER, from which JudgeDnsAnswer draws its verdict.
 */
#include "DnsMessage.h"
#include "EngineRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A small answer writer: header, one question, then records.
struct AnswerWriter {
    Bytes m;
    // The id goes in low byte first, as BuildMxQuery writes it, while the other 16-bit fields go
    // high byte first. The bytes 0x81 0x80 mark a response with code NOERROR; tests that need
    // other flags overwrite bytes 2 and 3 afterwards.
    explicit AnswerWriter(std::uint16_t id, int answers, const std::string& question = "example.com")
    {
        m = {static_cast<std::uint8_t>(id & 0xFF), static_cast<std::uint8_t>(id >> 8), 0x81, 0x80, 0, 1,
             static_cast<std::uint8_t>(answers >> 8), static_cast<std::uint8_t>(answers & 0xFF), 0, 0, 0, 0};
        Name(question);
        Put16(DNS_TYPE_MX);
        Put16(DNS_CLASS_IN);
    }
    // High byte first, the network order: 300 becomes 01 2C.
    void Put16(int v)
    {
        m.push_back(static_cast<std::uint8_t>(v >> 8));
        m.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
    // Writes each label behind its length byte, so "mx.example" becomes 2 m x 7 e x a m p l e. The
    // closing zero is left out so that a pointer can follow; Name adds it.
    void Labels(const std::string& dotted)
    {
        std::size_t start = 0;
        while (start < dotted.size()) {
            std::size_t dot = dotted.find('.', start);
            if (dot == std::string::npos)
                dot = dotted.size();
            m.push_back(static_cast<std::uint8_t>(dot - start));
            m.insert(m.end(), dotted.begin() + static_cast<long>(start), dotted.begin() + static_cast<long>(dot));
            start = dot + 1;
        }
    }
    void Name(const std::string& dotted)
    {
        Labels(dotted);
        m.push_back(0);
    }
    // The two top bits mark a pointer and the other 14 hold the offset from the start of the
    // message: 12 becomes C0 0C. The offset must stay below 0x4000, or it would run into the mark.
    void Pointer(int offset)
    {
        m.push_back(static_cast<std::uint8_t>(0xC0 | (offset >> 8)));
        m.push_back(static_cast<std::uint8_t>(offset & 0xFF));
    }
    // Owner as a pointer to the question, then TYPE, CLASS, TTL, RDLENGTH.
    void RecordHeader(int type, int dataLength)
    {
        Pointer(12);
        Put16(type);
        Put16(DNS_CLASS_IN);
        // The TTL has 32 bits and is written as two halves, here 0 and 300.
        Put16(0);
        Put16(300);
        Put16(dataLength);
    }
    void Mx(const std::string& exchange)
    {
        // Two bytes of preference, then the name. On the wire each dot turns into a length byte,
        // and the first length byte and the closing zero add two: "mx.example.com" has 14
        // characters and takes 16 bytes, so the length is 18.
        RecordHeader(DNS_TYPE_MX, static_cast<int>(exchange.size()) + 2 + 2);
        Put16(10);
        Name(exchange);
    }
};

// Runs ParseMxAnswer and returns the hosts. The id goes in as well as out, so a caller can see
// whether the parser left its value alone.
std::vector<std::string> Hosts(const Bytes& m, bool* ok = nullptr, std::uint16_t* id = nullptr)
{
    std::vector<std::string> hosts;
    std::uint16_t got = id ? *id : 0;
    bool result = ParseMxAnswer(m.data(), static_cast<int>(m.size()), hosts, got);
    if (ok)
        *ok = result;
    if (id)
        *id = got;
    return hosts;
}

TEST(DnsMessage, QueryBytesCarryTheIdLowByteFirst)
{
    std::uint8_t packet[STRUCT_SEND_DNS::packetSize] = {};
    std::int32_t length = 0;
    ASSERT_TRUE(BuildMxQuery(0x1234, packet, length, "abcde.com"));
    // Id, flags with recursion desired, one question, three empty counts; then the name as labels,
    // type 15 (MX) and class 1 (IN).
    const Bytes expected = {0x34, 0x12, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 5, 'a', 'b',
                            'c',  'd',  'e',  3,    'c',  'o',  'm',  0,    0x00, 0x0F, 0x00, 0x01};
    EXPECT_EQ(Bytes(packet, packet + length), expected);
    ASSERT_TRUE(BuildMxQuery(1, packet, length, "example.com"));
    // 12 bytes of header, 13 for the name (11 characters plus two) and 4 for type and class.
    EXPECT_EQ(length, 29);
}

TEST(DnsMessage, DomainsWithoutAWireFormAreRefused)
{
    // One more than the 63 bytes a DNS label may have; the last check of this test accepts exactly
    // 63.
    const std::string longLabel(64, 'a');
    std::string longName;
    // Grows by ten to 260 characters, and "com" makes 263. The labels themselves are short, so
    // only the total length is at fault.
    while (longName.size() < 254)
        longName += "abcdefghi.";
    longName += "com";
    for (const std::string& domain : {std::string(), std::string("a..com"), std::string(".com"), std::string("com."),
                                      longLabel + ".com", longName}) {
        std::uint8_t packet[STRUCT_SEND_DNS::packetSize] = {};
        // Starts at a value other than zero to show that a refusal resets it.
        std::int32_t length = 7;
        EXPECT_FALSE(BuildMxQuery(1, packet, length, domain.c_str())) << domain;
        EXPECT_EQ(length, 0);
    }
    std::uint8_t packet[STRUCT_SEND_DNS::packetSize] = {};
    std::int32_t length = 0;
    EXPECT_TRUE(BuildMxQuery(1, packet, length, (std::string(63, 'a') + ".com").c_str()));
}

TEST(DnsMessage, ReadsExchangesInAnswerOrder)
{
    AnswerWriter w(0x1234, 2);
    w.Mx("alt1.aspmx.l.google.com");
    w.Mx("ASPMX.L.GOOGLE.COM");
    bool ok = false;
    std::uint16_t id = 0;
    // Both records carry preference 10; the hosts keep the order of the message and their letter
    // case.
    EXPECT_EQ(Hosts(w.m, &ok, &id), (std::vector<std::string>{"alt1.aspmx.l.google.com", "ASPMX.L.GOOGLE.COM"}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(id, 0x1234);
}

// Parsed one after another into one answer, as the receive thread does,
// each message reads exactly as it does alone: nothing of the one before
// (hosts, question, flags) is left over.
TEST(DnsMessage, AnAnswerParsedIntoAnEarlierOneKeepsNothingOfIt)
{
    AnswerWriter three(1, 3, "three.example");
    for (const char* host : {"mx1.three.example", "mx2.three.example", "mx3.three.example"})
        three.Mx(host);
    AnswerWriter one(2, 1, "one.example");
    one.Mx("only.one.example");
    AnswerWriter cut(3, 2, "cut.example");
    cut.Mx("first.cut.example");
    cut.Mx("second.cut.example");
    // Cuts into the second record's name, so the first host is read and the message is incomplete.
    cut.m.resize(cut.m.size() - 5);
    const Bytes tooShort = {9};
    // Compares field by field. A field added to DNS_ANSWER has to be added here too, or leftovers
    // in it go unnoticed.
    const auto same = [](const DNS_ANSWER& a, const DNS_ANSWER& b) {
        return a.hasId == b.hasId && a.id == b.id && a.response == b.response && a.hasQuestion == b.hasQuestion &&
               a.question == b.question && a.questionType == b.questionType && a.questionClass == b.questionClass &&
               a.truncated == b.truncated && a.rcode == b.rcode && a.answerCount == b.answerCount &&
               a.hosts == b.hosts && a.complete == b.complete;
    };
    DNS_ANSWER reused;
    // The order matters: fewer hosts after more, a cut message after a whole one, then one too
    // short even for an id, and a good one last. Each would show what its predecessor left behind.
    for (const Bytes* m : std::initializer_list<const Bytes*>{&three.m, &one.m, &three.m, &cut.m, &tooShort, &one.m}) {
        ParseDnsAnswer(m->data(), static_cast<int>(m->size()), reused);
        EXPECT_TRUE(same(reused, ParseDnsAnswer(m->data(), static_cast<int>(m->size())))) << reused.question;
    }
    EXPECT_EQ(reused.hosts, std::vector<std::string>{"only.one.example"});
}

TEST(DnsMessage, HeaderLimits)
{
    bool ok = true;
    std::uint16_t id = 0;
    // No MX records: false, id set.
    EXPECT_TRUE(Hosts(AnswerWriter(0xBEEF, 0).m, &ok, &id).empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(id, 0xBEEF);
    // More than 100 answers: refused before any record is read.
    AnswerWriter many(7, 101);
    // The records are really there, so the count alone is the reason for the refusal.
    for (int i = 0; i < 101; ++i)
        many.Mx("mx.example.com");
    EXPECT_TRUE(Hosts(many.m, &ok).empty());
    EXPECT_FALSE(ok);
    // One byte: no id at all.
    id = 99;
    EXPECT_TRUE(Hosts(Bytes{0x12}, &ok, &id).empty());
    EXPECT_FALSE(ok);
    // The parser had no id to store, so the value that Hosts passed in comes back.
    EXPECT_EQ(id, 99);
}

TEST(DnsMessage, CompressedExchangeNames)
{
    // A label followed by a pointer to the question's name.
    AnswerWriter w(1, 1);
    // Two bytes of preference, three for the label "mx" with its length, two for the pointer.
    w.RecordHeader(DNS_TYPE_MX, 2 + 3 + 2);
    w.Put16(10);
    w.Labels("mx");
    w.Pointer(12);
    EXPECT_EQ(Hosts(w.m), std::vector<std::string>{"mx.example.com"});

    // A pointer past offset 255 is followed like any other.
    AnswerWriter far(2, 3);
    // The 247 characters of this host take 249 bytes, enough to push what follows past offset 255.
    far.Mx(std::string(60, 'a') + "." + std::string(60, 'b') + "." + std::string(60, 'c') + "." +
           std::string(60, 'd') + ".com");
    far.RecordHeader(DNS_TYPE_MX, 2 + 16);
    far.Put16(20);
    const int target = static_cast<int>(far.m.size());
    ASSERT_GT(target, 255);
    far.Name("zz.example.com");
    far.RecordHeader(DNS_TYPE_MX, 2 + 3 + 2);
    far.Put16(30);
    far.Labels("mx");
    // The target is 306, written as C1 32. A reader that used only the second byte would land at
    // 50, inside the long name.
    far.Pointer(target);
    std::vector<std::string> hosts = Hosts(far.m);
    ASSERT_EQ(hosts.size(), 3u);
    EXPECT_EQ(hosts[2], "mx.zz.example.com");
}

TEST(DnsMessage, OnlyMxRecordsAreReadAsMx)
{
    // A CNAME in front of the MX set is stepped over by its length.
    AnswerWriter w(3, 2);
    const std::string target = "mail.example.net";
    // Type 5 is CNAME. Its data is a bare name without a preference, and it counts towards the two
    // announced answers.
    w.RecordHeader(5, static_cast<int>(target.size()) + 2);
    w.Name(target);
    w.Mx("mx1.example.net");
    bool ok = false;
    EXPECT_EQ(Hosts(w.m, &ok), std::vector<std::string>{"mx1.example.net"});
    EXPECT_TRUE(ok);
}

TEST(DnsMessage, CutMessagesKeepWhatWasRead)
{
    AnswerWriter w(4, 5);
    std::size_t thirdStart = 0;
    for (int i = 0; i < 5; ++i) {
        if (i == 2)
            thirdStart = w.m.size();
        w.Mx("mx" + std::to_string(i) + ".example.com");
    }
    // Nine bytes into the third record the cut falls within its TTL, before the data length is
    // known. The two hosts read earlier stay in the list although the result is false.
    Bytes cut(w.m.begin(), w.m.begin() + static_cast<long>(thirdStart + 9));
    bool ok = true;
    EXPECT_EQ(Hosts(cut, &ok), (std::vector<std::string>{"mx0.example.com", "mx1.example.com"}));
    EXPECT_FALSE(ok);
}

TEST(DnsMessage, PointerLoopsAndBadLabelsEndTheName)
{
    char out[DNS_NAME_BUFFER];
    int written = 0;
    struct Case {
        const char* what;
        Bytes message;
        int start;
    };
    // Offsets count from 0. In the ring, reading starts at 4, jumps to 6 and from there to 0,
    // reads "abc" and is back at 4, so the name would grow with each turn. The forward pointer
    // leads to a well-formed name and is refused all the same.
    const Case cases[] = {
        {"pointer to itself", {0, 0, 0xC0, 2}, 2},
        {"two pointers in a ring", {3, 'a', 'b', 'c', 0xC0, 6, 0xC0, 0}, 4},
        {"label then pointer back to it", {1, 'a', 0xC0, 0}, 0},
        {"forward pointer", {0xC0, 2, 1, 'a', 0}, 0},
        {"label past the end", {5, 'a', 'b'}, 0},
        {"reserved label type", {0x80, 'a', 0}, 0},
        {"pointer cut in half", {1, 'a', 0xC0}, 0},
        {"start outside", {0}, 5},
    };
    for (const Case& c : cases) {
        int position = c.start;
        EXPECT_FALSE(ReadDomainName(c.message.data(), static_cast<int>(c.message.size()), position, out, written))
            << c.what;
        // Even for a refused name the count stays below the buffer size.
        EXPECT_LT(written, DNS_NAME_BUFFER) << c.what;
    }
    // The root name is empty text.
    const Bytes root = {0};
    int position = 0;
    EXPECT_TRUE(ReadDomainName(root.data(), 1, position, out, written));
    EXPECT_EQ(written, 0);
    // The position ends just behind the name, where the next field would start.
    EXPECT_EQ(position, 1);
}

// Random damage to a valid answer never reads outside the message (the
// sanitizer build watches) and never yields a host longer than a name can be.
TEST(DnsMessage, DamagedAnswersStayInsideTheMessage)
{
    AnswerWriter w(5, 3);
    w.Mx("mx1.example.com");
    w.RecordHeader(DNS_TYPE_MX, 2 + 3 + 2);
    w.Put16(10);
    w.Labels("mx");
    w.Pointer(12);
    w.Mx("alt.aspmx.l.google.com");
    // A fixed seed makes each run damage the same bytes, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 20000; ++round) {
        Bytes m = w.m;
        int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits; ++e)
            m[random() % m.size()] = static_cast<std::uint8_t>(random());
        // The new length lies between zero and the full size, so empty and undamaged lengths both
        // occur.
        m.resize(random() % (m.size() + 1));
        // Copy into an exact-size buffer so any overread is caught.
        std::vector<std::uint8_t> exact(m);
        DNS_ANSWER answer = ParseDnsAnswer(exact.data(), static_cast<int>(exact.size()));
        for (const std::string& host : answer.hosts)
            ASSERT_LT(host.size(), static_cast<std::size_t>(DNS_NAME_BUFFER));
        // The same limit of 100 answers as in HeaderLimits, which must hold when the count field
        // itself is damaged.
        ASSERT_LE(answer.hosts.size(), 100u);
    }
}

TEST(DnsMessage, AnswerDetailsForTheTransportChecks)
{
    AnswerWriter w(9, 1, "Shop.Example.ORG");
    w.Mx("mx.example.org");
    DNS_ANSWER a = ParseDnsAnswer(w.m.data(), static_cast<int>(w.m.size()));
    EXPECT_TRUE(a.response);
    EXPECT_TRUE(a.hasQuestion);
    EXPECT_EQ(a.question, "Shop.Example.ORG");
    EXPECT_EQ(a.questionType, DNS_TYPE_MX);
    EXPECT_EQ(a.questionClass, DNS_CLASS_IN);
    // Our own query read back: not a response.
    std::uint8_t packet[STRUCT_SEND_DNS::packetSize] = {};
    std::int32_t length = 0;
    ASSERT_TRUE(BuildMxQuery(9, packet, length, "example.org"));
    // The query's flag bytes are 01 00, with the response bit clear.
    EXPECT_FALSE(ParseDnsAnswer(packet, length).response);
}

// What an answer means for the engine: only complete NOERROR answers with
// exchanges are host lists; NOERROR without MX and NXDOMAIN are definitive;
// truncated, cut, failed and refused answers are no answer at all.
TEST(DnsMessage, VerdictsFollowTheResponseCodeAndTheTcFlag)
{
    struct Case {
        const char* what;
        int rcode;
        bool tc;
        int answers;     // MX records written
        int cutBytes;    // bytes removed from the end
        DnsVerdict verdict;
    };
    const Case cases[] = {
        {"two exchanges", DNS_RCODE_NOERROR, false, 2, 0, DnsVerdict::hosts},
        {"NOERROR without MX", DNS_RCODE_NOERROR, false, 0, 0, DnsVerdict::noMx},
        {"NXDOMAIN", DNS_RCODE_NXDOMAIN, false, 0, 0, DnsVerdict::noMx},
        {"SERVFAIL", DNS_RCODE_SERVFAIL, false, 0, 0, DnsVerdict::noAnswer},
        {"REFUSED", DNS_RCODE_REFUSED, false, 0, 0, DnsVerdict::noAnswer},
        {"FORMERR", 1, false, 0, 0, DnsVerdict::noAnswer},
        {"truncated and empty", DNS_RCODE_NOERROR, true, 0, 0, DnsVerdict::noAnswer},
        {"truncated with a host", DNS_RCODE_NOERROR, true, 1, 0, DnsVerdict::noAnswer},
        {"cut inside the second record", DNS_RCODE_NOERROR, false, 2, 5, DnsVerdict::noAnswer},
        {"SERVFAIL carrying records", DNS_RCODE_SERVFAIL, false, 1, 0, DnsVerdict::noAnswer},
    };
    for (const Case& c : cases) {
        AnswerWriter w(0x4242, c.answers);
        // Bit 0x02 of this byte is the TC flag: 0x81 becomes 0x83. The response code takes the low
        // four bits of the next byte.
        w.m[2] = static_cast<std::uint8_t>(0x81 | (c.tc ? 0x02 : 0));
        w.m[3] = static_cast<std::uint8_t>(0x80 | c.rcode);
        for (int i = 0; i < c.answers; ++i)
            w.Mx("mx" + std::to_string(i) + ".example.com");
        // For the cut case the last five bytes go, which are the label "com" with its length and
        // the closing zero. The second name then has no end.
        w.m.resize(w.m.size() - static_cast<std::size_t>(c.cutBytes));
        DNS_ANSWER a = ParseDnsAnswer(w.m.data(), static_cast<int>(w.m.size()));
        EXPECT_EQ(JudgeDnsAnswer(a), c.verdict) << c.what;
        EXPECT_EQ(a.truncated, c.tc) << c.what;
    }
    // A query read back is never an answer.
    std::uint8_t packet[STRUCT_SEND_DNS::packetSize] = {};
    std::int32_t length = 0;
    ASSERT_TRUE(BuildMxQuery(1, packet, length, "example.org"));
    EXPECT_EQ(JudgeDnsAnswer(ParseDnsAnswer(packet, length)), DnsVerdict::noAnswer);
}

// Exchange names that cannot be stored in a '|'-joined host list are dropped
// with their record; the good ones around them stay.
TEST(DnsMessage, UnstorableExchangeNamesAreDropped)
{
    // The reader takes labels up to 127 bytes, so any dotted length can occur.
    const std::string label100(100, 'a');
    struct Case {
        const char* what;
        std::vector<std::string> labels; // written as raw labels, dots inside kept
        bool kept;
    };
    // The length limit counts the dots between labels: 100 + 1 + 100 + 1 + 53 is 255 and is kept,
    // one more byte is dropped.
    const Case cases[] = {
        {"plain", {"mx", "example", "com"}, true},
        {"255 bytes", {label100, label100, std::string(53, 'b')}, true},
        {"256 bytes", {label100, label100, std::string(54, 'b')}, false},
        {"dot inside a label", {"mx.evil", "example", "com"}, false},
        {"separator", {"mx|gmail", "com"}, false},
        {"NUL", {std::string("mx\0x", 4), "com"}, false},
        {"control byte", {"mx\x01", "com"}, false},
        {"high byte", {"mx\xC3\xA9", "com"}, false},
        {"DEL", {"mx\x7F", "com"}, false},
    };
    for (const Case& c : cases) {
        AnswerWriter w(11, 3);
        w.Mx("before.example.com");
        // Starts with the preference; each label adds its length byte, and the closing zero is
        // added in the call below. For mx, example, com that is 2 + 3 + 8 + 4 + 1 = 18.
        int rdata = 2;
        for (const std::string& l : c.labels)
            rdata += 1 + static_cast<int>(l.size());
        w.RecordHeader(DNS_TYPE_MX, rdata + 1);
        w.Put16(10);
        // Written by hand because Labels would split "mx.evil" at its dot, and here the dot must
        // stay inside one label.
        for (const std::string& l : c.labels) {
            w.m.push_back(static_cast<std::uint8_t>(l.size()));
            w.m.insert(w.m.end(), l.begin(), l.end());
        }
        w.m.push_back(0);
        w.Mx("after.example.com");
        DNS_ANSWER a = ParseDnsAnswer(w.m.data(), static_cast<int>(w.m.size()));
        // A dropped name does not make the message incomplete: the reader goes on with the next
        // record, as the host behind it shows.
        EXPECT_TRUE(a.complete) << c.what;
        EXPECT_EQ(a.hosts.size(), c.kept ? 3u : 2u) << c.what;
        EXPECT_EQ(a.hosts.front(), "before.example.com") << c.what;
        EXPECT_EQ(a.hosts.back(), "after.example.com") << c.what;
    }
    // Only unstorable names: no usable exchange, which is no MX.
    AnswerWriter w(12, 1);
    w.Mx("bad|name.example.com");
    // The answer is complete with code NOERROR but its host list is empty, which is judged like an
    // answer without records.
    EXPECT_EQ(JudgeDnsAnswer(ParseDnsAnswer(w.m.data(), static_cast<int>(w.m.size()))), DnsVerdict::noMx);
}

} // namespace
