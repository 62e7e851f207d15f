// The order of messages programs rely on, recorded through the window
// procedure and a WH_CBT hook: creating, showing, hiding and destroying
// windows, positioning flags, WM_CHILDACTIVATE and SetParent, activation and
// focus, minimise/maximise/restore, the first WM_SIZE/WM_MOVE, painting and
// frame changes.
#include "WindowTestFixture.h"

#include "Kernel.h"

#include <set>

namespace {

// CBT hook calls go into the same log as the window messages, as
// kCbt + code, so their order against the messages can be checked.
constexpr UINT kCbt = 0x10000;

LRESULT CALLBACK RecordingCbt(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_MINMAX || code == HCBT_ACTIVATE || code == HCBT_SETFOCUS)
        Log().push_back(RECORDED{reinterpret_cast<HWND>(wParam), kCbt + static_cast<UINT>(code), wParam, lParam});
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class MessageOrderTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_hook = SetWindowsHookExW(WH_CBT, RecordingCbt, nullptr, GetCurrentThreadId());
        ASSERT_NE(m_hook, nullptr);
    }
    void TearDown() override
    {
        UnhookWindowsHookEx(m_hook);
        WindowTest::TearDown();
    }
    // The flags of the first WM_WINDOWPOSCHANGING/CHANGED kept since PosSeen() was cleared.
    static UINT FlagsOf(UINT msg);
    HHOOK m_hook = nullptr;
};

// WINDOWPOS pointers die with the call: keep copies of what was seen.
struct POS_SEEN {
    UINT msg;
    WINDOWPOS wp;
};

std::vector<POS_SEEN>& PosSeen()
{
    static std::vector<POS_SEEN> seen;
    return seen;
}

bool KeepPositions(HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT&)
{
    if (msg == WM_WINDOWPOSCHANGING || msg == WM_WINDOWPOSCHANGED)
        PosSeen().push_back(POS_SEEN{msg, *reinterpret_cast<const WINDOWPOS*>(lParam)});
    return false;
}

UINT MessageOrderTest::FlagsOf(UINT msg)
{
    for (const POS_SEEN& p : PosSeen())
        if (p.msg == msg)
            return p.wp.flags;
    return ~0u;
}

// Hiding (ShowWindow) or destroying the active top-level window: the
// position messages first (ShowWindow without SWP_NOACTIVATE, DestroyWindow
// with it and without WM_SHOWWINDOW), then the deactivation with
// WM_ACTIVATEAPP before the focus goes; SetWindowPos alone leaves the window
// active.
TEST_F(MessageOrderTest, HidingOrDestroyingTheActiveWindowDeactivatesAfterThePositionMessages)
{
    const std::vector<UINT> watched{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_ACTIVATE,
                                    WM_ACTIVATEAPP,       WM_KILLFOCUS,        WM_DESTROY,    WM_CAPTURECHANGED};
    struct CASE {
        const char* name;
        bool bDestroy;
    };
    for (const CASE& c : {CASE{"hide", false}, CASE{"destroy", true}}) {
        SCOPED_TRACE(c.name);
        HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        ASSERT_EQ(GetActiveWindow(), top);
        SetCapture(top);
        Handlers()[top] = KeepPositions;
        PosSeen().clear();
        Log().clear();
        if (c.bDestroy)
            DestroyWindow(top);
        else
            ShowWindow(top, SW_HIDE);
        std::vector<UINT> expected{WM_WINDOWPOSCHANGING, WM_CAPTURECHANGED, WM_WINDOWPOSCHANGED, WM_NCACTIVATE,
                                   WM_ACTIVATE,          WM_ACTIVATEAPP,    WM_KILLFOCUS};
        if (c.bDestroy) // the capture stays until after WM_DESTROY
            expected = {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP,
                        WM_KILLFOCUS,         WM_DESTROY,          WM_CAPTURECHANGED};
        EXPECT_EQ(MessagesOf(top, watched), expected);
        ASSERT_FALSE(PosSeen().empty());
        // DestroyWindow hides without activating (0x93); the activation moves on afterwards.
        EXPECT_EQ(PosSeen().front().wp.flags,
                  c.bDestroy ? SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE : SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE);
        EXPECT_EQ(CountOf(top, WM_SHOWWINDOW), c.bDestroy ? 0 : 1);
        EXPECT_EQ(GetActiveWindow(), nullptr);
        EXPECT_EQ(GetFocus(), nullptr);
        if (!c.bDestroy)
            Destroy(top);
    }

    // SetWindowPos(SWP_HIDEWINDOW) alone: hidden, still active, no deactivation.
    HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Log().clear();
    SetWindowPos(top, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(IsWindowVisible(top));
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(MessagesOf(top, {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}), std::vector<UINT>{});
    Destroy(top);
}

// Hiding the active overlapped window just after SetWindowPos showed it
// (its first WM_SIZE/WM_MOVE still owed): WM_SIZE and WM_MOVE come right
// after WM_WINDOWPOSCHANGED, and nothing follows the deactivation and focus
// messages.
TEST_F(MessageOrderTest, HidingAWindowShownBySetWindowPosSendsNothingAfterItsFocusMessages)
{
    HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW);
    SetWindowPos(top, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE);
    ASSERT_EQ(GetActiveWindow(), top);
    Log().clear();
    ShowWindow(top, SW_HIDE);
    const std::vector<UINT> got = MessagesOf(top);
    const auto changed = std::find(got.begin(), got.end(), static_cast<UINT>(WM_WINDOWPOSCHANGED));
    ASSERT_NE(changed, got.end());
    const auto deactivated = std::find(changed, got.end(), static_cast<UINT>(WM_NCACTIVATE));
    ASSERT_NE(deactivated, got.end());
    EXPECT_EQ(std::vector<UINT>(changed + 1, deactivated), (std::vector<UINT>{WM_SIZE, WM_MOVE}));
    const std::set<UINT> focus{WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS, WM_IME_SETCONTEXT, WM_IME_NOTIFY};
    for (auto it = deactivated; it != got.end(); ++it)
        EXPECT_TRUE(focus.count(*it)) << "after the deactivation: 0x" << std::hex << *it;
    EXPECT_EQ(GetActiveWindow(), nullptr);
    Log().clear();
    ShowWindow(top, SW_SHOW);
    EXPECT_EQ(MessagesOf(top, {WM_SIZE, WM_MOVE}), std::vector<UINT>{}) << "sent once";
    Destroy(top);
}

// Destroying a visible child: WM_SHOWWINDOW FALSE first; its capture goes
// after WM_DESTROY.
TEST_F(MessageOrderTest, DestroyingAVisibleChildHidesItFirstAndReleasesTheCaptureLast)
{
    HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Child(top, 10, 10, 50, 40);
    SetCapture(child);
    Log().clear();
    Destroy(child);
    EXPECT_EQ(MessagesOf(child, {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_DESTROY, WM_CAPTURECHANGED,
                                 WM_NCDESTROY}),
              (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_DESTROY, WM_CAPTURECHANGED,
                                 WM_NCDESTROY}));
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front().msg, static_cast<UINT>(WM_PARENTNOTIFY)); // the parent hears first
    for (const RECORDED& r : Log())
        if (r.hwnd == child && r.msg == WM_SHOWWINDOW) {
            EXPECT_EQ(r.wParam, static_cast<WPARAM>(FALSE)) << "WM_SHOWWINDOW TRUE";
        }
    EXPECT_EQ(GetCapture(), nullptr);
    Destroy(top);
}

// SetWindowPos on a child sends WM_CHILDACTIVATE (before WM_WINDOWPOSCHANGED)
// unless SWP_NOACTIVATE, and WM_WINDOWPOSCHANGING carries the caller's
// flags and values.
TEST_F(MessageOrderTest, SetWindowPosOnAChildSendsChildActivateAndPassesTheCallersValues)
{
    HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    struct CASE {
        const char* name;
        DWORD childStyle;
        int x, y, cx, cy;
        UINT flags;
        bool bChildActivate;
    };
    const CASE cases[] = {
        {"move", WS_CHILD | WS_VISIBLE, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER, true},
        {"show", WS_CHILD, 7, 8, 9, 10, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER, true},
        {"move without activation", WS_CHILD | WS_VISIBLE, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE, false},
        {"hide", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        HWND child = Child(top, 10, 10, 50, 40, c.childStyle);
        Handlers()[child] = KeepPositions;
        PosSeen().clear();
        Log().clear();
        SetWindowPos(child, nullptr, c.x, c.y, c.cx, c.cy, c.flags);
        const std::vector<UINT> seen = MessagesOf(child, {WM_WINDOWPOSCHANGING, WM_CHILDACTIVATE, WM_WINDOWPOSCHANGED});
        const std::vector<UINT> expected = c.bChildActivate
                                               ? std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_CHILDACTIVATE, WM_WINDOWPOSCHANGED}
                                               : std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED};
        EXPECT_EQ(seen, expected);
        ASSERT_FALSE(PosSeen().empty());
        const WINDOWPOS& wp = PosSeen().front().wp;
        EXPECT_EQ(wp.flags, c.flags);
        EXPECT_EQ(wp.x, c.x);
        EXPECT_EQ(wp.y, c.y);
        EXPECT_EQ(wp.cx, c.cx);
        EXPECT_EQ(wp.cy, c.cy);
        Destroy(child);
    }
    Destroy(top);
}

// SetParent is a hide, SetWindowPos(HWND_TOP, x, y, SWP_NOSIZE) and
// ShowWindow(SW_SHOW): the coordinates stay relative to the new parent, so
// the window moves on the screen and says so; only a visible window is hidden
// and shown again; the child hears WM_CHILDACTIVATE from the move.
TEST_F(MessageOrderTest, SetParentMovesTheWindowWithItsParentAndActivatesTheChild)
{
    HWND top = Top(100, 100, 500, 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND left = Child(top, 0, 0, 200, 300, WS_CHILD | WS_VISIBLE, 1);
    HWND right = Child(top, 250, 20, 200, 300, WS_CHILD | WS_VISIBLE, 2);
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "visible" : "hidden");
        HWND moving = Child(left, 10, 10, 50, 40, WS_CHILD | (visible ? WS_VISIBLE : 0), 3);
        Handlers()[moving] = KeepPositions;
        RECT before;
        GetWindowRect(moving, &before);
        PosSeen().clear();
        Log().clear();
        ASSERT_EQ(SetParent(moving, right), left);
        std::vector<UINT> expected{WM_WINDOWPOSCHANGING, WM_CHILDACTIVATE, WM_WINDOWPOSCHANGED, WM_MOVE};
        std::vector<UINT> flags{SWP_NOSIZE};
        if (visible) {
            expected = {WM_SHOWWINDOW,        WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_WINDOWPOSCHANGING,
                        WM_CHILDACTIVATE,     WM_WINDOWPOSCHANGED,  WM_MOVE,             WM_SHOWWINDOW,
                        WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED};
            const UINT still = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
            flags = {SWP_HIDEWINDOW | still, SWP_NOSIZE, SWP_SHOWWINDOW | still};
        }
        EXPECT_EQ(MessagesOf(moving, {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_CHILDACTIVATE, WM_WINDOWPOSCHANGED, WM_MOVE}),
                  expected);
        std::vector<UINT> changing;
        for (const POS_SEEN& p : PosSeen())
            if (p.msg == WM_WINDOWPOSCHANGING)
                changing.push_back(p.wp.flags);
        EXPECT_EQ(changing, flags);
        RECT after;
        GetWindowRect(moving, &after);
        EXPECT_EQ(after.left - before.left, 250);
        EXPECT_EQ(after.top - before.top, 20);
        for (const RECORDED& r : Log()) {
            if (r.hwnd == moving && r.msg == WM_MOVE) {
                EXPECT_EQ(r.lParam, MAKELPARAM(10, 10)); // relative to the new parent, as before
            }
        }
        EXPECT_EQ(IsWindowVisible(moving) != FALSE, visible);
        Destroy(moving);
    }
    Destroy(top);
}

// Minimise, maximise and restore: the HCBT_MINMAX hook first,
// SWP_STATECHANGED in the position messages, a minimised window deactivated
// after its WM_SIZE, and a final WM_ACTIVATE on restore.
TEST_F(MessageOrderTest, MinimiseMaximiseRestoreCallTheHookFirstAndMarkTheStateChange)
{
    HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Handlers()[top] = KeepPositions;
    const std::vector<UINT> watched{kCbt + HCBT_MINMAX, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE,
                                    WM_NCACTIVATE,      WM_ACTIVATE};
    Log().clear();
    PosSeen().clear();
    ShowWindow(top, SW_MINIMIZE);
    EXPECT_EQ(MessagesOf(top, watched), (std::vector<UINT>{kCbt + HCBT_MINMAX, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE,
                                                           WM_NCACTIVATE, WM_ACTIVATE}));
    EXPECT_NE(FlagsOf(WM_WINDOWPOSCHANGING) & SWP_STATECHANGED, 0u);
    EXPECT_NE(FlagsOf(WM_WINDOWPOSCHANGED) & SWP_STATECHANGED, 0u);
    EXPECT_EQ(GetActiveWindow(), nullptr);

    Log().clear();
    PosSeen().clear();
    ShowWindow(top, SW_RESTORE);
    const std::vector<UINT> restored = MessagesOf(top, watched);
    ASSERT_GE(restored.size(), 4u);
    EXPECT_EQ(restored.front(), kCbt + HCBT_MINMAX);
    EXPECT_EQ(restored[restored.size() - 2], static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(restored.back(), static_cast<UINT>(WM_ACTIVATE));
    EXPECT_NE(FlagsOf(WM_WINDOWPOSCHANGED) & SWP_STATECHANGED, 0u);
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_FALSE(IsIconic(top));

    Log().clear();
    PosSeen().clear();
    ShowWindow(top, SW_MAXIMIZE);
    EXPECT_EQ(MessagesOf(top, {kCbt + HCBT_MINMAX, WM_WINDOWPOSCHANGING}).front(), kCbt + HCBT_MINMAX);
    EXPECT_NE(FlagsOf(WM_WINDOWPOSCHANGING) & SWP_STATECHANGED, 0u);
    for (const RECORDED& r : Log())
        if (r.hwnd == top && r.msg == WM_SIZE) {
            EXPECT_EQ(r.wParam, static_cast<WPARAM>(SIZE_MAXIMIZED));
        }
    EXPECT_TRUE(IsZoomed(top));
    Destroy(top);
}

// A hidden child created maximised is placed, never shown and hidden again.
TEST_F(MessageOrderTest, HiddenChildCreatedMaximisedIsNeverShown)
{
    HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Log().clear();
    HWND child = Child(top, 10, 10, 50, 40, WS_CHILD | WS_OVERLAPPEDWINDOW | WS_MAXIMIZE);
    EXPECT_EQ(CountOf(child, WM_SHOWWINDOW), 0);
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_TRUE(IsZoomed(child));
    bool maximisedSize = false;
    for (const RECORDED& r : Log())
        maximisedSize |= r.hwnd == child && r.msg == WM_SIZE && r.wParam == SIZE_MAXIMIZED;
    EXPECT_TRUE(maximisedSize);
    ShowWindow(child, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(IsZoomed(child));
    Destroy(top);
}

// A top-level window hears its first WM_SIZE/WM_MOVE when first shown, not
// after WM_CREATE; showing paints the frame and erases at once, before
// WM_WINDOWPOSCHANGED.
TEST_F(MessageOrderTest, FirstShowSizesAndPaintsTheFrameAtOnce)
{
    HWND top = Top(100, 100, 300, 200);
    EXPECT_EQ(CountOf(top, WM_SIZE), 0);
    EXPECT_EQ(CountOf(top, WM_MOVE), 0);
    Log().clear();
    ShowWindow(top, SW_SHOW);
    EXPECT_EQ(MessagesOf(top, {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_ACTIVATE, WM_SETFOCUS, WM_NCPAINT, WM_ERASEBKGND,
                               WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}),
              (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_ACTIVATE, WM_SETFOCUS, WM_NCPAINT, WM_ERASEBKGND,
                                 WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}));
    for (const RECORDED& r : Log()) {
        if (r.hwnd == top && r.msg == WM_SIZE) {
            EXPECT_EQ(r.lParam, MAKELPARAM(284, 161));
        }
        if (r.hwnd == top && r.msg == WM_MOVE) {
            EXPECT_EQ(r.lParam, MAKELPARAM(108, 131));
        }
    }
    // Only once.
    ShowWindow(top, SW_HIDE);
    Log().clear();
    ShowWindow(top, SW_SHOW);
    EXPECT_EQ(CountOf(top, WM_SIZE), 0);
    EXPECT_EQ(CountOf(top, WM_MOVE), 0);
    Destroy(top);
}

// A frame change that leaves the client area where it was paints the frame
// at once, before WM_WINDOWPOSCHANGED, and leaves nothing to paint behind;
// DrawMenuBar is such a frame change (WM_NCCALCSIZE), for a top-level window
// and a child alike.
TEST_F(MessageOrderTest, FrameChangesPaintTheFrameAtOnceAndLeaveNoPaintBehind)
{
    HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_STRING, 1, L"&File");
    SetMenu(top, bar);
    HWND child = Child(top, 10, 10, 100, 80, WS_CHILD | WS_VISIBLE | WS_BORDER);
    const UINT frame = SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    struct CASE {
        const char* name;
        HWND hwnd;
        std::function<void()> change;
    };
    const CASE cases[] = {
        {"SetWindowPos", top, [&] { SetWindowPos(top, nullptr, 0, 0, 0, 0, frame); }},
        {"DrawMenuBar", top, [&] { DrawMenuBar(top); }},
        {"child", child, [&] { SetWindowPos(child, nullptr, 0, 0, 0, 0, frame); }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformPumpMessages();
        Handlers()[c.hwnd] = KeepPositions;
        PosSeen().clear();
        Log().clear();
        c.change();
        EXPECT_EQ(MessagesOf(c.hwnd, {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_NCPAINT, WM_ERASEBKGND, WM_WINDOWPOSCHANGED}),
                  (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_NCPAINT, WM_WINDOWPOSCHANGED}));
        EXPECT_EQ(FlagsOf(WM_WINDOWPOSCHANGING), frame);
        RECT upd;
        EXPECT_FALSE(GetUpdateRect(c.hwnd, &upd, FALSE));
        Log().clear();
        PlatformPumpMessages();
        EXPECT_EQ(MessagesOf(c.hwnd, {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}), std::vector<UINT>{});
    }
    Destroy(top);
}

// Each (window, message) pair of the log, for orders across windows.
using SEEN = std::vector<std::pair<HWND, UINT>>;

SEEN Across(const std::vector<UINT>& only)
{
    SEEN out;
    for (const RECORDED& r : Log())
        if (std::find(only.begin(), only.end(), r.msg) != only.end())
            out.emplace_back(r.hwnd, r.msg);
    return out;
}

// Popups and children hear WM_SIZE and WM_MOVE right after WM_CREATE; an
// overlapped window waits for its first ShowWindow that changes anything
// (hiding included), hears them after WM_WINDOWPOSCHANGED, and only once.
TEST_F(MessageOrderTest, FirstSizeAndMoveComeAtCreationOrWithTheFirstShowWindowThatChangesSomething)
{
    HWND parent = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const std::vector<UINT> created{WM_CREATE, WM_SIZE, WM_MOVE};
    struct CREATED_CASE {
        const char* name;
        DWORD style;
        bool bAtOnce;
    };
    for (const CREATED_CASE& c : {CREATED_CASE{"popup", WS_POPUP, true}, CREATED_CASE{"child", WS_CHILD, true},
                                  CREATED_CASE{"overlapped", WS_OVERLAPPEDWINDOW, false}}) {
        SCOPED_TRACE(c.name);
        Log().clear();
        HWND h = (c.style & WS_CHILD) ? Child(parent, 10, 10, 50, 40, c.style) : Top(10, 10, 150, 100, c.style);
        EXPECT_EQ(MessagesOf(h, created), c.bAtOnce ? created : std::vector<UINT>{WM_CREATE});
        Destroy(h);
    }

    const std::vector<UINT> watched{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE};
    struct SHOW_CASE {
        const char* name;
        std::function<void(HWND)> before; // what happens first, with no WM_SIZE/WM_MOVE
        int cmdShow;
        std::vector<UINT> expected;
    };
    const SHOW_CASE cases[] = {
        {"show", [](HWND) {}, SW_SHOWNA,
         {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}},
        {"hide after SetWindowPos showed it",
         [](HWND h) { SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); },
         SW_HIDE, {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}},
        {"show after hiding a hidden window", [](HWND h) { ShowWindow(h, SW_HIDE); }, SW_SHOWNA,
         {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}},
    };
    for (const SHOW_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        HWND top = Top(10, 10, 150, 100);
        Log().clear();
        c.before(top);
        EXPECT_EQ(MessagesOf(top, {WM_SIZE, WM_MOVE}), std::vector<UINT>{});
        Log().clear();
        ShowWindow(top, c.cmdShow);
        EXPECT_EQ(MessagesOf(top, watched), c.expected);
        // Never again.
        ShowWindow(top, IsWindowVisible(top) ? SW_HIDE : SW_SHOWNA);
        ShowWindow(top, IsWindowVisible(top) ? SW_HIDE : SW_SHOWNA);
        EXPECT_EQ(CountOf(top, WM_SIZE), 1);
        EXPECT_EQ(CountOf(top, WM_MOVE), 1);
        Destroy(top);
    }
    Destroy(parent);
}

// ShowWindow of a child whose parent is hidden only sends WM_SHOWWINDOW and
// flips WS_VISIBLE; a child shown in a visible parent is positioned but not
// painted before its WM_WINDOWPOSCHANGED: it paints in its next WM_PAINT.
TEST_F(MessageOrderTest, ShowingAChildPaintsItLaterAndUnderAHiddenParentOnlyFlipsTheStyle)
{
    HWND hidden = Top(100, 100, 300, 200);
    HWND child = Child(hidden, 10, 10, 50, 40, WS_CHILD | WS_BORDER);
    for (int cmd : {SW_SHOW, SW_HIDE}) {
        SCOPED_TRACE(cmd);
        Log().clear();
        ShowWindow(child, cmd);
        EXPECT_EQ(MessagesOf(child), std::vector<UINT>{WM_SHOWWINDOW});
        EXPECT_EQ((GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0, cmd == SW_SHOW);
    }
    Destroy(hidden);

    HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    child = Child(top, 10, 10, 50, 40, WS_CHILD | WS_BORDER);
    PlatformPumpMessages();
    const std::vector<UINT> watched{WM_WINDOWPOSCHANGED, WM_PAINT, WM_NCPAINT, WM_ERASEBKGND};
    Log().clear();
    ShowWindow(child, SW_SHOW);
    EXPECT_EQ(MessagesOf(child, watched), std::vector<UINT>{WM_WINDOWPOSCHANGED});
    PlatformPumpMessages();
    EXPECT_EQ(MessagesOf(child, watched), (std::vector<UINT>{WM_WINDOWPOSCHANGED, WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}));
    Destroy(top);
}

// WM_WINDOWPOSCHANGING carries the caller's flags as given (a redundant
// SWP_SHOWWINDOW stays, no SWP_NOMOVE/SWP_NOSIZE comes in); the
// WM_WINDOWPOSCHANGED of a window that stays hidden carries SWP_NOREDRAW.
TEST_F(MessageOrderTest, PositionMessagesCarryTheCallersFlagsAndHiddenWindowsNoRedraw)
{
    HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    struct CASE {
        const char* name;
        DWORD style;
        int x, y, cx, cy;
        UINT flags;
        bool bNoRedraw; // in WM_WINDOWPOSCHANGED
    };
    const CASE cases[] = {
        {"redundant show", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER, false},
        {"same place and size", WS_CHILD | WS_VISIBLE, 10, 10, 50, 40, SWP_NOZORDER | SWP_NOACTIVATE, false},
        {"hidden moved", WS_CHILD, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE, true},
        {"hidden hidden again", WS_CHILD, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER, true},
        {"hidden shown", WS_CHILD, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER, false},
        {"visible hidden", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        HWND child = Child(top, 10, 10, 50, 40, c.style);
        Handlers()[child] = KeepPositions;
        PosSeen().clear();
        SetWindowPos(child, nullptr, c.x, c.y, c.cx, c.cy, c.flags);
        EXPECT_EQ(FlagsOf(WM_WINDOWPOSCHANGING), c.flags);
        EXPECT_EQ((FlagsOf(WM_WINDOWPOSCHANGED) & SWP_NOREDRAW) != 0, c.bNoRedraw);
        Destroy(child);
    }
    Destroy(top);
}

// WM_CHILDACTIVATE goes to windows with WS_CHILD only, not to a popup put
// inside another window.
TEST_F(MessageOrderTest, ChildActivateGoesOnlyToWindowsWithTheChildStyle)
{
    HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    struct CASE {
        const char* name;
        DWORD style;
        bool bChildActivate;
    };
    for (const CASE& c : {CASE{"child", WS_CHILD | WS_VISIBLE, true}, CASE{"popup inside", WS_POPUP | WS_VISIBLE, false}}) {
        SCOPED_TRACE(c.name);
        HWND h = (c.style & WS_CHILD) ? Child(top, 10, 10, 50, 40, c.style) : Top(10, 10, 50, 40, c.style);
        if (!(c.style & WS_CHILD))
            SetParent(h, top);
        ASSERT_EQ(GetAncestor(h, GA_PARENT), top);
        Log().clear();
        SetWindowPos(h, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        EXPECT_EQ(CountOf(h, WM_CHILDACTIVATE), c.bChildActivate ? 1 : 0);
        Destroy(h);
    }
    Destroy(top);
}

// When the activation moves, the old focus loses it after the new window's
// WM_ACTIVATE (inside it, when DefWindowProc gives the new window the focus;
// right after it otherwise).
TEST_F(MessageOrderTest, TheOldFocusIsKilledAfterTheNewWindowsActivate)
{
    const std::vector<UINT> watched{kCbt + HCBT_ACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS};
    for (bool bDefault : {true, false}) {
        SCOPED_TRACE(bDefault ? "DefWindowProc takes the focus" : "WM_ACTIVATE answered alone");
        HWND a = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        HWND edit = Child(a, 10, 10, 50, 20);
        SetFocus(edit);
        HWND b = Top(500, 100, 300, 200, WS_OVERLAPPEDWINDOW);
        if (!bDefault)
            Handlers()[b] = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT& r) {
                r = 0;
                return msg == WM_ACTIVATE;
            };
        Log().clear();
        ShowWindow(b, SW_SHOW);
        SEEN expected{{b, kCbt + HCBT_ACTIVATE}, {a, WM_NCACTIVATE}, {a, WM_ACTIVATE}, {b, WM_NCACTIVATE}, {b, WM_ACTIVATE}};
        if (bDefault) {
            expected.push_back({b, kCbt + HCBT_SETFOCUS});
            expected.push_back({edit, WM_KILLFOCUS});
            expected.push_back({b, WM_SETFOCUS});
        } else {
            expected.push_back({edit, WM_KILLFOCUS});
        }
        std::vector<UINT> all = watched;
        all.push_back(kCbt + HCBT_SETFOCUS);
        EXPECT_EQ(Across(all), expected);
        EXPECT_EQ(GetFocus(), bDefault ? b : nullptr);
        Destroy(b);
        Destroy(a);
    }
}

// ShowWindow that changes the minimised/maximised state sends no
// WM_SHOWWINDOW, even when it shows a hidden window; only a plain show does.
TEST_F(MessageOrderTest, ChangingTheStateSendsNoShowWindow)
{
    struct CASE {
        const char* name;
        bool bVisible;
        std::vector<int> cmds;
        int showWindows;
    };
    const CASE cases[] = {
        {"minimise hidden", false, {SW_MINIMIZE}, 0},
        {"maximise hidden", false, {SW_SHOWMAXIMIZED}, 0},
        {"maximise, restore", true, {SW_MAXIMIZE, SW_RESTORE}, 0},
        {"minimise, restore", true, {SW_MINIMIZE, SW_RESTORE}, 0},
        {"plain show", false, {SW_SHOW}, 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | (c.bVisible ? WS_VISIBLE : 0));
        Log().clear();
        for (int cmd : c.cmds)
            ShowWindow(top, cmd);
        EXPECT_TRUE(IsWindowVisible(top));
        EXPECT_EQ(CountOf(top, WM_SHOWWINDOW), c.showWindows);
        Destroy(top);
    }
}

// Minimising: the hook, the focus taken away, then the position messages
// with 0x8170, DefWindowProc asking WM_GETMINMAXINFO inside
// WM_WINDOWPOSCHANGING; restoring adds SWP_NOCOPYBITS and paints the frame
// and background before WM_WINDOWPOSCHANGED; maximising asks the limits too.
TEST_F(MessageOrderTest, MinimiseRestoreMaximiseFocusFlagsLimitsAndPainting)
{
    HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND edit = Child(top, 10, 10, 50, 20);
    SetFocus(edit);
    PlatformPumpMessages();
    Handlers()[top] = KeepPositions;
    const std::vector<UINT> watched{kCbt + HCBT_MINMAX, WM_KILLFOCUS,  WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO,
                                    WM_NCPAINT,         WM_ERASEBKGND, WM_WINDOWPOSCHANGED};
    struct STEP {
        int cmd;
        SEEN expected;
        UINT flags; // of WM_WINDOWPOSCHANGING
    };
    const STEP steps[] = {
        {SW_MINIMIZE,
         {{top, kCbt + HCBT_MINMAX}, {edit, WM_KILLFOCUS}, {top, WM_WINDOWPOSCHANGING}, {top, WM_GETMINMAXINFO}, {top, WM_WINDOWPOSCHANGED}},
         0x8170},
        {SW_RESTORE,
         {{top, kCbt + HCBT_MINMAX},
          {top, WM_WINDOWPOSCHANGING},
          {top, WM_GETMINMAXINFO},
          {top, WM_NCPAINT},
          {top, WM_ERASEBKGND},
          {top, WM_WINDOWPOSCHANGED}},
         SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOCOPYBITS | SWP_STATECHANGED},
        {SW_MAXIMIZE,
         {{top, kCbt + HCBT_MINMAX}, {top, WM_GETMINMAXINFO}, {top, WM_WINDOWPOSCHANGING}, {top, WM_GETMINMAXINFO}, {top, WM_WINDOWPOSCHANGED}},
         SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_STATECHANGED},
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(step.cmd);
        PlatformPumpMessages();
        PosSeen().clear();
        Log().clear();
        ShowWindow(top, step.cmd);
        SEEN seen = Across(watched);
        // Only the window's own messages and its focus leaving.
        seen.erase(std::remove_if(seen.begin(), seen.end(),
                                  [&](const auto& p) { return p.first != top && !(p.first == edit && p.second == WM_KILLFOCUS); }),
                   seen.end());
        EXPECT_EQ(seen, step.expected);
        EXPECT_EQ(FlagsOf(WM_WINDOWPOSCHANGING), step.flags);
        if (step.cmd == SW_MINIMIZE) {
            EXPECT_EQ(GetFocus(), nullptr);
        }
    }
    Destroy(top);
}

// A focused child being hidden or destroyed hands the focus to its parent
// after its WM_WINDOWPOSCHANGED.
TEST_F(MessageOrderTest, AHiddenFocusedChildHandsTheFocusToItsParentAfterThePositionMessages)
{
    struct CASE {
        const char* name;
        std::function<void(HWND)> hide;
    };
    const CASE cases[] = {
        {"ShowWindow", [](HWND h) { ShowWindow(h, SW_HIDE); }},
        {"SetWindowPos",
         [](HWND h) { SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER); }},
        {"DestroyWindow", [](HWND h) { DestroyWindow(h); }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        HWND child = Child(top, 10, 10, 50, 20);
        SetFocus(child);
        Log().clear();
        c.hide(child);
        EXPECT_EQ(Across({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_KILLFOCUS, WM_SETFOCUS}),
                  (SEEN{{child, WM_WINDOWPOSCHANGING}, {child, WM_WINDOWPOSCHANGED}, {child, WM_KILLFOCUS}, {top, WM_SETFOCUS}}));
        EXPECT_EQ(GetFocus(), top);
        Destroy(top);
    }
}

// SetWindowPos without a size or frame change keeps the client rectangle as
// the window procedure calculated it, even outside the window.
TEST_F(MessageOrderTest, PositioningWithoutASizeOrFrameChangeKeepsTheClientRectangle)
{
    const auto outside = [](HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& r) {
        if (msg != WM_NCCALCSIZE || wParam)
            return false;
        RECT* rc = reinterpret_cast<RECT*>(lParam);
        *rc = RECT{rc->left - 5, rc->top - 5, rc->right + 5, rc->bottom + 5}; // a client area reaching over the edges
        r = 0;
        return true;
    };
    HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    struct CASE {
        const char* name;
        int x, y;
        UINT flags;
    };
    const CASE cases[] = {
        {"move", 40, 30, SWP_NOSIZE | SWP_NOZORDER},
        {"z-order", 0, 0, SWP_NOMOVE | SWP_NOSIZE},
        {"hide", 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        ClassHandler() = outside;
        HWND child = Child(top, 10, 10, 50, 40);
        ClassHandler() = nullptr;
        RECT rc;
        GetClientRect(child, &rc);
        ASSERT_EQ(rc.right, 60);
        SetWindowPos(child, HWND_BOTTOM, c.x, c.y, 0, 0, c.flags);
        GetClientRect(child, &rc);
        EXPECT_EQ(rc.right, 60);
        EXPECT_EQ(rc.bottom, 50);
        RECT wr;
        GetWindowRect(child, &wr);
        POINT origin{0, 0};
        ClientToScreen(child, &origin);
        EXPECT_EQ(origin.x, wr.left - 5);
        EXPECT_EQ(origin.y, wr.top - 5);
        Destroy(child);
    }
    Destroy(top);
}

// A child invalidated through its parent gets WM_NCPAINT in its next paint,
// even where only its client area was invalid.
TEST_F(MessageOrderTest, AChildInvalidatedThroughItsParentPaintsItsFrame)
{
    struct CASE {
        const char* name;
        DWORD parentStyle;
        std::function<void(HWND)> invalidate;
    };
    const CASE cases[] = {
        {"parent without WS_CLIPCHILDREN", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
         [](HWND p) {
             RECT r{30, 30, 40, 40}; // inside the child's client area
             InvalidateRect(p, &r, TRUE);
         }},
        {"RDW_ALLCHILDREN", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
         [](HWND p) {
             RECT r{30, 30, 40, 40};
             RedrawWindow(p, &r, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
         }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        HWND top = Top(100, 100, 300, 200, c.parentStyle);
        HWND child = Child(top, 10, 10, 100, 80, WS_CHILD | WS_VISIBLE | WS_BORDER);
        PlatformPumpMessages();
        Log().clear();
        c.invalidate(top);
        PlatformPumpMessages();
        EXPECT_EQ(MessagesOf(child, {WM_PAINT, WM_NCPAINT}), (std::vector<UINT>{WM_PAINT, WM_NCPAINT}));
        Destroy(top);
    }
}

} // namespace

// Showing, hiding, minimising, maximising and restoring an overlapped
// window, through ShowWindow and SetWindowPos: the whole sequence at the
// window, as the system sends it. The activation these calls make does not
// ask WM_NCUAHDRAWFRAME, and a window already visible is not shown again
// when it leaves the maximised state.
TEST_F(MessageOrderTest, PlacementChangesSendTheRecordedSequences)
{
    enum Start { HIDDEN, SHOWN, MAXIMISED, MINIMISED };
    struct CASE {
        const char* name;
        DWORD style;
        Start start;
        std::function<void(HWND)> act;
        std::vector<UINT> expected;
        UINT flags; // of the first WM_WINDOWPOSCHANGING
    };
    const UINT still = SWP_NOSIZE | SWP_NOMOVE;
    const DWORD overlapped = WS_OVERLAPPEDWINDOW;
    auto show = [](int cmd) { return [cmd](HWND h) { ShowWindow(h, cmd); }; };
    auto swp = [](UINT flags) { return [flags](HWND h) { SetWindowPos(h, nullptr, 0, 0, 0, 0, flags); }; };
    const CASE cases[] = {
        {"show", overlapped, HIDDEN, show(SW_SHOW),
         {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_NCPAINT,
          WM_ERASEBKGND, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE},
         SWP_SHOWWINDOW | still},
        {"hide", overlapped, SHOWN, show(SW_HIDE),
         {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP,
          WM_KILLFOCUS},
         SWP_HIDEWINDOW | still},
        {"maximise", overlapped, SHOWN, show(SW_MAXIMIZE),
         {WM_GETMINMAXINFO, WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE,
          WM_SIZE},
         SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_STATECHANGED},
        {"restore from maximised", overlapped, MAXIMISED, show(SW_RESTORE),
         {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE},
         SWP_FRAMECHANGED | SWP_STATECHANGED},
        {"minimise", overlapped, SHOWN, show(SW_MINIMIZE),
         {WM_KILLFOCUS, WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE,
          WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP},
         0x8170},
        {"restore from minimised", overlapped, MINIMISED, show(SW_RESTORE),
         {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE,
          WM_SETFOCUS, WM_NCPAINT, WM_ERASEBKGND, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE, WM_ACTIVATE},
         SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOCOPYBITS | SWP_STATECHANGED},
        {"SetWindowPos hide", overlapped, SHOWN, swp(SWP_HIDEWINDOW | still),
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}, SWP_HIDEWINDOW | still},
        {"SetWindowPos show", overlapped, HIDDEN, swp(SWP_SHOWWINDOW | still),
         {WM_WINDOWPOSCHANGING, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_NCPAINT, WM_ERASEBKGND,
          WM_WINDOWPOSCHANGED},
         SWP_SHOWWINDOW | still},
        {"maximise a visible popup", WS_POPUP, SHOWN, show(SW_SHOWMAXIMIZED),
         {WM_GETMINMAXINFO, WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE},
         SWP_FRAMECHANGED | SWP_STATECHANGED},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = Top(100, 100, 300, 200, c.style);
        if (c.start != HIDDEN)
            ShowWindow(h, SW_SHOW);
        if (c.start == MAXIMISED)
            ShowWindow(h, SW_MAXIMIZE);
        if (c.start == MINIMISED)
            ShowWindow(h, SW_MINIMIZE);
        PlatformPumpMessages();
        Handlers()[h] = KeepPositions;
        PosSeen().clear();
        Log().clear();
        c.act(h);
        std::vector<UINT> seen;
        for (UINT m : MessagesOf(h))
            if (m < kCbt && m != WM_GETICON && m != WM_GETTEXT && m != WM_IME_SETCONTEXT && m != WM_IME_NOTIFY)
                seen.push_back(m);
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(CountOf(h, WM_NCUAHDRAWFRAME), 0);
        EXPECT_EQ(FlagsOf(WM_WINDOWPOSCHANGING), c.flags);
        Destroy(h);
    }
}

// Whatever the window was (a child shown or under a hidden window, with the
// focus, the active top-level window, going to the desktop or to another
// top-level window), SetParent moves it with its own position messages,
// after the hide's and before the show's.
TEST_F(MessageOrderTest, SetParentSendsTheMovesPositionMessagesInEverySituation)
{
    HWND top = Top(100, 100, 500, 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND left = Child(top, 0, 0, 200, 300, WS_CHILD | WS_VISIBLE, 1);
    HWND right = Child(top, 0, 0, 200, 300, WS_CHILD | WS_VISIBLE, 2);
    HWND hiddenTop = Top(100, 100, 500, 400, WS_OVERLAPPEDWINDOW);
    HWND hiddenLeft = Child(hiddenTop, 0, 0, 200, 300, WS_CHILD | WS_VISIBLE, 5);
    HWND hiddenRight = Child(hiddenTop, 20, 20, 200, 300, WS_CHILD | WS_VISIBLE, 6);
    struct CASE {
        const char* name;
        std::function<HWND()> make; // the window, in its old place
        std::function<HWND()> newParent;
        bool shownOnScreen;
    };
    const CASE cases[] = {
        {"child at the same place", [&] { return Child(left, 10, 10, 50, 40, WS_CHILD | WS_VISIBLE, 3); },
         [&] { return right; }, true},
        {"child with the focus",
         [&] {
             HWND h = Child(left, 10, 10, 50, 40, WS_CHILD | WS_VISIBLE, 3);
             SetFocus(h);
             return h;
         },
         [&] { return hiddenRight; }, true},
        {"child under a hidden window", [&] { return Child(hiddenLeft, 10, 10, 50, 40, WS_CHILD | WS_VISIBLE, 3); },
         [&] { return hiddenRight; }, false},
        {"child to the desktop", [&] { return Child(left, 10, 10, 50, 40, WS_CHILD | WS_VISIBLE, 3); },
         [&] { return nullptr; }, true},
        {"active top-level window into a child",
         [&] {
             HWND h = Top(300, 300, 200, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
             SetActiveWindow(h);
             SetWindowLongW(h, GWL_STYLE, WS_CHILD | WS_VISIBLE);
             return h;
         },
         [&] { return right; }, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        HWND moving = c.make();
        HWND np = c.newParent();
        PlatformPumpMessages();
        Handlers()[moving] = KeepPositions;
        PosSeen().clear();
        Log().clear();
        SetParent(moving, np);
        std::vector<UINT> changing;
        for (const POS_SEEN& p : PosSeen())
            if (p.msg == WM_WINDOWPOSCHANGING)
                changing.push_back(p.wp.flags & (SWP_NOSIZE | SWP_NOMOVE | SWP_HIDEWINDOW | SWP_SHOWWINDOW));
        std::vector<UINT> expected{SWP_NOSIZE};
        if (c.shownOnScreen)
            expected = {SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE, SWP_NOSIZE, SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE};
        if (c.shownOnScreen && np == hiddenRight)
            expected.pop_back(); // shown again under a hidden window: the style only
        EXPECT_EQ(changing, expected);
        EXPECT_EQ(GetParent(moving), np);
        Destroy(moving);
    }
    Destroy(hiddenTop);
    Destroy(top);
}
