/*
 * Implements the static control: text, icons, bitmaps, plain rectangles, frames, etched lines and
 * owner drawing, chosen by the type bits of the window style. Messages reach Handle through the
 * window procedure; it keeps the font and image handles and invalidates the window when something
 * visible changes. Painting reads the style and text afresh from the window each time, so neither
 * is cached here. The background is filled during painting, not during erasing.
 */
#include "StaticControl.h"

#include "ControlSupport.h"

#include <string>

// CS_DBLCLKS is what makes the system deliver WM_LBUTTONDBLCLK, which Handle turns into
// STN_DBLCLK.
bool CStaticControl::Register()
{
    return ctl::RegisterControlClass(kClassName, &CStaticControl::WndProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, 0);
}

LRESULT CALLBACK CStaticControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ctl::RunControlProc<CStaticControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CStaticControl(h); },
        [](CStaticControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

UINT CStaticControl::TextFormat(DWORD style)
{
    UINT fmt = 0;
    // The type bits hold one number, not separate flags, so they are masked and compared as a
    // whole. Types without a case, SS_LEFT among them, get left-aligned wrapped text.
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: fmt = DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS; break;
    case SS_RIGHT: fmt = DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS; break;
    case SS_SIMPLE: fmt = DT_LEFT | DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: fmt = DT_LEFT | DT_EXPANDTABS; break;
    default: fmt = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS; break;
    }
    if (style & SS_NOPREFIX)
        fmt |= DT_NOPREFIX;
    if (style & SS_EDITCONTROL)
        fmt |= DT_EDITCONTROL;
    // DT_VCENTER works only together with DT_SINGLELINE, so wrapping is dropped: a SS_CENTER text
    // ends up as centred, single line, vertically centred, with tabs expanded.
    if (style & SS_CENTERIMAGE)
        fmt = (fmt & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
    switch (style & SS_ELLIPSISMASK) {
    // An ellipsis replaces wrapping: the text stays on its lines and is cut.
    case SS_ENDELLIPSIS: fmt = (fmt & ~static_cast<UINT>(DT_WORDBREAK)) | DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: fmt = (fmt & ~static_cast<UINT>(DT_WORDBREAK)) | DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: fmt = (fmt & ~static_cast<UINT>(DT_WORDBREAK)) | DT_WORD_ELLIPSIS; break;
    default: break;
    }
    return fmt;
}

// Stores the handle without copying it and hands back the previous one undestroyed, so the caller
// decides what becomes of it. A null image clears the control and leaves its size alone.
HANDLE CStaticControl::SetImage(int type, HANDLE image)
{
    HANDLE old = m_image;
    m_image = image;
    m_imageType = type;
    // An image static takes the image's size unless told to keep its own.
    const DWORD style = ctl::Style(m_hWnd);
    const UINT kind = style & SS_TYPEMASK;
    // A 32 by 32 icon set on a 20 by 20 static grows the window to 32 by 32 with its top left
    // corner in place. With SS_CENTERIMAGE or SS_REALSIZECONTROL the window keeps its size, and
    // PaintImage fits the image to it.
    if (image && (kind == SS_ICON || kind == SS_BITMAP) && !(style & (SS_CENTERIMAGE | SS_REALSIZECONTROL))) {
        const SIZE sz = ctl::ImageSize(image, type);
        if (sz.cx > 0 && sz.cy > 0)
            SetWindowPos(m_hWnd, nullptr, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(m_hWnd, nullptr, TRUE);
    return old;
}

void CStaticControl::PaintImage(HDC hdc, const RECT& rc, DWORD style)
{
    if (!m_image)
        return;
    // SS_REALSIZECONTROL stretches the image over the control, unless
    // SS_REALSIZEIMAGE insists on the image's own size.
    if ((style & SS_REALSIZECONTROL) && !(style & SS_REALSIZEIMAGE) && !(style & SS_CENTERIMAGE)) {
        ctl::DrawImageScaled(hdc, m_image, m_imageType, rc);
        return;
    }
    const SIZE sz = ctl::ImageSize(m_image, m_imageType);
    int x = rc.left, y = rc.top;
    if (style & SS_CENTERIMAGE) {
        // A 32 pixel image in a 100 pixel client area starts at 34. An image larger than the area
        // gets a negative offset and is cut on both sides.
        x = rc.left + (rc.right - rc.left - sz.cx) / 2;
        y = rc.top + (rc.bottom - rc.top - sz.cy) / 2;
    }
    ctl::DrawImage(hdc, m_image, m_imageType, x, y);
}

// Rectangles, frames, etched lines and owner drawing finish inside the switch and never ask for a
// background brush. Text and images go on below it: background first, then content, then the
// sunken edge on top.
void CStaticControl::Paint(HDC hdc)
{
    const DWORD style = ctl::Style(m_hWnd);
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    const UINT type = style & SS_TYPEMASK;
    auto fill = [&](int color) { FillRect(hdc, &rc, ctl::SysBrush(color)); };
    auto frame = [&](int color) { FrameRect(hdc, &rc, ctl::SysBrush(color)); };
    switch (type) {
    case SS_BLACKRECT: fill(COLOR_WINDOWFRAME); return;
    case SS_GRAYRECT: fill(COLOR_BTNSHADOW); return;
    case SS_WHITERECT: fill(COLOR_WINDOW); return;
    case SS_BLACKFRAME: frame(COLOR_WINDOWFRAME); return;
    case SS_GRAYFRAME: frame(COLOR_BTNSHADOW); return;
    case SS_WHITEFRAME: frame(COLOR_WINDOW); return;
    case SS_ETCHEDHORZ: {
        // The etched edge is two pixels thick, so the line lies in a strip of that height at the
        // top, however tall the control is.
        RECT line{rc.left, rc.top, rc.right, rc.top + 2};
        DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    case SS_ETCHEDVERT: {
        RECT line{rc.left, rc.top, rc.left + 2, rc.bottom};
        DrawEdge(hdc, &line, EDGE_ETCHED, BF_LEFT);
        return;
    }
    case SS_ETCHEDFRAME: {
        RECT r = rc;
        DrawEdge(hdc, &r, EDGE_ETCHED, BF_RECT);
        return;
    }
    // The parent draws everything, background included; nothing is painted here when there is no
    // parent.
    case SS_OWNERDRAW: {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_STATIC;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_hWnd));
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = IsWindowEnabled(m_hWnd) ? 0u : ODS_DISABLED;
        dis.hwndItem = m_hWnd;
        dis.hDC = hdc;
        dis.rcItem = rc;
        if (HWND parent = GetParent(m_hWnd))
            SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    default: break;
    }
    HBRUSH brush = ctl::ControlColor(m_hWnd, hdc, WM_CTLCOLORSTATIC);
    if (brush)
        FillRect(hdc, &rc, brush);
    if (type == SS_ICON || type == SS_BITMAP) {
        PaintImage(hdc, rc, style);
        if (style & SS_SUNKEN)
            DrawEdge(hdc, &rc, BDR_SUNKENOUTER, BF_RECT);
        return;
    }
    const int len = GetWindowTextLengthW(m_hWnd);
    // The extra character makes room for the terminator GetWindowTextW writes. The resize then
    // cuts the string to the count really copied, so the terminator is not drawn.
    std::wstring text(static_cast<size_t>(len) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(m_hWnd, text.data(), len + 1)));
    HGDIOBJ oldFont = SelectObject(hdc, m_font ? m_font : ctl::DefaultFont());
    SetBkMode(hdc, TRANSPARENT);
    if (IsWindowEnabled(m_hWnd))
        DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rc, TextFormat(style));
    else
        ctl::DrawDisabledText(hdc, text.c_str(), static_cast<int>(text.size()), rc, TextFormat(style));
    // The DC gets its earlier font back, so m_font does not stay selected in it after painting.
    SelectObject(hdc, oldFont);
    if (style & SS_SUNKEN) {
        RECT edge;
        GetClientRect(m_hWnd, &edge);
        DrawEdge(hdc, &edge, BDR_SUNKENOUTER, BF_RECT);
    }
}

// The style is read once per message, so a style change takes effect with the next message.
LRESULT CStaticControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const DWORD style = ctl::Style(m_hWnd);
    switch (msg) {
    case WM_CREATE: {
        // In a dialog template the text of an icon or bitmap static names
        // the image in the module's resources.
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        const UINT kind = style & SS_TYPEMASK;
        // The ordinal test has to come first: a resource number packed into lpszName is not an
        // address, and reading its first character would fault.
        if (cs && cs->lpszName && (kind == SS_ICON || kind == SS_BITMAP) &&
            (IS_INTRESOURCE(cs->lpszName) || cs->lpszName[0])) {
            const UINT type = kind == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP;
            // An icon comes at the standard icon size unless SS_REALSIZEIMAGE asks for its own.
            const UINT sizing = kind == SS_ICON && !(style & SS_REALSIZEIMAGE) ? LR_DEFAULTSIZE : 0u;
            // LR_SHARED leaves the image in the system's care, so it needs no destroying here. If
            // loading fails the control is still created, just without an image.
            if (HANDLE image = LoadImageW(cs->hInstance, cs->lpszName, type, 0, 0, LR_SHARED | sizing))
                SetImage(static_cast<int>(type), image);
        }
        return 0;
    }
    case WM_NCHITTEST:
        // Without SS_NOTIFY the mouse goes to whatever lies below.
        if (!(style & SS_NOTIFY))
            return HTTRANSPARENT;
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    // The font is only borrowed: it is stored and selected, never deleted here. The low word of
    // lParam says whether to redraw at once.
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_SETTEXT: {
        // The default procedure stores the text that Paint later fetches with GetWindowTextW, so
        // it has to run before the repaint matters.
        const LRESULT r = DefWindowProcW(m_hWnd, msg, wParam, lParam);
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE:
        if (style & SS_NOTIFY)
            ctl::NotifyParent(m_hWnd, wParam ? STN_ENABLE : STN_DISABLE);
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case WM_STYLECHANGED:
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    // Reports the background as erased without touching it, as Paint fills the whole client area
    // itself and a separate erase would flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        ctl::PaintControl(m_hWnd, msg, wParam, [this](HDC hdc) { Paint(hdc); });
        return 0;
    // Clicks normally arrive only with SS_NOTIFY, since the hit test above is transparent
    // otherwise; the check here covers messages sent to the window directly.
    case WM_LBUTTONDOWN:
        if (style & SS_NOTIFY)
            ctl::NotifyParent(m_hWnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (style & SS_NOTIFY)
            ctl::NotifyParent(m_hWnd, STN_DBLCLK);
        return 0;
    case STM_SETICON:
        return reinterpret_cast<LRESULT>(SetImage(IMAGE_ICON, reinterpret_cast<HANDLE>(wParam)));
    // Answers null when the stored image is not an icon, so a bitmap handle is never passed off as
    // one. STM_GETIMAGE compares the requested type in the same way.
    case STM_GETICON:
        return m_imageType == IMAGE_ICON ? reinterpret_cast<LRESULT>(m_image) : 0;
    case STM_SETIMAGE:
        return reinterpret_cast<LRESULT>(SetImage(static_cast<int>(wParam), reinterpret_cast<HANDLE>(lParam)));
    case STM_GETIMAGE:
        return static_cast<int>(wParam) == m_imageType ? reinterpret_cast<LRESULT>(m_image) : 0;
    default:
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
}
