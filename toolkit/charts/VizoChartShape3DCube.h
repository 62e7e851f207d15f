// A box of eight vertices and six sides: a 3D column, a slab of a 3D area,
// a beam of a 3D line; its ends may be drawn smaller (tapered bars).
#pragma once

#include "VizoChartShape3D.h"
#include "VizoRect.h"

class CVizoChartShape3DCube : public CVizoChartShape3D {
    DECLARE_DYNCREATE(CVizoChartShape3DCube)
public:
    enum { SideBack = 0, SideBase = 1, SideLeft = 2, SideRight = 3, SideFar = 4, SideFront = 5 };

    CVizoChartShape3DCube() { InitSides(); }
    // Corners of the base end (p0 left, p1 right) and of the far end (p2, p3).
    CVizoChartShape3DCube(const CVizoPoint& p0, const CVizoPoint& p1, const CVizoPoint& p2, const CVizoPoint& p3, double z, double depth)
    {
        InitSides();
        SetVertices(p0, p1, p2, p3, z, depth);
    }

    void CopyFrom(const CVizoChartShape3D& src) override;
    const std::vector<CVizoChartEdge3D>& GetEdges() const override;
    const CVizoMatrix& GetSideVertexTable() const override;
    int GetSideCount() const override { return 6; }
    void DrawSides(CVizoEngine3D* pEngine) override;
    BOOL GetSideBrushes(int nSide, CVizoBrush*& pFill, CVizoBrush*& pLine, VIZOChartFormatStroke*& pLineFormat) override;

    void InitSides();
    void SetVertices(const CVizoPoint& p0, const CVizoPoint& p1, const CVizoPoint& p2, const CVizoPoint& p3, double z, double depth);
    void SetBeam(const CVizoPoint& p1, const CVizoPoint& p2, double dblThickness, double z, double depth);
    void SetFromRect(const CVizoRect& rect, double z, double depth);
    void FlipVertices(BOOL bUpsideDown);

    BOOL m_bVertical = TRUE;
    double m_dblBaseInsetPercent = 0;
    double m_dblTopInsetPercent = 0;
};
