// The up-down control driven with injected input: steps, the parent's veto,
// press-and-hold with acceleration, buddies, ranges.
#include "ControlTestFixture.h"
#include "UpDownControl.h"

namespace {

class UpDownTest : public ControlTest {
protected:
    // Installs a parent that records each position request and answers it with the current veto.
    // Returning false marks other messages as not handled by the hook.
    void SetUp() override
    {
        ControlTest::SetUp();
        ParentHook() = [this](UINT msg, WPARAM, LPARAM lParam, LRESULT& r) {
            if (msg != WM_NOTIFY)
                return false;
            // The cast comes before the code is known, but until the check passes only the header
            // is read, which every such notification begins with.
            const auto* nm = reinterpret_cast<const NMUPDOWN*>(lParam);
            if (nm->hdr.code != UDN_DELTAPOS)
                return false;
            // Recorded before answering, so vetoed steps are listed as well. The position is the
            // one before the step.
            deltas.push_back({nm->iPos, nm->iDelta});
            r = veto;
            return true;
        };
    }
    // The positions of the WM_VSCROLL / WM_HSCROLL(SB_THUMBPOSITION) reports.
    std::vector<int> Reports(HWND h, UINT msg = WM_VSCROLL) const
    {
        std::vector<int> out;
        // The position travels in the high word, and the cast to short restores the sign of
        // negative values. Positions beyond 16 bits would not survive this route.
        for (const NOTE& n : Notes())
            if (n.from == h && n.msg == msg && n.code == SB_THUMBPOSITION)
                out.push_back(static_cast<short>(HIWORD(n.wParam)));
        return out;
    }
    int Pos(HWND h) const { return static_cast<int>(SendMessageW(h, UDM_GETPOS32, 0, 0)); }

    std::vector<std::pair<int, int>> deltas; // (iPos, iDelta) of each UDN_DELTAPOS
    LRESULT veto = 0;
};

TEST_F(UpDownTest, ClicksStepAfterAskingTheParent)
{
    HWND ud = Make(UPDOWN_CLASSW, nullptr, 0, 10, 10, 16, 21);
    SendMessageW(ud, UDM_SETRANGE32, 0, 10);
    Click(ud, 8, 3); // upper half
    Click(ud, 8, 3);
    Click(ud, 8, 17); // lower half
    EXPECT_EQ(Pos(ud), 1);
    EXPECT_EQ(deltas, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, -1}}));
    // The reports carry positions after each step, 1, 2, 1, whereas the requests above carry those
    // before it, 0, 1, 2. Each click also ends with its own end-of-scroll message.
    EXPECT_EQ(Reports(ud), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(CountCode(ud, SB_ENDSCROLL, WM_VSCROLL), 3);

    // A non-zero answer cancels the step: no change, no report.
    Notes().clear();
    veto = 1;
    Click(ud, 8, 3);
    EXPECT_EQ(Pos(ud), 1);
    EXPECT_TRUE(Reports(ud).empty());
    DestroyWindow(ud);
}

TEST_F(UpDownTest, LimitsWrapAndReversedRanges)
{
    // The click point is in the control's own coordinates. For a size of 16 by 21, y of 3 and 17
    // hit the upper and lower halves, and x of 12 and 3 the right and left ones.
    struct Case {
        const char* name;
        DWORD style;
        int lower, upper, start;
        POINT at;
        int expect;
    } cases[] = {
        {"clamped at the top", 0, 0, 5, 5, {8, 3}, 5},
        {"wraps to the bottom", UDS_WRAP, 0, 5, 5, {8, 3}, 0},
        {"wraps to the top", UDS_WRAP, 0, 5, 0, {8, 17}, 5},
        // Up moves towards the upper limit, which may be the smaller number.
        {"reversed range", 0, 10, 0, 5, {8, 3}, 4},
        {"horizontal right half", UDS_HORZ, 0, 10, 5, {12, 10}, 6},
        {"horizontal left half", UDS_HORZ, 0, 10, 5, {3, 10}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND ud = Make(UPDOWN_CLASSW, nullptr, c.style, 10, 10, 16, 21);
        SendMessageW(ud, UDM_SETRANGE32, static_cast<WPARAM>(c.lower), c.upper);
        // Sent after the range because a new position is clamped to the range in force at that
        // moment.
        SendMessageW(ud, UDM_SETPOS32, 0, c.start);
        Click(ud, c.at.x, c.at.y);
        EXPECT_EQ(Pos(ud), c.expect);
        DestroyWindow(ud);
    }
}

TEST_F(UpDownTest, RangeAndPositionMessages)
{
    HWND ud = Make(UPDOWN_CLASSW, nullptr, 0, 10, 10, 16, 21);
    // The 16-bit range packs the upper limit in the low word.
    SendMessageW(ud, UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(50), static_cast<WORD>(-20)));
    // The casts to WORD keep the low 16 bits of -20, and the answer must return them in the same
    // packing.
    EXPECT_EQ(SendMessageW(ud, UDM_GETRANGE, 0, 0), MAKELONG(50, static_cast<WORD>(-20)));
    int lo = 0, hi = 0;
    // Here the lower limit's address goes in the first parameter and the upper one's in the
    // second, and both come back with their full sign.
    SendMessageW(ud, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(lo, -20);
    EXPECT_EQ(hi, 50);
    EXPECT_EQ(SendMessageW(ud, UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(-5), 0)), 0);
    // The low word holds the 16-bit position, and a zero high word means that it was read without
    // error.
    EXPECT_EQ(SendMessageW(ud, UDM_GETPOS, 0, 0), MAKELONG(static_cast<WORD>(-5), 0));
    EXPECT_EQ(SendMessageW(ud, UDM_SETPOS32, 0, 1000), -5); // answers the old one, clamps the new
    EXPECT_EQ(Pos(ud), 50);
    // Values outside the 16-bit range show that the 32-bit messages do not cut anything off.
    SendMessageW(ud, UDM_SETRANGE32, static_cast<WPARAM>(-100000), 100000);
    SendMessageW(ud, UDM_SETPOS32, 0, 70000);
    EXPECT_EQ(Pos(ud), 70000);
    DestroyWindow(ud);
}

TEST_F(UpDownTest, HeldButtonRepeatsAndAccelerates)
{
    HWND ud = Make(UPDOWN_CLASSW, nullptr, 0, 10, 10, 16, 21);
    SendMessageW(ud, UDM_SETRANGE32, 0, 1000);
    // The first step happens on the press itself, before any timer. Capture keeps the mouse
    // messages coming to the control when the pointer leaves it.
    Down(ud, 8, 3);
    EXPECT_EQ(Pos(ud), 1);
    EXPECT_EQ(GetCapture(), ud);
    // One tick short of the first delay nothing may happen; the single tick added next completes
    // it and brings the second step. The clock is injected, so no real time passes.
    PlatformAdvanceClock(CUpDownControl::kFirstDelay - 1);
    PlatformPumpMessages();
    EXPECT_EQ(Pos(ud), 1);
    PlatformAdvanceClock(1);
    PlatformPumpMessages();
    EXPECT_EQ(Pos(ud), 2);
    for (int i = 0; i < 3; ++i) {
        PlatformAdvanceClock(CUpDownControl::kRepeatDelay);
        PlatformPumpMessages();
    }
    EXPECT_EQ(Pos(ud), 5);

    // Off the held half the repeats pause; back on it they resume.
    Move(ud, 8, 40);
    // The pointer is now at y 40, below the 21 pixel control, while the button is still down.
    PlatformAdvanceClock(CUpDownControl::kRepeatDelay);
    PlatformPumpMessages();
    EXPECT_EQ(Pos(ud), 5);
    Move(ud, 8, 3);
    PlatformAdvanceClock(CUpDownControl::kRepeatDelay);
    PlatformPumpMessages();
    EXPECT_EQ(Pos(ud), 6);

    // After two seconds held the default table steps by 5.
    int before = Pos(ud);
    // Advances one repeat at a time and compares neighbouring positions, so the moment of
    // acceleration need not be known. The first jump larger than 1 is checked and ends the loop.
    while (before < 1000) {
        PlatformAdvanceClock(CUpDownControl::kRepeatDelay);
        PlatformPumpMessages();
        const int now = Pos(ud);
        if (now - before > 1) {
            EXPECT_EQ(now - before, 5);
            break;
        }
        before = now;
    }
    Up(ud, 8, 3);
    EXPECT_EQ(GetCapture(), nullptr);
    // Taken after the release: a timer left running would move the position during the next
    // second. The whole hold counts as one scroll, hence the single end message.
    const int last = Pos(ud);
    PlatformAdvanceClock(1000);
    PlatformPumpMessages();
    EXPECT_EQ(Pos(ud), last);
    EXPECT_EQ(CountCode(ud, SB_ENDSCROLL, WM_VSCROLL), 1);

    // Each entry pairs the seconds held with the step used from then on: 2 at once, 7 after one
    // second.
    UDACCEL accel[2] = {{0, 2}, {1, 7}};
    EXPECT_TRUE(SendMessageW(ud, UDM_SETACCEL, 2, reinterpret_cast<LPARAM>(accel)));
    UDACCEL back[4]{};
    // The buffer has room for four entries, but the answer is the number in the table.
    EXPECT_EQ(SendMessageW(ud, UDM_GETACCEL, 4, reinterpret_cast<LPARAM>(back)), 2);
    EXPECT_EQ(back[1].nInc, 7u);
    SendMessageW(ud, UDM_SETPOS32, 0, 0);
    // A click is too short to reach the second entry, so the position goes from 0 to 2.
    Click(ud, 8, 3);
    EXPECT_EQ(Pos(ud), 2);
    DestroyWindow(ud);
}

TEST_F(UpDownTest, BuddyPlacementTextAndArrowKeys)
{
    // The edit has to exist first, because the automatic buddy is the window that precedes the
    // control in z-order.
    HWND edit = Make(L"Edit", L"", WS_BORDER, 20, 20, 100, 24, 50);
    HWND ud = Make(UPDOWN_CLASSW, nullptr, UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS, 0, 0, 16,
                   10, 51);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(ud, UDM_GETBUDDY, 0, 0)), edit);
    RECT re, ru;
    GetWindowRect(edit, &re);
    GetWindowRect(ud, &ru);
    // The control takes its 16 pixels out of the buddy's 100, leaving 84, and adopts the buddy's
    // height of 24 in place of the 10 it was created with.
    EXPECT_EQ(re.right - re.left, 84);
    EXPECT_EQ(ru.left, re.right);
    EXPECT_EQ(ru.top, re.top);
    EXPECT_EQ(ru.bottom - ru.top, 24);
    EXPECT_EQ(Text(edit), L"0");

    SendMessageW(ud, UDM_SETRANGE32, 0, 5000);
    SendMessageW(ud, UDM_SETPOS32, 0, 1234);
    EXPECT_EQ(Text(edit), L"1,234");

    // The buddy's text is read back; a text that is no number reports an error.
    SetWindowTextW(edit, L"77");
    BOOL error = TRUE;
    EXPECT_EQ(SendMessageW(ud, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 77);
    EXPECT_FALSE(error);
    SetWindowTextW(edit, L"seven");
    // An unreadable text leaves the last good position, 77, as the answer, and only the error flag
    // tells the two cases apart. The 16-bit message signals the same through its high word.
    EXPECT_EQ(SendMessageW(ud, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 77);
    EXPECT_TRUE(error);
    EXPECT_NE(HIWORD(SendMessageW(ud, UDM_GETPOS, 0, 0)), 0);

    // Arrow keys in the buddy step from its text.
    SetWindowTextW(edit, L"1,999");
    SetFocus(edit);
    // The separator has to be understood when the text is read back: 1,999 goes up to 2,000, then
    // two steps down give 1,998. Each key asks the parent just as a click does.
    Key(VK_UP);
    EXPECT_EQ(Text(edit), L"2,000");
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Text(edit), L"1,998");
    EXPECT_EQ(deltas.size(), 3u);

    // Hexadecimal and no separators.
    SendMessageW(ud, UDM_SETBASE, 16, 0);
    // Changing the base rewrites the buddy at once: 1998 is 7 * 256 + 12 * 16 + 14.
    EXPECT_EQ(Text(edit), L"0x7CE");
    SendMessageW(ud, UDM_SETBASE, 10, 0);
    SetWindowLongPtrW(ud, GWL_STYLE, GetWindowLongPtrW(ud, GWL_STYLE) | UDS_NOTHOUSANDS);
    SendMessageW(ud, UDM_SETPOS32, 0, 4321);
    EXPECT_EQ(Text(edit), L"4321");

    // The buddy going first leaves the control without one; keys no longer reach it.
    DestroyWindow(edit);
    EXPECT_EQ(SendMessageW(ud, UDM_GETBUDDY, 0, 0), 0);
    DestroyWindow(ud);
}

TEST_F(UpDownTest, ReleasingTheBuddyRestoresItsProcedure)
{
    HWND edit = Make(L"Edit", L"3", 0, 20, 20, 100, 24, 50);
    // Saved before the control attaches, since handling arrow keys replaces the edit's window
    // procedure and the old one must come back later.
    const LONG_PTR proc = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    HWND ud = Make(UPDOWN_CLASSW, nullptr, UDS_ARROWKEYS | UDS_ALIGNLEFT, 0, 0, 16, 10, 51);
    // The answer is the previous buddy, and there was none because this style does not pick one
    // automatically.
    EXPECT_EQ(SendMessageW(ud, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0), 0);
    RECT re, ru;
    GetWindowRect(edit, &re);
    GetWindowRect(ud, &ru);
    EXPECT_EQ(ru.right, re.left); // the control on the buddy's left
    EXPECT_NE(GetWindowLongPtrW(edit, GWLP_WNDPROC), proc);
    // The control goes first while its buddy lives on, so it has to put the procedure back;
    // otherwise the edit would keep calling into a control that is gone.
    DestroyWindow(ud);
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), proc);
    SetFocus(edit);
    Key(VK_UP); // reaches the edit alone
    EXPECT_TRUE(deltas.empty());
    DestroyWindow(edit);
}

TEST_F(UpDownTest, HeldHalfIsDrawnPushed)
{
    // A height of 22 gives two halves of 11 rows, so y of 12 is to the lower half what y of 1 is
    // to the upper one.
    HWND ud = Make(UPDOWN_CLASSW, nullptr, 0, 10, 10, 16, 22);
    const COLORREF hi = GetSysColor(COLOR_3DHILIGHT), shadow = GetSysColor(COLOR_3DSHADOW);
    // Raised: a light top-left edge on both halves.
    EXPECT_EQ(Pixel(ud, 1, 1), hi);
    EXPECT_EQ(Pixel(ud, 1, 12), hi);
    Down(ud, 8, 3);
    EXPECT_EQ(Pixel(ud, 0, 0), shadow); // flat, with one dark line
    EXPECT_NE(Pixel(ud, 1, 1), hi);
    // Only the held half changes its look; the other stays raised.
    EXPECT_EQ(Pixel(ud, 1, 12), hi);
    Up(ud, 8, 3);
    EXPECT_EQ(Pixel(ud, 1, 1), hi);
    DestroyWindow(ud);
}

} // namespace
