/*
 * Implements the button window class in its varieties: push, split, command link, check box, radio
 * button, group box and owner-drawn. WndProc passes messages to Handle, which reads the variety
 * from the window style each time, so a style change takes effect with the next message. Mouse and
 * Space run the same course: a press sets m_bPushed through SetPushed, and a release while it is
 * still set calls Click, which updates the check state and then tells the parent. Other state
 * changes mark the window for repainting, and Paint picks the painter for the kind. FollowFocus
 * moves the default frame between a dialog's buttons.
 */
#include "ButtonControl.h"

#include "ControlSupport.h"

#include <algorithm>
#include <cwchar>

namespace {
// These sizes are in pixels and used by both the painters and IdealSize; change the arithmetic in
// both places together, or the measured size no longer fits what is drawn.
constexpr int kBoxSize = 13;   // check box and radio circle
constexpr int kBoxGap = 4;     // between box and label
constexpr int kSplitWidth = 16; // the drop-down part of a split button
constexpr int kLinkMargin = 8;  // around a command link's glyph and texts
constexpr int kGlyph = 16;      // a command link's arrow or shield
constexpr int kShield = 12;     // the shield beside a push button's caption
constexpr int kImageGap = 4;    // between an image and the caption beside it
} // namespace

// The bold caption font is the one resource created and kept here. m_font, m_image and
// m_splitGlyph come in through messages and are left to whoever set them.
CButtonControl::~CButtonControl()
{
    if (m_linkFont)
        DeleteObject(m_linkFont);
}

std::wstring CButtonControl::Caption() const
{
    // The buffer has one place more than the length for the terminator; the resize to the count
    // really copied drops it again.
    const int len = GetWindowTextLengthW(m_hWnd);
    std::wstring text(static_cast<size_t>(len) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(m_hWnd, text.data(), len + 1)));
    return text;
}

bool CButtonControl::IsDefault() const
{
    const UINT t = Type();
    return t == BS_DEFPUSHBUTTON || t == BS_DEFSPLITBUTTON || t == BS_DEFCOMMANDLINK;
}

bool CButtonControl::IsSplit() const
{
    return Type() == BS_SPLITBUTTON || Type() == BS_DEFSPLITBUTTON;
}

bool CButtonControl::IsCommandLink() const
{
    return Type() == BS_COMMANDLINK || Type() == BS_DEFCOMMANDLINK;
}

bool CButtonControl::HasSplitPart() const
{
    // With BCSS_NOSPLIT the button is still a split button, but it has no separate part and drops
    // as a whole.
    return IsSplit() && !(m_splitStyle & BCSS_NOSPLIT);
}

RECT CButtonControl::SplitRect(const RECT& rc) const
{
    // A width of 0 or less means the default of 16. The min and max below keep the part inside the
    // button: a button 10 wide gets a part 10 wide, not 16.
    const int w = m_splitSize.cx > 0 ? static_cast<int>(m_splitSize.cx) : kSplitWidth;
    if (m_splitStyle & BCSS_ALIGNLEFT)
        return RECT{rc.left, rc.top, std::min(rc.right, rc.left + w), rc.bottom};
    return RECT{std::max(rc.left, rc.right - w), rc.top, rc.right, rc.bottom};
}

// Tells the parent to show its menu and returns when the parent's handler does. The order is
// fixed: look pushed, paint, send, then look normal again.
void CButtonControl::DropDownNotify()
{
    HWND parent = GetParent(m_hWnd);
    if (!parent)
        return;
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    NMBCDROPDOWN nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hWnd));
    nm.hdr.code = BCN_DROPDOWN;
    nm.rcButton = HasSplitPart() ? SplitRect(rc) : rc;
    // The part shows pushed while the parent drops its menu.
    m_bDropDownPushed = true;
    InvalidateRect(m_hWnd, nullptr, FALSE);
    // Paints at once, because the parent may run its menu inside the message below and the pushed
    // look has to be visible by then.
    UpdateWindow(m_hWnd);
    SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    // The parent's handler may have destroyed the button, and then there is no look left to reset.
    if (!IsWindow(m_hWnd))
        return;
    m_bDropDownPushed = false;
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Keeps a bold copy of the button's font and remembers in m_linkFontFrom which font it was made
// from. A different base font makes the next call rebuild it.
HFONT CButtonControl::LinkCaptionFont()
{
    HFONT base = m_font ? m_font : ctl::DefaultFont();
    if (m_linkFont && m_linkFontFrom == base)
        return m_linkFont;
    // The old copy must not be selected in a device context at this point; PaintCommandLink and
    // IdealSize both select another font before they finish.
    if (m_linkFont)
        DeleteObject(m_linkFont);
    m_linkFont = nullptr;
    LOGFONTW lf{};
    if (GetObjectW(base, sizeof(lf), &lf)) {
        lf.lfWeight = FW_BOLD;
        m_linkFont = CreateFontIndirectW(&lf);
    }
    // Set even when creation failed. As m_linkFont is then null, the next call tries again, and
    // this one falls back to the plain font.
    m_linkFontFrom = base;
    return m_linkFont ? m_linkFont : base;
}

void CButtonControl::DrawShield(HDC hdc, int x, int y, int size)
{
    // A shield: flat top, sides that curve in to a point, quartered in blue and gold.
    const int w = size, h = size;
    // At the origin with size 12 the points are (0,1), (6,0), (12,1), (12,6), (6,12) and (0,6).
    const POINT outline[] = {{x, y + 1}, {x + w / 2, y}, {x + w, y + 1}, {x + w, y + h / 2}, {x + w / 2, y + h}, {x, y + h / 2}};
    HBRUSH blue = CreateSolidBrush(RGB(0x1F, 0x5F, 0xC0)), gold = CreateSolidBrush(RGB(0xF0, 0xC0, 0x20));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0x20, 0x30, 0x60));
    HGDIOBJ ob = SelectObject(hdc, blue), op = SelectObject(hdc, pen);
    Polygon(hdc, outline, 6);
    // The two gold quarters go over the blue shape without a pen, so they add no lines of their
    // own.
    SelectObject(hdc, GetStockObject(NULL_PEN));
    SelectObject(hdc, gold);
    // The upper right quarter; q2 is the lower left one. Both start a pixel inside the edge, which
    // keeps the dark outline.
    const POINT q1[] = {{x + w / 2, y + 1}, {x + w - 1, y + 2}, {x + w - 1, y + h / 2}, {x + w / 2, y + h / 2}};
    const POINT q2[] = {{x + 1, y + h / 2}, {x + w / 2, y + h / 2}, {x + w / 2, y + h - 1}};
    Polygon(hdc, q1, 4);
    Polygon(hdc, q2, 3);
    // The original brush and pen go back first, because an object still selected in a device
    // context must not be deleted.
    SelectObject(hdc, ob);
    SelectObject(hdc, op);
    DeleteObject(blue);
    DeleteObject(gold);
    DeleteObject(pen);
}

bool CButtonControl::Register()
{
    // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive; Handle depends on it for BN_DOUBLECLICKED.
    return ctl::RegisterControlClass(kClassName, &CButtonControl::WndProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, 0);
}

LRESULT CALLBACK CButtonControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The first function creates the object for a window, the second hands a message to that
    // object's Handle.
    return ctl::RunControlProc<CButtonControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CButtonControl(h); },
        [](CButtonControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

UINT CButtonControl::Type() const
{
    // The mask removes flags such as BS_NOTIFY or BS_MULTILINE that share the low word. Read anew
    // each time, since BM_SETSTYLE can change the type of a living button.
    return ctl::Style(m_hWnd) & BS_TYPEMASK;
}

CButtonControl::Kind CButtonControl::KindOf() const
{
    switch (Type()) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return Kind::Check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return Kind::Radio;
    case BS_GROUPBOX:
        return Kind::Group;
    case BS_OWNERDRAW:
        return Kind::OwnerDraw;
    // Plain, default, split and command link buttons all count as Push; where they differ, callers
    // ask IsSplit or IsCommandLink as well.
    default:
        return Kind::Push;
    }
}

bool CButtonControl::IsAuto() const
{
    // These types change their own check state in Click. For the other check and radio types the
    // parent has to do it with BM_SETCHECK.
    const UINT t = Type();
    return t == BS_AUTOCHECKBOX || t == BS_AUTO3STATE || t == BS_AUTORADIOBUTTON;
}

bool CButtonControl::IsThreeState() const
{
    const UINT t = Type();
    return t == BS_3STATE || t == BS_AUTO3STATE;
}

void CButtonControl::Notify(int code)
{
    ctl::NotifyParent(m_hWnd, code);
}

void CButtonControl::SetPushed(bool bPushed)
{
    // Mouse moves call this repeatedly during a press; leaving early on no change avoids a repaint
    // and a notification for each of them.
    if (m_bPushed == bPushed)
        return;
    m_bPushed = bPushed;
    if (ctl::Style(m_hWnd) & BS_NOTIFY)
        Notify(bPushed ? BN_HILITE : BN_UNHILITE);
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CButtonControl::SetCheck(UINT state)
{
    const Kind k = KindOf();
    if (k != Kind::Check && k != Kind::Radio)
        return;
    // A two-state button cannot hold the third state and becomes checked instead; so does any
    // button given a value above BST_INDETERMINATE.
    if (state == BST_INDETERMINATE && !IsThreeState())
        state = BST_CHECKED;
    else if (state > BST_INDETERMINATE)
        state = BST_CHECKED;
    if (k == Kind::Radio) {
        // The checked radio button of a group is the one Tab stops at.
        const DWORD s = ctl::Style(m_hWnd);
        // Done before the comparison below, so the tab stop is corrected even when the check state
        // stays the same.
        SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(state ? (s | WS_TABSTOP) : (s & ~WS_TABSTOP)));
    }
    if (m_check != state) {
        m_check = state;
        InvalidateRect(m_hWnd, nullptr, FALSE);
    }
}

void CButtonControl::UncheckGroupSiblings()
{
    HWND parent = GetParent(m_hWnd);
    if (!parent)
        return;
    // The group runs from the last WS_GROUP sibling at or before this one
    // up to the next WS_GROUP sibling.
    HWND first = m_hWnd;
    // Without a WS_GROUP sibling before this one the walk ends at the first child. With A (group),
    // B, C, D (group) and a click on C, it stops at A; the loop below then visits A, B and C and
    // ends at D.
    while (!(GetWindowLongW(first, GWL_STYLE) & WS_GROUP)) {
        HWND prev = GetWindow(first, GW_HWNDPREV);
        if (!prev)
            break;
        first = prev;
    }
    for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
        // The first window normally carries WS_GROUP itself, so it is exempt, or the loop would
        // end before it began.
        if (h != first && (GetWindowLongW(h, GWL_STYLE) & WS_GROUP))
            break;
        // Asks the window what it is instead of checking its class, so a sibling of another class
        // that answers as a radio button is cleared too.
        if (h != m_hWnd && (SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            SendMessageW(h, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void CButtonControl::Click()
{
    // The new state is in place before BN_CLICKED goes out, so a parent that reads BM_GETCHECK in
    // its handler sees the result of the click.
    if (IsAuto()) {
        switch (Type()) {
        case BS_AUTOCHECKBOX: SetCheck(m_check ? BST_UNCHECKED : BST_CHECKED); break;
        // Steps through unchecked, checked and indeterminate (0, 1, 2) and back to 0.
        case BS_AUTO3STATE: SetCheck((m_check + 1) % 3); break;
        case BS_AUTORADIOBUTTON:
            SetCheck(BST_CHECKED);
            UncheckGroupSiblings();
            break;
        default: break;
        }
    }
    // Stays last: the parent may destroy the button in its handler, and the callers do nothing
    // after Click but return.
    Notify(BN_CLICKED);
}

// Lays out caption, image and shield in rc, draws them unless bCalcOnly is set, and returns the
// rectangle they take. PaintCheck puts the focus line around that result; PaintGroup measures
// first to know what to clear.
RECT CButtonControl::DrawLabel(HDC hdc, RECT rc, UINT defaultAlign, bool bCalcOnly)
{
    const DWORD s = ctl::Style(m_hWnd);
    const std::wstring text = Caption();
    const SIZE img = m_image ? ctl::ImageSize(m_image, m_imageType) : SIZE{0, 0};
    // BS_BITMAP or BS_ICON without an image set falls back to the caption.
    const bool imageOnly = (s & (BS_BITMAP | BS_ICON)) && img.cx > 0;
    const bool imageBeside = !imageOnly && img.cx > 0 && !text.empty();
    const int shield = m_bShield && !IsCommandLink() ? kShield + kImageGap : 0;
    // With a shield and a 16-pixel image this is (12 + 4) + (16 + 4) = 36.
    const int lead = shield + (imageBeside ? img.cx + kImageGap : 0); // room left of the caption
    if (imageOnly || (img.cx > 0 && text.empty())) {
        // The image alone, placed by the alignment bits.
        int x = rc.left + (rc.right - rc.left - img.cx) / 2, y = rc.top + (rc.bottom - rc.top - img.cy) / 2;
        // BS_CENTER is the bits of BS_LEFT and BS_RIGHT together, so the masked value is compared
        // as a whole. Zero means the style leaves it open and the painter's default decides;
        // BS_VCENTER works the same way.
        const UINT h = (s & BS_CENTER) ? (s & BS_CENTER) : ((defaultAlign & DT_CENTER) ? BS_CENTER : (defaultAlign & DT_RIGHT) ? BS_RIGHT : BS_LEFT);
        const UINT v = (s & BS_VCENTER) ? (s & BS_VCENTER) : ((defaultAlign & DT_VCENTER) ? BS_VCENTER : BS_TOP);
        if (h == BS_LEFT)
            x = rc.left;
        else if (h == BS_RIGHT)
            x = rc.right - img.cx;
        if (v == BS_TOP)
            y = rc.top;
        else if (v == BS_BOTTOM)
            y = rc.bottom - img.cy;
        if (!bCalcOnly)
            ctl::DrawImage(hdc, m_image, m_imageType, x, y);
        return RECT{x, y, x + img.cx, y + img.cy};
    }
    rc.left += lead;
    UINT fmt = (s & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    switch (s & BS_CENTER) {
    case BS_LEFT: fmt |= DT_LEFT; break;
    case BS_RIGHT: fmt |= DT_RIGHT; break;
    case BS_CENTER: fmt |= DT_CENTER; break;
    default: fmt |= defaultAlign & (DT_LEFT | DT_CENTER | DT_RIGHT); break;
    }
    UINT v = s & BS_VCENTER;
    if (!v)
        v = (defaultAlign & DT_VCENTER) ? BS_VCENTER : BS_TOP;
    // Measures on a copy, because DT_CALCRECT overwrites the rectangle, and rc is still needed for
    // the alignment.
    RECT calc = rc;
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &calc, fmt | DT_CALCRECT);
    const int h = calc.bottom - calc.top;
    // DrawText centres vertically only on one line; place the block ourselves.
    RECT out = rc;
    if (v == BS_VCENTER)
        out.top = rc.top + (rc.bottom - rc.top - h) / 2;
    else if (v == BS_BOTTOM)
        out.top = rc.bottom - h;
    // The block is now exactly as high as the text: 16 pixels in a height of 40 run from 12 to 28.
    out.bottom = out.top + h;
    if (!bCalcOnly) {
        if (IsWindowEnabled(m_hWnd))
            DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &out, fmt & ~static_cast<UINT>(DT_VCENTER));
        else
            ctl::DrawDisabledText(hdc, text.c_str(), static_cast<int>(text.size()), out, fmt & ~static_cast<UINT>(DT_VCENTER));
    }
    // Narrowed to the text only after drawing, since DrawText needs the full width to align in.
    const int w = calc.right - calc.left;
    if (fmt & DT_CENTER)
        out.left = rc.left + (rc.right - rc.left - w) / 2;
    else if (fmt & DT_RIGHT)
        out.left = rc.right - w;
    out.right = out.left + w;
    if (lead && !bCalcOnly) {
        // What sits left of the caption: the shield, then an image.
        int x = out.left - lead;
        if (shield) {
            DrawShield(hdc, x, out.top + (out.bottom - out.top - kShield) / 2, kShield);
            x += shield;
        }
        if (imageBeside)
            ctl::DrawImage(hdc, m_image, m_imageType, x, out.top + (out.bottom - out.top - img.cy) / 2);
    }
    // The returned box takes in the shield and image, not just the caption.
    out.left -= lead;
    return out;
}

void CButtonControl::PaintPush(HDC hdc, const RECT& rcClient, bool bDown)
{
    RECT rc = rcClient;
    FillRect(hdc, &rc, ctl::SysBrush(COLOR_BTNFACE));
    const bool isDefault = IsDefault();
    // The default frame uses up one pixel on each side, and all that follows is laid out inside
    // it.
    if (isDefault) {
        FrameRect(hdc, &rc, ctl::SysBrush(COLOR_WINDOWFRAME));
        ctl::Inflate(rc, -1, -1);
    }
    if (bDown) {
        FrameRect(hdc, &rc, ctl::SysBrush(COLOR_BTNSHADOW));
    } else {
        RECT edge = rc;
        DrawEdge(hdc, &edge, EDGE_RAISED, BF_RECT);
    }
    RECT label = rc;
    ctl::Inflate(label, -3, -2);
    const bool enabled = IsWindowEnabled(m_hWnd) != 0;
    if (IsSplit()) {
        // The drop-down part: an arrow, set off by a line unless the whole button drops.
        const RECT part = SplitRect(rc);
        if (HasSplitPart()) {
            if (m_splitStyle & BCSS_ALIGNLEFT)
                label.left = part.right + 2;
            else
                label.right = part.left - 2;
            // Shows just the drop-down part pressed; bDown belongs to the main part.
            if (m_bDropDownPushed) {
                RECT sunk = part;
                ctl::Inflate(sunk, -1, -1);
                FillRect(hdc, &sunk, ctl::SysBrush(COLOR_BTNSHADOW));
            }
            // The line lies on the part's inner edge, right or left depending on BCSS_ALIGNLEFT: a
            // dark pixel column with a light one beside it looks engraved.
            const int lx = (m_splitStyle & BCSS_ALIGNLEFT) ? part.right : part.left;
            RECT dark{lx - 1, rc.top + 3, lx, rc.bottom - 3}, light{lx, rc.top + 3, lx + 1, rc.bottom - 3};
            FillRect(hdc, &dark, ctl::SysBrush(COLOR_BTNSHADOW));
            FillRect(hdc, &light, ctl::SysBrush(COLOR_BTNHIGHLIGHT));
        } else {
            label.right = part.left;
        }
        const int cx = (part.left + part.right) / 2 + (m_bDropDownPushed ? 1 : 0);
        const int cy = (part.top + part.bottom) / 2 + (m_bDropDownPushed ? 1 : 0);
        int gw = 0, gh = 0;
        // The size query also fills gw and gh for centring. If it fails, or no glyph was set, the
        // triangle is drawn.
        if (m_splitGlyph && (m_splitStyle & BCSS_IMAGE) && ImageList_GetIconSize(m_splitGlyph, &gw, &gh)) {
            // The caller's glyph in place of the arrow.
            ImageList_Draw(m_splitGlyph, 0, hdc, cx - gw / 2, cy - gh / 2, ILD_NORMAL);
        } else {
            const POINT tri[3] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
            ctl::FillGlyph(hdc, tri, 3, enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
        }
    }
    // Moves the label by a pixel so that it seems to sink with the button. The focus line is
    // worked out from rc and stays put.
    if (bDown)
        ctl::Offset(label, 1, 1);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    DrawLabel(hdc, label, DT_CENTER | DT_VCENTER);
    if (m_bFocus) {
        RECT focus = rc;
        ctl::Inflate(focus, -3, -3);
        // The focus line goes around the main part alone, so it does not cross the dividing line.
        if (HasSplitPart()) {
            const RECT part = SplitRect(rc);
            if (m_splitStyle & BCSS_ALIGNLEFT)
                focus.left = part.right + 1;
            else
                focus.right = part.left - 1;
        }
        DrawFocusRect(hdc, &focus);
    }
}

void CButtonControl::PaintCommandLink(HDC hdc, const RECT& rc)
{
    // Flat until pressed or focused; then framed like a push button.
    const bool enabled = IsWindowEnabled(m_hWnd) != 0;
    if (m_bPushed) {
        RECT e = rc;
        DrawEdge(hdc, &e, EDGE_SUNKEN, BF_RECT);
    } else if (m_bFocus || IsDefault()) {
        FrameRect(hdc, &rc, ctl::SysBrush(COLOR_BTNSHADOW));
    }
    const int shift = m_bPushed ? 1 : 0;
    const int gx = rc.left + kLinkMargin + shift, gy = rc.top + kLinkMargin + shift;
    // One place, three candidates: the shield comes before an image, and an image before the
    // arrow.
    if (m_bShield) {
        DrawShield(hdc, gx, gy, kGlyph);
    } else if (m_image) {
        // An image set with BM_SETIMAGE replaces the arrow, centred on its place.
        const SIZE sz = ctl::ImageSize(m_image, m_imageType);
        ctl::DrawImage(hdc, m_image, m_imageType, gx + (kGlyph - sz.cx) / 2, gy + (kGlyph - sz.cy) / 2);
    } else {
        // The arrow: a shaft and a head, in the link colour.
        const int m = gy + kGlyph / 2;
        const POINT arrow[] = {{gx + 1, m - 2}, {gx + 8, m - 2}, {gx + 8, m - 6}, {gx + 15, m}, {gx + 8, m + 6}, {gx + 8, m + 2}, {gx + 1, m + 2}};
        ctl::FillGlyph(hdc, arrow, 7, enabled ? COLOR_HOTLIGHT : COLOR_GRAYTEXT);
    }
    // The text starts 8 + 16 + 8 = 32 pixels in and ends 8 before the edge, leaving the width less
    // 40. IdealSize wraps at the same width, so its height fits what is drawn here.
    RECT text{gx + kGlyph + kLinkMargin, gy, rc.right - kLinkMargin, rc.bottom - kLinkMargin};
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    HGDIOBJ old = SelectObject(hdc, LinkCaptionFont());
    const std::wstring caption = Caption();
    // DrawText leaves the drawn rectangle unchanged, so a separate measurement finds where the
    // caption ends and the note can begin.
    RECT calc = text;
    DrawTextW(hdc, caption.c_str(), static_cast<int>(caption.size()), &calc, DT_WORDBREAK | DT_CALCRECT);
    DrawTextW(hdc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_WORDBREAK);
    // The note uses the plain font; this also takes the bold one out of the device context.
    SelectObject(hdc, m_font ? m_font : ctl::DefaultFont());
    if (!m_note.empty()) {
        RECT note = text;
        note.top = calc.bottom + 2;
        DrawTextW(hdc, m_note.c_str(), static_cast<int>(m_note.size()), &note, DT_WORDBREAK);
    }
    SelectObject(hdc, old);
    if (m_bFocus) {
        RECT focus = rc;
        ctl::Inflate(focus, -2, -2);
        DrawFocusRect(hdc, &focus);
    }
}

// Measures with the same fonts and gaps as the painters. The width matters to command links alone;
// the other kinds ignore it.
SIZE CButtonControl::IdealSize(int width)
{
    HDC dc = GetDC(m_hWnd);
    HGDIOBJ old = SelectObject(dc, m_font ? m_font : ctl::DefaultFont());
    const std::wstring caption = Caption();
    // A wrap of 0 measures a single line in a width too large to matter. Empty text skips DrawText
    // and yields 0 by 0.
    auto measure = [&](const std::wstring& t, int wrap) {
        RECT r{0, 0, wrap > 0 ? wrap : 0x7FFF, 0};
        if (!t.empty())
            DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &r, (wrap > 0 ? DT_WORDBREAK : DT_SINGLELINE) | DT_CALCRECT);
        else
            r.right = 0;
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    SIZE out{0, 0};
    const Kind k = KindOf();
    const SIZE img = m_image ? ctl::ImageSize(m_image, m_imageType) : SIZE{0, 0};
    const bool imageOnly = (ctl::Style(m_hWnd) & (BS_BITMAP | BS_ICON)) && img.cx > 0;
    if (IsCommandLink()) {
        // Texts wrap in the width asked for (the window's when 0).
        if (width <= 0) {
            RECT rc;
            GetClientRect(m_hWnd, &rc);
            width = rc.right;
        }
        // At least 1, because 0 would make measure treat the text as a single line. A width of 200
        // leaves 200 - 24 - 16 = 160.
        const int wrap = std::max(1, width - 3 * kLinkMargin - kGlyph);
        SelectObject(dc, LinkCaptionFont());
        const SIZE cap = measure(caption, wrap);
        SelectObject(dc, m_font ? m_font : ctl::DefaultFont());
        const SIZE note = m_note.empty() ? SIZE{0, 0} : measure(m_note, wrap);
        out.cx = width;
        // A caption 20 high with a note of 30 gives 20 + 2 + 30 = 52, plus 16 for the margins =
        // 68. The glyph's height is the lower limit.
        out.cy = std::max<LONG>(kGlyph, cap.cy + (m_note.empty() ? 0 : 2 + note.cy)) + 2 * kLinkMargin;
    } else if (k == Kind::Check || k == Kind::Radio) {
        const SIZE t = imageOnly ? img : measure(caption, 0);
        // Text 60 wide gives 13 + 4 + 60 + 2 = 79.
        out.cx = kBoxSize + kBoxGap + t.cx + 2;
        out.cy = std::max<LONG>(kBoxSize, t.cy) + 2;
    } else {
        SIZE t = imageOnly ? img : measure(caption, 0);
        if (!imageOnly && img.cx > 0) {
            t.cx += img.cx + (caption.empty() ? 0 : kImageGap);
            t.cy = std::max(t.cy, img.cy);
        }
        if (m_bShield)
            t.cx += kShield + kImageGap;
        // Room for the frame and a comfortable margin.
        out.cx = t.cx + 16 + (IsSplit() ? (m_splitSize.cx > 0 ? m_splitSize.cx : kSplitWidth) : 0);
        // A caption 50 by 16 thus asks for 66 by 26, and a split button with the default part for
        // 82 by 26.
        out.cy = t.cy + 10;
    }
    SelectObject(dc, old);
    ReleaseDC(m_hWnd, dc);
    return out;
}

void CButtonControl::PaintCheck(HDC hdc, const RECT& rc)
{
    const DWORD s = ctl::Style(m_hWnd);
    const bool radio = KindOf() == Kind::Radio;
    const bool leftText = (s & BS_LEFTTEXT) != 0;
    // Centres the box on the height: 21 pixels leave (21 - 13) / 2 = 4 above it.
    const int top = rc.top + (rc.bottom - rc.top - kBoxSize) / 2;
    // With BS_LEFTTEXT the box moves to the right edge and the label takes the room before it.
    const int left = leftText ? rc.right - kBoxSize : rc.left;
    RECT box{left, top, left + kBoxSize, top + kBoxSize};
    const bool enabled = IsWindowEnabled(m_hWnd);
    // The classic sunken box or round well, as DrawFrameControl draws them.
    UINT dfcs = radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (m_check == BST_CHECKED)
        dfcs |= DFCS_CHECKED;
    else if (m_check == BST_INDETERMINATE && !radio)
        dfcs |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (m_bPushed)
        dfcs |= DFCS_PUSHED;
    if (!enabled)
        dfcs |= DFCS_INACTIVE;
    DrawFrameControl(hdc, &box, DFC_BUTTON, dfcs);
    RECT label = rc;
    if (leftText)
        label.right = box.left - kBoxGap;
    else
        label.left = box.right + kBoxGap;
    SetBkMode(hdc, TRANSPARENT);
    const RECT drawn = DrawLabel(hdc, label, DT_LEFT | DT_VCENTER);
    if (m_bFocus) {
        // A clear pixel between the text and the dotted line on every side
        // (the text's box already has one above and below).
        RECT focus = drawn;
        ctl::Inflate(focus, 2, 1);
        // A label that fills the control would otherwise push the dotted line outside the client
        // area, where it is cut off.
        focus = ctl::Intersect(focus, rc);
        DrawFocusRect(hdc, &focus);
    }
}

void CButtonControl::PaintGroup(HDC hdc, const RECT& rc)
{
    const ctl::FONTINFO fi = ctl::MeasureFont(m_font);
    RECT frame = rc;
    // Lowers the top line by half the font height so that it runs through the middle of the
    // caption: 8 pixels for a font 16 high.
    frame.top += fi.height / 2;
    DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
    RECT label{rc.left + 8, rc.top, rc.right - 8, rc.top + fi.height};
    if (GetWindowTextLengthW(m_hWnd) > 0) {
        // The caption interrupts the frame: clear behind it first.
        const RECT calc = DrawLabel(hdc, label, DT_LEFT, true);
        // Two pixels more on either side keep the line from touching the letters.
        RECT clear{calc.left - 2, calc.top, calc.right + 2, calc.bottom};
        // Takes the background colour now set in the device context, so Paint has to ask for the
        // control colours before it calls this.
        HBRUSH bg = CreateSolidBrush(GetBkColor(hdc));
        FillRect(hdc, &clear, bg);
        DeleteObject(bg);
        SetBkMode(hdc, TRANSPARENT);
        DrawLabel(hdc, label, DT_LEFT);
    }
}

void CButtonControl::PaintOwnerDraw(HDC hdc, const RECT& rc)
{
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_hWnd));
    dis.itemAction = ODA_DRAWENTIRE;
    // The parent does the drawing and learns the state from these bits alone, so each part of the
    // look it should show has to be included.
    dis.itemState = (m_bPushed ? ODS_SELECTED : 0u) | (m_bFocus ? ODS_FOCUS : 0u) | (IsWindowEnabled(m_hWnd) ? 0u : ODS_DISABLED);
    dis.hwndItem = m_hWnd;
    dis.hDC = hdc;
    dis.rcItem = rc;
    if (HWND parent = GetParent(m_hWnd))
        SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void CButtonControl::Paint(HDC hdc)
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    const Kind k = KindOf();
    // Leaves before a font is selected or a colour asked for; the parent's WM_DRAWITEM handler
    // decides on both.
    if (k == Kind::OwnerDraw) {
        PaintOwnerDraw(hdc, rc);
        return;
    }
    HGDIOBJ oldFont = SelectObject(hdc, m_font ? m_font : ctl::DefaultFont());
    // A check box or radio button with BS_PUSHLIKE looks like a push button and stays down while
    // checked, or while indeterminate, since m_check is then not zero.
    const bool pushLike = (ctl::Style(m_hWnd) & BS_PUSHLIKE) && (k == Kind::Check || k == Kind::Radio);
    // Must come after the font is selected and before the painters, which draw with the colours
    // this leaves in the device context.
    HBRUSH brush = ctl::ControlColor(m_hWnd, hdc, k == Kind::Push || pushLike ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
    if (IsCommandLink()) {
        FillRect(hdc, &rc, brush);
        PaintCommandLink(hdc, rc);
        SelectObject(hdc, oldFont);
        return;
    }
    // A group box leaves its inside alone: the controls it frames show through.
    if (k != Kind::Push && k != Kind::Group && !pushLike)
        FillRect(hdc, &rc, brush);
    if (k == Kind::Push)
        PaintPush(hdc, rc, m_bPushed);
    else if (pushLike)
        PaintPush(hdc, rc, m_bPushed || m_check);
    else if (k == Kind::Group)
        PaintGroup(hdc, rc);
    else
        PaintCheck(hdc, rc);
    SelectObject(hdc, oldFont);
}

namespace {

bool ButtonInDialog(HWND hDlg)
{
    // "#32770" is the class name of standard dialogs. A longer name is cut to 15 characters and
    // cannot match by accident.
    wchar_t cls[16] = {};
    return hDlg && GetClassNameW(hDlg, cls, 16) && wcscmp(cls, L"#32770") == 0;
}

bool ButtonIsPush(HWND h)
{
    return h && (SendMessageW(h, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

// Gives a push button (plain, split or command link) the default frame or takes it.
void ButtonSetDefaultLook(HWND h, bool bDefault)
{
    // Goes on only if the button now has the opposite look. That skips windows that are not push
    // buttons and those that already look right.
    const LRESULT code = SendMessageW(h, WM_GETDLGCODE, 0, 0);
    if (!(code & (bDefault ? DLGC_UNDEFPUSHBUTTON : DLGC_DEFPUSHBUTTON)))
        return;
    const DWORD type = ctl::Style(h) & BS_TYPEMASK;
    // The push types come in pairs that differ in the lowest bit (BS_PUSHBUTTON 0,
    // BS_DEFPUSHBUTTON 1), so setting or clearing it keeps the variety.
    SendMessageW(h, BM_SETSTYLE, bDefault ? (type | 1u) : (type & ~1u), TRUE);
}

} // namespace

// In a dialog the default frame follows the focus: a push button with the
// focus shows it; when the focus goes on to anything else in the dialog, the
// dialog's default button (DM_GETDEFID) has it again. The default id itself
// does not change, so Enter on a check box still answers the default.
void CButtonControl::FollowFocus(bool bGot, HWND hOther)
{
    const HWND hDlg = GetParent(m_hWnd);
    if (KindOf() != Kind::Push || !ButtonInDialog(hDlg))
        return;
    const LRESULT def = SendMessageW(hDlg, DM_GETDEFID, 0, 0);
    // The low word holds an id only when the high word is DC_HASDEFID; otherwise the dialog has no
    // default button.
    const HWND hDefault = HIWORD(def) == DC_HASDEFID ? GetDlgItem(hDlg, LOWORD(def)) : nullptr;
    if (bGot) {
        // Takes the frame from the default button first, so that two buttons do not show it
        // together.
        if (hDefault && hDefault != m_hWnd)
            ButtonSetDefaultLook(hDefault, false);
        ButtonSetDefaultLook(m_hWnd, true);
        return;
    }
    // Leaving the dialog (another window activated) keeps the look.
    if (!hOther || !IsChild(hDlg, hOther))
        return;
    if (hDefault != m_hWnd)
        ButtonSetDefaultLook(m_hWnd, false);
    // If the focus goes to another push button, that one takes the frame itself in its own
    // WM_SETFOCUS.
    if (hDefault && !ButtonIsPush(hOther))
        ButtonSetDefaultLook(hDefault, true);
}

LRESULT CButtonControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const Kind k = KindOf();
    switch (msg) {
    case WM_NCHITTEST:
        // Group boxes let clicks through to what lies under them.
        if (k == Kind::Group)
            return HTTRANSPARENT;
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    case WM_GETDLGCODE:
        switch (k) {
        case Kind::Push: return DLGC_BUTTON | (IsDefault() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        case Kind::Radio: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case Kind::Group: return DLGC_STATIC;
        case Kind::OwnerDraw: return DLGC_BUTTON; // not a push button: Enter goes to the default one
        default: return DLGC_BUTTON;
        }
    case WM_SETFONT:
        // Keeps the handle without taking it over: the sender must keep the font alive while the
        // button uses it.
        m_font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_SETTEXT: {
        // The default procedure stores the new text first; the repaint then reads it back through
        // Caption.
        const LRESULT r = DefWindowProcW(m_hWnd, msg, wParam, lParam);
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE:
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case WM_STYLECHANGED:
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
        // Claims the erasing is done, which avoids flicker: the painters fill their own
        // background, and a group box must leave its inside untouched.
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        ctl::PaintControl(m_hWnd, msg, wParam, [this](HDC hdc) { Paint(hdc); });
        return 0;
    case WM_SETFOCUS:
        m_bFocus = true;
        FollowFocus(true, reinterpret_cast<HWND>(wParam));
        InvalidateRect(m_hWnd, nullptr, FALSE);
        if (ctl::Style(m_hWnd) & BS_NOTIFY)
            Notify(BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_bFocus = false;
        // Losing the focus with Space held cancels the press. As the flag is cleared first, the
        // later key release does not click.
        if (m_bSpaceDown) {
            m_bSpaceDown = false;
            SetPushed(false);
        }
        FollowFocus(false, reinterpret_cast<HWND>(wParam));
        InvalidateRect(m_hWnd, nullptr, FALSE);
        if (ctl::Style(m_hWnd) & BS_NOTIFY)
            Notify(BN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDBLCLK:
        // Push buttons count a double click as a second press; the others
        // report it as well.
        if (k == Kind::Radio || k == Kind::OwnerDraw || (ctl::Style(m_hWnd) & BS_NOTIFY))
            Notify(BN_DOUBLECLICKED);
        // The second press of a double click then goes on like a first one, so a fast double click
        // still gives two clicks.
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (k == Kind::Group)
            return 0;
        if (IsSplit()) {
            // The split part (or the whole of a button without one) drops instead of clicking.
            RECT rc;
            GetClientRect(m_hWnd, &rc);
            const POINT pt{ctl::XOf(lParam), ctl::YOf(lParam)};
            // The drop-down part neither captures the mouse nor sets m_bMouseDown, so the button
            // release that follows is ignored.
            if (!HasSplitPart() || ctl::PtIn(SplitRect(rc), pt)) {
                SetFocus(m_hWnd);
                DropDownNotify();
                return 0;
            }
        }
        SetFocus(m_hWnd);
        // Capture keeps the moves and the release coming when the pointer leaves the button.
        SetCapture(m_hWnd);
        m_bMouseDown = true;
        SetPushed(true);
        return 0;
    case WM_MOUSEMOVE:
        if (m_bMouseDown && GetCapture() == m_hWnd) {
            RECT rc;
            GetClientRect(m_hWnd, &rc);
            const POINT pt{ctl::XOf(lParam), ctl::YOf(lParam)};
            // Dragging off the button lifts it and dragging back presses it again, so the release
            // clicks only with the pointer inside.
            SetPushed(ctl::PtIn(rc, pt));
        }
        return 0;
    case WM_LBUTTONUP: {
        if (!m_bMouseDown)
            return 0;
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED; that handler would
        // otherwise treat this release as a cancelled press.
        m_bMouseDown = false;
        // Copied first, because SetPushed(false) on the next line wipes the answer.
        const bool clicked = m_bPushed;
        SetPushed(false);
        if (GetCapture() == m_hWnd)
            ReleaseCapture();
        if (clicked)
            Click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Something else took the mouse during a press: the button comes up without a click.
        if (m_bMouseDown) {
            m_bMouseDown = false;
            SetPushed(false);
        }
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_DOWN && IsSplit()) {
            DropDownNotify();
            return 0;
        }
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam == VK_F4 && IsSplit()) {
            DropDownNotify();
            return 0;
        }
        // A held key repeats WM_KEYDOWN; the flag lets just the first one count.
        if (wParam == VK_SPACE && k != Kind::Group && !m_bSpaceDown) {
            m_bSpaceDown = true;
            SetPushed(true);
        }
        return 0;
    case WM_KEYUP:
        // Without the flag, a Space pressed elsewhere and released here would click the button.
        if (wParam == VK_SPACE && m_bSpaceDown) {
            m_bSpaceDown = false;
            const bool clicked = m_bPushed;
            SetPushed(false);
            if (clicked)
                Click();
        }
        return 0;
    case WM_SYSKEYUP:
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    case BM_CLICK:
        if (k == Kind::Group || !IsWindowEnabled(m_hWnd))
            return 0;
        // A press and a release at the top-left, sent so that a subclass
        // (an owner-drawn button keeping its own check) sees them too.
        SendMessageW(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessageW(m_hWnd, WM_LBUTTONUP, 0, 0);
        return 0;
    case BM_GETCHECK:
        return (k == Kind::Check || k == Kind::Radio) ? m_check : BST_UNCHECKED;
    case BM_SETCHECK:
        SetCheck(static_cast<UINT>(wParam));
        return 0;
    case BM_GETSTATE:
        // The check state sits in the lowest bits and the pushed, focus and drop-down flags above
        // it, so one number carries them all.
        return (k == Kind::Check || k == Kind::Radio ? m_check : 0u) | (m_bPushed ? BST_PUSHED : 0u) | (m_bFocus ? BST_FOCUS : 0u) |
               (m_bDropDownPushed ? BST_DROPDOWNPUSHED : 0u);
    case BM_SETSTATE:
        // Changes the look alone; no click follows when it is set back.
        SetPushed(wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        const DWORD s = ctl::Style(m_hWnd);
        // Replaces the low word, where the button styles live, and keeps the general window styles
        // in the high word, such as visibility.
        SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>((s & 0xFFFF0000u) | (static_cast<DWORD>(wParam) & 0xFFFFu)));
        if (LOWORD(lParam))
            InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    }
    case BM_GETIMAGE:
        // Answers only for the kind of image that is set: asking for an icon while a bitmap is set
        // gives 0.
        return static_cast<int>(wParam) == m_imageType ? reinterpret_cast<LRESULT>(m_image) : 0;
    case BM_SETIMAGE: {
        if (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON && wParam != IMAGE_CURSOR)
            return 0;
        // The previous handle goes back to the sender, who has to free it; nothing here deletes an
        // image. A null lParam removes the image.
        HANDLE old = m_image;
        m_image = reinterpret_cast<HANDLE>(lParam);
        m_imageType = static_cast<int>(wParam);
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case BM_SETDONTCLICK:
        return 0;
    case BCM_SETNOTE:
        if (Type() != BS_COMMANDLINK && Type() != BS_DEFCOMMANDLINK)
            return FALSE;
        // A null pointer clears the note.
        m_note = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return TRUE;
    case BCM_GETNOTELENGTH:
        return IsCommandLink() ? static_cast<LRESULT>(m_note.size()) : 0;
    case BCM_GETNOTE: {
        // A buffer too small gets what fits and learns the size it needs.
        auto* size = reinterpret_cast<DWORD*>(wParam);
        if (!IsCommandLink() || !size || !lParam || *size == 0)
            return FALSE;
        ctl::CopyText(m_note, *size, lParam);
        // Equality is too small as well, because of the terminator: a note of 10 characters in a
        // buffer of 10 returns FALSE and reports 11.
        if (*size <= m_note.size()) {
            *size = static_cast<DWORD>(m_note.size() + 1);
            return FALSE;
        }
        return TRUE;
    }
    case BCM_SETSHIELD:
        // Buttons that run a command can show that it needs elevation.
        if (k != Kind::Push)
            return FALSE;
        m_bShield = lParam != 0;
        InvalidateRect(m_hWnd, nullptr, TRUE);
        UpdateWindow(m_hWnd);
        return TRUE;
    case BCM_GETIDEALSIZE: {
        auto* size = reinterpret_cast<SIZE*>(lParam);
        // The structure works both ways: cx comes in as the width for a command link to wrap in,
        // and the whole is overwritten with the result.
        if (!size)
            return FALSE;
        *size = IdealSize(static_cast<int>(size->cx));
        return TRUE;
    }
    case BCM_SETSPLITINFO: {
        const auto* info = reinterpret_cast<const BUTTON_SPLITINFO*>(lParam);
        if (!info || !IsSplit())
            return FALSE;
        // The mask names the fields the sender filled in; the others keep their current values.
        if (info->mask & BCSIF_STYLE)
            m_splitStyle = info->uSplitStyle;
        if (info->mask & BCSIF_SIZE)
            m_splitSize = info->size;
        if (info->mask & (BCSIF_GLYPH | BCSIF_IMAGE))
            m_splitGlyph = info->himlGlyph;
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return TRUE;
    }
    case BCM_GETSPLITINFO: {
        auto* info = reinterpret_cast<BUTTON_SPLITINFO*>(lParam);
        if (!info || !IsSplit())
            return FALSE;
        if (info->mask & BCSIF_STYLE)
            info->uSplitStyle = m_splitStyle;
        // Reports the width really in use, so a part that was never sized answers 16 and not 0.
        if (info->mask & BCSIF_SIZE)
            info->size = SIZE{m_splitSize.cx > 0 ? m_splitSize.cx : kSplitWidth, m_splitSize.cy};
        if (info->mask & (BCSIF_GLYPH | BCSIF_IMAGE))
            info->himlGlyph = m_splitGlyph;
        return TRUE;
    }
    case BCM_SETDROPDOWNSTATE:
        if (!IsSplit())
            return FALSE;
        // Sets the look alone and does not notify the parent; DropDownNotify does both.
        m_bDropDownPushed = wParam != 0;
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return TRUE;
    default:
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
}
