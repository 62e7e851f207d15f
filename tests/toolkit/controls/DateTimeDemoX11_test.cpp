// The date-time demo as a real program under a private Xvfb: closing its
// only window ends the process. Skipped without the X11 back end, Xvfb or
// xdotool.
#include "../../platform/backends/x11/XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <sys/wait.h>

namespace {

TEST(DateTimeDemoX11, ClosingTheWindowEndsTheProgram)
{
#ifndef LUMBR_DATETIME_DEMO
    GTEST_SKIP() << "no X11 back end";
#else
    CXvfbServer server;
    if (const std::string why = server.StartWithTools({"xdotool"}); !why.empty())
        GTEST_SKIP() << why;
    // A program that kept running would hold the pipe open: `timeout` turns
    // that into exit status 124 instead of a hung test.
    FILE* demo = ::popen(("timeout 20 " + std::string(LUMBR_DATETIME_DEMO) + " --display " + server.Display()).c_str(), "r");
    ASSERT_NE(demo, nullptr);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, demo), nullptr);
    ASSERT_EQ(std::string(line).rfind("ready", 0), 0u) << line;
    std::string id;
    for (int i = 0; i < 50 && id.empty(); ++i) {
        Xdotool(server.Display(), {"search", "--onlyvisible", "--name", "^Date-time and calculator$"}, &id);
        if (id.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(id.empty()) << "the window never showed";
    id = id.substr(0, id.find('\n'));
    EXPECT_TRUE(Xdotool(server.Display(), {"windowfocus", "--sync", id, "key", "alt+F4"}));
    const int status = ::pclose(demo);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
#endif
}

} // namespace
