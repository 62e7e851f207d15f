// Mouse-leave notification by polling: a 100 ms timer on the window posts one
// WM_MOUSELEAVE once the cursor is outside the window or over another window,
// then kills itself. Only TME_LEAVE is supported.
#pragma once

#include "WinUser.h"

BOOL VIZOTrackMouse(LPTRACKMOUSEEVENT lpEventTrack);
