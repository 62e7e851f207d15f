// Renderer drawing passes shared by the kinds: markers and data labels over
// the visible points, and the line renderer's legend key.
#include "VizoBaseChartImpl.h"
#include "VizoChartFormatLegendCell.h"
#include "VizoChartLegendCell.h"
#include "VizoEllipse.h"

#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGraphicsManager.h"
#include "VizoChartLineSeries.h"
#include "VizoLineChartImpl.h"

#include <algorithm>
#include <cmath>

// Draws what lies over the series' shapes, markers and data labels, and sizes and draws the line
// renderer's legend keys. The two passes walk the visible index range, skip points with nothing to
// show, and hand each remaining point to a virtual per-point method that ends in a call on the
// chart object. Labels must have been placed beforehand, because their pass reads the rectangle
// stored on the point. The legend methods work apart from these passes: they draw a line across
// the middle of the key with a marker on top, or a filled area for a filled line series.
void CVizoBaseChartImpl::OnDrawMarkers(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, const CVizoRect& rectClip)
{
    if (m_pChart == nullptr || pSeries == nullptr || pGM == nullptr) return;
    // No rectangle: markers fade with their series but are never wiped.
    CVizoChartAnimationScope scope(pGM, pSeries, CVizoRect(), m_rectClip);
    for (int i = pSeries->GetFirstVisibleIndex(); i <= pSeries->GetLastVisibleIndex(); i++) {
        const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(i);
        if (pPoint == nullptr || pSeries->IsDataPointScreenEmpty(i)) continue;
        // The format is looked up per point, so one point can hide or show its marker apart from
        // the rest of the series.
        const VIZOChartFormatSeries* pFormat = GetPointFormat(pPoint, pSeries);
        if (pFormat == nullptr || !pFormat->m_markerFormat.m_bShow) continue;
        OnDrawMarker(pGM, pSeries, i, pPoint, pFormat, rectClip);
    }
}

void CVizoBaseChartImpl::OnDrawMarker(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndex, const CVizoChartDataPoint* pPoint,
                                      const VIZOChartFormatSeries* pFormat, const CVizoRect& rectClip)
{
    if (m_pChart == nullptr || pFormat == nullptr) return;
    const CVizoPoint pt = GetMarkerPoint(pPoint, pSeries, nIndex);
    // Markers of points scrolled out of the diagram are not drawn.
    CVizoRect clip = rectClip;
    clip.Normalize();
    // A null clip turns the test off, and a 3D chart skips it too.
    if (!clip.IsRectNull() && !m_pChart->Is3D()) {
        // The margin is the whole marker size at the larger ratio, so a marker partly inside is
        // kept. Size 7 with ratios 1 and 1.5 gives 10.5: with the right edge at 200, a point at
        // 210 is drawn and one at 211 is not.
        const double m = pFormat->m_markerFormat.m_nSize * std::max(pFormat->m_markerFormat.m_sizeScaleRatio.cx,
                                                                     pFormat->m_markerFormat.m_sizeScaleRatio.cy);
        if (pt.x < clip.left - m || pt.x > clip.right + m || pt.y < clip.top - m || pt.y > clip.bottom + m) return;
    }
    m_pChart->OnDrawMarker(pGM, pt, *pFormat, pSeries, nIndex, FALSE);
}

void CVizoBaseChartImpl::OnDrawDataLabels(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries)
{
    if (m_pChart == nullptr || pSeries == nullptr || pGM == nullptr) return;
    for (int i = pSeries->GetFirstVisibleIndex(); i <= pSeries->GetLastVisibleIndex(); i++) {
        const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(i);
        // An empty rectangle means there is no place to draw the label, even if the point is
        // flagged as showing one.
        if (pPoint == nullptr || !pPoint->m_bDataLabelVisible || pPoint->m_rectDataLabel.IsRectEmpty()) continue;
        const VIZOChartFormatSeries* pFormat = GetPointFormat(pPoint, pSeries);
        if (pFormat == nullptr || !pFormat->m_dataLabelFormat.m_settings.m_bShow) continue;
        // The text is built anew on each draw while the rectangle is the stored one, so a change
        // of text needs the label placed again to get a fitting size.
        OnDrawDataLabel(pGM, GetDataLabelText(pPoint, pSeries, i), pSeries, i, pPoint, pFormat);
    }
}

// Nothing is measured or moved here; the label goes into the rectangle already stored on the
// point.
void CVizoBaseChartImpl::OnDrawDataLabel(CVizoGraphicsManager* pGM, const CString& strText, CVizoChartSeries* pSeries, int nIndex,
                                         const CVizoChartDataPoint* pPoint, const VIZOChartFormatSeries*)
{
    if (m_pChart == nullptr || pPoint == nullptr) return;
    m_pChart->OnDrawDataLabel(pGM, strText, pPoint->m_rectDataLabel, pSeries, nIndex);
}

// The width is fixed at 28 before scaling, and only the height follows the marker. Marker size 12
// is limited to 9, so at a ratio of 1.5 the key is 42 by 13.5. Without a series the marker size
// counts as 7.
CVizoSize CVizoLineChartImpl::GetLegendKeySize(const CVizoChartSeries* pSeries, int) const
{
    if (m_pChart == nullptr) return CVizoSize();
    // A negative marker size gives no key height rather than an upside-down one.
    const int size = std::clamp(pSeries != nullptr ? pSeries->GetSeriesFormat().m_markerFormat.m_nSize : 7, 0, 9);
    const CVizoSize ratio = m_pChart->GetScaleRatio();
    return CVizoSize(28 * ratio.cx, size * ratio.cy);
}

// Same proportions as the chart legend's key, but the ratio comes from the cell's format, so a
// size is returned even without a chart.
CVizoSize CVizoLineChartImpl::GetLegendCellKeySize(const VIZOChartFormatLegendCell& format, const CVizoChartSeries*) const
{
    const int size = std::clamp(format.m_markerOptions.nSize, 0, 9);
    return CVizoSize(28 * format.m_sizeScaleRatio.cx, size * format.m_sizeScaleRatio.cy);
}

void CVizoLineChartImpl::OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell)
{
    if (pGM == nullptr || pCell == nullptr) return;
    const VIZOChartFormatLegendCell& f = pCell->m_format;
    const double scale = std::max(f.m_sizeScaleRatio.cx, f.m_sizeScaleRatio.cy);
    double width = f.m_keyOutline.m_dblWidth * scale;
    if (width >= rectKey.Height()) width = rectKey.Height() / scale - 2;
    const CVizoChartSeries* pSeries = pCell->m_pSeries;
    // A null series fails the cast, so the calls after it are not reached. More than two points
    // are required because two enclose no area.
    if (dynamic_cast<const CVizoChartLineSeries*>(pSeries) != nullptr && pSeries->IsFilledShape() && pSeries->GetDataPointCount() > 2) {
        if (m_pChart != nullptr)
            m_pChart->OnDrawRectangle(pGM, rectKey, f.m_brKeyFill, f.m_keyOutline.m_brLine, width, &f.m_keyOutline.m_strokeStyle, FALSE, FALSE);
        return;
    }
    const double y = (rectKey.top + rectKey.bottom) / 2;
    // The thickness is held at 1 or more, also when the limit above leaves zero or less.
    pGM->DrawLine(CVizoPoint(rectKey.left, y), CVizoPoint(rectKey.right, y), f.m_keyOutline.m_brLine, std::max(1.0, width),
                  &f.m_keyOutline.m_strokeStyle);
    if (!f.m_markerOptions.bShow || (pCell->m_pSeries != nullptr && pCell->m_pSeries->HasOwnCurve()) || (m_pChart != nullptr && m_pChart->Is3D()))
        return;
    const double outline = f.m_markerOutline.m_dblWidth * std::max(f.m_sizeMarkerOutlineScaleRatio.cx, f.m_sizeMarkerOutlineScaleRatio.cy);
    // The marker and its outline together must fit the key's height. With height 9 and outline 1
    // the cap is 8, so a marker of size 12 at ratio 1 becomes 8 by 8. An outline as thick as the
    // key leaves no room, and the marker is dropped below.
    const double cap = rectKey.Height() - outline;
    const double w = std::min(f.m_markerOptions.nSize * f.m_sizeScaleRatio.cx, cap);
    const double h = std::min(f.m_markerOptions.nSize * f.m_sizeScaleRatio.cy, cap);
    if (w <= 0 || h <= 0 || m_pChart == nullptr) return;
    VIZOChartFormatMarker marker;
    marker.m_outline.CopyFrom(f.m_markerOutline);
    marker.m_outline.m_dblWidth = std::max(1.0, outline);
    // The width set above already includes the scale ratio, so the ratio becomes 1 to keep it from
    // counting twice.
    marker.m_outline.m_sizeScaleRatio = CVizoSize(1, 1);
    m_pChart->OnDrawMarkerWithFormat(pGM, CVizoPoint((rectKey.left + rectKey.right) / 2, y), CVizoSize(w, h), f.m_brMarkerFill,
                                     f.m_markerOutline.m_brLine, marker, f.m_markerOptions.nShape);
}

// Works on a copy of the format, so the caller's format stays as it was. The line is drawn first
// and the marker afterwards, to lie on top.
void CVizoLineChartImpl::OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat,
                                         CVizoChartSeries* pSeries, int nIndex)
{
    if (m_pChart == nullptr || pSeries == nullptr || pFormat == nullptr || pGM == nullptr) return;
    CVizoRect key = rectKey;
    key.Normalize();
    // A filled closed line shows as its area.
    if (dynamic_cast<const CVizoChartLineSeries*>(pSeries) != nullptr && pSeries->IsFilledShape() && pSeries->GetDataPointCount() > 2) {
        m_pChart->OnDrawSeriesElement(pGM, key, pSeries, nIndex, 8, FALSE, FALSE);
        return;
    }
    const double h = key.Height();
    VIZOChartFormatSeries format(*pFormat);
    VIZOChartFormatStroke& line = format.m_elementFormat.m_outline;
    const double scale = std::max(line.m_sizeScaleRatio.cx, line.m_sizeScaleRatio.cy);
    // A line as thick as the key would hide it: keep it inside.
    if (scale > 0 && line.m_dblWidth * scale >= h) line.m_dblWidth = std::max(1.0, h / scale - 2);
    const double y = (key.top + key.bottom) / 2;
    // The key draws with the series' own line; the point index picks no
    // point format.
    VIZOChartFormatSeries saved(pSeries->GetSeriesFormat());
    // The line call takes the series and not a format, so the limited width is lent to the series'
    // own format for that one call. The old width must be put back before any return, or the
    // series itself would keep the key's width.
    pSeries->GetSeriesFormat().m_elementFormat.m_outline.m_dblWidth = line.m_dblWidth;
    m_pChart->OnDrawSeriesLine(pGM, CVizoPoint(key.left, y), CVizoPoint(key.right, y), pSeries, -1);
    pSeries->GetSeriesFormat().m_elementFormat.m_outline.m_dblWidth = saved.m_elementFormat.m_outline.m_dblWidth;
    // A reference into the local copy, so the changes made below reach the marker call.
    const VIZOChartFormatMarker& marker = format.m_markerFormat;
    if (!marker.m_bShow || m_pChart->Is3D()) return;
    const double mscale = std::max(marker.m_outline.m_sizeScaleRatio.cx, marker.m_outline.m_sizeScaleRatio.cy);
    const double extent = std::max(marker.m_nSize * marker.m_sizeScaleRatio.cx, marker.m_nSize * marker.m_sizeScaleRatio.cy);
    // With height 12, ratio 1.5, size 9 and outline width 1, the sum is 1.5 + 13.5 = 15, so the
    // size becomes 12 / 1.5 = 8 and the outline width 1. The cast drops any fraction, and a zero
    // ratio gives size 0.
    if (marker.m_outline.m_dblWidth * mscale + extent >= h) {
        format.m_markerFormat.m_outline.m_dblWidth = 1;
        format.m_markerFormat.m_nSize = marker.m_sizeScaleRatio.cy > 0 ? static_cast<int>(h / marker.m_sizeScaleRatio.cy) : 0;
    }
    m_pChart->OnDrawMarker(pGM, key.CenterPoint(), format, pSeries, nIndex, FALSE);
}
