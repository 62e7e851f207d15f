// Logical palettes on a true-colour display. Realizing maps nothing (every
// colour is shown as it is), but palettes keep their entries, answer the
// nearest entry of a colour, and give palette colour references their
// colour: PALETTEINDEX(i) is entry i of the palette selected into the DC
// (entry 0 when i is past the end), PALETTERGB(r, g, b) is RGB(r, g, b).
// The stock DEFAULT_PALETTE holds the 20 static system colours.
#pragma once

#include "WinGdi.h"

using LPPALETTEENTRY = PALETTEENTRY*;
using LPLOGPALETTE = LOGPALETTE*;

HPALETTE CreateHalftonePalette(HDC hdc);
BOOL ResizePalette(HPALETTE pal, UINT entries);
// Changes the entries flagged PC_RESERVED only; the others stay.
BOOL AnimatePalette(HPALETTE pal, UINT start, UINT count, const PALETTEENTRY* entries);
BOOL UnrealizePalette(HPALETTE pal);

// For the drawing layer: the palette selected into a DC (the stock default
// palette when none was), a colour reference made plain RGB through it, and
// forgetting a DC that goes away (its selection is released).
HPALETTE GdiSelectedPalette(HDC hdc);
COLORREF GdiResolvePaletteColor(HDC hdc, COLORREF color);
void GdiPaletteForgetDC(HDC hdc);

// The 20 static colours: the first ten and the last ten of a 256-colour
// system palette.
constexpr UINT kGdiStaticColors = 20;
const PALETTEENTRY* GdiStaticColors();
