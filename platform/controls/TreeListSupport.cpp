/*
 * Gives the tree and list views their common helpers, from parent notification to buffered
 * painting. A label edit runs from Begin through Show to End or Discard, and its subclass
 * procedure calls End itself on Enter, Escape or loss of focus. Scroll changes are posted once
 * through PostScrollFlush and carried out by FlushScroll, which relies on the owner's update to
 * clear the pending flag. Painting goes from PaintMessage to PaintBuffered, which draws into the
 * bitmap CPaintBuffer keeps.
 */
#include "TreeListSupport.h"

#include "ControlSupport.h"
#include "ToolTipDefs.h"
#include "WindowSystem.h"

namespace tlc {

LRESULT Notify(HWND from, UINT code, NMHDR* hdr)
{
    hdr->hwndFrom = from;
    hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(from));
    hdr->code = code;
    HWND parent = GetParent(from);
    return parent ? SendMessageW(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr)) : 0;
}

HIMAGELIST MakeCheckBoxImages(int cx, int cy, CheckImages kind)
{
    HIMAGELIST list = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, 3, 0);
    if (!list)
        return nullptr;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    for (int k = kind == CheckImages::Tree ? 0 : 1; k < 3; ++k) {
        HBITMAP bmp = CreateCompatibleBitmap(screen, cx, cy);
        HGDIOBJ old = SelectObject(mem, bmp);
        RECT all{0, 0, cx, cy};
        // The background takes the very colour that ImageList_AddMasked below turns transparent,
        // so just the box remains, less its own pixels of that colour.
        FillRect(mem, &all, ctl::SysBrush(COLOR_WINDOW));
        if (k > 0) {
            // The box is at most 13 pixels wide and centred: a 16 by 16 image gives (16 - 13) / 2
            // = 1, so it spans 1 to 14.
            const int side = std::min(std::min(cx, cy), 13);
            RECT box{(cx - side) / 2, (cy - side) / 2, (cx - side) / 2 + side, (cy - side) / 2 + side};
            DrawFrameControl(mem, &box, DFC_BUTTON, DFCS_BUTTONCHECK | (k == 2 ? DFCS_CHECKED : 0u));
        }
        SelectObject(mem, old);
        ImageList_AddMasked(list, bmp, GetSysColor(COLOR_WINDOW));
        DeleteObject(bmp);
    }
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return list;
}

namespace {
constexpr const wchar_t* kEditorProp = L"LumbrLabelEditor";
}

bool CLabelEditor::Begin(HWND owner, const RECT& rc, const std::wstring& text, HFONT font, Done done)
{
    if (m_edit)
        End(true);
    m_edit = CreateWindowExW(0, L"Edit", text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rc.left, rc.top,
                             rc.right - rc.left, rc.bottom - rc.top, owner, nullptr, nullptr, nullptr);
    if (!m_edit)
        return false;
    m_done = std::move(done);
    // Set before the procedure is swapped: EditProc finds its object through this property and
    // would otherwise pass messages to DefWindowProcW instead of the edit's own procedure.
    SetPropW(m_edit, kEditorProp, this);
    m_base = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CLabelEditor::EditProc)));
    SendMessageW(m_edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(m_edit, EM_SETSEL, 0, -1);
    return true;
}

void CLabelEditor::Show()
{
    if (!m_edit)
        return;
    ShowWindow(m_edit, SW_SHOW);
    SetFocus(m_edit);
}

void CLabelEditor::Discard()
{
    if (!m_edit || m_ending)
        return;
    m_ending = true;
    HWND edit = m_edit;
    // Together with m_ending this keeps a focus loss during DestroyWindow from ending the edit a
    // second time.
    m_edit = nullptr;
    m_done = nullptr;
    DestroyWindow(edit);
    m_ending = false;
}

bool CLabelEditor::End(bool accept)
{
    if (!m_edit || m_ending)
        return false;
    m_ending = true;
    std::wstring text;
    const int n = GetWindowTextLengthW(m_edit);
    text.resize(static_cast<size_t>(n) + 1);
    GetWindowTextW(m_edit, text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    HWND edit = m_edit;
    m_edit = nullptr;
    // Moved to a local because the callback may call Begin, which stores a new m_done; m_ending is
    // reset before the call for the same reason.
    Done done = std::move(m_done);
    m_done = nullptr;
    // The procedure stays in place: whoever subclassed the edit meanwhile
    // still hears its destruction.
    DestroyWindow(edit);
    m_ending = false;
    if (done)
        done(text, accept);
    return true;
}

LRESULT CALLBACK CLabelEditor::EditProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<CLabelEditor*>(GetPropW(hWnd, kEditorProp));
    if (!self)
        return DefWindowProcW(hWnd, msg, wParam, lParam);
    WNDPROC base = self->m_base;
    // Tested ahead of the m_ending check, so the property is removed also when End or Discard
    // destroys the edit.
    if (msg == WM_NCDESTROY) {
        RemovePropW(hWnd, kEditorProp);
        return CallWindowProcW(base, hWnd, msg, wParam, lParam);
    }
    if (self->m_ending || self->m_edit != hWnd)
        return CallWindowProcW(base, hWnd, msg, wParam, lParam); // going away
    switch (msg) {
    case WM_GETDLGCODE:
        // Without this a dialog's keyboard handling would take Enter and Escape before the edit
        // sees them.
        return CallWindowProcW(base, hWnd, msg, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            // End destroys this window and runs the owner's callback, so nothing here may use self
            // or hWnd afterwards.
            self->End(wParam == VK_RETURN);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r' || wParam == 27)
            return 0;
        break;
    case WM_KILLFOCUS: {
        // The edit handles the loss of focus first, as End destroys it; the result is kept for the
        // return.
        const LRESULT r = CallWindowProcW(base, hWnd, msg, wParam, lParam);
        self->End(true);
        return r;
    }
    default:
        break;
    }
    return CallWindowProcW(base, hWnd, msg, wParam, lParam);
}

CLabelTip::~CLabelTip()
{
    if (m_tip && IsWindow(m_tip))
        DestroyWindow(m_tip);
}

HWND CLabelTip::Window(HWND owner)
{
    // The tip is an owned popup and goes when its owner does, so a kept handle is tested before
    // use and replaced if dead.
    if (m_tip && IsWindow(m_tip))
        return m_tip;
    m_tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0,
                            owner, nullptr, nullptr, nullptr);
    if (!m_tip)
        return nullptr;
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_TRANSPARENT;
    ti.hwnd = owner;
    ti.uId = 1;
    ti.lpszText = const_cast<LPWSTR>(L"");
    SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    return m_tip;
}

void CLabelTip::Show(HWND owner, const RECT& label, const std::wstring& text, HFONT font)
{
    HWND tip = Window(owner);
    if (!tip)
        return;
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = owner;
    ti.uId = 1;
    m_text = text;
    ti.lpszText = const_cast<LPWSTR>(m_text.c_str());
    SendMessageW(tip, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Text and position are set before activation, so the tip does not come up with the previous
    // label's.
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
    POINT pt{label.left, label.top};
    ClientToScreen(owner, &pt);
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(pt.x, pt.y));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    m_shown = true;
}

void CLabelTip::Hide()
{
    if (!m_shown || !m_tip)
        return;
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = GetParent(m_tip);
    ti.uId = 1;
    SendMessageW(m_tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
    m_shown = false;
}

// Typing a, b answers "a" from the next item, then "ab" from the current one, which may still
// match; a, a answers "a" from the next item twice.
std::wstring CTypeAhead::Add(wchar_t c, bool* fromNext)
{
    const ULONGLONG now = PlatformGetClock();
    if (m_text.empty() || now - m_last > 1000)
        m_text.clear();
    m_last = now;
    // The same key again steps through the items it starts.
    const bool repeat = !m_text.empty() && m_text.find_first_not_of(c) == std::wstring::npos;
    // Repeats are stored although one character is answered, so a, a, b looks for "aab"; the cap
    // of 64 keeps a held key from growing the text.
    if (!repeat)
        m_text.push_back(c);
    else if (m_text.size() < 64)
        m_text.push_back(c);
    *fromNext = m_text.size() == 1 || repeat;
    return repeat ? std::wstring(1, c) : m_text;
}

UINT ScrollFlushMessage()
{
    static const UINT msg = RegisterWindowMessageW(L"LumbrTreeListScrollFlush");
    return msg;
}

void PostScrollFlush(HWND hWnd, bool& pending)
{
    if (pending)
        return;
    // Stays set until the owner's update clears it; FlushScroll gets just a copy, and a flag left
    // set would block later posts.
    pending = true;
    PostMessageW(hWnd, ScrollFlushMessage(), 0, 0);
}

bool FlushScroll(UINT msg, bool pending, const std::function<void()>& update)
{
    const bool paint = msg == WM_PAINT || msg == WM_NCPAINT;
    if (msg != ScrollFlushMessage() && !(paint && pending))
        return false;
    if (pending)
        update();
    // A paint is reported unanswered so that it still runs, now with current bars.
    return !paint;
}

void SetScrollIfChanged(HWND hWnd, int bar, const SCROLLINFO& want)
{
    SCROLLINFO have{sizeof(have), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    const DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    const bool shown = (static_cast<DWORD>(GetWindowLongW(hWnd, GWL_STYLE)) & bit) != 0;
    // Equal values are not enough when the bar is hidden though needed. With nMin 0 and nPage 10,
    // nMax 9 fits (9 < 10) and nothing is set, while nMax 10 does not.
    if (GetScrollInfo(hWnd, bar, &have) && have.nMin == want.nMin && have.nMax == want.nMax && have.nPage == want.nPage &&
        have.nPos == want.nPos && (shown || want.nMax < static_cast<int>(want.nPage) + want.nMin))
        return;
    SCROLLINFO si = want;
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    SetScrollInfo(hWnd, bar, &si, TRUE);
}

HDC CPaintBuffer::Get(HDC like, int cx, int cy)
{
    if (m_dc && cx == m_cx && cy == m_cy)
        return m_dc;
    Release();
    m_dc = CreateCompatibleDC(like);
    m_bitmap = CreateCompatibleBitmap(like, cx, cy);
    if (!m_dc || !m_bitmap) {
        Release();
        return nullptr;
    }
    m_old = SelectObject(m_dc, m_bitmap);
    m_cx = cx;
    m_cy = cy;
    return m_dc;
}

void CPaintBuffer::Release()
{
    // The bitmap must leave the context before it can be deleted. Each handle is tested because
    // Get calls this after a partial failure too.
    if (m_dc && m_old)
        SelectObject(m_dc, m_old);
    if (m_bitmap)
        DeleteObject(m_bitmap);
    if (m_dc)
        DeleteDC(m_dc);
    m_dc = nullptr;
    m_bitmap = nullptr;
    m_old = nullptr;
    m_cx = m_cy = 0;
}

void PaintBuffered(HWND hWnd, HDC hdc, CPaintBuffer* buffer, const std::function<void(HDC)>& paint)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    HDC mem = buffer && rc.right > 0 && rc.bottom > 0 ? buffer->Get(hdc, rc.right, rc.bottom) : nullptr;
    if (!mem) {
        paint(hdc);
        return;
    }
    // Only the part that needs painting is painted and copied.
    RECT clip{};
    if (GetClipBox(hdc, &clip) == NULLREGION)
        return;
    IntersectClipRect(mem, clip.left, clip.top, clip.right, clip.bottom);
    paint(mem);
    // The context is kept for the next paint, whose clip would otherwise be cut down to this
    // one's.
    SelectClipRgn(mem, nullptr);
    BitBlt(hdc, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, mem, clip.left, clip.top, SRCCOPY);
}

void PaintMessage(HWND hWnd, UINT msg, WPARAM wParam, CPaintBuffer& buffer, bool doubleBuffered,
    const std::function<void(HDC)>& paint)
{
    ctl::PaintControl(hWnd, msg, wParam, [&](HDC hdc) {
        if (!doubleBuffered)
            buffer.Release();
        PaintBuffered(hWnd, hdc, doubleBuffered ? &buffer : nullptr, paint);
    });
}

} // namespace tlc
