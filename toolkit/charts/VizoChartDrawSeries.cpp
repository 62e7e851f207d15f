// Drawing of series elements for the renderers.
#include "VizoChartVisualObject.h"

#include "VizoChartSeries.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>

// Draws one segment of a series' line straight through the graphics manager. The format is the
// point's own when it has one, else the series'; an empty line brush falls back to the series'
// colours for that index, and with no brush there either nothing is drawn.
void CVizoChartVisualObject::OnDrawSeriesLine(CVizoGraphicsManager* pGM, const CVizoPoint& pt1, const CVizoPoint& pt2,
                                              CVizoChartSeries* pSeries, int nIndex)
{
    if (pGM == nullptr || pSeries == nullptr) return;
    // A point past the doubles' range must never reach the manager.
    if (!std::isfinite(pt1.x) || !std::isfinite(pt1.y) || !std::isfinite(pt2.x) || !std::isfinite(pt2.y)) return;
    const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(nIndex);
    const VIZOChartFormatSeries* pFormat = pPoint != nullptr && pPoint->GetFormat() != nullptr ? pPoint->GetFormat() : &pSeries->GetSeriesFormat();
    if (pFormat->m_nCurveType == 0) return;
    const VIZOChartFormatStroke& outline = pFormat->m_elementFormat.m_outline;
    const CVizoBrush* pBrush = &outline.m_brLine;
    if (pBrush->IsEmpty()) {
        VIZOChartSeriesBrushes brushes;
        pSeries->GetColors(brushes, nIndex);
        pBrush = brushes.m_br[VIZOSeriesColors::Line];
        if (pBrush == nullptr) return;
    }
    double width = Is3D() ? pFormat->m_dbl3DLineWidth : outline.GetDrawnWidth();
    const double maxWidth = 7 * std::max(GetScaleRatio().cx, GetScaleRatio().cy);
    // The negated test also turns a NaN width into 1. At a scale ratio of 1 a width of 0.4 becomes
    // 1 and 12 becomes 7; at ratio 2 the cap is 14.
    if (!(width >= 1)) width = 1;
    if (width > maxWidth) width = maxWidth;
    pGM->DrawLine(pt1, pt2, *pBrush, width, &outline.m_strokeStyle);
}
