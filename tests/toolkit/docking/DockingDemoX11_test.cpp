// Docking panes as a real program under a private Xvfb and openbox, driven
// by xdotool and checked by the geometry the demo reports: the monitor pane
// torn off by its caption shows its two outer markers, stays under the
// pointer across one and goes back to its place on Esc; the notes pane
// tabbed into the output pane and dragged out by its tab floats with its
// content; with xcompmgr running the output pane is pinned and slides out
// when its button is hovered, and a slider is dragged.
// Skipped without the X11 back end, Xvfb, openbox, xcompmgr or xdotool.
#include "../../platform/backends/x11/XvfbServer.h"

#include "Rect.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/wait.h>

namespace {

#ifdef LUMBR_DOCKING_DEMO
struct DOCK_DEMO_PANE {
    std::string state;
    bool bShown = false;
    CRect rect;
    CPoint ptCaption, ptPin, ptButton;
};

// One block of the demo's report.
struct DOCK_DEMO_STATE {
    CRect frame, view;
    std::map<int, DOCK_DEMO_PANE> panes;
    std::map<int, CRect> sliders; // default sliders by their first pane
    std::map<int, CRect> markers;
    std::map<int, CPoint> tabs; // a pane among tabs: its tab's middle
    CRect place;
};

bool DockDemoRead(FILE* demo, DOCK_DEMO_STATE& s)
{
    s = DOCK_DEMO_STATE();
    char line[512];
    auto readRect = [](std::istringstream& in, CRect& r) { in >> r.left >> r.top >> r.right >> r.bottom; };
    while (std::fgets(line, sizeof line, demo) != nullptr) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "frame") {
            readRect(in, s.frame);
        } else if (kind == "view") {
            readRect(in, s.view);
        } else if (kind == "pane") {
            int id = 0, shown = 0;
            DOCK_DEMO_PANE p;
            in >> id >> p.state >> shown;
            p.bShown = shown != 0;
            readRect(in, p.rect);
            in >> p.ptCaption.x >> p.ptCaption.y >> p.ptPin.x >> p.ptPin.y >> p.ptButton.x >> p.ptButton.y;
            s.panes[id] = p;
        } else if (kind == "slider") {
            int id = 0, bDefault = 0, shown = 0;
            CRect r;
            in >> id >> bDefault >> shown;
            readRect(in, r);
            if (bDefault && shown)
                s.sliders[id] = r;
        } else if (kind == "marker") {
            int n = 0;
            CRect r;
            in >> n;
            readRect(in, r);
            s.markers[n] = r;
        } else if (kind == "tab") {
            int id = 0;
            CPoint pt;
            in >> id >> pt.x >> pt.y;
            s.tabs[id] = pt;
        } else if (kind == "place") {
            readRect(in, s.place);
        } else if (kind == "end") {
            return true;
        }
    }
    return false;
}

void DockDemoMove(const std::string& display, CPoint pt)
{
    Xdotool(display, {"mousemove", std::to_string(pt.x), std::to_string(pt.y)});
}

// With the button held, in steps as a hand moves.
void DockDemoMoveInSteps(const std::string& display, CPoint from, CPoint to)
{
    for (int i = 1; i <= 6; ++i) {
        DockDemoMove(display, CPoint(from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6));
        DemoPause(120);
    }
    DemoPause(700);
}

void DockDemoPressAndDrag(const std::string& display, CPoint from, CPoint to)
{
    DockDemoMove(display, from);
    DemoPause(300);
    Xdotool(display, {"mousedown", "1"});
    // A hand's first move stays near the press: a pane tears off only once
    // the pointer moved inside it.
    // Paced: under load the display's motion compression may otherwise
    // drop the moves inside the pane.
    DockDemoMove(display, from + CSize(-2, 1));
    DemoPause(300);
    DockDemoMove(display, from + CSize(-4, 2));
    DemoPause(300);
    DockDemoMoveInSteps(display, from, to);
}

template <typename F>
bool DockDemoWait(FILE* demo, DOCK_DEMO_STATE& s, F check, int seconds = 30)
{
    return WaitForDemoReport(demo, s, DockDemoRead, check, seconds);
}
#endif

TEST(DockingDemoX11, PanesMoveByThePointerOnARealDisplay)
{
#ifndef LUMBR_DOCKING_DEMO
    GTEST_SKIP() << "no X11 back end";
#else
    if (!FindOnPath("openbox"))
        GTEST_SKIP() << "openbox is not installed";
    CXvfbServer server;
    if (const std::string why = server.StartWithTools({"xdotool", "xcompmgr"}); !why.empty())
        GTEST_SKIP() << why;
    const std::string& display = server.Display();
    char home[] = "/tmp/lumbr-dock-wm-XXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);
    const pid_t wm = SpawnOnDisplay(display, home, {"openbox", "--sm-disable"});
    ASSERT_NE(wm, 0);
    DemoPause(1000);
    FILE* demo = ::popen(("timeout 120 " + std::string(LUMBR_DOCKING_DEMO) + " --display " + display).c_str(), "r");
    ASSERT_NE(demo, nullptr);
    // Unbuffered: a block the demo wrote is either read or still in the
    // pipe, where poll sees it.
    std::setvbuf(demo, nullptr, _IONBF, 0);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, demo), nullptr);
    ASSERT_EQ(std::string(line).rfind("ready ", 0), 0u) << line;
    const pid_t demoPid = std::atoi(line + 6);
    pid_t compositor = 0;
    DOCK_DEMO_STATE s;
    ASSERT_TRUE(DockDemoRead(demo, s));
    DemoPause(800);
    ASSERT_TRUE(DockDemoWait(demo, s, [](const DOCK_DEMO_STATE& st) {
        return st.panes.count(3009) && st.panes.at(3009).state == "docked" && st.sliders.count(3009);
    }));
    const CRect rectDocked = s.panes.at(3009).rect;
    EXPECT_EQ(rectDocked.Width(), 250);
    EXPECT_EQ(s.sliders.at(3009).right, rectDocked.left) << "its slider on its left";
    EXPECT_EQ(s.view.right, s.sliders.at(3009).left) << "the view fills the rest";

    // 1. Torn off by its caption: it floats under the pointer, and only the
    //    left and right outer markers show (it docks left or right only).
    const CPoint ptCaption = s.panes.at(3009).ptCaption;
    const CPoint ptOff = ptCaption + CSize(-350, 150);
    DockDemoPressAndDrag(display, ptCaption, ptOff);
    // The markers come with the first move once the pane floats; on a
    // loaded machine every move may have come before that, so the hand
    // keeps moving a little until they show.
    const auto markersUp = [](const DOCK_DEMO_STATE& st) {
        return st.panes.at(3009).state == "floating" && st.markers.count(1);
    };
    for (int i = 0; i < 4 && !DockDemoWait(demo, s, markersUp, 6); ++i) {
        DockDemoMove(display, ptOff + CSize(i % 2 == 0 ? 3 : 0, 2));
        DemoPause(300);
        DockDemoMove(display, ptOff);
    }
    EXPECT_TRUE(markersUp(s)) << "torn off, markers up: " << s.panes.at(3009).state << ' ' << s.markers.size();
    EXPECT_TRUE(s.markers.count(0));
    EXPECT_FALSE(s.markers.count(2));
    EXPECT_FALSE(s.markers.count(3));
    EXPECT_GT(s.view.right, rectDocked.left) << "the view took the pane's place";

    // 2. Across the left marker into the view: over the marker the frame
    //    waits, after it the caption is back under the pointer where it
    //    was grabbed. Then onto the right marker and Esc: the pane goes
    //    back to its place.
    ASSERT_TRUE(DockDemoWait(demo, s, [&](const DOCK_DEMO_STATE& st) {
        return st.panes.at(3009).rect.left < ptOff.x - 1 && st.markers.count(0) && st.markers.count(1);
    }));
    const CSize grab = ptOff - s.panes.at(3009).rect.TopLeft();
    const CPoint ptLeft = s.markers.at(0).CenterPoint();
    const CPoint ptRight = s.markers.at(1).CenterPoint();
    DockDemoMoveInSteps(display, ptOff, ptLeft);
    const CPoint ptAfter = s.view.CenterPoint() + CSize(0, 60);
    DockDemoMoveInSteps(display, ptLeft, ptAfter);
    EXPECT_TRUE(DockDemoWait(demo, s, [&](const DOCK_DEMO_STATE& st) {
        return st.panes.at(3009).state == "floating" && ptAfter - st.panes.at(3009).rect.TopLeft() == grab;
    })) << "the caption under the pointer: grabbed at " << grab.cx << "," << grab.cy << ", now at "
        << (ptAfter - s.panes.at(3009).rect.TopLeft()).cx << "," << (ptAfter - s.panes.at(3009).rect.TopLeft()).cy;
    DockDemoMoveInSteps(display, ptAfter, ptRight);
    Xdotool(display, {"key", "Escape"});
    DemoPause(500);
    Xdotool(display, {"mouseup", "1"});
    DemoPause(800);
    EXPECT_TRUE(DockDemoWait(demo, s, [](const DOCK_DEMO_STATE& st) {
        return st.panes.at(3009).state == "docked" && st.markers.empty();
    })) << "docked again";
    EXPECT_EQ(s.panes.at(3009).rect, rectDocked);

    // 3. Notes dropped on the output pane's centre marker becomes a tab;
    //    its tab dragged out floats with its content on the screen.
    {
        const CPoint ptNotes = s.panes.at(4002).ptCaption;
        const CPoint ptOutput = s.panes.at(4003).rect.CenterPoint();
        DockDemoPressAndDrag(display, ptNotes, ptOutput);
        DockDemoMove(display, ptOutput + CSize(1, 0));
        DemoPause(300);
        DockDemoMove(display, ptOutput);
        DemoPause(500);
        Xdotool(display, {"mouseup", "1"});
        ASSERT_TRUE(DockDemoWait(demo, s, [](const DOCK_DEMO_STATE& st) {
            return st.panes.at(4002).state == "docked" && st.tabs.count(4002) && st.tabs.count(4003);
        })) << "notes among the output pane's tabs";
        // Out of the tabs and up into the view, clear of every pane.
        const CPoint ptTab = s.tabs.at(4002);
        const CPoint ptOut = s.view.CenterPoint();
        DockDemoPressAndDrag(display, ptTab, ptOut);
        Xdotool(display, {"mouseup", "1"});
        DemoPause(800);
        EXPECT_TRUE(DockDemoWait(demo, s, [&](const DOCK_DEMO_STATE& st) {
            return st.panes.at(4002).state == "floating" && st.panes.at(4002).bShown && !st.tabs.count(4002) &&
                   st.markers.empty() && st.panes.at(4002).rect.PtInRect(ptOut);
        })) << "notes floats under the pointer: " << s.panes.at(4002).state;
        EXPECT_EQ(s.panes.at(4003).state, "docked");
        EXPECT_TRUE(s.panes.at(4003).bShown);
        DemoPause(500);
        XWD_IMAGE shot;
        std::string why;
        ASSERT_TRUE(CaptureScreen(display, shot, why)) << why;
        // Below the pane's own text: its colour, as its child paints it.
        const CRect rectNotes = s.panes.at(4002).rect;
        const CPoint ptContent(rectNotes.CenterPoint().x, std::min<LONG>(rectNotes.bottom - 4, rectNotes.top + 60));
        EXPECT_EQ(shot.At(ptContent.x, ptContent.y), 0xDCF0E1u) << "the screen shows its content";
        // Closed by the close button at its caption's right end, so that it
        // leaves the view and the output pane to the steps below.
        DockDemoMove(display, CPoint(rectNotes.right - 10, s.panes.at(4002).ptCaption.y));
        DemoPause(300);
        Xdotool(display, {"click", "1"});
        EXPECT_TRUE(DockDemoWait(demo, s, [](const DOCK_DEMO_STATE& st) { return !st.panes.at(4002).bShown; }))
            << "closed";
    }

    // 4. With a compositor from here on.
    compositor = SpawnOnDisplay(display, home, {"xcompmgr"});
    ASSERT_NE(compositor, 0);
    DemoPause(1000);

    // 5. The output pane pinned: its button at the bottom; hovered, the pane
    //    slides out above it; left, it slides back.
    const CRect rectOutput = s.panes.at(4003).rect;
    DockDemoMove(display, s.panes.at(4003).ptPin);
    DemoPause(300);
    Xdotool(display, {"click", "1"});
    EXPECT_TRUE(DockDemoWait(demo, s, [](const DOCK_DEMO_STATE& st) {
        return st.panes.at(4003).state == "autohide" && !st.panes.at(4003).bShown && st.panes.at(4003).ptButton.x > 0;
    })) << "pinned; notes at " << s.panes.at(4002).rect.left << ',' << s.panes.at(4002).rect.top << ','
                 << s.panes.at(4002).rect.right << ',' << s.panes.at(4002).rect.bottom << " output " << s.panes.at(4003).state
                 << " pin " << s.panes.at(4003).ptPin.x << ',' << s.panes.at(4003).ptPin.y;
    EXPECT_GT(s.view.bottom, rectOutput.top) << "the view took its place";
    DockDemoMove(display, s.panes.at(4003).ptButton);
    EXPECT_TRUE(DockDemoWait(demo, s, [&](const DOCK_DEMO_STATE& st) {
        return st.panes.at(4003).bShown && st.panes.at(4003).rect.Height() == rectOutput.Height() &&
               st.panes.at(4003).rect.bottom < st.panes.at(4003).ptButton.y;
    })) << "slid out above its button";
    // A click in the view takes the focus the pin gave the pane.
    DockDemoMove(display, s.view.TopLeft() + CSize(40, 40));
    DemoPause(200);
    Xdotool(display, {"click", "1"});
    EXPECT_TRUE(DockDemoWait(demo, s, [](const DOCK_DEMO_STATE& st) { return !st.panes.at(4003).bShown; }))
        << "slid back in";

    // 6. The tools group's slider dragged 100 px to the right.
    if (s.sliders.count(4001)) {
        const CRect rectSlider = s.sliders.at(4001);
        const CRect rectGroupPane = s.panes.at(4001).rect;
        DockDemoPressAndDrag(display, rectSlider.CenterPoint(), rectSlider.CenterPoint() + CSize(100, 0));
        Xdotool(display, {"mouseup", "1"});
        EXPECT_TRUE(DockDemoWait(demo, s, [&](const DOCK_DEMO_STATE& st) {
            return st.sliders.count(4001) && st.sliders.at(4001).left == rectSlider.left + 100;
        })) << "the slider moved";
        EXPECT_EQ(s.panes.at(4001).rect.left, rectGroupPane.left);
        EXPECT_EQ(s.view.left, rectSlider.right + 100);
    } else {
        ADD_FAILURE() << "no slider of the tools group";
    }

    kill(demoPid, SIGTERM);
    ::pclose(demo);
    if (compositor != 0) {
        kill(compositor, SIGTERM);
        waitpid(compositor, nullptr, 0);
    }
    kill(wm, SIGTERM);
    waitpid(wm, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
#endif
}

} // namespace
