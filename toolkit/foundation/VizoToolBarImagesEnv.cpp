/*
 * Answers the image strips' questions by reading the global record or the active visual manager
 * again on each call, so a changed colour or theme shows at the next question. The brushes handed
 * out stay owned here or by the record, and callers must not delete them. The pixel effects walk
 * bytes in blue, green, red, alpha order: copying and greying go through a 32-bit section,
 * highlighting edits the caller's bitmap itself.
 */
#include "VizoToolBarImagesEnv.h"

#include <algorithm>

#include "VizoBitmapColorOps.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoVisualManagerBase.h"
#include "VizoScanliner.h"
#include "WinUser.h"

namespace vizo_images {

COLORREF BtnFace()
{
    return VIZOGetGlobalDataNoText().m_clrBtnFace;
}
COLORREF BtnShadow()
{
    return VIZOGetGlobalDataNoText().m_clrBtnShadow;
}
COLORREF BtnHighlight()
{
    return VIZOGetGlobalDataNoText().m_clrBtnHilite;
}
COLORREF BtnText()
{
    return VIZOGetGlobalDataNoText().m_clrBtnText;
}
namespace {

// Solid brushes of the record's highlight and shadow colours, made once per
// colour: the window system's colour brushes can't be selected into a DC.
HBRUSH SolidBrush(int slot, COLORREF color)
{
    static HBRUSH brushes[2] = {};
    static COLORREF made[2] = {CLR_INVALID, CLR_INVALID};
    // Slot 0 holds the highlight brush and slot 1 the shadow brush. A new colour deletes the
    // slot's old handle, so fetch the brush for each use and don't leave it selected in a DC
    // across a colour change.
    if (!brushes[slot] || made[slot] != color) {
        if (brushes[slot])
            ::DeleteObject(brushes[slot]);
        brushes[slot] = ::CreateSolidBrush(color);
        made[slot] = color;
    }
    return brushes[slot];
}

} // namespace

HBRUSH BtnFaceBrush()
{
    return static_cast<HBRUSH>(VIZOGetGlobalDataNoText().m_brBtnFace.GetSafeHandle());
}
HBRUSH BtnHighlightBrush()
{
    return SolidBrush(0, BtnHighlight());
}
HBRUSH BtnShadowBrush()
{
    return SolidBrush(1, BtnShadow());
}

HBRUSH LightBrush()
{
    return static_cast<HBRUSH>(VIZOGetGlobalDataNoText().m_brLight.GetSafeHandle());
}

int ScreenBitsPerPixel()
{
    return VIZOGetGlobalDataNoText().m_nBitsPerPixel;
}
BOOL IsHighContrastBlack()
{
    return VIZOGetGlobalDataNoText().m_bIsBlackHighContrast;
}
BOOL IsHighContrastWhite()
{
    return VIZOGetGlobalDataNoText().m_bIsWhiteHighContrast;
}
BOOL LayeredWindowsUsable()
{
    return VIZOGetGlobalDataNoText().m_bIsOSAlphaBlendingSupport;
}

// The theme answers go through VIZOGetVisualManager, which makes a manager when none is active, so
// the first question may create one.
BOOL ThemeShadowImages()
{
    return VIZOGetVisualManager()->m_bShadowHighlightedImage;
}
BOOL ThemeEmbossDisabledImages()
{
    return VIZOGetVisualManager()->m_bEmbossDisabledImage;
}
BOOL ThemeFadeInactiveImages()
{
    return VIZOGetVisualManager()->m_bFadeInactiveImage;
}
COLORREF ThemeDisabledImageBaseColor()
{
    return VIZOGetVisualManager()->GetDisabledImageBaseColor();
}
double ThemeFadedImageRatio()
{
    return VIZOGetVisualManager()->GetFadedImageRatio();
}
COLORREF ThemeImageHighlightColor()
{
    return VIZOGetVisualManager()->GetImageHighlightColor();
}

HBITMAP CopyTo32(HBITMAP hbm, COLORREF transparent)
{
    BITMAP bm = {};
    if (!hbm || !::GetObjectW(hbm, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight == 0)
        return nullptr;
    const int w = bm.bmWidth, h = std::abs(bm.bmHeight);
    void* bits = nullptr;
    HBITMAP out = VIZOCreateDib(w, h, 32, &bits);
    if (!out)
        return nullptr;
    CVizoScanliner src, dst;
    dst.Attach(out);
    // A 32-bit source that attaches keeps its own alpha, and the transparent colour is not looked
    // at. One that does not attach is drawn in below like any other depth.
    if (bm.bmBitsPixel == 32 && src.Attach(hbm)) {
        for (int y = 0; y < h; ++y)
            std::copy_n(src.Row(y), w * 4, dst.Row(y));
        return out;
    }
    HDC s = ::CreateCompatibleDC(nullptr), d = ::CreateCompatibleDC(nullptr);
    HGDIOBJ os = ::SelectObject(s, hbm), od = ::SelectObject(d, out);
    ::BitBlt(d, 0, 0, w, h, s, 0, 0, SRCCOPY);
    ::SelectObject(s, os);
    ::SelectObject(d, od);
    ::DeleteDC(s);
    ::DeleteDC(d);
    // BitBlt supplies no usable alpha, so it is set here by colour: with transparent RGB(192, 192,
    // 192), a pixel of bytes 192, 192, 192 gets 0 and other colours get 255.
    for (int y = 0; y < h; ++y) {
        BYTE* p = dst.Row(y);
        for (int x = 0; x < w; ++x, p += 4)
            p[3] = transparent != static_cast<COLORREF>(-1) && RGB(p[2], p[1], p[0]) == transparent ? 0 : 255;
    }
    for (int y = 0; y < h && transparent != static_cast<COLORREF>(-1); ++y) {
        BYTE* p = dst.Row(y);
        for (int x = 0; x < w; ++x, p += 4)
            if (p[3] == 0)
                p[0] = p[1] = p[2] = 0; // keeps the copy premultiplied
    }
    return out;
}

BOOL GrayRect(HDC hdc, const RECT& rect, int percentage, COLORREF transparent, COLORREF tint)
{
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0)
        return TRUE;
    void* bits = nullptr;
    HBITMAP work = VIZOCreateDib(w, -h, 32, &bits);
    if (!work)
        return FALSE;
    HDC mem = ::CreateCompatibleDC(hdc);
    HGDIOBJ old = ::SelectObject(mem, work);
    ::BitBlt(mem, 0, 0, w, h, hdc, rect.left, rect.top, SRCCOPY);
    if (tint == static_cast<COLORREF>(-1))
        tint = BtnHighlight();
    BYTE* p = static_cast<BYTE*>(bits);
    for (int i = 0; i < w * h; ++i, p += 4) {
        const COLORREF c = RGB(p[2], p[1], p[0]);
        // Skipped pixels return to the DC unchanged with the rest of the block. With transparent
        // at -1 nothing is skipped, since RGB leaves the top byte zero.
        if (c == transparent)
            continue;
        double hue, sat, light;
        CVizoDrawManager::RGBtoHSL(c, hue, sat, light);
        // Saturation 0 drops the colour and keeps the lightness. Mind the order: HLStoRGB takes
        // lightness before saturation, RGBtoHSL gives saturation first.
        COLORREF g = CVizoDrawManager::HLStoRGB(hue, light, 0);
        if (percentage == -1) {
            // Halfway in integers: channel 100 with tint 255 gives 100 + 155 / 2 = 177, and
            // channel 200 with tint 100 gives 200 - 50 = 150.
            auto half = [](int v, int t) { return std::min(255, v + (t - v) / 2); };
            g = RGB(half(GetRValue(g), GetRValue(tint)), half(GetGValue(g), GetGValue(tint)), half(GetBValue(g), GetBValue(tint)));
        } else {
            g = CVizoDrawManager::ScaleColorChannels(g, percentage / 100.0, percentage / 100.0, percentage / 100.0);
        }
        p[0] = GetBValue(g);
        p[1] = GetGValue(g);
        p[2] = GetRValue(g);
        p[3] = 255;
    }
    ::BitBlt(hdc, rect.left, rect.top, w, h, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::DeleteObject(work);
    return TRUE;
}

BOOL HighlightBitmap(HBITMAP hbm, int percentage, COLORREF transparent)
{
    CVizoScanliner scan;
    // The edit is in place, so the bitmap must attach and have at least three bytes per pixel;
    // otherwise it is left untouched.
    if (!scan.Attach(hbm) || scan.GetBytesPerPixel() < 3)
        return FALSE;
    const int n = scan.GetBytesPerPixel();
    const double f = percentage / 100.0;
    for (BYTE* row = scan.Begin(); row; row = scan.Next())
        for (BYTE* p = row; p < row + scan.GetWidth() * n; p += n) {
            const COLORREF c = RGB(p[2], p[1], p[0]);
            if (c == transparent)
                continue;
            const COLORREF l = CVizoDrawManager::ScaleColorChannels(c, f, f, f);
            p[0] = GetBValue(l);
            p[1] = GetGValue(l);
            p[2] = GetRValue(l);
            // A changed 32-bit pixel becomes opaque, while one equal to the transparent colour
            // keeps its alpha.
            if (n == 4)
                p[3] = 255;
        }
    return TRUE;
}

} // namespace vizo_images
