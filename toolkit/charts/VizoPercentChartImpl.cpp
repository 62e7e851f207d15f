// Percent renderers: the walking-order drawing, pie and doughnut slices
// flat and in 3D, the 3D painter's order, slice labels, keys and hit tests.
#include "VizoDoughnutChartImpl.h"
#include "VizoTorusChartImpl.h"

#include "VizoChartDoughnutSeries.h"
#include "VizoChartFormatLegendCell.h"
#include "VizoChartLegendCell.h"
#include "VizoChartVisualObject.h"
#include "VizoGeometryMath.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>

// The percent base is abstract, since OnDrawDataPoint is pure virtual, so it gets run-time type
// information but no dynamic creation; the concrete renderers below can be created by class.
IMPLEMENT_DYNAMIC(CVizoPercentChartImpl, CVizoBaseChartImpl)
IMPLEMENT_DYNCREATE(CVizoPieChartImpl, CVizoPercentChartImpl)
IMPLEMENT_DYNCREATE(CVizoDoughnutChartImpl, CVizoPieChartImpl)
IMPLEMENT_DYNCREATE(CVizoTorusChartImpl, CVizoPieChartImpl)

namespace {
constexpr double kSlicePi = 3.14159265358979323846;

BOOL SliceFinite(const CVizoPoint& pt) { return std::isfinite(pt.x) && std::isfinite(pt.y); }
} // namespace

// The list is cleared first, so a series that is not a percent series yields an empty order and
// its caller draws nothing.
void CVizoPercentChartImpl::GetDrawOrder(const CVizoChartSeries* pSeries, BOOL bReversed, std::vector<int>& arIndexes)
{
    arIndexes.clear();
    const auto* pPercent = dynamic_cast<const CVizoChartPercentSeries*>(pSeries);
    if (pPercent != nullptr) pPercent->GetWalkOrder(arIndexes, bReversed);
}

void CVizoPercentChartImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries)
{
    auto* pPercent = dynamic_cast<CVizoChartPercentSeries*>(pSeries);
    if (pPercent == nullptr || pGM == nullptr) return;
    // A named local, so the scope lasts until the last point has been drawn.
    CVizoChartAnimationScope scope(pGM, pSeries, rectPlot, m_rectClip);
    std::vector<int> order;
    // The renderer's flag and the series' flag cancel each other: both TRUE compare equal, which
    // gives FALSE and a forward walk; exactly one TRUE walks from the last point.
    GetDrawOrder(pSeries, m_bReverseDrawOrder != pPercent->m_bReverseOrder, order);
    for (int i : order) OnDrawDataPoint(pGM, pSeries, i);
}

// Tests the rectangle stored on the point. The pie renderer overrides this with a sector test and
// comes back here only for a series that is not a pie.
BOOL CVizoPercentChartImpl::HitTestDataPoint(const CVizoPoint& pt, const CVizoChartSeries* pSeries, int nIndex) const
{
    const CVizoChartDataPoint* pPoint = pSeries != nullptr ? pSeries->GetDataPointAt(nIndex) : nullptr;
    if (pPoint == nullptr || pPoint->m_arValues.IsAllEmpty()) return FALSE;
    // Works on a copy, because Normalize may swap the edges and the stored bounds must stay as the
    // layout left them.
    CVizoRect r = pSeries->GetDataPointAt(nIndex)->m_rectBounds;
    r.Normalize();
    return r.PtInRect(pt);
}

// On FALSE none of the outputs has been written, so callers keep their own defaults. On TRUE the
// brushes are copies the caller may alter, but pStyle points into the series' format and must not
// outlive it.
BOOL CVizoPercentChartImpl::GetPointBrushes(CVizoChartSeries* pSeries, int nIndex, CVizoBrush& brFill, CVizoBrush& brLine, double& dblWidth,
                                            const CVizoStrokeStyle*& pStyle)
{
    const VIZOChartFormatSeries* pFormat = pSeries != nullptr ? pSeries->GetDataPointFormatEx(nIndex, FALSE) : nullptr;
    if (pFormat == nullptr) return FALSE;
    VIZOChartSeriesBrushes brushes;
    pSeries->GetColors(brushes, nIndex);
    const CVizoBrush* pFill = brushes.m_br[VIZOSeriesColors::Fill];
    const CVizoBrush* pLine = brushes.m_br[VIZOSeriesColors::Line];
    if (pFill == nullptr || pLine == nullptr) return FALSE;
    brFill = *pFill;
    brLine = *pLine;
    const VIZOChartFormatStroke& outline = pFormat->m_elementFormat.m_outline;
    dblWidth = outline.GetDrawnWidth();
    pStyle = &outline.m_strokeStyle;
    return TRUE;
}

// Text supplied by GetDataPointLabelText wins; only when that returns FALSE is the text built from
// the content flags of the point's format. A null series gives an empty string.
CString CVizoPercentChartImpl::GetLabelText(CVizoChartSeries* pSeries, int nIndex)
{
    CString text;
    if (pSeries == nullptr || pSeries->GetDataPointLabelText(nIndex, text)) return text;
    const VIZOChartFormatSeries* pFormat = pSeries->GetDataPointFormatEx(nIndex, TRUE);
    pSeries->FormatDataPointText(nIndex, static_cast<DWORD>(pFormat->m_dataLabelFormat.m_settings.m_nContent), text);
    return text;
}

// Draws only labels that already have a rectangle, so CalcDataLabelRect must have run for the
// point. An empty rectangle means there is nothing to draw, and the point is skipped.
void CVizoPercentChartImpl::OnDrawDataLabels(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries)
{
    if (m_pChart == nullptr || pSeries == nullptr || pGM == nullptr) return;
    for (int i = 0; i < pSeries->GetDataPointCount(); i++) {
        const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(i);
        if (pPoint == nullptr || !pPoint->m_bDataLabelVisible || pPoint->m_rectDataLabel.IsRectEmpty()) continue;
        const VIZOChartFormatSeries* pFormat = GetPointFormat(pPoint, pSeries);
        if (pFormat == nullptr || !pFormat->m_dataLabelFormat.m_settings.m_bShow) continue;
        OnDrawDataLabel(pGM, GetLabelText(pSeries, i), pSeries, i, pPoint, pFormat);
    }
}

BOOL CVizoPercentChartImpl::PrepareLabel(CVizoGraphicsManager* pGM, CVizoChartDataPoint* pPoint, CVizoChartSeries* pSeries, int nIndex,
                                         CVizoSize& size) const
{
    // Label placement reads the point's screen points, so a point that has not been laid out gets
    // no label.
    if (pGM == nullptr || pPoint == nullptr || pSeries == nullptr || pPoint->m_arScreenPoints.empty()) return FALSE;
    if (pPoint->m_arValues.IsAllEmpty() || !pPoint->m_bDataLabelVisible) return FALSE;
    const VIZOChartFormatSeries* pFormat = GetPointFormat(pPoint, pSeries);
    if (pFormat == nullptr || !pFormat->m_dataLabelFormat.m_settings.m_bShow) return FALSE;
    const CString text = GetLabelText(pSeries, nIndex);
    // The chart is asked for a size first; the renderer measures the text itself when there is no
    // chart or the chart declines.
    if (m_pChart == nullptr || !m_pChart->OnGetDataLabelSize(pGM, text, pSeries, nIndex, size)) size = GetDataLabelSize(pGM, text, pPoint, pSeries, nIndex);
    // A NaN or infinite size would spread into every edge of the label rectangle, so it counts as
    // no label.
    return std::isfinite(size.cx) && std::isfinite(size.cy);
}

// Call it only after PrepareLabel has returned TRUE: that call checks the point and its format,
// and both are used here without another test.
void CVizoPercentChartImpl::StoreLabel(CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries, const CVizoRect& rect,
                                       const CVizoPoint& anchor) const
{
    CVizoRect r = rect;
    r.Normalize();
    // A rectangle with a non-finite edge is dropped whole, leaving the point's label fields as
    // they were.
    if (!std::isfinite(r.left) || !std::isfinite(r.top) || !std::isfinite(r.right) || !std::isfinite(r.bottom)) return;
    pPoint->m_rectDataLabel = r;
    // The old connector is wiped before the new one is worked out, so a label that no longer has a
    // connector does not keep the previous line.
    for (CVizoPoint& pt : pPoint->m_ptDataLabelLine) pt = CVizoPoint();
    const VIZOChartDataLabelSettings& options = GetPointFormat(pPoint, pSeries)->m_dataLabelFormat.m_settings;
    CVizoPoint pts[3];
    if (CalcLabelConnector(r, anchor, options.m_bUnderlineText, options.m_bDrawBox, options.m_bDrawConnector, pts))
        for (int i = 0; i < 3; i++) pPoint->m_ptDataLabelLine[i] = pts[i];
}

// Pie

CVizoSize CVizoPieChartImpl::GetLegendKeySize(const CVizoChartSeries*, int) const
{
    // The key is 26 units square before scaling; without a chart there is no ratio to apply. At
    // ratios 2 and 1.5 it becomes 52 by 39.
    if (m_pChart == nullptr) return CVizoSize(26, 26);
    const CVizoSize& ratio = m_pChart->GetScaleRatio();
    return CVizoSize(26 * ratio.cx, 26 * ratio.cy);
}

CVizoSize CVizoPieChartImpl::GetLegendCellKeySize(const VIZOChartFormatLegendCell& format, const CVizoChartSeries*) const
{
    // A legend cell carries its own scale ratio, so no chart is needed here.
    return CVizoSize(26 * format.m_sizeScaleRatio.cx, 26 * format.m_sizeScaleRatio.cy);
}

void CVizoPieChartImpl::OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat,
                                        CVizoChartSeries* pSeries, int nIndex)
{
    if (pGM == nullptr || pFormat == nullptr || m_pChart == nullptr) return;
    const double t = pFormat->m_elementFormat.m_outline.GetDrawnWidth();
    CVizoRect r = rectKey;
    r.Normalize();
    // The radii shrink by the outline width to leave room for the stroke: a key 26 wide with an
    // outline of 2 gets a radius of 13 - 2 = 11. The lower limit of 0 keeps a thick outline on a
    // tiny key from producing a negative radius.
    const CVizoEllipse ellipse(CVizoPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2), std::max(0.0, r.Width() / 2 - t),
                               std::max(0.0, r.Height() / 2 - t));
    m_pChart->OnDrawSeriesElementEllipse(pGM, ellipse, pSeries, nIndex, 8, FALSE, FALSE);
}

void CVizoPieChartImpl::OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell)
{
    if (pGM == nullptr || pCell == nullptr || m_pChart == nullptr) return;
    const VIZOChartFormatLegendCell& format = pCell->m_format;
    // The outline has one width but two scale ratios, so the larger one is used, both for the
    // inset and for the stroke.
    const double t = format.m_keyOutline.m_dblWidth * std::max(format.m_sizeKeyOutlineScaleRatio.cx, format.m_sizeKeyOutlineScaleRatio.cy);
    CVizoRect r = rectKey;
    r.Normalize();
    const CVizoEllipse ellipse(CVizoPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2), std::max(0.0, r.Width() / 2 - t),
                               std::max(0.0, r.Height() / 2 - t));
    m_pChart->OnDrawEllipse(pGM, ellipse, format.m_brKeyFill, format.m_keyOutline.m_brLine, t, &format.m_keyOutline.m_strokeStyle, FALSE, FALSE);
}

// Zero means a full slice. Drawing and label placement both ask this virtual, so a renderer with a
// hole needs to override only this to change them.
int CVizoPieChartImpl::GetHolePercent(const CVizoChartSeries*) const
{
    return 0;
}

int CVizoDoughnutChartImpl::GetHolePercent(const CVizoChartSeries* pSeries) const
{
    const auto* pDoughnut = dynamic_cast<const CVizoChartDoughnutSeries*>(pSeries);
    return pDoughnut != nullptr ? pDoughnut->GetHolePercent() : 0;
}

void CVizoPieChartImpl::CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex)
{
    if (pPoint == nullptr) return;
    // Bounds from the previous layout are dropped first, so the base starts from a fresh
    // rectangle.
    pPoint->m_rectBounds = CVizoRect();
    CVizoBaseChartImpl::CalcScreenPosition(pPoint, rectPlot, pSeries, nIndex);
}

// Middle of the slice's outer edge. The layout keeps the centre in screen point 4, the radii in 3
// and the start and end angles in x and y of 2, as clockwise radians from 12 o'clock. A middle
// angle of pi / 2 gives (c.x + r.x, c.y), which is 3 o'clock.
CVizoPoint CVizoPieChartImpl::GetMarkerPoint(const CVizoChartDataPoint* /*pPoint*/, const CVizoChartSeries* pSeries, int nIndex) const
{
    if (dynamic_cast<const CVizoChartPieSeries*>(pSeries) == nullptr) return CVizoPoint();
    const CVizoPoint c = pSeries->GetDataPointScreenPoint(nIndex, 4);
    const CVizoPoint r = pSeries->GetDataPointScreenPoint(nIndex, 3);
    const CVizoPoint a = pSeries->GetDataPointScreenPoint(nIndex, 2);
    const double m = a.x + std::fabs(a.y - a.x) / 2;
    // Screen y grows downwards, so the cosine is subtracted to put angle 0 at the top.
    return CVizoPoint(c.x + std::sin(m) * r.x, c.y - std::cos(m) * r.y, 0);
}

// Places the label in three steps: the distance from the edge, then a rectangle chosen by label
// position and quadrant, then StoreLabel with the anchor from which the connector starts.
void CVizoPieChartImpl::CalcDataLabelRect(CVizoGraphicsManager* pGM, CVizoChartDataPoint* pPoint, const CVizoRect& /*rectClip*/,
                                          CVizoChartSeries* pSeries, int nIndex)
{
    CVizoSize size;
    if (dynamic_cast<CVizoChartPieSeries*>(pSeries) == nullptr || !PrepareLabel(pGM, pPoint, pSeries, nIndex, size)) return;
    const VIZOChartFormatDataLabel& label = GetPointFormat(pPoint, pSeries)->m_dataLabelFormat;
    const int nPosition = label.m_settings.m_nPosition;
    CVizoPoint anchor = GetMarkerPoint(pPoint, pSeries, nIndex);
    const CVizoPoint c = pSeries->GetDataPointScreenPoint(nIndex, 4);
    const CVizoPoint radii = pSeries->GetDataPointScreenPoint(nIndex, 3);
    const CVizoPoint a = pSeries->GetDataPointScreenPoint(nIndex, 2);
    const double depth = pSeries->GetDataPointScreenPoint(nIndex, 5).y;
    const double w = size.cx, h = size.cy;
    // 2-3. Distance and offsets from the slice's edge.
    double d = pSeries->GetDataLabelDistance(nIndex) / 100;
    // The test for 0 guards the division. A distance of 20 at a mid ratio of 2 gives d = 0.2 / 2 =
    // 0.1, and a radius of 100 then adds 100 * 0.1 / 2 = 5 units before the padding.
    if (m_pChart != nullptr && m_pChart->GetScaleRatioMid() != 0) d /= m_pChart->GetScaleRatioMid();
    double ox = radii.x * d / 2 + label.m_sizePadding.cx * label.m_sizeScaleRatio.cx;
    double oy = radii.y * d / 2 + label.m_sizePadding.cy * label.m_sizeScaleRatio.cy;
    // This position places the label by its centre, so half its size is added to push the whole
    // box in from the edge rather than just its middle.
    if (nPosition == 2) {
        ox += w / 2;
        oy += h / 2;
    }
    // 4. The middle angle picks the quadrant.
    const double m = a.x + std::fabs(a.y - a.x) / 2;
    // The ring point lies halfway between the hole's edge and the outer edge. A 50 % hole gives (1
    // + 0.5) / 2 = 0.75 of the radius; a plain pie gives 0.5.
    const double k = GetHolePercent(pSeries) * 0.01;
    const CVizoPoint ring(c.x + radii.x * (1 + k) / 2 * std::sin(m), c.y - radii.y * (1 + k) / 2 * std::cos(m));
    const CVizoPoint outer(anchor.x + std::sin(m) * ox, anchor.y - std::cos(m) * oy);
    const double g = VIZONormalizeAngle(m * 180 / kSlicePi);
    CVizoRect rect;
    // Outside labels (0 and 4) touch the offset point with the corner nearest the pie, so they
    // grow away from it. In the two lower quadrants they also drop by the depth to clear the side
    // wall of a 3D slice: at 135 degrees the label's top left corner is at outer.x, outer.y +
    // depth. An angle of exactly 0 takes the last branch, up and to the left.
    switch (nPosition) {
    case 0:
    case 4:
        if (g > 0 && g <= 90) rect.SetRect(outer.x, outer.y - h, outer.x + w, outer.y);
        else if (g > 90 && g <= 180) rect.SetRect(outer.x, outer.y + depth, outer.x + w, outer.y + depth + h);
        else if (g > 180 && g <= 270) rect.SetRect(outer.x - w, outer.y + depth, outer.x, outer.y + depth + h);
        else rect.SetRect(outer.x - w, outer.y - h, outer.x, outer.y);
        break;
    case 2: {
        // The signs are the reverse of those for the outer point, so the offset runs from the edge
        // towards the centre.
        const CVizoPoint p(anchor.x - std::sin(m) * ox, anchor.y + std::cos(m) * oy);
        rect.SetRect(p.x - w / 2, p.y - h / 2, p.x + w / 2, p.y + h / 2);
        break;
    }
    case 1:
    case 3:
        rect.SetRect(ring.x - w / 2, ring.y - h / 2, ring.x + w / 2, ring.y + h / 2);
        break;
    default:
        break;
    }
    // 6. Inside labels hang from their own centre: no connector.
    if (nPosition != 0 && nPosition != 4) anchor = CVizoPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, 0);
    StoreLabel(pPoint, pSeries, rect, anchor);
}

// Tests the slice's own sector, not its bounding rectangle, so neighbours whose rectangles overlap
// are still told apart.
BOOL CVizoPieChartImpl::HitTestDataPoint(const CVizoPoint& pt, const CVizoChartSeries* pSeries, int nIndex) const
{
    const auto* pPie = dynamic_cast<const CVizoChartPieSeries*>(pSeries);
    if (pPie == nullptr) return CVizoPercentChartImpl::HitTestDataPoint(pt, pSeries, nIndex);
    const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(nIndex);
    if (pPoint == nullptr || pPoint->m_arValues.IsAllEmpty() || pPoint->m_arScreenPoints.empty()) return FALSE;
    const CVizoPoint c = pSeries->GetDataPointScreenPoint(nIndex, 4);
    const CVizoPoint r = pSeries->GetDataPointScreenPoint(nIndex, 3);
    const CVizoPoint a = pSeries->GetDataPointScreenPoint(nIndex, 2);
    CVizoRect rect(c.x - r.x, c.y - r.y, c.x + r.x, c.y + r.y);
    const double hole = pPie->GetHolePercent() * 0.01;
    // The stored angles count clockwise from 12 o'clock and the sector test counts from 3 o'clock,
    // hence the quarter turn: a start of 0 becomes -pi / 2.
    if (VIZOPtInPieSector(rect, a.x - kSlicePi / 2, a.y - kSlicePi / 2, pt, hole)) return TRUE;
    if (IsChart3D() && pPie->m_nHeightPercent > 0) {
        // The slice's bottom face.
        const double dy = pPie->m_nHeightPercent * r.y / 100 / 5;
        rect.SetRect(rect.left, rect.top + dy, rect.right, rect.bottom + dy);
        return VIZOPtInPieSector(rect, a.x - kSlicePi / 2, a.y - kSlicePi / 2, pt, hole);
    }
    return FALSE;
}

void CVizoPieChartImpl::OnDrawDataPoint(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndex)
{
    // The point is passed as null because OnDrawSlice reads everything through the series and the
    // index.
    OnDrawSlice(pGM, nullptr, pSeries, nIndex, FALSE, 0);
}

// Draws one slice from the stored layout, flat or in 3D. The 3D painter calls it several times for
// the same slice with different excluded faces, so it must not change the point or the series.
void CVizoPieChartImpl::OnDrawSlice(CVizoGraphicsManager* pGM, CVizoChartDataPoint* /*pPoint*/, CVizoChartSeries* pSeries, int nIndex,
                                    BOOL bDrawAllFaces, int nExcludedFaces)
{
    if (pGM == nullptr || pSeries == nullptr || pSeries->IsDataPointScreenEmpty(nIndex)) return;
    // 1. Geometry from the layout.
    const CVizoPoint c = pSeries->GetDataPointScreenPoint(nIndex, 4);
    const CVizoPoint radii = pSeries->GetDataPointScreenPoint(nIndex, 3);
    const CVizoPoint angles = pSeries->GetDataPointScreenPoint(nIndex, 2);
    double rx = radii.x, ry = radii.y, h = pSeries->GetDataPointScreenPoint(nIndex, 5).y;
    // One NaN or infinite value would spoil the whole shape, so the slice is skipped.
    if (!SliceFinite(c) || !SliceFinite(radii) || !SliceFinite(angles) || !std::isfinite(h)) return;
    // 2. The running animation scales or fades the slice.
    BOOL bWiping = FALSE, bOpacity = FALSE;
    double value = 1;
    if (pSeries->m_bRunning) {
        value = pSeries->m_dblCurrentValue;
        // Grow and both wipes scale the radii and the depth together, which keeps the proportions;
        // a fade leaves the geometry alone and only changes the opacity.
        switch (pSeries->GetAnimationStyle()) {
        case CVizoChartSeries::AnimationGrow:
            rx *= value;
            ry *= value;
            h *= value;
            break;
        case CVizoChartSeries::AnimationFade:
            bOpacity = TRUE;
            break;
        case CVizoChartSeries::AnimationWipeLeft:
        case CVizoChartSeries::AnimationWipeRight:
            rx *= value;
            ry *= value;
            h *= value;
            bWiping = TRUE;
            break;
        default:
            break;
        }
    }
    // 3. Degrees counter-clockwise from 3 o'clock, from clockwise radians from 12.
    const CVizoEllipse ellipse(c, rx, ry);
    // Reversing the direction swaps the ends, so the end angle comes first. A slice from 12 to 3
    // o'clock, 0 to pi / 2, becomes first = 0 and second = 90.
    const double first = (kSlicePi / 2 - angles.y) * 180 / kSlicePi;
    const double second = (kSlicePi / 2 - angles.x) * 180 / kSlicePi;
    // 4. Brushes and outline.
    CVizoBrush brFill, brLine;
    double dblWidth = 1;
    const CVizoStrokeStyle* pStyle = nullptr;
    if (!GetPointBrushes(pSeries, nIndex, brFill, brLine, dblWidth, pStyle)) return;
    // Set after the last early return, so the reset at the end is reached whenever the factor has
    // been changed.
    if (bOpacity) pGM->SetOpacityFactor(value);
    // 5. A hole of at least 1 % makes a doughnut segment.
    const int nHole = GetHolePercent(pSeries);
    const double hole = nHole * 0.01;
    if (m_b3D) {
        // 6. Sides a shade darker; the cut faces only where asked.
        CVizoBrush brSide(brFill);
        // Darkens a copy, so the top face keeps the point's own fill.
        brSide.MakeDarker(0.2);
        // Bits the caller excludes are removed last and win over every choice made here. With the
        // curved faces, 0x27, excluding 0x7 leaves 0x20 and excluding 0x38 leaves 0x7, so the
        // painter's two passes together cover the set.
        int faces = FacesCurved;
        if (bDrawAllFaces || bWiping) faces = FacesAll;
        // A wipe shows the cut faces, but once its value passes 1 they are masked again unless the
        // caller asked for all faces.
        if (bWiping && value > 1 && !bDrawAllFaces) nExcludedFaces |= FacesCut;
        const int mask = faces & ~nExcludedFaces;
        if (IsTorus())
            pGM->DrawTorus(ellipse, 2.0 / 3.0 * ry, first, second, brFill, brSide, brLine, 0, mask);
        else if (nHole < 1)
            pGM->Draw3DPieEx(ellipse, h, first, second, brFill, brSide, brLine, 0, mask, dblWidth, pStyle);
        else
            pGM->Draw3DDoughnutEx(ellipse, hole, h, first, second, brFill, brSide, brLine, 0, mask, dblWidth, pStyle);
    } else if (nHole < 1) {
        // 7. Flat.
        pGM->DrawPieEx(ellipse, first, second, brFill, brLine, 0, dblWidth, pStyle);
    } else {
        pGM->DrawDoughnutEx(ellipse, hole, first, second, brFill, brLine, 0, dblWidth, pStyle);
    }
    // 8. The marker at the middle of the outer edge.
    const VIZOChartFormatSeries* pFormat = pSeries->GetDataPointFormatEx(nIndex, TRUE);
    // The marker is placed from the stored layout, not from the animated radii.
    if (m_pChart != nullptr && pFormat->m_markerFormat.m_bShow)
        m_pChart->OnDrawMarker(pGM, GetMarkerPoint(pSeries->GetDataPointAt(nIndex), pSeries, nIndex), *pFormat, pSeries, nIndex, FALSE);
    // 9.
    pGM->SetOpacityFactor(-1);
}

void CVizoPieChartImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries)
{
    // Flat slices do not cover one another's sides, so the plain walking order is enough for them.
    if (!m_b3D || dynamic_cast<CVizoChartPieSeries*>(pSeries) == nullptr) {
        CVizoPercentChartImpl::OnDraw(pGM, rectPlot, pSeries);
        return;
    }
    if (pGM == nullptr) return;
    // The base OnDraw is bypassed on this path, so the animation scope has to be opened here.
    CVizoChartAnimationScope scope(pGM, pSeries, rectPlot, m_rectClip);
    Draw3DPie(pGM, pSeries);
}

// Sorts the slices for painting from the back, at 12 o'clock, to the front, at 6. One slice each
// may take the top and bottom slots, the others go to two side lists, and a slice above 50 % is
// noted as well because it can reach from back to front.
void CVizoPieChartImpl::BuildSliceOrder(CVizoChartSeries* pSeries, SliceOrder& order) const
{
    auto* pPie = dynamic_cast<CVizoChartPieSeries*>(pSeries);
    if (pPie == nullptr) return;
    const BOOL bThumbnail = m_pChart != nullptr && m_pChart->IsThumbnailMode();
    // In thumbnail mode the cut faces are never requested, whatever the explode settings.
    order.bDrawAllFaces = !bThumbnail && pPie->GetExplodeOffset() > 0;
    std::vector<int> walk;
    GetDrawOrder(pSeries, pPie->m_bReverseOrder, walk);
    std::vector<std::pair<double, int>> right, left;
    for (int i : walk) {
        if (pSeries->IsDataPointScreenEmpty(i)) continue;
        // A separated slice shows its cut faces.
        if (!bThumbnail && !order.bDrawAllFaces && pPie->GetDataPointExplode(i) > 0) order.bDrawAllFaces = TRUE;
        const CVizoPoint c = pSeries->GetDataPointScreenPoint(i, 4);
        const CVizoPoint e0 = pSeries->GetDataPointScreenPoint(i, 0);
        const CVizoPoint e1 = pSeries->GetDataPointScreenPoint(i, 1);
        const CVizoChartValue pv = pSeries->GetDataPointValue(i, 1);
        const double p = pv.IsEmpty() ? 0 : pv.GetValue();
        if (p > 50) {
            order.nBig = i;
            // A slice of 100 % has no neighbours to be separated from, so it does not qualify.
            if (p < 100 && order.bDrawAllFaces) order.nSeparatedBig = i;
        }
        // True when the centre's x lies between the x of the slice's two ends. The test is
        // inclusive, so a slice that starts exactly at 12 o'clock counts too.
        if (c.x >= std::min(e0.x, e1.x) && c.x <= std::max(e0.x, e1.x)) {
            // Spans 12 or 6 o'clock.
            if (p > 50) order.bBigSpanning = TRUE;
            const CVizoPoint marker = GetMarkerPoint(pSeries->GetDataPointAt(i), pSeries, i);
            int& slot = c.y > marker.y ? order.nTop : order.nBottom;
            // The first spanning slice takes the slot and stays out of the side lists; a later one
            // for the same slot falls through and is sorted with the others.
            if (slot < 0) {
                slot = i;
                continue;
            }
        }
        // Brings the start into 0 to 360 so that it can be compared: -30 becomes 330.
        double s = pSeries->GetDataPointScreenPoint(i, 2).x * 180 / kSlicePi;
        if (s < 0) s += 360;
        else if (s > 360) s -= 360;
        (c.x > e0.x ? right : left).emplace_back(s, i);
    }
    // Right: later starts first; left: earlier starts first; equal starts keep the walk's order.
    std::stable_sort(right.begin(), right.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::stable_sort(left.begin(), left.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& e : right) order.arRight.push_back(e.second);
    for (const auto& e : left) order.arLeft.push_back(e.second);
}

void CVizoPieChartImpl::Draw3DPie(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries)
{
    // One order serves both passes: every slice once per pass.
    SliceOrder order;
    BuildSliceOrder(pSeries, order);
    const BOOL bAll = order.bDrawAllFaces;
    const int sep = order.nSeparatedBig;
    // The first pass leaves out the three low face bits and the second leaves out 0x38, so the low
    // faces of all slices are painted over the others. The cut faces, 0x18, lie within 0x38 and
    // belong to the first pass alone.
    for (const int nExcluded : {0x7, 0x38}) {
        auto draw = [&](int i, int mask) {
            // Unused slots hold -1, so the calls below need no test of their own.
            if (i >= 0) OnDrawSlice(pGM, nullptr, pSeries, i, bAll, mask);
        };
        // The separated big slice goes first, as the backdrop, and is left out of the steps that
        // follow so that it is not painted there again.
        draw(sep, nExcluded);
        if (order.nTop != sep) draw(order.nTop, nExcluded);
        for (int i : order.arRight)
            if (i != sep) draw(i, nExcluded);
        for (int i : order.arLeft)
            if (i != sep) draw(i, nExcluded);
        if (order.nBottom != sep) draw(order.nBottom, nExcluded);
        // This slice has already been painted from the top slot or a side list; it is painted once
        // more so that its near part covers the slices drawn after it.
        if (order.nBig != order.nBottom && order.nBig != sep) draw(order.nBig, nExcluded);
        if (sep < 0) continue;
        // The separated big slice again, its cut faces left to the others.
        const CVizoPoint c = pSeries->GetDataPointScreenPoint(sep, 4);
        const CVizoPoint e0 = pSeries->GetDataPointScreenPoint(sep, 0);
        const CVizoPoint e1 = pSeries->GetDataPointScreenPoint(sep, 1);
        // Screen y grows downwards, so this means that both cut ends are level with the centre or
        // lower.
        const BOOL bBelow = e0.y >= c.y && e1.y >= c.y;
        const BOOL bAbove = e0.y <= c.y && e1.y <= c.y;
        if (order.bBigSpanning && !bAbove && sep != order.nBottom) continue;
        int mask = nExcluded | 0x18;
        // The choice matters only in the second pass. In the first, 0x7 with 0x18, 0x1C or 0x1A
        // always gives 0x1F; in the second, 0x38 becomes 0x3C or 0x3A, which also hides one low
        // face depending on which end is higher.
        if (bBelow) mask = nExcluded | (e0.y < e1.y ? 0x1C : 0x1A);
        draw(sep, mask);
    }
}
