// Smart docking: the outer markers, the central group, the place marker and
// the manager that drives them, on a real frame (headless back end).
#include "../frames/FrameTestFixture.h"

#include "VizoDockingServices.h"
#include "VizoSDCentralGroup.h"
#include "VizoSDPlaceMarkerWnd.h"
#include "VizoSmartDockingManager.h"
#include "VizoSmartDockingMarker.h"
#include "VizoSmartDockingParams.h"
#include "VizoTabbedControlBar.h"

#include "BackBuffer.h"
#include "toolkit_resource.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Records the cancel-mode message a drag gets on Esc.
class CSDCancelRecorder : public CWnd {
public:
    int m_nCancel = 0;
    // Counts before passing the message on, so the base class still gives WM_CANCELMODE its usual
    // handling.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CANCELMODE)
            ++m_nCancel;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The result is in screen coordinates, which is what OnMouseMove and the marker hit tests in these
// tests take.
CPoint SDCentreOf(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    return rect.CenterPoint();
}

} // namespace

// Fixture with one frame and at most one manager at a time. The dock mode, the docking parameters
// and the tab position flag are shared by the whole process, so a test may change them freely only
// because TearDown puts them back.
class SmartDockingTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pFrame = MakeFrame(CRect(100, 100, 900, 700));
        ASSERT_NE(m_pFrame, nullptr);
        VizoDockingNeighbour::Get().SetDockMode(2, 0);
    }
    void TearDown() override
    {
        // The manager was created on the frame, so it goes before the base class tears the frame
        // down.
        m_manager.reset();
        CVizoSmartDockingParams::Get() = CVizoSmartDockingParams();
        // Only a smart mode takes a marker theme: clear the theme, then the mode.
        VizoDockingNeighbour::Get().SetDockMode(129, 0);
        VizoDockingNeighbour::Get().SetDockMode(2, 0);
        CVizoTabbedControlBar::m_bTabsAlwaysTop = FALSE;
        FrameTest::TearDown();
    }
    // A started manager over the frame's client area.
    CVizoSmartDockingManager& StartManager(CWnd* pDragged = nullptr)
    {
        // Assigning here destroys a manager left from an earlier call, so a reference returned
        // before is dead after the next StartManager or a reset. The theme test relies on this to
        // get a fresh manager for each row of its table.
        m_manager = std::make_unique<CVizoSmartDockingManager>();
        m_manager->Create(m_pFrame);
        // The area is given in client coordinates and before Start, so the markers already have a
        // dock area to line up with when they appear. The manager turns it into screen positions,
        // as the outer marker test checks against ScreenClient.
        m_manager->OnPosChange(FrameClient());
        m_manager->Start(pDragged);
        return *m_manager;
    }
    CRect ScreenClient() const
    {
        CRect rect = FrameClient();
        m_pFrame->ClientToScreen(&rect);
        return rect;
    }

    CTestFrame* m_pFrame = nullptr;
    std::unique_ptr<CVizoSmartDockingManager> m_manager;
};

TEST_F(SmartDockingTest, OuterMarkersSit16PixelsInFromEachSideOfTheDockArea)
{
    CVizoSmartDockingManager& sd = StartManager();
    ASSERT_TRUE(sd.IsStarted());
    // One bit per side: all four set means that docking is allowed on every side. Clearing 0x2000
    // gives the 0xD000 used further down for a site without a top.
    EXPECT_EQ(sd.GetEnabledAlignment(), 0xF000u);
    const CRect area = ScreenClient();
    for (int n = 0; n < 4; ++n) {
        CVizoSmartDockingMarker* pMarker = sd.GetOuterMarker(n);
        ASSERT_NE(pMarker, nullptr);
        HWND hWnd = pMarker->GetMarkerWnd().GetSafeHwnd();
        ASSERT_NE(hWnd, nullptr) << n;
        EXPECT_TRUE(::IsWindowVisible(hWnd)) << n;
        CRect rect;
        ::GetWindowRect(hWnd, &rect);
        EXPECT_EQ(rect.Size(), CSize(30, 30)) << n;
        // Half the sum of the edges is the middle of the area, and 15 is half a 30-pixel marker.
        // An area from 100 to 900 would give 500 - 15 = 485 as the marker's left edge.
        const int cx = ((area.left + area.right) >> 1) - 15;
        const int cy = ((area.top + area.bottom) >> 1) - 15;
        // Indexed by marker number: 0 left, 1 right, 2 top, 3 bottom. The points are top-left
        // corners, so the right and bottom ones also subtract the marker's own 30 pixels to leave
        // a 16-pixel gap at the far side.
        const CPoint expected[4] = {{area.left + 16, cy}, {area.right - 30 - 16, cy}, {cx, area.top + 16},
                                    {cx, area.bottom - 30 - 16}};
        EXPECT_EQ(rect.TopLeft(), expected[n]) << n;
    }
    sd.Stop();
    for (int n = 0; n < 4; ++n)
        EXPECT_FALSE(::IsWindowVisible(sd.GetOuterMarker(n)->GetMarkerWnd().GetSafeHwnd())) << n;
    EXPECT_EQ(sd.GetHighlightedMarkerNo(), -1);
}

TEST_F(SmartDockingTest, TheMarkerUnderTheCursorIsHighlightedAndTheCentralGroupWins)
{
    CVizoSmartDockingManager& sd = StartManager();
    const CPoint ptLeft = SDCentreOf(sd.GetOuterMarker(0)->GetMarkerWnd().GetSafeHwnd());
    sd.OnMouseMove(ptLeft);
    EXPECT_EQ(sd.GetHighlightedMarkerNo(), 0);
    EXPECT_TRUE(sd.GetOuterMarker(0)->IsHighlighted());
    // The frame starts at 100, 100, so this point is outside it and over no marker; -1 stands for
    // no highlight.
    sd.OnMouseMove(CPoint(1, 1));
    EXPECT_EQ(sd.GetHighlightedMarkerNo(), -1);
    EXPECT_FALSE(sd.GetOuterMarker(0)->IsHighlighted());

    // The central group put over the left marker: its left marker wins.
    CVizoSDCentralGroup* pGroup = sd.GetCentralGroup();
    ASSERT_NE(pGroup, nullptr);
    sd.ShowCentralGroup(TRUE, 0xF000);
    CRect rectGroup;
    pGroup->GetWnd().GetWindowRect(&rectGroup);
    EXPECT_EQ(rectGroup.Size(), CSize(88, 88));
    const CPoint offset = pGroup->GetMarker(4)->GetOffset();
    // The group's left marker centre lands on the outer left marker's centre.
    const CPoint groupCentre(ptLeft.x - offset.x - 15 + 44, ptLeft.y);
    // The group centres itself in the rectangle it is given, so only the rectangle's middle
    // matters here. The second argument, 1 or 0, enables or disables the centre marker.
    sd.MoveCentralGroup(CRect(groupCentre - CSize(60, 60), CSize(120, 120)), 1, 0xF000);
    sd.OnMouseMove(ptLeft);
    EXPECT_EQ(sd.GetHighlightedMarkerNo(), 4);
    EXPECT_FALSE(sd.GetOuterMarker(0)->IsHighlighted());

    // The centre marker is hit only while enabled.
    const CPoint ptCentre = SDCentreOf(pGroup->GetWnd().GetSafeHwnd());
    sd.OnMouseMove(ptCentre);
    EXPECT_EQ(sd.GetHighlightedMarkerNo(), 8);
    // One pixel more on each side keeps the same middle, so ptCentre still points at the centre
    // marker and only its enabled state differs from the check before.
    sd.MoveCentralGroup(CRect(groupCentre - CSize(61, 61), CSize(122, 122)), 0, 0xF000);
    sd.OnMouseMove(ptCentre);
    // Only number 8 is ruled out, not every other marker, so this does not depend on what else
    // lies under the point.
    EXPECT_NE(sd.GetHighlightedMarkerNo(), 8);
}

TEST_F(SmartDockingTest, ASideTheAlignmentLacksIsNeitherShownNorHit)
{
    CVizoSmartDockingManager& sd = StartManager();
    CVizoSDCentralGroup* pGroup = sd.GetCentralGroup();
    ASSERT_NE(pGroup, nullptr);
    sd.ShowCentralGroup(TRUE, 0xD000); // no top
    const CRect area = ScreenClient();
    sd.MoveCentralGroup(CRect(area.CenterPoint() - CSize(100, 100), CSize(200, 200)), 0, 0xD000);
    EXPECT_FALSE(pGroup->GetMarker(6)->IsEnabled());
    EXPECT_TRUE(pGroup->GetMarker(4)->IsEnabled());
    CRect rectGroup;
    pGroup->GetWnd().GetWindowRect(&rectGroup);
    const CPoint offsetTop = pGroup->GetMarker(6)->GetOffset();
    // Offsets are relative to the group's window, so its screen corner is added first; 15 more
    // each way reaches the middle of a 30-pixel marker. The point is inside the group's window,
    // yet it must hit nothing.
    sd.OnMouseMove(rectGroup.TopLeft() + offsetTop + CSize(15, 15));
    EXPECT_EQ(sd.GetHighlightedMarkerNo(), -1);
    const CPoint offsetLeft = pGroup->GetMarker(4)->GetOffset();
    sd.OnMouseMove(rectGroup.TopLeft() + offsetLeft + CSize(15, 15));
    // The same arithmetic on the enabled left side does hit, which shows that the miss above comes
    // from the missing side and not from a badly placed point.
    EXPECT_EQ(sd.GetHighlightedMarkerNo(), 4);
}

TEST_F(SmartDockingTest, KeyColouredPixelsOfAPlainMarkerAreNotHit)
{
    CVizoSmartDockingManager& sd = StartManager();
    CVizoSmartDockingMarker* pMarker = sd.GetOuterMarker(1);
    CRect rect;
    pMarker->GetMarkerWnd().GetWindowRect(&rect);
    EXPECT_TRUE(pMarker->IsLayered());
    // The rounded box leaves its corner pixel on the colour key.
    EXPECT_FALSE(pMarker->IsPtIn(rect.TopLeft()));
    EXPECT_TRUE(pMarker->IsPtIn(rect.CenterPoint()));
    COLORREF clrKey = 0;
    BYTE nAlpha = 0;
    DWORD dwFlags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(pMarker->GetMarkerWnd().GetSafeHwnd(), &clrKey, &nAlpha, &dwFlags));
    EXPECT_EQ(clrKey, RGB(255, 0, 255));
    // The flag is tested as a bit, since a layered window may have LWA_ALPHA set along with the
    // colour key.
    EXPECT_TRUE(dwFlags & LWA_COLORKEY);
}

TEST_F(SmartDockingTest, TheMarkerStyleFollowsCustomImagesThenTheDockModeThenTheLook)
{
    // Each row gives the inputs first, a custom left image and a theme, then the expected style,
    // alpha mode and group size. A theme of 0 selects dock mode 2, any other selects 129. The last
    // row sets theme 3 as well as a custom image, and the image wins with style 0.
    struct Case {
        UINT uiCustomLeft;
        int nTheme;
        int nStyle;
        BOOL bAlpha;
        CSize sizeGroup;
    } cases[] = {
        {0, 0, 1, FALSE, {88, 88}},      // the default look's theme
        {0, 2, 2, TRUE, {110, 110}},     {0, 3, 3, TRUE, {114, 114}},
        {0, 4, 4, TRUE, {114, 114}},     {0, 9, 1, FALSE, {88, 88}}, // unknown: the plain style
        {IDB_VIZO_SD3_LEFT, 3, 0, FALSE, {0, 0}},
    };
    for (const Case& c : cases) {
        // Starts each row from default parameters, so a custom image set by one row cannot decide
        // the style of the next.
        CVizoSmartDockingParams::Get() = CVizoSmartDockingParams();
        CVizoSmartDockingParams::Get().m_uiMarkerBmpResID[0] = c.uiCustomLeft;
        VizoDockingNeighbour::Get().SetDockMode(c.nTheme != 0 ? 129 : 2, c.nTheme);
        EXPECT_EQ(CVizoSmartDockingParams::GetMarkerStyle(), c.nStyle) << c.nTheme;
        EXPECT_EQ(CVizoSmartDockingParams::IsAlphaMode(), c.bAlpha) << c.nTheme;
        // An empty size marks the row that checks only the style and alpha mode, without starting
        // a manager.
        if (c.sizeGroup.cx == 0)
            continue;
        CVizoSmartDockingManager& sd = StartManager();
        CRect rect;
        sd.GetCentralGroup()->GetWnd().GetWindowRect(&rect);
        EXPECT_EQ(rect.Size(), c.sizeGroup) << c.nTheme;
        // Every marker has an image and a shape to hit.
        for (int n = 0; n <= 8; ++n) {
            ASSERT_NE(sd.GetMarker(n), nullptr);
            EXPECT_GT(sd.GetMarker(n)->GetWidth(), 0) << c.nTheme << " " << n;
        }
    }
}

TEST_F(SmartDockingTest, AlphaMarkersShowDimmedUntilHighlighted)
{
    VizoDockingNeighbour::Get().SetDockMode(129, 4);
    CVizoSmartDockingManager& sd = StartManager();
    CVizoSmartDockingMarker* pMarker = sd.GetOuterMarker(2);
    EXPECT_EQ(pMarker->GetMarkerWnd().GetLayeredOpacity(), 192);
    const CPoint pt = SDCentreOf(pMarker->GetMarkerWnd().GetSafeHwnd());
    CBackBuffer before;
    // The screen has to be captured before the mouse move, because the move raises the opacity
    // from 192 to 255.
    ASSERT_TRUE(PlatformCaptureScreen(before));
    sd.OnMouseMove(pt);
    EXPECT_EQ(sd.GetHighlightedMarkerNo(), 2);
    EXPECT_EQ(pMarker->GetMarkerWnd().GetLayeredOpacity(), 255);
    CBackBuffer after;
    ASSERT_TRUE(PlatformCaptureScreen(after));
    // The tile's blue shows deeper at full opacity.
    const std::uint32_t a = before.GetPixel(pt.x - 12, pt.y - 12);
    const std::uint32_t b = after.GetPixel(pt.x - 12, pt.y - 12);
    EXPECT_NE(a, b);
    // The masked byte is red, so a deeper blue means a smaller value. At 192 of 255 about a
    // quarter of the background shows through: a tile red of 65 over white would come out near 112
    // when dimmed and 65 at full opacity.
    EXPECT_LT(b & 0xFF0000u, a & 0xFF0000u) << std::hex << a << " " << b;
}

TEST_F(SmartDockingTest, ShowHidesTheMarkersAndThePlainPlaceButKeepsATabPlace)
{
    CVizoSmartDockingManager& sd = StartManager();
    sd.OnMouseMove(SDCentreOf(sd.GetOuterMarker(3)->GetMarkerWnd().GetSafeHwnd()));
    ASSERT_EQ(sd.GetHighlightedMarkerNo(), 3);
    sd.ShowPlaceAt(CRect(200, 500, 600, 600));
    CVizoSDPlaceMarkerWnd& place = sd.GetPlaceMarker();
    EXPECT_TRUE(place.IsWindowVisible());
    EXPECT_EQ(place.GetTransparency(), 100);
    sd.Show(FALSE);
    EXPECT_FALSE(::IsWindowVisible(sd.GetOuterMarker(3)->GetMarkerWnd().GetSafeHwnd()));
    EXPECT_FALSE(place.IsWindowVisible());
    // The markers are shown again first, so the second hide starts from the same state as the
    // first and differs only in the kind of place.
    sd.Show(TRUE);
    sd.ShowTabbedPlaceAt(CRect(200, 200, 400, 400));
    sd.Show(FALSE);
    EXPECT_TRUE(place.IsWindowVisible());
    // Stop goes further than Show(FALSE): it takes the tab place away too.
    sd.Stop();
    EXPECT_FALSE(place.IsWindowVisible());
    // Not started: nothing shows.
    sd.ShowTabbedPlaceAt(CRect(200, 200, 400, 400));
    EXPECT_FALSE(place.IsWindowVisible());
}

TEST_F(SmartDockingTest, CancelModeReachesTheDraggedWindowOnlyWhileStarted)
{
    CSDCancelRecorder wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CVizoSmartDockingManager& sd = StartManager(&wnd);
    sd.CauseCancelMode();
    EXPECT_EQ(wnd.m_nCancel, 1);
    sd.Stop();
    sd.CauseCancelMode();
    EXPECT_EQ(wnd.m_nCancel, 1);
    // The manager was handed a pointer to this local window, so it is destroyed before the window
    // is.
    m_manager.reset();
    wnd.DestroyWindow();
}

TEST_F(SmartDockingTest, ThePlaceMarkersTabSitsOnTheTabSide)
{
    const CRect rect(0, 0, 200, 150);
    for (BOOL bTop : {FALSE, TRUE}) {
        CVizoTabbedControlBar::m_bTabsAlwaysTop = bTop;
        HRGN hrgn = CVizoSDPlaceMarkerWnd::CreateShape(CVizoSDPlaceMarkerWnd::modeTab, rect);
        ASSERT_NE(hrgn, nullptr);
        // The rectangle is 150 high, so y = 2 falls in a strip along the top and y = 147 in one
        // along the bottom. The tab covers only the start of the strip: x = 20 is inside it and x
        // = 120 is not.
        const int yStrip = bTop ? 2 : 147;
        const int yOther = bTop ? 147 : 2;
        EXPECT_TRUE(::PtInRegion(hrgn, 20, yStrip)) << bTop;   // the tab
        EXPECT_FALSE(::PtInRegion(hrgn, 120, yStrip)) << bTop; // the rest of the strip
        EXPECT_TRUE(::PtInRegion(hrgn, 120, yOther)) << bTop;  // the body
        ::DeleteObject(hrgn);
    }
    // The frame modes leave the inside out.
    HRGN hrgnFrame = CVizoSDPlaceMarkerWnd::CreateShape(CVizoSDPlaceMarkerWnd::modeFrame, rect);
    EXPECT_TRUE(::PtInRegion(hrgnFrame, 1, 75));
    EXPECT_FALSE(::PtInRegion(hrgnFrame, 100, 75));
    ::DeleteObject(hrgnFrame);
    HRGN hrgnTabFrame = CVizoSDPlaceMarkerWnd::CreateShape(CVizoSDPlaceMarkerWnd::modeTabFrame, rect);
    EXPECT_TRUE(::PtInRegion(hrgnTabFrame, 1, 75));
    EXPECT_FALSE(::PtInRegion(hrgnTabFrame, 100, 75));
    ::DeleteObject(hrgnTabFrame);
    // No region is needed for a plain rectangle, so null is the expected answer here and not a
    // failure.
    EXPECT_EQ(CVizoSDPlaceMarkerWnd::CreateShape(CVizoSDPlaceMarkerWnd::modeRect, rect), nullptr);
}

TEST_F(SmartDockingTest, APlaceMarkerKeepsItsShapeUntilItIsSizedAgain)
{
    CVizoSDPlaceMarkerWnd marker(CVizoSDPlaceMarkerWnd::modeFrame, 0xFF000000, 255);
    ASSERT_TRUE(marker.Create(CRect(200, 200, 400, 300), m_pFrame, FALSE));
    EXPECT_TRUE(marker.IsWindowVisible());
    // GetWindowRgn copies into a region that must already exist, so an empty one is made and
    // reused. It returns 0 when the window has no region, which is how the last check recognises
    // the plain rectangle.
    HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(marker.GetSafeHwnd(), hrgn), 0);
    EXPECT_FALSE(::PtInRegion(hrgn, 100, 50));
    // Same rectangle, new mode: with no change of size the old region is kept. The next call
    // widens the marker from 200 to 220 pixels, and only then does the new mode take effect.
    marker.ShowAt(CRect(200, 200, 400, 300), CVizoSDPlaceMarkerWnd::modeRect);
    ASSERT_NE(::GetWindowRgn(marker.GetSafeHwnd(), hrgn), 0);
    EXPECT_FALSE(::PtInRegion(hrgn, 100, 50)) << "the frame shape stays";
    marker.ShowAt(CRect(200, 200, 420, 300), CVizoSDPlaceMarkerWnd::modeRect);
    EXPECT_EQ(::GetWindowRgn(marker.GetSafeHwnd(), hrgn), 0) << "sized: the plain rectangle";
    ::DeleteObject(hrgn);
    marker.Hide();
    EXPECT_FALSE(marker.IsWindowVisible());
    EXPECT_TRUE(marker.GetShownRect().IsRectEmpty());
    EXPECT_EQ(marker.GetFillColor(), ::GetSysColor(COLOR_BTNSHADOW))
        << "a full-opacity marker is not lightened";
}

// The group keeps its drawn background between paints: the outline that
// marks an enabled centre must still come and go with it.
TEST_F(SmartDockingTest, TheCentralGroupsOutlineFollowsItsCentreMarker)
{
    VizoDockingNeighbour::Get().SetDockMode(129, 1); // the plain markers, drawn by the window
    ASSERT_EQ(CVizoSmartDockingParams::GetMarkerStyle(), 1);
    CVizoSmartDockingManager& sd = StartManager();
    sd.ShowCentralGroup(TRUE, 0xF000);
    sd.MoveCentralGroup(CRect(300, 250, 500, 450), 0, 0xF000);
    CVizoSDCentralGroup* pGroup = sd.GetCentralGroup();
    ASSERT_NE(pGroup, nullptr);
    CRect rectGroup;
    // Read once, after the move. The later moves pass the same rectangle, so all three captures
    // cover the same pixels and can be compared one by one.
    pGroup->GetWnd().GetWindowRect(&rectGroup);
    auto capture = [&]() {
        // Pending paints must run first, or the capture would show the group as it was before the
        // move. The mask then drops the top byte so that only colour is compared.
        Pump();
        CBackBuffer screen;
        EXPECT_TRUE(PlatformCaptureScreen(screen));
        std::vector<std::uint32_t> pixels;
        for (int y = rectGroup.top; y < rectGroup.bottom; ++y)
            for (int x = rectGroup.left; x < rectGroup.right; ++x)
                pixels.push_back(screen.GetPixel(x, y) & 0xFFFFFFu);
        return pixels;
    };
    auto outline = [](const std::vector<std::uint32_t>& pixels) {
        // Red is in the high byte, so this is RGB 65, 112, 202. The count takes exact matches
        // only; a blended shade of the outline would not be counted.
        const std::uint32_t blue = (65u << 16) | (112u << 8) | 202u;
        return std::count(pixels.begin(), pixels.end(), blue);
    };
    const std::vector<std::uint32_t> off = capture();
    sd.MoveCentralGroup(CRect(300, 250, 500, 450), 1, 0xF000);
    const std::vector<std::uint32_t> on = capture();
    // Most of the outline lies under the markers; what shows between them
    // turns blue.
    EXPECT_EQ(outline(off), 0);
    EXPECT_GT(outline(on), 8) << "the diamond's outline turns blue";
    sd.MoveCentralGroup(CRect(300, 250, 500, 450), 0, 0xF000);
    // Compares the whole picture and not just the blue count, so any trace of the enabled centre
    // left in the kept background fails the test.
    EXPECT_EQ(capture(), off);
}
