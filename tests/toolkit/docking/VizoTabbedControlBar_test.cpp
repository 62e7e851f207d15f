// Tabbed panes: tabs in a tabbed pane on a real frame (headless back end),
// with recording panes where the auto-hide bars would answer.
#include "../frames/FrameTestFixture.h"

#include "VizoAutoHideToolBar.h"
#include "VizoBaseTabWnd.h"
#include "VizoDockManager.h"
#include "VizoMiniFrameWnd.h"
#include "VizoSlider.h"
#include "VizoTabbedControlBar.h"

#include "Archive.h"
#include "MemFile.h"

#include <memory>
#include <vector>

namespace {

// A pane whose auto-hide mode hands back a toolbar of its own and records
// whether it may use the slide-out timer.
class CTBTestPane : public CVizoDockingControlBar {
public:
    // The pane holds this toolbar by value, so the pointer SetAutoHideMode hands out stays good as
    // long as the pane does, and a test can read the marks left on it afterwards.
    CVizoAutoHideToolBar m_toolBar;
    int m_nAutoHideCalls = 0;
    BOOL m_bUsedTimer = FALSE;
    // The alignment and the current toolbar are ignored: a pane always answers with its own
    // toolbar, so three panes give three separate ones to inspect. Switching the mode off answers
    // null and leaves the records as they were.
    CVizoAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD /*dwAlignment*/, CVizoAutoHideToolBar* /*pCurr*/,
                                          BOOL bUseTimer) override
    {
        if (!bMode)
            return nullptr;
        ++m_nAutoHideCalls;
        m_bUsedTimer = bUseTimer;
        return &m_toolBar;
    }
};

} // namespace

// Holds one tabbed pane created directly on the frame, with the test panes made by Pane() as its
// tabs. The fixture deletes the tabbed pane and the test panes, so a test in which one of them
// deletes itself must first clear the fixture's pointer to it.
class TabbedPaneTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pFrame = MakeFrame(CRect(100, 100, 900, 700));
        ASSERT_NE(m_pFrame, nullptr);
        m_pTabbed = new CVizoTabbedControlBar(FALSE);
        ASSERT_TRUE(m_pTabbed->CreateEx(0, L"", m_pFrame, CRect(0, 0, 300, 300), TRUE, 4200,
                                        WS_CHILD | WS_VISIBLE, VIZO_CBRS_VIZO_TABBED, VIZO_CBRS_ALL));
    }
    void TearDown() override
    {
        // The base tear-down runs while the tabbed pane and its panes still exist as objects;
        // deleting them first would leave it to work on windows whose objects are gone.
        FrameTest::TearDown();
        // May be null: the auto-destroy test gives the object up, and deleting null does nothing.
        delete m_pTabbed;
        for (CTBTestPane* pPane : m_panes)
            delete pPane;
    }
    CTBTestPane* Pane(UINT nID, LPCTSTR lpszName)
    {
        auto* pPane = new CTBTestPane;
        // Recorded before the window is created, so a pane whose creation fails is deleted in
        // TearDown as well.
        m_panes.push_back(pPane);
        if (!pPane->CreateEx(0, lpszName, m_pFrame, CRect(0, 0, 200, 200), TRUE, nID, WS_CHILD | WS_VISIBLE,
                             VIZO_CBRS_VIZO_TABBED, VIZO_CBRS_ALL))
            return nullptr;
        return pPane;
    }

    CTestFrame* m_pFrame = nullptr;
    CVizoTabbedControlBar* m_pTabbed = nullptr;
    std::vector<CTBTestPane*> m_panes;
};

TEST_F(TabbedPaneTest, TabsGoInAndTheCaptionFollowsTheActiveTab)
{
    ASSERT_NE(m_pTabbed->GetTabWndImpl(), nullptr);
    EXPECT_TRUE(m_pTabbed->IsHideSingleTab());
    EXPECT_EQ(m_pTabbed->GetEnabledAlignment(), 0xF000u);
    CTBTestPane* pA = Pane(5001, L"Alpha");
    CTBTestPane* pB = Pane(5002, L"Beta");
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    EXPECT_TRUE(m_pTabbed->AddTab(pA, TRUE, TRUE, TRUE));
    EXPECT_TRUE(m_pTabbed->AddTab(pB, TRUE, TRUE, TRUE));
    Pump();
    EXPECT_EQ(m_pTabbed->GetTabsNum(), 2);
    // A pane added as a tab becomes a child of the inner tab window, not of the tabbed pane
    // itself.
    EXPECT_EQ(pA->GetParent(), m_pTabbed->GetTabWndImpl());
    EXPECT_EQ(m_pTabbed->FindTabBarByID(5002), pB);
    // With two tabs, index 7 is out of range and answers null.
    EXPECT_EQ(m_pTabbed->GetTabWnd(7), nullptr);
    CString strCaption;
    m_pTabbed->GetWindowText(strCaption);
    // Beta was added last and is the active tab, so the caption is its name.
    EXPECT_EQ(strCaption, CString(L"Beta"));
    m_pTabbed->GetTabWndImpl()->SetActiveTab(0);
    Pump();
    m_pTabbed->GetWindowText(strCaption);
    EXPECT_EQ(strCaption, CString(L"Alpha"));
    // From here the caption no longer follows: tab 1 is Beta, yet the text set for Alpha stays.
    m_pTabbed->SetCaptionFromActiveTab(FALSE);
    m_pTabbed->GetTabWndImpl()->SetActiveTab(1);
    Pump();
    m_pTabbed->GetWindowText(strCaption);
    EXPECT_EQ(strCaption, CString(L"Alpha"));

    // Hiding the only visible tab hides the tabbed pane.
    m_pTabbed->ShowTab(pA, FALSE, FALSE, FALSE);
    EXPECT_EQ(m_pTabbed->GetVisibleTabsNum(), 1);
    m_pTabbed->ShowTab(pB, FALSE, FALSE, FALSE);
    EXPECT_EQ(m_pTabbed->GetVisibleTabsNum(), 0);
    EXPECT_FALSE(m_pTabbed->IsWindowVisible());
    // One tab shown again is enough to bring the whole tabbed pane back.
    m_pTabbed->ShowTab(pA, TRUE, FALSE, TRUE);
    EXPECT_TRUE(m_pTabbed->IsWindowVisible());
}

TEST_F(TabbedPaneTest, TheOnlyTabCannotBeDetachedAndTheLastOneGoingEndsThePane)
{
    CTBTestPane* pA = Pane(5001, L"Alpha");
    ASSERT_NE(pA, nullptr);
    ASSERT_TRUE(m_pTabbed->AddTab(pA, TRUE, TRUE, TRUE));
    EXPECT_FALSE(m_pTabbed->DetachControlBar(pA, 0, VIZO_DM_MOUSE, FALSE));
    EXPECT_EQ(m_pTabbed->GetTabsNum(), 1);
    // Through the tab window: refused, and the tab is as it was (no caption
    // of its own inside the tabs).
    CVizoBaseTabWnd* pTabWnd = m_pTabbed->GetTabWndImpl();
    // Index 0 is the only tab and index 7 does not exist. Both are refused, and the checks after
    // them show that a refusal has no side effect on the tab's count, parent or caption.
    EXPECT_FALSE(pTabWnd->DetachTab(2, 0, FALSE));
    EXPECT_FALSE(pTabWnd->DetachTab(2, 7, FALSE));
    EXPECT_EQ(m_pTabbed->GetTabsNum(), 1);
    EXPECT_EQ(pA->GetParent(), pTabWnd);
    EXPECT_EQ(pA->GetCaptionHeight(), 0);
    // The only tab is refused with detaching switched off too; the flag is then set back so that
    // it does not affect the rest of the test.
    pTabWnd->EnableTabDetach(0, FALSE);
    EXPECT_FALSE(pTabWnd->DetachTab(2, 0, FALSE));
    pTabWnd->EnableTabDetach(0, TRUE);
    EXPECT_FALSE(m_pTabbed->RemoveControlBarTab(m_pFrame)) << "not a tab here";

    // Without auto-destroy only the tab window hides.
    EXPECT_TRUE(m_pTabbed->RemoveControlBarTab(pA));
    EXPECT_EQ(m_pTabbed->GetTabsNum(), 0);
    EXPECT_TRUE(::IsWindow(m_pTabbed->GetSafeHwnd()));
    EXPECT_FALSE(m_pTabbed->GetTabWndImpl()->IsWindowVisible());
    // With it, the pane goes.
    m_pTabbed->SetAutoDestroy(TRUE);
    // Removing the tab left pA and its window alive, so the same pane can be added a second time.
    ASSERT_TRUE(m_pTabbed->AddTab(pA, TRUE, TRUE, TRUE));
    // The handle outlives the object as a plain value, so it can still be asked with IsWindow once
    // the pane is gone. The fixture's pointer is cleared so that TearDown does not delete the
    // object a second time.
    const HWND hTabbed = m_pTabbed->GetSafeHwnd();
    m_pTabbed = nullptr; // deletes itself with its window
    // The permanent map gives back the object attached to the handle, or null, without making a
    // temporary wrapper. The local pointer is good only until the removal below.
    auto* pTabbed = DYNAMIC_DOWNCAST(CVizoTabbedControlBar, CWnd::FromHandlePermanent(hTabbed));
    ASSERT_NE(pTabbed, nullptr);
    // Destroying a window destroys its children, so pA moves to the frame first and does not go
    // down with the tabbed pane.
    pA->SetParent(m_pFrame);
    // The result is FALSE here, against TRUE for the same call without auto-destroy: it tells the
    // caller that the tabbed pane no longer exists and must not be touched.
    EXPECT_FALSE(pTabbed->RemoveControlBarTab(pA));
    EXPECT_FALSE(::IsWindow(hTabbed));
}

TEST_F(TabbedPaneTest, ThreeTabsAutoHiddenGiveThreeToolbarsMarkedFirstLastAndActive)
{
    CTBTestPane* panes[3] = {Pane(5001, L"A"), Pane(5002, L"B"), Pane(5003, L"C")};
    for (CTBTestPane* pPane : panes) {
        ASSERT_NE(pPane, nullptr);
        ASSERT_TRUE(m_pTabbed->AddTab(pPane, TRUE, FALSE, TRUE));
    }
    // The middle tab is made active so that first, last and active fall on three different panes
    // and no mark can pass for another.
    m_pTabbed->GetTabWndImpl()->SetActiveTab(1);
    m_pTabbed->SetAutoHideMode(TRUE, CBRS_VIZO_ALIGN_RIGHT, nullptr, TRUE);
    EXPECT_EQ(m_pTabbed->GetTabsNum(), 0);
    // One row for each pane in tab order. B, the active one, is also the only one allowed the
    // slide-out timer; A and C appear without it.
    struct Marks {
        BOOL bFirst, bLast, bActive, bTimer;
    } expected[3] = {{TRUE, FALSE, FALSE, FALSE}, {FALSE, FALSE, TRUE, TRUE}, {FALSE, TRUE, FALSE, FALSE}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panes[i]->m_nAutoHideCalls, 1) << i;
        // The panes have left the tab window and are children of the frame again.
        EXPECT_EQ(panes[i]->GetParent(), m_pFrame) << i;
        // Option words 1, 2 and 3 of a toolbar carry the first, last and active marks in that
        // order.
        EXPECT_EQ(panes[i]->m_toolBar.GetOptionWord1(), expected[i].bFirst) << i;
        EXPECT_EQ(panes[i]->m_toolBar.GetOptionWord2(), expected[i].bLast) << i;
        EXPECT_EQ(panes[i]->m_toolBar.GetOptionWord3(), expected[i].bActive) << i;
        EXPECT_EQ(panes[i]->m_bUsedTimer, expected[i].bTimer) << i;
    }
}

TEST_F(TabbedPaneTest, SiblingIdsGoOutAndComeBackAndADamagedCountIsRefused)
{
    CTBTestPane* pA = Pane(5001, L"A");
    CTBTestPane* pB = Pane(5002, L"B");
    ASSERT_TRUE(m_pTabbed->AddTab(pA, TRUE, TRUE, TRUE));
    // Added with all three flags off, unlike pA; its ID is written all the same, as the loaded
    // list shows.
    ASSERT_TRUE(m_pTabbed->AddTab(pB, FALSE, FALSE, FALSE));
    CMemFile file;
    {
        // The inner block ends the storing archive before the file is rewound: its destructor
        // flushes the buffer, and without that the file could still lack the data.
        CArchive ar(&file, CArchive::store);
        m_pTabbed->SaveSiblingBarIDs(ar);
        ar << static_cast<int>(-4); // a damaged count follows
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    // The list starts with an entry of its own to show that loading appends instead of replacing:
    // 9 stays in front of 5001 and 5002.
    std::vector<UINT> ids{9};
    ASSERT_TRUE(CVizoBaseTabbedBar::LoadSiblingBarIDs(ar, ids));
    EXPECT_EQ(ids, (std::vector<UINT>{9, 5001, 5002}));
    // The second read meets -4 where a count belongs. It is refused and the three IDs already in
    // the list stay.
    EXPECT_FALSE(CVizoBaseTabbedBar::LoadSiblingBarIDs(ar, ids));
    EXPECT_EQ(ids.size(), 3u);
}

// ---------------------------------------------------------------------------
// Tabs of a tabbed pane docked in a frame.

class DockedTabsTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pFrame = MakeFrame(CRect(0, 0, 1000, 700));
        ASSERT_NE(m_pFrame, nullptr);
        // The sides are enabled on the frame before DockedPane docks anything on it.
        m_pFrame->EnableDocking(0xF000);
        m_pFrame->EnableAutoHideBars(0xF000, FALSE);
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        for (CVizoDockingControlBar* pPane : m_panes)
            delete pPane;
    }
    // Creates a pane and docks it, then settles the layout and the pending messages, so that the
    // next pane docks into a finished arrangement. Answers null if the window cannot be created;
    // the pane is in m_panes by then and is still deleted.
    CVizoDockingControlBar* DockedPane(UINT nID, LPCTSTR lpszName)
    {
        auto* pPane = new CVizoDockingControlBar;
        m_panes.push_back(pPane);
        if (!pPane->CreateInRect(lpszName, m_pFrame, CRect(0, 0, 250, 300), TRUE, nID, 0x56004140, 0x20, 15))
            return nullptr;
        pPane->EnableDocking(0xF000);
        m_pFrame->DockControlBar(pPane);
        m_pFrame->RecalcLayout();
        Pump();
        return pPane;
    }
    // An exception is turned into a text of its own, so the comparison in the test fails with a
    // readable message and the steps after it still run.
    std::string Invariants()
    {
        try {
            return m_pFrame->GetDockManager().CheckInvariants();
        } catch (...) {
            return "the check threw";
        }
    }

    CTestFrame* m_pFrame = nullptr;
    std::vector<CVizoDockingControlBar*> m_panes;
};

TEST_F(DockedTabsTest, DetachingOneOfTwoTabsPutsTheOtherPaneInTheTabbedPanesPlace)
{
    CVizoDockingControlBar* pA = DockedPane(5501, L"Alpha");
    CVizoDockingControlBar* pB = DockedPane(5502, L"Beta");
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    CVizoDockingControlBar* pTabbedPane = nullptr;
    // Beta joins Alpha, and the tabbed pane that now holds both comes back through the last
    // argument. The downcast gives null if it is of another kind.
    pB->AttachToTabWnd(pA, VIZO_DM_UNKNOWN, TRUE, &pTabbedPane);
    auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pTabbedPane);
    ASSERT_NE(pTabbed, nullptr);
    m_pFrame->RecalcLayout();
    Pump();
    ASSERT_EQ(pTabbed->GetTabsNum(), 2);
    ASSERT_TRUE(pTabbed->IsHideSingleTab());
    EXPECT_EQ(Invariants(), "");
    // Slider, rectangle and handle are taken now, because the detach destroys the tabbed pane and
    // pTabbed cannot be asked afterwards. Alpha is then measured against them.
    CVizoSlider* pSlider = pTabbed->GetDefaultSlider();
    ASSERT_NE(pSlider, nullptr);
    const CRect rectTabbed = ChildRect(pTabbed->GetSafeHwnd());
    const HWND hTabbed = pTabbed->GetSafeHwnd();
    CVizoBaseTabWnd* pTabWnd = pTabbed->GetTabWndImpl();

    // Beta leaves by a double click on its tab.
    EXPECT_TRUE(pTabWnd->DetachTab(2, 1, FALSE));
    Pump();
    EXPECT_FALSE(::IsWindow(hTabbed)) << "the tabbed pane goes";
    EXPECT_EQ(pA->GetParentTabbedBar(), nullptr);
    EXPECT_EQ(pA->GetParent(), m_pFrame);
    EXPECT_TRUE(pA->IsWindowVisible());
    EXPECT_EQ(pA->GetDefaultSlider(), pSlider);
    EXPECT_TRUE(pSlider->GetContainerManager()->GetControlBars().Find(pA) != nullptr);
    EXPECT_EQ(pA->GetCurrentAlignment(), static_cast<DWORD>(CBRS_VIZO_ALIGN_RIGHT));
    EXPECT_GT(pA->GetCaptionHeight(), 0) << "its caption is back";
    // Alpha's rectangle is compared only after a fresh layout, when it must fill exactly the space
    // the tabbed pane had.
    m_pFrame->RecalcLayout();
    Pump();
    EXPECT_EQ(ChildRect(pA->GetSafeHwnd()), rectTabbed);
    EXPECT_EQ(pB->GetParentTabbedBar(), nullptr);
    EXPECT_EQ(Invariants(), "");
}

TEST_F(DockedTabsTest, ATabDraggedOutFloatsAndTheEmptiedTabbedPaneGoesWhenTheDragEnds)
{
    // The checks made while the button is still down expect a real floating frame, so the dock
    // mode is set before the drag starts.
    CVizoDockManager::SetDockMode(VIZO_DT_STANDARD);
    CVizoDockingControlBar* pA = DockedPane(5701, L"Alpha");
    CVizoDockingControlBar* pB = DockedPane(5702, L"Beta");
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    CVizoDockingControlBar* pTabbedPane = nullptr;
    pB->AttachToTabWnd(pA, VIZO_DM_UNKNOWN, TRUE, &pTabbedPane);
    auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pTabbedPane);
    ASSERT_NE(pTabbed, nullptr);
    m_pFrame->RecalcLayout();
    Pump();
    CVizoBaseTabWnd* pTabWnd = pTabbed->GetTabWndImpl();
    // The press below goes to the rectangle of tab 1, so that tab must be Beta.
    ASSERT_EQ(pTabWnd->GetTabWnd(1), pB);
    CRect rectTab;
    ASSERT_TRUE(pTabWnd->GetTabRect(1, rectTab));
    ASSERT_FALSE(rectTab.IsRectEmpty());
    // The tab rectangle is in the tab window's client coordinates; the mouse calls below take
    // screen points.
    pTabWnd->ClientToScreen(&rectTab);
    const HWND hTabbed = pTabbed->GetSafeHwnd();

    // Pressed on Beta's tab and dragged well above the tab row.
    const CPoint ptDown = rectTab.CenterPoint();
    PlatformAdvanceClock(2000);
    PlatformTestMouseMove(ptDown.x, ptDown.y);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, true, ptDown.x, ptDown.y);
    Pump();
    const CPoint ptOut(ptDown.x - 150, ptDown.y - 250);
    PlatformTestMouseMove(ptOut.x, ptOut.y);
    Pump();
    CVizoMiniFrameWnd* pMini = pB->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMini, nullptr) << "Beta floats";
    EXPECT_TRUE(pMini->IsMoving()) << "its frame follows the mouse";
    EXPECT_EQ(pA->GetParentTabbedBar(), nullptr) << "Alpha took the tabbed pane's place";
    EXPECT_EQ(pA->GetParent(), m_pFrame);
    // The emptied tabbed pane is merely out of sight at this stage; its window is checked for
    // destruction after the release.
    EXPECT_FALSE(::IsWindowVisible(hTabbed));
    const HWND hMini = pMini->GetSafeHwnd();

    // The release ends the drag; the emptied tabbed pane goes with it. A frame
    // left empty is destroyed, so it is asked only while it still exists.
    PlatformTestMouseButton(BackendButton::Left, false, ptOut.x, ptOut.y);
    Pump();
    if (::IsWindow(hMini))
        EXPECT_FALSE(pMini->IsMoving());
    EXPECT_FALSE(::IsWindow(hTabbed));
    // By now pTabbed is compared as an address and not followed, since its window is already gone.
    EXPECT_NE(pB->GetParentTabbedBar(), pTabbed);
    EXPECT_TRUE(pB->IsWindowVisible()) << "the torn-off pane is not lost";
    EXPECT_TRUE(pB->IsFloating()) << "released over no target, it floats";
    EXPECT_EQ(Invariants(), "");
}
