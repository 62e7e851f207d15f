// DrawFrameControl and DrawState: the classic caption buttons (shared with
// the window frame), check boxes and radio wells, system glyphs from the
// "Marlett" face (scroll arrows, menu marks, size grip) on 3-D faces, and
// normal, monochrome or disabled (embossed) drawing of text, icons and
// bitmaps.
#include "FrameGeometry.h"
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
    // The shorter side sets the glyph size, so a 16 x 14 rectangle gives size 14 and lfHeight -10
    // (14 * 3 / 4). The floor of 4 keeps an empty or inverted rectangle from giving a zero or
    // positive height.
    const int size = std::max(4, std::min(rc.right - rc.left, rc.bottom - rc.top));
    LOGFONTW lf{};
    lf.lfHeight = -std::max(1, size * 3 / 4);
    lf.lfCharSet = SYMBOL_CHARSET;
    // lf starts zeroed and the copy stops at 31 characters, so the 32-character face name keeps
    // its terminator.
    std::wcsncpy(lf.lfFaceName, L"Marlett", 31);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(hdc, font);
    const int mode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(hdc, color);
    RECT r{rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy};
    // ch is a single character with no terminator after it, so the count of 1 is required.
    // DT_NOCLIP lets a shifted glyph overhang rc.
    DrawTextW(hdc, &ch, 1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
    SetTextColor(hdc, oldColor);
    SetBkMode(hdc, mode);
    // The font has to leave the DC before it is deleted; the colour and background mode go back
    // first, so the caller's DC ends as it came in.
    SelectObject(hdc, old);
    DeleteObject(font);
}

// Paints a button's edge and face and shrinks `rc` to the area inside the edge (BF_ADJUST).
// Callers pass their own copy and centre the glyph in what is left.
void Face(HDC hdc, RECT& rc, UINT state)
{
    // A checked button looks sunken like a pushed one, but StateGlyph moves the glyph for
    // DFCS_PUSHED alone.
    const bool pushed = (state & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
    // COLOR_x + 1 stands for the system colour's brush.
    const auto face = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_3DFACE + 1));
    // The thin flat edges are drawn without BF_MIDDLE, so the face is filled beforehand. The full
    // edge further down fills its own middle.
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
        // The highlight copy goes first, one pixel further down and right, so that the shadow copy
        // covers it and only a light rim shows.
        Glyph(hdc, rc, ch, GetSysColor(COLOR_3DHILIGHT), shift + 1, shift + 1);
        Glyph(hdc, rc, ch, GetSysColor(COLOR_3DSHADOW), shift, shift);
        return;
    }
    Glyph(hdc, rc, ch, GetSysColor(COLOR_BTNTEXT), shift, shift);
}


// Adapts a DC to the fill callback that CClassicLook and Pattern paint through. The handle is
// captured by value and a brush is made and deleted on every call, so the DC must stay valid as
// long as the returned function is used.
FRAME_FILL DcFiller(HDC hdc)
{
    return [hdc](const RECT& r, COLORREF color) {
        HBRUSH b = CreateSolidBrush(color);
        FillRect(hdc, &r, b);
        DeleteObject(b);
    };
}

// The classic check mark, 7 x 7.
const char* const kCheckMark[] = {
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
};

// Paints the '#' cells of a pattern at (x, y).
void Pattern(const FRAME_FILL& fill, int x, int y, const char* const* rows, int cy, char ink, COLORREF color)
{
    // Each row ends at its terminating zero, while `cy` must not exceed the number of strings in
    // `rows`.
    for (int row = 0; row < cy; ++row)
        for (int col = 0; rows[row][col]; ++col)
            if (rows[row][col] == ink)
                fill(RECT{x + col, y + row, x + col + 1, y + row + 1}, color);
}

// A square sunken box (13 x 13 at 96 DPI) with a white well (the face when
// pushed or inactive) and the 7 x 7 mark; indeterminate shows a grey mark
// on the face.
void ClassicCheckBox(HDC hdc, const RECT& rc, UINT state)
{
    const FRAME_FILL fill = DcFiller(hdc);
    const int size = std::min(rc.right - rc.left, rc.bottom - rc.top);
    if (size < 4)
        return;
    // The box is the largest square that fits, centred on the longer side: in a 20 x 13 rectangle
    // size is 13 and x starts (20 - 13) / 2 = 3 pixels in.
    const int x = rc.left + (rc.right - rc.left - size) / 2, y = rc.top + (rc.bottom - rc.top - size) / 2;
    const RECT box{x, y, x + size, y + size};
    const bool inactive = (state & DFCS_INACTIVE) != 0;
    // Indeterminate takes both flags; a three-state box without DFCS_CHECKED draws as an empty
    // one.
    const bool mixed = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
    // Edge paints the border through `fill` and returns the rectangle inside it, which is then
    // filled as the well. The mark has to come after that fill.
    const RECT well = CClassicLook::Edge(box, EDGE_SUNKEN, fill);
    fill(well, GetSysColor((inactive || mixed || (state & DFCS_PUSHED)) ? COLOR_3DFACE : COLOR_WINDOW));
    if (!(state & DFCS_CHECKED))
        return;
    const COLORREF ink = GetSysColor(mixed ? COLOR_3DSHADOW : inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    // The mark keeps its 7 x 7 size and is centred in the well: a well 9 pixels wide puts it (9 -
    // 7) / 2 = 1 pixel in.
    const int mx = well.left + (well.right - well.left - 7) / 2, my = well.top + (well.bottom - well.top - 7) / 2;
    Pattern(fill, mx, my, kCheckMark, 7, '#', ink);
}

// The classic round well, 12 x 12: an outer ring (shadow above the
// anti-diagonal, highlight below it), an inner ring (dark shadow, light), a
// white inside (the face when pushed or inactive) and a 4 x 4 dot.
const char* const kRadio[] = {
    "....rrrr....",
    "..rrnnnnrr..",
    ".rnnwwwwnnr.",
    ".rnwwwwwwnr.",
    "rnwwwddwwwnr",
    "rnwwddddwwnr",
    "rnwwddddwwnr",
    "rnwwwddwwwnr",
    ".rnwwwwwwnr.",
    ".rnnwwwwnnr.",
    "..rrnnnnrr..",
    "....rrrr....",
};

// Draws the well from the kRadio table at its fixed 12 x 12 size, centred in `rc` and not scaled.
// With DFCS_BUTTONRADIOMASK it paints only the shape, and the pushed, checked and inactive states
// have no effect on the result.
void ClassicRadio(HDC hdc, const RECT& rc, UINT state)
{
    const FRAME_FILL fill = DcFiller(hdc);
    const UINT part = state & 0xFF;
    const int x = rc.left + (rc.right - rc.left - 12) / 2, y = rc.top + (rc.bottom - rc.top - 12) / 2;
    const bool mask = (part & DFCS_BUTTONRADIOMASK) != 0;
    // The whole rectangle turns white for the mask, so everything outside the disc reads as
    // background.
    if (mask)
        fill(rc, RGB(255, 255, 255));
    const bool inactive = (state & DFCS_INACTIVE) != 0;
    const COLORREF well = GetSysColor((inactive || (state & DFCS_PUSHED)) ? COLOR_3DFACE : COLOR_WINDOW);
    // Unchecked, the dot takes the well's colour, so the 'd' cells blend in and need no case of
    // their own.
    const COLORREF dot = (state & DFCS_CHECKED) ? GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT) : well;
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 12; ++col) {
            const char c = kRadio[row][col];
            // Cells outside the circle are left alone, so whatever is already in the DC shows at
            // the corners.
            if (c == '.')
                continue;
            // Cells with col + row of 11 or more count as lower right. The top ring cell at row 0,
            // col 4 sums to 4 and gets the shadow; the one at row 11, col 4 sums to 15 and gets
            // the highlight.
            const bool upper = col + row < 11;
            COLORREF color = well;
            if (mask)
                color = RGB(0, 0, 0); // the shape as a mask: black disc on white
            else if (c == 'r')
                color = GetSysColor(upper ? COLOR_3DSHADOW : COLOR_3DHILIGHT);
            else if (c == 'n')
                color = GetSysColor(upper ? COLOR_3DDKSHADOW : COLOR_3DLIGHT);
            else if (c == 'd')
                color = dot;
            fill(RECT{x + col, y + row, x + col + 1, y + row + 1}, color);
        }
}

} // namespace

// Picks a painter by `type`, with the low byte of `state` naming the part and the higher bits its
// condition. An unknown type, caption part or scroll part returns FALSE before anything is
// painted.
BOOL DrawFrameControl(HDC hdc, LPRECT prc, UINT type, UINT state)
{
    if (!prc || !GdiDC(hdc))
        return FALSE;
    // The painters shrink this copy; the caller's rectangle changes only through DFCS_ADJUSTRECT
    // at the end.
    RECT rc = *prc;
    switch (type) {
    case DFC_CAPTION: {
        const UINT part = state & 0xFF;
        if (part > DFCS_CAPTIONHELP)
            return FALSE;
        if (state & DFCS_FLAT) {
            // Face leaves `rc` as the area inside the flat edge, and the caption glyph is then
            // fitted into that.
            Face(hdc, rc, state);
            CClassicLook::CaptionGlyph(rc, part, GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT), DcFiller(hdc));
            break;
        }
        // The same pixels as the window frame's own caption buttons.
        CClassicLook::CaptionButton(rc, state, DcFiller(hdc));
        break;
    }
    case DFC_SCROLL: {
        const UINT part = state & 0xFF;
        // The grips are tested before the arrow table because their part values lie above
        // DFCS_SCROLLCOMBOBOX and would be refused there. The two glyphs overlay each other to
        // give the light and dark ridges.
        if (part == DFCS_SCROLLSIZEGRIP || part == DFCS_SCROLLSIZEGRIPRIGHT) {
            FillRect(hdc, &rc, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_3DFACE + 1)));
            Glyph(hdc, rc, L'o', GetSysColor(COLOR_3DHILIGHT));
            Glyph(hdc, rc, L'p', GetSysColor(COLOR_3DSHADOW));
            break;
        }
        // Indexed by part: up, down, left, right, an unassigned value 4, and the combo box button,
        // which shares the down arrow. The zero entry makes part 4 fail the test below.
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
        // A part that is not the check, the bullet or DFCS_MENUARROWRIGHT gets glyph '8', so this
        // case rejects no part.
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
        // A bit test sends all three radio parts to ClassicRadio; what remains, the plain and
        // three-state check boxes among it, goes to ClassicCheckBox.
        if (part & (DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK | DFCS_BUTTONRADIO))
            ClassicRadio(hdc, rc, state);
        else
            ClassicCheckBox(hdc, rc, state);
        break;
    }
    default:
        return FALSE;
    }
    // The result is computed from the original rectangle, not from the shrunken copy: (0, 0, 20,
    // 20) becomes (2, 2, 18, 18), whatever edge was drawn.
    if (state & DFCS_ADJUSTRECT)
        *prc = RECT{prc->left + 2, prc->top + 2, prc->right - 2, prc->bottom - 2};
    return TRUE;
}

// ---------------------------------------------------------------- DrawState

namespace {

// The item drawn black on white into a 32-bit canvas; ink = not white.
struct ITEM_MASK {
    // `ink` holds cx * cy bytes, row by row from the top: 255 where the item covers the pixel and
    // 0 elsewhere. PaintInk hands them on as coverage.
    int cx = 0, cy = 0;
    std::vector<std::uint8_t> ink;
};

// Draws the item into a scratch bitmap and reduces it to a mask by brightness. With `colour` set,
// text and icons keep their own colours, and `pixels`, when given, receives a copy of the canvas.
// Returns false, with `out` untouched, if the bitmap cannot be made.
bool RenderItem(HDC hdc, DRAWSTATEPROC proc, LPARAM lData, WPARAM wData, int cx, int cy, UINT kind, UINT flags, ITEM_MASK& out,
                bool colour, std::vector<std::uint32_t>* pixels)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // A negative height makes the section top-down, so pixel (x, y) is px[y * cx + x].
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
    // White counts as no ink, so pixels the item never touches drop out of the mask.
    std::fill(px, px + static_cast<size_t>(cx) * cy, 0x00FFFFFFu);
    switch (kind) {
    case DST_TEXT:
    case DST_PREFIXTEXT: {
        // A fresh memory DC has the default font. The caller's font is carried over so that the
        // text fits the size DrawStateW measured with it.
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
            // Drawing the icon would lose its light parts, since the brightness test below drops
            // them. Writing black for each opaque pixel keeps the whole outline.
            if (!colour) {
                // The shape of the icon: its opaque pixels.
                for (int y = 0; y < cy; ++y)
                    for (int x = 0; x < cx; ++x) {
                        // Nearest-pixel scaling: a 32-pixel icon drawn 16 wide takes column 10 for
                        // x = 5.
                        const int sx = x * icon->m_cx / cx, sy = y * icon->m_cy / cy;
                        const size_t i = static_cast<size_t>(sy) * icon->m_cx + sx;
                        // Icons with alpha count as opaque from 128 up; for the others a zero in
                        // the mask means opaque.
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
        // When lData is no selectable bitmap the canvas stays white and the mask comes out empty.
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
        // The top byte is no part of the colour and is masked off before the brightness is
        // computed.
        const std::uint32_t v = px[i] & 0x00FFFFFFu;
        // Dark pixels are the shape (light ones vanish, as the system's mono conversion does).
        const int lum = static_cast<int>(((v >> 16) & 0xFF) * 30 + ((v >> 8) & 0xFF) * 59 + (v & 0xFF) * 11) / 100;
        // Pure red has brightness 76 and becomes ink; yellow (226) and the light grey C0C0C0
        // (exactly 192) do not.
        out.ink[i] = lum < 192 ? 255 : 0;
    }
    if (pixels)
        pixels->assign(px, px + static_cast<size_t>(cx) * cy);
    // `px` points into the section's memory, so both copies are taken before this. The bitmap is
    // then deselected before it is deleted.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bm);
    return true;
}

// Blends the mask in one colour at logical (x, y). The DC pointer is used untested, so callers
// must have checked `hdc`.
void PaintInk(HDC hdc, int x, int y, const ITEM_MASK& m, COLORREF color)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    const PIXEL_SURFACE s = dc->Surface();
    // Only the top left corner of the mapped rectangle is used; the mask is painted at its own cx
    // by cy, one mask pixel to one device pixel.
    const RECT d = dc->ToDeviceRect(RECT{x, y, x + m.cx, y + m.cy});
    const POINT o = dc->DeviceOrigin();
    GdiBlendCoverage(s, dc->EffectiveClip(), d.left + o.x, d.top + o.y, m.cx, m.cy, m.ink.data(), color);
}

} // namespace

// Settles the size first, then either draws the item directly or renders it to a mask with
// RenderItem and paints that mask in system or brush colours.
BOOL DrawStateW(HDC hdc, HBRUSH fore, DRAWSTATEPROC proc, LPARAM lData, WPARAM wData, int x, int y, int cx, int cy, UINT flags)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return FALSE;
    const UINT kind = flags & 0x000F;
    // One zero is enough to replace both sizes. An item that cannot be measured keeps its zero and
    // is refused below, so DST_COMPLEX needs real sizes from the caller.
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
            // Measuring starts from an empty rectangle at the origin, so right and bottom are the
            // text's width and height.
            RECT r{0, 0, 0, 0};
            DrawTextW(hdc, reinterpret_cast<LPCWSTR>(lData), wData ? static_cast<int>(wData) : -1, &r,
                      DT_CALCRECT | DT_SINGLELINE | (kind == DST_TEXT ? DT_NOPREFIX : 0));
            cx = r.right;
            cy = r.bottom;
        }
    }
    // The upper limit also bounds RenderItem's canvas: 4096 x 4096 at 4 bytes a pixel is 64 MB.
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
            // If the select fails, the new DC still holds its own default bitmap, so nothing is
            // copied and FALSE is returned.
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
            // The callback draws as if the item began at (0, 0); `org` keeps the former origin,
            // which is put back afterwards.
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
    // Disabled is tested first and so wins over DSS_MONO and DSS_UNION; `fore` plays no part in
    // it.
    if (flags & DSS_DISABLED) {
        // Embossed: a highlight copy one pixel down and right, the shadow on top.
        PaintInk(hdc, x + 1, y + 1, m, GetSysColor(COLOR_3DHILIGHT));
        PaintInk(hdc, x, y, m, GetSysColor(COLOR_GRAYTEXT));
        return TRUE;
    }
    // DSS_MONO / DSS_UNION: the shape in the brush's colour (a dither for union).
    bool ok = false;
    COLORREF color = fore ? PlatformGdiBrushColor(fore, &ok) : GetTextColor(hdc);
    // A brush that yields no single colour falls back to the DC's text colour, the same as no
    // brush at all.
    if (fore && !ok)
        color = GetTextColor(hdc);
    // Clearing the pixels where xx + yy is odd leaves a checkerboard: (0, 0) stays and (1, 0)
    // goes. The colour chosen from `fore` is then replaced by the highlight colour.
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

// With a callback, the callback does the drawing at a shifted origin; without one, lData is taken
// as the string and goes through DrawStateW as monochrome text.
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
    // A count of zero or less is passed as 0, which DrawStateW reads as "up to the terminator".
    // Zero sizes are measured there too.
    return DrawStateW(hdc, brush, nullptr, lData, static_cast<WPARAM>(count > 0 ? count : 0), x, y, cx, cy, DST_TEXT | DSS_MONO);
}
