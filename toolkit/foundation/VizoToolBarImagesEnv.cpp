#include "VizoToolBarImagesEnv.h"

#include <algorithm>

#include "VizoBitmapColorOps.h"
#include "VizoDrawManager.h"
#include "VizoScanliner.h"
#include "WinUser.h"

namespace vizo_images {

COLORREF BtnFace()
{
    return ::GetSysColor(COLOR_BTNFACE);
}
COLORREF BtnShadow()
{
    return ::GetSysColor(COLOR_BTNSHADOW);
}
COLORREF BtnHighlight()
{
    return ::GetSysColor(COLOR_BTNHIGHLIGHT);
}
COLORREF BtnText()
{
    return ::GetSysColor(COLOR_BTNTEXT);
}
namespace {

// Solid brushes of the current system colours, made once per colour: the
// window system's colour brushes can't be selected into a DC.
HBRUSH SolidBrush(int slot, COLORREF color)
{
    static HBRUSH brushes[4] = {};
    static COLORREF made[4] = {CLR_INVALID, CLR_INVALID, CLR_INVALID, CLR_INVALID};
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
    return SolidBrush(0, BtnFace());
}
HBRUSH BtnHighlightBrush()
{
    return SolidBrush(1, BtnHighlight());
}
HBRUSH BtnShadowBrush()
{
    return SolidBrush(2, BtnShadow());
}

HBRUSH LightBrush()
{
    // Halfway between face and highlight, as the global record makes it.
    const COLORREF face = BtnFace(), hi = BtnHighlight();
    auto mid = [](int f, int h) { return f + (h - f) / 2; };
    return SolidBrush(3, RGB(mid(GetRValue(face), GetRValue(hi)), mid(GetGValue(face), GetGValue(hi)), mid(GetBValue(face), GetBValue(hi))));
}

int ScreenBitsPerPixel()
{
    return 32; // the emulated display
}
BOOL IsHighContrastBlack()
{
    return FALSE;
}
BOOL IsHighContrastWhite()
{
    return FALSE;
}
BOOL LayeredWindowsUsable()
{
    return TRUE;
}

THEME_IMAGE_ANSWERS& ThemeImageAnswers()
{
    static THEME_IMAGE_ANSWERS answers;
    return answers;
}
BOOL ThemeShadowImages()
{
    return ThemeImageAnswers().shadowImages;
}
BOOL ThemeEmbossDisabledImages()
{
    return ThemeImageAnswers().embossDisabledImages;
}
BOOL ThemeFadeInactiveImages()
{
    return ThemeImageAnswers().fadeInactiveImages;
}
COLORREF ThemeDisabledImageBaseColor()
{
    const COLORREF c = ThemeImageAnswers().disabledImageBaseColor;
    return c == static_cast<COLORREF>(-1) ? BtnFace() : c;
}
double ThemeFadedImageRatio()
{
    return ThemeImageAnswers().fadedImageRatio;
}
COLORREF ThemeImageHighlightColor()
{
    return ThemeImageAnswers().imageHighlightColor;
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
        if (c == transparent)
            continue;
        double hue, sat, light;
        CVizoDrawManager::RGBtoHSL(c, hue, sat, light);
        COLORREF g = CVizoDrawManager::HLStoRGB(hue, light, 0);
        if (percentage == -1) {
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
            if (n == 4)
                p[3] = 255;
        }
    return TRUE;
}

} // namespace vizo_images
