// The trackbar driven with injected input: keys, thumb drag, held page
// clicks, ticks, selection and the geometry its themed subclass reads.
#include "ControlTestFixture.h"
#include "TrackbarControl.h"

namespace {

// Scroll messages are collected by the base fixture and read through Reports; the hook adds the
// senders of NM_RELEASEDCAPTURE. Together they let a test check both the order of the reports and
// the end of a mouse action.
class TrackbarTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The hook only listens: it returns false for each message, so the usual handling goes on.
        ParentHook() = [this](UINT msg, WPARAM, LPARAM lParam, LRESULT&) {
            if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NM_RELEASEDCAPTURE)
                released.push_back(reinterpret_cast<const NMHDR*>(lParam)->hwndFrom);
            return false;
        };
    }
    // (code, position) of each scroll report.
    static std::vector<std::pair<int, int>> Reports(HWND h, UINT msg = WM_HSCROLL)
    {
        std::vector<std::pair<int, int>> out;
        for (const NOTE& n : Notes())
            if (n.from == h && n.msg == msg)
                out.push_back({n.code, static_cast<short>(HIWORD(n.wParam))});
        // The position is in the high word of wParam and read as signed. Only the thumb codes
        // carry one; line, page and end reports have 0 there, so tests for those ask Pos.
        return out;
    }
    static int Pos(HWND h) { return static_cast<int>(SendMessageW(h, TBM_GETPOS, 0, 0)); }
    static RECT Thumb(HWND h)
    {
        RECT r{};
        SendMessageW(h, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&r));
        return r;
    }
    static RECT Channel(HWND h)
    {
        RECT r{};
        SendMessageW(h, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&r));
        return r;
    }

    std::vector<HWND> released;
};

using R = std::vector<std::pair<int, int>>;

TEST_F(TrackbarTest, KeysStepByLinePageAndEnds)
{
    HWND tb = Make(TRACKBAR_CLASSW, nullptr, WS_TABSTOP, 10, 10, 200, 30);
    // A new trackbar runs from 0 to 100, so a fifth is 20.
    EXPECT_EQ(SendMessageW(tb, TBM_GETPAGESIZE, 0, 0), 20); // a fifth of the range
    SetFocus(tb);
    struct Case {
        UINT vk;
        int code, expect;
    } cases[] = {
        {VK_LEFT, TB_LINEUP, 49},  {VK_UP, TB_LINEUP, 49},       {VK_RIGHT, TB_LINEDOWN, 51},
        {VK_DOWN, TB_LINEDOWN, 51}, {VK_PRIOR, TB_PAGEUP, 30},    {VK_NEXT, TB_PAGEDOWN, 70},
        {VK_HOME, TB_TOP, 0},       {VK_END, TB_BOTTOM, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        // Each key starts from 50, so the results do not depend on the order of the rows. Notes
        // are cleared afterwards to leave only the key's own reports.
        SendMessageW(tb, TBM_SETPOS, TRUE, 50);
        Notes().clear();
        Key(c.vk);
        EXPECT_EQ(Pos(tb), c.expect);
        EXPECT_EQ(Reports(tb), (R{{c.code, 0}, {TB_ENDTRACK, 0}}));
    }
    // Line and page sizes are the caller's; the position stays in the range.
    SendMessageW(tb, TBM_SETLINESIZE, 0, 7);
    SendMessageW(tb, TBM_SETPAGESIZE, 0, 45);
    SendMessageW(tb, TBM_SETPOS, TRUE, 3);
    Key(VK_RIGHT);
    EXPECT_EQ(Pos(tb), 10);
    Key(VK_NEXT);
    // From 10 the pages go to 55 and to 100; the third would reach 145 and is held at the maximum.
    Key(VK_NEXT);
    Key(VK_NEXT);
    EXPECT_EQ(Pos(tb), 100);
    DestroyWindow(tb);
}

TEST_F(TrackbarTest, DraggingTheThumbTracksThenReportsTheEnd)
{
    HWND tb = Make(TRACKBAR_CLASSW, nullptr, 0, 10, 10, 200, 30);
    SendMessageW(tb, TBM_SETPOS, TRUE, 50);
    const RECT t = Thumb(tb);
    EXPECT_EQ(t.right - t.left, CTrackbarControl::kThumbWidth);
    const RECT ch = Channel(tb);
    const int centre = (t.left + t.right) / 2, y = (t.top + t.bottom) / 2;
    Down(tb, centre + 2, y); // grabbed off-centre: the offset is kept
    EXPECT_EQ(GetFocus(), tb);
    // The channel's right edge is exclusive, so the maximum lies at right - 1 and the span is one
    // less than the width.
    const int span = ch.right - 1 - ch.left;
    // The extra 2 matches the off-centre grab, so the thumb's centre lands on three quarters of
    // the span, which is 75.
    Move(tb, ch.left + span * 3 / 4 + 2, y + 30); // far below still drags
    EXPECT_EQ(Pos(tb), 75);
    Move(tb, 500, y);
    EXPECT_EQ(Pos(tb), 100);
    Up(tb, 500, y);
    EXPECT_EQ(Reports(tb), (R{{TB_THUMBTRACK, 75}, {TB_THUMBTRACK, 100}, {TB_THUMBPOSITION, 100}, {TB_ENDTRACK, 0}}));
    // One entry means that the capture was given up exactly once for the whole drag.
    EXPECT_EQ(released, std::vector<HWND>{tb});
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(tb);
}

TEST_F(TrackbarTest, HeldPageClickRepeatsUntilTheThumbArrives)
{
    HWND tb = Make(TRACKBAR_CLASSW, nullptr, 0, 10, 10, 200, 30);
    const RECT ch = Channel(tb);
    const int x = ch.left + (ch.right - 1 - ch.left) * 7 / 10; // where 70 lies
    Down(tb, x, 14);
    // The first page is taken on the press itself, before the clock moves.
    EXPECT_EQ(Pos(tb), 20);
    PlatformAdvanceClock(CTrackbarControl::kFirstDelay);
    PlatformPumpMessages();
    EXPECT_EQ(Pos(tb), 40);
    // Five repeats are offered but only two are used: 40 goes to 60 and then 80, which is beyond
    // 70, and the other three change nothing. With the press and the first delay that makes four
    // page reports.
    for (int i = 0; i < 5; ++i) {
        PlatformAdvanceClock(CTrackbarControl::kRepeatDelay);
        PlatformPumpMessages();
    }
    EXPECT_EQ(Pos(tb), 80); // past the pointer: no further page, and none back
    Up(tb, x, 14);
    EXPECT_EQ(Reports(tb), (R{{TB_PAGEDOWN, 0}, {TB_PAGEDOWN, 0}, {TB_PAGEDOWN, 0}, {TB_PAGEDOWN, 0}, {TB_ENDTRACK, 0}}));
    EXPECT_EQ(released.size(), 1u);

    // Before the thumb pages back.
    Notes().clear();
    // The channel's left end stands for 0, below the thumb at 80. The button comes up before the
    // clock moves, so just one page is taken, to 60.
    Click(tb, ch.left, 14);
    EXPECT_EQ(Pos(tb), 60);
    EXPECT_EQ(Reports(tb), (R{{TB_PAGEUP, 0}, {TB_ENDTRACK, 0}}));
    DestroyWindow(tb);
}

TEST_F(TrackbarTest, TicksAndTheirPositions)
{
    HWND tb = Make(TRACKBAR_CLASSW, nullptr, TBS_AUTOTICKS, 10, 10, 200, 30);
    SendMessageW(tb, TBM_SETTICFREQ, 10, 0);
    EXPECT_EQ(SendMessageW(tb, TBM_GETNUMTICS, 0, 0), 11); // 10 ... 90 and the two ends
    const RECT ch = Channel(tb);
    const int span = ch.right - 1 - ch.left;
    EXPECT_EQ(SendMessageW(tb, TBM_GETTICPOS, 0, 0), ch.left + span / 10);
    // Indexes skip the tick at the start of the range: index 0 is 10, so index 8 is 90.
    EXPECT_EQ(SendMessageW(tb, TBM_GETTIC, 8, 0), 90);
    // The ends have no position of their own.
    EXPECT_EQ(SendMessageW(tb, TBM_GETTICPOS, 9, 0), -1);
    EXPECT_EQ(SendMessageW(tb, TBM_GETTICPOS, static_cast<WPARAM>(-1), 0), -1);
    // A new range moves the automatic ticks.
    SendMessageW(tb, TBM_SETRANGE, FALSE, MAKELPARAM(0, 30));
    // With a tick every 10 the range 0 to 30 has 10 and 20 inside plus the two ends.
    EXPECT_EQ(SendMessageW(tb, TBM_GETNUMTICS, 0, 0), 4);
    EXPECT_EQ(SendMessageW(tb, TBM_GETPOS, 0, 0), 0);

    HWND manual = Make(TRACKBAR_CLASSW, nullptr, 0, 10, 50, 200, 30, 101);
    EXPECT_TRUE(SendMessageW(manual, TBM_SETTIC, 0, 40));
    EXPECT_TRUE(SendMessageW(manual, TBM_SETTIC, 0, 25));
    EXPECT_FALSE(SendMessageW(manual, TBM_SETTIC, 0, 100)); // the ends are always there
    EXPECT_EQ(SendMessageW(manual, TBM_GETNUMTICS, 0, 0), 4);
    const auto* tics = reinterpret_cast<const DWORD*>(SendMessageW(manual, TBM_GETPTICS, 0, 0));
    ASSERT_NE(tics, nullptr);
    // The ticks were set as 40 and then 25 but come back in ascending order, and without the ends.
    EXPECT_EQ(tics[0], 25u);
    EXPECT_EQ(tics[1], 40u);
    SendMessageW(manual, TBM_CLEARTICS, TRUE, 0);
    // Clearing removes the two ticks that were set; the ends still count.
    EXPECT_EQ(SendMessageW(manual, TBM_GETNUMTICS, 0, 0), 2);

    HWND none = Make(TRACKBAR_CLASSW, nullptr, TBS_NOTICKS, 10, 90, 200, 30, 102);
    EXPECT_EQ(SendMessageW(none, TBM_GETNUMTICS, 0, 0), 0);
    DestroyWindow(tb);
    DestroyWindow(manual);
    DestroyWindow(none);
}

TEST_F(TrackbarTest, VerticalGeometryAndThumbPlacement)
{
    HWND tb = Make(TRACKBAR_CLASSW, nullptr, TBS_VERT, 10, 10, 30, 200);
    SendMessageW(tb, TBM_SETPOS, TRUE, 100);
    const RECT t = Thumb(tb);
    EXPECT_EQ(t.bottom - t.top, CTrackbarControl::kThumbWidth);
    EXPECT_GT(t.top, 150); // the maximum is at the bottom
    // The channel comes back lying on its side: left/right are top and bottom.
    const RECT ch = Channel(tb);
    EXPECT_GT(ch.right - ch.left, 150);
    EXPECT_LT(ch.bottom - ch.top, 10);
    Key(VK_UP); // nothing: no focus
    SetFocus(tb);
    Key(VK_UP);
    // One step from 100, so the key sent before the control had the focus did not count.
    EXPECT_EQ(Pos(tb), 99);
    EXPECT_EQ(CountCode(tb, TB_LINEUP, WM_VSCROLL), 1);

    struct Case {
        DWORD style;
        int top; // of the thumb across the bar
    } cases[] = {{0, 4}, {TBS_TOP, 8}, {TBS_BOTH, 5}, {TBS_FIXEDLENGTH, 4}};
    for (const Case& c : cases) {
        HWND h = Make(TRACKBAR_CLASSW, nullptr, c.style, 10, 220, 200, 30, 103);
        // For a horizontal bar 30 pixels high, the style alone decides the thumb's top edge. Each
        // bar is destroyed before the next takes its place and id.
        EXPECT_EQ(Thumb(h).top, c.top) << c.style;
        DestroyWindow(h);
    }
    HWND fixed = Make(TRACKBAR_CLASSW, nullptr, TBS_FIXEDLENGTH, 10, 220, 200, 30, 103);
    SendMessageW(fixed, TBM_SETTHUMBLENGTH, 12, 0);
    EXPECT_EQ(SendMessageW(fixed, TBM_GETTHUMBLENGTH, 0, 0), 12);
    // The thumb's length is measured across the channel, so on a horizontal bar it is the height.
    EXPECT_EQ(Thumb(fixed).bottom - Thumb(fixed).top, 12);
    DestroyWindow(fixed);
    DestroyWindow(tb);
}

TEST_F(TrackbarTest, SelectionRangeIsShownInTheChannel)
{
    // Without a thumb, nothing can cover the channel pixels read below.
    HWND tb = Make(TRACKBAR_CLASSW, nullptr, TBS_ENABLESELRANGE | TBS_NOTHUMB, 10, 10, 200, 30);
    SendMessageW(tb, TBM_SETSEL, TRUE, MAKELPARAM(20, 40));
    EXPECT_EQ(SendMessageW(tb, TBM_GETSELSTART, 0, 0), 20);
    EXPECT_EQ(SendMessageW(tb, TBM_GETSELEND, 0, 0), 40);
    const RECT ch = Channel(tb);
    const int span = ch.right - 1 - ch.left, y = (ch.top + ch.bottom) / 2;
    const COLORREF hl = GetSysColor(COLOR_HIGHLIGHT);
    // 30 lies inside the selection from 20 to 40, while 60 and 10 lie on either side of it, so the
    // highlight has to end at both limits.
    EXPECT_EQ(Pixel(tb, ch.left + span * 30 / 100, y), hl);
    EXPECT_NE(Pixel(tb, ch.left + span * 60 / 100, y), hl);
    EXPECT_NE(Pixel(tb, ch.left + span * 10 / 100, y), hl);
    SendMessageW(tb, TBM_CLEARSEL, TRUE, 0);
    EXPECT_NE(Pixel(tb, ch.left + span * 30 / 100, y), hl);
    DestroyWindow(tb);
}

} // namespace
