/*
 * Checks version negotiation at startup, and sends one datagram between two loopback sockets to
 * cover addresses, lengths and error codes along the way.
 */
#include "WinSock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(WinSock, StartupOffersVersionTwo)
{
    WSADATA data;
    EXPECT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    EXPECT_EQ(data.wVersion, MAKEWORD(2, 2));
    EXPECT_EQ(WSAStartup(MAKEWORD(1, 1), &data), WSAVERNOTSUPPORTED);
    EXPECT_EQ(WSAStartup(MAKEWORD(2, 2), nullptr), WSAEFAULT);
    EXPECT_EQ(WSACleanup(), 0);
}

TEST(WinSock, UdpRoundTripOnLoopback)
{
    SOCKET a = socket(AF_INET, SOCK_DGRAM, 0);
    SOCKET b = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_NE(a, INVALID_SOCKET);
    ASSERT_NE(b, INVALID_SOCKET);
    SOCKADDR_IN addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = inet_addr("127.0.0.1");
    // sin_port is still zero, so the system picks a free port. getsockname then writes that port
    // back into addr, which sendto uses as its destination.
    ASSERT_EQ(bind(b, reinterpret_cast<SOCKADDR*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(getsockname(b, reinterpret_cast<SOCKADDR*>(&addr), &len), 0);

    const char payload[] = "ping";
    // Four bytes leave out the terminator; the zeroed receive buffer supplies it for the string
    // comparison.
    ASSERT_EQ(sendto(a, payload, 4, 0, reinterpret_cast<SOCKADDR*>(&addr), sizeof addr), 4);
    char buffer[16] = {};
    SOCKADDR_IN from{};
    int fromLength = sizeof from;
    EXPECT_EQ(recvfrom(b, buffer, sizeof buffer, 0, reinterpret_cast<SOCKADDR*>(&from), &fromLength), 4);
    EXPECT_EQ(fromLength, static_cast<int>(sizeof from));
    EXPECT_STREQ(buffer, "ping");
    EXPECT_EQ(from.sin_addr.s_addr, inet_addr("127.0.0.1"));

    EXPECT_EQ(closesocket(a), 0);
    EXPECT_EQ(closesocket(b), 0);
    // The descriptor is already gone, so a second close must fail and set the error read next.
    EXPECT_EQ(closesocket(b), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEBADF);
}

} // namespace
