// What the screen DC reads.
#pragma once

#include "BackBuffer.h"

// The program's own visible top-level windows as they last painted, in
// z-order, over the desktop colour, for rcScreen (screen coordinates);
// never the display server.
bool PlatformComposeOwnWindows(CBackBuffer& image, const RECT& rcScreen);
