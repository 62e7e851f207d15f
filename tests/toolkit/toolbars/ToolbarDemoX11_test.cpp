// Toolbars as a real program under a private Xvfb and openbox, driven by
// xdotool and checked by what the demo reports: a hovered button shows its
// tooltip, a click runs its command, the Bold check box toggles, an
// Alt-drag moves a button onto the other bar, its drop marker on the
// screen mid-way, and a bar dragged by its gripper floats, runs its
// commands from there and docks again when dragged back.
// Skipped without the X11 back end, Xvfb, openbox or xdotool.
#include "../../platform/backends/x11/XvfbServer.h"

#include "Rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

namespace {

#ifdef LUMBR_TOOLBAR_DEMO
struct TB_DEMO_BUTTON {
    UINT nCommand = 0;
    bool bChecked = false;
    CRect rect;
};

// One block of the demo's report.
struct TB_DEMO_STATE {
    std::map<int, CRect> bars;
    std::map<int, bool> floating;
    std::map<int, std::vector<TB_DEMO_BUTTON>> buttons;
    CRect tip;
    std::string strTip;
    std::vector<UINT> commands;
    std::vector<std::string> items; // the open menus' item texts
};

bool TbDemoRead(FILE* demo, TB_DEMO_STATE& s)
{
    s = TB_DEMO_STATE();
    char line[512];
    auto readRect = [](std::istringstream& in, CRect& r) { in >> r.left >> r.top >> r.right >> r.bottom; };
    while (std::fgets(line, sizeof line, demo) != nullptr) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "bar") {
            int id = 0, count = 0, floating = 0;
            CRect r;
            in >> id;
            readRect(in, r);
            in >> count >> floating;
            s.bars[id] = r;
            s.floating[id] = floating != 0;
            s.buttons[id];
        } else if (kind == "button") {
            int id = 0, index = 0, checked = 0;
            TB_DEMO_BUTTON b;
            in >> id >> index >> b.nCommand >> checked;
            b.bChecked = checked != 0;
            readRect(in, b.rect);
            s.buttons[id].push_back(b);
        } else if (kind == "tip") {
            readRect(in, s.tip);
            std::getline(in >> std::ws, s.strTip);
        } else if (kind == "item") {
            int level = 0, index = 0;
            CRect r;
            in >> level >> index;
            readRect(in, r);
            std::string strText;
            std::getline(in >> std::ws, strText);
            s.items.push_back(strText);
        } else if (kind == "command") {
            UINT id = 0;
            in >> id;
            s.commands.push_back(id);
        } else if (kind == "end") {
            return true;
        }
    }
    return false;
}

void TbDemoMove(const std::string& display, CPoint pt)
{
    Xdotool(display, {"mousemove", std::to_string(pt.x), std::to_string(pt.y)});
}

template <typename F>
bool TbDemoWait(FILE* demo, TB_DEMO_STATE& s, F check)
{
    return WaitForDemoReport(demo, s, TbDemoRead, check);
}

// The latest report once the demo has been quiet for a moment (a drag
// reports every step on its way).
void TbDemoLatest(FILE* demo, TB_DEMO_STATE& s)
{
    for (int guard = 0; guard < 200; ++guard) {
        pollfd fd{fileno(demo), POLLIN, 0};
        if (::poll(&fd, 1, 400) <= 0)
            return;
        TB_DEMO_STATE next;
        if (!TbDemoRead(demo, next))
            return;
        s = next;
    }
}

const TB_DEMO_BUTTON* TbDemoFind(const TB_DEMO_STATE& s, int nBar, UINT nCommand)
{
    auto it = s.buttons.find(nBar);
    if (it == s.buttons.end())
        return nullptr;
    for (const TB_DEMO_BUTTON& b : it->second)
        if (b.nCommand == nCommand)
            return &b;
    return nullptr;
}
#endif

constexpr int kStandard = 0xE801;
constexpr int kLabels = 0xE802;
constexpr int kNarrow = 0xE803;

TEST(ToolbarDemoX11, ButtonsAnswerThePointerOnARealDisplay)
{
#ifndef LUMBR_TOOLBAR_DEMO
    GTEST_SKIP() << "no X11 back end";
#else
    if (!FindOnPath("openbox"))
        GTEST_SKIP() << "openbox is not installed";
    CXvfbServer server;
    if (const std::string why = server.StartWithTools({"xdotool"}); !why.empty())
        GTEST_SKIP() << why;
    const std::string& display = server.Display();
    char home[] = "/tmp/lumbr-tb-wm-XXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);
    // The window manager's own Alt-drag would move the frame: this
    // configuration binds the mouse to the title bar only.
    std::filesystem::create_directories(std::string(home) + "/openbox");
    {
        std::ofstream rc(std::string(home) + "/openbox/rc.xml");
        rc << "<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
              "<keyboard></keyboard><mouse><context name=\"Titlebar\">"
              "<mousebind button=\"Left\" action=\"Drag\"><action name=\"Move\"/></mousebind>"
              "<mousebind button=\"Left\" action=\"Press\"><action name=\"Focus\"/><action name=\"Raise\"/>"
              "</mousebind></context></mouse></openbox_config>\n";
    }
    const pid_t wm = SpawnOnDisplay(display, home, {"openbox", "--sm-disable"});
    ASSERT_NE(wm, 0);
    DemoPause(1000);
    FILE* demo = ::popen(("timeout 120 " + std::string(LUMBR_TOOLBAR_DEMO) + " --display " + display).c_str(), "r");
    ASSERT_NE(demo, nullptr);
    std::setvbuf(demo, nullptr, _IONBF, 0);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, demo), nullptr);
    ASSERT_EQ(std::string(line).rfind("ready ", 0), 0u) << line;
    const pid_t demoPid = std::atoi(line + 6);
    TB_DEMO_STATE s;
    ASSERT_TRUE(TbDemoRead(demo, s));
    DemoPause(800);
    ASSERT_TRUE(TbDemoWait(demo, s, [](const TB_DEMO_STATE& st) {
        return st.buttons.count(kStandard) && st.buttons.at(kStandard).size() == 8 && st.buttons.count(kLabels) &&
               st.buttons.at(kLabels).size() == 3;
    }));

    // 1. Resting on Save shows its tooltip next to the pointer.
    const TB_DEMO_BUTTON* pSave = TbDemoFind(s, kStandard, 1002);
    ASSERT_NE(pSave, nullptr);
    const CPoint ptSave = pSave->rect.CenterPoint();
    TbDemoMove(display, ptSave + CSize(-3, 0));
    DemoPause(200);
    TbDemoMove(display, ptSave);
    EXPECT_TRUE(TbDemoWait(demo, s, [](const TB_DEMO_STATE& st) { return !st.strTip.empty(); })) << "no tooltip";
    EXPECT_EQ(s.strTip, "Save");
    EXPECT_LT(std::abs(s.tip.top - ptSave.y), 60) << "the tooltip is near the pointer";

    // 2. A click runs the command.
    Xdotool(display, {"click", "1"});
    EXPECT_TRUE(TbDemoWait(demo, s, [](const TB_DEMO_STATE& st) { return !st.commands.empty(); }));
    EXPECT_EQ(s.commands, (std::vector<UINT>{1002}));

    // 3. Bold toggles on and off.
    const TB_DEMO_BUTTON* pBold = TbDemoFind(s, kStandard, 1006);
    ASSERT_NE(pBold, nullptr);
    TbDemoMove(display, pBold->rect.CenterPoint());
    DemoPause(300);
    Xdotool(display, {"click", "1"});
    EXPECT_TRUE(TbDemoWait(demo, s, [](const TB_DEMO_STATE& st) {
        const TB_DEMO_BUTTON* p = TbDemoFind(st, kStandard, 1006);
        return p != nullptr && p->bChecked;
    })) << "Bold checked";
    DemoPause(300);
    Xdotool(display, {"click", "1"});
    EXPECT_TRUE(TbDemoWait(demo, s, [](const TB_DEMO_STATE& st) {
        const TB_DEMO_BUTTON* p = TbDemoFind(st, kStandard, 1006);
        return p != nullptr && !p->bChecked;
    })) << "Bold cleared";

    // 4. Alt-drag Cut onto the labels bar: it moves there.
    const TB_DEMO_BUTTON* pCut = TbDemoFind(s, kStandard, 1003);
    ASSERT_NE(pCut, nullptr);
    const CPoint ptCut = pCut->rect.CenterPoint();
    const CRect rectLabelsLast = s.buttons.at(kLabels).back().rect;
    // Just inside the last button: past it is the bar's non-client border.
    const CPoint ptDrop(rectLabelsLast.right - 2, rectLabelsLast.CenterPoint().y);
    // The drop marker goes on the button's right edge: dark pixels in a
    // strip there, counted before and in the middle of the drag.
    const CRect rectStrip(rectLabelsLast.right - 6, rectLabelsLast.top, rectLabelsLast.right + 4, rectLabelsLast.bottom);
    auto darkInStrip = [&]() {
        XWD_IMAGE image;
        std::string error;
        if (!CaptureScreen(display, image, error))
            return -1;
        int n = 0;
        for (int y = std::max(0, static_cast<int>(rectStrip.top)); y < std::min(image.height, static_cast<int>(rectStrip.bottom)); ++y)
            for (int x = std::max(0, static_cast<int>(rectStrip.left)); x < std::min(image.width, static_cast<int>(rectStrip.right)); ++x) {
                const std::uint32_t p = image.At(x, y);
                if (((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60)
                    ++n;
            }
        return n;
    };
    const int nDarkBefore = darkInStrip();
    ASSERT_GE(nDarkBefore, 0) << "no screenshot";
    TbDemoMove(display, ptCut);
    DemoPause(300);
    Xdotool(display, {"keydown", "alt"});
    DemoPause(150);
    Xdotool(display, {"mousedown", "1"});
    for (int i = 1; i <= 8; ++i) {
        TbDemoMove(display, CPoint(ptCut.x + (ptDrop.x - ptCut.x) * i / 8, ptCut.y + (ptDrop.y - ptCut.y) * i / 8));
        DemoPause(120);
    }
    DemoPause(300);
    EXPECT_GT(darkInStrip(), nDarkBefore + 10) << "no drop marker on the screen mid-drag";
    Xdotool(display, {"mouseup", "1"});
    DemoPause(150);
    Xdotool(display, {"keyup", "alt"});
    EXPECT_TRUE(TbDemoWait(demo, s, [](const TB_DEMO_STATE& st) {
        return TbDemoFind(st, kLabels, 1003) != nullptr && TbDemoFind(st, kStandard, 1003) == nullptr;
    })) << "Cut moved to the labels bar";
    EXPECT_EQ(s.commands, (std::vector<UINT>{1002, 1006, 1006})) << "the drag ran no command";

    // 5. The labels bar dragged by its gripper into the view floats there,
    // the outline following the pointer.
    const CRect rectLabels = s.bars.at(kLabels);
    const CRect rectFirst = s.buttons.at(kLabels).front().rect;
    const CPoint ptGrip((rectLabels.left + rectFirst.left) / 2, rectFirst.CenterPoint().y);
    const CPoint ptFloat(ptGrip.x + 120, ptGrip.y + 220);
    TbDemoMove(display, ptGrip);
    DemoPause(200);
    Xdotool(display, {"mousedown", "1"});
    for (int i = 1; i <= 8; ++i) {
        TbDemoMove(display, CPoint(ptGrip.x + (ptFloat.x - ptGrip.x) * i / 8, ptGrip.y + (ptFloat.y - ptGrip.y) * i / 8));
        DemoPause(100);
    }
    Xdotool(display, {"mouseup", "1"});
    // The bar floats mid-way and follows the pointer to the drop.
    ASSERT_TRUE(TbDemoWait(demo, s, [&](const TB_DEMO_STATE& st) {
        return st.floating.count(kLabels) && st.floating.at(kLabels) && std::abs(st.bars.at(kLabels).top - ptFloat.y) < 30;
    })) << "the gripper drag did not float the bar where it was dropped";
    // The row it left shows the view's field, not the bar.
    {
        XWD_IMAGE image;
        std::string error;
        ASSERT_TRUE(CaptureScreen(display, image, error)) << error;
        const CPoint ptOld = rectFirst.CenterPoint();
        const std::uint32_t p = image.At(ptOld.x, ptOld.y);
        const std::uint32_t field = image.At(ptOld.x, ptOld.y + 120);
        EXPECT_EQ(p & 0xFFFFFF, field & 0xFFFFFF) << "the row still shows the bar it lost";
    }

    // 6. A click on the floating bar's Export runs it.
    TbDemoLatest(demo, s);
    const TB_DEMO_BUTTON* pExport = TbDemoFind(s, kLabels, 1012);
    ASSERT_NE(pExport, nullptr);
    TbDemoMove(display, pExport->rect.CenterPoint());
    DemoPause(200);
    Xdotool(display, {"click", "1"});
    EXPECT_TRUE(TbDemoWait(demo, s, [](const TB_DEMO_STATE& st) { return st.commands.size() == 4; }))
        << "the floating bar's button ran nothing";
    EXPECT_EQ(s.commands.back(), 1012u);

    // 7. Dragged back by its caption over the top dock area, it docks.
    TbDemoLatest(demo, s);
    const CRect rectFloatBar = s.bars.at(kLabels);
    const CPoint ptCaption(rectFloatBar.left + 10, rectFloatBar.top - 8);
    const CPoint ptDock(s.bars.at(kStandard).right + 40, s.bars.at(kStandard).CenterPoint().y);
    TbDemoMove(display, ptCaption);
    DemoPause(200);
    Xdotool(display, {"mousedown", "1"});
    for (int i = 1; i <= 8; ++i) {
        TbDemoMove(display, CPoint(ptCaption.x + (ptDock.x - ptCaption.x) * i / 8, ptCaption.y + (ptDock.y - ptCaption.y) * i / 8));
        DemoPause(100);
    }
    // It docks once it rested over the dock area a moment.
    DemoPause(500);
    Xdotool(display, {"mouseup", "1"});
    EXPECT_TRUE(TbDemoWait(demo, s, [](const TB_DEMO_STATE& st) { return st.floating.count(kLabels) && !st.floating.at(kLabels); }))
        << "dragged back, the bar stays floating";

    // 8. The narrow bar's chevron opens a menu of the buttons it hides and
    // Add or Remove Buttons.
    TbDemoLatest(demo, s);
    ASSERT_TRUE(s.buttons.count(kNarrow) && !s.buttons.at(kNarrow).empty());
    const CPoint ptChevron = s.buttons.at(kNarrow).back().rect.CenterPoint();
    TbDemoMove(display, ptChevron);
    DemoPause(200);
    Xdotool(display, {"click", "1"});
    EXPECT_TRUE(TbDemoWait(demo, s, [](const TB_DEMO_STATE& st) {
        return std::any_of(st.items.begin(), st.items.end(),
                           [](const std::string& t) { return t.find("Add or Remove Buttons") != std::string::npos; });
    })) << "the chevron opened no Add or Remove Buttons";
    EXPECT_GT(s.items.size(), 2u) << "the hidden buttons are listed";
    Xdotool(display, {"key", "Escape"});

    kill(demoPid, SIGTERM);
    ::pclose(demo);
    kill(wm, SIGTERM);
    waitpid(wm, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
#endif
}

} // namespace
