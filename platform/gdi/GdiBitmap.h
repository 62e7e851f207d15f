// A bitmap: device-dependent (32 bits per pixel like the display, or 1 bit
// for masks and patterns; rows top-down, WORD-aligned) or a DIB section
// (1, 4, 8, 16, 24 or 32 bits, 16 and 32 bits optionally in bit fields;
// DWORD-aligned rows, bottom-up when the header's height is positive) whose
// bits the caller reads and writes directly.
#pragma once

#include "GdiHandleObject.h"
#include "PixelSurface.h"

#include <memory>
#include <vector>

class CGdiBitmap : public CGdiHandleObject {
public:
    CGdiBitmap() : CGdiHandleObject(GdiKind::Bitmap) {}
    ~CGdiBitmap() override;

    // Allocates zeroed bits. False on sizes that do not fit.
    bool Create(int cx, int cy, int bpp, bool bDib, bool bTopDown);

    PIXEL_SURFACE Surface() const;
    BYTE* Bits() const { return m_pBits; }
    size_t ImageSize() const { return static_cast<size_t>(m_stride) * m_cy; }
    bool IsMono() const { return m_bpp == 1; }

    void FillBitmapInfo(BITMAP& bm) const;

    int m_cx = 0;
    int m_cy = 0;
    int m_bpp = 32;
    int m_stride = 0;         // bytes per row
    bool m_bDib = false;
    bool m_bTopDown = true;
    std::vector<RGBQUAD> m_colors; // palette for 1/4/8 bits
    std::uint32_t m_masks[3] = {0, 0, 0}; // 16 bits and 32-bit bit fields (red, green, blue)
    bool m_bBitFields = false;            // made from a BI_BITFIELDS header
    HDC m_hdcSelected = nullptr;   // a bitmap is in at most one DC

private:
    BYTE* m_pBits = nullptr;
    size_t m_nCapacity = 0; // of the pixel block behind m_pBits
};

// Bytes per row of a DIB with the given width and depth (DWORD-aligned).
int DibStride(int cx, int bpp);
// The default palette of a depth (black/white; the 16 VGA colours; a
// 6x6x6 cube with greys for 8 bits).
std::vector<RGBQUAD> DefaultPalette(int bpp);
// Nearest palette entry to a colour.
int NearestColorIndex(const RGBQUAD* colors, int n, COLORREF c);
// The red, green and blue masks of a 16-bit image without bit fields.
inline constexpr std::uint32_t kMasks555[3] = {0x7C00, 0x03E0, 0x001F};
// Red, green and blue masks that make a bit-field layout: each non-empty,
// contiguous, none overlapping another.
bool GdiValidMasks(const std::uint32_t* masks);

// A DIB handed in by a caller (header, colour table, bits), checked and made
// readable top to bottom. Depths the bitmaps hold (1/4/8/24/32 bits, plain
// RGB) are read in place; 16-bit and bit-field images are decoded by their
// masks, RLE8/RLE4 images by their runs, into 32 bits per pixel. With
// DIB_PAL_COLORS the colour table holds indices into the DC's palette.
struct DIB_SOURCE {
    PIXEL_SURFACE s;                      // row 0 is the top row
    std::vector<RGBQUAD> colors;          // 1/4/8 bits (and RLE before decoding)
    std::vector<std::uint32_t> decoded;   // 0x00RRGGBB, when decoded
    std::vector<std::uint8_t> defined;    // RLE: 1 where the runs set the pixel; empty: all
    bool bBottomUp = false;               // the caller's row order (source y counts from the bottom)

    // False on headers, masks or runs that do not make an image.
    bool Read(const BITMAPINFO* bmi, const void* bits, UINT usage, HDC hdc);
    int Width() const { return s.cx; }
    int Height() const { return s.cy; }
    bool Decoded() const { return !decoded.empty(); }
};

// The colour table of a DIB header as RGB (DIB_PAL_COLORS: through the DC's
// palette); `n` entries.
std::vector<RGBQUAD> DibColorTable(const BITMAPINFO* bmi, UINT usage, HDC hdc, int n);
