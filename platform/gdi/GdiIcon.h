// An icon or cursor: colour pixels (0xAARRGGBB; the alpha is straight and
// used when the colour bitmap had any) and a mask (1 = transparent), both
// copied from the bitmaps it was made of.
#pragma once

#include "GdiHandleObject.h"

#include <cstdint>
#include <vector>

class CGdiIcon : public CGdiHandleObject {
public:
    CGdiIcon() : CGdiHandleObject(GdiKind::Icon) {}

    bool m_bIcon = true;
    DWORD m_xHotspot = 0;
    DWORD m_yHotspot = 0;
    int m_cx = 0;
    int m_cy = 0;
    bool m_bAlpha = false;
    std::vector<std::uint32_t> m_color;
    std::vector<std::uint8_t> m_mask;

    HICON Register(std::unique_ptr<CGdiIcon> self);
};

CGdiIcon* GdiIconFromHandle(HICON icon);
// Draws `icon` scaled to (cx, cy) at (x, y) of the DC: DI_MASK / DI_IMAGE
// passes as flags say (DI_NORMAL both).
bool GdiDrawIcon(HDC hdc, int x, int y, const CGdiIcon& icon, int cx, int cy, UINT flags);

// The standard icon or cursor `id` at (cx, cy), made once and shared; null
// for ids that are not standard. The window system's factory.
HICON GdiStandardImage(UINT id, bool bIcon, int cx, int cy);
// The shell's own file icons by kind, at (cx, cy), made once and shared
// like the standard images; null for a size out of 1..256.
// The printer kinds follow: local, network, fax and network fax, each plain
// and as the default printer (a check mark).
enum GDI_SHELL_ICON {
    GDI_SHELL_FILE,
    GDI_SHELL_TEXT,
    GDI_SHELL_FOLDER,
    GDI_SHELL_FOLDER_OPEN,
    GDI_SHELL_PRINTER,
    GDI_SHELL_PRINTER_DEFAULT,
    GDI_SHELL_PRINTER_NETWORK,
    GDI_SHELL_PRINTER_NETWORK_DEFAULT,
    GDI_SHELL_FAX,
    GDI_SHELL_FAX_DEFAULT,
    GDI_SHELL_FAX_NETWORK,
    GDI_SHELL_FAX_NETWORK_DEFAULT,
    GDI_SHELL_ICON_LAST = GDI_SHELL_FAX_NETWORK_DEFAULT
};
HICON GdiShellImage(GDI_SHELL_ICON kind, int cx, int cy);
// Whether `icon` is a standard image, and which.
bool GdiStandardImageId(HICON icon, UINT* id, bool* bIcon);
