/*
 * Draws 3D surfaces as triangles through the diagram's engine. RecalcScreenPositions has the
 * series work out its points; OnDraw then counts the triangles, lets SortTriangles build or reuse
 * the list of ids, and hands the ids to OnDrawTriangle from last to first. The order depends on
 * the engine: with a depth buffer a plain sort serves translucent surfaces, and without one each
 * id carries a list of ids to be drawn before it. The id list and the drawn marks in the triangles
 * live from one draw to the next, so SortTriangles has to run before OnDrawTriangle in each draw.
 */
#include "VizoSurfaceChart3DImpl.h"

#include "VizoChartAxis.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartSurfaceSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoEngine3D.h"
#include "VizoGeometryMath.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>

// Dynamic creation uses the constructor without arguments, which leaves the chart pointer null;
// the methods below test it before use.
IMPLEMENT_DYNCREATE(CVizoSurfaceChart3DImpl, CObject)

CVizoSurfaceChart3DImpl::CVizoSurfaceChart3DImpl(CVizoChartVisualObject* pChart) : CVizoBaseChartImpl(pChart) {}

// Visible surface series in series order; empty without a chart. SortTriangles compares lists
// built from this result, so the order has to stay stable between draws.
std::vector<CVizoChartSurfaceSeries*> CVizoSurfaceChart3DImpl::ShownSurfaces() const
{
    std::vector<CVizoChartSurfaceSeries*> out;
    if (m_pChart == nullptr) return out;
    for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); ++i) {
        auto* p = dynamic_cast<CVizoChartSurfaceSeries*>(m_pChart->GetSeriesAt(i));
        if (p != nullptr && p->IsVisible()) out.push_back(p);
    }
    return out;
}

void CVizoSurfaceChart3DImpl::RecalcScreenPositions(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries)
{
    CVizoChartDiagram3D* pDiagram = m_pChart != nullptr ? m_pChart->GetDiagram3D() : nullptr;
    auto* pSurface = dynamic_cast<CVizoChartSurfaceSeries*>(pSeries);
    if (pSurface == nullptr || pDiagram == nullptr) return;
    const CVizoChartAxis* pX = pSeries->GetAxis(0);
    if (pX == nullptr) return;
    // Kept in a member so that the scale of the X axis is at hand after the layout.
    m_dblPixelsPerUnit = pX->GetPixelsPerUnit();
    // A surface fills a box as deep as it is wide; the chart sees the depth
    // change and lays itself out again (the diagram's plot rectangle is
    // already inside its margins: laid out from it, the box would shrink).
    pDiagram->SetDepth(1);
    // Runs after the depth is set, since the points are computed for the box with that depth.
    pSeries->OnCalcScreenPoints(pGM, rectPlot);
}

// Only thick walls are handed over as sides. The surface triangles are not among them: OnDraw
// orders and draws those itself.
void CVizoSurfaceChart3DImpl::CollectSides3D(std::vector<CVizoChartSide3D*>& lstInvisible, std::vector<CVizoChartSide3D*>& lstVisible)
{
    CVizoChartDiagram3D* pDiagram = m_pChart != nullptr ? m_pChart->GetDiagram3D() : nullptr;
    if (pDiagram != nullptr && pDiagram->m_bThickWalls) pDiagram->CollectWallSides(lstInvisible, lstVisible);
}

// Sort order for engines with a depth buffer: translucent before opaque, then shown before hidden,
// then by rising minimum depth. OnDraw walks the list backwards, so opaque triangles are painted
// first and translucent ones follow from far to near. Two translucent triangles at depths 2 and 5
// are stored as 2, 5 and drawn as 5, 2.
bool CVizoSurfaceChart3DImpl::CompareTriangleIDs(const CVizoChartSurfaceTriangleID& a, const CVizoChartSurfaceTriangleID& b)
{
    const BOOL aOpaque = a.m_pSeries->m_dblLevelOpacity == 1, bOpaque = b.m_pSeries->m_dblLevelOpacity == 1;
    if (aOpaque != bOpaque) return !aOpaque;
    const CVizoChartSurfaceTriangle& ta = a.m_pSeries->m_arTriangles[static_cast<size_t>(a.m_nTriangleIndex)];
    const CVizoChartSurfaceTriangle& tb = b.m_pSeries->m_arTriangles[static_cast<size_t>(b.m_nTriangleIndex)];
    if (!ta.m_bHidden != !tb.m_bHidden) return !ta.m_bHidden;
    return ta.m_dblMinDepth < tb.m_dblMinDepth;
}

// Prepares m_arTriangleIDs for one draw. An unchanged view reuses the list; otherwise the ids are
// rebuilt and then either sorted, or linked through m_arDrawFirst when the engine has no depth
// buffer. nCount has to be the number of triangles in the shown series, as it is compared with the
// length of the list.
void CVizoSurfaceChart3DImpl::SortTriangles(BOOL bTranslucent, int nCount)
{
    CVizoChartDiagram3D* pDiagram = m_pChart != nullptr ? m_pChart->GetDiagram3D() : nullptr;
    CVizoEngine3D* pEngine = pDiagram != nullptr ? pDiagram->GetEngine() : nullptr;
    if (pEngine == nullptr) return;
    auto triangle = [](const CVizoChartSurfaceTriangleID& id) -> CVizoChartSurfaceTriangle& {
        return id.m_pSeries->m_arTriangles[static_cast<size_t>(id.m_nTriangleIndex)];
    };
    // 1. The same view of the same series: the order stands, only the marks go.
    std::vector<std::pair<const CVizoChartSurfaceSeries*, size_t>> shown;
    for (CVizoChartSurfaceSeries* p : ShownSurfaces()) shown.emplace_back(p, p->m_arTriangles.size());
    // The X rotation is stored less 90, so it is compared in the same form. The series list is
    // part of the test because ids hold raw series pointers and triangle indexes: a removed
    // series, or one with another triangle count, forces a rebuild before an id is read.
    if (pDiagram->m_dblXRotation - 90 == m_dblSortXRotation && pDiagram->m_dblYRotation == m_dblSortYRotation && !m_arTriangleIDs.empty() &&
        !pDiagram->m_bEngineChanged && static_cast<int>(m_arTriangleIDs.size()) == nCount && shown == m_arSortedSeries) {
        // OnDrawTriangle skips triangles marked as drawn, so marks left by the last draw would
        // make the surface vanish.
        for (CVizoChartSurfaceSeries* p : ShownSurfaces())
            for (CVizoChartSurfaceTriangle& t : p->m_arTriangles) t.m_bDrawn = FALSE;
        return;
    }
    m_arSortedSeries = shown;
    // 2.
    pDiagram->m_bEngineChanged = FALSE;
    m_arTriangleIDs.clear();
    m_arTriangleIDs.reserve(static_cast<size_t>(std::max(nCount, 0)));
    for (int s = 0; s < m_pChart->GetSeriesCount(TRUE); ++s) {
        auto* p = dynamic_cast<CVizoChartSurfaceSeries*>(m_pChart->GetSeriesAt(s));
        if (p == nullptr || !p->IsVisible()) continue;
        for (size_t t = 0; t < p->m_arTriangles.size(); ++t) {
            p->m_arTriangles[t].m_bDrawn = FALSE;
            // The series index s goes into the id and later breaks ties between triangles at equal
            // depth.
            m_arTriangleIDs.push_back({static_cast<int>(t), p, s, {}});
        }
    }
    m_dblSortXRotation = pDiagram->m_dblXRotation - 90;
    m_dblSortYRotation = pDiagram->m_dblYRotation;
    // 3. A depth buffer orders the opaque ones.
    if (!pEngine->IsDepthSortRequired()) {
        // The stable sort keeps the series and triangle order where the comparison finds two ids
        // equal, so equal depths do not flicker between rebuilds.
        if (bTranslucent) std::stable_sort(m_arTriangleIDs.begin(), m_arTriangleIDs.end(), CompareTriangleIDs);
        return;
    }
    // 4. Pairs whose view bounds meet, found through a grid of those bounds.
    const int n = static_cast<int>(m_arTriangleIDs.size());
    if (n == 0) return;
    double minX = DBL_MAX, minY = DBL_MAX, maxX = -DBL_MAX, maxY = -DBL_MAX, sumW = 0, sumH = 0;
    for (const CVizoChartSurfaceTriangleID& id : m_arTriangleIDs) {
        const CVizoChartSurfaceTriangle& t = triangle(id);
        if (t.m_bHidden) continue;
        minX = std::min(minX, t.m_dblMinX), maxX = std::max(maxX, t.m_dblMaxX);
        minY = std::min(minY, t.m_dblMinY), maxY = std::max(maxY, t.m_dblMaxY);
        sumW += t.m_dblMaxX - t.m_dblMinX, sumH += t.m_dblMaxY - t.m_dblMinY;
    }
    // With all triangles hidden the bounds were not touched and minimum is still above maximum:
    // there is nothing to order.
    if (minX > maxX) return;
    // A cell is twice the average triangle size, but at least 1/256 of the extent, which limits
    // the grid; 1e-12 keeps the divisions below away from zero. For 100 shown triangles 4 wide
    // over an extent of 100, a cell is 8 wide and there are 12 + 1 = 13 columns.
    const double cw = std::max({2 * sumW / n, (maxX - minX) / 256, 1e-12}), ch = std::max({2 * sumH / n, (maxY - minY) / 256, 1e-12});
    const int cols = std::clamp(static_cast<int>((maxX - minX) / cw) + 1, 1, 257), rows = std::clamp(static_cast<int>((maxY - minY) / ch) + 1, 1, 257);
    // Clamps into the grid: a negative or NaN quotient gives cell 0, and a value on the far border
    // gives the last cell.
    auto cell = [](double v, double size, int count) {
        const double k = std::floor(v / size);
        return !(k >= 0) ? 0 : k >= count - 1 ? count - 1 : static_cast<int>(k);
    };
    std::vector<std::vector<int>> grid(static_cast<size_t>(cols) * static_cast<size_t>(rows));
    // A triangle is entered in each cell its bounds touch, so two triangles with overlapping
    // bounds share at least one cell.
    for (int i = 0; i < n; ++i) {
        const CVizoChartSurfaceTriangle& t = triangle(m_arTriangleIDs[static_cast<size_t>(i)]);
        if (t.m_bHidden) continue;
        for (int r = cell(t.m_dblMinY - minY, ch, rows); r <= cell(t.m_dblMaxY - minY, ch, rows); ++r)
            for (int c = cell(t.m_dblMinX - minX, cw, cols); c <= cell(t.m_dblMaxX - minX, cw, cols); ++c)
                grid[static_cast<size_t>(r * cols + c)].push_back(i);
    }
    // stamp[j] == i says that j is already a candidate for i; without it, a pair sharing several
    // cells would be compared several times. Taking j > i alone handles a pair once.
    std::vector<int> stamp(static_cast<size_t>(n), -1), candidates;
    for (int i = 0; i < n; ++i) {
        CVizoChartSurfaceTriangleID& ida = m_arTriangleIDs[static_cast<size_t>(i)];
        const CVizoChartSurfaceTriangle& a = triangle(ida);
        if (a.m_bHidden) continue;
        candidates.clear();
        for (int r = cell(a.m_dblMinY - minY, ch, rows); r <= cell(a.m_dblMaxY - minY, ch, rows); ++r)
            for (int c = cell(a.m_dblMinX - minX, cw, cols); c <= cell(a.m_dblMaxX - minX, cw, cols); ++c)
                for (int j : grid[static_cast<size_t>(r * cols + c)])
                    if (j > i && stamp[static_cast<size_t>(j)] != i) stamp[static_cast<size_t>(j)] = i, candidates.push_back(j);
        // The cells deliver candidates in grid order; sorting them makes the links follow id
        // order, independent of the cell size.
        std::sort(candidates.begin(), candidates.end());
        for (int j : candidates) {
            CVizoChartSurfaceTriangleID& idb = m_arTriangleIDs[static_cast<size_t>(j)];
            const CVizoChartSurfaceTriangle& b = triangle(idb);
            if (b.m_dblMaxX < a.m_dblMinX || a.m_dblMaxX < b.m_dblMinX || b.m_dblMaxY < a.m_dblMinY || a.m_dblMaxY < b.m_dblMinY) continue;
            // Greater depth is farther away. With a at 1 to 3 and b at 4 to 6, b lies wholly
            // behind a and must be painted first, with no need to intersect the two.
            if (b.m_dblMinDepth > a.m_dblMaxDepth) {
                ida.m_arDrawFirst.push_back(j);
                continue;
            }
            if (a.m_dblMinDepth > b.m_dblMaxDepth) {
                idb.m_arDrawFirst.push_back(i);
                continue;
            }
            CVizoPoint pts[15];
            int count = 0;
            VIZOIntersectTriangles(a.m_ptView, b.m_ptView, pts, count);
            // Fewer than three common points mean that the triangles meet in a corner or along an
            // edge. They cover no common area, so their order does not matter.
            if (count <= 2) continue;
            CVizoPoint m;
            for (int k = 0; k < count; ++k) m.x += pts[k].x / count, m.y += pts[k].y / count;
            // Depth of a triangle's plane at the middle of the overlap, solving Ax + By + Cz + D =
            // 0 for z. The plane (0, 0, 2, -6) gives 6 / 2 = 3. A plane seen edge-on has C = 0 and
            // no single depth there, so the minimum depth stands in.
            auto depth = [&m](const CVizoChartSurfaceTriangle& t) {
                return t.m_plane[2] == 0 ? t.m_dblMinDepth : -(t.m_plane[0] * m.x + t.m_plane[1] * m.y + t.m_plane[3]) / t.m_plane[2];
            };
            const double da = depth(a), db = depth(b);
            BOOL aFirst;
            // Neighbouring triangles often have equal depth at the overlap; differences this small
            // are rounding and must not decide the order.
            if (std::fabs(static_cast<float>(da - db)) < 2.384185791015625e-7f) {
                // Back faces under front ones; between equals the later series on top.
                if (!a.m_bBackFacing != !b.m_bBackFacing) aFirst = a.m_bBackFacing;
                else aFirst = ida.m_nSeriesOrder <= idb.m_nSeriesOrder;
            } else {
                aFirst = da > db;
            }
            // The link is stored in the triangle that has to wait, naming the one that goes before
            // it.
            if (aFirst) idb.m_arDrawFirst.push_back(i);
            else ida.m_arDrawFirst.push_back(j);
        }
    }
}

// Paints one triangle in up to two passes. With a depth buffer the first pass fills and the second
// draws lines, so that fills do not cover lines drawn earlier. Without one, a single pass does
// both, after the triangles listed in m_arDrawFirst.
void CVizoSurfaceChart3DImpl::OnDrawTriangle(CVizoEngine3D* pEngine, int nID, BOOL bGDI, BOOL bFirstPass)
{
    if (nID < 0 || nID >= static_cast<int>(m_arTriangleIDs.size())) return;
    CVizoChartSurfaceTriangleID& id = m_arTriangleIDs[static_cast<size_t>(nID)];
    CVizoChartSurfaceSeries* pSeries = id.m_pSeries;
    if (pSeries == nullptr || id.m_nTriangleIndex >= static_cast<int>(pSeries->m_arTriangles.size())) return;
    CVizoChartSurfaceTriangle& t = pSeries->m_arTriangles[static_cast<size_t>(id.m_nTriangleIndex)];
    if (t.m_bHidden) return;
    // 1. Painter's order.
    const BOOL bSoftware = pEngine->IsDepthSortRequired();
    if (bSoftware) {
        // The mark is set before the recursion. That ends the walk even where overlaps form a
        // ring, such as a before b, b before c and c before a.
        if (t.m_bDrawn) return;
        t.m_bDrawn = TRUE;
        for (int j : id.m_arDrawFirst) OnDrawTriangle(pEngine, j, bGDI, bFirstPass);
    }
    // 2-3.
    pEngine->SetNormal(t.m_vNormal.x, t.m_vNormal.y, t.m_vNormal.z);
    if (!pSeries->m_bWireFrameOnly && (bSoftware || bFirstPass))
        for (const CVizoChartSurfaceLevel& l : t.m_arLevels) {
            const CVizoBrush* pBrush = t.m_bBackFacing ? l.m_pBackFillBrush : l.m_pFillBrush;
            if (pBrush != nullptr) pEngine->FillPolygon(l.m_ptsPolygon, *pBrush);
        }
    // 4.
    if (!bSoftware && bFirstPass) return;
    // 5. Grid edges, contour edges or both; never the cell's diagonal.
    const int mode = pSeries->m_nWireFrameMode;
    if (mode == 0) return;
    constexpr double kNear = 4.76837158203125e-7;
    // Tells whether a point lies on the line through edge k. A vertical edge has no slope and
    // keeps its x in the intercept. With slope 2 and intercept 1, the point (3, 7) is on the line,
    // as 2 * 3 + 1 = 7.
    auto onLine = [&t](const CVizoPoint& p, int k) {
        return t.m_bVertical[k] ? std::fabs(p.x - t.m_dblIntercept[k]) < kNear : std::fabs(p.y - (t.m_dblSlope[k] * p.x + t.m_dblIntercept[k])) < kNear;
    };
    // A grid cell is split into two triangles, and their shared diagonal is edge 0 in the first
    // and edge 2 in the second.
    const int diagonal = t.m_bFirstInCell ? 0 : 2;
    for (const CVizoChartSurfaceLevel& l : t.m_arLevels) {
        const CVizoBrush* pBrush = !pSeries->m_brWireFrame.IsEmpty() ? &pSeries->m_brWireFrame : t.m_bBackFacing ? l.m_pBackLineBrush : l.m_pLineBrush;
        if (pBrush == nullptr || l.m_ptsPolygon.empty()) continue;
        const size_t count = l.m_ptsPolygon.size();
        for (size_t k = 0; k < count; ++k) {
            const CVizoPoint& p = l.m_ptsPolygon[k];
            const CVizoPoint& q = l.m_ptsPolygon[(k + 1) % count];
            // A side of a level piece with both ends on one triangle edge belongs to that edge; a
            // side that stays at -1 runs through the inside and is a contour.
            int line = -1;
            for (int e = 0; e < 3 && line < 0; ++e)
                if (onLine(p, e) && onLine(q, e)) line = e;
            if (line == diagonal) continue;
            const BOOL bGrid = line >= 0;
            // Mode 1 keeps grid edges, mode 2 keeps contours, and other nonzero modes draw both.
            if ((mode == 1 && !bGrid) || (mode == 2 && bGrid)) continue;
            pEngine->DrawLine(p, q, *pBrush, 1, nullptr);
        }
    }
}

// Draws the surfaces of the whole chart in one call, whichever series is passed. The engine's
// depth test is kept on across both passes, and the wall flags are restored after the walls.
void CVizoSurfaceChart3DImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, CVizoChartSeries*)
{
    CVizoChartDiagram3D* pDiagram = m_pChart != nullptr ? m_pChart->GetDiagram3D() : nullptr;
    CVizoEngine3D* pEngine = pDiagram != nullptr ? pDiagram->GetEngine() : nullptr;
    if (pEngine == nullptr) return;
    // 1-2.
    BOOL bTranslucent = FALSE;
    int n = 0;
    for (CVizoChartSurfaceSeries* p : ShownSurfaces()) {
        bTranslucent = bTranslucent || p->m_dblLevelOpacity < 1;
        n += static_cast<int>(p->m_arTriangles.size());
    }
    SortTriangles(bTranslucent, n);
    // 3.
    CVizoGraphicsManager* pTarget = pGM != nullptr ? pGM : pEngine->GetGraphicsManager();
    const BOOL bGDI = pTarget != nullptr && pTarget->GetType() == CVizoGraphicsManager::KindGDI;
    const BOOL bAntialias = pTarget != nullptr && pTarget->IsAntialiasingEnabled();
    // Antialiasing is turned off for the triangles on a GDI target, or when the chart does not ask
    // for it.
    if (pTarget != nullptr && bAntialias && (bGDI || !m_pChart->m_bAntialiasing)) pTarget->EnableAntialiasing(FALSE);
    // 4. Solid walls go first.
    if (pDiagram->m_bThickWalls) {
        const int flags = pDiagram->m_dwWallFlags;
        // Without a depth buffer and with a negative Y rotation, the wall of this bit is left out,
        // as it would be painted before the surface whatever its depth.
        if (pEngine->IsDepthSortRequired() && pDiagram->m_dblYRotation < 0) pDiagram->m_dwWallFlags &= ~0x10;
        OnDraw3D();
        pDiagram->m_dwWallFlags = flags;
    }
    // 5. Last id first: deeper and opaque triangles lie at the end.
    pEngine->m_bKeepDepthTest = TRUE;
    for (int i = static_cast<int>(m_arTriangleIDs.size()) - 1; i >= 0; --i) OnDrawTriangle(pEngine, i, bGDI, TRUE);
    if (!pEngine->IsDepthSortRequired())
        for (int i = static_cast<int>(m_arTriangleIDs.size()) - 1; i >= 0; --i) OnDrawTriangle(pEngine, i, bGDI, FALSE);
    pEngine->m_bKeepDepthTest = FALSE;
    // 6.
    if (pTarget != nullptr && bAntialias && m_pChart->m_bAntialiasing) pTarget->EnableAntialiasing(TRUE);
}

// Draws the key of one level; a negative index means level 0. The key grows by one at top and
// bottom, and gets an outline only when the series does not want continuous keys. The outline
// width follows the larger scale factor: width 1.5 at a scale of 2 by 1 gives 3.
void CVizoSurfaceChart3DImpl::OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat,
                                              CVizoChartSeries* pSeries, int nIndex)
{
    auto* pSurface = dynamic_cast<CVizoChartSurfaceSeries*>(pSeries);
    if (pGM == nullptr || pSurface == nullptr) return;
    const int level = nIndex < 0 ? 0 : nIndex;
    CVizoBrush* pFill = pSurface->GetFillBrush(level);
    CVizoBrush* pLine = pSurface->GetLineBrush(level);
    if (pFill == nullptr || pLine == nullptr) return;
    CVizoRect r = rectKey;
    r.top -= 1;
    r.bottom += 1;
    pGM->FillRectangle(r, *pFill);
    if (!pSurface->m_bContinuousLegendKeys && pFormat != nullptr) {
        const VIZOChartFormatStroke& outline = pFormat->m_elementFormat.m_outline;
        const CVizoSize& s = pFormat->m_elementFormat.m_sizeScaleRatio;
        pGM->DrawRectangle(r, *pLine, outline.m_dblWidth * std::max(s.cx, s.cy), &outline.m_strokeStyle);
    }
}
