// The popup menu painter the window system calls: labels in the menu font
// with the mnemonic underlined, accelerators right-aligned, check marks from
// the Marlett face, sub-menu arrows as triangles, disabled items grey, the
// default item bold and the highlighted row in the selection colours; and
// window titles in the caption font.
#include "GdiDeviceContext.h"

#include "MenuPainter.h"
#include "WinMetrics.h"
#include "WinUser.h"

#include <algorithm>
#include <cwchar>

namespace {

// One of the non-client fonts, made once for the process.
HFONT NonClientFont(LOGFONTW NONCLIENTMETRICSW::*pFont)
{
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    HFONT font = nullptr;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        font = CreateFontIndirectW(&(ncm.*pFont));
    // This fallback covers both a failed metrics query and a failed font creation, so callers
    // still get a usable font.
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The static is filled on the first call, so a later change of the system metrics does not reach
// the menus. The handle is shared by measuring and painting and must not be deleted by a caller.
HFONT MenuFont()
{
    static const HFONT font = NonClientFont(&NONCLIENTMETRICSW::lfMenuFont);
    return font;
}

// The default item's face: the menu font in bold.
HFONT DefaultItemFont()
{
    static const HFONT font = [] {
        LOGFONTW lf{};
        // If the menu font cannot be read back or the bold one cannot be made, default items fall
        // back to the plain menu font.
        if (!GetObjectW(MenuFont(), sizeof(lf), &lf))
            return MenuFont();
        lf.lfWeight = FW_BOLD;
        HFONT bold = CreateFontIndirectW(&lf);
        return bold ? bold : MenuFont();
    }();
    return font;
}

// Measuring and painting both pick their font here, so an item is drawn in the face it was
// measured with.
HFONT ItemFont(UINT fState)
{
    return (fState & MFS_DEFAULT) ? DefaultItemFont() : MenuFont();
}

HFONT CaptionFont()
{
    static const HFONT font = NonClientFont(&NONCLIENTMETRICSW::lfCaptionFont);
    return font;
}

// Measures in a temporary memory DC, so no window is needed. The height comes from the font, so an
// empty label still has a row height with width 0. The check and arrow columns that Paint sets
// aside are not included.
SIZE MeasureMenuText(const wchar_t* text, int cch, bool bPrefix, UINT fState)
{
    SIZE size{0, 0};
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, ItemFont(fState));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    size.cy = tm.tmHeight;
    if (cch > 0) {
        RECT rc{0, 0, 0, 0};
        // DT_CALCRECT sizes the rectangle and draws nothing. With bPrefix an ampersand marks the
        // mnemonic and takes no width; without it the ampersand is measured as a character.
        DrawTextW(dc, text, cch, &rc, DT_CALCRECT | DT_SINGLELINE | (bPrefix ? 0 : DT_NOPREFIX));
        size.cx = rc.right - rc.left;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return size;
}

// One Marlett mark centred in `rc`, in the text colour.
void Mark(HDC hdc, const RECT& rc, wchar_t ch)
{
    LOGFONTW lf{};
    // A negative height asks for character height rather than cell height. A row 18 pixels high
    // gives 18 * 2 / 3 = 12, so -12; very low rows stop at -4.
    lf.lfHeight = -std::max(4, static_cast<int>(rc.bottom - rc.top) * 2 / 3);
    lf.lfCharSet = SYMBOL_CHARSET;
    // Copying at most 31 characters into the zeroed structure leaves the last one as the
    // terminator.
    std::wcsncpy(lf.lfFaceName, L"Marlett", 31);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(hdc, font);
    RECT r = rc;
    DrawTextW(hdc, &ch, 1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    // The font has to be out of the DC before it is deleted.
    SelectObject(hdc, old);
    DeleteObject(font);
}

void Paint(HDC hdc, const MENU_ITEM_PAINT& item)
{
    const RECT& rc = item.rc;
    if (item.fType & MF_SEPARATOR) {
        const int y = (rc.top + rc.bottom) / 2;
        RECT line{rc.left + 2, y, rc.right - 2, y + 1};
        FillRect(hdc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
        line.top += 1;
        line.bottom += 1;
        FillRect(hdc, &line, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        return;
    }
    const bool disabled = (item.fState & (MF_GRAYED | MF_DISABLED)) != 0;
    FillRect(hdc, &rc, GetSysColorBrush(item.bHot ? COLOR_HIGHLIGHT : COLOR_MENU));
    // Grey wins over the highlight for the text, while the background above still follows bHot, so
    // a disabled row can show the selection bar.
    const COLORREF text = disabled ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(item.bHot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    // RestoreDC at the end brings back the background mode, text colour and font together, which
    // is why the item font's predecessor is not kept below.
    const int saved = SaveDC(hdc);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, text);
    if (item.fState & MF_CHECKED)
        Mark(hdc, RECT{rc.left, rc.top, rc.left + kMenuCheckColumn, rc.bottom}, (item.fType & MFT_RADIOCHECK) ? L'h' : L'a');
    if (item.bSubMenu) {
        // A small solid triangle pointing right, centred in the arrow column.
        const int cx = rc.right - kMenuArrowColumn / 2, cy = (rc.top + rc.bottom) / 2;
        // With the centre at (100, 20) the corners are (98, 16), (102, 20) and (98, 24).
        const POINT tri[3] = {{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}};
        // Polygon fills with the brush and outlines with the pen, so both take the text colour.
        HBRUSH brush = CreateSolidBrush(text);
        HPEN pen = CreatePen(PS_SOLID, 1, text);
        HGDIOBJ oldBrush = SelectObject(hdc, brush), oldPen = SelectObject(hdc, pen);
        Polygon(hdc, tri, 3);
        SelectObject(hdc, oldBrush);
        SelectObject(hdc, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
    }
    SelectObject(hdc, ItemFont(item.fState));
    // Label and accelerator share this rectangle, one aligned left and the other right, between
    // the check and arrow columns.
    RECT body{rc.left + kMenuCheckColumn, rc.top, rc.right - kMenuArrowColumn, rc.bottom};
    // DT_HIDEPREFIX still consumes the ampersand but leaves out the underline.
    DrawTextW(hdc, item.pszLabel, item.cchLabel, &body, DT_SINGLELINE | DT_VCENTER | DT_LEFT | (item.bHidePrefix ? DT_HIDEPREFIX : 0));
    if (item.cchAccel > 0)
        DrawTextW(hdc, item.pszAccel, item.cchAccel, &body, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    RestoreDC(hdc, saved);
}

void PaintCaption(HDC hdc, const wchar_t* text, int cch, const RECT& rc, COLORREF color)
{
    const int saved = SaveDC(hdc);
    SelectObject(hdc, CaptionFont());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, color);
    RECT body = rc;
    // A title too wide for the rectangle ends in an ellipsis, and its ampersands are drawn as they
    // are.
    DrawTextW(hdc, text, cch, &body, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    RestoreDC(hdc, saved);
}

// The table has static storage, so the pointer GdiMenuPainter returns stays valid while the
// program runs.
const MENU_PAINTER g_menuPainter{&MeasureMenuText, &Paint, &PaintCaption};

} // namespace

const MENU_PAINTER* GdiMenuPainter()
{
    return &g_menuPainter;
}
