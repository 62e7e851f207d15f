/*
 * Places a thin box just outside the diagram's box, finds the edge along which an axis runs and
 * chooses the wall's brushes. The diagram is reached through m_pChart, so the chart must be set
 * before SetPosition, which otherwise does nothing. The position stored there later selects the
 * axis edge and the brush row.
 */
#include "VizoChartShape3DWall.h"

#include "VizoChartAxis.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartThemeColors.h"
#include "VizoChartVisualObject.h"

IMPLEMENT_DYNCREATE(CVizoChartShape3DWall, CVizoChartShape3DCube)

CVizoChartDiagram3D* CVizoChartShape3DWall::GetDiagram() const { return m_pChart != nullptr ? m_pChart->GetDiagram3D() : nullptr; }

// The line format is not copied, as GetSideBrushes rebuilds it on each call.
void CVizoChartShape3DWall::CopyFrom(const CVizoChartShape3D& src)
{
    CVizoChartShape3DCube::CopyFrom(src);
    if (const auto* pWall = dynamic_cast<const CVizoChartShape3DWall*>(&src)) m_nWallPosition = pWall->m_nWallPosition;
}

void CVizoChartShape3DWall::SetPosition(int nPosition, double t)
{
    const CVizoChartDiagram3D* pDiagram = GetDiagram();
    if (pDiagram == nullptr) return;
    // Back and front walls reach over a visible side wall's thickness to close the corner: with t
    // = 0.1 and the left wall shown, L is -1.1.
    const double L = pDiagram->IsWallVisible(Left) ? -1 - t : -1;
    const double R = pDiagram->IsWallVisible(Right) ? 1 + t : 1;
    // The diagram's box is -1..1 on every axis; walls stand outside it.
    switch (nPosition) {
    case Floor: SetVertices({-1, -1}, {1, -1}, {-1, -1 - t}, {1, -1 - t}, 0, 2); break;
    case Left: SetVertices({-1 - t, 1}, {-1, 1}, {-1 - t, -1 - t}, {-1, -1 - t}, 0, 2); break;
    case Right: SetVertices({1, 1}, {1 + t, 1}, {1, -1 - t}, {1 + t, -1 - t}, 0, 2); break;
    // Centred half a thickness outside the box: t = 0.1 gives z from 1 to 1.1. The side walls and
    // the floor instead span z from -1 to 1.
    case Back: SetVertices({L, 1}, {R, 1}, {L, -1 - t}, {R, -1 - t}, 1 + t / 2, t); break;
    case Front: SetVertices({L, 1}, {R, 1}, {L, -1 - t}, {R, -1 - t}, -1 - t / 2, t); break;
    default: return;
    }
    for (CVizoChartSide3D& side : m_arSides) side.m_bWallSide = TRUE;
    // Apart from its sign changes in winding, this makes the lower edge the base end, since the
    // corners above are given top first. The rows in GetAxisLine count on that order.
    FlipVertices(TRUE);
    m_nWallPosition = nPosition;
    // Must come last, because SetVertices writes z for the unscaled box. The thickness of a back
    // wall shrinks with it: depth 0.5 turns 1..1.1 into 0.5..0.55.
    ScaleDepth(pDiagram->m_dblDepth);
}

BOOL CVizoChartShape3DWall::GetAxisLine(int nAxisID, CVizoPoint& pt1, CVizoPoint& pt2) const
{
    if (m_pChart == nullptr) return FALSE;
    int nSide = -1;
    for (const CVizoChartSide3D& side : m_arSides) {
        const CVizoChartAxis* pAxis = side.m_nAxisID >= 0 ? m_pChart->GetChartAxis(side.m_nAxisID) : nullptr;
        if (pAxis != nullptr && pAxis->GetAxisID() == nAxisID) {
            nSide = side.m_nIndex;
            break;
        }
    }
    if (nSide < 0) return FALSE;
    CVizoPointsArray q;
    GetSidePoints(q, nSide, PointsModel);
    if (q.size() != 4) return FALSE;
    struct Row {
        int position, side, a, b;
    };
    // Wall position, side, then the corners of that side where the line starts and ends. For the
    // floor's front side, {0, 5, 1, 2} takes q[1] and q[2], which are vertices 0 and 3: the lower
    // front edge from left to right. Rows of the other walls run from bottom to top.
    static const Row kRows[] = {{0, 5, 1, 2}, {0, 3, 0, 1}, {0, 0, 0, 3}, {0, 2, 3, 2}, {1, 5, 1, 0},
                                {1, 0, 0, 1}, {2, 2, 2, 1}, {3, 5, 2, 3}, {4, 2, 3, 0}};
    BOOL bKnownPosition = FALSE;
    for (const Row& row : kRows) {
        if (row.position != m_nWallPosition) continue;
        bKnownPosition = TRUE;
        if (row.side != nSide) continue;
        pt1 = q[static_cast<size_t>(row.a)];
        pt2 = q[static_cast<size_t>(row.b)];
    }
    // For a position without rows, such as the initial -1.
    if (!bKnownPosition) {
        pt1 = q[1];
        pt2 = q[0];
    }
    const CVizoChartAxis* pAxis = m_pChart->GetChartAxis(nAxisID);
    // Walls reach down to -1 - t beside the floor, but a vertical axis starts at the box: -1.1
    // becomes -1.
    if (pAxis != nullptr && pAxis->IsVertical() && pt1.y < -1) pt1.y = -1;
    return TRUE;
}

BOOL CVizoChartShape3DWall::GetSideBrushes(int nSide, CVizoBrush*& pFill, CVizoBrush*& pLine, VIZOChartFormatStroke*& pLineFormat)
{
    CVizoChartDiagram3D* pDiagram = GetDiagram();
    if (pDiagram == nullptr) return FALSE;
    // Per wall kind: the brushes for sides 0/5, 1, 4, 2/3 and the stroke,
    // each with the colour scheme's brush standing in for an empty one.
    struct Row {
        int brush[4], scheme[4], stroke;
    };
    static const Row kFloor = {{3, 6, 4, 5}, {22, 27, 25, 26}, 1};
    static const Row kSide = {{1, 9, 7, 8}, {23, 30, 28, 29}, 2};
    static const Row kBack = {{0, 12, 10, 11}, {24, 33, 31, 32}, 0};
    const Row& row = m_nWallPosition == Floor ? kFloor : (m_nWallPosition == Left || m_nWallPosition == Right) ? kSide : kBack;
    // Side 1 of the floor gives column 1, hence wall brush 6, or scheme brush 27 when that one is
    // empty.
    const int col = (nSide == 0 || nSide == 5) ? 0 : nSide == 1 ? 1 : nSide == 4 ? 2 : 3;
    CVizoChartThemeColors& scheme = m_pChart->GetColors();
    CVizoBrush& own = pDiagram->m_wallFormat.GetBrush(row.brush[col]);
    pFill = own.IsEmpty() ? &scheme.Brush(row.scheme[col]) : &own;
    // Works on a copy so that the scheme's brush can be filled in without changing the diagram's
    // format. The returned line pointers refer to this member and last as long as the wall.
    m_lineFormat = pDiagram->m_wallFormat.GetStroke(row.stroke);
    if (m_lineFormat.m_brLine.IsEmpty()) m_lineFormat.m_brLine = scheme.Brush(CVizoChartThemeColors::GridLineMajor);
    pLine = &m_lineFormat.m_brLine;
    pLineFormat = &m_lineFormat;
    return TRUE;
}
