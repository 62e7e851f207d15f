// Renderer of 3D surfaces: the triangles of every shown surface series,
// ordered by depth (again only when the view turns) and drawn level piece
// by level piece through the diagram's engine.
#pragma once

#include "VizoBaseChartImpl.h"

#include <utility>
#include <vector>

class CVizoChartSurfaceSeries;
class CVizoEngine3D;
struct VIZOChartFormatSeries;

struct CVizoChartSurfaceTriangleID {
    int m_nTriangleIndex = -1;
    CVizoChartSurfaceSeries* m_pSeries = nullptr;
    int m_nSeriesOrder = -1;
    std::vector<int> m_arDrawFirst;
};

class CVizoSurfaceChart3DImpl : public CVizoBaseChartImpl {
    DECLARE_DYNCREATE(CVizoSurfaceChart3DImpl)
public:
    explicit CVizoSurfaceChart3DImpl(CVizoChartVisualObject* pChart = nullptr);

    int GetAxesKind() const override { return 1; }
    void RecalcScreenPositions(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override;
    void CalcScreenPosition(CVizoChartDataPoint*, const CVizoRect&, CVizoChartSeries*, int) override {}
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override;
    void OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat, CVizoChartSeries* pSeries,
                         int nIndex) override;
    void CollectSides3D(std::vector<CVizoChartSide3D*>& lstInvisible, std::vector<CVizoChartSide3D*>& lstVisible) override;
    BOOL IsDrawAllSides3D() const override { return TRUE; }
    virtual void OnDrawTriangle(CVizoEngine3D* pEngine, int nID, BOOL bGDI, BOOL bFirstPass);

    // Rebuilds the ids and their depth order only when the view turned, the
    // engine changed or the triangle count changed.
    void SortTriangles(BOOL bTranslucent, int nCount);
    static bool CompareTriangleIDs(const CVizoChartSurfaceTriangleID& a, const CVizoChartSurfaceTriangleID& b);

    double m_dblSortXRotation = -1000;
    double m_dblSortYRotation = -1000;
    double m_dblPixelsPerUnit = 0;
    std::vector<CVizoChartSurfaceTriangleID> m_arTriangleIDs;

protected:
    std::vector<CVizoChartSurfaceSeries*> ShownSurfaces() const;
    // The shown series and their triangle counts when the ids were built:
    // ids are never read through a series that has gone since.
    std::vector<std::pair<const CVizoChartSurfaceSeries*, size_t>> m_arSortedSeries;
};
