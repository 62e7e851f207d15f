// A frame whose ribbon replaces its caption, in the default look: its
// region with the rounded top corners, its remembered activation and its
// non-client paint.
#include "../../support/VizoVmFixture.h"

#include "VizoFrameCaptionServices.h"
#include "VizoRegisteredMessages.h"

#include "Map.h"
#include "Wnd.h"

namespace {

// Every window is a toolkit frame with a ribbon caption.
class CRibbonFrames : public CVizoFrameCaptionServices {
public:
    // The argument is ignored, so even a plain CWnd descendant like CRecordingFrame passes for a
    // toolkit frame.
    BOOL IsToolkitFrame(CWnd*) override { return TRUE; }
    BOOL IsRibbonCaption(CWnd*) override { return TRUE; }
};

// A real window that counts the requests to redraw its scroll bars and keeps the arguments of the
// last one, so a test can check what the manager sent.
class CRecordingFrame : public CWnd {
public:
    int redrawScrollBar = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        if (message == VIZOMSG_DOVO_REDRAW_SCROLLBAR) {
            redrawScrollBar++;
            wParam = w;
            lParam = l;
            // The request ends here and does not reach CWnd; other messages take the normal path
            // below.
            return 0;
        }
        return CWnd::WindowProc(message, w, l);
    }
};

class VizoVmRibbonCaptionFrameTest : public VizoVmTest {
protected:
    void SetUp() override
    {
        VizoVmTest::SetUp();
        // Installed after the base set-up and removed before the base tear-down, so the frame
        // answers are in place for the whole life of the window.
        m_pScope = std::make_unique<CVizoNeighbourScope<CVizoFrameCaptionServices>>(m_frames);
    }
    void TearDown() override
    {
        // The window goes first, while the scope still stands, because destroying it sends further
        // messages. The check covers a test that ended before the frame existed.
        if (m_frame.GetSafeHwnd())
            m_frame.DestroyWindow();
        m_pScope.reset();
        VizoVmTest::TearDown();
    }
    void MakeFrame(DWORD dwStyle = 0)
    {
        ASSERT_TRUE(m_frame.CreateEx(0, nullptr, L"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE | dwStyle, 50, 50, 200, 100,
                                     nullptr, nullptr));
        // Lets the messages queued by creating and showing the window run before the test looks at
        // it.
        PlatformPumpMessages();
    }
    CVizoVisualManager* VM() { return CVizoVisualManager::GetActive(); }

    CRibbonFrames m_frames;
    std::unique_ptr<CVizoNeighbourScope<CVizoFrameCaptionServices>> m_pScope;
    CRecordingFrame m_frame;
};

TEST_F(VizoVmRibbonCaptionFrameTest, RegionRoundsOnlyTheTopCorners)
{
    MakeFrame();
    const int w = 200, h = 100;
    ASSERT_TRUE(VM()->OnSetWindowRegion(&m_frame, w, h));
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first.
    // The copy belongs to the test, which deletes it.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(m_frame.GetSafeHwnd(), hRgn), 0 /* no region */);
    // Right and bottom edges are exclusive: for w = 200 the point (199, 99) is inside and (200,
    // 50) is outside. (0, 6) lies on the left edge just below the rounding.
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {
        {0, 0, false},     {0, 2, false},     {4, 4, true},        // the left top corner is cut round
        {w - 1, 0, false}, {w - 1, 1, false}, {w - 5, 4, true},    // and the right one
        {w / 2, 0, true},  {0, h - 1, true},  {w - 1, h - 1, true}, // square bottom corners
        {0, 6, true},      {w, 50, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(::PtInRegion(hRgn, c.x, c.y) != FALSE, c.inside) << c.x << "," << c.y;
    ::DeleteObject(hRgn);

    // Maximised: no region, and the answer is still TRUE.
    m_frame.ShowWindow(SW_MAXIMIZE);
    PlatformPumpMessages();
    // The region set above is still on the window at this point, so the call has to remove it, not
    // merely skip setting one.
    EXPECT_TRUE(VM()->OnSetWindowRegion(&m_frame, w, h));
    hRgn = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetWindowRgn(m_frame.GetSafeHwnd(), hRgn), 0 /* no region */);
    ::DeleteObject(hRgn);
}

TEST_F(VizoVmRibbonCaptionFrameTest, ActivationIsRemembered)
{
    MakeFrame();
    EXPECT_TRUE(VM()->IsWindowActive(&m_frame)); // never reported
    // The return value is TRUE whichever state is reported; the remembered state is read back
    // through IsWindowActive.
    EXPECT_TRUE(VM()->OnNcActivate(&m_frame, FALSE));
    EXPECT_FALSE(VM()->IsWindowActive(&m_frame));
    EXPECT_TRUE(VM()->OnNcActivate(&m_frame, TRUE));
    EXPECT_TRUE(VM()->IsWindowActive(&m_frame));
    // A disabled frame is stored inactive.
    m_frame.EnableWindow(FALSE);
    EXPECT_TRUE(VM()->OnNcActivate(&m_frame, TRUE));
    EXPECT_FALSE(VM()->IsWindowActive(&m_frame));
    m_frame.EnableWindow(TRUE);
}

TEST_F(VizoVmRibbonCaptionFrameTest, NonClientPaint)
{
    // Four different colours, set before the frame is created, so each sampled pixel tells which
    // system colour it came from.
    SetColor(COLOR_ACTIVECAPTION, RGB(10, 80, 160));
    SetColor(COLOR_INACTIVECAPTION, RGB(150, 150, 160));
    SetColor(COLOR_CAPTIONTEXT, RGB(250, 250, 250));
    SetColor(COLOR_WINDOWFRAME, RGB(20, 20, 20));
    MakeFrame(WS_VSCROLL);
    CObList buttons;
    // The active frame is outlined in the caption text colour, the inactive one in the window
    // frame colour.
    struct Case {
        BOOL active;
        COLORREF fill, frame;
    } cases[] = {{TRUE, RGB(10, 80, 160), RGB(250, 250, 250)}, {FALSE, RGB(150, 150, 160), RGB(20, 20, 20)}};
    for (const Case& c : cases) {
        // Stores the state directly, so the result does not depend on which window the system has
        // activated.
        VM()->SetFrameActiveState(&m_frame, c.active);
        // Both cases share one frame; without the reset the second would count 2.
        m_frame.redrawScrollBar = 0;
        ASSERT_TRUE(VM()->OnDrawFrameNonClientArea(&m_frame, buttons, CRect()));
        CBackBuffer image;
        ASSERT_TRUE(PlatformCaptureWindow(m_frame.GetSafeHwnd(), image));
        // (100, 2) is in the caption strip, half way along the top; (0, 50) is on the left edge,
        // well below the rounded corner.
        EXPECT_EQ(CBackBuffer::ToColorRef(image.GetPixel(100, 2)), c.fill) << c.active;
        EXPECT_EQ(CBackBuffer::ToColorRef(image.GetPixel(0, 50)), c.frame) << c.active;
        // A frame with scroll bars is asked to redraw them into the same DC.
        EXPECT_EQ(m_frame.redrawScrollBar, 1);
        EXPECT_EQ(m_frame.wParam, static_cast<WPARAM>(-1));
        EXPECT_NE(m_frame.lParam, 0);
    }
}

} // namespace
