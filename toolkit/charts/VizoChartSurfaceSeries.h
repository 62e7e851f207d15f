// A grid of values shown as coloured triangles in the 3D diagram.
#pragma once

#include "VizoChartSeries.h"
#include "VizoPointsArray.h"
#include "VizoVector4.h"

#include <memory>
#include <vector>

struct CVizoChartSurfaceLevel {
    CVizoPointsArray m_ptsPolygon;
    CVizoPointsArray m_ptsCrossing;
    int m_nLevel = 0;
    CVizoBrush* m_pFillBrush = nullptr;
    CVizoBrush* m_pLineBrush = nullptr;
    CVizoBrush* m_pBackFillBrush = nullptr;
    CVizoBrush* m_pBackLineBrush = nullptr;
};

struct CVizoChartSurfaceTriangle {
    CVizoPoint m_ptModel[3];
    CVizoPoint m_ptView[3];
    CVizoPoint m_ptScreen[3];
    double m_dblMinX = 0, m_dblMaxX = 0, m_dblMinY = 0, m_dblMaxY = 0;
    double m_dblMinDepth = 0, m_dblMaxDepth = 0;
    std::vector<CVizoChartSurfaceLevel> m_arLevels;
    double m_plane[4] = {};
    CVizoVector4 m_vNormal{0, 0, 1, 0};
    BOOL m_bBackFacing = FALSE;
    BOOL m_bDrawn = FALSE;
    BOOL m_bFirstInCell = TRUE;
    BOOL m_bHidden = FALSE;
    int m_nPointIndex = -1;
    int m_nTriangleIndex = -1;
    double m_dblSlope[3] = {};
    double m_dblIntercept[3] = {};
    BOOL m_bVertical[3] = {};
    void CalcLines();
};

class CVizoChartSurfaceSeries : public CVizoChartSeries {
public:
    explicit CVizoChartSurfaceSeries(CVizoChartVisualObject* pChart = nullptr);

    int AddDataPointObject(CVizoChartDataPoint* pPoint) override;
    void OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& rect) override;
    void SetLevelCount(int n);
    void GetLevelRange(double& dblMin, double& dblMax) const;
    CVizoBrush* GetFillBrush(int nLevel) const;
    CVizoBrush* GetLineBrush(int nLevel) const;
    CVizoBrush* GetBackFillBrush(int nLevel) const;
    CVizoBrush* GetBackLineBrush(int nLevel) const;
    void ResetShapeBrushes();
    void AssignLevelBrushes();

    int m_nRowLength = -1;
    int m_nLevelCount = 16;
    std::vector<CVizoChartSurfaceTriangle> m_arTriangles;
    int m_nWireFrameMode = 1;
    CVizoBrush m_brWireFrame;
    BOOL m_bWireFrameOnly = FALSE;
    double m_dblLevelOpacity = 1.0;
    BOOL m_bContinuousLegendKeys = TRUE;
    std::vector<double> m_arLevelBounds;

protected:
    void BuildTriangles(double dblStep);
    std::vector<std::unique_ptr<CVizoBrush>> m_arFillBrushes, m_arLineBrushes, m_arBackFillBrushes, m_arBackLineBrushes;
};
