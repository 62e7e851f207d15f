// The multi mini frame: a floating group of panes (headless back end).
#include "../frames/FrameTestFixture.h"

#include "VizoBarContainerManager.h"
#include "VizoMultiMiniFrameWnd.h"
#include "VizoSlider.h"

#include <vector>

class MultiMiniFrameTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pFrame = MakeFrame(CRect(100, 100, 900, 700));
        ASSERT_NE(m_pFrame, nullptr);
    }
    void TearDown() override
    {
        // The fixture closes the windows before the pane objects are deleted, so no window is left
        // pointing at a freed object.
        FrameTest::TearDown();
        for (CVizoDockingControlBar* pPane : m_panes)
            delete pPane;
    }
    CVizoDockingControlBar* Pane(CWnd* pParent, UINT nID, LPCTSTR lpszName)
    {
        auto* pPane = new CVizoDockingControlBar;
        // The list owns the pane from here on, even if creating its window fails and the caller
        // gets nullptr.
        m_panes.push_back(pPane);
        if (!pPane->CreateEx(0, lpszName, pParent, CRect(0, 0, 200, 200), TRUE, nID, WS_CHILD | WS_VISIBLE,
                             VIZO_CBRS_VIZO_TABBED, VIZO_CBRS_ALL))
            return nullptr;
        return pPane;
    }

    CTestFrame* m_pFrame = nullptr;
    std::vector<CVizoDockingControlBar*> m_panes;
};

// Follows one group through its life: one pane, two panes, all hidden, one shown, then emptied.
// Each stage starts from the state the one before it left, so the steps cannot be reordered.
TEST_F(MultiMiniFrameTest, OnePaneNamesTheFrameAndSeveralShowTheirOwnCaptions)
{
    auto* pMulti = new CVizoMultiMiniFrameWnd; // deletes itself with its window
    ASSERT_TRUE(pMulti->CreateEx(0, L"", WS_POPUP | WS_VISIBLE, CRect(300, 200, 600, 500), m_pFrame));
    EXPECT_FALSE(pMulti->IsToolBarFrame());
    CVizoDockingControlBar* pA = Pane(pMulti, 5101, L"Alpha");
    CVizoDockingControlBar* pB = Pane(pMulti, 5102, L"Beta");
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    pMulti->AddControlBar(pA);
    pMulti->RecalcFrameLayout();
    Pump();
    EXPECT_EQ(pMulti->HasControlBar(), 1);
    EXPECT_EQ(pMulti->GetCaptionText(), CString(L"Alpha"));
    EXPECT_EQ(pA->GetCaptionHeight(), 0) << "the frame's caption names the single pane";
    // A second pane beside it: both captions, the application's name above.
    ASSERT_TRUE(pMulti->GetContainerManager()->InsertControlBar(pB, pA, CBRS_VIZO_ALIGN_RIGHT));
    // Inserting into the container only places the pane. It did not come through AddControlBar, so
    // it is registered and the captions are checked by hand; the count and the lookup by ID below
    // then see it.
    pMulti->RegisterPane(pB);
    pMulti->CheckPaneCaptions();
    pMulti->RecalcFrameLayout();
    Pump();
    EXPECT_EQ(pMulti->HasControlBar(), 2);
    EXPECT_EQ(pMulti->GetVisibleBarCount(), 2);
    EXPECT_GT(pA->GetCaptionHeight(), 0);
    EXPECT_GT(pB->GetCaptionHeight(), 0);
    EXPECT_EQ(pMulti->GetCaptionText(), CString(AfxGetAppName()));
    EXPECT_EQ(CVizoMiniFrameWnd::FindFloatingBarByID(5102), pB);

    // Hiding every pane hides the frame; showing one shows it again.
    for (CVizoDockingControlBar* pPane : {pA, pB}) {
        pPane->ShowWindow(SW_HIDE);
        // The frame is told about each pane explicitly after the pane's own visibility has
        // changed. It hides once no pane is visible.
        pMulti->OnShowControlBar(pPane, FALSE);
    }
    EXPECT_FALSE(pMulti->IsWindowVisible());
    pB->ShowWindow(SW_SHOWNOACTIVATE);
    pMulti->OnShowControlBar(pB, TRUE);
    EXPECT_TRUE(pMulti->IsWindowVisible());
    // Alpha is still in the group but hidden, so the caption names the single visible pane instead
    // of the application.
    EXPECT_EQ(pMulti->GetCaptionText(), CString(L"Beta"));

    // The last pane leaving with destroy-when-empty ends the frame.
    const HWND hMulti = pMulti->GetSafeHwnd();
    // Removing Alpha leaves one pane, so the frame stays although destroying an empty frame is
    // asked for; removing Beta is what ends it.
    pMulti->RemoveControlBar(pA, TRUE, FALSE);
    EXPECT_EQ(pMulti->HasControlBar(), 1);
    pMulti->RemoveControlBar(pB, TRUE, FALSE);
    // Both panes move to the main frame before the queue is pumped. Windows destroys child windows
    // with their parent, so panes left in the group would go with it.
    pA->SetParent(m_pFrame);
    pB->SetParent(m_pFrame);
    Pump();
    // Checked through the saved handle, because the frame object deletes itself with its window.
    EXPECT_FALSE(::IsWindow(hMulti));
}

// ---------------------------------------------------------------------------
// Floating groups that merge and dock as a whole, in a frame docking on
// every side.

namespace {

constexpr DWORD kGroupPaneStyle = 0x56004140; // right, may float in a group

} // namespace

class FloatingGroupTest : public FrameTest {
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
        FrameTest::TearDown();
        for (CVizoDockingControlBar* pPane : m_panes)
            delete pPane;
    }
    // A pane docked at the right, then floated at the rectangle when one
    // is given (a group of its own).
    CVizoDockingControlBar* GroupPane(UINT nID, LPCTSTR lpszName, const CRect& rectFloat = CRect())
    {
        auto* pPane = new CVizoDockingControlBar;
        m_panes.push_back(pPane);
        if (!pPane->CreateInRect(lpszName, m_pFrame, CRect(0, 0, 200, 300), TRUE, nID, kGroupPaneStyle, 0x20, 15))
            return nullptr;
        pPane->EnableDocking(0xF000);
        // Every pane is docked first, also one that will float, so it already belongs to the main
        // frame's docking layout when it is torn off.
        m_pFrame->DockControlBar(pPane);
        m_pFrame->RecalcLayout();
        Pump();
        // The default rectangle is empty, and the pane then stays docked. A pane that fails to
        // float is reported as nullptr, but the list still owns it.
        if (!rectFloat.IsRectEmpty() && !pPane->FloatControlBar(rectFloat, VIZO_DM_UNKNOWN, TRUE))
            return nullptr;
        Pump();
        return pPane;
    }
    // Gives nullptr for a docked pane, and also for a mini frame of another class, so callers can
    // use it to ask whether the pane floats in a group.
    static CVizoMultiMiniFrameWnd* GroupOf(CVizoDockingControlBar* pPane)
    {
        return DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, pPane->GetParentMiniFrame(TRUE));
    }
    static CRect ScreenRect(CWnd* pWnd)
    {
        CRect r;
        pWnd->GetWindowRect(&r);
        return r;
    }
    // Inside the pane, a few pixels from its left edge, half way down.
    static CPoint NearLeftEdge(CWnd* pWnd)
    {
        // A pane covering 300, 200 to 550, 450 on the screen gives the point 304, 325. Being so
        // close to the left side is what makes the dropped group go to the left of this pane.
        const CRect r = ScreenRect(pWnd);
        return CPoint(r.left + 4, r.CenterPoint().y);
    }
    // An exception becomes a text of its own, so the comparison fails with a message and the test
    // can carry on.
    std::string Invariants()
    {
        try {
            return m_pFrame->GetDockManager().CheckInvariants();
        } catch (...) {
            return "the check threw";
        }
    }
    // A missing manager counts as not listing the pane, so callers need no null check of their
    // own.
    static BOOL Lists(CVizoBarContainerManager* pManager, CWnd* pPane)
    {
        return pManager != nullptr && pManager->GetControlBars().Find(pPane) != nullptr;
    }

    CTestFrame* m_pFrame = nullptr;
    std::vector<CVizoDockingControlBar*> m_panes;
};

TEST_F(FloatingGroupTest, AGroupDroppedOnAnotherMergesBesideThePaneUnderTheCursor)
{
    CVizoDockingControlBar* pA = GroupPane(5201, L"Alpha", CRect(300, 200, 550, 450));
    CVizoDockingControlBar* pB = GroupPane(5202, L"Beta", CRect(620, 220, 820, 420));
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    CVizoMultiMiniFrameWnd* pGroupA = GroupOf(pA);
    CVizoMultiMiniFrameWnd* pGroupB = GroupOf(pB);
    ASSERT_NE(pGroupA, nullptr);
    ASSERT_NE(pGroupB, nullptr);
    ASSERT_NE(pGroupA, pGroupB);
    EXPECT_EQ(Invariants(), "");

    // Away from every pane of the group nothing happens.
    ::SetCursorPos(10, 650);
    // AddMiniFrame finds the pane under the real cursor, not from an argument, so the cursor is
    // placed before the call. TRUE means the other group was not merged and remains the caller's;
    // FALSE means it was taken in.
    EXPECT_TRUE(pGroupA->AddMiniFrame(pGroupB, 5));
    EXPECT_EQ(GroupOf(pB), pGroupB);
    // Neither a frame nor itself is merged.
    EXPECT_TRUE(pGroupA->AddMiniFrame(nullptr, 5));
    EXPECT_TRUE(pGroupA->AddMiniFrame(pGroupA, 5));

    // Measured before the merge, because Alpha shrinks to make room and its old place is needed
    // for comparison below.
    const CRect rectA = ScreenRect(pA);
    ::SetCursorPos(NearLeftEdge(pA).x, NearLeftEdge(pA).y);
    // After a successful merge pGroupB must not be used any more, so only its handle is kept.
    const HWND hGroupB = pGroupB->GetSafeHwnd();
    EXPECT_FALSE(pGroupA->AddMiniFrame(pGroupB, 5)) << "merged";
    Pump();
    EXPECT_FALSE(::IsWindow(hGroupB)) << "the emptied group goes";
    EXPECT_EQ(GroupOf(pB), pGroupA);
    EXPECT_EQ(pGroupA->HasControlBar(), 2);
    EXPECT_TRUE(Lists(pGroupA->GetContainerManager(), pB));
    EXPECT_EQ(CVizoMiniFrameWnd::FindFloatingBarByID(5202), pB);
    // Beta went to Alpha's left, both inside Alpha's old place.
    const CRect rectNewA = ScreenRect(pA);
    const CRect rectNewB = ScreenRect(pB);
    EXPECT_LE(rectNewB.right, rectNewA.left);
    // One pixel of tolerance at the left side of Alpha's old place.
    EXPECT_GE(rectNewB.left, rectA.left - 1);
    EXPECT_EQ(pGroupA->GetCaptionText(), CString(AfxGetAppName()));
    EXPECT_GT(pA->GetCaptionHeight(), 0);
    EXPECT_GT(pB->GetCaptionHeight(), 0);
    EXPECT_EQ(Invariants(), "");
}

TEST_F(FloatingGroupTest, AGroupOfTwoDocksWholeAtAFrameEdgeAndBesideADockedPane)
{
    CVizoDockingControlBar* pDocked = GroupPane(5301, L"Docked");
    CVizoDockingControlBar* pA = GroupPane(5302, L"Alpha", CRect(300, 200, 550, 450));
    CVizoDockingControlBar* pB = GroupPane(5303, L"Beta", CRect(620, 220, 820, 420));
    ASSERT_NE(pDocked, nullptr);
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    // Beta merged into Alpha's group, left of Alpha.
    auto mergeBIntoA = [&]() -> CVizoMultiMiniFrameWnd* {
        ::SetCursorPos(NearLeftEdge(pA).x, NearLeftEdge(pA).y);
        // The null checks come first because either pane may not be floating. AddMiniFrame
        // returning TRUE means no merge, so that too ends in nullptr.
        if (GroupOf(pA) == nullptr || GroupOf(pB) == nullptr || GroupOf(pA)->AddMiniFrame(GroupOf(pB), 5))
            return nullptr;
        Pump();
        return GroupOf(pA)->HasControlBar() == 2 ? GroupOf(pA) : nullptr;
    };
    CVizoMultiMiniFrameWnd* pGroup = mergeBIntoA();
    ASSERT_NE(pGroup, nullptr);

    // Away from every edge and without a target, the group stays.
    CRect rectClient;
    m_pFrame->GetClientRect(&rectClient);
    // SetCursorPos takes screen coordinates, so the client rectangle is converted once and then
    // used for both drops.
    m_pFrame->ClientToScreen(&rectClient);
    ::SetCursorPos(rectClient.CenterPoint().x, rectClient.CenterPoint().y);
    // As with AddMiniFrame, TRUE means that nothing was docked and the group still exists, so
    // pGroup stays usable for the next attempt.
    EXPECT_TRUE(pGroup->DockToTarget(1, nullptr, VIZO_DM_STANDARD));
    EXPECT_EQ(GroupOf(pA), pGroup);
    EXPECT_EQ(Invariants(), "");

    // Near the frame's left edge: one new default slider takes both.
    HWND hGroup = pGroup->GetSafeHwnd();
    ::SetCursorPos(rectClient.left + 3, rectClient.CenterPoint().y);
    EXPECT_FALSE(pGroup->DockToTarget(1, nullptr, VIZO_DM_STANDARD)) << "docked";
    Pump();
    EXPECT_FALSE(::IsWindow(hGroup)) << "the emptied group goes";
    CVizoSlider* pLeftSlider = pA->GetDefaultSlider();
    ASSERT_NE(pLeftSlider, nullptr);
    // The docked pane sits at the right, so a slider shared with it would mean the group had
    // joined the wrong side.
    EXPECT_NE(pLeftSlider, pDocked->GetDefaultSlider());
    EXPECT_EQ(pLeftSlider->GetCurrentAlignment(), static_cast<DWORD>(CBRS_VIZO_ALIGN_LEFT));
    for (CVizoDockingControlBar* pPane : {pA, pB}) {
        EXPECT_FALSE(pPane->IsFloating());
        EXPECT_EQ(pPane->GetDefaultSlider(), pLeftSlider);
        EXPECT_TRUE(Lists(pLeftSlider->GetContainerManager(), pPane));
        EXPECT_EQ(pPane->GetParent(), m_pFrame);
        EXPECT_EQ(pPane->GetCurrentAlignment(), static_cast<DWORD>(CBRS_VIZO_ALIGN_LEFT));
        // A docked pane must no longer be found among the floating ones, although its control ID
        // is unchanged.
        EXPECT_EQ(CVizoMiniFrameWnd::FindFloatingBarByID(pPane->GetDlgCtrlID()), nullptr);
    }
    // The group keeps its order (Beta left of Alpha) from the frame's left edge.
    EXPECT_LE(ChildRect(pB->GetSafeHwnd()).right, ChildRect(pA->GetSafeHwnd()).left);
    // The pane starts close to the frame's left edge; below 20 pixels leaves some room for
    // borders.
    EXPECT_LT(ChildRect(pB->GetSafeHwnd()).left, 20);
    EXPECT_EQ(Invariants(), "");

    // Floated again, merged again, then dropped beside the docked pane:
    // both panes join its slider's tree, left of it.
    ASSERT_TRUE(pA->FloatControlBar(CRect(300, 200, 550, 450), VIZO_DM_UNKNOWN, TRUE));
    // Both panes get separate groups again, in the same places as at the start, so the second
    // merge begins from the same state as the first.
    ASSERT_TRUE(pB->FloatControlBar(CRect(620, 220, 820, 420), VIZO_DM_UNKNOWN, TRUE));
    Pump();
    EXPECT_EQ(Invariants(), "");
    // The first group's window is gone and its object with it, so both the pointer and the handle
    // must be fetched anew.
    pGroup = mergeBIntoA();
    ASSERT_NE(pGroup, nullptr);
    hGroup = pGroup->GetSafeHwnd();
    ::SetCursorPos(NearLeftEdge(pDocked).x, NearLeftEdge(pDocked).y);
    // With a target given, the group joins the target's slider instead of getting a new one, and
    // the cursor near the target's left edge chooses the side.
    EXPECT_FALSE(pGroup->DockToTarget(1, pDocked, VIZO_DM_STANDARD)) << "docked";
    Pump();
    EXPECT_FALSE(::IsWindow(hGroup));
    CVizoSlider* pSlider = pDocked->GetDefaultSlider();
    ASSERT_NE(pSlider, nullptr);
    for (CVizoDockingControlBar* pPane : {pA, pB}) {
        EXPECT_FALSE(pPane->IsFloating());
        EXPECT_EQ(pPane->GetDefaultSlider(), pSlider);
        EXPECT_TRUE(Lists(pSlider->GetContainerManager(), pPane));
        EXPECT_EQ(pPane->GetParent(), m_pFrame);
        // Compared with the target instead of a fixed side, since the group takes over the
        // alignment of the slider it joins.
        EXPECT_EQ(pPane->GetCurrentAlignment(), pDocked->GetCurrentAlignment());
        EXPECT_LE(ScreenRect(pPane).right, ScreenRect(pDocked).left) << "the group stands left of the target";
    }
    EXPECT_EQ(Invariants(), "");
}
