// The legend in a host window: the four messages reach the host's parent,
// and a parent that handles a mouse-down stops the legend's own scrolling.
// Also the toolkit resources the charts load, and the demo's candles
// scrolled through their host by the wheel and the scroll bar.
#include "../controls/gallery/RangeControlsFixture.h"
#include "ChartStockScene.h"

#include "VizoChartLegendVisualObject.h"
#include "VizoChartSeries.h"
#include "VizoChartStartUp.h"
#include "VizoChartVisualObject.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include <vector>

namespace {

// Puts a legend or a candle chart into a container control under a test parent and checks what the
// parent hears and what the view shows. Notifications are caught by the function in ParentHook,
// which records them and chooses the reply to a press. The legend's mouse handlers are called
// directly, whereas the candles get wheel and mouse input through the host window. After such
// input the window is redrawn and the messages pumped before the axis is read again.
class ChartLegendHostTest : public RangeControlsTest {
protected:
    // The hook may hold a lambda that refers to locals of a finished test. It is cleared before
    // the base class tears down, so that no message sent then can call it.
    void TearDown() override
    {
        ParentHook() = nullptr;
        RangeControlsTest::TearDown();
    }
};

} // namespace

TEST_F(ChartLegendHostTest, MessagesReachTheHostsParentAndAHandledPressStopsScrolling)
{
    CVizoChartVisualObject chart;
    // Eight rows are more than the 120 pixels hold, which is what makes the forward button appear.
    for (int i = 0; i < 8; i++) {
        CVizoChartSeries* pSeries = chart.GetSeries(i, TRUE);
        pSeries->SetName(L"Series name");
        pSeries->AddDataPointY(i);
    }
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(0, 0, 200, 120), Parent(), 5));
    // The container is handed the raw pointer and the test never deletes it. The chart, by
    // contrast, is a local and is unlinked by hand at the end.
    auto* pLegend = new CVizoChartLegendVisualObject;
    pLegend->SetRect(CVizoRect(0, 0, 200, 120));
    // This ID comes back in wParam of the notifications and tells the parent which legend sent
    // them.
    pLegend->SetID(7);
    host.GetVisualContainer()->Add(pLegend);
    pLegend->AddChart(&chart);

    struct Seen {
        UINT msg;
        WPARAM wParam;
        int area;
    };
    std::vector<Seen> seen;
    // The hook captures this by reference, so changing it later changes the reply without
    // installing a new hook.
    LRESULT answerDown = 0;
    // Installed before the first redraw, so the notification that the content was created is not
    // missed. Returning true marks a message as handled, and r is the answer its sender gets.
    ParentHook() = [&](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& r) {
        if (msg == 0) return false;
        if (msg == VIZOMSG_DOVO_ON_CHART_LEGEND_MOUSE_DOWN || msg == VIZOMSG_DOVO_ON_CHART_LEGEND_MOUSE_UP) {
            // For the two mouse messages lParam points to a hit info. Only the area is copied out,
            // so nothing recorded depends on that pointer after the call.
            seen.push_back({msg, wParam, reinterpret_cast<const VIZOChartLegendHitInfo*>(lParam)->m_nHitArea});
            r = msg == VIZOMSG_DOVO_ON_CHART_LEGEND_MOUSE_DOWN ? answerDown : 0;
            return true;
        }
        if (msg == VIZOMSG_DOVO_ON_CHART_LEGEND_CONTENT_CREATED) {
            EXPECT_EQ(reinterpret_cast<CVizoChartLegendVisualObject*>(lParam), pLegend);
            seen.push_back({msg, wParam, 0});
            return true;
        }
        if (msg == VIZOMSG_DOVO_ON_CHART_LEGEND_AFTER_DRAW) {
            seen.push_back({msg, wParam, 0});
            return true;
        }
        return false;
    };
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    auto count = [&](UINT msg) { return std::count_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.msg == msg; }); };
    // The content is built once, but the window may paint more than once, hence the exact count
    // here and the minimum below.
    EXPECT_EQ(count(VIZOMSG_DOVO_ON_CHART_LEGEND_CONTENT_CREATED), 1);
    ASSERT_GE(count(VIZOMSG_DOVO_ON_CHART_LEGEND_AFTER_DRAW), 1);
    const auto draw = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.msg == VIZOMSG_DOVO_ON_CHART_LEGEND_AFTER_DRAW; });
    EXPECT_EQ(LOWORD(draw->wParam), 7);

    const CVizoRect& r = pLegend->GetForwardButton().m_rect;
    ASSERT_FALSE(r.IsRectEmpty());
    const CVizoPoint pt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    answerDown = 1;
    // With the answer 1 the press ends at the parent: OnMouseDown returns FALSE and the offset
    // stays 0. The same press scrolls further down, once the answer is 0.
    EXPECT_FALSE(pLegend->OnMouseDown(0, pt));
    EXPECT_EQ(pLegend->GetScrollOffset(), 0) << "the parent handled the press";
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().msg, VIZOMSG_DOVO_ON_CHART_LEGEND_MOUSE_DOWN);
    EXPECT_EQ(seen.back().wParam, 7u);
    // The button lies over a row, so the area has both flags set.
    EXPECT_EQ(seen.back().area, ChartLegendHitScrollForward | ChartLegendHitCell);
    answerDown = 0;
    EXPECT_TRUE(pLegend->OnMouseDown(0, pt));
    EXPECT_LT(pLegend->GetScrollOffset(), 0);
    pLegend->OnMouseUp(0, pt);
    EXPECT_EQ(count(VIZOMSG_DOVO_ON_CHART_LEGEND_MOUSE_UP), 1);
    // The link is dropped while both ends exist, and pLegend is not used after the host is
    // destroyed.
    pLegend->RemoveChart(&chart);
    host.DestroyWindow();
}

TEST_F(ChartLegendHostTest, ToolkitHoldsTheChartStringsAndRotationCursor)
{
    const struct {
        UINT id;
        const wchar_t* text;
    } strings[] = {
        {IDS_VIZO_CHART_AXIS_NAME, L"Axis Name: %s"},
        {IDS_VIZO_CHART_AXIS_VALUE, L"Value: %s"},
        {IDS_VIZO_CHART_TOOLTIP_XY, L"X: %s\nY: %s"},
        {IDS_VIZO_CHART_TOOLTIP_XY_SIZE, L"X: %s\nY: %s\nSize: %s"},
        {IDS_VIZO_CHART_TOOLTIP_XYZ, L"X: %s\nY: %s\nZ: %s"},
    };
    // The strings come from the resource chain, as in the program.
    const AfxLoadStringHook pfnOld = AfxGetLoadStringHook();
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    CVizoLocalResource local;
    // The checks in this loop are EXPECTs, so a missing string does not end the test before the
    // old hook is put back.
    for (const auto& s : strings) {
        CString text;
        EXPECT_TRUE(text.LoadString(s.id)) << s.id;
        EXPECT_EQ(std::wstring(text.GetString()), std::wstring(s.text));
    }
    AfxSetLoadStringHook(pfnOld);
    VIZOChartStartUp();
    // Checked after VIZOChartStartUp, which has to have filled in the cursor by then.
    EXPECT_NE(VIZOGetGlobalData().m_hcurChart, nullptr);
}

// The candles show fewer records than they have: the wheel over them and
// the time axis' scroll bar bring the others into view, and back.
TEST_F(ChartLegendHostTest, CandlesReachEveryRecordByTheWheelAndTheScrollBar)
{
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(0, 0, 400, 300), Parent(), 5));
    auto* pChart = new CVizoChartVisualObject;
    pChart->SetRect(CVizoRect(0, 0, 400, 300));
    host.GetVisualContainer()->Add(pChart);
    ASSERT_NE(chart_scenes::FillCandles(*pChart), nullptr);
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    const CVizoChartAxis* pTime = pChart->GetChartAxis(2);
    // Records are numbered from 0, so the last one is the count less one.
    const double last = chart_scenes::kCandleRecords - 1;
    // More than five records must lie outside the view at first, or the scrolling below would
    // prove nothing.
    ASSERT_LT(pTime->GetMaxDisplayedValue(), last - 5) << "all records fit: nothing to scroll";
    ASSERT_FALSE(pTime->m_rectScrollBar.IsRectEmpty()) << "no scroll bar under the candles";
    // The width of the view, kept to tell scrolling from zooming: a scroll moves both ends alike,
    // a zoom changes their distance.
    const double shown = pTime->GetMaxDisplayedValue() - pTime->GetMinDisplayedValue();

    // The wheel over the candles, spun five notches at a time, up to the last record.
    const CVizoRect& plot = pChart->m_rectDiagramArea;
    // Wheel input is given in screen coordinates, so the middle of the plot is converted from the
    // host's client area.
    const POINT over = ToScreen(host.GetSafeHwnd(), static_cast<int>(plot.CenterPoint().x), static_cast<int>(plot.CenterPoint().y));
    for (int i = 0; i < 3; i++) {
        // One notch is 120, so each round sends 600, and three rounds make 15 notches.
        PlatformTestWheel(over.x, over.y, 5 * 120);
        PlatformPumpMessages();
    }
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    EXPECT_GE(pTime->GetMaxDisplayedValue(), last);
    EXPECT_NEAR(pTime->GetMaxDisplayedValue() - pTime->GetMinDisplayedValue(), shown, 1.0) << "scrolled, not zoomed";

    // A click at the scroll bar's start brings the first records back.
    const CVizoRect bar = pTime->m_rectScrollBar;
    // Two pixels in from the left edge keeps the click inside the bar. The bar's rectangle is a
    // copy, so the drag below can use it after the redraw.
    Click(host.GetSafeHwnd(), static_cast<int>(bar.left) + 2, static_cast<int>(bar.CenterPoint().y));
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    EXPECT_LE(pTime->GetMinDisplayedValue(), 0.0);

    // Dragging the thumb to the bar's end shows the last record again.
    const CVizoRect thumb = pTime->m_rectThumb;
    ASSERT_FALSE(thumb.IsRectEmpty());
    const int y = static_cast<int>(thumb.CenterPoint().y);
    Down(host.GetSafeHwnd(), static_cast<int>(thumb.CenterPoint().x), y);
    // The moves go on in steps of 20 until the next would pass the bar's end by more than 20. The
    // last one therefore lies beyond the end, wherever the thumb was when the drag began.
    for (int x = static_cast<int>(thumb.CenterPoint().x); x <= static_cast<int>(bar.right) + 20; x += 20) Move(host.GetSafeHwnd(), x, y);
    Up(host.GetSafeHwnd(), static_cast<int>(bar.right) + 20, y);
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    EXPECT_GE(pTime->GetMaxDisplayedValue(), last);
    host.DestroyWindow();
}
