/*
 * Builds a box from four corners, a z centre and a depth, and describes its sides and edges by
 * vertex number in tables shared by all boxes. Vertices 0 to 3 lie on the low-z face and 4 to 7
 * repeat them on the high-z face, so vertex i + 4 is the partner of i. The side rows, the vertex
 * order in SetVertices and the swaps in FlipVertices depend on this numbering and must change
 * together. Insets have to be set before SetVertices, which bakes them into the points.
 */
#include "VizoChartShape3DCube.h"

#include "VizoChartEdge3D.h"
#include "VizoChartSeries.h"
#include "VizoMatrix.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CVizoChartShape3DCube, CVizoChartShape3D)

namespace {
struct CubeTables {
    CubeTables()
    {
        // Rows follow the Side enum. The order within a row sets the winding, from which CalcSides
        // derives plane and normal, so reordering a row can turn its facing round.
        static const int kSides[6][4] = {{4, 5, 6, 7}, {0, 4, 7, 3}, {1, 5, 4, 0}, {3, 7, 6, 2}, {2, 6, 5, 1}, {1, 0, 3, 2}};
        sides.Create(6, 4);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 4; ++c) sides.At(r, c) = kSides[r][c];
        // Four edges of the low-z face, four of the high-z face, then the four that join them.
        static const int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {3, 7}, {2, 6}};
        for (const auto& e : kEdges) edges.emplace_back(e[0], e[1]);
    }
    CVizoMatrix sides;
    std::vector<CVizoChartEdge3D> edges;
};

// Made by the first cube and kept for the process' life, so no static
// constructor runs before main and none is destroyed under a late cube.
const CubeTables& Tables()
{
    static const CubeTables* s_pTables = new CubeTables;
    return *s_pTables;
}
} // namespace

const std::vector<CVizoChartEdge3D>& CVizoChartShape3DCube::GetEdges() const { return Tables().edges; }

const CVizoMatrix& CVizoChartShape3DCube::GetSideVertexTable() const { return Tables().sides; }

// Resets the taper and orientation as well as the sides, so set those after this call.
void CVizoChartShape3DCube::InitSides()
{
    Tables();
    m_bVertical = TRUE;
    m_dblBaseInsetPercent = m_dblTopInsetPercent = 0;
    m_arSides.clear();
    m_arSides.resize(6);
    for (int i = 0; i < 6; ++i) {
        m_arSides[static_cast<size_t>(i)].m_nIndex = i;
        // A raw back pointer to this box; it stays right because solids cannot be copied by
        // constructor or assignment.
        m_arSides[static_cast<size_t>(i)].m_pShape = this;
    }
}

void CVizoChartShape3DCube::CopyFrom(const CVizoChartShape3D& src)
{
    CVizoChartShape3D::CopyFrom(src);
    // A source that is not a box has no taper or orientation, and this box then keeps its own.
    if (const auto* pCube = dynamic_cast<const CVizoChartShape3DCube*>(&src)) {
        m_bVertical = pCube->m_bVertical;
        m_dblBaseInsetPercent = pCube->m_dblBaseInsetPercent;
        m_dblTopInsetPercent = pCube->m_dblTopInsetPercent;
    }
}

// A negative depth makes the box as deep as it is wide: with x from 0 to 4 and depth -1, h is 2
// and z runs from z - 2 to z + 2.
void CVizoChartShape3DCube::SetVertices(const CVizoPoint& p0, const CVizoPoint& p1, const CVizoPoint& p2, const CVizoPoint& p3, double z,
                                        double depth)
{
    // 1-3.
    const double h = depth < 0 ? (p1.x - p0.x) / 2 : depth / 2;
    // Half the size of an end across the box: its width when standing, its height when lying.
    const double e = m_bVertical ? (p1.x - p0.x) / 2 : std::fabs(p1.y - p2.y) / 2;
    const double b = m_dblBaseInsetPercent, t = m_dblTopInsetPercent;
    // Insets are percentages of the half sizes, taken from both edges, so 100 shrinks an end to a
    // point. With e = 2, a top inset of 50 moves each top corner in by 1, and 100 makes them meet
    // in the middle, at depth z.
    const double l = b * e / 100, zb1 = z - h + b * h / 100, zb2 = z + h - b * h / 100;
    const double ti = t * e / 100, zt1 = z - h + t * h / 100, zt2 = z + h - t * h / 100;
    m_arModelPoints.clear();
    if (m_bVertical) {
        // 4. Standing: the far end is the top.
        m_arModelPoints.assign({CVizoPoint(p0.x + l, p0.y, zb1), CVizoPoint(p2.x + ti, p2.y, zt1), CVizoPoint(p3.x - ti, p3.y, zt1),
                                CVizoPoint(p1.x - l, p1.y, zb1)});
        for (int i = 0; i < 4; ++i) {
            CVizoPoint pt = m_arModelPoints[static_cast<size_t>(i)];
            // Vertices 0 and 3 are the base end here; in the lying box below it is 0 and 1. Each
            // end keeps its own depth inset.
            pt.z = (i == 0 || i == 3) ? zb2 : zt2;
            m_arModelPoints.push_back(pt);
        }
    } else {
        // 5. Lying: the far end is to the right.
        m_arModelPoints.assign({CVizoPoint(p0.x, p0.y + l, zb1), CVizoPoint(p2.x, p2.y - l, zb1), CVizoPoint(p3.x, p3.y - ti, zt1),
                                CVizoPoint(p1.x, p1.y + ti, zt1)});
        for (int i = 0; i < 4; ++i) {
            CVizoPoint pt = m_arModelPoints[static_cast<size_t>(i)];
            pt.z = (i == 0 || i == 1) ? zb2 : zt2;
            m_arModelPoints.push_back(pt);
        }
    }
}

// The thickness is measured vertically, not across the slope: at y = 5 a thickness of 2 gives
// corners at 4 and 6. Beams that meet at a point therefore share their end corners.
void CVizoChartShape3DCube::SetBeam(const CVizoPoint& p1, const CVizoPoint& p2, double dblThickness, double z, double depth)
{
    const double w = dblThickness / 2;
    SetVertices(CVizoPoint(p1.x, p1.y - w), CVizoPoint(p2.x, p2.y - w), CVizoPoint(p1.x, p1.y + w), CVizoPoint(p2.x, p2.y + w), z, depth);
}

// The rectangle's top edge becomes the base end and its bottom edge the far end.
void CVizoChartShape3DCube::SetFromRect(const CVizoRect& rect, double z, double depth)
{
    SetVertices(CVizoPoint(rect.left, rect.top), CVizoPoint(rect.right, rect.top), CVizoPoint(rect.left, rect.bottom),
                CVizoPoint(rect.right, rect.bottom), z, depth);
}

// Renumbers the corners without moving the box: TRUE exchanges base and far end, FALSE left and
// right. Each side's winding reverses, and with it the facing CalcSides finds. A second call with
// the same argument undoes it.
void CVizoChartShape3DCube::FlipVertices(BOOL bUpsideDown)
{
    if (m_arModelPoints.size() != 8) return;
    CVizoPointsArray& v = m_arModelPoints;
    if (bUpsideDown) {
        std::swap(v[0], v[1]), std::swap(v[2], v[3]), std::swap(v[4], v[5]), std::swap(v[6], v[7]);
    } else {
        std::swap(v[0], v[3]), std::swap(v[1], v[2]), std::swap(v[5], v[6]), std::swap(v[4], v[7]);
    }
}

void CVizoChartShape3DCube::DrawSides(CVizoEngine3D* pEngine)
{
    if (!m_bVisible) return;
    // Back faces go first so that front faces paint over them.
    for (BOOL bFront : {FALSE, TRUE})
        for (CVizoChartSide3D& side : m_arSides)
            if (!side.m_bFrontFacing == !bFront) side.Draw(pEngine, TRUE, TRUE);
}

BOOL CVizoChartShape3DCube::GetSideBrushes(int nSide, CVizoBrush*& pFill, CVizoBrush*& pLine, VIZOChartFormatStroke*& pLineFormat)
{
    if (!CVizoChartShape3D::GetSideBrushes(nSide, pFill, pLine, pLineFormat)) return FALSE;
    VIZOChartSeriesBrushes brushes;
    // The base method has just succeeded, so m_pSeries is not null. Its line brush and format are
    // kept; only the fill is replaced.
    m_pSeries->GetColors(brushes, m_nDataPointIndex);
    // Shaded by side so the box reads as a solid.
    const int role = nSide == SideBase ? VIZOSeriesColors::FillDarker
                     : nSide == SideLeft || nSide == SideRight ? VIZOSeriesColors::FillDark
                     : nSide == SideFar ? VIZOSeriesColors::FillLight : VIZOSeriesColors::Fill;
    pFill = brushes.m_br[role];
    return pFill != nullptr;
}
