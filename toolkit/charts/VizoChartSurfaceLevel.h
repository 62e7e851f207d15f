// One piece of a surface triangle: the part that lies in one colour level.
#pragma once

#include "VizoBrush.h"
#include "VizoPointsArray.h"

struct CVizoChartSurfaceLevel {
    CVizoPointsArray m_ptsPolygon;
    CVizoPointsArray m_ptsCrossing;
    int m_nLevel = 0;
    // Borrowed from the series, which owns the level brushes.
    CVizoBrush* m_pFillBrush = nullptr;
    CVizoBrush* m_pLineBrush = nullptr;
    CVizoBrush* m_pBackFillBrush = nullptr;
    CVizoBrush* m_pBackLineBrush = nullptr;
};
