#include "DnsMessage.h"
#include "DnsTransport.h"
#include "FakeResolver.h"
#include "LookupEngine.h"
#include "MessageBox.h"
#include "UdpSocket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_received{0};
std::atomic<int> g_lastLength{0};

void CountDatagram(const char*, USHORT, const BYTE*, int length)
{
    g_lastLength = length;
    g_received += 1;
}

TEST(UdpSocket, StartsOnceAndReceives)
{
    CYUdpSocket socket;
    ASSERT_TRUE(socket.Start(CountDatagram));
    EXPECT_FALSE(socket.Start(CountDatagram));
    ASSERT_NE(socket.GetLocalPort(), 0);

    CYUdpSocket sender;
    ASSERT_TRUE(sender.Start(nullptr));
    const BYTE data[3] = {1, 2, 3};
    g_received = 0;
    EXPECT_TRUE(sender.SendTo("127.0.0.1", socket.GetLocalPort(), data, 3));
    for (int i = 0; i < 200 && g_received == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(g_received.load(), 1);
    EXPECT_EQ(g_lastLength.load(), 3);
    EXPECT_FALSE(sender.SendTo("not an address", 53, data, 3));
    socket.Close();
    EXPECT_TRUE(socket.Start(CountDatagram)); // a closed socket opens anew
}

std::mutex g_fromLock;
std::vector<USHORT> g_fromPorts;

void NoteSender(const char*, USHORT port, const BYTE*, int)
{
    std::lock_guard<std::mutex> g(g_fromLock);
    g_fromPorts.push_back(port);
}

// The first few destinations get sockets of their own and the rest share
// the bound one: every datagram arrives, and every reply to whichever
// socket sent it reaches the callback, before and after a restart.
TEST(UdpSocket, EveryDestinationIsReachedAndItsRepliesHeard)
{
    constexpr int kPeers = 7;
    std::vector<int> peers;
    std::vector<USHORT> ports;
    for (int i = 0; i < kPeers; ++i) {
        const int s = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof at;
        ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
        ASSERT_EQ(getsockname(s, reinterpret_cast<sockaddr*>(&at), &length), 0);
        timeval wait{2, 0};
        setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        peers.push_back(s);
        ports.push_back(ntohs(at.sin_port));
    }
    CYUdpSocket socket;
    for (int round = 0; round < 2; ++round) {
        {
            std::lock_guard<std::mutex> g(g_fromLock);
            g_fromPorts.clear();
        }
        ASSERT_TRUE(socket.Start(NoteSender));
        const BYTE data[2] = {7, static_cast<BYTE>(round)};
        for (int i = 0; i < kPeers; ++i) {
            // Batch and single sends share the sockets.
            const CYUdpSocket::OUTGOING one{"127.0.0.1", data, 2};
            if (i % 2)
                EXPECT_EQ(socket.SendBatch(&one, 1, ports[i]), 1) << i;
            else
                EXPECT_TRUE(socket.SendTo("127.0.0.1", ports[i], data, 2)) << i;
        }
        for (int i = 0; i < kPeers; ++i) {
            BYTE got[8];
            sockaddr_in from{};
            socklen_t length = sizeof from;
            ASSERT_EQ(recvfrom(peers[i], got, sizeof got, 0, reinterpret_cast<sockaddr*>(&from), &length), 2) << i;
            EXPECT_EQ(got[1], round);
            const BYTE reply[1] = {static_cast<BYTE>(i)};
            sendto(peers[i], reply, 1, 0, reinterpret_cast<sockaddr*>(&from), length);
        }
        std::vector<USHORT> heard;
        for (int i = 0; i < 200 && heard.size() < kPeers; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::lock_guard<std::mutex> g(g_fromLock);
            heard = g_fromPorts;
        }
        std::sort(heard.begin(), heard.end());
        std::vector<USHORT> expected = ports;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(heard, expected);
        socket.Close();
    }
    for (const int s : peers)
        close(s);
}

// A transport that cannot open its socket says so to its caller and in the
// message box, instead of leaving the engine sending into nothing.
TEST(DnsTransport, StartFailureIsReported)
{
    std::wstring shown;
    PlatformSetMessageBoxHandler([&shown](HWND, LPCWSTR text, LPCWSTR, UINT) {
        shown = text;
        return IDOK;
    });
    // dup hands out the lowest free descriptor, so every one below it is in
    // use: a limit there leaves none for the socket.
    int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    bool started = StartDnsTransport();
    setrlimit(RLIMIT_NOFILE, &saved);
    PlatformSetMessageBoxHandler({});
    EXPECT_FALSE(started);
    EXPECT_NE(shown.find(L"DNS"), std::wstring::npos);
    StopDnsTransport();
    // The next start, with descriptors to spare, works.
    EXPECT_TRUE(StartDnsTransport());
    StopDnsTransport();
}

TEST(DnsTransport, QueuedDatagramsReachTheResolverPort)
{
    CFakeResolver resolver;
    ASSERT_TRUE(resolver.Start());
    g_DnsTransport.SetServerPort(resolver.Port());
    ASSERT_TRUE(StartDnsTransport());
    EXPECT_TRUE(StartDnsTransport()); // already running
    for (int i = 0; i < 40; ++i) {
        STRUCT_SEND_DNS record;
        std::memset(&record, 0, sizeof record);
        std::strcpy(record.address, i % 2 ? "127.0.0.2" : "127.0.0.1");
        ASSERT_TRUE(BuildMxQuery(static_cast<std::uint16_t>(i), record.packet, record.length, "burst.example"));
        QueueDatagram(record);
    }
    for (int i = 0; i < 500 && resolver.Queries().size() < 40; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(resolver.Queries().size(), 40u);
    StopDnsTransport();
    g_DnsTransport.SetServerPort(53);
}

// Sends made while deferred are held until the outermost scope ends, then go
// out together: more than one system call's worth, unsendable records left out.
TEST(DnsTransport, DeferredSendsLeaveTogetherAtTheOutermostScopeEnd)
{
    CFakeResolver resolver;
    ASSERT_TRUE(resolver.Start());
    g_DnsTransport.SetServerPort(resolver.Port());
    ASSERT_TRUE(StartDnsTransport());
    const std::uint64_t sent0 = g_DnsTransport.GetDatagramsSent();
    auto record = [](int i, const char* address) {
        STRUCT_SEND_DNS r;
        std::memset(&r, 0, sizeof r);
        std::strcpy(r.address, address);
        EXPECT_TRUE(BuildMxQuery(static_cast<std::uint16_t>(i), r.packet, r.length, "held.example"));
        return r;
    };
    {
        CDeferredSends outer;
        for (int i = 0; i < 70; ++i) {
            CDeferredSends inner; // nested: ends without sending
            SendDatagram(record(i, i % 2 ? "127.0.0.2" : "127.0.0.1"));
        }
        SendDatagram(record(70, "127.0.0.999")); // no such address
        STRUCT_SEND_DNS empty = record(71, "127.0.0.1");
        empty.length = 0;
        SendDatagram(empty);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(resolver.Queries().empty());
    }
    for (int i = 0; i < 500 && resolver.Queries().size() < 70; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(resolver.Queries().size(), 70u);
    EXPECT_EQ(g_DnsTransport.GetDatagramsSent() - sent0, 70u);
    StopDnsTransport();
    g_DnsTransport.SetServerPort(53);
}

// The two-byte length, then exactly that many bytes, however the stream is cut.
TEST(DnsTcpReader, TakesOneFramedMessage)
{
    const std::vector<std::uint8_t> message = {0x12, 0x34, 0x81, 0x80, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> stream = {0, static_cast<std::uint8_t>(message.size())};
    stream.insert(stream.end(), message.begin(), message.end());
    stream.push_back(0xEE); // a byte after the message is never asked for
    struct CASE {
        std::size_t chunk; // bytes per read, 0: as much as there is room for
        std::size_t available;
        bool complete;
    };
    const CASE cases[] = {{0, stream.size(), true}, {1, stream.size(), true}, {5, stream.size(), true},
                          {0, 1, false},           {3, 7, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "chunk " << c.chunk << ", available " << c.available);
        CDnsTcpReader reader;
        std::size_t fed = 0;
        while (!reader.Complete() && fed < c.available) {
            std::size_t room = 0;
            std::uint8_t* at = reader.Room(room);
            std::size_t n = std::min(room, c.available - fed);
            if (c.chunk)
                n = std::min(n, c.chunk);
            std::memcpy(at, stream.data() + fed, n);
            fed += n;
            ASSERT_TRUE(reader.Received(n));
        }
        EXPECT_EQ(reader.Complete(), c.complete);
        if (c.complete) {
            EXPECT_EQ(fed, stream.size() - 1);
            EXPECT_EQ(std::vector<std::uint8_t>(reader.Message(), reader.Message() + reader.Length()), message);
        }
    }
    CDnsTcpReader empty;
    std::size_t room = 0;
    std::memset(empty.Room(room), 0, room);
    EXPECT_FALSE(empty.Received(room)); // a zero length: nothing can follow
    EXPECT_FALSE(empty.Complete());
}

std::vector<std::string> g_asks;

void RecordAsk(const char* resolver, USHORT port, std::uint16_t id, const std::string& domain)
{
    g_asks.push_back(std::string(resolver) + ":" + std::to_string(port) + " " + std::to_string(id) + " " + domain);
}

// Only the resolver asked, from its port, answering the question asked, can
// send a question to TCP; an answer read over TCP is taken, never re-asked.
TEST(DnsTransport, TruncatedAnswersAskOverTcpOnlyForTheQueryAsked)
{
    const std::uint16_t id = 0x4D2;
    const USHORT port = g_DnsTransport.GetServerPort();
    auto truncated = [](std::uint16_t answerId, const char* question) {
        STRUCT_SEND_DNS r;
        EXPECT_TRUE(BuildMxQuery(answerId, r.packet, r.length, question));
        r.packet[2] |= 0x82; // a response, cut short
        return std::vector<std::uint8_t>(r.packet, r.packet + r.length);
    };
    const std::vector<std::uint8_t> answer = truncated(id, "Example.COM");
    std::vector<std::uint8_t> bare(answer.begin(), answer.begin() + 12);
    bare[5] = 0; // no question
    struct CASE {
        const char* name;
        const char* address;
        USHORT port;
        std::vector<std::uint8_t> bytes;
        bool asked;
    };
    const CASE cases[] = {
        {"the resolver asked", "10.0.0.1", port, answer, true},
        {"a bare header from it", "10.0.0.1", port, bare, true},
        {"another address", "10.0.0.2", port, answer, false},
        {"another port", "10.0.0.1", static_cast<USHORT>(port + 1), answer, false},
        {"another question", "10.0.0.1", port, truncated(id, "example.org"), false},
        {"another id", "10.0.0.1", port, truncated(id + 1, "example.com"), false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        g_PendingQueries.RemoveAll();
        g_PendingQueries.SetAt(id, STRUCT_PENDING_QUERY{&g_LookupEngine.GetWorker(0), "10.0.0.1", "example.com"});
        g_asks.clear();
        DeliverDnsAnswer(c.address, c.port, c.bytes.data(), static_cast<int>(c.bytes.size()), false, RecordAsk);
        EXPECT_EQ(g_asks, c.asked ? std::vector<std::string>{"10.0.0.1:" + std::to_string(port) + " 1234 example.com"}
                                  : std::vector<std::string>{});
        EXPECT_TRUE(g_PendingQueries.Contains(id)); // still waiting for the whole answer
    }
    g_asks.clear();
    DeliverDnsAnswer("10.0.0.1", port, answer.data(), static_cast<int>(answer.size()), true, RecordAsk);
    EXPECT_TRUE(g_asks.empty());
    EXPECT_FALSE(g_PendingQueries.Contains(id)); // handed to the worker
    g_PendingQueries.RemoveAll();
}

} // namespace
