// Image strips: drawing passes, states, derived copies, masks and the
// transparent-colour blit.
#include <algorithm>

#include "VizoBitmapColorOps.h"
#include "VizoDrawManager.h"
#include "VizoScanliner.h"
#include "VizoToolBarImages.h"
#include "VizoToolBarImagesEnv.h"
#include "DC.h"
#include "WinUser.h"

using namespace vizo_images;

namespace {

// GDI expands a monochrome source through the target's text and background colours, so both of
// these codes need black text and a white background on the target. With those set, a mask bit is
// all zeros or all ones and the code picks either the brush or the untouched destination for each
// pixel.
constexpr DWORD kRopPaintWhereMaskBlack = 0x00B8074A; // brush where the source is black
constexpr DWORD kRopPaintWhereMaskWhite = 0x00E20746; // brush where the source is white


// A rectangle turned inside out counts as empty too. DrawEx depends on this, since clipping an
// image that lies outside its area leaves right below left.
bool IsEmptyRect(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

} // namespace

BOOL CVizoToolBarImages::Draw(CDC* pDC, int x, int y, int iImageIndex, BOOL bHilite, BOOL bDisabled, BOOL bIndeterminate, BOOL bShadow,
                              BOOL bInactive, BYTE alphaSrc, BOOL bIsIgnoreAlpha)
{
    return Draw(AfxGetSafeHdc(pDC), x, y, iImageIndex, bHilite, bDisabled, bIndeterminate, bShadow, bInactive, alphaSrc, bIsIgnoreAlpha);
}

BOOL CVizoToolBarImages::DrawEx(CDC* pDC, RECT rect, int iImageIndex, int horzAlign, int vertAlign, RECT rectSrc, BYTE alphaSrc,
                                BOOL bIsIgnoreAlpha)
{
    return DrawEx(AfxGetSafeHdc(pDC), rect, iImageIndex, horzAlign, vertAlign, rectSrc, alphaSrc, bIsIgnoreAlpha);
}

// Returns TRUE when vector drawing is switched off or the cell has no vector image: a picture
// skipped on purpose is not a failed draw.
BOOL CVizoToolBarImages::DrawVector(HDC hdc, const RECT& rect, int index, BOOL disabled, BYTE alpha)
{
    const VectorImagePtr& image = GetSVG(index);
    if (!image || !m_bSVGDraw)
        return TRUE;
    return image->DrawToDC(hdc, rect, disabled, alpha);
}

// Builds one recoloured copy of the whole strip, so image i sits at the same x in the copy as in
// the strip and Draw can swap bitmaps without changing offsets. The previous copy is deleted after
// the new one is complete; a failure leaves it in place.
BOOL CVizoToolBarImages::CreateDerivedImage(int nKind)
{
    if (!m_hbmImageWell || IsOnlySVG() || ScreenBitsPerPixel() <= 8)
        return FALSE;
    const bool alpha32 = m_nBitsPerPixel == 32 && GetAlphaBlendProc();
    // With per-pixel alpha there is no key colour, as the alpha itself tells shape from
    // background. Otherwise the list's key is used, or the button face when none was set.
    const COLORREF transparent = alpha32 ? kNoColor : (m_clrTransparent == kNoColor ? BtnFace() : m_clrTransparent);
    switch (nKind) {
    case 0: { // faded
        // Same depth rule as in PrepareDrawImage: one to four bits, or a list flagged as always
        // light. Keep the two in step, or a copy is built that the pass then declines to use.
        if (!ThemeFadeInactiveImages() || !((m_nBitsPerPixel >= 1 && m_nBitsPerPixel <= 4) || m_bAlwaysLight))
            return FALSE;
        HBITMAP copy = CopyTo32(m_hbmImageWell, kNoColor);
        if (!copy)
            return FALSE;
        HighlightBitmap(copy, m_nLightPercentage, transparent);
        if (m_hbmImageLight)
            ::DeleteObject(m_hbmImageLight);
        m_hbmImageLight = copy;
        return TRUE;
    }
    case 1: { // shadow
        HBITMAP copy = CopyTo32(m_hbmImageWell, kNoColor);
        CVizoScanliner scan;
        if (!copy || !scan.Attach(copy)) {
            if (copy)
                ::DeleteObject(copy);
            return FALSE;
        }
        const COLORREF shadow = ScreenBitsPerPixel() <= 8 ? BtnShadow() : CVizoDrawManager::ScaleColorPercent(ThemeDisabledImageBaseColor(), 67);
        for (BYTE* row = scan.Begin(); row; row = scan.Next())
            for (BYTE* p = row; p < row + scan.GetWidth() * 4; p += 4) {
                // The test is on the depth of the strip, not of the copy, which has 32 bits in
                // either case. Only a 32-bit strip has alpha worth reading; other depths are told
                // apart by the key colour.
                if (m_nBitsPerPixel == 32) {
                    const unsigned a = p[3];
                    if (a == 0)
                        continue;
                    // The copy is blended as premultiplied, so the shadow colour has to be scaled
                    // by each pixel's alpha, which stays as it was. A component of 160 at alpha
                    // 128 becomes 160 * 128 / 255 = 80; at 255 it is stored unscaled.
                    p[0] = static_cast<BYTE>(a < 255 ? GetBValue(shadow) * a / 255 : GetBValue(shadow));
                    p[1] = static_cast<BYTE>(a < 255 ? GetGValue(shadow) * a / 255 : GetGValue(shadow));
                    p[2] = static_cast<BYTE>(a < 255 ? GetRValue(shadow) * a / 255 : GetRValue(shadow));
                } else if (RGB(p[2], p[1], p[0]) != transparent) {
                    // Pixels of the key colour are left alone, so the final keyed transfer in Draw
                    // can still drop them.
                    p[0] = GetBValue(shadow);
                    p[1] = GetGValue(shadow);
                    p[2] = GetRValue(shadow);
                }
            }
        if (m_hbmImageShadow)
            ::DeleteObject(m_hbmImageShadow);
        m_hbmImageShadow = copy;
        return TRUE;
    }
    case 2: { // grey
        HBITMAP copy = CopyBitmap(m_hbmImageWell);
        if (!copy)
            return FALSE;
        VIZOGrayBitmap(copy, m_clrTransparent == kNoColor ? BtnFace() : m_clrTransparent, FALSE, ThemeFadedImageRatio());
        if (m_hbmImageGray)
            ::DeleteObject(m_hbmImageGray);
        m_hbmImageGray = copy;
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Opens a drawing pass: picks the strip or one of its copies, selects it into the class-wide image
// DC, and sets up the mask and the composing DC that Draw will use. After TRUE the caller must
// call EndDrawImage with the same state object, which holds the bitmaps to put back. Because the
// DCs are shared by all lists, passes that overlap have to end in reverse order.
BOOL CVizoToolBarImages::PrepareDrawImage(CVizoDrawState& ds, SIZE sizeImageDest, BOOL bFadeInactive)
{
    if (!m_hbmImageWell)
        return FALSE;
    // Shared lists outlive a clean-up of the class state; drawing brings it back.
    EnsureClassState();
    const bool givenSize = sizeImageDest.cx >= 1 && sizeImageDest.cy >= 1;
    // A list of vector images alone needs no selection, mask or composing DC. EndDrawImage leaves
    // early on the same test, so the list's contents must not change during a pass.
    if (IsOnlySVG()) {
        m_sizeImageDest = givenSize ? sizeImageDest : m_sizeImage;
        return TRUE;
    }
    // 2. derived copies on demand
    if (bFadeInactive && m_nBitsPerPixel < 32 && !m_hbmImageLight)
        CreateDerivedImage(0);
    // The results of these calls are not checked: the copies are optional, and the selection below
    // falls back to the strip when one is absent. A copy that was made is kept for later passes.
    if (ds.m_bUseGrayCopy && !m_hbmImageGray)
        CreateDerivedImage(2);
    if (!m_hbmImageShadow && ThemeShadowImages() && !IsHighContrastBlack() && !IsHighContrastWhite())
        CreateDerivedImage(1);
    // 3. fading needs a faded copy, and is for low-colour lists unless always asked for
    if (!m_hbmImageLight || (m_nBitsPerPixel > 4 && !m_bAlwaysLight) || m_nBitsPerPixel == 0)
        bFadeInactive = FALSE;
    // Draw reads this flag to know that active and disabled images must go back to the strip, and
    // that inactive 32-bit ones take the faded alpha.
    m_bFadeInactive = bFadeInactive;
    // 4. one selection for the whole pass
    HBITMAP selected = m_hbmImageWell;
    // Grey wins over faded when both are asked for. A 32-bit list stays on the strip for fading,
    // because Draw fades it through the constant alpha instead.
    if (ds.m_bUseGrayCopy && m_hbmImageGray)
        selected = m_hbmImageGray;
    else if (m_bFadeInactive && m_nBitsPerPixel < 32)
        selected = m_hbmImageLight;
    ds.m_hbmOldGlyphs = ::SelectObject(s_hdcImage, selected);
    // 5. the monochrome mask
    if (m_bCreateMonoDC) {
        // Two pixels larger each way than an image, so 16 x 15 gives 18 x 17. CreateMask can grow
        // the shape one pixel right and down, and Draw copies w + 2 by h + 2 from here.
        ds.m_hbmMono = ::CreateBitmap(m_sizeImage.cx + 2, m_sizeImage.cy + 2, 1, 1, nullptr);
        ds.m_hbmMonoOld = ds.m_hbmMono ? ::SelectObject(s_hdcMask, ds.m_hbmMono) : nullptr;
        if (!ds.m_hbmMono) {
            ::SelectObject(s_hdcImage, ds.m_hbmOldGlyphs);
            // The selection is undone here because a caller that gets FALSE does not end the pass.
            ds.m_hbmOldGlyphs = nullptr;
            return FALSE;
        }
    }
    // 6. destination size and the composing DC
    m_sizeImageDest = givenSize ? sizeImageDest : m_sizeImage;
    m_clrPassTransparent = m_nBitsPerPixel == 32 && GetAlphaBlendProc() ? kNoColor : m_clrTransparent;
    m_bStretch = m_sizeImageDest.cx != m_sizeImage.cx || m_sizeImageDest.cy != m_sizeImage.cy;
    // Images drawn at their own size without a key colour go straight to the caller's DC. Draw
    // takes a null m_hdcMem as the sign for that.
    if (!m_bStretch && m_clrPassTransparent == kNoColor)
        return TRUE;
    m_hdcMem = ::CreateCompatibleDC(nullptr);
    // The negative height makes a top-down bitmap. It has the size of the source image, not of the
    // destination; scaling happens in the last transfer.
    m_bmpMem = VIZOCreateDib(m_sizeImage.cx + 2, -(m_sizeImage.cy + 2), 32, nullptr);
    if (m_hdcMem && m_bmpMem)
        m_pBmpOriginal = ::SelectObject(m_hdcMem, m_bmpMem);
    return TRUE;
}

// Closes the pass and returns the object to its idle state. Bitmaps are selected out before they
// are deleted, since GDI does not delete a bitmap still selected into a DC. The handles are
// cleared as they are released, so a second call finds nothing to free.
void CVizoToolBarImages::EndDrawImage(CVizoDrawState& ds)
{
    m_sizeImageDest = {0, 0};
    // The last drawn rectangle is wiped here, so GetLastDrawnRect has to be read before the pass
    // ends.
    m_rectLastDraw = m_rectSubImage = {0, 0, 0, 0};
    if (IsOnlySVG())
        return;
    if (ds.m_hbmMono) {
        ::SelectObject(s_hdcMask, ds.m_hbmMonoOld);
        ::DeleteObject(ds.m_hbmMono);
        ds.m_hbmMono = nullptr;
        ds.m_hbmMonoOld = nullptr;
    }
    if (ds.m_hbmOldGlyphs) {
        ::SelectObject(s_hdcImage, ds.m_hbmOldGlyphs);
        ds.m_hbmOldGlyphs = nullptr;
    }
    if (m_hdcMem) {
        if (m_pBmpOriginal)
            ::SelectObject(m_hdcMem, m_pBmpOriginal);
        ::DeleteDC(m_hdcMem);
    }
    if (m_bmpMem)
        ::DeleteObject(m_bmpMem);
    m_hdcMem = nullptr;
    m_bmpMem = nullptr;
    m_pBmpOriginal = nullptr;
    m_bStretch = FALSE;
    m_bFadeInactive = FALSE;
}

// Leaves the image's shape black on white in the mask DC, which must hold the bitmap made by
// PrepareDrawImage. A colour to monochrome blit turns pixels equal to the source's background
// colour white and the rest black, so setting that colour is what chooses the background.
void CVizoToolBarImages::CreateMask(int iImage, BOOL bHilite, BOOL bHiliteShadow)
{
    const int w = m_sizeImage.cx, h = m_sizeImage.cy;
    ::PatBlt(s_hdcMask, 0, 0, w + 2, h + 2, WHITENESS);
    const bool alpha32 = m_nBitsPerPixel == 32 && GetAlphaBlendProc();
    const COLORREF background = m_clrTransparent == kNoColor || alpha32 ? BtnFace() : m_clrTransparent;
    HDC source = s_hdcImage;
    int sourceX = iImage * w;
    HDC work = nullptr;
    HBITMAP workBitmap = nullptr;
    HGDIOBJ workOld = nullptr;
    if (m_nBitsPerPixel == 32) {
        // A 32-bit image's shape is its alpha: clear pixels take the mask's background colour.
        void* bits = nullptr;
        workBitmap = VIZOCreateDib(w, -h, 32, &bits);
        work = workBitmap ? ::CreateCompatibleDC(nullptr) : nullptr;
        if (work) {
            workOld = ::SelectObject(work, workBitmap);
            ::BitBlt(work, 0, 0, w, h, s_hdcImage, sourceX, 0, SRCCOPY);
            BYTE* p = static_cast<BYTE*>(bits);
            for (int i = 0; i < w * h; ++i, p += 4)
                if (p[3] == 0) {
                    p[0] = GetBValue(background);
                    p[1] = GetGValue(background);
                    p[2] = GetRValue(background);
                }
            // The work bitmap holds a single image, so the source offset falls to 0. If it could
            // not be made, the mask is taken from the strip by colour alone.
            source = work;
            sourceX = 0;
        }
    }
    // The source may be the shared image DC, so its background colour is put back after the blits.
    const COLORREF oldBk = ::SetBkColor(source, background);
    ::BitBlt(s_hdcMask, 0, 0, w, h, source, sourceX, 0, SRCCOPY);
    // A second blit, combined by OR, also turns highlight-coloured pixels white, which removes
    // them from the silhouette.
    if (bHilite) {
        ::SetBkColor(source, BtnHighlight());
        ::BitBlt(s_hdcMask, 0, 0, w, h, source, sourceX, 0, SRCPAINT);
    }
    ::SetBkColor(source, oldBk);
    if (work) {
        ::SelectObject(work, workOld);
        ::DeleteDC(work);
    }
    if (workBitmap)
        ::DeleteObject(workBitmap);
    // ANDs the mask with itself moved by one pixel, so black spreads right and down: a black pixel
    // at (3, 3) also blackens (4, 4). This covers the embossed edge that Draw puts at the same
    // offset.
    if (bHiliteShadow)
        ::BitBlt(s_hdcMask, 1, 1, w + 1, h + 1, s_hdcMask, 0, 0, SRCAND);
}

// Draws one image in the given state, either straight to the caller's DC or into the composing DC
// followed by a keyed transfer. Bitmap images need an open pass, as the pixels come from whatever
// it selected. The picture comes from the shadow copy, from a blend or plain copy, or from
// silhouettes cut with the mask. States skipped on purpose return TRUE.
BOOL CVizoToolBarImages::Draw(HDC hdc, int x, int y, int iImageIndex, BOOL bHilite, BOOL bDisabled, BOOL bIndeterminate, BOOL bShadow,
                              BOOL bInactive, BYTE alphaSrc, BOOL bIsIgnoreAlpha)
{
    // 1.
    if (iImageIndex < 0 || iImageIndex >= m_iCount || !hdc)
        return FALSE;
    if (bShadow && ScreenBitsPerPixel() <= 8)
        return TRUE;
    // 2.
    const SIZE dest = m_sizeImageDest.cx > 0 && m_sizeImageDest.cy > 0 ? m_sizeImageDest : m_sizeImage;
    m_rectLastDraw = {x, y, x + dest.cx, y + dest.cy};
    if (m_bStretch)
        bHilite = bIndeterminate = FALSE;
    // 3.
    if (IsSVGImage(iImageIndex)) {
        // The vector path ends here: a shadow draws nothing, and a disabled image is drawn at
        // alpha 100 of 255.
        if (!bShadow)
            DrawVector(hdc, m_rectLastDraw, iImageIndex, bDisabled, bDisabled ? 100 : 255);
        return TRUE;
    }
    ALPHABLEND_PROC alphaBlend = GetAlphaBlendProc();
    // 4. states other than inactive draw from the strip, not the faded copy
    HGDIOBJ restoreSelection = nullptr;
    // Disabled beats inactive. The faded copy is selected again before returning, so the next
    // image of the pass starts from the same selection.
    if ((!bInactive || bDisabled) && m_bFadeInactive && m_nBitsPerPixel < 32)
        restoreSelection = ::SelectObject(s_hdcImage, m_hbmImageWell);
    // 5.
    const BOOL stretchSaved = m_bStretch;
    // The blend function scales by itself, so a 32-bit image needs no composing step. The flag
    // belongs to the whole pass and is restored at the end.
    if (m_nBitsPerPixel == 32 && alphaBlend)
        m_bStretch = FALSE;
    // 6.
    const COLORREF clrTransparent = (m_nBitsPerPixel == 32 || s_bIsDrawOnGlass) && alphaBlend ? kNoColor : m_clrTransparent;
    const bool toMem = (m_bStretch || clrTransparent != kNoColor) && m_hdcMem;
    HDC target = toMem ? m_hdcMem : hdc;
    const int tx = toMem ? 0 : x, ty = toMem ? 0 : y;
    const int w = m_sizeImage.cx, h = m_sizeImage.cy;
    const bool sub = !IsEmptyRect(m_rectSubImage);
    // DrawEx narrows the source through m_rectSubImage; when that is empty the full cell is used.
    // With 16-pixel images, index 3 and a left edge of 4, the source starts at 3 * 16 + 4 = 52.
    const int sx = iImageIndex * w + (sub ? m_rectSubImage.left : 0);
    const int sy = sub ? m_rectSubImage.top : 0;
    const int sw = sub ? m_rectSubImage.right - m_rectSubImage.left : w;
    const int sh = sub ? m_rectSubImage.bottom - m_rectSubImage.top : h;
    // 7.
    if (toMem) {
        // The composing area starts out filled with the colour that the final transfer treats as
        // transparent, so pixels that nothing draws on do not reach the destination.
        RECT area = {0, 0, w, h};
        if (clrTransparent == kNoColor || clrTransparent == BtnFace()) {
            ::FillRect(m_hdcMem, &area, BtnFaceBrush());
        } else {
            HBRUSH brush = ::CreateSolidBrush(clrTransparent);
            ::FillRect(m_hdcMem, &area, brush);
            ::DeleteObject(brush);
        }
    }
    // 8.
    const bool disabledHighColor = bDisabled && m_nBitsPerPixel >= 24;
    if (disabledHighColor)
        bDisabled = FALSE;
    BOOL ok = TRUE;
    bool blended = false;
    // 10. a shadow draws its shadow copy, whatever the other flags
    const bool shadowCopy = bShadow && m_hbmImageShadow;
    if (shadowCopy) {
        HGDIOBJ old = ::SelectObject(s_hdcImage, m_hbmImageShadow);
        if (m_nBitsPerPixel == 32) {
            if (alphaBlend) {
                BLENDFUNCTION bf = {AC_SRC_OVER, 0, alphaSrc, static_cast<BYTE>(bIsIgnoreAlpha ? 0 : AC_SRC_ALPHA)};
                alphaBlend(target, tx, ty, sw, sh, s_hdcImage, sx, sy, sw, sh, bf);
            }
        } else {
            ::BitBlt(target, tx, ty, sw, sh, s_hdcImage, sx, sy, SRCCOPY);
        }
        ::SelectObject(s_hdcImage, old);
    }
    // 9. the normal path
    if (!shadowCopy && !bHilite && !bDisabled && !bShadow) {
        if ((m_nBitsPerPixel == 32 || s_bIsDrawOnGlass) && alphaBlend) {
            BLENDFUNCTION bf = {AC_SRC_OVER, 0, alphaSrc, static_cast<BYTE>(bIsIgnoreAlpha ? 0 : AC_SRC_ALPHA)};
            // Both states replace the caller's alphaSrc. When both apply, the faded value of 150
            // is set last and stands.
            if (disabledHighColor)
                bf.SourceConstantAlpha = nDisabledImageAlpha;
            if (bInactive && m_bFadeInactive)
                bf.SourceConstantAlpha = nFadedImageAlpha;
            const int dw = toMem ? sw : (m_bStretch ? dest.cx : (sub ? dest.cx : sw));
            const int dh = toMem ? sh : (m_bStretch ? dest.cy : (sub ? dest.cy : sh));
            if (m_nBitsPerPixel == 32) {
                const int dwBlend = m_nBitsPerPixel == 32 && !toMem ? dest.cx : dw;
                const int dhBlend = m_nBitsPerPixel == 32 && !toMem ? dest.cy : dh;
                blended = alphaBlend(target, tx, ty, dwBlend, dhBlend, s_hdcImage, sx, sy, sw, sh, bf);
                if (!blended) {
                    // AlphaBlend fails when the source rectangle reaches past the bitmap, so the
                    // retry trims the height to the rows that exist. For a cell height of 16 on a
                    // strip of 15 rows with sy = 0, it asks for min(16, 15 - 0) = 15.
                    BITMAP bm = {};
                    ::GetObjectW(m_hbmImageWell, sizeof bm, &bm);
                    blended = alphaBlend(target, tx, ty, dwBlend, dhBlend, s_hdcImage, sx, sy, sw, std::min(sh, std::abs(static_cast<int>(bm.bmHeight)) - sy), bf);
                }
            } else {
                // On glass a low-colour image blends from a 32-bit copy whose
                // transparent pixels are cleared.
                void* bits = nullptr;
                HBITMAP temp = VIZOCreateDib(sw, -sh, 32, &bits);
                if (!temp) {
                    // This also holds back the plain copy below, which would put the key-coloured
                    // background on the glass.
                    ok = FALSE;
                } else {
                    HDC tdc = ::CreateCompatibleDC(nullptr);
                    HGDIOBJ old = ::SelectObject(tdc, temp);
                    ::BitBlt(tdc, 0, 0, sw, sh, s_hdcImage, sx, sy, SRCCOPY);
                    BYTE* p = static_cast<BYTE*>(bits);
                    for (int i = 0; i < sw * sh; ++i, p += 4) {
                        // Key pixels are cleared in all four bytes because premultiplied colour
                        // must be zero where alpha is zero. The others need alpha 255 set by hand,
                        // as a low-colour source carries none.
                        if (m_clrTransparent != kNoColor && RGB(p[2], p[1], p[0]) == m_clrTransparent)
                            p[0] = p[1] = p[2] = p[3] = 0;
                        else
                            p[3] = 255;
                    }
                    blended = alphaBlend(target, tx, ty, dw, dh, tdc, 0, 0, sw, sh, bf);
                    ::SelectObject(tdc, old);
                    ::DeleteDC(tdc);
                    ::DeleteObject(temp);
                }
            }
        }
        // Reached without a blend function, for low-colour lists off glass, or after a failed
        // blend. A disabled high-colour image is then greyed where it was just copied.
        if (!blended && ok) {
            ::BitBlt(target, tx, ty, sw, sh, s_hdcImage, sx, sy, SRCCOPY);
            if (disabledHighColor)
                GrayRect(target, {tx, ty, tx + sw + 2, ty + sh + 2}, -1, clrTransparent == kNoColor ? BtnFace() : clrTransparent,
                         ThemeImageHighlightColor());
        }
    }
    // 11. silhouettes through the mask; a blended image is done (an indeterminate
    // low-colour image gets them over its copy)
    if (!shadowCopy && !blended) {
        if (bDisabled || bIndeterminate || bShadow) {
            CreateMask(iImageIndex, TRUE, FALSE);
            // Black text keeps the silhouette the brush's own colour whatever is under
            // it (a shadow-coloured text would mix with a transparent-colour fill).
            const COLORREF oldText = ::SetTextColor(target, RGB(0, 0, 0));
            const COLORREF oldBk = ::SetBkColor(target, RGB(255, 255, 255));
            // The highlight silhouette goes down first, one pixel right and down. The shadow
            // silhouette then covers it except along that edge, which gives the embossed look.
            if (bDisabled && ThemeEmbossDisabledImages()) {
                HGDIOBJ oldBrush = ::SelectObject(target, BtnHighlightBrush());
                ::BitBlt(target, tx + 1, ty + 1, w + 2, h + 2, s_hdcMask, 0, 0, kRopPaintWhereMaskBlack);
                ::SelectObject(target, oldBrush);
            }
            // A brush is created just for a shadow colour that differs from the system's, and
            // deleted after use; the shared button shadow brush must not be deleted.
            HBRUSH shadowBrush = bShadow && GetShadowColor() != BtnShadow() ? ::CreateSolidBrush(m_clrImageShadow) : nullptr;
            HGDIOBJ oldBrush = ::SelectObject(target, shadowBrush ? shadowBrush : BtnShadowBrush());
            ::BitBlt(target, tx, ty, w + 2, h + 2, s_hdcMask, 0, 0, kRopPaintWhereMaskBlack);
            ::SelectObject(target, oldBrush);
            if (shadowBrush)
                ::DeleteObject(shadowBrush);
            ::SetTextColor(target, oldText);
            ::SetBkColor(target, oldBk);
        }
        if (bHilite || bIndeterminate) {
            HGDIOBJ oldBrush = ::SelectObject(target, LightBrush());
            // Builds the mask anew, so it has to follow the silhouette blits above. The light
            // brush fills the white part, around the shape. For a disabled image the shape is
            // grown by one pixel, so the fill does not paint over the embossed edge.
            CreateMask(iImageIndex, !bIndeterminate, bDisabled);
            const COLORREF oldText = ::SetTextColor(target, RGB(0, 0, 0));
            const COLORREF oldBk = ::SetBkColor(target, RGB(255, 255, 255));
            ::BitBlt(target, tx, ty, w, h, s_hdcMask, 0, 0, kRopPaintWhereMaskWhite);
            ::SetTextColor(target, oldText);
            ::SetBkColor(target, oldBk);
            ::SelectObject(target, oldBrush);
        }
    }
    // 12. the final transfer from the composing DC
    if (toMem) {
        // Has to be the colour the composing area was filled with in step 7.
        const COLORREF key = clrTransparent == kNoColor ? BtnFace() : clrTransparent;
        if (m_bStretch)
            TransparentDraw(hdc, x, y, sw, sh, m_hdcMem, 0, 0, key, dest.cx, dest.cy);
        else
            TransparentDraw(hdc, x, y, sw, sh, m_hdcMem, 0, 0, key);
    }
    if (restoreSelection)
        ::SelectObject(s_hdcImage, restoreSelection);
    m_bStretch = stretchSaved;
    return ok;
}

// Draws an image, or a part of it, aligned in a rectangle. Alignments 0 to 2 keep the source's
// size and trim what does not fit, while stretching scales it to the rectangle. It tries the
// quickest route first: vector, then a direct blit from the strip, then Draw within a pass of its
// own.
BOOL CVizoToolBarImages::DrawEx(HDC hdc, RECT rect, int iImageIndex, int horzAlign, int vertAlign, RECT rectSrc, BYTE alphaSrc,
                                BOOL bIsIgnoreAlpha)
{
    // 1.
    if (iImageIndex < 0 || iImageIndex >= m_iCount || !hdc || !m_hbmImageWell)
        return FALSE;
    // An empty source rectangle, the default, stands for the whole cell.
    if (IsEmptyRect(rectSrc))
        rectSrc = {0, 0, m_sizeImage.cx, m_sizeImage.cy};
    // 2. alignment, cutting the source to what fits
    const int sw = rectSrc.right - rectSrc.left, sh = rectSrc.bottom - rectSrc.top;
    RECT dest = rect;
    const bool alignH = horzAlign >= 0 && horzAlign <= 2, alignV = vertAlign >= 0 && vertAlign <= 2;
    if (horzAlign == 0)
        dest.right = dest.left + sw;
    else if (horzAlign == 1) {
        // A 16-pixel source centred in 0..10 starts at (0 + 10 - 16) / 2 = -3 and ends at 13; the
        // trimming below deals with the overhang.
        dest.left = (rect.left + rect.right - sw) / 2;
        dest.right = dest.left + sw;
    } else if (horzAlign == 2)
        dest.left = dest.right - sw;
    if (vertAlign == 0)
        dest.bottom = dest.top + sh;
    else if (vertAlign == 1) {
        dest.top = (rect.top + rect.bottom - sh) / 2;
        dest.bottom = dest.top + sh;
    } else if (vertAlign == 2)
        dest.top = dest.bottom - sh;
    // Cuts the destination to the rectangle and moves the source by the same amount, so the scale
    // stays 1:1. In the centred example -3..13 becomes 0..10 and the source becomes 3..13, its
    // middle ten columns. Stretching skips this and keeps the full source.
    if (alignH) {
        const int left = std::max(dest.left, rect.left), right = std::min(dest.right, rect.right);
        rectSrc.left += left - dest.left;
        rectSrc.right = rectSrc.left + (right - left);
        dest.left = left;
        dest.right = right;
    }
    if (alignV) {
        const int top = std::max(dest.top, rect.top), bottom = std::min(dest.bottom, rect.bottom);
        rectSrc.top += top - dest.top;
        rectSrc.bottom = rectSrc.top + (bottom - top);
        dest.top = top;
        dest.bottom = bottom;
    }
    if (IsEmptyRect(dest) || IsEmptyRect(rectSrc))
        return FALSE;
    // Set before the vector branch so that both kinds of image report their area. For a vector
    // image, an alphaSrc below 129 is passed on as the disabled state.
    m_rectLastDraw = dest;
    // 3.
    if (IsSVGImage(iImageIndex))
        return DrawVector(hdc, dest, iImageIndex, alphaSrc < 129, alphaSrc), TRUE;
    // 4. straight from the strip
    ALPHABLEND_PROC alphaBlend = GetAlphaBlendProc();
    const int w = dest.right - dest.left, h = dest.bottom - dest.top;
    const int sx = iImageIndex * m_sizeImage.cx + rectSrc.left;
    const int srcW = rectSrc.right - rectSrc.left, srcH = rectSrc.bottom - rectSrc.top;
    // The strip is selected explicitly, since the shared DC may hold a faded or grey copy at this
    // point.
    HGDIOBJ old = ::SelectObject(s_hdcImage, m_hbmImageWell);
    BOOL done = FALSE;
    // An opaque low-colour image with a key colour matches neither branch and goes on to the pass
    // below, which can leave out the key pixels. Per-pixel alpha is requested for 32-bit strips
    // alone, as other depths store none.
    if (alphaBlend && ((alphaSrc == 255 && m_nBitsPerPixel == 32) || alphaSrc < 255)) {
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, alphaSrc, static_cast<BYTE>(m_nBitsPerPixel == 32 && !bIsIgnoreAlpha ? AC_SRC_ALPHA : 0)};
        done = alphaBlend(hdc, dest.left, dest.top, w, h, s_hdcImage, sx, rectSrc.top, srcW, srcH, bf);
    } else if (m_clrTransparent == kNoColor) {
        done = ::StretchBlt(hdc, dest.left, dest.top, w, h, s_hdcImage, sx, rectSrc.top, srcW, srcH, SRCCOPY);
    }
    ::SelectObject(s_hdcImage, old);
    if (done)
        return TRUE;
    // 5. a pass of its own
    const BOOL createMono = m_bCreateMonoDC;
    // Draw is called below with no state that needs a mask, so the pass is spared making one. The
    // caller's setting is put back afterwards.
    m_bCreateMonoDC = FALSE;
    CVizoDrawState ds;
    BOOL ok = FALSE;
    if (PrepareDrawImage(ds, {w, h})) {
        // Set after the pass is open and cleared before it ends, so that it limits this one Draw
        // call to the trimmed source.
        m_rectSubImage = rectSrc;
        ok = Draw(hdc, dest.left, dest.top, iImageIndex, FALSE, FALSE, FALSE, FALSE, FALSE, alphaSrc, bIsIgnoreAlpha);
        m_rectSubImage = {0, 0, 0, 0};
        EndDrawImage(ds);
    }
    m_bCreateMonoDC = createMono;
    return ok;
}

// Copies an area while leaving the destination untouched where the source has the key colour,
// scaled when a destination size is given.
void CVizoToolBarImages::TransparentDraw(HDC hdcDest, int x, int y, int nWidth, int nHeight, HDC hdcSrc, int xSrc, int ySrc,
                                         COLORREF colorTransparent, int nWidthDest, int nHeightDest)
{
    const int dw = nWidthDest == -1 ? nWidth : nWidthDest;
    const int dh = nHeightDest == -1 ? nHeight : nHeightDest;
    TRANSPARENTBLT_PROC transparentBlt = GetTransparentBltProc();
    // The system function is passed over in right-to-left mode. If it is absent or fails, the mask
    // method does the work.
    if (transparentBlt && !s_bIsRTL && transparentBlt(hdcDest, x, y, dw, dh, hdcSrc, xSrc, ySrc, nWidth, nHeight, colorTransparent))
        return;
    // The mask method.
    HDC image = ::CreateCompatibleDC(hdcDest);
    HDC mask = ::CreateCompatibleDC(hdcDest);
    HBITMAP imageBitmap = VIZOCreateDib(dw, -dh, 32, nullptr);
    HBITMAP maskBitmap = ::CreateBitmap(dw, dh, 1, 1, nullptr);
    // For a key pixel the mask is 1 and the image 0, so (dest AND 1) OR 0 keeps the destination.
    // For another pixel the mask is 0, so (dest AND 0) OR colour gives the image's colour. If any
    // of the four objects could not be made, nothing is drawn and the clean-up still runs.
    if (image && mask && imageBitmap && maskBitmap) {
        HGDIOBJ oldImage = ::SelectObject(image, imageBitmap);
        HGDIOBJ oldMask = ::SelectObject(mask, maskBitmap);
        // Scaling comes before the mask is made, so the mask fits the scaled pixels exactly.
        if (dw == nWidth && dh == nHeight)
            ::BitBlt(image, 0, 0, dw, dh, hdcSrc, xSrc, ySrc, SRCCOPY);
        else
            ::StretchBlt(image, 0, 0, dw, dh, hdcSrc, xSrc, ySrc, nWidth, nHeight, SRCCOPY);
        ::SetBkColor(image, colorTransparent);
        ::BitBlt(mask, 0, 0, dw, dh, image, 0, 0, SRCCOPY); // transparent pixels white
        ::SetTextColor(image, RGB(255, 255, 255));
        ::SetBkColor(image, RGB(0, 0, 0));
        ::BitBlt(image, 0, 0, dw, dh, mask, 0, 0, SRCAND); // black them out in the image
        // The colours are the reverse of those used on the image DC just before: there the mask
        // had to black out the key pixels, here it has to black out the shape. They belong to the
        // caller's DC and are restored.
        const COLORREF oldText = ::SetTextColor(hdcDest, RGB(0, 0, 0));
        const COLORREF oldBk = ::SetBkColor(hdcDest, RGB(255, 255, 255));
        ::BitBlt(hdcDest, x, y, dw, dh, mask, 0, 0, SRCAND);
        ::BitBlt(hdcDest, x, y, dw, dh, image, 0, 0, SRCPAINT);
        ::SetTextColor(hdcDest, oldText);
        ::SetBkColor(hdcDest, oldBk);
        ::SelectObject(image, oldImage);
        ::SelectObject(mask, oldMask);
    }
    if (imageBitmap)
        ::DeleteObject(imageBitmap);
    if (maskBitmap)
        ::DeleteObject(maskBitmap);
    if (image)
        ::DeleteDC(image);
    if (mask)
        ::DeleteDC(mask);
}

// Uses the same light brush that Draw lays around highlighted and indeterminate images, so the two
// backgrounds match.
void CVizoToolBarImages::FillDitheredRect(HDC hdc, const RECT& rect)
{
    ::FillRect(hdc, &rect, LightBrush());
}
