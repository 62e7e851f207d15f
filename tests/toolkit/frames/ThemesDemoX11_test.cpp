// The themes demo as a real program under a private Xvfb and openbox,
// driven by xdotool as a user would: the frame's new title reaches the X
// window at once; with a modeless dialog shown without activation the keys
// still reach the frame (Alt+F opens File, F6 switches the look); a click on
// a menu-bar title opens its popup over a docked toolbar and panes; the look
// the frame was switched to is the manager that draws it.
// Skipped without the X11 back end, Xvfb, openbox or xdotool.
#include "../../platform/backends/x11/XvfbServer.h"

#include "Rect.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

#ifdef LUMBR_THEMES_DEMO
struct THEMES_DEMO_STATE {
    std::vector<CRect> titles;
    int nLook = 0;
    UINT nPopupFirst = 0; // first command of the open popup; 0: none
    std::string strManager;
    std::string strFocus;
    pid_t pid = 0;
};

bool ThemesDemoRead(FILE* demo, THEMES_DEMO_STATE& s)
{
    s = THEMES_DEMO_STATE();
    char line[512];
    while (std::fgets(line, sizeof line, demo) != nullptr) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "title") {
            int i = 0;
            CRect r;
            in >> i >> r.left >> r.top >> r.right >> r.bottom;
            s.titles.push_back(r);
        } else if (kind == "state") {
            in >> s.nLook >> s.nPopupFirst >> s.strManager >> s.strFocus;
        } else if (kind == "pid") {
            in >> s.pid;
        } else if (kind == "end") {
            return true;
        }
    }
    return false;
}

template <typename F>
bool ThemesDemoWait(FILE* demo, THEMES_DEMO_STATE& s, F check)
{
    return WaitForDemoReport(demo, s, ThemesDemoRead, check);
}

// The name of the window the window manager calls active, polled: the
// window manager reads the property change in its own time.
std::string ActiveWindowName(const std::string& display, const std::string& strWanted)
{
    std::string name;
    for (int i = 0; i < 20; ++i) {
        Xdotool(display, {"getactivewindow", "getwindowname"}, &name);
        if (name == strWanted)
            break;
        DemoPause(100);
    }
    return name;
}
#endif

TEST(ThemesDemoX11, TitleKeysAndMenuBarClicksReachTheDockingFrame)
{
#ifndef LUMBR_THEMES_DEMO
    GTEST_SKIP() << "no X11 back end";
#else
    if (!FindOnPath("openbox"))
        GTEST_SKIP() << "openbox is not installed";
    CXvfbServer server;
    if (const std::string why = server.StartWithTools({"xdotool"}); !why.empty())
        GTEST_SKIP() << why;
    const std::string& display = server.Display();
    char home[] = "/tmp/lumbr-themes-wm-XXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);
    const pid_t wm = SpawnOnDisplay(display, home, {"openbox", "--sm-disable"});
    ASSERT_NE(wm, 0);
    DemoPause(1000);
    FILE* demo = ::popen(("timeout 120 " + std::string(LUMBR_THEMES_DEMO) + " --display " + display).c_str(), "r");
    ASSERT_NE(demo, nullptr);
    std::setvbuf(demo, nullptr, _IONBF, 0);
    THEMES_DEMO_STATE s;
    ASSERT_TRUE(ThemesDemoWait(demo, s, [](const THEMES_DEMO_STATE& st) { return st.titles.size() == 3; }));
    const std::vector<CRect> titles = s.titles;

    // 1. The title set before the message loop is the X window's at once.
    EXPECT_EQ(ActiveWindowName(display, "Themes demo - look 2"), "Themes demo - look 2");
    // 2. The look switched to is the manager drawing the frame.
    EXPECT_EQ(s.strManager, "CVizoVisualManagerXP");

    // 3. No click yet, the dialog shown without activation: Alt+F opens
    // File, Escape closes it and F6 reaches the frame's key handling.
    Xdotool(display, {"key", "alt+f"});
    EXPECT_TRUE(ThemesDemoWait(demo, s, [](const THEMES_DEMO_STATE& st) { return st.nPopupFirst == 1001; }))
        << "Alt+F opened File";
    Xdotool(display, {"key", "Escape"});
    DemoPause(200);
    Xdotool(display, {"key", "Escape"});
    ASSERT_TRUE(ThemesDemoWait(demo, s, [](const THEMES_DEMO_STATE& st) { return st.nPopupFirst == 0; }));
    Xdotool(display, {"key", "F6"});
    EXPECT_TRUE(ThemesDemoWait(demo, s, [](const THEMES_DEMO_STATE& st) { return st.nLook == 3; })) << "F6";
    EXPECT_EQ(ActiveWindowName(display, "Themes demo - look 3"), "Themes demo - look 3");
    EXPECT_EQ(s.strManager, "CVizoVisualManager2003");
    EXPECT_EQ(s.strFocus, "frame");

    // 4. A click on "File" opens its popup: the docked bars leave the menu
    // bar its clicks; the titles stay where they were.
    ASSERT_TRUE(ThemesDemoWait(demo, s, [](const THEMES_DEMO_STATE& st) { return st.titles.size() == 3; }));
    EXPECT_EQ(s.titles[0], titles[0]);
    Xdotool(display, {"mousemove", std::to_string(titles[0].CenterPoint().x), std::to_string(titles[0].CenterPoint().y)});
    DemoPause(200);
    Xdotool(display, {"click", "1"});
    EXPECT_TRUE(ThemesDemoWait(demo, s, [](const THEMES_DEMO_STATE& st) { return st.nPopupFirst == 1001; }))
        << "a click opened File";
    Xdotool(display, {"key", "Escape"});

    if (s.pid > 0)
        ::kill(s.pid, SIGTERM);
    ::pclose(demo);
    ::kill(wm, SIGTERM);
    ::waitpid(wm, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
#endif
}

} // namespace
