/*
 * Orders and paints single polygon sides. The solid's CalcSides supplies plane, normal, depths,
 * bounds and facing; GetCommonPoint and GetDepthAt let two overlapping sides be compared at one
 * spot, and m_lstDrawFirst holds the sides to be painted before this one. Draw follows those links
 * recursively, then paints the side itself and, for a wall, its outline and grid. The drawn mark
 * must be cleared with ResetDrawnMark before a side can be painted again.
 */
#include "VizoChartSide3D.h"

#include "VizoChartDiagram3D.h"
#include "VizoChartFormatStroke.h"
#include "VizoChartShape3DWall.h"
#include "VizoEngine3D.h"
#include "VizoGeometryMath.h"
#include "VizoGraphicsManager.h"

#include <cfloat>
#include <cmath>

void CVizoChartSide3D::Init()
{
    m_bHidden = FALSE;
    m_bFrontFacing = FALSE;
    m_dblDepth = 1.0;
    m_dblMinDepth = m_dblMaxDepth = 0;
    m_plane = CVizoVector4();
    m_vNormal = CVizoVector4();
    // A unit normal along z stands in until CalcSides has three points to work with.
    m_vNormal.z = 1;
    m_rectBounds = CVizoRect();
    m_bWallSide = FALSE;
    m_nAxisID = m_nGridAxisID1 = m_nGridAxisID2 = -1;
    m_nGridPass1 = m_nGridPass2 = 0;
    m_lstDrawFirst.clear();
    m_lstDrawFirst.reserve(10);
    m_bDrawn = FALSE;
    // Index and solid are cleared too, so the owner has to set both after this call; Draw does
    // nothing without a solid.
    m_nIndex = -1;
    m_pShape = nullptr;
    ResetBrushes();
}

// The drawn mark and the draw-first list stay behind, being relations of one frame. The solid and
// brush pointers still name the source's, so a solid copying its sides must redirect them, as
// CVizoChartShape3D::CopyFrom does.
void CVizoChartSide3D::CopyFrom(const CVizoChartSide3D& src)
{
    if (&src == this) return;
    m_bHidden = src.m_bHidden;
    m_bFrontFacing = src.m_bFrontFacing;
    m_dblDepth = src.m_dblDepth;
    m_dblMinDepth = src.m_dblMinDepth;
    m_dblMaxDepth = src.m_dblMaxDepth;
    m_plane = src.m_plane;
    m_vNormal = src.m_vNormal;
    m_rectBounds = src.m_rectBounds;
    m_bWallSide = src.m_bWallSide;
    m_nAxisID = src.m_nAxisID;
    m_nGridAxisID1 = src.m_nGridAxisID1;
    m_nGridAxisID2 = src.m_nGridAxisID2;
    m_nGridPass1 = src.m_nGridPass1;
    m_nGridPass2 = src.m_nGridPass2;
    m_nIndex = src.m_nIndex;
    m_pShape = src.m_pShape;
    m_pBrFill = src.m_pBrFill;
    m_pBrLine = src.m_pBrLine;
    m_pLineFormat = src.m_pLineFormat;
}

void CVizoChartSide3D::ResetDrawnMark(BOOL bKeepList)
{
    m_bDrawn = FALSE;
    if (!bKeepList) m_lstDrawFirst.clear();
}

// Solves the plane equation for z at the point's x and y: plane (0, 0, 2) with w = -6 gives 3
// everywhere. The plane was made from rotated points, so the result is a view-space depth.
double CVizoChartSide3D::GetDepthAt(const CVizoPoint& pt) const
{
    // A side seen edge-on has no single depth at a point, and dividing by its z would blow up; the
    // mean depth serves instead.
    if (std::fabs(m_plane.z) < DBL_EPSILON) return m_dblDepth;
    return -(m_plane.x * pt.x + m_plane.y * pt.y + m_plane.w) / m_plane.z;
}

BOOL CVizoChartSide3D::GetCommonPoint(const CVizoChartSide3D& other, CVizoPoint& pt) const
{
    if (m_pShape == nullptr || other.m_pShape == nullptr || m_bHidden || other.m_bHidden) return FALSE;
    // Two sides of one convex solid facing the same way never overlap.
    if (m_pShape == other.m_pShape && !m_bFrontFacing == !other.m_bFrontFacing) return FALSE;
    CVizoPoint centre;
    // Both solids need CalcSideOutlines first, as a missing outline is handed over as an empty
    // polygon.
    if (!VIZOGetPolygonsIntersectionCenter(m_pShape->GetSideOutline(m_nIndex), other.m_pShape->GetSideOutline(other.m_nIndex), centre))
        return FALSE;
    // Undoes the outlines' factor of 100, so a centre at 1234 comes back as 12.34.
    pt = CVizoPoint(centre.x / 100, centre.y / 100, centre.z / 100);
    return TRUE;
}

// Tests the bounding rectangle, not the exact polygon. The side's own solid wins over those of the
// draw-first sides, which are asked only on a miss. Draw empties that list, so afterwards only the
// side's own bounds count.
BOOL CVizoChartSide3D::HitTest(const CVizoPoint& pt, CVizoChartShape3D** ppShape) const
{
    if (ppShape == nullptr) return FALSE;
    *ppShape = nullptr;
    if (m_pShape == nullptr || m_bHidden) return FALSE;
    CVizoRect r = m_rectBounds;
    // The comparisons below need left <= right and top <= bottom.
    r.Normalize();
    if (pt.x >= r.left && pt.x <= r.right && pt.y >= r.top && pt.y <= r.bottom) {
        *ppShape = m_pShape;
        return TRUE;
    }
    for (const CVizoChartSide3D* pSide : m_lstDrawFirst)
        if (pSide != nullptr && pSide->HitTest(pt, ppShape)) return TRUE;
    return FALSE;
}

namespace {
// Walls are drawn at full strength whatever the series' opacity.
class CWallOpacityOff {
public:
    // Switches off the engine's and the graphics manager's opacity for the object's lifetime. A
    // value of 0 or more counts as active, and if either is active both go to -1; the destructor
    // puts back what was saved here.
    explicit CWallOpacityOff(CVizoEngine3D* pEngine) : m_pEngine(pEngine)
    {
        m_dblOpacity = pEngine->m_dblOpacity;
        if (CVizoGraphicsManager* pGM = pEngine->GetGraphicsManager()) m_dblGlobal = pGM->GetOpacityFactor();
        if (m_dblOpacity >= 0 || m_dblGlobal >= 0) {
            pEngine->m_dblOpacity = -1;
            if (CVizoGraphicsManager* pGM = pEngine->GetGraphicsManager()) pGM->SetOpacityFactor(-1);
        }
    }
    ~CWallOpacityOff()
    {
        m_pEngine->m_dblOpacity = m_dblOpacity;
        if (CVizoGraphicsManager* pGM = m_pEngine->GetGraphicsManager()) pGM->SetOpacityFactor(m_dblGlobal);
    }
    // A copy would restore the saved values a second time, at the wrong moment.
    CWallOpacityOff(const CWallOpacityOff&) = delete;
    CWallOpacityOff& operator=(const CWallOpacityOff&) = delete;

private:
    CVizoEngine3D* m_pEngine;
    double m_dblOpacity = -1;
    double m_dblGlobal = -1;
};
} // namespace

void CVizoChartSide3D::Draw(CVizoEngine3D* pEngine, BOOL bFill, BOOL bOutline)
{
    // 1. Each side once a frame.
    if (pEngine == nullptr || m_pShape == nullptr || m_bHidden || m_bDrawn) return;
    // Marked before the recursion, so that sides naming each other as draw-first end the loop
    // instead of calling each other forever.
    m_bDrawn = TRUE;
    // 2. What lies behind it first; the relations hold for one frame.
    for (CVizoChartSide3D* pSide : m_lstDrawFirst)
        if (pSide != nullptr) pSide->Draw(pEngine, bFill, bOutline);
    m_lstDrawFirst.clear();
    // 3. The inside of a solid is never filled.
    if (!m_bFrontFacing) bFill = FALSE;
    // 4. Brushes cached from the solid.
    if (m_pBrFill == nullptr || m_pBrLine == nullptr || m_pLineFormat == nullptr)
        m_pShape->GetSideBrushes(m_nIndex, m_pBrFill, m_pBrLine, m_pLineFormat);
    // The side stays marked as drawn, so missing brushes are not asked for again in this frame.
    if (m_pBrFill == nullptr || m_pBrLine == nullptr || m_pLineFormat == nullptr) return;
    // 5.
    CVizoPointsArray points;
    m_pShape->GetSidePoints(points, m_nIndex, CVizoChartShape3D::PointsScreen);
    // 6. Wall flags choose which walls are filled and outlined.
    auto* pWall = m_bWallSide ? dynamic_cast<CVizoChartShape3DWall*>(m_pShape) : nullptr;
    CVizoChartDiagram3D* pDiagram = pWall != nullptr ? pWall->GetDiagram() : nullptr;
    if (pDiagram != nullptr) {
        // One bit for fill and one for outline per wall: 0x11 fills the floor and the first back
        // wall and outlines neither. The flags can only take away what the caller asked for, and a
        // wall that matches no branch keeps the caller's choice.
        const int flags = pDiagram->m_dwWallFlags;
        const int pos = pWall->m_nWallPosition;
        if (pos == CVizoChartShape3DWall::Floor) {
            bFill = bFill && (flags & 0x10) != 0;
            bOutline = bOutline && (flags & 0x20) != 0;
        } else if (pos == pDiagram->GetBackWall(0)) {
            bFill = bFill && (flags & 1) != 0;
            bOutline = bOutline && (flags & 2) != 0;
        } else if (pos == pDiagram->GetBackWall(1)) {
            bFill = bFill && (flags & 4) != 0;
            bOutline = bOutline && (flags & 8) != 0;
        }
    }
    // 7.
    const CVizoBrush brEmpty;
    const CVizoBrush& brFill = bFill ? *m_pBrFill : brEmpty;
    const CVizoBrush& brLine = bOutline ? *m_pBrLine : brEmpty;
    const double dblWidth = m_pLineFormat->GetDrawnWidth();
    // 8. Only quadrilaterals are sides.
    if (points.size() == 4) {
        pEngine->SetNormal(m_vNormal.x, m_vNormal.y, m_vNormal.z);
        if (m_bWallSide) {
            CWallOpacityOff opacity(pEngine);
            // Walls other than the floor are drawn without the depth test. It is switched back on
            // right after, since the engine is shared with the sides that follow.
            pEngine->m_bNoDepthTest = pWall == nullptr || pWall->m_nWallPosition != CVizoChartShape3DWall::Floor;
            // The outline is left out here because step 9 draws it.
            pEngine->DrawSide(points[0], points[1], points[2], points[3], brFill, brEmpty, dblWidth, bFill, FALSE);
            pEngine->m_bNoDepthTest = FALSE;
        } else {
            pEngine->DrawSide(points[0], points[1], points[2], points[3], brFill, brLine, dblWidth, bFill, bOutline);
        }
    }
    // 9. A wall's outline goes round the axis lines lying on it.
    if (pDiagram != nullptr && bOutline) {
        CWallOpacityOff opacity(pEngine);
        pDiagram->DrawPolygonEdges(points, brLine, dblWidth);
    }
    // The grid lies on a wall's inner face, drawn right after it: the solids
    // in front, drawn later, cover it.
    if (pDiagram != nullptr && m_bFrontFacing && points.size() == 4) {
        // Model points are used because the inner face is a matter of the wall's place in the
        // diagram's box, whatever the rotation. The fill and outline flags do not hold back the
        // grid.
        CVizoPointsArray model;
        m_pShape->GetSidePoints(model, m_nIndex, CVizoChartShape3D::PointsModel);
        if (pDiagram->IsWallInnerFace(pWall->m_nWallPosition, model)) {
            CWallOpacityOff opacity(pEngine);
            pDiagram->DrawWallGridLines(pEngine->GetGraphicsManager(), pWall->m_nWallPosition);
        }
    }
}
