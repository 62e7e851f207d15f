/*
 * Recolours bitmaps in place and makes the bitmaps, colour tables and curves that go with it. The
 * whole-bitmap operations check the depth, then hand a colour function to ForEachPixel, which
 * alone knows how pixels are stored and which to leave out. A colour table is 768 bytes, 256 each
 * for blue, green and red: VIZOInitColorTable sets it up, VIZOColorizeTable tints it and
 * VIZOApplyColorTable puts it to use. Transfer curves turn a few points into lookup values, and
 * CMemoryDC pairs a DC with a 32-bit bitmap.
 */
#include "VizoBitmapColorOps.h"

#include <algorithm>
#include <cmath>

#include "VizoDrawManager.h"
#include "VizoScanliner.h"

namespace {

// Pixels are stored blue, green, red, while a COLORREF has red in its lowest byte.
COLORREF Rgb(const BYTE* p)
{
    return RGB(p[2], p[1], p[0]);
}

// A fourth byte, the alpha, is left as it is.
void Store(BYTE* p, COLORREF c)
{
    p[0] = GetBValue(c);
    p[1] = GetGValue(c);
    p[2] = GetRValue(c);
}

// 0 for a null handle or a failed query, which fails the minimum depth test of every caller.
int DepthOf(HBITMAP hbm)
{
    BITMAP bm = {};
    return hbm && ::GetObjectW(hbm, sizeof bm, &bm) ? bm.bmBitsPixel : 0;
}

// Runs `change` on every pixel a whole-bitmap operation touches: 3-byte
// pixels unless they equal `transparent`; 4-byte pixels unless their alpha is
// 0 (then clamped), or like 3-byte ones with `ignoreAlpha`. Other depths are
// read and written through a DC. FALSE when the bitmap can't be reached.
template <class Change>
BOOL ForEachPixel(HBITMAP hbm, COLORREF transparent, BOOL ignoreAlpha, Change change)
{
    CVizoScanliner scan;
    if (scan.Attach(hbm) && scan.GetBytesPerPixel() >= 3) {
        const int n = scan.GetBytesPerPixel();
        const bool useAlpha = n == 4 && !ignoreAlpha;
        for (BYTE* row = scan.Begin(); row; row = scan.Next())
            for (BYTE* p = row; p < row + scan.GetWidth() * n; p += n) {
                // With alpha in use `transparent` is not looked at: a pixel of that colour is
                // changed too unless its alpha is 0.
                if (useAlpha) {
                    if (p[3] == 0)
                        continue;
                    Store(p, change(Rgb(p)));
                    // Premultiplied colours may not exceed their alpha, and a change that lightens
                    // could push them over it.
                    VIZOAlphaClamp(p, p[3]);
                } else if (Rgb(p) != transparent) {
                    Store(p, change(Rgb(p)));
                }
            }
        return TRUE;
    }
    // Reached when the scanner can't attach or a pixel has fewer than 3 bytes. SetPixelV stores
    // the nearest colour the bitmap can hold, so results may be rounded.
    BITMAP bm = {};
    if (!hbm || !::GetObjectW(hbm, sizeof bm, &bm))
        return FALSE;
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (!dc)
        return FALSE;
    HGDIOBJ old = ::SelectObject(dc, hbm);
    for (int y = 0; y < std::abs(bm.bmHeight); ++y)
        for (int x = 0; x < bm.bmWidth; ++x) {
            const COLORREF c = ::GetPixel(dc, x, y);
            if (c != transparent)
                ::SetPixelV(dc, x, y, change(c));
        }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return TRUE;
}

} // namespace

// (200, 100, 50) with alpha 100 has k = 0.5 and becomes (100, 50, 25). Scaling all three together
// keeps the hue, which cutting off each one would shift. Past the early return top is above alpha,
// so the division is never by 0.
void VIZOAlphaClamp(BYTE* p, BYTE alpha)
{
    const BYTE top = std::max({p[0], p[1], p[2]});
    if (alpha == 255 || top <= alpha)
        return;
    const double k = static_cast<double>(alpha) / top;
    for (int i = 0; i < 3; ++i)
        p[i] = static_cast<BYTE>(std::min<int>(alpha, static_cast<int>(p[i] * k)));
}

BOOL VIZOGrayBitmap(HBITMAP hbm, COLORREF transparent, BOOL ignoreAlpha, double factor)
{
    const int depth = DepthOf(hbm);
    if (depth <= 3)
        return FALSE;
    double wr = 0.299, wg = 0.587, wb = 0.114;
    // A negative factor turns the pixels black, and one above 2 counts as 2. At 1.5 the weights
    // sum to 1.5, so a grey of 100 comes out near 150.
    if (factor < 0)
        wr = wg = wb = 0;
    else if (factor != 1) {
        const double f = std::min(factor, 2.0);
        wr *= f;
        wg *= f;
        wb *= f;
    }
    if (depth > 8)
        return ForEachPixel(hbm, transparent, ignoreAlpha, [&](COLORREF c) {
            const int g = static_cast<int>(std::clamp(wr * GetRValue(c) + wg * GetGValue(c) + wb * GetBValue(c), 0.0, 255.0));
            return RGB(g, g, g);
        });
    // Few colours: four grey levels from the HSL lightness.
    const double f = factor < 0 ? 0 : std::min(factor, 2.0);
    return ForEachPixel(hbm, transparent, TRUE, [&](COLORREF c) {
        double h, s, l;
        CVizoDrawManager::RGBtoHSL(c, h, s, l);
        // Lightness 0.5 at factor 1 gives 127 and so the middle grey; only a full 255 becomes
        // white.
        const int v = static_cast<int>(std::clamp(l * f * 255, 0.0, 255.0));
        return v < 64 ? RGB(0, 0, 0) : v < 128 ? RGB(128, 128, 128) : v < 255 ? RGB(192, 192, 192) : RGB(255, 255, 255);
    });
}

BOOL VIZOInvertBitmap(HBITMAP hbm, COLORREF transparent)
{
    if (DepthOf(hbm) < 24)
        return FALSE;
    return ForEachPixel(hbm, transparent, FALSE, [](COLORREF c) { return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)); });
}

BOOL VIZOBitmapLightness(HBITMAP hbm, COLORREF transparent, double factor)
{
    if (DepthOf(hbm) < 24)
        return FALSE;
    // Comes after the depth test, so an unsuitable bitmap reports FALSE even when there is nothing
    // to change.
    if (factor == 1.0)
        return TRUE;
    return ForEachPixel(hbm, transparent, FALSE, [factor](COLORREF c) {
        // 1.3 lightens by 0.3, while 0.7 is handed to ColorMakeDarker as it is.
        return factor > 1 ? CVizoDrawManager::ColorMakeLighter(c, factor - 1, TRUE) : CVizoDrawManager::ColorMakeDarker(c, factor, TRUE);
    });
}

BOOL VIZOBitmapBrightness(HBITMAP hbm, COLORREF transparent, BOOL ignoreAlpha, double factor)
{
    if (DepthOf(hbm) < 16)
        return FALSE;
    factor = std::clamp(factor, 0.0, 2.0);
    const bool lighter = factor > 1;
    // Rounded to the nearest percent: 1.3 gives 30 for the blend with white, 0.7 gives 70 for the
    // one with black.
    const int percent = std::clamp(static_cast<int>(std::floor((lighter ? factor - 1 : factor) * 100 + 0.5)), 0, 100);
    return ForEachPixel(hbm, transparent, ignoreAlpha, [&](COLORREF c) {
        return lighter ? CVizoDrawManager::BlendColors(RGB(255, 255, 255), c, percent) : CVizoDrawManager::BlendColors(c, RGB(0, 0, 0), percent);
    });
}

BOOL VIZOApplyColorTable(HBITMAP hbm, COLORREF transparent, BOOL ignoreAlpha, const BYTE* table, BOOL gray)
{
    if (!table || DepthOf(hbm) < 16)
        return FALSE;
    return ForEachPixel(hbm, transparent, ignoreAlpha, [&](COLORREF c) {
        if (gray) {
            // Integer weights that sum to 1000 keep i within 0 to 255. The three parts are read at
            // the same i, so where they differ the grey comes out tinted.
            const int i = (587 * GetGValue(c) + 299 * GetRValue(c) + 114 * GetBValue(c)) / 1000;
            return RGB(table[512 + i], table[256 + i], table[i]);
        }
        return RGB(table[512 + GetRValue(c)], table[256 + GetGValue(c)], table[GetBValue(c)]);
    });
}

// The identity table: applied as it is, it leaves colours unchanged.
void VIZOInitColorTable(BYTE* table)
{
    for (int part = 0; part < 3; ++part)
        for (int i = 0; i < 256; ++i)
            table[part * 256 + i] = static_cast<BYTE>(i);
}

// Starts from what the table holds, so it can follow other changes. Entries become shades of
// `color`: its hue, its saturation scaled by the percentage, and a lightness taken from the
// entry's own brightness.
void VIZOColorizeTable(BYTE* table, COLORREF color, int percentage)
{
    if (percentage <= 0)
        return;
    double hue, saturation, lightness;
    CVizoDrawManager::RGBtoHSL(color, hue, saturation, lightness);
    saturation = saturation * std::min(percentage, 100) / 100.0;
    const double d = (0.299 * GetRValue(color) + 0.587 * GetGValue(color) + 0.114 * GetBValue(color)) / 255.0;
    for (int i = 0; i < 256; ++i) {
        const COLORREF entry = RGB(table[512 + i], table[256 + i], table[i]);
        // Puts the brightness on a scale of 0 to 2. Two straight lines then take 0 to black, 1 to
        // the colour's brightness d and 2 to white: with d = 0.5, grey entry 51 has e = 0.4 and l
        // = 0.2, and entry 204 has e = 1.6 and l = 0.8.
        const double e = (0.299 * GetRValue(entry) + 0.587 * GetGValue(entry) + 0.114 * GetBValue(entry)) / 127.5;
        const double l = e <= 1 ? e * d : (e - 1) * (1 - d) + d;
        const COLORREF tinted = CVizoDrawManager::HLStoRGB(hue, l, saturation);
        // The entry was read in full above and no later i reads it, so the table can be rewritten
        // in place.
        table[i] = GetBValue(tinted);
        table[256 + i] = GetGValue(tinted);
        table[512 + i] = GetRValue(tinted);
    }
}

// A negative height makes the rows run top-down, a positive one bottom-up. The caller owns the
// bitmap; the memory behind `bits` goes with it.
HBITMAP VIZOCreateDib(int width, int height, int bitsPerPixel, void** bits)
{
    // Cleared before the size check, so a refused call leaves no stale pointer behind.
    if (bits)
        *bits = nullptr;
    if (width <= 0 || height == 0)
        return nullptr;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    bmi.bmiHeader.biCompression = BI_RGB;
    bmi.bmiHeader.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(std::abs(height));
    void* p = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &p, nullptr, 0);
    if (bits)
        *bits = hbm ? p : nullptr;
    return hbm;
}

// The result is a new bitmap with the sides exchanged, which the caller deletes; the source is
// only read.
HBITMAP VIZORotateBitmap(HBITMAP hbm, BOOL clockwise)
{
    BITMAP bm = {};
    if (!hbm || !::GetObjectW(hbm, sizeof bm, &bm))
        return nullptr;
    const int w = bm.bmWidth, h = std::abs(bm.bmHeight);
    CVizoScanliner src;
    if (src.Attach(hbm) && src.GetBytesPerPixel() >= 3) {
        const int n = src.GetBytesPerPixel();
        HBITMAP out = VIZOCreateDib(h, -w, n * 8, nullptr);
        CVizoScanliner dst;
        if (!out || !dst.Attach(out)) {
            if (out)
                ::DeleteObject(out);
            return nullptr;
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // In a picture 3 wide and 2 high, clockwise takes (0, 0) to (1, 0), the top right,
                // and (2, 1) to (0, 2). The other way takes (0, 0) to (0, 2), the bottom left.
                const int tx = clockwise ? h - 1 - y : y;
                const int ty = clockwise ? x : w - 1 - x;
                std::copy_n(src.Row(y) + x * n, n, dst.Row(ty) + tx * n);
            }
        return out;
    }
    HDC srcDC = ::CreateCompatibleDC(nullptr);
    HDC dstDC = ::CreateCompatibleDC(nullptr);
    HBITMAP out = srcDC && dstDC ? ::CreateCompatibleBitmap(srcDC, h, w) : nullptr;
    if (out) {
        HGDIOBJ oldSrc = ::SelectObject(srcDC, hbm);
        HGDIOBJ oldDst = ::SelectObject(dstDC, out);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ::SetPixelV(dstDC, clockwise ? h - 1 - y : y, clockwise ? x : w - 1 - x, ::GetPixel(srcDC, x, y));
        ::SelectObject(srcDC, oldSrc);
        ::SelectObject(dstDC, oldDst);
    }
    if (srcDC)
        ::DeleteDC(srcDC);
    if (dstDC)
        ::DeleteDC(dstDC);
    return out;
}

HBITMAP VIZOIconToAlphaBitmap(HICON icon)
{
    ICONINFO info = {};
    if (!icon || !::GetIconInfo(icon, &info))
        return nullptr;
    BITMAP bm = {};
    HBITMAP sizeSource = info.hbmColor ? info.hbmColor : info.hbmMask;
    ::GetObjectW(sizeSource, sizeof bm, &bm);
    const int cx = bm.bmWidth;
    // Without a colour bitmap hbmMask holds two masks stacked, so a mask 64 high stands for an
    // icon 32 high.
    const int cy = info.hbmColor ? std::abs(bm.bmHeight) : std::abs(bm.bmHeight) / 2;
    // GetIconInfo makes these bitmaps for its caller, so they have to be deleted here once the
    // size is known.
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    if (cx <= 0 || cy <= 0)
        return nullptr;
    CMemoryDC image;
    image.SetSize({cx, cy});
    if (!image.GetBits())
        return nullptr;
    ::DrawIconEx(image.GetDC(), 0, 0, icon, cx, cy, 0, nullptr, DI_NORMAL);
    BYTE* bits = image.GetBits();
    const size_t count = static_cast<size_t>(cx) * cy;
    // Alpha bytes all still 0 after drawing are taken to mean an icon without alpha; a single
    // other value keeps them as drawn.
    bool anyAlpha = false;
    for (size_t i = 0; i < count && !anyAlpha; ++i)
        anyAlpha = bits[i * 4 + 3] != 0;
    if (!anyAlpha) {
        CMemoryDC mask;
        mask.SetSize({cx, cy});
        if (!mask.GetBits())
            return nullptr;
        ::DrawIconEx(mask.GetDC(), 0, 0, icon, cx, cy, 0, nullptr, DI_MASK);
        // The mask is white where the icon is transparent, so 255 gives alpha 0 and black gives
        // 255.
        for (size_t i = 0; i < count; ++i)
            bits[i * 4 + 3] = static_cast<BYTE>(255 - mask.GetBits()[i * 4 + 2]);
    }
    void* outBits = nullptr;
    HBITMAP out = VIZOCreateDib(cx, cy, 32, &outBits);
    if (out)
        std::copy_n(bits, count * 4, static_cast<BYTE*>(outBits));
    return out;
}

// ---- transfer curves ----

void CVizoTransferFunction::SetRange(double inputMin, double inputMax, double step)
{
    m_inputMin = inputMin;
    m_inputMax = inputMax;
    m_step = step;
    // Drops the points, so the range has to be set before they are added.
    m_points.clear();
}

void CVizoTransferFunction::SetOutputRange(double outputMin, double outputMax)
{
    m_outputMin = outputMin;
    m_outputMax = outputMax;
}

void CVizoTransferFunction::AddPoint(double x, double y)
{
    // Keeps the points sorted with one per x, which Calculate relies on when it takes the first
    // and last as the ends. An x already there gets the new y.
    auto at = std::lower_bound(m_points.begin(), m_points.end(), x, [](const XPoint& p, double v) { return p.x < v; });
    if (at != m_points.end() && at->x == x)
        at->y = y;
    else
        m_points.insert(at, {x, y});
}

void CVizoTransferFunction::Calculate(std::vector<double>& output) const
{
    output.clear();
    if (m_points.empty() || m_step == 0)
        return;
    // Compared as a double, since casting a much larger value to int would overflow.
    const double span = std::fabs((m_inputMax - m_inputMin) / m_step);
    if (span > 1 << 20)
        return; // a curve is a table of at most a million entries
    // Both ends count: 0 to 255 in steps of 1 makes 256 entries.
    const int count = static_cast<int>(span) + 1;
    output.assign(static_cast<size_t>(count), 0.0);
    auto indexOf = [&](double x) { return static_cast<int>(std::floor((x - m_inputMin) / m_step + 0.5)); };
    auto limit = [&](double v) { return std::clamp(v, std::min(m_outputMin, m_outputMax), std::max(m_outputMin, m_outputMax)); };
    const int firstIndex = indexOf(m_points.front().x);
    const int lastIndex = indexOf(m_points.back().x);
    // The curve is flat outside its points: the first and last y carry on to the ends of the
    // table.
    for (int i = 0; i < count; ++i) {
        if (i <= firstIndex)
            output[static_cast<size_t>(i)] = limit(m_points.front().y);
        else if (i >= lastIndex)
            output[static_cast<size_t>(i)] = limit(m_points.back().y);
    }
    for (size_t p = 0; p + 1 < m_points.size(); ++p) {
        const int left = indexOf(m_points[p].x), right = indexOf(m_points[p + 1].x);
        // Points that round to the same entry leave no distance to divide by.
        if (right <= left)
            continue;
        const double step = (m_points[p + 1].y - m_points[p].y) / (right - left);
        // Points may lie outside the table, so the loop is clipped while the slope still counts
        // from the true left. From (10, 0) to (20, 100) with unit steps from 0 the slope is 10,
        // and entry 15 gets 50 if the output range allows it.
        for (int i = std::max(left, 0); i <= std::min(right, count - 1); ++i)
            output[static_cast<size_t>(i)] = limit(m_points[p].y + step * (i - left));
    }
}

// The curves take the entry number as input, in steps of 1, so each gives one value per entry.
CVizoColorTransfer::CVizoColorTransfer(int count) : m_count(std::clamp(count, 0, 256))
{
    for (CVizoTransferFunction* f : {&m_red, &m_green, &m_blue})
        f->SetRange(0, m_count - 1, 1.0);
}

// The table is a snapshot of the curves: build it again after changing one.
void CVizoColorTransfer::BuildTable()
{
    m_table.clear();
    if (m_count == 0)
        return;
    std::vector<double> r, g, b;
    m_red.Calculate(r);
    m_green.Calculate(g);
    m_blue.Calculate(b);
    m_table.resize(static_cast<size_t>(m_count));
    for (int i = 0; i < m_count; ++i) {
        // A curve without points comes back empty and leaves its channel 0 throughout; fractions
        // are cut off.
        auto at = [i](const std::vector<double>& v) { return static_cast<size_t>(i) < v.size() ? static_cast<BYTE>(v[static_cast<size_t>(i)]) : BYTE(0); };
        m_table[static_cast<size_t>(i)] = {at(b), at(g), at(r), 0};
    }
}

// ---- memory DC ----

CMemoryDC::~CMemoryDC()
{
    // The old bitmap goes back first, as one still selected into a DC can't be deleted.
    if (m_hDC) {
        if (m_hOldBitmap)
            ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteDC(m_hDC);
    }
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
}

void CMemoryDC::SetSize(SIZE size)
{
    if (!m_hDC)
        m_hDC = ::CreateCompatibleDC(nullptr);
    // An unchanged size keeps the bitmap and its pixels; another size brings a new, zeroed one.
    if (m_hBitmap && (size.cx != m_size.cx || size.cy != m_size.cy)) {
        ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteObject(m_hBitmap);
        // Reset so that, if the new bitmap can't be made, the destructor finds nothing to restore
        // or delete.
        m_hBitmap = nullptr;
        m_hOldBitmap = nullptr;
        m_pBits = nullptr;
    }
    m_size = size;
    if (!m_hBitmap && m_hDC) {
        void* bits = nullptr;
        // Top-down, so GetBits()[y * cx + x] is pixel (x, y).
        m_hBitmap = VIZOCreateDib(size.cx, -size.cy, 32, &bits);
        m_pBits = static_cast<BYTE*>(bits);
        if (m_hBitmap)
            m_hOldBitmap = ::SelectObject(m_hDC, m_hBitmap);
    }
    // Runs even when the size is unchanged or no bitmap could be made, so it can't count on one
    // being there.
    OnSizeChanged();
}
