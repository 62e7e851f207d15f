// The client window on its own, with plain window procedures: default
// placement of new children, the activation messages each child gets, and
// requests about windows that are not its children or menus that do not
// exist, which change nothing.
#include "MdiClient.h"
#include "ControlDefs.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

HWND g_hClient = nullptr;
std::vector<std::pair<HWND, UINT>> g_notes; // (child, message) of WM_MDIACTIVATE / WM_CHILDACTIVATE

LRESULT CALLBACK FrameProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefFrameProcW(hWnd, g_hClient, msg, wParam, lParam);
}

LRESULT CALLBACK ChildProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CHILDACTIVATE)
        g_notes.emplace_back(hWnd, msg);
    if (msg == WM_MDIACTIVATE)
        g_notes.emplace_back(reinterpret_cast<HWND>(lParam) == hWnd ? hWnd : nullptr, msg);
    return DefMDIChildProcW(hWnd, msg, wParam, lParam);
}

class MdiClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformSetManualClock(true);
        ASSERT_TRUE(PlatformRegisterStandardControls());
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &FrameProc;
        wc.lpszClassName = L"MdiClientTestFrame";
        RegisterClassExW(&wc);
        wc.lpfnWndProc = &ChildProc;
        wc.lpszClassName = L"MdiClientTestChild";
        RegisterClassExW(&wc);
        m_hMenu = CreateMenu();
        m_hWindowMenu = CreatePopupMenu();
        AppendMenuW(m_hWindowMenu, MF_STRING, 100, L"&Cascade");
        AppendMenuW(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hWindowMenu), L"&Window");
        m_hFrame = CreateWindowExW(0, L"MdiClientTestFrame", L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                                   nullptr, m_hMenu, nullptr, nullptr);
        ASSERT_NE(m_hFrame, nullptr);
        MakeClient(0);
        ASSERT_NE(g_hClient, nullptr);
        g_notes.clear();
    }
    // A client filling the frame, in place of the one there.
    void MakeClient(DWORD extraStyle)
    {
        if (g_hClient)
            DestroyWindow(g_hClient);
        RECT rc{};
        GetClientRect(m_hFrame, &rc);
        CLIENTCREATESTRUCT ccs{m_hWindowMenu, 500};
        g_hClient = CreateWindowExW(0, L"mdiclient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | extraStyle, 0, 0,
                                    rc.right, rc.bottom, m_hFrame, nullptr, nullptr, &ccs);
    }
    void TearDown() override
    {
        DestroyWindow(m_hFrame);
        g_hClient = nullptr;
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0);
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    HWND NewChild(const wchar_t* title, DWORD style = WS_VISIBLE)
    {
        return CreateMDIWindowW(L"MdiClientTestChild", title, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, g_hClient, nullptr, 0);
    }
    static RECT PlaceOf(HWND hWnd)
    {
        RECT rc{};
        GetWindowRect(hWnd, &rc);
        MapWindowPoints(nullptr, GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    HWND Active(BOOL* pbMaximized = nullptr)
    {
        return reinterpret_cast<HWND>(SendMessageW(g_hClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
    }

    static void Pump()
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&m);
    }
    // Which of the client's bars show.
    static std::pair<bool, bool> Bars()
    {
        const DWORD style = static_cast<DWORD>(GetWindowLongW(g_hClient, GWL_STYLE));
        return {(style & WS_HSCROLL) != 0, (style & WS_VSCROLL) != 0};
    }

    HWND m_hFrame = nullptr;
    HMENU m_hMenu = nullptr;
    HMENU m_hWindowMenu = nullptr;
};

TEST_F(MdiClientTest, NewChildrenStepDownFromTheCornerAndAreActivated)
{
    RECT rcClient{};
    GetClientRect(g_hClient, &rcClient);
    const HWND a = NewChild(L"A");
    const HWND b = NewChild(L"B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const int step = CMdiClient::CascadeStep();
    const RECT ra = PlaceOf(a), rb = PlaceOf(b);
    EXPECT_EQ(ra.left, 0);
    EXPECT_EQ(ra.top, 0);
    EXPECT_EQ(rb.left, step);
    EXPECT_EQ(rb.top, step);
    EXPECT_EQ(rb.right - rb.left, rcClient.right * 3 / 4);
    EXPECT_EQ(rb.bottom - rb.top, rcClient.bottom * 3 / 4);
    // Children get the full child styles and ids from the first one given.
    const DWORD style = static_cast<DWORD>(GetWindowLongW(b, GWL_STYLE));
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX), WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX);
    EXPECT_EQ(GetDlgCtrlID(a), 500);
    EXPECT_EQ(GetDlgCtrlID(b), 501);

    // b deactivated, a activated: WM_MDIACTIVATE to each, then WM_CHILDACTIVATE.
    g_notes.clear();
    SendMessageW(g_hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_EQ(Active(), a);
    const std::vector<std::pair<HWND, UINT>> expected = {
        {nullptr, WM_MDIACTIVATE}, {a, WM_MDIACTIVATE}, {a, WM_CHILDACTIVATE}};
    EXPECT_EQ(g_notes, expected);
    // The window list follows the window menu's own items.
    ASSERT_EQ(GetMenuItemCount(m_hWindowMenu), 4);
    EXPECT_TRUE(GetMenuState(m_hWindowMenu, 1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_TRUE(GetMenuState(m_hWindowMenu, 500, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(m_hWindowMenu, 501, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(MdiClientTest, RequestsAboutStrangersChangeNothing)
{
    const HWND a = NewChild(L"A");
    // A window of the frame that is not one of the client's children.
    const HWND stranger = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_hFrame, nullptr,
                                          nullptr, nullptr);
    SendMessageW(g_hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(stranger), 0);
    SendMessageW(g_hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(stranger), 0);
    SendMessageW(g_hClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(stranger), 0);
    EXPECT_TRUE(IsWindow(stranger));
    EXPECT_FALSE(IsZoomed(stranger));
    EXPECT_EQ(Active(), a);
    EXPECT_EQ(SendMessageW(g_hClient, WM_MDICREATE, 0, 0), 0);
    // A menu handle that is no menu: refused, the menus stay.
    EXPECT_EQ(SendMessageW(g_hClient, WM_MDISETMENU, static_cast<WPARAM>(0x1234), 0), 0);
    EXPECT_EQ(GetMenu(m_hFrame), m_hMenu);
    EXPECT_EQ(GetMenuItemCount(m_hWindowMenu), 3);
    // Switching menus moves the list, and back again.
    HMENU hOther = CreateMenu();
    HMENU hOtherWindow = CreatePopupMenu();
    AppendMenuW(hOther, MF_POPUP, reinterpret_cast<UINT_PTR>(hOtherWindow), L"&Window");
    EXPECT_EQ(reinterpret_cast<HMENU>(SendMessageW(g_hClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hOther),
                                                   reinterpret_cast<LPARAM>(hOtherWindow))),
              m_hMenu);
    EXPECT_EQ(GetMenu(m_hFrame), hOther);
    EXPECT_EQ(GetMenuItemCount(m_hWindowMenu), 1);
    EXPECT_EQ(GetMenuItemCount(hOtherWindow), 1); // no separator before the first item
    SendMessageW(g_hClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(m_hMenu), reinterpret_cast<LPARAM>(m_hWindowMenu));
    EXPECT_EQ(GetMenuItemCount(hOtherWindow), 0);
    EXPECT_EQ(GetMenuItemCount(m_hWindowMenu), 3);
    DestroyMenu(hOther);
    // WM_CLOSE to a child goes through the client.
    SendMessageW(a, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(a));
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(GetMenuItemCount(m_hWindowMenu), 1);
}

// The bars come and go with the children's extent past each side; a bar
// that takes room can make the other one needed. A client created without
// the bar styles never shows them.
TEST_F(MdiClientTest, ScrollBarsShowWhileChildrenExtendPastTheClient)
{
    const HWND plain = NewChild(L"Plain");
    SetWindowPos(plain, nullptr, 400, 300, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    EXPECT_EQ(Bars(), std::make_pair(false, false)) << "no bars asked for";

    MakeClient(WS_HSCROLL | WS_VSCROLL);
    ASSERT_NE(g_hClient, nullptr);
    EXPECT_EQ(Bars(), std::make_pair(false, false)) << "none while nothing extends past";
    RECT rc{};
    GetClientRect(g_hClient, &rc);
    const int cw = rc.right, ch = rc.bottom;
    const int cxBar = GetSystemMetrics(SM_CXVSCROLL);
    const HWND a = NewChild(L"A");
    ASSERT_NE(a, nullptr);
    struct CASE {
        const char* name;
        RECT place; // left, top, right, bottom in the client
        bool bHorz, bVert;
    };
    const CASE cases[] = {
        {"inside", {10, 10, 210, 160}, false, false},
        {"touching the far corner", {cw - 200, ch - 150, cw, ch}, false, false},
        {"past the right", {cw - 100, 10, cw + 50, 160}, true, false},
        {"past the bottom", {10, ch - 100, 210, ch + 20}, false, true},
        {"past the left and top", {-30, -20, 170, 130}, true, true},
        {"past the bottom, into the vertical bar's room", {cw - 200, ch - 100, cw - cxBar / 2, ch + 20}, true, true},
    };
    for (const CASE& c : cases) {
        SetWindowPos(a, nullptr, c.place.left, c.place.top, c.place.right - c.place.left, c.place.bottom - c.place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        EXPECT_EQ(Bars(), std::make_pair(c.bHorz, c.bVert)) << c.name;
        if (!c.bHorz)
            continue;
        // The range spans the client and the child; the client is at 0.
        SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(GetScrollInfo(g_hClient, SB_HORZ, &si));
        GetClientRect(g_hClient, &rc);
        EXPECT_EQ(si.nMin, std::min<int>(c.place.left, 0)) << c.name;
        EXPECT_EQ(si.nMax, std::max<int>(c.place.right, rc.right) - 1) << c.name;
        EXPECT_EQ(static_cast<int>(si.nPage), rc.right) << c.name;
        EXPECT_EQ(si.nPos, 0) << c.name;
    }

    // A maximised child fills the client: no bars until it is restored.
    SetWindowPos(a, nullptr, cw - 100, 10, 150, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    SendMessageW(g_hClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a), 0);
    Pump();
    EXPECT_EQ(Bars(), std::make_pair(false, false)) << "maximised";
    GetClientRect(g_hClient, &rc);
    EXPECT_EQ(rc.right, cw) << "the bar's room went back to the client";
    SendMessageW(g_hClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(a), 0);
    Pump();
    EXPECT_EQ(Bars(), std::make_pair(true, false)) << "restored";
    // Closing the child that reached past takes the bar away.
    SendMessageW(a, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(Bars(), std::make_pair(false, false)) << "closed";
}

// Scrolling moves the children against the bar; when it ends, the bars are
// worked out again from where the children are now.
TEST_F(MdiClientTest, ScrollingMovesTheChildrenAndEndsWithTheBarsWorkedOutAgain)
{
    MakeClient(WS_HSCROLL | WS_VSCROLL);
    ASSERT_NE(g_hClient, nullptr);
    RECT rc{};
    GetClientRect(g_hClient, &rc);
    const HWND a = NewChild(L"A");
    const HWND b = NewChild(L"B");
    SetWindowPos(a, nullptr, 0, 0, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(b, nullptr, rc.right - 50, 20, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE); // 150 past the right
    Pump();
    ASSERT_EQ(Bars(), std::make_pair(true, false));
    GetClientRect(g_hClient, &rc);

    SendMessageW(g_hClient, WM_HSCROLL, SB_LINEDOWN, 0);
    const int line = CMdiClient::CascadeStep();
    EXPECT_EQ(PlaceOf(a).left, -line);
    EXPECT_EQ(GetScrollPos(g_hClient, SB_HORZ), line);
    SendMessageW(g_hClient, WM_HSCROLL, SB_BOTTOM, 0); // as far as the range goes
    EXPECT_EQ(PlaceOf(b).right, rc.right);
    EXPECT_EQ(PlaceOf(a).left, -150);
    SendMessageW(g_hClient, WM_HSCROLL, SB_ENDSCROLL, 0);
    // Now a reaches past the left, by as much as b reached past the right.
    EXPECT_EQ(Bars(), std::make_pair(true, false));
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(g_hClient, SB_HORZ, &si));
    EXPECT_EQ(si.nMin, -150);
    EXPECT_EQ(si.nPos, 0);
    // Beyond the ends nothing moves.
    SendMessageW(g_hClient, WM_HSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(PlaceOf(b).right, rc.right);
    SendMessageW(g_hClient, WM_HSCROLL, SB_TOP, 0);
    SendMessageW(g_hClient, WM_HSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(PlaceOf(a).left, 0);
}

} // namespace
