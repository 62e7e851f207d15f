// Nine-grid skins: a control part drawn from one bitmap, corners at their own
// size, sides stretched along one direction, the interior in both. Several
// states of a part are stacked vertically in one bitmap (or sit in separate
// cells). CVizoShadowRenderer is the same drawer fed with a generated soft
// shadow.
#pragma once

#include "AfxWin.h"
#include "Resources.h"
#include "VizoToolBarImages.h"

#include <vector>

class CVizoControlRendererParams {
public:
    CVizoControlRendererParams() = default;
    CVizoControlRendererParams(UINT uiBmpResID, const CRect& rtImage, const CRect& rtCorners,
                               const CRect& rtSides = CRect(), const CRect& rtInner = CRect());
    // A resource "name" whose value fits 16 bits is an id.
    CVizoControlRendererParams(LPCTSTR lpszBmpResID, const CRect& rtImage, const CRect& rtCorners,
                               const CRect& rtSides = CRect(), const CRect& rtInner = CRect());
    CVizoControlRendererParams(HBITMAP hBitmap, COLORREF clrTransparent, const CRect& rtImage, const CRect& rtCorners,
                               const CRect& rtSides = CRect(), const CRect& rtInner = CRect(),
                               BOOL bPreMultiplyCheck = TRUE);

    LPCTSTR GetResourceID() const
    {
        return m_strBmpResID.IsEmpty() ? MAKEINTRESOURCEW(static_cast<ULONG_PTR>(m_uiBmpResID)) : m_strBmpResID.GetString();
    }
    // Colours of 0xFF000000 (and -1) count as not set.
    static BOOL IsColorSet(COLORREF c) { return c != 0xFF000000u && c != static_cast<COLORREF>(-1); }

    UINT m_uiBmpResID = 0;
    CString m_strBmpResID;
    HBITMAP m_hBitmap = nullptr;
    CRect m_rectImage;
    CRect m_rectCorners;  // margins: left, top, right, bottom
    CRect m_rectSides;    // margins; empty means the corners
    CRect m_rectInter;    // relative to the image; empty means the image less the corners
    COLORREF m_clrTransparent = 0xFF000000u;
    BOOL m_bPreMultiplyCheck = TRUE;
    BOOL m_bMapTo3DColors = FALSE;
    COLORREF m_clrBase = static_cast<COLORREF>(-1);
    COLORREF m_clrTarget = static_cast<COLORREF>(-1);
};

class CVizoControlRenderer : public CObject {
    DECLARE_DYNCREATE(CVizoControlRenderer)
public:
    CVizoControlRenderer();
    ~CVizoControlRenderer() override;
    CVizoControlRenderer(const CVizoControlRenderer&) = delete;
    CVizoControlRenderer& operator=(const CVizoControlRenderer&) = delete;

    // TRUE also when the parameters name no image (nothing is loaded).
    virtual BOOL Create(const CVizoControlRendererParams& params, BOOL bFlipvert = FALSE);
    virtual void Draw(CDC* pDC, CRect rect, UINT index = 0, BYTE alphaSrc = 255);
    virtual void DrawFrame(CDC* pDC, CRect rect, UINT index = 0, BYTE alphaSrc = 255);
    virtual void FillInteriorAligned(CDC* pDC, CRect rect, int horzAlign, int vertAlign, UINT index = 0,
                                     BYTE alphaSrc = 255);
    virtual void FillInterior(CDC* pDC, CRect rect, UINT index = 0, BYTE alphaSrc = 255);
    virtual void OnSysColorChange();
    virtual BOOL Mirror();
    virtual BOOL Rotate(BOOL bClockWise);
    virtual void CleanUp();
    virtual BOOL CopyTo(CVizoControlRenderer& renderer);

    // For whoever rewrites renderer images in place through their bitmaps:
    // every renderer's composed parts go before its next draw.
    static void OnImagesRewritten() { ++s_nComposedGeneration; }

    // Resamples the images by `dblScale` (> 1); corners and sides keep their values.
    BOOL Scale(double dblScale);

    const CVizoControlRendererParams& GetParams() const { return m_Params; }
    // Whoever takes the images may change them: the composed parts go.
    CVizoToolBarImages& GetImages()
    {
        ReleaseComposed();
        return m_Bitmap;
    }
    BOOL IsMirror() const { return m_bMirror; }
    BOOL IsScaled() const { return m_bIsScaled; }
    BOOL IsValid() const { return m_Bitmap.GetCount() > 0; }
    // Which sides DrawFrame draws: 1 left, 2 right, 4 top, 8 bottom.
    UINT GetDrawSides() const { return m_nDrawSides; }
    void SetDrawSides(UINT nSides) { m_nDrawSides = nSides; }

protected:
    // Source rectangle of the part for a state, and the list index to draw.
    CRect ImageRectFor(UINT& index) const;
    // Draws sides and corners with the mask given (1 left, 2 right, 4 top, 8 bottom);
    // `swapSides` draws the right-hand pieces at the left and the reverse.
    void DrawFramePieces(CDC* pDC, const CRect& rect, UINT index, BYTE alphaSrc, BOOL swapSides);
    // The whole part, pieces composed once at this size and kept, laid over
    // the DC in one blend; FALSE when this part cannot be drawn that way.
    BOOL DrawComposed(CDC* pDC, const CRect& rect, UINT index, BYTE alphaSrc);
    void ReleaseComposed();

    // A part composed at one size, kept so that drawing it again is one blend.
    struct Composed {
        UINT index;
        int width, height;
        HBITMAP bitmap;
    };
    std::vector<Composed> m_Composed;
    size_t m_nNextComposed = 0;
    unsigned m_nComposedGeneration = 0;
    static inline unsigned s_nComposedGeneration = 0;

    CVizoToolBarImages m_Bitmap;
    CVizoControlRendererParams m_Params;
    BOOL m_bMirror = FALSE;
    BOOL m_bIsScaled = FALSE;
    UINT m_nDrawSides = 15;
};

class CVizoShadowRenderer : public CVizoControlRenderer {
    DECLARE_DYNCREATE(CVizoShadowRenderer)
public:
    CVizoShadowRenderer();

    BOOL Create(const CVizoControlRendererParams& params, BOOL bFlipvert = FALSE) override;
    // The toolkit calls it with sharpness 1.0 and darkness 0.25.
    virtual BOOL Create(int nDepth, COLORREF clrBase, int iMinBrightness = 0, int iMaxBrightness = 100,
                        BOOL bCanMirror = TRUE, double dSharpness = 1.0, double dDarkness = 0.25);
    void Draw(CDC* pDC, CRect rect, UINT index = 0, BYTE alphaSrc = 255) override;
    void DrawFrame(CDC* pDC, CRect rect, UINT index = 0, BYTE alphaSrc = 255) override;
    void OnSysColorChange() override {}
    BOOL CopyTo(CVizoControlRenderer& renderer) override;

    int GetDepth() const { return m_nDepth; }

protected:
    int m_nDepth = 0;
    COLORREF m_clrBase = 0;
    int m_iMinBrightness = 0;
    int m_iMaxBrightness = 100;
};
