// Reads back what a window shows (client and frame, in window coordinates)
// as it stands: each test repaints first in the way it needs.
#pragma once

#include "BackBuffer.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

// The pixels of `area` (clipped to the window) for which pred(r, g, b) holds.
template <class Pred>
int CountPixels(HWND h, RECT area, Pred pred)
{
    CBackBuffer img;
    EXPECT_TRUE(PlatformCaptureWindow(h, img));
    int n = 0;
    for (int y = std::max<int>(0, area.top); y < std::min<int>(img.Height(), area.bottom); ++y)
        for (int x = std::max<int>(0, area.left); x < std::min<int>(img.Width(), area.right); ++x) {
            const DWORD p = img.Row(y)[x];
            n += pred(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF))
                     ? 1
                     : 0;
        }
    return n;
}

template <class Pred>
int CountPixels(HWND h, Pred pred)
{
    return CountPixels(h, RECT{0, 0, INT_MAX, INT_MAX}, pred);
}

// The whole picture, row after row.
inline std::vector<DWORD> WindowPixels(HWND h)
{
    CBackBuffer img;
    EXPECT_TRUE(PlatformCaptureWindow(h, img));
    std::vector<DWORD> out;
    for (int y = 0; y < img.Height(); ++y)
        out.insert(out.end(), img.Row(y), img.Row(y) + img.Width());
    return out;
}
