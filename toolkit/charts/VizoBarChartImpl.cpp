#include "VizoBarChartImpl.h"

#include "VizoChartAxis.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>

void CVizoBarChartImpl::CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect&, CVizoChartSeries* pSeries, int nIndex)
{
    if (pPoint == nullptr || pSeries == nullptr || m_pChart == nullptr) return;
    pPoint->m_rectBounds = CVizoRect();
    const CVizoChartAxis* pX = pSeries->GetAxis(0);
    const CVizoChartAxis* pY = pSeries->GetAxis(1);
    if (pX == nullptr || pY == nullptr || pSeries->IsDataPointScreenEmpty(nIndex)) return;
    const double W = pX->GetMajorUnit() != 0 ? pX->GetPixelsPerUnit() / pX->GetMajorUnit() : 0;
    const double base = pY->ValueToScreen(pX->m_dblCrossValue);
    // Clusters of every visible series on this X axis.
    int n = 0, index = 0;
    for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); ++i) {
        const CVizoChartSeries* p = m_pChart->GetSeriesAt(i);
        if (p == nullptr || !p->IsVisible() || p->GetAxis(0) != pX) continue;
        if (p == pSeries) index = n;
        ++n;
    }
    if (!m_pChart->AreSeriesSideBySide()) n = 1, index = 0;
    const double w = W * 100 / (150 + 100.0 * std::max(n, 1));
    CVizoPoint P = pSeries->GetDataPointScreenPoint(nIndex, 0);
    CVizoRect r;
    if (pX->IsVertical()) {
        P.y += index * w - n * w / 2;
        r = CVizoRect(std::min(P.x, base), P.y, std::max(P.x, base), P.y + w);
    } else {
        P.x += index * w - n * w / 2;
        r = CVizoRect(P.x, std::min(P.y, base), P.x + w, std::max(P.y, base));
    }
    r.Normalize();
    pPoint->m_rectBounds = r;
}

void CVizoBarChartImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, CVizoChartSeries* pSeries)
{
    if (pGM == nullptr || pSeries == nullptr || m_pChart == nullptr) return;
    for (int i = pSeries->GetFirstVisibleIndex(); i >= 0 && i <= pSeries->GetLastVisibleIndex(); ++i) {
        const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(i);
        if (pPoint == nullptr || pPoint->m_rectBounds.IsRectNull()) continue;
        VIZOChartSeriesBrushes brushes;
        pSeries->GetColors(brushes, i);
        if (brushes.m_br[VIZOSeriesColors::Fill] != nullptr) pGM->FillRectangle(pPoint->m_rectBounds, *brushes.m_br[VIZOSeriesColors::Fill]);
    }
}
