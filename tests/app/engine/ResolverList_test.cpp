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
    };
    const Case cases[] = {
        {"", g_DefaultPrimaryResolver, g_DefaultSecondaryResolver},
        {"nameserver fd00::1\n", g_DefaultPrimaryResolver, g_DefaultSecondaryResolver},
        // One resolver named: both sends go to it, none to the public service.
        {"nameserver 10.0.0.53\n", "10.0.0.53", "10.0.0.53"},
        {"nameserver 10.0.0.53\nnameserver fd00::2\n", "10.0.0.53", "10.0.0.53"},
        {"nameserver 10.0.0.53\nnameserver ::1\nnameserver 10.0.0.54\nnameserver 10.0.0.55\n", "10.0.0.53", "10.0.0.54"},
    };
    for (const Case& c : cases) {
        std::ofstream(path) << c.conf;
        std::string primary = "x", secondary = "y";
        GetDnsServers(primary, secondary);
        EXPECT_EQ(primary, c.primary) << c.conf;
        EXPECT_EQ(secondary, c.secondary) << c.conf;
    }
    PlatformSetResolverConfigPath(nullptr);
    unlink(path);
}

} // namespace
