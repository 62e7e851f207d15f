// The print preview control: its window-free geometry (zoom, grid, scroll
// bars, hit tests, the wheel's zoom steps) and the control on a view of
// three pages (paging bar, clicks, double clicks, Ctrl+wheel, notices to the
// parent, a document of unknown length), and its look in three themes
// against reference PNGs (LUMBR_REBASELINE=1, rebaseline-preview.sh).
#include "ButtonTestFixture.h"
#include "PreviewTestView.h"
#include "../../support/PngFiles.h"
#include "VizoPrintPreviewCtrl.h"
#include "VizoPrintPreviewLayout.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"

#include "PrintDialog.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace print_preview_ctrl_test {

constexpr UINT kPageCmd = 501;
constexpr UINT kZoomCmd = 502;

// Letter paper at 300 dpi shown on a 96 dpi screen.
CVizoPrintPreviewLayout LetterLayout(int nZoom, UINT nPages, CRect rectClient = CRect(0, 0, 600, 490))
{
    CVizoPrintPreviewLayout layout;
    layout.rectClient = rectClient;
    layout.sizePage = CSize(2550, 3300);
    layout.dRatioX = layout.dRatioY = 300.0 / 96.0;
    layout.nZoom = nZoom;
    layout.nMinPage = 1;
    layout.nMaxPage = nPages;
    layout.Recalc();
    return layout;
}

TEST(PrintPreviewLayout, ZoomDecidesScaleGridAndScrollBars)
{
    struct Case {
        int nZoom;
        UINT nPages;
        double dScale;
        int nColumns, nRows;
        BOOL bHorz, bVert;
    };
    const Case cases[] = {
        // Whole page: one page, the paging bar only for several pages.
        {0, 3, 0.43, 1, 1, FALSE, TRUE},
        {0, 1, 0.43, 1, 1, FALSE, FALSE},
        // Page width is taller than the window: a vertical bar narrows it.
        {1, 1, 0.67, 1, 1, FALSE, TRUE},
        // Page height with several pages scrolls sideways.
        {2, 3, 0.41, 1, 1, TRUE, FALSE},
        // Percentages: as many pages as fit, the paging bar for several.
        {20, 9, 0.2, 3, 2, FALSE, TRUE},
        // 100 %: one page larger than the window scrolls in pixels both ways.
        {100, 1, 1.0, 1, 1, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        const CVizoPrintPreviewLayout layout = LetterLayout(c.nZoom, c.nPages);
        SCOPED_TRACE(testing::Message() << "zoom " << c.nZoom << ", pages " << c.nPages);
        EXPECT_DOUBLE_EQ(layout.dScale, c.dScale);
        EXPECT_EQ(layout.nColumns, c.nColumns);
        EXPECT_EQ(layout.nRows, c.nRows);
        EXPECT_EQ(layout.bHorz, c.bHorz);
        EXPECT_EQ(layout.bVert, c.bVert);
        // Pages never start above or left of the area.
        const CRect area = layout.GetArea();
        EXPECT_GE(layout.rectPage.left, area.left);
        EXPECT_GE(layout.rectPage.top, area.top);
    }
    // The maximum zoom caps every mode.
    CVizoPrintPreviewLayout capped = LetterLayout(0, 1);
    capped.nMaxZoom = 30;
    capped.Recalc();
    EXPECT_DOUBLE_EQ(capped.dScale, 0.3);
}

TEST(PrintPreviewLayout, GridHitTestsPagesNotGapsNorPagesPastTheEnd)
{
    CVizoPrintPreviewLayout layout = LetterLayout(20, 5);
    layout.nMaxColumns = 3;
    layout.nMaxRows = 2;
    layout.Recalc();
    ASSERT_EQ(layout.GetPagesShown(), 6);
    const CRect& rc = layout.rectPage;
    const int dx = rc.Width() + layout.sizeGap.cx, dy = rc.Height() + layout.sizeGap.cy;
    EXPECT_EQ(layout.HitTest(rc.CenterPoint(), 1), 1u);
    EXPECT_EQ(layout.HitTest(rc.CenterPoint() + CSize(dx, 0), 1), 2u);
    EXPECT_EQ(layout.HitTest(rc.CenterPoint() + CSize(dx, dy), 1), 5u);
    EXPECT_EQ(layout.HitTest(CPoint(rc.right + 2, rc.CenterPoint().y), 1), 0u); // the gap
    EXPECT_EQ(layout.HitTest(rc.CenterPoint() + CSize(2 * dx, dy), 1), 0u);     // page 6 of 5
    EXPECT_EQ(layout.HitTest(rc.CenterPoint() + CSize(dx, 0), 3), 4u);          // grid from page 3
}

TEST(PrintPreviewLayout, WheelAndRequestedZoomsStayInRange)
{
    struct Wheel {
        double dScale;
        BOOL bForward;
        int nMax;
        int nZoom;
    };
    const Wheel wheels[] = {
        {0.43, TRUE, 100, 53}, {0.12, FALSE, 100, 10}, {0.95, TRUE, 100, 100}, {1.0, TRUE, 100, 100},
        {0.29, TRUE, 100, 39}, // 0.29 * 100 is 28.999... in binary: still 29 %
        {0.57, FALSE, 100, 47}, {0.5, TRUE, 200, 60},
    };
    for (const Wheel& w : wheels)
        EXPECT_EQ(CVizoPrintPreviewLayout::WheelZoom(w.dScale, w.bForward, w.nMax), w.nZoom) << w.dScale;
    const int requests[][3] = {{-5, 100, 0}, {0, 100, 0}, {1, 100, 1}, {2, 100, 2}, {150, 100, 100}, {40, 0, 0}};
    for (const auto& r : requests)
        EXPECT_EQ(CVizoPrintPreviewLayout::ClampZoom(r[0], r[1]), r[2]) << r[0] << " max " << r[1];
}

class PrintPreviewCtrlTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        m_parent.SetWindowPos(nullptr, 0, 0, 640, 520, SWP_NOZORDER);
        m_pView = new CPreviewPagesView;
        ASSERT_TRUE(m_pView->Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), &m_parent, 900));
    }
    void TearDown() override
    {
        if (m_ctrl.GetSafeHwnd() != nullptr)
            m_ctrl.DestroyWindow();
        if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr)
            m_pView->DestroyWindow(); // deletes itself
        AfxReleasePrinterSettings(&m_app);
        ButtonTest::TearDown();
    }
    // The control across the parent, previewing the view.
    BOOL Open(CRect rect = CRect(0, 0, 600, 500))
    {
        if (!m_ctrl.Create(WS_VISIBLE, rect, &m_parent, 700))
            return FALSE;
        m_ctrl.m_nPageCommandID = kPageCmd;
        m_ctrl.m_nZoomCommandID = kZoomCmd;
        const BOOL bOk = m_ctrl.SetPrintView(m_pView);
        Pump();
        m_parent.commands.clear();
        return bOk;
    }
    int Notices(UINT nID) const
    {
        return static_cast<int>(std::count_if(m_parent.commands.begin(), m_parent.commands.end(),
                                              [&](const RecordedCommand& c) { return c.id == static_cast<int>(nID); }));
    }
    void Wheel(int nDelta, UINT nKeys)
    {
        m_ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nKeys, nDelta), MAKELPARAM(300, 300));
        Pump();
    }
    CPoint PageCenter(int nColumn, int nRow) const
    {
        const CVizoPrintPreviewLayout& l = m_ctrl.GetLayout();
        return l.rectPage.CenterPoint() +
               CSize(nColumn * (l.rectPage.Width() + l.sizeGap.cx), nRow * (l.rectPage.Height() + l.sizeGap.cy));
    }
    void DoubleClick(CPoint pt)
    {
        m_ctrl.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        Pump();
    }

    CWinApp m_app{L"PreviewTest"};
    CPreviewPagesView* m_pView = nullptr;
    CVizoPrintPreviewCtrl m_ctrl;
};

TEST_F(PrintPreviewCtrlTest, WholePageOfThreePagesPagesWithARowScrollBar)
{
    ASSERT_TRUE(Open());
    EXPECT_EQ(m_pView->m_nBegin, 1);
    EXPECT_EQ(m_ctrl.GetZoom(), 0);
    EXPECT_EQ(m_ctrl.GetCurrentPage(), 1u);
    EXPECT_EQ(m_ctrl.GetLayout().GetPagesShown(), 1);
    EXPECT_TRUE(m_ctrl.GetStyle() & WS_VSCROLL);
    EXPECT_FALSE(m_ctrl.GetStyle() & WS_HSCROLL);
    SCROLLINFO si{sizeof si, SIF_ALL};
    ASSERT_TRUE(m_ctrl.GetScrollInfo(SB_VERT, &si));
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 2);
    EXPECT_EQ(si.nPage, 1u);

    // Painting prints the page shown, on a printing DC.
    m_ctrl.UpdateWindow();
    Pump();
    ASSERT_FALSE(m_pView->m_printed.empty());
    EXPECT_EQ(m_pView->m_printed.back(), 1u);

    // Scrolling a row makes the next page current, and the parent hears of it.
    m_ctrl.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(m_ctrl.GetCurrentPage(), 2u);
    EXPECT_EQ(Notices(kPageCmd), 1);
    // Going to a page is clamped to the document.
    m_ctrl.SetCurrentPage(9, FALSE);
    EXPECT_EQ(m_ctrl.GetCurrentPage(), 3u);
    EXPECT_EQ(m_ctrl.GetFirstRow(), 2);
    m_ctrl.SetCurrentPage(0, FALSE);
    EXPECT_EQ(m_ctrl.GetCurrentPage(), 1u);
    EXPECT_EQ(m_ctrl.GetFirstRow(), 0);

    m_ctrl.DestroyWindow();
    EXPECT_EQ(m_pView->m_nEnd, 1);
}

TEST_F(PrintPreviewCtrlTest, TheFirstLayoutLeavesRoomForTheBarItShows)
{
    // Made empty and sized once it shows the view, as the print page does;
    // narrow, so the page's width decides its size, and the paging bar that
    // the first layout shows takes some of it.
    ASSERT_TRUE(Open(CRect(0, 0, 0, 0)));
    m_ctrl.SetWindowPos(nullptr, 0, 0, 300, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    ASSERT_TRUE(m_ctrl.GetStyle() & WS_VSCROLL);
    CRect rectClient;
    m_ctrl.GetClientRect(rectClient);
    EXPECT_LE(m_ctrl.GetLayout().rectPage.right, rectClient.right - m_ctrl.GetOuterMargin().cx);
}

TEST_F(PrintPreviewCtrlTest, CtrlWheelStepsTheShownZoomWithinItsLimits)
{
    ASSERT_TRUE(Open());
    const int nWhole = static_cast<int>(m_ctrl.GetScale() * 100 + 1e-7);
    ASSERT_GE(nWhole, 20);
    Wheel(WHEEL_DELTA, MK_CONTROL);
    EXPECT_EQ(m_ctrl.GetZoom(), nWhole + 10);
    EXPECT_DOUBLE_EQ(m_ctrl.GetScale(), (nWhole + 10) / 100.0);
    EXPECT_EQ(Notices(kZoomCmd), 1);
    // Never above the maximum zoom.
    m_ctrl.SetZoom(95, FALSE);
    Wheel(WHEEL_DELTA, MK_CONTROL);
    EXPECT_EQ(m_ctrl.GetZoom(), 100);
    Wheel(WHEEL_DELTA, MK_CONTROL);
    EXPECT_EQ(m_ctrl.GetZoom(), 100);
    m_ctrl.SetZoom(12, FALSE);
    Wheel(-WHEEL_DELTA, MK_CONTROL);
    EXPECT_EQ(m_ctrl.GetZoom(), 10);
    Wheel(-WHEEL_DELTA, MK_CONTROL);
    EXPECT_EQ(m_ctrl.GetZoom(), 10);
    // Without Ctrl the wheel scrolls and leaves the zoom.
    m_ctrl.SetZoom(0, FALSE);
    Wheel(-WHEEL_DELTA, 0);
    EXPECT_EQ(m_ctrl.GetZoom(), 0);
    EXPECT_EQ(m_ctrl.GetCurrentPage(), 2u);
}

TEST_F(PrintPreviewCtrlTest, DoubleClickReturnsToTheWholePageWithThatPage)
{
    ASSERT_TRUE(Open());
    const CPoint ptFirst = PageCenter(0, 0);
    DoubleClick(ptFirst); // at zoom 0: nothing
    EXPECT_EQ(m_ctrl.GetZoom(), 0);

    m_ctrl.SetZoom(100, TRUE);
    EXPECT_TRUE(m_ctrl.IsSinglePageScrolling());
    m_ctrl.SetCurrentPage(2, FALSE);
    DoubleClick(m_ctrl.GetLayout().rectPage.CenterPoint());
    EXPECT_EQ(m_ctrl.GetZoom(), 0);
    EXPECT_EQ(m_ctrl.GetCurrentPage(), 2u);
    EXPECT_FALSE(m_ctrl.GetStyle() & WS_HSCROLL);
}

TEST_F(PrintPreviewCtrlTest, AClickInTheGridMakesThePageCurrent)
{
    m_ctrl.SetMaxPageGrid(3, 2);
    m_pView->m_nPages = 6;
    ASSERT_TRUE(Open());
    m_ctrl.SetZoom(15, TRUE);
    ASSERT_EQ(m_ctrl.GetLayout().GetPagesShown(), 6);
    const CPoint pt = PageCenter(1, 1);
    m_ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    m_ctrl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(m_ctrl.GetCurrentPage(), 5u);
    EXPECT_EQ(Notices(kPageCmd), 1);
    // The whole document fits: no paging bar.
    EXPECT_FALSE(m_ctrl.GetStyle() & WS_VSCROLL);
}

TEST_F(PrintPreviewCtrlTest, AnUnknownLengthIsFoundBeforeTheBarIsSetUp)
{
    m_pView->m_bUnknownLength = TRUE;
    m_pView->m_nPages = 4;
    ASSERT_TRUE(Open());
    // Paged through once: pages 1..4 printed, the fifth ended the document.
    ASSERT_GE(m_pView->m_printed.size(), 4u);
    EXPECT_EQ(std::vector<UINT>(m_pView->m_printed.begin(), m_pView->m_printed.begin() + 4),
              (std::vector<UINT>{1, 2, 3, 4}));
    EXPECT_EQ(m_ctrl.GetPrintInfo()->GetMaxPage(), 4u);
    SCROLLINFO si{sizeof si, SIF_ALL};
    ASSERT_TRUE(m_ctrl.GetScrollInfo(SB_VERT, &si));
    EXPECT_EQ(si.nMax, 3);
}

TEST_F(PrintPreviewCtrlTest, AViewThatRefusesLeavesTheControlEmpty)
{
    m_pView->m_bRefuse = TRUE;
    EXPECT_FALSE(Open());
    m_ctrl.UpdateWindow();
    Pump();
    EXPECT_TRUE(m_pView->m_printed.empty());
    EXPECT_FALSE(m_ctrl.SetPrintView(nullptr));
}

// ---------------------------------------------------------------- reference renders

struct Theme {
    const char* name;
    CRuntimeClass* pClass;
};

class PrintPreviewLooksTest : public PrintPreviewCtrlTest, public ::testing::WithParamInterface<Theme> {};

TEST_P(PrintPreviewLooksTest, PreviewTwoByThreeMatchesTheReference)
{
    if (GetParam().pClass == RUNTIME_CLASS(CVizoVisualManager2016))
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualManager::SetActiveClass(GetParam().pClass);
    constexpr int kCx = 600, kCy = 480;
    m_parent.SetWindowPos(nullptr, 0, 0, kCx, kCy, SWP_NOZORDER);
    m_ctrl.SetMaxPageGrid(3, 2);
    m_ctrl.m_bVisualManagerStyle = TRUE;
    m_pView->m_nPages = 6;
    ASSERT_TRUE(Open(CRect(0, 0, kCx, kCy)));
    m_ctrl.SetZoom(16, TRUE);
    ASSERT_EQ(m_ctrl.GetLayout().GetPagesShown(), 6);
    m_ctrl.SetCurrentPage(5, TRUE);
    m_parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();

    CBackBuffer shot;
    ASSERT_TRUE(PlatformCaptureWindow(m_ctrl.GetSafeHwnd(), shot));
    std::vector<std::uint32_t> pixels(static_cast<size_t>(kCx) * kCy, 0xFF000000u);
    for (int y = 0; y < kCy && y < shot.Height(); ++y)
        for (int x = 0; x < kCx && x < shot.Width(); ++x)
            pixels[static_cast<size_t>(y) * kCx + x] = shot.Row(y)[x] | 0xFF000000u;

    const std::string name = std::string("preview_") + GetParam().name;
    MatchOrRebaseline(LUMBR_TEST_DIR, name, kCx, kCy, pixels, 12,
                      " (rebaseline-preview.sh rewrites the references on purpose)");
}

INSTANTIATE_TEST_SUITE_P(Themes, PrintPreviewLooksTest,
                         ::testing::Values(Theme{"default", nullptr}, Theme{"officexp", RUNTIME_CLASS(CVizoVisualManagerXP)},
                                           Theme{"office2016", RUNTIME_CLASS(CVizoVisualManager2016)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace print_preview_ctrl_test
