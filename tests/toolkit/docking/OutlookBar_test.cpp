// The Outlook bar, its window and pages, and the caption bar as real
// windows on the headless back end: custom pages saved and restored (also
// from hostile data), which bars it takes, the page-button layout followed
// by clicks and a splitter drag, and the caption bar's clicks.
#include "../frames/FrameTestFixture.h"
#include "FakeGestures.h"

#include "VizoCaptionBar.h"
#include "VizoDockingCBWrapper.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoOutlookBar.h"
#include "VizoOutlookBarDockingPane.h"
#include "VizoOutlookBarPane.h"
#include "VizoOutlookOptionsDlg.h"
#include "VizoOutlookPages.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoRegisteredMessages.h"
#include "VizoRegistry.h"
#include "VizoRegistrySP.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManagerVS2010.h"

#include "OleDataObject.h"
#include "OleDataSource.h"
#include "ToolTipCtrl.h"

#include "Archive.h"
#include "MemFile.h"
#include "toolkit_resource.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// A workspace whose stored data version the test sets.
class CVersionWorkspace : public CVizoWorkspace {
public:
    // The tests use this to pretend that the saved data came from another program version, which
    // decides whether the bar reads the last field of the pages value.
    void SetVersion(int nMajor, int nMinor)
    {
        m_iSavedVersionMajor = nMajor;
        m_iSavedVersionMinor = nMinor;
    }
};

// Fixture with a frame, a workspace whose data version can be changed, and the bars and pages a
// test makes. The vectors own the C++ objects; the pointers handed out by MakeBar() and AddPage()
// are borrowed.
class OutlookBarTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        auto pWorkspace = std::make_unique<CVersionWorkspace>();
        // The raw pointer is taken before ownership moves to m_workspace, since the unique_ptr is
        // empty after the move.
        m_pVersion = pWorkspace.get();
        m_workspace = std::move(pWorkspace);
        m_pVersion->SetVersion(6, 71); // 0x60710: the visible-buttons field is there
        // The set of custom page ids in use is shared by all bars of the process. Without the
        // reset, ids taken by an earlier test would be refused when this one restores its pages.
        CVizoOutlookBar::ResetCustomPageIds();
        ASSERT_NE(MakeFrame(), nullptr);
    }
    // Pages are destroyed before the bars that hold them. A page or bar whose window a test has
    // already destroyed has a null handle and is skipped; the objects are freed after their
    // windows.
    void TearDown() override
    {
        for (auto& p : m_panes)
            if (p->GetSafeHwnd() != nullptr)
                p->DestroyWindow();
        m_panes.clear();
        for (auto& p : m_bars)
            if (p->GetSafeHwnd() != nullptr)
                p->DestroyWindow();
        m_bars.clear();
        FrameTest::TearDown();
    }
    // Each bar made here has the control id 0x1A, also when a test makes two, so tests tell them
    // apart by pointer. Returns null if the window cannot be created.
    CVizoOutlookBar* MakeBar(const CRect& rect = CRect(0, 0, 200, 400))
    {
        auto pBar = std::make_unique<CVizoOutlookBar>();
        if (!pBar->Create(L"Shortcuts", m_frame, rect, 0x1A, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
            return nullptr;
        m_bars.push_back(std::move(pBar));
        return m_bars.back().get();
    }
    // The page's parent is the Outlook window inside the bar, not the bar itself. Its id is 0x100
    // plus the number of pages made so far, so the first gets 0x100 and the third 0x102, and no
    // two pages of a test share one, even in different bars. CheckPages() relies on that.
    CVizoOutlookBarPane* AddPage(CVizoOutlookBar* pBar, LPCTSTR lpszName, int nButtons = 0)
    {
        auto pPane = std::make_unique<CVizoOutlookBarPane>();
        if (!pPane->Create(&pBar->GetOutlookWnd(), WS_CHILD | WS_VISIBLE, 0x100 + static_cast<UINT>(m_panes.size()), 0))
            return nullptr;
        pPane->SetWindowText(lpszName);
        // Buttons get the commands 1000, 1001 and so on, which is how the drag test recognises a
        // button after it has moved to another page.
        for (int i = 0; i < nButtons; ++i)
            pPane->AddButton(nullptr, L"Item", 1000 + i);
        pBar->AddTab(pPane.get(), lpszName, TRUE, TRUE);
        m_panes.push_back(std::move(pPane));
        return m_panes.back().get();
    }
    // Builds the bytes of a saved pages value: the count, then an id and a name for each page,
    // then the number of visible page buttons. The count is a separate parameter and not taken
    // from the records, so the header is under the caller's control.
    static std::vector<BYTE> Archive(int nCount, const std::vector<std::pair<int, CString>>& records, int nVisible)
    {
        CMemFile file;
        {
            // The inner scope closes the archive before the file's buffer is taken away; the
            // archive still refers to the file until it is destroyed.
            CArchive ar(&file, CArchive::store);
            ar << nCount;
            for (const auto& [nID, strName] : records)
                ar << nID << strName;
            ar << nVisible;
            ar.Flush();
        }
        const UINT n = static_cast<UINT>(file.GetLength());
        // Detach() hands the buffer to the caller, who has to release it with free(). The bytes
        // are copied into the vector before that.
        BYTE* p = file.Detach();
        std::vector<BYTE> bytes(p, p + n);
        std::free(p);
        return bytes;
    }
    // Writes the raw bytes where LoadState() will look for them, bypassing SaveState(), so a test
    // can store data the bar itself would not write. A failing ASSERT leaves just this helper; the
    // test goes on and fails at its next check.
    static void PutPages(const CString& strKey, const std::vector<BYTE>& bytes)
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(strKey));
        ASSERT_TRUE(reg.Write(L"VIZOOutlookCustomPages", bytes.data(), static_cast<UINT>(bytes.size())));
    }
    // The move comes first so that the window knows what is under the pointer before the press.
    // The point is in client coordinates, and the messages go straight to the window, so the real
    // pointer stays where it is.
    static void Click(CWnd* pWnd, CPoint pt)
    {
        pWnd->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        pWnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        Pump();
    }
    // Tab ids unique, every page window alive; the bar's own checks.
    static void CheckPages(CVizoOutlookWnd& wnd)
    {
        if (CVizoOutlookBar* pBar = wnd.GetOutlookBar())
            EXPECT_EQ("", pBar->CheckInvariants());
        std::set<UINT> ids;
        for (int i = 0; i < wnd.GetTabsNum(); ++i) {
            // A missing or dead page window stops the check with ASSERT, because the id of such a
            // window could not be read afterwards.
            CWnd* pPage = wnd.GetTabWnd(i);
            ASSERT_NE(pPage, nullptr);
            ASSERT_TRUE(::IsWindow(pPage->GetSafeHwnd()));
            // insert() reports false in second when the id is already in the set, so a duplicate
            // fails at the page where it turns up.
            EXPECT_TRUE(ids.insert(static_cast<UINT>(pPage->GetDlgCtrlID())).second) << "page " << i;
        }
        EXPECT_EQ("", wnd.GetLayout().CheckInvariants());
    }

    // Borrowed from m_workspace, which owns the object.
    CVersionWorkspace* m_pVersion = nullptr;
    std::vector<std::unique_ptr<CVizoOutlookBar>> m_bars;
    std::vector<std::unique_ptr<CVizoOutlookBarPane>> m_panes;
};

// Feeds the bar a saved value with bad records in it and expects the good ones to be restored, the
// rest to be dropped, and the bar to stay consistent.
TEST_F(OutlookBarTest, HostileSavedPagesRestoreOnlyFreeCustomIds)
{
    CVizoOutlookBar* pBar = MakeBar();
    ASSERT_NE(pBar, nullptr);
    // The key ends in the bar's index followed by its control id in hexadecimal: index 3 and id
    // 0x1A give "-31a". The 19 characters compared are exactly that ending.
    const CString strKey = CVizoOutlookBar::GetOutlookStateKey(L"Prof\\", 3, 0x1A);
    EXPECT_EQ(L"sVIZOOutlookBar-31a", strKey.Right(19));
    // Of the five records two survive: 0xF005 and 0xF063. 0x7FFFFFFF and -5 are refused as ids,
    // and the second 0xF005 is refused because the first one has taken it. The 99 visible buttons
    // at the end exceed the number of pages as well.
    PutPages(strKey, Archive(5, {{0xF005, L"Five"}, {0x7FFFFFFF, L"far"}, {0xF005, L"again"}, {-5, L"neg"}, {0xF063, L"Last"}}, 99));

    ASSERT_TRUE(pBar->LoadState(L"Prof\\", 3, 0x1A));
    CVizoOutlookWnd& wnd = pBar->GetOutlookWnd();
    ASSERT_EQ(2, wnd.GetTabsNum());
    CString strLabel;
    // "Last" was the fifth record but is the second tab, so the refused records left no empty tabs
    // between the good ones.
    wnd.GetTabLabel(1, strLabel);
    EXPECT_EQ(CString(L"Last"), strLabel);
    EXPECT_TRUE(CVizoOutlookBar::IsCustomPageIdTaken(0xF005));
    EXPECT_FALSE(CVizoOutlookBar::IsCustomPageIdTaken(0xF006));
    CheckPages(wnd);

    // Loading again makes no second window for a page already there.
    ASSERT_TRUE(pBar->LoadState(L"Prof\\", 3, 0x1A));
    EXPECT_EQ(2, wnd.GetTabsNum());

    // A missing value: FALSE, nothing changes.
    EXPECT_FALSE(pBar->LoadState(L"Other\\", 3, 0x1A));
    EXPECT_EQ(2, wnd.GetTabsNum());
}

// The same saved pages are read under three data versions. With the version from SetUp() the
// visible-button count is read from the data; with the two others the field is taken as absent and
// the count stays at -1, while the pages and their labels come back all the same.
TEST_F(OutlookBarTest, SavedPagesComeBackAndTheVersionGateDecidesTheButtonCount)
{
    CVizoOutlookBar* pBar = MakeBar();
    // The value is stored under the id -1 because the LoadState() calls below leave the id out;
    // the load succeeds only if both lead to the same key.
    PutPages(CVizoOutlookBar::GetOutlookStateKey(L"P\\", 1, static_cast<UINT>(-1)),
             Archive(2, {{0xF001, L"Mail"}, {0xF002, L"Notes"}}, 1));
    ASSERT_TRUE(pBar->LoadState(L"P\\", 1));
    EXPECT_EQ(1, pBar->GetOutlookWnd().m_nVisiblePageButtons);
    // The rename takes place between load and save, so "Inbox" in the new bar proves that
    // SaveState() stores the tab's present label and not the one it was loaded with.
    pBar->GetOutlookWnd().SetTabLabel(0, L"Inbox");
    ASSERT_TRUE(pBar->SaveState(L"P\\", 2));

    for (const auto& version : {std::pair{7, 0}, std::pair{6, 70}}) {
        m_pVersion->SetVersion(version.first, version.second); // 0x70000, 0x60700: no field
        // The first bar still holds 0xF001 and 0xF002, so without the reset the next bar would
        // find both ids taken and restore no pages.
        CVizoOutlookBar::ResetCustomPageIds();
        CVizoOutlookBar* pOther = MakeBar();
        ASSERT_TRUE(pOther->LoadState(L"P\\", 2));
        ASSERT_EQ(2, pOther->GetOutlookWnd().GetTabsNum());
        CString strLabel;
        pOther->GetOutlookWnd().GetTabLabel(0, strLabel);
        EXPECT_EQ(CString(L"Inbox"), strLabel);
        EXPECT_EQ(-1, pOther->GetOutlookWnd().m_nVisiblePageButtons);
        CheckPages(pOther->GetOutlookWnd());
    }
}

// A registry whose binary Write() fails, standing in for a store that cannot be written. It has to
// be creatable at run time because CVizoRegistrySP is given a class and makes the object itself.
class COutlookFailingRegistry : public CVizoRegistry {
    DECLARE_DYNCREATE(COutlookFailingRegistry)
public:
    BOOL Write(LPCTSTR, const BYTE*, UINT) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(COutlookFailingRegistry, CVizoRegistry)

TEST_F(OutlookBarTest, APagesValueThatCannotBeWrittenIsReported)
{
    CVizoOutlookBar* pBar = MakeBar();
    AddPage(pBar, L"One");
    // The failing class is installed for one call and removed before the first EXPECT, since the
    // setting is shared by everything that uses the registry afterwards.
    CVizoRegistrySP::SetRuntimeClass(RUNTIME_CLASS(COutlookFailingRegistry));
    const BOOL bFailed = pBar->SaveState(L"P\\", 4);
    CVizoRegistrySP::SetRuntimeClass(nullptr);
    // bFailed holds what SaveState() returned, so FALSE is the reported failure. The same call
    // succeeds once the standard registry is back.
    EXPECT_FALSE(bFailed);
    EXPECT_TRUE(pBar->SaveState(L"P\\", 4));
}

// Checks what an Outlook bar accepts: another Outlook bar, an Outlook page, or a wrapper whose
// tabbed bar class is the Outlook bar. A plain docking pane, a plain wrapper and null are refused.
TEST_F(OutlookBarTest, TakesOnlyOutlookPagesWrappersAndBars)
{
    CVizoOutlookBar* pBar = MakeBar();
    CVizoOutlookBar* pOther = MakeBar(CRect(300, 0, 400, 300));
    CVizoOutlookBarPane* pPage = AddPage(pBar, L"Page");
    CVizoDockingControlBar plain;
    ASSERT_TRUE(plain.Create(L"Plain", m_frame, CRect(0, 0, 80, 80), TRUE, 0x300, WS_CHILD | CBRS_LEFT));
    // Neither wrapper gets a window; the decision has to come from their class alone.
    CVizoDockingCBWrapper wrapper;
    CVizoOutlookBarDockingPane outlookWrapper;
    EXPECT_EQ(RUNTIME_CLASS(CVizoOutlookBar), outlookWrapper.GetTabbedControlBarRTC());

    EXPECT_TRUE(pBar->CanAcceptBar(pOther));
    EXPECT_TRUE(pBar->CanAcceptBar(pPage));
    EXPECT_FALSE(pBar->CanAcceptBar(&plain));
    EXPECT_TRUE(pBar->CanAcceptBar(&outlookWrapper));
    EXPECT_FALSE(pBar->CanAcceptBar(&wrapper)); // a plain wrapper
    EXPECT_FALSE(pBar->CanAcceptBar(nullptr));
    // A pane dragged over a bar that cannot float becomes a page or nothing.
    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    // Over the bar the hit test answers 3, and 200 pixels to the right of it 0. The second bar
    // gives 3 as well although it holds no page, so an empty bar can still receive its first one.
    EXPECT_EQ(3, pBar->HitTest(rectBar.CenterPoint(), 15));
    EXPECT_EQ(0, pBar->HitTest(CPoint(rectBar.right + 200, rectBar.top), 15));
    EXPECT_EQ(3, pOther->HitTest(CPoint(305, 5), 15)); // no page yet
    // The bar that was accepted a few lines above is refused once the target has the navigation
    // look.
    pBar->m_bNavigationLook = TRUE;
    EXPECT_FALSE(pBar->CanAcceptBar(pOther));
    // The only page stays.
    EXPECT_FALSE(pBar->DetachControlBar(pPage, 0, CVizoBaseTabWnd::DM_MOUSE, FALSE));
    // plain lives on the stack, so its window has to go before the object does.
    plain.DestroyWindow();
}

// Checks the classic layout by coordinates: the buttons up to the active page stack from the top,
// the ones after it stand at the bottom, and the active page fills the space between.
TEST_F(OutlookBarTest, ClassicButtonsFollowTheActivePageAndClicks)
{
    CVizoOutlookBar* pBar = MakeBar();
    for (LPCTSTR name : {L"Mail", L"Calendar", L"Contacts", L"Tasks"})
        AddPage(pBar, name, 3);
    CVizoOutlookWnd& wnd = pBar->GetOutlookWnd();
    // With tab 2 of four active, buttons 0, 1 and 2 are at the top and button 3 is at the bottom.
    ASSERT_TRUE(wnd.SetActiveTab(2));
    CRect r0, r1, r2, r3;
    wnd.GetTabRect(0, r0);
    wnd.GetTabRect(1, r1);
    wnd.GetTabRect(2, r2);
    wnd.GetTabRect(3, r3);
    // With a button height H and the first top at t, the next two tops are t + H and t + 2H. The
    // last button ends 1 pixel above the client's bottom, and the page ends 1 pixel above that
    // button.
    const int H = r0.Height();
    EXPECT_EQ(r0.top + H, r1.top);
    EXPECT_EQ(r0.top + 2 * H, r2.top);
    CRect rectClient;
    wnd.GetClientRect(rectClient);
    EXPECT_EQ(rectClient.bottom - 1, r3.bottom);
    CRect rectPage;
    wnd.GetTabWnd(2)->GetWindowRect(rectPage);
    // The page's rectangle comes in screen coordinates and has to be converted before it can be
    // compared with the tab rectangles.
    wnd.ScreenToClient(rectPage);
    EXPECT_EQ(r2.bottom, rectPage.top);
    EXPECT_EQ(r3.top - 1, rectPage.bottom);
    CheckPages(wnd);

    // The rectangles were measured while tab 2 was active. Button 3 is still where it was measured
    // at this click, and button 0 keeps its place at the top, so both can be used without
    // measuring again.
    Click(&wnd, r3.CenterPoint());
    EXPECT_EQ(3, wnd.GetActiveTab());
    EXPECT_TRUE(wnd.GetTabWnd(3)->IsWindowVisible());
    EXPECT_FALSE(wnd.GetTabWnd(2)->IsWindowVisible());
    Click(&wnd, r0.CenterPoint());
    EXPECT_EQ(0, wnd.GetActiveTab());
    CheckPages(wnd);
}

// The bar is given an image list by handle and must not destroy it. The inner scope ends the bar's
// window and object before the list is counted; a list destroyed with the bar could no longer
// report its one image.
TEST_F(OutlookBarTest, AnImageListGivenByHandleOutlivesTheBar)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 1, 1));
    images.Add(::LoadIconW(nullptr, IDI_APPLICATION));
    {
        CVizoOutlookBar bar;
        ASSERT_TRUE(bar.Create(L"Bar", m_frame, CRect(0, 0, 100, 100), 0x1B, WS_CHILD | WS_VISIBLE));
        ASSERT_TRUE(bar.GetOutlookWnd().SetImageListHandle(images.GetSafeHandle()));
        bar.DestroyWindow();
    }
    EXPECT_EQ(1, ::ImageList_GetImageCount(images.GetSafeHandle()));
}

// Records the pages whose animated switch ended.
class CAnimatedBar : public CVizoOutlookBar {
public:
    // Holds the page numbers in the order their animations ended; a page activated without an
    // animation must not appear here.
    std::vector<int> m_animated;
    // One entry for each scroll request that reached the bar, TRUE for down.
    std::vector<BOOL> m_scrolled;
    void OnAfterAnimation(int nPage) override { m_animated.push_back(nPage); }
    void OnScroll(BOOL bDown) override { m_scrolled.push_back(bDown); }
};

// Clicks both scroll buttons of the page strip while just the down button is enabled.
TEST_F(OutlookBarTest, PageScrollButtonsReachTheBar)
{
    CAnimatedBar bar;
    ASSERT_TRUE(bar.Create(L"Bar", m_frame, CRect(0, 0, 200, 400), 0x1D, WS_CHILD | WS_VISIBLE));
    for (LPCTSTR name : {L"A", L"B", L"C"})
        AddPage(&bar, name, 2);
    CVizoOutlookWnd& wnd = bar.GetOutlookWnd();
    wnd.SetActiveTab(0);
    // Switches the buttons on with up disabled and down enabled.
    wnd.EnableScrollButtons(TRUE, FALSE, TRUE);
    // A reference to the window's own layout, so the rectangles are the present ones at each use.
    const CVizoOutlookWndLayout& l = wnd.GetLayout();
    ASSERT_FALSE(l.m_rectScrollUp.IsRectEmpty());
    ASSERT_FALSE(l.m_rectScrollDown.IsRectEmpty());
    Click(&wnd, l.m_rectScrollUp.CenterPoint()); // disabled
    Click(&wnd, l.m_rectScrollDown.CenterPoint());
    // A single TRUE means that the disabled up button sent nothing and the down button sent one
    // request.
    EXPECT_EQ(std::vector<BOOL>{TRUE}, bar.m_scrolled);
    EXPECT_EQ(0, wnd.GetActiveTab()); // the click went to the button, not the page
    EXPECT_EQ("", bar.CheckInvariants());
    bar.m_bNavigationLook = TRUE;
    // In navigation look the request to show the scroll buttons has no effect.
    wnd.EnableScrollButtons(TRUE);
    EXPECT_FALSE(wnd.m_bScrollButtons);
    // This bar is a local object, while its pages are kept in m_panes. Their windows go with the
    // bar's, and TearDown() then finds null handles and just frees the objects.
    bar.DestroyWindow();
}

// A page switch is animated when three things hold: it comes from a click, the global switch is
// on, and the session is not remote. Each condition is taken away in turn, and the step count must
// then be 0.
TEST_F(OutlookBarTest, OnlyAClickWithTheSwitchOnAnimatesNeverRemotely)
{
    CAnimatedBar bar;
    ASSERT_TRUE(bar.Create(L"Bar", m_frame, CRect(0, 0, 200, 400), 0x1C, WS_CHILD | WS_VISIBLE));
    for (LPCTSTR name : {L"A", L"B", L"C", L"D", L"E", L"F"})
        AddPage(&bar, name, 2);
    CVizoOutlookWnd& wnd = bar.GetOutlookWnd();
    ASSERT_TRUE(wnd.SetActiveTab(5));
    // The rectangle is read anew for each click because the buttons move when the active page
    // changes. The result is the number of steps of the switch just made.
    auto clickPage = [&](int iTab) {
        CRect rect;
        wnd.GetTabRect(iTab, rect);
        Click(&wnd, rect.CenterPoint());
        return wnd.m_nLastAnimationSteps;
    };
    EXPECT_EQ(0, clickPage(1)); // the switch is off by default
    // A static shared by all Outlook windows; it is set back below so that later tests run without
    // animation.
    CVizoOutlookWnd::m_bEnableAnimation = TRUE;
    wnd.SetActiveTab(5);
    EXPECT_EQ(0, wnd.m_nLastAnimationSteps); // by code
    CRect rectPage;
    wnd.GetTabWnd(5)->GetWindowRect(rectPage);
    // The animation takes one step for each 30 pixels of the page's height, rounded down: a page
    // 300 high takes 10 steps. The expected value is measured on the old page before the click.
    EXPECT_EQ(rectPage.Height() / 30, clickPage(1));
    // Just the animated click is recorded; the click with the switch off and the change by code
    // left no entry.
    EXPECT_EQ(std::vector<int>{1}, bar.m_animated);
    VIZOGetGlobalData().m_bIsRemoteSession = TRUE;
    EXPECT_EQ(0, clickPage(4));
    VIZOGetGlobalData().m_bIsRemoteSession = FALSE;
    CVizoOutlookWnd::m_bEnableAnimation = FALSE;
    // The remote click skipped the animation but still changed the page.
    EXPECT_EQ(4, wnd.GetActiveTab());
    EXPECT_EQ("", bar.CheckInvariants());
    bar.DestroyWindow();
}

// Drags the splitter of the navigation look upwards and expects each button height of movement to
// turn one toolbar icon into a full page button.
TEST_F(OutlookBarTest, NavigationSplitterDragAddsButtons)
{
    CVizoOutlookBar* pBar = MakeBar(CRect(0, 0, 200, 500));
    pBar->m_bNavigationLook = TRUE;
    for (LPCTSTR name : {L"Mail", L"Calendar", L"Contacts", L"Tasks", L"Notes"})
        AddPage(pBar, name);
    CVizoOutlookWnd& wnd = pBar->GetOutlookWnd();
    // One of the five pages has a full button, so the other four stand in the toolbar.
    wnd.m_nVisiblePageButtons = 1;
    wnd.RecalcLayout();
    const int H = wnd.GetLayout().m_nButtonHeight;
    EXPECT_EQ(1, wnd.GetVisiblePageButtonCount());
    EXPECT_EQ(4u, wnd.GetToolbarPages().size());

    // A copy, not a reference: the layout changes during the drag, and the new position is
    // compared with this old one.
    const CRect rectSplitter = wnd.GetLayout().m_rectSplitter;
    const CPoint pt = rectSplitter.CenterPoint();
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    // Two button heights above the splitter's top.
    const int y = rectSplitter.top - 2 * H;
    wnd.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, y));
    wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, y));
    // Moving up by 2H adds two buttons: 1 + 2 = 3 full buttons and 4 - 2 = 2 icons. The splitter's
    // top ends exactly 2H higher.
    EXPECT_EQ(3, wnd.m_nVisiblePageButtons);
    EXPECT_EQ(3, wnd.GetVisiblePageButtonCount());
    EXPECT_EQ(2u, wnd.GetToolbarPages().size());
    EXPECT_EQ(rectSplitter.top - 2 * H, wnd.GetLayout().m_rectSplitter.top);
    CheckPages(wnd);

    // The caption's collapse button has its tool.
    ASSERT_NE(wnd.GetToolTip(), nullptr);
    // Sent the way a tooltip control asks for its text; the window answers by filling in lpszText.
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = wnd.GetToolTip()->GetSafeHwnd();
    info.hdr.idFrom = CVizoOutlookWnd::kCollapseTool;
    info.hdr.code = TTN_GETDISPINFOW;
    wnd.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(CString(L"Minimize"), CString(info.lpszText));

    // A toolbar icon activates its page; the toolbar keeps its buttons.
    CVizoOutlookBarToolBar& bar = wnd.GetToolBar();
    const int nButtons = bar.GetCount();
    // The icon rectangles are in the Outlook window's coordinates while the click is sent to the
    // toolbar, so the point is mapped from one window to the other.
    CPoint ptIcon = wnd.GetToolbarRects()[1].CenterPoint();
    wnd.MapWindowPoints(&bar, &ptIcon, 1);
    Click(&bar, ptIcon);
    EXPECT_EQ(wnd.GetToolbarPages()[1], wnd.GetActiveTab());
    EXPECT_EQ(nButtons, bar.GetCount());
}

// Removes buttons from a page that is scrolled to its end. The scroll position must follow the
// shrinking content, or the page would start at a button that no longer exists.
TEST_F(OutlookBarTest, RemovingButtonsKeepsThePageScrollable)
{
    CVizoOutlookBar* pBar = MakeBar(CRect(0, 0, 120, 200));
    CVizoOutlookBarPane* pPage = AddPage(pBar, L"Long", 10);
    pBar->GetOutlookWnd().SetActiveTab(0);
    // ScrollDown() returns false at the end of the content, which ends the loop.
    while (pPage->ScrollDown()) {
    }
    ASSERT_GT(pPage->GetFirstVisible(), 5);
    // Takes the last button away seven times, leaving three of ten. The first visible index was
    // above 5 and must now be below 3.
    for (int i = 0; i < 7; ++i)
        pPage->RemoveButton(pPage->GetButtonCount() - 1);
    EXPECT_LT(pPage->GetFirstVisible(), pPage->GetButtonCount());
    EXPECT_EQ("", pPage->GetScroll().CheckInvariants());
    while (pPage->ScrollUp()) {
    }
    EXPECT_EQ(0, pPage->GetScrollOffset());
    // Paints at once, so drawing with the reduced button list is exercised too.
    pPage->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// A bitmap of one colour, as a page's image.
static HBITMAP SolidBitmap(int cx, int cy)
{
    // The bitmap is made compatible with the screen, because a fresh memory DC holds a monochrome
    // bitmap and would yield a monochrome one here. The caller owns the result and has to delete
    // it.
    HDC hdcScreen = ::GetDC(nullptr);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, cx, cy);
    ::ReleaseDC(nullptr, hdcScreen);
    HDC hdc = ::CreateCompatibleDC(nullptr);
    // The old object is selected back before the DC is deleted, since a bitmap cannot be selected
    // into another DC while this one still holds it.
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    const RECT rc{0, 0, cx, cy};
    ::FillRect(hdc, &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return hbm;
}

// Compares a page that has images of its own with two pages that share the common list, and checks
// that the buttons added either way are Outlook buttons tied to their page.
TEST_F(OutlookBarTest, PageButtonsAreOutlookButtonsOverOwnOrSharedImages)
{
    CVizoOutlookBar* pBar = MakeBar();
    CVizoOutlookBarPane* pOwn = AddPage(pBar, L"Own");
    CVizoOutlookBarPane* pShared = AddPage(pBar, L"Shared");
    CVizoOutlookBarPane* pOther = AddPage(pBar, L"Other");
    ASSERT_TRUE(pOwn && pShared && pOther);
    // Has to come before the first button is added; once a button stands on the list, the choice
    // is fixed, as the check further down shows.
    pOwn->EnableOwnImages(TRUE);

    // The first bitmap sets the own images' size; buttons name images by index.
    HBITMAP hbm = SolidBitmap(24, 24);
    EXPECT_EQ(0, pOwn->AddBitmap(hbm));
    ::DeleteObject(hbm);
    EXPECT_EQ(CSize(24, 24), CSize(pOwn->GetPaneImages().GetImageSize()));
    EXPECT_TRUE(pOwn->AddButton(0, L"Inbox", 1001));
    // Position 0 puts this button ahead of the one added before it, so the first button is now
    // 1002. An image index of -1 and a null text are accepted and give a button with an empty
    // label.
    EXPECT_TRUE(pOwn->AddButton(-1, nullptr, 1002, 0));
    ASSERT_EQ(2, pOwn->GetButtonCount());
    CVizoOutlookButton* pFirst = pOwn->GetOutlookButton(0);
    CVizoOutlookButton* pSecond = pOwn->GetOutlookButton(1);
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_EQ(1002u, pFirst->m_nID);
    EXPECT_EQ(CString(), pFirst->m_strText);
    EXPECT_EQ(0, pSecond->GetImage());
    EXPECT_EQ(pOwn, pSecond->m_pPane);

    // Own images can no longer be switched off once a button stands on them.
    pOwn->EnableOwnImages(FALSE);
    EXPECT_TRUE(pOwn->HasOwnImages());

    // Pages without their own images share one list.
    EXPECT_NE(&pOwn->GetPaneImages(), &pShared->GetPaneImages());
    EXPECT_EQ(&pShared->GetPaneImages(), &pOther->GetPaneImages());
    HICON hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    // The list may already hold images from elsewhere, so the test counts relative to its present
    // size. The new icon gets the index nBefore, and its arrival is visible through the other page
    // as well, which proves that there is one list.
    const int nBefore = pShared->GetPaneImages().GetCount();
    EXPECT_EQ(0, pShared->AddButton(hIcon, L"Icon", 1003));
    EXPECT_EQ(nBefore + 1, pOther->GetPaneImages().GetCount());
    EXPECT_EQ(nBefore, pShared->GetOutlookButton(0)->GetImage());

    // A background image that cannot be loaded leaves none.
    pShared->SetBackImage(0xFFF0);
    // A resource id that cannot be loaded is not remembered: the page reports 0, and the redraw
    // that follows has to work without a background.
    EXPECT_EQ(0u, pShared->GetBackImageId());
    pShared->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// A page that draws its buttons' images itself: the button frames them and
// puts its label below.
class CRedImagePane : public CVizoOutlookBarPane {
public:
    // Shows that the hook was really called, apart from what ended up on the screen.
    int m_nAsked = 0;
    // Returning TRUE tells the button that its image has been drawn. The page's bitmap is black,
    // so red on the screen can only come from here.
    BOOL OnDrawButtonImage(CDC* pDC, CVizoToolbarButton*, CVizoToolBarImages*, int, CRect rectImage) override
    {
        ++m_nAsked;
        CBrush brush(RGB(255, 0, 0));
        pDC->FillRect(rectImage, &brush);
        return TRUE;
    }
};

// The page's image hook replaces the image on the screen; a label's "&"
// marks no underlined letter; the
// look's extra button size makes the buttons that much taller.
TEST_F(OutlookBarTest, ButtonImagesGoThroughTheHookAndLabelsAreShownPlain)
{
    // The checks below read the composed screen, so the bar is raised above the view first;
    // otherwise the view's pixels could be read instead.
    CVizoOutlookBar* pBar = MakeBar(CRect(0, 0, 160, 400));
    ::SetWindowPos(pBar->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    auto pPage = std::make_unique<CRedImagePane>();
    ASSERT_TRUE(pPage->Create(&pBar->GetOutlookWnd(), WS_CHILD | WS_VISIBLE, 0x140, 0));
    pPage->EnableOwnImages(TRUE);
    HBITMAP hbm = SolidBitmap(24, 24);
    ASSERT_EQ(0, pPage->AddBitmap(hbm));
    ::DeleteObject(hbm);
    pPage->AddButton(0, L"&Mail", 1001);
    pPage->AddButton(0, L"Mail", 1002);
    pBar->AddTab(pPage.get(), L"Drawn", TRUE, TRUE);
    pBar->GetOutlookWnd().SetActiveTab(0);
    pPage->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    EXPECT_GT(pPage->m_nAsked, 0);
    CRect rectButton = pPage->GetButtonRect(0);
    pPage->ClientToScreen(&rectButton);
    // The middle of the image: 5 pixels below the button's top, plus 12, half of the 24 pixel
    // bitmap.
    const CPoint ptImage(rectButton.CenterPoint().x, rectButton.top + 5 + 12);
    EXPECT_EQ(ScreenPixel(ptImage), RGB(255, 0, 0)) << "the hook's image";

    // The label rows of "&Mail" and "Mail" read the same on the screen.
    CBackBuffer screen;
    PlatformGetHeadlessBackend()->ComposeScreen(screen);
    // Collects the pixels below the image, starting 5 + 24 + 2 = 31 rows down. The mask drops the
    // top byte, so just the colours are compared. Both buttons must have the same size, or the two
    // lists would differ whatever the text looks like.
    const auto labelRows = [&](int nButton) {
        CRect r = pPage->GetButtonRect(nButton);
        pPage->ClientToScreen(&r);
        std::vector<std::uint32_t> px;
        for (int y = r.top + 5 + 24 + 2; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                px.push_back(screen.GetPixel(x, y) & 0xFFFFFF);
        return px;
    };
    EXPECT_EQ(pPage->GetButtonRect(0).Size(), pPage->GetButtonRect(1).Size());
    EXPECT_TRUE(labelRows(0) == labelRows(1)) << "\"&Mail\" shows as \"Mail\"";

    // A look with an extra button size: two pixels taller.
    const int nHeight = pPage->GetButtonRect(0).Height();
    // The look is changed while the page exists, so the layout has to be asked for again before
    // the new height can be read.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerVS2010));
    pPage->AdjustBarLayout();
    EXPECT_EQ(pPage->GetButtonRect(0).Height(), nHeight + CVizoVisualManager::GetActive()->GetButtonExtraSize().cy);
    // Back to the default look, which would otherwise stay in force for the tests that follow.
    CVizoVisualManager::SetActiveClass(nullptr);
    pBar->DestroyWindow();
    pPage->DestroyWindow();
}

// A page added while every page button shows gets its button too, not a
// place in the icon strip; a run the user cut by the splitter starts over.
TEST_F(OutlookBarTest, APageAddedInNavigationLookShowsItsButton)
{
    CVizoOutlookBar* pBar = MakeBar(CRect(0, 0, 200, 500));
    pBar->m_bNavigationLook = TRUE;
    // Over the view, where the pointer reaches it.
    ::SetWindowPos(pBar->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (LPCTSTR name : {L"Mail", L"Calendar", L"Contacts"})
        AddPage(pBar, name);
    CVizoOutlookWnd& wnd = pBar->GetOutlookWnd();
    // No visible count is set here, so all three pages show their full button; the fourth one
    // added next must then get one too.
    wnd.RecalcLayout();
    ASSERT_EQ(3, wnd.GetVisiblePageButtonCount());
    AddPage(pBar, L"Tasks");
    wnd.RecalcLayout();
    EXPECT_EQ(4, wnd.GetVisiblePageButtonCount());
    EXPECT_TRUE(wnd.GetToolbarPages().empty());

    // Two buttons fewer by the splitter (the mouse), then one more page.
    const int H = wnd.GetLayout().m_nButtonHeight;
    // Taken before the drag, for the same reason as the point: the splitter moves while it is
    // being dragged.
    const CRect rectSplitter = wnd.GetLayout().m_rectSplitter;
    CPoint pt = rectSplitter.CenterPoint();
    wnd.ClientToScreen(&pt);
    // This drag goes through the simulated pointer and not through messages sent to the window, so
    // it also depends on the bar being on top and on the window receiving the moves.
    PlatformTestMouseMove(pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    Pump();
    PlatformTestMouseMove(pt.x, pt.y + 2 * H);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y + 2 * H);
    Pump();
    // Down by 2H takes two of the four full buttons away. Adding a page then drops this limit: all
    // five show, instead of two or three.
    ASSERT_EQ(2, wnd.GetVisiblePageButtonCount());
    AddPage(pBar, L"Notes");
    wnd.RecalcLayout();
    EXPECT_EQ(5, wnd.GetVisiblePageButtonCount());
    // The accessible page buttons count the shown ones only.
    EXPECT_EQ(wnd.GetTabByVisibleNum(5), 4);
    // With two full buttons shown, number 2 is tab index 1, since the numbers start at 1 and the
    // indexes at 0. Number 3 has no button and gives -1.
    wnd.m_nVisiblePageButtons = 2;
    wnd.RecalcLayout();
    EXPECT_EQ(wnd.GetTabByVisibleNum(2), 1);
    EXPECT_EQ(wnd.GetTabByVisibleNum(3), -1) << "a page in the icon strip has no button";
    CheckPages(wnd);
}

// Saved page labels come back in classic look, and the bar's caption shows
// the restored label of the page that was active; navigation look keeps
// the pages' own labels. The active page shows over the page area.
TEST_F(OutlookBarTest, RestoredLabelsReachTheCaptionInClassicLookOnly)
{
    // Each round makes its own bar and goes through the same save, rename and load; just the
    // expected label differs.
    for (const BOOL bNav : {FALSE, TRUE}) {
        SCOPED_TRACE(bNav ? "navigation look" : "classic look");
        CVizoOutlookBar* pBar = MakeBar(CRect(0, 0, 200, 500));
        pBar->m_bNavigationLook = bNav;
        pBar->SetCaptionFromActiveTab(TRUE);
        for (LPCTSTR name : {L"Mail", L"Calendar", L"Contacts"})
            AddPage(pBar, name);
        CVizoOutlookWnd& wnd = pBar->GetOutlookWnd();
        ASSERT_TRUE(wnd.SetActiveTab(1));
        // "Agenda" is what gets saved. The label and the caption are then set to "Calendar", so a
        // label that comes back can be told from one that was left alone.
        ASSERT_TRUE(wnd.SetTabLabel(1, L"Agenda"));
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            wnd.Serialize(ar);
            ar.Flush();
        }
        ASSERT_TRUE(wnd.SetTabLabel(1, L"Calendar"));
        pBar->SetWindowText(L"Calendar");
        // Storing left the file position at the end; loading has to start from the beginning.
        file.SeekToBegin();
        {
            CArchive ar(&file, CArchive::load);
            wnd.Serialize(ar);
        }
        // Loading alone is not the last step: the restored labels are put on the tabs by this
        // call, after the archive has been read.
        wnd.ApplyRestoredTabInfo();
        Pump();
        const CString strLabel = bNav ? L"Calendar" : L"Agenda";
        CString str;
        wnd.GetTabLabel(1, str);
        EXPECT_EQ(str, strLabel);
        pBar->GetWindowText(str);
        EXPECT_EQ(str, strLabel) << "the bar's caption";
        EXPECT_EQ(wnd.GetActiveTab(), 1);
        CWnd* pPage = wnd.GetTabWnd(1);
        EXPECT_TRUE(pPage->IsWindowVisible());
        CRect rectPage;
        pPage->GetWindowRect(&rectPage);
        wnd.ScreenToClient(&rectPage);
        // The active page has to cover the page area exactly, after the conversion to the window's
        // client coordinates.
        EXPECT_EQ(rectPage, wnd.m_rectPageArea);
        CheckPages(wnd);
        pBar->DestroyWindow();
    }
}

// Drops a plain toolbar button and an Outlook button on a page. The first is refused, the second
// arrives as an Outlook button that belongs to the new page.
TEST_F(OutlookBarTest, OnlyOutlookButtonsAreDraggedBetweenPages)
{
    CVizoOutlookBar* pBar = MakeBar();
    CVizoOutlookBarPane* pFrom = AddPage(pBar, L"From", 2);
    CVizoOutlookBarPane* pTo = AddPage(pBar, L"To", 1);
    ASSERT_TRUE(pFrom && pTo);
    // The target page is made active so that it is laid out and its button rectangle can be used
    // as the drop point.
    pBar->GetOutlookWnd().SetActiveTab(1);
    Pump();
    CVizoToolBar plain;
    ASSERT_TRUE(plain.Create(m_frame));
    EXPECT_FALSE(pFrom->GetOutlookButton(0)->CanBeDroppedOn(&plain));
    EXPECT_TRUE(pFrom->GetOutlookButton(0)->CanBeDroppedOn(pTo));

    // Plays a whole drag without the mouse: the button writes itself into a data source, a data
    // object reads from it, and the page gets the enter and then the drop. When the enter is
    // refused the page is told that the drag has left, so no drop mark remains.
    auto drop = [&](CVizoToolbarButton& button) {
        COleDataSource source;
        EXPECT_TRUE(button.PrepareDragData(source));
        COleDataObject data;
        data.Attach(&source);
        // A third of a button height below the centre, in the lower half of the target's one
        // button.
        const CPoint pt = pTo->GetButtonRect(0).CenterPoint() + CPoint(0, pTo->GetButtonHeight() / 3);
        const DROPEFFECT effect = pTo->OnDragEnter(&data, 0, pt);
        if (effect == DROPEFFECT_NONE) {
            pTo->OnDragLeave();
            return FALSE;
        }
        return pTo->OnDrop(&data, DROPEFFECT_COPY, pt);
    };
    CVizoToolbarButton other(2000, -1, L"Plain");
    EXPECT_FALSE(drop(other));
    EXPECT_EQ(1, pTo->GetButtonCount());

    EXPECT_TRUE(drop(*pFrom->GetOutlookButton(1)));
    ASSERT_EQ(2, pTo->GetButtonCount());
    int nFound = -1;
    // The drop position is not fixed by the test, so the button is looked up by its command, 1001,
    // the second one AddPage() made on the source page.
    for (int i = 0; i < pTo->GetButtonCount(); ++i)
        if (pTo->GetButton(i)->m_nID == 1001)
            nFound = i;
    ASSERT_GE(nFound, 0);
    ASSERT_NE(pTo->GetOutlookButton(nFound), nullptr);
    // The back pointer must name the page it was dropped on; a copy that still named the source
    // page would act on the wrong one.
    EXPECT_EQ(pTo, pTo->GetOutlookButton(nFound)->m_pPane);
    CString strFault;
    EXPECT_TRUE(pTo->CheckInvariants(&strFault)) << static_cast<const char*>(CStringA(strFault));
    plain.DestroyWindow();
}

// Steps the test clock by hand to pin down the repeat: one step at the press, the next after
// exactly 200 ms, and none once the end is reached or the button is released.
TEST_F(OutlookBarTest, AHeldScrollButtonRepeatsEvery200MsUntilTheEnd)
{
    CVizoOutlookBar* pBar = MakeBar(CRect(0, 0, 120, 200));
    CVizoOutlookBarPane* pPage = AddPage(pBar, L"Long", 10);
    pBar->GetOutlookWnd().SetActiveTab(0);
    Pump();
    const int nStep = pPage->GetButtonHeight();
    // At the start of the page there is a down button and no up button, so the up rectangle has to
    // be empty.
    const CPoint ptDown = pPage->GetScroll().m_rectDown.CenterPoint();
    ASSERT_FALSE(pPage->GetScroll().m_rectDown.IsRectEmpty());
    EXPECT_TRUE(pPage->GetScroll().m_rectUp.IsRectEmpty());
    pPage->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDown.x, ptDown.y));
    EXPECT_EQ(nStep, pPage->GetScrollOffset()); // one step at once
    // The press was sent to the page, not to the button's own window. Finding the child at that
    // point checks that it still shows itself pressed.
    auto* pDownButton = DYNAMIC_DOWNCAST(CVizoButton, CWnd::FromHandle(::ChildWindowFromPoint(pPage->GetSafeHwnd(), ptDown)));
    ASSERT_NE(pDownButton, nullptr);
    EXPECT_TRUE(pDownButton->IsPressed()) << "the button where the press landed shows it";
    // 199 ms must not be enough and 1 ms more must be: the two halves catch a timer that is too
    // early as well as one that is too late.
    PlatformAdvanceClock(199);
    Pump();
    EXPECT_EQ(nStep, pPage->GetScrollOffset());
    PlatformAdvanceClock(1);
    Pump();
    EXPECT_EQ(2 * nStep, pPage->GetScrollOffset());
    EXPECT_FALSE(pPage->GetScroll().m_rectUp.IsRectEmpty());
    // Twenty more periods are more than ten buttons need, so the page comes to rest at its end
    // while the button is still held.
    for (int i = 0; i < 20; ++i) {
        PlatformAdvanceClock(200);
        Pump();
    }
    const int nEnd = pPage->GetScrollOffset();
    EXPECT_FALSE(pPage->GetScroll().m_bCanScrollDown);
    pPage->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptDown.x, ptDown.y));
    // Five full periods after the release. The offset must not move, and the mouse capture must be
    // gone too.
    PlatformAdvanceClock(1000);
    Pump();
    EXPECT_EQ(nEnd, pPage->GetScrollOffset());
    EXPECT_FALSE(pDownButton->IsPressed());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ("", pPage->GetScroll().CheckInvariants());
}

// By the pointer: the down button pressed shows pushed and scrolls at
// once and every 200 ms while the pointer stays on it; moved off it, the
// scrolling stops; released, nothing more moves.
TEST_F(OutlookBarTest, TheHeldDownButtonScrollsOnlyWhileThePointerStaysOnIt)
{
    CVizoOutlookBar* pBar = MakeBar(CRect(0, 0, 120, 300));
    ::SetWindowPos(pBar->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CVizoOutlookBarPane* pPage = AddPage(pBar, L"Long", 12);
    pBar->GetOutlookWnd().SetActiveTab(0);
    Pump();
    const int nStep = pPage->GetButtonHeight();
    CPoint pt = pPage->GetScroll().m_rectDown.CenterPoint();
    ASSERT_FALSE(pPage->GetScroll().m_rectDown.IsRectEmpty());
    pPage->ClientToScreen(&pt);
    // Uses the simulated pointer, so the press reaches whichever window really lies under the
    // point. WindowFromPoint() then confirms that this is the scroll button's own window.
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    Pump();
    EXPECT_EQ(nStep, pPage->GetScrollOffset()) << "one step at once";
    HWND hDown = ::WindowFromPoint(pt);
    EXPECT_TRUE(CWnd::FromHandle(hDown)->IsKindOf(RUNTIME_CLASS(CVizoButton)));
    EXPECT_TRUE(static_cast<CVizoButton*>(CWnd::FromHandle(hDown))->IsPressed()) << "it shows pushed";
    PlatformAdvanceClock(200);
    Pump();
    EXPECT_EQ(2 * nStep, pPage->GetScrollOffset());
    // Off the button, still held: it stops.
    PlatformTestMouseMove(pt.x - 60, pt.y - 60);
    Pump();
    // Three periods pass with the button held but the pointer elsewhere. The offset stays at two
    // steps: one from the press and one from the first period.
    for (int i = 0; i < 3; ++i) {
        PlatformAdvanceClock(200);
        Pump();
    }
    EXPECT_EQ(2 * nStep, pPage->GetScrollOffset());
    PlatformTestMouseButton(BackendButton::Left, false, pt.x - 60, pt.y - 60);
    Pump();
    PlatformAdvanceClock(1000);
    Pump();
    EXPECT_EQ(2 * nStep, pPage->GetScrollOffset());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ("", pPage->GetScroll().CheckInvariants());
}

// Each button takes the size its text asks for within the page, never less
// than its image and frame, and stands centred; a word wider than the page
// is cut with an ellipsis instead of being drawn whole.
TEST_F(OutlookBarTest, ButtonsTakeTheirTextsWidthAndStandCentred)
{
    // The page stands directly on the frame without an Outlook bar, so that its width can be set
    // to exactly 100 and the expected numbers worked out from it.
    auto pPage = std::make_unique<CVizoOutlookBarPane>();
    ASSERT_TRUE(pPage->Create(m_frame, WS_CHILD | WS_VISIBLE, 0x1F0, 0));
    pPage->MoveWindow(0, 0, 100, 400);
    pPage->EnableOwnImages(TRUE);
    HBITMAP hbm = SolidBitmap(32, 32);
    ASSERT_EQ(0, pPage->AddBitmap(hbm));
    ::DeleteObject(hbm);
    CRect rectClient;
    pPage->GetClientRect(rectClient);
    ASSERT_EQ(100, rectClient.Width());

    CClientDC dc(pPage.get());
    // The same font is selected for measuring as the one the expected widths assume. The old font
    // is selected back before the DC is released.
    CFont* pOld = dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
    const int nLine = dc.GetTextExtent(CString(L"Mail")).cy;
    struct Case {
        const wchar_t* text;
        // Whether the label is expected to fit without being cut.
        BOOL bWhole;
    };
    // The three cases are a text narrower than the image, one that fits the page, and one long
    // word without any place to break.
    const Case cases[] = {{L"i", TRUE}, {L"Calendar", TRUE}, {L"Correspondenceandnotificationsarchive", FALSE}};
    for (const Case& c : cases)
        pPage->AddButton(0, c.text, 1000);
    for (int i = 0; i < pPage->GetButtonCount(); ++i) {
        SCOPED_TRACE(CStringA(cases[i].text).GetString());
        const int tw = dc.GetTextExtent(CString(cases[i].text)).cx;
        const CRect rect = pPage->GetButtonRect(i);
        // The text width is held between 36, the 32 pixel image with its frame, and 98, what the
        // page allows. A text 10 wide gives 36, one 60 wide gives 60, and one 250 wide gives 98.
        EXPECT_EQ(std::max(36, std::min(98, tw)), rect.Width());
        // The space left over, less 1, is halved and rounded down: a button 36 wide starts at (99
        // - 36) / 2 = 31, and one 98 wide starts at 0.
        EXPECT_EQ((100 - 1 - rect.Width()) / 2, rect.left) << "centred";
        EXPECT_EQ(nLine + 32 + 10, rect.Height()) << "one line of text under the image";
        EXPECT_EQ(cases[i].bWhole, pPage->GetOutlookButton(i)->m_bWholeText);
    }
    EXPECT_EQ(36, pPage->GetButtonRect(0).Width()) << "a narrow text keeps the image's frame";
    EXPECT_EQ(98, pPage->GetButtonRect(2).Width()) << "a long word is held to the page";
    dc.SelectObject(pOld);

    // Several words wrap onto more lines, each within the page less three spaces.
    pPage->AddButton(0, L"Sent and received items of the week", 1001);
    // Unlike the long word, this text has spaces, so it grows in height instead of being cut: at
    // least two lines, and no wider than 98.
    const CRect rectWrapped = pPage->GetButtonRect(3);
    EXPECT_GE(rectWrapped.Height(), 2 * nLine + 42);
    EXPECT_LE(rectWrapped.Width(), 98);
    EXPECT_EQ(pPage->GetButtonRect(2).bottom, rectWrapped.top) << "stacked without gaps";
    pPage->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    pPage->DestroyWindow();
}

// The scroll buttons are child button windows placed over the page's
// corners; pressing one scrolls at once and every 200 ms while it stays
// pressed. Extra space goes above the first button and between buttons.
TEST_F(OutlookBarTest, ScrollButtonsAreChildWindowsAndExtraSpaceSpacesTheButtons)
{
    CVizoOutlookBar* pBar = MakeBar(CRect(0, 0, 120, 200));
    CVizoOutlookBarPane* pPage = AddPage(pBar, L"Long", 10);
    pBar->GetOutlookWnd().SetActiveTab(0);
    Pump();
    const int h = pPage->GetButtonHeight();
    // Without extra space the second button starts exactly where the first ends, at h.
    EXPECT_EQ(0, pPage->GetButtonRect(1).top - h);
    // With an extra space of 5, button k starts at 5 + k * (h + 5). For h = 40 the tops are 5, 50
    // and 95. The layout has to be redone before the rectangles change.
    pPage->m_nExtraSpace = 5;
    pPage->AdjustBarLayout();
    EXPECT_EQ(5, pPage->GetButtonRect(0).top);
    EXPECT_EQ(5 + 2 * (h + 5), pPage->GetButtonRect(2).top);

    // Gives a button window's place in the page's client coordinates, so it can be compared with
    // the rectangles the scroll calculation keeps.
    auto windowRect = [pPage](CWnd& button) {
        CRect rect;
        button.GetWindowRect(rect);
        pPage->ScreenToClient(rect);
        return rect;
    };
    ASSERT_TRUE(pPage->m_btnDown.IsWindowVisible());
    EXPECT_FALSE(pPage->m_btnUp.IsWindowVisible());
    EXPECT_EQ(pPage->GetScroll().m_rectDown, windowRect(pPage->m_btnDown));
    // A scroll button is a menu image with 3 pixels around it on each side.
    const CSize sizeButton = CVizoMenuImages::GetImageSize() + CSize(6, 6);
    EXPECT_EQ(sizeButton, pPage->GetScroll().m_rectDown.Size());
    // As the message loop delivers a press on the button window.
    auto deliver = [](CWnd& wnd, UINT message) {
        // The message first passes through the pre-translate chain and is dispatched only if
        // nobody there takes it, which a plain SendMessage() would skip. The point (3, 3) lies
        // inside the button.
        MSG msg{wnd.GetSafeHwnd(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0u, MAKELPARAM(3, 3), 0, {}};
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg))
            ::DispatchMessageW(&msg);
        Pump();
    };
    deliver(pPage->m_btnDown, WM_LBUTTONDOWN);
    EXPECT_EQ(h, pPage->GetScrollOffset()) << "one step at once";
    ASSERT_TRUE(pPage->m_btnDown.IsPressed());
    PlatformAdvanceClock(200);
    Pump();
    EXPECT_EQ(2 * h, pPage->GetScrollOffset());
    // The up button appears as soon as there is something to scroll back to.
    EXPECT_TRUE(pPage->m_btnUp.IsWindowVisible());
    EXPECT_EQ(pPage->GetScroll().m_rectUp, windowRect(pPage->m_btnUp));
    deliver(pPage->m_btnDown, WM_LBUTTONUP);
    PlatformAdvanceClock(1000);
    Pump();
    EXPECT_EQ(2 * h, pPage->GetScrollOffset()) << "released: no more steps";
    // Press and release without any time in between scroll exactly one step, from 2h back to h.
    deliver(pPage->m_btnUp, WM_LBUTTONDOWN);
    deliver(pPage->m_btnUp, WM_LBUTTONUP);
    EXPECT_EQ(h, pPage->GetScrollOffset());
    EXPECT_EQ("", pPage->GetScroll().CheckInvariants());
    // The frame records the commands it gets; the list must be empty, because the scroll buttons
    // are child windows that could send one when clicked.
    EXPECT_EQ(static_cast<CTestFrame*>(m_frame)->m_commands, std::vector<UINT>{}) << "the scroll buttons command nothing";
    // The step that reaches the end takes the down button away; the one
    // back at the start the up button.
    while (pPage->GetScroll().m_bCanScrollDown)
        ASSERT_TRUE(pPage->ScrollDown());
    EXPECT_FALSE(pPage->m_btnDown.IsWindowVisible());
    while (pPage->GetScrollOffset() > 0)
        ASSERT_TRUE(pPage->ScrollUp());
    EXPECT_FALSE(pPage->m_btnUp.IsWindowVisible());
    EXPECT_TRUE(pPage->m_btnDown.IsWindowVisible());
}

// The pan gesture and the wheel scroll the page by pixels; what goes past
// the first button comes back as over-pan and changes nothing.
TEST_F(OutlookBarTest, PanAndWheelScrollByPixelsAndReportWhatGoesPastTheStart)
{
    // Must be created before the first gesture and live until the last one. Its destructor takes
    // the replaced system functions away again and reloads the gesture manager.
    CFakeGestures fakes;
    CVizoOutlookBar* pBar = MakeBar(CRect(0, 0, 120, 200));
    CVizoOutlookBarPane* pPage = AddPage(pBar, L"Long", 10);
    pBar->GetOutlookWnd().SetActiveTab(0);
    Pump();
    const int h = pPage->GetButtonHeight();
    CFakeGestures::Send(pPage, GID_BEGIN, CPoint(50, 150));
    // The pan is measured from the point where the gesture began: the finger moves up by h + 7, so
    // the content scrolls by the same amount. Button 0 is then out of view and button 1 partly so,
    // which makes index 2 the first one wholly visible.
    CFakeGestures::Send(pPage, GID_PAN, CPoint(50, 150 - h - 7), GF_BEGIN);
    EXPECT_EQ(h + 7, pPage->GetScrollOffset());
    EXPECT_EQ(2, pPage->GetFirstVisible()) << "the second button's top is above the page's";
    // The finger comes down from 150 - h - 7 to 180, a way of h + 37. The first h + 7 bring the
    // page back to 0, and the remaining 30 are reported as over-pan.
    CFakeGestures::Send(pPage, GID_PAN, CPoint(50, 150 + 30));
    EXPECT_EQ(0, pPage->GetScrollOffset());
    EXPECT_EQ(PanFeedback(), std::vector<std::string>{"0,30"}) << "the rest is over-pan";
    CFakeGestures::Send(pPage, GID_END, CPoint(50, 180), GF_END);

    int nOvershoot = 0;
    // At the start nothing can scroll up, so the whole 120 comes back in nOvershoot and the offset
    // stays 0. The call still returns true.
    EXPECT_TRUE(pPage->ScrollChild(120, nOvershoot)) << "a notch up at the start";
    EXPECT_EQ(120, nOvershoot);
    EXPECT_EQ(0, pPage->GetScrollOffset());
    // A negative wheel value scrolls down. Two notches move the page by two rows, not by two
    // pixels.
    pPage->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), 0);
    EXPECT_EQ(2 * h, pPage->GetScrollOffset()) << "two notches, a row each";
    EXPECT_EQ("", pPage->GetScroll().CheckInvariants());
}

// The originals come back as copies owned by the page; an update from the
// same commands changes nothing. In customisation the button menu offers no
// look, group or image changes.
TEST_F(OutlookBarTest, OriginalButtonsRestoreAndTheCustomiseMenuIsGreyed)
{
    CVizoOutlookBar* pBar = MakeBar();
    CVizoOutlookBarPane* pPage = AddPage(pBar, L"Page", 3);
    // Until SetOriginalItems() has been called there is nothing to go back to, and both calls say
    // so without touching the buttons.
    EXPECT_FALSE(pPage->CanRestoreOriginalState());
    EXPECT_FALSE(pPage->RestoreOriginalState());
    // Fills a list with newly allocated buttons, one for each id. They are labelled "Original" to
    // differ from the "Item" buttons the page starts with.
    auto commands = [](CObList& list, std::initializer_list<UINT> ids) {
        for (const UINT nID : ids) {
            auto* pButton = new CVizoOutlookButton;
            pButton->m_nID = nID;
            pButton->m_strText = L"Original";
            list.AddTail(pButton);
        }
    };
    CObList originals, same, other;
    commands(originals, {7, 8});
    commands(same, {7, 8});
    commands(other, {7, 9});
    pPage->SetOriginalItems(originals);
    ASSERT_TRUE(pPage->CanRestoreOriginalState());
    EXPECT_FALSE(pPage->SmartUpdate(CObList())) << "no earlier list";
    // The argument is the earlier list of commands. 7 and 8 match the page's originals, so nothing
    // changed and its three buttons stay.
    EXPECT_FALSE(pPage->SmartUpdate(same));
    EXPECT_EQ(3, pPage->GetButtonCount());
    // 7 and 9 differ from the originals, so the page is rebuilt. It ends up with 7 and 8, its own
    // originals, and not with the commands of the list passed in.
    EXPECT_TRUE(pPage->SmartUpdate(other));
    ASSERT_EQ(2, pPage->GetButtonCount());
    for (int i = 0; i < 2; ++i) {
        CVizoOutlookButton* pButton = pPage->GetOutlookButton(i);
        ASSERT_NE(pButton, nullptr);
        EXPECT_EQ(static_cast<UINT>(7 + i), pButton->m_nID);
        EXPECT_EQ(pPage, pButton->GetParentWnd());
        // The button on the page must be another object than the one in the original list, or
        // changing or deleting it would damage what a later restore starts from.
        EXPECT_NE(pPage->GetOrigButtons().GetAt(pPage->GetOrigButtons().FindIndex(i)), pButton) << "a copy";
    }
    // The lists passed to SmartUpdate() still belong to the test, which has to delete their
    // buttons itself.
    for (CObList* pList : {&same, &other})
        while (!pList->IsEmpty())
            delete pList->RemoveHead();

    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_VIZO_TOOLBAR_CUSTOMIZE_MENU));
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(pPopup, nullptr);
    // The customise mode is a static flag shared by all toolbars, so it is on for just this one
    // call.
    CVizoToolbarState::s_bCustomizeMode = TRUE;
    pPage->EnableContextMenuItems(pPage->GetButton(1), pPopup);
    CVizoToolbarState::s_bCustomizeMode = FALSE;
    for (const UINT nID : {ID_VIZO_TOOLBAR_IMAGE, ID_VIZO_TOOLBAR_TEXT, ID_VIZO_TOOLBAR_IMAGE_AND_TEXT,
                           ID_VIZO_TOOLBAR_APPEARANCE, ID_VIZO_TOOLBAR_START_GROUP, ID_VIZO_TOOLBAR_RESET,
                           ID_VIZO_TOOLBAR_COPY_IMAGE})
        EXPECT_NE(0u, pPopup->GetMenuState(nID, MF_BYCOMMAND) & MF_GRAYED) << nID;
    // Deleting the button is the one command checked here that has to stay available.
    EXPECT_EQ(0u, pPopup->GetMenuState(ID_VIZO_TOOLBAR_DELETE, MF_BYCOMMAND) & MF_GRAYED);
}

// A page goes to another Outlook bar as its active page: dropped there, or
// by a double click back to the bar it was dragged out of. Nothing else
// takes it, and a bar's only page stays.
TEST_F(OutlookBarTest, PagesMoveBetweenOutlookBarsAndNowhereElse)
{
    CVizoOutlookBar* pA = MakeBar(CRect(0, 0, 150, 300));
    CVizoOutlookBar* pB = MakeBar(CRect(200, 0, 350, 300));
    CVizoOutlookBarPane* pMail = AddPage(pA, L"Mail", 2);
    CVizoOutlookBarPane* pNotes = AddPage(pA, L"Notes", 2);
    AddPage(pB, L"Tasks", 2);
    Pump();
    CVizoOutlookWnd& a = pA->GetOutlookWnd();
    CVizoOutlookWnd& b = pB->GetOutlookWnd();

    EXPECT_FALSE(pNotes->DockByMethod(nullptr, nullptr, VIZO_DM_MOUSE));
    EXPECT_FALSE(pNotes->DockByMethod(pMail, nullptr, VIZO_DM_MOUSE)) << "a bar that is no Outlook bar";
    // 3 is neither the mouse nor the double click method, so the page stays put, as it does after
    // the two calls before.
    EXPECT_FALSE(pNotes->DockByMethod(nullptr, nullptr, 3)) << "no other method";
    EXPECT_EQ(2, a.GetTabsNum());

    // The pointer leaves the bar: the page may float and remembers its bar.
    CRect rectA;
    pA->GetWindowRect(rectA);
    ::SetCursorPos(rectA.right + 40, rectA.top + 20);
    // Asked with the pointer 40 pixels to the right of the bar. Saying yes also stores the bar's
    // window in m_hWndDropTarget, which is what the later double click uses to find its way back.
    EXPECT_TRUE(pNotes->CanFloatByDrag(CRect(), VIZO_DM_MOUSE));
    EXPECT_EQ(pA->GetSafeHwnd(), pNotes->m_hWndDropTarget);
    ::SetCursorPos(rectA.left + 20, rectA.top + 20);
    EXPECT_FALSE(pNotes->CanFloatByDrag(CRect(), VIZO_DM_MOUSE)) << "still over its bar";

    // The move changes several things together: the tab counts of both bars, the active page of
    // the target, the parent window, and the label, which travels with the page.
    ASSERT_TRUE(pNotes->DockByMethod(pB, nullptr, VIZO_DM_MOUSE));
    EXPECT_EQ(1, a.GetTabsNum());
    ASSERT_EQ(2, b.GetTabsNum());
    EXPECT_EQ(pNotes, b.GetActiveWnd());
    EXPECT_EQ(&b, pNotes->GetParent());
    CString strLabel;
    b.GetTabLabel(1, strLabel);
    EXPECT_STREQ(L"Notes", strLabel.GetString());
    CheckPages(a);
    CheckPages(b);

    // No target bar is passed; the page goes back to the one it remembered when it was dragged
    // out.
    ASSERT_TRUE(pNotes->DockByMethod(nullptr, nullptr, VIZO_DM_DBL_CLICK)) << "back where it came from";
    EXPECT_EQ(2, a.GetTabsNum());
    EXPECT_EQ(1, b.GetTabsNum());
    EXPECT_EQ(pNotes, a.GetActiveWnd());

    CVizoOutlookBarPane* pTasks = DYNAMIC_DOWNCAST(CVizoOutlookBarPane, b.GetTabWnd(0));
    ASSERT_NE(pTasks, nullptr);
    EXPECT_FALSE(pTasks->DockByMethod(pA, nullptr, VIZO_DM_MOUSE)) << "the only page stays";
    EXPECT_EQ(1, b.GetTabsNum());
    // The refused move left the order in the first bar alone.
    EXPECT_EQ(pMail, a.GetTabWnd(0));
    CheckPages(a);
    CheckPages(b);
}

// Renames the page that becomes active, as an application showing counts in
// its page labels would: the strip rebuilds inside its own click handlers.
class CRenamingBar : public CVizoOutlookBar {
public:
    // Also numbers the new labels, so each rename gives a different text and really changes the
    // strip.
    int m_nRenames = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The rename and the new layout run while the click that caused the change is still being
        // handled, before the base class sees the message. A negative page number means that there
        // is no active page and is passed on untouched.
        if (message == VIZOMSG_DOVO_ONCHANGE_ACTIVE_TAB && static_cast<int>(wParam) >= 0) {
            CString strLabel;
            strLabel.Format(L"Page %d (%d)", static_cast<int>(wParam), ++m_nRenames);
            GetOutlookWnd().SetTabLabel(static_cast<int>(wParam), strLabel);
            GetOutlookWnd().RecalcLayout();
        }
        return CVizoOutlookBar::WindowProc(message, wParam, lParam);
    }
};

// Clicks on strip buttons and a left-over page chosen from the strip's menu
// while the strip rebuilds under them (run under the sanitizers).
TEST_F(OutlookBarTest, TheStripRebuildsSafelyInsideItsOwnClicks)
{
    CRenamingBar bar;
    bar.m_bNavigationLook = TRUE;
    ASSERT_TRUE(bar.Create(L"Shortcuts", m_frame, CRect(0, 0, 110, 300), 0x1C, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    // These pages are local, not in m_panes, so the test destroys their windows itself at the end,
    // before the bar's.
    std::vector<std::unique_ptr<CVizoOutlookBarPane>> pages;
    for (int i = 0; i < 8; ++i) {
        pages.push_back(std::make_unique<CVizoOutlookBarPane>());
        ASSERT_TRUE(pages.back()->Create(&bar.GetOutlookWnd(), WS_CHILD | WS_VISIBLE, 0x400 + static_cast<UINT>(i), 0));
        CString strName;
        strName.Format(L"Page %d", i);
        bar.AddTab(pages.back().get(), strName, TRUE, TRUE);
    }
    CVizoOutlookWnd& wnd = bar.GetOutlookWnd();
    // One full page button leaves seven of the eight pages to the strip, more than fit its width,
    // so some are left over for the menu.
    wnd.m_nVisiblePageButtons = 1;
    wnd.RecalcLayout();
    Pump();
    CVizoOutlookBarToolBar& strip = wnd.GetToolBar();
    for (int nRound = 0; nRound < 3; ++nRound)
        for (int k = 0; k < static_cast<int>(wnd.GetToolbarPages().size()); ++k) {
            // The button is looked up again for each click, because the strip rebuilt itself
            // during the one before and an older pointer may be dead.
            const int iButton = strip.CommandToIndex(CVizoOutlookWnd::kFirstToolbarPage + k);
            CVizoToolbarButton* pButton = strip.GetButton(iButton);
            if (pButton == nullptr || pButton->GetRect().IsRectEmpty())
                continue;
            // Read before the click for the same reason: the page list is made anew during it.
            const int iPage = wnd.GetToolbarPages()[static_cast<size_t>(k)];
            Click(&strip, pButton->GetRect().CenterPoint());
            EXPECT_EQ(iPage, wnd.GetActiveTab()) << "round " << nRound << " button " << k;
        }
    const int nRenamed = bar.m_nRenames;
    EXPECT_GT(nRenamed, 0);
    // Fetched after the clicks, since a rebuild can put another customize button in place.
    auto* pCustomize = dynamic_cast<CVizoOutlookCustomizeButton*>(strip.GetCustomizeButton());
    ASSERT_NE(pCustomize, nullptr);
    ASSERT_FALSE(pCustomize->GetHiddenButtons().empty());
    CVizoPopupMenu* pPopup = pCustomize->CreatePopupMenu();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(pCustomize->OnChooseHiddenItem(pPopup->GetMenuBar(), pPopup->GetMenuBar()->GetButton(0)));
    // The popup was created but not shown, so no window closes it and the test has to delete it.
    delete pPopup;
    Pump();
    EXPECT_GT(bar.m_nRenames, nRenamed);
    CheckPages(wnd);
    for (auto& p : pages)
        p->DestroyWindow();
    bar.DestroyWindow();
}

// Checks the menu behind the strip's customize button: the pages that do not fit come first, then
// a separator and the commands for the strip itself. The toolbar-only look is checked afterwards.
TEST_F(OutlookBarTest, TheToolbarMenuOffersLeftOverPagesAndTheOptions)
{
    CVizoOutlookBar* pBar = MakeBar(CRect(0, 0, 100, 300));
    pBar->m_bNavigationLook = TRUE;
    for (LPCTSTR name : {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H"})
        AddPage(pBar, name);
    CVizoOutlookWnd& wnd = pBar->GetOutlookWnd();
    // With no full page buttons all eight pages go to the strip, which is too narrow for them at a
    // width of 100.
    wnd.m_nVisiblePageButtons = 0;
    wnd.RecalcLayout();
    CVizoOutlookBarToolBar& bar = wnd.GetToolBar();
    ASSERT_TRUE(bar.IsWindowVisible());
    auto* pCustomize = dynamic_cast<CVizoOutlookCustomizeButton*>(bar.GetCustomizeButton());
    ASSERT_NE(pCustomize, nullptr) << "the Outlook customize button replaces the standard one";
    EXPECT_EQ(pCustomize, bar.GetButton(bar.GetCount() - 1));
    EXPECT_EQ(CSize(26, 30), bar.GetLockedButtonSize());

    // The pages that do not fit are the last ones, in order, in the menu.
    const std::vector<CVizoToolbarButton*>& hidden = pCustomize->GetHiddenButtons();
    ASSERT_FALSE(hidden.empty());
    const int nPages = static_cast<int>(wnd.GetToolbarPages().size());
    ASSERT_EQ(8, nPages);
    // The strip is filled from the front, so what is left over is the end of the list. With three
    // hidden pages of eight the first hidden index is 5, and icons 5, 6 and 7 have empty
    // rectangles.
    const int nFirstHidden = nPages - static_cast<int>(hidden.size());
    for (int k = 0; k < nPages; ++k)
        EXPECT_EQ(k >= nFirstHidden, wnd.GetToolbarRects()[static_cast<size_t>(k)].IsRectEmpty()) << k;
    // Copies the commands and texts out, so the popup can be deleted before they are compared.
    auto items = [](CVizoPopupMenu* pPopup) {
        std::vector<std::pair<UINT, CString>> list;
        CVizoPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
        for (int i = 0; i < pMenuBar->GetCount(); ++i)
            list.emplace_back(pMenuBar->GetButtonCommand(i), pMenuBar->GetButton(i)->m_strText);
        return list;
    };
    CVizoPopupMenu* pPopup = pCustomize->CreatePopupMenu();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(&wnd, pPopup->m_pMessageWnd) << "its commands go to the Outlook window";
    std::vector<std::pair<UINT, CString>> texts = items(pPopup);
    delete pPopup;
    // The hidden pages plus four entries: a separator, more buttons, fewer buttons and the
    // options.
    ASSERT_EQ(hidden.size() + 4, texts.size());
    EXPECT_EQ(CString(L"H"), texts[hidden.size() - 1].second);
    EXPECT_EQ(0u, texts[hidden.size()].first) << "a separator";
    EXPECT_EQ(std::make_pair(CVizoOutlookWnd::kShowMoreButtons, CString(L"Show More Buttons")), texts[texts.size() - 3]);
    EXPECT_EQ(std::make_pair(CVizoOutlookWnd::kShowFewerButtons, CString(L"Show Fewer Buttons")), texts[texts.size() - 2]);
    EXPECT_EQ(std::make_pair(CVizoOutlookWnd::kShowOptions, CString(L"Navigation Pane Options...")), texts.back());

    // A left-over page chosen from the menu becomes the active one.
    wnd.SetActiveTab(0);
    CVizoPopupMenu* pChoose = pCustomize->CreatePopupMenu();
    ASSERT_NE(pChoose, nullptr);
    // Item 0 of the menu is the first page that did not fit, so page nFirstHidden has to become
    // the active one.
    EXPECT_TRUE(pCustomize->OnChooseHiddenItem(pChoose->GetMenuBar(), pChoose->GetMenuBar()->GetButton(0)));
    delete pChoose;
    EXPECT_EQ(wnd.GetToolbarPages()[static_cast<size_t>(nFirstHidden)], wnd.GetActiveTab());
    const int iChecked = bar.CommandToIndex(CVizoOutlookWnd::kFirstToolbarPage + nFirstHidden);
    EXPECT_NE(0u, bar.GetButtonStyle(iChecked) & TBBS_VIZO_CHECKED) << "the active page's button is checked";

    pBar->m_bToolbarOnlyLook = TRUE;
    wnd.RecalcLayout();
    EXPECT_EQ(CSize(36, 36), bar.GetLockedButtonSize());
    // The button is fetched again after the new layout, as the one used before may have been
    // replaced. Here the menu ends with the options and must not offer to show more buttons, as
    // there are no full ones in this look.
    pCustomize = dynamic_cast<CVizoOutlookCustomizeButton*>(bar.GetCustomizeButton());
    ASSERT_NE(pCustomize, nullptr);
    CVizoPopupMenu* pOnly = pCustomize->CreatePopupMenu();
    ASSERT_NE(pOnly, nullptr);
    texts = items(pOnly);
    delete pOnly;
    EXPECT_EQ(CString(L"Navigation Pane Options..."), texts.back().second);
    for (const auto& item : texts)
        EXPECT_NE(CVizoOutlookWnd::kShowMoreButtons, item.first);

    // Every page the toolbar holds answers its menu command, past the eighth too.
    for (LPCTSTR name : {L"I", L"J", L"K"})
        AddPage(pBar, name);
    wnd.RecalcLayout();
    ASSERT_EQ(11u, wnd.GetToolbarPages().size());
    wnd.SetActiveTab(0);
    // Page commands are numbered from kFirstToolbarPage, so adding 10 addresses the eleventh page.
    wnd.SendMessage(WM_COMMAND, CVizoOutlookWnd::kFirstToolbarPage + 10);
    EXPECT_EQ(wnd.GetToolbarPages()[10], wnd.GetActiveTab());
    EXPECT_FALSE(bar.OnButtonCommand(bar.GetCustomizeButton())) << "no page behind the customize button";
}

// Records the notifications of the bars it holds or owns.
class CCaptionOwner : public CWnd {
public:
    // Message and wParam of each recorded notification, in order of arrival.
    std::vector<std::pair<UINT, WPARAM>> m_seen;

protected:
    // Commands, link clicks and requests for the bar's menu are recorded and end here; the base
    // class does not get to see them.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND || message == CVizoCaptionBar::GetHyperlinkMessage() ||
            message == VIZOMSG_VIZOTOOLBAR_POPUPMENU) {
            m_seen.emplace_back(message, wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Escape and Enter in a page, with the strip's menu open or not, are the
// page's keys: no Cancel or OK command reaches the owner. The bar sits in a
// plain window, where no frame takes the keys first.
TEST_F(OutlookBarTest, KeysInAPageSendNoDialogCommand)
{
    CCaptionOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(0, 0, 400, 400), nullptr, 0));
    CVizoOutlookBar bar;
    bar.m_bNavigationLook = TRUE;
    ASSERT_TRUE(bar.Create(L"Shortcuts", &owner, CRect(0, 0, 100, 300), 0x1B, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    std::vector<std::unique_ptr<CVizoOutlookBarPane>> pages;
    for (LPCTSTR name : {L"A", L"B", L"C", L"D", L"E"}) {
        pages.push_back(std::make_unique<CVizoOutlookBarPane>());
        ASSERT_TRUE(pages.back()->Create(&bar.GetOutlookWnd(), WS_CHILD | WS_VISIBLE, 0x300 + static_cast<UINT>(pages.size()), 0));
        pages.back()->AddButton(nullptr, L"Item", 1000);
        // Makes the test window the page's owner, so a command sent by mistake would arrive where
        // it is recorded.
        pages.back()->SetOwner(&owner);
        bar.AddTab(pages.back().get(), name, TRUE, FALSE);
    }
    CVizoOutlookWnd& wnd = bar.GetOutlookWnd();
    // With no full buttons all five pages are in the narrow strip, which makes sure that its
    // customize button has a menu to open.
    wnd.m_nVisiblePageButtons = 0;
    wnd.RecalcLayout();
    Pump();
    CWnd* pPage = wnd.GetTabWnd(wnd.GetActiveTab());
    ASSERT_NE(pPage, nullptr);
    pPage->SetFocus();
    auto* pCustomize = dynamic_cast<CVizoOutlookCustomizeButton*>(wnd.GetToolBar().GetCustomizeButton());
    ASSERT_NE(pCustomize, nullptr);
    for (const BOOL bMenu : {FALSE, TRUE}) {
        for (const UINT vk : {VK_ESCAPE, VK_RETURN}) {
            // A key may have closed the menu, so it is opened again before the next one. The
            // record is cleared after that and shows just what the key itself caused.
            if (bMenu && !pCustomize->IsDroppedDown())
                ASSERT_TRUE(pCustomize->OnClick(&wnd.GetToolBar(), FALSE));
            owner.m_seen.clear();
            // Goes through the pre-translate chain first, as in a message loop, since that is
            // where a dialog-style window would turn Escape or Enter into a command.
            MSG msg{pPage->GetSafeHwnd(), WM_KEYDOWN, vk, 0, 0, {}};
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg))
                ::DispatchMessageW(&msg);
            Pump();
            EXPECT_TRUE(owner.m_seen.empty()) << (bMenu ? "menu open, key " : "key ") << vk << ": command "
                                              << (owner.m_seen.empty() ? 0 : owner.m_seen[0].second);
        }
    }
    // Pages, bar and owner are destroyed from the inside out, while their C++ objects are all
    // still alive.
    for (auto& p : pages)
        p->DestroyWindow();
    bar.DestroyWindow();
    owner.DestroyWindow();
}

// Reads the window through its accessibility interface. The children are numbered from 1: the full
// page buttons first, then the toolbar, then the active page.
TEST_F(OutlookBarTest, NavigationLookIsAccessibleAsButtonsToolbarAndPage)
{
    CVizoOutlookBar* pBar = MakeBar(CRect(0, 0, 200, 400));
    pBar->m_bNavigationLook = TRUE;
    for (LPCTSTR name : {L"Mail", L"Calendar", L"Contacts", L"Tasks", L"Notes"})
        AddPage(pBar, name);
    CVizoOutlookWnd& wnd = pBar->GetOutlookWnd();
    wnd.m_nVisiblePageButtons = 2;
    wnd.RecalcLayout();
    ASSERT_EQ(2, wnd.GetVisiblePageButtonCount());
    // Wraps a child number in the VARIANT form the interface expects.
    auto var = [](long n) {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = n;
        return v;
    };
    long nCount = 0;
    ASSERT_EQ(S_OK, wnd.get_accChildCount(&nCount));
    // With two full buttons the toolbar is child 3 and the page child 4; the other three pages are
    // reached through the toolbar and are not counted here.
    ASSERT_EQ(4, nCount) << "two page buttons, the toolbar, the page";
    BSTR b = nullptr;
    ASSERT_EQ(S_OK, wnd.get_accName(var(2), &b));
    EXPECT_EQ(CString(L"Calendar"), CString(b));
    ::SysFreeString(b);
    b = nullptr;
    wnd.get_accDefaultAction(var(2), &b);
    EXPECT_EQ(CString(L"Switch"), CString(b));
    ::SysFreeString(b);
    VARIANT role{};
    wnd.get_accRole(var(3), &role);
    EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, role.lVal);
    IDispatch* pToolbar = nullptr;
    EXPECT_EQ(S_OK, wnd.get_accChild(var(3), &pToolbar));
    ASSERT_NE(pToolbar, nullptr);
    // get_accChild() hands out a reference that the caller has to release.
    pToolbar->Release();
    IDispatch* pButton = nullptr;
    // S_FALSE with no object is the answer for a child that has no interface of its own and is
    // reached through its parent by number.
    EXPECT_EQ(S_FALSE, wnd.get_accChild(var(1), &pButton)) << "page buttons are simple elements";

    // Hit tests: a page button by number, the toolbar by its own object.
    CPoint pt = wnd.GetLayout().m_arButtons[1].CenterPoint();
    wnd.ClientToScreen(&pt);
    VARIANT hit{};
    ASSERT_EQ(S_OK, wnd.accHitTest(pt.x, pt.y, &hit));
    EXPECT_EQ(VT_I4, hit.vt);
    // The button at index 1 is child 2. The toolbar, in contrast, answers the hit test with its
    // own object, whose reference is released below.
    EXPECT_EQ(2, hit.lVal);
    pt = wnd.GetLayout().m_rectToolbar.CenterPoint();
    wnd.ClientToScreen(&pt);
    ASSERT_EQ(S_OK, wnd.accHitTest(pt.x, pt.y, &hit));
    ASSERT_EQ(VT_DISPATCH, hit.vt);
    hit.pdispVal->Release();

    EXPECT_EQ(S_OK, wnd.accDoDefaultAction(var(2)));
    // Child 2 is tab index 1, so the default action does what a click on that button would.
    EXPECT_EQ(1, wnd.GetActiveTab());
    EXPECT_EQ(E_INVALIDARG, wnd.accDoDefaultAction(var(9)));
    VARIANT end{};
    EXPECT_EQ(E_INVALIDARG, wnd.accNavigate(NAVDIR_NEXT, var(1), &end));
}

// Works the dialog without showing it modally: the checks decide whether OK is available, and OK
// then writes the new order and visibility back to the window.
TEST_F(OutlookBarTest, OptionsDialogNeedsACheckedPageAndReordersOnOk)
{
    CVizoOutlookBar* pBar = MakeBar();
    pBar->m_bNavigationLook = TRUE;
    for (LPCTSTR name : {L"Mail", L"Calendar", L"Notes"})
        AddPage(pBar, name);
    CVizoOutlookWnd& wnd = pBar->GetOutlookWnd();
    CVizoOutlookOptionsDlg dlg(wnd, m_frame);
    ASSERT_TRUE(dlg.Create(IDD_VIZO_OUTLOOK_OPTIONS, m_frame));
    CWnd* pOk = dlg.GetDlgItem(IDOK);
    ASSERT_NE(pOk, nullptr);
    // At the start the selection leaves no room to move up, so the button is disabled.
    EXPECT_FALSE(dlg.GetDlgItem(IDC_VIZO_OUTLOOK_MOVE_UP)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_VIZO_OUTLOOK_RESET)->IsWindowVisible()); // no default order given
    // The message the list sends when a check mark changes. The test sends it itself after
    // SetCheck(), so that the dialog looks at the marks again.
    const WPARAM nChanged = MAKEWPARAM(IDC_VIZO_OUTLOOK_PAGES, CVizoCheckListBox::kCheckChanged);
    for (int i = 0; i < 3; ++i)
        dlg.m_wndList.SetCheck(i, 0);
    dlg.SendMessage(WM_COMMAND, nChanged, 0);
    EXPECT_FALSE(pOk->IsWindowEnabled());
    dlg.m_wndList.SetCheck(0, 1);
    dlg.m_wndList.SetCheck(2, 1);
    dlg.SendMessage(WM_COMMAND, nChanged, 0);
    EXPECT_TRUE(pOk->IsWindowEnabled());

    // "Notes" moves to the top; "Calendar" stays unchecked.
    dlg.m_wndList.SetCurSel(2);
    // Two moves take "Notes" from position 2 to 1 and then to 0, where moving up has to be
    // disabled again.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIZO_OUTLOOK_MOVE_UP, BN_CLICKED), 0);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIZO_OUTLOOK_MOVE_UP, BN_CLICKED), 0);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_VIZO_OUTLOOK_MOVE_UP)->IsWindowEnabled());
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    CString strFirst;
    wnd.GetTabLabel(0, strFirst);
    EXPECT_EQ(CString(L"Notes"), strFirst);
    // The order has changed, so the page is searched by its label. If it is missing the result is
    // -1, which is no valid page.
    const int iCalendar = [&] {
        for (int i = 0; i < wnd.GetTabsNum(); ++i) {
            CString str;
            wnd.GetTabLabel(i, str);
            if (str == L"Calendar")
                return i;
        }
        return -1;
    }();
    EXPECT_FALSE(wnd.IsTabVisible(iCalendar));
    // Covers the case that OK has not already destroyed the window; the dialog object lives on the
    // stack.
    if (dlg.GetSafeHwnd() != nullptr)
        dlg.DestroyWindow();
}

class CKeptCaptionBar : public CVizoCaptionBar {
public:
    // Refusing here must keep the bar visible even after a full click on its close button.
    BOOL CanCloseBar() override { return FALSE; }
};

// Fixture for the caption bar. The bars are children of m_owner, which records their
// notifications, so a test can tell what was sent by looking at m_owner.m_seen.
class CaptionBarTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_NE(MakeFrame(), nullptr);
        ASSERT_TRUE(m_owner.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 100), m_frame, 0x400));
    }
    void TearDown() override
    {
        m_owner.DestroyWindow();
        FrameTest::TearDown();
    }
    // The height comes from the bar's own CalcFixedLayout(), so a test chooses just the width. The
    // bar belongs to the test, which has to destroy its window before the object goes out of
    // scope.
    void MakeBar(CVizoCaptionBar& bar, int cx, BOOL bMessage = FALSE)
    {
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, &m_owner, 0xE807, -1, bMessage));
        bar.SetWindowPos(nullptr, 0, 0, cx, bar.CalcFixedLayout(TRUE, TRUE).cy, SWP_NOZORDER);
    }
    // Press and Release are separate so that a test can look at the state in between or release at
    // another point. Release moves there first with the button held, as a drag would.
    static void Press(CWnd& wnd, CPoint pt) { wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y)), wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
    static void Release(CWnd& wnd, CPoint pt)
    {
        wnd.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    CCaptionOwner m_owner;
};

// Sends the link notification just when press and release hit the same link, and names that link
// by its index.
TEST_F(CaptionBarTest, LinksFireOnlyWhenPressedAndReleasedOnTheSameOne)
{
    CVizoCaptionBar bar;
    MakeBar(bar, 500);
    bar.SetText(L"See \x0007one\x0007 and \x0007two\x0007 now");
    // Paints before the link rectangles are read, so that they belong to the text just set.
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(2u, bar.m_arLinkRects.size());
    const CPoint one = bar.m_arLinkRects[0].CenterPoint();
    const CPoint two = bar.m_arLinkRects[1].CenterPoint();

    Press(bar, two);
    Release(bar, two);
    ASSERT_EQ(1u, m_owner.m_seen.size());
    EXPECT_EQ(CVizoCaptionBar::GetHyperlinkMessage(), m_owner.m_seen[0].first);
    // The links are counted from 0, so the second one reports 1.
    EXPECT_EQ(1u, m_owner.m_seen[0].second);
    Press(bar, one);
    Release(bar, two);
    // Pressed on the first link and released on the second: the count stays at the one from
    // before.
    EXPECT_EQ(1u, m_owner.m_seen.size());
    bar.DestroyWindow();
}

// A drop-down button sends its command at the press, a plain one at the release. Either way one
// click gives exactly one command.
TEST_F(CaptionBarTest, ADropDownButtonFiresOnPressAPlainOneOnRelease)
{
    for (const BOOL bDropDown : {TRUE, FALSE}) {
        m_owner.m_seen.clear();
        CVizoCaptionBar bar;
        MakeBar(bar, 500);
        bar.SetText(L"Message");
        bar.SetButton(L"Options", 0x7001, CVizoCaptionBar::ALIGN_RIGHT, bDropDown);
        const CPoint pt = bar.m_rectButton.CenterPoint();
        Press(bar, pt);
        // Looked at between press and release, the one moment when the two kinds differ.
        EXPECT_EQ(bDropDown ? 1u : 0u, m_owner.m_seen.size()) << "drop-down " << bDropDown;
        Release(bar, pt);
        // The drop-down button must not fire a second time when the mouse goes up.
        ASSERT_EQ(1u, m_owner.m_seen.size()) << "drop-down " << bDropDown;
        EXPECT_EQ(static_cast<UINT>(WM_COMMAND), m_owner.m_seen[0].first);
        EXPECT_EQ(0x7001u, LOWORD(m_owner.m_seen[0].second));
        bar.DestroyWindow();
    }
}

// The same click is made on two bars. The first hides itself but keeps its window, which the test
// then destroys; the second refuses through CanCloseBar() and stays visible.
TEST_F(CaptionBarTest, TheMessageBarsCloseButtonHidesItUnlessTheBarSaysNo)
{
    CVizoCaptionBar bar;
    MakeBar(bar, 500, TRUE);
    bar.SetText(L"Read-only document");
    ASSERT_FALSE(bar.m_rectClose.IsRectEmpty());
    Press(bar, bar.m_rectClose.CenterPoint());
    Release(bar, bar.m_rectClose.CenterPoint());
    EXPECT_FALSE(bar.IsWindowVisible());
    bar.DestroyWindow();

    CKeptCaptionBar kept;
    MakeBar(kept, 500, TRUE);
    kept.SetText(L"Read-only document");
    Press(kept, kept.m_rectClose.CenterPoint());
    Release(kept, kept.m_rectClose.CenterPoint());
    EXPECT_TRUE(kept.IsWindowVisible());
    kept.DestroyWindow();
}

// The children are numbered in a fixed order: the button, the close button, then the links in the
// order of the text. Here that makes 1 and 2 the buttons and 3 and 4 the links.
TEST_F(CaptionBarTest, AccessibleChildrenAreTheButtonTheCloseButtonAndTheLinks)
{
    CVizoCaptionBar bar;
    MakeBar(bar, 600, TRUE);
    bar.SetText(L"See \x0007one\x0007 and \x0007two\x0007 now");
    bar.SetButton(L"Options", 0x7001, CVizoCaptionBar::ALIGN_RIGHT, FALSE);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(2u, bar.m_arLinkRects.size());
    auto var = [](long n) {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = n;
        return v;
    };
    // Takes the getter as a parameter so that names and values can be read by the same code. The
    // string belongs to the caller and is freed here; a null result becomes an empty text.
    auto text = [&](HRESULT (CVizoCaptionBar::*pGet)(VARIANT, BSTR*), long n) {
        BSTR b = nullptr;
        (bar.*pGet)(var(n), &b);
        CString str = b != nullptr ? CString(b) : CString();
        ::SysFreeString(b);
        return str;
    };
    auto role = [&](long n) {
        VARIANT v{};
        bar.get_accRole(var(n), &v);
        return v.lVal;
    };
    long nCount = 0;
    ASSERT_EQ(S_OK, bar.get_accChildCount(&nCount));
    ASSERT_EQ(4, nCount);
    EXPECT_EQ(CString(L"Caption Bar"), text(&CVizoCaptionBar::get_accName, CHILDID_SELF));
    // The value is the text without the marks around the links.
    EXPECT_EQ(CString(L"See one and two now"), text(&CVizoCaptionBar::get_accValue, CHILDID_SELF));
    EXPECT_EQ(ROLE_SYSTEM_CLIENT, role(CHILDID_SELF));
    const std::pair<CString, long> children[] = {{L"Options", ROLE_SYSTEM_PUSHBUTTON},
                                                 {L"Close", ROLE_SYSTEM_PUSHBUTTON},
                                                 {L"one", ROLE_SYSTEM_LINK},
                                                 {L"two", ROLE_SYSTEM_LINK}};
    // Child numbers start at 1 and the table at 0, hence n - 1.
    for (long n = 1; n <= 4; ++n) {
        EXPECT_EQ(children[n - 1].first, text(&CVizoCaptionBar::get_accName, n)) << n;
        EXPECT_EQ(children[n - 1].second, role(n)) << n;
    }

    // Hit testing names the child under the point.
    CPoint pt = bar.m_arLinkRects[1].CenterPoint();
    bar.ClientToScreen(&pt);
    VARIANT hit{};
    EXPECT_EQ(S_OK, bar.accHitTest(pt.x, pt.y, &hit));
    EXPECT_EQ(4, hit.lVal);

    // The default actions do what a click does.
    EXPECT_EQ(S_OK, bar.accDoDefaultAction(var(4)));
    EXPECT_EQ(S_OK, bar.accDoDefaultAction(var(1)));
    // Child 4 sent the link message with index 1, and child 1 then sent the button's command, the
    // same as real clicks would.
    ASSERT_EQ(2u, m_owner.m_seen.size());
    EXPECT_EQ(CVizoCaptionBar::GetHyperlinkMessage(), m_owner.m_seen[0].first);
    EXPECT_EQ(1u, m_owner.m_seen[0].second);
    EXPECT_EQ(0x7001u, LOWORD(m_owner.m_seen[1].second));
    // A VARIANT that does not hold a number cannot name a child and is refused.
    VARIANT bad{};
    bad.vt = VT_BSTR;
    EXPECT_EQ(E_INVALIDARG, bar.accDoDefaultAction(bad));
    EXPECT_EQ(S_OK, bar.accDoDefaultAction(var(2)));
    EXPECT_FALSE(bar.IsWindowVisible()) << "the close button's action hides the bar";
    bar.DestroyWindow();
}

// Records what the caption bar tells the theme about each button it draws.
class CCaptionButtonLook : public CVizoVisualManager {
    DECLARE_DYNCREATE(CCaptionButtonLook)
public:
    // What matters about one call: whether it was the fill or the border, and the three flags the
    // theme was given.
    struct Call {
        bool bFill, bDisabled, bDropDown, bClose;
        bool operator==(const Call&) const = default;
    };
    // Static because the visual manager is created from its runtime class, so the test has no
    // pointer to the object.
    static std::vector<Call> s_calls;
    // Returning -1 gives the bar no text colour of the theme's own to use.
    COLORREF OnFillCaptionBarButton(CDC*, CVizoCaptionBar*, CRect, BOOL, BOOL, BOOL bDisabled, BOOL bDropDown,
                                    BOOL bClose) override
    {
        // Comparing with FALSE turns each BOOL into a plain bool, so values other than 1 that mean
        // true still compare equal.
        s_calls.push_back({true, bDisabled != FALSE, bDropDown != FALSE, bClose != FALSE});
        return static_cast<COLORREF>(-1);
    }
    void OnDrawCaptionBarButtonBorder(CDC*, CVizoCaptionBar*, CRect, BOOL, BOOL, BOOL bDisabled, BOOL bDropDown,
                                      BOOL bClose) override
    {
        s_calls.push_back({false, bDisabled != FALSE, bDropDown != FALSE, bClose != FALSE});
    }
};
IMPLEMENT_DYNCREATE(CCaptionButtonLook, CVizoVisualManager)
std::vector<CCaptionButtonLook::Call> CCaptionButtonLook::s_calls;

TEST_F(CaptionBarTest, TheThemeHearsWhichButtonIsADropDownAndWhichCloses)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CCaptionButtonLook));
    CVizoCaptionBar bar;
    MakeBar(bar, 500, TRUE);
    bar.SetText(L"Read-only document");
    bar.SetButton(L"Options", 0x7001, CVizoCaptionBar::ALIGN_RIGHT, TRUE);
    // Creating and filling the bar may already have painted it; the list is cleared so that it
    // holds the calls of one redraw.
    CCaptionButtonLook::s_calls.clear();
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    using Call = CCaptionButtonLook::Call;
    // One redraw gives four calls in this order: fill and border of the drop-down button, then
    // fill and border of the close button. Neither is disabled, and no button carries both marks.
    const std::vector<Call> expected{{true, false, true, false},
                                     {false, false, true, false},
                                     {true, false, false, true},
                                     {false, false, false, true}};
    EXPECT_EQ(expected, CCaptionButtonLook::s_calls);
    bar.DestroyWindow();
    // Takes the recording look out again, as the active look is shared by the tests that follow.
    CVizoVisualManager::SetActiveClass(nullptr);
}

// Checks that a bitmap sets the size of the bar's image and reaches the screen, that a null one
// removes it, and that a right click is passed on as a request for a menu.
TEST_F(CaptionBarTest, ABitmapSizesAndFillsTheImageAndARightClickAsksForTheBarsMenu)
{
    CVizoCaptionBar bar;
    MakeBar(bar, 500);
    bar.SetText(L"Sorted");
    // Made from the screen DC to get a colour bitmap; the same call on a fresh memory DC would
    // give a monochrome one.
    HDC hdcScreen = ::GetDC(nullptr);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, 20, 12);
    ::ReleaseDC(nullptr, hdcScreen);
    {
        HDC hdc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(hdc, hbm);
        HBRUSH hbr = ::CreateSolidBrush(RGB(200, 30, 40));
        const RECT rc{0, 0, 20, 12};
        ::FillRect(hdc, &rc, hbr);
        ::DeleteObject(hbr);
        ::SelectObject(hdc, hOld);
        ::DeleteDC(hdc);
    }
    // The colour passed along does not occur in the bitmap, so no part of it can drop out. The
    // test deletes its own handle right afterwards, and the bar must still have its image.
    bar.SetBitmap(hbm, RGB(255, 0, 255));
    ::DeleteObject(hbm);
    ASSERT_TRUE(bar.HasBitmap());
    // The image can change the height the bar asks for, so the bar is sized again before it is
    // painted and measured.
    bar.SetWindowPos(nullptr, 0, 0, 500, bar.CalcFixedLayout(TRUE, TRUE).cy, SWP_NOZORDER | SWP_NOMOVE);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(CSize(20, 12), bar.m_rectImage.Size());
    CPoint pt = bar.m_rectImage.CenterPoint();
    bar.ClientToScreen(&pt);
    EXPECT_EQ(RGB(200, 30, 40), ScreenPixel(pt));
    // An unreadable bitmap leaves no image behind.
    bar.SetBitmap(static_cast<HBITMAP>(nullptr), RGB(255, 0, 255));
    // Both the bitmap and its rectangle must be gone, so that the text does not leave room for an
    // image that is no longer there.
    EXPECT_FALSE(bar.HasBitmap());
    EXPECT_TRUE(bar.m_rectImage.IsRectEmpty());

    bar.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(30, 5));
    ASSERT_EQ(1u, m_owner.m_seen.size());
    EXPECT_EQ(VIZOMSG_VIZOTOOLBAR_POPUPMENU, m_owner.m_seen[0].first);
    // The request carries the bar's window handle, so an owner with several bars can tell which
    // one was clicked.
    EXPECT_EQ(reinterpret_cast<WPARAM>(bar.GetSafeHwnd()), m_owner.m_seen[0].second);
    bar.DestroyWindow();
}

// A text too long for the bar is marked as cut and gets a tooltip with the full wording. A short
// one removes that tool again.
TEST_F(CaptionBarTest, ALongTextIsCutAndItsToolShowsItWhole)
{
    CVizoCaptionBar bar;
    MakeBar(bar, 120);
    const CString strText = L"A rather long line of text that cannot fit in the bar";
    // The marks around "long" are formatting and must not turn up in the tooltip, which is
    // compared with the plain text above.
    bar.SetText(L"A rather \x0008long\x0008 line of text that cannot fit in the bar");
    EXPECT_TRUE(bar.m_bTextIsTruncated);
    EXPECT_FALSE(bar.GetToolRect(2).IsRectEmpty());
    // The tooltip asks the bar for tool 2's text: the whole text.
    ASSERT_NE(bar.GetToolTip(), nullptr);
    // Asks for the text the way the tooltip control does: the bar recognises its tooltip by the
    // handle and the tool by the number 2.
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = bar.GetToolTip()->GetSafeHwnd();
    info.hdr.idFrom = 2;
    info.hdr.code = TTN_GETDISPINFOW;
    bar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(strText, CString(info.lpszText));
    bar.SetText(L"Short");
    EXPECT_TRUE(bar.GetToolRect(2).IsRectEmpty());

    // Height: text + scaled 2 + border + 2 margins.
    CWindowDC dc(&bar);
    // Selects the font the expected height is based on, and puts the old one back before the DC
    // goes.
    CFont* pOld = dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOld);
    // The parts besides the text add up to 14, so a font 16 pixels high gives a bar of 30.
    EXPECT_EQ(tm.tmHeight + 2 + 4 + 8, bar.CalcFixedLayout(TRUE, TRUE).cy);
    bar.DestroyWindow();
}

} // namespace
