// CPalette: a logical palette handle (HPALETTE) owned by the object. The
// display is true-colour: palettes keep their entries and answer lookups,
// and PALETTEINDEX colours are taken from the palette selected into a DC.
#pragma once

#include "GdiObject.h"
#include "GdiPalette.h"

class CDC;

class CPalette : public CGdiObject {
    DECLARE_DYNCREATE(CPalette)
public:
    CPalette() = default;
    static CPalette* PASCAL FromHandle(HPALETTE hPalette)
    {
        return AfxGdiFromHandle<CPalette>(hPalette, RUNTIME_CLASS(CPalette));
    }

    BOOL CreatePalette(LPLOGPALETTE lpLogPalette);
    BOOL CreateHalftonePalette(CDC* pDC);
    operator HPALETTE() const { return static_cast<HPALETTE>(GetSafeHandle()); }

    int GetEntryCount() const;
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const;
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);
    void AnimatePalette(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);
    UINT GetNearestPaletteIndex(COLORREF crColor) const;
    BOOL ResizePalette(UINT nNumEntries);
};

