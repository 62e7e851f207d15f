// A column dragged in the header of the demo grid on a private Xvfb, driven
// with xdotool: mid-drag the red drop marker (a shaped pop-up) stands on the
// edge the column would go to; dropped into the column chooser it is gone.
// The mid-drag screenshot is written to the build folder as
// grid_x11_header_drag.png. Skipped without the X11 back end, Xvfb, xdotool
// or xwd.
#include "../../platform/backends/x11/XvfbServer.h"
#include "../../support/PngFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

namespace {

void HeaderPauseMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int CountRed(const XWD_IMAGE& shot, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            n += shot.At(x, y) == 0xFF0000u ? 1 : 0;
    return n;
}

TEST(GridHeaderX11, DragShowsTheMarkerAndDropsIntoTheChooser)
{
#ifndef LUMBR_GRID_DEMO
    GTEST_SKIP() << "no X11 back end";
#else
    CXvfbServer server;
    if (const std::string why = server.StartWithTools({"xdotool", "xwd"}); !why.empty())
        GTEST_SKIP() << why;
    const std::string display = server.Display();
    FILE* demo = server.StartProgram(LUMBR_GRID_DEMO, "--rows 200 --chooser");
    ASSERT_NE(demo, nullptr);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, demo), nullptr);
    ASSERT_EQ(std::string(line), "ready\n");
    std::string id;
    for (int i = 0; i < 100 && id.empty(); ++i) {
        Xdotool(display, {"search", "--onlyvisible", "--name", "^Field Chooser$"}, &id);
        if (id.empty())
            HeaderPauseMs(100);
    }
    ASSERT_FALSE(id.empty()) << "the chooser never showed";
    HeaderPauseMs(300);
    auto xdo = [&](std::vector<std::string> args) { EXPECT_TRUE(Xdotool(display, std::move(args))); };
    // The frame at the screen's top-left: the header at y 41, Provider from
    // x 318 to 458, MX host from 458 to 658; the chooser at (792, 81).
    xdo({"mousemove", "380", "41", "mousedown", "1"});
    for (int x : {390, 430, 500, 580, 640}) {
        HeaderPauseMs(80);
        xdo({"mousemove", std::to_string(x), "44"});
    }
    HeaderPauseMs(300);
    XWD_IMAGE shot;
    std::string error;
    ASSERT_TRUE(CaptureScreen(display, shot, error)) << error;
    std::vector<std::uint32_t> argb;
    for (std::uint32_t p : shot.rgb)
        argb.push_back(p | 0xFF000000u);
    WriteBgraPng(std::filesystem::current_path() / "grid_x11_header_drag.png", shot.width, shot.height, argb);
    // Both arrows on MX host's right edge, nothing red elsewhere.
    EXPECT_GT(CountRed(shot, 650, 20, 667, 36), 15) << "no down arrow above the header";
    EXPECT_GT(CountRed(shot, 650, 48, 667, 66), 15) << "no up arrow below the header";
    EXPECT_EQ(CountRed(shot, 0, 0, shot.width, shot.height),
              CountRed(shot, 650, 20, 667, 36) + CountRed(shot, 650, 48, 667, 66));

    // Into the chooser and dropped: the marker is gone with the drag.
    for (auto [x, y] : {std::pair{720, 80}, std::pair{800, 120}, std::pair{840, 140}}) {
        HeaderPauseMs(80);
        xdo({"mousemove", std::to_string(x), std::to_string(y)});
    }
    HeaderPauseMs(200);
    xdo({"mouseup", "1"});
    HeaderPauseMs(300);
    ASSERT_TRUE(CaptureScreen(display, shot, error)) << error;
    EXPECT_EQ(CountRed(shot, 0, 0, shot.width, shot.height), 0);
    xdo({"key", "alt+F4"});
    ::pclose(demo);
#endif
}

} // namespace
