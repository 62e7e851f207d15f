// Internal: what the drawing code reads of the global data record.
#pragma once

#include "WinTypes.h"

namespace vizo_env {

COLORREF ButtonFaceColor();
COLORREF ButtonHighlightColor();
// The toolkit's regular font (the font selector's default).
HGDIOBJ RegularFont();
int ScreenBitsPerPixel();
// Layered windows usable and not Windows 9x: drop shadows come from the shadow renderer.
BOOL LayeredWindowsUsable();

}  // namespace vizo_env
