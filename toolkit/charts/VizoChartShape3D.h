// A 3D solid: vertices in model, view and screen space and the polygon
// sides between them. Every drawn point of a 3D chart and every wall of
// its diagram is one; the diagram projects it, the renderers order and
// draw its sides.
#pragma once

#include "AfxWin.h"
#include "VizoChartSide3D.h"
#include "VizoPointsArray.h"

#include <cfloat>
#include <vector>

class CVizoBrush;
class CVizoChartDiagram3D;
class CVizoChartSeries;
class CVizoChartVisualObject;
class CVizoEngine3D;
class CVizoMatrix;
struct CVizoChartEdge3D;
struct VIZOChartFormatStroke;

class CVizoChartShape3D : public CObject {
    DECLARE_DYNAMIC(CVizoChartShape3D)
public:
    enum { PointsModel = 0, PointsRotated = 1, PointsScreen = 2 };

    CVizoChartShape3D() = default;
    ~CVizoChartShape3D() override = default;
    CVizoChartShape3D(const CVizoChartShape3D&) = delete;
    CVizoChartShape3D& operator=(const CVizoChartShape3D&) = delete;

    virtual void CopyFrom(const CVizoChartShape3D& src);
    virtual void SetScreenPoints(const CVizoPointsArray& points) { m_arScreenPoints = points; }
    virtual void SetRotatedPoints(const CVizoPointsArray& points) { m_arRotatedPoints = points; }
    virtual void GetSidePoints(CVizoPointsArray& points, int nSide, int nKind) const;
    virtual const std::vector<CVizoChartEdge3D>& GetEdges() const = 0;
    virtual const CVizoMatrix& GetSideVertexTable() const = 0;
    virtual int GetSideCount() const = 0;
    virtual void DrawSides(CVizoEngine3D* pEngine) = 0;
    virtual void CalcSides(const CVizoChartDiagram3D* pDiagram);
    virtual void ResetSideBrushes();
    virtual void ResetSideAxes();
    virtual BOOL GetSideBrushes(int nSide, CVizoBrush*& pFill, CVizoBrush*& pLine, VIZOChartFormatStroke*& pLineFormat);
    virtual void CollectSides(std::vector<CVizoChartSide3D*>& list, BOOL bFrontFacing);
    virtual int CalcSideOutlines(int nKind);

    // The zero point for a vertex or kind outside the solid.
    CVizoPoint GetPoint(int nIndex, int nKind) const;
    void SetSideHidden(int nSide, BOOL bHidden);
    void ScaleDepth(double dblFactor);
    CVizoChartSide3D& GetSide(int nSide);
    const CVizoPointsArray& GetSideOutline(int nSide) const;

    CVizoChartSeries* m_pSeries = nullptr;
    int m_nDataPointIndex = -1;
    double m_dblMinDepth = DBL_MAX;
    double m_dblMaxDepth = -DBL_MAX;
    BOOL m_bVisible = TRUE;
    CVizoPointsArray m_arModelPoints;
    CVizoPointsArray m_arRotatedPoints;
    CVizoPointsArray m_arScreenPoints;
    std::vector<CVizoChartSide3D> m_arSides;
    std::vector<CVizoPointsArray> m_arSideOutlines;
    CVizoChartVisualObject* m_pChart = nullptr;
};
