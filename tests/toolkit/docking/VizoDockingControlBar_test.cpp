// The docking pane inside a real frame on the headless back end: the
// application's monitor pane docked at the right edge, its caption and
// buttons, the close command and its veto, the pin and the auto-hide slide
// driven by injected input and the clock, the caption drag, and the window
// wrapper of tab windows.
#include "../frames/FrameTestFixture.h"

#include "VizoAutoHideButton.h"
#include "VizoAutoHideToolBar.h"
#include "VizoCaptionButton.h"
#include "VizoDockingCBWrapper.h"
#include "VizoDockingControlBar.h"
#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"
#include "VizoRegistry.h"
#include "VizoRegistrySP.h"
#include "VizoSlider.h"
#include "toolkit_resource.h"

#include "Resources.h"
#include "ToolTipCtrl.h"

#include <map>
#include <string>

namespace {

// The monitor pane's creation values.
constexpr UINT kPaneMonitorId = 3009;
constexpr DWORD kPaneMonitorStyle = 0x56004140;

// A frame that answers "DOVO_ON_PRESS_CLOSE_BUTTON" as told and counts it.
class CPaneTestFrame : public CTestFrame {
public:
    LRESULT m_lCloseAnswer = 0;
    int m_nCloseAsked = 0;
    LPARAM m_lCloseParam = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == VIZOMSG_DOVO_ON_PRESS_CLOSE_BUTTON && message != 0) {
            ++m_nCloseAsked;
            m_lCloseParam = lParam;
            return m_lCloseAnswer;
        }
        return CTestFrame::WindowProc(message, wParam, lParam);
    }
};

// The application's monitor pane: a docking pane with one child that
// fills its client area.
class CPaneMonitorBar : public CVizoDockingControlBar {
public:
    CWnd m_child;
    int m_nCaptionClicks = 0;
    UINT m_nLastCaptionClick = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (CVizoDockingControlBar::OnCreate(lpCreateStruct) == -1)
            return -1;
        m_child.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 10, 10), this, 1);
        return 0;
    }
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CVizoDockingControlBar::OnSize(nType, cx, cy);
        if (m_child.GetSafeHwnd() != nullptr)
            m_child.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void OnCaptionButtonClick(UINT nHit) override
    {
        ++m_nCaptionClicks;
        m_nLastCaptionClick = nHit;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaneMonitorBar, CVizoDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

} // namespace

class DockingPaneTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // Tooltip texts come from the toolkit's string table.
        m_pfnOldLoadString = AfxGetLoadStringHook();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    }
    void TearDown() override
    {
        CVizoDockingControlBar::m_nDefaultSlideStyle = 1;
        VIZOGetGlobalData().m_bIsRemoteSession = FALSE;
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            pVM->m_bCaptionMenuButton = FALSE;
        FrameTest::TearDown();
        AfxSetLoadStringHook(m_pfnOldLoadString);
    }
    AfxLoadStringHook m_pfnOldLoadString = nullptr;

    // The main window as the application builds it: docking on every side,
    // auto-hide bars on every side, the monitor pane docked at the right.
    CPaneMonitorBar* MakeMonitorFrame(DWORD dwPaneBits = 15)
    {
        auto* pFrame = new CPaneTestFrame; // deletes itself with its window
        if (!pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 900, 700)))
            return nullptr;
        m_frame = pFrame;
        m_paneFrame = pFrame;
        m_app.m_pMainWnd = pFrame;
        auto* pView = new CTestView;
        if (!pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST))
            return nullptr;
        pFrame->SetActiveView(pView, FALSE);
        m_hView = pView->GetSafeHwnd();
        pFrame->EnableDocking(0xF000);
        pFrame->EnableAutoHideBars(0xF000, FALSE);
        m_pane = std::make_unique<CPaneMonitorBar>();
        if (!m_pane->CreateInRect(L"Monitor panel", pFrame, CRect(0, 0, 250, 300), TRUE, kPaneMonitorId,
                                  kPaneMonitorStyle, 0x20, dwPaneBits))
            return nullptr;
        m_pane->EnableDocking(0xF000);
        pFrame->DockControlBar(m_pane.get());
        pFrame->RecalcLayout();
        Pump();
        return m_pane.get();
    }

    void DestroyPane()
    {
        if (m_pane && ::IsWindow(m_pane->GetSafeHwnd()))
            m_pane->DestroyWindow();
        m_pane.reset();
    }

    // The centre of a caption or scroll button in screen coordinates.
    CPoint ButtonCentre(CVizoDockingControlBar* pPane, UINT nHit) const
    {
        CVizoCaptionButton* p = pPane->FindButtonById(nHit);
        if (p == nullptr)
            return CPoint(-1, -1);
        CRect rectWnd;
        pPane->GetWindowRect(rectWnd);
        CRect r = p->GetRect();
        r.OffsetRect(rectWnd.TopLeft());
        return r.CenterPoint();
    }
    // From outside the frame, so that the pane sees the pointer arrive, and
    // long after any earlier click (no double click).
    void ClickAt(CPoint pt)
    {
        Advance(1000);
        PlatformTestMouseMove(5, 5);
        Pump();
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
        PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
        Pump();
        PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
        Pump();
    }
    // Runs the clock in 1-ms ticks until the pane's slide ends; the ticks.
    int RunSlide(CVizoDockingControlBar* pPane, int nMaxTicks = 200)
    {
        int n = 0;
        while (pPane->IsSliding() && n < nMaxTicks) {
            PlatformAdvanceClock(1);
            Pump();
            ++n;
        }
        return n;
    }
    static void Advance(DWORD ms)
    {
        PlatformAdvanceClock(ms);
        Pump();
    }
    CRect PaneRect(CWnd* pWnd) const { return ChildRect(pWnd->GetSafeHwnd()); }
    // The dock manager's common check; a throw is a failure too.
    std::string Invariants()
    {
        try {
            return m_paneFrame->GetDockManager().CheckInvariants();
        } catch (...) {
            return "the check threw";
        }
    }

    std::unique_ptr<CPaneMonitorBar> m_pane;
    CPaneTestFrame* m_paneFrame = nullptr;
};

// ---------------------------------------------------------------------------
// Docked at the right edge

TEST_F(DockingPaneTest, MonitorPaneDocksRightWithItsSliderAndTheViewFillsTheRest)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame();
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(pPane->GetCurrentAlignment(), 0x4000u);
    EXPECT_TRUE(pPane->IsDocked());
    EXPECT_FALSE(pPane->IsFloating());
    CVizoSlider* pSlider = pPane->GetDefaultSlider();
    ASSERT_NE(pSlider, nullptr);
    const CRect rectPane = PaneRect(pPane);
    const CRect rectSlider = PaneRect(pSlider);
    const CRect rectView = ChildRect(m_hView);
    EXPECT_EQ(rectPane.Width(), 250);
    EXPECT_EQ(rectSlider.Width(), 6);
    EXPECT_EQ(rectSlider.right, rectPane.left) << "the slider stands on the pane's left";
    EXPECT_EQ(rectView.right, rectSlider.left) << "the view fills the rest";
    EXPECT_TRUE(pPane->IsBarVisible());
    EXPECT_EQ(Invariants(), "");
}

// A frame made too small for the group cuts it; once the frame has room
// again the group gets back the width it had, or the one the user dragged
// the slider to while it was cut.
TEST_F(DockingPaneTest, PaneCutByASmallFrameGetsItsWidthBackWhenThereIsRoom)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame();
    ASSERT_NE(pPane, nullptr);
    ASSERT_EQ(PaneRect(pPane).Width(), 250);
    auto sizeFrame = [this](int cx, int cy) {
        m_frame->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
    };
    sizeFrame(200, 150);
    const int nCut = PaneRect(pPane).Width();
    EXPECT_LT(nCut, 200);
    // Growing in steps: cut while there is no room, whole once there is.
    sizeFrame(240, 300);
    EXPECT_LT(PaneRect(pPane).Width(), 250);
    sizeFrame(800, 600);
    EXPECT_EQ(PaneRect(pPane).Width(), 250);
    EXPECT_EQ(ChildRect(m_hView).right, PaneRect(pPane->GetDefaultSlider()).left);
    EXPECT_EQ(Invariants(), "");

    // Dragged narrower while cut: that is its width from then on.
    sizeFrame(200, 150);
    CSize sizeDrag(40, 0);
    pPane->GetDefaultSlider()->MoveSlider(sizeDrag);
    Pump();
    const int nDragged = PaneRect(pPane).Width();
    ASSERT_LT(nDragged, nCut);
    sizeFrame(800, 600);
    EXPECT_EQ(PaneRect(pPane).Width(), nDragged);
    EXPECT_EQ(Invariants(), "");
}

// ---------------------------------------------------------------------------
// Caption and buttons

TEST_F(DockingPaneTest, CaptionHeightAndButtonsFollowTheBehaviourBits)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame();
    ASSERT_NE(pPane, nullptr);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const int nText = 2 * 2 + gd.m_nTextHeightHorz - gd.m_nTextMarginsHorz + 3;
    EXPECT_EQ(pPane->CalcCaptionHeight(),
              std::max(nText, static_cast<int>(CVizoDockingControlBar::GetCaptionButtonSize().cy)));
    EXPECT_GT(pPane->GetCaptionHeight(), 0);

    // The client area starts below the caption.
    CRect rectWnd, rectClient;
    pPane->GetWindowRect(rectWnd);
    pPane->GetClientRect(rectClient);
    pPane->ClientToScreen(rectClient);
    EXPECT_EQ(rectClient.top - rectWnd.top, pPane->GetCaptionHeight());

    // Close rightmost, pin to its left, the menu hidden by the base looks.
    CVizoCaptionButton* pClose = pPane->FindButtonById(VIZO_HTCLOSE);
    CVizoCaptionButton* pPin = pPane->FindButtonById(VIZO_HTPIN);
    CVizoCaptionButton* pMenu = pPane->FindButtonById(VIZO_HTMENU);
    ASSERT_TRUE(pClose && pPin && pMenu);
    EXPECT_FALSE(pClose->m_bHidden);
    EXPECT_FALSE(pPin->m_bHidden);
    EXPECT_TRUE(pMenu->m_bHidden);
    const CSize size = CVizoDockingControlBar::GetCaptionButtonSize();
    EXPECT_EQ(pClose->GetRect().right, rectWnd.Width() - 2);
    EXPECT_EQ(pPin->GetRect().right, pClose->GetRect().left - 2);
    EXPECT_EQ(pClose->GetRect().Height(), size.cy);

    // Hit codes, the caption and the client area.
    EXPECT_EQ(pPane->HitTestNonClient(ButtonCentre(pPane, VIZO_HTCLOSE)), VIZO_HTCLOSE);
    EXPECT_EQ(pPane->HitTestNonClient(ButtonCentre(pPane, VIZO_HTPIN)), VIZO_HTPIN);
    const CPoint ptCaption(rectWnd.left + 20, rectWnd.top + 3);
    EXPECT_EQ(pPane->HitTestNonClient(ptCaption, TRUE), HTCAPTION);
    EXPECT_EQ(pPane->HitTestNonClient(ptCaption, FALSE), HTCLIENT);
    EXPECT_EQ(pPane->HitTestNonClient(rectClient.CenterPoint(), TRUE), HTCLIENT);
    EXPECT_EQ(pPane->HitTestNonClient(CPoint(rectWnd.left - 5, rectWnd.top)), 0);
    EXPECT_EQ(pPane->HitTest(ptCaption, 15), 3) << "a pane dropped on the caption becomes a tab";
}

TEST_F(DockingPaneTest, UnusableButtonsAreHiddenAndTheMenuButtonFollowsTheLooks)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame(VIZO_CBRS_FLOAT | VIZO_CBRS_RESIZE);
    ASSERT_NE(pPane, nullptr);
    EXPECT_TRUE(pPane->FindButtonById(VIZO_HTCLOSE)->m_bHidden) << "a pane that may not close";
    EXPECT_TRUE(pPane->FindButtonById(VIZO_HTPIN)->m_bHidden) << "a pane that may not auto-hide";

    CVizoVisualManager::GetActive()->m_bCaptionMenuButton = TRUE;
    pPane->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    CVizoCaptionButton* pMenu = pPane->FindButtonById(VIZO_HTMENU);
    EXPECT_FALSE(pMenu->m_bHidden);
    CRect rectWnd;
    pPane->GetWindowRect(rectWnd);
    EXPECT_EQ(pMenu->GetRect().right, rectWnd.Width() - 2) << "the only visible button takes the right end";
}

// Tooltips of the caption buttons, through the pane's own tooltip.
TEST_F(DockingPaneTest, CaptionButtonTooltipTexts)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame();
    ASSERT_NE(pPane, nullptr);
    ASSERT_NE(pPane->GetToolTip(), nullptr);
    auto ask = [&](UINT nTool) {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = pPane->GetToolTip()->GetSafeHwnd();
        info.hdr.idFrom = nTool;
        info.hdr.code = TTN_GETDISPINFOW;
        pPane->SendMessage(WM_NOTIFY, nTool, reinterpret_cast<LPARAM>(&info));
        return std::wstring(info.lpszText != nullptr ? info.lpszText : L"");
    };
    EXPECT_EQ(ask(1), L"Close");
    EXPECT_EQ(ask(2), L"Auto Hide");
    EXPECT_EQ(ask(3), L"Window Position");
    PlatformTestKey(VK_CONTROL, true);
    Pump();
    EXPECT_EQ(ask(2), L"Auto Hide All");
    PlatformTestKey(VK_CONTROL, false);
    Pump();
    EXPECT_EQ(ask(4), L"");
}

// ---------------------------------------------------------------------------
// Close

TEST_F(DockingPaneTest, CloseButtonHidesThePaneUnlessTheFrameVetoes)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame();
    ASSERT_NE(pPane, nullptr);
    m_paneFrame->m_lCloseAnswer = 1;
    ClickAt(ButtonCentre(pPane, VIZO_HTCLOSE));
    EXPECT_EQ(m_paneFrame->m_nCloseAsked, 1);
    EXPECT_EQ(m_paneFrame->m_lCloseParam, reinterpret_cast<LPARAM>(pPane));
    EXPECT_TRUE(pPane->IsBarVisible()) << "a non-zero answer keeps the pane";

    m_paneFrame->m_lCloseAnswer = 0;
    ClickAt(ButtonCentre(pPane, VIZO_HTCLOSE));
    EXPECT_EQ(m_paneFrame->m_nCloseAsked, 2);
    EXPECT_FALSE(pPane->IsBarVisible());
    EXPECT_GT(ChildRect(m_hView).right, PaneRect(pPane).left) << "the view takes the pane's place";
    EXPECT_EQ(Invariants(), "");

    pPane->ShowControlBar(TRUE, FALSE, FALSE);
    Pump();
    EXPECT_TRUE(pPane->IsBarVisible());
    EXPECT_EQ(PaneRect(pPane).Width(), 250);
}

// A press on a caption button released outside it only ends the tracking.
TEST_F(DockingPaneTest, ReleaseOutsideThePressedButtonDoesNothing)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame();
    ASSERT_NE(pPane, nullptr);
    const CPoint pt = ButtonCentre(pPane, VIZO_HTCLOSE);
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    EXPECT_EQ(pPane->GetHoveredButton(), static_cast<UINT>(VIZO_HTCLOSE));
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    Pump();
    EXPECT_EQ(pPane->GetPressedButton(), static_cast<UINT>(VIZO_HTCLOSE));
    EXPECT_TRUE(pPane->FindButtonById(VIZO_HTCLOSE)->m_bPushed);
    PlatformTestMouseMove(pt.x - 60, pt.y + 40);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, false, pt.x - 60, pt.y + 40);
    Pump();
    EXPECT_EQ(m_paneFrame->m_nCloseAsked, 0);
    EXPECT_TRUE(pPane->IsBarVisible());
    EXPECT_EQ(pPane->GetPressedButton(), 0u);
    EXPECT_FALSE(pPane->FindButtonById(VIZO_HTCLOSE)->m_bPushed);
    EXPECT_NE(::GetCapture(), pPane->GetSafeHwnd());
}

// ---------------------------------------------------------------------------
// Auto-hide

TEST_F(DockingPaneTest, PinHidesThePaneBehindItsButtonAndPinAgainDocksItBack)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame();
    ASSERT_NE(pPane, nullptr);
    const CRect rectDocked = PaneRect(pPane);
    ClickAt(ButtonCentre(pPane, VIZO_HTPIN));
    EXPECT_TRUE(pPane->IsAutoHideMode());
    EXPECT_FALSE(pPane->IsBarVisible()) << "auto-hidden counts as hidden";
    ASSERT_NE(pPane->GetAutoHideToolBar(), nullptr);
    ASSERT_NE(pPane->GetAutoHideButton(), nullptr);
    RunSlide(pPane);
    EXPECT_FALSE(pPane->IsWindowVisible());
    EXPECT_EQ(Invariants(), "");

    // Pinned again from the pane (shown by its button first).
    pPane->SetAutoHideMode(FALSE, 0x4000);
    Pump();
    EXPECT_FALSE(pPane->IsAutoHideMode());
    EXPECT_EQ(pPane->GetAutoHideToolBar(), nullptr);
    EXPECT_EQ(pPane->GetCurrentAlignment(), 0x4000u);
    EXPECT_EQ(PaneRect(pPane).Width(), rectDocked.Width());
    EXPECT_EQ(Invariants(), "");
}

// Hovering the button slides the pane out 400 ms later in twelve steps of a
// twelfth of its width; it slides back in at the first 700-ms check after
// the mouse left, but not while it has the focus.
TEST_F(DockingPaneTest, HoverSlidesOutAndLeavingSlidesBackIn)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame();
    ASSERT_NE(pPane, nullptr);
    pPane->SetWindowPos(nullptr, 0, 0, 300, 300, SWP_NOMOVE | SWP_NOZORDER);
    m_paneFrame->RecalcLayout();
    Pump();
    ASSERT_NE(pPane->SetAutoHideMode(TRUE, 0x4000, nullptr, FALSE), nullptr);
    Pump();
    EXPECT_FALSE(pPane->IsWindowVisible());
    ASSERT_NE(pPane->GetAutoHideButton(), nullptr);

    CVizoAutoHideToolBar* pToolBar = pPane->GetAutoHideToolBar();
    CRect rectButton = pPane->GetAutoHideButton()->GetRect();
    pToolBar->ClientToScreen(rectButton);
    PlatformTestMouseMove(rectButton.CenterPoint().x, rectButton.CenterPoint().y);
    Pump();
    Advance(390);
    EXPECT_FALSE(pPane->IsWindowVisible()) << "not before 400 ms";
    Advance(10);
    ASSERT_TRUE(pPane->IsSliding());
    EXPECT_EQ(pPane->GetSlideStep(), 25) << "300 px in steps of 25";
    RunSlide(pPane);
    EXPECT_EQ(pPane->GetSlideStepCount(), 12);
    EXPECT_TRUE(pPane->IsWindowVisible());
    CRect rectBar;
    pToolBar->GetParentDockBar()->GetWindowRect(rectBar);
    CRect rectShown;
    pPane->GetWindowRect(rectShown);
    EXPECT_EQ(rectShown.right, rectBar.left) << "out beside its auto-hide bar";
    EXPECT_EQ(rectShown.Width(), 300);

    // Focused: the check leaves it out.
    pPane->m_child.SetFocus();
    PlatformTestMouseMove(rectShown.left - 200, rectShown.top + 50);
    Pump();
    Advance(700);
    EXPECT_FALSE(pPane->IsSliding());
    EXPECT_TRUE(pPane->IsWindowVisible());

    // Focus elsewhere: the next check starts the slide-in.
    ::SetFocus(m_hView);
    Pump();
    Advance(699);
    EXPECT_FALSE(pPane->IsSliding());
    Advance(1);
    EXPECT_TRUE(pPane->IsSliding());
    RunSlide(pPane);
    EXPECT_EQ(pPane->GetSlideStepCount(), 12);
    EXPECT_FALSE(pPane->IsWindowVisible());
    EXPECT_EQ(Invariants(), "");
}

TEST_F(DockingPaneTest, RemoteSessionSlidesInOneStep)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame();
    ASSERT_NE(pPane, nullptr);
    ASSERT_NE(pPane->SetAutoHideMode(TRUE, 0x4000, nullptr, FALSE), nullptr);
    Pump();
    VIZOGetGlobalData().m_bIsRemoteSession = TRUE;
    pPane->Slide(TRUE, TRUE);
    EXPECT_EQ(pPane->GetSlideStep(), 250);
    RunSlide(pPane);
    EXPECT_EQ(pPane->GetSlideStepCount(), 1);
    EXPECT_TRUE(pPane->IsWindowVisible());
}

// Timers tick no faster than every 10 ms: a slide keeps its pace of one
// step every few milliseconds by running the steps that are due, so n steps
// end within n - 1 paces and a tick; a late tick catches up, skipping no
// step. Even a slide of 13 steps ends well within a tenth of a second.
TEST_F(DockingPaneTest, SlideKeepsItsPaceOnACoarseOrLateTimer)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame();
    ASSERT_NE(pPane, nullptr);
    ASSERT_NE(pPane->SetAutoHideMode(TRUE, 0x4000, nullptr, FALSE), nullptr);
    Pump();
    const int nPace = CVizoDockingControlBar::m_nSlideStepTime;
    pPane->Slide(TRUE, TRUE);
    ASSERT_EQ(pPane->GetSlideStep(), 20); // 250 px: 13 steps, the last one short
    const int nTicks = RunSlide(pPane);
    const int nSteps = pPane->GetSlideStepCount();
    EXPECT_EQ(nSteps, 13);
    EXPECT_GE(nTicks, (nSteps - 2) * nPace) << "not all at once";
    EXPECT_LE(nTicks, (nSteps - 1) * nPace + 10);
    EXPECT_LE(nTicks, 85) << "room left for painting the steps";
    EXPECT_TRUE(pPane->IsWindowVisible());

    // Sliding in, the first tick comes 50 ms late: it runs the steps due.
    pPane->Slide(FALSE, TRUE);
    Advance(50);
    EXPECT_EQ(pPane->GetSlideStepCount(), 50 / nPace + 1);
    RunSlide(pPane);
    EXPECT_EQ(pPane->GetSlideStepCount(), nSteps);
    EXPECT_FALSE(pPane->IsWindowVisible());
    EXPECT_EQ(Invariants(), "");
}

TEST_F(DockingPaneTest, ClosingAnAutoHiddenPaneLeavesAutoHideFirst)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame();
    ASSERT_NE(pPane, nullptr);
    ASSERT_NE(pPane->SetAutoHideMode(TRUE, 0x4000, nullptr, FALSE), nullptr);
    Pump();
    pPane->OnPressCloseButton();
    Pump();
    EXPECT_FALSE(pPane->IsAutoHideMode());
    EXPECT_FALSE(pPane->IsBarVisible());
    EXPECT_EQ(Invariants(), "");
}

// ---------------------------------------------------------------------------
// Caption drag

TEST_F(DockingPaneTest, SmallCaptionMoveDoesNotTearThePaneOff)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame();
    ASSERT_NE(pPane, nullptr);
    pPane->SetDockingMode(VIZO_DT_IMMEDIATE);
    CRect rectWnd;
    pPane->GetWindowRect(rectWnd);
    const CPoint pt(rectWnd.left + 30, rectWnd.top + 5);
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    Pump();
    EXPECT_TRUE(pPane->m_bPrepareToFloat);
    PlatformTestMouseMove(pt.x + 1, pt.y + 1);
    Pump();
    EXPECT_FALSE(pPane->IsFloating());
    PlatformTestMouseButton(BackendButton::Left, false, pt.x + 1, pt.y + 1);
    Pump();
    EXPECT_FALSE(pPane->m_bPrepareToFloat);
    EXPECT_FALSE(pPane->IsFloating());
    EXPECT_EQ(pPane->GetParent(), m_paneFrame);
}

TEST_F(DockingPaneTest, EscDuringStandardCaptionDragCancelsIt)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame();
    ASSERT_NE(pPane, nullptr);
    pPane->SetDockingMode(VIZO_DT_STANDARD);
    const CRect rectBefore = PaneRect(pPane);
    CRect rectWnd;
    pPane->GetWindowRect(rectWnd);
    const CPoint pt(rectWnd.left + 30, rectWnd.top + 5);
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    Pump();
    PlatformTestMouseMove(pt.x - 200, pt.y + 100);
    Pump();
    EXPECT_TRUE(pPane->m_bPrepareToFloat);
    Key(VK_ESCAPE);
    EXPECT_FALSE(pPane->m_bPrepareToFloat);
    EXPECT_NE(::GetCapture(), pPane->GetSafeHwnd());
    PlatformTestMouseButton(BackendButton::Left, false, pt.x - 200, pt.y + 100);
    Pump();
    EXPECT_FALSE(pPane->IsFloating());
    EXPECT_EQ(PaneRect(pPane), rectBefore);
}

// ---------------------------------------------------------------------------
// Scroll buttons

namespace {

class CPaneScrollingBar : public CVizoDockingControlBar {
public:
    BOOL m_bCanUp = TRUE;
    BOOL m_bCanDown = TRUE;
    std::vector<UINT> m_codes;
    BOOL HasVertScrollButton(BOOL bUp) const override { return bUp ? m_bCanUp : m_bCanDown; }
    void OnScrollClient(UINT uiCode) override { m_codes.push_back(uiCode); }
};

} // namespace

TEST_F(DockingPaneTest, ScrollButtonsNeedThreeButtonSizesAndTakeTheirEdges)
{
    ASSERT_NE(MakeFrame(), nullptr);
    CPaneScrollingBar bar;
    ASSERT_TRUE(bar.CreateInRect(L"Scroll", m_frame, CRect(0, 0, 200, 200), TRUE, 77, WS_CHILD | WS_VISIBLE | 0x1000,
                                 0x20, 15));
    const int s = CVizoDockingControlBar::GetScrollButtonSize();
    bar.SetWindowPos(nullptr, 0, 0, 200, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    CVizoCaptionButton* pUp = bar.FindButtonById(VIZO_HTSCROLLUP);
    CVizoCaptionButton* pDown = bar.FindButtonById(VIZO_HTSCROLLDOWN);
    ASSERT_TRUE(pUp && pDown);
    EXPECT_FALSE(pUp->m_bHidden);
    EXPECT_FALSE(pDown->m_bHidden);
    EXPECT_TRUE(bar.FindButtonById(VIZO_HTSCROLLLEFT)->m_bHidden);
    CRect rectClient;
    bar.GetClientRect(rectClient);
    EXPECT_EQ(rectClient.Height(), 200 - bar.GetCaptionHeight() - 2 * s);

    // Double click on the down button scrolls to the end.
    CRect rectWnd;
    bar.GetWindowRect(rectWnd);
    CRect rectDown = pDown->GetRect();
    rectDown.OffsetRect(rectWnd.TopLeft());
    CPoint ptDown = rectDown.CenterPoint();
    bar.ScreenToClient(&ptDown);
    bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(ptDown.x, ptDown.y));
    ASSERT_FALSE(bar.m_codes.empty());
    EXPECT_EQ(bar.m_codes.back(), 0x07FFu);

    bar.SetWindowPos(nullptr, 0, 0, 3 * s - 1, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_TRUE(pUp->m_bHidden) << "narrower than three button sizes";
    EXPECT_TRUE(pDown->m_bHidden);
    bar.DestroyWindow();
}

// ---------------------------------------------------------------------------
// The window wrapper of tab windows

TEST_F(DockingPaneTest, WrapperSizesItsWindowAndKeepsItsCaptionInTheRegistry)
{
    ASSERT_NE(MakeFrame(), nullptr);
    CWnd wrapped;
    ASSERT_TRUE(wrapped.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), m_frame, 55));
    CVizoDockingCBWrapper wrapper;
    ASSERT_TRUE(wrapper.CreateInRect(L"Notes", m_frame, wrapper.m_rectDefault, TRUE, 55,
                                     WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0x20, 0xF));
    wrapper.SetCaptionExtraHeight(FALSE);
    EXPECT_TRUE(wrapper.SetWrappedWnd(&wrapped));
    EXPECT_EQ(wrapper.GetWrappedWnd(), &wrapped);
    EXPECT_EQ(wrapped.GetParent(), &wrapper);
    EXPECT_EQ(wrapper.GetEnabledAlignment(), 0xF000u);

    wrapper.SetWindowPos(nullptr, 0, 0, 140, 90, SWP_NOMOVE | SWP_NOZORDER);
    CRect rectClient, rectWrapped;
    wrapper.GetClientRect(rectClient);
    wrapped.GetWindowRect(rectWrapped);
    wrapper.ScreenToClient(rectWrapped);
    EXPECT_EQ(rectWrapped, rectClient);

    // No saved key: FALSE and the caption stays.
    EXPECT_FALSE(wrapper.LoadState(L"Pane", -1, static_cast<UINT>(-1)));
    CString strText;
    wrapper.GetWindowText(strText);
    EXPECT_STREQ(strText, L"Notes");

    wrapper.SetWindowText(L"Renamed");
    EXPECT_TRUE(wrapper.SaveState(L"Pane", -1, static_cast<UINT>(-1)));
    wrapper.SetWindowText(L"Other");
    EXPECT_TRUE(wrapper.LoadState(L"Pane", -1, static_cast<UINT>(-1)));
    wrapper.GetWindowText(strText);
    EXPECT_STREQ(strText, L"Renamed");

    // An empty saved name keeps the current caption; an endless one is cut.
    const CString strKey = wrapper.GetWrapperStateKey(L"Pane", -1, static_cast<UINT>(-1));
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(strKey));
        reg.Write(L"BarName", L"");
    }
    EXPECT_TRUE(wrapper.LoadState(L"Pane", -1, static_cast<UINT>(-1)));
    wrapper.GetWindowText(strText);
    EXPECT_STREQ(strText, L"Renamed");
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(strKey));
        reg.Write(L"BarName", static_cast<LPCTSTR>(CString(L'x', 5000)));
    }
    wrapper.LoadState(L"Pane", -1, static_cast<UINT>(-1));
    wrapper.GetWindowText(strText);
    EXPECT_EQ(strText.GetLength(), CVizoDockingCBWrapper::kMaxBarName);
    wrapper.DestroyWindow();
}

// ---------------------------------------------------------------------------
// The pane menu from the caption's menu button, and its commands

namespace {

// The pane menu's items as the context-menu manager saw them; the answer
// is the command the test chooses.
class CPaneRecordingMenus : public IVizoContextMenuManager {
public:
    std::map<UINT, UINT> m_states;
    UINT m_uiAnswer = 0;
    int m_nShown = 0;
    CPoint m_ptShown;
    UINT ShowPopupMenu(UINT, int, int, CWnd*, BOOL, BOOL) override { return 0; }
    UINT TrackPopupMenu(HMENU hMenu, int x, int y, CWnd*, BOOL) override
    {
        ++m_nShown;
        m_ptShown = CPoint(x, y);
        m_states.clear();
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
            m_states[::GetMenuItemID(hMenu, i)] = ::GetMenuState(hMenu, i, MF_BYPOSITION);
        return m_uiAnswer;
    }
    BOOL LoadState(LPCTSTR) override { return TRUE; }
    BOOL SaveState(LPCTSTR) override { return TRUE; }
};

} // namespace

TEST_F(DockingPaneTest, MenuButtonOpensThePaneMenuAndAutoHideGreysTheRest)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame();
    ASSERT_NE(pPane, nullptr);
    CVizoVisualManager::GetActive()->m_bCaptionMenuButton = TRUE;
    pPane->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    CPaneRecordingMenus menus;
    IVizoContextMenuManager* pOld = g_pContextMenuManager;
    g_pContextMenuManager = &menus;

    // Docked: the menu opens below the button, Docking checked; Auto Hide
    // chosen.
    menus.m_uiAnswer = CVizoControlBar::IdAutoHide;
    // The button where it is when clicked: Auto Hide moves the pane away.
    const CPoint ptMenu = ButtonCentre(pPane, VIZO_HTMENU);
    CRect rectWnd;
    pPane->GetWindowRect(rectWnd);
    CRect rectButton = pPane->FindButtonById(VIZO_HTMENU)->GetRect();
    rectButton.OffsetRect(rectWnd.TopLeft());
    ClickAt(ptMenu);
    EXPECT_EQ(menus.m_nShown, 1);
    EXPECT_EQ(menus.m_ptShown, CPoint(rectButton.left, rectButton.bottom + 1));
    EXPECT_NE(menus.m_states[CVizoControlBar::IdDocking] & MF_CHECKED, 0u);
    EXPECT_EQ(menus.m_states[CVizoControlBar::IdHide] & MF_GRAYED, 0u);
    EXPECT_TRUE(pPane->IsAutoHideMode()) << "the Auto Hide command pins the pane";
    RunSlide(pPane);

    // Auto-hidden: Auto Hide checked, every other item greyed.
    menus.m_uiAnswer = 0;
    EXPECT_TRUE(pPane->ShowBarContextMenu(10, 10));
    EXPECT_NE(menus.m_states[CVizoControlBar::IdAutoHide] & MF_CHECKED, 0u);
    for (UINT uiID : {CVizoControlBar::IdFloating, CVizoControlBar::IdDocking, CVizoControlBar::IdHide,
                      CVizoControlBar::IdTabbedDocument})
        EXPECT_NE(menus.m_states[uiID] & MF_GRAYED, 0u) << static_cast<int>(uiID);

    // Auto Hide again: back at the right edge.
    menus.m_uiAnswer = CVizoControlBar::IdAutoHide;
    EXPECT_TRUE(pPane->ShowBarContextMenu(10, 10));
    Pump();
    EXPECT_FALSE(pPane->IsAutoHideMode());
    EXPECT_EQ(pPane->GetCurrentAlignment(), 0x4000u);
    EXPECT_TRUE(pPane->IsBarVisible());
    g_pContextMenuManager = pOld;
}

// Floated and sent back to its recent place: the same edge and width.
TEST_F(DockingPaneTest, FloatedPaneDocksBackAtItsRecentPlace)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame();
    ASSERT_NE(pPane, nullptr);
    const CRect rectDocked = PaneRect(pPane);
    ASSERT_TRUE(pPane->FloatControlBar(CRect(300, 300, 550, 600), VIZO_DM_UNKNOWN, TRUE));
    Pump();
    EXPECT_TRUE(pPane->IsFloating());
    EXPECT_NE(pPane->GetParentMiniFrame(), nullptr);
    EXPECT_EQ(pPane->GetCaptionHeight(), 0) << "the mini frame draws the caption";

    EXPECT_TRUE(pPane->DockToRecentPlace());
    Pump();
    EXPECT_FALSE(pPane->IsFloating());
    EXPECT_EQ(pPane->GetCurrentAlignment(), 0x4000u);
    EXPECT_EQ(PaneRect(pPane).Width(), rectDocked.Width());
    EXPECT_GT(pPane->GetCaptionHeight(), 0);
    EXPECT_EQ(Invariants(), "");
}

// Torn off at a place and size that run past the screen (its docked height
// low on a short screen), the pane's mini frame lies wholly on the work area.
TEST_F(DockingPaneTest, FloatingPaneFitsTheWorkArea)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame();
    ASSERT_NE(pPane, nullptr);
    CRect rectWork;
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0));
    const CRect rectTall(rectWork.right - 200, rectWork.top + 300, rectWork.right + 50,
                         rectWork.bottom + 400);
    ASSERT_TRUE(pPane->FloatControlBar(rectTall, VIZO_DM_UNKNOWN, TRUE));
    Pump();
    CVizoMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    CRect rectFrame;
    pMiniFrame->GetWindowRect(&rectFrame);
    CRect rectUnion;
    rectUnion.UnionRect(rectFrame, rectWork);
    EXPECT_EQ(rectUnion, rectWork) << "on the work area: " << rectFrame.left << "," << rectFrame.top << ","
                                   << rectFrame.right << "," << rectFrame.bottom;
    EXPECT_EQ(rectFrame.Width(), 250) << "a size that fits is kept";
    EXPECT_EQ(rectFrame.Height(), rectWork.Height());
    EXPECT_EQ(Invariants(), "");

    // Torn off by its caption from a frame as tall as the screen and held
    // lower at the cursor: cut at the work area's bottom.
    ASSERT_TRUE(pPane->DockToRecentPlace());
    m_frame->SetWindowPos(nullptr, 100, rectWork.top + 20, 800, rectWork.Height() - 30, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    pPane->SetDockingMode(VIZO_DT_IMMEDIATE);
    CRect rectDocked;
    pPane->GetWindowRect(rectDocked);
    ASSERT_GT(rectDocked.Height(), rectWork.Height() / 2);
    const CPoint pt(rectDocked.left + 30, rectDocked.top + 5);
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    Pump();
    PlatformTestMouseMove(pt.x + 2, pt.y + 40);
    Pump();
    ASSERT_TRUE(pPane->IsFloating());
    pMiniFrame = pPane->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    pMiniFrame->GetWindowRect(&rectFrame);
    EXPECT_EQ(rectFrame.bottom, rectWork.bottom);
    EXPECT_LT(rectFrame.top, pt.y + 40) << "its caption stays at the cursor";
    EXPECT_GT(rectFrame.top, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x + 2, pt.y + 40);
    Pump();
    EXPECT_EQ(Invariants(), "");
}

namespace {

// A look that paints the bars in its own colours, as the themes do.
class CPaletteLook : public CVizoVisualManager {
    DECLARE_DYNCREATE(CPaletteLook)
public:
    void OnUpdateSystemColors() override
    {
        CVizoVisualManager::OnUpdateSystemColors();
        VIZOGetGlobalData().m_clrBarText = RGB(233, 233, 233);
    }
};
IMPLEMENT_DYNCREATE(CPaletteLook, CVizoVisualManager)

} // namespace

// A look switch tells every pane; the pane's refresh of the system colours
// must leave the look's own bar colours in place (white text on a dark look).
TEST_F(DockingPaneTest, LookChangeKeepsTheLooksBarColours)
{
    CPaneMonitorBar* pPane = MakeMonitorFrame();
    ASSERT_NE(pPane, nullptr);
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CPaletteLook));
    CVizoVisualManager::GetActive()->OnUpdateSystemColors();
    ASSERT_EQ(VIZOGetGlobalData().m_clrBarText, RGB(233, 233, 233));
    pPane->SendMessage(VIZOMSG_DOVO_CHANGEVISUALMANAGER);
    EXPECT_EQ(VIZOGetGlobalData().m_clrBarText, RGB(233, 233, 233));
    CVizoVisualManager::SetActiveClass(nullptr);
}
