// The drawing demo: one window that paints every fill, effect and primitive
// of the draw manager, an alpha DC, an image strip in every state at 32 and
// 8 bits, the standard glyphs in their six states at two display scales and
// a nine-grid skin. The headless test compares its client area with a
// reference PNG; draw_demo shows it on a real display.
#pragma once

#include "AfxWin.h"

namespace vizo_demo {

constexpr int kClientWidth = 760;
constexpr int kClientHeight = 600;

// Paints the whole scene into `dc` (client coordinates, kClientWidth x kClientHeight).
void PaintScene(CDC& dc);

// Registers the window class once and makes the demo frame (WS_OVERLAPPEDWINDOW,
// client area of the size above) at (x, y); not shown.
HWND CreateDemoWindow(int x, int y);

}  // namespace vizo_demo
