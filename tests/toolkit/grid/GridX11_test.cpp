// The browser-shaped grid with 100,000 rows as a real window under a
// private Xvfb, driven with xdotool: scroll by the thumb, select rows with a
// click and a Shift+click, open the editor with F2, type over the text, and
// take a screenshot (written to the build folder as grid_x11_editor.png).
// Skipped without the X11 back end, Xvfb, xdotool or xwd.
#include "../../platform/backends/x11/XvfbServer.h"
#include "../../support/PngFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace {

std::string ReadDemoLine(FILE* p)
{
    char buf[512] = {};
    return std::fgets(buf, sizeof buf, p) != nullptr ? std::string(buf) : std::string();
}

TEST(GridX11, ScrollSelectEditAndScreenshot)
{
#ifndef LUMBR_GRID_DEMO
    GTEST_SKIP() << "no X11 back end";
#else
    CXvfbServer server;
    if (const std::string why = server.StartWithTools({"xdotool", "xwd"}); !why.empty())
        GTEST_SKIP() << why;
    const std::string display = server.Display();
    FILE* demo = server.StartProgram(LUMBR_GRID_DEMO);
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(ReadDemoLine(demo), "ready\n");
    std::string id;
    for (int i = 0; i < 100 && id.empty(); ++i) {
        Xdotool(display, {"search", "--onlyvisible", "--name", "^Lumbr grid$"}, &id);
        if (id.empty())
            DemoPause(100);
    }
    ASSERT_FALSE(id.empty()) << "the grid never showed";
    DemoPause(300);
    // The frame sits at the screen's top-left (no window manager): the
    // vertical thumb at (883, 50), rows 17 pixels high from y 52.
    auto xdo = [&](std::vector<std::string> args) { EXPECT_TRUE(Xdotool(display, std::move(args))); };
    xdo({"mousemove", "883", "50", "mousedown", "1"});
    for (int y = 80; y <= 320; y += 40) {
        DemoPause(80);
        xdo({"mousemove", "883", std::to_string(y)});
    }
    DemoPause(150);
    xdo({"mouseup", "1"});
    DemoPause(300);
    xdo({"mousemove", "150", "230", "click", "1"});
    DemoPause(600); // past the double-click time
    xdo({"keydown", "shift", "mousemove", "150", "298", "click", "1", "keyup", "shift"});
    DemoPause(600);
    xdo({"key", "F2"});
    DemoPause(300);
    xdo({"key", "ctrl+a"});
    xdo({"type", "edited@example.org"});
    DemoPause(500);

    XWD_IMAGE shot;
    std::string error;
    ASSERT_TRUE(CaptureScreen(display, shot, error)) << error;
    std::vector<std::uint32_t> argb;
    int nSelected = 0;
    for (std::uint32_t p : shot.rgb) {
        argb.push_back(p | 0xFF000000u);
        nSelected += p == 0x0078D7 ? 1 : 0; // the selection's fill
    }
    WriteBgraPng(std::filesystem::current_path() / "grid_x11_editor.png", shot.width, shot.height, argb);
    EXPECT_GT(nSelected, 5 * 17 * 400) << "the selected rows are not on screen";

    xdo({"key", "Return"});
    DemoPause(300);
    xdo({"key", "alt+F4"});
    std::string line, edited, changed;
    for (int i = 0; i < 10 && changed.empty(); ++i) {
        line = ReadDemoLine(demo);
        if (line.empty())
            break;
        if (line.rfind("edit ", 0) == 0)
            edited = line;
        if (line.rfind("changed ", 0) == 0)
            changed = line;
    }
    ::pclose(demo);
    ASSERT_FALSE(edited.empty()) << "no editor opened";
    const int nRow = std::atoi(edited.c_str() + 5);
    EXPECT_GT(nRow, 10000) << "the thumb did not scroll far";
    EXPECT_EQ(changed, "changed " + std::to_string(nRow) + " edited@example.org\n");
#endif
}

} // namespace
