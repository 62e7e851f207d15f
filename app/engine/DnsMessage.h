// The engine's own minimal DNS client messages (RFC 1035): MX queries and the
// reading of their answers. The query id is carried low byte first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum : int {
    DNS_NAME_BUFFER = 1024,     // output buffer of ReadDomainName, zero included
    DNS_TYPE_MX = 15,
    DNS_CLASS_IN = 1,
    DNS_MAX_ANSWERS = 100,      // answers with more records are refused whole
    DNS_MAX_EXCHANGE = 255,     // longest exchange name kept, in dotted text
};

// Response codes (RFC 1035 §4.1.1) the engine tells apart.
enum : int { DNS_RCODE_NOERROR = 0, DNS_RCODE_SERVFAIL = 2, DNS_RCODE_NXDOMAIN = 3, DNS_RCODE_REFUSED = 5 };

// Writes the MX query for the domain (taken up to its first zero byte) into
// packet, which holds STRUCT_SEND_DNS::packetSize bytes. False, with length
// 0, for a domain that has no valid wire form (an empty label, a label over
// 63 bytes or a name over 253 bytes): such a query could only be refused.
bool BuildMxQuery(std::uint16_t id, std::uint8_t* packet, std::int32_t& length, const char* domain);

// Reads one encoded name at position into dotted text (out holds
// DNS_NAME_BUFFER bytes and is always zero-terminated). True on a normal end:
// position then points past the name and a trailing "." is dropped. False on a
// malformed name: position stays where reading stopped.
bool ReadDomainName(const std::uint8_t* message, int length, int& position, char* out, int& written);

// Everything an answer tells, for the transport's checks.
struct DNS_ANSWER {
    bool hasId = false;         // at least 2 bytes
    std::uint16_t id = 0;
    bool response = false;      // QR flag
    bool hasQuestion = false;   // exactly one question, read completely
    std::string question;       // its name, dotted
    std::uint16_t questionType = 0;
    std::uint16_t questionClass = 0;
    bool truncated = false;     // TC flag: the server cut the answer
    int rcode = -1;             // response code, -1 before the header is read
    int answerCount = 0;        // ANCOUNT
    std::vector<std::string> hosts; // exchange names of the MX records, answer order
    bool complete = false;      // question and every answer record read
};

// What an answer means for the domain asked.
enum class DnsVerdict {
    hosts,   // a complete answer naming mail servers
    noMx,    // definitive: the name has no MX (NOERROR without one, NXDOMAIN)
    noAnswer // anything else: truncated, cut, server failure, refusal
};
DnsVerdict JudgeDnsAnswer(const DNS_ANSWER& answer);

// Parses a received datagram. Hosts read before a failure stay in the result;
// an exchange name that could not be stored safely (over 255 bytes, or a
// label holding '.', NUL, '|' or a byte outside printable ASCII) is dropped
// with its record.
DNS_ANSWER ParseDnsAnswer(const std::uint8_t* message, int length);
// The same into an answer parsed before, whose strings keep their buffers:
// the receive thread parses every answer into one.
void ParseDnsAnswer(const std::uint8_t* message, int length, DNS_ANSWER& answer);

// The hosts and id of an answer: false when the message is shorter than 2
// bytes (no id), carries 0 or more than 100 answers, or is malformed.
bool ParseMxAnswer(const std::uint8_t* message, int length, std::vector<std::string>& hosts, std::uint16_t& id);
