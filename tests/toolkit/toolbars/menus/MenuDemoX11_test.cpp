// Menus as a real program under a private Xvfb and openbox, driven by
// xdotool and checked by what the demo reports: a click on a title opens its
// popup and sliding to the next title switches it; resting on a sub-menu
// item opens the sub-menu and a click in it runs the command and closes the
// chain; Alt, a mnemonic and arrows reach the "UI Style" radio menu; Escape
// and a click on the desktop close; a tracked context menu answers its
// command; the wheel scrolls a long menu. The focus stays in the frame.
// Holding Alt underlines the mnemonics of the titles and of a menu opened
// by keys; a torn-off menu's floating bar runs its commands.
// Skipped without the X11 back end, Xvfb, openbox or xdotool.
#include "../../../platform/backends/x11/XvfbServer.h"

#include "Rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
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
    std::map<int, CPoint> grips;   // a resizable popup's corner, by level
    std::vector<CRect> floating;   // torn-off menus' bars
    std::vector<MENU_DEMO_ITEM> floatButtons;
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
        } else if (kind == "grip") {
            int level = 0;
            CPoint pt;
            in >> level >> pt.x >> pt.y;
            s.grips[level] = pt;
        } else if (kind == "floating") {
            UINT id = 0;
            CRect r;
            in >> id;
            readRect(in, r);
            s.floating.push_back(r);
        } else if (kind == "floatbutton") {
            MENU_DEMO_ITEM item;
            in >> item.nCommand;
            readRect(in, item.rect);
            s.floatButtons.push_back(item);
        } else if (kind == "focus") {
            in >> s.strFocus;
        } else if (kind == "end") {
            return true;
        }
    }
    return false;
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

// The latest report once the demo has been quiet for a moment (a drag
// reports every step on its way).
void MenuDemoLatest(FILE* demo, MENU_DEMO_STATE& s)
{
    for (int guard = 0; guard < 200; ++guard) {
        pollfd fd{fileno(demo), POLLIN, 0};
        if (::poll(&fd, 1, 400) <= 0)
            return;
        MENU_DEMO_STATE next;
        if (!MenuDemoRead(demo, next))
            return;
        s = next;
    }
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

// Drags with the left button held, in steps (a window manager and the
// popup's own loop both want to see the way).
void MenuDemoDrag(const std::string& display, CPoint ptFrom, CPoint ptTo)
{
    MenuDemoMove(display, ptFrom);
    DemoPause(200);
    Xdotool(display, {"mousedown", "1"});
    DemoPause(200);
    for (int i = 1; i <= 6; ++i) {
        MenuDemoMove(display, ptFrom + CSize((ptTo.x - ptFrom.x) * i / 6, (ptTo.y - ptFrom.y) * i / 6));
        DemoPause(120);
    }
    DemoPause(200);
    Xdotool(display, {"mouseup", "1"});
}

// The screen inside a rectangle, or empty when no screenshot was taken.
std::vector<std::uint32_t> MenuDemoGrab(const std::string& display, const CRect& rect)
{
    XWD_IMAGE image;
    std::string error;
    std::vector<std::uint32_t> out;
    if (!CaptureScreen(display, image, error))
        return out;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            out.push_back(x >= 0 && y >= 0 && x < image.width && y < image.height ? image.At(x, y) : 0);
    return out;
}

// Where a later grab of the same rectangle turned a light pixel dark: the
// rows that changed, and how many pixels did.
std::pair<std::vector<int>, int> MenuDemoDarkened(const std::vector<std::uint32_t>& before,
                                                  const std::vector<std::uint32_t>& after, const CRect& rect)
{
    auto luma = [](std::uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); };
    std::vector<int> rows;
    int n = 0;
    if (before.empty() || before.size() != after.size())
        return {rows, -1};
    for (size_t i = 0; i < before.size(); ++i)
        if (luma(before[i]) > 3 * 0x90 && luma(after[i]) < 3 * 0x70) {
            ++n;
            const int y = rect.top + static_cast<int>(i / static_cast<size_t>(rect.Width()));
            if (std::find(rows.begin(), rows.end(), y) == rows.end())
                rows.push_back(y);
        }
    return {rows, n};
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
    DemoPause(1000);
    FILE* demo = ::popen(("timeout 120 " + std::string(LUMBR_MENU_DEMO) + " --display " + display).c_str(), "r");
    ASSERT_NE(demo, nullptr);
    std::setvbuf(demo, nullptr, _IONBF, 0);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, demo), nullptr);
    ASSERT_EQ(std::string(line).rfind("ready ", 0), 0u) << line;
    const pid_t demoPid = std::atoi(line + 6);
    MENU_DEMO_STATE s;
    ASSERT_TRUE(MenuDemoRead(demo, s));
    DemoPause(800);
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return st.titles.size() == 4; }));
    const std::vector<CRect> titles = s.titles;

    // 1. A click on "File" opens its popup under the title.
    MenuDemoMove(display, titles[0].CenterPoint());
    DemoPause(200);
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
    DemoPause(100);
    MenuDemoMove(display, ptRecent);
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 1, 1011) != nullptr; }))
        << "the sub-menu opened on hover";
    EXPECT_GE(s.popups[1].rect.left, s.popups[0].rect.right - 12);
    const CPoint ptTwo = MenuDemoFind(s, 1, 1011)->rect.CenterPoint();
    // Along the item row into the sub-menu, then onto "Two".
    MenuDemoMove(display, CPoint(s.popups[1].rect.left + 10, ptRecent.y));
    DemoPause(150);
    MenuDemoMove(display, ptTwo);
    DemoPause(300);
    Xdotool(display, {"click", "1"});
    EXPECT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return !st.commands.empty(); }));
    EXPECT_EQ(s.commands, (std::vector<UINT>{1011}));
    EXPECT_TRUE(MenuDemoWait(demo, s, MenuDemoNone)) << "the chain closed";
    EXPECT_EQ(s.strFocus, "AfxFrameOrView") << "the focus stayed in the frame";

    // 4. Alt+V opens "View"; Right opens "UI Style" (its first item
    // selected); k picks "Blac&k". Reopened, Black carries the radio mark.
    MenuDemoMove(display, CPoint(titles[3].right + 200, titles[3].bottom + 200));
    DemoPause(200);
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
    DemoPause(200);
    Xdotool(display, {"click", "1"});
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 0, 1001) != nullptr; }));
    MenuDemoMove(display, CPoint(1200, 760));
    DemoPause(200);
    Xdotool(display, {"click", "1"});
    EXPECT_TRUE(MenuDemoWait(demo, s, MenuDemoNone)) << "a click outside closed the menu";
    EXPECT_EQ(s.commands.size(), 2u);

    // 7. The wheel scrolls the forty-item menu.
    MenuDemoMove(display, titles[3].CenterPoint());
    DemoPause(200);
    Xdotool(display, {"click", "1"});
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 0, 2000) != nullptr; }));
    MenuDemoMove(display, MenuDemoFind(s, 0, 2000)->rect.CenterPoint() + CSize(0, 40));
    DemoPause(200);
    const int nFirstBefore = s.popups[0].nFirstVisible;
    for (int i = 0; i < 3; ++i) {
        Xdotool(display, {"click", "5"});
        DemoPause(100);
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
    DemoPause(200);
    Xdotool(display, {"click", "3"});
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoAt(st, 0, 0) != nullptr; }))
        << "the context menu opened";
    const CPoint ptFile = MenuDemoAt(s, 0, 0)->rect.CenterPoint();
    MenuDemoMove(display, ptFile + CSize(-4, 0));
    DemoPause(100);
    MenuDemoMove(display, ptFile);
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 1, 32775) != nullptr; }));
    const CPoint ptXX = MenuDemoFind(s, 1, 32775)->rect.CenterPoint();
    MenuDemoMove(display, CPoint(s.popups[1].rect.left + 10, ptFile.y));
    DemoPause(150);
    MenuDemoMove(display, ptXX);
    DemoPause(300);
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

// The forty-item popup grows when its corner gripper is dragged; the
// "Tools" sub-menu, dragged by its tear-off caption, leaves the chain and
// floats as a toolbar where it was dropped.
TEST(MenuDemoX11, APopupResizesByItsGripperAndATearOffMenuFloats)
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
    DemoPause(1000);
    FILE* demo = ::popen(("timeout 120 " + std::string(LUMBR_MENU_DEMO) + " --display " + display).c_str(), "r");
    ASSERT_NE(demo, nullptr);
    std::setvbuf(demo, nullptr, _IONBF, 0);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, demo), nullptr);
    ASSERT_EQ(std::string(line).rfind("ready ", 0), 0u) << line;
    const pid_t demoPid = std::atoi(line + 6);
    MENU_DEMO_STATE s;
    ASSERT_TRUE(MenuDemoRead(demo, s));
    DemoPause(800);
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return st.titles.size() == 4; }));
    const std::vector<CRect> titles = s.titles;

    // 1. "Long" opens resizable: its corner gripper drags it 60 wider.
    MenuDemoMove(display, titles[3].CenterPoint());
    DemoPause(200);
    Xdotool(display, {"click", "1"});
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) {
        return MenuDemoFind(st, 0, 2000) != nullptr && st.grips.count(0) == 1;
    })) << "Long opened with a gripper";
    const CRect rectBefore = s.popups[0].rect;
    const CPoint ptGrip = s.grips[0];
    MenuDemoDrag(display, ptGrip, ptGrip + CSize(60, -40));
    EXPECT_TRUE(MenuDemoWait(demo, s, [&](const MENU_DEMO_STATE& st) {
        return st.popups.count(0) == 1 && st.popups.at(0).rect.Width() >= rectBefore.Width() + 50;
    })) << "the popup grew with the drag";
    EXPECT_EQ(s.popups[0].rect.left, rectBefore.left) << "the left edge stays";
    EXPECT_TRUE(s.commands.empty()) << "the drag chose nothing";
    Xdotool(display, {"key", "Escape"});
    EXPECT_TRUE(MenuDemoWait(demo, s, MenuDemoNone));

    // 2. Holding Alt underlines the titles' mnemonics: a short line under
    // the "F" of "File" that was not there.
    const CRect rectFile = titles[0];
    const std::vector<std::uint32_t> fileBefore = MenuDemoGrab(display, rectFile);
    Xdotool(display, {"keydown", "alt"});
    DemoPause(400);
    const std::vector<std::uint32_t> fileAlt = MenuDemoGrab(display, rectFile);
    Xdotool(display, {"keyup", "alt"});
    DemoPause(200);
    Xdotool(display, {"key", "Escape"});
    {
        const auto [rows, n] = MenuDemoDarkened(fileBefore, fileAlt, rectFile);
        EXPECT_GE(n, 3) << "no underline under File's mnemonic";
        EXPECT_LE(rows.size(), 2u) << "more than a line changed";
        for (int y : rows)
            EXPECT_GT(y, rectFile.CenterPoint().y) << "the line is below the middle of the title";
    }

    // 3. Opened by the mouse, View shows no underlines; opened by Alt+V it
    // does, under the "S" of "Status Bar".
    MenuDemoMove(display, titles[2].CenterPoint());
    DemoPause(200);
    Xdotool(display, {"click", "1"});
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 0, 1020) != nullptr; }));
    DemoPause(300);
    const CRect rectStatus = MenuDemoFind(s, 0, 1020)->rect;
    const std::vector<std::uint32_t> statusMouse = MenuDemoGrab(display, rectStatus);
    Xdotool(display, {"key", "Escape"});
    DemoPause(200);
    Xdotool(display, {"key", "Escape"});
    EXPECT_TRUE(MenuDemoWait(demo, s, MenuDemoNone));
    MenuDemoMove(display, CPoint(titles[3].right + 200, titles[3].bottom + 200));
    DemoPause(200);

    // 4. View -> Tools: dragged by its caption, the menu floats as a bar.
    Xdotool(display, {"key", "alt+v"});
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 0, 1020) != nullptr; }));
    DemoPause(300);
    {
        EXPECT_EQ(MenuDemoFind(s, 0, 1020)->rect, rectStatus) << "View opened elsewhere";
        const auto [rows, n] = MenuDemoDarkened(statusMouse, MenuDemoGrab(display, rectStatus), rectStatus);
        EXPECT_GE(n, 3) << "no underline under Status Bar's mnemonic";
        EXPECT_LE(rows.size(), 2u);
    }
    ASSERT_NE(MenuDemoAt(s, 0, 2), nullptr);
    ASSERT_NE(MenuDemoAt(s, 0, 0), nullptr);
    EXPECT_EQ(MenuDemoAt(s, 0, 2)->rect.left, MenuDemoAt(s, 0, 0)->rect.left) << "a tear-off menu starts no column";
    const CPoint ptTools = MenuDemoAt(s, 0, 2)->rect.CenterPoint();
    MenuDemoMove(display, ptTools + CSize(-4, 0));
    DemoPause(100);
    MenuDemoMove(display, ptTools);
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return MenuDemoFind(st, 1, 1030) != nullptr; }))
        << "Tools opened";
    const CRect rectTools = s.popups[1].rect;
    const CPoint ptCaption(rectTools.CenterPoint().x, rectTools.top + 4);
    MenuDemoMove(display, CPoint(rectTools.left + 10, ptTools.y));
    DemoPause(150);
    const CPoint ptDrop = ptCaption + CSize(160, 180);
    MenuDemoDrag(display, ptCaption, ptDrop);
    ASSERT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return !st.floating.empty(); }))
        << "the menu floats as a toolbar";
    EXPECT_TRUE(MenuDemoWait(demo, s, MenuDemoNone)) << "the chain closed";
    // The first report may come before the bar takes its floating size.
    MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) {
        return !st.floating.empty() && st.floating.front().Height() > 10;
    });
    const CRect rectBar = s.floating.front();
    EXPECT_GT(rectBar.Height(), 10) << "the bar shows its items, not only its caption";
    EXPECT_LT(std::abs(rectBar.left - ptDrop.x), 200) << "where it was dropped";
    EXPECT_LT(std::abs(rectBar.top - ptDrop.y), 200);
    EXPECT_TRUE(s.commands.empty());

    // 5. A click on the floating bar's "Find" runs it, as in the menu.
    MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return !st.floatButtons.empty(); });
    MenuDemoLatest(demo, s);
    ASSERT_FALSE(s.floatButtons.empty());
    ASSERT_EQ(s.floatButtons.front().nCommand, 1030u);
    MenuDemoMove(display, s.floatButtons.front().rect.CenterPoint());
    DemoPause(200);
    Xdotool(display, {"click", "1"});
    EXPECT_TRUE(MenuDemoWait(demo, s, [](const MENU_DEMO_STATE& st) { return !st.commands.empty(); }))
        << "the floating bar's button ran nothing";
    EXPECT_EQ(s.commands, (std::vector<UINT>{1030}));

    kill(demoPid, SIGTERM);
    ::pclose(demo);
    kill(wm, SIGTERM);
    waitpid(wm, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
#endif
}

} // namespace
