// The tooltip control: hover timing on the manual clock, tools by window and
// by rectangle, watched (TTF_SUBCLASS) or relayed, callback texts copied at
// once, placement in the work area or by the owner, and a popup that never
// takes the focus.
#include "ControlTestFixture.h"
#include "ToolTipControl.h"
#include "WindowSystem.h"

#include <string>

namespace {

// Right and bottom are exclusive, as in any RECT, so a tip that just fits may have its right edge
// equal to 1920 or its bottom equal to 1040.
constexpr RECT kWork{0, 0, 1920, 1040}; // the headless monitor's work area

// The parent owns the tools and receives the notifications; the tooltip is a separate popup that
// each test creates and destroys. A hover takes two steps: Move puts the pointer on a tool, then
// Wait lets the delay run out. Nothing in these tests depends on real time.
class ToolTipTest : public ControlTest {
protected:
    // The hook captures this and reads the members when a notification arrives. A test can
    // therefore change m_answer, m_answerFlags or m_onShow at any point, and the next notification
    // uses the new value.
    void SetUp() override
    {
        ControlTest::SetUp();
        // WM_NOTIFY in arrival order; callback texts from m_answer,
        // TTN_SHOW answered by m_onShow.
        ParentHook() = [this](UINT msg, WPARAM, LPARAM l, LRESULT& r) {
            // Activation changes and focus losses of the parent are only counted. The hook answers
            // false here, so these messages keep their normal handling.
            if (msg == WM_ACTIVATE || msg == WM_KILLFOCUS)
                ++m_activations;
            if (msg != WM_NOTIFY)
                return false;
            const auto* hdr = reinterpret_cast<const NMHDR*>(l);
            m_codes.push_back(hdr->code);
            // The control receives a pointer into m_answer's own buffer, not a copy. It stays
            // valid only until the test changes the string, which is how the callback test can
            // tell whether the control made its own copy.
            if (hdr->code == TTN_GETDISPINFOW) {
                auto* di = reinterpret_cast<NMTTDISPINFOW*>(l);
                di->lpszText = m_answer.data();
                // The flags are added to those already in the record, so TTF_DI_SETITEM can be
                // requested without wiping what the control put there.
                di->uFlags |= m_answerFlags;
                r = 0;
                return true;
            }
            // Without m_onShow the hook answers false and the control chooses the place itself.
            // With it, the result goes back to the control, where 1 means that the owner has
            // placed the tip.
            if (hdr->code == TTN_SHOW && m_onShow) {
                r = m_onShow(hdr->hwndFrom);
                return true;
            }
            return false;
        };
    }

    // The window starts hidden and with no size, because the control works out both when a tool's
    // text is shown. TTS_ALWAYSTIP lets tips appear even while the owner is inactive, and
    // TTS_NOPREFIX keeps ampersands in the text.
    HWND MakeTip(DWORD style = TTS_ALWAYSTIP | TTS_NOPREFIX)
    {
        HWND tip = CreateWindowExW(WS_EX_TOOLWINDOW, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style, 0, 0, 0, 0, m_parent,
                                   nullptr, nullptr, nullptr);
        EXPECT_TRUE(tip);
        return tip;
    }
    // A rectangle tool of the parent, watched for mouse messages.
    BOOL AddRect(HWND tip, UINT_PTR id, RECT rc, LPCWSTR text, UINT flags = TTF_SUBCLASS)
    {
        // The rectangle is in the parent's client coordinates. The text may also be
        // LPSTR_TEXTCALLBACKW, a marker value rather than a string, so it is handed on untouched.
        // Flags of 0 give a tool that learns of the mouse only through TTM_RELAYEVENT.
        TTTOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        ti.uFlags = flags;
        ti.hwnd = m_parent;
        ti.uId = id;
        ti.rect = rc;
        ti.lpszText = const_cast<LPWSTR>(text);
        return static_cast<BOOL>(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
    }
    // The owner window and the id together name a tool in the messages. The other fields stay
    // zero, so a caller fills in just what its message needs.
    static TTTOOLINFOW Info(HWND owner, UINT_PTR id)
    {
        TTTOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        ti.hwnd = owner;
        ti.uId = id;
        return ti;
    }
    static bool Shown(HWND tip) { return IsWindowVisible(tip) != FALSE; }
    static RECT Rect(HWND h)
    {
        RECT r{};
        GetWindowRect(h, &r);
        return r;
    }
    // The manual clock jumps first and the pump then delivers the timers that have come due;
    // pumping first would leave them waiting. A delay counts as over when it is reached exactly:
    // Wait(100) is enough for a delay of 100.
    static void Wait(DWORD ms)
    {
        PlatformAdvanceClock(ms);
        PlatformPumpMessages();
    }
    static int Count(const std::vector<UINT>& v, UINT code) { return static_cast<int>(std::count(v.begin(), v.end(), code)); }
    // Bubble size for a text, as TTM_GETBUBBLESIZE answers it.
    SIZE Bubble(HWND tip, const wchar_t* text)
    {
        // A temporary tool carries the text, since the size is asked for per tool. Id 77 must stay
        // unused by the tests, because the tool with that id is deleted at the end, which also
        // keeps it out of later tool counts.
        TTTOOLINFOW ti = Info(m_parent, 77);
        ti.lpszText = const_cast<LPWSTR>(text);
        ti.rect = RECT{0, 0, 1, 1};
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        const LRESULT s = SendMessageW(tip, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti));
        SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        // The answer packs the width into the low word and the height into the high word.
        return SIZE{LOWORD(s), HIWORD(s)};
    }

    // Nothing clears this list during a test, so counts taken from it add up from the start: a
    // second callback request makes the count 2, not 1.
    std::vector<UINT> m_codes;
    std::wstring m_answer = L"from the owner";
    UINT m_answerFlags = 0;
    // Empty by default, which leaves TTN_SHOW unanswered.
    std::function<LRESULT(HWND)> m_onShow;
    int m_activations = 0;
};

TEST_F(ToolTipTest, HoverShowsAfterTheInitialDelayAsATopmostPopupThatNeverTakesTheFocus)
{
    HWND edit = Make(L"Edit", L"", WS_BORDER, 10, 200, 100, 22, 5);
    SetFocus(edit);
    PlatformPumpMessages();
    HWND tip = MakeTip();
    ASSERT_TRUE(AddRect(tip, 1, RECT{10, 10, 110, 40}, L"Save the list"));
    EXPECT_TRUE(GetWindowLongW(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);
    const HWND active = GetActiveWindow();
    // Setting the focus and creating windows may already have raised the counter, so it starts
    // again just before the hover under test.
    m_activations = 0;

    Move(m_parent, 50, 20);
    // The initial delay defaults to the double-click time. With 500 ms, the clock stops at 499
    // with nothing shown and then goes on to 501, which brackets the deadline from both sides.
    Wait(GetDoubleClickTime() - 1);
    EXPECT_FALSE(Shown(tip));
    Wait(2);
    ASSERT_TRUE(Shown(tip));
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(GetActiveWindow(), active);
    EXPECT_EQ(m_activations, 0);
    EXPECT_EQ(Count(m_codes, TTN_SHOW), 1);
    // Placed by the control: under the pointer's hot spot.
    const POINT pt = ToScreen(m_parent, 50, 20);
    EXPECT_EQ(Rect(tip).left, pt.x);
    EXPECT_EQ(Rect(tip).top, pt.y + CToolTipControl::kCursorDrop);
    // The plain look: info colours inside a frame in the text colour.
    EXPECT_EQ(Pixel(tip, 1, 1), GetSysColor(COLOR_INFOBK));
    // The corner pixel has the text colour and the pixel diagonally inside it the background
    // colour, so the frame is one pixel thick.
    EXPECT_EQ(Pixel(tip, 0, 0), GetSysColor(COLOR_INFOTEXT));
    EXPECT_GT(CountColor(tip, RECT{0, 0, 400, 40}, GetSysColor(COLOR_INFOTEXT)), 40);

    // Clicking on the tip neither activates nor focuses anything.
    Click(tip, 3, 3);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(m_activations, 0);
    // A click on the tip itself dismisses it, yet the focus and the activation count stay as they
    // were.
    EXPECT_FALSE(Shown(tip));
    DestroyWindow(tip);
}

TEST_F(ToolTipTest, AutoPopAndClicksSilenceTheToolUntilThePointerLeavesIt)
{
    HWND tip = MakeTip();
    // The automatic setting derives all three delays from one number: 100 gives an initial delay
    // of 100, an auto-pop of 1000 and a reshow delay of 20.
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 100);
    ASSERT_TRUE(AddRect(tip, 1, RECT{10, 10, 110, 40}, L"one"));
    Move(m_parent, 50, 20);
    Wait(100);
    ASSERT_TRUE(Shown(tip));
    // 999 ms after appearing the tip is still there; the one further millisecond below reaches the
    // limit of 1000.
    Wait(999);
    EXPECT_TRUE(Shown(tip));
    Wait(1); // auto-pop: ten times the initial delay
    EXPECT_FALSE(Shown(tip));
    EXPECT_EQ(Count(m_codes, TTN_POP), 1);
    // Both points lie inside the rectangle from 10,10 to 110,40, so for the control the pointer
    // has not left the tool, and the silence after the auto-pop goes on.
    Move(m_parent, 60, 25);
    Wait(500);
    EXPECT_FALSE(Shown(tip)) << "moving inside the same tool brings nothing back";

    Move(m_parent, 200, 200); // out and back in
    Move(m_parent, 50, 20);
    Wait(100);
    ASSERT_TRUE(Shown(tip));
    // The click goes to the parent, not to the tip. The control sees it because the tool was added
    // with TTF_SUBCLASS.
    Click(m_parent, 50, 20);
    EXPECT_FALSE(Shown(tip));
    Move(m_parent, 55, 22);
    Wait(500);
    EXPECT_FALSE(Shown(tip));

    // Inactive: nothing shows; TTM_POP hides a shown tip at once.
    Move(m_parent, 200, 200);
    // The pointer is moved off the tool before the control is switched off, so the move back in
    // would start a new hover if the control were active. That makes the missing tip a result of
    // TTM_ACTIVATE alone.
    SendMessageW(tip, TTM_ACTIVATE, FALSE, 0);
    Move(m_parent, 50, 20);
    Wait(500);
    EXPECT_FALSE(Shown(tip));
    SendMessageW(tip, TTM_ACTIVATE, TRUE, 0);
    // The pointer entered the tool while the control was inactive, so it goes out and in again to
    // begin a new hover.
    Move(m_parent, 200, 200);
    Move(m_parent, 50, 20);
    Wait(100);
    ASSERT_TRUE(Shown(tip));
    SendMessageW(tip, TTM_POP, 0, 0);
    EXPECT_FALSE(Shown(tip));
    DestroyWindow(tip);
}

// The two delays are set far apart on purpose. The second tool appears after 40 ms, well short of
// the initial 300, so only the reshow delay can explain it.
TEST_F(ToolTipTest, LeavingHidesAndTheNextToolShowsAfterTheReshowDelay)
{
    HWND tip = MakeTip();
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 300);
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_RESHOW, 40);
    ASSERT_TRUE(AddRect(tip, 1, RECT{10, 10, 110, 40}, L"one"));
    ASSERT_TRUE(AddRect(tip, 2, RECT{120, 10, 220, 40}, L"two"));
    Move(m_parent, 50, 20);
    Wait(300);
    ASSERT_TRUE(Shown(tip));
    // One move takes the pointer straight from the first tool to the second. The old tip goes at
    // once, before the clock moves.
    Move(m_parent, 150, 20);
    EXPECT_FALSE(Shown(tip));
    Wait(40);
    ASSERT_TRUE(Shown(tip));
    // No owner or id is given, because here the control fills in the record and the test reads
    // from it which tool is current.
    TTTOOLINFOW cur = Info(nullptr, 0);
    ASSERT_TRUE(SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&cur)));
    EXPECT_EQ(cur.uId, 2u);
    // Leaving every tool (here: the pointer goes to another window without
    // a relayed move) pops the tip.
    PlatformTestMouseMove(1500, 900);
    // The parent gets no mouse message for this move, so the control has to notice by itself,
    // within these 200 ms, that the pointer is gone.
    Wait(200);
    EXPECT_FALSE(Shown(tip));
    DestroyWindow(tip);
}

// The rows run in order on one tooltip, and each builds on the delays left by the one before. The
// second row sets only the auto-pop to 7000, so it still expects 200 and 40 from the first;
// reordering the rows would break them.
TEST_F(ToolTipTest, DelayTimes)
{
    HWND tip = MakeTip();
    // Kept as a signed int to match the table's fields. The reshow default is a whole-number
    // division by 5: 500 gives 100.
    const int dbl = static_cast<int>(GetDoubleClickTime());
    // The first two fields go into TTM_SETDELAYTIME, and the last three are what TTM_GETDELAYTIME
    // must then answer. A value of -1 restores the default: for the reshow delay alone, a fifth of
    // the current initial 100, which is 20.
    struct Case {
        int which;
        int value;
        int initial, autopop, reshow;
    } cases[] = {
        {TTDT_AUTOMATIC, 200, 200, 2000, 40},
        {TTDT_AUTOPOP, 7000, 200, 7000, 40},
        {TTDT_AUTOMATIC, 100, 100, 1000, 20}, // automatic resets the single ones
        {TTDT_RESHOW, 5, 100, 1000, 5},
        {TTDT_RESHOW, -1, 100, 1000, 20},
        {TTDT_AUTOMATIC, -1, dbl, dbl * 10, dbl / 5},
        {TTDT_AUTOMATIC, 300, 300, 3000, 60},
        {TTDT_AUTOMATIC, 0xFFFF, dbl, dbl * 10, dbl / 5}, // -1 as a word
    };
    for (const Case& c : cases) {
        SendMessageW(tip, TTM_SETDELAYTIME, static_cast<WPARAM>(c.which), c.value);
        EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), c.initial) << c.which << " " << c.value;
        EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), c.autopop) << c.which << " " << c.value;
        EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_RESHOW, 0), c.reshow) << c.which << " " << c.value;
    }
    DestroyWindow(tip);
}

TEST_F(ToolTipTest, ToolRecordsThroughTheirMessages)
{
    HWND button = Make(L"Button", L"B", BS_PUSHBUTTON, 200, 100, 60, 24, 9);
    HWND tip = MakeTip();
    ASSERT_TRUE(AddRect(tip, 1, RECT{10, 10, 110, 40}, L"first"));
    TTTOOLINFOW byWindow = Info(m_parent, reinterpret_cast<UINT_PTR>(button));
    // TTF_IDISHWND makes the id a window handle, so the whole button is the tool and no rectangle
    // is needed.
    byWindow.uFlags = TTF_IDISHWND;
    byWindow.lpszText = LPSTR_TEXTCALLBACKW;
    byWindow.lParam = 42;
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&byWindow)));
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 2);

    // Refused: no record, a window that does not exist.
    EXPECT_FALSE(SendMessageW(tip, TTM_ADDTOOLW, 0, 0));
    TTTOOLINFOW dead = Info(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0xdead0)), 3);
    EXPECT_FALSE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&dead)));
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 2);

    TTTOOLINFOW ti = Info(m_parent, reinterpret_cast<UINT_PTR>(button));
    ASSERT_TRUE(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_EQ(ti.uFlags, static_cast<UINT>(TTF_IDISHWND));
    EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACKW);
    EXPECT_EQ(ti.lParam, 42);

    // Hit tests: the rectangle, then a moved rectangle, then the window tool.
    TTHITTESTINFOW hti{};
    // The point is in client coordinates of the window named in hwnd. 150,20 misses the rectangle
    // from 10 to 110, but lies inside it once TTM_NEWTOOLRECT has moved it to 120 to 220.
    hti.hwnd = m_parent;
    hti.pt = POINT{150, 20};
    hti.ti.cbSize = sizeof(TTTOOLINFOW);
    EXPECT_FALSE(SendMessageW(tip, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hti)));
    TTTOOLINFOW moved = Info(m_parent, 1);
    moved.rect = RECT{120, 10, 220, 40};
    SendMessageW(tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&moved));
    ASSERT_TRUE(SendMessageW(tip, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hti)));
    EXPECT_EQ(hti.ti.uId, 1u);
    // A window tool is found through its own window, so both the handle and the origin of the
    // point change to the button's.
    hti.hwnd = button;
    hti.pt = POINT{3, 3};
    ASSERT_TRUE(SendMessageW(tip, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hti)));
    EXPECT_EQ(hti.ti.uId, reinterpret_cast<UINT_PTR>(button));

    // Texts: a new text, a copy cut to the buffer, the callback asked.
    TTTOOLINFOW upd = Info(m_parent, 1);
    upd.lpszText = const_cast<LPWSTR>(L"renamed tool");
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&upd));
    wchar_t buf[8] = {};
    TTTOOLINFOW get = Info(m_parent, 1);
    get.lpszText = buf;
    // The size passed counts the terminator: a buffer of 8 takes 7 characters, so "renamed tool"
    // is cut to "renamed" and 7 is the answer.
    EXPECT_EQ(SendMessageW(tip, TTM_GETTEXTW, 8, reinterpret_cast<LPARAM>(&get)), 7);
    EXPECT_STREQ(buf, L"renamed");
    wchar_t big[64] = {};
    get = Info(m_parent, reinterpret_cast<UINT_PTR>(button));
    get.lpszText = big;
    SendMessageW(tip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&get));
    EXPECT_STREQ(big, L"from the owner");
    // Exactly one request so far: adding the callback tool, reading its record and hit-testing it
    // did not ask the owner, only reading the text did.
    EXPECT_EQ(Count(m_codes, TTN_GETDISPINFOW), 1);
    get.lpszText = LPSTR_TEXTCALLBACKW; // as GETTOOLINFO hands a callback tool out: no buffer
    EXPECT_EQ(SendMessageW(tip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&get)), 0);
    get.lpszText = big;

    // SETTOOLINFO: a plain text replaces the callback.
    ti = Info(m_parent, reinterpret_cast<UINT_PTR>(button));
    // The full record is read first and only its text changed, because TTM_SETTOOLINFO takes the
    // flags, rectangle and lParam from the record as well.
    SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti));
    ti.lpszText = const_cast<LPWSTR>(L"fixed");
    SendMessageW(tip, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessageW(tip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&get));
    EXPECT_STREQ(big, L"fixed");
    // Feeding back what GETTOOLINFO handed out keeps the text.
    ti = Info(m_parent, reinterpret_cast<UINT_PTR>(button));
    SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessageW(tip, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessageW(tip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&get));
    EXPECT_STREQ(big, L"fixed");

    // The record still holds the button tool's owner and id, so it serves both to delete the tool
    // and to show that it can no longer be found.
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_FALSE(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti)));
    DestroyWindow(tip);
}

TEST_F(ToolTipTest, CallbackTextIsCopiedAtOnceAndKeptWithSetItem)
{
    HWND tip = MakeTip();
    ASSERT_TRUE(AddRect(tip, 1, RECT{10, 10, 110, 40}, LPSTR_TEXTCALLBACKW));
    m_answer = L"Wide callback text, long enough to paint";
    Move(m_parent, 50, 20);
    Wait(GetDoubleClickTime());
    ASSERT_TRUE(Shown(tip));
    // Width and dark pixels are noted while the answer is still intact, as the reference for the
    // repaint below.
    const RECT shown = Rect(tip);
    const int dark = CountDark(tip, RECT{0, 0, 1000, 100});
    // The owner's buffer changes (and shrinks) after answering: the tip
    // still shows its own copy.
    m_answer.assign(m_answer.size(), L'\0');
    // The line above overwrites the old characters in place with zeros, and now the string
    // shrinks. A control that had kept the pointer would draw something else, or nothing.
    m_answer = L"x";
    m_answer.shrink_to_fit();
    // Without a forced repaint the pixel count could come from the earlier drawing and would prove
    // nothing about the stored text.
    InvalidateRect(tip, nullptr, TRUE);
    EXPECT_EQ(CountDark(tip, RECT{0, 0, 1000, 100}), dark);
    EXPECT_EQ(Rect(tip).right - Rect(tip).left, shown.right - shown.left);
    EXPECT_EQ(Count(m_codes, TTN_GETDISPINFOW), 1);

    // TTF_DI_SETITEM: the answer becomes the tool's text, never asked again.
    m_answer = L"kept";
    m_answerFlags = TTF_DI_SETITEM;
    wchar_t buf[32] = {};
    TTTOOLINFOW get = Info(m_parent, 1);
    get.lpszText = buf;
    // This read asks the owner, for the second time in the test, and the flag stores "kept" in the
    // tool. The next read finds that text and not "changed", so the total stays at 2.
    SendMessageW(tip, TTM_GETTEXTW, 32, reinterpret_cast<LPARAM>(&get));
    m_answer = L"changed";
    SendMessageW(tip, TTM_GETTEXTW, 32, reinterpret_cast<LPARAM>(&get));
    EXPECT_STREQ(buf, L"kept");
    EXPECT_EQ(Count(m_codes, TTN_GETDISPINFOW), 2);

    // An empty answer shows nothing.
    Move(m_parent, 200, 200);
    AddRect(tip, 2, RECT{120, 10, 220, 40}, LPSTR_TEXTCALLBACKW);
    // A cleared string still gives a valid pointer to an empty text, not null. The flags go back
    // to 0 so that the empty answer is not stored in the tool.
    m_answer.clear();
    m_answerFlags = 0;
    Move(m_parent, 150, 20);
    Wait(GetDoubleClickTime());
    EXPECT_FALSE(Shown(tip));
    DestroyWindow(tip);
}

TEST_F(ToolTipTest, WatchedWindowToolAndRelayedTools)
{
    HWND button = Make(L"Button", L"B", BS_PUSHBUTTON, 200, 100, 60, 24, 9);
    // The button's own window procedure is remembered, since a different value shows that the
    // control is watching the button and the same value that it has let go.
    const LONG_PTR proc = GetWindowLongPtrW(button, GWLP_WNDPROC);
    HWND tip = MakeTip();
    TTTOOLINFOW ti = Info(m_parent, reinterpret_cast<UINT_PTR>(button));
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.lpszText = const_cast<LPWSTR>(L"a button");
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_NE(GetWindowLongPtrW(button, GWLP_WNDPROC), proc);
    Move(button, 10, 10);
    Wait(GetDoubleClickTime());
    ASSERT_TRUE(Shown(tip));
    // The watched button still works.
    Click(button, 10, 10);
    // The click has two effects: it hides the tip, and it still reaches the button's own
    // procedure, which reports BN_CLICKED to the parent.
    EXPECT_EQ(CountCode(button, BN_CLICKED), 1);
    EXPECT_FALSE(Shown(tip));
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_EQ(GetWindowLongPtrW(button, GWLP_WNDPROC), proc) << "the last watching tool gives the procedure back";

    // Without TTF_SUBCLASS the owner relays; unrelated windows' moves leave.
    ASSERT_TRUE(AddRect(tip, 1, RECT{10, 10, 110, 40}, L"relayed", 0));
    // Relaying a record does not move the pointer, so the pointer is first put where the message
    // will claim it is.
    PlatformTestMouseMove(ToScreen(m_parent, 50, 20).x, ToScreen(m_parent, 50, 20).y);
    MSG m{};
    m.hwnd = m_parent;
    m.message = WM_MOUSEMOVE;
    m.lParam = MAKELPARAM(50, 20);
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    Wait(GetDoubleClickTime());
    ASSERT_TRUE(Shown(tip));
    // The new point is outside the tool's rectangle, so the relayed move alone hides the tip, with
    // no time passing.
    m.lParam = MAKELPARAM(300, 200);
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    EXPECT_FALSE(Shown(tip));
    SendMessageW(tip, TTM_RELAYEVENT, 0, 0); // no record: ignored

    // A watched window that goes first, then the tooltip: nothing dangles.
    HWND other = Make(L"Static", L"s", SS_NOTIFY, 10, 200, 60, 20, 10);
    TTTOOLINFOW st = Info(m_parent, reinterpret_cast<UINT_PTR>(other));
    st.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    st.lpszText = const_cast<LPWSTR>(L"static");
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&st)));
    DestroyWindow(other);
    // 30,210 lies where the destroyed static stood, 10 to 70 across and 200 to 220 down, so a tool
    // still tied to that window would show here.
    Move(m_parent, 30, 210);
    Wait(GetDoubleClickTime());
    EXPECT_FALSE(Shown(tip));
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    // The button is watched again and this time the tool is not deleted, so destroying the tooltip
    // has to give the procedure back by itself.
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
    DestroyWindow(tip);
    EXPECT_EQ(GetWindowLongPtrW(button, GWLP_WNDPROC), proc);
}

TEST_F(ToolTipTest, TransparentToolLetsTheMouseThroughToItsWindow)
{
    HWND tip = MakeTip();
    ASSERT_TRUE(AddRect(tip, 1, RECT{10, 10, 110, 40}, L"over the tool", TTF_SUBCLASS | TTF_TRANSPARENT));
    // The owner lays the tip on the tool itself, as in-place tips do.
    m_onShow = [this](HWND t) {
        const POINT p = ToScreen(m_parent, 10, 10);
        // Only the position changes: the size the control has worked out is kept, and
        // SWP_NOACTIVATE stops the move from activating the tip.
        SetWindowPos(t, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return LRESULT{1};
    };
    Move(m_parent, 20, 15);
    Wait(GetDoubleClickTime());
    ASSERT_TRUE(Shown(tip));
    EXPECT_EQ(Rect(tip).left, ToScreen(m_parent, 10, 10).x) << "answer 1 keeps the owner's place";
    const POINT p = ToScreen(m_parent, 20, 15);
    // The tip now covers this point, but the hit test passes through it to the parent. That is why
    // the click below arrives at the tool and dismisses the tip in the usual way.
    EXPECT_EQ(WindowFromPoint(p), m_parent);
    Click(m_parent, 20, 15);
    EXPECT_FALSE(Shown(tip)) << "the click reached the tool window";
    DestroyWindow(tip);
}

TEST_F(ToolTipTest, PlacementStaysInTheWorkArea)
{
    HWND tip = MakeTip();
    // The parent fills the whole work area, so a single tool can be hovered right up to each edge.
    MoveWindow(m_parent, 0, 0, kWork.right, kWork.bottom, TRUE);
    ASSERT_TRUE(AddRect(tip, 1, RECT{0, 0, kWork.right, kWork.bottom}, L"A tooltip near the edges"));
    struct Case {
        int x, y;
        const char* what;
    } cases[] = {{1900, 500, "right edge"}, {800, 1030, "bottom"}, {1915, 1035, "corner"}, {2, 2, "top left"}};
    for (const Case& c : cases) {
        // These are screen coordinates given straight to the platform, unlike Move, which takes a
        // point in a window.
        PlatformTestMouseMove(c.x, c.y);
        PlatformPumpMessages();
        Wait(GetDoubleClickTime());
        ASSERT_TRUE(Shown(tip)) << c.what;
        const RECT r = Rect(tip);
        EXPECT_GE(r.left, kWork.left) << c.what;
        EXPECT_LE(r.right, kWork.right) << c.what;
        EXPECT_LE(r.bottom, kWork.bottom) << c.what;
        // Below the pointer if the tip fits there, otherwise above it. At y 1030 only ten pixels
        // are left before 1040, so the tip's bottom must sit at 1030.
        if (c.y + CToolTipControl::kCursorDrop + (r.bottom - r.top) > kWork.bottom)
            EXPECT_EQ(r.bottom, c.y) << c.what << ": above the pointer";
        else
            EXPECT_EQ(r.top, c.y + CToolTipControl::kCursorDrop) << c.what;
        // Popping leaves the tool silenced while the pointer is on it. Moving far off the screen
        // and waiting ends that hover, so that the next case starts a new one.
        SendMessageW(tip, TTM_POP, 0, 0);
        PlatformTestMouseMove(5000, 5000);
        Wait(200);
    }
    DestroyWindow(tip);
}

TEST_F(ToolTipTest, DataTextsShowLiterallyAndStayInTheWorkArea)
{
    // No TTS_NOPREFIX here: a single ampersand is a prefix mark and takes no width, so "A&B"
    // measures the same as "AB".
    HWND tip = MakeTip(TTS_ALWAYSTIP);
    // Prefixes: hidden without TTS_NOPREFIX.
    EXPECT_EQ(Bubble(tip, L"A&B").cx, Bubble(tip, L"AB").cx);
    EXPECT_GT(Bubble(tip, L"A&&B").cx, Bubble(tip, L"AB").cx) << "a doubled ampersand shows one";
    DestroyWindow(tip);
    tip = MakeTip(TTS_ALWAYSTIP | TTS_NOPREFIX);
    EXPECT_GT(Bubble(tip, L"A&B").cx, Bubble(tip, L"AB").cx);
    EXPECT_GT(Bubble(tip, L"A\tB").cx, Bubble(tip, L"A B").cx) << "tabs expand";

    // 100 KB of text, one line or wrapped, right-to-left too.
    std::wstring huge;
    // Each piece has 12 characters, so the loop stops after 8534 pieces with 102408 characters.
    // The mix covers right-to-left letters, an ampersand and a tab in one text.
    while (huge.size() < 100 * 1024)
        huge += L"\x05e9\x05dc\x05d5\x05dd & word\t";
    for (int width : {-1, 300}) {
        SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, width);
        const SIZE s = Bubble(tip, huge.c_str());
        EXPECT_LE(s.cx, kWork.right) << width;
        EXPECT_LE(s.cy, kWork.bottom) << width;
        if (width > 0) {
            // The limit applies to the text alone; the border and the padding come on top, once on
            // each side.
            EXPECT_LE(s.cx, width + 2 * (CToolTipControl::kBorder + CToolTipControl::kPadX));
        }
    }
    // The width of 300 from the loop's last pass is still set, so the shown tip is the wrapped
    // one, with its height held to the work area.
    ASSERT_TRUE(AddRect(tip, 1, RECT{10, 10, 110, 40}, huge.c_str()));
    Move(m_parent, 50, 20);
    Wait(GetDoubleClickTime());
    ASSERT_TRUE(Shown(tip));
    const RECT r = Rect(tip);
    EXPECT_GE(r.left, kWork.left);
    EXPECT_GE(r.top, kWork.top);
    EXPECT_LE(r.right, kWork.right);
    EXPECT_LE(r.bottom, kWork.bottom);
    EXPECT_GT(CountDark(tip, RECT{0, 0, 300, 300}), 0);
    DestroyWindow(tip);
}

// The pointer does not move and the clock does not run between these messages, so each change of
// size must come from the message itself and not from a new hover.
TEST_F(ToolTipTest, ShownTipTakesNewWidthMarginAndTitleAtOnce)
{
    HWND tip = MakeTip();
    ASSERT_TRUE(AddRect(tip, 1, RECT{10, 10, 110, 40}, L"several words that cannot fit on one line of a narrow tip"));
    Move(m_parent, 50, 20);
    Wait(GetDoubleClickTime());
    ASSERT_TRUE(Shown(tip));
    auto size = [&] {
        const RECT r = Rect(tip);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    const SIZE line = size();

    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 120);
    EXPECT_TRUE(Shown(tip));
    const SIZE wrapped = size();
    EXPECT_LT(wrapped.cx, line.cx);
    EXPECT_GT(wrapped.cy, line.cy);

    RECT margin{5, 6, 7, 8};
    SendMessageW(tip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    // Left and right margins add 5 + 7 = 12 to the width, top and bottom 6 + 8 = 14 to the height.
    EXPECT_EQ(size().cx, wrapped.cx + 12);
    EXPECT_EQ(size().cy, wrapped.cy + 14);

    SendMessageW(tip, TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(L"Heading"));
    EXPECT_GE(size().cy, wrapped.cy + 14 + CToolTipControl::kIcon);
    EXPECT_TRUE(Shown(tip));
    EXPECT_GT(CountColor(tip, RECT{0, 0, 30, 30}, RGB(0, 96, 200)), 20) << "painted again with the title's icon";
    DestroyWindow(tip);
}

TEST_F(ToolTipTest, MaxWidthMarginTitleAndBalloon)
{
    HWND tip = MakeTip();
    // The setter answers with the previous limit; -1 means none, which is how a new tooltip
    // starts.
    EXPECT_EQ(SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 120), -1);
    EXPECT_EQ(SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0), 120);
    const wchar_t* text = L"several words that cannot fit on one line of a narrow tip";
    const SIZE wrapped = Bubble(tip, text);
    EXPECT_LE(wrapped.cx, 120 + 2 * (CToolTipControl::kBorder + CToolTipControl::kPadX));
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, -1);
    const SIZE line = Bubble(tip, text);
    EXPECT_GT(wrapped.cy, line.cy);

    RECT margin{5, 6, 7, 8};
    SendMessageW(tip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    RECT back{};
    SendMessageW(tip, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&back));
    EXPECT_TRUE(back.left == 5 && back.top == 6 && back.right == 7 && back.bottom == 8);
    const SIZE withMargin = Bubble(tip, text);
    EXPECT_EQ(withMargin.cx, line.cx + 12);
    EXPECT_EQ(withMargin.cy, line.cy + 14);
    // TRUE turns a text rectangle into a window rectangle and FALSE does the reverse, so the pair
    // must return the width of 100 even with a margin set.
    RECT adj{0, 0, 100, 20};
    SendMessageW(tip, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&adj));
    SendMessageW(tip, TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&adj));
    EXPECT_EQ(adj.right - adj.left, 100);

    // A title with the info icon: taller, bold, and the blue disc drawn.
    margin = RECT{};
    // The margin goes back to zero so that the height gained below comes from the title alone.
    SendMessageW(tip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    const SIZE untitled = Bubble(tip, L"x");
    EXPECT_TRUE(SendMessageW(tip, TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(L"Heading")));
    EXPECT_GE(Bubble(tip, L"x").cy, untitled.cy + CToolTipControl::kIcon);
    wchar_t tbuf[16] = {};
    TTGETTITLE gt{sizeof(gt), 0, 16, tbuf};
    SendMessageW(tip, TTM_GETTITLE, 0, reinterpret_cast<LPARAM>(&gt));
    EXPECT_STREQ(tbuf, L"Heading");
    EXPECT_EQ(gt.uTitleBitmap, static_cast<UINT>(TTI_INFO));
    ASSERT_TRUE(AddRect(tip, 1, RECT{10, 10, 110, 40}, L"body"));
    Move(m_parent, 50, 20);
    Wait(GetDoubleClickTime());
    ASSERT_TRUE(Shown(tip));
    EXPECT_GT(CountColor(tip, RECT{0, 0, 30, 30}, RGB(0, 96, 200)), 20);
    SendMessageW(tip, TTM_SETTITLEW, TTI_NONE, 0);
    DestroyWindow(tip);

    // The balloon: a shaped window with a stem pointing at the pointer.
    tip = MakeTip(TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON);
    ASSERT_TRUE(AddRect(tip, 1, RECT{10, 10, 110, 40}, L"balloon text"));
    Move(m_parent, 50, 20);
    Wait(GetDoubleClickTime());
    ASSERT_TRUE(Shown(tip));
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that must already exist, hence the empty one above.
    // RGN_ERROR would mean that the window has no shape of its own.
    EXPECT_NE(GetWindowRgn(tip, rgn), RGN_ERROR);
    const POINT pt = ToScreen(m_parent, 50, 20);
    const RECT r = Rect(tip);
    EXPECT_EQ(r.top, pt.y) << "the stem's tip is at the pointer";
    // Region points count from the window's corner, so the pointer's x is made relative to it. Row
    // 1 is inside the stem there, while the corner 0,0 is cut away.
    EXPECT_TRUE(PtInRegion(rgn, pt.x - r.left, 1));
    EXPECT_FALSE(PtInRegion(rgn, 0, 0));
    DeleteObject(rgn);
    DestroyWindow(tip);
}

} // namespace
