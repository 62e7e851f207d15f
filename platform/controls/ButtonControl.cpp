#include "ButtonControl.h"

#include "ControlSupport.h"

#include <algorithm>

namespace {
constexpr int kBoxSize = 13; // check box and radio circle
constexpr int kBoxGap = 4;   // between box and label
} // namespace

bool CButtonControl::Register()
{
    return ctl::RegisterControlClass(kClassName, &CButtonControl::WndProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, 0);
}

LRESULT CALLBACK CButtonControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ctl::RunControlProc<CButtonControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CButtonControl(h); },
        [](CButtonControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

UINT CButtonControl::Type() const
{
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
    default:
        return Kind::Push;
    }
}

bool CButtonControl::IsAuto() const
{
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
    if (state == BST_INDETERMINATE && !IsThreeState())
        state = BST_CHECKED;
    else if (state > BST_INDETERMINATE)
        state = BST_CHECKED;
    if (k == Kind::Radio) {
        // The checked radio button of a group is the one Tab stops at.
        const DWORD s = ctl::Style(m_hWnd);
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
    while (!(GetWindowLongW(first, GWL_STYLE) & WS_GROUP)) {
        HWND prev = GetWindow(first, GW_HWNDPREV);
        if (!prev)
            break;
        first = prev;
    }
    for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (h != first && (GetWindowLongW(h, GWL_STYLE) & WS_GROUP))
            break;
        if (h != m_hWnd && (SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            SendMessageW(h, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void CButtonControl::Click()
{
    if (IsAuto()) {
        switch (Type()) {
        case BS_AUTOCHECKBOX: SetCheck(m_check ? BST_UNCHECKED : BST_CHECKED); break;
        case BS_AUTO3STATE: SetCheck((m_check + 1) % 3); break;
        case BS_AUTORADIOBUTTON:
            SetCheck(BST_CHECKED);
            UncheckGroupSiblings();
            break;
        default: break;
        }
    }
    Notify(BN_CLICKED);
}

RECT CButtonControl::DrawLabel(HDC hdc, RECT rc, UINT defaultAlign, bool bCalcOnly)
{
    const DWORD s = ctl::Style(m_hWnd);
    const int len = GetWindowTextLengthW(m_hWnd);
    std::wstring text(static_cast<size_t>(len) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(m_hWnd, text.data(), len + 1)));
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
    RECT calc = rc;
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &calc, fmt | DT_CALCRECT);
    const int h = calc.bottom - calc.top;
    // DrawText centres vertically only on one line; place the block ourselves.
    RECT out = rc;
    if (v == BS_VCENTER)
        out.top = rc.top + (rc.bottom - rc.top - h) / 2;
    else if (v == BS_BOTTOM)
        out.top = rc.bottom - h;
    out.bottom = out.top + h;
    if (!bCalcOnly)
        DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &out, fmt & ~static_cast<UINT>(DT_VCENTER));
    const int w = calc.right - calc.left;
    if (fmt & DT_CENTER)
        out.left = rc.left + (rc.right - rc.left - w) / 2;
    else if (fmt & DT_RIGHT)
        out.left = rc.right - w;
    out.right = out.left + w;
    return out;
}

void CButtonControl::PaintPush(HDC hdc, const RECT& rcClient, bool bDown)
{
    RECT rc = rcClient;
    FillRect(hdc, &rc, ctl::SysBrush(COLOR_BTNFACE));
    const bool isDefault = Type() == BS_DEFPUSHBUTTON;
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
    if (bDown)
        ctl::Offset(label, 1, 1);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(m_hWnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const DWORD s = ctl::Style(m_hWnd);
    if ((s & (BS_BITMAP | BS_ICON)) && m_image) {
        // An image button shows its image instead of its text, placed by the alignment bits.
        const SIZE sz = ctl::ImageSize(m_image, m_imageType);
        int x = label.left + (label.right - label.left - sz.cx) / 2, y = label.top + (label.bottom - label.top - sz.cy) / 2;
        if ((s & BS_CENTER) == BS_LEFT)
            x = label.left;
        else if ((s & BS_CENTER) == BS_RIGHT)
            x = label.right - sz.cx;
        if ((s & BS_VCENTER) == BS_TOP)
            y = label.top;
        else if ((s & BS_VCENTER) == BS_BOTTOM)
            y = label.bottom - sz.cy;
        ctl::DrawImage(hdc, m_image, m_imageType, x, y);
    } else {
        DrawLabel(hdc, label, DT_CENTER | DT_VCENTER);
    }
    if (m_bFocus) {
        RECT focus = rc;
        ctl::Inflate(focus, -3, -3);
        DrawFocusRect(hdc, &focus);
    }
}

void CButtonControl::PaintCheck(HDC hdc, const RECT& rc)
{
    const DWORD s = ctl::Style(m_hWnd);
    const bool radio = KindOf() == Kind::Radio;
    const bool leftText = (s & BS_LEFTTEXT) != 0;
    const int top = rc.top + (rc.bottom - rc.top - kBoxSize) / 2;
    const int left = leftText ? rc.right - kBoxSize : rc.left;
    RECT box{left, top, left + kBoxSize, top + kBoxSize};
    const bool enabled = IsWindowEnabled(m_hWnd);
    HBRUSH inside = ctl::SysBrush(m_bPushed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW);
    if (radio) {
        HGDIOBJ oldBrush = SelectObject(hdc, inside);
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        HGDIOBJ oldPen = SelectObject(hdc, pen);
        Ellipse(hdc, box.left, box.top, box.right, box.bottom);
        if (m_check) {
            HBRUSH dot = CreateSolidBrush(GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
            SelectObject(hdc, dot);
            SelectObject(hdc, GetStockObject(NULL_PEN));
            Ellipse(hdc, box.left + 4, box.top + 4, box.right - 3, box.bottom - 3);
            SelectObject(hdc, oldBrush);
            DeleteObject(dot);
        }
        SelectObject(hdc, oldBrush);
        SelectObject(hdc, oldPen);
        DeleteObject(pen);
    } else {
        FillRect(hdc, &box, m_check == BST_INDETERMINATE ? ctl::SysBrush(COLOR_BTNFACE) : inside);
        FrameRect(hdc, &box, ctl::SysBrush(COLOR_BTNSHADOW));
        if (m_check) {
            // A tick of three short strokes.
            HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(enabled && m_check == BST_CHECKED ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
            HGDIOBJ oldPen = SelectObject(hdc, pen);
            for (int d = 0; d < 3; ++d) {
                MoveToEx(hdc, box.left + 3, box.top + 5 + d, nullptr);
                LineTo(hdc, box.left + 5, box.top + 7 + d);
                LineTo(hdc, box.left + 10, box.top + 2 + d);
            }
            SelectObject(hdc, oldPen);
            DeleteObject(pen);
        }
    }
    RECT label = rc;
    if (leftText)
        label.right = box.left - kBoxGap;
    else
        label.left = box.right + kBoxGap;
    SetBkMode(hdc, TRANSPARENT);
    if (!enabled)
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    const RECT drawn = DrawLabel(hdc, label, DT_LEFT | DT_VCENTER);
    if (m_bFocus) {
        RECT focus = drawn;
        ctl::Inflate(focus, 1, 1);
        focus = ctl::Intersect(focus, rc);
        DrawFocusRect(hdc, &focus);
    }
}

void CButtonControl::PaintGroup(HDC hdc, const RECT& rc)
{
    const ctl::FONTINFO fi = ctl::MeasureFont(m_font);
    RECT frame = rc;
    frame.top += fi.height / 2;
    DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
    RECT label{rc.left + 8, rc.top, rc.right - 8, rc.top + fi.height};
    if (GetWindowTextLengthW(m_hWnd) > 0) {
        // The caption interrupts the frame: clear behind it first.
        const RECT calc = DrawLabel(hdc, label, DT_LEFT, true);
        RECT clear{calc.left - 2, calc.top, calc.right + 2, calc.bottom};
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
    if (k == Kind::OwnerDraw) {
        PaintOwnerDraw(hdc, rc);
        return;
    }
    HGDIOBJ oldFont = SelectObject(hdc, m_font ? m_font : ctl::DefaultFont());
    const bool pushLike = (ctl::Style(m_hWnd) & BS_PUSHLIKE) && (k == Kind::Check || k == Kind::Radio);
    HBRUSH brush = ctl::ControlColor(m_hWnd, hdc, k == Kind::Push || pushLike ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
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
        case Kind::Push: return DLGC_BUTTON | (Type() == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        case Kind::Radio: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case Kind::Group: return DLGC_STATIC;
        case Kind::OwnerDraw: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        default: return DLGC_BUTTON;
        }
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_SETTEXT: {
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
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        ctl::PaintControl(m_hWnd, msg, wParam, [this](HDC hdc) { Paint(hdc); });
        return 0;
    case WM_SETFOCUS:
        m_bFocus = true;
        InvalidateRect(m_hWnd, nullptr, FALSE);
        if (ctl::Style(m_hWnd) & BS_NOTIFY)
            Notify(BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_bFocus = false;
        if (m_bSpaceDown) {
            m_bSpaceDown = false;
            SetPushed(false);
        }
        InvalidateRect(m_hWnd, nullptr, FALSE);
        if (ctl::Style(m_hWnd) & BS_NOTIFY)
            Notify(BN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDBLCLK:
        // Push buttons count a double click as a second press; the others
        // report it as well.
        if (k == Kind::Radio || k == Kind::OwnerDraw || (ctl::Style(m_hWnd) & BS_NOTIFY))
            Notify(BN_DOUBLECLICKED);
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (k == Kind::Group)
            return 0;
        SetFocus(m_hWnd);
        SetCapture(m_hWnd);
        m_bMouseDown = true;
        SetPushed(true);
        return 0;
    case WM_MOUSEMOVE:
        if (m_bMouseDown && GetCapture() == m_hWnd) {
            RECT rc;
            GetClientRect(m_hWnd, &rc);
            const POINT pt{ctl::XOf(lParam), ctl::YOf(lParam)};
            SetPushed(ctl::PtIn(rc, pt));
        }
        return 0;
    case WM_LBUTTONUP: {
        if (!m_bMouseDown)
            return 0;
        m_bMouseDown = false;
        const bool clicked = m_bPushed;
        SetPushed(false);
        if (GetCapture() == m_hWnd)
            ReleaseCapture();
        if (clicked)
            Click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (m_bMouseDown) {
            m_bMouseDown = false;
            SetPushed(false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && k != Kind::Group && !m_bSpaceDown) {
            m_bSpaceDown = true;
            SetPushed(true);
        }
        return 0;
    case WM_KEYUP:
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
        SetPushed(true);
        SetPushed(false);
        Click();
        return 0;
    case BM_GETCHECK:
        return (k == Kind::Check || k == Kind::Radio) ? m_check : BST_UNCHECKED;
    case BM_SETCHECK:
        SetCheck(static_cast<UINT>(wParam));
        return 0;
    case BM_GETSTATE:
        return (k == Kind::Check || k == Kind::Radio ? m_check : 0u) | (m_bPushed ? BST_PUSHED : 0u) | (m_bFocus ? BST_FOCUS : 0u);
    case BM_SETSTATE:
        SetPushed(wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        const DWORD s = ctl::Style(m_hWnd);
        SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>((s & 0xFFFF0000u) | (static_cast<DWORD>(wParam) & 0xFFFFu)));
        if (LOWORD(lParam))
            InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    }
    case BM_GETIMAGE:
        return static_cast<int>(wParam) == m_imageType ? reinterpret_cast<LRESULT>(m_image) : 0;
    case BM_SETIMAGE: {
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
        m_note = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return TRUE;
    case BCM_GETNOTELENGTH:
        return static_cast<LRESULT>(m_note.size());
    case BCM_GETNOTE: {
        auto* size = reinterpret_cast<DWORD*>(wParam);
        if (!size || !lParam)
            return FALSE;
        if (*size <= m_note.size()) {
            *size = static_cast<DWORD>(m_note.size() + 1);
            return FALSE;
        }
        ctl::CopyText(m_note, *size, lParam);
        return TRUE;
    }
    case BCM_SETSHIELD:
        return TRUE;
    default:
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
}
