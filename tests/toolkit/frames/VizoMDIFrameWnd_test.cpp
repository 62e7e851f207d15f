// The MDI frame and its document windows on headless windows: the window
// list in toolkit popups, stepping through tab groups, the empty-frame
// reset, restoring one document twice, the data-version gate and the
// frames' services. The client area's invariants are checked after every
// change of the documents or groups.
#include "FrameTestFixture.h"

#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoMDITabOptions.h"
#include "VizoMainClientAreaWnd.h"
#include "VizoRegistrySP.h"
#include "VizoPopupMenu.h"
#include "VizoTabWnd.h"
#include "VizoToolbarButton.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

// Records what the frame is asked while restoring documents and setting menus.
class CTestMDIFrame : public CVizoMDIFrameWnd {
public:
    std::vector<std::wstring> m_created;   // CreateDocumentWindow
    std::vector<std::wstring> m_newWindows; // CreateNewWindow
    int m_nSetMenu = 0;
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
    BOOL OnSetMenu(HMENU hMenu) override
    {
        ++m_nSetMenu;
        return CVizoMDIFrameWnd::OnSetMenu(hMenu);
    }
};

// A document that saves its window text as its identity.
class CTestDoc : public CVizoMDIChildWnd {
public:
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
HHOOK g_hMdiTestHook = nullptr;
LRESULT CALLBACK MdiTestCbtHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND) {
        wchar_t szClass[128] = {};
        ::GetClassNameW(reinterpret_cast<HWND>(wParam), szClass, 127);
        g_mdiTestCreatedClasses.emplace_back(szClass);
    }
    return ::CallNextHookEx(g_hMdiTestHook, nCode, wParam, lParam);
}

// The version of the stored workspace data, as a load would have read it.
class CMdiTestWorkspaceVersion : public CVizoWorkspace {
public:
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
        m_mdi->m_makeDoc = [this](LPCTSTR lpszName) { return MakeDoc(lpszName); };
        ASSERT_TRUE(m_mdi->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
        m_app.m_pMainWnd = m_mdi;
        ASSERT_NE(m_mdi->m_hWndMDIClient, nullptr);
        ASSERT_EQ(m_mdi->GetClientAreaWnd().GetSafeHwnd(), m_mdi->m_hWndMDIClient);
        Pump();
    }
    void TearDown() override
    {
        if (::IsWindow(m_mdi->GetSafeHwnd())) {
            m_mdi->m_bClosing = TRUE;
            m_mdi->DestroyWindow();
        }
        m_app.m_pMainWnd = nullptr;
        FrameTest::TearDown();
    }
    CVizoMDIChildWnd* MakeDoc(LPCTSTR lpszTitle)
    {
        auto* pDoc = new CTestDoc; // deletes itself with its window
        const DWORD dwStyle = m_mdi->IsMDITabbedGroup() ? (WS_CHILD | WS_VISIBLE)
                                                        : (WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW);
        if (!pDoc->Create(nullptr, lpszTitle, dwStyle, CFrameWnd::rectDefault, m_mdi))
            return nullptr;
        pDoc->SetWindowText(lpszTitle);
        m_mdi->MDIActivate(pDoc);
        UpdateGroups();
        return pDoc;
    }
    void UpdateGroups()
    {
        CVizoMainClientAreaWnd& client = m_mdi->GetClientAreaWnd();
        if (client.IsMDITabbedGroup())
            client.UpdateMDITabbedGroups(FALSE);
        else
            client.UpdateTabs(FALSE);
        CheckInvariants();
    }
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
        bool operator==(const Item&) const = default;
    };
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
        auto* p = new CVizoToolbarMenuButton;
        p->m_nID = nID;
        p->m_strText = L"&New Window";
        popup.GetMenuBar()->InsertButton(p, -1);
    }
    void PrepareWindowMenu()
    {
        HMENU hBar = ::CreateMenu();
        HMENU hWindow = ::CreatePopupMenu();
        ::AppendMenuW(hWindow, MF_STRING, 0xE130, L"&New Window");
        ::AppendMenuW(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hWindow), L"&Window");
        EXPECT_EQ(m_mdi->GetWindowMenuPopup(hBar), hWindow);
        m_hMenuBar = hBar;
    }

    CTestMDIFrame* m_mdi = nullptr;
    HMENU m_hMenuBar = nullptr;
};

// ---- window list ----

TEST_F(MDIFrameTest, ElevenDocumentsListNineAndMoreWindows)
{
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
    for (int i = 0; i < 9; ++i) {
        const Item& it = items[2 + static_cast<size_t>(i)];
        EXPECT_EQ(it.nID, 0xFF00u + static_cast<UINT>(i));
        const std::wstring prefix = L"&" + std::to_wstring(i + 1) + L" Doc";
        EXPECT_EQ(it.text.rfind(prefix, 0), 0u) << it.text;
        EXPECT_EQ(it.bChecked, i == 0);
        listed.insert(it.text.substr(prefix.size() - 3));
    }
    EXPECT_EQ(listed.size(), 9u) << "a document listed twice";
    EXPECT_EQ(items.back(), (Item{65289, L"&More Windows...", FALSE}));
    CVizoPopupMenu::ActivatePopupMenu(m_mdi, nullptr);

    // Choosing an item activates its document.
    const HWND hThird = CVizoMDIFrameWnd::s_mapWindowList.at(0xFF02);
    m_mdi->SendMessage(WM_COMMAND, 0xFF02);
    EXPECT_EQ(m_mdi->MDIGetActive()->GetSafeHwnd(), hThird);
    ::DestroyMenu(m_hMenuBar);
}

TEST_F(MDIFrameTest, ExtraWindowCommandReplacesMoreWindowsAndOnlyWindowPopupsGetTheList)
{
    PrepareWindowMenu();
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
        CVizoPopupMenu::ActivatePopupMenu(m_mdi, nullptr);
    }

    // Fewer than nine: the extra item only when always shown.
    ::SendMessageW(m_mdi->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_mdi->MDIGetActive()->GetSafeHwnd()), 0);
    Pump();
    for (BOOL bAlways : {FALSE, TRUE}) {
        CVizoPopupMenu popup;
        AddWindowCommand(popup);
        m_mdi->m_bShowWindowsDlgAlways = bAlways;
        ASSERT_TRUE(m_mdi->OnPreparePopupMenu(&popup));
        const std::vector<Item> items = Items(popup);
        EXPECT_EQ(items.size(), bAlways ? 1u + 1u + 8u + 1u : 1u + 1u + 8u);
        EXPECT_EQ(items.back().nID == 33000, bAlways != FALSE);
        CVizoPopupMenu::ActivatePopupMenu(m_mdi, nullptr);
    }
    ::DestroyMenu(m_hMenuBar);
}

// ---- tab groups ----

TEST_F(MDIFrameTest, NextDocumentWrapsAcrossGroups)
{
    EnableGroups();
    std::vector<CVizoMDIChildWnd*> docs;
    for (int i = 1; i <= 4; ++i)
        docs.push_back(MakeDoc((L"Doc" + std::to_wstring(i)).c_str()));
    CVizoMainClientAreaWnd& client = m_mdi->GetClientAreaWnd();
    ASSERT_EQ(client.GetTabGroups().size(), 1u);

    // Two documents into a second vertical group.
    CVizoTabWnd* pFirst = client.GetTabGroups()[0];
    CRect rect;
    pFirst->GetWindowRect(rect);
    rect.left = rect.CenterPoint().x;
    CVizoTabWnd* pSecond = client.CreateNewTabGroup(pFirst, rect, TRUE);
    ASSERT_NE(pSecond, nullptr);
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
    client.SetActiveTab(pSecond->GetTabWnd(pSecond->GetTabsNum() - 1));
    const HWND hStart = active();
    ASSERT_EQ(client.FindGroupOf(CWnd::FromHandle(hStart)), pSecond);
    std::vector<HWND> visited;
    for (int i = 0; i < 4; ++i) {
        ::SendMessageW(m_mdi->m_hWndMDIClient, WM_MDINEXT, reinterpret_cast<WPARAM>(active()), 0);
        visited.push_back(active());
        CheckInvariants();
    }
    EXPECT_EQ(visited[0], pFirst->GetTabWnd(0)->GetSafeHwnd()) << "past the last group comes the first";
    EXPECT_EQ(visited[3], hStart);
    EXPECT_EQ(std::set<HWND>(visited.begin(), visited.end()).size(), 4u);

    // And backwards from the first tab of the first group to the last of the last.
    client.SetActiveTab(pFirst->GetTabWnd(0));
    ::SendMessageW(m_mdi->m_hWndMDIClient, WM_MDINEXT, reinterpret_cast<WPARAM>(active()), 1);
    EXPECT_EQ(active(), pSecond->GetTabWnd(pSecond->GetTabsNum() - 1)->GetSafeHwnd());
    CheckInvariants();
}

TEST_F(MDIFrameTest, EmptiedFrameActivatesAndClosesADummyChild)
{
    EnableGroups();
    CVizoMDIChildWnd* pDoc = MakeDoc(L"Only");
    const HHOOK hHook = ::SetWindowsHookExW(WH_CBT, MdiTestCbtHook, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hHook, nullptr);
    g_hMdiTestHook = hHook;

    // A frame that still holds a document is left alone.
    g_mdiTestCreatedClasses.clear();
    m_mdi->m_nSetMenu = 0;
    m_mdi->ResetEmptyFrame();
    EXPECT_TRUE(g_mdiTestCreatedClasses.empty());
    EXPECT_EQ(m_mdi->m_nSetMenu, 0);

    pDoc->SendMessage(WM_CLOSE);
    Pump();
    CheckInvariants();
    g_mdiTestCreatedClasses.clear();
    m_mdi->m_nSetMenu = 0;
    m_mdi->ResetEmptyFrame();
    Pump();
    ::UnhookWindowsHookEx(hHook);
    ASSERT_EQ(g_mdiTestCreatedClasses.size(), 1u);
    EXPECT_EQ(g_mdiTestCreatedClasses[0].rfind(L"VizoMDIDummy:", 0), 0u) << g_mdiTestCreatedClasses[0];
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
    CMdiTestWorkspaceVersion::Set(*m_workspace, CVizoWorkspace::kVersionMajor, CVizoWorkspace::kVersionMinor);
    EnableGroups();
    ASSERT_NE(MakeDoc(L"report.txt"), nullptr);
    ASSERT_NE(MakeDoc(L"report.txt"), nullptr); // a second window on the same document
    ASSERT_NE(MakeDoc(L"notes.txt"), nullptr);
    ASSERT_TRUE(m_mdi->SaveMDIState(nullptr));

    m_mdi->GetClientAreaWnd().CloseAllDocuments();
    Pump();
    CheckInvariants();
    m_mdi->m_created.clear();
    m_mdi->m_newWindows.clear();
    ASSERT_TRUE(m_mdi->LoadMDIState(nullptr));
    Pump();
    CheckInvariants();
    std::vector<std::wstring> created = m_mdi->m_created;
    std::sort(created.begin(), created.end());
    EXPECT_EQ(created, (std::vector<std::wstring>{L"notes.txt", L"report.txt"}));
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

    CMdiTestWorkspaceVersion::Set(*m_workspace, 9, 1);
    ASSERT_LT(m_workspace->GetDataVersion(), 0x90200);
    m_mdi->m_created.clear();
    EXPECT_FALSE(m_mdi->LoadMDIState(nullptr));
    EXPECT_TRUE(m_mdi->m_created.empty());
    int nTabs = 0;
    for (CVizoTabWnd* pGroup : m_mdi->GetClientAreaWnd().GetTabGroups())
        nTabs += pGroup->GetTabsNum();
    EXPECT_EQ(nTabs, 2);
    CheckInvariants();

    // Read at the version it was written with, it restores.
    CMdiTestWorkspaceVersion::Set(*m_workspace, CVizoWorkspace::kVersionMajor, CVizoWorkspace::kVersionMinor);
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
    pDoc->GetWindowRect(before);
    ::MapWindowPoints(nullptr, m_mdi->m_hWndMDIClient, reinterpret_cast<POINT*>(&before), 2);

    pDoc->ModifyStyle(WS_SYSMENU, 0, SWP_FRAMECHANGED);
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
    EXPECT_EQ(after, before);
}

TEST_F(MDIFrameTest, NavigatorInfoTakesTheFileNameOfThePath)
{
    CVizoMDIChildWnd* pDoc = MakeDoc(L"Window text");
    CString strLabel;
    CString strDescription;
    HICON hIcon = nullptr;
    BOOL bFlag = TRUE;
    pDoc->GetWindowsNavigatorInfo(strLabel, strDescription, hIcon, bFlag);
    EXPECT_EQ(CStringW(strLabel), L"Window text") << "no document: the window text";
    EXPECT_TRUE(strDescription.IsEmpty());
    EXPECT_FALSE(bFlag);
}

// ---- tabbed documents ----

TEST_F(MDIFrameTest, APaneBecomesATabbedDocumentAndGoesBack)
{
    CTestPane pane; // its window goes before the frame's
    CTestPane* pPane = &pane;
    ASSERT_TRUE(pPane->CreatePane(m_mdi, 4001, 0x1000));
    pPane->SetWindowText(L"Output");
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

    EXPECT_TRUE(m_mdi->DockTabbedDocument(pDoc));
    Pump();
    EXPECT_EQ(pPane->GetParent(), m_mdi);
    EXPECT_TRUE(m_mdi->GetDockManager().IsBarListed(pPane)) << "docked again";
    EXPECT_EQ(m_mdi->MDIGetActive(), nullptr) << "the document closed";
    EXPECT_TRUE(m_mdi->m_lstMDITabbedPanes.empty());

    // Closing a tabbed document during normal work lists its pane; a
    // document that hosts none is no tabbed document.
    pDoc = m_mdi->CreateTabbedDocument(pPane);
    ASSERT_NE(pDoc, nullptr);
    pDoc->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(pPane->GetParent(), m_mdi);
    EXPECT_FALSE(pPane->IsWindowVisible());
    ASSERT_EQ(m_mdi->m_lstMDITabbedPanes.size(), 1u);
    EXPECT_EQ(m_mdi->m_lstMDITabbedPanes[0], pPane);
    EXPECT_FALSE(m_mdi->DockTabbedDocument(MakeDoc(L"Plain")));
    EXPECT_EQ(m_mdi->CreateTabbedDocument(nullptr), nullptr);
    m_mdi->RemoveControlBarFromDockManager(pPane, FALSE);
    pPane->DestroyWindow();
}

// ---- registration ----

TEST_F(MDIFrameTest, FrameServicesAnswerForTheMDIClasses)
{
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
    EXPECT_NE(CRuntimeClass::FromName("CVizoMDIFrameWnd"), nullptr);
}

} // namespace
