// The standard scroll bars of a window (WS_HSCROLL / WS_VSCROLL): the
// window system reserves their room and answers their hit codes, the
// controls library, which keeps their values, paints and tracks them
// through the two entries it installs here at start-up.
#pragma once

#include "WinTypes.h"

#ifndef MSGF_SCROLLBAR
#define MSGF_SCROLLBAR 5 // the WH_MSGFILTER code of the scroll-bar tracking loop
#endif

struct WINDOW_SCROLLBARS_IMPL {
    // Paints both bars and the box where they meet into a window DC.
    void (*pfnPaint)(HWND hWnd, HDC hdcWindow) = nullptr;
    // Runs the press on the vertical or horizontal bar at ptScreen until the
    // button is released (the modal loop behind SC_HSCROLL / SC_VSCROLL).
    void (*pfnTrack)(HWND hWnd, bool bVert, POINT ptScreen) = nullptr;
};

void PlatformSetWindowScrollBars(const WINDOW_SCROLLBARS_IMPL* impl); // null: bars stay blank
const WINDOW_SCROLLBARS_IMPL* PlatformGetWindowScrollBars();
