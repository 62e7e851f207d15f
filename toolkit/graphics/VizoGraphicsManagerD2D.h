// The Direct2D back end of the drawing interface: Direct2D draws, DirectWrite
// lays out text and WIC decodes images. The three libraries are found at run
// time through the loader; when they are missing, IsSupported answers FALSE
// and the factory falls back to GDI+ and then GDI.
#pragma once

#include "VizoGraphicsManager.h"
#include "VizoGeometry.h"

#include <vector>

#include "D2D1.h"
#include "DWrite.h"
#include "WinCodec.h"

#include <memory>

class CDC;

// Clips, layers and transforms act on one target, m_pRenderTarget, and return without effect while
// it is null. Direct2D keeps pushed clips and layers on a single stack and its pop calls name no
// layer, so whatever was pushed last must be released first. A caller who sets a clip, then pushes
// an opacity layer, has to pop the opacity layer before changing or releasing the clip; otherwise
// the pop takes off the wrong entry while the members here record another.
class CVizoGraphicsManagerD2D : public CVizoGraphicsManager {
    DECLARE_DYNCREATE(CVizoGraphicsManagerD2D)
public:
    CVizoGraphicsManagerD2D(CDC* pDC = nullptr, BOOL bDoubleBuffer = TRUE, CVizoGraphicsCreateParams* pParams = nullptr);
    // Off-screen: only CreateOffScreenManager uses it.
    CVizoGraphicsManagerD2D(const CVizoRect& rect, CVizoImage* pTargetImage);
    ~CVizoGraphicsManagerD2D() override;

    CVizoGraphicsManager* CreateOffScreenManager(const CVizoRect& rect, CVizoImage* pImageDest) override;
    BOOL IsSupported() override;
    void BindDCRect(CDC* pDC, const CVizoRect& rect) override;
    void BindDC(CDC* pDC, BOOL bDoubleBuffer = TRUE) override;
    BOOL BeginDraw() override;
    // Direct2D reports an error at the end of drawing when pushes and pops do not balance, so
    // clips, user layers and opacity layers must be off the target before its drawing ends.
    void EndDraw() override;
    void Clear(const CVizoColor& color = CVizoColor()) override;

    void DrawLine(const CVizoPoint& pt1, const CVizoPoint& pt2, const CVizoBrush& brush, double lineWidth = 1.,
                  const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void DrawLines(const CVizoPointsArray& points, const CVizoBrush& brush, double lineWidth = 1.,
                   const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void DrawPlusMarkers(const CVizoPointsArray& points, const CVizoBrush& brush, double halfSize, const void* pReserved = nullptr) override;
    void DrawRectangle(const CVizoRect& rect, const CVizoBrush& brush, double lineWidth = 1.,
                       const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void FillRectangle(const CVizoRect& rect, const CVizoBrush& brush) override;
    void DrawRoundedRectangle(const CVizoRoundedRect& rect, const CVizoBrush& brush, double lineWidth = 1.,
                              const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void FillRoundedRectangle(const CVizoRoundedRect& rect, const CVizoBrush& brush) override;
    void DrawEllipse(const CVizoEllipse& ellipse, const CVizoBrush& brush, double lineWidth = 1.,
                     const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void FillEllipse(const CVizoEllipse& ellipse, const CVizoBrush& brush) override;
    void DrawArcBetweenPoints(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, const CVizoSize radius, BOOL bIsClockwise,
                              BOOL bIsLargeArc, const CVizoBrush& brush, double lineWidth = 1.,
                              const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void DrawArc(const CVizoEllipse& ellipse, double dblStartAngle, double dblFinishAngle, BOOL bIsClockwise,
                 const CVizoBrush& brush, double lineWidth = 1., const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void DrawGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush, double lineWidth = 1.,
                      const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void FillGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush) override;
    void DrawImage(const CVizoImage& image, const CVizoPoint& ptDest, const CVizoSize& sizeDest = CVizoSize(),
                   double opacity = 1., BOOL bLinear = TRUE, const CVizoRect& rectSrc = CVizoRect()) override;
    void DrawText(const CString& strText, const CVizoRect& rect, const CVizoTextFormat& textFormat,
                  const CVizoBrush& foregroundBrush) override;
    CVizoSize GetTextSize(const CString& strText, const CVizoTextFormat& textFormat, double dblWidth = 0.,
                          BOOL bIgnoreTextRotation = FALSE) override;

    // Flag 5 drops the old clip and pushes a plain axis-aligned one. Other flags turn the
    // rectangle into a geometry and go through SetClipArea, which costs a layer even when the
    // result is still a rectangle.
    void SetClipRect(const CVizoRect& rect, int nFlags = ClipIntersect) override;
    // Flags 1 to 4 combine the area with the clip built up so far, and flag 5 starts afresh. The
    // mask is kept in m_geometryClip between calls, so successive calls accumulate until
    // ReleaseClipArea.
    void SetClipArea(const CVizoGeometry& geometry, int nFlags = ClipIntersect) override;
    void ReleaseClipArea() override;
    // There is one user layer at a time: a second call replaces the first and does not nest in it.
    // The matrix moves the mask geometry, not what is drawn into the layer.
    void SetLayer(const CVizoGeometry& geometry, double opacity = 1.0,
                  const CVizoTransformMatrix& matrix = CVizoTransformMatrix()) override;
    // Shares its slot with SetLayer, so either call ends the layer set by the other. A gradient
    // brush gives opacity that varies over the geometry's bounds; a plain colour gives one opacity
    // for the whole layer.
    void SetOpacityMaskLayer(const CVizoGeometry& geometry, const CVizoBrush& brush,
                             const CVizoTransformMatrix& matrix = CVizoTransformMatrix()) override;
    void ReleaseLayer() override;
    // These layers nest, unlike the one from SetLayer. Call PopOpacityLayer only after TRUE: on
    // FALSE nothing was pushed, and an extra pop would end an enclosing opacity layer.
    BOOL PushOpacityLayer(double opacity) override;
    void PopOpacityLayer() override;

    // The destination may be the same object as the first source, as SetClipArea passes it, so the
    // sources must be read before the destination is overwritten.
    void CombineGeometry(CVizoGeometry& geometryDest, const CVizoGeometry& geometrySrc1, const CVizoGeometry& geometrySrc2,
                         int nFlags) override;
    CVizoRect GetGeometryBoundingRect(const CVizoGeometry& geometry) override;

    // The result travels as a void pointer, and the layer code casts it straight to
    // ID2D1Geometry*. It must therefore be converted from exactly that pointer type, not from some
    // other interface pointer.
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
    HBITMAP ExportImageToBitmap(const CVizoImage& image) override;
    LPVOID CreateStrokeStyle(const CVizoStrokeStyle& style) override;
    BOOL DestroyStrokeStyle(const CVizoStrokeStyle& style) override;

    void EnableAntialiasing(BOOL bEnable = TRUE) override;
    BOOL IsAntialiasingEnabled() const override;
    BOOL IsBindDCFailed() const override { return m_bIsBindDCFailed; }
    BOOL IsTransformSupported() const override { return TRUE; }
    // Saves a copy of the current transform and leaves it in force, so later rotations or scalings
    // build on it until PopTransform brings the copy back.
    void PushTransform() override;
    // FALSE means there was no target or no saved matrix, and the current transform is unchanged.
    BOOL PopTransform() override;
    // Sets the identity but keeps the saved matrices, so a PopTransform after it still restores
    // the state of the matching push.
    void ResetTransform() override;
    // The angle is in degrees and positive values turn counter-clockwise on screen. A centre
    // coordinate equal to DBL_MAX counts as 0.
    void RotateTransform(double dblAngle, const CVizoPoint& ptCenter) override;
    // A centre of x -1, y -1 and z 0 stands for no centre and scales about the origin, so that
    // exact point cannot serve as a real centre.
    void ScaleTransform(const CVizoSize& scaleSize, const CVizoPoint& ptCenter) override;
    void TranslateTransform(const CVizoSize& offset) override;
    // An empty matrix is ignored; it does not reset the transform.
    void MultiplyTransform(const CVizoTransformMatrix& matrix) override;
    void FillBevelGeometries(const CVizoBrush& brush, const CVizoGeometry& geometryRim, const CVizoGeometry& geometryInner) override;

    // The DC render target (NULL for off-screen managers).
    virtual ID2D1DCRenderTarget* GetRenderTarget() const { return m_pDCRenderTarget; }

    // ---- Process-wide state ----
    static BOOL InitD2D(int factoryType, int writeFactoryType);
    // Releases the factories and the libraries; the toolkit's clean-up runs it.
    static void ReleaseD2D();
    static void ReleaseGlobalObjects() { ReleaseD2D(); }
    // ReleaseD2D in the shape of the toolkit's global-hook slot.
    static LRESULT ReleaseD2DHook(LPARAM) { ReleaseD2D(); return 0; }
    static BOOL IsLoaded() { return m_bLoaded; }
    static BOOL IsFailed() { return m_bFailed; }
    // Render targets made from now on use the software type (only the
    // self-test sets it; tests may reset it).
    static void SetSoftwareTarget(BOOL bSet) { m_bSoftwareTarget = bSet; }
    static BOOL IsSoftwareTarget() { return m_bSoftwareTarget; }

    // One set of factories serves every manager in the process, so ReleaseD2D takes them away from
    // all managers at once.
    static ID2D1Factory* m_pD2DFactory;
    static IDWriteFactory* m_pDWriteFactory;
    static IWICImagingFactory* m_pWICFactory;
    static float m_fDpiX;
    static float m_fDpiY;
    static BOOL m_bLoaded;
    static BOOL m_bFailed;
    static BOOL m_bSoftwareTarget;
    // Pixel-centre snapping of straight lines and outlined rectangles.
    static BOOL m_bSnapLines;
    static BOOL m_bSnapRects;

    // ---- Helpers the resource, drawing and clip code share ----
    BOOL IsSameRoot(CVizoGraphicsManager* pOther) const;
    // Snapping is off by default. ScaleTransform relies on that, since a centre moved to a pixel
    // centre would shift the scaled drawing.
    D2D1_POINT_2F ToD2DPoint(const CVizoPoint& point, BOOL bSnap = FALSE) const;
    D2D1_RECT_F ToD2DRect(const CVizoRect& rect, BOOL bSnap = FALSE) const;
    D2D1_ROUNDED_RECT ToD2DRoundedRect(const CVizoRoundedRect& rect, BOOL bSnap = FALSE) const;
    D2D1_ELLIPSE ToD2DEllipse(const CVizoEllipse& ellipse, BOOL bSnap = FALSE) const;
    D2D1_SIZE_F ToD2DSize(const CVizoSize& size) const;
    D2D1_SIZE_U ToD2DSizeU(const CVizoSize& size) const;
    D2D1_RECT_U ToD2DRectU(const CVizoRect& rect) const;
    static D2D1_COLOR_F ToD2DColor(const CVizoColor& color);

    // Takes radians, and positive values turn clockwise with y pointing down, the reverse of
    // RotateTransform's degrees.
    static D2D1_MATRIX_3X2_F MakeRotation(float radians, float cx, float cy);
    static D2D1_MATRIX_3X2_F MakeMatrix(const CVizoTransformMatrix& matrix, const CVizoSize& size);
    // The size is used for the translation part alone, where values of at most one unit are taken
    // as fractions of it.
    static D2D1_MATRIX_3X2_F MakeMatrix(const std::vector<double>& values, const CVizoSize& size);

    // May return null. The native goes with the brush passed in: SetOpacityMaskLayer keeps its
    // brush copy alive for as long as the pointer is in use and does not release the pointer
    // itself.
    ID2D1Brush* CreateBrushForRect(const CVizoBrush& brush, const CVizoRect& rect, int type);
    ID2D1Brush* CreateBrushForLine(const CVizoBrush& brush, const CVizoPoint& pt1, const CVizoPoint& pt2, int type);
    void SetGradientRect(ID2D1Brush* pBrush, const CVizoRect& rect, int type);
    void SetGradientLine(ID2D1Brush* pBrush, const CVizoPoint& pt1, const CVizoPoint& pt2, int type);
    void SetGradientStopsLayout(const CVizoBrush& brush, ID2D1Brush* pBrush, const CVizoRect& rect);
    ID2D1StrokeStyle* GetNativeStrokeStyle(const CVizoStrokeStyle* pStyle);
    ID2D1Bitmap* CreateBitmapFromHandle(HBITMAP hbmp, BOOL bIgnoreAlpha);

    ID2D1RenderTarget* GetCurrentTarget() const { return m_pRenderTarget; }

protected:
    void Init();
    // The brush opacity scaled by the opacity multiplier for one call.
    ID2D1Bitmap* CreateBitmapFromSource(IWICBitmapSource* pSource);
    ID2D1Bitmap* CreateBitmapFromDecoded(IWICBitmapSource* pFrame, const CVizoSize& requested, double dpiFactor);
    ID2D1Bitmap* CreateBitmapFromSVG(HBITMAP hbmp);
    ID2D1Bitmap* CreateImageWithEffects(const CVizoImage& image);
    ID2D1Bitmap* CreateImageFromSource(const CVizoImage& image);
    void DrawArcPath(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, const CVizoSize& radius, BOOL bClockwise,
                     BOOL bLargeArc, const CVizoBrush& brush, double lineWidth, const CVizoStrokeStyle* pStrokeStyle);
    void DropShadowGeometry(const CVizoGeometry& geometry);
    // The geometry's native object, and the brush laid out over the gradient
    // bounds or else over the geometry's own bounds; FALSE when the geometry
    // cannot be made (the brush may still be null).
    BOOL PrepareGeometryPaint(const CVizoGeometry& geometry, const CVizoBrush& brush, ID2D1Geometry*& pGeometry, ID2D1Brush*& pBrush);
    void ReleasePrintBitmap();

    CDC* m_pDC = nullptr;
    ID2D1DCRenderTarget* m_pDCRenderTarget = nullptr;
    ID2D1BitmapRenderTarget* m_pBitmapRenderTarget = nullptr;
    // The clip, layer and transform code works through this base-type pointer, so it runs the same
    // whether drawing goes to a DC or off-screen.
    ID2D1RenderTarget* m_pRenderTarget = nullptr;
    // Non-null exactly while a clip layer is pushed, which is how the release code knows that it
    // owes a PopLayer. It is not set together with m_bIsClipRect: each way of clipping takes the
    // other off first.
    ID2D1Layer* m_pClipLayer = nullptr;
    ID2D1Layer* m_pLayer = nullptr;
    // Owned layers in push order, the innermost at the back; PopOpacityLayer releases them from
    // there.
    std::vector<ID2D1Layer*> m_opacityLayers;
    // The axis-aligned clip in toolkit coordinates, kept because Direct2D offers no way to read a
    // pushed clip back and SetClipArea needs its corners.
    CVizoRect m_rectClip;
    BOOL m_bIsClipRect = FALSE;
    // The clip accumulated by SetClipArea. Its native object is the mask of m_pClipLayer, so the
    // layer is popped before this geometry is destroyed or rebuilt.
    CVizoPolygonGeometry m_geometryClip;
    BOOL m_bIsBindDCFailed = FALSE;
    HBITMAP m_hbmpPrint = nullptr;
    CDC* m_pDCPrint = nullptr;
    HGDIOBJ m_hbmpPrintOld = nullptr;
    // Heap copies owned by this stack; PopTransform deletes each one after restoring it.
    std::vector<D2D1_MATRIX_3X2_F*> m_transforms;
    // The opacity-mask layer draws through this brush's native: it lives as long as the layer.
    std::unique_ptr<CVizoBrush> m_pLayerBrush;

    static HINSTANCE m_hD2D1;
    static HINSTANCE m_hDWrite;
};
