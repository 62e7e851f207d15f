// Data label placement: each shown label takes the first angle and distance
// around its point where it covers no marker, bar or label placed before it.

#include "VizoBaseChartImpl.h"
#include "VizoChartDataPoint.h"
#include "VizoChartLabelSpace.h"
#include "VizoChartLongSeries.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoChartPyramidSeries.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

// Moves the data labels of a 2D chart apart. LayoutDataLabels collects the visible series that
// qualify, marks their markers and bars as occupied space, and then searches a free place for each
// shown label, which becomes occupied in its turn. Earlier series and points therefore get the
// better places. The outcome is stored in the data points as angle, distance, visibility and
// rectangle, and the series' renderer turns angle and distance into the rectangle. Screen points
// and bar bounds must be up to date before the call.
BOOL IsBarLike(int nCategory)
{
    return nCategory == ChartCategoryColumn || nCategory == ChartCategoryBar || nCategory == ChartCategoryBoxPlot ||
           nCategory == ChartCategoryBarReversed;
}

// One visible series of these categories ends the layout for the whole chart, including the labels
// of other series.
BOOL IsRound(int nCategory)
{
    return nCategory == ChartCategoryPie || nCategory == ChartCategoryPie3D || nCategory == ChartCategoryDoughnut ||
           nCategory == ChartCategoryDoughnut3D || nCategory == ChartCategoryTorus3D || nCategory == ChartCategoryDoughnutNested;
}

// Labels of these categories keep their angle; only their distance may be searched.
BOOL IsSideMode(int nCategory)
{
    return nCategory == ChartCategoryPyramid || nCategory == ChartCategoryFunnel;
}

using vizo_chart_labels::IRect;
using vizo_chart_labels::Trunc;

IRect ToIRect(const CVizoRect& r)
{
    return {Trunc(r.left), Trunc(r.top), Trunc(r.right), Trunc(r.bottom)};
}

} // namespace

void CVizoChartVisualObject::LayoutDataLabels(CVizoGraphicsManager* pGM)
{
    if (Is3D()) return;
    std::vector<CVizoChartSeries*> series;
    BOOL bAllBars = TRUE;
    const int count = GetSeriesCount(TRUE);
    for (int i = 0; i < count; i++) {
        CVizoChartSeries* pSeries = GetSeriesAt(i);
        if (pSeries == nullptr || !pSeries->IsVisible()) continue;
        // Long data shows no labels and keeps no points to place them on.
        if (dynamic_cast<CVizoChartLongSeries*>(pSeries) != nullptr) continue;
        // Labels of series kept in plain arrays are not moved.
        if (IsRound(pSeries->GetChartCategory()) || pSeries->IsValueArrayStorage()) return;
        if (!IsBarLike(pSeries->GetChartCategory())) bAllBars = FALSE;
        series.push_back(pSeries);
    }
    // A chart of bars alone is left as it is. Mixed with other series, bars count as obstacles,
    // but their own labels are not searched.
    if (series.empty() || bAllBars) return;

    // The renderer works from the distance and angle stored in the point, so those are set before
    // each call and m_rectDataLabel is read after it. A series without a renderer keeps its old
    // rectangle.
    auto place = [&](CVizoChartSeries* pSeries, CVizoChartDataPoint* pPoint, int nIndex) {
        if (CVizoBaseChartImpl* pImpl = pSeries->GetRenderer()) pImpl->CalcDataLabelRect(pGM, pPoint, m_rectPlotArea, pSeries, nIndex);
    };
    auto pointAt = [](CVizoChartSeries* pSeries, int j) { return const_cast<CVizoChartDataPoint*>(pSeries->GetDataPointAt(j)); };

    // With both options off, each label goes back to its own place, which undoes what an earlier
    // layout stored. DBL_MAX and -1 mean that no distance or angle has been chosen.
    if (!m_bAvoidLabelOverlap && !m_bFlexibleLabelDistance) {
        for (CVizoChartSeries* pSeries : series) {
            const int last = std::min(pSeries->GetLastVisibleIndex(), pSeries->GetDataPointCount() - 1);
            for (int j = std::max(0, pSeries->GetFirstVisibleIndex()); j <= last; j++) {
                CVizoChartDataPoint* pPoint = pointAt(pSeries, j);
                if (pPoint == nullptr) continue;
                pPoint->m_dblDataLabelDistance = DBL_MAX;
                pPoint->m_nDataLabelAngle = -1;
                place(pSeries, pPoint, j);
            }
        }
        return;
    }

    // Labels and markers mostly lie on the chart, a little past its edges.
    CVizoRect rectChart = GetRect();
    rectChart.Normalize();
    vizo_chart_labels::CLabelSpace occupied(ToIRect(rectChart).Inflated(64, 64));
    // The first pass only records markers and bars, the second places labels. In a single pass a
    // label could land on the marker of a series that comes later.
    for (int pass = 0; pass < 2; pass++) {
        for (CVizoChartSeries* pSeries : series) {
            const int nCategory = pSeries->GetChartCategory();
            const BOOL bBar = IsBarLike(nCategory);
            if (pass == 1 && bBar) continue;
            // Aligned pyramid and funnel labels stand in their renderer's column: leave every label as placed.
            if (const auto* pPyramid = dynamic_cast<const CVizoChartPyramidSeries*>(pSeries); pass == 0 && pPyramid != nullptr && pPyramid->m_bLabelsAligned)
                return;
            const BOOL bSide = IsSideMode(nCategory);
            const BOOL bAngleSearch = m_bAvoidLabelOverlap && !bSide;
            const int last = std::min(pSeries->GetLastVisibleIndex(), pSeries->GetDataPointCount() - 1);
            for (int j = std::max(0, pSeries->GetFirstVisibleIndex()); j <= last; j++) {
                CVizoChartDataPoint* pPoint = pointAt(pSeries, j);
                if (pPoint == nullptr || pPoint->m_arScreenPoints.empty()) continue;
                const CVizoPoint pt = pPoint->m_arScreenPoints[0];
                // A point that is not finite has no pixel position to convert to whole numbers.
                if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) continue;
                const VIZOChartFormatSeries* pFormat = pSeries->GetDataPointFormatEx(j, TRUE);
                if (pFormat == nullptr) continue;
                if (pass == 0) {
                    // The size it is drawn at: a bubble's is its own, which a
                    // shared format held only as the last one drawn.
                    const VIZOChartFormatMarker& marker = pFormat->m_markerFormat;
                    const CVizoBaseChartImpl* pImpl = pSeries->GetRenderer();
                    const double half = (pImpl != nullptr ? pImpl->GetMarkerSize(*pFormat, pSeries, j) : marker.m_nSize) / 2.0;
                    // Adds a gap of 4 pixels on each side: a marker of size 10 at scale 1 reserves
                    // 5 + 4 = 9 pixels in each direction from its centre.
                    const long mx = Trunc(half * marker.m_sizeScaleRatio.cx) + 4, my = Trunc(half * marker.m_sizeScaleRatio.cy) + 4;
                    occupied.Add({Trunc(pt.x) - mx, Trunc(pt.y) - my, Trunc(pt.x) + mx, Trunc(pt.y) + my});
                    if (bBar) {
                        CVizoRect b = pPoint->m_rectBounds;
                        // Normalised first, so that swapped edges do not turn the inflation into a
                        // shrinking.
                        b.Normalize();
                        occupied.Add(ToIRect(b).Inflated(4, 4));
                    }
                    continue;
                }
                const VIZOChartDataLabelSettings& options = pFormat->m_dataLabelFormat.m_settings;
                if (!options.m_bShow) continue;
                // Start from the label's own place each time, so that layouts do not
                // drift further out on every redraw and a hidden label can come back.
                pPoint->m_dblDataLabelDistance = DBL_MAX;
                pPoint->m_nDataLabelAngle = -1;
                pPoint->m_bDataLabelVisible = TRUE;
                // Placing the label at its own position gives the width and height that the search
                // needs.
                place(pSeries, pPoint, j);
                const int a0 = static_cast<int>(Trunc(options.m_dblAngle));
                const long d0 = Trunc(pSeries->GetDataLabelDistance(j));
                CVizoRect cur = pPoint->m_rectDataLabel;
                cur.Normalize();
                const double w = cur.Width(), h = cur.Height();
                // The limit is a percentage of the label's own distance and never falls below it:
                // a distance of 20 with a setting of 250 allows up to 50.
                const long dmax = m_bFlexibleLabelDistance ? d0 * std::clamp(m_nLabelSearchDistance, 100, 1000) / 100 : d0;
                vizo_chart_labels::LabelSearch search;
                search.x = pt.x;
                search.y = pt.y;
                search.w = w;
                search.h = h;
                search.d0 = d0;
                search.dmax = dmax;
                search.a0 = a0;
                // A range of 0 keeps the starting angle, so only the distance can vary.
                search.range = bAngleSearch ? std::clamp(m_nLabelSearchAngle, 0, 360) : 0;
                search.side = bSide != FALSE;
                // The zone grows with the longest distance and the label size: with dmax 50 and a
                // width of 60 it reaches 3 * 50 + 30 = 180 pixels to the left and right.
                search.zone = IRect{Trunc(pt.x), Trunc(pt.y), Trunc(pt.x), Trunc(pt.y)}.Inflated(Trunc(3.0 * dmax + w / 2),
                                                                                                 Trunc(3.0 * dmax + h / 2));
                const vizo_chart_labels::LabelPlace found = occupied.Find(search);
                if (found.found) {
                    // Reserved with a 4 pixel margin, so later labels keep a gap from this one.
                    occupied.Add(found.rect.Inflated(4, 4));
                    if (bAngleSearch) pPoint->m_nDataLabelAngle = found.a % 360;
                    pPoint->m_bDataLabelVisible = TRUE;
                    if (m_bFlexibleLabelDistance) {
                        const double s = std::max(options.m_sizeScaleRatio.cx, options.m_sizeScaleRatio.cy);
                        // The search works in scaled pixels while the point stores an unscaled
                        // distance: 60 found at scale 2 is stored as 30. A scale of 0 would break
                        // the division, so the distance is then stored as found.
                        pPoint->m_dblDataLabelDistance = s > 0 ? found.d / s : static_cast<double>(found.d);
                    }
                    // Placed again because angle or distance may have changed since the label was
                    // measured.
                    place(pSeries, pPoint, j);
                } else {
                    // With no free place the label is hidden and its rectangle emptied. It is not
                    // added to the occupied space, so it does not block the labels after it.
                    pPoint->m_bDataLabelVisible = FALSE;
                    if (bAngleSearch) pPoint->m_nDataLabelAngle = -1;
                    pPoint->m_rectDataLabel = CVizoRect();
                    pPoint->m_dblDataLabelDistance = DBL_MAX;
                }
            }
        }
    }
}
