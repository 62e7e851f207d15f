// The legend in a host window: the four messages reach the host's parent,
// and a parent that handles a mouse-down stops the legend's own scrolling.
// Also the toolkit resources the charts load.
#include "../controls/gallery/RangeControlsFixture.h"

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

class ChartLegendHostTest : public RangeControlsTest {
protected:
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
    for (int i = 0; i < 8; i++) {
        CVizoChartSeries* pSeries = chart.GetSeries(i, TRUE);
        pSeries->SetName(L"Series name");
        pSeries->AddDataPointY(i);
    }
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(0, 0, 200, 120), Parent(), 5));
    auto* pLegend = new CVizoChartLegendVisualObject;
    pLegend->SetRect(CVizoRect(0, 0, 200, 120));
    pLegend->SetID(7);
    host.GetVisualContainer()->Add(pLegend);
    pLegend->AddChart(&chart);

    struct Seen {
        UINT msg;
        WPARAM wParam;
        int area;
    };
    std::vector<Seen> seen;
    LRESULT answerDown = 0;
    ParentHook() = [&](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& r) {
        if (msg == 0) return false;
        if (msg == VIZOMSG_DOVO_ON_CHART_LEGEND_MOUSE_DOWN || msg == VIZOMSG_DOVO_ON_CHART_LEGEND_MOUSE_UP) {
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
    EXPECT_EQ(count(VIZOMSG_DOVO_ON_CHART_LEGEND_CONTENT_CREATED), 1);
    ASSERT_GE(count(VIZOMSG_DOVO_ON_CHART_LEGEND_AFTER_DRAW), 1);
    const auto draw = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.msg == VIZOMSG_DOVO_ON_CHART_LEGEND_AFTER_DRAW; });
    EXPECT_EQ(LOWORD(draw->wParam), 7);

    const CVizoRect& r = pLegend->GetForwardButton().m_rect;
    ASSERT_FALSE(r.IsRectEmpty());
    const CVizoPoint pt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    answerDown = 1;
    EXPECT_FALSE(pLegend->OnMouseDown(0, pt));
    EXPECT_EQ(pLegend->GetScrollOffset(), 0) << "the parent handled the press";
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().msg, VIZOMSG_DOVO_ON_CHART_LEGEND_MOUSE_DOWN);
    EXPECT_EQ(seen.back().wParam, 7u);
    EXPECT_EQ(seen.back().area, ChartLegendHitScrollForward | ChartLegendHitCell);
    answerDown = 0;
    EXPECT_TRUE(pLegend->OnMouseDown(0, pt));
    EXPECT_LT(pLegend->GetScrollOffset(), 0);
    pLegend->OnMouseUp(0, pt);
    EXPECT_EQ(count(VIZOMSG_DOVO_ON_CHART_LEGEND_MOUSE_UP), 1);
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
    for (const auto& s : strings) {
        CString text;
        EXPECT_TRUE(text.LoadString(s.id)) << s.id;
        EXPECT_EQ(std::wstring(text.GetString()), std::wstring(s.text));
    }
    AfxSetLoadStringHook(pfnOld);
    VIZOChartStartUp();
    EXPECT_NE(VIZOGetGlobalData().m_hcurChart, nullptr);
}
