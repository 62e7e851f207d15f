// A box-like diagram item that draws one of nine figures with fill,
// outline and an optional drop shadow, and its text parts inside.
#pragma once

#include "VizoDiagramVisualObject.h"

#include <memory>

class CVizoGeometry;

class CVizoDiagramShape : public CVizoDiagramVisualObject {
    DECLARE_DYNCREATE(CVizoDiagramShape)
public:
    enum {
        ShapeRoundedRect = 0,
        ShapeEllipse = 1,
        ShapeStar = 2,
        ShapeCapsule = 3,
        ShapeRhombus = 4,
        ShapeRectangle = 5,
        ShapeParallelogram = 6,
        ShapeTrapezoid = 7,
        ShapeCloud = 8,
    };

    CVizoDiagramShape();
    ~CVizoDiagramShape() override;

    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CVizoBaseVisualObject& src) override;
    void RecalcLayout() override;

    virtual void DrawShapeText(CVizoGraphicsManager* pGM, const CVizoRect& rectClip);
    // A new figure for the rectangle (moved by the shadow offset when asked);
    // null for an empty rectangle and the figures drawn directly.
    virtual CVizoGeometry* CreateShapeGeometry(CVizoGraphicsManager* pGM, BOOL bShadow);
    virtual BOOL IsShadowEnabled() const { return m_bShadowsEnabled; }

    void DestroyGeometries();
    CVizoGeometry* GetShapeGeometry() const { return m_pGeometry.get(); }
    CVizoGeometry* GetShadowGeometry() const { return m_pShadowGeometry.get(); }

    int m_nShapeType = 0;

protected:
    // Mean of the two scale ratios.
    double ScaleMid() const;
    static BOOL m_bShadowsEnabled;

    std::unique_ptr<CVizoGeometry> m_pGeometry;
    std::unique_ptr<CVizoGeometry> m_pShadowGeometry;
    CVizoRect m_rectGeometry;
};
