// The placeholder tab: while a floating pane is dragged over a tabbed pane
// (standard docking), a tab for a hidden stand-in pane carries the dragged
// pane's label, and goes again when the cursor leaves or the drag ends.
#include "../frames/FrameTestFixture.h"

#include "VizoBaseTabWnd.h"
#include "VizoBaseTabbedBar.h"
#include "VizoDragFrameImpl.h"
#include "VizoDummyDockingControlBar.h"
#include "VizoMiniFrameWnd.h"

#include <vector>

// Drives real drag steps against a live frame window. Tests dock panes through DockedPane, float
// one, attach m_pDrag to its mini frame, then move the cursor with DragTo and read the tab
// window's state after each step. The panes and the drag object both outlive a test body that
// stops at a failed ASSERT, so TearDown does the clean-up.
class PlaceholderTabTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pFrame = MakeFrame(CRect(0, 0, 1000, 700));
        ASSERT_NE(m_pFrame, nullptr);
        m_pFrame->EnableDocking(0xF000);
        m_pFrame->EnableAutoHideBars(0xF000, FALSE);
    }
    void TearDown() override
    {
        // The drag object goes first because its destructor may still have to take a placeholder
        // out of a tab window, which needs that window alive. The pane objects are deleted last,
        // after the base TearDown.
        m_pDrag.reset();
        FrameTest::TearDown();
        for (CVizoDockingControlBar* pPane : m_panes)
            delete pPane;
    }
    CVizoDockingControlBar* DockedPane(UINT nID, LPCTSTR lpszName)
    {
        auto* pPane = new CVizoDockingControlBar;
        // Recorded before creation, so a pane whose CreateInRect fails is still deleted in
        // TearDown.
        m_panes.push_back(pPane);
        // ASSERT macros work only in functions returning void, so failure comes back as null and
        // the caller asserts on it.
        if (!pPane->CreateInRect(lpszName, m_pFrame, CRect(0, 0, 250, 300), TRUE, nID, 0x56004140, 0x20, 15))
            return nullptr;
        pPane->EnableDocking(0xF000);
        m_pFrame->DockControlBar(pPane);
        m_pFrame->RecalcLayout();
        Pump();
        return pPane;
    }
    // Moves the cursor and runs one drag step.
    void DragTo(CPoint pt)
    {
        ::SetCursorPos(pt.x, pt.y);
        // The step is given no point, so the real cursor must already be in place, in screen
        // coordinates.
        m_pDrag->MoveDragFrame(TRUE);
        Pump();
    }
    std::string Invariants()
    {
        // An exception becomes non-empty text, so a comparison with "" fails with a message and
        // the test carries on.
        try {
            return m_pFrame->GetDockManager().CheckInvariants();
        } catch (...) {
            return "the check threw";
        }
    }

    CTestFrame* m_pFrame = nullptr;
    std::vector<CVizoDockingControlBar*> m_panes;
    std::unique_ptr<CVizoDragFrameImpl> m_pDrag;
};

TEST_F(PlaceholderTabTest, APaneDraggedOverATabbedPaneShowsOnePlaceholderTabWithItsLabel)
{
    CVizoDockingControlBar* pA = DockedPane(5401, L"Alpha");
    CVizoDockingControlBar* pB = DockedPane(5402, L"Beta");
    CVizoDockingControlBar* pC = DockedPane(5403, L"Gamma");
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    ASSERT_NE(pC, nullptr);
    CVizoDockingControlBar* pTabbedPane = nullptr;
    // Beta joins Alpha, giving tab 0 = Alpha and tab 1 = Beta; the new tabbed pane comes back
    // through the last argument.
    pB->AttachToTabWnd(pA, VIZO_DM_UNKNOWN, TRUE, &pTabbedPane);
    auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pTabbedPane);
    ASSERT_NE(pTabbed, nullptr);
    m_pFrame->RecalcLayout();
    Pump();
    ASSERT_EQ(pTabbed->GetTabsNum(), 2);
    // Gamma has to float first: the drag attaches to the mini frame that holds it.
    ASSERT_TRUE(pC->FloatControlBar(CRect(250, 200, 450, 450), VIZO_DM_UNKNOWN, TRUE));
    Pump();
    CVizoMiniFrameWnd* pMini = pC->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMini, nullptr);
    EXPECT_EQ(Invariants(), "");

    m_pDrag = std::make_unique<CVizoDragFrameImpl>();
    m_pDrag->AttachToWindow(pMini);
    ASSERT_NE(m_pDrag->GetDockManager(), nullptr);
    m_pDrag->ResetState();
    CRect rectTabbed;
    pTabbed->GetWindowRect(&rectTabbed);
    // Five pixels below the top edge, at mid-width.
    const CPoint ptCaption(rectTabbed.CenterPoint().x, rectTabbed.top + 5);
    CRect rectClient;
    m_pFrame->GetClientRect(&rectClient);
    m_pFrame->ClientToScreen(&rectClient);
    const CPoint ptAway(rectClient.left + 200, rectClient.CenterPoint().y);

    CVizoBaseTabWnd* pTabWnd = pTabbed->GetTabWndImpl();
    ASSERT_NE(pTabWnd, nullptr);
    DragTo(ptAway);
    EXPECT_EQ(m_pDrag->GetPlaceholderIndex(), -1);
    // The second pass shows that a placeholder can be made again after one was removed.
    for (int nPass = 0; nPass < 2; ++nPass) {
        DragTo(ptCaption);
        DragTo(CPoint(ptCaption.x + 3, ptCaption.y)); // a second step adds no second tab
        ASSERT_EQ(pTabWnd->GetTabsNum(), 3) << nPass;
        // The two real tabs hold 0 and 1, so the placeholder is appended at 2.
        EXPECT_EQ(m_pDrag->GetPlaceholderIndex(), 2);
        CWnd* pStandIn = pTabWnd->GetTabWnd(2);
        ASSERT_NE(pStandIn, nullptr);
        EXPECT_TRUE(pStandIn->IsKindOf(RUNTIME_CLASS(CVizoDummyDockingControlBar)));
        EXPECT_EQ(pStandIn->GetDlgCtrlID(), -2);
        EXPECT_FALSE(pStandIn->IsWindowVisible());
        EXPECT_FALSE(pTabWnd->IsTabDetachable(2));
        CString strLabel;
        EXPECT_TRUE(pTabWnd->GetTabLabel(2, strLabel));
        EXPECT_EQ(strLabel, CString(L"Gamma"));
        EXPECT_EQ(Invariants(), "") << "the stand-in is no pane of the layout";
        // Leaving the tabbed pane takes the placeholder away.
        DragTo(ptAway);
        EXPECT_EQ(pTabWnd->GetTabsNum(), 2) << nPass;
        EXPECT_EQ(m_pDrag->GetPlaceholderIndex(), -1);
    }
    // The end of the drag takes it away too; the tabs are as before.
    DragTo(ptCaption);
    ASSERT_EQ(pTabWnd->GetTabsNum(), 3);
    // Ending the drag drops the count from 3 to 2 and docks nothing itself, yet m_bDockToTab stays
    // set to tell where the drag ended.
    m_pDrag->EndDrawDragFrame(TRUE);
    EXPECT_EQ(pTabWnd->GetTabsNum(), 2);
    EXPECT_TRUE(m_pDrag->m_bDockToTab) << "the drag ended on a tab";
    EXPECT_EQ(pTabWnd->GetTabWnd(0), pA);
    EXPECT_EQ(pTabWnd->GetTabWnd(1), pB);
    EXPECT_EQ(Invariants(), "");

    // A drag object that goes while its placeholder stands removes it.
    DragTo(ptCaption);
    ASSERT_EQ(pTabWnd->GetTabsNum(), 3);
    // EndDrawDragFrame is not called this time, so the destructor alone must remove the tab.
    m_pDrag.reset();
    EXPECT_EQ(pTabWnd->GetTabsNum(), 2);
}
