// Fonts and text: creation, metrics, measurement, TextOut/ExtTextOut and
// DrawText. Every line is measured and drawn through the same layout, so a
// measured width is the drawn width.
#include "GdiDeviceContext.h"
#include "GdiFont.h"
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// The selected font at the DC's scale (device pixels per logical unit).
CGdiFont* FontOf(CGdiDeviceContext* dc)
{
    CGdiFont* f = dc->Font();
    if (!f)
        f = static_cast<CGdiFont*>(static_cast<CGdiHandleObject*>(GetStockObject(SYSTEM_FONT)));
    return f->ScaledFor(dc->ScaleY());
}

// Device pixels back to logical units for the measuring calls.
LONG ToLogical(CGdiDeviceContext* dc, int pixels)
{
    const double scale = std::fabs(dc->ScaleY());
    return scale == 0 || scale == 1 ? pixels : static_cast<LONG>(std::lround(pixels / scale));
}

std::wstring Text(LPCWSTR text, int len)
{
    if (!text)
        return {};
    if (len < 0)
        return std::wstring(text);
    return std::wstring(text, static_cast<size_t>(len));
}

int RunWidth(CGdiFont* f, const std::wstring& s)
{
    return s.empty() ? 0 : GdiTextRun(f, s)->width;
}

// Draws one run with its cell's top-left at (x, y) in surface pixels,
// inside `clip` (surface coordinates), with the font's underline and
// strike-out.
void DrawRun(CGdiDeviceContext* dc, const PIXEL_SURFACE& s, const CRegion& clip, int x, int y, const std::wstring& text)
{
    CGdiFont* f = FontOf(dc);
    const CGdiFont::METRICS& m = f->Metrics();
    const auto run = GdiTextRun(f, text);
    const COLORREF color = dc->m_state.textColor;
    if (!run->coverage.empty())
        GdiBlendCoverage(s, clip, x - run->pad, y - run->pad, run->cx, run->cy, run->coverage.data(), color);
    const GDI_PAINT ink = GDI_PAINT::Solid(s.FromColor(color));
    const int baseline = y + m.ascent;
    if (f->m_lf.lfUnderline)
        GdiFillRect(s, clip, RECT{x, baseline + m.underlinePos, x + run->width, baseline + m.underlinePos + m.underlineThickness}, ink, R2_COPYPEN);
    if (f->m_lf.lfStrikeOut)
        GdiFillRect(s, clip, RECT{x, baseline - m.strikePos, x + run->width, baseline - m.strikePos + m.underlineThickness}, ink, R2_COPYPEN);
}

// Escapement in tenths of a degree to quarter turns counterclockwise
// (other angles go to the nearest quarter).
int Quarter(LONG escapement)
{
    int e = static_cast<int>(escapement % 3600);
    if (e < 0)
        e += 3600;
    return ((e + 450) / 900) % 4;
}

// A run turned by quarter turns about the reference point (rx, ry); the
// unturned cell's top-left is at (du, dv) from it. Text-space pixel (u, v)
// lands at: 1 quarter (upwards) (rx + v, ry - 1 - u); 2 (upside down)
// (rx - 1 - u, ry - 1 - v); 3 (downwards) (rx - 1 - v, ry + u).
void DrawRotatedRun(CGdiDeviceContext* dc, const PIXEL_SURFACE& s, const CRegion& clip, int rx, int ry, int du, int dv, int quarter, const std::wstring& text)
{
    CGdiFont* f = FontOf(dc);
    const CGdiFont::METRICS& m = f->Metrics();
    const auto run = GdiTextRun(f, text);
    if (run->coverage.empty())
        return;
    // Text-space position of coverage pixel (i, j).
    const int u0 = du - run->pad, v0 = dv - run->pad;
    const bool swap = quarter % 2 == 1;
    const int w = swap ? run->cy : run->cx, h = swap ? run->cx : run->cy;
    std::vector<std::uint8_t> turned(static_cast<size_t>(w) * h, 0);
    // Position of the turned buffer's top-left relative to the reference point.
    const int ox = quarter == 1 ? v0 : (quarter == 2 ? -(u0 + run->cx) : -(v0 + run->cy));
    const int oy = quarter == 1 ? -(u0 + run->cx) : (quarter == 2 ? -(v0 + run->cy) : u0);
    for (int j = 0; j < run->cy; ++j)
        for (int i = 0; i < run->cx; ++i) {
            const int u = u0 + i, v = v0 + j;
            int x = 0, y = 0;
            switch (quarter) {
            case 1: x = v; y = -1 - u; break;
            case 2: x = -1 - u; y = -1 - v; break;
            default: x = -1 - v; y = u; break;
            }
            turned[static_cast<size_t>(y - oy) * w + (x - ox)] = run->coverage[static_cast<size_t>(j) * run->cx + i];
        }
    if (dc->m_state.bkMode == OPAQUE) {
        // The cell, turned.
        const int cu0 = du, cv0 = dv, cu1 = du + run->width, cv1 = dv + m.ascent + m.descent;
        RECT cell{};
        switch (quarter) {
        case 1: cell = RECT{rx + cv0, ry - cu1, rx + cv1, ry - cu0}; break;
        case 2: cell = RECT{rx - cu1, ry - cv1, rx - cu0, ry - cv0}; break;
        default: cell = RECT{rx - cv1, ry + cu0, rx - cv0, ry + cu1}; break;
        }
        GdiFillRect(s, clip, cell, GDI_PAINT::Solid(s.FromColor(dc->m_state.bkColor)), R2_COPYPEN);
    }
    GdiBlendCoverage(s, clip, rx + ox, ry + oy, w, h, turned.data(), dc->m_state.textColor);
}

} // namespace

// ---------------------------------------------------------------- fonts

HFONT CreateFontIndirectW(const LOGFONTW* lf)
{
    if (!lf)
        return nullptr;
    auto font = std::make_unique<CGdiFont>(*lf);
    CGdiFont* p = font.get();
    GdiRegister(std::move(font));
    return static_cast<HFONT>(static_cast<HGDIOBJ>(p));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                  DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic != 0);
    lf.lfUnderline = static_cast<BYTE>(underline != 0);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face)
        std::wcsncpy(lf.lfFaceName, face, 31);
    return CreateFontIndirectW(&lf);
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || !tm)
        return FALSE;
    CGdiFont* f = FontOf(dc);
    const CGdiFont::METRICS& m = f->Metrics();
    *tm = TEXTMETRICW{};
    tm->tmAscent = ToLogical(dc, m.ascent);
    tm->tmDescent = ToLogical(dc, m.descent);
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = ToLogical(dc, m.internalLeading);
    tm->tmExternalLeading = ToLogical(dc, m.externalLeading);
    tm->tmAveCharWidth = ToLogical(dc, m.aveCharWidth);
    tm->tmMaxCharWidth = ToLogical(dc, m.maxCharWidth);
    tm->tmWeight = f->m_lf.lfWeight ? f->m_lf.lfWeight : FW_NORMAL;
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFFFC;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = f->m_lf.lfItalic;
    tm->tmUnderlined = f->m_lf.lfUnderline;
    tm->tmStruckOut = f->m_lf.lfStrikeOut;
    // The low bit set means variable pitch (the documented inversion).
    const bool fixed = f->m_strFamily == "Liberation Mono";
    tm->tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : 1) | 0x04 /* TMPF_TRUETYPE */ | (f->m_lf.lfPitchAndFamily & 0xF0));
    tm->tmCharSet = f->m_lf.lfCharSet;
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int len, LPSIZE size)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || !size || len < 0 || (!text && len > 0))
        return FALSE;
    CGdiFont* f = FontOf(dc);
    const CGdiFont::METRICS& m = f->Metrics();
    size->cx = ToLogical(dc, RunWidth(f, Text(text, len))) + dc->m_state.charExtra * len;
    size->cy = ToLogical(dc, m.ascent + m.descent);
    return TRUE;
}

BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int len, int maxExtent, LPINT fit, LPINT dx, LPSIZE size)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || len < 0 || (!text && len > 0))
        return FALSE;
    CGdiFont* f = FontOf(dc);
    const std::wstring s = Text(text, len);
    CTextLayout layout(f, s);
    int fitted = 0;
    for (int i = 1; i <= len; ++i) {
        const int w = ToLogical(dc, layout.XOfChar(i));
        if (dx)
            dx[i - 1] = w;
        if (maxExtent < 0 || w <= maxExtent)
            fitted = i;
    }
    if (fit)
        *fit = fitted;
    if (size) {
        const CGdiFont::METRICS& m = f->Metrics();
        size->cx = ToLogical(dc, layout.Width());
        size->cy = ToLogical(dc, m.ascent + m.descent);
    }
    return TRUE;
}

BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, LPINT widths)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || !widths || last < first || last - first > 0xFFFF)
        return FALSE;
    CGdiFont* f = FontOf(dc);
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = ToLogical(dc, RunWidth(f, std::wstring(1, static_cast<wchar_t>(c))));
    return TRUE;
}

int GetTextFaceW(HDC hdc, int count, LPWSTR face)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return 0;
    const LOGFONTW& lf = FontOf(dc)->m_lf;
    const int n = static_cast<int>(std::wcslen(lf.lfFaceName));
    if (!face)
        return n + 1;
    if (count <= 0)
        return 0;
    const int copy = std::min(n, count - 1);
    std::wmemcpy(face, lf.lfFaceName, static_cast<size_t>(copy));
    face[copy] = 0;
    return copy + 1;
}

// ---------------------------------------------------------------- TextOut

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCWSTR text, UINT len, const INT* dx)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || (!text && len > 0))
        return FALSE;
    const PIXEL_SURFACE s = dc->Surface();
    if (!s.IsValid())
        return TRUE;
    const POINT o = dc->DeviceOrigin();
    CGdiFont* f = FontOf(dc);
    const CGdiFont::METRICS& m = f->Metrics();
    const std::wstring str = Text(text, static_cast<int>(len));
    const int width = RunWidth(f, str) + dc->m_state.charExtra * static_cast<int>(len);
    const UINT align = dc->m_state.textAlign;
    POINT p = (align & TA_UPDATECP) ? dc->m_state.current : POINT{x, y};
    POINT dp = dc->ToDevicePoint(p.x, p.y);
    // The cell's top-left relative to the reference point, along the text
    // (u) and down from its top (v).
    int du = 0, dv = 0;
    switch (align & TA_CENTER) {
    case TA_CENTER: du = -width / 2; break;
    case TA_RIGHT: du = dc->IsMirrored() ? 0 : -width; break;
    default: du = dc->IsMirrored() ? -width : 0; break; // mirrored: the text ends at the point
    }
    if ((align & TA_BASELINE) == TA_BASELINE)
        dv = -m.ascent;
    else if (align & TA_BOTTOM)
        dv = -(m.ascent + m.descent);
    const int quarter = Quarter(f->m_lf.lfEscapement);
    if (quarter != 0) {
        // Rotated text: drawn as one run, turned by the escapement.
        CRegion clip = dc->EffectiveClip();
        if (rc && (options & ETO_CLIPPED)) {
            const RECT d = dc->ToDeviceRect(*rc);
            clip.Intersect(RECT{d.left + o.x, d.top + o.y, d.right + o.x, d.bottom + o.y});
        }
        DrawRotatedRun(dc, s, clip, dp.x + o.x, dp.y + o.y, du, dv, quarter, str);
        return TRUE;
    }
    int left = dp.x + o.x + du, top = dp.y + o.y + dv;
    if (align & TA_UPDATECP) {
        const int advance = (align & TA_CENTER) == TA_RIGHT ? -width : ((align & TA_CENTER) == TA_CENTER ? 0 : width);
        dc->m_state.current.x += static_cast<LONG>(advance / (dc->ScaleX() == 0 ? 1 : dc->ScaleX()));
    }
    CRegion clip = dc->EffectiveClip();
    RECT box{};
    if (rc) {
        const RECT d = dc->ToDeviceRect(*rc);
        box = RECT{d.left + o.x, d.top + o.y, d.right + o.x, d.bottom + o.y};
        if (options & ETO_OPAQUE)
            GdiFillRect(s, clip, box, GDI_PAINT::Solid(s.FromColor(dc->m_state.bkColor)), R2_COPYPEN);
        if (options & ETO_CLIPPED)
            clip.Intersect(box);
    }
    if (str.empty())
        return TRUE;
    if (dc->m_state.bkMode == OPAQUE && !(rc && (options & ETO_OPAQUE)))
        GdiFillRect(s, clip, RECT{left, top, left + width, top + m.ascent + m.descent}, GDI_PAINT::Solid(s.FromColor(dc->m_state.bkColor)), R2_COPYPEN);
    if (dx || dc->m_state.charExtra != 0) {
        // Caller-given advances, or extra spacing: each character on its own,
        // advanced by its place in the run (kerning kept) plus the extra.
        CTextLayout layout(f, str);
        int cx = left;
        for (size_t i = 0; i < str.size(); ++i) {
            DrawRun(dc, s, clip, cx, top, str.substr(i, 1));
            const int own = layout.XOfChar(static_cast<int>(i) + 1) - layout.XOfChar(static_cast<int>(i));
            cx += dx ? dx[i] : own + dc->m_state.charExtra;
        }
        return TRUE;
    }
    DrawRun(dc, s, clip, left, top, str);
    return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int len)
{
    if (len < 0)
        return FALSE;
    return ExtTextOutW(hdc, x, y, 0, nullptr, text, static_cast<UINT>(len), nullptr);
}

namespace {

int TabStop(int pos, int nTabs, const INT* tabs, int origin, int defaultTab)
{
    for (int i = 0; i < nTabs; ++i)
        if (origin + tabs[i] > pos)
            return origin + tabs[i];
    const int step = nTabs == 1 && tabs[0] > 0 ? tabs[0] : defaultTab;
    if (step <= 0)
        return pos;
    return origin + ((pos - origin) / step + 1) * step;
}

} // namespace

LONG TabbedTextOutW(HDC hdc, int x, int y, LPCWSTR text, int len, int nTabs, const INT* tabs, int tabOrigin)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || (!text && len > 0) || len < 0)
        return 0;
    CGdiFont* f = FontOf(dc);
    const std::wstring str = Text(text, len);
    const int defaultTab = 8 * f->Metrics().aveCharWidth;
    int pos = x;
    size_t start = 0;
    while (start <= str.size()) {
        const size_t tab = str.find(L'\t', start);
        const std::wstring seg = str.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start);
        TextOutW(hdc, pos, y, seg.c_str(), static_cast<int>(seg.size()));
        pos += RunWidth(f, seg);
        if (tab == std::wstring::npos)
            break;
        pos = TabStop(pos, tabs ? std::max(nTabs, 0) : 0, tabs, tabOrigin, defaultTab);
        start = tab + 1;
    }
    const CGdiFont::METRICS& m = f->Metrics();
    return MAKELONG(pos - x, m.ascent + m.descent);
}
