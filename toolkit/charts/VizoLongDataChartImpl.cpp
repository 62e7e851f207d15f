// Long-data renderer: the series' reduced points as one polyline or as
// plus marks.
#include "VizoLongDataChartImpl.h"

#include "VizoChartLegendCell.h"
#include "VizoChartLongSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGraphicsManagerD2D.h"

#include <algorithm>

// Draws a long-data series from the point list the series prepares itself. RecalcScreenPositions
// asks the series to build that list, and OnDraw later reads it and sends it to the graphics
// manager in one call, so the recalculation has to come first. The legend methods size and draw
// the key, scaled by the chart's or the cell's ratio.
IMPLEMENT_DYNCREATE(CVizoLongDataChartImpl, CVizoBaseChartImpl)

CVizoSize CVizoLongDataChartImpl::GetLegendKeySize(const CVizoChartSeries*, int) const
{
    // Without a chart there is no scale ratio, so the unscaled size is returned.
    if (m_pChart == nullptr) return CVizoSize(28, 9);
    const CVizoSize& r = m_pChart->GetScaleRatio();
    return CVizoSize(28 * r.cx, 9 * r.cy);
}

CVizoSize CVizoLongDataChartImpl::GetLegendCellKeySize(const VIZOChartFormatLegendCell& format, const CVizoChartSeries*) const
{
    return CVizoSize(28 * format.m_sizeScaleRatio.cx, 9 * format.m_sizeScaleRatio.cy);
}

void CVizoLongDataChartImpl::RecalcScreenPositions(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries)
{
    // No per-point geometry: the series reduces its values itself.
    if (pSeries != nullptr) pSeries->OnCalcScreenPoints(pGM, rectPlot);
}

void CVizoLongDataChartImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, CVizoChartSeries* pSeries)
{
    auto* pLong = dynamic_cast<CVizoChartLongSeries*>(pSeries);
    if (pGM == nullptr || pLong == nullptr) return;
    VIZOChartSeriesBrushes brushes;
    if (pLong->GetColors(brushes, -1) < 0 && m_pChart != nullptr) return;
    const double scale = m_pChart != nullptr ? std::max(m_pChart->GetScaleRatio().cx, m_pChart->GetScaleRatio().cy) : 1.0;
    const CVizoPointsArray& points = pLong->GetScreenPoints();
    // Marks and line exclude each other: marks use the fill brush, the line uses the line brush,
    // and a missing or empty brush draws nothing.
    if (pLong->m_bDrawMarkers) {
        const CVizoBrush* pFill = brushes.m_br[VIZOSeriesColors::Fill];
        if (pFill == nullptr || pFill->IsEmpty()) return;
        pGM->DrawPlusMarkers(points, *pFill, pLong->m_dblMarkerSize * scale);
        return;
    }
    const CVizoBrush* pLine = brushes.m_br[VIZOSeriesColors::Line];
    if (pLine == nullptr || pLine->IsEmpty() || points.size() < 2) return;
    const VIZOChartFormatStroke& outline = pLong->m_formatSeries.m_elementFormat.m_outline;
    // Snapping would bend the near-flat steps of a dense line.
    const BOOL bSnap = CVizoGraphicsManagerD2D::m_bSnapLines;
    // The flag is static and thus shared by all D2D managers. The old value is saved and restored
    // after the call, so no return may be added in between.
    CVizoGraphicsManagerD2D::m_bSnapLines = FALSE;
    pGM->DrawLines(points, *pLine, outline.GetDrawnWidth(), &outline.m_strokeStyle);
    CVizoGraphicsManagerD2D::m_bSnapLines = bSnap;
}

void CVizoLongDataChartImpl::OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& K, const VIZOChartFormatSeries* pFormat,
                                             CVizoChartSeries* pSeries, int)
{
    if (pGM == nullptr || pFormat == nullptr || pSeries == nullptr) return;
    VIZOChartFormatStroke line;
    // Works on a copy, so the width can be adapted to the key without touching the given format.
    line.CopyFrom(pFormat->m_elementFormat.m_outline);
    const double s = std::max(line.m_sizeScaleRatio.cx, line.m_sizeScaleRatio.cy);
    double w = line.m_dblWidth;
    // For height 9, scale 2 and width 5, 9 <= 10 gives 9 / 2 - 2 = 2.5, drawn 5 wide.
    if (K.Height() <= s * w) w = K.Height() / s - 2;
    VIZOChartSeriesBrushes brushes;
    pSeries->GetColors(brushes, -1);
    const CVizoBrush* pLine = brushes.m_br[VIZOSeriesColors::Line];
    if (pLine == nullptr) return;
    const double y = (K.top + K.bottom) / 2;
    // The lower limit of 1 keeps the line visible in a very low key, where the reduction above can
    // reach zero or less.
    pGM->DrawLine(CVizoPoint(K.left, y), CVizoPoint(K.right, y), *pLine, std::max(s * w, 1.0), &line.m_strokeStyle);
}

void CVizoLongDataChartImpl::OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& K, CVizoChartLegendCell* pCell)
{
    // As the histogram's key: a filled and outlined box.
    if (pGM == nullptr || pCell == nullptr) return;
    pGM->FillRectangle(K, pCell->m_format.m_brKeyFill);
    // Outlined after filling, so the fill does not cover the inner half of the border.
    pGM->DrawRectangle(K, pCell->m_format.m_keyOutline.m_brLine, pCell->m_format.m_keyOutline.GetDrawnWidth());
}
