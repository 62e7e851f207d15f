// An image list: equally sized images side by side in one 32-bit colour
// strip and, with ILC_MASK, a monochrome mask strip (1 = transparent), so
// that ImageList_GetImageInfo can hand out the strips as bitmaps.
#pragma once

#include "PixelSurface.h"
#include "WinControls.h"
#include "WinGdi.h"

#include <cstdint>

class CGdiImageList {
public:
    CGdiImageList(int cx, int cy, UINT flags, int grow);
    ~CGdiImageList();
    CGdiImageList(const CGdiImageList&) = delete;
    CGdiImageList& operator=(const CGdiImageList&) = delete;

    bool IsValid() const { return m_hbmImage != nullptr; }
    int Count() const { return m_nCount; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    bool HasMask() const { return m_hbmMask != nullptr; }
    bool IsColor32() const { return (m_flags & 0xFE) == ILC_COLOR32; }

    // Room for `count` images (new ones blank and opaque black).
    bool SetCount(int count);
    // Pixels of image `index`: colour 0xAARRGGBB, mask 1 = transparent.
    std::uint32_t& Color(int index, int x, int y);
    bool Masked(int index, int x, int y) const;
    void SetMasked(int index, int x, int y, bool masked);
    // The strips themselves, for loops over many pixels (each handle is
    // looked up once); the mask strip is empty without ILC_MASK.
    PIXEL_SURFACE ImageStrip() const;
    PIXEL_SURFACE MaskStrip() const;
    // Whether image `index` carries per-pixel alpha.
    bool HasAlpha(int index) const;
    void Remove(int index);
    // Empties the list and gives it a new image size.
    bool Reset(int cx, int cy);

    HBITMAP m_hbmImage = nullptr;
    HBITMAP m_hbmMask = nullptr;
    COLORREF m_bkColor = CLR_NONE;

private:
    bool Reallocate(int capacity);

    int m_cx;
    int m_cy;
    UINT m_flags;
    int m_nGrow;
    int m_nCount = 0;
    int m_nCapacity = 0;
};

CGdiImageList* ImageListFromHandle(HIMAGELIST himl);
