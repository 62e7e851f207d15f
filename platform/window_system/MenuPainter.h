// How popup menus get their item texts on screen: the window system keeps
// the layout and the input, the drawing layer (which has fonts) installs a
// painter that measures texts and paints rows. Without one, rows are laid
// out at a guessed width and drawn without text.
#pragma once

#include "WinTypes.h"

// Columns of a row, left to right: check mark, label, accelerator (right
// aligned), sub-menu arrow.
constexpr int kMenuCheckColumn = 20;
constexpr int kMenuArrowColumn = 16;
constexpr int kMenuAccelGap = 24;   // between the widest label and the accelerators

struct MENU_ITEM_PAINT {
    const wchar_t* pszLabel = L"";  // before the tab; '&' marks the mnemonic
    int cchLabel = 0;
    const wchar_t* pszAccel = L"";  // after the tab, drawn as it is
    int cchAccel = 0;
    UINT fType = 0;                 // MFT_* (separator, radio check)
    UINT fState = 0;                // MFS_* (checked, grayed, disabled, default: bold)
    bool bHot = false;              // highlighted
    bool bSubMenu = false;
    bool bHidePrefix = false;       // the mnemonic's underline hidden (the '&' still not drawn)
    RECT rc{};                      // the row, client coordinates of the menu window
};

struct MENU_PAINTER {
    // The size of a text as a menu shows it ('&' marks drawn as underlines);
    // MFS_DEFAULT in `fState` measures the bold face the default item takes.
    SIZE (*pfnMeasure)(const wchar_t* text, int cch, bool bPrefix, UINT fState) = nullptr;
    // Paints one row, background included, into a DC of the menu window.
    void (*pfnPaint)(HDC hdc, const MENU_ITEM_PAINT& item) = nullptr;
    // Writes a window's title into its caption (window DC, caption font,
    // one line, ellipsis at the end); the caption face is already painted.
    void (*pfnPaintCaption)(HDC hdc, const wchar_t* text, int cch, const RECT& rc, COLORREF color) = nullptr;
};

void PlatformSetMenuPainter(const MENU_PAINTER* painter); // null: no texts
const MENU_PAINTER* PlatformGetMenuPainter();

// Draws an icon at a size into a DC (the drawing layer's DrawIconEx); the
// caption shows a window's small icon with it, and the menu bar a maximised
// MDI child's. Without one a plain square stands in.
using PFN_MENU_BAR_ICON = bool (*)(HDC hdc, int x, int y, HICON icon, int cx, int cy);
void PlatformSetMenuBarIconDrawer(PFN_MENU_BAR_ICON drawer);
