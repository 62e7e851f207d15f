// The order of messages programs rely on, recorded through the window
// procedure and a WH_CBT hook: hiding and destroying the active window,
// WM_CHILDACTIVATE and SetParent, minimise/maximise/restore, the first
// WM_SIZE/WM_MOVE and painting at first show, and frame changes.
#include "WindowTestFixture.h"

#include "Kernel.h"

namespace {

// CBT hook calls go into the same log as the window messages, as
// kCbt + code, so their order against the messages can be checked.
constexpr UINT kCbt = 0x10000;

LRESULT CALLBACK RecordingCbt(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_MINMAX || code == HCBT_ACTIVATE)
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
// position messages first, without SWP_NOACTIVATE, then the deactivation
// with WM_ACTIVATEAPP before the focus goes; SetWindowPos alone leaves the
// window active.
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
        EXPECT_EQ(PosSeen().front().wp.flags, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE);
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

// SetParent keeps the coordinates relative to the new parent, so the window
// moves on the screen and says so; only a visible window is hidden and shown
// again; the child hears WM_CHILDACTIVATE.
TEST_F(MessageOrderTest, SetParentMovesTheWindowWithItsParentAndActivatesTheChild)
{
    HWND top = Top(100, 100, 500, 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND left = Child(top, 0, 0, 200, 300, WS_CHILD | WS_VISIBLE, 1);
    HWND right = Child(top, 250, 20, 200, 300, WS_CHILD | WS_VISIBLE, 2);
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "visible" : "hidden");
        HWND moving = Child(left, 10, 10, 50, 40, WS_CHILD | (visible ? WS_VISIBLE : 0), 3);
        RECT before;
        GetWindowRect(moving, &before);
        Log().clear();
        ASSERT_EQ(SetParent(moving, right), left);
        std::vector<UINT> expected{WM_WINDOWPOSCHANGING, WM_CHILDACTIVATE, WM_WINDOWPOSCHANGED, WM_MOVE};
        if (visible)
            expected = {WM_SHOWWINDOW,        WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SHOWWINDOW,
                        WM_WINDOWPOSCHANGING, WM_CHILDACTIVATE,     WM_WINDOWPOSCHANGED, WM_MOVE};
        EXPECT_EQ(MessagesOf(moving, {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_CHILDACTIVATE, WM_WINDOWPOSCHANGED, WM_MOVE}),
                  expected);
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

// A frame change that leaves the client area where it was repaints the frame
// only; DrawMenuBar is such a frame change (WM_NCCALCSIZE), so the client
// area follows a bar that changed height.
TEST_F(MessageOrderTest, FrameChangesRepaintTheFrameAndDrawMenuBarRecalculatesTheClientArea)
{
    HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    Log().clear();
    SetWindowPos(top, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT upd;
    EXPECT_FALSE(GetUpdateRect(top, &upd, FALSE));
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(top, WM_NCPAINT), 1);
    EXPECT_EQ(CountOf(top, WM_ERASEBKGND), 0);

    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_STRING, 1, L"&File");
    SetMenu(top, bar);
    Handlers()[top] = KeepPositions;
    PosSeen().clear();
    Log().clear();
    DrawMenuBar(top);
    EXPECT_EQ(MessagesOf(top, {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}));
    EXPECT_EQ(FlagsOf(WM_WINDOWPOSCHANGING),
              SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Destroy(top);
}

} // namespace
