// The drawing layer's device context. It extends the window system's DC
// (which says which back buffer, where the DC's (0,0) lies in it and what
// the window tree lets it touch) with the drawing state: selected objects,
// colours and modes, the coordinate mapping and the application's clip.
//
// Kinds:
//   window  - made by the window system (GetDC, BeginPaint ...) through the
//             factory this layer installs; draws into the top-level's back
//             buffer inside m_rgnClip, alpha kept opaque;
//   memory  - CreateCompatibleDC; draws into the selected bitmap;
//   display - GetDC(NULL) / CreateDC("DISPLAY"): answers metrics, draws nothing;
//   printer - CreateDC on a PDF file: draws into a page bitmap at the
//             device mode's resolution (300 DPI by default) that EndPage
//             puts on the PDF page.
//
// For the window system (or anything else holding a back buffer) that wants
// a DC of this kind without going through GetDC:
//   HDC PlatformCreateWindowDC(CBackBuffer* buffer, POINT origin, const CRegion& clip);
//     origin: where the DC's (0,0) lies in the buffer; clip: buffer
//     coordinates, nothing outside is touched. Free it with
//   void PlatformReleaseWindowDC(HDC hdc);
#pragma once

#include "DeviceContext.h"
#include "GdiBitmap.h"
#include "GdiHandleObject.h"
#include "PixelSurface.h"

#include <memory>
#include <optional>
#include <vector>

class CGdiFont;

// The printer resolution when the device mode names none: printer DCs draw
// their pages at this many pixels per inch (GetDeviceCaps LOGPIXELSX/Y).
constexpr int kGdiPrinterDpi = 300;
// The resolutions a device mode may choose; a page bitmap beyond 600 DPI
// (A3 at 1200 would take over half a gigabyte) is not worth its memory.
constexpr int kGdiPrinterMinDpi = 72;
constexpr int kGdiPrinterMaxDpi = 600;

struct DC_STATE {
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = TA_LEFT | TA_TOP;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int arcDirection = AD_COUNTERCLOCKWISE;
    POINT brushOrg{};
    COLORREF dcBrushColor = RGB(255, 255, 255);
    COLORREF dcPenColor = RGB(0, 0, 0);
    DWORD layout = 0;
    int charExtra = 0;
    POINT current{};

    int mapMode = MM_TEXT;
    POINT windowOrg{};
    POINT viewportOrg{};
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    int graphicsMode = GM_COMPATIBLE;
    XFORM world{1, 0, 0, 1, 0, 0};

    HPEN hPen = nullptr;
    HBRUSH hBrush = nullptr;
    HFONT hFont = nullptr;
    HBITMAP hBitmap = nullptr;
    // Set in saved states only (the live selection is kept by the palette
    // code): the palette to select again on RestoreDC; null = the default.
    HPALETTE hPalette = nullptr;

    std::optional<CRegion> clip; // device coordinates; none = everything
};

class CGdiDeviceContext final : public CDeviceContext {
public:
    enum class Kind { Window, Memory, Display, Printer };

    explicit CGdiDeviceContext(Kind kind);
    ~CGdiDeviceContext() override;

    Kind m_kind;
    DC_STATE m_state;
    std::vector<DC_STATE> m_saved;

    // A memory DC made compatible with a printer answers the printer's
    // capabilities (page size in pixels).
    bool m_bPrinterCompatible = false;
    SIZE m_sizePrinterPage{};
    // Printer and printer-compatible DCs: pixels per inch across and down.
    SIZE m_sizePrinterDpi{kGdiPrinterDpi, kGdiPrinterDpi};

    // Printer: the page being drawn and where it goes.
    std::unique_ptr<CGdiBitmap> m_pPage;
    void* m_pPdf = nullptr; // cairo_surface_t*
    // SetPixelFormat's format; 0 while none is set.
    int m_nPixelFormat = 0;
    // A fresh page is white paper.
    void ClearPage();

    // The handle the window system registered this DC under.
    HDC Handle() const { return reinterpret_cast<HDC>(const_cast<CDeviceContext*>(static_cast<const CDeviceContext*>(this))); }
    // Pixels the DC draws into (invalid for the display); colours drawn
    // there resolve palette references through this DC.
    PIXEL_SURFACE Surface() const;
    // Surface position of device (0,0).
    // (WM_PRINT moves it on any DC kind through OffsetDeviceOrigin.)
    POINT DeviceOrigin() const { return m_ptOrigin; }
    // Everything drawing may touch, in surface coordinates.
    const CRegion& EffectiveClip();
    void InvalidateClip() { m_bClipValid = false; }

    // Logical to device coordinates. A right-to-left layout mirrors x on
    // the DC's width: edges map x -> width - x, so the pixel at x lands at
    // width - 1 - x (ToDevicePixel).
    bool IsIdentityScale() const;
    bool IsMirrored() const { return (m_state.layout & LAYOUT_RTL) != 0; }
    int MirrorWidth() const;
    void ToDevice(double x, double y, double& dx, double& dy) const;
    POINT ToDevicePoint(int x, int y) const;
    POINT ToDevicePixel(int x, int y) const;
    RECT ToDeviceRect(const RECT& rc) const; // normalised
    void ToLogical(double dx, double dy, double& x, double& y) const;
    // Size of one logical unit in device pixels (for pen widths, fonts).
    double ScaleX() const;
    double ScaleY() const;

    // Selection with reference counts.
    HGDIOBJ Select(HGDIOBJ h, GdiKind kind);
    // The stock pen, brush and font, and a memory DC's default bitmap.
    void SelectStockObjects();
    CGdiPen* Pen() const;
    CGdiBrush* Brush() const;
    CGdiFont* Font() const;
    CGdiBitmap* Bitmap() const;

    void Flush() override;
    void OffsetDeviceOrigin(int dx, int dy) override;

private:
    void SetSlot(HGDIOBJ& slot, HGDIOBJ h);

    CRegion m_effClip;
    bool m_bClipValid = false;
    std::vector<RECT> m_clipKey; // the window system's clip the cache was made from
};

// The DC behind a handle, or null for stale or foreign handles.
CGdiDeviceContext* GdiDC(HDC hdc);

HDC PlatformCreateWindowDC(CBackBuffer* buffer, POINT origin, const CRegion& clip);
void PlatformReleaseWindowDC(HDC hdc);

struct MENU_PAINTER;
// The popup menu painter installed in the window system (GdiMenuPainter.cpp).
const MENU_PAINTER* GdiMenuPainter();
