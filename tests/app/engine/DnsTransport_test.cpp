#include "DnsTransport.h"
#include "FakeResolver.h"
#include "MessageBox.h"
#include "UdpSocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <thread>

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

} // namespace
