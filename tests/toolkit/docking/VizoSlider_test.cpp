// The slider in a headless frame, driven by injected mouse input: a
// default slider owns its group's container manager; a drag shows a
// tracking window that stops 25 pixels short of the limits and moves the
// group on release; Esc (cancel mode) leaves everything where it was.
#include "../frames/FrameTestFixture.h"

#include "VizoBarContainerManager.h"
#include "VizoSDPlaceMarkerWnd.h"
#include "VizoSlider.h"

#include <memory>

namespace {

class CSliderTestPane : public CVizoDockingControlBar {
public:
    BOOL CreateAt(CWnd* pParent, UINT nID, const CRect& rect)
    {
        SetMinSize(CSize(20, 20));
        return CWnd::CreateEx(0, AfxRegisterWndClass(0), L"Pane", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                              rect.Width(), rect.Height(), pParent->GetSafeHwnd(),
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
    }

protected:
    void PostNcDestroy() override {}
};

// A group docked at the frame's right edge: the default slider at its
// left, one pane filling the rest (client coordinates).
class VizoSliderTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_NE(MakeFrame(CRect(0, 0, 800, 600)), nullptr);
        m_pane = std::make_unique<CSliderTestPane>();
        ASSERT_TRUE(m_pane->CreateAt(m_frame, 3009, CRect(550, 0, 800, 400)));
        m_slider = CVizoSlider::CreateSliderObject(TRUE, m_frame);
        m_slider->SetAlignment(0x4000);
        ASSERT_TRUE(m_slider->CreateEx(0, WS_VISIBLE | CVizoSlider::SLIDER_VERTICAL, CRect(544, 0, 550, 400),
                                       m_frame, static_cast<UINT>(-1)));
        m_slider->AddControlBar(m_pane.get());
        // The group is not in the frame's dock manager, so the view spans
        // the client area: keep the group above it.
        for (HWND h : {m_pane->GetSafeHwnd(), m_hSlider()})
            ::SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Pump();
    }
    void TearDown() override
    {
        if (m_slider != nullptr && ::IsWindow(m_hSlider()))
            m_slider->DestroyWindow();
        if (m_pane->GetSafeHwnd() != nullptr)
            m_pane->DestroyWindow();
        m_pane.reset();
        FrameTest::TearDown();
    }
    HWND m_hSlider() const { return m_slider->GetSafeHwnd(); }
    CPoint SliderCenterOnScreen() const
    {
        CRect r;
        m_slider->GetWindowRect(&r);
        return r.CenterPoint();
    }
    void Press(CPoint pt)
    {
        PlatformTestMouseMove(pt.x, pt.y);
        PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
        Pump();
    }
    void MoveTo(CPoint pt)
    {
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
    }
    void Release(CPoint pt)
    {
        PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
        Pump();
    }

    std::unique_ptr<CSliderTestPane> m_pane;
    CVizoSlider* m_slider = nullptr; // deletes itself with its window
};

TEST_F(VizoSliderTest, DefaultSliderHoldsItsGroupsManager)
{
    EXPECT_TRUE(m_slider->IsDefault());
    EXPECT_FALSE(m_slider->IsHorizontal());
    EXPECT_EQ(6, m_slider->GetWidth());
    EXPECT_EQ(0x10000002u, m_slider->GetSliderStyle());
    CVizoBarContainerManager* pManager = m_slider->GetContainerManager();
    ASSERT_NE(pManager, nullptr);
    EXPECT_EQ(m_frame, pManager->GetDockSite());
    EXPECT_EQ(m_slider, pManager->GetDefaultSlider());
    EXPECT_EQ(m_pane.get(), m_slider->GetFirstControlBar());
    BOOL bLeft = FALSE;
    EXPECT_NE(m_slider->FindContainer(m_pane.get(), bLeft), nullptr);
    EXPECT_TRUE(bLeft);

    // The group's visibility decides the slider's.
    m_pane->ShowWindow(SW_HIDE);
    EXPECT_FALSE(m_slider->CheckVisibility());
    EXPECT_FALSE(m_slider->IsWindowVisible());
    m_pane->ShowWindow(SW_SHOW);
    m_slider->OnShowControlBar(m_pane.get(), TRUE);
    EXPECT_TRUE(m_slider->IsWindowVisible());
    // Not while the group is auto-hidden.
    m_slider->SetAutoHideMode(TRUE);
    m_pane->ShowWindow(SW_HIDE);
    EXPECT_FALSE(m_slider->CheckVisibility());
    EXPECT_TRUE(m_slider->IsWindowVisible());
}

TEST_F(VizoSliderTest, DragMovesTheGroupEdgeOnRelease)
{
    const CPoint pt = SliderCenterOnScreen();
    Press(pt);
    EXPECT_TRUE(m_slider->IsTracking());
    ASSERT_NE(m_slider->GetTrackingWnd(), nullptr);
    MoveTo(CPoint(pt.x - 100, pt.y + 40));
    // The tracking window follows along x only.
    CRect rectTrack;
    m_slider->GetTrackingWnd()->GetWindowRect(&rectTrack);
    CRect rectSlider;
    m_slider->GetWindowRect(&rectSlider);
    EXPECT_EQ(rectSlider.left - 100, rectTrack.left);
    EXPECT_EQ(rectSlider.top, rectTrack.top);
    // Nothing moves before the release.
    EXPECT_EQ(CRect(550, 0, 800, 400), ChildRect(m_pane->GetSafeHwnd()));
    Release(CPoint(pt.x - 100, pt.y + 40));
    EXPECT_FALSE(m_slider->IsTracking());
    EXPECT_EQ(m_slider->GetTrackingWnd(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(CRect(450, 0, 800, 400), ChildRect(m_pane->GetSafeHwnd()));
    EXPECT_EQ(CRect(444, 0, 450, 400), ChildRect(m_hSlider()));
}

TEST_F(VizoSliderTest, TrackingStopsShortOfTheLimits)
{
    const CPoint pt = SliderCenterOnScreen();
    Press(pt);
    const CRect bounds = m_slider->GetDragBounds();
    // The group keeps its 20-pixel minimum: the slider may travel until the
    // pane's right edge less its minimum, less one.
    CRect rectPane;
    m_pane->GetWindowRect(&rectPane);
    EXPECT_EQ(rectPane.right - 20 - 1, bounds.right);
    MoveTo(CPoint(pt.x + 1000, pt.y));
    EXPECT_EQ(bounds.right - 25, m_slider->GetLastDragRect().right);
    MoveTo(CPoint(pt.x - 5000, pt.y));
    EXPECT_EQ(bounds.left + 25, m_slider->GetLastDragRect().left);
    // Past the limit and back: it follows again from the limit, no jump.
    MoveTo(CPoint(pt.x + 1000, pt.y));
    const CRect rectLast = m_slider->GetLastDragRect();
    Release(CPoint(pt.x + 1000, pt.y));
    CRect rectAfter;
    m_pane->GetWindowRect(&rectAfter);
    EXPECT_EQ(rectLast.right, rectAfter.left);
    EXPECT_GE(rectAfter.Width(), 20);
}

TEST_F(VizoSliderTest, EscDuringADragChangesNothing)
{
    const CPoint pt = SliderCenterOnScreen();
    Press(pt);
    MoveTo(CPoint(pt.x - 120, pt.y));
    ASSERT_TRUE(m_slider->IsTracking());
    Key(VK_ESCAPE);
    EXPECT_FALSE(m_slider->IsTracking());
    EXPECT_EQ(m_slider->GetTrackingWnd(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    Release(CPoint(pt.x - 120, pt.y));
    EXPECT_EQ(CRect(550, 0, 800, 400), ChildRect(m_pane->GetSafeHwnd()));
    EXPECT_EQ(CRect(544, 0, 550, 400), ChildRect(m_hSlider()));
}

TEST_F(VizoSliderTest, RemovingTheLastPaneEndsTheDefaultSlider)
{
    const HWND hSlider = m_hSlider();
    m_slider->RemoveControlBar(m_pane.get());
    Pump();
    EXPECT_FALSE(::IsWindow(hSlider)) << "an empty group's default slider goes";
    m_slider = nullptr;
}

} // namespace
