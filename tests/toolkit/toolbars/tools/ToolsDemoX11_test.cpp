// A user tool started from a real Tools menu under a private Xvfb and
// openbox, driven by xdotool: the program (a recorder of its argv) gets
// exactly its three arguments from `a "b c" $HOME;x`, nothing expanded.
// Skipped without the X11 back end, Xvfb, openbox or xdotool.
#include "../../../platform/backends/x11/XvfbServer.h"

#include "Rect.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

#ifdef LUMBR_TOOLS_DEMO
// Holds one report of the demo. Titles keep the order in which they arrive and their printed index
// is dropped; each item pairs a command id with its rectangle on the screen.
struct TOOLS_DEMO_STATE {
    std::vector<CRect> titles;
    std::vector<std::pair<UINT, CRect>> items;
};

// Reads lines up to the next "end" and returns true, or false when the stream closes first. The
// state is reset on entry, so items of a menu that has since closed don't linger from an earlier
// report. Lines of other kinds, such as "sheet" and "tab", are passed over.
bool ToolsDemoRead(FILE* demo, TOOLS_DEMO_STATE& s)
{
    s = TOOLS_DEMO_STATE();
    char line[512];
    while (std::fgets(line, sizeof line, demo) != nullptr) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        CRect r;
        if (kind == "title") {
            int i = 0;
            in >> i >> r.left >> r.top >> r.right >> r.bottom;
            s.titles.push_back(r);
        } else if (kind == "item") {
            int level = 0, index = 0;
            UINT id = 0;
            in >> level >> index >> id >> r.left >> r.top >> r.right >> r.bottom;
            s.items.emplace_back(id, r);
        } else if (kind == "end") {
            return true;
        }
    }
    return false;
}
#endif

TEST(ToolsDemoX11, AToolFromTheToolsMenuGetsExactlyItsArguments)
{
#ifndef LUMBR_TOOLS_DEMO
    GTEST_SKIP() << "no X11 back end";
#else
    if (!FindOnPath("openbox"))
        GTEST_SKIP() << "openbox is not installed";
    CXvfbServer server;
    if (const std::string why = server.StartWithTools({"xdotool"}); !why.empty())
        GTEST_SKIP() << why;
    const std::string& display = server.Display();
    char home[] = "/tmp/lumbr-tools-wm-XXXXXX";
    // mkdtemp writes the final name over the X's in place, which is why `home` is a writable array
    // and not a pointer to a literal.
    ASSERT_NE(mkdtemp(home), nullptr);
    const std::string record = std::string(home) + "/argv.txt";
    const std::string tool = std::string(home) + "/write-argv";
    // The script writes to a ".part" file and then renames it, so once argv.txt exists it is
    // complete and the wait below can't read half of it. The temporary stream closes at the end of
    // this statement, before the script is made executable and run.
    std::ofstream(tool) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record << ".part'\n"
                        << "/bin/mv '" << record << ".part' '" << record << "'\n";
    ::chmod(tool.c_str(), 0700);
    const pid_t wm = SpawnOnDisplay(display, home, {"openbox", "--sm-disable"});
    ASSERT_NE(wm, 0);
    DemoPause(1000);
    FILE* demo = ::popen(("timeout 120 " + std::string(LUMBR_TOOLS_DEMO) + " --display " + display + " --tool " + tool)
                             .c_str(),
                         "r");
    ASSERT_NE(demo, nullptr);
    // With no stdio buffer, no output of the demo can sit inside the FILE where a wait on the
    // descriptor would miss it.
    std::setvbuf(demo, nullptr, _IONBF, 0);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, demo), nullptr);
    ASSERT_EQ(std::string(line).rfind("ready ", 0), 0u) << line;
    // "ready " is six characters long, so the number starts at line + 6. It is the demo's own pid,
    // not that of the shell or of `timeout`, which popen started around it.
    const pid_t demoPid = std::atoi(line + 6);
    TOOLS_DEMO_STATE s;
    // The demo's menu has two titles, File and Tools, so index 1 below is Tools.
    ASSERT_TRUE(WaitForDemoReport(demo, s, ToolsDemoRead, [](const TOOLS_DEMO_STATE& st) { return st.titles.size() == 2; }));
    const CPoint ptTools = s.titles[1].CenterPoint();
    Xdotool(display, {"mousemove", std::to_string(ptTools.x), std::to_string(ptTools.y)});
    DemoPause(200);
    Xdotool(display, {"click", "1"});
    ASSERT_TRUE(WaitForDemoReport(demo, s, ToolsDemoRead, [](const TOOLS_DEMO_STATE& st) {
        // 1101 is the first id of the demo's tool band. Waiting for it, and not just for any item,
        // makes sure that the tool itself has taken the first place in the open menu.
        return !st.items.empty() && st.items.front().first == 1101;
    })) << "the Tools menu lists the tool";
    const CPoint ptItem = s.items.front().second.CenterPoint();
    Xdotool(display, {"mousemove", std::to_string(ptItem.x), std::to_string(ptItem.y)});
    DemoPause(300);
    Xdotool(display, {"click", "1"});
    for (int i = 0; i < 100 && ::access(record.c_str(), F_OK) != 0; ++i)
        DemoPause(100);
    std::stringstream got;
    got << std::ifstream(record).rdbuf();
    // The quotes group `b c` into one argument and are themselves removed, while `$HOME;x` arrives
    // as typed. A shell in between would have expanded the variable and ended the command at the
    // semicolon.
    EXPECT_EQ(got.str(), "a\nb c\n$HOME;x\n");

    // The demo is ended first because pclose waits for the command it started; otherwise it would
    // block until `timeout` gives up after 120 seconds.
    kill(demoPid, SIGTERM);
    ::pclose(demo);
    kill(wm, SIGTERM);
    // Reaps the window manager, so that it has ended before the directory passed to it is deleted.
    waitpid(wm, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
#endif
}

} // namespace
