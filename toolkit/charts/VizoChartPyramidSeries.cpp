// Pyramid and funnel series: the figure rectangle beside the labels, the
// layer heights and gaps, and the funnel's neck.
#include "VizoChartFunnelSeries.h"

#include "VizoChartVisualObject.h"
#include "VizoFunnelChartImpl.h"

#include <algorithm>
#include <cmath>

// Lays out pyramid and funnel charts by turning each point's percentage into a layer height and
// stacking the layers down the figure. CalcPyramidRects does the shared work: it finds the
// rectangles, measures the labels, settles the gap and leaves each height in screen point 0.
// StoreLayers has to run after it, because it reads those heights and the gap to write the
// positions. The funnel works out its neck between the two steps.
IMPLEMENT_DYNCREATE(CVizoChartPyramidSeries, CVizoChartPercentSeries)
IMPLEMENT_DYNCREATE(CVizoChartFunnelSeries, CVizoChartPyramidSeries)

void CVizoChartPyramidSeries::InitPyramid()
{
    m_bSortByValue = TRUE;
    m_bLegendEntryPerPoint = TRUE;
    m_bColorEachPoint = TRUE;
    m_formatSeries.m_nLegendContent = 2;
    VIZOChartDataLabelSettings& labels = m_formatSeries.m_dataLabelFormat.m_settings;
    labels.m_nPosition = 4;
    labels.m_nContent = 10;
    m_bCircularBase = FALSE;
    // This runs during construction, so the call reaches the pyramid's own version even when a
    // derived series is being built. It reads m_bCircularBase, which therefore has to be set
    // first: FALSE gives 3.
    m_nGradientType = GetDefaultGradientType();
}

void CVizoChartFunnelSeries::InitFunnel()
{
    m_bCircularBase = TRUE;
    // Chosen again because InitPyramid picked the gradient while the base was still marked as not
    // circular.
    m_nGradientType = GetDefaultGradientType();
}

// Returns FALSE and sets nothing without a chart, a graphics manager or a pyramid renderer. On
// success it also leaves m_nGapPixels, m_sizeLabelCache and screen point 0 of the drawn points for
// the later steps.
BOOL CVizoChartPyramidSeries::CalcPyramidRects(CVizoGraphicsManager* pGM, CVizoRect& rectInner, CVizoRect& rectOuter)
{
    if (m_pChart == nullptr || pGM == nullptr || dynamic_cast<CVizoPyramidChartImpl*>(GetRenderer()) == nullptr) return FALSE;
    // The percentages have to be current before the last step, which reads them from component 1
    // as layer heights.
    if (!m_bPercentagesValid) RecalcPercentages();
    if (m_bSortByValue && m_arSortedPoints.empty()) BuildSortedPoints();
    OnCalcNameLabelSize(pGM);
    // 1. The outer rectangle, growing from the bottom while it animates.
    rectOuter = GetAxesRect();
    rectOuter.Normalize();
    const double grow = GetAnimationProgress(AnimationGrow);
    // The bottom edge stays put and the width grows from half to full around the centre. At 0.5 a
    // rectangle 100 wide and 200 high becomes 75 wide and 100 high. A negative progress leaves the
    // full size.
    if (grow >= 0) {
        rectOuter.top = rectOuter.bottom - (rectOuter.bottom - rectOuter.top) * grow;
        const double w = (grow * 0.5 + 0.5) * rectOuter.Width(), cx = (rectOuter.left + rectOuter.right) / 2;
        rectOuter.left = cx - w / 2;
        rectOuter.right = cx + w / 2;
    }
    // 2. Layers and outside labels.
    int n = 0;
    double room = 0;
    BOOL bLeft = FALSE, bRight = FALSE;
    CVizoSize sizeMax;
    CVizoBaseChartImpl* pImpl = GetRenderer();
    // Points kept as plain value arrays have no point objects: the count
    // of those can pass the objects'.
    for (int i = 0; i < static_cast<int>(m_arDataPoints.size()); i++) {
        CVizoChartDataPoint* pPoint = m_arDataPoints[static_cast<size_t>(i)];
        if (pPoint == nullptr || pPoint->m_arValues.IsAllEmpty()) continue;
        const CVizoChartValue v = pPoint->GetStoredValue(0);
        // A value that is not finite, or a negative one that the series ignores, is not counted
        // when the gaps are shared out.
        if (!v.IsEmpty() && (!std::isfinite(v.GetValue()) || (v.GetValue() < 0 && IsIgnoreNegativeValues()))) continue;
        n++;
        if (m_pChart->IsThumbnailMode() || !IsPointDrawn(i)) continue;
        const VIZOChartDataLabelSettings& settings = GetDataPointFormatEx(i, TRUE)->m_dataLabelFormat.m_settings;
        if (!settings.m_bShow) continue;
        CString text;
        // A label text set for the point wins over the text built from the content flags.
        if (!GetDataPointLabelText(i, text)) FormatDataPointText(i, static_cast<DWORD>(settings.m_nContent), text);
        CVizoSize size;
        if (!m_pChart->OnGetDataLabelSize(pGM, text, this, i, size) && pImpl != nullptr) size = pImpl->GetDataLabelSize(pGM, text, pPoint, this, i);
        sizeMax.cx = std::max(sizeMax.cx, size.cx);
        sizeMax.cy = std::max(sizeMax.cy, size.cy);
        // Only these two positions take room beside the figure; the sign of the label angle tells
        // which side.
        if (settings.m_nPosition == 0 || settings.m_nPosition == 4) {
            room = std::max(room, GetDataLabelDistance(i));
            (settings.m_dblAngle >= 0 ? bRight : bLeft) = TRUE;
        }
    }
    // 3. The figure inside the labels' columns.
    const double dh = rectOuter.Height() * 0.05, dw = rectOuter.Width() * 0.03;
    // Margins of 5% of the height and 3% of the width: an outer rectangle of 400 by 200 leaves 376
    // by 180.
    rectInner.SetRect(rectOuter.left + dw, rectOuter.top + dh, rectOuter.right - dw, rectOuter.bottom - dh);
    if ((bLeft || bRight) && !m_pChart->IsThumbnailMode()) {
        // One column width serves all labels: the widest label plus the largest distance. With
        // labels on both sides it is measured from the outer edges, with one side it is added to
        // the 3% margin.
        const double d = room + sizeMax.cx;
        if (bLeft && bRight) {
            rectInner.left = rectOuter.left + d;
            rectInner.right = rectOuter.right - d;
        } else if (bRight) {
            rectInner.right -= d;
        } else {
            rectInner.left += d;
        }
    }
    // 4. Gaps, smaller when they would not fit.
    const CVizoSize& ratio = m_pChart->GetScaleRatio();
    const double scale = ratio.cx == ratio.cy ? ratio.cx : (ratio.cx + ratio.cy) / 2;
    // The gap is scaled and rounded to whole pixels: 5 at a scale of 1.5 is 7.5 and becomes 8.
    int g = static_cast<int>(std::floor(m_nGap * scale + 0.5));
    const double inner = rectInner.Height();
    double H = inner - static_cast<double>(g) * std::max(0, n - 1);
    // The gaps alone are taller than the figure, so they shrink to leave about 2 pixels per gap
    // for the layers. With 11 layers, a height of 100 and a gap of 12, the new gap is (100 - 20) /
    // 10 = 8, which leaves 20 for the layers.
    if (H < 0 && n > 1) {
        // Never below no gap: a negative one would stack the layers over each other.
        g = std::max(0, static_cast<int>(inner - 2.0 * (n - 1)) / (n - 1));
        H = inner - (n - 1) * static_cast<double>(g);
    }
    if (!(H > 0)) H = 0;
    m_nGapPixels = g;
    m_sizeLabelCache = sizeMax;
    // 5. Each layer's height by its share.
    for (int i = 0; i < GetDataPointCount(); i++) {
        // Old slots go first, so a point that is not drawn ends up without screen points and
        // StoreLayers passes over it.
        ClearDataPointScreenPoints(i);
        if (!IsPointDrawn(i)) continue;
        const CVizoChartValue pct = GetDataPointValue(i, 1);
        // A share of 30% in 200 usable pixels is 60 pixels high. An empty percentage gives a layer
        // of height 0.
        const double h = (pct.IsEmpty() ? 0 : pct.GetValue()) * H / 100;
        SetDataPointScreenPoint(i, 0, CVizoPoint(h, h));
    }
    return TRUE;
}

// Slot 1 holds a layer's top and bottom as offsets from the start of the stack, and slots 2 and 3
// hold the corners of the figure. Heights 60 and 40 with a gap of 5 give 0 to 60 and 65 to 105.
void CVizoChartPyramidSeries::StoreLayers(const CVizoRect& rectInner)
{
    std::vector<int> order;
    GetWalkOrder(order, IsWalkReversed());
    double y = 0;
    for (int i : order) {
        if (!IsPointDrawn(i) || IsDataPointScreenEmpty(i)) continue;
        const double h = GetDataPointScreenPoint(i, 0).x;
        SetDataPointScreenPoint(i, 1, CVizoPoint(y, y + h));
        SetDataPointScreenPoint(i, 2, CVizoPoint(rectInner.left, rectInner.top));
        SetDataPointScreenPoint(i, 3, CVizoPoint(rectInner.right, rectInner.bottom));
        y += m_nGapPixels + h;
    }
}

void CVizoChartPyramidSeries::OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& /*rect*/)
{
    CVizoRect rectInner, rectOuter;
    if (!CalcPyramidRects(pGM, rectInner, rectOuter)) return;
    StoreLayers(rectInner);
}

void CVizoChartFunnelSeries::OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& /*rect*/)
{
    CVizoRect rectInner, rectOuter;
    if (!CalcPyramidRects(pGM, rectInner, rectOuter)) return;
    const double pct = std::clamp(m_nNeckWidthPercent, 0, 100);
    // The percentage is taken of half the figure's width, with 10 pixels as the least: a width of
    // 300 at 20% gives 30.
    m_dblNeckWidth = std::max(10.0, rectInner.Width() / 2 * pct / 100);
    // Here the neck height is a limit on values: the neck covers the layers whose size is at or
    // below it, each with its gap. The heights come from screen point 0, so CalcPyramidRects has
    // to run before this.
    if (m_bNeckHeightByValue) {
        m_dblNeckHeightPixels = 0;
        for (int i = 0; i < GetDataPointCount(); i++) {
            if (!IsPointDrawn(i) || IsDataPointScreenEmpty(i)) continue;
            const CVizoChartValue v = GetDataPointValue(i, 0);
            if (!v.IsEmpty() && std::fabs(v.GetValue()) <= m_dblNeckHeight) m_dblNeckHeightPixels += GetDataPointScreenPoint(i, 0).x + m_nGapPixels;
        }
    } else {
        // Otherwise the neck height is a percentage of the figure's height, and a non-finite
        // setting counts as 0.
        m_dblNeckHeightPixels = rectInner.Height() * (std::isfinite(m_dblNeckHeight) ? m_dblNeckHeight : 0) / 100;
    }
    StoreLayers(rectInner);
}
