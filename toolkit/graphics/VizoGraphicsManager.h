// The device-independent drawing interface. Everything that draws with double
// coordinates, gradients, images, text formats and geometries draws through a
// CVizoGraphicsManager; the GDI, Direct2D and GDI+ back ends implement it.
//
// The manager keeps a registry of the resources whose native objects it made
// (it never owns the resources themselves) and releases every native object
// when it goes, so resources outlive their managers.
//
// Drawing operations take const resources: the native object behind a
// resource is a cache that the manager fills on first use (SetNative).
#pragma once

#include "Collections.h"
#include "Object.h"
#include "WinTypes.h"

#include "VizoBrush.h"
#include "VizoColor.h"
#include "VizoEllipse.h"
#include "VizoImage.h"
#include "VizoPoint.h"
#include "VizoPointsArray.h"
#include "VizoRect.h"
#include "VizoRoundedRect.h"
#include "VizoSize.h"
#include "VizoTransformMatrix.h"

#include <unordered_map>

class CDC;
class CArchive;
class CDumpContext;
struct CPrintInfo;
class CVizoGeometry;
class CVizoGraphicsResource;
class CVizoStrokeStyle;
class CVizoTextFormat;

// Handed to the factory and the back ends' constructors; only the Direct2D
// back end reads it. Without a record it uses its process-wide switch, alpha
// ignored and the default DPI.
struct CVizoGraphicsCreateParams {
    BOOL bSoftwareTarget = FALSE;  // software render target when set, else the default type
    BOOL bAlpha = FALSE;           // premultiplied alpha when set, alpha ignored when clear
    float dpiX = 0.0f;             // 0: the default DPI
    float dpiY = 0.0f;
};

class CVizoGraphicsManager : public CObject {
    DECLARE_DYNAMIC(CVizoGraphicsManager)
public:
    enum Kind { KindDefault = 0, KindGDI = 1, KindD2D = 2, KindGdiPlus = 3 };
    // Combine modes of the clip and geometry operations (the GDI region modes).
    enum { ClipIntersect = 1, ClipUnion = 2, ClipXor = 3, ClipDiff = 4, ClipReplace = 5 };
    // Bit of the feature mask that asks for fine sampling (torus slices).
    enum { FeatureFineSampling = 8 };

    // kind 0 is the process default (Direct2D); the fallback order is
    // Direct2D, GDI+, GDI. The caller owns the result; NULL when the kind is
    // unknown or unsupported without fallback.
    static CVizoGraphicsManager* CreateInstance(int kind = KindDefault, BOOL bFallback = TRUE,
                                                CVizoGraphicsCreateParams* pParams = nullptr);
    static int GetDefaultKind() { return KindD2D; }

    CVizoGraphicsManager();
    // Off-screen managers: the target rectangle and the image drawn into.
    CVizoGraphicsManager(const CVizoRect& rectDest, CVizoImage* pImageDest);

    // --- the interface, in slot order ---
    ~CVizoGraphicsManager() override;
    void Serialize(CArchive& ar) override;
    void AssertValid() const override {}
    void Dump(CDumpContext& dc) const override {}

    // NULL without a bound DC or for an empty rectangle.
    virtual CVizoGraphicsManager* CreateOffScreenManager(const CVizoRect& rect, CVizoImage* pImageDest) = 0;
    virtual BOOL IsSupported() = 0;
    virtual void BindDCRect(CDC* pDC, const CVizoRect& rect) = 0;
    virtual void BindDC(CDC* pDC, BOOL bDoubleBuffering = TRUE) = 0;
    virtual BOOL BeginDraw() = 0;
    virtual void EndDraw() = 0;
    // An empty colour means the system window colour.
    virtual void Clear(const CVizoColor& color = CVizoColor()) = 0;

    virtual void DrawLineXY(double x1, double y1, double x2, double y2, const CVizoBrush& brush, double lineWidth = 1.0,
                            const CVizoStrokeStyle* pStrokeStyle = nullptr);
    virtual void DrawLine(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, const CVizoBrush& brush, double lineWidth = 1.0,
                          const CVizoStrokeStyle* pStrokeStyle = nullptr) = 0;
    virtual void DrawLines(const CVizoPointsArray& points, const CVizoBrush& brush, double lineWidth = 1.0,
                           const CVizoStrokeStyle* pStrokeStyle = nullptr) = 0;
    // The fourth argument is not read by any back end.
    virtual void DrawPlusMarkers(const CVizoPointsArray& points, const CVizoBrush& brush, double halfSize,
                                 const void* pReserved = nullptr) = 0;
    virtual void DrawRectangle(const CVizoRect& rect, const CVizoBrush& brush, double lineWidth = 1.0,
                               const CVizoStrokeStyle* pStrokeStyle = nullptr) = 0;
    virtual void FillRectangle(const CVizoRect& rect, const CVizoBrush& brush) = 0;
    virtual void DrawRoundedRectangle(const CVizoRoundedRect& rect, const CVizoBrush& brush, double lineWidth = 1.0,
                                      const CVizoStrokeStyle* pStrokeStyle = nullptr) = 0;
    virtual void FillRoundedRectangle(const CVizoRoundedRect& rect, const CVizoBrush& brush) = 0;
    virtual void DrawEllipse(const CVizoEllipse& ellipse, const CVizoBrush& brush, double lineWidth = 1.0,
                             const CVizoStrokeStyle* pStrokeStyle = nullptr) = 0;
    virtual void FillEllipse(const CVizoEllipse& ellipse, const CVizoBrush& brush) = 0;
    virtual void DrawArcBetweenPoints(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, const CVizoSize sizeRadius,
                                      BOOL bIsClockwise, BOOL bIsLargeArc, const CVizoBrush& brush, double lineWidth = 1.0,
                                      const CVizoStrokeStyle* pStrokeStyle = nullptr) = 0;
    // Angles in degrees, counter-clockwise on the screen; the end points are
    // where the rays meet the ellipse.
    virtual void DrawArc(const CVizoEllipse& ellipse, double startAngle, double finishAngle, BOOL bIsClockwise,
                         const CVizoBrush& brush, double lineWidth = 1.0, const CVizoStrokeStyle* pStrokeStyle = nullptr) = 0;
    virtual void DrawGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush, double lineWidth = 1.0,
                              const CVizoStrokeStyle* pStrokeStyle = nullptr) = 0;
    virtual void FillGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush) = 0;
    // A zero size means the image's own; an empty source rectangle the whole image.
    virtual void DrawImage(const CVizoImage& image, const CVizoPoint& ptDest, const CVizoSize& sizeDest = CVizoSize(),
                           double opacity = 1.0, BOOL bLinearInterpolation = TRUE, const CVizoRect& rectSrc = CVizoRect()) = 0;
    virtual void DrawText(const CString& text, const CVizoRect& rect, const CVizoTextFormat& textFormat,
                          const CVizoBrush& brush) = 0;
    virtual CVizoSize GetTextSize(const CString& text, const CVizoTextFormat& textFormat, double maxWidth = 0.0,
                                  BOOL bIgnoreTextRotation = FALSE) = 0;

    // --- composite shapes, built on the primitives above ---
    virtual void DrawPolygon(const CVizoPointsArray& points, const CVizoBrush& brushFill, const CVizoBrush& brushLine);
    virtual void DrawPolygonEx(const CVizoPointsArray& points, const CVizoBrush& brushFill, const CVizoBrush& brushLine,
                               double lineWidth = 1.0, const CVizoStrokeStyle* pStrokeStyle = nullptr);
    // A negative bevel size picks one from the rectangle's size.
    virtual void DrawBeveledRectangle(const CVizoRect& rect, const CVizoBrush& brush, int bevelSize = -1, BOOL bDrawBorder = FALSE);
    virtual void DrawPie(const CVizoEllipse& ellipse, double startAngle, double finishAngle, const CVizoBrush& brushFill,
                         const CVizoBrush& brushLine, double offsetFromCenter = 0.0);
    virtual void DrawPieEx(const CVizoEllipse& ellipse, double startAngle, double finishAngle, const CVizoBrush& brushFill,
                           const CVizoBrush& brushLine, double offsetFromCenter, double lineWidth,
                           const CVizoStrokeStyle* pStrokeStyle = nullptr);
    virtual void Draw3DPie(const CVizoEllipse& ellipse, double height, double startAngle, double finishAngle,
                           const CVizoBrush& brushFill, const CVizoBrush& brushSideFill, const CVizoBrush& brushLine,
                           double offsetFromCenter = 0.0, int nDrawingFlags = 0xFFFF);
    virtual void Draw3DPieEx(const CVizoEllipse& ellipse, double height, double startAngle, double finishAngle,
                             const CVizoBrush& brushFill, const CVizoBrush& brushSideFill, const CVizoBrush& brushLine,
                             double offsetFromCenter, int nDrawingFlags, double lineWidth,
                             const CVizoStrokeStyle* pStrokeStyle = nullptr);
    virtual void DrawDoughnut(const CVizoEllipse& ellipse, double holePercent, double startAngle, double finishAngle,
                              const CVizoBrush& brushFill, const CVizoBrush& brushLine, double offsetFromCenter = 0.0);
    virtual void DrawDoughnutEx(const CVizoEllipse& ellipse, double holePercent, double startAngle, double finishAngle,
                                const CVizoBrush& brushFill, const CVizoBrush& brushLine, double offsetFromCenter,
                                double lineWidth, const CVizoStrokeStyle* pStrokeStyle = nullptr);
    virtual void Draw3DDoughnut(const CVizoEllipse& ellipse, double holePercent, double height, double startAngle,
                                double finishAngle, const CVizoBrush& brushFill, const CVizoBrush& brushSideFill,
                                const CVizoBrush& brushLine, double offsetFromCenter = 0.0, int nDrawingFlags = 0xFFFF);
    virtual void Draw3DDoughnutEx(const CVizoEllipse& ellipse, double holePercent, double height, double startAngle,
                                  double finishAngle, const CVizoBrush& brushFill, const CVizoBrush& brushSideFill,
                                  const CVizoBrush& brushLine, double offsetFromCenter, int nDrawingFlags, double lineWidth,
                                  const CVizoStrokeStyle* pStrokeStyle = nullptr);
    virtual void DrawTorus(const CVizoEllipse& ellipse, double thickness, double startAngle, double finishAngle,
                           const CVizoBrush& brushFill, const CVizoBrush& brushSideFill, const CVizoBrush& brushLine,
                           double offsetFromCenter = 0.0, int nDrawingFlags = 0xFFFF);
    virtual void DrawFunnel(const CVizoRect& rect, double neckHeight, double neckWidth, const CVizoBrush& brushFill,
                            const CVizoBrush& brushLine, double sliceTop, double sliceBottom);
    virtual void DrawFunnelEx(const CVizoRect& rect, double neckHeight, double neckWidth, const CVizoBrush& brushFill,
                              const CVizoBrush& brushLine, double sliceTop, double sliceBottom, double lineWidth,
                              const CVizoStrokeStyle* pStrokeStyle = nullptr);
    virtual void Draw3DFunnel(const CVizoRect& rect, double depth, double neckHeight, double neckWidth,
                              const CVizoBrush& brushFill, const CVizoBrush& brushLine, double sliceTop, double sliceBottom,
                              BOOL bIsCircularBase, const CVizoBrush& brushSideFill);
    virtual void Draw3DFunnelEx(const CVizoRect& rect, double depth, double neckHeight, double neckWidth,
                                const CVizoBrush& brushFill, const CVizoBrush& brushLine, double sliceTop, double sliceBottom,
                                BOOL bIsCircularBase, const CVizoBrush& brushSideFill, double lineWidth,
                                const CVizoStrokeStyle* pStrokeStyle = nullptr);
    virtual void DrawPyramid(const CVizoRect& rect, const CVizoBrush& brushFill, const CVizoBrush& brushLine, double sliceTop,
                             double sliceBottom);
    virtual void DrawPyramidEx(const CVizoRect& rect, const CVizoBrush& brushFill, const CVizoBrush& brushLine, double sliceTop,
                               double sliceBottom, double lineWidth, const CVizoStrokeStyle* pStrokeStyle = nullptr);
    virtual void Draw3DPyramid(const CVizoRect& rect, double depth, const CVizoBrush& brushFill, const CVizoBrush& brushSideFill,
                               const CVizoBrush& brushLine, double xCenterOffset, double sliceTop, double sliceBottom,
                               BOOL bIsCircularBase, const CVizoBrush& brushTopFill);
    virtual void Draw3DPyramidEx(const CVizoRect& rect, double depth, const CVizoBrush& brushFill,
                                 const CVizoBrush& brushSideFill, const CVizoBrush& brushLine, double xCenterOffset,
                                 double sliceTop, double sliceBottom, BOOL bIsCircularBase, const CVizoBrush& brushTopFill,
                                 double lineWidth, const CVizoStrokeStyle* pStrokeStyle = nullptr);
    // Position: 0 apex at the second point, 1 moved half the size past it, 2 a whole size.
    virtual void DrawArrowHead(const CVizoPoint& pt1, const CVizoPoint& pt2, double size, const CVizoBrush& brushFill,
                               const CVizoBrush& brushLine, double halfAngle = 30.0, int position = 0);
    virtual void DrawArrowHeadEx(const CVizoPoint& pt1, const CVizoPoint& pt2, double size, const CVizoBrush& brushFill,
                                 const CVizoBrush& brushLine, double halfAngle, int position, double lineWidth,
                                 const CVizoStrokeStyle* pStrokeStyle = nullptr);
    virtual void DrawNotchedArrowHead(const CVizoPoint& pt1, const CVizoPoint& pt2, double size, const CVizoBrush& brushFill,
                                      const CVizoBrush& brushLine, double halfAngle = 30.0, int position = 0);
    virtual void DrawNotchedArrowHeadEx(const CVizoPoint& pt1, const CVizoPoint& pt2, double size,
                                        const CVizoBrush& brushFill, const CVizoBrush& brushLine, double halfAngle, int position,
                                        double lineWidth, const CVizoStrokeStyle* pStrokeStyle = nullptr);
    virtual void DrawQuadrangle(const CVizoPoint& pt1, const CVizoPoint& pt2, const CVizoPoint& pt3, const CVizoPoint& pt4,
                                const CVizoBrush& brushFill, const CVizoBrush& brushLine, double lineWidth = 1.0);
    // State: 0 unchecked, 1 checked; other states draw no mark.
    virtual void DrawCheckBox(const CVizoRect& rect, int nState, const CVizoColor& colorMark, const CVizoBrush& brushFill);
    virtual void DrawRadioButton(const CVizoRect& rect, BOOL bIsChecked, const CVizoColor& colorMark,
                                 const CVizoBrush& brushFill);

    // --- clipping and layers ---
    virtual void SetClipRect(const CVizoRect& rect, int nFlags = ClipIntersect);
    virtual void SetClipEllipse(const CVizoEllipse& ellipse, int nFlags = ClipIntersect);
    virtual void SetClipRoundedRect(const CVizoRoundedRect& rect, int nFlags = ClipIntersect);
    // Mode 5, or no current clip, replaces the clip.
    virtual void SetClipArea(const CVizoGeometry& geometry, int nFlags = ClipIntersect) = 0;
    virtual void ReleaseClipArea() = 0;
    virtual void SetLayer(const CVizoGeometry& geometry, double opacity = 1.0,
                          const CVizoTransformMatrix& transform = CVizoTransformMatrix()) = 0;
    virtual void SetOpacityMaskLayer(const CVizoGeometry& geometry, const CVizoBrush& brush,
                                     const CVizoTransformMatrix& transform = CVizoTransformMatrix()) = 0;
    virtual void ReleaseLayer() = 0;
    // Fades what is drawn until the matching pop by `opacity` as one picture
    // (overlaps inside do not show through). Layers nest. FALSE when the
    // manager has no such layers: then there is nothing to pop.
    virtual BOOL PushOpacityLayer(double opacity) { return FALSE; }
    virtual void PopOpacityLayer() {}
    // Modes: 1 intersect, 2 union, 3 exclusive or, 4 difference; others unite.
    virtual void CombineGeometry(CVizoGeometry& geometryDest, const CVizoGeometry& geometrySrc1,
                                 const CVizoGeometry& geometrySrc2, int nCombineMode) = 0;
    virtual CVizoRect GetGeometryBoundingRect(const CVizoGeometry& geometry) = 0;

    // --- native objects: each Create hands its object to SetNative ---
    virtual LPVOID CreateGeometry(const CVizoGeometry& geometry) = 0;
    virtual BOOL DestroyGeometry(const CVizoGeometry& geometry) = 0;
    virtual LPVOID CreateTextFormat(const CVizoTextFormat& textFormat) = 0;
    virtual BOOL DestroyTextFormat(const CVizoTextFormat& textFormat) = 0;
    virtual LPVOID CreateBrush(const CVizoBrush& brush) = 0;
    virtual BOOL DestroyBrush(const CVizoBrush& brush) = 0;
    virtual BOOL UpdateBrushOpacity(const CVizoBrush& brush) = 0;
    virtual LPVOID CreateImage(const CVizoImage& image) = 0;
    virtual BOOL DestroyImage(const CVizoImage& image) = 0;
    virtual CVizoSize GetImageSize(const CVizoImage& image) = 0;
    virtual BOOL CopyImage(const CVizoImage& imageSrc, CVizoImage& imageDest, const CVizoRect& rectSrc) = 0;
    virtual HBITMAP ExportImageToBitmap(const CVizoImage& image) = 0;
    virtual LPVOID CreateStrokeStyle(const CVizoStrokeStyle& style) = 0;
    virtual BOOL DestroyStrokeStyle(const CVizoStrokeStyle& style) = 0;

    virtual void EnableAntialiasing(BOOL bEnable = TRUE) = 0;
    virtual BOOL IsAntialiasingEnabled() const = 0;
    virtual BOOL IsBindDCFailed() const { return FALSE; }

    // --- transforms: the base does nothing (GDI keeps that) ---
    virtual BOOL IsTransformSupported() const { return FALSE; }
    virtual void PushTransform() {}
    virtual BOOL PopTransform() { return FALSE; }
    virtual void ResetTransform() {}
    // A centre coordinate of DBL_MAX counts as 0.
    virtual void RotateTransform(double angle, const CVizoPoint& ptCenter) {}
    // About the centre, or the origin when the centre is (-1, -1, 0).
    virtual void ScaleTransform(const CVizoSize& scale, const CVizoPoint& ptCenter) {}
    virtual void TranslateTransform(const CVizoSize& offset) {}
    virtual void MultiplyTransform(const CVizoTransformMatrix& matrix) {}

    virtual void FillBevelGeometries(const CVizoBrush& brush, const CVizoGeometry& geometryRim,
                                     const CVizoGeometry& geometryInner);
    // --- end of the interface ---

    int GetType() const { return m_nType; }
    int GetFeatureMask() const { return m_nSupportedFeatures; }
    CVizoGraphicsManager* GetParentManager() const { return m_pParentManager; }
    const CVizoRect& GetTargetRect() const { return m_rectTarget; }
    CVizoImage* GetTargetImage() const { return m_pImageDest; }

    // Registry of the resources whose native objects this manager made.
    // Calls Destroy (detach) on each; the back ends' destructors pass FALSE.
    void DestroyAllResources(BOOL bDetach = FALSE);
    // Unlinks one resource (nothing for an unregistered one).
    void RemoveResource(CVizoGraphicsResource* pResource);
    void DetachResource(CVizoGraphicsResource* pResource) { RemoveResource(pResource); }
    void AddResource(CVizoGraphicsResource* pResource);
    BOOL HasResource(const CVizoGraphicsResource* pResource) const;
    INT_PTR GetResourceCount() const { return m_lstRes.GetCount(); }

    // Shadows: every primitive moves by the offset and uses the shadow brush.
    void SetShadowMode(BOOL bEnable, COLORREF color = RGB(0, 0, 0), int transparencyPercent = 50, int angle = -45, int distance = 5);
    void SetShadowOffset(BOOL bEnable, const CVizoPoint& offset = CVizoPoint(2.0, 2.0));
    BOOL IsShadowMode() const { return m_bIsShadowMode; }
    const CVizoPoint& GetShadowOffset() const { return m_ptShadowOffset; }
    const CVizoBrush& GetShadowBrush() const { return m_brShadow; }

    // -1: none; 0 or more multiplies every brush's opacity for one call.
    void SetOpacityFactor(double factor) { m_dblGlobalOpacity = factor; }
    double GetOpacityFactor() const { return m_dblGlobalOpacity; }

    // While set (pies, doughnuts, torus), gradients span this rectangle.
    void SetGradientBounds(const CVizoRect& rect) { m_rectGradientBounds = rect; }
    const CVizoRect& GetGradientBounds() const { return m_rectGradientBounds; }

    void SetAlphaFill(BOOL bAlphaFill) { m_bAlphaFill = bAlphaFill; }
    BOOL IsAlphaFill() const { return m_bAlphaFill; }
    void SetDPIScale(double scale) { m_dblDPIScale = scale; }
    double GetDPIScale() const { return m_dblDPIScale; }
    void SetPrintInfo(CPrintInfo* pInfo) { m_pPrintInfo = pInfo; }
    CPrintInfo* GetPrintInfo() const { return m_pPrintInfo; }

    // Tints the loaded bitmap toward the image's colour theme and applies its
    // light ratio; FALSE when the image has no source, there is no bitmap or
    // neither effect applies.
    static BOOL ApplyImageEffects(const CVizoImage& image, HBITMAP hbmp);

protected:
    // Multiplies a brush's opacity by the opacity factor for the lifetime of
    // the guard (the brush's own opacity comes back afterwards).
    class COpacityScope {
    public:
        COpacityScope(const CVizoGraphicsManager& manager, const CVizoBrush& brush);
        ~COpacityScope();
        COpacityScope(const COpacityScope&) = delete;
        COpacityScope& operator=(const COpacityScope&) = delete;

    private:
        CVizoBrush* m_pBrush = nullptr;
        double m_dblSaved = 1.0;
    };

    CPtrList m_lstRes;                  // CVizoGraphicsResource*, not owned
    int m_nSupportedFeatures = 0;
    int m_nType = -1;
    CVizoRect m_rectGradientBounds;
    CVizoImage* m_pImageDest = nullptr;  // off-screen managers only; not owned
    CVizoRect m_rectTarget;
    CVizoGraphicsManager* m_pParentManager = nullptr;
    BOOL m_bAlphaFill = TRUE;
    double m_dblDPIScale = 0.0;
    CPrintInfo* m_pPrintInfo = nullptr;
    BOOL m_bIsShadowMode = FALSE;
    CVizoPoint m_ptShadowOffset{2.0, 2.0, 0.0};
    CVizoBrush m_brShadow;
    double m_dblGlobalOpacity = -1.0;

private:
    // Where each registered resource sits in m_lstRes: registration and
    // removal stay constant-time with tens of thousands of resources (an SVG
    // document's elements each own a brush).
    std::unordered_map<const CVizoGraphicsResource*, POSITION> m_mapResIndex;
};
