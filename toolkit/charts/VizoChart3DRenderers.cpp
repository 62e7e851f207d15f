// Screen positions of the 3D line, area and bar renderers: each point's
// solid in the diagram's model box, projected and kept on the point.
#include "VizoAreaChart3DImpl.h"
#include "VizoBarChart3DImpl.h"
#include "VizoLineChart3DImpl.h"

#include "VizoChartAxis.h"
#include "VizoChartBarSeries.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartSeries.h"
#include "VizoChartShape3DCube.h"
#include "VizoChartVisualObject.h"

#include <algorithm>
#include <cmath>

// Turns each data point of a bar, line or area series into a solid in the diagram's model box and
// leaves a screen rectangle in the point's m_rectBounds. Each renderer drops the point's old
// solid, works out the ends, z and depth in model coordinates, builds a cube and hands it to
// PlaceSolid, after which SideBounds can read a projected side. The area renderer needs
// RecalcScreenPositions to find its three indices first, and its last point reads the solid of the
// point before it, so points must be handled in ascending order.
IMPLEMENT_DYNCREATE(CVizoBarChart3DImpl, CObject)
IMPLEMENT_DYNCREATE(CVizoLineChart3DImpl, CObject)
IMPLEMENT_DYNCREATE(CVizoAreaChart3DImpl, CObject)

namespace {
CVizoChartDiagram3D* DiagramOf(const CVizoChartVisualObject* pChart) { return pChart != nullptr ? pChart->GetDiagram3D() : nullptr; }

// Side 5 faces the viewer in the front half turn, side 0 in the back one.
int FrontSide(const CVizoChartDiagram3D& diagram)
{
    // A rotation of 30 gives -60 and the front side, 180 gives 90 and still the front, 200 gives
    // 110 and the back side.
    const double r = diagram.m_dblXRotation - 90;
    return (r <= 90 || r >= 270) ? CVizoChartShape3DCube::SideFront : CVizoChartShape3DCube::SideBack;
}

CVizoRect SideBounds(CVizoChartShape3D& shape, int nSide)
{
    // These are screen bounds only once PlaceSolid has projected the shape; a projected side may
    // come out mirrored, so the edges are put in order.
    CVizoRect r = shape.GetSide(nSide).m_rectBounds;
    r.Normalize();
    return r;
}

// Projected, outlined for ordering, and a copy given to the point.
void PlaceSolid(CVizoChartShape3D& shape, const CVizoChartDiagram3D& diagram, CVizoChartDataPoint* pPoint, CVizoChartSeries* pSeries,
                int nIndex, BOOL bGive)
{
    shape.m_pSeries = pSeries;
    shape.m_nDataPointIndex = nIndex;
    shape.m_pChart = pSeries->GetChart();
    // Projection comes before the outlines, which are taken from the rotated points. It runs even
    // with bGive FALSE, because the callers read a side's bounds from the shape afterwards.
    diagram.ProjectShape(&shape, TRUE);
    shape.CalcSideOutlines(CVizoChartShape3D::PointsRotated);
    if (bGive) pPoint->SetShape3DCopy(&shape);
}

BOOL IsStackedSeries(const CVizoChartSeries* pSeries)
{
    return pSeries->GetChartType() == CVizoChartSeries::ChartTypeStacked || pSeries->GetChartType() == CVizoChartSeries::ChartTypeStacked100;
}
} // namespace

void CVizoBarChart3DImpl::CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex)
{
    // 1. The 2D pass leaves the bar in model coordinates.
    CVizoBarChartImpl::CalcScreenPosition(pPoint, rectPlot, pSeries, nIndex);
    CVizoChartDiagram3D* pDiagram = DiagramOf(m_pChart);
    if (pDiagram == nullptr || pSeries == nullptr || pPoint == nullptr) return;
    // The old solid goes before the early returns below, so an empty point or a series without
    // axes keeps no stale shape.
    pPoint->SetShape3D(nullptr);
    if (pSeries->IsDataPointScreenEmpty(nIndex)) return;
    const CVizoChartAxis* pX = pSeries->GetAxis(0);
    const CVizoChartAxis* pY = pSeries->GetAxis(1);
    if (pX == nullptr || pY == nullptr) return;
    CVizoRect rect = pPoint->m_rectBounds;
    rect.Normalize();
    // 2.
    const double h = pX->GetPixelsPerUnit() / 2;
    const BOOL bUpright = pDiagram->m_bXAxisHorizontal;
    const double t = bUpright ? rect.Width() : rect.Height();
    // 3. The first bar of the series' pass sizes the box.
    if (pDiagram->GetDepth() == 0) {
        // The mean of the thickness and its multiple by m_dblDepthFactor: t = 20 and a factor of 2
        // give (40 + 20) / 2 = 30. Later bars find that depth and leave it alone.
        if (m_pChart->AreSeriesSideBySide())
            pDiagram->SetDepth((t * pDiagram->m_dblDepthFactor + t) / 2);
        else
            m_pChart->UpdateDiagram3DDepth(h);
    }
    // 4. Side by side the box is as deep as it is wide; else it fills its depth slot.
    const BOOL bSideBySide = m_pChart->AreSeriesSideBySide();
    const double z = bSideBySide ? 0 : pSeries->GetDataPointScreenPoint(nIndex, 0).z;
    const double depth = bSideBySide ? t : CalcDepth3D(h);
    // 5. Tapered shapes: each end inset by how far it lies towards the extreme.
    CVizoChartShape3DCube cube;
    const auto* pBar = dynamic_cast<const CVizoChartBarSeries*>(pSeries);
    const int shape = pBar != nullptr && pSeries->GetChartType() != CVizoChartSeries::ChartTypeRange ? pBar->m_nBarShape : 0;
    if (shape == 1 || shape == 2) {
        const double b = pY->ValueToScreen(pX->m_dblCrossValue);
        double lo = pSeries->GetMinValue(0).GetValue(), hi = pSeries->GetMaxValue(0).GetValue();
        // Shape 2 and stacked series taper towards the extreme of all visible series on the same Y
        // axis; shape 1 otherwise looks only at its own series' range.
        if (shape == 2 || IsStackedSeries(pSeries)) {
            for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); ++i) {
                const CVizoChartSeries* p = m_pChart->GetSeriesAt(i);
                if (p == nullptr || p == pSeries || !p->IsVisible() || p->GetAxis(1) != pY) continue;
                if (!p->GetMinValue(0).IsEmpty()) lo = std::min(lo, p->GetMinValue(0).GetValue());
                if (!p->GetMaxValue(0).IsEmpty()) hi = std::max(hi, p->GetMaxValue(0).GetValue());
            }
        }
        const double value = pSeries->GetDataPointValue(nIndex, 0).GetValue();
        // Reversal enters both this test and the next and cancels out: a negative value is
        // measured against lo, any other against hi.
        const BOOL bBackwards = (value < 0) != (pY->m_bReversed != FALSE);
        const double extreme = pY->ValueToScreen(bBackwards != (pY->m_bReversed != FALSE) ? lo : hi);
        const double e = std::fabs(extreme - b);
        // The rectangle's ends along the value axis: its base end first.
        const double end0 = bUpright ? rect.top : rect.left, end1 = bUpright ? rect.bottom : rect.right;
        // How far each end lies on the way from b to the extreme. With b = 100, the extreme at 300
        // and a bar from 100 to 200, D is 0 and E is 0.5, so the insets are 0 and 50 percent; an
        // end at 300 would give 100, clamped to 99. When e is 0 the division is skipped.
        const double D = e == 0 ? 1 : std::fabs(end0 - b) / e, E = e == 0 ? 0 : std::fabs(end1 - b) / e;
        cube.m_bVertical = bUpright;
        cube.m_dblBaseInsetPercent = std::clamp(D * 100, 0.0, 99.0);
        cube.m_dblTopInsetPercent = std::clamp(E * 100, 0.0, 99.0);
        // Clamping bounds infinities but lets NaN through, as comparisons with it are false; such
        // an inset falls back to 0.
        if (!std::isfinite(cube.m_dblBaseInsetPercent)) cube.m_dblBaseInsetPercent = 0;
        if (!std::isfinite(cube.m_dblTopInsetPercent)) cube.m_dblTopInsetPercent = 0;
    }
    // 6-7.
    cube.SetFromRect(rect, z, depth);
    PlaceSolid(cube, *pDiagram, pPoint, pSeries, nIndex, TRUE);
    pPoint->m_rectBounds = SideBounds(cube, FrontSide(*pDiagram));
}

// Projects the point's own model position rather than reading its solid, so it does not depend on
// PlaceSolid; a missing point, series or diagram yields a default point.
CVizoPoint CVizoBarChart3DImpl::GetMarkerPoint(const CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries, int nIndex) const
{
    const CVizoChartDiagram3D* pDiagram = DiagramOf(m_pChart);
    if (pPoint == nullptr || pSeries == nullptr || pDiagram == nullptr) return CVizoPoint();
    CVizoPoint pt;
    pDiagram->ModelToScreen(pt, pSeries->GetDataPointScreenPoint(nIndex, 0));
    return pt;
}

void CVizoLineChart3DImpl::CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect&, CVizoChartSeries* pSeries, int nIndex)
{
    CVizoChartDiagram3D* pDiagram = DiagramOf(m_pChart);
    if (pPoint == nullptr || pSeries == nullptr || pDiagram == nullptr) return;
    const CVizoChartAxis* pZ = pSeries->GetAxis(2);
    if (pSeries->GetAxis(0) == nullptr || pZ == nullptr) return;
    // 1. The segment runs to the next point; an empty one breaks it in
    // mode 2 and is stepped over otherwise.
    pPoint->SetShape3D(nullptr);
    const int count = pSeries->GetDataPointCount();
    int j = nIndex + 1;
    BOOL bQualifies = !pSeries->IsDataPointScreenEmpty(nIndex);
    // With points 1 and 2 empty, the segment from point 0 ends at point 3, or is dropped in mode
    // 2.
    if (j < count && pSeries->IsDataPointScreenEmpty(j)) {
        if (pSeries->GetEmptyValueMode() == 2) bQualifies = FALSE;
        else
            while (j < count && pSeries->IsDataPointScreenEmpty(j)) ++j;
    }
    // Nothing lies ahead of the last filled point, so it gets no segment; j is pulled back into
    // range because the cube is still built for its bounds.
    if (j >= count) {
        bQualifies = FALSE;
        j = count - 1;
    }
    // 2.
    const CVizoPoint S = pSeries->GetDataPointScreenPoint(nIndex, 0);
    const CVizoPoint E = pSeries->GetDataPointScreenPoint(j, 0);
    const double z = m_pChart->AreSeriesSideBySide() ? 0 : S.z;
    const double D = CalcDepth3D(pZ->GetPixelsPerUnit() / 2);
    m_pChart->UpdateDiagram3DDepth(pSeries->GetAxis(0)->GetPixelsPerUnit() / 2);
    // 3.
    const VIZOChartFormatSeries* pFormat = pSeries->GetDataPointFormatEx(nIndex, TRUE);
    CVizoChartShape3DCube cube;
    cube.SetBeam(S, E, -0.01 * pFormat->m_dbl3DLineWidth, z, D);
    PlaceSolid(cube, *pDiagram, pPoint, pSeries, nIndex, bQualifies);
    // 4. Side 2's bounds, carrying two edges over from the point's old ones.
    const CVizoRect old = pPoint->m_rectBounds;
    CVizoRect r = SideBounds(cube, CVizoChartShape3DCube::SideLeft);
    // The same half-turn test as in FrontSide picks the edges to carry over; a point whose old
    // bounds were null keeps the side's whole rectangle.
    const double q = pDiagram->m_dblXRotation - 90;
    if (!old.IsRectNull()) {
        if (q <= 90 || q >= 270) r.right = old.left, r.bottom = old.top;
        else r.left = old.right, r.top = old.bottom;
    }
    pPoint->m_rectBounds = r;
}

void CVizoAreaChart3DImpl::RecalcScreenPositions(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries)
{
    if (pSeries == nullptr || m_pChart == nullptr) return;
    pSeries->OnCalcScreenPoints(pGM, rectPlot);
    // Only filled points in the visible range count: 0 to 5 with 2 and 5 empty gives first 0,
    // before last 3 and last 4. A single filled point leaves m_nBeforeLastIndex at -1.
    m_nFirstIndex = m_nBeforeLastIndex = m_nLastIndex = -1;
    for (int i = pSeries->GetFirstVisibleIndex(); i >= 0 && i <= pSeries->GetLastVisibleIndex(); ++i) {
        if (pSeries->IsDataPointScreenEmpty(i)) continue;
        if (m_nFirstIndex < 0) m_nFirstIndex = i;
        m_nBeforeLastIndex = m_nLastIndex;
        m_nLastIndex = i;
    }
    CVizoBaseChartImpl::RecalcScreenPositions(pGM, rectPlot, pSeries);
}

void CVizoAreaChart3DImpl::CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect&, CVizoChartSeries* pSeries, int nIndex)
{
    CVizoChartDiagram3D* pDiagram = DiagramOf(m_pChart);
    if (pPoint == nullptr || pSeries == nullptr || pDiagram == nullptr) return;
    pPoint->SetShape3D(nullptr);
    const BOOL bStacked = IsStackedSeries(pSeries);
    // 1. The last point takes its bounds from the slab before it.
    if (nIndex == m_nLastIndex) {
        // A slab runs from its point to a later one, so the last filled point has none. Its bounds
        // stay as they were if the point before carries no solid.
        const CVizoChartDataPoint* pBefore = pSeries->GetDataPointAt(m_nBeforeLastIndex);
        if (pBefore != nullptr && pBefore->GetShape3D() != nullptr) {
            CVizoRect r = SideBounds(*pBefore->GetShape3D(), CVizoChartShape3DCube::SideRight);
            // A stacked area keeps only the middle height: top 10 and bottom 30 both become 20.
            if (bStacked) r.top = r.bottom = (r.top + r.bottom) / 2;
            pPoint->m_rectBounds = r;
        }
        return;
    }
    // 2-3.
    const CVizoChartAxis* pX = pSeries->GetAxis(0);
    const CVizoChartAxis* pZ = pSeries->GetAxis(2);
    const int count = pSeries->GetDataPointCount();
    if (pX == nullptr || pZ == nullptr || nIndex == count - 1) return;
    BOOL bQualifies = !pSeries->IsDataPointScreenEmpty(nIndex);
    int j = nIndex + 1;
    // In mode 0 the slab ends at the very next point, even an empty one; other modes step over
    // empty points, and running out of points drops the slab.
    if (pSeries->GetEmptyValueMode() != 0)
        while (j < count && pSeries->IsDataPointScreenEmpty(j)) ++j;
    if (j >= count) {
        j = count - 1;
        bQualifies = FALSE;
    }
    // 4. Top points and the lower edge: the series below, or the origin.
    const CVizoPoint P0 = pSeries->GetDataPointScreenPoint(nIndex, 0), P1 = pSeries->GetDataPointScreenPoint(j, 0);
    CVizoPoint L0, L1;
    // Component 1 holds the lower edge of stacked and range series; the others map the value 0 at
    // each end's own index.
    if (bStacked || pSeries->GetChartType() == CVizoChartSeries::ChartTypeRange) {
        L0 = pSeries->GetDataPointScreenPoint(nIndex, 1);
        L1 = pSeries->GetDataPointScreenPoint(j, 1);
    } else {
        CVizoChartValueArray origin;
        origin.SetValue(0, CVizoChartValue(0.0));
        BOOL bEmpty = FALSE;
        L0 = m_pChart->ScreenPointFromValues(origin, nIndex, bEmpty, pSeries);
        L1 = m_pChart->ScreenPointFromValues(origin, j, bEmpty, pSeries);
    }
    // 5.
    CVizoPoint p0, p1, p2, p3;
    // The lower corners borrow the category coordinate of the curve's points, so the slab's ends
    // stand square to the X axis. On a horizontal X axis p0 and p1 form the lower edge, on a
    // vertical one p0 and p2.
    if (!pX->IsVertical()) {
        p0 = CVizoPoint(P0.x, L0.y, L0.z), p1 = CVizoPoint(P1.x, L1.y, L1.z), p2 = P0, p3 = P1;
    } else {
        p0 = CVizoPoint(L0.x, P0.y, L0.z), p1 = P0, p2 = CVizoPoint(L1.x, P1.y, L1.z), p3 = P1;
    }
    // Equal heights are parted by 2^-23, about 0.00000012, which keeps the corners distinct
    // without a visible shift. A point on the lower edge of a horizontal chart has P0.y equal to
    // L0.y and needs this.
    if (p0.y == p3.y) p3.y += 1.0 / (1 << 23);
    if (p0.y == p2.y) p2.y += 1.0 / (1 << 23);
    // 6.
    const double z = m_pChart->AreSeriesSideBySide() ? 0 : P0.z;
    const double D = CalcDepth3D(pZ->GetPixelsPerUnit() / 2);
    m_pChart->UpdateDiagram3DDepth(pX->GetPixelsPerUnit() / 2);
    CVizoChartShape3DCube cube(p0, p1, p2, p3, z, D);
    // 7. Inner end faces hidden so neighbouring slabs join.
    const CVizoChartAxis* pY = pSeries->GetAxis(1);
    const BOOL bFlip = (pX->m_bReversed != FALSE) != (pY != nullptr && pY->m_bReversed != FALSE);
    // Equal indices mean a single slab, which keeps both ends. With filled points 0, 1 and 2, slab
    // 0 hides its right end and slab 1 its left one.
    if (m_nFirstIndex != m_nBeforeLastIndex) {
        const BOOL bFirst = nIndex == m_nFirstIndex, bBeforeLast = nIndex == m_nBeforeLastIndex;
        if (!pX->IsVertical()) {
            if (!bBeforeLast) cube.SetSideHidden(CVizoChartShape3DCube::SideRight, TRUE);
            if (!bFirst) cube.SetSideHidden(CVizoChartShape3DCube::SideLeft, TRUE);
        } else {
            // On a vertical X axis the slabs meet at the base and far sides, which trade places
            // when exactly one axis is reversed.
            const int first = bFlip ? CVizoChartShape3DCube::SideBase : CVizoChartShape3DCube::SideFar;
            const int last = bFlip ? CVizoChartShape3DCube::SideFar : CVizoChartShape3DCube::SideBase;
            if (!bBeforeLast) cube.SetSideHidden(first, TRUE);
            if (!bFirst) cube.SetSideHidden(last, TRUE);
        }
    }
    // 8.
    if (pSeries->GetChartType() == CVizoChartSeries::ChartTypeRange || bFlip) cube.FlipVertices(TRUE);
    // 9.
    PlaceSolid(cube, *pDiagram, pPoint, pSeries, nIndex, bQualifies);
    CVizoRect r = SideBounds(cube, CVizoChartShape3DCube::SideLeft);
    if (bStacked) r.top = r.bottom = (r.top + r.bottom) / 2;
    pPoint->m_rectBounds = r;
}
