// CWnd's dialog support: tab and group navigation, the dialog keys and data
// exchange.
#include "DataExchange.h"
#include "Dialog.h"
#include "ThreadState.h"
#include "Wnd.h"

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

DWORD StyleOf(HWND h)
{
    return static_cast<DWORD>(::GetWindowLongW(h, GWL_STYLE));
}

DWORD ExStyleOf(HWND h)
{
    return static_cast<DWORD>(::GetWindowLongW(h, GWL_EXSTYLE));
}

bool Usable(HWND h)
{
    return ::IsWindowVisible(h) && ::IsWindowEnabled(h);
}

bool IsDialogWindow(HWND h)
{
    wchar_t cls[16] = {};
    ::GetClassNameW(h, cls, 16);
    return wcscmp(cls, AFX_WC_DIALOG) == 0;
}

// One entry of a dialog's controls in tab order. Children with
// WS_EX_CONTROLPARENT (nested dialogs, property pages) are not controls
// themselves: their own controls stand in their place.
struct DLGITEM {
    HWND hWnd;
    HWND hContainer; // the window whose child it is
    bool bContainer; // a nested control parent, listed before its controls
};

void CollectItems(HWND hParent, std::vector<DLGITEM>& out, int nDepth)
{
    for (HWND h = ::GetTopWindow(hParent); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if ((ExStyleOf(h) & WS_EX_CONTROLPARENT) && (StyleOf(h) & WS_CHILD) && nDepth < 32) {
            out.push_back(DLGITEM{h, hParent, true});
            if (Usable(h))
                CollectItems(h, out, nDepth + 1);
        } else {
            out.push_back(DLGITEM{h, hParent, false});
        }
    }
}

std::vector<DLGITEM> ItemsOf(HWND hDlg)
{
    std::vector<DLGITEM> out;
    CollectItems(hDlg, out, 0);
    return out;
}

int IndexOf(const std::vector<DLGITEM>& items, HWND h)
{
    if (!h)
        return -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].hWnd == h)
            return static_cast<int>(i);
    return -1;
}

// The dialog whose keyboard interface a nested dialog shares: up through
// child control parents as long as the parent is a dialog or a control
// parent itself.
HWND DialogRoot(HWND hWnd)
{
    for (int nDepth = 0; hWnd && nDepth < 32; ++nDepth) {
        if (!(StyleOf(hWnd) & WS_CHILD) || !(ExStyleOf(hWnd) & WS_EX_CONTROLPARENT))
            break;
        HWND hParent = ::GetParent(hWnd);
        if (!hParent || !((ExStyleOf(hParent) & WS_EX_CONTROLPARENT) || IsDialogWindow(hParent)))
            break;
        hWnd = hParent;
    }
    return hWnd;
}

// The first descendant with the id, children before grandchildren.
HWND FindDescendant(HWND hDlg, int nID)
{
    if (HWND h = ::GetDlgItem(hDlg, nID))
        return h;
    for (const DLGITEM& item : ItemsOf(hDlg))
        if (!item.bContainer && ::GetDlgCtrlID(item.hWnd) == nID)
            return item.hWnd;
    return nullptr;
}

void FocusControl(HWND h)
{
    ::SetFocus(h);
    if (::SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        ::SendMessageW(h, EM_SETSEL, 0, -1);
}

} // namespace

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    const std::vector<DLGITEM> items = ItemsOf(m_hWnd);
    const int n = static_cast<int>(items.size());
    if (n == 0)
        return nullptr;
    // A window inside a control (a combo's edit part) is no dialog item: walk
    // from the item that holds it.
    int start = -1;
    for (HWND h = AfxGetSafeHwnd(pWndCtl); h && h != m_hWnd && start < 0; h = ::GetParent(h))
        start = IndexOf(items, h);
    // From the control (or from either end), one step at a time, wrapping;
    // the controls of nested dialogs take their turn where those stand.
    const int step = bPrevious ? -1 : 1;
    int i = start >= 0 ? start : (bPrevious ? 0 : n - 1);
    for (int k = 0; k < n; ++k) {
        i = (i + step + n) % n;
        const DLGITEM& item = items[static_cast<size_t>(i)];
        if (!item.bContainer && (StyleOf(item.hWnd) & WS_TABSTOP) && Usable(item.hWnd))
            return FromHandle(item.hWnd);
    }
    return pWndCtl;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    const std::vector<DLGITEM> items = ItemsOf(m_hWnd);
    const int pos = IndexOf(items, AfxGetSafeHwnd(pWndCtl));
    if (pos < 0 || items[static_cast<size_t>(pos)].bContainer)
        return pWndCtl;
    // The group runs from a WS_GROUP control to the one before the next,
    // and never past the edge of the (nested) dialog that holds it.
    const HWND hContainer = items[static_cast<size_t>(pos)].hContainer;
    auto sameGroup = [&](int i) {
        return i >= 0 && i < static_cast<int>(items.size()) && !items[static_cast<size_t>(i)].bContainer &&
               items[static_cast<size_t>(i)].hContainer == hContainer;
    };
    int first = pos;
    while (!(StyleOf(items[static_cast<size_t>(first)].hWnd) & WS_GROUP) && sameGroup(first - 1))
        --first;
    int last = pos;
    while (sameGroup(last + 1) && !(StyleOf(items[static_cast<size_t>(last + 1)].hWnd) & WS_GROUP))
        ++last;
    const int size = last - first + 1;
    int i = pos;
    for (int k = 0; k < size; ++k) {
        i = first + ((i - first) + (bPrevious ? -1 : 1) + size) % size;
        HWND h = items[static_cast<size_t>(i)].hWnd;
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
// after it, buttons are clicked, others take the focus. Controls of nested
// dialogs count where those stand.
BOOL CWnd::HandleMnemonic(HWND hFocus, wchar_t ch)
{
    const std::vector<DLGITEM> items = ItemsOf(m_hWnd);
    const int n = static_cast<int>(items.size());
    const int start = IndexOf(items, hFocus);
    for (int k = 1; k <= n; ++k) {
        const int at = (start + k + n) % n;
        const DLGITEM& item = items[static_cast<size_t>(at)];
        HWND h = item.hWnd;
        if (item.bContainer || !Usable(h))
            continue;
        const LRESULT code = ::SendMessageW(h, WM_GETDLGCODE, 0, 0);
        if ((code & DLGC_STATIC) && (StyleOf(h) & SS_NOPREFIX))
            continue;
        if (!HasMnemonic(TextOf(h), ch))
            continue;
        if (code & DLGC_STATIC) {
            // The next control that can take the focus.
            for (int j = at + 1; j < n; ++j) {
                HWND next = items[static_cast<size_t>(j)].hWnd;
                if (items[static_cast<size_t>(j)].bContainer || !Usable(next) ||
                    (::SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_STATIC))
                    continue;
                FocusControl(next);
                return TRUE;
            }
            return TRUE;
        }
        if (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) {
            ::SetFocus(h);
            ::SendMessageW(h, BM_CLICK, 0, 0);
            return TRUE;
        }
        FocusControl(h);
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
    // A nested dialog shares the keyboard interface of the dialog around it:
    // Tab walks out of it, Enter reaches the outer default button.
    HWND hRoot = DialogRoot(m_hWnd);
    if (hRoot != m_hWnd)
        return FromHandle(hRoot)->IsDialogMessage(lpMsg);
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
        if (pNext)
            FocusControl(pNext->m_hWnd);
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
        // The focused push button, else the default one, else IDOK; the
        // command goes to the dialog (nested or not) that holds the button.
        UINT nID = IDOK;
        HWND hButton = nullptr;
        if (pFocus && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
            nID = static_cast<UINT>(pFocus->GetDlgCtrlID());
            hButton = hFocus;
        } else {
            const LRESULT def = SendMessage(DM_GETDEFID);
            if (HIWORD(def) == DC_HASDEFID)
                nID = LOWORD(def);
            hButton = FindDescendant(m_hWnd, static_cast<int>(nID));
        }
        if (hButton && !::IsWindowEnabled(hButton))
            return TRUE;
        HWND hTarget = hButton ? ::GetParent(hButton) : m_hWnd;
        ::SendMessageW(hTarget, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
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
