// Line renderer: segments between neighbouring points, bridges over empty
// points when asked, steps along either axis first.
#include "VizoLineChartImpl.h"

#include "VizoChartAxis.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

void CVizoLineChartImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries)
{
    if (m_pChart == nullptr || pSeries == nullptr) return;
    CVizoChartAnimationScope scope(pGM, pSeries, rectPlot, m_rectClip);
    int nCurveType = pSeries->GetCurveType();
    if (nCurveType == -1) nCurveType = 1;
    if (nCurveType != 1 && nCurveType != 4 && nCurveType != 5) return;
    const BOOL bBridge = pSeries->GetEmptyValueMode() == 1;
    std::vector<int> arStarts, arEnds;
    GetPointRuns(pSeries, arStarts, arEnds);
    for (size_t run = 0; run < arStarts.size(); run++) {
        m_arFillPoints.clear();
        int nLastFilled = -1;
        for (int i = arStarts[run]; i <= arEnds[run]; i++) {
            const BOOL bEmpty = pSeries->IsDataPointScreenEmpty(i);
            if (bBridge && !bEmpty) {
                // Joins over the empty points since the last drawn one.
                if (nLastFilled >= 0 && nLastFilled != i - 1 && nLastFilled != i) DrawLineSegment(pGM, pSeries, nLastFilled, i, nCurveType);
                nLastFilled = i;
            }
            const int next = i + 1;
            if (next > pSeries->GetLastVisibleIndex() || next > arEnds[run]) break;
            if (!bEmpty && !pSeries->IsDataPointScreenEmpty(next)) DrawLineSegment(pGM, pSeries, i, next, nCurveType);
        }
    }
}

void CVizoLineChartImpl::DrawLineSegment(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int a, int b, int nCurveType)
{
    if (m_pChart == nullptr || pSeries == nullptr) return;
    if (pSeries->IsDataPointScreenEmpty(a) || pSeries->IsDataPointScreenEmpty(b)) return;
    const CVizoPoint p = pSeries->GetDataPointScreenPoint(a, 0);
    const CVizoPoint q = pSeries->GetDataPointScreenPoint(b, 0);
    if (nCurveType == 4 || nCurveType == 5) {
        const CVizoChartAxis* pX = pSeries->GetAxis(0);
        if (pX == nullptr) return;
        // Type 4 steps along the X axis first, type 5 along the values.
        const BOOL bHorizontalFirst = (nCurveType == 4) == !pX->IsVertical();
        const CVizoPoint c = bHorizontalFirst ? CVizoPoint(q.x, p.y) : CVizoPoint(p.x, q.y);
        m_pChart->OnDrawSeriesLine(pGM, p, c, pSeries, b);
        m_pChart->OnDrawSeriesLine(pGM, c, q, pSeries, b);
        return;
    }
    m_pChart->OnDrawSeriesLine(pGM, p, q, pSeries, b);
}
