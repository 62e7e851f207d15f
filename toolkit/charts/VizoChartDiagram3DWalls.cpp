// The diagram's walls as solids and the projection of every solid.
#include "VizoChartDiagram3D.h"

#include "Exception.h"
#include "VizoChartAxis.h"
#include "VizoChartShape3DWall.h"
#include "VizoChartVisualObject.h"

#include <cmath>

// Keeps the five walls of the box as solids and turns any solid's model points into screen points
// and, on request, rotated points before its sides are computed. BuildWallSolids has to run first:
// the projecting, collecting and drawing loops run over the stored walls and do nothing while
// there are none. ProjectWalls then refreshes visibility and both point sets, after which the
// sides can be collected into two lists or drawn directly. Grid lines are passed on to the axes
// one wall at a time.
void CVizoChartDiagram3D::ProjectShape(CVizoChartShape3D* pShape, BOOL bRotated) const
{
    if (pShape == nullptr) return;
    CVizoPointsArray screen, rotated;
    screen.reserve(pShape->m_arModelPoints.size());
    for (const CVizoPoint& pt : pShape->m_arModelPoints) {
        CVizoPoint out;
        ModelToScreen(out, pt);
        screen.push_back(out);
        if (bRotated) {
            ModelToScreen(out, pt, CVizoPoint(-1, -1), FALSE);
            rotated.push_back(out);
        }
    }
    pShape->SetScreenPoints(screen);
    if (bRotated) pShape->SetRotatedPoints(rotated);
    pShape->CalcSides(this);
}

CVizoChartShape3DWall* CVizoChartDiagram3D::GetWall(int nIndex) const
{
    // The list is empty until BuildWallSolids has run, so before that even index 0 throws.
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arWalls.size())) AfxThrowInvalidArgException();
    return m_arWalls[static_cast<size_t>(nIndex)].get();
}

void CVizoChartDiagram3D::BuildWallSolids()
{
    // An existing set is reused and set up again in place, so pointers from GetWall survive a
    // rebuild.
    if (m_arWalls.size() != WallCount) {
        m_arWalls.clear();
        for (int i = 0; i < WallCount; ++i) m_arWalls.push_back(std::make_unique<CVizoChartShape3DWall>());
    }
    for (int i = 0; i < WallCount; ++i) {
        CVizoChartShape3DWall* pWall = m_arWalls[static_cast<size_t>(i)].get();
        pWall->m_pChart = m_pChart;
        pWall->InitSides();
        pWall->SetPosition(i, m_dblWallThickness);
        pWall->m_bVisible = m_bWallVisible[i];
    }
}

void CVizoChartDiagram3D::ProjectWalls()
{
    for (size_t i = 0; i < m_arWalls.size(); ++i) {
        CVizoChartShape3DWall* pWall = m_arWalls[i].get();
        // The quadrant decides which walls show.
        pWall->m_bVisible = m_bWallVisible[i];
        // Walls outlive the solids of a frame: no order is kept across one.
        for (CVizoChartSide3D& side : pWall->m_arSides) side.ResetDrawnMark(FALSE);
        ProjectShape(pWall, TRUE);
        // The outlines are asked for from the rotated points, so this has to follow the projection
        // with bRotated set.
        pWall->CalcSideOutlines(CVizoChartShape3D::PointsRotated);
    }
}

void CVizoChartDiagram3D::CollectWallSides(std::vector<CVizoChartSide3D*>& lstHidden, std::vector<CVizoChartSide3D*>& lstVisible)
{
    for (size_t i = 0; i < m_arWalls.size(); ++i) {
        if (!m_bWallVisible[i]) continue;
        m_arWalls[i]->CollectSides(lstHidden, FALSE);
        m_arWalls[i]->CollectSides(lstVisible, TRUE);
    }
}

void CVizoChartDiagram3D::DrawThickWalls(CVizoEngine3D* pEngine)
{
    for (size_t i = 0; i < m_arWalls.size(); ++i)
        if (m_bWallVisible[i]) m_arWalls[i]->DrawSides(pEngine);
}

void CVizoChartDiagram3D::DrawWallGridLines(CVizoGraphicsManager* pGM, int nWall)
{
    if (m_pChart == nullptr || !m_pChart->HasAxes() || pGM == nullptr) return;
    // The stripes of all three axes come before the first grid line; otherwise one axis's stripes
    // could cover another's lines.
    for (int id : {2, 0, 4})
        if (CVizoChartAxis* pAxis = m_pChart->GetChartAxis(id)) pAxis->DrawInterlacing3D(pGM, nWall);
    for (int id : {2, 0, 4})
        if (CVizoChartAxis* pAxis = m_pChart->GetChartAxis(id)) pAxis->DrawGridLines3D(pGM, nWall);
}

BOOL CVizoChartDiagram3D::IsWallInnerFace(int nWall, const CVizoPointsArray& model) const
{
    // Without this test an empty polygon would pass the loop and count as lying on the wall.
    if (model.empty()) return FALSE;
    for (const CVizoPoint& pt : model) {
        BOOL bOn = FALSE;
        switch (nWall) {
        case WallFloor: bOn = std::fabs(pt.y + 1) < 1e-9; break;
        case WallLeft: bOn = std::fabs(pt.x + 1) < 1e-9; break;
        case WallRight: bOn = std::fabs(pt.x - 1) < 1e-9; break;
        // The depth is half the box's extent along Z: with 0.1 the back wall's inner face is at z
        // = 0.1 and the front one's at z = -0.1.
        case WallBack: bOn = std::fabs(pt.z - m_dblDepth) < 1e-9; break;
        case WallFront: bOn = std::fabs(pt.z + m_dblDepth) < 1e-9; break;
        default: break;
        }
        if (!bOn) return FALSE;
    }
    return TRUE;
}

void CVizoChartDiagram3D::AttachEngine(CVizoEngine3D* pEngine, BOOL bOwns)
{
    // Attaching the current engine again changes nothing, so bOwns is ignored in that case.
    if (pEngine == m_pEngine) return;
    // The old engine goes while m_pEngine and m_bOwnsEngine still describe it.
    ReleaseEngine();
    m_pEngine = pEngine;
    m_bOwnsEngine = bOwns;
    m_bEngineChanged = TRUE;
}
