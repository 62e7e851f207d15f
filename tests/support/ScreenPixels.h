// The composed headless screen inside `rect` (screen coordinates), row by
// row and opaque, as the reference renders store it.
#pragma once

#include "BackBuffer.h"
#include "HeadlessBackend.h"
#include "WindowSystem.h"

#include <cstdint>
#include <vector>

inline std::vector<std::uint32_t> ComposedScreenPixels(const CRect& rect)
{
    CBackBuffer screen;
    PlatformGetHeadlessBackend()->ComposeScreen(screen);
    std::vector<std::uint32_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
    return pixels;
}
