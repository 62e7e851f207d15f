// The graphics manager on plain GDI: the back end that always works. No
// transforms, layers or stroke-style objects; anti-aliased only where the
// draw manager offers a smoothed primitive; translucent and multi-stop
// gradients through a cached 32-bpp image per brush. Doubles become pixels
// by truncation or by floor(v + 0.5), each where its operation says.
#pragma once

#include "VizoGraphicsManager.h"

#include "Rect.h"

#include <memory>
#include <string>

class CDC;
class CVizoDrawManager;
class CVizoMemDC;
class CVizoToolBarImages;

class CVizoGraphicsManagerGDI : public CVizoGraphicsManager {
    DECLARE_DYNCREATE(CVizoGraphicsManagerGDI)
public:
    explicit CVizoGraphicsManagerGDI(CDC* pDC = nullptr, BOOL bDoubleBuffering = TRUE,
                                     CVizoGraphicsCreateParams* pParams = nullptr);
    // An off-screen manager: draws into a white bitmap of the rectangle's
    // size, handed to `pImageDest` when the pass ends.
    CVizoGraphicsManagerGDI(const CVizoRect& rect, CVizoImage* pImageDest);
    ~CVizoGraphicsManagerGDI() override;
    CVizoGraphicsManagerGDI(const CVizoGraphicsManagerGDI&) = delete;
    CVizoGraphicsManagerGDI& operator=(const CVizoGraphicsManagerGDI&) = delete;

    // ---- lifecycle ----
    CVizoGraphicsManager* CreateOffScreenManager(const CVizoRect& rect, CVizoImage* pImageDest) override;
    BOOL IsSupported() override { return TRUE; }
    void BindDCRect(CDC* pDC, const CVizoRect& rect) override;
    void BindDC(CDC* pDC, BOOL bDoubleBuffering = TRUE) override;
    BOOL BeginDraw() override;
    void EndDraw() override;
    void Clear(const CVizoColor& color = CVizoColor()) override;

    // ---- lines and outlines ----
    void DrawLine(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, const CVizoBrush& brush, double lineWidth = 1.,
                  const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void DrawLines(const CVizoPointsArray& arPoints, const CVizoBrush& brush, double lineWidth = 1.,
                   const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void DrawPlusMarkers(const CVizoPointsArray& arPoints, const CVizoBrush& brush, double dblHalfSize,
                         const void* pReserved = nullptr) override;
    void DrawRectangle(const CVizoRect& rect, const CVizoBrush& brush, double lineWidth = 1.,
                       const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void FillRectangle(const CVizoRect& rect, const CVizoBrush& brush) override;
    void DrawRoundedRectangle(const CVizoRoundedRect& rect, const CVizoBrush& brush, double lineWidth = 1.,
                              const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void FillRoundedRectangle(const CVizoRoundedRect& rect, const CVizoBrush& brush) override;
    void DrawEllipse(const CVizoEllipse& ellipse, const CVizoBrush& brush, double lineWidth = 1.,
                     const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void FillEllipse(const CVizoEllipse& ellipse, const CVizoBrush& brush) override;
    void DrawArcBetweenPoints(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, const CVizoSize sizeRadius,
                              BOOL bIsClockwise, BOOL bIsLargeArc, const CVizoBrush& brush, double lineWidth = 1.,
                              const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void DrawArc(const CVizoEllipse& ellipse, double dblStartAngle, double dblFinishAngle, BOOL bIsClockwise,
                 const CVizoBrush& brush, double lineWidth = 1., const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void DrawGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush, double lineWidth = 1.,
                      const CVizoStrokeStyle* pStrokeStyle = nullptr) override;
    void FillGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush) override;
    void DrawImage(const CVizoImage& image, const CVizoPoint& ptDest, const CVizoSize& sizeDest = CVizoSize(),
                   double opacity = 1., BOOL bLinearInterpolation = TRUE, const CVizoRect& rectSrc = CVizoRect()) override;
    void DrawText(const CString& strText, const CVizoRect& rect, const CVizoTextFormat& textFormat,
                  const CVizoBrush& foregroundBrush) override;
    CVizoSize GetTextSize(const CString& strText, const CVizoTextFormat& textFormat, double dblWidth = 0.,
                          BOOL bIgnoreTextRotation = FALSE) override;

    // ---- clipping and geometry ----
    void SetClipArea(const CVizoGeometry& geometry, int nFlags = ClipIntersect) override;
    void ReleaseClipArea() override;
    void SetLayer(const CVizoGeometry& geometry, double opacity = 1.0, const CVizoTransformMatrix& /*transform*/ = CVizoTransformMatrix()) override {}
    void SetOpacityMaskLayer(const CVizoGeometry& geometry, const CVizoBrush& brush,
                             const CVizoTransformMatrix& /*transform*/ = CVizoTransformMatrix()) override {}
    void ReleaseLayer() override {}
    void CombineGeometry(CVizoGeometry& geometryDest, const CVizoGeometry& geometrySrc1, const CVizoGeometry& geometrySrc2,
                         int nCombineMode) override;
    CVizoRect GetGeometryBoundingRect(const CVizoGeometry& geometry) override;

    // ---- resources ----
    LPVOID CreateGeometry(const CVizoGeometry& geometry) override;
    BOOL DestroyGeometry(const CVizoGeometry& geometry) override;
    LPVOID CreateTextFormat(const CVizoTextFormat& textFormat) override;
    BOOL DestroyTextFormat(const CVizoTextFormat& textFormat) override;
    LPVOID CreateBrush(const CVizoBrush& brush) override;
    BOOL DestroyBrush(const CVizoBrush& brush) override;
    BOOL UpdateBrushOpacity(const CVizoBrush& /*brush*/) override { return TRUE; }
    LPVOID CreateImage(const CVizoImage& image) override;
    BOOL DestroyImage(const CVizoImage& image) override;
    CVizoSize GetImageSize(const CVizoImage& image) override;
    BOOL CopyImage(const CVizoImage& imageSrc, CVizoImage& imageDest, const CVizoRect& rectSrc) override;
    HBITMAP ExportImageToBitmap(const CVizoImage& /*image*/) override { return nullptr; }
    LPVOID CreateStrokeStyle(const CVizoStrokeStyle& /*strokeStyle*/) override { return nullptr; }
    BOOL DestroyStrokeStyle(const CVizoStrokeStyle& /*strokeStyle*/) override { return FALSE; }

    void EnableAntialiasing(BOOL bEnable = TRUE) override { m_bAntialiasing = bEnable; }
    BOOL IsAntialiasingEnabled() const override { return m_bAntialiasing; }

    // ---- GDI specifics ----
    // The chart object switches it on while it draws; answers the value set.
    static BOOL EnableTransparency(BOOL bEnable = TRUE);
    static BOOL IsTransparencyEnabled();

    HPEN GetPen(const CVizoBrush& brush, const CVizoStrokeStyle* pStrokeStyle, double lineWidth);
    static int GetPenStyle(const CVizoStrokeStyle* pStrokeStyle);
    static UINT GetDrawTextFlags(const CVizoTextFormat& textFormat, const CString& strText);

    void FillRectWithBrush(const CRect& rect, const CVizoBrush& brush);
    BOOL FillRectTranslucent(const CRect& rect, const CVizoBrush& brush);
    void BuildGradientImage(const CVizoBrush& brush);
    // An 8-bpp bottom-up DIB section with a 256-entry table; `ppBits` gets its pixels.
    static HBITMAP CreatePaletteDIB(const CSize& size, BYTE** ppBits);
    static BOOL ResizeImage(CVizoToolBarImages& images, int nWidth, int nHeight, double dblScale);

    // The DC drawing goes to during a pass (the bound DC, the double buffer
    // or the off-screen bitmap); NULL outside a pass.
    CDC* GetTargetDC() const { return m_pTargetDC; }
    CDC* GetBoundDC() const { return m_pBoundDC; }
    BOOL IsDoubleBuffered() const { return m_bDoubleBuffering; }

private:
    // While the shadow mode is on, the outermost drawing call draws with the
    // shadow brush, moved by the shadow offset (a shifted viewport, so every
    // primitive inside it moves alike).
    class CShadowPass {
    public:
        CShadowPass(CVizoGraphicsManagerGDI& gm, const CVizoBrush* pBrush);
        ~CShadowPass();
        CShadowPass(const CShadowPass&) = delete;
        CShadowPass& operator=(const CShadowPass&) = delete;
        const CVizoBrush& Brush() const { return *m_pBrush; }

    private:
        CVizoGraphicsManagerGDI& m_gm;
        const CVizoBrush* m_pBrush;
        BOOL m_bShifted = FALSE;
        POINT m_ptOld{0, 0};
    };

    BOOL HasPass() const { return m_pDrawManager != nullptr && m_pTargetDC != nullptr; }
    // Follows the line-width rule: smoothed by the draw manager or drawn with a pen.
    BOOL UseAntialiasing(double lineWidth) const { return lineWidth <= 1.5 && m_bAntialiasing; }
    // The draw manager works in a buffer the size of the shape's box: a box
    // beyond any screen (hostile input) is drawn by GDI instead.
    static BOOL FitsDrawManager(double left, double top, double right, double bottom);
    void FillRectWithBrushImpl(const CRect& rect, CVizoBrush& brush);
    void FillBevelShape(BOOL bEllipse, const CVizoEllipse& ellipse, const CVizoRoundedRect& rrect, const CVizoBrush& brush);
    void FillClipped(const CVizoGeometry& clip, const CVizoRect& bounds, const CVizoBrush& brush);
    CRect GradientRect(const CRect& shapeRect) const;
    void FreeOffScreen();

    CDC* m_pBoundDC = nullptr;
    CDC* m_pTargetDC = nullptr;
    std::unique_ptr<CVizoMemDC> m_pMemDC;
    std::unique_ptr<CVizoDrawManager> m_pDrawManager;
    BOOL m_bDoubleBuffering = FALSE;
    HBITMAP m_hOffScreenBitmap = nullptr;
    HGDIOBJ m_hPrevBitmap = nullptr;
    std::unique_ptr<CDC> m_pOffScreenDC;
    BOOL m_bOffScreen = FALSE;
    BOOL m_bAntialiasing = TRUE;
    BOOL m_bAxisLines = TRUE;
    int m_nShadowDepth = 0;
};
