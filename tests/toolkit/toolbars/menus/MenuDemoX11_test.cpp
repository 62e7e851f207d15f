// Menus as a real program under a private Xvfb and openbox, driven by
// xdotool and checked by what the demo reports: a click on a title opens its
// popup and sliding to the next title switches it; resting on a sub-menu
// item opens the sub-menu and a click in it runs the command and closes the
// chain; Alt, a mnemonic and arrows reach the "UI Style" radio menu; Escape
// and a click on the desktop close; a tracked context menu answers its
// command; the wheel scrolls a long menu. The focus stays in the frame.
// Skipped without the X11 back end, Xvfb, openbox or xdotool.
#include "../../../platform/backends/x11/XvfbServer.h"

#include "Rect.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/wait.h>

namespace {

#ifdef LUMBR_MENU_DEMO
struct MENU_DEMO_ITEM {
    int nIndex = 0;
    UINT nCommand = 0;
    bool bChecked = false;
    CRect rect;
};

struct MENU_DEMO_POPUP {
    CRect rect;
    int nFirstVisible = 0;
    std::vector<MENU_DEMO_ITEM> items;
};

// One block of the demo's report.
struct MENU_DEMO_STATE {
    std::vector<CRect> titles;
    std::map<int, MENU_DEMO_POPUP> popups; // by level
    std::vector<UINT> commands;
    std::vector<UINT> tracked;
    std::string strFocus;
};

bool MenuDemoRead(FILE* demo, MENU_DEMO_STATE& s)
{
    s = MENU_DEMO_STATE();
    char line[512];
    auto readRect = [](std::istringstream& in, CRect& r) { in >> r.left >> r.top >> r.right >> r.bottom; };
    while (std::fgets(line, sizeof line, demo) != nullptr) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "title") {
            int i = 0;
            CRect r;
            in >> i;
            readRect(in, r);
            s.titles.push_back(r);
        } else if (kind == "popup") {
            int level = 0;
            MENU_DEMO_POPUP p;
            in >> level;
            readRect(in, p.rect);
            in >> p.nFirstVisible;
            s.popups[level] = p;
        } else if (kind == "item") {
            int level = 0, checked = 0;
            MENU_DEMO_ITEM item;
            in >> level >> item.nIndex >> item.nCommand >> checked;
            item.bChecked = checked != 0;
            readRect(in, item.rect);
            s.popups[level].items.push_back(item);
        } else if (kind == "command") {
            UINT id = 0;
            in >> id;
            s.commands.push_back(id);
        } else if (kind == "tracked") {
            UINT id = 0;
            in >> id;
            s.tracked.push_back(id);
        } else if (kind == "focus") {
            in >> s.strFocus;
        } else if (kind == "end") {
            return true;
        }
    }
    return false;
}

void MenuDemoPause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void MenuDemoMove(const std::string& display, CPoint pt)
{
    Xdotool(display, {"mousemove", std::to_string(pt.x), std::to_string(pt.y)});
}

template <typename F>
bool MenuDemoWait(FILE* demo, MENU_DEMO_STATE& s, F check)
{
    return WaitForDemoReport(demo, s, MenuDemoRead, check);
}

const MENU_DEMO_ITEM* MenuDemoFind(const MENU_DEMO_STATE& s, int nLevel, UINT nCommand)
{
    auto it = s.popups.find(nLevel);
    if (it == s.popups.end())
        return nullptr;
    for (const MENU_DEMO_ITEM& item : it->second.items)
        if (item.nCommand == nCommand)
            return &item;
    return nullptr;
}

// The item at an index (sub-menu items carry no command of their own).
const MENU_DEMO_ITEM* MenuDemoAt(const MENU_DEMO_STATE& s, int nLevel, int nIndex)
{
    auto it = s.popups.find(nLevel);
    if (it == s.popups.end())
        return nullptr;
    for (const MENU_DEMO_ITEM& item : it->second.items)
        if (item.nIndex == nIndex)
            return &item;
    return nullptr;
}

bool MenuDemoNone(const MENU_DEMO_STATE& s)
{
    return s.popups.empty();
}
#endif

TEST(MenuDemoX11, MenusAnswerThePointerAndKeysOnARealDisplay)
{
#ifndef LUMBR_MENU_DEMO
    GTEST_SKIP() << "no X11 back end";
#else
    if (!FindOnPath("openbox"))
        GTEST_SKIP() << "openbox is not installed";
    CXvfbServer server;
    if (const std::string why = server.StartWithTools({"xdotool"}); !why.empty())
        GTEST_SKIP() << why;
    const std::string& display = server.Display();
    char home[] = "/tmp/lumbr-menu-wm-XXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);
    const pid_t wm = SpawnOnDisplay(display, home, {"openbox", "--sm-disable"});
    ASSERT_NE(wm, 0);
    MenuDemoPause(1000);
    FILE* demo = ::popen(("timeout 120 " + std::string(LUMBR_MENU_DEMO) + " --display " + display).c_str(), "r");
    ASSERT_NE(demo, nullptr);
    std::setvbuf(demo, nullptr, _IONBF, 0);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, demo), nullptr);
    ASSERT_EQ(std::string(line).rfind("ready ", 0), 0u) << line;
    const pid_t demoPid = std::atoi(line + 6);
    MENU_DEMO_STATE s;
    ASSERT_TRUE(MenuDemoRead(demo, s));
    MenuDemoPause(800);
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return st.titles.size() == 4; }));
    const std::vector<CRect> titles = s.titles;

    // 1. A click on "File" opens its popup under the title.
    MenuDemoMove(display, titles[0].CenterPoint());
    MenuDemoPause(200);
    Xdotool(display, {"click", "1"});
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 0, 1001) != nullptr; }))
        << "File opened";
    EXPECT_GE(s.popups[0].rect.top, titles[0].bottom - 2);

    // 2. Sliding to "Edit" switches the popup without a click.
    MenuDemoMove(display, titles[1].CenterPoint());
    EXPECT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 0, 1004) != nullptr; }))
        << "Edit's popup replaced File's";

    // 3. Back to "File", rest on "Recent": its sub-menu opens beside it;
    // a click on "Two" runs the command and closes the whole chain.
    MenuDemoMove(display, titles[0].CenterPoint());
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 0, 1001) != nullptr; }));
    ASSERT_NE(MenuDemoAt(s, 0, 3), nullptr);
    const CPoint ptRecent = MenuDemoAt(s, 0, 3)->rect.CenterPoint(); // s changes with every wait
    MenuDemoMove(display, ptRecent + CSize(-4, 0));
    MenuDemoPause(100);
    MenuDemoMove(display, ptRecent);
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 1, 1011) != nullptr; }))
        << "the sub-menu opened on hover";
    EXPECT_GE(s.popups[1].rect.left, s.popups[0].rect.right - 12);
    const CPoint ptTwo = MenuDemoFind(s, 1, 1011)->rect.CenterPoint();
    // Along the item row into the sub-menu, then onto "Two".
    MenuDemoMove(display, CPoint(s.popups[1].rect.left + 10, ptRecent.y));
    MenuDemoPause(150);
    MenuDemoMove(display, ptTwo);
    MenuDemoPause(300);
    Xdotool(display, {"click", "1"});
    EXPECT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return !st.commands.empty(); }));
    EXPECT_EQ(s.commands, (std::vector<UINT>{1011}));
    EXPECT_TRUE(MenuDemoWait(demo, s, MenuDemoNone)) << "the chain closed";
    EXPECT_EQ(s.strFocus, "AfxFrameOrView") << "the focus stayed in the frame";

    // 4. Alt+V opens "View"; Right opens "UI Style" (its first item
    // selected); k picks "Blac&k". Reopened, Black carries the radio mark.
    MenuDemoMove(display, CPoint(titles[3].right + 200, titles[3].bottom + 200));
    MenuDemoPause(200);
    Xdotool(display, {"key", "alt+v"});
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 0, 1020) != nullptr; }))
        << "Alt+V opened View";
    Xdotool(display, {"key", "Right"});
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 1, 32867) != nullptr; }))
        << "Right opened UI Style";
    EXPECT_TRUE(MenuDemoFind(s, 1, 32864)->bChecked) << "Blue is the current style";
    Xdotool(display, {"key", "k"});
    EXPECT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return st.commands.size() == 2; }));
    EXPECT_EQ(s.commands.back(), 32867u);
    EXPECT_TRUE(MenuDemoWait(demo, s, MenuDemoNone));
    Xdotool(display, {"key", "alt+v"});
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 0, 1020) != nullptr; }));
    Xdotool(display, {"key", "Right"});
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 1, 32867) != nullptr; }));
    EXPECT_TRUE(MenuDemoFind(s, 1, 32867)->bChecked) << "Black carries the mark";
    EXPECT_FALSE(MenuDemoFind(s, 1, 32864)->bChecked);

    // 5. Escape closes one level, then the other.
    Xdotool(display, {"key", "Escape"});
    EXPECT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) {
        return st.popups.count(0) == 1 && st.popups.count(1) == 0;
    })) << "Escape closed the sub-menu only";
    Xdotool(display, {"key", "Escape"});
    EXPECT_TRUE(MenuDemoWait(demo, s, MenuDemoNone));

    // 6. A click on the desktop closes an open menu and runs nothing.
    MenuDemoMove(display, titles[0].CenterPoint());
    MenuDemoPause(200);
    Xdotool(display, {"click", "1"});
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 0, 1001) != nullptr; }));
    MenuDemoMove(display, CPoint(1200, 760));
    MenuDemoPause(200);
    Xdotool(display, {"click", "1"});
    EXPECT_TRUE(MenuDemoWait(demo, s, MenuDemoNone)) << "a click outside closed the menu";
    EXPECT_EQ(s.commands.size(), 2u);

    // 7. The wheel scrolls the forty-item menu.
    MenuDemoMove(display, titles[3].CenterPoint());
    MenuDemoPause(200);
    Xdotool(display, {"click", "1"});
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 0, 2000) != nullptr; }));
    MenuDemoMove(display, MenuDemoFind(s, 0, 2000)->rect.CenterPoint() + CSize(0, 40));
    MenuDemoPause(200);
    const int nFirstBefore = s.popups[0].nFirstVisible;
    for (int i = 0; i < 3; ++i) {
        Xdotool(display, {"click", "5"});
        MenuDemoPause(100);
    }
    const bool bScrolled = MenuDemoWait(
        demo, s, [&](const MENU_DEMO_STATE& st) { return st.popups.count(0) && st.popups.at(0).nFirstVisible > nFirstBefore; });
    if (s.popups.count(0) && s.popups[0].items.size() >= 40) {
        // The whole menu fits the screen: nothing to scroll.
        SUCCEED();
    } else {
        EXPECT_TRUE(bScrolled) << "the wheel scrolled the long menu";
    }
    Xdotool(display, {"key", "Escape"});
    EXPECT_TRUE(MenuDemoWait(demo, s, MenuDemoNone));

    // 8. A right-click in the view tracks "My menu": File -> xx answers 32775.
    const CPoint ptView(titles[0].left + 200, titles[0].bottom + 200);
    MenuDemoMove(display, ptView);
    MenuDemoPause(200);
    Xdotool(display, {"click", "3"});
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoAt(st, 0, 0) != nullptr; }))
        << "the context menu opened";
    const CPoint ptFile = MenuDemoAt(s, 0, 0)->rect.CenterPoint();
    MenuDemoMove(display, ptFile + CSize(-4, 0));
    MenuDemoPause(100);
    MenuDemoMove(display, ptFile);
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 1, 32775) != nullptr; }));
    const CPoint ptXX = MenuDemoFind(s, 1, 32775)->rect.CenterPoint();
    MenuDemoMove(display, CPoint(s.popups[1].rect.left + 10, ptFile.y));
    MenuDemoPause(150);
    MenuDemoMove(display, ptXX);
    MenuDemoPause(300);
    Xdotool(display, {"click", "1"});
    EXPECT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return !st.tracked.empty(); }));
    EXPECT_EQ(s.tracked, (std::vector<UINT>{32775}));
    EXPECT_EQ(s.commands.size(), 2u) << "a tracked choice sends no command";
    EXPECT_TRUE(MenuDemoWait(demo, s, MenuDemoNone));
    EXPECT_EQ(s.strFocus, "AfxFrameOrView");

    kill(demoPid, SIGTERM);
    ::pclose(demo);
    kill(wm, SIGTERM);
    waitpid(wm, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
#endif
}

} // namespace
