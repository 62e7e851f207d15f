// Chart layout: the title, legend, plot and diagram areas, the axes' lines,
// scales and labels, and the legend entries.
#include "VizoChartLongSeries.h"
#include "VizoChartVisualObject.h"

#include "VizoChartSurfaceSeries.h"

#include "VizoBaseChartImpl.h"
#include "VizoChartAxis.h"
#include "VizoChartSeries.h"
#include "VizoChartBarSeries.h"
#include "VizoChartDiagram3D.h"
#include "VizoGraphicsManager.h"
#include "VizoRegisteredMessages.h"

#include <algorithm>
#include <cmath>

// Lays the chart out from the outside in: padding, legend size, title, data table, plot area,
// legend place, then the axes and the diagram between them. RecalcLayout drives this; the legend
// sizing it calls also stores key and label rectangles in the series, points or surface levels,
// counted from the legend's own origin. RecalcScreenPositions works on the diagram area that a
// layout left behind and returns TRUE when its results call for another layout. Finished layouts,
// zooming and scrolling are reported to a window above the chart's owner by a synchronous message.
BOOL CVizoChartVisualObject::HasAxes() const
{
    const int count = GetSeriesCount(TRUE);
    for (int i = 0; i < count; i++) {
        CVizoChartSeries* pSeries = GetSeriesAt(i);
        if (pSeries == nullptr || !pSeries->IsVisible()) continue;
        CVizoBaseChartImpl* pImpl = pSeries->GetRenderer();
        // One visible series whose renderer has a nonzero axes kind is enough. With none,
        // RecalcLayout gives the whole plot area to the diagram and skips the axes' labels and
        // names.
        if (pImpl != nullptr && pImpl->GetAxesKind() != 0) return TRUE;
    }
    return FALSE;
}

BOOL CVizoChartVisualObject::HasPlotArea() const
{
    // This test must come before the Is3D one, which would otherwise turn away the 3D surface and
    // a chart whose plot area is forced on.
    if (m_bAlwaysHasPlotArea || m_nCategory == ChartCategorySurface3D) return TRUE;
    if (Is3D()) return FALSE;
    if ((m_nCategory >= 2 && m_nCategory <= 7) || (m_nCategory >= 16 && m_nCategory <= 20) || m_nCategory == 26) return FALSE;
    return TRUE;
}

BOOL CVizoChartVisualObject::IsLegendOrderReversed() const
{
    const BOOL bReversed = IsSeriesOrderReversed();
    // Order 1 turns the series' order round whatever it is; order 2 does so only for stacked
    // columns on an axis 2 that is not vertical. Other values, and order 2 in other charts, keep
    // the series' order.
    if (m_nLegendOrder == 1) return !bReversed;
    if (m_nLegendOrder == 2) {
        const CVizoChartAxis* pX = GetChartAxis(2);
        if ((m_nCategory == ChartCategoryColumn || m_nCategory == ChartCategoryColumn3D) &&
            (m_nChartType == CVizoChartSeries::ChartTypeStacked || m_nChartType == CVizoChartSeries::ChartTypeStacked100) && pX != nullptr &&
            !pX->IsVertical())
            return !bReversed;
    }
    return bReversed;
}

int CVizoChartVisualObject::GetMaxTickMarkLength() const
{
    int len = 0;
    // Only axes 0, 2 and 4 count, missing ones are passed over, and the length is returned without
    // any scale ratio. No axis at all gives 0.
    for (int id : {0, 2, 4}) {
        const CVizoChartAxis* pAxis = GetChartAxis(id);
        if (pAxis != nullptr) len = std::max(len, pAxis->m_nMajorTickLength);
    }
    return len;
}

CVizoSize CVizoChartVisualObject::CalcTitleSize(CVizoGraphicsManager* pGM)
{
    if (!m_bShowTitle || pGM == nullptr || m_strTitle.IsEmpty()) return CVizoSize();
    // A thumbnail has a title only when its flag asks for one. RecalcLayout makes the same test
    // for bTitleShown, so the two conditions have to change together.
    if (m_bThumbnailMode && !(m_dwThumbnailFlags & ThumbnailTitle)) return CVizoSize();
    const CVizoSize& r = m_formatTitle.m_sizeScaleRatio;
    const double wrap = m_formatTitle.m_textFormat.IsWordWrap() ? m_formatTitle.m_dblWrapWidth * std::max(r.cx, r.cy) : 0;
    CVizoSize size = CalcTextSize(pGM, m_strTitle, m_formatTitle.m_textFormat, wrap);
    // The scaled padding is added once per direction, not once per side: a text 80 wide with
    // padding 4 at ratio 1.5 gives 86.
    size.cx += m_formatTitle.m_sizePadding.cx * r.cx;
    size.cy += m_formatTitle.m_sizePadding.cy * r.cy;
    return size;
}

void CVizoChartVisualObject::CalcLegendKeySize(CVizoSize& size, CVizoChartSeries* pSeries, int nIndex)
{
    // The size is cleared first, so a missing series or renderer leaves an empty key rather than
    // the caller's old value.
    size = CVizoSize();
    CVizoBaseChartImpl* pImpl = pSeries != nullptr ? pSeries->GetRenderer() : nullptr;
    if (pImpl != nullptr) size = pImpl->GetLegendKeySize(pSeries, nIndex);
}

void CVizoChartVisualObject::CalcLegendLabelSize(CVizoSize& size, CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndex)
{
    size = CVizoSize();
    if (m_bThumbnailMode || pSeries == nullptr) return;
    const CVizoChartDataPoint* pPoint = nIndex >= 0 ? pSeries->GetDataPointAt(nIndex) : nullptr;
    // A point's own format wins over the series' format. An index of -1, a missing point or a
    // point without a format falls back to the series.
    const VIZOChartFormatSeries& format = pPoint != nullptr && pPoint->GetFormat() != nullptr ? *pPoint->GetFormat() : pSeries->GetSeriesFormat();
    const VIZOChartFormatLabel& label = format.m_legendLabelFormat;
    // The series' name is the starting text; only an entry that stands for a point lets
    // GetDataPointLegendLabel change it.
    CString text = pSeries->GetName();
    if (pPoint != nullptr) pSeries->GetDataPointLegendLabel(nIndex, text);
    const double wrap =
        label.m_textFormat.IsWordWrap() ? label.m_dblWrapWidth * std::max(label.m_sizeScaleRatio.cx, label.m_sizeScaleRatio.cy) : 0;
    size = CalcTextSize(pGM, text, label.m_textFormat, wrap);
}

void CVizoChartVisualObject::GetLegendSeries(std::vector<CVizoChartSeries*>& series) const
{
    series.clear();
    const int count = GetSeriesCount(TRUE);
    for (int i = 0; i < count; i++) {
        CVizoChartSeries* pSeries = GetSeriesAt(i);
        if (pSeries != nullptr && pSeries->IsVisible() && pSeries->IsVisibleInLegend()) series.push_back(pSeries);
    }
    // Reversing after the filter turns round only the series that are shown. The points within a
    // series keep their order in GetLegendEntries, which lists them by rising index.
    if (IsLegendOrderReversed()) std::reverse(series.begin(), series.end());
}

void CVizoChartVisualObject::GetLegendEntries(std::vector<std::pair<CVizoChartSeries*, int>>& entries) const
{
    entries.clear();
    std::vector<CVizoChartSeries*> series;
    GetLegendSeries(series);
    for (CVizoChartSeries* pSeries : series) {
        // A series with its own curve gets a single entry even when it asks for one per point. The
        // index -1 marks an entry for the whole series; the key, label and rectangle methods all
        // read it that way.
        if (pSeries->m_bLegendEntryPerPoint && !pSeries->HasOwnCurve()) {
            for (int i = 0; i < pSeries->GetDataPointCount(); i++)
                if (pSeries->IsLegendEntryVisible(i)) entries.emplace_back(pSeries, i);
        } else {
            entries.emplace_back(pSeries, -1);
        }
    }
}

// Returns the stored rectangle itself, so CalcLegendSize writes straight into the point or the
// series through it. An index without a point falls back to the series' rectangle. pSeries is used
// unchecked and must not be null; GetLegendSeries has already dropped null series.
CVizoRect& CVizoChartVisualObject::LegendKeyRect(CVizoChartSeries* pSeries, int nIndex)
{
    auto* pPoint = nIndex >= 0 ? const_cast<CVizoChartDataPoint*>(pSeries->GetDataPointAt(nIndex)) : nullptr;
    return pPoint != nullptr ? pPoint->m_rectLegendKey : pSeries->m_rectLegendKey;
}

CVizoRect& CVizoChartVisualObject::LegendLabelRect(CVizoChartSeries* pSeries, int nIndex)
{
    auto* pPoint = nIndex >= 0 ? const_cast<CVizoChartDataPoint*>(pSeries->GetDataPointAt(nIndex)) : nullptr;
    return pPoint != nullptr ? pPoint->m_rectLegendLabel : pSeries->m_rectLegendLabel;
}

// The first visible surface series, whose levels a surface legend lists.
static CVizoChartSurfaceSeries* FirstShownSurface(const CVizoChartVisualObject& chart)
{
    for (int i = 0; i < chart.GetSeriesCount(TRUE); i++) {
        // The cast gives null for a null series as well as for one of another type, so both are
        // passed over by the one test below.
        auto* p = dynamic_cast<CVizoChartSurfaceSeries*>(chart.GetSeriesAt(i));
        if (p != nullptr && p->IsVisible()) return p;
    }
    return nullptr;
}

// Works in two stages: the levels are first laid out at full size and stored in the series, then
// either squeezed into the chart's height or width, or just aligned with each other. pSurface must
// not be null. The stored levels are replaced on each call.
void CVizoChartVisualObject::CalcSurfaceLegendSize(CVizoSize& size, CVizoGraphicsManager* pGM, CVizoChartSurfaceSeries* pSurface)
{
    size = CVizoSize();
    // Levels are appended further down, so the old ones must go first or a second layout would
    // list them twice. This also leaves the list empty when there are too few brushes for a single
    // level.
    pSurface->RemoveLegendLevels();
    const int levels = pSurface->GetFillBrushCount() - 1;
    if (levels < 1) return;
    const CVizoSize& scale = GetScaleRatio();
    const CVizoSize pad(m_sizeLegendPadding.cx * scale.cx, m_sizeLegendPadding.cy * scale.cy);
    CVizoSize k;
    CalcLegendKeySize(k, pSurface, -1);
    const double spacing = pSurface->m_nLegendSpacing * scale.cx;
    const VIZOChartFormatLabel& label = pSurface->GetSeriesFormat().m_legendLabelFormat;
    const double wrap = label.m_textFormat.IsWordWrap() ? label.m_dblWrapWidth * std::max(label.m_sizeScaleRatio.cx, label.m_sizeScaleRatio.cy) : 0;
    const BOOL bHorz = IsLegendHorizontal();
    // Only a vertical legend can have continuous keys. Each key then takes its label's height
    // instead of the renderer's key height, which lets neighbouring keys be joined at the end of
    // this method.
    const BOOL bContinuous = pSurface->m_bContinuousLegendKeys && !bHorz;
    double x = 0, y = 0, width = 0, height = 0;
    for (int level = 0; level < levels; level++) {
        CString text;
        pSurface->GetLevelText(level, text);
        const CVizoSize l = m_bThumbnailMode ? CVizoSize() : CalcTextSize(pGM, text, label.m_textFormat, wrap);
        const double kh = bContinuous ? l.cy : k.cy;
        pSurface->AddLegendLevel(CVizoRect(x, y, x + k.cx, y + kh), CVizoRect(x + k.cx + spacing, y, x + k.cx + spacing + l.cx, y + l.cy), text);
        const double row = std::max(l.cy, kh);
        if (bHorz) {
            x += k.cx + spacing + l.cx + pad.cx;
            height = std::max(height, row);
        } else {
            y += row + pad.cy;
            width = std::max(width, k.cx + spacing + l.cx);
        }
    }
    // Each level leaves a gap after it, so the last one is taken off again: three rows of 12 with
    // a gap of 4 end at y = 48 and give a height of 44.
    if (bHorz)
        width = x - pad.cx;
    else
        height = y - pad.cy;
    const VIZOChartFormatArea& area = m_formatLegendArea;
    const double padX = area.m_sizePadding.cx * area.m_sizeScaleRatio.cx, padY = area.m_sizePadding.cy * area.m_sizeScaleRatio.cy;
    // More levels than a vertical legend has room for beside a short chart:
    // the keys share the height and touch, and only every n-th label stays,
    // n as large as the labels' height needs, so nothing runs past the chart.
    const double room = m_rect.IsRectEmpty() ? 0 : m_rect.Height() - 2 * padY;
    // The squeeze needs at least one pixel per level. With less room than that, or an empty chart
    // rectangle, where room is 0, the legend keeps its full layout and goes on to the clipping
    // below.
    if (!bHorz && room >= levels && height > room) {
        const double pitch = room / levels;
        std::vector<CVizoRect> labels(static_cast<size_t>(levels));
        double lh = 0;
        for (int level = 0; level < levels; level++) {
            CVizoRect key;
            // The label sizes measured above are read back before RemoveLegendLevels throws them
            // away; only their widths and heights are used again.
            pSurface->GetLegendLevelRects(level, key, labels[static_cast<size_t>(level)]);
            lh = std::max(lh, labels[static_cast<size_t>(level)].Height());
        }
        // With 20 levels in a room of 100 the pitch is 5, and labels 12 high give 12 / 5 = 2.4, so
        // every third label stays. The small subtraction keeps an exact ratio such as 3 from being
        // rounded up to 4 by floating-point error. The lower bound of 1 keeps the modulo below
        // from dividing by zero when the labels have no height.
        const int every = std::max(1, static_cast<int>(std::ceil(lh / pitch - 1e-9)));
        pSurface->RemoveLegendLevels();
        for (int level = 0; level < levels; level++) {
            const CVizoRect key(0, level * pitch, k.cx, (level + 1) * pitch);
            CVizoRect text;
            CString strText;
            if (level % every == 0) {
                const CVizoRect& l = labels[static_cast<size_t>(level)];
                // Centres the label on its key but holds it inside the legend: at pitch 5 a label
                // 12 high on level 0 would start at -3.5 and is moved to 0. The inner maximum
                // keeps the upper limit from falling below the lower one, which std::clamp does
                // not allow.
                const double top = std::clamp(level * pitch + pitch / 2 - l.Height() / 2, 0.0, std::max(0.0, room - l.Height()));
                text = CVizoRect(k.cx + spacing, top, k.cx + spacing + l.Width(), top + l.Height());
                pSurface->GetLevelText(level, strText);
            }
            // A level without a label is still added, with an empty rectangle and text, so that
            // the level index keeps matching the stored entry.
            pSurface->AddLegendLevel(key, text, strText);
        }
        // The width is still that of the first stage, made from the widest label of all levels,
        // even if that label has been dropped.
        size = CVizoSize(width + 2 * padX, room + 2 * padY);
        return;
    }
    // A horizontal legend with more levels than the chart's width holds:
    // the keys share the width in one touching row, and every n-th label
    // stays, centred below its key, n as large as the labels' width needs.
    const double across = m_rect.IsRectEmpty() ? 0 : m_rect.Width() - 2 * padX;
    if (bHorz && across >= levels && width > across) {
        const double pitch = across / levels;
        std::vector<CVizoRect> labels(static_cast<size_t>(levels));
        double lw = 0, lh = 0;
        for (int level = 0; level < levels; level++) {
            CVizoRect key;
            pSurface->GetLegendLevelRects(level, key, labels[static_cast<size_t>(level)]);
            lw = std::max(lw, labels[static_cast<size_t>(level)].Width());
            lh = std::max(lh, labels[static_cast<size_t>(level)].Height());
        }
        // The padding counts as part of a label's width, so that neighbours do not run together:
        // labels up to 30 wide with padding 6 at pitch 10 give 3.6, and every fourth one stays, 40
        // apart.
        const int every = std::max(1, static_cast<int>(std::ceil((lw + pad.cx) / pitch - 1e-9)));
        // The labels now lie below the keys, so the spacing is scaled by the vertical ratio.
        // Labels without height need no gap.
        const double gap = lh > 0 ? pSurface->m_nLegendSpacing * scale.cy : 0;
        pSurface->RemoveLegendLevels();
        for (int level = 0; level < levels; level++) {
            const CVizoRect key(level * pitch, 0, (level + 1) * pitch, k.cy);
            CVizoRect text;
            CString strText;
            if (level % every == 0) {
                const CVizoRect& l = labels[static_cast<size_t>(level)];
                const double left = std::clamp(level * pitch + pitch / 2 - l.Width() / 2, 0.0, std::max(0.0, across - l.Width()));
                text = CVizoRect(left, k.cy + gap, left + l.Width(), k.cy + gap + l.Height());
                pSurface->GetLevelText(level, strText);
            }
            pSurface->AddLegendLevel(key, text, strText);
        }
        size = CVizoSize(across + 2 * padX, k.cy + gap + lh + 2 * padY);
        return;
    }
    // Clipping cuts only the size that is returned. The rectangles keep their places along the row
    // or column, so they may reach past the clipped size.
    if (m_bClipLegend && !m_rect.IsRectEmpty()) {
        if (bHorz)
            width = std::min(width, m_rect.Width() - 2 * padX);
        else
            height = std::min(height, m_rect.Height() - 2 * padY);
    }
    // Keys and labels of one level share a line; continuous keys touch.
    for (int level = 0; level < levels; level++) {
        CVizoRect key, text;
        pSurface->GetLegendLevelRects(level, key, text);
        const double kH = key.Height(), lH = text.Height();
        if (bHorz) {
            // All levels of a horizontal legend are centred on one line at half the legend's
            // height, which is the height of the tallest row.
            key.top = height / 2 - kH / 2;
            key.bottom = key.top + kH;
            text.top = height / 2 - lH / 2;
            text.bottom = text.top + lH;
        } else {
            const double rowTop = std::min(key.top, text.top), row = std::max(kH, lH);
            key.top = rowTop + (row - kH) / 2;
            key.bottom = key.top + kH;
            text.top = rowTop + (row - lH) / 2;
            text.bottom = text.top + lH;
            // Each key grows by half the gap at both ends to meet its neighbours: rows 0 to 12 and
            // 16 to 28 with a gap of 4 become keys from -2 to 14 and from 14 to 30. The first key
            // therefore starts a little above the legend's origin.
            if (bContinuous) {
                key.top -= pad.cy / 2;
                key.bottom += pad.cy / 2;
            }
        }
        pSurface->SetLegendLevelRects(level, key, text);
    }
    size = CVizoSize(width + 2 * padX, height + 2 * padY);
}

// Measures the keys, lays the entries out from (0, 0), then aligns each key with its label.
// Besides returning the size it writes the key and label rectangles of each entry, so calling it
// changes the series. With no legend, no graphics manager or a thumbnail it returns an empty size
// and leaves those rectangles as they were.
void CVizoChartVisualObject::CalcLegendSize(CVizoSize& size, CVizoGraphicsManager* pGM)
{
    size = CVizoSize();
    if (m_nLegendPosition == 0 || pGM == nullptr || m_bThumbnailMode) return;
    if (IsSurfaceLegend()) {
        // Without a visible surface series the legend falls through to the ordinary entries.
        if (CVizoChartSurfaceSeries* pSurface = FirstShownSurface(*this)) {
            CalcSurfaceLegendSize(size, pGM, pSurface);
            return;
        }
    }
    std::vector<std::pair<CVizoChartSeries*, int>> entries;
    GetLegendEntries(entries);
    if (entries.empty()) return;
    const CVizoSize& scale = GetScaleRatio();
    const CVizoSize pad(m_sizeLegendPadding.cx * scale.cx, m_sizeLegendPadding.cy * scale.cy);
    // The largest key width and height are used for all entries, which makes the labels of a
    // vertical legend start in one column: keys of 10 x 4 and 16 x 8 both get a box of 16 x 8.
    // This needs a loop of its own, before any entry is placed.
    double kw = 0, kh = 0;
    for (const auto& [pSeries, nIndex] : entries) {
        CVizoSize k;
        CalcLegendKeySize(k, pSeries, nIndex);
        kw = std::max(kw, k.cx);
        kh = std::max(kh, k.cy);
    }
    const BOOL bHorz = IsLegendHorizontal();
    double x = 0, y = 0, width = 0, height = 0;
    for (const auto& [pSeries, nIndex] : entries) {
        CVizoSize l;
        CalcLegendLabelSize(l, pGM, pSeries, nIndex);
        const double spacing = pSeries->m_nLegendSpacing * scale.cx;
        LegendKeyRect(pSeries, nIndex) = CVizoRect(x, y, x + kw, y + kh);
        LegendLabelRect(pSeries, nIndex) = CVizoRect(x + kw + spacing, y, x + kw + spacing + l.cx, y + l.cy);
        const double row = std::max(l.cy, kh);
        if (bHorz) {
            x += kw + spacing + l.cx + pad.cx;
            height = std::max(height, row);
        } else {
            y += row + pad.cy;
            width = std::max(width, kw + spacing + l.cx);
        }
    }
    if (bHorz) {
        // Takes off the gap after the last entry: keys of 16, spacing 4, labels of 30 and 50 and a
        // gap of 8 bring x to 58 and then 136, for a width of 128.
        width = x - pad.cx;
    } else {
        height = y - pad.cy;
    }
    const VIZOChartFormatArea& area = m_formatLegendArea;
    const double padX = area.m_sizePadding.cx * area.m_sizeScaleRatio.cx, padY = area.m_sizePadding.cy * area.m_sizeScaleRatio.cy;
    if (m_bClipLegend && !m_rect.IsRectEmpty()) {
        if (bHorz)
            width = std::min(width, m_rect.Width() - 2 * padX);
        else
            height = std::min(height, m_rect.Height() - 2 * padY);
    }
    // Keys and labels of one entry share a line.
    for (const auto& [pSeries, nIndex] : entries) {
        // These are references to the rectangles stored by the loop above, so the changes below
        // need no writing back. Heights and widths are read before any edge moves, because they
        // are computed from the edges.
        CVizoRect& k = LegendKeyRect(pSeries, nIndex);
        CVizoRect& l = LegendLabelRect(pSeries, nIndex);
        if (bHorz) {
            const double kH = k.Height(), lH = l.Height();
            k.top = height / 2 - kH / 2;
            k.bottom = k.top + kH;
            l.top = height / 2 - lH / 2;
            l.bottom = l.top + lH;
        } else {
            const double kH = k.Height(), lH = l.Height(), kW = k.Width(), lW = l.Width();
            const double rowTop = std::min(k.top, l.top), row = std::max(kH, lH);
            k.top = rowTop + (row - kH) / 2;
            k.bottom = k.top + kH;
            l.top = rowTop + (row - lH) / 2;
            l.bottom = l.top + lH;
            k.left = kw - kW;
            // The right edges of the keys meet at kw, and each label is then set off from there by
            // its own series' spacing.
            k.right = kw;
            l.left = k.right + pSeries->m_nLegendSpacing * scale.cx;
            l.right = l.left + lW;
        }
    }
    size = CVizoSize(width + 2 * padX, height + 2 * padY);
}

// Has each visible series' renderer compute its geometry inside m_rectDiagramArea, so a layout
// must have run before. TRUE means the axes or the 3D box no longer fit what was drawn and the
// caller should lay out again; FALSE also comes back when bRecalc is off and nothing was done.
BOOL CVizoChartVisualObject::RecalcScreenPositions(CVizoGraphicsManager* pGM, BOOL bRecalc)
{
    if (!bRecalc) return FALSE;
    // A renderer that changes the box's depth (the surface's) calls for
    // another layout.
    const double dblDepth = Is3D() && m_pDiagram3D != nullptr ? m_pDiagram3D->GetDepth() : 0;
    // A formula learns its range only when it makes its curve, after the
    // axes were scaled; a range that moved calls for another layout.
    BOOL bFormulaRangeMoved = FALSE;
    auto sameValue = [](const CVizoChartValue& a, const CVizoChartValue& b) {
        // Two empty values count as equal, and an empty one never equals a filled one. Filled
        // values are compared exactly, so even the smallest move of a formula's range is noticed.
        return a.IsEmpty() == b.IsEmpty() && (a.IsEmpty() || a.GetValue() == b.GetValue());
    };
    const int count = GetSeriesCount(TRUE);
    for (int i = 0; i < count; i++) {
        CVizoChartSeries* pSeries = GetSeriesAt(i);
        if (pSeries == nullptr || !pSeries->IsVisible()) continue;
        const BOOL bFormula = pSeries->HasOwnCurve();
        CVizoChartValue arBefore[4];
        if (bFormula)
            for (int c = 0; c < 2; c++) {
                // Slots 0 and 1 hold the minimum and maximum for index 0, slots 2 and 3 those for
                // index 1. They must be taken before the renderer runs, since that is what may
                // move them.
                arBefore[2 * c] = pSeries->GetMinValue(c);
                arBefore[2 * c + 1] = pSeries->GetMaxValue(c);
            }
        if (auto* pBar = dynamic_cast<CVizoChartBarSeries*>(pSeries)) pBar->CountBarClusters();
        CVizoBaseChartImpl* pImpl = pSeries->GetRenderer();
        if (pImpl == nullptr) continue;
        // Long data keeps no point objects whose geometry would need clearing.
        const int nPoints = dynamic_cast<CVizoChartLongSeries*>(pSeries) != nullptr ? 0 : pSeries->GetDataPointCount();
        for (int j = 0; j < nPoints; j++) {
            CVizoChartDataPoint* pPoint = const_cast<CVizoChartDataPoint*>(pSeries->GetDataPointAt(j));
            if (pPoint == nullptr) continue;
            // Old geometry is cleared first, so a point the renderer passes over does not keep the
            // rectangles of the previous layout.
            pPoint->m_rectBounds = CVizoRect();
            pPoint->m_rectDataLabel = CVizoRect();
            for (CVizoPoint& p : pPoint->m_ptDataLabelLine) p = CVizoPoint();
        }
        // In 3D each renderer runs inside a depth pass of its own. Begin and end must stay paired
        // around the call.
        CVizoChartDiagram3D* pDepthPass = Is3D() ? m_pDiagram3D : nullptr;
        if (pDepthPass != nullptr) pDepthPass->BeginDepthPass();
        pImpl->RecalcScreenPositions(pGM, m_rectDiagramArea, pSeries);
        if (pDepthPass != nullptr) pDepthPass->EndDepthPass();
        if (bFormula)
            for (int c = 0; c < 2; c++)
                if (!sameValue(arBefore[2 * c], pSeries->GetMinValue(c)) || !sameValue(arBefore[2 * c + 1], pSeries->GetMaxValue(c)))
                    bFormulaRangeMoved = TRUE;
    }
    // Runs after the loop, when the renderers have placed all series, so that labels are laid out
    // against the final geometry.
    if (!Is3D() && m_bAutoLayoutDataLabels) LayoutDataLabels(pGM);
    if (bFormulaRangeMoved) return TRUE;
    // The depth is compared with the one read before any renderer ran, with a tolerance that only
    // absorbs rounding.
    return Is3D() && m_pDiagram3D != nullptr && std::fabs(m_pDiagram3D->GetDepth() - dblDepth) > 4.440892098500626e-16;
}

// The numbered steps depend on each other: the legend is measured before the plot so that its room
// can be taken off, but placed after it because side legends are centred on the plot. Axis lines,
// scales and labels are then worked out first against the plot area and again against the smaller
// diagram area that the labels leave.
void CVizoChartVisualObject::RecalcLayout(CVizoGraphicsManager* pGM)
{
    if (pGM == nullptr) return;
    CVizoGraphicsManager* pPrevious = m_pLayoutGM;
    // Holds only while the layout runs. Each way out from here on puts the previous manager back
    // before OnAfterRecalcLayout sends its message; a new return has to do the same.
    m_pLayoutGM = pGM;
    const CVizoSize& scale = GetScaleRatio();
    const BOOL bThumb = m_bThumbnailMode;

    // 1. Inner area.
    const VIZOChartFormatArea& chartArea = m_formatChartArea;
    CVizoRect inner = m_rect;
    inner.Normalize();
    const double padX = chartArea.m_sizePadding.cx * chartArea.m_sizeScaleRatio.cx, padY = chartArea.m_sizePadding.cy * chartArea.m_sizeScaleRatio.cy;
    inner.SetRect(inner.left + padX, inner.top + padY, inner.right - padX, inner.bottom - padY);

    // 2. Legend size.
    CVizoSize legend;
    BOOL bCustomLegend = FALSE;
    if (!bThumb) {
        CVizoRect r;
        // A rectangle from this hook is used as it stands: the legend is not measured, and further
        // down it takes no room from the plot.
        if (OnGetLegendAreaRect(pGM, r)) {
            bCustomLegend = TRUE;
            m_rectLegendArea = r;
            legend = CVizoSize(r.Width(), r.Height());
        } else {
            CalcLegendSize(legend, pGM);
        }
    }
    // Cleared now because step 9 sets the area only for a legend with a size; otherwise a legend
    // that was switched off would keep its old place.
    if (!bCustomLegend) m_rectLegendArea.SetRectEmpty();

    // 3. Title.
    const BOOL bTitleShown = m_bShowTitle && (!bThumb || (m_dwThumbnailFlags & ThumbnailTitle));
    const CVizoSize titleOffset = bThumb && !(m_dwThumbnailFlags & ThumbnailTitle)
                                      ? CVizoSize()
                                      : CVizoSize(m_sizeTitleOffset.cx * scale.cx, m_sizeTitleOffset.cy * scale.cy);
    BOOL bCustomTitle = FALSE;
    if (!bTitleShown) {
        m_rectTitleArea.SetRectEmpty();
    } else {
        CVizoRect r;
        if (OnGetTitleAreaRect(r)) {
            bCustomTitle = TRUE;
            m_rectTitleArea = r;
        } else {
            const CVizoSize t = CalcTitleSize(pGM);
            CVizoRect title(0, inner.top + titleOffset.cy, 0, inner.top + titleOffset.cy + t.cy);
            const int align = m_formatTitle.m_textFormat.GetTextAlignment();
            if (align == CVizoTextFormat::AlignLeading) {
                title.left = inner.left + titleOffset.cx;
                title.right = title.left + t.cx;
            } else if (align == CVizoTextFormat::AlignTrailing) {
                title.right = inner.right - titleOffset.cx;
                title.left = title.right - t.cx;
            } else {
                // A centred title ignores the horizontal offset: 50 wide in an inner area from 0
                // to 200, it lies from 75 to 125. Leading and trailing titles are set in from
                // their edge by it.
                title.left = (inner.left + inner.right) / 2 - t.cx / 2;
                title.right = title.left + t.cx;
            }
            // A title without height becomes a null rectangle, which the plot and legend steps
            // test for so as to start at the inner area's top.
            m_rectTitleArea = t.cy > 0 ? title : CVizoRect();
        }
    }

    // 4. The data table takes its height off the bottom of the inner area.
    m_rectDataTableArea.SetRectEmpty();
    m_dblDataTableHeaderWidth = m_dblDataTableRowHeight = m_dblDataTableKeyWidth = 0;
    CVizoChartAxis* pTableAxis = GetChartAxis(2);
    // The flag is taken back before the decision, so an axis does not keep it from an earlier
    // layout that had a table.
    if (pTableAxis != nullptr) pTableAxis->m_bDataTableBelow = FALSE;
    double dblTableHeight = 0;
    if (m_bShowDataTable && CanShowDataTable() &&
        CalcDataTableSize(pGM, m_dblDataTableHeaderWidth, dblTableHeight, m_dblDataTableRowHeight, m_dblDataTableKeyWidth)) {
        // Only the height is final here. Taking it off the inner area now keeps the plot and a
        // bottom legend above it; the rectangle is moved under the axis at the end, once the axis'
        // bounds are known.
        m_rectDataTableArea = CVizoRect(inner.left, inner.bottom - dblTableHeight, inner.right, inner.bottom);
        inner.bottom -= dblTableHeight;
        if (pTableAxis != nullptr) pTableAxis->m_bDataTableBelow = TRUE;
    } else {
        // CalcDataTableSize may have written some of its results before it failed, so all four are
        // set back to 0.
        m_dblDataTableHeaderWidth = m_dblDataTableRowHeight = m_dblDataTableKeyWidth = dblTableHeight = 0;
    }

    // 5-6. Plot candidate; series measure themselves.
    CVizoRect custom;
    const BOOL bCustomPlot = OnGetPlotAreaRect(custom);

    // 7. Axes without any scale yet compute their data ranges first.
    BOOL bAnyScale = FALSE;
    // Decides between two routes for the whole layout: if no axis has a scale yet, all data ranges
    // are computed here and the scales in step 12; if one has, step 12 computes range and scale
    // together.
    for (CVizoChartAxis* pAxis : m_arAxes)
        if (pAxis != nullptr && pAxis->IsScaleReady()) bAnyScale = TRUE;
    if (!bAnyScale)
        for (CVizoChartAxis* pAxis : m_arAxes)
            if (pAxis != nullptr) pAxis->CalcDataRange();

    // 8. Plot area.
    const CVizoRect margins = bThumb ? CVizoRect()
                                     : CVizoRect(m_rectPlotMargins.left * scale.cx, m_rectPlotMargins.top * scale.cy,
                                                 m_rectPlotMargins.right * scale.cx, m_rectPlotMargins.bottom * scale.cy);
    const CVizoSize gap = bThumb ? CVizoSize() : CVizoSize(m_sizeLegendGap.cx * scale.cx, m_sizeLegendGap.cy * scale.cy);
    BOOL bAnyRenderer = FALSE;
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        CVizoChartSeries* pSeries = GetSeriesAt(i);
        if (pSeries != nullptr && pSeries->IsVisible() && pSeries->GetRenderer() != nullptr) bAnyRenderer = TRUE;
    }
    if (bCustomPlot) {
        m_rectPlotArea = custom;
    } else {
        CVizoRect plot = inner;
        // The plot starts below the title only if the layout placed the title itself; a custom
        // title or one that overlaps the plot takes no room.
        if (bTitleShown && !bCustomTitle && !m_bTitleOverlapsPlot && !m_rectTitleArea.IsRectNull())
            plot.top = m_rectTitleArea.bottom + titleOffset.cy;
        plot.top += margins.top;
        // Without a visible series that has a renderer the legend takes no room from the plot
        // either, and position 0 picks the default case with plain margins.
        const BOOL bLegendSide = !m_bLegendOverlapsPlot && m_nLegendPosition != 0 && bAnyRenderer && !bCustomLegend && !legend.IsEmpty();
        const int pos = bLegendSide ? m_nLegendPosition : 0;
        switch (pos) {
        case 1:
            plot.top += gap.cy + legend.cy;
            plot.left += margins.left;
            plot.right -= margins.right;
            plot.bottom -= margins.bottom;
            break;
        case 2:
            // Two gaps and the legend take the place of this side's margin. A legend 60 high with
            // a gap of 5 costs the plot 70: 5 below the legend, 60 for it and 5 above. The side
            // positions work the same way.
            plot.bottom -= 2 * gap.cy + legend.cy;
            plot.left += margins.left;
            plot.right -= margins.right;
            break;
        case 3:
            plot.left += 2 * gap.cx + legend.cx;
            plot.right -= margins.right;
            plot.bottom -= margins.bottom;
            break;
        case 4:
        case 5:
            plot.right -= 2 * gap.cx + legend.cx;
            plot.left += margins.left;
            plot.bottom -= margins.bottom;
            break;
        default:
            plot.left += margins.left;
            plot.right -= margins.right;
            plot.bottom -= margins.bottom;
            break;
        }
        m_rectPlotArea = plot;
    }

    // 9. Legend area.
    if (!bCustomLegend && !legend.IsEmpty()) {
        // The vertical centre comes from the plot area, which must be set by now; the horizontal
        // centre comes from the inner area, so a top or bottom legend stays in the middle of the
        // chart even if the plot is shifted.
        const double cy = (m_rectPlotArea.top + m_rectPlotArea.bottom) / 2, cx = (inner.left + inner.right) / 2;
        CVizoRect r;
        switch (m_nLegendPosition) {
        case 1: {
            const double top = gap.cy + (bTitleShown && !bCustomTitle && !m_rectTitleArea.IsRectNull() ? m_rectTitleArea.bottom : inner.top);
            r = CVizoRect(cx - legend.cx / 2, top, cx + legend.cx / 2, top + legend.cy);
            break;
        }
        case 2: r = CVizoRect(cx - legend.cx / 2, inner.bottom - gap.cy - legend.cy, cx + legend.cx / 2, inner.bottom - gap.cy); break;
        case 3: r = CVizoRect(inner.left + gap.cx, cy - legend.cy / 2, inner.left + gap.cx + legend.cx, cy + legend.cy / 2); break;
        case 4: r = CVizoRect(inner.right - gap.cx - legend.cx, cy - legend.cy / 2, inner.right - gap.cx, cy + legend.cy / 2); break;
        case 5:
            r = CVizoRect(inner.right - gap.cx - legend.cx, m_rectPlotArea.top, inner.right - gap.cx, m_rectPlotArea.top + legend.cy);
            break;
        default: break;
        }
        m_rectLegendArea = r;
    }

    // 10. 3D: the axes lie on the diagram's box.
    if (Is3D()) {
        // Gets the inner area, from which the data table's height is already gone. The 2D axis
        // steps below are skipped.
        RecalcLayout3D(pGM, inner);
        m_pLayoutGM = pPrevious;
        if (m_pDiagram3D != nullptr) OnAfterRecalcLayout(pGM);
        return;
    }

    // 12. Axes.
    const CVizoRect& P = m_rectPlotArea;
    for (CVizoChartAxis* pAxis : m_arAxes) {
        if (pAxis == nullptr) continue;
        pAxis->CalcAxisLine(P);
        // On the first layout the ranges from step 7 are ready, so each axis can be scaled as soon
        // as it has a line.
        if (!bAnyScale) pAxis->CalcScale(pGM);
    }
    if (bAnyScale) {
        for (int pass = 0; pass < 2; pass++)
            for (CVizoChartAxis* pAxis : m_arAxes) {
                // The first pass takes the axes whose scale is ready, the second those still
                // without one, so the latter are computed after the others are up to date.
                if (pAxis == nullptr || (pass == 0) != (pAxis->IsScaleReady() != FALSE)) continue;
                pAxis->CalcDataRange();
                pAxis->CalcScale(pGM);
            }
    }
    if (!HasAxes()) {
        m_rectDiagramArea = P;
        m_pLayoutGM = pPrevious;
        OnAfterRecalcLayout(pGM);
        return;
    }
    CVizoRect plotForNames = P;
    for (CVizoChartAxis* pAxis : m_arAxes) {
        if (pAxis == nullptr) continue;
        // One rectangle is handed through the whole loop, so room that one axis' name takes from
        // it is gone for the next, and the diagram starts from what remains.
        pAxis->CalcTitleRect(nullptr, plotForNames, P);
        pAxis->CalcMaxLabelSize(pGM);
        if (pAxis->AreScaleBreaksEnabled()) {
            pAxis->CalcPartScales(pGM);
            pAxis->CalcPartLabelSizes(pGM);
            // The part scales are computed a second time because the part labels were only
            // measured in between.
            pAxis->CalcPartScales(pGM);
        }
    }
    CVizoRect diagram = plotForNames;
    // The axes take their room from the same rectangle one after another, and all have done so
    // before any scale is recomputed.
    for (CVizoChartAxis* pAxis : m_arAxes)
        if (pAxis != nullptr) pAxis->ReservePlotSpace(diagram, P);
    for (CVizoChartAxis* pAxis : m_arAxes)
        if (pAxis != nullptr && pAxis->IsShown()) pAxis->CalcScale(pGM);

    // Labels at the ends of an axis overhang its line by half their size.
    for (int first : {2, 0}) {
        CVizoChartAxis* pA = GetChartAxis(first);
        CVizoChartAxis* pB = GetChartAxis(first + 1);
        if (pA == nullptr || pA->GetLabelPlacement() == 0 || !pA->IsShown()) continue;
        const CVizoSize la = pA->m_szMaxLabel, lb = pB != nullptr && pB->IsShown() ? pB->m_szMaxLabel : CVizoSize();
        if (pA->IsVertical()) {
            const double q = std::max(la.cy, lb.cy) / 4;
            diagram.top += q;
            diagram.bottom -= q;
        } else if (!pA->IsValueBetweenTicks()) {
            // A quarter of the wider label goes off each end: labels 40 wide move both edges in by
            // 10.
            const double q = std::max(la.cx, lb.cx) / 4;
            diagram.left += q;
            diagram.right -= q;
        }
    }
    // If the reservations exceed a small plot area, the edges can pass each other; this puts them
    // back in order before the axes use the rectangle.
    diagram.Normalize();
    m_rectDiagramArea = diagram;

    // The lines still lie on the plot area and move to the diagram area here. The scales are
    // computed again after this, as their positions depend on the line.
    for (CVizoChartAxis* pAxis : m_arAxes)
        if (pAxis != nullptr) pAxis->CalcAxisLine(diagram);
    for (CVizoChartAxis* pAxis : m_arAxes) {
        if (pAxis == nullptr) continue;
        if (pAxis->AreScaleBreaksEnabled()) {
            pAxis->CalcPartScales(pGM);
            pAxis->CalcPartLabelSizes(pGM);
            pAxis->CalcPartScales(pGM);
        }
    }
    for (CVizoChartAxis* pAxis : m_arAxes) {
        if (pAxis == nullptr) continue;
        pAxis->AdjustAxisLine(diagram);
        if (pAxis->IsShown()) pAxis->CalcScale(pGM);
    }
    // A separate loop, so that all lines and scales are settled before the first label area is
    // computed.
    for (CVizoChartAxis* pAxis : m_arAxes)
        if (pAxis != nullptr) pAxis->CalcLabelArea(diagram);
    for (CVizoChartAxis* pAxis : m_arAxes) {
        if (pAxis == nullptr) continue;
        // The names get a fresh copy for each axis, so placing them cannot shrink the diagram
        // area, which is final by now.
        CVizoRect d = diagram;
        pAxis->CalcTitleRect(nullptr, d, P, TRUE);
        if (pAxis->AreScaleBreaksEnabled()) pAxis->CalcPartScales(pGM);
    }
    // The table hangs under the X axis' labels, its row headers left of the axis.
    if (!m_rectDataTableArea.IsRectEmpty() && pTableAxis != nullptr) {
        CVizoRect line, all;
        pTableAxis->GetBounds(line, FALSE, FALSE);
        pTableAxis->GetBounds(all, TRUE, TRUE);
        line.Normalize();
        all.Normalize();
        // The header column goes left of the axis line but not past the inner area: a line
        // starting at 80 with headers 100 wide and an inner edge at 10 gives 10, not -20.
        m_rectDataTableArea = CVizoRect(std::max(inner.left, line.left - m_dblDataTableHeaderWidth), all.bottom, line.right,
                                        all.bottom + dblTableHeight);
    }
    m_pLayoutGM = pPrevious;
    OnAfterRecalcLayout(pGM);
}

void CVizoChartVisualObject::OnAfterRecalcLayout(CVizoGraphicsManager*)
{
    // The dirty marks are cleared before the message goes out, so if its receiver marks the chart
    // as changed again, that mark survives.
    SetDirty(FALSE, FALSE);
    SendChartMessage(VIZOMSG_DOVO_ON_CHART_AFTER_RECALC_LAYOUT, static_cast<WPARAM>(GetID()), 0);
}

LRESULT CVizoChartVisualObject::SendChartMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) const
{
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr) return 0;
    // The window that owns the owner comes first, and its parent is the fallback, for a child
    // window has no owner of its own. With no window to send to the result is 0, which a receiver
    // may also return.
    HWND hwnd = ::GetWindow(pOwner->GetSafeHwnd(), GW_OWNER);
    if (hwnd == nullptr) hwnd = ::GetParent(pOwner->GetSafeHwnd());
    if (hwnd == nullptr) return 0;
    // SendMessage returns only after the receiver has handled the message, so its code runs in the
    // middle of the caller's.
    return ::SendMessage(hwnd, nMessage, wParam, lParam);
}

void CVizoChartVisualObject::OnAxisZoomed(CVizoChartAxis* pAxis)
{
    // Marked before the message is sent, so the receiver already finds the chart in need of a new
    // layout. The axis goes along as a plain pointer.
    SetDirty(TRUE, TRUE);
    SendChartMessage(VIZOMSG_DOVO_ON_CHART_AXIS_ZOOMED, static_cast<WPARAM>(GetID()), reinterpret_cast<LPARAM>(pAxis));
}

void CVizoChartVisualObject::OnAxisScrolled(CVizoChartAxis* pAxis)
{
    SetDirty(TRUE, TRUE);
    SendChartMessage(VIZOMSG_DOVO_ON_CHART_AXIS_SCROLLED, static_cast<WPARAM>(GetID()), reinterpret_cast<LPARAM>(pAxis));
}

void CVizoChartVisualObject::UnZoom(BOOL bRedraw)
{
    if (!m_bEnableZoom) return;
    // Only axes with a scale that belong to the shown diagram are reset. This must come before
    // RecalcSeries, which would otherwise count within the old window.
    for (CVizoChartAxis* pAxis : m_arAxes)
        if (pAxis != nullptr && pAxis->IsScaleReady() && IsAxisOfShownDiagram(pAxis)) pAxis->UnZoom();
    // The series' ranges were cut to the zoomed window: count them again.
    RecalcSeries();
    SetDirty(TRUE, bRedraw);
}
