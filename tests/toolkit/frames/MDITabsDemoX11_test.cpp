// MDI tab groups as a real program under a private Xvfb and openbox: a tab
// dragged into a new group shows the drop marker (a 50 % stipple without a
// compositor, blended with xcompmgr), Esc cancels a drag, a tab dragged out
// of every MDI area becomes a detached frame and dragged back closes it.
// LUMBR_KEEP_XWD=/path/shot-%n.xwd keeps the screenshots. Skipped without
// the X11 back end, Xvfb, openbox, xcompmgr or xdotool.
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

#include <sys/wait.h>

namespace {

#ifdef LUMBR_MDI_TABS_DEMO
// One block of the demo's report.
struct MDI_DEMO_STATE {
    int nGroups = -1;
    int nDetached = -1;
    std::vector<CRect> groups;
    std::map<std::string, CPoint> tabs; // label -> centre, main and detached frames alike
    std::vector<int> tabsPerGroup;
};

bool MdiDemoRead(FILE* demo, MDI_DEMO_STATE& s)
{
    s = MDI_DEMO_STATE();
    char line[256];
    while (std::fgets(line, sizeof line, demo) != nullptr) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "state") {
            in >> s.nGroups >> s.nDetached;
        } else if (kind == "group") {
            int i = 0;
            CRect r;
            in >> i >> r.left >> r.top >> r.right >> r.bottom;
            s.groups.push_back(r);
            s.tabsPerGroup.push_back(0);
        } else if (kind == "tab" || kind == "dtab") {
            int i = 0, j = 0;
            CPoint pt;
            std::string label;
            in >> i >> j >> pt.x >> pt.y >> label;
            s.tabs[label] = pt;
            if (kind == "tab" && !s.tabsPerGroup.empty())
                ++s.tabsPerGroup.back();
        } else if (kind == "end") {
            return true;
        }
    }
    return false;
}

void MdiDemoPause(int ms = 400)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Press at one point and move there in steps; the button stays down.
void MdiDemoDragTo(const std::string& display, CPoint from, CPoint to)
{
    Xdotool(display, {"mousemove", std::to_string(from.x), std::to_string(from.y)});
    MdiDemoPause(300);
    Xdotool(display, {"mousedown", "1"});
    for (int i = 1; i <= 6; ++i) {
        Xdotool(display, {"mousemove", std::to_string(from.x + (to.x - from.x) * i / 6),
                          std::to_string(from.y + (to.y - from.y) * i / 6)});
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
    }
    MdiDemoPause(700);
}

void MdiDemoRelease(const std::string& display)
{
    Xdotool(display, {"mouseup", "1"});
    MdiDemoPause(800);
}

// Of the pixels of a rectangle (every 3rd in each direction): the share of
// the marker's colour, and the average colour.
struct MDI_DEMO_PIXELS {
    double dblMarkerShare = 0;
    int r = 0, g = 0, b = 0;
};

MDI_DEMO_PIXELS MdiDemoSample(const std::string& display, CRect rect)
{
    XWD_IMAGE image;
    std::string error;
    EXPECT_TRUE(CaptureScreen(display, image, error)) << error;
    MDI_DEMO_PIXELS p;
    long n = 0, nMarker = 0, r = 0, g = 0, b = 0;
    for (int y = rect.top; y < rect.bottom && y < image.height; y += 3)
        for (int x = rect.left; x < rect.right && x < image.width; x += 3) {
            const std::uint32_t c = image.At(x, y);
            ++n;
            nMarker += c == 0x2F67BEu; // RGB(47, 103, 190)
            r += (c >> 16) & 255;
            g += (c >> 8) & 255;
            b += c & 255;
        }
    if (n > 0) {
        p.dblMarkerShare = static_cast<double>(nMarker) / n;
        p.r = static_cast<int>(r / n);
        p.g = static_cast<int>(g / n);
        p.b = static_cast<int>(b / n);
    }
    return p;
}
#endif

TEST(MDITabsDemoX11, TabsMoveIntoGroupsAndDetachedFramesByThePointer)
{
#ifndef LUMBR_MDI_TABS_DEMO
    GTEST_SKIP() << "no X11 back end";
#else
    if (!FindOnPath("openbox"))
        GTEST_SKIP() << "openbox is not installed";
    CXvfbServer server;
    if (const std::string why = server.StartWithTools({"xdotool", "xwd", "xcompmgr"}); !why.empty())
        GTEST_SKIP() << why;
    const std::string& display = server.Display();
    char home[] = "/tmp/lumbr-mdi-wm-XXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);
    const pid_t wm = SpawnOnDisplay(display, home, {"openbox", "--sm-disable"});
    ASSERT_NE(wm, 0);
    MdiDemoPause(1000);
    FILE* demo = ::popen(("timeout 90 " + std::string(LUMBR_MDI_TABS_DEMO) + " --display " + display).c_str(), "r");
    ASSERT_NE(demo, nullptr);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, demo), nullptr);
    ASSERT_EQ(std::string(line).rfind("ready ", 0), 0u) << line;
    const pid_t demoPid = std::atoi(line + 6);
    MDI_DEMO_STATE s;
    ASSERT_TRUE(MdiDemoRead(demo, s));
    ASSERT_EQ(s.nGroups, 1);
    ASSERT_EQ(s.tabsPerGroup[0], 3);
    MdiDemoPause(800);

    // 1. A tab to 10 px from the right edge: the right half is marked, a
    //    stipple of the marker's colour without a compositor.
    const CRect g0 = s.groups[0];
    MdiDemoDragTo(display, s.tabs.at("Document_3"), CPoint(g0.right - 10, g0.bottom - 200));
    const CRect rectRight(g0.CenterPoint().x + 10, g0.top + 40, g0.right - 10, g0.bottom - 10);
    const MDI_DEMO_PIXELS stippled = MdiDemoSample(display, rectRight);
    EXPECT_GT(stippled.dblMarkerShare, 0.35);
    EXPECT_LT(stippled.dblMarkerShare, 0.65);
    MdiDemoRelease(display);
    ASSERT_TRUE(MdiDemoRead(demo, s));
    EXPECT_EQ(s.nGroups, 2);
    ASSERT_EQ(s.tabsPerGroup.size(), 2u);
    EXPECT_EQ(s.tabsPerGroup[0], 2);
    EXPECT_EQ(s.tabsPerGroup[1], 1);
    EXPECT_EQ(s.groups[1].right, g0.right);

    // 2. With a compositor the marker is blended: over the first group's
    //    documents (green, 190 230 200) it is neither green nor its own
    //    blue. Esc cancels and the documents show again.
    const pid_t compositor = SpawnOnDisplay(display, home, {"xcompmgr"});
    ASSERT_NE(compositor, 0);
    MdiDemoPause(1000);
    const CRect g1 = s.groups[0];
    const CRect rectDocs(g1.left + 40, g1.top + 80, g1.right - 40, g1.bottom - 40);
    MdiDemoDragTo(display, s.tabs.at("Document_3"), CPoint(g1.left + 150, g1.top + 12));
    // The compositor paints the marker in its own time: on a busy machine
    // the first samples may still show the documents alone.
    MDI_DEMO_PIXELS blended = MdiDemoSample(display, rectDocs);
    for (int attempt = 0; attempt < 30 && !(blended.r < 170 && blended.b > blended.r); ++attempt) {
        MdiDemoPause(100);
        blended = MdiDemoSample(display, rectDocs);
    }
    EXPECT_LT(blended.dblMarkerShare, 0.05) << "no stipple with a compositor";
    EXPECT_GT(blended.r, 80);
    EXPECT_LT(blended.r, 170);
    EXPECT_GT(blended.b, blended.r);
    Xdotool(display, {"key", "Escape"});
    MdiDemoPause(500);
    MdiDemoRelease(display);
    const MDI_DEMO_PIXELS after = MdiDemoSample(display, rectDocs);
    EXPECT_GT(after.r, 180) << "the marker is gone";

    // 3. Out of every MDI area: one detached frame with the document.
    MdiDemoDragTo(display, s.tabs.at("Document_2"), CPoint(1000, 720));
    MdiDemoRelease(display);
    ASSERT_TRUE(MdiDemoRead(demo, s));
    EXPECT_EQ(s.nDetached, 1);
    EXPECT_EQ(s.tabsPerGroup[0], 1);
    ASSERT_TRUE(s.tabs.count("Document_2"));

    // 4. Back onto the first group's strip: the detached frame closes.
    const CRect g2 = s.groups[0];
    Xdotool(display, {"mousemove", std::to_string(s.tabs.at("Document_2").x), std::to_string(s.tabs.at("Document_2").y)});
    Xdotool(display, {"click", "1"});
    MdiDemoPause(500);
    MdiDemoDragTo(display, s.tabs.at("Document_2"), CPoint(g2.left + 150, g2.top + 12));
    MdiDemoRelease(display);
    ASSERT_TRUE(MdiDemoRead(demo, s));
    EXPECT_EQ(s.nDetached, 0);
    EXPECT_EQ(s.tabsPerGroup[0], 2);

    kill(demoPid, SIGTERM);
    ::pclose(demo);
    kill(compositor, SIGTERM);
    waitpid(compositor, nullptr, 0);
    kill(wm, SIGTERM);
    waitpid(wm, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
#endif
}

} // namespace
