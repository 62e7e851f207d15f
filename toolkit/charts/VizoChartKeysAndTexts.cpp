// The chart's text measuring and legend key drawing that legend cells and
// data table rows go through.
#include "VizoChartVisualObject.h"

#include "VizoBaseChartImpl.h"
#include "VizoChartFormatLegendCell.h"
#include "VizoChartFormatSeries.h"
#include "VizoChartLegendCell.h"
#include "VizoChartSeries.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>

// Measures chart text and passes legend keys on to the renderer of the series they belong to. The
// two text methods meet in CalcTextSize, which gives a default size when there is no graphics
// manager or no text. The key methods go from series to renderer, and a link that is null ends the
// call with a default size or with nothing drawn.
CVizoSize CVizoChartVisualObject::CalcTextSize(CVizoGraphicsManager* pGM, const CString& strText, const CVizoTextFormat& format,
                                               double dblWrapWidth)
{
    if (pGM == nullptr || strText.IsEmpty()) return CVizoSize();
    return pGM->GetTextSize(strText, format, dblWrapWidth);
}

CVizoSize CVizoChartVisualObject::CalcTextSizeWithFormat(CVizoGraphicsManager* pGM, const CString& strText, const VIZOChartFormatLegendCell& format)
{
    // The larger of the two scale ratios stretches the wrap width: 100 at ratios 1 and 1.5 wraps
    // at 150. Without word wrap the width handed on is 0.
    const double wrap = format.m_textFormat.IsWordWrap() ? format.m_dblWrapWidth * std::max(format.m_sizeScaleRatio.cx, format.m_sizeScaleRatio.cy) : 0;
    return CalcTextSize(pGM, strText, format.m_textFormat, wrap);
}

void CVizoChartVisualObject::CalcLegendCellKeySize(CVizoSize& size, const VIZOChartFormatLegendCell& format, CVizoChartSeries* pSeries)
{
    CVizoBaseChartImpl* pRenderer = pSeries != nullptr ? pSeries->GetRenderer() : nullptr;
    size = pRenderer != nullptr ? pRenderer->GetLegendCellKeySize(format, pSeries) : CVizoSize();
}

void CVizoChartVisualObject::OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell)
{
    CVizoBaseChartImpl* pRenderer = pCell != nullptr && pCell->m_pSeries != nullptr ? pCell->m_pSeries->GetRenderer() : nullptr;
    if (pRenderer != nullptr) pRenderer->OnDrawLegendCellKey(pGM, rectKey, pCell);
}

void CVizoChartVisualObject::OnDrawTextHook(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect, CVizoChartLegendCell* pCell)
{
    // The text's format and brush come from the cell, so a null cell draws nothing.
    if (pGM == nullptr || pCell == nullptr || strText.IsEmpty()) return;
    pGM->DrawText(strText, rect, pCell->m_format.m_textFormat, pCell->m_format.m_brText);
}
