// The X11 back end: top-level and popup windows as X windows, drawn from the
// window system's back buffers. This header stays free of X11 headers; the
// window system picks a back end at start-up through the factory.
#pragma once

#include "WindowBackend.h"

#include <memory>

// Opens the display (null: $DISPLAY). Null when no display can be opened.
std::unique_ptr<CWindowBackend> CreateX11Backend(const char* display);

// For tests and tools; `backend` must come from CreateX11Backend.
// The X window of a surface (0 if none).
unsigned long X11BackendSurfaceWindow(CWindowBackend& backend, BACKEND_SURFACE surface);
// Waits until the display has handled every request sent so far.
void X11BackendSync(CWindowBackend& backend);
