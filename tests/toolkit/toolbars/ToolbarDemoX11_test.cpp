// Toolbars as a real program under a private Xvfb and openbox, driven by
// xdotool and checked by what the demo reports: a hovered button shows its
// tooltip, a click runs its command, the Bold check box toggles, and an
// Alt-drag moves a button onto the other bar, its drop marker on the
// screen mid-way.
// Skipped without the X11 back end, Xvfb, openbox or xdotool.
#include "../../platform/backends/x11/XvfbServer.h"

#include "Rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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
    std::map<int, std::vector<TB_DEMO_BUTTON>> buttons;
    CRect tip;
    std::string strTip;
    std::vector<UINT> commands;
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
            int id = 0;
            CRect r;
            in >> id;
            readRect(in, r);
            s.bars[id] = r;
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

    kill(demoPid, SIGTERM);
    ::pclose(demo);
    kill(wm, SIGTERM);
    waitpid(wm, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
#endif
}

} // namespace
