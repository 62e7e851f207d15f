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
#include <numbers>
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

// Escapement in tenths of a degree, counterclockwise, as 0..3599.
int Tenths(LONG escapement)
{
    int e = static_cast<int>(escapement % 3600);
    return e < 0 ? e + 3600 : e;
}

// The run's ink in text space: its coverage with the underline and
// strike-out rows added, so that they turn with the glyphs.
std::vector<std::uint8_t> RunInk(CGdiFont* f, const GDI_TEXT_RUN& run)
{
    std::vector<std::uint8_t> ink = run.coverage;
    if (ink.empty()) // a run too wide for an image: no glyphs, the bars still turn
        ink.assign(static_cast<size_t>(run.cx) * static_cast<size_t>(run.cy), 0);
    const CGdiFont::METRICS& m = f->Metrics();
    auto bar = [&](int top) {
        for (int j = std::max(top, 0); j < std::min(top + m.underlineThickness, run.cy); ++j)
            std::fill_n(ink.begin() + static_cast<long>(j) * run.cx + run.pad, std::min(run.width, run.cx - run.pad), std::uint8_t{255});
    };
    const int baseline = run.pad + m.ascent;
    if (f->m_lf.lfUnderline)
        bar(baseline + m.underlinePos);
    if (f->m_lf.lfStrikeOut)
        bar(baseline - m.strikePos);
    return ink;
}

// Coverage in device pixels, with its top-left at (x, y).
struct TURNED {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::vector<std::uint8_t> coverage;
};

// A quarter turn (1 upwards, 2 upside down, 3 downwards) of text-space
// coverage whose top-left pixel is (u0, v0) from the reference point. Exact:
// text-space pixel (u, v) lands at (v, -1 - u), (-1 - u, -1 - v) or
// (-1 - v, u) from the reference point.
TURNED TurnQuarter(const std::uint8_t* coverage, int cx, int cy, int u0, int v0, int quarter)
{
    TURNED t;
    const bool swap = quarter % 2 == 1;
    t.cx = swap ? cy : cx;
    t.cy = swap ? cx : cy;
    t.x = quarter == 1 ? v0 : (quarter == 2 ? -(u0 + cx) : -(v0 + cy));
    t.y = quarter == 1 ? -(u0 + cx) : (quarter == 2 ? -(v0 + cy) : u0);
    t.coverage.assign(static_cast<size_t>(t.cx) * t.cy, 0);
    for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i) {
            const int u = u0 + i, v = v0 + j;
            int x = 0, y = 0;
            switch (quarter) {
            case 1: x = v; y = -1 - u; break;
            case 2: x = -1 - u; y = -1 - v; break;
            default: x = -1 - v; y = u; break;
            }
            t.coverage[static_cast<size_t>(y - t.y) * t.cx + (x - t.x)] = coverage[static_cast<size_t>(j) * cx + i];
        }
    return t;
}

// The device box that holds a text-space box (u0, v0, cx, cy) turned by any
// angle: text space (u along the run, v down from it) maps to device offsets
// (u cos a + v sin a, -u sin a + v cos a) from the reference point.
TURNED TurnedBounds(int cx, int cy, int u0, int v0, double radians)
{
    const double c = std::cos(radians), sn = std::sin(radians);
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (int corner = 0; corner < 4; ++corner) {
        const double u = u0 + (corner & 1 ? cx : 0), v = v0 + (corner & 2 ? cy : 0);
        const double x = u * c + v * sn, y = -u * sn + v * c;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    TURNED t;
    t.x = static_cast<int>(std::floor(minX)) - 1;
    t.y = static_cast<int>(std::floor(minY)) - 1;
    t.cx = static_cast<int>(std::ceil(maxX)) + 1 - t.x;
    t.cy = static_cast<int>(std::ceil(maxY)) + 1 - t.y;
    t.coverage.assign(static_cast<size_t>(t.cx) * t.cy, 0);
    return t;
}

// A solid text-space box turned by any angle: the pixels whose centres it
// holds, unsmoothed like every GDI fill.
TURNED TurnBox(int cx, int cy, int u0, int v0, double radians)
{
    TURNED t = TurnedBounds(cx, cy, u0, v0, radians);
    const double c = std::cos(radians), sn = std::sin(radians);
    for (int y = 0; y < t.cy; ++y)
        for (int x = 0; x < t.cx; ++x) {
            const double dx = t.x + x + 0.5, dy = t.y + y + 0.5;
            const double u = dx * c - dy * sn - u0, v = dx * sn + dy * c - v0;
            if (u >= 0 && u < cx && v >= 0 && v < cy)
                t.coverage[static_cast<size_t>(y) * t.cx + x] = 255;
        }
    return t;
}

// A run turned by the escapement about the reference point (rx, ry); the
// unturned cell's top-left is at (du, dv) from it.
void DrawTurnedRun(CGdiDeviceContext* dc, const PIXEL_SURFACE& s, const CRegion& clip, int rx, int ry, int du, int dv, int tenths, const std::wstring& text)
{
    CGdiFont* f = FontOf(dc);
    const CGdiFont::METRICS& m = f->Metrics();
    const auto run = GdiTextRun(f, text);
    if (dc->m_state.bkMode == OPAQUE) {
        // The cell, turned.
        const int cellCx = run->width, cellCy = m.ascent + m.descent;
        if (cellCx > 0 && cellCy > 0) {
            TURNED cell;
            if (tenths % 900 == 0) {
                const std::vector<std::uint8_t> solid(static_cast<size_t>(cellCx) * cellCy, 255);
                cell = TurnQuarter(solid.data(), cellCx, cellCy, du, dv, tenths / 900);
            } else {
                cell = TurnBox(cellCx, cellCy, du, dv, tenths * std::numbers::pi / 1800.0);
            }
            GdiBlendCoverage(s, clip, rx + cell.x, ry + cell.y, cell.cx, cell.cy, cell.coverage.data(), dc->m_state.bkColor);
        }
    }
    if (text.empty())
        return;
    TURNED t;
    if (tenths % 900 == 0) {
        // Quarter turns move the unturned pixels exactly.
        const std::vector<std::uint8_t> ink = RunInk(f, *run);
        t = TurnQuarter(ink.data(), run->cx, run->cy, du - run->pad, dv - run->pad, tenths / 900);
    } else {
        // Other angles render the outlines turned, as GDI does, so stems
        // stay as sharp as the angle allows.
        const double radians = tenths * std::numbers::pi / 1800.0;
        t = TurnedBounds(run->cx, run->cy, du - run->pad, dv - run->pad, radians);
        std::vector<std::pair<int, int>> bars;
        if (f->m_lf.lfUnderline)
            bars.emplace_back(m.underlinePos, m.underlineThickness);
        if (f->m_lf.lfStrikeOut)
            bars.emplace_back(-m.strikePos, m.underlineThickness);
        CTextLayout(f, text).RenderTurned(t.coverage.data(), t.cx, t.cy, -t.x, -t.y, radians, du, dv + m.ascent, bars);
        if (f->m_lf.lfQuality == NONANTIALIASED_QUALITY)
            for (std::uint8_t& c : t.coverage)
                c = c >= 128 ? 255 : 0;
    }
    GdiBlendCoverage(s, clip, rx + t.x, ry + t.y, t.cx, t.cy, t.coverage.data(), dc->m_state.textColor);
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
    if (len == 0) {
        // No text: only the opaque box (the solid fills of 3D frames come
        // this way), without measuring the font; the current position stays.
        if (rc && (options & ETO_OPAQUE)) {
            const RECT d = dc->ToDeviceRect(*rc);
            GdiFillRect(s, dc->EffectiveClip(), RECT{d.left + o.x, d.top + o.y, d.right + o.x, d.bottom + o.y},
                        GDI_PAINT::Solid(s.FromColor(dc->m_state.bkColor)), R2_COPYPEN);
        }
        return TRUE;
    }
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
    // The escapement turns the run (and, in the compatible graphics mode,
    // its glyphs: the orientation follows it) about the reference point.
    const int tenths = Tenths(f->m_lf.lfEscapement);
    if (tenths != 0) {
        // Turned text: drawn as one run.
        CRegion clip = dc->EffectiveClip();
        if (rc) {
            const RECT d = dc->ToDeviceRect(*rc);
            const RECT box{d.left + o.x, d.top + o.y, d.right + o.x, d.bottom + o.y};
            if (options & ETO_OPAQUE)
                GdiFillRect(s, clip, box, GDI_PAINT::Solid(s.FromColor(dc->m_state.bkColor)), R2_COPYPEN);
            if (options & ETO_CLIPPED)
                clip.Intersect(box);
        }
        if (align & TA_UPDATECP) {
            // The current position moves along the run's direction.
            const int advance = (align & TA_CENTER) == TA_RIGHT ? -width : ((align & TA_CENTER) == TA_CENTER ? 0 : width);
            const double a = tenths * std::numbers::pi / 1800.0;
            dc->m_state.current.x += static_cast<LONG>(std::lround(advance * std::cos(a) / (dc->ScaleX() == 0 ? 1 : dc->ScaleX())));
            dc->m_state.current.y -= static_cast<LONG>(std::lround(advance * std::sin(a) / (dc->ScaleY() == 0 ? 1 : dc->ScaleY())));
        }
        if (!str.empty())
            DrawTurnedRun(dc, s, clip, dp.x + o.x, dp.y + o.y, du, dv, tenths, str);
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
