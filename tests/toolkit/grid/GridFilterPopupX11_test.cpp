// The column filter popup of the demo grid on a private Xvfb, driven with
// xdotool: opened with the mouse on the Provider column's button, a search
// typed, lines unchecked with a Space and with a click, OK applied; then
// Escape and a click on the rows close it without a change. The screenshot
// with the popup open is written to the build folder as
// grid_x11_filter_popup.png. Skipped without the X11 back end, Xvfb, xdotool
// or xwd.
#include "../../platform/backends/x11/XvfbServer.h"
#include "../../support/PngFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

namespace {

void PauseMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The demo's report lines, read up to the one that starts with `last`;
// each "name [index] x y" is kept by name (and index).
struct DEMO_REPORT {
    std::map<std::string, std::pair<int, int>> points;
    std::string lastLine;
};

bool ReadUntil(FILE* demo, const std::string& last, DEMO_REPORT& report)
{
    char line[256] = {};
    while (std::fgets(line, sizeof line, demo)) {
        std::istringstream in(line);
        std::string name;
        in >> name;
        std::vector<int> numbers;
        for (int n = 0; in >> n;)
            numbers.push_back(n);
        if (numbers.size() == 2)
            report.points[name] = {numbers[0], numbers[1]};
        else if (numbers.size() == 3)
            report.points[name + std::to_string(numbers[0])] = {numbers[1], numbers[2]};
        report.lastLine = line;
        if (report.lastLine.rfind(last, 0) == 0)
            return true;
    }
    return false;
}

TEST(GridFilterPopupX11, SearchUncheckAndOkFilterTheRowsEscapeAndOutsideClicksClose)
{
#ifndef LUMBR_GRID_FILTER_DEMO
    GTEST_SKIP() << "no X11 back end";
#else
    CXvfbServer server;
    if (const std::string why = server.StartWithTools({"xdotool", "xwd"}); !why.empty())
        GTEST_SKIP() << why;
    const std::string display = server.Display();
    FILE* demo = server.StartProgram(LUMBR_GRID_FILTER_DEMO);
    ASSERT_NE(demo, nullptr);
    DEMO_REPORT report;
    ASSERT_TRUE(ReadUntil(demo, "button", report));
    PauseMs(300);
    auto xdo = [&](std::vector<std::string> args) { EXPECT_TRUE(Xdotool(display, std::move(args))); };
    auto click = [&](const std::string& name) {
        ASSERT_EQ(report.points.count(name), 1u) << name;
        const auto [x, y] = report.points[name];
        xdo({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
        PauseMs(250);
    };

    // 200 rows, a fifth of them Outlook. "o" keeps Other, Outlook and Yahoo;
    // Other is unchecked with Space, Yahoo with a click on its glyph.
    click("button");
    ASSERT_TRUE(ReadUntil(demo, "ok", report));
    xdo({"type", "o"});
    PauseMs(300);
    click("text1");
    xdo({"key", "space"});
    PauseMs(200);
    click("line3");
    PauseMs(200);
    XWD_IMAGE shot;
    std::string error;
    ASSERT_TRUE(CaptureScreen(display, shot, error)) << error;
    std::vector<std::uint32_t> argb;
    for (std::uint32_t p : shot.rgb)
        argb.push_back(p | 0xFF000000u);
    WriteBgraPng(std::filesystem::current_path() / "grid_x11_filter_popup.png", shot.width, shot.height, argb);
    // The popup's list stands under the button: white below its four lines.
    const auto [bx, by] = report.points["button"];
    EXPECT_EQ(shot.At(bx + 40, by + 130), 0xFFFFFFu);
    click("ok");
    ASSERT_TRUE(ReadUntil(demo, "shown", report));
    EXPECT_EQ(report.lastLine, "shown 40\n");
    ASSERT_TRUE(ReadUntil(demo, "closed", report));

    // Escape, then a click on the rows: closed, and the rows stay as they are.
    click("button");
    ASSERT_TRUE(ReadUntil(demo, "ok", report));
    click("line1");
    xdo({"key", "Escape"});
    ASSERT_TRUE(ReadUntil(demo, "closed", report));
    click("button");
    ASSERT_TRUE(ReadUntil(demo, "ok", report));
    click("line1");
    xdo({"mousemove", "200", "300", "click", "1"});
    ASSERT_TRUE(ReadUntil(demo, "closed", report));
    click("button");
    ASSERT_TRUE(ReadUntil(demo, "ok", report));
    click("ok"); // Outlook alone still
    ASSERT_TRUE(ReadUntil(demo, "closed", report));
    xdo({"key", "alt+F4"});
    // Whatever else the demo prints, the row count never moved off 40.
    char line[256] = {};
    while (std::fgets(line, sizeof line, demo))
        EXPECT_EQ(std::string(line).rfind("shown", 0), std::string::npos) << line;
    ::pclose(demo);
#endif
}

} // namespace
