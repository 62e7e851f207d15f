// The window system's part of a device context: which pixels a DC draws
// into (a top-level window's back buffer), where its (0,0) lies in them,
// and the clip the window tree imposes (children and siblings per
// WS_CLIPCHILDREN / WS_CLIPSIBLINGS, window regions, the update region for
// BeginPaint). The drawing layer derives its DC from this class, installs a
// factory so GetDC/BeginPaint hand out its kind, and draws with Cairo.
#pragma once

#include "BackBuffer.h"
#include "Region.h"
#include "WinTypes.h"

#include <memory>
#include <vector>

class CDeviceContext {
public:
    virtual ~CDeviceContext() = default;

    HWND m_hWnd = nullptr;              // null for the screen or a memory DC
    CBackBuffer* m_pBuffer = nullptr;   // the pixels; null when not on a window
    POINT m_ptOrigin{};                 // buffer position of the DC's (0,0)
    CRegion m_rgnClip;                  // buffer coordinates; nothing is drawn outside
    bool m_bWindowDC = false;           // (0,0) is the window's corner, not the client's
    bool m_bPaint = false;              // made by BeginPaint
    DWORD m_dwFlags = 0;                // DCX_* flags it was made with
    // The window is mirrored (WS_EX_LAYOUTRTL): logical x runs from the
    // right, device x = m_nLayoutWidth - x; the drawing layer mirrors its
    // drawing the same way.
    bool m_bLayoutRtl = false;
    int m_nLayoutWidth = 0;

    // Called by the window system just before the DC goes back (ReleaseDC,
    // EndPaint), so a derived DC can flush what it drew.
    virtual void Flush() {}
    // Moves where drawing lands by (dx, dy) device pixels while WM_PRINT
    // renders children and client areas into one DC. A derived DC that maps
    // coordinates itself overrides it to move its viewport too, and calls
    // this base.
    virtual void OffsetDeviceOrigin(int dx, int dy)
    {
        m_ptOrigin.x += dx;
        m_ptOrigin.y += dy;
    }
};

using PFN_CREATE_DC = std::unique_ptr<CDeviceContext> (*)();
// The drawing layer's DC type for window DCs (null restores the plain one).
void PlatformSetDeviceContextFactory(PFN_CREATE_DC factory);
// Registers a DC the drawing layer made itself (memory DCs, printers) so
// that handles stay checkable; PlatformDestroyDC frees it.
HDC PlatformRegisterDC(std::unique_ptr<CDeviceContext> dc);
CDeviceContext* PlatformDCFromHandle(HDC hdc); // null for stale or foreign values
bool PlatformDestroyDC(HDC hdc);

// Fills a rectangle given in DC coordinates, inside the DC's clip, and marks
// the pixels for presentation. The default erase and frame painting use it.
void PlatformFillDC(HDC hdc, const RECT& rc, COLORREF color);
// Makes drawn pixels of a window DC reach the screen (buffer coordinates).
void PlatformInvalidatePixels(HDC hdc, const RECT& rcBuffer);

// Class and frame brushes are the drawing layer's objects; it tells the
// window system their colour. COLOR_x + 1 values and GetSysColorBrush
// handles are known without it.
using PFN_BRUSH_COLOR = bool (*)(HBRUSH brush, COLORREF* color);
void PlatformSetBrushColorResolver(PFN_BRUSH_COLOR resolver);

// Pixels of DCs the window system does not own (the drawing layer's memory
// DCs): read a rectangle of device pixels, or write an image at a device
// point. UpdateLayeredWindow and PrintWindow use them; DCs with a back
// buffer are served directly. Device points count from the DC's (0,0) as
// it stands, already moved by OffsetDeviceOrigin: the hooks apply the
// origin themselves, so callers never add it.
using PFN_DC_READ_PIXELS = bool (*)(HDC hdc, const RECT& rcDevice, CBackBuffer& out);
using PFN_DC_WRITE_PIXELS = bool (*)(HDC hdc, POINT ptDevice, const CBackBuffer& image);
void PlatformSetDCPixelAccess(PFN_DC_READ_PIXELS read, PFN_DC_WRITE_PIXELS write);
bool PlatformReadDCPixels(HDC hdc, const RECT& rcDevice, CBackBuffer& out);
bool PlatformWriteDCPixels(HDC hdc, POINT ptDevice, const CBackBuffer& image);
// A solid fill of such a DC inside its clip, without an image as large as
// the rectangle (a parent's erase drawn through a small control's DC).
using PFN_DC_FILL = bool (*)(HDC hdc, const RECT& rcDevice, COLORREF color);
void PlatformSetDCFill(PFN_DC_FILL fill);

// Pixels for the standard icons and cursors (the IDI_* and IDC_* ids): the
// drawing layer makes them at a size and hands back the same shared handle
// for the same id, kind and size every time. Without a factory the window
// system's handles carry only the id.
using PFN_STANDARD_IMAGE = HICON (*)(UINT id, bool bIcon, int cx, int cy);
void PlatformSetStandardImageFactory(PFN_STANDARD_IMAGE factory);
// A standard image through the factory (null without one); SetCursor knows
// the cursor's id afterwards.
HICON PlatformLoadStandardImage(UINT id, bool bIcon, int cx, int cy);
// Icon groups of a resource module as pixels: LoadIconW hands a module's
// icon resource to the drawing layer, which loads it as LoadImageW does at
// the system's icon size. Without a loader such icons carry no image.
using PFN_RESOURCE_ICON = HICON (*)(HINSTANCE hInstance, LPCWSTR name, int cx, int cy);
void PlatformSetResourceIconLoader(PFN_RESOURCE_ICON loader);
// A window icon's pictures for the desktop (_NET_WM_ICON): the drawing
// layer answers an icon loaded from a resource at the sizes the desktop
// shows, 16 to 128 pixels, and any other icon at its own size. Null
// source: windows show no icon.
struct BACKEND_ICON_IMAGE;
using PFN_ICON_IMAGES = void (*)(HICON icon, std::vector<BACKEND_ICON_IMAGE>& images);
void PlatformSetIconImageSource(PFN_ICON_IMAGES source);
// The class library draws the cursors of its own resources (the splitter
// and tracking arrows) instead of shipping them: LoadCursorW asks this for an
// integer id that no module holds as a cursor resource. Null: none.
using PFN_RESOURCE_CURSOR = HCURSOR (*)(UINT id);
void PlatformSetResourceCursorFallback(PFN_RESOURCE_CURSOR fallback);
// Cursors of a resource module: LoadCursorW hands them to the drawing layer,
// which loads them as LoadImageW does (picture and hot spot kept), and
// SetCursor asks it for the picture of any cursor it made, which the back
// end shows (X11: a two-colour pixmap cursor; headless: the id recorded).
// Without these, resource cursors show the arrow.
struct BACKEND_CURSOR_IMAGE;
using PFN_RESOURCE_CURSOR_LOADER = HCURSOR (*)(HINSTANCE hInstance, LPCWSTR name);
using PFN_CURSOR_PICTURE = bool (*)(HCURSOR cursor, BACKEND_CURSOR_IMAGE& image);
void PlatformSetResourceCursorLoader(PFN_RESOURCE_CURSOR_LOADER loader, PFN_CURSOR_PICTURE picture);

// A bitmap's pixels (0xAARRGGBB rows, top-down) for carets made from a
// bitmap; the drawing layer owns bitmaps and installs the reader.
using PFN_BITMAP_PIXELS = bool (*)(HBITMAP bitmap, CBackBuffer& out);
void PlatformSetBitmapPixelReader(PFN_BITMAP_PIXELS reader);
// Through the installed reader; false without one.
bool PlatformReadBitmapPixels(HBITMAP bitmap, CBackBuffer& out);
