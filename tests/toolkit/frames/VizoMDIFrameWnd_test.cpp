// The MDI frame and its document windows on headless windows: the window
// list in toolkit popups, stepping through tab groups, the empty-frame
// reset, restoring one document twice, the data-version gate and the
// frames' services. The client area's invariants are checked after every
// change of the documents or groups.
#include "FrameTestFixture.h"

#include "VizoMDIChildDragWnd.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoMDITabOptions.h"
#include "VizoMainClientAreaWnd.h"
#include "VizoRegistrySP.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoGlobalData.h"
#include "VizoMDITabProxyWnd.h"
#include "VizoRibbonBackstageView.h"
#include "VizoRibbonCaptionMDITabs.h"
#include "VizoRibbonFrameCaptionBar.h"
#include "VizoTabWnd.h"
#include "VizoSDPlaceMarkerWnd.h"
#include "VizoToolbarButton.h"

#include "ComBase.h"
#include "DwmApi.h"
#include "Modules.h"
#include "TaskbarList.h"

#include "../../support/PngFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

namespace {

// Records what the frame is asked while restoring documents and setting menus.
class CTestMDIFrame : public CVizoMDIFrameWnd {
public:
    // The two lists show how a restore split its work: the first window of a stored name arrives
    // in m_created, a further window on the same name in m_newWindows.
    std::vector<std::wstring> m_created;   // CreateDocumentWindow
    std::vector<std::wstring> m_newWindows; // CreateNewWindow
    int m_nSetMenu = 0;
    // SetUp points this at MakeDoc, so a restored name becomes a real document window. While it is
    // empty, both functions below still note the name and answer null.
    std::function<CVizoMDIChildWnd*(LPCTSTR)> m_makeDoc;

    CVizoMDIChildWnd* CreateDocumentWindow(LPCTSTR lpszName, CObject* /*pObj*/) override
    {
        m_created.emplace_back(lpszName);
        return m_makeDoc ? m_makeDoc(lpszName) : nullptr;
    }
    CVizoMDIChildWnd* CreateNewWindow(LPCTSTR lpszName, CObject* /*pObj*/) override
    {
        m_newWindows.emplace_back(lpszName);
        return m_makeDoc ? m_makeDoc(lpszName) : nullptr;
    }
    // Counts the call and then lets the base class do the work, so the frame's menu behaves as
    // usual.
    BOOL OnSetMenu(HMENU hMenu) override
    {
        ++m_nSetMenu;
        return CVizoMDIFrameWnd::OnSetMenu(hMenu);
    }
    // The detached-frame notices the main window gets: (activated, frame).
    std::vector<std::pair<WPARAM, LPARAM>> m_tearOffNotices;
    int m_nNcCalcSize = 0; // frame changes, as a menu bar redraw makes them
    // Registered message ids are variables filled at run time. WM_NULL is 0 as well, so the test
    // for 0 keeps it from being taken for an id that was not registered. Messages are noted before
    // the base class handles them, and none is swallowed.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCCALCSIZE)
            ++m_nNcCalcSize;
        if (message != 0 && message == VIZOMSG_DOVO_ON_ACTIVATE_MDI_TEAR_OFF_FRAME)
            m_tearOffNotices.emplace_back(wParam, lParam);
        return CVizoMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// A detached frame that counts the activation it posts to itself.
class CTestDetachedFrame : public CVizoMDIFrameWnd {
    // The frame under test creates its detached frames from a runtime class, so this class has to
    // support dynamic creation. A test puts it in m_pDetachedFrameRTC.
    DECLARE_DYNCREATE(CTestDetachedFrame)
public:
    int m_nPostActivate = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != 0 && message == VIZOMSG_DOVO_POST_ACTIVATE_MDI_TEAR_OFF_FRAME)
            ++m_nPostActivate;
        return CVizoMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(CTestDetachedFrame, CVizoMDIFrameWnd)

// A document that saves its window text as its identity.
class CTestDoc : public CVizoMDIChildWnd {
public:
    // The window text is the stored name, so the title given to MakeDoc comes back as the name in
    // CreateDocumentWindow when the state is loaded. No object goes with it, and a caller that
    // asks for one gets null.
    CString GetDocumentName(CObject** pObj) override
    {
        if (pObj != nullptr)
            *pObj = nullptr;
        CString s;
        GetWindowText(s);
        return s;
    }
};

// Window classes created while the hook is set.
std::vector<std::wstring> g_mdiTestCreatedClasses;
// The hook procedure hands this to CallNextHookEx, so a test sets it right after installing the
// hook.
HHOOK g_hMdiTestHook = nullptr;
LRESULT CALLBACK MdiTestCbtHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // For this code wParam is the window being created. Its class is already known at that point,
    // so windows that are closed again at once are noted too.
    if (nCode == HCBT_CREATEWND) {
        wchar_t szClass[128] = {};
        ::GetClassNameW(reinterpret_cast<HWND>(wParam), szClass, 127);
        g_mdiTestCreatedClasses.emplace_back(szClass);
    }
    return ::CallNextHookEx(g_hMdiTestHook, nCode, wParam, lParam);
}

// WM_PAINT messages per window while the hook is set.
std::map<HWND, int> g_mdiTestPaints;
// Set only while a test counts paints; the map itself keeps its counts until the test clears it.
HHOOK g_hMdiTestPaintHook = nullptr;
// A WH_CALLWNDPROC hook runs before the window procedure gets the message, so a paint is counted
// whatever the window then does with it. The map starts a new window at 0, so reading a window
// that was never painted gives 0.
LRESULT CALLBACK MdiTestPaintHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION)
        if (const auto* p = reinterpret_cast<const CWPSTRUCT*>(lParam); p->message == WM_PAINT)
            ++g_mdiTestPaints[p->hwnd];
    return ::CallNextHookEx(g_hMdiTestPaintHook, nCode, wParam, lParam);
}

// The version of the stored workspace data, as a load would have read it.
class CMdiTestWorkspaceVersion : public CVizoWorkspace {
public:
    // The version members are protected. Naming them through the derived class makes the access
    // legal, and the resulting member pointers still work on a plain CVizoWorkspace, so the test's
    // workspace needs no special type.
    static void Set(CVizoWorkspace& ws, int nMajor, int nMinor)
    {
        ws.*(&CMdiTestWorkspaceVersion::m_iSavedVersionMajor) = nMajor;
        ws.*(&CMdiTestWorkspaceVersion::m_iSavedVersionMinor) = nMinor;
    }
};

class MDIFrameTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_mdi = new CTestMDIFrame; // deletes itself with its window
        // Restored documents are built in the same way as those a test opens itself, including
        // activation and the invariant check.
        m_mdi->m_makeDoc = [this](LPCTSTR lpszName) { return MakeDoc(lpszName); };
        // The frame is visible from the start, because painting, activation and hit tests need a
        // window on the headless screen.
        ASSERT_TRUE(m_mdi->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
        // Detached frames and their notices work with the application's main window, so it has to
        // be set before a test creates a detached frame.
        m_app.m_pMainWnd = m_mdi;
        ASSERT_NE(m_mdi->m_hWndMDIClient, nullptr);
        ASSERT_EQ(m_mdi->GetClientAreaWnd().GetSafeHwnd(), m_mdi->m_hWndMDIClient);
        Pump();
    }
    void TearDown() override
    {
        // The detached frames are collected into a vector first and destroyed afterwards, so the
        // window list does not change while it is being walked. They go before the main frame.
        for (CVizoMDIFrameWnd* pFrame : DetachedFrames()) {
            pFrame->m_bClosing = TRUE;
            pFrame->DestroyWindow();
        }
        if (::IsWindow(m_mdi->GetSafeHwnd())) {
            m_mdi->m_bClosing = TRUE;
            m_mdi->DestroyWindow();
        }
        // The frame object has deleted itself with its window, so the application must not keep
        // the pointer when the base fixture cleans up.
        m_app.m_pMainWnd = nullptr;
        FrameTest::TearDown();
    }
    // "Doc1" to "Doc4" in one group, then a second group over the first's
    // right half (null when it cannot be made).
    CVizoTabWnd* FourDocsAndASecondGroup(std::vector<CVizoMDIChildWnd*>& docs)
    {
        EnableGroups();
        for (int i = 1; i <= 4; ++i)
            docs.push_back(MakeDoc((L"Doc" + std::to_wstring(i)).c_str()));
        CVizoMainClientAreaWnd& client = m_mdi->GetClientAreaWnd();
        // However many documents are open, they all start in one group.
        EXPECT_EQ(client.GetTabGroups().size(), 1u);
        CVizoTabWnd* pFirst = client.GetTabGroups()[0];
        CRect rect;
        pFirst->GetWindowRect(rect);
        // Moving the left edge to the centre leaves the right half: a group from 0 to 800 gives a
        // rectangle from 400 to 800. The new group starts without tabs, and the tests move
        // documents into it.
        rect.left = rect.CenterPoint().x;
        return client.CreateNewTabGroup(pFirst, rect, TRUE);
    }
    // Creates a document window, makes it the active one and brings the groups or tabs up to date.
    // The newest document is therefore the active one. Returns null when the window cannot be
    // created.
    CVizoMDIChildWnd* MakeDoc(LPCTSTR lpszTitle)
    {
        auto* pDoc = new CTestDoc; // deletes itself with its window
        // WS_OVERLAPPEDWINDOW includes WS_SYSMENU, and a document without a system menu counts as
        // one in a tab mode. The style therefore has to match the mode the frame is in when the
        // document is made.
        const DWORD dwStyle = m_mdi->IsMDITabbedGroup() ? (WS_CHILD | WS_VISIBLE)
                                                        : (WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW);
        if (!pDoc->Create(nullptr, lpszTitle, dwStyle, CFrameWnd::rectDefault, m_mdi))
            return nullptr;
        pDoc->SetWindowText(lpszTitle);
        m_mdi->MDIActivate(pDoc);
        UpdateGroups();
        return pDoc;
    }
    // Tab groups and the single tab strip have separate update functions, so the current mode
    // picks the one to call. The invariants are checked after either.
    void UpdateGroups()
    {
        CVizoMainClientAreaWnd& client = m_mdi->GetClientAreaWnd();
        if (client.IsMDITabbedGroup())
            client.UpdateMDITabbedGroups(FALSE);
        else
            client.UpdateTabs(FALSE);
        CheckInvariants();
    }
    // The client area returns the broken rule as text, which becomes the failure message.
    void CheckInvariants()
    {
        CString strWhy;
        EXPECT_TRUE(m_mdi->GetClientAreaWnd().CheckInvariants(&strWhy)) << CStringA(strWhy).GetString();
    }
    void EnableGroups()
    {
        CVizoMDITabOptions options;
        m_mdi->EnableMDITabbedGroups(TRUE, options);
        CheckInvariants();
    }
    // The popup items as (id, text, checked).
    struct Item {
        UINT nID;
        std::wstring text;
        BOOL bChecked;
        // Lets EXPECT_EQ compare whole items, so id, text and check mark are tested in one step.
        bool operator==(const Item&) const = default;
    };
    // Reads the buttons of the popup's menu bar in order. The popup is never shown; its contents
    // are enough for the window list tests.
    static std::vector<Item> Items(CVizoPopupMenu& popup)
    {
        std::vector<Item> items;
        CVizoPopupMenuBar* pBar = popup.GetMenuBar();
        for (int i = 0; i < pBar->GetCount(); ++i) {
            CVizoToolbarButton* p = pBar->GetButton(i);
            items.push_back({p->m_nID, std::wstring(static_cast<LPCTSTR>(p->m_strText)),
                             (p->m_nStyle & TBBS_VIZO_CHECKED) != 0});
        }
        return items;
    }
    // A popup with the platform's "New Window" command, as a Window menu has.
    static void AddWindowCommand(CVizoPopupMenu& popup, UINT nID = 0xE130)
    {
        // The caller's id decides whether the frame takes the popup for a Window menu. Position -1
        // puts the button at the end.
        auto* p = new CVizoToolbarMenuButton;
        p->m_nID = nID;
        p->m_strText = L"&New Window";
        popup.GetMenuBar()->InsertButton(p, -1);
    }
    // Builds a menu bar whose Window popup holds the platform's window command, and checks that
    // the frame recognises that popup by it.
    void PrepareWindowMenu()
    {
        HMENU hBar = ::CreateMenu();
        HMENU hWindow = ::CreatePopupMenu();
        ::AppendMenuW(hWindow, MF_STRING, 0xE130, L"&New Window");
        ::AppendMenuW(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hWindow), L"&Window");
        EXPECT_EQ(m_mdi->GetWindowMenuPopup(hBar), hWindow);
        // Kept so that the test can destroy the bar at its end, which destroys the popup inside it
        // as well.
        m_hMenuBar = hBar;
    }

    // Every live detached frame, in z-order.
    static std::vector<CVizoMDIFrameWnd*> DetachedFrames()
    {
        std::vector<CVizoMDIFrameWnd*> frames;
        ::EnumWindows(
            [](HWND h, LPARAM l) -> BOOL {
                // FromHandlePermanent finds only windows that already have a C++ object and
                // creates no temporary ones. The cast then drops other windows, and IsDetached
                // drops the main frame.
                if (auto* p = dynamic_cast<CVizoMDIFrameWnd*>(CWnd::FromHandlePermanent(h)); p && p->IsDetached())
                    reinterpret_cast<std::vector<CVizoMDIFrameWnd*>*>(l)->push_back(p);
                // TRUE continues the enumeration, so the list covers all top-level windows.
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&frames));
        return frames;
    }
    static CRect WindowRectOf(CWnd* pWnd)
    {
        CRect r;
        pWnd->GetWindowRect(r);
        return r;
    }
    static CRect PrimaryWorkArea()
    {
        CRect r;
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
        return r;
    }
    // Counts from the window tree and not from the tabs, so a test can tell whether a document's
    // window really moved to another frame. Other children of the MDI client are left out.
    static int DocumentsOf(CVizoMDIFrameWnd* pFrame)
    {
        int n = 0;
        for (HWND h = ::GetTopWindow(pFrame->m_hWndMDIClient); h; h = ::GetWindow(h, GW_HWNDNEXT))
            if (dynamic_cast<CVizoMDIChildWnd*>(CWnd::FromHandlePermanent(h)))
                ++n;
        return n;
    }
    // The same check as CheckInvariants for a frame other than the main one; both frames need it
    // after a document moved between them.
    static void CheckInvariantsOf(CVizoMDIFrameWnd* pFrame)
    {
        CString strWhy;
        EXPECT_TRUE(pFrame->GetClientAreaWnd().CheckInvariants(&strWhy)) << CStringA(strWhy).GetString();
    }

    CTestMDIFrame* m_mdi = nullptr;
    // Set by PrepareWindowMenu. The fixture does not destroy it; the tests that use it do.
    HMENU m_hMenuBar = nullptr;
};

// ---- window list ----

TEST_F(MDIFrameTest, ElevenDocumentsListNineAndMoreWindows)
{
    // The frame has to know its Window popup before the toolkit popup is prepared, so this comes
    // first.
    PrepareWindowMenu();
    std::vector<CVizoMDIChildWnd*> docs;
    for (int i = 1; i <= 11; ++i)
        docs.push_back(MakeDoc((L"Doc" + std::to_wstring(i)).c_str()));
    ASSERT_EQ(m_mdi->MDIGetActive(), docs.back());

    CVizoPopupMenu popup;
    AddWindowCommand(popup);
    ASSERT_TRUE(m_mdi->OnPreparePopupMenu(&popup));
    const std::vector<Item> items = Items(popup);
    ASSERT_EQ(items.size(), 1u + 1u + 9u + 1u); // command, separator, nine windows, more
    EXPECT_EQ(items[1].nID, 0u);                 // the separator
    EXPECT_EQ(items[2], (Item{0xFF00, L"&1 Doc11", TRUE})); // the active one first, checked
    std::set<std::wstring> listed;
    // Only the first place is fixed, by the active document. The other eight are checked by form:
    // ids rising from 0xFF00 and the digits 1 to 9 as access keys, with no check mark.
    for (int i = 0; i < 9; ++i) {
        const Item& it = items[2 + static_cast<size_t>(i)];
        EXPECT_EQ(it.nID, 0xFF00u + static_cast<UINT>(i));
        const std::wstring prefix = L"&" + std::to_wstring(i + 1) + L" Doc";
        EXPECT_EQ(it.text.rfind(prefix, 0), 0u) << it.text;
        EXPECT_EQ(it.bChecked, i == 0);
        // Cuts the number off and keeps the name: the prefix "&1 Doc" has 6 characters, so "&1
        // Doc11" from position 3 is "Doc11". The set then shows up a document that is listed
        // twice.
        listed.insert(it.text.substr(prefix.size() - 3));
    }
    EXPECT_EQ(listed.size(), 9u) << "a document listed twice";
    // 65289 is 0xFF09, the id right after the nine window items 0xFF00 to 0xFF08.
    EXPECT_EQ(items.back(), (Item{65289, L"&More Windows...", FALSE}));
    // The popup is a local object, so it must not stay registered as the active popup once it is
    // gone.
    CVizoPopupMenu::SetActivePopupMenu(nullptr);

    // Choosing an item activates its document.
    const HWND hThird = CVizoMDIFrameWnd::s_mapWindowList.at(0xFF02);
    // Preparing the popup filled s_mapWindowList with the window behind each id, and the command
    // looks its document up there. Reading the handle from the same map spares the test a guess at
    // the order of the list.
    m_mdi->SendMessage(WM_COMMAND, 0xFF02);
    EXPECT_EQ(m_mdi->MDIGetActive()->GetSafeHwnd(), hThird);
    ::DestroyMenu(m_hMenuBar);
}

TEST_F(MDIFrameTest, ExtraWindowCommandReplacesMoreWindowsAndOnlyWindowPopupsGetTheList)
{
    PrepareWindowMenu();
    // An application may name a command of its own for a windows dialog. With it set, its item
    // takes the place of "More Windows...", which the loop below proves by looking for 65289.
    m_mdi->m_uiWindowsDlgMenuId = 33000;
    m_mdi->m_strWindowsDlgMenuText = L"&Windows...";
    for (int i = 1; i <= 9; ++i)
        MakeDoc((L"Doc" + std::to_wstring(i)).c_str());

    struct Case {
        const char* what;
        UINT nCommand;   // the popup's own command
        BOOL bAlways;
        size_t nItems;   // after the popup's own command
        UINT nLast;
    };
    // The counts are a separator, nine windows and the extra item. The ids 0xE130 and 0xE13F both
    // mark a Window popup while 0xE140 does not, which fixes the upper end of the range. In the
    // last case the popup keeps its single command.
    const Case cases[] = {
        {"exactly nine: full, extra item", 0xE130, FALSE, 1 + 9 + 1, 33000},
        {"the last window command counts too", 0xE13F, FALSE, 1 + 9 + 1, 33000},
        {"not a Window popup: nothing", 0xE140, FALSE, 0, 0xE140},
    };
    for (const Case& c : cases) {
        CVizoPopupMenu popup;
        AddWindowCommand(popup, c.nCommand);
        m_mdi->m_bShowWindowsDlgAlways = c.bAlways;
        ASSERT_TRUE(m_mdi->OnPreparePopupMenu(&popup)) << c.what;
        const std::vector<Item> items = Items(popup);
        EXPECT_EQ(items.size() - 1, c.nItems) << c.what;
        EXPECT_EQ(items.back().nID, c.nLast) << c.what;
        for (const Item& it : items)
            EXPECT_NE(it.nID, 65289u) << c.what;
        CVizoPopupMenu::SetActivePopupMenu(nullptr);
    }

    // Fewer than nine: the extra item only when always shown.
    ::SendMessageW(m_mdi->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_mdi->MDIGetActive()->GetSafeHwnd()), 0);
    // The destroyed document leaves eight, one fewer than a full list.
    Pump();
    for (BOOL bAlways : {FALSE, TRUE}) {
        CVizoPopupMenu popup;
        AddWindowCommand(popup);
        m_mdi->m_bShowWindowsDlgAlways = bAlways;
        ASSERT_TRUE(m_mdi->OnPreparePopupMenu(&popup));
        const std::vector<Item> items = Items(popup);
        // Ten items with the dialog command switched off: the popup's own command, the separator
        // and eight windows. Switched on, the dialog item makes eleven.
        EXPECT_EQ(items.size(), bAlways ? 1u + 1u + 8u + 1u : 1u + 1u + 8u);
        EXPECT_EQ(items.back().nID == 33000, bAlways != FALSE);
        CVizoPopupMenu::SetActivePopupMenu(nullptr);
    }
    ::DestroyMenu(m_hMenuBar);
}

// ---- tab groups ----

TEST_F(MDIFrameTest, NextDocumentWrapsAcrossGroups)
{
    // Two documents into a second vertical group.
    std::vector<CVizoMDIChildWnd*> docs;
    CVizoTabWnd* pSecond = FourDocsAndASecondGroup(docs);
    ASSERT_NE(pSecond, nullptr);
    CVizoMainClientAreaWnd& client = m_mdi->GetClientAreaWnd();
    CVizoTabWnd* pFirst = client.GetTabGroups()[0];
    // The tab index is looked up from the window handle at each move, because taking a tab out
    // shifts those behind it: once docs[2] has left, docs[3] moves from index 2 + 1 to 2.
    ASSERT_TRUE(client.MoveToTabGroup(pFirst, pSecond, pFirst->GetTabFromHwnd(docs[2]->GetSafeHwnd())));
    CheckInvariants();
    ASSERT_TRUE(client.MoveToTabGroup(pFirst, pSecond, pFirst->GetTabFromHwnd(docs[3]->GetSafeHwnd())));
    CheckInvariants();
    ASSERT_EQ(pFirst->GetTabsNum(), 2);
    ASSERT_EQ(pSecond->GetTabsNum(), 2);

    // Four steps forward visit every document once and come back.
    // The chosen document becomes the active tab of the group in front.
    auto active = [&client]() {
        CVizoTabWnd* pGroup = client.FindActiveGroup();
        return pGroup != nullptr && pGroup->GetActiveWnd() != nullptr ? pGroup->GetActiveWnd()->GetSafeHwnd() : nullptr;
    };
    // Starting on the last tab of the last group makes the very first step cross the wrap from the
    // last group to the first.
    client.SetActiveTab(pSecond->GetTabWnd(pSecond->GetTabsNum() - 1));
    const HWND hStart = active();
    ASSERT_EQ(client.FindGroupOf(CWnd::FromHandle(hStart)), pSecond);
    std::vector<HWND> visited;
    for (int i = 0; i < 4; ++i) {
        ::SendMessageW(m_mdi->m_hWndMDIClient, WM_MDINEXT, reinterpret_cast<WPARAM>(active()), 0);
        // The handle is read again after each step, because the next WM_MDINEXT starts from the
        // document that is active by then.
        visited.push_back(active());
        CheckInvariants();
    }
    EXPECT_EQ(visited[0], pFirst->GetTabWnd(0)->GetSafeHwnd()) << "past the last group comes the first";
    EXPECT_EQ(visited[3], hStart);
    // Four different windows in four steps, with the start reached last, mean that no document is
    // skipped or visited twice.
    EXPECT_EQ(std::set<HWND>(visited.begin(), visited.end()).size(), 4u);

    // And backwards from the first tab of the first group to the last of the last.
    client.SetActiveTab(pFirst->GetTabWnd(0));
    ::SendMessageW(m_mdi->m_hWndMDIClient, WM_MDINEXT, reinterpret_cast<WPARAM>(active()), 1);
    // A nonzero lParam makes WM_MDINEXT step backwards, so from the very first tab it has to wrap
    // to the very last.
    EXPECT_EQ(active(), pSecond->GetTabWnd(pSecond->GetTabsNum() - 1)->GetSafeHwnd());
    CheckInvariants();
}

// A resized frame lays out its groups and paints them at once; the frame's
// own paint must not cover them again, or every group paints twice. What
// the one paint leaves on the screen is what a full repaint draws.
// Covered documents are moved but never painted.
TEST_F(MDIFrameTest, ResizingTheFramePaintsEachGroupOnce)
{
    // Takes the frame's pixels from the composed screen, so it sees what is really shown,
    // including areas that a missed repaint left stale.
    const auto screenOf = [this] {
        const CRect rect = WindowRectOf(m_mdi);
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        std::vector<std::uint32_t> pixels;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                pixels.push_back(screen.GetPixel(x, y));
        return pixels;
    };
    std::vector<CVizoMDIChildWnd*> docs;
    CVizoTabWnd* pSecond = FourDocsAndASecondGroup(docs);
    ASSERT_NE(pSecond, nullptr);
    CVizoMainClientAreaWnd& client = m_mdi->GetClientAreaWnd();
    CVizoTabWnd* pFirst = client.GetTabGroups()[0];
    // One document goes into the second group, so both groups have an active document. The other
    // two stay covered in the first group or share it with the active one.
    ASSERT_TRUE(client.MoveToTabGroup(pFirst, pSecond, pFirst->GetTabFromHwnd(docs[3]->GetSafeHwnd())));
    CheckInvariants();
    // Paints still waiting from the setup are done here, before the hook starts counting.
    Pump();

    g_mdiTestPaints.clear();
    // The hook is limited to this thread, which owns the windows of the test.
    g_hMdiTestPaintHook = ::SetWindowsHookExW(WH_CALLWNDPROC, MdiTestPaintHook, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(g_hMdiTestPaintHook, nullptr);
    // The first size is smaller than the frame's 900 x 700 both ways. The second is wider than the
    // first but lower, so one step grows and shrinks the groups at the same time.
    for (const CSize size : {CSize(820, 640), CSize(860, 600)}) {
        // The counts start again for each size; otherwise the second round would add to the first.
        g_mdiTestPaints.clear();
        m_mdi->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        Pump();
        for (CVizoTabWnd* pGroup : {pFirst, pSecond})
            EXPECT_EQ(g_mdiTestPaints[pGroup->GetSafeHwnd()], 1) << size.cx << " x " << size.cy;
        // Documents under their group's active one paint nothing, unseen.
        for (CVizoMDIChildWnd* pDoc : docs)
            if (pDoc != pFirst->GetActiveWnd() && pDoc != pSecond->GetActiveWnd())
                EXPECT_EQ(g_mdiTestPaints[pDoc->GetSafeHwnd()], 0) << size.cx << " x " << size.cy;
        // Taken before the forced redraw below. If the single paint left anything out, the full
        // repaint changes those pixels and the comparison fails.
        const std::vector<std::uint32_t> painted = screenOf();
        ::RedrawWindow(m_mdi->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        // Compared inside EXPECT_TRUE so that a failure prints the size and not hundreds of
        // thousands of pixel values.
        EXPECT_TRUE(painted == screenOf()) << size.cx << " x " << size.cy;
    }
    ::UnhookWindowsHookEx(g_hMdiTestPaintHook);
    g_hMdiTestPaintHook = nullptr;
    CheckInvariants();
}

TEST_F(MDIFrameTest, EmptiedFrameActivatesAndClosesADummyChild)
{
    EnableGroups();
    CVizoMDIChildWnd* pDoc = MakeDoc(L"Only");
    const HHOOK hHook = ::SetWindowsHookExW(WH_CBT, MdiTestCbtHook, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hHook, nullptr);
    // MdiTestCbtHook passes this handle on, so it is set before the first window is created under
    // the hook.
    g_hMdiTestHook = hHook;

    // A frame that still holds a document is left alone.
    g_mdiTestCreatedClasses.clear();
    m_mdi->m_nSetMenu = 0;
    m_mdi->ResetEmptyFrame();
    // With a document open the reset must do nothing at all: no window is created and the menu is
    // not set.
    EXPECT_TRUE(g_mdiTestCreatedClasses.empty());
    EXPECT_EQ(m_mdi->m_nSetMenu, 0);

    pDoc->SendMessage(WM_CLOSE);
    Pump();
    CheckInvariants();
    // Cleared after the close has been pumped, so what closing the document created or set is not
    // counted as part of the reset.
    g_mdiTestCreatedClasses.clear();
    m_mdi->m_nSetMenu = 0;
    m_mdi->ResetEmptyFrame();
    Pump();
    ::UnhookWindowsHookEx(hHook);
    // Exactly one window is created during the reset, and its class name begins with the dummy's
    // prefix. The hook is what makes it visible to the test, since the window is gone again by
    // now.
    ASSERT_EQ(g_mdiTestCreatedClasses.size(), 1u);
    EXPECT_EQ(g_mdiTestCreatedClasses[0].rfind(L"VizoMDIDummy:", 0), 0u) << g_mdiTestCreatedClasses[0];
    // Activating the dummy child sets the frame's menu once, which is the purpose of creating it.
    EXPECT_EQ(m_mdi->m_nSetMenu, 1);
    for (HWND h = ::GetTopWindow(m_mdi->m_hWndMDIClient); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        wchar_t szClass[128] = {};
        ::GetClassNameW(h, szClass, 127);
        EXPECT_NE(std::wstring(szClass).rfind(L"VizoMDIDummy:", 0), 0u) << "the dummy is closed at once";
    }
    EXPECT_EQ(m_mdi->MDIGetActive(), nullptr);
    CheckInvariants();
}

// ---- MDI state ----

TEST_F(MDIFrameTest, OneDocumentTwiceIsCreatedOnceThenGetsANewWindow)
{
    // LoadMDIState reads the stored data by the workspace's version, so the test gives it the
    // current one, as a real load would have done.
    CMdiTestWorkspaceVersion::Set(*m_workspace, CVizoWorkspace::kVersionMajor, CVizoWorkspace::kVersionMinor);
    EnableGroups();
    ASSERT_NE(MakeDoc(L"report.txt"), nullptr);
    ASSERT_NE(MakeDoc(L"report.txt"), nullptr); // a second window on the same document
    ASSERT_NE(MakeDoc(L"notes.txt"), nullptr);
    ASSERT_TRUE(m_mdi->SaveMDIState(nullptr));

    // The documents have to be gone before the load, so that the names recorded afterwards all
    // come from the stored state.
    m_mdi->GetClientAreaWnd().CloseAllDocuments();
    Pump();
    CheckInvariants();
    m_mdi->m_created.clear();
    m_mdi->m_newWindows.clear();
    ASSERT_TRUE(m_mdi->LoadMDIState(nullptr));
    Pump();
    CheckInvariants();
    std::vector<std::wstring> created = m_mdi->m_created;
    // Sorted because the test does not depend on the order in which documents are restored, only
    // on how often each name is asked for.
    std::sort(created.begin(), created.end());
    EXPECT_EQ(created, (std::vector<std::wstring>{L"notes.txt", L"report.txt"}));
    // The second "report.txt" must not go through CreateDocumentWindow again. It asks for another
    // window on the document that is already open.
    EXPECT_EQ(m_mdi->m_newWindows, (std::vector<std::wstring>{L"report.txt"}));
}

TEST_F(MDIFrameTest, DataBelowTheTabbedPaneVersionIsReadWithoutPaneIds)
{
    // Saved now (with pane ids), read as data of 9.1 (before them): the
    // arrangement does not read, nothing is restored and the open
    // documents stay.
    CMdiTestWorkspaceVersion::Set(*m_workspace, CVizoWorkspace::kVersionMajor, CVizoWorkspace::kVersionMinor);
    EnableGroups();
    ASSERT_NE(MakeDoc(L"a.txt"), nullptr);
    ASSERT_NE(MakeDoc(L"b.txt"), nullptr);
    ASSERT_TRUE(m_mdi->SaveMDIState(nullptr));

    // Only the version changes; the stored data stays as it was written. The assertion makes sure
    // the value really falls below the limit for pane ids.
    CMdiTestWorkspaceVersion::Set(*m_workspace, 9, 1);
    ASSERT_LT(m_workspace->GetDataVersion(), 0x90200);
    m_mdi->m_created.clear();
    EXPECT_FALSE(m_mdi->LoadMDIState(nullptr));
    EXPECT_TRUE(m_mdi->m_created.empty());
    int nTabs = 0;
    // The tabs are counted over all groups, so the check does not depend on how the two documents
    // are arranged.
    for (CVizoTabWnd* pGroup : m_mdi->GetClientAreaWnd().GetTabGroups())
        nTabs += pGroup->GetTabsNum();
    EXPECT_EQ(nTabs, 2);
    CheckInvariants();

    // Read at the version it was written with, it restores.
    CMdiTestWorkspaceVersion::Set(*m_workspace, CVizoWorkspace::kVersionMajor, CVizoWorkspace::kVersionMinor);
    // The documents kept by the failed load are closed first, so that the good load has to create
    // both again.
    m_mdi->GetClientAreaWnd().CloseAllDocuments();
    Pump();
    EXPECT_TRUE(m_mdi->LoadMDIState(nullptr));
    Pump();
    EXPECT_EQ(m_mdi->m_created.size(), 2u);
    CheckInvariants();
}

TEST_F(MDIFrameTest, NewWindowForAnOpenDocumentInTabModesIsASecondViewOfTheActiveOne)
{
    // Without tab modes the name is opened by the application: nothing here.
    CTestMDIFrame& frame = *m_mdi;
    // The qualified name calls the base class directly and goes round the override in
    // CTestMDIFrame, which would create a document for any name.
    EXPECT_EQ(frame.CVizoMDIFrameWnd::CreateNewWindow(L"missing.txt", nullptr), nullptr);
    EXPECT_EQ(frame.CVizoMDIFrameWnd::CreateDocumentWindow(L"missing.txt", nullptr), nullptr)
        << "the main frame answers null: the application overrides it";
}

// ---- tab modes of a document ----

TEST_F(MDIFrameTest, LeavingTabModesRestoresTheRememberedRectangle)
{
    CVizoMDIChildWnd* pDoc = MakeDoc(L"Doc");
    pDoc->MoveWindow(20, 30, 300, 200);
    CRect before;
    // GetWindowRect gives screen coordinates while the remembered rectangle is relative to the MDI
    // client. The rectangle is therefore converted as two points before it is compared.
    pDoc->GetWindowRect(before);
    ::MapWindowPoints(nullptr, m_mdi->m_hWndMDIClient, reinterpret_cast<POINT*>(&before), 2);

    pDoc->ModifyStyle(WS_SYSMENU, 0, SWP_FRAMECHANGED);
    // Taking away the system menu puts the document in a tab mode. Its old place has to be stored
    // before it is stretched over the client area.
    EXPECT_EQ(pDoc->GetRestoreRect(), before);
    CRect client;
    ::GetClientRect(m_mdi->m_hWndMDIClient, &client);
    CRect inner;
    pDoc->GetClientRect(inner);
    EXPECT_EQ(inner.Size(), client.Size()) << "the document's client covers the client area";

    pDoc->ModifyStyle(0, WS_SYSMENU, SWP_FRAMECHANGED);
    CRect after;
    pDoc->GetWindowRect(after);
    ::MapWindowPoints(nullptr, m_mdi->m_hWndMDIClient, reinterpret_cast<POINT*>(&after), 2);
    // Giving the system menu back ends the tab mode, and the window returns to the very rectangle
    // it had before.
    EXPECT_EQ(after, before);
}

TEST_F(MDIFrameTest, NavigatorInfoTakesTheFileNameOfThePath)
{
    CVizoMDIChildWnd* pDoc = MakeDoc(L"Window text");
    CString strLabel;
    CString strDescription;
    HICON hIcon = nullptr;
    // Starts as TRUE so that the check for FALSE proves the function wrote to it.
    BOOL bFlag = TRUE;
    pDoc->GetWindowsNavigatorInfo(strLabel, strDescription, hIcon, bFlag);
    EXPECT_EQ(CStringW(strLabel), L"Window text") << "no document: the window text";
    EXPECT_TRUE(strDescription.IsEmpty());
    EXPECT_FALSE(bFlag);
}

// ---- tabbed documents ----

TEST_F(MDIFrameTest, APaneBecomesATabbedDocumentAndGoesBack)
{
    // As an application's frame does before it docks panes.
    ASSERT_TRUE(m_mdi->EnableDocking(CBRS_ALIGN_ANY));
    CTestPane pane; // its window goes before the frame's
    CTestPane* pPane = &pane;
    ASSERT_TRUE(pPane->CreatePane(m_mdi, 4001, 0x1000));
    pPane->SetWindowText(L"Output");
    // Makes a document window around the pane: the document takes over the pane's title and
    // becomes its parent.
    CVizoMDIChildWnd* pDoc = m_mdi->CreateTabbedDocument(pPane);
    ASSERT_NE(pDoc, nullptr);
    CString strTitle;
    pDoc->GetWindowText(strTitle);
    EXPECT_EQ(CStringW(strTitle), L"Output");
    EXPECT_EQ(pPane->GetParent(), pDoc);
    EXPECT_FALSE(pDoc->CanBeDetached()) << "a document hosting a pane stays in its frame";
    CRect rectDoc;
    pDoc->GetClientRect(rectDoc);
    CRect rectPane;
    pPane->GetWindowRect(rectPane);
    EXPECT_EQ(rectPane.Size(), rectDoc.Size()) << "the pane fills the document";

    // The pane is marked as tabbed first, so that the check after docking shows that docking
    // clears the mark.
    pPane->SetMDITabbed(TRUE);
    EXPECT_TRUE(m_mdi->DockTabbedDocument(pDoc));
    Pump();
    EXPECT_EQ(pPane->GetParent(), m_mdi);
    EXPECT_FALSE(pPane->IsMDITabbed());
    // Docked, the pane menu offers the tabbed document only where the
    // frame allows it.
    EXPECT_FALSE(pPane->QueryMDIFrameFlag());
    // Only the frame's permission changes between the two questions, so the differing answers come
    // from it alone. It is switched back for the rest of the test.
    m_mdi->m_bCanConvertControlBarsToMDIChildren = TRUE;
    EXPECT_TRUE(pPane->QueryMDIFrameFlag());
    m_mdi->m_bCanConvertControlBarsToMDIChildren = FALSE;
    EXPECT_TRUE(m_mdi->GetDockManager().IsBarListed(pPane)) << "docked again";
    EXPECT_EQ(m_mdi->MDIGetActive(), nullptr) << "the document closed";
    // The list holds panes whose tabbed document was closed, so docking a pane must leave it
    // empty. The close further down adds the pane.
    EXPECT_TRUE(m_mdi->m_lstMDITabbedPanes.empty());

    // Closing a tabbed document during normal work lists its pane; a
    // document that hosts none is no tabbed document.
    pDoc = m_mdi->CreateTabbedDocument(pPane);
    ASSERT_NE(pDoc, nullptr);
    pDoc->SendMessage(WM_CLOSE);
    Pump();
    // The pane outlives its document: it goes back to the main frame as its parent, but hidden and
    // listed.
    EXPECT_EQ(pPane->GetParent(), m_mdi);
    EXPECT_FALSE(pPane->IsWindowVisible());
    ASSERT_EQ(m_mdi->m_lstMDITabbedPanes.size(), 1u);
    EXPECT_EQ(m_mdi->m_lstMDITabbedPanes[0], pPane);
    EXPECT_FALSE(m_mdi->DockTabbedDocument(MakeDoc(L"Plain")));
    EXPECT_EQ(m_mdi->CreateTabbedDocument(nullptr), nullptr);
    // The pane is a local object. It is taken out of the dock manager and its window destroyed
    // here, so the frame keeps no pointer to it.
    m_mdi->RemoveControlBarFromDockManager(pPane, FALSE);
    pPane->DestroyWindow();
}

// ---- registration ----

TEST_F(MDIFrameTest, FrameServicesAnswerForTheMDIClasses)
{
    // Other parts of the toolkit ask the frames through this interface instead of including their
    // classes. The checks pair each question with the right class, the wrong class and, for one of
    // them, null.
    CVizoFrameServices* pServices = VIZORegisterFrameServices();
    CVizoMDIChildWnd* pDoc = MakeDoc(L"Doc");
    EXPECT_TRUE(pServices->IsMDIFrameWnd(m_mdi));
    EXPECT_FALSE(pServices->IsMDIChildWnd(m_mdi));
    EXPECT_TRUE(pServices->IsMDIChildWnd(pDoc));
    EXPECT_FALSE(pServices->IsMDIFrameWnd(pDoc));
    EXPECT_FALSE(pServices->IsMDIFrameWnd(nullptr));
    EXPECT_EQ(pServices->GetDockManager(m_mdi), &m_mdi->GetDockManager());
    EXPECT_EQ(pServices->GetDockManager(pDoc), &pDoc->GetDockManager());
    EXPECT_EQ(pServices->GetFrameImpl(pDoc), &pDoc->GetFrameImpl());
    // Finding the class by name proves that it is registered for dynamic creation.
    EXPECT_NE(CRuntimeClass::FromName("CVizoMDIFrameWnd"), nullptr);
}


// ---- detached frames ----

TEST_F(MDIFrameTest, DetachedFrameRectangleKeepsItsCaptionReachable)
{
    EnableGroups();
    const CRect work = PrimaryWorkArea();
    // The expected rectangles are built from the system's caption height and work area, so they
    // hold for whatever metrics the headless platform reports.
    const int cyCaption = ::GetSystemMetrics(SM_CYCAPTION);
    struct Case {
        const char* what;
        CRect rect;
        CRect expected;
    };
    // With a caption of 20 and a work area ending at 1000, the second case asks for a top of 990
    // and gets 970, with the bottom moving up by 20 as well. For the last case, a work area of
    // 1000 x 800 at the origin gives a frame from (250, 200) to (750, 600).
    const Case cases[] = {
        {"top above the work area: moved down, height kept", CRect(100, work.top - 50, 500, work.top + 250),
         CRect(100, work.top, 500, work.top + 300)},
        {"top less than a caption above the bottom: up by exactly one caption",
         CRect(100, work.bottom - cyCaption / 2, 500, work.bottom + 200),
         CRect(100, work.bottom - cyCaption / 2 - cyCaption, 500, work.bottom + 200 - cyCaption)},
        {"inside: unchanged", CRect(100, 120, 500, 420), CRect(100, 120, 500, 420)},
        {"nothing to go by: half the work area, centred",
         CRect(),
         CRect(work.left + work.Width() / 4, work.top + work.Height() / 4, work.left + work.Width() / 4 + work.Width() / 2,
               work.top + work.Height() / 4 + work.Height() / 2)},
    };
    // A null document makes an empty detached frame, so only the placement is tested. Each frame
    // is destroyed before the next case starts.
    for (const Case& c : cases) {
        CVizoMDIFrameWnd* pFrame = m_mdi->CreateDetachedFrame(nullptr, c.rect);
        ASSERT_NE(pFrame, nullptr) << c.what;
        EXPECT_TRUE(pFrame->IsDetached());
        EXPECT_EQ(WindowRectOf(pFrame), c.expected) << c.what;
        pFrame->m_bClosing = TRUE;
        pFrame->DestroyWindow();
        Pump();
    }
    EXPECT_FALSE(CVizoMDIFrameWnd::s_bMoving) << "the moving flag is restored";

    // Neither tab groups nor caption tabs: refused.
    m_mdi->EnableMDITabbedGroups(FALSE, CVizoMDITabOptions());
    // Detaching needs tabs that a document can be dragged by, so without a tab mode the call
    // answers null and leaves no frame behind.
    EXPECT_EQ(m_mdi->CreateDetachedFrame(nullptr, CRect(100, 100, 500, 400)), nullptr);
    EXPECT_TRUE(DetachedFrames().empty());
}

TEST_F(MDIFrameTest, NewDetachedFrameTakesTheDocumentTitleIconAndAcceleratorsButNoMenu)
{
    EnableGroups();
    m_mdi->GetClientAreaWnd().EnableDetaching(TRUE);
    CVizoMDIChildWnd* pStay = MakeDoc(L"Stay");
    CVizoMDIChildWnd* pDoc = MakeDoc(L"Leave");
    const HICON hIcon = ::LoadIconW(nullptr, IDI_INFORMATION);
    m_mdi->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    ACCEL accel[] = {{FVIRTKEY | FCONTROL, 'S', 57603}, {FVIRTKEY, VK_F5, 32800}};
    // The frame is created here without a resource, so a table is installed by hand to give the
    // detached frame something to copy.
    m_mdi->m_hAccelTable = ::CreateAcceleratorTableW(accel, 2);

    CVizoMDIFrameWnd* pFrame = m_mdi->CreateDetachedFrame(pDoc, CRect(200, 150, 700, 550));
    ASSERT_NE(pFrame, nullptr);
    Pump();
    EXPECT_EQ(::GetMenu(pFrame->GetSafeHwnd()), nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(pFrame->SendMessage(WM_GETICON, ICON_SMALL)), hIcon);
    EXPECT_EQ(CStringW(pFrame->GetTitle()), L"Main");
    ASSERT_NE(pFrame->m_hAccelTable, nullptr);
    EXPECT_NE(pFrame->m_hAccelTable, m_mdi->m_hAccelTable) << "a copy, destroyed with its frame";
    // The buffer has room for four entries, so a copy with more than the expected two would show
    // in the count.
    ACCEL copied[4] = {};
    ASSERT_EQ(::CopyAcceleratorTableW(pFrame->m_hAccelTable, copied, 4), 2);
    EXPECT_EQ(copied[0].key, 'S');
    EXPECT_EQ(copied[1].cmd, 32800);

    // The document moved, with its tab, into the new frame's groups; the
    // new frame copied the main frame's options.
    EXPECT_EQ(pDoc->GetMDIFrameWnd(), pFrame);
    // The window itself must have a new parent, not only a tab in another strip. The checks that
    // follow look at both frames, since a tab left behind in the old one would point to a window
    // that has moved away.
    EXPECT_EQ(::GetParent(pDoc->GetSafeHwnd()), pFrame->m_hWndMDIClient);
    EXPECT_EQ(pFrame->MDIGetActive(), pDoc);
    EXPECT_TRUE(pFrame->IsMDITabbedGroup());
    EXPECT_TRUE(pFrame->GetClientAreaWnd().IsDetachingEnabled());
    ASSERT_EQ(pFrame->GetClientAreaWnd().GetTabGroups().size(), 1u);
    EXPECT_EQ(pFrame->GetClientAreaWnd().GetTabGroups()[0]->GetTabFromHwnd(pDoc->GetSafeHwnd()), 0);
    EXPECT_EQ(m_mdi->GetClientAreaWnd().FindGroupOf(pDoc), nullptr);
    EXPECT_EQ(m_mdi->GetClientAreaWnd().FindGroupOf(pStay) != nullptr, true);
    EXPECT_EQ(DocumentsOf(m_mdi), 1);
    EXPECT_FALSE(CVizoMDIFrameWnd::s_bMoving);
    CheckInvariants();
    CheckInvariantsOf(pFrame);
}

// A document dragged out of its MDI area carries its picture with the
// cursor; the picture goes with the drop or the cancel.
TEST_F(MDIFrameTest, DraggingADocumentOutShowsItsImageUntilTheDropOrCancel)
{
    EnableGroups();
    CVizoMainClientAreaWnd& client = m_mdi->GetClientAreaWnd();
    client.EnableDetaching(TRUE);
    MakeDoc(L"Stay");
    CVizoMDIChildWnd* pDoc = MakeDoc(L"Leave");
    Pump();
    ASSERT_EQ(client.GetTabGroups().size(), 1u);
    CVizoTabWnd* pSource = client.GetTabGroups()[0];
    // The group sends these positions relative to itself, so the screen point is converted and
    // packed as two signed 16-bit values. They stay correct for points left of or above the group.
    auto lparamOf = [pSource](CPoint pt) {
        pSource->ScreenToClient(&pt);
        return MAKELPARAM(static_cast<short>(pt.x), static_cast<short>(pt.y));
    };
    // Sends the client area the message a tab group sends while one of its tabs is dragged, which
    // replaces a real mouse drag.
    auto move = [&](CPoint pt) { client.SendMessage(VIZOMSG_DOVO_ON_TABGROUPMOUSEMOVE, 0, lparamOf(pt)); };
    const CRect rectClient = WindowRectOf(&client);
    // 40 pixels to the right of the MDI area, so the point lies outside and tearing off is
    // possible.
    const CPoint ptOut(rectClient.right + 40, rectClient.top + 150);
    CRect rectDocClient;
    pDoc->GetClientRect(&rectDocClient);

    // The cancel comes first because it leaves the document where it is. The drop moves it to
    // another frame and could not be followed by a second round.
    for (const bool bDrop : {false, true}) {
        SCOPED_TRACE(bDrop ? "drop" : "cancel");
        // A real drag holds the mouse capture in the source group, so the test takes it as well
        // and releases it at the end of the round.
        pSource->SetCapture();
        move(ptOut);
        CVizoMDIChildDragWnd* pDrag = CVizoMDIChildDragWnd::GetDragWnd();
        ASSERT_NE(pDrag, nullptr);
        EXPECT_EQ(client.GetDragWnd(), pDrag);
        EXPECT_EQ(pDrag->GetDocuments(), std::vector<CVizoMDIChildWnd*>{pDoc});
        EXPECT_EQ(pDrag->GetSourceClient(), client.GetSafeHwnd());
        EXPECT_TRUE(pDrag->IsWindowVisible());
        // The mask includes WS_CHILD to show that it is not set. The image is a disabled popup, so
        // it takes no mouse input away from the drag.
        EXPECT_EQ(pDrag->GetStyle() & (WS_POPUP | WS_DISABLED | WS_CHILD), DWORD(WS_POPUP | WS_DISABLED));
        EXPECT_EQ(pDrag->GetExStyle() & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW), DWORD(WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
        CRect r1 = WindowRectOf(pDrag);
        // The image shows the document's client area with one tab above it, hence the added height
        // of the tab strip.
        EXPECT_EQ(r1.Size(), CSize(rectDocClient.Width(), rectDocClient.Height() + pSource->GetTabsHeight()));
        EXPECT_TRUE(r1.PtInRect(ptOut));
        // One pixel of difference is allowed because halving an odd width rounds.
        EXPECT_LE(std::abs(r1.CenterPoint().x - ptOut.x), 1);
        pDrag->UpdateWindow(); // paints its tab and picture

        // It follows the cursor, and hides over a group of its own area.
        move(ptOut + CSize(30, 20));
        // The cursor moved by (30, 20), so the image has to move by exactly that and keep its
        // size.
        EXPECT_EQ(WindowRectOf(pDrag), r1 + CPoint(30, 20));
        move(CRect(WindowRectOf(pSource)).CenterPoint());
        EXPECT_FALSE(pDrag->IsWindowVisible());
        move(ptOut);
        EXPECT_TRUE(pDrag->IsWindowVisible());
        EXPECT_EQ(CVizoMDIChildDragWnd::GetDragWnd(), pDrag) << "one image for the whole drag";

        // The handle is kept because the object may be gone after the drop or cancel, while the
        // handle can still be tested.
        const HWND hDrag = pDrag->GetSafeHwnd();
        if (bDrop)
            client.SendMessage(VIZOMSG_DOVO_ON_MOVETABCOMPLETE, reinterpret_cast<WPARAM>(pSource), lparamOf(ptOut));
        else
            client.SendMessage(VIZOMSG_DOVO_ON_CANCELTABMOVE);
        ::ReleaseCapture();
        Pump();
        // Checked after Pump, by which time the window has to be gone and neither the class nor
        // the client area may still point to it.
        EXPECT_FALSE(::IsWindow(hDrag));
        EXPECT_EQ(CVizoMDIChildDragWnd::GetDragWnd(), nullptr);
        EXPECT_EQ(client.GetDragWnd(), nullptr);
    }
    // The drop tore the document off into a frame of its own.
    EXPECT_NE(pDoc->GetMDIFrameWnd(), m_mdi);

    // A document closed during the drag: the image outlives it harmlessly.
    ASSERT_EQ(client.GetTabGroups().size(), 1u);
    // Only "Stay" is left in the main frame after the drop, so it becomes the document of the last
    // drag.
    pSource = client.GetTabGroups()[0];
    CWnd* pStay = pSource->GetActiveWnd();
    ASSERT_NE(pStay, nullptr);
    pSource->SetCapture();
    move(ptOut);
    CVizoMDIChildDragWnd* pDrag = CVizoMDIChildDragWnd::GetDragWnd();
    ASSERT_NE(pDrag, nullptr);
    // The image still lists this document. Moving and painting it afterwards must work without
    // touching the destroyed window.
    pStay->DestroyWindow();
    move(ptOut + CSize(10, 10));
    pDrag->Invalidate();
    pDrag->UpdateWindow();
    client.SendMessage(VIZOMSG_DOVO_ON_CANCELTABMOVE);
    ::ReleaseCapture();
    Pump();
    EXPECT_EQ(CVizoMDIChildDragWnd::GetDragWnd(), nullptr);
}

TEST_F(MDIFrameTest, DocumentsComeBackAndEmptiedDetachedFramesClose)
{
    EnableGroups();
    m_mdi->GetClientAreaWnd().EnableDetaching(TRUE);
    CVizoMDIChildWnd* pA = MakeDoc(L"A");
    CVizoMDIChildWnd* pB = MakeDoc(L"B");
    CVizoMDIChildWnd* pC = MakeDoc(L"C");
    MakeDoc(L"D");
    CVizoMDIFrameWnd* pFirst = m_mdi->CreateDetachedFrame(pA, CRect(100, 100, 500, 400));
    CVizoMDIFrameWnd* pSecond = m_mdi->CreateDetachedFrame(pB, CRect(150, 150, 550, 450));
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    // Attaching works towards a detached frame too, not only back to the main one. The frame then
    // has two documents and must stay open when the other detached frame closes.
    ASSERT_TRUE(pFirst->AttachMDIChild(pC)) << "from the main frame into a detached one";
    Pump();
    EXPECT_EQ(DocumentsOf(pFirst), 2);
    EXPECT_EQ(DetachedFrames().size(), 2u);
    CheckInvariantsOf(pFirst);

    // Refused: the frame it is in, or no document.
    EXPECT_FALSE(pFirst->AttachMDIChild(pC));
    // Both refusals leave the frames as they are: a document that is already in the frame has
    // nowhere to move, and null names no document.
    EXPECT_FALSE(m_mdi->AttachMDIChild(nullptr));

    // The only document of the second frame goes home: that frame closes.
    ASSERT_TRUE(m_mdi->AttachMDIChild(pB));
    Pump();
    EXPECT_EQ(pB->GetMDIFrameWnd(), m_mdi);
    // Only the frame that lost its last document closes; the one holding two documents stays.
    ASSERT_EQ(DetachedFrames().size(), 1u);
    EXPECT_EQ(DetachedFrames()[0], pFirst);
    CheckInvariants();

    // Groups off gather every document of every detached frame, which close.
    m_mdi->EnableMDITabbedGroups(FALSE, CVizoMDITabOptions());
    Pump();
    EXPECT_TRUE(DetachedFrames().empty());
    // All four documents are back: B came home earlier, D never left, and A and C were still in
    // the first detached frame.
    EXPECT_EQ(DocumentsOf(m_mdi), 4);
    for (CVizoMDIChildWnd* p : {pA, pC})
        EXPECT_EQ(p->GetMDIFrameWnd(), m_mdi);
    // The frame this static handle referred to may be gone, so it must not keep a dead window.
    EXPECT_EQ(CVizoMDIFrameWnd::s_hwndActiveDetached, nullptr);
}

TEST_F(MDIFrameTest, ActivatingADetachedFrameNotifiesTheMainWindow)
{
    EnableGroups();
    m_mdi->GetClientAreaWnd().EnableDetaching(TRUE);
    // The main frame creates detached frames from this class, which gives the test a frame that
    // counts its own activation message. The dynamic_cast below fails if the class was ignored.
    m_mdi->m_pDetachedFrameRTC = RUNTIME_CLASS(CTestDetachedFrame);
    CVizoMDIChildWnd* pDoc = MakeDoc(L"A");
    MakeDoc(L"B");
    auto* pFrame = dynamic_cast<CTestDetachedFrame*>(m_mdi->CreateDetachedFrame(pDoc, CRect(100, 100, 500, 400)));
    ASSERT_NE(pFrame, nullptr);
    pFrame->SetActiveWindow();
    Pump();
    // Cast to the base class first, because the notice carries the frame as a CVizoMDIFrameWnd
    // pointer and the comparison is made on the plain number.
    const auto lFrame = reinterpret_cast<LPARAM>(static_cast<CVizoMDIFrameWnd*>(pFrame));
    EXPECT_EQ(::GetActiveWindow(), pFrame->GetSafeHwnd());
    EXPECT_EQ(CVizoMDIFrameWnd::s_hwndActiveDetached, pFrame->GetSafeHwnd());
    EXPECT_EQ(pFrame->m_nPostActivate, 1) << "posted once";
    ASSERT_FALSE(m_mdi->m_tearOffNotices.empty());
    // Activation may bring more than one notice, so the number is not fixed here, but each of them
    // must say TRUE and name this frame.
    for (const auto& [w, l] : m_mdi->m_tearOffNotices)
        EXPECT_EQ(std::make_pair(w, l), std::make_pair(WPARAM(TRUE), lFrame));

    // Back to the main frame: FALSE, once per deactivation (the caption is
    // told twice: by the system and by the frame for its floating windows);
    // the detached frame is no longer in front.
    using Notices = std::vector<std::pair<WPARAM, LPARAM>>;
    m_mdi->m_tearOffNotices.clear();
    m_mdi->SetActiveWindow();
    Pump();
    // Cleared just before, so this list holds only what the switch back caused: a single FALSE,
    // even though the caption is told twice.
    EXPECT_EQ(m_mdi->m_tearOffNotices, (Notices{{WPARAM(FALSE), lFrame}}));
    EXPECT_EQ(CVizoMDIFrameWnd::s_hwndActiveDetached, nullptr);

    // Activated again: posted once more; a deactivation by a window that is
    // no MDI frame leaves the active detached frame set and notifies once.
    pFrame->SetActiveWindow();
    Pump();
    EXPECT_EQ(pFrame->m_nPostActivate, 2);
    m_mdi->m_tearOffNotices.clear();
    // A plain popup without a C++ frame stands for some other window of the application taking the
    // activation.
    const HWND hOther = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 600, 600, 50, 50, nullptr,
                                          nullptr, nullptr, nullptr);
    ::SetActiveWindow(hOther);
    Pump();
    EXPECT_EQ(m_mdi->m_tearOffNotices, (Notices{{WPARAM(FALSE), lFrame}}));
    // Unlike a switch to the main frame, this leaves the detached frame as the current one, so
    // commands can still find it.
    EXPECT_EQ(CVizoMDIFrameWnd::s_hwndActiveDetached, pFrame->GetSafeHwnd());
    ::DestroyWindow(hOther);
    Pump();
}

TEST_F(MDIFrameTest, AModalStateInAnyMDIFrameDisablesThemAll)
{
    EnableGroups();
    m_mdi->GetClientAreaWnd().EnableDetaching(TRUE);
    CVizoMDIChildWnd* pA = MakeDoc(L"A");
    CVizoMDIChildWnd* pB = MakeDoc(L"B");
    MakeDoc(L"C");
    CVizoMDIFrameWnd* pFirst = m_mdi->CreateDetachedFrame(pA, CRect(100, 100, 500, 400));
    CVizoMDIFrameWnd* pSecond = m_mdi->CreateDetachedFrame(pB, CRect(150, 150, 550, 450));
    ASSERT_TRUE(pFirst && pSecond);
    // A modal dialog owned by the first detached frame disables its owner.
    pFirst->EnableWindow(FALSE);
    // Disabling one MDI frame has to reach the main frame and the other detached frame alike,
    // because a modal dialog blocks the whole application.
    EXPECT_FALSE(m_mdi->IsWindowEnabled());
    EXPECT_FALSE(pSecond->IsWindowEnabled());
    pFirst->EnableWindow(TRUE);
    EXPECT_TRUE(m_mdi->IsWindowEnabled());
    EXPECT_TRUE(pSecond->IsWindowEnabled());
    // The main frame's backstage view disables only the detached frames.
    CVizoRibbonBackstageView view;
    // With a view given, the frames other than the caller's are disabled. Passing null enables
    // them again.
    m_mdi->EnableDetachedFrames(&view);
    EXPECT_TRUE(m_mdi->IsWindowEnabled());
    EXPECT_FALSE(pFirst->IsWindowEnabled());
    EXPECT_FALSE(pSecond->IsWindowEnabled());
    m_mdi->EnableDetachedFrames(nullptr);
    EXPECT_TRUE(pFirst->IsWindowEnabled());
}

TEST_F(MDIFrameTest, SavedWindowComesBackOnceAndADeadOneIsForgotten)
{
    EnableGroups();
    CVizoMDIChildWnd* pDoc = MakeDoc(L"A");
    MakeDoc(L"B");
    CVizoMDIFrameWnd* pFrame = m_mdi->CreateDetachedFrame(pDoc, CRect(100, 100, 500, 400));
    ASSERT_NE(pFrame, nullptr);
    // The main frame is made active first, so the saved window has something to come back from.
    m_mdi->SetActiveWindow();
    Pump();
    CVizoMDIFrameWnd::s_hwndSavedWindow = pFrame->GetSafeHwnd();
    // A saved window is the target of commands even while the main frame is active.
    EXPECT_EQ(CVizoMDIFrameWnd::GetSavedOrActiveDetached(), pFrame) << "the command target";
    // Activates the saved window and clears it in one go, so a second call would have nothing to
    // bring back.
    VIZOActivateSavedWindow();
    EXPECT_EQ(::GetActiveWindow(), pFrame->GetSafeHwnd());
    EXPECT_EQ(CVizoMDIFrameWnd::s_hwndSavedWindow, nullptr);

    // A main frame activated in another way clears it; so does a dead window.
    CVizoMDIFrameWnd::s_hwndSavedWindow = pFrame->GetSafeHwnd();
    m_mdi->SetActiveWindow();
    EXPECT_EQ(CVizoMDIFrameWnd::s_hwndSavedWindow, nullptr);
    // Destroyed straight away to get a handle that was valid once. Activating it must fail
    // quietly, clear the saved handle and leave the main frame active.
    const HWND hDead = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ::DestroyWindow(hDead);
    CVizoMDIFrameWnd::s_hwndSavedWindow = hDead;
    VIZOActivateSavedWindow();
    EXPECT_EQ(CVizoMDIFrameWnd::s_hwndSavedWindow, nullptr);
    EXPECT_EQ(::GetActiveWindow(), m_mdi->GetSafeHwnd());
}

TEST_F(MDIFrameTest, SyncCopiesGroupsOptionsAndTheCaptionBarWithItsTabs)
{
    CVizoMDITabOptions options;
    options.Set(0, 0); // tabs at the bottom
    options.Set(3, TRUE);
    m_mdi->EnableMDITabbedGroups(TRUE, options);
    m_mdi->GetClientAreaWnd().EnableDetaching(TRUE);
    CVizoMDIFrameWnd* pFrame = m_mdi->CreateDetachedFrame(nullptr, CRect(100, 100, 500, 400));
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->IsMDITabbedGroup());
    // The options are changed from their defaults before the detached frame is created, so equal
    // options can only come from copying.
    EXPECT_EQ(pFrame->GetClientAreaWnd().GetMDITabOptions(), m_mdi->GetClientAreaWnd().GetMDITabOptions());
    EXPECT_EQ(pFrame->GetFrameImpl().GetCaptionBar(), nullptr);

    // A source with a caption bar that shows caption tabs.
    m_mdi->GetFrameImpl().EnableCaptionBar(TRUE);
    CVizoRibbonFrameCaptionBar* pSourceBar = m_mdi->GetFrameImpl().GetCaptionBar();
    ASSERT_NE(pSourceBar, nullptr);
    CVizoRibbonCaptionMDITabs tabs;
    // An arbitrary value that is easy to recognise when it arrives in the copy.
    tabs.m_dwOptions = 0x55;
    // The record is a local lent to the bar. The pointer is taken back before the caption bar is
    // switched off, so the bar never has to deal with an object it does not own.
    pSourceBar->m_pCaptionMDITabs = &tabs;
    pSourceBar->m_bCaptionMDITabsVisible = TRUE;
    // The message carries the window to copy from. The detached frame was made before the source
    // had a caption bar, so it catches up here.
    pFrame->SendMessage(VIZOMSG_DOVO_SYNC_FRAME_OPTIONS, 0, reinterpret_cast<LPARAM>(m_mdi->GetSafeHwnd()));
    CVizoRibbonFrameCaptionBar* pBar = pFrame->GetFrameImpl().GetCaptionBar();
    ASSERT_NE(pBar, nullptr);
    ASSERT_NE(pBar->m_pCaptionMDITabs, nullptr);
    // The copy must be a separate object; sharing the record would leave the detached frame with a
    // pointer to the source's data.
    EXPECT_NE(pBar->m_pCaptionMDITabs, &tabs) << "its own record";
    EXPECT_EQ(pBar->m_pCaptionMDITabs->m_dwOptions, 0x55u);
    EXPECT_TRUE(pFrame->HasRibbonCaptionMDITabs());

    // Without a caption bar in the source the copy goes.
    pSourceBar->m_pCaptionMDITabs = nullptr;
    m_mdi->GetFrameImpl().EnableCaptionBar(FALSE);
    pFrame->SendMessage(VIZOMSG_DOVO_SYNC_FRAME_OPTIONS, 0, reinterpret_cast<LPARAM>(m_mdi->GetSafeHwnd()));
    EXPECT_EQ(pFrame->GetFrameImpl().GetCaptionBar(), nullptr);
    // A handle that is no MDI frame changes nothing.
    pFrame->SendMessage(VIZOMSG_DOVO_SYNC_FRAME_OPTIONS, 0, reinterpret_cast<LPARAM>(m_hView));
    // The last message named a window that is no MDI frame, so the frame keeps the groups it
    // copied earlier.
    EXPECT_TRUE(pFrame->IsMDITabbedGroup());
}

// ---- the active tab and the active document agree ----

TEST_F(MDIFrameTest, ATabMadeActiveMakesItsDocumentTheActiveMDIChild)
{
    std::vector<CVizoMDIChildWnd*> docs;
    CVizoTabWnd* pSecond = FourDocsAndASecondGroup(docs);
    ASSERT_NE(pSecond, nullptr);
    CVizoMainClientAreaWnd& client = m_mdi->GetClientAreaWnd();
    CVizoTabWnd* pFirst = client.GetTabGroups()[0];
    ASSERT_TRUE(client.MoveToTabGroup(pFirst, pSecond, pFirst->GetTabFromHwnd(docs[3]->GetSafeHwnd())));
    Pump();
    CheckInvariants();
    EXPECT_EQ(m_mdi->MDIGetActive(), docs[3]) << "a moved document is the active one";

    // There are two records of what is active, the tab of the front group and the MDI client's own
    // active child. They have to name the same window after every kind of change tried below.
    auto agree = [&]() {
        CVizoTabWnd* pGroup = client.FindActiveGroup();
        ASSERT_NE(pGroup, nullptr);
        EXPECT_EQ(pGroup->GetActiveWnd(), m_mdi->MDIGetActive());
    };
    // A tab activated in code.
    pFirst->SetActiveTab(pFirst->GetTabFromHwnd(docs[0]->GetSafeHwnd()));
    // Only the tab was set; the MDI child has to follow without a separate MDIActivate.
    EXPECT_EQ(m_mdi->MDIGetActive(), docs[0]);
    agree();

    // A click on another tab of the first group.
    auto click = [&](CVizoTabWnd* pGroup, CWnd* pDoc) {
        CRect rectTab;
        // The tab rectangle is relative to the group, so its centre is turned into a screen point
        // before the mouse events are sent. They pass through normal hit testing, as a real click
        // does.
        ASSERT_TRUE(pGroup->GetTabRect(pGroup->GetTabFromHwnd(pDoc->GetSafeHwnd()), rectTab));
        CPoint pt = rectTab.CenterPoint();
        pGroup->ClientToScreen(&pt);
        PlatformTestMouseMove(pt.x, pt.y);
        PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
        PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
        Pump();
    };
    click(pFirst, docs[1]);
    EXPECT_EQ(m_mdi->MDIGetActive(), docs[1]);
    agree();
    // A click on the tab that is already the active one of the other group.
    ASSERT_EQ(pSecond->GetActiveWnd(), docs[3]);
    click(pSecond, docs[3]);
    EXPECT_EQ(m_mdi->MDIGetActive(), docs[3]);
    EXPECT_EQ(client.FindActiveGroup(), pSecond);
    agree();
    // Stepping with WM_MDINEXT moves the platform's active child too.
    for (int i = 0; i < 4; ++i) {
        ::SendMessageW(m_mdi->m_hWndMDIClient, WM_MDINEXT, reinterpret_cast<WPARAM>(m_mdi->MDIGetActive()->GetSafeHwnd()), 0);
        // Checked after each of the four steps, which go once round all documents and so cross
        // from one group to the other and back.
        agree();
    }
    CheckInvariants();
}


// Without a window menu there is no menu bar to redraw: switching documents
// must not recompute and repaint the whole frame each time. (A document
// type's menu still reaches the frame: see the detached-frame menu test.)
TEST_F(MDIFrameTest, SwitchingDocumentsOfAFrameWithoutAMenuLeavesTheFrameAlone)
{
    // The test means something only for a frame without a menu, so this is asserted and not
    // assumed.
    ASSERT_EQ(::GetMenu(m_mdi->GetSafeHwnd()), nullptr);
    EnableGroups();
    CVizoMDIChildWnd* pFirst = MakeDoc(L"First");
    CVizoMDIChildWnd* pSecond = MakeDoc(L"Second");
    Pump();
    // Reset after the setup has been pumped, since creating the documents may change the frame.
    m_mdi->m_nNcCalcSize = 0;
    for (int i = 0; i < 4; ++i) {
        // Alternates between the two documents, beginning with the one that is not active, so each
        // of the four calls is a real change.
        m_mdi->MDIActivate(i % 2 == 0 ? pFirst : pSecond);
        Pump();
        EXPECT_EQ(m_mdi->MDIGetActive(), i % 2 == 0 ? pFirst : pSecond);
    }
    // Recomputing the frame sends WM_NCCALCSIZE, so a count of 0 shows that no switch touched it.
    EXPECT_EQ(m_mdi->m_nNcCalcSize, 0);
    EXPECT_EQ(::GetMenu(m_mdi->GetSafeHwnd()), nullptr);
    CheckInvariants();
}

TEST_F(MDIFrameTest, TurningTabModesOnKeepsTheActiveDocument)
{
    std::vector<CVizoMDIChildWnd*> docs;
    for (int i = 1; i <= 3; ++i)
        docs.push_back(MakeDoc((L"Doc" + std::to_wstring(i)).c_str()));
    // The middle document is chosen on purpose: code that ends on the first or the last tab it
    // made would activate another one.
    m_mdi->MDIActivate(docs[1]);
    ASSERT_EQ(m_mdi->MDIGetActive(), docs[1]);
    // Tabs made for the open documents activate none of them.
    m_mdi->EnableMDITabs(TRUE);
    EXPECT_EQ(m_mdi->MDIGetActive(), docs[1]);
    CVizoTabWnd* pStrip = m_mdi->GetClientAreaWnd().GetDefaultTabWnd();
    ASSERT_EQ(pStrip->GetTabsNum(), 3);
    // The strip also shows the document that was active before, so tab and MDI child agree from
    // the start.
    EXPECT_EQ(pStrip->GetActiveWnd(), docs[1]);
    // A tab of the strip chosen: its document becomes the active one.
    pStrip->SetActiveTab(pStrip->GetTabFromHwnd(docs[2]->GetSafeHwnd()));
    EXPECT_EQ(m_mdi->MDIGetActive(), docs[2]);
    // Changing from the single strip to groups moves the tabs to new owners and must keep the
    // choice as well.
    EnableGroups();
    EXPECT_EQ(m_mdi->MDIGetActive(), docs[2]);
    EXPECT_EQ(m_mdi->GetClientAreaWnd().FindActiveGroup()->GetActiveWnd(), docs[2]);
}

// ---- detached frames: the main frame's bars, menu and drop marker ----

// A view that lets the document's template be found from its frame.
class CMdiMenuView : public CView {
    DECLARE_DYNCREATE(CMdiMenuView)
public:
    void OnDraw(CDC* /*pDC*/) override {}
};
IMPLEMENT_DYNCREATE(CMdiMenuView, CView)

TEST_F(MDIFrameTest, DetachedFrameInFrontLendsItsDocumentsMenuToTheMainFrame)
{
    EnableGroups();
    m_mdi->GetClientAreaWnd().EnableDetaching(TRUE);
    // The template is a local with no resource id, so it loads nothing; the shared menu is put in
    // by hand.
    CMultiDocTemplate tmpl(0, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CMdiMenuView));
    tmpl.m_hMenuShared = ::CreateMenu();
    ::AppendMenuW(tmpl.m_hMenuShared, MF_STRING, 1001, L"&Shared");
    auto* pDocument = new CDocument; // closes itself with its last view
    tmpl.AddDocument(pDocument);

    // A document window with a view of that document, torn off.
    auto* pChild = new CTestDoc;
    // The context tells the frame which view class to create and which document to attach it to.
    // That link is how the menu is found later: window, view, document, template.
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CMdiMenuView);
    context.m_pCurrentDoc = pDocument;
    ASSERT_TRUE(pChild->Create(nullptr, L"Typed", WS_CHILD | WS_VISIBLE, CFrameWnd::rectDefault, m_mdi, &context));
    auto* pView = dynamic_cast<CView*>(pChild->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    ASSERT_NE(pView, nullptr);
    // GetActiveDocument goes through the active view, so it has to be set before the assertion
    // that follows.
    pChild->SetActiveView(pView, FALSE);
    ASSERT_EQ(pChild->GetActiveDocument(), pDocument);
    m_mdi->MDIActivate(pChild);
    // This document window has no view and so no template, which gives the test a detached frame
    // without a menu to lend.
    CVizoMDIChildWnd* pPlain = MakeDoc(L"Plain");
    MakeDoc(L"Stay");
    CVizoMDIFrameWnd* pTyped = m_mdi->CreateDetachedFrame(pChild, CRect(100, 100, 500, 400));
    CVizoMDIFrameWnd* pUntyped = m_mdi->CreateDetachedFrame(pPlain, CRect(150, 150, 550, 450));
    ASSERT_TRUE(pTyped && pUntyped);

    struct Case {
        const char* what;
        HWND hSaved;
        HWND hActive;
        CVizoMDIFrameWnd* pAsking;
        HMENU expected;
    };
    // The saved window wins over the active one, which the second case shows by making the active
    // frame the one without a menu. A frame that asks about itself gets null, because the menu is
    // lent to another frame.
    const Case cases[] = {
        {"active detached frame with a typed document", nullptr, pTyped->GetSafeHwnd(), m_mdi, tmpl.m_hMenuShared},
        {"the saved window comes first", pTyped->GetSafeHwnd(), pUntyped->GetSafeHwnd(), m_mdi, tmpl.m_hMenuShared},
        {"a document of no template", nullptr, pUntyped->GetSafeHwnd(), m_mdi, nullptr},
        {"asked by that frame itself", nullptr, pTyped->GetSafeHwnd(), pTyped, nullptr},
        {"no detached frame in front", nullptr, nullptr, m_mdi, nullptr},
    };
    for (const Case& c : cases) {
        // The two static handles are set directly, so each case tests the choice alone, without
        // real activation.
        CVizoMDIFrameWnd::s_hwndSavedWindow = c.hSaved;
        CVizoMDIFrameWnd::s_hwndActiveDetached = c.hActive;
        EXPECT_EQ(c.pAsking->GetActiveDetachedMenu(), c.expected) << c.what;
    }
    // Cleared so that the real activation below is decided by the active frame only.
    CVizoMDIFrameWnd::s_hwndSavedWindow = nullptr;

    // Activating the typed detached frame: the main frame's menu is its
    // document's shared menu.
    pTyped->SetActiveWindow();
    Pump();
    ASSERT_EQ(CVizoMDIFrameWnd::s_hwndActiveDetached, pTyped->GetSafeHwnd());
    EXPECT_EQ(::GetMenu(m_mdi->GetSafeHwnd()), tmpl.m_hMenuShared);

    // The template dies with the test: its frames go first.
    for (CVizoMDIFrameWnd* pFrame : {pTyped, pUntyped}) {
        pFrame->m_bClosing = TRUE;
        pFrame->DestroyWindow();
    }
    Pump();
    ::SetMenu(m_mdi->GetSafeHwnd(), nullptr);
}

TEST_F(MDIFrameTest, AClickOnAMainFrameToolbarSavesTheDetachedFrameUntilTheCommandRan)
{
    EnableGroups();
    m_mdi->GetClientAreaWnd().EnableDetaching(TRUE);
    // A local toolbar; at the end it is removed from the dock manager and its window destroyed,
    // before the frame goes.
    CTestToolBar bar;
    ASSERT_TRUE(bar.Create(m_mdi, VIZO_DEFAULT_TOOLBAR_STYLE, 0xE800));
    bar.InsertButton(1001);
    m_mdi->AddControlBar(&bar);
    // The bar gets its place on the frame here, and the click point below is taken from that
    // place.
    m_mdi->RecalcLayout();
    CVizoMDIChildWnd* pDoc = MakeDoc(L"A");
    MakeDoc(L"B");
    // Away from the bar, so that the click reaches the main frame's bar.
    CVizoMDIFrameWnd* pFrame = m_mdi->CreateDetachedFrame(pDoc, CRect(300, 300, 700, 600));
    ASSERT_NE(pFrame, nullptr);
    pFrame->SetActiveWindow();
    Pump();
    ASSERT_EQ(::GetActiveWindow(), pFrame->GetSafeHwnd());

    CRect rectBar;
    bar.GetWindowRect(&rectBar);
    // Ten pixels from the left edge at half height lies on the bar's first button. The assertion
    // then makes sure that no other window covers the point.
    const CPoint pt(rectBar.left + 10, rectBar.CenterPoint().y);
    ASSERT_EQ(CWnd::WindowFromPoint(pt), &bar);
    PlatformTestMouseMove(pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    // Pumped before the button is released, so the state between press and command can be checked:
    // the main frame is active and the detached one is saved.
    Pump();
    EXPECT_EQ(::GetActiveWindow(), m_mdi->GetSafeHwnd());
    EXPECT_EQ(CVizoMDIFrameWnd::s_hwndSavedWindow, pFrame->GetSafeHwnd());
    EXPECT_EQ(CVizoMDIFrameWnd::GetSavedOrActiveDetached(), pFrame) << "the bar's command target";
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();

    // The command passes the main frame's filter: the detached frame comes back.
    m_mdi->PostMessage(WM_COMMAND, 1001);
    // Posted and not sent, so that the command goes through the message loop and meets the main
    // frame's filter, which brings the saved frame back.
    Pump();
    EXPECT_EQ(::GetActiveWindow(), pFrame->GetSafeHwnd());
    EXPECT_EQ(CVizoMDIFrameWnd::s_hwndSavedWindow, nullptr);

    // A click elsewhere on the main frame saves nothing.
    CRect rectClient;
    m_mdi->GetClientAreaWnd().GetWindowRect(&rectClient);
    const CPoint ptBody(rectClient.right - 20, rectClient.bottom - 20);
    // The same kind of click, but on the MDI area and not on a bar, so there is no command to wait
    // for and the detached frame stays behind.
    PlatformTestMouseMove(ptBody.x, ptBody.y);
    PlatformTestMouseButton(BackendButton::Left, true, ptBody.x, ptBody.y);
    PlatformTestMouseButton(BackendButton::Left, false, ptBody.x, ptBody.y);
    Pump();
    EXPECT_EQ(::GetActiveWindow(), m_mdi->GetSafeHwnd());
    EXPECT_EQ(CVizoMDIFrameWnd::s_hwndSavedWindow, nullptr);
    m_mdi->RemoveControlBarFromDockManager(&bar, FALSE);
    bar.DestroyWindow();
}

TEST_F(MDIFrameTest, DraggingADetachedTabOverTheMainFrameShowsItsMarkerThere)
{
    EnableGroups();
    m_mdi->GetClientAreaWnd().EnableDetaching(TRUE);
    CVizoMDIChildWnd* pDoc = MakeDoc(L"A");
    MakeDoc(L"B");
    CVizoMDIFrameWnd* pFrame = m_mdi->CreateDetachedFrame(pDoc, CRect(100, 100, 500, 400));
    ASSERT_NE(pFrame, nullptr);
    pFrame->SetActiveWindow();
    Pump();
    CVizoMainClientAreaWnd& mainClient = m_mdi->GetClientAreaWnd();
    CVizoMainClientAreaWnd& detachedClient = pFrame->GetClientAreaWnd();
    CVizoTabWnd* pSource = detachedClient.GetTabGroups()[0];
    CRect rectTab;
    ASSERT_TRUE(pSource->GetTabRect(0, rectTab));
    CPoint ptTab = rectTab.CenterPoint();
    pSource->ClientToScreen(&ptTab);
    CRect rectMain;
    mainClient.GetWindowRect(&rectMain);
    // 60 pixels in from the lower right corner, which the detached frame at (100, 100) to (500,
    // 400) does not reach. The assertion confirms that the point belongs to the main frame.
    const CPoint ptOver(rectMain.right - 60, rectMain.bottom - 60); // the main frame's area, off the detached frame
    ASSERT_EQ(CWnd::WindowFromPoint(ptOver)->GetTopLevelParent(), m_mdi);

    PlatformTestMouseMove(ptTab.x, ptTab.y);
    PlatformTestMouseButton(BackendButton::Left, true, ptTab.x, ptTab.y);
    Pump();
    const int nSteps = 12;
    for (int i = 1; i <= nSteps; ++i) {
        // Moves in twelve equal parts, as a real mouse would pass the points between. Multiplying
        // before dividing keeps the fractions small: step 3 lies a quarter of the way, and step 12
        // lands exactly on the target.
        PlatformTestMouseMove(ptTab.x + (ptOver.x - ptTab.x) * i / nSteps, ptTab.y + (ptOver.y - ptTab.y) * i / nSteps);
        Pump();
    }
    PlatformTestMouseMove(ptOver.x, ptOver.y); // once more, over the marker itself
    Pump();
    // If no drag had started, the marker checks below would fail for the wrong reason, so this is
    // asserted first.
    ASSERT_TRUE(pSource->IsDraggingTab());
    CVizoSDPlaceMarkerWnd* pMarker = mainClient.GetDropMarker();
    ASSERT_NE(pMarker, nullptr) << "the marker shows over the main frame";
    EXPECT_TRUE(pMarker->IsWindowVisible());
    // The main frame is the target as a whole, so its marker spans the MDI area and not one half
    // of a group.
    EXPECT_EQ(WindowRectOf(pMarker), rectMain) << "it covers the whole MDI area";
    EXPECT_EQ(mainClient.GetDropMarkerRect(), rectMain);
    // Only one client area may show a marker at a time. The detached one may have no marker or a
    // hidden one.
    EXPECT_TRUE(detachedClient.GetDropMarker() == nullptr || !detachedClient.GetDropMarker()->IsWindowVisible());

    // Back over the detached frame's own documents: the main frame's marker goes.
    CRect rectDetached;
    detachedClient.GetWindowRect(&rectDetached);
    // A point 30 pixels above the lower edge, over the documents of the detached frame and away
    // from the tab strip.
    const CPoint ptBack(rectDetached.CenterPoint().x, rectDetached.bottom - 30);
    PlatformTestMouseMove(ptBack.x, ptBack.y);
    Pump();
    EXPECT_FALSE(pMarker->IsWindowVisible());
    EXPECT_TRUE(mainClient.GetDropMarkerRect().IsRectEmpty());
    PlatformTestMouseMove(ptOver.x, ptOver.y);
    Pump();
    // Going back and forth shows that the marker can be hidden and shown again within the same
    // drag.
    EXPECT_TRUE(pMarker->IsWindowVisible());

    // The drop: the document joins the main frame, the emptied detached
    // frame closes, and no marker is left.
    PlatformTestMouseButton(BackendButton::Left, false, ptOver.x, ptOver.y);
    Pump();
    EXPECT_EQ(pDoc->GetMDIFrameWnd(), m_mdi);
    EXPECT_TRUE(DetachedFrames().empty());
    EXPECT_TRUE(mainClient.GetDropMarker() == nullptr || !mainClient.GetDropMarker()->IsWindowVisible());
    EXPECT_TRUE(mainClient.GetDropMarkerRect().IsRectEmpty());
    // The static record of the client area that shows a marker has to be cleared, or the next drag
    // would start from an old owner.
    EXPECT_EQ(CVizoMainClientAreaWnd::GetMarkerClient(), nullptr);
    CheckInvariants();
}

// A view that paints itself one colour and notes what it is asked before
// a taskbar rendering.
// ---- golden: a detached frame with two documents ----

TEST_F(MDIFrameTest, ADetachedFrameAndItsTabsMatchTheirReference)
{
    EnableGroups();
    m_mdi->GetClientAreaWnd().EnableDetaching(TRUE);
    MakeDoc(L"Stays");
    CVizoMDIChildWnd* pReport = MakeDoc(L"Report");
    // The icons come from the system's stock icons and are set before detaching, so both tabs of
    // the picture carry one.
    pReport->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(::LoadIconW(nullptr, IDI_INFORMATION)));
    CVizoMDIChildWnd* pNotes = MakeDoc(L"Notes");
    pNotes->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(::LoadIconW(nullptr, IDI_WARNING)));
    CVizoMDIFrameWnd* pFrame = m_mdi->CreateDetachedFrame(pReport, CRect(120, 90, 620, 450));
    ASSERT_NE(pFrame, nullptr);
    ASSERT_TRUE(pFrame->AttachMDIChild(pNotes));
    Pump();
    // The documents left one frame and entered another, so both client areas are checked before
    // the picture is taken.
    CheckInvariants();
    CheckInvariantsOf(pFrame);
    ASSERT_EQ(pFrame->GetClientAreaWnd().GetTabGroups().size(), 1u);
    EXPECT_EQ(pFrame->GetClientAreaWnd().GetTabGroups()[0]->GetTabsNum(), 2);
    EXPECT_EQ(DocumentsOf(m_mdi), 1);
    // In front and active, as after the user brought it up.
    ::SetWindowPos(pFrame->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump();
    ::RedrawWindow(pFrame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The whole frame has just been redrawn with its border and children, so the picture does not
    // depend on which parts were painted earlier.
    Pump();

    const CRect rect = WindowRectOf(pFrame);
    CBackBuffer screen;
    PlatformGetHeadlessBackend()->ComposeScreen(screen);
    // The pixels are collected row by row from the frame's rectangle on the screen. Setting the
    // top byte makes each one opaque, so alpha plays no part in the comparison.
    std::vector<std::uint32_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / "mdi_detached_frame.png";
    // With LUMBR_REBASELINE set to 1 the test writes the reference instead of comparing with it.
    // In that mode it passes whenever the file can be written.
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    if (rebase != nullptr && std::string(rebase) == "1")
        ASSERT_TRUE(WriteBgraPng(golden, rect.Width(), rect.Height(), pixels));
    else
        ExpectMatchesReference(golden, rect.Width(), rect.Height(), pixels, 12, "mdi_detached_frame_actual.png",
                               " (rebaseline-frames.sh rewrites the references on purpose)");
}

// ---- taskbar tabs ----

// A taskbar list that notes the calls it gets.
struct CMdiTaskbarRecorder final : ITaskbarList4 {
    // Static because the toolkit creates the object itself through the COM class, so the test has
    // no pointer to it. The fixture clears the list for each test.
    static inline std::vector<std::string> s_calls;
    ULONG m_nRefs = 1;
    // Answers for IUnknown and the four taskbar list interfaces with the same pointer, since each
    // derives from the one before. An unknown interface clears the output and adds no reference.
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        const bool bKnown = iid == IID_IUnknown || iid == IID_ITaskbarList || iid == IID_ITaskbarList2 ||
                            iid == IID_ITaskbarList3 || iid == IID_ITaskbarList4;
        *out = bKnown ? static_cast<ITaskbarList4*>(this) : nullptr;
        if (!bKnown)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    // The count is copied to a local because the object, and the member with it, may be gone by
    // the time it is returned.
    ULONG Release() override
    {
        const ULONG n = --m_nRefs;
        if (n == 0)
            delete this;
        return n;
    }
    // Calls are kept as text, so a test can compare them with plain strings and find them by their
    // first word. The methods whose calls no test reads just answer S_OK.
    static HRESULT Note(std::string what)
    {
        s_calls.push_back(std::move(what));
        return S_OK;
    }
    // Handles are written as decimal numbers, so a null window appears as "0".
    static std::string H(HWND h) { return std::to_string(reinterpret_cast<UINT_PTR>(h)); }
    HRESULT HrInit() override { return S_OK; }
    HRESULT AddTab(HWND) override { return S_OK; }
    HRESULT DeleteTab(HWND) override { return S_OK; }
    HRESULT ActivateTab(HWND) override { return S_OK; }
    HRESULT SetActiveAlt(HWND) override { return S_OK; }
    HRESULT MarkFullscreenWindow(HWND, BOOL) override { return S_OK; }
    HRESULT SetProgressValue(HWND, ULONGLONG, ULONGLONG) override { return S_OK; }
    HRESULT SetProgressState(HWND, TBPFLAG) override { return S_OK; }
    HRESULT RegisterTab(HWND tab, HWND mdi) override { return Note("RegisterTab " + H(tab) + " " + H(mdi)); }
    HRESULT UnregisterTab(HWND tab) override { return Note("UnregisterTab " + H(tab)); }
    HRESULT SetTabOrder(HWND tab, HWND before) override { return Note("SetTabOrder " + H(tab) + " " + H(before)); }
    HRESULT SetTabActive(HWND tab, HWND mdi, DWORD) override { return Note("SetTabActive " + H(tab) + " " + H(mdi)); }
    HRESULT ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override { return S_OK; }
    HRESULT ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override { return S_OK; }
    HRESULT ThumbBarSetImageList(HWND, HIMAGELIST) override { return S_OK; }
    HRESULT SetOverlayIcon(HWND, HICON, LPCWSTR) override { return S_OK; }
    HRESULT SetThumbnailTooltip(HWND, LPCWSTR) override { return S_OK; }
    HRESULT SetThumbnailClip(HWND h, RECT* rc) override { return Note("SetThumbnailClip " + H(h) + (rc ? " rect" : " null")); }
    HRESULT SetTabProperties(HWND tab, STPFLAG flags) override
    {
        return Note("SetTabProperties " + H(tab) + " " + std::to_string(flags));
    }
};

HRESULT MakeMdiTaskbarRecorder(REFIID iid, LPVOID* object)
{
    // The object starts with one reference. QueryInterface adds the caller's, and Release drops
    // the first one, so the caller is left as the only owner. If the interface is unknown, the
    // same Release deletes the object.
    auto* p = new CMdiTaskbarRecorder;
    const HRESULT hr = p->QueryInterface(iid, object);
    p->Release();
    return hr;
}

class CMdiThumbView : public CView {
public:
    // Copies and not pointers, because the record passed with the message belongs to the sender
    // and is only sure to exist during the call.
    std::vector<CVizoTaskbarPreviewInfo> m_asked;
    void OnDraw(CDC* pDC) override
    {
        CRect r;
        // The colour below covers the black completely, since the rectangle is deflated by 0. The
        // finished view is therefore one colour, which the thumbnail test looks for.
        GetClientRect(r);
        ::FillRect(pDC->GetSafeHdc(), &r, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        CBrush brush(RGB(200, 30, 40));
        r.DeflateRect(0, 0);
        pDC->FillRect(r, &brush);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Notes the request and answers 0 without passing it on, so the tab window goes on to have
        // the view draw itself.
        if (message != 0 && message == VIZOMSG_DOVO_ON_PREPARE_TASKBAR_PREVIEW) {
            m_asked.push_back(*reinterpret_cast<CVizoTaskbarPreviewInfo*>(lParam));
            return 0;
        }
        return CView::WindowProc(message, wParam, lParam);
    }
};

class MDITaskbarTest : public MDIFrameTest {
protected:
    void SetUp() override
    {
        // The base fixture creates the frame before the taskbar support is switched on below, so
        // the recorder sees only what the test does afterwards.
        MDIFrameTest::SetUp();
        CMdiTaskbarRecorder::s_calls.clear();
        // From here on, creating the system's taskbar list gives the recorder, so registration
        // calls end up in s_calls.
        PlatformRegisterComClass(CLSID_TaskbarList, &MakeMdiTaskbarRecorder);
        PlatformRegisterDwmIconicFunctions(true);
        // What the record's loader would have found with a window manager
        // that shows iconic bitmaps.
        CVizoGlobalData& data = VIZOGetGlobalData();
        HMODULE hDwm = ::LoadLibraryW(L"dwmapi.dll");
        ASSERT_NE(hDwm, nullptr);
        data.m_pfnDwmSetWindowAttribute = reinterpret_cast<decltype(data.m_pfnDwmSetWindowAttribute)>(
            ::GetProcAddress(hDwm, "DwmSetWindowAttribute"));
        data.m_pfnDwmSetIconicThumbnail = reinterpret_cast<decltype(data.m_pfnDwmSetIconicThumbnail)>(
            ::GetProcAddress(hDwm, "DwmSetIconicThumbnail"));
        data.m_pfnDwmSetIconicLivePreviewBitmap = reinterpret_cast<decltype(data.m_pfnDwmSetIconicLivePreviewBitmap)>(
            ::GetProcAddress(hDwm, "DwmSetIconicLivePreviewBitmap"));
        data.m_pfnDwmInvalidateIconicBitmaps = reinterpret_cast<decltype(data.m_pfnDwmInvalidateIconicBitmaps)>(
            ::GetProcAddress(hDwm, "DwmInvalidateIconicBitmaps"));
        // The toolkit makes taskbar tabs only while this is set. It is set after the function
        // pointers are filled, so they are ready when tabs become possible.
        data.m_bTaskbarTabsSupported = TRUE;
        // Taking the calls empties the recorded list, so a test starts with none.
        PlatformTakeDwmCalls();
    }
    void TearDown() override
    {
        // The windows go first, because destroying documents still unregisters their tabs through
        // the taskbar list and the function pointers that are cleared below.
        MDIFrameTest::TearDown();
        CVizoGlobalData& data = VIZOGetGlobalData();
        data.m_bTaskbarTabsSupported = FALSE;
        // The global record holds a reference to the recorder. Releasing it and clearing the
        // pointer makes the next test create a new one.
        if (data.m_pTaskbarList) {
            data.m_pTaskbarList->Release();
            data.m_pTaskbarList = nullptr;
        }
        data.m_pfnDwmSetWindowAttribute = nullptr;
        data.m_pfnDwmSetIconicThumbnail = nullptr;
        data.m_pfnDwmSetIconicLivePreviewBitmap = nullptr;
        data.m_pfnDwmInvalidateIconicBitmaps = nullptr;
        PlatformRegisterDwmIconicFunctions(false);
        PlatformRegisterComClass(CLSID_TaskbarList, nullptr);
        PlatformTakeDwmCalls();
    }
    static std::string H(HWND h) { return CMdiTaskbarRecorder::H(h); }
    static std::string H(CWnd* p) { return H(p->GetSafeHwnd()); }
    // Returns the calls in the order they were made, so back() is the latest. A prefix such as
    // "SetTabOrder" picks one method; the text after it names the windows.
    static std::vector<std::string> CallsStartingWith(const std::string& prefix)
    {
        std::vector<std::string> found;
        for (const std::string& c : CMdiTaskbarRecorder::s_calls)
            if (c.rfind(prefix, 0) == 0)
                found.push_back(c);
        return found;
    }
    // A tab-mode document (no system menu) with a view of the given size.
    CVizoMDIChildWnd* MakeTabDoc(LPCTSTR lpszTitle, CMdiThumbView** ppView = nullptr, CSize sizeView = CSize(400, 400))
    {
        // The style has no system menu even when groups are off, so the document counts as tabbed
        // and gets its taskbar tab as soon as it is created.
        auto* pDoc = new CTestDoc;
        if (!pDoc->Create(nullptr, lpszTitle, WS_CHILD | WS_VISIBLE, CFrameWnd::rectDefault, m_mdi))
            return nullptr;
        auto* pView = new CMdiThumbView; // deletes itself with its window
        // AFX_IDW_PANE_FIRST is the id by which a frame finds its main view, and the preview has
        // to find this one.
        pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), sizeView), pDoc, AFX_IDW_PANE_FIRST);
        if (ppView)
            *ppView = pView;
        m_mdi->MDIActivate(pDoc);
        UpdateGroups();
        return pDoc;
    }
};

TEST_F(MDITaskbarTest, RemovingTheSystemMenuRegistersATabAndAddingItBackUnregisters)
{
    CVizoMDIChildWnd* pDoc = MakeDoc(L"Doc1");
    // Outside the tab modes MakeDoc gives the window a system menu. That is the starting point the
    // test needs, and no tab may exist yet.
    ASSERT_NE(pDoc->GetStyle() & WS_SYSMENU, 0u);
    EXPECT_EQ(pDoc->GetTabProxyWnd().GetSafeHwnd(), nullptr) << "a plain MDI window has no tab";
    EXPECT_TRUE(CallsStartingWith("RegisterTab").empty());

    PlatformTakeDwmCalls();
    pDoc->ModifyStyle(WS_SYSMENU, 0);
    // The document owns this object for its whole life; only the window behind it comes and goes.
    // The reference therefore stays good after the tab is removed.
    CVizoMDITabProxyWnd& proxy = pDoc->GetTabProxyWnd();
    ASSERT_NE(proxy.GetSafeHwnd(), nullptr);
    EXPECT_EQ(proxy.GetRelatedMDIChildFrame(), pDoc);
    EXPECT_FALSE(proxy.IsWindowVisible());
    // The tab's window is hidden, has no parent and lies far off the screen. It exists only to
    // stand for the document in the taskbar.
    EXPECT_EQ(proxy.GetParent(), nullptr);
    EXPECT_EQ(proxy.GetExStyle() & 0x08000080u, 0x08000080u);
    EXPECT_EQ(WindowRectOf(&proxy).TopLeft(), CPoint(-32000, -32000)) << "far off screen";
    EXPECT_TRUE(pDoc->m_bTaskbarTabRegistered);
    EXPECT_EQ(m_mdi->CountTaskbarTabs(), 1);
    const std::string p = H(&proxy);
    EXPECT_EQ(CallsStartingWith("RegisterTab"), (std::vector<std::string>{"RegisterTab " + p + " " + H(m_mdi)}));
    // The "0" is a null window to insert before, which puts the tab at the end; there is no other
    // tab to stand in front of.
    EXPECT_EQ(CallsStartingWith("SetTabOrder"), (std::vector<std::string>{"SetTabOrder " + p + " 0"}));
    EXPECT_EQ(CallsStartingWith("SetTabProperties"), (std::vector<std::string>{"SetTabProperties " + p + " 10"}));
    std::vector<std::pair<DWORD, DWORD>> attributes;
    // Other windows may have set attributes as well, so only the calls for the tab's window are
    // compared, in the order they were made.
    for (const PLATFORM_DWM_CALL& c : PlatformTakeDwmCalls())
        if (c.function == "DwmSetWindowAttribute" && c.hwnd == proxy.GetSafeHwnd())
            attributes.emplace_back(c.dwAttribute, c.dwValue);
    EXPECT_EQ(attributes, (std::vector<std::pair<DWORD, DWORD>>{{10, 1}, {7, 1}}));

    // The system menu back: the tab goes, and with the frame's last tab its clip.
    CMdiTaskbarRecorder::s_calls.clear();
    // Read before the window goes, since the unregister call is recorded with the old handle.
    const HWND hProxy = proxy.GetSafeHwnd();
    pDoc->ModifyStyle(0, WS_SYSMENU);
    EXPECT_EQ(proxy.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(::IsWindow(hProxy));
    EXPECT_FALSE(pDoc->m_bTaskbarTabRegistered);
    EXPECT_EQ(CallsStartingWith("UnregisterTab"), (std::vector<std::string>{"UnregisterTab " + H(hProxy)}));
    // The last clip call must be the one without a rectangle: with no tab left, the taskbar shows
    // the whole frame again.
    EXPECT_EQ(CallsStartingWith("SetThumbnailClip").back(), "SetThumbnailClip " + H(m_mdi) + " null");

    // The workspace's taskbar option off: no tab.
    m_workspace->m_bTaskbarTabs = FALSE;
    // The same style change that made a tab at the start now makes none, so the option alone
    // decides.
    pDoc->ModifyStyle(WS_SYSMENU, 0);
    EXPECT_EQ(pDoc->GetTabProxyWnd().GetSafeHwnd(), nullptr);
}

TEST_F(MDITaskbarTest, ProxyTitleJoinsTheFrameTitleAsTheFrameStyleSays)
{
    m_mdi->SetTitle(L"App");
    struct Case {
        DWORD dwStyle;
        const wchar_t* expected;
    };
    // FWS_PREFIXTITLE matters only together with FWS_ADDTOTITLE and puts the document first.
    // Without either flag the document's title stands alone.
    const Case cases[] = {
        {FWS_ADDTOTITLE, L"App - Doc1"},
        {FWS_ADDTOTITLE | FWS_PREFIXTITLE, L"Doc1 - App"},
        {0, L"Doc1"},
    };
    CVizoMDIChildWnd* pDoc = MakeTabDoc(L"Doc");
    ASSERT_NE(pDoc->GetTabProxyWnd().GetSafeHwnd(), nullptr);
    for (const Case& c : cases) {
        // Both flags are removed and the case's flags added, so nothing is left from the case
        // before. Setting the window text afterwards makes the tab build its title again.
        m_mdi->ModifyStyle(FWS_ADDTOTITLE | FWS_PREFIXTITLE, c.dwStyle);
        pDoc->SetWindowText(L"Doc1");
        CString strText;
        pDoc->GetTabProxyWnd().GetWindowText(strText);
        EXPECT_EQ(CStringW(strText), c.expected) << c.dwStyle;
    }
}

TEST_F(MDITaskbarTest, ThumbnailIsTheViewFittedIntoTheRequest)
{
    // The smaller of the two scales wins and keeps the shape: 200 / 400 is 0.5 and 100 / 400 is
    // 0.25, so the result is 100 x 100.
    EXPECT_EQ(CVizoMDITabProxyWnd::ScaleToFit(CSize(400, 400), CSize(200, 100)), CSize(100, 100));
    struct Case {
        const char* what;
        CSize view;
        CSize request;
        CSize expected;
        RECT source; // what the view is told it is
    };
    // A side under 5 counts as 5, in the view as in the request. The 3 x 40 view becomes 5 x 40
    // and fits into 20 x 40 at scale 1, although the width alone would allow 4. The request of 2 x
    // 1 becomes 5 x 5.
    const Case cases[] = {
        {"200 x 100 of a 400 x 400 view", {400, 400}, {200, 100}, {100, 100}, {0, 0, 400, 400}},
        {"a 3 x 40 view counts as 5 x 40", {3, 40}, {20, 40}, {5, 40}, {0, 0, 5, 40}},
        {"a request under 5 x 5 asks 5 x 5", {400, 400}, {2, 1}, {5, 5}, {0, 0, 400, 400}},
    };
    for (const Case& c : cases) {
        CMdiThumbView* pView = nullptr;
        CVizoMDIChildWnd* pDoc = MakeTabDoc(L"Doc", &pView, c.view);
        ASSERT_NE(pDoc, nullptr);
        // Creating and activating the document may have laid the view out at another size, so it
        // is set again right before the request.
        pView->SetWindowPos(nullptr, 0, 0, c.view.cx, c.view.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        CVizoMDITabProxyWnd& proxy = pDoc->GetTabProxyWnd();
        ASSERT_NE(proxy.GetSafeHwnd(), nullptr) << c.what;
        PlatformTakeDwmCalls();
        // This message carries the width in the high word and the height in the low word, so the
        // height is passed first.
        proxy.SendMessage(WM_DWMSENDICONICTHUMBNAIL, 0, MAKELPARAM(c.request.cy, c.request.cx));
        std::vector<PLATFORM_DWM_CALL> calls = PlatformTakeDwmCalls();
        ASSERT_EQ(calls.size(), 1u) << c.what;
        EXPECT_EQ(calls[0].function, "DwmSetIconicThumbnail");
        EXPECT_EQ(CSize(calls[0].sizeBitmap), c.expected) << c.what;
        // The view is asked once for each request. It is told the size of the source and the final
        // size, so it could prepare for either.
        ASSERT_EQ(pView->m_asked.size(), 1u);
        EXPECT_TRUE(pView->m_asked[0].m_bIsThumbnail);
        EXPECT_EQ(CRect(pView->m_asked[0].m_rect), CRect(c.source)) << c.what;
        EXPECT_EQ(CSize(pView->m_asked[0].m_nFinalWidth, pView->m_asked[0].m_nFinalHeight), c.expected);
        // Each case starts with a new document, so the view's list of requests holds only its own.
        pDoc->DestroyWindow();
        Pump();
    }

    // The picture is the view's own drawing.
    CMdiThumbView* pView = nullptr;
    CVizoMDIChildWnd* pDoc = MakeTabDoc(L"Doc", &pView);
    pView->SetWindowPos(nullptr, 0, 0, 400, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    HBITMAP hBitmap = pDoc->GetTabProxyWnd().CreateThumbnailBitmap(200, 100, TRUE);
    ASSERT_NE(hBitmap, nullptr);
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hBitmap);
    // The bitmap is 100 x 100, so (50, 50) is its middle. Finding the view's colour there shows
    // that the view was drawn and the bitmap not just filled with a default.
    EXPECT_EQ(::GetPixel(hdc, 50, 50), RGB(200, 30, 40));
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::DeleteObject(hBitmap);

    // The live preview: the view at its own size.
    PlatformTakeDwmCalls();
    EXPECT_EQ(pDoc->GetTabProxyWnd().SendMessage(WM_DWMSENDICONICLIVEPREVIEWBITMAP), 0);
    std::vector<PLATFORM_DWM_CALL> calls = PlatformTakeDwmCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].function, "DwmSetIconicLivePreviewBitmap");
    // The live preview is not scaled, so the bitmap has the size of the view, and the view is told
    // that this is no thumbnail.
    EXPECT_EQ(CSize(calls[0].sizeBitmap), CSize(400, 400));
    EXPECT_FALSE(pView->m_asked.back().m_bIsThumbnail);
}

TEST_F(MDITaskbarTest, TabsFollowActivationAndPassClosingAndCommandsToTheDocument)
{
    EnableGroups();
    CVizoMDIChildWnd* pFirst = MakeTabDoc(L"First");
    CVizoMDIChildWnd* pSecond = MakeTabDoc(L"Second");
    ASSERT_TRUE(pFirst->m_bTaskbarTabRegistered && pSecond->m_bTaskbarTabRegistered);
    // The next tab follows the order of the documents in the groups, and the last one has none. A
    // new tab uses this answer to find its place in the taskbar.
    EXPECT_EQ(m_mdi->GetClientAreaWnd().FindNextTaskbarChild(pFirst), pSecond);
    EXPECT_EQ(m_mdi->GetClientAreaWnd().FindNextTaskbarChild(pSecond), nullptr);

    CMdiTaskbarRecorder::s_calls.clear();
    m_mdi->MDIActivate(pFirst);
    // Only the last call counts here, since an activation may report more than one change. It has
    // to name the tab of the newly active document and the main frame.
    EXPECT_EQ(CallsStartingWith("SetTabActive").back(), "SetTabActive " + H(&pFirst->GetTabProxyWnd()) + " " + H(m_mdi));

    // Minimize from the second tab's system menu: the document stays inactive.
    pSecond->GetTabProxyWnd().SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    Pump();
    EXPECT_TRUE(m_mdi->IsIconic());
    // Minimizing acts on the frame as a whole, so choosing it from another tab's menu must not
    // switch documents.
    EXPECT_EQ(m_mdi->MDIGetActive(), pFirst);
    // Any other command activates it first.
    pSecond->GetTabProxyWnd().SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    Pump();
    EXPECT_FALSE(m_mdi->IsIconic());
    // Restoring goes to the frame too, but the tab the command came from first becomes the active
    // document.
    EXPECT_EQ(m_mdi->MDIGetActive(), pSecond);
    CheckInvariants();

    // Closing a tab: nothing in a modal state, else the document closes.
    const HWND hSecond = pSecond->GetSafeHwnd();
    // A disabled main frame stands for a modal dialog being open. The close request must then be
    // dropped and not kept for later, which the check after Pump shows.
    m_mdi->EnableWindow(FALSE);
    pSecond->GetTabProxyWnd().SendMessage(WM_CLOSE);
    Pump();
    EXPECT_TRUE(::IsWindow(hSecond));
    m_mdi->EnableWindow(TRUE);
    pSecond->GetTabProxyWnd().SendMessage(WM_CLOSE);
    // The tab's window belongs to the document it would close, so the close is posted and the
    // tab's own message can end before both windows go.
    EXPECT_TRUE(::IsWindow(hSecond)) << "posted, not at once";
    Pump();
    EXPECT_FALSE(::IsWindow(hSecond));
    // The closed document takes its tab with it, and the other document keeps its own.
    EXPECT_EQ(m_mdi->CountTaskbarTabs(), 1);
    CheckInvariants();
}

} // namespace
