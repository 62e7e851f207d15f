/*
 * Checks how GetNetworkParams reports the nameserver lines of a resolver configuration file as a
 * linked list of addresses. The fixture points the platform layer at a temporary file, the tests
 * fill it, and Servers() walks the returned list. TearDown has to reset the path to null before
 * the file goes, or later callers would be left with the name of a deleted file.
 */
#include "IpHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class NetworkParams : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkstemp replaces the X's in place, so this has to be a writable array. The descriptor is
        // closed because Write opens the file by name.
        char tmpl[] = "/tmp/lumbr-resolv-XXXXXX";
        int fd = mkstemp(tmpl);
        ASSERT_GE(fd, 0);
        close(fd);
        m_path = tmpl;
        PlatformSetResolverConfigPath(m_path.c_str());
    }
    void TearDown() override
    {
        PlatformSetResolverConfigPath(nullptr);
        unlink(m_path.c_str());
    }
    void Write(const std::string& text) { std::ofstream(m_path) << text; }

    // Calls the way the engine does: a guess first, then the size asked for.
    std::vector<std::string> Servers()
    {
        ULONG size = 584;
        std::vector<char> buffer(size);
        DWORD rc = GetNetworkParams(reinterpret_cast<PFIXED_INFO>(buffer.data()), &size);
        if (rc == ERROR_BUFFER_OVERFLOW) {
            // size now holds the length asked for. assign may move the storage, so info is taken
            // from the buffer only after this step.
            buffer.assign(size, 0);
            rc = GetNetworkParams(reinterpret_cast<PFIXED_INFO>(buffer.data()), &size);
        }
        EXPECT_EQ(rc, static_cast<DWORD>(ERROR_SUCCESS));
        std::vector<std::string> out;
        auto* info = reinterpret_cast<PFIXED_INFO>(buffer.data());
        for (IP_ADDR_STRING* e = &info->DnsServerList; e; e = e->Next)
            if (e->IpAddress.String[0])
                out.push_back(e->IpAddress.String);
        return out;
    }

    std::string m_path;
};

TEST_F(NetworkParams, ReadsIpv4NameserversInOrder)
{
    // Three of the six nameserver lines survive: the IPv6 address, the octet of 300 and the line
    // without an address are dropped.
    Write("# comment\nsearch example.org\nnameserver 10.1.2.3\nnameserver ::1\n"
          "nameserver   192.168.7.1  # trailing\nnameserver 300.1.1.1\nnameserver\n"
          "options ndots:2\nnameserver 127.0.0.53\n");
    EXPECT_EQ(Servers(), (std::vector<std::string>{"10.1.2.3", "192.168.7.1", "127.0.0.53"}));
}

TEST_F(NetworkParams, NoNameserversGivesAnEmptyList)
{
    Write("search example.org\n");
    EXPECT_TRUE(Servers().empty());
    PlatformSetResolverConfigPath("/nonexistent/resolv.conf");
    EXPECT_TRUE(Servers().empty());
}

TEST_F(NetworkParams, EntriesWithAZeroByteAreSkipped)
{
    const char text[] = "nameserver 10.0.0.1\0junk\nnameserver 10.0.0.2\n";
    // The length is passed explicitly because the text contains a zero byte; the 1 subtracted is
    // the literal's own terminator.
    Write(std::string(text, sizeof text - 1));
    EXPECT_EQ(Servers(), std::vector<std::string>{"10.0.0.2"});
    EXPECT_EQ(PlatformListNameServers(), std::vector<std::string>{"10.0.0.2"});
}

TEST_F(NetworkParams, SmallBufferAsksForTheSizeNeeded)
{
    Write("nameserver 1.1.1.1\nnameserver 2.2.2.2\nnameserver 3.3.3.3\n");
    ULONG size = 10;
    FIXED_INFO small{};
    EXPECT_EQ(GetNetworkParams(&small, &size), static_cast<DWORD>(ERROR_BUFFER_OVERFLOW));
    // The first entry lies inside FIXED_INFO, so three servers need only two more.
    EXPECT_EQ(size, sizeof(FIXED_INFO) + 2 * sizeof(IP_ADDR_STRING));
    EXPECT_EQ(GetNetworkParams(nullptr, nullptr), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

} // namespace
