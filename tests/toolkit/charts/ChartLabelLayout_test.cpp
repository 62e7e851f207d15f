// Data label placement: the label space must choose exactly the places the
// plain search chose (every candidate checked against the rectangles in its
// 64-pixel cells), kept here as the reference, on random scenes and on a
// table of laid-out charts.
#include <gtest/gtest.h>

#include "RecordingGraphicsManager.h"

#include "VizoBaseChartImpl.h"
#include "VizoChartDataPoint.h"
#include "VizoChartLabelSpace.h"
#include "VizoChartLongSeries.h"
#include "VizoChartPyramidSeries.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <unordered_map>
#include <vector>

namespace chart_label_layout {

using vizo_chart_labels::IRect;
using vizo_chart_labels::LabelPlace;
using vizo_chart_labels::LabelSearch;
using vizo_chart_labels::Trunc;

// The reference: every candidate in order, each against the cells it covers.
class CellScan {
public:
    // Lists the rectangle under each 64-pixel cell from its first edge to its last, both included:
    // {60, 10, 70, 20} goes into cells (0, 0) and (1, 0). One turned inside out over a cell edge
    // has x1 < x0 or y1 < y0, so the loops enter it in no cell, yet it stays in m_rects.
    void Add(const IRect& r)
    {
        const int id = static_cast<int>(m_rects.size());
        m_rects.push_back(r);
        const long x0 = Cell(r.l), x1 = Cell(r.r), y0 = Cell(r.t), y1 = Cell(r.b);
        // Rectangles over more than 1024 cells go to a list that each query walks, instead of
        // filling the map. One 80000 wide and 6 high covers at least 1250 cells and ends up there.
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > 1024) {
            m_big.push_back(id);
            return;
        }
        for (long x = x0; x <= x1; x++)
            for (long y = y0; y <= y1; y++) m_cells[Key(x, y)].push_back(id);
    }
    // A rectangle blocks the candidate only if it overlaps both the candidate and the search zone;
    // one that meets the label outside the zone is ignored.
    bool Hits(const IRect& candidate, const IRect& zone) const
    {
        // The comparisons are strict, so rectangles that only share an edge do not meet. An
        // inside-out rectangle can still meet one that reaches past both of its edges.
        auto meets = [](const IRect& a, const IRect& b) { return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b; };
        auto hit = [&](int id) { return meets(m_rects[id], candidate) && meets(m_rects[id], zone); };
        for (int id : m_big)
            if (hit(id)) return true;
        const long x0 = Cell(candidate.l), x1 = Cell(candidate.r), y0 = Cell(candidate.t), y1 = Cell(candidate.b);
        // Past 4096 cells every stored rectangle is tested, including those that are in no cell.
        // This changes answers as well as speed, so the label space has to follow the same limit.
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > 4096) {
            for (int id = 0; id < static_cast<int>(m_rects.size()); id++)
                if (hit(id)) return true;
            return false;
        }
        // A rectangle listed in several of these cells may be tested more than once; only whether
        // one hits matters, so the repeats change nothing.
        for (long x = x0; x <= x1; x++)
            for (long y = y0; y <= y1; y++) {
                const auto it = m_cells.find(Key(x, y));
                if (it == m_cells.end()) continue;
                for (int id : it->second)
                    if (hit(id)) return true;
            }
        return false;
    }
    // Distance is the outer loop and angle the inner one, and the first free place wins: a label
    // turns through all its angles before it moves further out. With d0 = 20, dmax = 60, a0 = 45
    // and range = 360 the steps are 4 and 18, giving 11 distances of 21 angles each, the last
    // angle being 405. If dmax is below d0 nothing is tried and nothing is found.
    LabelPlace Find(const LabelSearch& s) const
    {
        // A span below 10 would give a step of 0, so the whole span is the step: from 5 to 12 only
        // 5 and 12 are tried.
        const long dstep = (s.dmax - s.d0) / 10 != 0 ? (s.dmax - s.d0) / 10 : s.dmax - s.d0;
        const int range = std::clamp(s.range, 0, 360);
        // The same fallback for angles: range 19 tries a0 and a0 + 19, while range 39 has step 1
        // and tries 40 angles.
        const int astep = range / 20 != 0 ? range / 20 : range;
        for (long d = s.d0; d <= s.dmax; d += dstep) {
            for (int a = s.a0; a <= s.a0 + range; a += astep) {
                const IRect r = Candidate(s.x, s.y, s.w, s.h, a, static_cast<double>(d), s.side);
                if (!Hits(r, s.zone)) return {true, d, a, r};
                // A zero step means there is a single angle to try; without the break the loop
                // would never end.
                if (astep == 0) break;
            }
            if (dstep == 0) break;
        }
        return {};
    }

private:
    // Side labels keep their height and move left for angles up to 0, right for the others.
    // Otherwise angle 0 points up and 90 to the right, and the label is pushed out by half its
    // size in that direction. A 20 by 12 label for the point (64, 70) at distance 0 and angle 0
    // starts as {54, 64, 74, 76} and ends as {54, 58, 74, 70}.
    static IRect Candidate(double cx, double cy, double w, double h, int angle, double d, bool bSide)
    {
        if (bSide) {
            cx = angle <= 0 ? cx - d : cx + d;
            return {Trunc(cx - w / 2), Trunc(cy - h / 2), Trunc(cx + w / 2), Trunc(cy + h / 2)};
        }
        const double a = angle * std::numbers::pi / 180;
        cx += d * std::sin(a);
        cy -= d * std::cos(a);
        IRect r{Trunc(cx - w / 2), Trunc(cy - h / 2), Trunc(cx + w / 2), Trunc(cy + h / 2)};
        // The shift is truncated apart from the corners. Adding first and truncating once could
        // move an edge by a pixel, and the tests compare rectangles exactly.
        const long sx = Trunc(w / 2 * std::sin(a)), sy = Trunc(-(h / 2) * std::cos(a));
        return {r.l + sx, r.t + sy, r.r + sx, r.b + sy};
    }
    // Rounds down for negative values too: -1 and -64 are in cell -1 and -65 in cell -2. Plain
    // division would put -1 into cell 0.
    static long Cell(long v) { return v >= 0 ? v / 64 : (v - 63) / 64; }
    // The cast to unsigned keeps a negative y from spreading its sign bits over the half that
    // holds x.
    static long long Key(long x, long y) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned int>(y); }
    // In order of adding; the position is the id that m_big and m_cells store, so nothing may be
    // removed or reordered.
    std::vector<IRect> m_rects;
    std::vector<int> m_big;
    std::unordered_map<long long, std::vector<int>> m_cells;
};

// The table below fills the fields by position, so a new field must go in at the same place in
// each row.
struct LabelScene {
    const char* name;
    unsigned seed;
    int width, height; // where points and markers fall
    int markers, labels;
    int maxLabelWidth;
    long maxDistance;
    int percent; // dmax as a share of d0, as the chart's search distance
    // Each label draws one of these at random as its angle range.
    std::vector<int> ranges;
    bool side;
    double odd; // share of odd rectangles: inside out, huge, far off
    int window; // per cent of the area the space's grid covers; the rest lies outside it
};

} // namespace chart_label_layout

TEST(ChartLabelSpace, ChoosesThePlacesOfTheCellScan)
{
    using namespace chart_label_layout;
    const LabelScene scenes[] = {
        {"dense", 1, 300, 200, 400, 400, 60, 20, 300, {360}, false, 0, 100},
        {"crowded small labels", 2, 120, 80, 300, 300, 20, 8, 300, {360, 39}, false, 0, 100},
        {"open", 3, 2000, 1500, 50, 100, 60, 15, 300, {360}, false, 0, 100},
        {"angles only", 4, 300, 200, 200, 200, 50, 15, 100, {360, 90, 19, 1}, false, 0, 100},
        {"distances only", 5, 300, 200, 200, 200, 50, 30, 1000, {0}, false, 0, 100},
        {"short distances", 6, 200, 150, 200, 200, 40, 12, 250, {360, 7}, false, 0, 40},
        {"side labels", 7, 300, 200, 150, 150, 80, 40, 300, {0}, true, 0, 100},
        {"odd rectangles", 8, 300, 200, 300, 300, 60, 20, 300, {360, -5, 400}, false, 0.15, 100},
        {"odd rectangles past the window", 10, 300, 200, 300, 300, 60, 20, 300, {360, 39}, false, 0.15, 30},
        {"odd side labels", 9, 300, 200, 200, 200, 60, 20, 300, {0}, true, 0.15, 50},
    };
    for (const LabelScene& sc : scenes) {
        SCOPED_TRACE(sc.name);
        // A fresh generator for each scene, so adding or reordering scenes leaves the others
        // unchanged. Within a scene the order of the draws matters: one more call shifts all that
        // follow.
        std::mt19937 rng(sc.seed);
        auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        auto odd = [&] { return uni(0, 1) < sc.odd; };
        // With a window of 30 per cent a 300 by 200 scene gives {0, 0, 90, 60}, inflated to {-64,
        // -64, 154, 124}; markers and labels further out then test the space beyond its grid.
        vizo_chart_labels::CLabelSpace space(IRect{0, 0, sc.width * sc.window / 100, sc.height * sc.window / 100}.Inflated(64, 64));
        CellScan ref;
        auto add = [&](const IRect& r) {
            space.Add(r);
            ref.Add(r);
        };
        for (int i = 0; i < sc.markers; i++) {
            const long x = Trunc(uni(0, sc.width)), y = Trunc(uni(0, sc.height)), m = 4 + pick(6);
            IRect r{x - m, y - m, x + m, y + m};
            if (odd()) {
                switch (pick(4)) {
                case 0: r = {x + 70, y + 70, x - 70, y - 70}; break; // inside out over whole cells: in no cell
                case 1: r = {x + 3, y + 3, x - 3, y - 3}; break;     // inside out within a cell
                case 2: r = {x - 40000, y - 3, x + 40000, y + 3}; break;
                default: r = {x - 3000000, y - 3000000, x - 2990000, y - 2990000}; break;
                }
            }
            add(r);
        }
        int found = 0, moved = 0;
        for (int i = 0; i < sc.labels; i++) {
            LabelSearch s;
            s.x = uni(0, sc.width);
            s.y = uni(0, sc.height);
            // Whole characters of 7 pixels: a maximum of 60 gives widths from 7 to 56.
            s.w = 7 * (1 + pick(sc.maxLabelWidth / 7));
            s.h = 12;
            s.d0 = 1 + pick(static_cast<int>(sc.maxDistance));
            // Multiplied before dividing, so small distances keep their share: 3 at 250 per cent
            // gives 7. At 100 per cent dmax equals d0 and only the angle can change.
            s.dmax = s.d0 * sc.percent / 100;
            // About a quarter of the labels start between -89 and 0, the rest at 45. For side
            // labels this picks the left or the right side.
            s.a0 = pick(4) == 0 ? -pick(90) : 45;
            s.range = sc.ranges[pick(static_cast<int>(sc.ranges.size()))];
            s.side = sc.side;
            if (odd()) {
                switch (pick(5)) {
                case 0: s.w = 2e6; break; // a candidate over more cells than the cells are searched for
                // Both become negative with dmax the smaller, as -5 and -15, so the search has no
                // distance to try and must report no place.
                case 1: s.d0 = -s.d0; s.dmax = s.d0 * 3; break;
                case 2: s.d0 = 0; s.dmax = 0; break;
                case 3: s.x = 5e9; break;
                default: s.a0 = 1000000000; break;
                }
            }
            // The zone reaches three times dmax plus half the label to each side. For a wide label
            // close to its point that is less than the label itself covers: with w = 42 and dmax =
            // 3 it ends 30 pixels out, while a label at 90 degrees reaches 45.
            s.zone = IRect{Trunc(s.x), Trunc(s.y), Trunc(s.x), Trunc(s.y)}.Inflated(Trunc(3.0 * s.dmax + s.w / 2), Trunc(3.0 * s.dmax + s.h / 2));
            const LabelPlace want = ref.Find(s);
            const LabelPlace got = space.Find(s);
            // Fatal on purpose: each placed label becomes an obstacle for the next, so after one
            // difference the later comparisons would mean nothing.
            ASSERT_EQ(got.found, want.found) << "label " << i;
            if (!want.found) continue;
            ASSERT_EQ(got.d, want.d) << "label " << i;
            ASSERT_EQ(got.a, want.a) << "label " << i;
            ASSERT_EQ(got.rect, want.rect) << "label " << i;
            found++;
            if (want.d != s.d0 || want.a != s.a0) moved++;
            // Goes into both searches with a margin of 4 pixels, which keeps later labels from
            // crowding this one.
            add(want.rect.Inflated(4, 4));
        }
        // The scene must make the search work: labels moved and labels with no room.
        if (sc.labels >= 200 && !sc.side) {
            EXPECT_GT(moved, 10);
            EXPECT_LT(found, sc.labels);
        }
    }
}

namespace chart_label_layout {

// Texts 7 pixels a character wide and 12 high.
struct LabelGM : CRecordingGraphicsManager {
    // Sizes come from the character count alone, so the layout does not depend on installed fonts;
    // an empty text has no size.
    CVizoSize GetTextSize(const CString& s, const CVizoTextFormat&, double, BOOL) override
    {
        return s.IsEmpty() ? CVizoSize() : CVizoSize(7.0 * s.GetLength(), 12);
    }
};

// In these categories a point also blocks the rectangle of its body, and its own label is left out
// of the search.
BOOL IsBarLikeCategory(int nCategory)
{
    return nCategory == ChartCategoryColumn || nCategory == ChartCategoryBar || nCategory == ChartCategoryBoxPlot ||
           nCategory == ChartCategoryBarReversed;
}

// The chart's layout as it was, on the reference search.
void CellScanLayout(CVizoChartVisualObject& chart, CVizoGraphicsManager* pGM)
{
    std::vector<CVizoChartSeries*> series;
    for (int i = 0; i < chart.GetSeriesCount(TRUE); i++) {
        CVizoChartSeries* pSeries = chart.GetSeriesAt(i);
        if (pSeries == nullptr || !pSeries->IsVisible()) continue;
        if (dynamic_cast<CVizoChartLongSeries*>(pSeries) != nullptr) continue;
        series.push_back(pSeries);
    }
    // Recomputes the point's label rectangle from the angle and distance stored in the point, so
    // it has to run again whenever these change.
    auto place = [&](CVizoChartSeries* pSeries, CVizoChartDataPoint* pPoint, int nIndex) {
        if (CVizoBaseChartImpl* pImpl = pSeries->GetRenderer()) pImpl->CalcDataLabelRect(pGM, pPoint, chart.m_rectPlotArea, pSeries, nIndex);
    };
    CellScan occupied;
    // The first pass enters the markers and bars of all series, the second places labels. In a
    // single pass the labels of the first series could land on markers of a later one.
    for (int pass = 0; pass < 2; pass++) {
        for (CVizoChartSeries* pSeries : series) {
            const int nCategory = pSeries->GetChartCategory();
            const bool bBar = IsBarLikeCategory(nCategory);
            if (pass == 1 && bBar) continue;
            const bool bSide = nCategory == ChartCategoryPyramid || nCategory == ChartCategoryFunnel;
            const bool bAngleSearch = chart.m_bAvoidLabelOverlap && !bSide;
            // The visible range may reach past the data, so it is cut to the points that exist.
            const int last = std::min(pSeries->GetLastVisibleIndex(), pSeries->GetDataPointCount() - 1);
            for (int j = std::max(0, pSeries->GetFirstVisibleIndex()); j <= last; j++) {
                auto* pPoint = const_cast<CVizoChartDataPoint*>(pSeries->GetDataPointAt(j));
                if (pPoint == nullptr || pPoint->m_arScreenPoints.empty()) continue;
                const CVizoPoint pt = pPoint->m_arScreenPoints[0];
                if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) continue;
                const VIZOChartFormatSeries* pFormat = pSeries->GetDataPointFormatEx(j, TRUE);
                if (pFormat == nullptr) continue;
                if (pass == 0) {
                    const VIZOChartFormatMarker& marker = pFormat->m_markerFormat;
                    const CVizoBaseChartImpl* pImpl = pSeries->GetRenderer();
                    // The renderer is asked first because a marker's size can differ from the
                    // format's, as with bubbles.
                    const double half = (pImpl != nullptr ? pImpl->GetMarkerSize(*pFormat, pSeries, j) : marker.m_nSize) / 2.0;
                    // A negative scale ratio makes these negative and turns the rectangle inside
                    // out: half a size of 4 at ratio -30 gives -120 + 4 = -116.
                    const long mx = Trunc(half * marker.m_sizeScaleRatio.cx) + 4, my = Trunc(half * marker.m_sizeScaleRatio.cy) + 4;
                    occupied.Add({Trunc(pt.x) - mx, Trunc(pt.y) - my, Trunc(pt.x) + mx, Trunc(pt.y) + my});
                    if (bBar) {
                        CVizoRect b = pPoint->m_rectBounds;
                        b.Normalize();
                        occupied.Add(IRect{Trunc(b.left), Trunc(b.top), Trunc(b.right), Trunc(b.bottom)}.Inflated(4, 4));
                    }
                    continue;
                }
                const VIZOChartDataLabelSettings& options = pFormat->m_dataLabelFormat.m_settings;
                if (!options.m_bShow) continue;
                // Clears what an earlier layout left in the point, so that the first placement
                // below measures the label from its settings. Only the width and height of that
                // rectangle enter the search.
                pPoint->m_dblDataLabelDistance = DBL_MAX;
                pPoint->m_nDataLabelAngle = -1;
                pPoint->m_bDataLabelVisible = TRUE;
                place(pSeries, pPoint, j);
                CVizoRect cur = pPoint->m_rectDataLabel;
                cur.Normalize();
                LabelSearch s;
                s.x = pt.x;
                s.y = pt.y;
                s.w = cur.Width();
                s.h = cur.Height();
                s.a0 = static_cast<int>(Trunc(options.m_dblAngle));
                s.d0 = Trunc(pSeries->GetDataLabelDistance(j));
                // With flexible distances a d0 of 20 and a setting of 300 search up to 60. The
                // lower clamp of 100 keeps dmax from falling below a positive d0; without
                // flexibility there is one distance.
                s.dmax = chart.m_bFlexibleLabelDistance ? s.d0 * std::clamp(chart.m_nLabelSearchDistance, 100, 1000) / 100 : s.d0;
                s.range = bAngleSearch ? std::clamp(chart.m_nLabelSearchAngle, 0, 360) : 0;
                s.side = bSide;
                s.zone = IRect{Trunc(pt.x), Trunc(pt.y), Trunc(pt.x), Trunc(pt.y)}.Inflated(Trunc(3.0 * s.dmax + s.w / 2),
                                                                                          Trunc(3.0 * s.dmax + s.h / 2));
                const LabelPlace at = occupied.Find(s);
                if (at.found) {
                    occupied.Add(at.rect.Inflated(4, 4));
                    // The search may run past a full turn: from 45 it ends at 405, which is stored
                    // as 45.
                    if (bAngleSearch) pPoint->m_nDataLabelAngle = at.a % 360;
                    if (chart.m_bFlexibleLabelDistance) {
                        // The found distance is in scaled pixels and is stored without the label's
                        // scale: 30 at a scale of 1.5 is kept as 20. A scale of 0 or less is not
                        // divided by.
                        const double k = std::max(options.m_sizeScaleRatio.cx, options.m_sizeScaleRatio.cy);
                        pPoint->m_dblDataLabelDistance = k > 0 ? at.d / k : static_cast<double>(at.d);
                    }
                    place(pSeries, pPoint, j);
                } else {
                    // A label with no room is hidden and not added to the occupied rectangles, so
                    // it takes no space from later ones.
                    pPoint->m_bDataLabelVisible = FALSE;
                    if (bAngleSearch) pPoint->m_nDataLabelAngle = -1;
                    pPoint->m_rectDataLabel = CVizoRect();
                    pPoint->m_dblDataLabelDistance = DBL_MAX;
                }
            }
        }
    }
}

// Holds the four fields the layout writes to a point. The doubles are compared exactly, so both
// layouts must reach the same bits and not merely close values.
struct Placed {
    BOOL visible;
    int angle;
    double distance;
    CVizoRect rect;
    bool operator==(const Placed&) const = default;
};

// Copies the values out in series and then point order, so two lists taken from the same chart can
// be compared index by index.
std::vector<Placed> Labels(CVizoChartVisualObject& chart)
{
    std::vector<Placed> out;
    for (int s = 0; s < chart.GetSeriesCount(TRUE); s++)
        if (const CVizoChartSeries* p = chart.GetSeriesAt(s))
            for (int i = 0; i < p->GetDataPointCount(); i++)
                if (const CVizoChartDataPoint* pt = p->GetDataPointAt(i))
                    out.push_back({pt->m_bDataLabelVisible, pt->m_nDataLabelAngle, pt->m_dblDataLabelDistance, pt->m_rectDataLabel});
    return out;
}

struct ChartCase {
    const char* name;
    int category;
    int series, points;
    int width, height;
    // Runs once the series and points exist and before the first drawing, since several of these
    // change a series by index; null keeps the defaults.
    std::function<void(CVizoChartVisualObject&)> tune;
};

} // namespace chart_label_layout

TEST(ChartLayout, DataLabelsStandWhereTheCellScanPutThem)
{
    using namespace chart_label_layout;
    const ChartCase cases[] = {
        {"dense lines", ChartCategoryLine, 3, 120, 640, 480, nullptr},
        {"dense lines, small", ChartCategoryLine, 3, 60, 220, 120, nullptr},
        {"columns under a line", ChartCategoryColumn, 2, 40, 500, 300,
         [](CVizoChartVisualObject& c) { c.GetSeriesAt(1)->SetChartType(ChartCategoryLine, 1); }},
        {"areas", ChartCategoryArea, 2, 50, 400, 300, nullptr},
        {"bubbles", ChartCategoryBubble, 2, 30, 400, 300, nullptr},
        {"angles only", ChartCategoryLine, 3, 80, 400, 300, [](CVizoChartVisualObject& c) { c.m_bFlexibleLabelDistance = FALSE; }},
        {"distances only", ChartCategoryLine, 3, 80, 400, 300, [](CVizoChartVisualObject& c) { c.m_bAvoidLabelOverlap = FALSE; }},
        {"forty angles a distance", ChartCategoryLine, 3, 80, 400, 300, [](CVizoChartVisualObject& c) { c.m_nLabelSearchAngle = 39; }},
        {"far search", ChartCategoryLine, 2, 80, 400, 300, [](CVizoChartVisualObject& c) { c.m_nLabelSearchDistance = 1000; }},
        {"big and inside-out markers", ChartCategoryLine, 2, 60, 400, 300,
         [](CVizoChartVisualObject& c) {
             c.GetSeriesAt(0)->GetSeriesFormat().m_markerFormat.m_nSize = 40;
             c.GetSeriesAt(1)->GetSeriesFormat().m_markerFormat.m_sizeScaleRatio = CVizoSize(-30, -30);
         }},
        {"funnel labels at the side", ChartCategoryFunnel, 1, 12, 400, 300,
         [](CVizoChartVisualObject& c) {
             if (auto* p = dynamic_cast<CVizoChartPyramidSeries*>(c.GetSeriesAt(0))) p->m_bLabelsAligned = FALSE;
         }},
        {"pyramid labels at the side", ChartCategoryPyramid, 1, 20, 300, 200,
         [](CVizoChartVisualObject& c) {
             if (auto* p = dynamic_cast<CVizoChartPyramidSeries*>(c.GetSeriesAt(0))) p->m_bLabelsAligned = FALSE;
         }},
    };
    // Summed over all the cases, so a single case may move or hide none.
    int moved = 0, hidden = 0;
    for (const ChartCase& k : cases) {
        SCOPED_TRACE(k.name);
        CVizoChartVisualObject chart;
        chart.SetRect(CVizoRect(0, 0, k.width, k.height));
        chart.SetChartType(k.category, 1, FALSE);
        for (int s = 0; s < k.series; s++) {
            CVizoChartSeries* p = chart.GetSeries(s, TRUE);
            ASSERT_NE(p, nullptr);
            for (int i = 0; i < k.points; i++) {
                const double y = 50 + 40 * std::sin(i * 0.7 + s) + (i * 13 + s * 7) % 11;
                if (k.category == ChartCategoryBubble)
                    p->AddDataPointYXY1(y, i, 1 + i % 5);
                else
                    p->AddDataPointY(y);
            }
            p->GetSeriesFormat().m_dataLabelFormat.m_settings.m_bShow = TRUE;
        }
        if (k.tune) k.tune(chart);
        LabelGM gm;
        chart.OnDraw(&gm, CVizoRect(), 1);
        // Both from the same screen points (a bubble's move once drawn).
        chart.LayoutDataLabels(&gm);
        // Must be copied before the next call, which overwrites the same fields in the same
        // points.
        const std::vector<Placed> now = Labels(chart);
        CellScanLayout(chart, &gm);
        const std::vector<Placed> before = Labels(chart);
        ASSERT_EQ(now.size(), before.size());
        for (size_t i = 0; i < now.size(); i++) {
            EXPECT_EQ(now[i], before[i]) << "point " << i << ": " << now[i].rect.left << "," << now[i].rect.top << " angle " << now[i].angle
                                         << " against " << before[i].rect.left << "," << before[i].rect.top << " angle " << before[i].angle;
            // 45 counts as the unmoved angle and -1 as no angle chosen, so a label that only
            // changed its distance is not counted as moved.
            if (!before[i].visible) hidden++;
            else if (before[i].angle != -1 && before[i].angle != 45) moved++;
        }
    }
    // The table must make labels move and hide, or it compares nothing.
    EXPECT_GT(moved, 50);
    EXPECT_GT(hidden, 50);
}

TEST(ChartLabelSpace, AnInsideOutRectangleOverACellEdgeCountsOnlyForPlacesOverManyCells)
{
    using namespace chart_label_layout;
    // Turned inside out across the edge at 64: no 64-pixel cell holds it.
    const IRect insideOut{67, 67, 61, 61};
    // 67 is in cell 1 and 61 in cell 0, so the loops that enter cells run from 1 to 0 and do
    // nothing.
    vizo_chart_labels::CLabelSpace space(IRect{0, 0, 300, 200});
    CellScan ref;
    space.Add(insideOut);
    ref.Add(insideOut);
    auto search = [](double w) {
        LabelSearch s;
        // At angle 0 a label stands half its height above the point: over 58..70.
        s.x = 64;
        s.y = 70;
        s.w = w;
        s.h = 12;
        // Far larger than both labels, so that the zone excludes nothing and only the cell rule
        // decides.
        s.zone = IRect{-100000000, -1000, 100000000, 1000};
        return s;
    };
    // A label as wide as millions of pixels is checked against every rectangle.
    const LabelSearch wide = search(2e6);
    // 2e6 pixels are about 31250 cells across and two down, over the limit of 4096, so all
    // rectangles are tested. The label spans 58 to 70, past both 61 and 67, and therefore hits.
    EXPECT_FALSE(ref.Find(wide).found);
    EXPECT_FALSE(space.Find(wide).found);
    // An ordinary one there only against the rectangles in its cells: it fits.
    const LabelSearch small = search(20);
    // This label is {54, 58, 74, 70} and covers four cells, none of which lists the rectangle,
    // although the two would meet if compared.
    ASSERT_TRUE(ref.Find(small).found);
    const LabelPlace got = space.Find(small);
    EXPECT_TRUE(got.found);
    EXPECT_EQ(got.rect, ref.Find(small).rect);
}

// A bubble's marker is as large as its bubble. Its renderer writes that size
// into the point's format while drawing, and a format is mostly the series'
// own, shared by every bubble: the layout read the size the last bubble of
// the previous paint left there, so labels moved between the first paint
// and the next.
TEST(ChartLayout, BubbleLabelsAvoidEachBubbleFromTheFirstPaintOn)
{
    using namespace chart_label_layout;
    CVizoChartVisualObject chart;
    chart.SetRect(CVizoRect(0, 0, 400, 300));
    chart.SetChartType(ChartCategoryBubble, 1, FALSE);
    CVizoChartSeries* p = chart.GetSeries(0, TRUE);
    ASSERT_NE(p, nullptr);
    // The sizes run through all of 1 to 9 since 7 and 9 share no factor: 1, 8, 6, 4 and so on.
    // Neighbouring bubbles differ, so a size taken from the wrong bubble shows up in the labels.
    for (int i = 0; i < 60; i++)
        p->AddDataPointYXY1(50 + 40 * std::sin(i * 0.7) + (i * 13) % 11, i, 1 + (i * 7) % 9);
    p->GetSeriesFormat().m_dataLabelFormat.m_settings.m_bShow = TRUE;
    LabelGM gm;
    chart.OnDraw(&gm, CVizoRect(), 1);
    const std::vector<Placed> first = Labels(chart);
    // Lays out again with the same data, after the paint has left its sizes in the shared format;
    // the labels must not move.
    chart.LayoutDataLabels(&gm);
    const std::vector<Placed> again = Labels(chart);
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); i++)
        EXPECT_EQ(first[i], again[i]) << "point " << i;
}
