// Palettes: objects in the drawing layer's handle table that keep their
// entries; a per-DC selection that holds the palette (deletion waits while a
// DC has it selected); colour references resolved through the selection.
#include "GdiPalette.h"

#include "GdiBitmap.h"
#include "GdiDeviceContext.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace {

const PALETTEENTRY kStatic[kGdiStaticColors] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

// Nearest entry by distance in RGB space; the first of equals wins.
UINT NearestEntry(const PALETTEENTRY* entries, UINT n, COLORREF color)
{
    std::vector<RGBQUAD> q(n);
    for (UINT i = 0; i < n; ++i)
        q[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
    return static_cast<UINT>(NearestColorIndex(q.data(), static_cast<int>(n), color & 0x00FFFFFFu));
}

bool IsStockPalette(HPALETTE h)
{
    return static_cast<HGDIOBJ>(h) == GetStockObject(DEFAULT_PALETTE);
}

class CPaletteObject : public CGdiHandleObject {
public:
    CPaletteObject() : CGdiHandleObject(GdiKind::Palette) {}
    std::vector<PALETTEENTRY> m_entries;
};

// Palettes made here; the stock palette and foreign objects answer null.
CPaletteObject* PaletteOf(HPALETTE h)
{
    if (!h || IsStockPalette(h))
        return nullptr;
    return dynamic_cast<CPaletteObject*>(GdiLookupAs<CGdiHandleObject>(static_cast<HGDIOBJ>(h), GdiKind::Palette));
}

// Every entry of a palette (the static colours for the stock one).
std::vector<PALETTEENTRY> EntriesOf(HPALETTE h)
{
    if (IsStockPalette(h))
        return std::vector<PALETTEENTRY>(kStatic, kStatic + kGdiStaticColors);
    const UINT n = GetPaletteEntries(h, 0, 0, nullptr);
    std::vector<PALETTEENTRY> v(n);
    if (n)
        GetPaletteEntries(h, 0, n, v.data());
    return v;
}

// DC -> selected palette. The selection holds a reference so a palette
// deleted while selected lives until it is deselected or its DC goes.
struct SELECTION {
    HDC hdc;
    HPALETTE pal;
};
// Never destroyed: DCs may still go during static teardown.
std::mutex& SelectionLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}
std::vector<SELECTION>& Selections()
{
    static auto* v = new std::vector<SELECTION>;
    return *v;
}
void Hold(HPALETTE h)
{
    if (CPaletteObject* p = PaletteOf(h))
        GdiAddRef(p);
}
void LetGo(HPALETTE h)
{
    // A palette whose deletion is pending no longer answers a lookup.
    if (!h || IsStockPalette(h))
        return;
    GdiRelease(static_cast<CGdiHandleObject*>(static_cast<HGDIOBJ>(h)));
}

} // namespace

const PALETTEENTRY* GdiStaticColors()
{
    return kStatic;
}

HPALETTE CreatePalette(const LOGPALETTE* lp)
{
    if (!lp || lp->palVersion != 0x300 || lp->palNumEntries == 0)
        return nullptr;
    auto pal = std::make_unique<CPaletteObject>();
    pal->m_entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
    return static_cast<HPALETTE>(GdiRegister(std::move(pal)));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE pal, BOOL)
{
    if (!GdiDC(hdc) || (!PaletteOf(pal) && !IsStockPalette(pal)))
        return nullptr;
    HPALETTE old = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    std::lock_guard<std::mutex> g(SelectionLock());
    auto& v = Selections();
    auto it = std::find_if(v.begin(), v.end(), [&](const SELECTION& s) { return s.hdc == hdc; });
    if (it != v.end()) {
        old = it->pal;
        v.erase(it);
    }
    Hold(pal);
    if (!IsStockPalette(pal))
        v.push_back(SELECTION{hdc, pal});
    LetGo(old);
    return old;
}

UINT RealizePalette(HDC hdc)
{
    // Nothing to map on a true-colour display.
    return GdiDC(hdc) ? 0 : GDI_ERROR;
}

UINT GetPaletteEntries(HPALETTE h, UINT start, UINT count, PALETTEENTRY* entries)
{
    const PALETTEENTRY* src = nullptr;
    UINT n = 0;
    if (IsStockPalette(h)) {
        src = kStatic;
        n = kGdiStaticColors;
    } else if (CPaletteObject* pal = PaletteOf(h)) {
        src = pal->m_entries.data();
        n = static_cast<UINT>(pal->m_entries.size());
    } else {
        return 0;
    }
    if (!entries)
        return n;
    if (start >= n)
        return 0;
    const UINT copy = std::min(count, n - start);
    std::copy_n(src + start, copy, entries);
    return copy;
}

UINT SetPaletteEntries(HPALETTE h, UINT start, UINT count, const PALETTEENTRY* entries)
{
    CPaletteObject* pal = PaletteOf(h); // the stock palette does not change
    if (!pal || !entries || start >= pal->m_entries.size())
        return 0;
    const UINT copy = std::min<UINT>(count, static_cast<UINT>(pal->m_entries.size()) - start);
    std::copy_n(entries, copy, pal->m_entries.begin() + start);
    return copy;
}

UINT GetSystemPaletteEntries(HDC, UINT, UINT, PALETTEENTRY*)
{
    return 0; // not a palette device
}

UINT GetNearestPaletteIndex(HPALETTE h, COLORREF color)
{
    const std::vector<PALETTEENTRY> e = EntriesOf(h);
    if (e.empty())
        return CLR_INVALID;
    return NearestEntry(e.data(), static_cast<UINT>(e.size()), color);
}

COLORREF GetNearestColor(HDC hdc, COLORREF color)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return CLR_INVALID;
    const COLORREF rgb = GdiResolvePaletteColor(hdc, color);
    const PIXEL_SURFACE s = dc->Surface();
    if (!s.IsValid() || s.IsRgb())
        return rgb;
    const std::uint32_t v = s.ToRgb(s.FromColor(rgb));
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

HPALETTE GdiSelectedPalette(HDC hdc)
{
    std::lock_guard<std::mutex> g(SelectionLock());
    for (const SELECTION& s : Selections())
        if (s.hdc == hdc)
            return s.pal;
    return static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
}

void GdiPaletteForgetDC(HDC hdc)
{
    HPALETTE pal = nullptr;
    {
        std::lock_guard<std::mutex> g(SelectionLock());
        auto& v = Selections();
        auto it = std::find_if(v.begin(), v.end(), [&](const SELECTION& s) { return s.hdc == hdc; });
        if (it == v.end())
            return;
        pal = it->pal;
        v.erase(it);
    }
    LetGo(pal);
}


COLORREF GdiResolvePaletteColor(HDC hdc, COLORREF color)
{
    // A high word of 0x10FF is a DIB colour-table index: without a table
    // (no surface to ask) it has no colour, so black.
    if ((color >> 16) == 0x10FFu)
        return RGB(0, 0, 0);
    if (color & 0x01000000u) {
        // PALETTEINDEX, whatever else the high byte holds: past the end means
        // entry 0; a palette gone (deleted while selected) gives black.
        const HPALETTE pal = GdiSelectedPalette(hdc);
        const UINT n = GetPaletteEntries(pal, 0, 0, nullptr);
        UINT i = color & 0xFFFFu;
        if (i >= n)
            i = 0;
        PALETTEENTRY e{};
        if (n == 0 || GetPaletteEntries(pal, i, 1, &e) != 1)
            return RGB(0, 0, 0);
        return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    // PALETTERGB and any other flag byte: the RGB value as it is.
    return color & 0x00FFFFFFu;
}

HPALETTE CreateHalftonePalette(HDC)
{
    // 256 entries: the first ten static colours, a 6 x 6 x 6 colour cube,
    // twenty greys between the cube's levels, the last ten static colours.
    std::vector<BYTE> buf(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 256;
    PALETTEENTRY* e = lp->palPalEntry;
    int n = 0;
    for (int i = 0; i < 10; ++i)
        e[n++] = kStatic[i];
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                e[n++] = PALETTEENTRY{static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51), 0};
    for (int k = 0; k < 20; ++k) {
        const BYTE v = static_cast<BYTE>(8 + 12 * k);
        e[n++] = PALETTEENTRY{v, v, v, 0};
    }
    for (int i = 10; i < 20; ++i)
        e[n++] = kStatic[i];
    return CreatePalette(lp);
}

BOOL ResizePalette(HPALETTE h, UINT entries)
{
    CPaletteObject* pal = PaletteOf(h);
    // A palette keeps at least one entry; 4096 is far beyond any real one.
    if (!pal || entries == 0 || entries > 4096)
        return FALSE;
    // New entries are black.
    pal->m_entries.resize(entries, PALETTEENTRY{0, 0, 0, 0});
    return TRUE;
}

BOOL AnimatePalette(HPALETTE h, UINT start, UINT count, const PALETTEENTRY* entries)
{
    if (!entries || IsStockPalette(h))
        return FALSE;
    std::vector<PALETTEENTRY> e = EntriesOf(h);
    if (e.empty() || start >= e.size())
        return FALSE;
    const UINT n = std::min<UINT>(count, static_cast<UINT>(e.size()) - start);
    for (UINT i = 0; i < n; ++i)
        if (e[start + i].peFlags & PC_RESERVED)
            e[start + i] = entries[i];
    return SetPaletteEntries(h, start, n, e.data() + start) == n;
}

BOOL UnrealizePalette(HPALETTE h)
{
    return IsStockPalette(h) || GetPaletteEntries(h, 0, 0, nullptr) != 0;
}
