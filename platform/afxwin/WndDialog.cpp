// CWnd's dialog support: tab and group navigation, the dialog keys and data
// exchange.
#include "DataExchange.h"
#include "Dialog.h"
#include "ThreadState.h"
#include "Wnd.h"

#include <cwctype>
#include <string>
#include <vector>

namespace {

std::vector<HWND> Children(HWND hWnd)
{
    std::vector<HWND> out;
    for (HWND h = ::GetTopWindow(hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT))
        out.push_back(h);
    return out;
}

bool Usable(HWND h)
{
    return ::IsWindowVisible(h) && ::IsWindowEnabled(h);
}

DWORD StyleOf(HWND h)
{
    return static_cast<DWORD>(::GetWindowLongW(h, GWL_STYLE));
}

} // namespace

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    const std::vector<HWND> kids = Children(m_hWnd);
    const int n = static_cast<int>(kids.size());
    if (n == 0)
        return nullptr;
    HWND hStart = AfxGetSafeHwnd(pWndCtl);
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (kids[static_cast<size_t>(i)] == hStart)
            start = i;
    // From the control (or from either end), one step at a time, wrapping.
    const int step = bPrevious ? -1 : 1;
    int i = start >= 0 ? start : (bPrevious ? 0 : n - 1);
    for (int k = 0; k < n; ++k) {
        i = (i + step + n) % n;
        HWND h = kids[static_cast<size_t>(i)];
        if ((StyleOf(h) & WS_TABSTOP) && Usable(h))
            return FromHandle(h);
    }
    return pWndCtl;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    const std::vector<HWND> kids = Children(m_hWnd);
    const int n = static_cast<int>(kids.size());
    HWND hCtl = AfxGetSafeHwnd(pWndCtl);
    int pos = -1;
    for (int i = 0; i < n; ++i)
        if (kids[static_cast<size_t>(i)] == hCtl)
            pos = i;
    if (pos < 0)
        return pWndCtl;
    // The group runs from a WS_GROUP control to the one before the next.
    int first = pos;
    while (first > 0 && !(StyleOf(kids[static_cast<size_t>(first)]) & WS_GROUP))
        --first;
    int last = pos;
    while (last + 1 < n && !(StyleOf(kids[static_cast<size_t>(last + 1)]) & WS_GROUP))
        ++last;
    const int size = last - first + 1;
    int i = pos;
    for (int k = 0; k < size; ++k) {
        i = first + ((i - first) + (bPrevious ? -1 : 1) + size) % size;
        HWND h = kids[static_cast<size_t>(i)];
        if (Usable(h))
            return FromHandle(h);
    }
    return pWndCtl;
}

namespace {

// Whether the text has "&ch" (a doubled "&&" is a plain ampersand).
bool HasMnemonic(const std::wstring& text, wchar_t ch)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        return std::towupper(static_cast<wint_t>(text[i + 1])) == std::towupper(static_cast<wint_t>(ch));
    }
    return false;
}

std::wstring TextOf(HWND h)
{
    wchar_t buf[256] = {};
    ::GetWindowTextW(h, buf, 256);
    return buf;
}

} // namespace

// Alt+letter (or a letter where the focus takes no characters) goes to the
// control whose text has that mnemonic: a label hands it to the control
// after it, buttons are clicked, others take the focus.
BOOL CWnd::HandleMnemonic(HWND hFocus, wchar_t ch)
{
    const std::vector<HWND> kids = Children(m_hWnd);
    const int n = static_cast<int>(kids.size());
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (kids[static_cast<size_t>(i)] == hFocus)
            start = i;
    for (int k = 1; k <= n; ++k) {
        HWND h = kids[static_cast<size_t>((start + k + n) % n)];
        if (!Usable(h))
            continue;
        const LRESULT code = ::SendMessageW(h, WM_GETDLGCODE, 0, 0);
        if ((code & DLGC_STATIC) && (StyleOf(h) & SS_NOPREFIX))
            continue;
        if (!HasMnemonic(TextOf(h), ch))
            continue;
        if (code & DLGC_STATIC) {
            // The next control that can take the focus.
            for (HWND next = ::GetWindow(h, GW_HWNDNEXT); next; next = ::GetWindow(next, GW_HWNDNEXT)) {
                if (!Usable(next) || (::SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_STATIC))
                    continue;
                ::SetFocus(next);
                if (::SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                    ::SendMessageW(next, EM_SETSEL, 0, -1);
                return TRUE;
            }
            return TRUE;
        }
        if (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) {
            ::SetFocus(h);
            ::SendMessageW(h, BM_CLICK, 0, 0);
            return TRUE;
        }
        ::SetFocus(h);
        if (code & DLGC_HASSETSEL)
            ::SendMessageW(h, EM_SETSEL, 0, -1);
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::IsDialogMessage(LPMSG lpMsg)
{
    if (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_CHAR && lpMsg->message != WM_SYSCHAR)
        return FALSE;
    if (lpMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, lpMsg->hwnd))
        return FALSE;
    HWND hFocus = ::GetFocus();
    const LRESULT code = hFocus ? ::SendMessageW(hFocus, WM_GETDLGCODE, lpMsg->wParam, reinterpret_cast<LPARAM>(lpMsg)) : 0;
    if (code & DLGC_WANTMESSAGE)
        return FALSE;
    if (lpMsg->message == WM_SYSCHAR)
        return HandleMnemonic(hFocus, static_cast<wchar_t>(lpMsg->wParam));
    if (lpMsg->message == WM_CHAR) {
        // Plain letters are mnemonics only where the focus takes no characters.
        if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS) || lpMsg->wParam < L' ')
            return FALSE;
        return HandleMnemonic(hFocus, static_cast<wchar_t>(lpMsg->wParam));
    }
    CWnd* pFocus = hFocus && ::IsChild(m_hWnd, hFocus) ? FromHandle(hFocus) : nullptr;
    switch (lpMsg->wParam) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB)
            return FALSE;
        const BOOL bShift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        CWnd* pNext = GetNextDlgTabItem(pFocus, bShift);
        if (pNext) {
            pNext->SetFocus();
            if (pNext->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL)
                pNext->SendMessage(EM_SETSEL, 0, -1);
        }
        return TRUE;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (code & DLGC_WANTARROWS)
            return FALSE;
        if (!pFocus)
            return TRUE;
        CWnd* pNext = GetNextDlgGroupItem(pFocus, lpMsg->wParam == VK_LEFT || lpMsg->wParam == VK_UP);
        if (pNext && pNext != pFocus) {
            pNext->SetFocus();
            // Moving within a radio group chooses the button.
            if (pNext->SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON)
                pNext->SendMessage(BM_CLICK);
        }
        return TRUE;
    }
    case VK_RETURN: {
        if (code & DLGC_WANTALLKEYS)
            return FALSE;
        // The focused push button, else the default one, else IDOK.
        UINT nID = IDOK;
        if (pFocus && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
            nID = static_cast<UINT>(pFocus->GetDlgCtrlID());
        } else {
            const LRESULT def = SendMessage(DM_GETDEFID);
            if (HIWORD(def) == DC_HASDEFID)
                nID = LOWORD(def);
        }
        HWND hButton = ::GetDlgItem(m_hWnd, static_cast<int>(nID));
        if (hButton && !::IsWindowEnabled(hButton))
            return TRUE;
        SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
        return TRUE;
    }
    case VK_ESCAPE: {
        if (code & DLGC_WANTALLKEYS)
            return FALSE;
        HWND hButton = ::GetDlgItem(m_hWnd, IDCANCEL);
        if (hButton && !::IsWindowEnabled(hButton))
            return TRUE;
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // Notifications sent while the controls are filled are not handled.
    AFX_THREAD_STATE* s = AfxGetThreadState();
    HWND hWndOldLockout = s->m_hLockoutNotifyWindow;
    s->m_hLockoutNotifyWindow = m_hWnd;
    BOOL bOK = FALSE;
    try {
        DoDataExchange(&dx);
        bOK = TRUE;
    } catch (CUserException* e) {
        e->Delete(); // the failing check has told the user
    }
    s->m_hLockoutNotifyWindow = hWndOldLockout;
    return bOK;
}
