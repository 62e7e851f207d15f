// Pyramid and funnel renderers: layers flat or in 3D, the layer bands,
// label anchors on the figure's edges, labels and outline hit tests.
#include "VizoFunnelChartImpl.h"

#include "VizoChartFunnelSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGeometryMath.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>

// Draws the points of pyramid and funnel series as layers of one figure, places their labels and
// answers hit tests. Drawing, bounds, anchors and hit tests start from GetLayer, which reads the
// figure's rectangle and the layer's offsets from the point's screen points, so those have to be
// filled in beforehand. CalcScreenPosition turns them into the point's bounds, and label layout
// reads these bounds, so it has to run later. The funnel class replaces the drawing, anchor and
// hit test steps and inherits the label layout.
IMPLEMENT_DYNCREATE(CVizoPyramidChartImpl, CVizoPercentChartImpl)
IMPLEMENT_DYNCREATE(CVizoFunnelChartImpl, CVizoPyramidChartImpl)

namespace {
constexpr double kLayerPi = 3.14159265358979323846;

BOOL LayerFinite(const CVizoRect& r) { return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom); }

// Inside an ellipse with both radii positive.
BOOL PtInLayerEllipse(const CVizoPoint& pt, const CVizoPoint& c, double rx, double ry)
{
    // The negated comparisons turn away a NaN radius along with zero and negative ones, which
    // keeps the divisions below valid.
    if (!(rx > 0) || !(ry > 0)) return FALSE;
    const double dx = (pt.x - c.x) / rx, dy = (pt.y - c.y) / ry;
    return dx * dx + dy * dy <= 1;
}

BOOL PtInLayerPolygon(const std::vector<CVizoPoint>& pts, const CVizoPoint& pt)
{
    return pts.size() >= 3 && VIZOPtInPolygon(pts.data(), static_cast<int>(pts.size()), pt);
}
} // namespace

// Reads what layout left in the screen points: 1 holds the layer's top offset in x and its bottom
// offset in y, 2 the figure's left top corner, 3 its right bottom corner. Offsets count down from
// the figure's top: with the top at 50 and point 1 at (20, 60), the layer runs from y 70 to 110.
// On FALSE the out values may be partly written and must not be used.
BOOL CVizoPyramidChartImpl::GetLayer(const CVizoChartSeries* pSeries, int nIndex, CVizoRect& rect, double& dblTop, double& dblBottom)
{
    if (pSeries == nullptr || nIndex < 0 || nIndex >= pSeries->GetDataPointCount() || pSeries->IsDataPointScreenEmpty(nIndex)) return FALSE;
    const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(nIndex);
    if (pPoint == nullptr || pPoint->m_arScreenPoints.size() < 4) return FALSE;
    const CVizoPoint lt = pSeries->GetDataPointScreenPoint(nIndex, 2), rb = pSeries->GetDataPointScreenPoint(nIndex, 3);
    const CVizoPoint layer = pSeries->GetDataPointScreenPoint(nIndex, 1);
    rect.SetRect(lt.x, lt.y, rb.x, rb.y);
    dblTop = layer.x;
    dblBottom = layer.y;
    return LayerFinite(rect) && std::isfinite(dblTop) && std::isfinite(dblBottom);
}

void CVizoPyramidChartImpl::OnDrawDataPoint(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndex)
{
    // OnDrawLayer is virtual, so a derived pyramid can change a layer's look there. The funnel
    // overrides OnDrawDataPoint itself and does not pass through here.
    OnDrawLayer(pGM, pSeries, nIndex);
}

void CVizoPyramidChartImpl::OnDrawLayer(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndex)
{
    CVizoRect r;
    double top = 0, bottom = 0;
    if (pGM == nullptr || !GetLayer(pSeries, nIndex, r, top, bottom)) return;
    CVizoBrush brFill, brLine;
    double dblWidth = 1;
    const CVizoStrokeStyle* pStyle = nullptr;
    if (!GetPointBrushes(pSeries, nIndex, brFill, brLine, dblWidth, pStyle)) return;
    const auto* pPyramid = dynamic_cast<const CVizoChartPyramidSeries*>(pSeries);
    // A series that is not a pyramid has no depth, rotation or base shape to read, so it is drawn
    // flat even in a 3D chart.
    if (!m_b3D || pPyramid == nullptr) {
        pGM->DrawPyramidEx(r, brFill, brLine, top, bottom, dblWidth, pStyle);
        return;
    }
    CVizoBrush brSide(brFill), brSide2(brFill);
    brSide.MakeDarker(0.3);
    brSide2.MakeDarker(0.1);
    // Depth is a share of the height: 200 pixels at 10 percent give 20. The shift is the sine of
    // the rotation times half the width: 30 degrees on a width of 200 give 50.
    const double depth = (r.bottom - r.top) * pPyramid->m_nDepthPercent / 100;
    const double shift = std::sin(pPyramid->m_dblRotation * kLayerPi / 180) * (r.right - r.left) * 0.5;
    pGM->Draw3DPyramidEx(r, depth, brFill, brSide, brLine, std::isfinite(shift) ? shift : 0, top, bottom, pPyramid->m_bCircularBase, brSide2,
                         dblWidth, pStyle);
}

void CVizoFunnelChartImpl::OnDrawDataPoint(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndex)
{
    OnDrawFunnelLayer(pGM, pSeries, nIndex);
}

void CVizoFunnelChartImpl::OnDrawFunnelLayer(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndex)
{
    CVizoRect r;
    double top = 0, bottom = 0;
    const auto* pFunnel = dynamic_cast<const CVizoChartFunnelSeries*>(pSeries);
    if (pGM == nullptr || pFunnel == nullptr || !GetLayer(pSeries, nIndex, r, top, bottom)) return;
    CVizoBrush brFill, brLine;
    double dblWidth = 1;
    const CVizoStrokeStyle* pStyle = nullptr;
    if (!GetPointBrushes(pSeries, nIndex, brFill, brLine, dblWidth, pStyle)) return;
    const double neckHeight = pFunnel->m_dblNeckHeightPixels, neckWidth = pFunnel->m_dblNeckWidth;
    if (!m_b3D) {
        pGM->DrawFunnelEx(r, neckHeight, neckWidth, brFill, brLine, top, bottom, dblWidth, pStyle);
        return;
    }
    CVizoBrush brSide(brFill);
    brSide.MakeDarker(0.2);
    const double depth = (r.bottom - r.top) * pFunnel->m_nDepthPercent / 100;
    pGM->Draw3DFunnelEx(r, depth, neckHeight, neckWidth, brFill, brLine, top, bottom, pFunnel->m_bCircularBase, brSide, dblWidth, pStyle);
}

void CVizoPyramidChartImpl::CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& /*rectPlot*/, CVizoChartSeries* pSeries,
                                               int nIndex)
{
    if (pPoint == nullptr) return;
    CVizoRect r;
    double top = 0, bottom = 0;
    if (!GetLayer(pSeries, nIndex, r, top, bottom)) return;
    // The bounds keep the figure's full width, not the narrower width of the layer. When GetLayer
    // fails, the earlier bounds stay in place.
    pPoint->m_rectBounds = CVizoRect(r.left, r.top + top, r.right, r.top + bottom);
}

// Finds the slanted edges at a layer's middle height. The half width there is the distance from
// the apex divided by o, the drop per pixel of half width. For a rectangle from (0, 0) to (200,
// 100) without depth and a layer from 20 to 60, x is 100, o is 1 and half is (40 + 40) / 2 = 40,
// so the anchors are (60, 40) and (140, 40).
void CVizoPyramidChartImpl::CalcLabelAnchors(const CVizoRect& rect, double D, double v, double lt, double lb, CVizoPoint& ptLeft,
                                             CVizoPoint& ptRight)
{
    const double top = rect.top, bottom = rect.bottom;
    const double x = (rect.right - D - (rect.left + D)) / 2;
    const double cx = (rect.left + rect.right) / 2;
    // Both points start at the apex, which remains the answer when the depth leaves the figure no
    // width or no height.
    ptLeft = ptRight = CVizoPoint(cx, top);
    if (!(x > 0)) return;
    v = std::clamp(v, -x, x);
    // The visible depth shrinks as the base turns: all of D without a shift, half of it when the
    // shift is half of x, none at x. The clamp above keeps the factor from going negative.
    const double d = v == 0 ? D : (x - std::fabs(v)) / x * D;
    const double b = bottom - D;
    // A negative bottom offset means that the layer runs down to the base line.
    const double yb = lb < 0 ? b : top + lb;
    const double yt = top + std::max(0.0, lt);
    const double o = (b - top) / x;
    if (!(o > 0)) return;
    const double half = ((yt - top) / o * 2 + std::fabs(yb - yt) / o) / 2;
    // The edges of a lower layer are lifted by half the depth at their height, which grows from 0
    // at the apex to d / 2 at the base. A layer that starts at the apex gets the plain mean.
    const double y = yt > top ? ((yt - (1 - (b - yt) / (b - top)) * d / 2) + (yb - (1 - (b - yb) / (b - top)) * d / 2)) / 2 : (yt + yb) / 2;
    ptLeft = CVizoPoint(cx - half, y);
    ptRight = CVizoPoint(cx + half, y);
}

// N is the neck's width and K its height; above the neck the half width is n plus the slope's
// share at the layer's middle. For a rectangle from (0, 0) to (200, 100), N 40, K 20 and no depth,
// e is 80 and n 20. A layer from 0 to 40 then has half = 20 + 40 + 20 = 80, with anchors at x 20
// and 180.
void CVizoFunnelChartImpl::CalcLabelAnchors(const CVizoRect& rect, double D, double N, double K, double lt, double lb, CVizoPoint& ptLeft,
                                            CVizoPoint& ptRight)
{
    CVizoRect r = rect;
    // The 3D figure gives up half the depth at either end, so offsets and neck are scaled to the
    // remaining height. A height of 100 with D 20 leaves 80, and an offset of 50 becomes 40.
    if (D >= 1) {
        const double old = r.Height();
        r.top += D / 2;
        r.bottom -= D / 2;
        const double s = old != 0 ? r.Height() / old : 0;
        lt *= s;
        lb *= s;
        K *= s;
    }
    const double cx = (r.left + r.right) / 2;
    const double yb = r.top + lb;
    double ym = (2 * r.top + lt + lb) / 2;
    const double e = r.bottom - K;
    const double n = N / 2;
    // A layer that reaches into the neck is anchored on the neck's straight sides, at e if its
    // middle lies higher.
    if (ym >= e || yb > e) {
        if (ym < e) ym = e;
        ptLeft = CVizoPoint(cx - n, ym);
        ptRight = CVizoPoint(cx + n, ym);
        return;
    }
    const double x = (r.right - r.left) / 2 - n;
    const double H = e - r.top;
    const double half = H > 0 ? n + (e - yb) * x / H + (yb - (r.top + lt)) * x / H / 2 : n;
    ptLeft = CVizoPoint(cx - half, ym);
    ptRight = CVizoPoint(cx + half, ym);
}

double CVizoPyramidChartImpl::GetLabelAngle(const CVizoChartSeries* pSeries, int nIndex) const
{
    return pSeries->GetDataLabelAngle(nIndex);
}

// The angle comes from the point's label format here, whereas the pyramid asks the series.
// GetMarkerPoint uses it to choose the side.
double CVizoFunnelChartImpl::GetLabelAngle(const CVizoChartSeries* pSeries, int nIndex) const
{
    return pSeries->GetDataPointFormatEx(nIndex, TRUE)->m_dataLabelFormat.m_settings.m_dblAngle;
}

void CVizoPyramidChartImpl::GetAnchors(const CVizoChartSeries* pSeries, int nIndex, CVizoPoint& ptLeft, CVizoPoint& ptRight) const
{
    CVizoRect r;
    double top = 0, bottom = 0;
    ptLeft = ptRight = CVizoPoint();
    const auto* pPyramid = dynamic_cast<const CVizoChartPyramidSeries*>(pSeries);
    if (pPyramid == nullptr || !GetLayer(pSeries, nIndex, r, top, bottom)) return;
    const double D = m_b3D ? (r.bottom - r.top) * pPyramid->m_nDepthPercent / 100 : 0;
    // Only a 3D base with corners shifts as it rotates. The shift is measured on the whole width,
    // and CalcLabelAnchors clamps it to the width the depth leaves.
    const double v = m_b3D && !pPyramid->m_bCircularBase ? std::sin(pPyramid->m_dblRotation * kLayerPi / 180) * (r.right - r.left) / 2 : 0;
    CalcLabelAnchors(r, D, std::isfinite(v) ? v : 0, top, bottom, ptLeft, ptRight);
}

void CVizoFunnelChartImpl::GetAnchors(const CVizoChartSeries* pSeries, int nIndex, CVizoPoint& ptLeft, CVizoPoint& ptRight) const
{
    CVizoRect r;
    double top = 0, bottom = 0;
    ptLeft = ptRight = CVizoPoint();
    const auto* pFunnel = dynamic_cast<const CVizoChartFunnelSeries*>(pSeries);
    if (pFunnel == nullptr || !GetLayer(pSeries, nIndex, r, top, bottom)) return;
    const double D = m_b3D ? (r.bottom - r.top) * pFunnel->m_nDepthPercent / 100 : 0;
    CalcLabelAnchors(r, D, pFunnel->m_dblNeckWidth, pFunnel->m_dblNeckHeightPixels, top, bottom, ptLeft, ptRight);
}

CVizoPoint CVizoPyramidChartImpl::GetMarkerPoint(const CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries, int nIndex) const
{
    if (pPoint == nullptr || pSeries == nullptr || dynamic_cast<const CVizoChartPyramidSeries*>(pSeries) == nullptr) return CVizoPoint();
    const int nPosition = GetPointFormat(pPoint, pSeries)->m_dataLabelFormat.m_settings.m_nPosition;
    if (nPosition != 0 && nPosition != 4) {
        CVizoRect b = pPoint->m_rectBounds;
        return CVizoPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2, 0);
    }
    CVizoPoint ptLeft, ptRight;
    GetAnchors(pSeries, nIndex, ptLeft, ptRight);
    const double a = GetLabelAngle(pSeries, nIndex);
    return a >= 0 && a <= 180 ? ptRight : ptLeft;
}

void CVizoPyramidChartImpl::CalcDataLabelRect(CVizoGraphicsManager* pGM, CVizoChartDataPoint* pPoint, const CVizoRect& rectClip,
                                              CVizoChartSeries* pSeries, int nIndex)
{
    auto* pPyramid = dynamic_cast<CVizoChartPyramidSeries*>(pSeries);
    CVizoSize size;
    if (pPyramid == nullptr || !PrepareLabel(pGM, pPoint, pSeries, nIndex, size)) return;
    const int nPosition = GetPointFormat(pPoint, pSeries)->m_dataLabelFormat.m_settings.m_nPosition;
    const double d = pSeries->GetDataLabelDistance(nIndex);
    const double angle = pSeries->GetDataLabelAngle(nIndex);
    const BOOL bRight = angle >= 0 && angle < 180;
    CVizoRect b = pPoint->m_rectBounds;
    b.Normalize();
    CVizoPoint anchor = GetMarkerPoint(pPoint, pSeries, nIndex);
    const double w = size.cx, h = size.cy;
    CVizoRect rect;
    switch (nPosition) {
    case 2:
    case 3: {
        const double cx = (b.left + b.right) / 2;
        if (nPosition == 2) {
            // The distance is a percentage of the layer's height here, but pixels for positions 0
            // and 4. A layer from 100 to 140 with d 10 puts the label's top at 104, or its bottom
            // at 136 for position 3.
            const double top = b.top + b.Height() * d / 100;
            rect.SetRect(cx - w / 2, top, cx + w / 2, top + h);
        } else {
            const double bottom = b.bottom - b.Height() * d / 100;
            rect.SetRect(cx - w / 2, bottom - h, cx + w / 2, bottom);
        }
        KeepRectInside(b, rect, TRUE, TRUE);
        anchor = CVizoPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, 0);
        break;
    }
    case 0:
    case 4: {
        double left = 0;
        if (pPyramid->m_bLabelsAligned) {
            // A column at the side of the series' cell, beside the name band's width.
            CVizoRect area = pPyramid->GetAxesRect();
            area.Normalize();
            // Labels narrower than the name band share one left edge: with area.right 500, d 10, a
            // band of 60 and a label of 40, left is 430. A wider label starts further left and
            // still keeps its distance from the side.
            const double W = std::max(w, pPyramid->GetNameLabelArea().cx);
            left = bRight ? area.right - d - W : area.left + d;
        } else {
            left = bRight ? anchor.x + d : anchor.x - d - w;
        }
        const double top = anchor.y - h / 2;
        rect.SetRect(left, top, left + w, top + h);
        break;
    }
    default:
        CVizoBaseChartImpl::CalcDataLabelRect(pGM, pPoint, rectClip, pSeries, nIndex);
        return;
    }
    StoreLabel(pPoint, pSeries, rect, anchor);
}

void CVizoPyramidChartImpl::OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat,
                                            CVizoChartSeries* pSeries, int nIndex)
{
    if (pGM == nullptr || pFormat == nullptr || m_pChart == nullptr) return;
    // The area key: a filled swatch in the point's colours.
    m_pChart->OnDrawSeriesElement(pGM, rectKey, pSeries, nIndex, 8, FALSE, FALSE);
}

BOOL CVizoPyramidChartImpl::HitTestDataPoint(const CVizoPoint& pt, const CVizoChartSeries* pSeries, int nIndex) const
{
    const auto* pPyramid = dynamic_cast<const CVizoChartPyramidSeries*>(pSeries);
    if (pPyramid == nullptr) return CVizoPercentChartImpl::HitTestDataPoint(pt, pSeries, nIndex);
    const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(nIndex);
    CVizoRect r;
    double lt = 0, lb = 0;
    if (pPoint == nullptr || pPoint->m_arValues.IsAllEmpty() || !GetLayer(pSeries, nIndex, r, lt, lb)) return FALSE;
    double left = r.left, right = r.right, top = r.top, bottom = r.bottom;
    // 1. Depth, and none when it is too small to see.
    double D = 0;
    if (IsChart3D()) {
        D = pPyramid->m_nDepthPercent * (bottom - top) / 100;
        if (D >= 1) {
            // The cap can go below zero on a tiny figure, which then ends as no depth, like any
            // depth up to 4. At 10 percent a height of 200 gives 20, while a height of 30 gives 3
            // and counts as flat.
            D = std::min({D, (bottom - top) / 2 - 1, (right - left) / 2 - 1});
            if (D <= 4) D = 0;
        } else {
            D = 0;
        }
    }
    // 2.
    left += D;
    right -= D;
    bottom -= D;
    const double u = right - left;
    if (!(u > 0) || !(bottom > top)) return FALSE;
    double v = std::sin(pPyramid->m_dblRotation * kLayerPi / 180) * u / 2;
    v = std::isfinite(v) ? std::clamp(v, -u / 2, u / 2) : 0;
    // A turned base with corners shows less depth, down to none when the shift reaches half the
    // width. A round base looks the same from any side and keeps D.
    const double Dp = v == 0 || pPyramid->m_bCircularBase ? D : (u / 2 - std::fabs(v)) / (u / 2) * D;
    const double m = (left + right) / 2;
    // At height y, k is 1 at the apex and 0 at the base, e is the depth of the cut and q its inset
    // from either end of the base. With u 200 and a figure from 0 to 100, y 25 gives k 0.75 and q
    // 75, so the cut is 50 wide.
    auto at = [&](double y, double& k, double& e, double& q) {
        k = (bottom - y) / (bottom - top);
        e = (1 - k) * Dp;
        q = k * u / 2;
    };
    std::vector<CVizoPoint> outline;
    std::vector<std::pair<CVizoPoint, CVizoPoint>> ellipses;  // centre, radii
    double depthAtLayer = 0;
    if (lt <= 0) {
        // 3. The apex layer.
        const double y = lb < 0 ? bottom : top + lb;
        double k, e, q;
        at(y, k, e, q);
        depthAtLayer = e;
        if (e <= 0) {
            outline = {CVizoPoint(m, top), CVizoPoint(left + q, y - e / 2), CVizoPoint(right - q, y - e / 2)};
        } else if (pPyramid->m_bCircularBase) {
            outline = {CVizoPoint(m, top), CVizoPoint(left + q, y - e / 2), CVizoPoint(right - q, y - e / 2)};
            ellipses.emplace_back(CVizoPoint(m, y - e / 2), CVizoPoint(std::fabs(m - (left + q)), e / 2));
        } else {
            outline = {CVizoPoint(m, top), CVizoPoint(left + q, y - e / 2), CVizoPoint(m + (1 - k) * v, y), CVizoPoint(right - q, y - e / 2)};
        }
    } else {
        // 4. A lower layer.
        const double y1 = top + lt, y2 = lb < 0 ? bottom : top + lb;
        double k1, e1, q1, k2, e2, q2;
        at(y1, k1, e1, q1);
        at(y2, k2, e2, q2);
        depthAtLayer = std::max(e1, e2);
        if (Dp > 0 && !pPyramid->m_bCircularBase) {
            // Six corners, clockwise on screen from the upper left. The far corner of the upper
            // cut moves by minus v and the near corner of the lower cut by plus v, since they lie
            // opposite each other.
            outline = {CVizoPoint(left + q1, y1 - e1 / 2), CVizoPoint(m - (1 - k1) * v, y1 - e1), CVizoPoint(right - q1, y1 - e1 / 2),
                       CVizoPoint(right - q2, y2 - e2 / 2), CVizoPoint(m + (1 - k2) * v, y2), CVizoPoint(left + q2, y2 - e2 / 2)};
        } else {
            outline = {CVizoPoint(left + q1, y1 - e1 / 2), CVizoPoint(right - q1, y1 - e1 / 2), CVizoPoint(right - q2, y2 - e2 / 2),
                       CVizoPoint(left + q2, y2 - e2 / 2)};
            if (Dp > 0) {
                ellipses.emplace_back(CVizoPoint(m, y1 - e1 / 2), CVizoPoint(u / 2 - q1, e1 / 2));
                ellipses.emplace_back(CVizoPoint(m, y2 - e2 / 2), CVizoPoint(u / 2 - q2, e2 / 2));
            }
        }
    }
    // 5.
    if (PtInLayerPolygon(outline, pt)) return TRUE;
    // A rim less than a pixel deep adds next to nothing to the polygon, so its ellipse is not
    // tested.
    if (depthAtLayer >= 1)
        for (const auto& e : ellipses)
            if (PtInLayerEllipse(pt, e.first, e.second.x, e.second.y)) return TRUE;
    return FALSE;
}

BOOL CVizoFunnelChartImpl::HitTestDataPoint(const CVizoPoint& pt, const CVizoChartSeries* pSeries, int nIndex) const
{
    const auto* pFunnel = dynamic_cast<const CVizoChartFunnelSeries*>(pSeries);
    if (pFunnel == nullptr) return CVizoPyramidChartImpl::HitTestDataPoint(pt, pSeries, nIndex);
    const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(nIndex);
    CVizoRect r;
    double lt = 0, lb = 0;
    if (pPoint == nullptr || pPoint->m_arValues.IsAllEmpty() || !GetLayer(pSeries, nIndex, r, lt, lb)) return FALSE;
    double left = r.left, right = r.right, top = r.top, bottom = r.bottom;
    const double N = pFunnel->m_dblNeckWidth;
    // The inner max keeps the upper limit from dropping below 0, as std::clamp needs ordered
    // limits. A neck taller than the figure fills all of it.
    double K = std::clamp(pFunnel->m_dblNeckHeightPixels, 0.0, std::max(0.0, bottom - top));
    double D = IsChart3D() ? pFunnel->m_nDepthPercent * (bottom - top) / 100 : 0;
    double r1 = 5, r2 = 5;
    // The same trimming as in CalcLabelAnchors, but D itself is halved here, so the later tests of
    // D >= 1 let the rims count from a full depth of 2.
    if (D >= 1) {
        D /= 2;
        const double old = bottom - top;
        top += D;
        bottom -= D;
        const double h = bottom - top;
        const double s = old != 0 ? h / old : 0;
        lt *= s;
        lb *= s;
        K *= s;
        if (h > 0) {
            r1 = std::max(5.0, D * lt / h);
            r2 = std::max(5.0, D * lb / h);
        }
    }
    const double e = bottom - K;
    const double y1 = top + lt, y2 = top + lb;
    const double n = std::min(N, right - left) / 2;
    const double m = (left + right) / 2;
    if (e <= y1) {
        // Wholly in the neck.
        if (pt.x >= m - n && pt.x <= m + n && pt.y >= std::min(y1, y2) && pt.y <= std::max(y1, y2)) return TRUE;
        return D >= 1 && (PtInLayerEllipse(pt, CVizoPoint(m, y1), n, r1) || PtInLayerEllipse(pt, CVizoPoint(m, y2), n, r2));
    }
    // The half width grows from n at the neck to half the figure at the top.
    const double H = e - top;
    // With a width of 200, a flat figure from 0 to 100 and a neck 40 wide and 20 high, e is 80 and
    // half(40) is 20 + 40 / 80 * 80 = 60.
    auto half = [&](double y) { return H > 0 ? n + (e - y) / H * ((right - left) / 2 - n) : n; };
    // The slope ends at e. In that figure a layer from 40 to 90 narrows until 80 and then runs
    // straight to 90, so two neck corners go in between the right and left points to keep the
    // outline in order.
    const double yc = std::min(y2, e);
    std::vector<CVizoPoint> outline = {CVizoPoint(m - half(y1), y1), CVizoPoint(m + half(y1), y1), CVizoPoint(m + half(yc), yc)};
    if (y2 > e) {
        outline.emplace_back(m + n, y2);
        outline.emplace_back(m - n, y2);
    }
    outline.emplace_back(m - half(yc), yc);
    if (PtInLayerPolygon(outline, pt)) return TRUE;
    return D >= 1 && (PtInLayerEllipse(pt, CVizoPoint(m, y1), half(y1), r1) || PtInLayerEllipse(pt, CVizoPoint(m, yc), half(yc), r2));
}
