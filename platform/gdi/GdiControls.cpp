// DrawFrameControl and DrawState: system glyphs from the "Marlett" face
// (caption buttons, scroll arrows, menu marks, size grip) on 3-D faces, and
// normal, monochrome or disabled (embossed) drawing of text, icons and
// bitmaps.
#include "GdiDeviceContext.h"
#include "GdiIcon.h"
#include "GdiPalette.h"
#include "Raster.h"
#include "WinMetrics.h"
#include "WinUser.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

// Draws one Marlett glyph centred in `rc` with `color`.
void Glyph(HDC hdc, const RECT& rc, wchar_t ch, COLORREF color, int dx = 0, int dy = 0)
{
    const int size = std::max(4, std::min(rc.right - rc.left, rc.bottom - rc.top));
    LOGFONTW lf{};
    lf.lfHeight = -std::max(1, size * 3 / 4);
    lf.lfCharSet = SYMBOL_CHARSET;
    std::wcsncpy(lf.lfFaceName, L"Marlett", 31);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(hdc, font);
    const int mode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(hdc, color);
    RECT r{rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy};
    DrawTextW(hdc, &ch, 1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
    SetTextColor(hdc, oldColor);
    SetBkMode(hdc, mode);
    SelectObject(hdc, old);
    DeleteObject(font);
}

void Face(HDC hdc, RECT& rc, UINT state)
{
    const bool pushed = (state & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
    // COLOR_x + 1 stands for the system colour's brush.
    const auto face = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_3DFACE + 1));
    if (state & DFCS_FLAT) {
        FillRect(hdc, &rc, face);
        DrawEdge(hdc, &rc, pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
        return;
    }
    DrawEdge(hdc, &rc, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE);
}

// A glyph in the button's state: grey and embossed when inactive, moved one
// pixel when pushed.
void StateGlyph(HDC hdc, const RECT& rc, wchar_t ch, UINT state)
{
    const int shift = (state & DFCS_PUSHED) ? 1 : 0;
    if (state & DFCS_INACTIVE) {
        Glyph(hdc, rc, ch, GetSysColor(COLOR_3DHILIGHT), shift + 1, shift + 1);
        Glyph(hdc, rc, ch, GetSysColor(COLOR_3DSHADOW), shift, shift);
        return;
    }
    Glyph(hdc, rc, ch, GetSysColor(COLOR_BTNTEXT), shift, shift);
}

} // namespace

BOOL DrawFrameControl(HDC hdc, LPRECT prc, UINT type, UINT state)
{
    if (!prc || !GdiDC(hdc))
        return FALSE;
    RECT rc = *prc;
    switch (type) {
    case DFC_CAPTION: {
        static const wchar_t glyphs[] = {L'r', L'0', L'1', L'2', L's'};
        const UINT part = state & 0xFF;
        if (part > DFCS_CAPTIONHELP)
            return FALSE;
        Face(hdc, rc, state);
        StateGlyph(hdc, rc, glyphs[part], state);
        break;
    }
    case DFC_SCROLL: {
        const UINT part = state & 0xFF;
        if (part == DFCS_SCROLLSIZEGRIP || part == DFCS_SCROLLSIZEGRIPRIGHT) {
            FillRect(hdc, &rc, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_3DFACE + 1)));
            Glyph(hdc, rc, L'o', GetSysColor(COLOR_3DHILIGHT));
            Glyph(hdc, rc, L'p', GetSysColor(COLOR_3DSHADOW));
            break;
        }
        static const wchar_t arrows[] = {L'5', L'6', L'3', L'4', 0, L'6'};
        if (part > DFCS_SCROLLCOMBOBOX || !arrows[part])
            return FALSE;
        Face(hdc, rc, state);
        StateGlyph(hdc, rc, arrows[part], state);
        break;
    }
    case DFC_MENU:
    case DFC_POPUPMENU: {
        // Black marks on white, to be used as a mask.
        FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        const UINT part = state & 0xFF;
        const wchar_t ch = part == DFCS_MENUCHECK ? L'a' : (part == DFCS_MENUBULLET ? L'h' : (part == DFCS_MENUARROWRIGHT ? L'w' : L'8'));
        Glyph(hdc, rc, ch, RGB(0, 0, 0));
        break;
    }
    case DFC_BUTTON: {
        const UINT part = state & 0xFF;
        if (part == DFCS_BUTTONPUSH) {
            Face(hdc, rc, state);
            break;
        }
        const bool radio = (part & (DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) != 0 || part == 0x0004u /* radio */;
        const COLORREF well = GetSysColor((state & (DFCS_INACTIVE | DFCS_PUSHED)) ? COLOR_3DFACE : COLOR_WINDOW);
        HBRUSH wellBrush = CreateSolidBrush(well);
        if (radio) {
            HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
            HGDIOBJ oldBrush = SelectObject(hdc, wellBrush);
            Ellipse(hdc, rc.left, rc.top, rc.right, rc.bottom);
            SelectObject(hdc, oldBrush);
            SelectObject(hdc, oldPen);
            if (state & DFCS_CHECKED) {
                const int w = rc.right - rc.left, h = rc.bottom - rc.top;
                RECT dot{rc.left + w / 3, rc.top + h / 3, rc.right - w / 3, rc.bottom - h / 3};
                HGDIOBJ oldP = SelectObject(hdc, GetStockObject(NULL_PEN));
                HGDIOBJ oldB = SelectObject(hdc, GetStockObject(BLACK_BRUSH));
                Ellipse(hdc, dot.left, dot.top, dot.right, dot.bottom);
                SelectObject(hdc, oldB);
                SelectObject(hdc, oldP);
            }
        } else {
            FillRect(hdc, &rc, wellBrush);
            RECT edge = rc;
            DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
            if (state & DFCS_CHECKED)
                Glyph(hdc, rc, L'a', GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
        }
        DeleteObject(wellBrush);
        break;
    }
    default:
        return FALSE;
    }
    if (state & DFCS_ADJUSTRECT)
        *prc = RECT{prc->left + 2, prc->top + 2, prc->right - 2, prc->bottom - 2};
    return TRUE;
}

// ---------------------------------------------------------------- DrawState

namespace {

// The item drawn black on white into a 32-bit canvas; ink = not white.
struct ITEM_MASK {
    int cx = 0, cy = 0;
    std::vector<std::uint8_t> ink;
};

bool RenderItem(HDC hdc, DRAWSTATEPROC proc, LPARAM lData, WPARAM wData, int cx, int cy, UINT kind, UINT flags, ITEM_MASK& out,
                bool colour, std::vector<std::uint32_t>* pixels)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bm)
        return false;
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, bm);
    auto* px = static_cast<std::uint32_t*>(bits);
    std::fill(px, px + static_cast<size_t>(cx) * cy, 0x00FFFFFFu);
    switch (kind) {
    case DST_TEXT:
    case DST_PREFIXTEXT: {
        CGdiDeviceContext* src = GdiDC(hdc);
        if (src && src->m_state.hFont)
            SelectObject(mem, src->m_state.hFont);
        SetBkMode(mem, TRANSPARENT);
        // Resolved here: the scratch DC does not have the caller's palette.
        SetTextColor(mem, colour && src ? GdiResolvePaletteColor(hdc, src->m_state.textColor) : RGB(0, 0, 0));
        const auto* text = reinterpret_cast<LPCWSTR>(lData);
        RECT r{0, 0, cx, cy};
        UINT fmt = DT_SINGLELINE | DT_NOCLIP | (kind == DST_TEXT ? DT_NOPREFIX : 0) | ((flags & DSS_HIDEPREFIX) ? DT_HIDEPREFIX : 0) |
                   ((flags & DSS_RIGHT) ? DT_RIGHT : 0);
        if (text)
            DrawTextW(mem, text, wData ? static_cast<int>(wData) : -1, &r, fmt);
        break;
    }
    case DST_ICON: {
        if (CGdiIcon* icon = GdiIconFromHandle(reinterpret_cast<HICON>(lData))) {
            if (!colour) {
                // The shape of the icon: its opaque pixels.
                for (int y = 0; y < cy; ++y)
                    for (int x = 0; x < cx; ++x) {
                        const int sx = x * icon->m_cx / cx, sy = y * icon->m_cy / cy;
                        const size_t i = static_cast<size_t>(sy) * icon->m_cx + sx;
                        const bool opaque = icon->m_bAlpha ? (icon->m_color[i] >> 24) >= 128 : !icon->m_mask[i];
                        if (opaque)
                            px[static_cast<size_t>(y) * cx + x] = 0;
                    }
            } else {
                GdiDrawIcon(mem, 0, 0, *icon, cx, cy, DI_NORMAL);
            }
        }
        break;
    }
    case DST_BITMAP: {
        HDC bdc = CreateCompatibleDC(hdc);
        HGDIOBJ ob = SelectObject(bdc, reinterpret_cast<HBITMAP>(lData));
        if (ob) {
            BitBlt(mem, 0, 0, cx, cy, bdc, 0, 0, SRCCOPY);
            SelectObject(bdc, ob);
        }
        DeleteDC(bdc);
        break;
    }
    case DST_COMPLEX:
        if (proc)
            proc(mem, lData, wData, cx, cy);
        break;
    default:
        break;
    }
    out.cx = cx;
    out.cy = cy;
    out.ink.assign(static_cast<size_t>(cx) * cy, 0);
    for (size_t i = 0; i < out.ink.size(); ++i) {
        const std::uint32_t v = px[i] & 0x00FFFFFFu;
        // Dark pixels are the shape (light ones vanish, as the system's mono conversion does).
        const int lum = static_cast<int>(((v >> 16) & 0xFF) * 30 + ((v >> 8) & 0xFF) * 59 + (v & 0xFF) * 11) / 100;
        out.ink[i] = lum < 192 ? 255 : 0;
    }
    if (pixels)
        pixels->assign(px, px + static_cast<size_t>(cx) * cy);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bm);
    return true;
}

void PaintInk(HDC hdc, int x, int y, const ITEM_MASK& m, COLORREF color)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    const PIXEL_SURFACE s = dc->Surface();
    const RECT d = dc->ToDeviceRect(RECT{x, y, x + m.cx, y + m.cy});
    const POINT o = dc->DeviceOrigin();
    GdiBlendCoverage(s, dc->EffectiveClip(), d.left + o.x, d.top + o.y, m.cx, m.cy, m.ink.data(), color);
}

} // namespace

BOOL DrawStateW(HDC hdc, HBRUSH fore, DRAWSTATEPROC proc, LPARAM lData, WPARAM wData, int x, int y, int cx, int cy, UINT flags)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return FALSE;
    const UINT kind = flags & 0x000F;
    if (cx == 0 || cy == 0) {
        // Sizes from the item itself.
        if (kind == DST_ICON) {
            if (CGdiIcon* icon = GdiIconFromHandle(reinterpret_cast<HICON>(lData))) {
                cx = icon->m_cx;
                cy = icon->m_cy;
            }
        } else if (kind == DST_BITMAP) {
            BITMAP bm{};
            if (GetObjectW(reinterpret_cast<HBITMAP>(lData), sizeof(bm), &bm)) {
                cx = bm.bmWidth;
                cy = bm.bmHeight;
            }
        } else if ((kind == DST_TEXT || kind == DST_PREFIXTEXT) && lData) {
            RECT r{0, 0, 0, 0};
            DrawTextW(hdc, reinterpret_cast<LPCWSTR>(lData), wData ? static_cast<int>(wData) : -1, &r,
                      DT_CALCRECT | DT_SINGLELINE | (kind == DST_TEXT ? DT_NOPREFIX : 0));
            cx = r.right;
            cy = r.bottom;
        }
    }
    if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096)
        return FALSE;
    const bool plain = !(flags & (DSS_DISABLED | DSS_MONO | DSS_UNION));
    if (plain) {
        // Draw the item itself.
        switch (kind) {
        case DST_TEXT:
        case DST_PREFIXTEXT: {
            RECT r{x, y, x + cx, y + cy};
            DrawTextW(hdc, reinterpret_cast<LPCWSTR>(lData), wData ? static_cast<int>(wData) : -1, &r, DT_SINGLELINE | (kind == DST_TEXT ? DT_NOPREFIX : 0));
            return TRUE;
        }
        case DST_ICON: return DrawIconEx(hdc, x, y, reinterpret_cast<HICON>(lData), cx, cy, 0, nullptr, DI_NORMAL);
        case DST_BITMAP: {
            HDC bdc = CreateCompatibleDC(hdc);
            HGDIOBJ ob = SelectObject(bdc, reinterpret_cast<HBITMAP>(lData));
            const BOOL ok = ob && BitBlt(hdc, x, y, cx, cy, bdc, 0, 0, SRCCOPY);
            if (ob)
                SelectObject(bdc, ob);
            DeleteDC(bdc);
            return ok;
        }
        case DST_COMPLEX: {
            if (!proc)
                return FALSE;
            POINT org{};
            OffsetViewportOrgEx(hdc, x, y, &org);
            const BOOL ok = proc(hdc, lData, wData, cx, cy);
            SetViewportOrgEx(hdc, org.x, org.y, nullptr);
            return ok;
        }
        default: return FALSE;
        }
    }
    ITEM_MASK m;
    if (!RenderItem(hdc, proc, lData, wData, cx, cy, kind, flags, m, false, nullptr))
        return FALSE;
    if (flags & DSS_DISABLED) {
        // Embossed: a highlight copy one pixel down and right, the shadow on top.
        PaintInk(hdc, x + 1, y + 1, m, GetSysColor(COLOR_3DHILIGHT));
        PaintInk(hdc, x, y, m, GetSysColor(COLOR_3DSHADOW));
        return TRUE;
    }
    // DSS_MONO / DSS_UNION: the shape in the brush's colour (a dither for union).
    bool ok = false;
    COLORREF color = fore ? PlatformGdiBrushColor(fore, &ok) : GetTextColor(hdc);
    if (fore && !ok)
        color = GetTextColor(hdc);
    if (flags & DSS_UNION) {
        for (int yy = 0; yy < m.cy; ++yy)
            for (int xx = 0; xx < m.cx; ++xx)
                if ((xx + yy) % 2)
                    m.ink[static_cast<size_t>(yy) * m.cx + xx] = 0;
        color = GetSysColor(COLOR_HIGHLIGHT);
    }
    PaintInk(hdc, x, y, m, color);
    return TRUE;
}

BOOL GrayStringW(HDC hdc, HBRUSH brush, GRAYSTRINGPROC proc, LPARAM lData, int count, int x, int y, int cx, int cy)
{
    if (!GdiDC(hdc))
        return FALSE;
    if (!brush)
        brush = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_GRAYTEXT + 1));
    if (proc) {
        // The caller draws; it gets the grey as its text colour.
        bool ok = false;
        const COLORREF grey = PlatformGdiBrushColor(brush, &ok);
        const COLORREF old = SetTextColor(hdc, ok ? grey : GetSysColor(COLOR_GRAYTEXT));
        POINT org{};
        OffsetViewportOrgEx(hdc, x, y, &org);
        const BOOL done = proc(hdc, lData, count);
        SetViewportOrgEx(hdc, org.x, org.y, nullptr);
        SetTextColor(hdc, old);
        return done;
    }
    return DrawStateW(hdc, brush, nullptr, lData, static_cast<WPARAM>(count > 0 ? count : 0), x, y, cx, cy, DST_TEXT | DSS_MONO);
}
