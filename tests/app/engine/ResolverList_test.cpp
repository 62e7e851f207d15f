#include "IpHelper.h"
#include "ResolverList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>

namespace {

TEST(ResolverList, SystemResolversReplaceTheDefaults)
{
    char path[] = "/tmp/lumbr-resolvers-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    PlatformSetResolverConfigPath(path);
    struct Case {
        const char* conf;
        const char* primary;
        const char* secondary;
        bool usable;
    };
    const Case cases[] = {
        // The public pair only when the system names no resolver at all.
        {"", g_DefaultPrimaryResolver, g_DefaultSecondaryResolver, true},
        {"# nameserver fd00::1\nsearch example\n", g_DefaultPrimaryResolver, g_DefaultSecondaryResolver, true},
        // Only servers the engine cannot speak to: unusable, the first named.
        {"nameserver fd00::1\n", "fd00::1", "fd00::1", false},
        {"nameserver fd00::1\nnameserver fd00::2\n", "fd00::1", "fd00::1", false},
        {"nameserver 2001:db8::53%eth0\n", "2001:db8::53%eth0", "2001:db8::53%eth0", false},
        // One resolver named: both sends go to it, none to the public service.
        {"nameserver 10.0.0.53\n", "10.0.0.53", "10.0.0.53", true},
        {"nameserver 10.0.0.53\nnameserver fd00::2\n", "10.0.0.53", "10.0.0.53", true},
        {"nameserver fd00::2\nnameserver 10.0.0.53\n", "10.0.0.53", "10.0.0.53", true},
        {"nameserver 10.0.0.53\nnameserver ::1\nnameserver 10.0.0.54\nnameserver 10.0.0.55\n", "10.0.0.53", "10.0.0.54", true},
    };
    for (const Case& c : cases) {
        std::ofstream(path) << c.conf;
        std::string primary = "x", secondary = "y";
        EXPECT_EQ(GetDnsServers(primary, secondary), c.usable) << c.conf;
        EXPECT_EQ(primary, c.primary) << c.conf;
        EXPECT_EQ(secondary, c.secondary) << c.conf;
    }
    PlatformSetResolverConfigPath(nullptr);
    unlink(path);
}

} // namespace
