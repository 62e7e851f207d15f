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

namespace {

BOOL IsLineKey(const CVizoChartSeries* pSeries)
{
    const int c = pSeries != nullptr ? pSeries->GetChartCategory() : -1;
    return c == ChartCategoryLine || c == ChartCategoryPolar || c == ChartCategoryLine3D;
}

} // namespace

CVizoSize CVizoChartVisualObject::CalcTextSize(CVizoGraphicsManager* pGM, const CString& strText, const CVizoTextFormat& format,
                                               double dblWrapWidth)
{
    if (pGM == nullptr || strText.IsEmpty()) return CVizoSize();
    return pGM->GetTextSize(strText, format, dblWrapWidth);
}

CVizoSize CVizoChartVisualObject::CalcTextSizeWithFormat(CVizoGraphicsManager* pGM, const CString& strText, const VIZOChartFormatLegendCell& format)
{
    const double wrap = format.m_textFormat.IsWordWrap() ? format.m_dblWrapWidth * std::max(format.m_sizeScaleRatio.cx, format.m_sizeScaleRatio.cy) : 0;
    return CalcTextSize(pGM, strText, format.m_textFormat, wrap);
}

void CVizoChartVisualObject::CalcLegendCellKeySize(CVizoSize& size, const VIZOChartFormatLegendCell& format, CVizoChartSeries* pSeries)
{
    const CVizoSize& r = format.m_sizeScaleRatio;
    if (pSeries == nullptr) {
        size = CVizoSize();
    } else if (IsLineKey(pSeries)) {
        const double m = std::clamp(format.m_markerOptions.nSize, 0, 9);
        size = CVizoSize(28 * r.cx, m * r.cy);
    } else {
        size = CVizoSize(7 * r.cx, 8 * r.cy);
    }
}

void CVizoChartVisualObject::OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell)
{
    if (pGM == nullptr || pCell == nullptr) return;
    const VIZOChartFormatLegendCell& f = pCell->m_format;
    if (!IsLineKey(pCell->m_pSeries)) {
        pGM->FillRectangle(rectKey, f.m_brKeyFill);
        return;
    }
    const double scale = std::max(f.m_sizeScaleRatio.cx, f.m_sizeScaleRatio.cy);
    double width = f.m_keyOutline.m_dblWidth * scale;
    if (width >= rectKey.Height()) width = rectKey.Height() / scale - 2;
    const double y = (rectKey.top + rectKey.bottom) / 2;
    pGM->DrawLine(CVizoPoint(rectKey.left, y), CVizoPoint(rectKey.right, y), f.m_keyOutline.m_brLine, std::max(1.0, width),
                  &f.m_keyOutline.m_strokeStyle);
    if (!f.m_markerOptions.bShow || pCell->m_pSeries->HasOwnCurve() || Is3D()) return;
    const double outline = f.m_markerOutline.m_dblWidth * std::max(f.m_sizeMarkerOutlineScaleRatio.cx, f.m_sizeMarkerOutlineScaleRatio.cy);
    const double cap = rectKey.Height() - outline;
    const double w = std::min(f.m_markerOptions.nSize * f.m_sizeScaleRatio.cx, cap);
    const double h = std::min(f.m_markerOptions.nSize * f.m_sizeScaleRatio.cy, cap);
    if (w <= 0 || h <= 0) return;
    const CVizoPoint c((rectKey.left + rectKey.right) / 2, y);
    const CVizoEllipse marker(c, w / 2, h / 2);
    pGM->FillEllipse(marker, f.m_brMarkerFill);
    pGM->DrawEllipse(marker, f.m_markerOutline.m_brLine, std::max(1.0, outline));
}

void CVizoChartVisualObject::OnDrawTextHook(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect, CVizoChartLegendCell* pCell)
{
    if (pGM == nullptr || pCell == nullptr || strText.IsEmpty()) return;
    pGM->DrawText(strText, rect, pCell->m_format.m_textFormat, pCell->m_format.m_brText);
}
