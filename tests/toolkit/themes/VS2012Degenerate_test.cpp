// Every VS2012 drawing operation given an empty, inverted, one-pixel or
// 30,000-pixel rectangle: no crash, and nothing drawn outside it.
#include "ThemeFixture.h"
#include "VmVS2012Double.h"

#include "VizoPlannerView.h"
#include "VizoPopupWindow.h"
#include "VizoTabWnd.h"

#include <functional>
#include <string>

namespace vs2012degenerate_test {

// Runs a table of drawing operations against a table of awkward rectangles and counts the pixels
// that changed where nothing may be drawn. Each entry of ops wraps one drawing method behind the
// same DC-and-rectangle signature, so another operation needs just one more row. Every pairing
// gets a fresh 30 by 14 canvas, so a stray pixel belongs to exactly one operation and rectangle.
class VS2012DegenerateTest : public VizoThemeTest {
protected:
    CVsFamilySettingsGuard m_guard;
};

TEST_F(VS2012DegenerateTest, DegenerateRectanglesStayInside)
{
    CVs2012Double vm;
    CVizoPopupWindow popup;
    CVizoPopupWndButton button;
    button.m_bHighlighted = TRUE;
    CVizoPlannerViewSchedule schedule;
    CVizoPlannerViewMonth month;
    CVizoTabWnd tabs(0);
    // The tab operations are handed this window, so it gets one tab with a colour of its own,
    // which is also the active one.
    tabs.m_tabs.resize(1);
    tabs.m_tabs[0].m_clrTab = RGB(200, 40, 40);
    tabs.m_iActiveTab = 0;

    using Draw = std::function<void(CDC*, const CRect&)>;
    const std::pair<const char*, Draw> ops[] = {
        {"popup background", [&](CDC* dc, const CRect& r) { vm.OnFillPopupWindowBackground(dc, r); }},
        {"popup border", [&](CDC* dc, const CRect& r) { vm.OnDrawPopupWindowBorder(dc, r); }},
        {"popup caption", [&](CDC* dc, const CRect& r) { vm.OnFillPopupWindowCaption(dc, r, &popup); }},
        {"popup button", [&](CDC* dc, const CRect& r) { vm.OnFillPopupWindowButton(dc, r, &button); }},
        {"planner caption", [&](CDC* dc, const CRect& r) { vm.OnDrawPlannerCaption(dc, &month, r, TRUE, FALSE, FALSE); }},
        {"time mark", [&](CDC* dc, const CRect& r) { vm.OnDrawPlannerTimeBarLine(dc, &schedule, r); }},
        {"all-day area", [&](CDC* dc, const CRect& r) { vm.OnFillPlannerAllDayArea(dc, &month, r); }},
        {"bookmark", [&](CDC* dc, const CRect& r) { vm.OnDrawPlannerRoundFrame(dc, r, nullptr); }},
        {"tab", [&](CDC* dc, const CRect& r) { vm.OnDrawTab(dc, r, 0, TRUE, &tabs); }},
        {"coloured tab", [&](CDC* dc, const CRect& r) { vm.OnFillColoredTab(dc, &tabs, 1, r, 0, FALSE, FALSE); }},
        {"tab-control tab", [&](CDC* dc, const CRect& r) { vm.OnDrawTabCtrlTab(dc, nullptr, r, 0, TRUE, FALSE, FALSE, TRUE); }},
        {"slider channel", [&](CDC* dc, const CRect& r) { vm.OnDrawSliderChannel(dc, nullptr, FALSE, r, FALSE); }},
        {"progress fill", [&](CDC* dc, const CRect& r) { vm.OnFillRibbonBackstageLeftPane(dc, r); }},
    };
    // The last rectangle covers every canvas column but only rows 3 to 8, so a stray pixel can
    // show only above or below it.
    const CRect rects[] = {CRect(10, 10, 10, 10), CRect(20, 20, 5, 5), CRect(12, 6, 13, 7), CRect(-15000, 3, 15000, 9)};
    for (const auto& op : ops) {
        for (const CRect& rect : rects) {
            CVmCanvas canvas(30, 14);
            op.second(canvas.DC(), rect);
            CRect allowed = rect;
            if (op.first == std::string("tab"))
                allowed.bottom++; // the active tab joins its content, one row below
            // IntersectRect gives an empty result for an empty or inverted rectangle, and PtInRect
            // is false for every point of an empty one. In the first two cases a single changed
            // pixel therefore fails, even for the tab: its extra row leaves CRect(10, 10, 10, 11)
            // with no width.
            CRect inside;
            inside.IntersectRect(allowed, CRect(0, 0, 30, 14));
            int outside = 0;
            for (int y = 0; y < 14; y++)
                for (int x = 0; x < 30; x++)
                    outside += !inside.PtInRect(CPoint(x, y)) && canvas.At(x, y) != kBack;
            EXPECT_EQ(outside, 0) << op.first << " in " << rect.left << "," << rect.top << "," << rect.right << ","
                                  << rect.bottom;
        }
    }
}

} // namespace vs2012degenerate_test
