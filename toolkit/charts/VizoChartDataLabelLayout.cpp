// Data label placement: each shown label takes the first angle and distance
// around its point where it covers no marker, bar or label placed before it.

#include "VizoBaseChartImpl.h"
#include "VizoChartDataPoint.h"
#include "VizoChartLongSeries.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoChartPyramidSeries.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace {

BOOL IsBarLike(int nCategory)
{
    return nCategory == ChartCategoryColumn || nCategory == ChartCategoryBar || nCategory == ChartCategoryBoxPlot ||
           nCategory == ChartCategoryBarReversed;
}

BOOL IsRound(int nCategory)
{
    return nCategory == ChartCategoryPie || nCategory == ChartCategoryPie3D || nCategory == ChartCategoryDoughnut ||
           nCategory == ChartCategoryDoughnut3D || nCategory == ChartCategoryTorus3D || nCategory == ChartCategoryDoughnutNested;
}

BOOL IsSideMode(int nCategory)
{
    return nCategory == ChartCategoryPyramid || nCategory == ChartCategoryFunnel;
}

// Whole pixels: labels are compared as the integer rectangles they occupy.
struct IRect {
    long l, t, r, b;
    BOOL Meets(const IRect& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
    IRect Inflated(long dx, long dy) const { return {l - dx, t - dy, r + dx, b + dy}; }
};

long Trunc(double v)
{
    return std::isfinite(v) ? static_cast<long>(std::clamp(v, -1e9, 1e9)) : 0;
}

IRect ToIRect(const CVizoRect& r)
{
    return {Trunc(r.left), Trunc(r.top), Trunc(r.right), Trunc(r.bottom)};
}

IRect Candidate(double cx, double cy, double w, double h, int angle, double d, BOOL bSide)
{
    if (bSide) {
        cx = angle <= 0 ? cx - d : cx + d;
        return {Trunc(cx - w / 2), Trunc(cy - h / 2), Trunc(cx + w / 2), Trunc(cy + h / 2)};
    }
    const double a = angle * std::numbers::pi / 180;
    cx += d * std::sin(a);
    cy -= d * std::cos(a);
    IRect r{Trunc(cx - w / 2), Trunc(cy - h / 2), Trunc(cx + w / 2), Trunc(cy + h / 2)};
    // Out by half the label's own size, in the same direction.
    const long sx = Trunc(w / 2 * std::sin(a)), sy = Trunc(-(h / 2) * std::cos(a));
    return {r.l + sx, r.t + sy, r.r + sx, r.b + sy};
}

// Occupied rectangles bucketed by 64-pixel cells, so that a dense chart finds
// the few near a point without scanning every label placed before.
class COccupied {
public:
    void Add(const IRect& r)
    {
        const int id = static_cast<int>(m_rects.size());
        m_rects.push_back(r);
        const long x0 = Cell(r.l), x1 = Cell(r.r), y0 = Cell(r.t), y1 = Cell(r.b);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > 1024) {
            m_big.push_back(id);
            return;
        }
        for (long x = x0; x <= x1; x++)
            for (long y = y0; y <= y1; y++) m_cells[Key(x, y)].push_back(id);
    }
    // Whether a rectangle that meets the zone also meets the candidate.
    BOOL Hits(const IRect& candidate, const IRect& zone) const
    {
        auto hit = [&](int id) { return m_rects[id].Meets(candidate) && m_rects[id].Meets(zone); };
        for (int id : m_big)
            if (hit(id)) return TRUE;
        const long x0 = Cell(candidate.l), x1 = Cell(candidate.r), y0 = Cell(candidate.t), y1 = Cell(candidate.b);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > 4096) {
            for (int id = 0; id < static_cast<int>(m_rects.size()); id++)
                if (hit(id)) return TRUE;
            return FALSE;
        }
        for (long x = x0; x <= x1; x++)
            for (long y = y0; y <= y1; y++) {
                const auto it = m_cells.find(Key(x, y));
                if (it == m_cells.end()) continue;
                for (int id : it->second)
                    if (hit(id)) return TRUE;
            }
        return FALSE;
    }

private:
    static long Cell(long v) { return v >= 0 ? v / 64 : (v - 63) / 64; }
    static long long Key(long x, long y) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned int>(y); }
    std::vector<IRect> m_rects;
    std::vector<int> m_big;
    std::unordered_map<long long, std::vector<int>> m_cells;
};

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
    if (series.empty() || bAllBars) return;

    auto place = [&](CVizoChartSeries* pSeries, CVizoChartDataPoint* pPoint, int nIndex) {
        if (CVizoBaseChartImpl* pImpl = pSeries->GetRenderer()) pImpl->CalcDataLabelRect(pGM, pPoint, m_rectPlotArea, pSeries, nIndex);
    };
    auto pointAt = [](CVizoChartSeries* pSeries, int j) { return const_cast<CVizoChartDataPoint*>(pSeries->GetDataPointAt(j)); };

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

    COccupied occupied;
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
                if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) continue;
                const VIZOChartFormatSeries* pFormat = pSeries->GetDataPointFormatEx(j, TRUE);
                if (pFormat == nullptr) continue;
                if (pass == 0) {
                    const VIZOChartFormatMarker& marker = pFormat->m_markerFormat;
                    const double half = marker.m_nSize / 2.0;
                    const long mx = Trunc(half * marker.m_sizeScaleRatio.cx) + 4, my = Trunc(half * marker.m_sizeScaleRatio.cy) + 4;
                    occupied.Add({Trunc(pt.x) - mx, Trunc(pt.y) - my, Trunc(pt.x) + mx, Trunc(pt.y) + my});
                    if (bBar) {
                        CVizoRect b = pPoint->m_rectBounds;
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
                place(pSeries, pPoint, j);
                const int a0 = static_cast<int>(Trunc(options.m_dblAngle));
                const long d0 = Trunc(pSeries->GetDataLabelDistance(j));
                CVizoRect cur = pPoint->m_rectDataLabel;
                cur.Normalize();
                const double w = cur.Width(), h = cur.Height();
                const long dmax = m_bFlexibleLabelDistance ? d0 * std::clamp(m_nLabelSearchDistance, 100, 1000) / 100 : d0;
                const long dstep = (dmax - d0) / 10 != 0 ? (dmax - d0) / 10 : dmax - d0;
                const int range = bAngleSearch ? std::clamp(m_nLabelSearchAngle, 0, 360) : 0;
                const int astep = range / 20 != 0 ? range / 20 : range;
                const IRect zone = IRect{Trunc(pt.x), Trunc(pt.y), Trunc(pt.x), Trunc(pt.y)}.Inflated(Trunc(3.0 * dmax + w / 2),
                                                                                                      Trunc(3.0 * dmax + h / 2));
                BOOL bTaken = FALSE;
                long dFound = d0;
                int aFound = a0;
                for (long d = d0; !bTaken && d <= dmax; d += dstep) {
                    for (int a = a0; !bTaken && a <= a0 + range; a += astep) {
                        const IRect r = Candidate(pt.x, pt.y, w, h, a, static_cast<double>(d), bSide);
                        if (!occupied.Hits(r, zone)) {
                            bTaken = TRUE;
                            dFound = d;
                            aFound = a;
                            occupied.Add(r.Inflated(4, 4));
                        }
                        if (astep == 0) break;
                    }
                    if (dstep == 0) break;
                }
                if (bTaken) {
                    if (bAngleSearch) pPoint->m_nDataLabelAngle = aFound % 360;
                    pPoint->m_bDataLabelVisible = TRUE;
                    if (m_bFlexibleLabelDistance) {
                        const double s = std::max(options.m_sizeScaleRatio.cx, options.m_sizeScaleRatio.cy);
                        pPoint->m_dblDataLabelDistance = s > 0 ? dFound / s : static_cast<double>(dFound);
                    }
                    place(pSeries, pPoint, j);
                } else {
                    pPoint->m_bDataLabelVisible = FALSE;
                    if (bAngleSearch) pPoint->m_nDataLabelAngle = -1;
                    pPoint->m_rectDataLabel = CVizoRect();
                    pPoint->m_dblDataLabelDistance = DBL_MAX;
                }
            }
        }
    }
}
