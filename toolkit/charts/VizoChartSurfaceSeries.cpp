#include "VizoChartSurfaceSeries.h"

#include "VizoChartAxis.h"
#include "VizoChartColorScheme.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartVisualObject.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

CVizoChartSurfaceSeries::CVizoChartSurfaceSeries(CVizoChartVisualObject* pChart) : CVizoChartSeries(pChart, ChartCategorySurface3D, 0) {}

int CVizoChartSurfaceSeries::AddDataPointObject(CVizoChartDataPoint* pPoint)
{
    const CVizoChartValue before = GetMaxValue(1);
    const int index = CVizoChartSeries::AddDataPointObject(pPoint);
    // A row ends before the first point whose X falls back.
    if (m_nRowLength == -1 && !before.IsEmpty() && pPoint != nullptr) {
        const CVizoChartValue x = pPoint->GetStoredValue(1);
        if (!x.IsEmpty() && x.GetValue() < before.GetValue()) m_nRowLength = GetDataPointCount() - 1;
    }
    return index;
}

void CVizoChartSurfaceSeries::SetLevelCount(int n)
{
    n = n <= 0 ? 1 : std::min(n, 256);
    if (n == m_nLevelCount) return;
    m_nLevelCount = n;
    ResetShapeBrushes();
}

void CVizoChartSurfaceSeries::GetLevelRange(double& lo, double& hi) const
{
    lo = GetMinValue(0).GetValue();
    hi = GetMaxValue(0).GetValue();
    if (const CVizoChartAxis* pY = GetAxis(1)) lo = pY->GetMinDisplayedValue(), hi = pY->GetMaxDisplayedValue();
}

namespace {
CVizoBrush* At(const std::vector<std::unique_ptr<CVizoBrush>>& ar, int i)
{
    return i >= 0 && i < static_cast<int>(ar.size()) ? ar[static_cast<size_t>(i)].get() : nullptr;
}
} // namespace

CVizoBrush* CVizoChartSurfaceSeries::GetFillBrush(int n) const { return At(m_arFillBrushes, n); }
CVizoBrush* CVizoChartSurfaceSeries::GetLineBrush(int n) const { return At(m_arLineBrushes, n); }
CVizoBrush* CVizoChartSurfaceSeries::GetBackFillBrush(int n) const { return At(m_arBackFillBrushes, n); }
CVizoBrush* CVizoChartSurfaceSeries::GetBackLineBrush(int n) const { return At(m_arBackLineBrushes, n); }

void CVizoChartSurfaceSeries::ResetShapeBrushes()
{
    if (m_pChart == nullptr) return;
    m_arFillBrushes.clear(), m_arLineBrushes.clear(), m_arBackFillBrushes.clear(), m_arBackLineBrushes.clear();
    // The scheme's first five colours spread over the levels.
    std::vector<CVizoColor> fills, lines;
    for (int c = 0; c < 5; ++c) {
        VIZOChartSeriesBrushes request;
        if (m_pChart->GetColors().GetSeriesBrushes(request, c, 0) < 0 || request.m_br[VIZOSeriesColors::Fill] == nullptr ||
            request.m_br[VIZOSeriesColors::Line] == nullptr)
            continue;
        fills.push_back(request.m_br[VIZOSeriesColors::Fill]->GetColor());
        lines.push_back(request.m_br[VIZOSeriesColors::Line]->GetColor());
    }
    if (fills.empty()) return;
    const int n = m_nLevelCount;
    for (int i = 0; i <= n; ++i) {
        const size_t m = std::min<size_t>(fills.size() - 1, static_cast<size_t>(i) * fills.size() / static_cast<size_t>(n + 1));
        m_arFillBrushes.push_back(std::make_unique<CVizoBrush>(fills[m], m_dblLevelOpacity));
        m_arLineBrushes.push_back(std::make_unique<CVizoBrush>(lines[m], 1.0));
        m_arBackFillBrushes.push_back(std::make_unique<CVizoBrush>(*m_arFillBrushes.back()));
        m_arBackFillBrushes.back()->MakeDarker(0.25);
        m_arBackLineBrushes.push_back(std::make_unique<CVizoBrush>(*m_arLineBrushes.back()));
        m_arBackLineBrushes.back()->MakeDarker(0.25);
    }
    AssignLevelBrushes();
}

void CVizoChartSurfaceSeries::AssignLevelBrushes()
{
    for (CVizoChartSurfaceTriangle& t : m_arTriangles)
        for (CVizoChartSurfaceLevel& l : t.m_arLevels) {
            l.m_pFillBrush = GetFillBrush(l.m_nLevel);
            l.m_pLineBrush = GetLineBrush(l.m_nLevel);
            l.m_pBackFillBrush = GetBackFillBrush(l.m_nLevel);
            l.m_pBackLineBrush = GetBackLineBrush(l.m_nLevel);
        }
}

void CVizoChartSurfaceSeries::OnCalcScreenPoints(CVizoGraphicsManager*, const CVizoRect&)
{
    const CVizoChartAxis* pX = GetAxis(0);
    const CVizoChartAxis* pY = GetAxis(1);
    CVizoChartDiagram3D* pDiagram = m_pChart != nullptr ? m_pChart->GetDiagram3D() : nullptr;
    if (pX == nullptr || pY == nullptr || pDiagram == nullptr) return;
    if (m_arFillBrushes.empty()) ResetShapeBrushes();
    // X and Z spread over the box; Y on the value axis.
    const double x0 = GetMinValue(1).GetValue(), x1 = GetMaxValue(1).GetValue();
    const double z0 = GetMinValue(2).GetValue(), z1 = GetMaxValue(2).GetValue();
    const double d = pDiagram->GetDepth();
    for (int i = 0; i < GetDataPointCount(); ++i) {
        CVizoChartDataPoint* pPoint = m_arDataPoints[static_cast<size_t>(i)];
        if (pPoint == nullptr) continue;
        pPoint->m_arScreenPoints.clear();
        const CVizoChartValue y = pPoint->GetComponentValue(0), x = pPoint->GetComponentValue(1), z = pPoint->GetComponentValue(2);
        if (y.IsEmpty() || x.IsEmpty() || z.IsEmpty()) continue;
        const double mx = x1 > x0 ? -1 + 2 * (x.GetValue() - x0) / (x1 - x0) : 0;
        const double mz = z1 > z0 ? -d + 2 * d * (z.GetValue() - z0) / (z1 - z0) : 0;
        const double my = pY->ValueTo3DCoordinate(y.GetValue(), pY->m_pt3DStart, pY->GetLength(TRUE), FALSE, 1);
        pPoint->m_arScreenPoints.push_back(CVizoPoint(mx, my, mz));
        pPoint->m_arScreenPoints.push_back(CVizoPoint());
    }
    m_arLevelBounds.clear();
    double lo, hi;
    GetLevelRange(lo, hi);
    for (int i = 0; i <= m_nLevelCount; ++i)
        m_arLevelBounds.push_back(pY->ValueTo3DCoordinate(lo + i * (hi - lo) / m_nLevelCount, pY->m_pt3DStart, pY->GetLength(TRUE), FALSE, 1));
    BuildTriangles((m_arLevelBounds.back() - m_arLevelBounds.front()) / m_nLevelCount);
}

void CVizoChartSurfaceSeries::BuildTriangles(double dblStep)
{
    m_arTriangles.clear();
    const CVizoChartDiagram3D* pDiagram = m_pChart != nullptr ? m_pChart->GetDiagram3D() : nullptr;
    if (m_nRowLength < 2 || pDiagram == nullptr) return;
    const int rows = GetDataPointCount() / m_nRowLength;
    const int cells = (m_nRowLength - 1) * (rows - 1);
    if (cells < 1) return;
    m_arTriangles.resize(static_cast<size_t>(2 * cells));
    const CVizoPoint centre((pDiagram->m_rectPlot.left + pDiagram->m_rectPlot.right) / 2,
                            (pDiagram->m_rectPlot.top + pDiagram->m_rectPlot.bottom) / 2, 0);
    const int n = m_nLevelCount;
    int k = 0;
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < m_nRowLength; ++c, ++k) {
            const int p = r * m_nRowLength + c, q = p + m_nRowLength;
            const int verts[2][3] = {{p, q + 1, q}, {p, p + 1, q + 1}};
            for (int half = 0; half < 2; ++half) {
                CVizoChartSurfaceTriangle& t = m_arTriangles[static_cast<size_t>(2 * k + half)];
                t.m_bFirstInCell = half == 0;
                t.m_nPointIndex = p;
                t.m_nTriangleIndex = 2 * k + half;
                for (int v = 0; v < 3 && !t.m_bHidden; ++v) {
                    if (IsDataPointScreenEmpty(verts[half][v])) t.m_bHidden = TRUE;
                    else t.m_ptModel[v] = GetDataPointScreenPoint(verts[half][v], 0);
                }
                if (t.m_bHidden) continue;
                t.m_dblMinX = t.m_dblMinY = t.m_dblMinDepth = DBL_MAX;
                t.m_dblMaxX = t.m_dblMaxY = t.m_dblMaxDepth = -DBL_MAX;
                for (int v = 0; v < 3; ++v) {
                    pDiagram->ModelToScreen(t.m_ptView[v], t.m_ptModel[v], centre, FALSE);
                    t.m_ptScreen[v] = pDiagram->ProjectToScreen(t.m_ptView[v], centre);
                    t.m_dblMinX = std::min(t.m_dblMinX, t.m_ptView[v].x), t.m_dblMaxX = std::max(t.m_dblMaxX, t.m_ptView[v].x);
                    t.m_dblMinY = std::min(t.m_dblMinY, t.m_ptView[v].y), t.m_dblMaxY = std::max(t.m_dblMaxY, t.m_ptView[v].y);
                    t.m_dblMinDepth = std::min(t.m_dblMinDepth, t.m_ptView[v].z);
                    t.m_dblMaxDepth = std::max(t.m_dblMaxDepth, t.m_ptView[v].z);
                }
                // One piece: the level of the first vertex.
                CVizoChartSurfaceLevel level;
                const double a = dblStep != 0 ? std::trunc((t.m_ptModel[0].y - m_arLevelBounds.front()) / dblStep) : 0;
                level.m_nLevel = std::isfinite(a) ? static_cast<int>(std::clamp(a, 0.0, n - 1.0)) : 0;
                for (const CVizoPoint& pt : t.m_ptScreen) level.m_ptsPolygon.push_back(pt);
                t.m_arLevels.push_back(level);
                const CVizoPoint &q0 = t.m_ptView[0], &q1 = t.m_ptView[1], &q2 = t.m_ptView[2];
                const double ux = q1.x - q0.x, uy = q1.y - q0.y, uz = q1.z - q0.z, vx = q2.x - q0.x, vy = q2.y - q0.y, vz = q2.z - q0.z;
                t.m_plane[0] = uy * vz - uz * vy, t.m_plane[1] = uz * vx - ux * vz, t.m_plane[2] = ux * vy - uy * vx;
                t.m_plane[3] = -(t.m_plane[0] * q0.x + t.m_plane[1] * q0.y + t.m_plane[2] * q0.z);
                t.m_bBackFacing = t.m_plane[2] < -2.220446049250313e-16;
                t.CalcLines();
            }
        }
    AssignLevelBrushes();
}

void CVizoChartSurfaceTriangle::CalcLines()
{
    if (m_bHidden) return;
    for (int k = 0; k < 3; ++k) {
        const CVizoPoint& p = m_ptScreen[k];
        const CVizoPoint& q = m_ptScreen[(k + 1) % 3];
        m_bVertical[k] = std::fabs(q.x - p.x) < 1.1920928955078125e-7;
        m_dblSlope[k] = m_bVertical[k] ? 0 : (q.y - p.y) / (q.x - p.x);
        m_dblIntercept[k] = m_bVertical[k] ? q.x : q.y - m_dblSlope[k] * q.x;
    }
}
