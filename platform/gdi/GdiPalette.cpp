// Palettes on a 32-bit display: objects that keep their entries. Palette
// indexes in colour references (PALETTEINDEX) are not resolved.
#include "GdiDeviceContext.h"

#include <algorithm>
#include <vector>

namespace {

// Stores palettes as registered GDI objects and answers queries on their entries. CreatePalette
// copies the caller's entries into an object, and the entry functions reach it again through
// PaletteOf, which gives null for the stock default. Selecting a palette just records it in a
// per-thread list keyed by DC, and realizing one changes nothing. GetNearestColor does not consult
// palettes but asks the DC's surface.
class CGdiPalette : public CGdiHandleObject {
public:
    CGdiPalette() : CGdiHandleObject(GdiKind::Palette) {}
    std::vector<PALETTEENTRY> m_entries;
};

// The stock default palette is a plain object without entries.
CGdiPalette* PaletteOf(HPALETTE h)
{
    if (static_cast<HGDIOBJ>(h) == GetStockObject(DEFAULT_PALETTE))
        return nullptr;
    return GdiLookupAs<CGdiPalette>(static_cast<HGDIOBJ>(h), GdiKind::Palette);
}

// The per-DC selection is only remembered, so SelectPalette can hand back the previous one.
HPALETTE& SelectedPalette(HDC hdc)
{
    static thread_local std::vector<std::pair<HDC, HPALETTE>> selected;
    for (auto& p : selected)
        if (p.first == hdc)
            return p.second;
    // Entries of DCs that are gone are dropped as the list grows.
    if (selected.size() > 64)
        selected.erase(std::remove_if(selected.begin(), selected.end(), [](const auto& p) { return !GdiDC(p.first); }), selected.end());
    selected.emplace_back(hdc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    // The reference points into the vector, so it holds only until the next call that adds or
    // drops entries; SelectPalette uses it at once.
    return selected.back().second;
}

} // namespace

HPALETTE CreatePalette(const LOGPALETTE* lp)
{
    // 0x300 is the version number GDI defines for LOGPALETTE. Palettes without entries are
    // refused.
    if (!lp || lp->palVersion != 0x300 || lp->palNumEntries == 0)
        return nullptr;
    auto pal = std::make_unique<CGdiPalette>();
    pal->m_entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
    return static_cast<HPALETTE>(GdiRegister(std::move(pal)));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE pal, BOOL)
{
    // PaletteOf gives null for the stock default too, so that handle is let through by its own
    // test.
    if (!GdiDC(hdc) || (!PaletteOf(pal) && static_cast<HGDIOBJ>(pal) != GetStockObject(DEFAULT_PALETTE)))
        return nullptr;
    HPALETTE& slot = SelectedPalette(hdc);
    HPALETTE old = slot;
    slot = pal;
    return old;
}

UINT RealizePalette(HDC hdc)
{
    return GdiDC(hdc) ? 0 : GDI_ERROR;
}

UINT GetPaletteEntries(HPALETTE h, UINT start, UINT count, PALETTEENTRY* entries)
{
    CGdiPalette* pal = PaletteOf(h);
    if (!pal)
        return 0;
    const UINT n = static_cast<UINT>(pal->m_entries.size());
    // Without a buffer the call is a size query, and start and count are ignored.
    if (!entries)
        return n;
    if (start >= n)
        return 0;
    // With 16 entries, start 10 and count 20, this copies 6. The check above keeps the unsigned
    // subtraction from wrapping.
    const UINT copy = std::min(count, n - start);
    std::copy_n(pal->m_entries.begin() + start, copy, entries);
    return copy;
}

UINT SetPaletteEntries(HPALETTE h, UINT start, UINT count, const PALETTEENTRY* entries)
{
    CGdiPalette* pal = PaletteOf(h);
    if (!pal || !entries || start >= pal->m_entries.size())
        return 0;
    // The count is cut at the end of the palette, which never grows here; start was checked first
    // so the subtraction cannot wrap.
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
    CGdiPalette* pal = PaletteOf(h);
    if (!pal || pal->m_entries.empty())
        return CLR_INVALID;
    std::vector<RGBQUAD> q;
    // The copy keeps the entry order, so the index found in it is also the palette index.
    for (const PALETTEENTRY& e : pal->m_entries)
        q.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
    return static_cast<UINT>(NearestColorIndex(q.data(), static_cast<int>(q.size()), color));
}

COLORREF GetNearestColor(HDC hdc, COLORREF color)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return CLR_INVALID;
    const PIXEL_SURFACE s = dc->Surface();
    // At 24 bits and up the colour is returned as it is, less its top byte: 0x02112233 becomes
    // 0x00112233.
    if (!s.IsValid() || s.bpp >= 24)
        return color & 0x00FFFFFFu;
    // Going to a pixel value and back yields the colour the surface can really hold. The result
    // has red in bits 16 to 23 while a COLORREF has it lowest, so 0x112233 becomes 0x332211.
    const std::uint32_t rgb = s.ToRgb(s.FromColor(color));
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}
