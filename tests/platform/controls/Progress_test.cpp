// The progress control: its messages and what it fills.
#include "ControlTestFixture.h"
#include "ProgressControl.h"

namespace {

// The tests here drive a real progress control through its PBM messages and then check two
// results: the numbers it reports back and the pixels it paints. Each test creates its own control
// with Make and destroys it at the end, so no position or range carries over between tests.
// Painted results are judged by comparing pixels with the system highlight colour for the bar and
// the 3D face colour for the empty well.
class ProgressTest : public ControlTest {};

TEST_F(ProgressTest, RangeAndPositionMessages)
{
    HWND pb = Make(PROGRESS_CLASSW, nullptr, 0, 10, 10, 202, 20);
    EXPECT_EQ(SendMessageW(pb, PBM_SETRANGE, 0, MAKELPARAM(10, 60)), MAKELONG(0, 100)); // the old range
    PBRANGE r{};
    EXPECT_EQ(SendMessageW(pb, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&r)), 10);
    EXPECT_EQ(SendMessageW(pb, PBM_GETRANGE, FALSE, 0), 60);
    EXPECT_EQ(r.iLow, 10);
    EXPECT_EQ(r.iHigh, 60);
    EXPECT_EQ(SendMessageW(pb, PBM_GETPOS, 0, 0), 10); // pulled into the new range

    // The rows run in order against one control, so each answer must equal the pos of the row
    // before; reordering or inserting a row breaks those after it. The range is 10 to 60 and the
    // step is still the default 10. Setting 99 stops at 60 and setting -5 stops at 10. The last
    // step differs: 60 + 10 overshoots the top by 10, and the position lands the same 10 above the
    // low limit, at 20.
    struct Case {
        const char* name;
        UINT msg;
        WPARAM w;
        LRESULT answer; // the old position
        int pos;
    } cases[] = {
        {"set", PBM_SETPOS, 30, 10, 30},
        {"set above", PBM_SETPOS, 99, 30, 60},
        {"set below", PBM_SETPOS, static_cast<WPARAM>(-5), 60, 10},
        {"delta", PBM_DELTAPOS, 15, 10, 25},
        {"delta back", PBM_DELTAPOS, static_cast<WPARAM>(-5), 25, 20},
        {"step", PBM_STEPIT, 0, 20, 30},
        {"step", PBM_STEPIT, 0, 30, 40},
        {"step", PBM_STEPIT, 0, 40, 50},
        {"step to the end", PBM_STEPIT, 0, 50, 60},
        {"past the end starts over", PBM_STEPIT, 0, 60, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SendMessageW(pb, c.msg, c.w, 0), c.answer);
        EXPECT_EQ(SendMessageW(pb, PBM_GETPOS, 0, 0), c.pos);
    }
    EXPECT_EQ(SendMessageW(pb, PBM_SETSTEP, 7, 0), 10);
    EXPECT_EQ(SendMessageW(pb, PBM_GETSTEP, 0, 0), 7);
    // These limits and the position -70000 do not fit in 16 bits, so they show that the 32-bit
    // range message and PBM_SETPOS keep the full signed value, which the packed words of
    // PBM_SETRANGE cannot carry.
    SendMessageW(pb, PBM_SETRANGE32, static_cast<WPARAM>(-100000), 100000);
    SendMessageW(pb, PBM_SETPOS, static_cast<WPARAM>(-70000), 0);
    EXPECT_EQ(SendMessageW(pb, PBM_GETPOS, 0, 0), -70000);
    EXPECT_EQ(SendMessageW(pb, PBM_SETBARCOLOR, 0, RGB(0, 128, 0)), static_cast<LRESULT>(CLR_DEFAULT));
    EXPECT_EQ(SendMessageW(pb, PBM_GETBARCOLOR, 0, 0), static_cast<LRESULT>(RGB(0, 128, 0)));
    DestroyWindow(pb);
}

TEST_F(ProgressTest, FillFollowsThePosition)
{
    const COLORREF bar = GetSysColor(COLOR_HIGHLIGHT), face = GetSysColor(COLOR_3DFACE);
    struct Case {
        const char* name;
        DWORD style;
        int cx, cy, low, high, pos;
        // One point must show the bar and the other the bare well. In the vertical case the well
        // covers y 1 to 100 and a quarter of it is the bottom 25 pixels, so 99 is filled and 70 is
        // not.
        POINT filled, empty;
    } cases[] = {
        // A 200-pixel well inside the 1-pixel frame: half is 100 pixels.
        {"smooth half", PBS_SMOOTH, 202, 20, 0, 100, 50, {99, 10}, {102, 10}},
        {"smooth full", PBS_SMOOTH, 202, 20, 0, 100, 100, {199, 10}, {0, 0}},
        {"vertical from the bottom", PBS_SMOOTH | PBS_VERTICAL, 20, 102, 0, 100, 25, {10, 99}, {10, 70}},
        {"blocks", 0, 202, 20, 0, 100, 50, {2, 10}, {150, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND pb = Make(PROGRESS_CLASSW, nullptr, c.style, 10, 10, c.cx, c.cy);
        SendMessageW(pb, PBM_SETRANGE32, static_cast<WPARAM>(c.low), c.high);
        SendMessageW(pb, PBM_SETPOS, static_cast<WPARAM>(c.pos), 0);
        EXPECT_EQ(Pixel(pb, c.filled.x, c.filled.y), bar);
        // An empty point of (0, 0) means there is none to check, as for the full bar.
        if (c.empty.x || c.empty.y) {
            EXPECT_EQ(Pixel(pb, c.empty.x, c.empty.y), face);
        }
        DestroyWindow(pb);
    }
    // An empty range fills nothing, whatever the position.
    HWND pb = Make(PROGRESS_CLASSW, nullptr, PBS_SMOOTH, 10, 10, 202, 20);
    SendMessageW(pb, PBM_SETRANGE32, 40, 40);
    SendMessageW(pb, PBM_SETPOS, 40, 0);
    EXPECT_EQ(CountColor(pb, RECT{0, 0, 202, 20}, bar), 0);
    DestroyWindow(pb);
}

TEST_F(ProgressTest, MarqueeRunsOnItsTimer)
{
    const COLORREF bar = GetSysColor(COLOR_HIGHLIGHT);
    HWND pb = Make(PROGRESS_CLASSW, nullptr, PBS_MARQUEE, 10, 10, 202, 20);
    EXPECT_EQ(CountColor(pb, RECT{0, 0, 202, 20}, bar), 0);
    SendMessageW(pb, PBM_SETMARQUEE, TRUE, 0);
    // Gives the leftmost bar-coloured x on the middle row, or -1 if there is none. UpdateWindow
    // comes first so that a pending repaint reaches the pixels before they are read.
    auto firstBar = [&] {
        UpdateWindow(pb);
        for (int x = 0; x < 202; ++x)
            if (Pixel(pb, x, 10) == bar)
                return x;
        return -1;
    };
    std::vector<int> seen;
    for (int i = 0; i < 40; ++i) {
        // The test clock moves by one default interval at a time, and pumping lets the timer
        // message be handled before the row is sampled.
        PlatformAdvanceClock(CProgressControl::kMarqueeDefault);
        PlatformPumpMessages();
        seen.push_back(firstBar());
    }
    EXPECT_NE(seen.front(), seen.back()); // the blocks move
    // Column 1 is the first inside the frame, so a larger value proves that the blocks' left end
    // moved away from the edge.
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 1);
    SendMessageW(pb, PBM_SETMARQUEE, FALSE, 0);
    EXPECT_EQ(CountColor(pb, RECT{0, 0, 202, 20}, bar), 0);
    DestroyWindow(pb);
}

} // namespace
