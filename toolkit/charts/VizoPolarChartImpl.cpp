// Polar renderer: lines, sectors and grouped shapes from the centre.
#include "VizoPolarChartImpl.h"

#include "VizoChartAxisPolarX.h"
#include "VizoChartAxisPolarY.h"
#include "VizoChartPolarSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoComplexGeometry.h"
#include "VizoGeometry.h"
#include "VizoGeometryMath.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CVizoPolarChartImpl, CVizoLineChartImpl)

BOOL CVizoPolarChartImpl::GetCentre(CVizoPoint& ptCentre, BOOL& bReversed) const
{
    if (m_pChart == nullptr) return FALSE;
    // Both polar axes are required. If either is missing or of another type, the result is FALSE
    // and the outputs are left untouched.
    const auto* pY = dynamic_cast<const CVizoChartAxisPolarY*>(m_pChart->GetChartAxis(6));
    const auto* pX = dynamic_cast<const CVizoChartAxisPolarX*>(m_pChart->GetChartAxis(7));
    if (pY == nullptr || pX == nullptr) return FALSE;
    ptCentre = pY->m_ptStart;
    bReversed = pX->m_bReversed;
    return TRUE;
}

// Picks one of three drawings: a line through the inherited renderer, one sector per group, or one
// closed shape per group that starts at the centre. The last two need the polar axes and draw
// nothing without them.
void CVizoPolarChartImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries)
{
    auto* pPolar = dynamic_cast<CVizoChartPolarSeries*>(pSeries);
    if (pGM == nullptr || pPolar == nullptr || m_pChart == nullptr) return;
    const int c = pSeries->GetCurveType();
    // A group below 1 would never advance through the points.
    const int G = pPolar->GetGroupSize();
    const int n = pSeries->GetDataPointCount();
    // A formula's curve is drawn as a line whatever the series' mode.
    if (pSeries->HasOwnCurve() || (!pPolar->m_bSectorMode && (c == 0 || c == 4 || c == 5 || G == 1 || G >= n))) {
        // Without a series clip there is no circle to clip to.
        if (pPolar->m_bClipToCircle && m_rectClip.Width() > 0 && m_rectClip.Height() > 0) {
            const CVizoRect& r = m_rectClip;
            // The clip has to be in place before the inherited drawing starts. The ellipse is the
            // one inscribed in the series' clip rectangle.
            pGM->SetClipEllipse(CVizoEllipse(CVizoPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2), r.Width() / 2, r.Height() / 2), 5);
        }
        CVizoLineChartImpl::OnDraw(pGM, rectPlot, pSeries);
        return;
    }
    CVizoPoint O;
    BOOL bReversed = FALSE;
    if (pPolar->m_bSectorMode) {
        if (!GetCentre(O, bReversed)) return;
        // Only the first point of each group gets a sector: 7 points in groups of 3 draw points 0,
        // 3 and 6.
        for (int i = 0; i < n; i += G) {
            if (pSeries->IsDataPointScreenEmpty(i)) continue;
            const CVizoPoint S2 = pSeries->GetDataPointScreenPoint(i, 2);
            const CVizoPoint S3 = pSeries->GetDataPointScreenPoint(i, 3);
            const CVizoPoint R = pSeries->GetDataPointScreenPoint(i, 1);
            // Points 2 and 3 are the ends of the arc and point 1 holds its radii. The wedge runs
            // from the centre to S2, along the arc to S3 and back; the arc's direction flips with
            // a reversed X axis. Equal ends leave no arc to draw, so a line from the centre stands
            // for the sector.
            if (!(S2 == S3)) {
                CVizoComplexGeometry geometry(O, TRUE);
                geometry.AddLine(S2);
                geometry.AddArc(S3, R.x, R.y, !bReversed, FALSE);
                m_pChart->OnDrawSeriesElementGeometry(pGM, geometry, pSeries, i, 8, FALSE, c == 0);
            } else {
                m_pChart->OnDrawSeriesLine(pGM, O, S3, pSeries, i);
            }
        }
        return;
    }
    if (!GetCentre(O, bReversed)) return;
    const BOOL bFill = pSeries->IsFilledShape();
    // The last group may be short: 10 points in groups of 4 give 0 to 3, 4 to 7 and 8 to 9. Empty
    // points are left out, and their neighbours are joined directly.
    for (int start = 0; start < n; start += G) {
        CVizoPointsArray pts;
        pts.push_back(O);
        for (int i = start; i < start + G && i < n; i++)
            if (!pSeries->IsDataPointScreenEmpty(i)) pts.push_back(pSeries->GetDataPointScreenPoint(i, 0));
        // A spline needs the centre and at least two points; smaller groups, and curve types other
        // than 2 and 3, get straight edges.
        if (pts.size() < 3 || (c != 2 && c != 3)) {
            const CVizoPolygonGeometry polygon(pts, TRUE);
            // The shape belongs to a whole group rather than one point, so -1 is passed as the
            // index.
            m_pChart->OnDrawSeriesElementGeometry(pGM, polygon, pSeries, -1, 8, !bFill, FALSE);
        } else {
            const CVizoSplineGeometry spline(pts, c == 3 ? CVizoSplineGeometry::SplineChord : CVizoSplineGeometry::SplineTCB, TRUE);
            m_pChart->OnDrawSeriesElementGeometry(pGM, spline, pSeries, -1, 8, !bFill, FALSE);
        }
    }
}

// The inherited line test comes first, and its hit is final; the sector test below is added only
// in sector mode.
BOOL CVizoPolarChartImpl::HitTestDataPoint(const CVizoPoint& pt, const CVizoChartSeries* pSeries, int nIndex) const
{
    if (CVizoLineChartImpl::HitTestDataPoint(pt, pSeries, nIndex)) return TRUE;
    const auto* pPolar = dynamic_cast<const CVizoChartPolarSeries*>(pSeries);
    if (pPolar == nullptr || !pPolar->m_bSectorMode || m_pChart == nullptr) return FALSE;
    const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(nIndex);
    if (pPoint == nullptr || pPoint->m_arValues.IsAllEmpty() || pPoint->m_arScreenPoints.empty()) return FALSE;
    CVizoPoint O;
    BOOL bReversed = FALSE;
    if (!GetCentre(O, bReversed)) return FALSE;
    const CVizoPoint S2 = pSeries->GetDataPointScreenPoint(nIndex, 2);
    const CVizoPoint S3 = pSeries->GetDataPointScreenPoint(nIndex, 3);
    const CVizoPoint R = pSeries->GetDataPointScreenPoint(nIndex, 1);
    // Mirrors the drawing: a sector with equal ends is seen as a line, so it is tested as one.
    if (S2 == S3) {
        double tx = m_pChart->m_sizeHitTestMargin.cx, ty = m_pChart->m_sizeHitTestMargin.cy;
        const VIZOChartFormatSeries* pFormat = pSeries->GetDataPointFormatEx(nIndex, TRUE);
        if (pFormat != nullptr && pFormat->m_markerFormat.m_bShow) {
            // A visible marker replaces the chart's hit margin with its own scaled size.
            tx = pFormat->m_markerFormat.m_sizeScaleRatio.cx * pFormat->m_markerFormat.m_nSize;
            ty = pFormat->m_markerFormat.m_sizeScaleRatio.cy * pFormat->m_markerFormat.m_nSize;
        }
        const CVizoPoint a(std::trunc(O.x), std::trunc(O.y)), b(std::trunc(S3.x), std::trunc(S3.y));
        // The tolerance is half the mean of the two sizes: 8 and 6 give 14 / 4 = 3.5.
        return VIZOHitTestLine(a, b, pt, (tx + ty) / 4) == 1;
    }
    auto direction = [&O](const CVizoPoint& p) {
        const double dy = p.y - O.y, dx = p.x - O.x;
        // Level points are handled apart so that the sign of a zero dy cannot matter: atan2 would
        // give pi or -pi for a point straight to the left, while this always gives -pi.
        if (dy == 0) return dx < 0 ? -M_PI : 0.0;
        return std::atan2(dy, dx);
    };
    // The radii of point 1 span the full ellipse around the centre, and the two directions cut the
    // sector out of it. The final 0 means no hole.
    const CVizoRect rect(O.x - R.x, O.y - R.y, O.x + R.x, O.y + R.y);
    return VIZOPtInPieSector(rect, VIZONormalizeAngleRadians(direction(S2)), VIZONormalizeAngleRadians(direction(S3)), pt, 0);
}
