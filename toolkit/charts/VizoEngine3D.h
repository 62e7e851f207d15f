// The 3D engine every 3D drawing call goes through. This class is also the
// software engine: it hands each primitive to the chart's graphics manager
// and leaves the depth order to its callers.
#pragma once

#include "Object.h"
#include "VizoBrush.h"
#include "VizoColor.h"
#include "VizoPoint.h"
#include "VizoPointsArray.h"
#include "VizoRect.h"

class CVizoGeometry;
class CVizoGraphicsManager;
class CVizoStrokeStyle;

class CVizoEngine3D : public CObject {
    DECLARE_DYNAMIC(CVizoEngine3D)
public:
    enum { RenderingSoftware = 0, RenderingOpenGL = 1 };

    CVizoEngine3D() = default;
    ~CVizoEngine3D() override = default;
    CVizoEngine3D(const CVizoEngine3D&) = delete;
    CVizoEngine3D& operator=(const CVizoEngine3D&) = delete;

    // Always a working, initialised engine; the caller owns it. Type 1 is
    // OpenGL when it can be set up, anything else the software engine.
    static CVizoEngine3D* CreateInstance(int nType, BOOL bWindowMode);

    virtual void ShutDown() { m_bInitialized = FALSE; }
    virtual int GetRenderingType() const { return RenderingSoftware; }
    virtual BOOL IsDepthSortRequired() const { return TRUE; }
    virtual BOOL Initialize(BOOL bWindowMode);
    virtual void SetWindowMode(BOOL) {}
    virtual BOOL GetWindowMode() const { return FALSE; }
    virtual void SetDrawRect(const CVizoRect& rect, double dblDepthMin, double dblDepthMax);
    virtual void SetBackgroundColor(const CVizoColor& color) { m_clrBackground = color; }
    virtual CVizoGraphicsManager* BeginDraw(CVizoGraphicsManager* pGM);
    virtual void EndDraw(const CVizoRect& rect, CVizoGraphicsManager* pGM);
    virtual BOOL EnableAntialiasing(BOOL bEnable);
    virtual void SetNormal(double, double, double) {}
    virtual BOOL DrawLine(const CVizoPoint& pt1, const CVizoPoint& pt2, const CVizoBrush& brush, double dblWidth,
                          const CVizoStrokeStyle* pStyle = nullptr);
    virtual void DrawLines(const CVizoPointsArray& points, const CVizoBrush& brush, double dblWidth, const CVizoStrokeStyle* pStyle = nullptr);
    virtual void FillGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush);
    virtual void FillPolygon(const CVizoPointsArray& points, const CVizoBrush& brush);
    virtual void DrawPolygon(const CVizoPointsArray& points, const CVizoBrush& brush, double dblWidth);
    virtual void DrawSide(const CVizoPoint& pt1, const CVizoPoint& pt2, const CVizoPoint& pt3, const CVizoPoint& pt4,
                          const CVizoBrush& brFill, const CVizoBrush& brLine, double dblWidth, BOOL bFill = TRUE, BOOL bOutline = TRUE);

    CVizoGraphicsManager* GetGraphicsManager() const { return m_pGM; }
    BOOL IsInitialized() const { return m_bInitialized; }
    const CVizoRect& GetDrawRect() const { return m_rectDraw; }
    const CVizoColor& GetBackgroundColor() const { return m_clrBackground; }

    BOOL m_bNoDepthTest = FALSE;
    BOOL m_bKeepDepthTest = FALSE;
    BOOL m_bOpaque = FALSE;
    // -1: drawing leaves the manager's opacity factor alone.
    double m_dblOpacity = -1.0;

protected:
    BOOL m_bInitialized = FALSE;
    CVizoRect m_rectDraw;
    CVizoColor m_clrBackground;
    CVizoGraphicsManager* m_pGM = nullptr;
};
