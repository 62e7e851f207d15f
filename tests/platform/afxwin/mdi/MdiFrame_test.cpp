// Multiple-document frames over the client window: documents in their own
// windows, activation and cycling, maximising with the frame taking the
// child's buttons and name, tiling and cascading, the window list, closing,
// and commands reaching the active child's view.
#include "MdiTestFixture.h"

namespace {

std::vector<std::wstring> WindowList(HMENU hWindowMenu)
{
    std::vector<std::wstring> items;
    for (int i = 0; i < GetMenuItemCount(hWindowMenu); ++i) {
        const UINT id = GetMenuItemID(hWindowMenu, i);
        if (id >= AFX_IDM_FIRST_MDICHILD && id != static_cast<UINT>(-1)) {
            wchar_t buf[128] = {};
            GetMenuStringW(hWindowMenu, static_cast<UINT>(i), buf, 128, MF_BYPOSITION);
            std::wstring text = buf;
            if (GetMenuState(hWindowMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED)
                text += L" *";
            items.push_back(text);
        }
    }
    return items;
}

TEST_F(MdiTest, DocumentsOpenInTheirOwnWindowsAndTheActiveOneLeads)
{
    const HMENU hDefault = GetMenu(m_pFrame->m_hWnd);
    EXPECT_EQ(m_pFrame->m_hMenuDefault, hDefault);
    CMDIChildWnd* pFirst = NewDocument();
    CMDIChildWnd* pSecond = NewDocument();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pFirst, pSecond);
    EXPECT_EQ(Text(pFirst->m_hWnd), L"Doc1");
    EXPECT_EQ(Text(pSecond->m_hWnd), L"Doc2");
    EXPECT_EQ(GetParent(pSecond->m_hWnd), m_pFrame->m_hWndMDIClient);
    EXPECT_TRUE(GetWindowLongW(pSecond->m_hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD);
    EXPECT_EQ(pSecond->GetMDIFrame(), m_pFrame);
    EXPECT_EQ(m_pFrame->GetActiveFrame(), pSecond);
    EXPECT_EQ(m_pFrame->GetActiveFrame()->GetActiveDocument(), pSecond->GetActiveDocument());

    // The document type's menu replaced the frame's; its window popup lists
    // the windows, the active one checked.
    const HMENU hShared = m_pTemplate->m_hMenuShared;
    ASSERT_NE(hShared, nullptr);
    EXPECT_EQ(GetMenu(m_pFrame->m_hWnd), hShared);
    EXPECT_EQ(pSecond->m_hMenuShared, hShared);
    const HMENU hWindowMenu = m_pFrame->GetWindowMenuPopup(hShared);
    ASSERT_NE(hWindowMenu, nullptr);
    EXPECT_EQ(WindowList(hWindowMenu), (std::vector<std::wstring>{L"&1 Doc1", L"&2 Doc2 *"}));
    EXPECT_EQ(GetDlgCtrlID(pFirst->m_hWnd), AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(GetDlgCtrlID(pSecond->m_hWnd), AFX_IDM_FIRST_MDICHILD + 1);
    EXPECT_EQ(Text(m_pFrame->m_hWnd), L"MDI Test - Doc2"); // the active document

    // Choosing from the list activates; each side hears of it once.
    CRecordingChild::Notes().clear();
    m_pFrame->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pFirst);
    ASSERT_EQ(CRecordingChild::Notes().size(), 2u);
    EXPECT_EQ(CRecordingChild::Notes()[0].hWnd, pSecond->m_hWnd);
    EXPECT_FALSE(CRecordingChild::Notes()[0].bActivate);
    EXPECT_EQ(CRecordingChild::Notes()[1].hWnd, pFirst->m_hWnd);
    EXPECT_TRUE(CRecordingChild::Notes()[1].bActivate);
    EXPECT_EQ(WindowList(hWindowMenu), (std::vector<std::wstring>{L"&1 Doc1 *", L"&2 Doc2"}));
    EXPECT_EQ(GetWindow(m_pFrame->m_hWndMDIClient, GW_CHILD), pFirst->m_hWnd); // brought to the top
    EXPECT_EQ(Text(m_pFrame->m_hWnd), L"MDI Test - Doc1");
}

TEST_F(MdiTest, NextAndControlF6VisitEveryWindowInTurn)
{
    CMDIChildWnd* p1 = NewDocument();
    CMDIChildWnd* p2 = NewDocument();
    CMDIChildWnd* p3 = NewDocument();
    ASSERT_EQ(m_pFrame->MDIGetActive(), p3);
    // Next goes down the z-order and sends the one left to the bottom, so
    // that repeating it visits every window.
    m_pFrame->MDINext();
    EXPECT_EQ(m_pFrame->MDIGetActive(), p2);
    m_pFrame->MDINext();
    EXPECT_EQ(m_pFrame->MDIGetActive(), p1);
    m_pFrame->MDINext();
    EXPECT_EQ(m_pFrame->MDIGetActive(), p3);
    m_pFrame->MDIPrev();
    EXPECT_EQ(m_pFrame->MDIGetActive(), p1);

    // The keys, through the application's loop.
    PlatformTestKey(VK_CONTROL, true);
    PlatformTestTypeKey(VK_F6);
    PlatformTestKey(VK_CONTROL, false);
    Pump();
    EXPECT_EQ(m_pFrame->MDIGetActive(), p3);
    PlatformTestKey(VK_CONTROL, true);
    PlatformTestKey(VK_SHIFT, true);
    PlatformTestTypeKey(VK_F6);
    PlatformTestKey(VK_SHIFT, false);
    PlatformTestKey(VK_CONTROL, false);
    Pump();
    EXPECT_EQ(m_pFrame->MDIGetActive(), p1);
}

TEST_F(MdiTest, AMaximisedChildLendsTheFrameItsButtonsAndNameUntilRestored)
{
    CMDIChildWnd* p1 = NewDocument();
    CMDIChildWnd* p2 = NewDocument();
    const HMENU hMenu = GetMenu(m_pFrame->m_hWnd);
    const int nItems = GetMenuItemCount(hMenu);
    const RECT rcNormal = PlaceOf(p2->m_hWnd);

    p2->MDIMaximize();
    BOOL bMaximized = FALSE;
    EXPECT_EQ(m_pFrame->MDIGetActive(&bMaximized), p2);
    EXPECT_TRUE(bMaximized);
    // Its client area is the whole client; its caption lies outside.
    RECT rcChildClient = ClientOf(p2->m_hWnd);
    MapWindowPoints(p2->m_hWnd, m_pFrame->m_hWndMDIClient, reinterpret_cast<POINT*>(&rcChildClient), 2);
    const RECT rcClient = ClientOf(m_pFrame->m_hWndMDIClient);
    EXPECT_EQ(rcChildClient.left, 0);
    EXPECT_EQ(rcChildClient.top, 0);
    EXPECT_EQ(rcChildClient.right, rcClient.right);
    EXPECT_EQ(rcChildClient.bottom, rcClient.bottom);
    // The frame's menu bar: the child's system menu in front, its buttons
    // at the right end; the caption names the child.
    ASSERT_EQ(GetMenuItemCount(hMenu), nItems + 4);
    HMENU hSys = GetSubMenu(hMenu, 0);
    ASSERT_NE(hSys, nullptr);
    EXPECT_NE(GetMenuState(hSys, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_NE(GetMenuState(hSys, SC_NEXTWINDOW, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemID(hMenu, nItems + 1), static_cast<UINT>(SC_MINIMIZE));
    EXPECT_EQ(GetMenuItemID(hMenu, nItems + 2), static_cast<UINT>(SC_RESTORE));
    EXPECT_EQ(GetMenuItemID(hMenu, nItems + 3), static_cast<UINT>(SC_CLOSE));
    EXPECT_TRUE(GetMenuState(hMenu, nItems + 1, MF_BYPOSITION) & MF_HELP); // right-aligned
    EXPECT_EQ(Text(m_pFrame->m_hWnd), L"MDI Test - [Doc2]");

    // Activating another window passes the maximised state on.
    m_pFrame->MDIActivate(p1);
    EXPECT_EQ(m_pFrame->MDIGetActive(&bMaximized), p1);
    EXPECT_TRUE(bMaximized);
    EXPECT_TRUE(p1->IsZoomed());
    EXPECT_FALSE(p2->IsZoomed());
    EXPECT_EQ(GetMenuItemCount(hMenu), nItems + 4);
    EXPECT_EQ(Text(m_pFrame->m_hWnd), L"MDI Test - [Doc1]");
    // A new document comes maximised too.
    CMDIChildWnd* p3 = NewDocument();
    EXPECT_TRUE(p3->IsZoomed());
    EXPECT_FALSE(p1->IsZoomed());
    EXPECT_EQ(Text(m_pFrame->m_hWnd), L"MDI Test - [Doc3]");

    // The restore button in the menu bar reaches the child.
    m_pFrame->SendMessage(WM_COMMAND, SC_RESTORE);
    EXPECT_FALSE(p3->IsZoomed());
    EXPECT_EQ(m_pFrame->MDIGetActive(&bMaximized), p3);
    EXPECT_FALSE(bMaximized);
    EXPECT_EQ(GetMenuItemCount(hMenu), nItems);
    EXPECT_EQ(GetMenuItemID(hMenu, 0), static_cast<UINT>(-1));
    EXPECT_EQ(MenuText(hMenu, 0), L"&File");
    EXPECT_EQ(Text(m_pFrame->m_hWnd), L"MDI Test - Doc3");

    // Restore through the frame, and the child's earlier place comes back.
    p2->MDIMaximize();
    m_pFrame->MDIRestore(p2);
    EXPECT_FALSE(p2->IsZoomed());
    const RECT rcBack = PlaceOf(p2->m_hWnd);
    EXPECT_EQ(rcBack.left, rcNormal.left);
    EXPECT_EQ(rcBack.top, rcNormal.top);
    EXPECT_EQ(rcBack.right, rcNormal.right);
    EXPECT_EQ(GetMenuItemCount(hMenu), nItems);

    // The close button in the menu bar closes the maximised child.
    p2->MDIMaximize();
    const HWND h2 = p2->m_hWnd;
    m_pFrame->SendMessage(WM_COMMAND, SC_CLOSE);
    Pump();
    EXPECT_FALSE(IsWindow(h2));
    EXPECT_EQ(m_app->m_pDocManager->GetDocumentCount(), 2);
}

TEST_F(MdiTest, TilingAndCascadingShareTheClientArea)
{
    CMDIChildWnd* p1 = NewDocument();
    CMDIChildWnd* p2 = NewDocument();
    CMDIChildWnd* p3 = NewDocument();
    const RECT rc = ClientOf(m_pFrame->m_hWndMDIClient);
    const int w = rc.right, h = rc.bottom;
    ASSERT_GT(w, 300);
    ASSERT_GT(h, 200);

    struct Case {
        UINT nCommand;
        std::vector<RECT> expected; // top of the z-order (the active one, p3) first
    };
    const Case cases[] = {
        // side by side: one column each
        {ID_WINDOW_TILE_VERT, {{0, 0, w / 3, h}, {w / 3, 0, 2 * w / 3, h}, {2 * w / 3, 0, w, h}}},
        // stacked: one row each
        {ID_WINDOW_TILE_HORZ, {{0, 0, w, h / 3}, {0, h / 3, w, 2 * h / 3}, {0, 2 * h / 3, w, h}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        m_pFrame->SendMessage(WM_COMMAND, c.nCommand);
        const HWND order[] = {p3->m_hWnd, p2->m_hWnd, p1->m_hWnd};
        for (size_t i = 0; i < 3; ++i) {
            const RECT r = PlaceOf(order[i]);
            EXPECT_EQ(r.left, c.expected[i].left) << i;
            EXPECT_EQ(r.top, c.expected[i].top) << i;
            EXPECT_EQ(r.right, c.expected[i].right) << i;
            EXPECT_EQ(r.bottom, c.expected[i].bottom) << i;
        }
    }

    // Four windows tile as two by two.
    CMDIChildWnd* p4 = NewDocument();
    m_pFrame->MDITile(MDITILE_VERTICAL);
    const RECT r4 = PlaceOf(p4->m_hWnd);
    EXPECT_EQ(r4.left, 0);
    EXPECT_EQ(r4.top, 0);
    EXPECT_EQ(r4.right, w / 2);
    EXPECT_EQ(r4.bottom, h / 2);
    const RECT r1 = PlaceOf(p1->m_hWnd);
    EXPECT_EQ(r1.left, w / 2);
    EXPECT_EQ(r1.top, h / 2);

    // Cascade: one step apart, all one size, the active one last and on top.
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE);
    const int step = CMdiClient::CascadeStep();
    const HWND bottomUp[] = {p1->m_hWnd, p2->m_hWnd, p3->m_hWnd, p4->m_hWnd};
    const RECT first = PlaceOf(bottomUp[0]);
    for (int i = 0; i < 4; ++i) {
        const RECT r = PlaceOf(bottomUp[i]);
        EXPECT_EQ(r.left, i * step) << i;
        EXPECT_EQ(r.top, i * step) << i;
        EXPECT_EQ(r.right - r.left, first.right - first.left) << i;
        EXPECT_EQ(r.bottom - r.top, first.bottom - first.top) << i;
        EXPECT_LE(r.right, w);
        EXPECT_LE(r.bottom, h);
    }
    EXPECT_EQ(GetWindow(m_pFrame->m_hWndMDIClient, GW_CHILD), p4->m_hWnd);
    EXPECT_EQ(m_pFrame->MDIGetActive(), p4);

    // A maximised window is restored by tiling.
    p2->MDIMaximize();
    m_pFrame->MDITile(MDITILE_HORIZONTAL);
    BOOL bMaximized = TRUE;
    m_pFrame->MDIGetActive(&bMaximized);
    EXPECT_FALSE(bMaximized);
    EXPECT_EQ(PlaceOf(p2->m_hWnd).top, 0);

    // Minimised windows line up at the bottom and the tiles leave them room.
    p1->ShowWindow(SW_MINIMIZE);
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_ARRANGE);
    const RECT ri = PlaceOf(p1->m_hWnd);
    EXPECT_EQ(ri.left, 0);
    EXPECT_EQ(ri.top, h - GetSystemMetrics(SM_CYMINSPACING));
    m_pFrame->MDITile(MDITILE_HORIZONTAL);
    EXPECT_EQ(PlaceOf(p3->m_hWnd).bottom, h - GetSystemMetrics(SM_CYMINSPACING));
}

TEST_F(MdiTest, ClosingWindowsHandsOnActivationAndGivesTheMenuBack)
{
    const HMENU hDefault = m_pFrame->m_hMenuDefault;
    CMDIChildWnd* p1 = NewDocument();
    CMDIChildWnd* p2 = NewDocument();
    const HWND h1 = p1->m_hWnd;
    const HMENU hWindowMenu = m_pFrame->GetWindowMenuPopup(m_pTemplate->m_hMenuShared);
    p2->MDIMaximize();

    // Ctrl+F4 closes the active (maximised) one; the other takes its place
    // and its id.
    PlatformTestKey(VK_CONTROL, true);
    PlatformTestTypeKey(VK_F4);
    PlatformTestKey(VK_CONTROL, false);
    Pump();
    ASSERT_TRUE(IsWindow(h1));
    BOOL bMaximized = FALSE;
    EXPECT_EQ(m_pFrame->MDIGetActive(&bMaximized), p1);
    EXPECT_TRUE(bMaximized);
    EXPECT_EQ(WindowList(hWindowMenu), (std::vector<std::wstring>{L"&1 Doc1 *"}));
    EXPECT_EQ(m_app->m_pDocManager->GetDocumentCount(), 1);
    EXPECT_EQ(Text(m_pFrame->m_hWnd), L"MDI Test - [Doc1]");

    // The last one: the frame's own menu and title come back, without the
    // list or the maximised child's items.
    const int nSharedItems = GetMenuItemCount(m_pTemplate->m_hMenuShared) - 4;
    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    Pump();
    EXPECT_FALSE(IsWindow(h1));
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);
    EXPECT_EQ(GetMenu(m_pFrame->m_hWnd), hDefault);
    EXPECT_EQ(GetMenuItemCount(m_pTemplate->m_hMenuShared), nSharedItems);
    EXPECT_TRUE(WindowList(hWindowMenu).empty());
    EXPECT_EQ(GetMenuItemCount(hWindowMenu), 4); // no separator left behind
    EXPECT_EQ(Text(m_pFrame->m_hWnd), L"MDI Test");
    EXPECT_EQ(m_app->m_pDocManager->GetDocumentCount(), 0);
}

TEST_F(MdiTest, TheWindowListStopsAtNineAndClosingTheFrameClosesAll)
{
    for (int i = 0; i < 10; ++i)
        NewDocument();
    const HMENU hWindowMenu = m_pFrame->GetWindowMenuPopup(GetMenu(m_pFrame->m_hWnd));
    const std::vector<std::wstring> list = WindowList(hWindowMenu);
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list.front(), L"&1 Doc1");
    EXPECT_EQ(list.back(), L"&9 Doc9");
    EXPECT_EQ(m_pFrame->MDIGetActive()->GetActiveDocument()->GetTitle(), L"Doc10");

    m_pFrame->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(m_app->m_pDocManager->GetDocumentCount(), 0);
}

TEST_F(MdiTest, CommandsReachTheActiveChildsViewFirst)
{
    CMDIChildWnd* p1 = NewDocument();
    CMDIChildWnd* p2 = NewDocument();
    auto* pView1 = static_cast<CMarkView*>(p1->GetActiveView());
    auto* pView2 = static_cast<CMarkView*>(p2->GetActiveView());
    ASSERT_NE(pView1, nullptr);
    ASSERT_NE(pView2, nullptr);

    m_pFrame->SendMessage(WM_COMMAND, ID_EDIT_MARK);
    m_pFrame->MDIActivate(p1);
    m_pFrame->SendMessage(WM_COMMAND, ID_EDIT_MARK);
    // The document type's accelerator, through the application's loop.
    p1->GetActiveView()->SetFocus();
    PlatformTestKey(VK_CONTROL, true);
    PlatformTestTypeKey('M');
    PlatformTestKey(VK_CONTROL, false);
    Pump();
    EXPECT_EQ(CMarkView::Marked(), (std::vector<CMarkView*>{pView2, pView1, pView1}));

    // The window commands are enabled while there is a child.
    CTestCmdUI state;
    state.m_nID = ID_WINDOW_CASCADE;
    EXPECT_TRUE(m_pFrame->OnCmdMsg(ID_WINDOW_CASCADE, CN_UPDATE_COMMAND_UI, &state, nullptr));
    EXPECT_TRUE(state.m_bEnabled);
    p1->MDIDestroy();
    p2->MDIDestroy();
    Pump();
    CTestCmdUI none;
    none.m_nID = ID_WINDOW_CASCADE;
    EXPECT_TRUE(m_pFrame->OnCmdMsg(ID_WINDOW_CASCADE, CN_UPDATE_COMMAND_UI, &none, nullptr));
    EXPECT_FALSE(none.m_bEnabled);
}

// The frame's client asks for scroll bars: a document dragged past it
// brings one, and one back inside takes it away.
TEST_F(MdiTest, ADocumentPastTheClientBringsAScrollBar)
{
    CMDIChildWnd* p1 = NewDocument();
    const HWND hClient = m_pFrame->m_hWndMDIClient;
    auto bars = [hClient] { return static_cast<DWORD>(::GetWindowLongW(hClient, GWL_STYLE)) & (WS_HSCROLL | WS_VSCROLL); };
    EXPECT_EQ(bars(), 0u);
    CRect rc;
    ::GetClientRect(hClient, &rc);
    p1->SetWindowPos(nullptr, 10, rc.bottom - 40, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    EXPECT_EQ(bars(), static_cast<DWORD>(WS_VSCROLL));
    p1->SetWindowPos(nullptr, 10, 10, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    EXPECT_EQ(bars(), 0u);
}

TEST_F(MdiTest, SecondWindowsOnADocumentAreNumbered)
{
    CMDIChildWnd* p1 = NewDocument();
    CDocument* pDoc = p1->GetActiveDocument();
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    Pump();
    CMDIChildWnd* p2 = m_pFrame->MDIGetActive();
    ASSERT_NE(p2, p1);
    EXPECT_EQ(p2->GetActiveDocument(), pDoc);
    EXPECT_EQ(Text(p1->m_hWnd), L"Doc1:1");
    EXPECT_EQ(Text(p2->m_hWnd), L"Doc1:2");
    EXPECT_EQ(p2->m_nWindow, 2);
    EXPECT_EQ(Text(m_pFrame->m_hWnd), L"MDI Test - Doc1"); // the document's name, without the number
    // A third window; closing the first renumbers the others in view order.
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    Pump();
    CMDIChildWnd* p3 = m_pFrame->MDIGetActive();
    EXPECT_EQ(Text(p3->m_hWnd), L"Doc1:3");
    p1->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(Text(p2->m_hWnd), L"Doc1:1");
    EXPECT_EQ(Text(p3->m_hWnd), L"Doc1:2");
    // A new title reaches every window with its number.
    pDoc->SetTitle(L"Renamed");
    EXPECT_EQ(Text(p3->m_hWnd), L"Renamed:2");
    p3->MDIMaximize();
    EXPECT_EQ(Text(m_pFrame->m_hWnd), L"MDI Test - [Renamed:2]"); // maximised: the child's caption, number and all
    p3->MDIRestore();
    EXPECT_EQ(Text(m_pFrame->m_hWnd), L"MDI Test - Renamed");
    pDoc->SetTitle(L"Doc1");
    p1 = p3;
    // The document stays with its other window.
    p2->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(m_pFrame->MDIGetActive(), p1);
    EXPECT_EQ(p1->GetActiveDocument(), pDoc);
    EXPECT_EQ(Text(p1->m_hWnd), L"Doc1");
    EXPECT_EQ(m_app->m_pDocManager->GetDocumentCount(), 1);
}

TEST_F(MdiTest, APreviewingChildPutsTheFrameMenuAwayWhileActive)
{
    CMDIChildWnd* p1 = NewDocument();
    const HMENU hShared = ::GetMenu(m_pFrame->m_hWnd);
    ASSERT_NE(hShared, nullptr);
    CPrintPreviewState state;
    state.lpfnCloseProc = &AfxPreviewCloseProc;
    p1->OnSetPreviewMode(TRUE, &state);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), nullptr);
    // Another child shows its menu; back on the previewing one, none again.
    CMDIChildWnd* p2 = NewDocument();
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), hShared);
    m_pFrame->MDIActivate(p1);
    Pump();
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), nullptr);
    p1->OnSetPreviewMode(FALSE, &state);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), hShared);
    EXPECT_TRUE(p1->GetActiveView()->IsWindowVisible());
    p1->MDIDestroy();
    p2->MDIDestroy();
    Pump();
}

TEST_F(MdiTest, AClickActivatesTheWindowUnderIt)
{
    CMDIChildWnd* p1 = NewDocument();
    CMDIChildWnd* p2 = NewDocument();
    m_pFrame->MDITile(MDITILE_VERTICAL);
    Pump();
    ASSERT_EQ(m_pFrame->MDIGetActive(), p2);
    RECT rc{};
    p1->GetActiveView()->GetWindowRect(&rc);
    PlatformTestClick((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    Pump();
    EXPECT_EQ(m_pFrame->MDIGetActive(), p1);
    EXPECT_EQ(p1->GetActiveView()->m_hWnd, GetFocus());
}

} // namespace
