// One of the two triangles of a surface grid cell, with its view and
// screen vertices, bounds, plane and level pieces.
#pragma once

#include "AfxWin.h"
#include "VizoChartSurfaceLevel.h"
#include "VizoPoint.h"
#include "VizoVector4.h"

#include <vector>

struct CVizoChartSurfaceTriangle {
    CVizoChartSurfaceTriangle() { m_vNormal.z = 1; }
    // Slope and intercept of each screen edge (vertex k to k + 1).
    void CalcLines();

    CVizoPoint m_ptModel[3];
    CVizoPoint m_ptView[3];
    CVizoPoint m_ptScreen[3];
    double m_dblMinX = 0, m_dblMaxX = 0, m_dblMinY = 0, m_dblMaxY = 0;
    double m_dblMinDepth = 0, m_dblMaxDepth = 0;
    std::vector<CVizoChartSurfaceLevel> m_arLevels;
    double m_plane[4] = {0, 0, 0, 0};
    CVizoVector4 m_vNormal;
    BOOL m_bBackFacing = FALSE;
    BOOL m_bDrawn = FALSE;
    BOOL m_bFirstInCell = TRUE;
    BOOL m_bHidden = FALSE;
    int m_nPointIndex = -1;
    int m_nTriangleIndex = -1;
    double m_dblSlope[3] = {0, 0, 0};
    double m_dblIntercept[3] = {0, 0, 0};
    BOOL m_bVertical[3] = {FALSE, FALSE, FALSE};
};
