// A view of pixels to draw into or read from: a bitmap's bits or a window's
// back buffer. Rows are addressed top to bottom whatever the memory order
// (a bottom-up DIB has a negative stride). Values are "physical": the raw
// bits of the format (a palette index, a mono bit, 0xAARRGGBB at 24 and
// 32 bits per pixel, the packed word of a 16-bit or bit-field pixel).
#pragma once

#include "WinGdi.h"

#include <cstdint>
#include <cstring>

struct PIXEL_SURFACE {
    BYTE* pRow0 = nullptr;      // first (top) row
    std::ptrdiff_t stride = 0;  // bytes from one row to the next one down
    int cx = 0;
    int cy = 0;
    int bpp = 32;
    const RGBQUAD* pColors = nullptr; // palette for 1, 4 and 8 bits
    int nColors = 0;
    bool bOpaque = false;       // window buffers: alpha stays 0xFF
    // The DC drawing here: palette colour references (PALETTEINDEX) take
    // their colour from the palette selected into it (the stock palette
    // when null).
    HDC hdcPalette = nullptr;
    // Bit-field layouts (16 bits always; 32 bits when not 0x00RRGGBB):
    // red, green and blue masks. All zero: the plain layout.
    std::uint32_t masks[3] = {0, 0, 0};
    bool bBitFields = false;    // the header said BI_BITFIELDS (gradients leave alpha 0)

    bool HasMasks() const { return (masks[0] | masks[1] | masks[2]) != 0; }
    // Values are 0x00RRGGBB (plus alpha at 32 bits) and need no conversion.
    bool IsRgb() const { return (bpp == 24 || bpp == 32) && !HasMasks(); }
    bool SameFormat(const PIXEL_SURFACE& o) const
    {
        return bpp == o.bpp && masks[0] == o.masks[0] && masks[1] == o.masks[1] && masks[2] == o.masks[2];
    }

    bool IsValid() const { return pRow0 && cx > 0 && cy > 0; }
    BYTE* Row(int y) const { return pRow0 + stride * y; }

    std::uint32_t Get(int x, int y) const
    {
        const BYTE* r = Row(y);
        switch (bpp) {
        case 32: {
            // Bits handed in by callers or files need not be aligned.
            std::uint32_t v;
            std::memcpy(&v, r + static_cast<std::ptrdiff_t>(x) * 4, 4);
            return v;
        }
        case 24:
            return r[x * 3] | (r[x * 3 + 1] << 8) | (r[x * 3 + 2] << 16);
        case 16:
            return r[x * 2] | (r[x * 2 + 1] << 8);
        case 8:
            return r[x];
        case 4:
            return (r[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
        case 1:
            return (r[x >> 3] >> (7 - (x & 7))) & 1;
        default:
            return 0;
        }
    }
    void Set(int x, int y, std::uint32_t v) const
    {
        BYTE* r = Row(y);
        switch (bpp) {
        case 32: {
            const std::uint32_t w = bOpaque ? (v | 0xFF000000u) : v;
            std::memcpy(r + static_cast<std::ptrdiff_t>(x) * 4, &w, 4);
            break;
        }
        case 24:
            r[x * 3] = v & 0xFF;
            r[x * 3 + 1] = (v >> 8) & 0xFF;
            r[x * 3 + 2] = (v >> 16) & 0xFF;
            break;
        case 16:
            r[x * 2] = v & 0xFF;
            r[x * 2 + 1] = (v >> 8) & 0xFF;
            break;
        case 8:
            r[x] = static_cast<BYTE>(v);
            break;
        case 4: {
            const int shift = (x & 1) ? 0 : 4;
            r[x >> 1] = static_cast<BYTE>((r[x >> 1] & ~(0xF << shift)) | ((v & 0xF) << shift));
            break;
        }
        case 1: {
            const int bit = 7 - (x & 7);
            r[x >> 3] = static_cast<BYTE>((r[x >> 3] & ~(1 << bit)) | ((v & 1) << bit));
            break;
        }
        default:
            break;
        }
    }
    // Mask of the bits a drawn value keeps. Raster operations act on all 32
    // bits of a pixel, as the system's do: colours enter them with an alpha
    // byte of 0, so a fill clears it, while an inversion turns it over.
    std::uint32_t ValueMask() const { return bpp == 32 ? 0xFFFFFFFFu : bpp == 24 ? 0x00FFFFFFu : ((1u << bpp) - 1u); }

    // A COLORREF as plain RGB: palette colour references resolved, flag
    // bytes dropped. Every colour a DC draws with passes through here.
    COLORREF Resolve(COLORREF c) const;
    // A COLORREF as this surface stores it: the nearest palette entry at low
    // depths, 0x00RRGGBB otherwise (drawing clears alpha, as the system does).
    // Solid brushes, pens and SetPixel: the exact nearest entry.
    std::uint32_t FromColor(COLORREF c) const;
    // A pixel colour (0x00RRGGBB) arriving through a blit, stretch or blend.
    // An 8-bit surface matches each channel quantised to 5 bits, from the
    // middle of its cell ((c & 0xF8) | 4), as the system's blits do.
    std::uint32_t FromPixel(std::uint32_t rgb) const;
    // A stored value as 0x00RRGGBB (the palette colour at low depths).
    std::uint32_t ToRgb(std::uint32_t v) const;
};
