// The grid's clipboard with a real second program under a private Xvfb:
// xclip reads a copy as text/html and as UTF8_STRING, and bytes xclip
// offers under "VIZOGridCtrlFmt2" (the fuzz seeds) are pasted only when
// they are sound; closing the copier ends it cleanly. Skipped without the
// X11 back end, Xvfb, xclip or xdotool.
#include "../../platform/backends/x11/XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <sys/wait.h>

namespace {

std::string RunCommand(const std::string& command)
{
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    ::pclose(p);
    return out;
}

std::string ReadLine(FILE* p)
{
    char buf[1024] = {};
    return std::fgets(buf, sizeof buf, p) != nullptr ? std::string(buf) : std::string();
}

} // namespace

TEST(GridClipboardX11, OtherProgramsReadTheCopyAndOfferBytesToPaste)
{
#ifndef LUMBR_GRID_CLIPBOARD_DEMO
    GTEST_SKIP() << "no X11 back end";
#else
    CXvfbServer server;
    if (const std::string why = server.StartWithTools({"xclip"}); !why.empty())
        GTEST_SKIP() << why;
    const std::string env = "env DISPLAY=" + server.Display() + " timeout 20 ";
    const std::string demo = std::string(LUMBR_GRID_CLIPBOARD_DEMO) + " --display " + server.Display();

    FILE* copier = ::popen((demo + " --copy").c_str(), "r");
    ASSERT_NE(copier, nullptr);
    ASSERT_EQ(ReadLine(copier), "copied 1\n");
    const std::string html = RunCommand(env + "xclip -o -selection clipboard -t text/html");
    EXPECT_EQ(html.rfind("<HTML>", 0), 0u) << html;
    EXPECT_NE(html.find("<TABLE BORDER=1>\r\n"), std::string::npos) << html;
    EXPECT_NE(html.find("  <TD>b;c</TD>\r\n"), std::string::npos) << html;
    EXPECT_EQ(html.find("StartHTML"), std::string::npos) << "no header for other programs";
    EXPECT_EQ(RunCommand(env + "xclip -o -selection clipboard -t UTF8_STRING"), "0A\tb;c");
    const std::string targets = RunCommand(env + "xclip -o -selection clipboard -t TARGETS");
    EXPECT_NE(targets.find("VIZOGridCtrlFmt2"), std::string::npos) << targets;
    // Taking the clipboard over ends the copier.
    // (xclip -i stays in the background serving; it must not hold our pipe.)
    RunCommand("echo taken | " + env + "xclip -i -selection clipboard >/dev/null 2>&1");
    ::pclose(copier);

    const std::string original = "cells 0A\tb;c\t0C\t0D|1A\t1B\t1C\t1D|2A\t2B\t2C\t2D|3A\t3B\t3C\t3D|4A\t4B\t4C\t4D|5A\t5B\t5C\t5D\n";
    struct Case {
        const char* seed;
        bool bPastes;
    } cases[] = {
        {"truncated-cells.bin", false},     {"range-count-too-large.bin", false}, {"block-size-past-end.bin", false},
        {"rows-three.bin", false},          {"rows-caption.bin", false},          {"cells-2x2.bin", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        // xclip serves the bytes from the background until the next one takes over.
        RunCommand(env + "xclip -i -selection clipboard -t VIZOGridCtrlFmt2 " + LUMBR_GRID_CLIPBOARD_SEEDS + "/" + c.seed +
                   " >/dev/null 2>&1");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        FILE* paster = ::popen((demo + " --paste").c_str(), "r");
        ASSERT_NE(paster, nullptr);
        std::string result, cells, line;
        while (!(line = ReadLine(paster)).empty()) {
            if (line.rfind("paste", 0) == 0)
                result = line;
            else if (line.rfind("cells", 0) == 0)
                cells = line;
        }
        ::pclose(paster);
        if (c.bPastes) {
            EXPECT_EQ(result, "paste 1\n");
            EXPECT_EQ(cells.rfind("cells 0x0\t0x1\t0C", 0), 0u) << cells;
        } else {
            EXPECT_EQ(result, "paste 0\n");
            EXPECT_EQ(cells, original);
        }
    }
#endif
}

// Closed while it still serves its copy, the copier ends at once and cleanly:
// the frame deletes itself on closing and is not destroyed a second time.
TEST(GridClipboardX11, ClosingTheCopierWhileItServesEndsIt)
{
#ifndef LUMBR_GRID_CLIPBOARD_DEMO
    GTEST_SKIP() << "no X11 back end";
#else
    CXvfbServer server;
    if (const std::string why = server.StartWithTools({"xdotool"}); !why.empty())
        GTEST_SKIP() << why;
    FILE* copier = server.StartProgram(LUMBR_GRID_CLIPBOARD_DEMO, "--copy");
    ASSERT_NE(copier, nullptr);
    ASSERT_EQ(ReadLine(copier), "copied 1\n");
    std::string id;
    for (int i = 0; i < 50 && id.empty(); ++i) {
        Xdotool(server.Display(), {"search", "--onlyvisible", "--name", "^Lumbr grid clipboard$"}, &id);
        if (id.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(id.empty()) << "the frame never showed";
    id = id.substr(0, id.find('\n'));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Xdotool(server.Display(), {"windowfocus", "--sync", id, "key", "alt+F4"}));
    const int status = ::pclose(copier);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "it served on after closing";
#endif
}
