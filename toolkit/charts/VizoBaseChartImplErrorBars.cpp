// Error bars drawn by the renderers: from each point to its lower and upper
// values, with caps across the bar ends.
#include "VizoBaseChartImpl.h"

#include "VizoChartAxis.h"
#include "VizoChartErrorBarsSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoLineChartImpl.h"

#include <cmath>

// Draws a series' error bars from the values of its error-bars child, whose points are matched to
// the series' points by index. OnDrawErrorBars opens an animation scope and passes an index range
// to DrawErrorBars; the line renderer goes through DrawErrorBarsByRuns instead, which does so once
// per run of points. Both ends of a bar pass through GetErrorBarPoint, which returns the point
// unchanged here and lets a renderer shift them.
CVizoPoint CVizoBaseChartImpl::GetErrorBarPoint(const CVizoPoint& pt, const CVizoChartSeries*, int) const
{
    return pt;
}

void CVizoBaseChartImpl::OnDrawErrorBars(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries)
{
    if (m_pChart == nullptr || pSeries == nullptr) return;
    // The scope must stay alive until the bars are drawn, since the animation's opacity or clip
    // lasts as long as it does.
    CVizoChartAnimationScope scope(pGM, pSeries, rectPlot, m_rectClip);
    DrawErrorBars(pGM, rectPlot, pSeries, pSeries->GetFirstVisibleIndex(), pSeries->GetLastVisibleIndex());
}

void CVizoLineChartImpl::OnDrawErrorBars(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries)
{
    DrawErrorBarsByRuns(pGM, rectPlot, pSeries);
}

void CVizoBaseChartImpl::DrawErrorBarsByRuns(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries)
{
    if (m_pChart == nullptr || pSeries == nullptr) return;
    // One scope spans all runs, so the series fades or wipes in as a whole and not run by run.
    CVizoChartAnimationScope scope(pGM, pSeries, rectPlot, m_rectClip);
    std::vector<int> arStarts, arEnds;
    GetPointRuns(pSeries, arStarts, arEnds);
    for (size_t run = 0; run < arStarts.size(); run++) DrawErrorBars(pGM, rectPlot, pSeries, arStarts[run], arEnds[run]);
}

void CVizoBaseChartImpl::DrawErrorBars(CVizoGraphicsManager* pGM, const CVizoRect&, CVizoChartSeries* pSeries, int nFirst, int nLast)
{
    if (m_pChart == nullptr || pSeries == nullptr || pGM == nullptr) return;
    CVizoChartSeries* pBars = pSeries->GetErrorBars();
    const CVizoChartAxis* pX = pSeries->GetAxis(0);
    if (pBars == nullptr || pX == nullptr) return;
    const auto* pTyped = dynamic_cast<const CVizoChartErrorBarsSeries*>(pBars);
    const int nParts = pTyped != nullptr ? pTyped->GetErrorBarParts() : 7;
    const BOOL bPolar = pSeries->GetChartCategory() == ChartCategoryPolar;
    const BOOL bVertical = pX->IsVertical();
    // A child with fewer points than the series leaves the rest without bars: with 6 points, an
    // nLast of 9 becomes 5. An empty child gives -1 and the loop does not run.
    nLast = std::min(nLast, pBars->GetDataPointCount() - 1);
    for (int i = std::max(nFirst, 0); i <= nLast; i++) {
        if (pBars->IsDataPointScreenEmpty(i)) continue;
        const CVizoPoint anchor = GetErrorBarPoint(pSeries->GetDataPointScreenPointEx(i), pSeries, i);
        const VIZOChartFormatSeries* pFormat = pSeries->GetDataPointFormatEx(i, TRUE);
        double hx = 0, hy = 0;
        if (pFormat != nullptr) {
            const VIZOChartFormatMarker& m = pFormat->m_markerFormat;
            // Half a cap is half the scaled marker size: size 8 at ratio 1.5 gives 6, a cap 12
            // long. Without a format both halves stay 0 and no cap is drawn.
            hx = m.m_sizeScaleRatio.cx * m.m_nSize / 2;
            hy = m.m_sizeScaleRatio.cy * m.m_nSize / 2;
        }
        const auto bar = [&](int nComponent, int nScreen) {
            // An empty value drops this bar with its cap; the point's other bar is still drawn.
            if (pBars->GetDataPointValue(i, nComponent).IsEmpty()) return;
            const CVizoPoint end = GetErrorBarPoint(pBars->GetDataPointScreenPoint(i, nScreen), pSeries, i);
            m_pChart->OnDrawSeriesLine(pGM, anchor, end, pSeries, i);
            if (!(nParts & CVizoChartErrorBarsSeries::PartCaps)) return;
            CVizoPoint a, b;
            if (bPolar) {
                // Screen y grows downwards, so dy is flipped to get the usual angle. Adding a
                // quarter turn makes the cap perpendicular to the bar: from (0, 0) to (0, -10) the
                // angle is 90 degrees, t becomes 180, and hx = 4 puts the ends at (-4, -10) and
                // (4, -10).
                const double dy = anchor.y - end.y, dx = end.x - anchor.x;
                double t = dy == 0 ? (dx < 0 ? M_PI : 0) : std::atan2(dy, dx);
                t += M_PI / 2;
                a = CVizoPoint(end.x + hx * std::cos(t), end.y - hx * std::sin(t));
                b = CVizoPoint(end.x + hx * std::cos(t - M_PI), end.y - hx * std::sin(t - M_PI));
            } else if (bVertical) {
                // With a vertical X axis the bars run sideways, so the caps stand upright and use
                // the marker's height.
                if (!(hy > 0)) return;
                a = CVizoPoint(end.x, end.y - hy);
                b = CVizoPoint(end.x, end.y + hy);
            } else {
                if (!(hx > 0)) return;
                a = CVizoPoint(end.x - hx, end.y);
                b = CVizoPoint(end.x + hx, end.y);
            }
            if (!(a == b)) m_pChart->OnDrawSeriesLine(pGM, a, b, pSeries, i);
        };
        if (nParts & CVizoChartErrorBarsSeries::PartLower) bar(0, 0);
        // The upper end is value component 3 but screen point 1; the lower end is 0 in both.
        if (nParts & CVizoChartErrorBarsSeries::PartUpper) bar(3, 1);
    }
}
