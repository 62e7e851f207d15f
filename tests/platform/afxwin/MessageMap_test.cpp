// Message maps: dispatch with inheritance and overrides, the argument
// unpacking of the entry kinds, the creation hook, subclassing, handle maps,
// self-deleting windows, reflection and the pre-translation chain.
#include "AfxWinTestFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Shared log that handlers append to and tests compare against in order. The static is built on
// first use, so it does not depend on the initialisation order of other globals. It lives as long
// as the process, so entries carry over from test to test until SetUp clears it, and a test with
// several steps clears it again between them.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Formats a label and three numbers, filling the ones left out with zero: Str("Base::OnTimer", 77)
// gives "Base::OnTimer 77 0 0". Handlers and expectations both use it, so leaving out the same
// trailing arguments on both sides still matches.
std::string Str(const char* what, long long a, long long b = 0, long long c = 0)
{
    return std::string(what) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c);
}

// Windows hands out this id at run time, so it cannot be a compile-time constant. The map names
// the variable, and SetUp must fill it before a test sends the message.
UINT g_msgRegistered = 0;

// Lower half of the inheritance pair. It maps four messages; CDerivedWnd maps only WM_SIZE again,
// so the other three show that a lookup continues into the base map.
class CBaseWnd : public CWnd {
public:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        Calls().push_back("Base::OnCreate");
        // The result decides whether creation goes on: -1 from WM_CREATE would make Windows
        // destroy the new window.
        return CWnd::OnCreate(lpcs);
    }
    afx_msg void OnSize(UINT nType, int cx, int cy) { Calls().push_back(Str("Base::OnSize", nType, cx, cy)); }
    afx_msg void OnTimer(UINT_PTR nIDEvent) { Calls().push_back(Str("Base::OnTimer", static_cast<long long>(nIDEvent))); }
    // Adds both parameters so that one number shows that wParam, lParam and the result all got
    // through, as in 20 + 22 = 42.
    afx_msg LRESULT OnUserAdd(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam) + lParam; }

    DECLARE_MESSAGE_MAP()
};

// The second macro argument links this map to the next one searched, so it has to name the real
// base class.
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_USER + 1, OnUserAdd)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    // Not a virtual override: it hides the base method, and it runs because the derived map is
    // searched first. The explicit base call is what puts "Base::OnSize" right after
    // "Derived::OnSize" in the log.
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        Calls().push_back("Derived::OnSize");
        CBaseWnd::OnSize(nType, cx, cy);
    }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) { Calls().push_back(Str("LButtonDown", nFlags, point.x, point.y)); }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { Calls().push_back(Str("KeyDown", nChar, nRepCnt, nFlags)); }
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        Calls().push_back(Str("Wheel", nFlags, zDelta, pt.x));
        return TRUE;
    }
    // Doubles wParam, so sending 21 must answer 42.
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) * 2; }
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID) { Calls().push_back(Str("ActivateApp", bActive, dwThreadID)); }

    DECLARE_MESSAGE_MAP()
};

// ON_WM_SIZE has to be repeated here although the base has it. The handlers are not virtual, so
// without this entry the message would go to CBaseWnd::OnSize alone.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_ACTIVATEAPP()
    ON_REGISTERED_MESSAGE(g_msgRegistered, OnRegistered)
END_MESSAGE_MAP()

// Records what it sees from the very first message on.
class CRecordingWnd : public CWnd {
public:
    std::vector<UINT> m_messages;
    bool m_bAttachedAtNcCreate = false;

    // Sits in front of the message map, so it sees mapped and unmapped messages alike. The message
    // is recorded before it is passed on, which keeps the list in arrival order even when the base
    // call causes nested messages.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        m_messages.push_back(message);
        // Checks both directions of the link during the message itself: the object knows its
        // handle, and the permanent map leads from the handle back to this object. Checking after
        // CreateEx would not show when the link was made.
        if (message == WM_NCCREATE)
            m_bAttachedAtNcCreate = m_hWnd != nullptr && CWnd::FromHandlePermanent(m_hWnd) == this;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Kept outside the class because the object is gone by the time the count is read.
int g_nDeleted = 0;

// Must be created with new, since PostNcDestroy deletes it. After a window is destroyed or its
// creation fails, a test may use only a saved handle and g_nDeleted, not the pointer.
class CSelfDeletingWnd : public CWnd {
public:
    bool m_bFailCreate = false;
    bool m_bRefusePreCreate = false;
    ~CSelfDeletingWnd() override { ++g_nDeleted; }
    // With the flag set, the && stops before the base call and the answer is FALSE, which cancels
    // creation before a window exists.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override { return !m_bRefusePreCreate && CWnd::PreCreateWindow(cs); }
    void PostNcDestroy() override { delete this; }
    // -1 makes Windows destroy the half-made window and CreateWindowExW return null; 0 lets
    // creation continue.
    afx_msg int OnCreate(LPCREATESTRUCT) { return m_bFailCreate ? -1 : 0; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfDeletingWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class MessageMapTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        Calls().clear();
        g_nDeleted = 0;
        // Registering the same string again in a session returns the same id, so once per process
        // is enough.
        if (!g_msgRegistered)
            g_msgRegistered = RegisterWindowMessageW(L"AfxWinTest_Registered");
    }
};

TEST_F(MessageMapTest, DerivedEntriesOverrideAndBaseEntriesAreInherited)
{
    CDerivedWnd wnd;
    // A popup without borders has a client area as large as the window, so asking for 200 by 150
    // makes WM_SIZE carry exactly those numbers.
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"derived", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr, nullptr));
    // WM_CREATE has only the base entry; WM_SIZE (at the first show, after
    // the activation) goes to the derived one first.
    ASSERT_GE(Calls().size(), 3u);
    EXPECT_EQ(Calls()[0], "Base::OnCreate");
    // Searched for instead of read at a fixed index, because other logged messages may come
    // between creation and the first size.
    const auto derived = std::find(Calls().begin(), Calls().end(), "Derived::OnSize");
    ASSERT_NE(derived, Calls().end());
    // Protects the dereference below: if the derived entry were the last one, derived + 1 would be
    // the end iterator.
    ASSERT_NE(derived + 1, Calls().end());
    EXPECT_EQ(*(derived + 1), Str("Base::OnSize", SIZE_RESTORED, 200, 150));

    EXPECT_EQ(wnd.SendMessage(WM_USER + 1, 20, 22), 42);
    EXPECT_EQ(wnd.SendMessage(g_msgRegistered, 21), 42);
    // Unmapped messages reach the window's previous procedure.
    wchar_t text[32] = {};
    // WM_GETTEXT answers with the number of characters copied, not counting the terminating null:
    // 7 for "derived".
    EXPECT_EQ(wnd.SendMessage(WM_GETTEXT, 32, reinterpret_cast<LPARAM>(text)), 7);
    EXPECT_STREQ(text, L"derived");
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST_F(MessageMapTest, EntryKindsUnpackTheirArguments)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    // Creating and showing the window has already logged entries, which would upset the count of
    // one per message below.
    Calls().clear();
    struct CASE {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        std::string expected;
    };
    // The values are picked so that wrong unpacking shows. A wheel delta of -120 is stored as the
    // word 0xFF88; read without its sign it would come out as 65416. In the key row, 0x001E0003
    // must split into 3 and 0x1E.
    const CASE cases[] = {
        // Coordinates are signed 16-bit values.
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, 7), Str("LButtonDown", MK_LBUTTON, -5, 7)},
        // Repeat count in the low word of lParam, flags in the high word.
        {WM_KEYDOWN, 'A', static_cast<LPARAM>(0x001E0003), Str("KeyDown", 'A', 3, 0x1E)},
        {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-120)), MAKELPARAM(300, 10), Str("Wheel", MK_CONTROL, -120, 300)},
        {WM_TIMER, 77, 0, Str("Base::OnTimer", 77)},
        {WM_ACTIVATEAPP, TRUE, 1234, Str("ActivateApp", 1, 1234)},
    };
    for (const CASE& c : cases) {
        Calls().clear();
        wnd.SendMessage(c.msg, c.wParam, c.lParam);
        // Exactly one entry also rules out a second handler running for the same message. The
        // expected text is streamed so that a failure tells which row it was.
        ASSERT_EQ(Calls().size(), 1u) << c.expected;
        EXPECT_EQ(Calls()[0], c.expected);
    }
    wnd.DestroyWindow();
}

TEST_F(MessageMapTest, CreationHookAttachesBeforeTheFirstMessage)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"rec", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr));
    EXPECT_TRUE(wnd.m_bAttachedAtNcCreate);
    ASSERT_FALSE(wnd.m_messages.empty());
    // Nothing before WM_NCCREATE but the size query of framed windows.
    for (UINT m : wnd.m_messages) {
        if (m == WM_NCCREATE)
            break;
        EXPECT_EQ(m, static_cast<UINT>(WM_GETMINMAXINFO));
    }
    EXPECT_NE(std::find(wnd.m_messages.begin(), wnd.m_messages.end(), static_cast<UINT>(WM_CREATE)), wnd.m_messages.end());
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    // The class's own procedure is what messages fall back to.
    EXPECT_EQ(wnd.m_pfnSuper, &DefWindowProcW);
    // Destruction messages are sent, not posted, so the record is complete when this returns. The
    // object is on the stack and can still be read afterwards.
    wnd.DestroyWindow();
    // WM_NCDESTROY is the last message; the object is out of the map.
    ASSERT_FALSE(wnd.m_messages.empty());
    EXPECT_EQ(wnd.m_messages.back(), static_cast<UINT>(WM_NCDESTROY));
}

TEST_F(MessageMapTest, SelfDeletingWindowsGoAwayOnEveryPath)
{
    // 1. Normal destruction.
    auto* p = new CSelfDeletingWnd;
    ASSERT_TRUE(p->CreateEx(0, nullptr, L"s", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Copied first, because destroying the window deletes the object that p points to.
    HWND h = p->m_hWnd;
    ::DestroyWindow(h);
    EXPECT_EQ(g_nDeleted, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    // 2. WM_CREATE refuses: the window is destroyed during creation.
    p = new CSelfDeletingWnd;
    p->m_bFailCreate = true;
    // The counter goes from 1 to 2, so the object is deleted once, even though both the window's
    // destruction and the failed creation could lead to it.
    EXPECT_FALSE(p->CreateEx(0, nullptr, L"s", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(g_nDeleted, 2);
    // 3. PreCreateWindow refuses: no window at all, still deleted once.
    p = new CSelfDeletingWnd;
    p->m_bRefusePreCreate = true;
    // Without a window no WM_NCDESTROY can arrive, so the deletion has to come from the failure
    // path of CreateEx itself.
    EXPECT_FALSE(p->CreateEx(0, nullptr, L"s", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(g_nDeleted, 3);
    // 4. An unknown class: the hook never runs.
    p = new CSelfDeletingWnd;
    EXPECT_FALSE(p->CreateEx(0, L"NoSuchClass", L"s", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(g_nDeleted, 4);
}

class CThrowingWnd : public CWnd {
public:
    // Has no return statement because AfxThrowUserException does not come back.
    afx_msg LRESULT OnThrow(WPARAM, LPARAM) { AfxThrowUserException(); }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        // lpCreateParams carries the last argument of CreateEx, so one class serves for both a
        // creation that works and one that throws.
        if (lpcs->lpCreateParams)
            AfxThrowUserException();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_USER + 3, OnThrow)
END_MESSAGE_MAP()

TEST_F(MessageMapTest, HandlerExceptionsEndTheMessageOnly)
{
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // The exception is stopped before it reaches SendMessage's caller, which sees a result of 0,
    // and the window stays usable.
    EXPECT_EQ(wnd.SendMessage(WM_USER + 3), 0);
    EXPECT_TRUE(wnd.IsWindow());
    wnd.DestroyWindow();
    // A failure in WM_CREATE fails the creation.
    CThrowingWnd failing;
    // Only the address matters: a non-null pointer makes OnCreate throw, and the value is not
    // read.
    int param = 1;
    EXPECT_FALSE(failing.CreateEx(0, nullptr, L"x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, &param));
    EXPECT_EQ(failing.m_hWnd, nullptr);
}

// ---- handle maps and subclassing ----

LRESULT PlainProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The two private messages get answers of their own, 42 and 6, so a test can tell that this
    // procedure ran. CSubclassed answers 7 to the second one.
    if (msg == WM_USER + 5)
        return 42;
    if (msg == WM_USER + 6)
        return 6;
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

// Makes a window that has no CWnd object behind it, for tests of handle maps, subclassing and
// controls without an object.
HWND MakePlain(HWND hParent = nullptr, UINT nID = 0)
{
    // A window class can be registered under a name only once per process and module, so later
    // calls skip this part.
    static bool registered = false;
    if (!registered) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = L"AfxWinTestPlain";
        RegisterClassW(&wc);
        registered = true;
    }
    // The parent decides the kind of window. For a child, the menu argument of CreateWindowExW is
    // the control id; for a popup it is a real menu handle, so nID must stay 0 without a parent.
    const DWORD style = hParent ? (WS_CHILD | WS_VISIBLE) : WS_POPUP;
    return CreateWindowExW(0, L"AfxWinTestPlain", L"plain", style, 0, 0, 50, 50, hParent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr, nullptr);
}

class CSubclassed : public CWnd {
public:
    bool m_bPreSubclassed = false;
    // Stores whether the handle was already set at the time of the call, which an override needs
    // if it wants to work with the window.
    void PreSubclassWindow() override { m_bPreSubclassed = m_hWnd != nullptr; }
    afx_msg LRESULT OnUser6(WPARAM, LPARAM) { return 7; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSubclassed, CWnd)
    ON_MESSAGE(WM_USER + 6, OnUser6)
END_MESSAGE_MAP()

TEST_F(MessageMapTest, TemporaryObjectsStandInUntilIdle)
{
    HWND h = MakePlain();
    CWnd* pTemp = CWnd::FromHandle(h);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, h);
    // A second lookup gives the same temporary object instead of making another one.
    EXPECT_EQ(CWnd::FromHandle(h), pTemp);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    // Freed at idle time, without touching the window.
    AfxUnlockTempMaps(TRUE);
    // pTemp is no longer valid from here on and must not be used.
    EXPECT_EQ(AfxGetThreadState()->m_wndMap.TemporaryCount(), 0u);
    EXPECT_TRUE(IsWindow(h));

    // Attach makes the object the permanent one; a second object is refused.
    CWnd wnd;
    ASSERT_TRUE(wnd.Attach(h));
    EXPECT_EQ(CWnd::FromHandle(h), &wnd);
    CWnd other;
    EXPECT_FALSE(other.Attach(h));
    // Detach gives the handle back and leaves the window alive, so the test has to destroy it
    // itself.
    EXPECT_EQ(wnd.Detach(), h);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    DestroyWindow(h);
}

TEST_F(MessageMapTest, SubclassingRoutesThroughTheMapAndFallsBackToTheOldProcedure)
{
    HWND hParent = MakePlain();
    HWND hChild = MakePlain(hParent, 55);
    // Kept to prove that unsubclassing puts back exactly the procedure that was there before.
    const LONG_PTR oldProc = GetWindowLongPtrW(hChild, GWLP_WNDPROC);
    CSubclassed wnd;
    // Finds the child by its id, 55, under the parent. The parent has no object of its own, so
    // FromHandle supplies a temporary one.
    ASSERT_TRUE(wnd.SubclassDlgItem(55, CWnd::FromHandle(hParent)));
    EXPECT_TRUE(wnd.m_bPreSubclassed);
    EXPECT_EQ(SendMessageW(hChild, WM_USER + 6, 0, 0), 7);  // the map
    EXPECT_EQ(SendMessageW(hChild, WM_USER + 5, 0, 0), 42); // the old procedure
    // An object already attached is not subclassed twice.
    CSubclassed again;
    EXPECT_FALSE(again.SubclassWindow(hChild));
    EXPECT_EQ(wnd.UnsubclassWindow(), hChild);
    EXPECT_EQ(GetWindowLongPtrW(hChild, GWLP_WNDPROC), oldProc);
    // The answer to this message changes from 7 back to 6, which shows that the map is no longer
    // involved.
    EXPECT_EQ(SendMessageW(hChild, WM_USER + 6, 0, 0), 6);
    // Destroying the parent takes the child with it.
    DestroyWindow(hParent);
}

TEST_F(MessageMapTest, DestroyingAnAttachedWindowDetachesTheObject)
{
    CSubclassed wnd;
    ASSERT_TRUE(wnd.SubclassWindow(MakePlain()));
    HWND h = wnd.m_hWnd;
    // Calls the Windows function directly instead of wnd.DestroyWindow, so the object can learn of
    // the end only through the messages it receives.
    DestroyWindow(h);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
}

// ---- reflection ----

class CReflectingChild : public CWnd {
public:
    BOOL m_bLetParentSee = FALSE;
    HBRUSH m_hBrush = nullptr;
    afx_msg void OnClicked() { Calls().push_back("child clicked"); }
    // TRUE means handled and ends the search, FALSE lets the parent see the notification; hence
    // the negated flag.
    afx_msg BOOL OnDoubleClickedEx()
    {
        Calls().push_back("child double-clicked");
        return !m_bLetParentSee;
    }
    // Sets 99 where the parent's handler sets 5, so the result of the send tells which of them
    // answered.
    afx_msg void OnNmClick(NMHDR* pNMHDR, LRESULT* pResult)
    {
        Calls().push_back(Str("child NM_CLICK", static_cast<long long>(pNMHDR->idFrom)));
        *pResult = 99;
    }
    afx_msg HBRUSH CtlColor(CDC*, UINT nCtlColor)
    {
        Calls().push_back(Str("child CtlColor", nCtlColor));
        return m_hBrush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingChild, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
    ON_CONTROL_REFLECT_EX(BN_DOUBLECLICKED, OnDoubleClickedEx)
    ON_NOTIFY_REFLECT(NM_CLICK, OnNmClick)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CReflectingParent : public CWnd {
public:
    afx_msg void OnChildClicked() { Calls().push_back("parent clicked"); }
    afx_msg void OnChildDoubleClicked() { Calls().push_back("parent double-clicked"); }
    afx_msg void OnNotifyRange(UINT nID, NMHDR*, LRESULT* pResult)
    {
        Calls().push_back(Str("parent notify", nID));
        *pResult = 5;
    }
    // As the original library's users do: the base first, which reflects.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        // This call gives the child its chance, so its log entry comes before the parent's own. It
        // returns the child's brush if there is one.
        HBRUSH hbr = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
        Calls().push_back(Str("parent OnCtlColor", nCtlColor, pWnd != nullptr, pDC != nullptr));
        const auto reflected = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(0x55));
        // 0x55 is passed through as the child's choice; anything else is replaced by 0x77. Both
        // are just marker values for comparing, not real brushes.
        return hbr == reflected ? hbr : reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(0x77));
    }
    DECLARE_MESSAGE_MAP()
};

// The parent also has entries for id 100, and its notify range includes that id. When the child
// alone logs something, it is because reflection came first and not because the parent had no
// handler.
BEGIN_MESSAGE_MAP(CReflectingParent, CWnd)
    ON_BN_CLICKED(100, OnChildClicked)
    ON_BN_CLICKED(101, OnChildClicked)
    ON_BN_DOUBLECLICKED(100, OnChildDoubleClicked)
    ON_NOTIFY_RANGE(NM_CLICK, 0, 0xFFFF, OnNotifyRange)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST_F(MessageMapTest, ControlsTakeTheirOwnNotificationsThroughReflection)
{
    CReflectingParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
    CReflectingChild child;
    ASSERT_TRUE(child.Create(nullptr, L"c", WS_VISIBLE, CRect(0, 0, 20, 20), &parent, 100));
    HWND hPlain = MakePlain(parent.m_hWnd, 101);

    // 1. A reflected handler eats the notification.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(100, BN_CLICKED), reinterpret_cast<LPARAM>(child.m_hWnd));
    EXPECT_EQ(Calls(), std::vector<std::string>{"child clicked"});
    // 2. An _EX handler answering FALSE lets the parent have it too.
    Calls().clear();
    child.m_bLetParentSee = TRUE;
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(100, BN_DOUBLECLICKED), reinterpret_cast<LPARAM>(child.m_hWnd));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"child double-clicked", "parent double-clicked"}));
    // 3. A control without an object of its own: the parent handles it.
    Calls().clear();
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(101, BN_CLICKED), reinterpret_cast<LPARAM>(hPlain));
    EXPECT_EQ(Calls(), std::vector<std::string>{"parent clicked"});

    // 4. WM_NOTIFY: reflected with its result; the plain control's goes to the range entry.
    Calls().clear();
    // The fields are the sending window, its id and the notification code. The sending window
    // decides whether there is an object to reflect to.
    NMHDR nm{child.m_hWnd, 100, NM_CLICK};
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&nm)), 99);
    NMHDR nm2{hPlain, 4000, NM_CLICK};
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 4000, reinterpret_cast<LPARAM>(&nm2)), 5);
    EXPECT_EQ(Calls(), (std::vector<std::string>{Str("child NM_CLICK", 100), Str("parent notify", 4000)}));

    // 5. Colours: the control's brush wins; a null brush defers to the parent.
    Calls().clear();
    child.m_hBrush = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(0x55));
    // wParam is the place of the device context. The handlers shown only check that pDC is not
    // null and do not draw with it.
    EXPECT_EQ(parent.SendMessage(WM_CTLCOLORSTATIC, 0x1234, reinterpret_cast<LPARAM>(child.m_hWnd)), 0x55);
    child.m_hBrush = nullptr;
    EXPECT_EQ(parent.SendMessage(WM_CTLCOLORBTN, 0x1234, reinterpret_cast<LPARAM>(child.m_hWnd)), 0x77);
    // The control type is the distance of the message from WM_CTLCOLORMSGBOX: 0x138 - 0x132 = 6
    // for a static, 0x135 - 0x132 = 3 for a button.
    EXPECT_EQ(Calls(), (std::vector<std::string>{Str("child CtlColor", CTLCOLOR_STATIC), Str("parent OnCtlColor", CTLCOLOR_STATIC, 1, 1),
                                                 Str("child CtlColor", CTLCOLOR_BTN), Str("parent OnCtlColor", CTLCOLOR_BTN, 1, 1)}));
    parent.DestroyWindow();
    EXPECT_EQ(child.m_hWnd, nullptr);
}

// ---- pre-translation and descendants ----

class CTranslating : public CWnd {
public:
    UINT m_vkEat = 0;
    std::string m_name;
    // Logs only key presses, so other messages taken from the queue leave no trace. With m_vkEat
    // left at 0 the window eats no real key, as 0 is not a virtual key code.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN) {
            Calls().push_back(m_name);
            return pMsg->wParam == m_vkEat;
        }
        return FALSE;
    }
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT) { Calls().push_back(Str("dispatched", nChar)); }
    afx_msg LRESULT OnPing(WPARAM, LPARAM)
    {
        Calls().push_back("ping " + m_name);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTranslating, CWnd)
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_USER + 9, OnPing)
END_MESSAGE_MAP()

TEST_F(MessageMapTest, PreTranslationWalksFromTheTargetUpToTheStopWindow)
{
    CTranslating top, mid, leaf;
    top.m_name = "top";
    mid.m_name = "mid";
    leaf.m_name = "leaf";
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"t", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
    ASSERT_TRUE(mid.Create(nullptr, L"m", WS_VISIBLE, CRect(0, 0, 100, 100), &top, 1));
    ASSERT_TRUE(leaf.Create(nullptr, L"l", WS_VISIBLE, CRect(0, 0, 50, 50), &mid, 2));
    // Only the outermost window eats F2, so leaf and mid both answer FALSE and the walk has to
    // climb all the way.
    top.m_vkEat = VK_F2;

    MSG msg{leaf.m_hWnd, WM_KEYDOWN, VK_F2, 0, 0, {0, 0}, 0};
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(top.m_hWnd, &msg));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"leaf", "mid", "top"}));
    // The stop window is the last one asked.
    Calls().clear();
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(mid.m_hWnd, &msg));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"leaf", "mid"}));

    // Through a thread's loop: eaten messages are not dispatched.
    CWinThread thread;
    // The main window serves as the stop window for the walk in the thread's loop, so top is asked
    // as well.
    thread.m_pMainWnd = &top;
    Calls().clear();
    // Posted messages are retrieved ahead of WM_PAINT, so repainting the visible windows does not
    // use up one of the two pumps below.
    PostMessageW(leaf.m_hWnd, WM_KEYDOWN, VK_F2, 0);
    PostMessageW(leaf.m_hWnd, WM_KEYDOWN, VK_F4, 0);
    ASSERT_TRUE(thread.PumpMessage());
    ASSERT_TRUE(thread.PumpMessage());
    // F2 leaves three entries and ends at top. F4 is asked of the same three windows, is eaten by
    // none, and then reaches the leaf's OnKeyDown: seven entries in all.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"leaf", "mid", "top", "leaf", "mid", "top", Str("dispatched", VK_F4)}));
    // Dropped while top still has its window, so the thread does not keep pointing at a destroyed
    // one.
    thread.m_pMainWnd = nullptr;
    top.DestroyWindow();
}

TEST_F(MessageMapTest, MessagesToDescendantsReachObjectsOnlyWhenAsked)
{
    CTranslating top, mid, leaf;
    top.m_name = "top";
    mid.m_name = "mid";
    leaf.m_name = "leaf";
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"t", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    ASSERT_TRUE(mid.Create(nullptr, L"m", WS_VISIBLE, CRect(0, 0, 100, 100), &top, 1));
    ASSERT_TRUE(leaf.Create(nullptr, L"l", WS_VISIBLE, CRect(0, 0, 50, 50), &mid, 2));
    HWND hPlain = MakePlain(top.m_hWnd, 3);
    // The window only has to exist under id 3; the cast keeps the compiler from warning about an
    // unused variable.
    static_cast<void>(hPlain);

    // The grandchild is found by id below the child.
    EXPECT_EQ(top.GetDescendantWindow(2), &leaf);
    EXPECT_EQ(top.GetDescendantWindow(3, TRUE), nullptr); // a plain window has no object
    // Without the permanent-only flag, the same id gives a temporary object for the plain window.
    EXPECT_NE(top.GetDescendantWindow(3), nullptr);
    // The last two arguments are deep and permanent-only. Without deep, only direct children are
    // reached, so mid answers and leaf does not. The sender itself is not among the receivers.
    top.SendMessageToDescendants(WM_USER + 9, 0, 0, FALSE, TRUE);
    EXPECT_EQ(Calls(), std::vector<std::string>{"ping mid"});
    Calls().clear();
    top.SendMessageToDescendants(WM_USER + 9, 0, 0, TRUE, TRUE);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ping mid", "ping leaf"}));
    // Plain windows get it as a sent message (the plain class answers 6).
    Calls().clear();
    // CTranslating has no entry for this message, so mid and leaf receive it without logging
    // anything.
    top.SendMessageToDescendants(WM_USER + 6, 0, 0, TRUE, FALSE);
    EXPECT_TRUE(Calls().empty());
    top.DestroyWindow();
}

} // namespace
