// Histogram renderer: a line per point from the base line to its value.
#include "VizoHistogramChartImpl.h"

#include "VizoChartAxis.h"
#include "VizoChartFormatLegendCell.h"
#include "VizoChartHistogramSeries.h"
#include "VizoChartLegendCell.h"
#include "VizoChartVisualObject.h"
#include "VizoGraphicsManager.h"

#include <algorithm>

// Draws a series as one straight line per point, in two passes that share the point's bounds
// rectangle. CalcScreenPosition stores there a degenerate rectangle running from the base line to
// the value, and OnDraw turns it back into a line, so positions must be calculated before drawing.
// The legend methods draw a horizontal sample line whose width is limited to suit the key.
IMPLEMENT_DYNCREATE(CVizoHistogramChartImpl, CVizoBarChartImpl)

void CVizoHistogramChartImpl::CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect&, CVizoChartSeries* pSeries, int)
{
    auto* pHistogram = dynamic_cast<CVizoChartHistogramSeries*>(pSeries);
    if (pPoint == nullptr || pHistogram == nullptr || m_pChart == nullptr || m_pChart->GetVisibleSeriesCount() == 0) return;
    if (pPoint->m_arScreenPoints.empty()) return;
    const CVizoChartAxis* pX = pSeries->GetAxis(0);
    const CVizoChartAxis* pY = pSeries->GetAxis(1);
    if (pX == nullptr || pY == nullptr) return;
    double dblBase;
    // The base follows the crossing position of the X axis only when that axis crosses this very Y
    // axis, is not in fixed mode and the series asks for it; otherwise the series' own origin
    // value is used.
    if (pX->GetCrossAxis() == pY && pX->m_nCrossMode != CVizoChartAxis::CrossFixed && pHistogram->m_bOriginAtAxis)
        dblBase = pY->ValueToScreen(pX->GetCrossPosition(FALSE), TRUE);
    else
        dblBase = pY->ValueToScreen(pHistogram->m_dblOrigin);
    const BOOL bHorizontal = pX->IsVertical();
    CVizoPoint base = bHorizontal ? CVizoPoint(dblBase, 0) : CVizoPoint(0, dblBase);
    const int nType = pSeries->GetChartType();
    // Stacked and range points carry their own start as a second screen point, which replaces the
    // common base line. With a single screen point the common base stays.
    if ((nType == CVizoChartSeries::ChartTypeStacked || nType == CVizoChartSeries::ChartTypeStacked100 || nType == CVizoChartSeries::ChartTypeRange) && pPoint->m_arScreenPoints.size() > 1)
        base = pPoint->m_arScreenPoints[1];
    const CVizoPoint& P = pPoint->m_arScreenPoints[0];
    // Kept from base to value, not normalised: the drawing reads the direction.
    pPoint->m_rectBounds = bHorizontal ? CVizoRect(base.x, P.y, P.x, P.y) : CVizoRect(P.x, base.y, P.x, P.y);
}

void CVizoHistogramChartImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, CVizoChartSeries* pSeries)
{
    if (m_pChart == nullptr || pSeries == nullptr || pGM == nullptr) return;
    for (int i = pSeries->GetFirstVisibleIndex(); i <= pSeries->GetLastVisibleIndex(); i++) {
        const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(i);
        if (pPoint == nullptr) continue;
        const CVizoRect& r = pPoint->m_rectBounds;
        // An all-zero rectangle counts as not positioned and is skipped.
        if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) continue;
        // The side that differs tells the direction. A base of 300 and a value at (50, 120) give
        // left = right = 50, so the line runs vertically from 300 to 120.
        if (r.left != r.right) m_pChart->OnDrawSeriesLine(pGM, CVizoPoint(r.left, r.top), CVizoPoint(r.right, r.top), pSeries, i);
        else m_pChart->OnDrawSeriesLine(pGM, CVizoPoint(r.left, r.top), CVizoPoint(r.left, r.bottom), pSeries, i);
    }
}

void CVizoHistogramChartImpl::OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries*,
                                              CVizoChartSeries* pSeries, int)
{
    if (m_pChart == nullptr || pSeries == nullptr || pGM == nullptr) return;
    CVizoRect key = rectKey;
    key.Normalize();
    VIZOChartFormatStroke& line = pSeries->GetSeriesFormat().m_elementFormat.m_outline;
    const double scale = std::max(line.m_sizeScaleRatio.cx, line.m_sizeScaleRatio.cy);
    const double saved = line.m_dblWidth;
    // Thins a line that would fill the key. With height 10, scale 2 and width 6, 12 >= 10 gives 10
    // / 2 - 2 = 3.
    if (scale > 0 && line.m_dblWidth * scale >= key.Height()) line.m_dblWidth = key.Height() / scale - 2;
    const double y = (key.top + key.bottom) / 2;
    m_pChart->OnDrawSeriesLine(pGM, CVizoPoint(key.left, y), CVizoPoint(key.right, y), pSeries, -1);
    // The stroke is a reference into the series' own format, so the width must be put back or the
    // chart itself would use the thinned line.
    line.m_dblWidth = saved;
}

void CVizoHistogramChartImpl::OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell)
{
    if (pGM == nullptr || pCell == nullptr) return;
    const VIZOChartFormatLegendCell& f = pCell->m_format;
    const double chartScale = m_pChart != nullptr ? std::max(m_pChart->GetScaleRatio().cx, m_pChart->GetScaleRatio().cy) : 1;
    // At least 1 and at most 7 chart units: width 5 at ratio 2 gives 10, cut to 7 when the chart
    // scale is 1.
    const double width = std::clamp(f.m_keyOutline.m_dblWidth * std::max(f.m_sizeScaleRatio.cx, f.m_sizeScaleRatio.cy), 1.0, 7 * chartScale);
    const double y = (rectKey.top + rectKey.bottom) / 2;
    pGM->DrawLine(CVizoPoint(rectKey.left, y), CVizoPoint(rectKey.right, y), f.m_keyOutline.m_brLine, width, &f.m_keyOutline.m_strokeStyle);
}
