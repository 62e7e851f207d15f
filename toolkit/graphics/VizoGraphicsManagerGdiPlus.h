// The GDI+ back end: anti-aliased drawing with alpha, gradient brushes,
// paths, regions, world transforms and a transform stack, on a DC through
// the platform's GDI+ layer. The factory tries it after Direct2D and before
// GDI; it is supported while GDI+ is started for the process.
//
// Native objects it keeps on resources: a brush (three for a bevel brush), a
// path-or-region holder for a geometry, a bitmap for an image, a string
// format and a font for a text format. Stroke styles are applied to each pen.
#pragma once

#include "VizoGraphicsManager.h"

#include <functional>
#include <memory>
#include <vector>

class CVizoMemDC;

namespace Gdiplus {
class Brush;
class Font;
class Graphics;
class Image;
class GraphicsPath;
class Matrix;
class Pen;
class Region;
class StringFormat;
} // namespace Gdiplus

class CVizoGraphicsManagerGdiPlus : public CVizoGraphicsManager {
    DECLARE_DYNCREATE(CVizoGraphicsManagerGdiPlus)
public:
    CVizoGraphicsManagerGdiPlus();
    // Starts GDI+ for the process (once), binds the DC and, with one, begins
    // a pass at once. The record is not read by this back end.
    CVizoGraphicsManagerGdiPlus(CDC* pDC, BOOL bDoubleBuffering = TRUE, CVizoGraphicsCreateParams* pParams = nullptr);
    // An off-screen manager drawing `rect` of its parent into `pImageDest`.
    CVizoGraphicsManagerGdiPlus(const CVizoRect& rect, CVizoImage* pImageDest);
    ~CVizoGraphicsManagerGdiPlus() override;

    void Serialize(CArchive& ar) override {}

    CVizoGraphicsManager* CreateOffScreenManager(const CVizoRect& rect, CVizoImage* pImageDest) override;
    BOOL IsSupported() override;
    void BindDCRect(CDC* pDC, const CVizoRect& rect) override;
    void BindDC(CDC* pDC, BOOL bDoubleBuffering = TRUE) override;
    BOOL BeginDraw() override;
    void EndDraw() override;
    void Clear(const CVizoColor& color = CVizoColor()) override;

    void DrawLine(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, const CVizoBrush& brush, double lineWidth = 1.0,
                  const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void DrawLines(const CVizoPointsArray& points, const CVizoBrush& brush, double lineWidth = 1.0,
                   const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void DrawPlusMarkers(const CVizoPointsArray& points, const CVizoBrush& brush, double halfSize,
                         const void* pReserved = nullptr) override;
    void DrawRectangle(const CVizoRect& rect, const CVizoBrush& brush, double lineWidth = 1.0,
                       const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void FillRectangle(const CVizoRect& rect, const CVizoBrush& brush) override;
    void DrawRoundedRectangle(const CVizoRoundedRect& rect, const CVizoBrush& brush, double lineWidth = 1.0,
                              const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void FillRoundedRectangle(const CVizoRoundedRect& rect, const CVizoBrush& brush) override;
    void DrawEllipse(const CVizoEllipse& ellipse, const CVizoBrush& brush, double lineWidth = 1.0,
                     const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void FillEllipse(const CVizoEllipse& ellipse, const CVizoBrush& brush) override;
    void DrawArcBetweenPoints(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, const CVizoSize sizeRadius, BOOL bIsClockwise,
                              BOOL bIsLargeArc, const CVizoBrush& brush, double lineWidth = 1.0,
                              const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void DrawArc(const CVizoEllipse& ellipse, double startAngle, double finishAngle, BOOL bIsClockwise, const CVizoBrush& brush,
                 double lineWidth = 1.0, const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void DrawGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush, double lineWidth = 1.0,
                      const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void FillGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush) override;
    void DrawImage(const CVizoImage& image, const CVizoPoint& ptDest, const CVizoSize& sizeDest = CVizoSize(), double opacity = 1.0,
                   BOOL bLinearInterpolation = TRUE, const CVizoRect& rectSrc = CVizoRect()) override;
    void DrawText(const CString& text, const CVizoRect& rect, const CVizoTextFormat& textFormat, const CVizoBrush& brush) override;
    CVizoSize GetTextSize(const CString& text, const CVizoTextFormat& textFormat, double maxWidth = 0.0,
                          BOOL bIgnoreTextRotation = FALSE) override;

    void SetClipArea(const CVizoGeometry& geometry, int nFlags = ClipIntersect) override;
    void ReleaseClipArea() override;
    void SetLayer(const CVizoGeometry&, double = 1.0, const CVizoTransformMatrix& = CVizoTransformMatrix()) override {}
    void SetOpacityMaskLayer(const CVizoGeometry&, const CVizoBrush&, const CVizoTransformMatrix& = CVizoTransformMatrix()) override {}
    void ReleaseLayer() override {}
    void CombineGeometry(CVizoGeometry& geometryDest, const CVizoGeometry& geometrySrc1, const CVizoGeometry& geometrySrc2,
                         int nCombineMode) override;
    CVizoRect GetGeometryBoundingRect(const CVizoGeometry& geometry) override;

    LPVOID CreateGeometry(const CVizoGeometry& geometry) override;
    BOOL DestroyGeometry(const CVizoGeometry& geometry) override;
    LPVOID CreateTextFormat(const CVizoTextFormat& textFormat) override;
    BOOL DestroyTextFormat(const CVizoTextFormat& textFormat) override;
    LPVOID CreateBrush(const CVizoBrush& brush) override;
    BOOL DestroyBrush(const CVizoBrush& brush) override;
    BOOL UpdateBrushOpacity(const CVizoBrush& brush) override;
    LPVOID CreateImage(const CVizoImage& image) override;
    BOOL DestroyImage(const CVizoImage& image) override;
    CVizoSize GetImageSize(const CVizoImage& image) override;
    BOOL CopyImage(const CVizoImage& imageSrc, CVizoImage& imageDest, const CVizoRect& rectSrc) override;
    HBITMAP ExportImageToBitmap(const CVizoImage&) override { return nullptr; }
    LPVOID CreateStrokeStyle(const CVizoStrokeStyle&) override { return nullptr; }
    BOOL DestroyStrokeStyle(const CVizoStrokeStyle&) override { return FALSE; }

    void EnableAntialiasing(BOOL bEnable = TRUE) override;
    BOOL IsAntialiasingEnabled() const override;
    BOOL IsBindDCFailed() const override { return FALSE; }

    BOOL IsTransformSupported() const override { return TRUE; }
    void PushTransform() override;
    BOOL PopTransform() override;
    void ResetTransform() override;
    void RotateTransform(double angle, const CVizoPoint& ptCenter) override;
    void ScaleTransform(const CVizoSize& scale, const CVizoPoint& ptCenter) override;
    void TranslateTransform(const CVizoSize& offset) override;
    void MultiplyTransform(const CVizoTransformMatrix& matrix) override;

    // A pen of the brush and width with the stroke style's dashes, caps and
    // join (none for an absent or default style); the caller deletes it.
    Gdiplus::Pen* CreatePen(const Gdiplus::Brush* pBrush, double width, const CVizoStrokeStyle* pStrokeStyle) const;
    // Alpha x opacity, each channel x 255, clamped and truncated.
    static DWORD ToARGB(const CVizoColor& color, double opacity);
    // Fits a gradient or texture brush to the shape's rectangle (the
    // gradient rectangle when one is set). Callers keep the brush's
    // transform around it.
    void PrepareBrush(const CVizoBrush& brush, Gdiplus::Brush* pNative, const CVizoRect& rect) const;
    // A new path of the geometry (shadow offset applied); the caller deletes it.
    Gdiplus::GraphicsPath* CreatePath(const CVizoGeometry& geometry);
    // Alignment and wrapping of the format's native string format.
    void SetStringFormat(const CVizoTextFormat& textFormat);

    // What a geometry's native object is: a path, or a region once combined.
    struct PathOrRegion {
        Gdiplus::GraphicsPath* pPath = nullptr;
        Gdiplus::Region* pRegion = nullptr;
    };

    Gdiplus::Graphics* GetGraphics() const { return m_pGraphics; }

private:
    void Init();
    // The topmost manager of a chain of off-screen managers.
    const CVizoGraphicsManager* Root() const;
    // A native object of a resource made before: this manager's to use
    // when the resource has no owner or shares our topmost manager.
    BOOL CanReuse(const CVizoGraphicsResource& resource) const;
    double ShadowX() const { return m_bIsShadowMode ? m_ptShadowOffset.x : 0.0; }
    double ShadowY() const { return m_bIsShadowMode ? m_ptShadowOffset.y : 0.0; }
    // The native brush of a drawing operation: NULL without a pass, for an
    // empty brush or when it cannot be made.
    Gdiplus::Brush* DrawingBrush(const CVizoBrush& brush);
    // Runs `paint` with the native brush fitted to the geometry (or to the
    // gradient rectangle) and the geometry's native path or region, then
    // restores the brush's transform and drops a native made in shadow mode.
    // Nothing without a brush or a geometry.
    void PaintGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush,
                       const std::function<void(Gdiplus::Brush*, const PathOrRegion&)>& paint);
    Gdiplus::Image* NativeBitmap(const CVizoImage& image);

    CDC* m_pBoundDC = nullptr;
    CDC* m_pTargetDC = nullptr;
    CVizoMemDC* m_pMemDC = nullptr;
    BOOL m_bDoubleBuffering = FALSE;
    HBITMAP m_hOffScreenBitmap = nullptr;
    HGDIOBJ m_hPrevBitmap = nullptr;
    CDC* m_pOffScreenDC = nullptr;
    Gdiplus::Graphics* m_pGraphics = nullptr;
    std::vector<std::unique_ptr<Gdiplus::Matrix>> m_transforms;
};
