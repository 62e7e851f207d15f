// The layer's own entry points beside the system names: registration with
// the run-time loader and the COM class table, and the test switch.
#pragma once

#include "D2D1.h"
#include "DWrite.h"
#include "WinCodec.h"

// Makes "D2D1.dll" (D2D1CreateFactory and the matrix helpers), "DWrite.dll"
// (DWriteCreateFactory) findable and puts CLSID_WICImagingFactory into the
// COM class table. Idempotent; it also runs with the start of any program
// that links the layer. Tests take single registrations away with
// PlatformUnregisterProc / PlatformRegisterComClass(clsid, nullptr) and call
// this to restore them.
void PlatformRegisterD2DProcs();

// Test switch: render targets of type D2D1_RENDER_TARGET_TYPE_DEFAULT or
// HARDWARE then draw every fill and stroke in wrong colours (red and blue
// swapped), as a faulty driver would; SOFTWARE targets stay right. Off by
// default.
void PlatformD2DSetHardwareFault(bool faulty);
bool PlatformD2DHardwareFault();

// Test switch: every render target made so far answers its next EndDraw
// with D2DERR_RECREATE_TARGET (once), as after a lost display device.
void PlatformD2DLoseDevice();

// For canvases whose alpha nobody reads (packed into 24 bits afterwards, or
// given an alpha from elsewhere): a DC render target that ignores alpha then
// leaves the alpha bytes of a 32-bit DC's pixels as drawn, instead of making
// its whole area opaque at every EndDraw. Off for new targets; answers the
// previous setting (false for other targets, which it leaves alone).
bool PlatformD2DSetDCAlphaUnread(ID2D1DCRenderTarget* target, bool unread);

// For exports that want the drawing's own alpha in one pass: a DC render
// target that ignores alpha then draws as a premultiplied one (the alpha
// bytes of a 32-bit DC's pixels are composited and kept). Off for new
// targets; answers whether the target took the setting (only DC targets of
// this layer do).
bool PlatformD2DSetDCKeepAlpha(ID2D1DCRenderTarget* target, bool keep);
