// The message box as a real window under a private Xvfb: keys from xdotool,
// the copied text read by another X client (xclip) from the CLIPBOARD
// selection, and the focus back on the owner afterwards. Skipped without
// Xvfb, xdotool or xclip.
#include "../../platform/backends/x11/XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// Runs a command line and answers what it printed (the whole output).
std::string ReadCommand(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[512];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

std::string ReadLine(FILE* p)
{
    char buf[512] = {};
    return std::fgets(buf, sizeof buf, p) != nullptr ? std::string(buf) : std::string();
}

TEST(MessageBoxX11, AnotherClientReadsTheCopiedTextAndTheFocusGoesBack)
{
#ifndef LUMBR_MSGBOX_DEMO
    GTEST_SKIP() << "no X11 back end";
#else
    CXvfbServer server;
    if (const std::string why = server.StartWithTools({"xdotool", "xclip"}); !why.empty())
        GTEST_SKIP() << why;
    const std::string display = server.Display();
    FILE* demo = ::popen((std::string(LUMBR_MSGBOX_DEMO) + " --once --display " + display).c_str(), "r");
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(ReadLine(demo), "ready\n");
    // The box: the window named after its caption.
    std::string id;
    for (int i = 0; i < 100 && id.empty(); ++i) {
        Xdotool(display, {"search", "--onlyvisible", "--name", "^Message$"}, &id);
        if (id.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(id.empty()) << "the box never showed";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(Xdotool(display, {"key", "ctrl+c"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string copied = ReadCommand("DISPLAY=" + display + " xclip -o -selection clipboard");
    EXPECT_EQ(copied, "---------------------------\r\nMessage\r\n---------------------------\r\nSave to database?\r\n\r\n"
                      "The list holds 1,204 addresses that were not verified.\r\n---------------------------\r\n"
                      "[ ] Do not ask again\r\n---------------------------\r\n[ Yes ] [ No ] \r\n"
                      "---------------------------\r\n");
    // Escape does nothing in a Yes/No box; Space ticks the check box once
    // Tab reached it; Alt+Y answers.
    EXPECT_TRUE(Xdotool(display, {"key", "Escape"}));
    EXPECT_TRUE(Xdotool(display, {"key", "Tab", "Tab", "space"}));
    EXPECT_TRUE(Xdotool(display, {"key", "alt+y"}));
    const std::string answer = ReadLine(demo);
    ::pclose(demo);
    EXPECT_EQ(answer, "answer 6 check 6 focus frame button\n");
#endif
}

} // namespace
