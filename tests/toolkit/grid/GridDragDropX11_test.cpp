// Dragging cells between two grids of one frame with a real pointer under a
// private Xvfb, driven with xdotool: a move empties the source cells, a drag
// with Ctrl pressed on the way copies them; the block marker shows on the
// receiving grid mid-drag. Screenshots go to the build folder
// (grid_x11_drag_mid.png, grid_x11_drag_after.png). Skipped without the X11
// back end, Xvfb, xdotool or xwd.
#include "../../platform/backends/x11/XvfbServer.h"
#include "../../support/PngFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string ReadTrimmedDemoLine(FILE* p)
{
    char buf[4096] = {};
    std::string line = std::fgets(buf, sizeof buf, p) != nullptr ? std::string(buf) : std::string();
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

// A grid's first cell on the screen and the cell size.
struct GRID_AT {
    int x = 0, y = 0, cx = 0, cy = 0;
    // The middle of a cell, as xdotool arguments.
    std::string X(int nColumn) const { return std::to_string(x + nColumn * cx + cx / 2); }
    std::string Y(int nRow) const { return std::to_string(y + nRow * cy + cy / 2); }
};

GRID_AT ParseGeometry(const std::string& line)
{
    std::istringstream in(line);
    std::string name;
    GRID_AT g;
    in >> name >> g.x >> g.y >> g.cx >> g.cy;
    return g;
}

// The cells of one row from a "left ..." / "right ..." line.
std::string RowOf(const std::string& line, int nRow)
{
    std::string cells = line.substr(line.find(' ') + 1);
    for (int r = 0; r < nRow; ++r)
        cells = cells.substr(cells.find('|') + 1);
    return cells.substr(0, cells.find('|'));
}

} // namespace

TEST(GridDragDropX11, CellsMoveAndCopyBetweenTwoGrids)
{
#ifndef LUMBR_GRID_DRAGDROP_DEMO
    GTEST_SKIP() << "no X11 back end";
#else
    CXvfbServer server;
    if (const std::string why = server.StartWithTools({"xdotool", "xwd"}); !why.empty())
        GTEST_SKIP() << why;
    const std::string display = server.Display();
    // The time limit ends the demo even when a drag never starts.
    FILE* demo = server.StartProgram("timeout 60 " + std::string(LUMBR_GRID_DRAGDROP_DEMO));
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(ReadTrimmedDemoLine(demo), "ready");
    const GRID_AT left = ParseGeometry(ReadTrimmedDemoLine(demo));
    const GRID_AT right = ParseGeometry(ReadTrimmedDemoLine(demo));
    ASSERT_GT(left.cy, 0);
    ASSERT_GT(right.x, left.x);
    auto xdo = [&](std::vector<std::string> args) { EXPECT_TRUE(Xdotool(display, std::move(args))); };
    // "drag N 1", then the cells of the grid dragged from and of the other.
    auto readDrag = [&](std::string& from, std::string& to) {
        std::string line;
        do
            line = ReadTrimmedDemoLine(demo);
        while (!line.empty() && line.rfind("drag ", 0) != 0);
        from = ReadTrimmedDemoLine(demo);
        to = ReadTrimmedDemoLine(demo);
        return line;
    };
    auto capture = [&](const char* file) {
        XWD_IMAGE shot;
        std::string error;
        EXPECT_TRUE(CaptureScreen(display, shot, error)) << error;
        std::vector<std::uint32_t> argb;
        for (std::uint32_t p : shot.rgb)
            argb.push_back(p | 0xFF000000u);
        WriteBgraPng(std::filesystem::current_path() / file, shot.width, shot.height, argb);
        return shot;
    };

    // 1. Cells (1, Email)-(2, Provider), selected by the demo, moved onto
    // row 3 of the right grid.
    xdo({"mousemove", left.X(0), left.Y(1), "mousedown", "1"});
    for (int step = 1; step <= 6; ++step) {
        DemoPause(60);
        const int x = left.x + left.cx / 2 + (right.x - left.x) * step / 6;
        const int y = left.y + left.cy / 2 + left.cy * (1 + 2 * step / 6);
        xdo({"mousemove", std::to_string(x), std::to_string(y)});
    }
    xdo({"mousemove", right.X(0), right.Y(3)});
    DemoPause(300);
    const XWD_IMAGE mid = capture("grid_x11_drag_mid.png");
    // The block marker: dark halftone dots along the destination's top edge.
    int nMarker = 0;
    for (int y = right.y + 3 * right.cy - 1; y < right.y + 3 * right.cy + 3 && y < mid.height; ++y)
        for (int x = right.x; x < right.x + 2 * right.cx && x < mid.width; ++x)
            nMarker += (mid.rgb[static_cast<size_t>(y) * static_cast<size_t>(mid.width) + static_cast<size_t>(x)] & 0xFFFFFF) == 0;
    EXPECT_GT(nMarker, right.cx) << "no block marker mid-drag";
    xdo({"mouseup", "1"});
    std::string from, to;
    EXPECT_EQ(readDrag(from, to), "drag 1 1");
    EXPECT_EQ(RowOf(from, 1), "\t\tmx1.example.org") << from;
    EXPECT_EQ(RowOf(to, 3), "user1@example.org\tOutlook\t") << to;
    EXPECT_EQ(RowOf(to, 4), "user2@example.org\tYahoo\t") << to;

    // 2. Cells (5, Email)-(6, Provider) selected with a click and
    // Shift+arrows (a press on a cell arms a drag; the plain click it
    // becomes opens the editor, which Escape closes), then dragged with Ctrl
    // pressed on the way: a copy onto row 8.
    DemoPause(600);
    xdo({"mousemove", left.X(0), left.Y(5), "click", "1"});
    DemoPause(200);
    xdo({"key", "Escape"});
    DemoPause(100);
    xdo({"key", "shift+Down", "shift+Right"});
    DemoPause(600); // past the double-click time
    xdo({"mousemove", left.X(0), left.Y(5), "mousedown", "1"});
    for (int step = 1; step <= 4; ++step) {
        DemoPause(60);
        xdo({"mousemove", std::to_string(left.x + left.cx / 2 + (right.x - left.x) * step / 4), left.Y(5 + step)});
    }
    xdo({"keydown", "ctrl"});
    DemoPause(100);
    xdo({"mousemove", right.X(0), right.Y(8)});
    DemoPause(200);
    xdo({"mouseup", "1"});
    xdo({"keyup", "ctrl"});
    EXPECT_EQ(readDrag(from, to), "drag 2 1");
    EXPECT_EQ(RowOf(from, 5), "user5@example.org\tGmail\tmx2.example.org") << from;
    EXPECT_EQ(RowOf(to, 8), "user5@example.org\tGmail\t") << to;
    EXPECT_EQ(RowOf(to, 9), "user6@example.org\tOutlook\t") << to;
    DemoPause(300);
    capture("grid_x11_drag_after.png");
    xdo({"key", "alt+F4"});
    ::pclose(demo);
#endif
}
