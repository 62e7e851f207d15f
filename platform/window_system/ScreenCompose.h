// What the screen DC reads.
#pragma once

#include "BackBuffer.h"

// The program's own visible top-level windows as they last painted, in
// z-order, over the desktop colour, for rcScreen (screen coordinates);
// never the display server.
bool PlatformComposeOwnWindows(CBackBuffer& image, const RECT& rcScreen);
// The pixel a user points at to pick a colour: the display's own pixel
// where the back end can read it (X11: the root window; a fully transparent
// window, such as a picker's cover, is not on it), else the composition
// above. Only an explicit user pick reads it.
bool PlatformReadScreenPixel(POINT ptScreen, COLORREF& color);
