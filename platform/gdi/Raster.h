// Pixel operations under every drawing call: fills with a paint (a solid
// value or a brush pattern) through a binary raster operation, masks,
// ternary raster operations for blits, and coverage blending for text.
// Coordinates are surface pixels; everything stays inside the clip.
#pragma once

#include "PixelSurface.h"
#include "Region.h"

#include <cstdint>
#include <vector>

class CGdiDeviceContext;
class CGdiBrush;

// What a fill puts down: one value, or a pattern tiled from an origin.
// Values are physical (the surface's own format).
struct GDI_PAINT {
    bool bNone = true;
    bool bSolid = true;
    std::uint32_t value = 0;
    int cx = 0;
    int cy = 0;
    int orgX = 0;
    int orgY = 0;
    std::vector<std::uint32_t> pattern;
    std::vector<std::uint8_t> draw; // 0: leave the pixel (transparent hatch background)

    static GDI_PAINT Solid(std::uint32_t v)
    {
        GDI_PAINT p;
        p.bNone = false;
        p.value = v;
        return p;
    }
    bool At(int x, int y, std::uint32_t& v) const
    {
        if (bSolid) {
            v = value;
            return true;
        }
        int px = (x - orgX) % cx, py = (y - orgY) % cy;
        if (px < 0)
            px += cx;
        if (py < 0)
            py += cy;
        const size_t i = static_cast<size_t>(py) * cx + px;
        v = pattern[i];
        return draw.empty() || draw[i];
    }
};

// The DC's brush as it paints on the DC's surface (text and background
// colours for monochrome patterns and hatch backgrounds).
GDI_PAINT GdiBrushPaint(CGdiDeviceContext* dc, CGdiBrush* brush, const PIXEL_SURFACE& s);
// A brush handle: ours, a system colour (COLOR_x + 1) or the window
// system's. Null paint for unknown handles.
GDI_PAINT GdiBrushHandlePaint(CGdiDeviceContext* dc, HBRUSH brush, const PIXEL_SURFACE& s);

std::uint32_t GdiRop2(int rop2, std::uint32_t p, std::uint32_t d);
std::uint32_t GdiRop3(DWORD rop, std::uint32_t p, std::uint32_t s, std::uint32_t d);
// The binary operation of a ternary code that ignores the source, or 0.
int GdiRop3ToRop2(DWORD rop);
bool GdiRopUsesSource(DWORD rop);
bool GdiRopUsesPattern(DWORD rop);

// Fills `rc` (surface coordinates) inside the clip.
void GdiFillRect(const PIXEL_SURFACE& s, const CRegion& clip, const RECT& rc, const GDI_PAINT& paint, int rop2);
// Fills the pixels of a mask (cx*cy bytes, non-zero = inside) placed at (x, y).
void GdiFillMask(const PIXEL_SURFACE& s, const CRegion& clip, int x, int y, int cx, int cy, const std::uint8_t* mask, const GDI_PAINT& paint, int rop2);
// Sets one pixel through the operation (clip checked).
void GdiPlot(const PIXEL_SURFACE& s, const CRegion& clip, int x, int y, const GDI_PAINT& paint, int rop2);
// Blends `color` into the surface by coverage (0..255) placed at (x, y);
// rows of the coverage lie `stride` bytes apart (0: cx). Touched pixels
// take the colour's alpha of 0 (0xFF on opaque surfaces).
void GdiBlendCoverage(const PIXEL_SURFACE& s, const CRegion& clip, int x, int y, int cx, int cy, const std::uint8_t* coverage, COLORREF color,
                      int stride = 0);
// Straight-alpha 0xAARRGGBB pixels over a row of 0xAARRGGBB pixels: each
// colour channel (s*a + d*(255 - a)) / 255 rounded once, alpha
// a + d*(255 - a) / 255; with `opaque` the alpha stays 0xFF.
void GdiStraightOverRow(std::uint32_t* row, const std::uint32_t* src, int n, bool opaque);
// Copies a row of 32-bit pixels with their alpha bytes set to 0xFF.
void GdiCopyOpaqueRow(std::uint32_t* dst, const std::uint32_t* src, int n);
