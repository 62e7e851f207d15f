// CWnd's wrapper members: styles, the tree, texts, geometry, painting and
// the modal loop.
#include "Wnd.h"

#include "DC.h"
#include "Font.h"
#include "Menu.h"
#include "ThreadState.h"
#include "WinThread.h"

#include <algorithm>
#include <cwchar>
#include <string>

// ---- styles ----

BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    // Bits in dwRemove are cleared before those in dwAdd are set, so a bit named in both ends up
    // set: style 0x5, remove 0x4, add 0x6 gives 0x7.
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE));
    const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    // No net change means no write and no repositioning. FALSE therefore tells the caller that the
    // style already was as asked, not that a call failed.
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongW(hWnd, GWL_STYLE, static_cast<LONG>(dwNewStyle));
    // Windows caches the frame's layout, so a changed border or caption shows only after
    // SetWindowPos with SWP_FRAMECHANGED. The fixed flags keep size, place, z-order and activation
    // as they are, which makes the zero coordinates harmless. With nFlags 0 only the style bits
    // change.
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    // The same merge as for the plain style, but on the GWL_EXSTYLE word. The two words have
    // separate bit sets, so WS_EX_ constants belong here and WS_ constants in ModifyStyle.
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_EXSTYLE));
    const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongW(hWnd, GWL_EXSTYLE, static_cast<LONG>(dwNewStyle));
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

// ---- tree ----

namespace {
HWND ParentOrOwner(HWND hWnd)
{
    // GetParent answers the owner for a popup, so WS_CHILD is tested first to keep the two
    // relations apart: a child steps to its parent, any other window to its owner. Null ends the
    // climb.
    if (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD)
        return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}
} // namespace

// Climbs through parents and owners alike, so it does not stop at the first top-level window: from
// a button in a dialog owned by a frame, it goes button, dialog, frame and answers the frame.
CWnd* CWnd::GetTopLevelParent() const
{
    if (!GetSafeHwnd())
        return nullptr;
    HWND hWnd = m_hWnd;
    // The count bounds the climb should the window chain change underneath it. An ordinary tree
    // ends far earlier, at the first null.
    for (int n = 0; n < 1000; ++n) {
        HWND hNext = ParentOrOwner(hWnd);
        if (!hNext)
            break;
        hWnd = hNext;
    }
    return FromHandle(hWnd);
}

// Follows owner links alone. A child window has no owner in the GW_OWNER sense, so starting from a
// child the loop breaks at once and the answer is the window itself; starting from an owned dialog
// it is the last owner in the chain.
CWnd* CWnd::GetTopLevelOwner() const
{
    if (!GetSafeHwnd())
        return nullptr;
    HWND hWnd = m_hWnd;
    for (int n = 0; n < 1000; ++n) {
        HWND hNext = ::GetWindow(hWnd, GW_OWNER);
        if (!hNext)
            break;
        hWnd = hNext;
    }
    return FromHandle(hWnd);
}

// Climbs only while the window is a child and never crosses to an owner. From a button in a dialog
// owned by a frame it answers the dialog, where GetTopLevelParent would answer the frame.
CWnd* CWnd::GetParentOwner() const
{
    if (!GetSafeHwnd())
        return nullptr;
    HWND hWnd = m_hWnd;
    for (int n = 0; n < 1000 && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD); ++n) {
        HWND hNext = ::GetParent(hWnd);
        if (!hNext)
            break;
        hWnd = hNext;
    }
    return FromHandle(hWnd);
}

// Searches one level completely before going deeper, so a direct child wins over a deeper window
// with the same ID. With bOnlyPerm a match that has no permanent object is passed over and the
// search goes on; without it, the first match is wrapped by FromHandle. Null means nothing
// suitable was found.
CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    // Direct children first, then each child's own descendants.
    for (HWND h = ::GetTopWindow(m_hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(h) != nID)
            continue;
        if (!bOnlyPerm)
            return FromHandle(h);
        if (CWnd* p = FromHandlePermanent(h))
            return p;
    }
    for (HWND h = ::GetTopWindow(m_hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // A child without children of its own is skipped, which saves building a wrapper and
        // recursing for nothing.
        if (!::GetTopWindow(h))
            continue;
        CWnd child(h);
        CWnd* pFound = child.GetDescendantWindow(nID, bOnlyPerm);
        // The local wrapper only borrows the handle for the recursive call. It must let go before
        // it leaves scope, so that its destructor finds no window to act on. This has to come
        // before the return below.
        child.m_hWnd = nullptr;
        if (pFound)
            return pFound;
    }
    return nullptr;
}

BOOL CWnd::IsTopParentActive() const
{
    CWnd* pTop = GetTopLevelParent();
    // GetActiveWindow answers for the calling thread's message queue, so a window that is active
    // in another thread does not count.
    return pTop && pTop->m_hWnd == ::GetActiveWindow();
}

// ---- texts ----

void CWnd::GetWindowText(CString& rString) const
{
    // A short text in one WM_GETTEXT: controls read theirs at every paint,
    // and a combo box answers each text message through its list. A text
    // that may have been cut is read whole, its length first.
    constexpr int kShort = 256;
    wchar_t shortBuf[kShort];
    // Without a window the length is taken as 0, and the string comes out empty without a call to
    // Windows.
    const int first = m_hWnd ? ::GetWindowTextW(m_hWnd, shortBuf, kShort) : 0;
    // The count excludes the terminator, so 255 characters fill the buffer and may be a cut text.
    // A result of 254 or less is certainly whole; a text of exactly 255 takes the longer way, too,
    // and comes out the same.
    if (first < kShort - 1) {
        rString = CString(shortBuf, std::max(first, 0));
        return;
    }
    const int n = ::GetWindowTextLengthW(m_hWnd);
    // One more element than the reported length leaves room for the terminator. The reported
    // length may be larger than the real text, which is why the buffer is cut to the count
    // actually copied before it is assigned.
    std::wstring buf(static_cast<size_t>(std::max(n, 0)) + 1, L'\0');
    const int got = ::GetWindowTextW(m_hWnd, buf.data(), n + 1);
    buf.resize(static_cast<size_t>(std::max(got, 0)));
    rString = buf.c_str();
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    ::SetWindowTextW(::GetDlgItem(m_hWnd, nID), lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control leaves an empty string along with the answer 0, not the
    // caller's earlier contents.
    rString.Empty();
    HWND hWnd = ::GetDlgItem(m_hWnd, nID);
    if (!hWnd)
        return 0;
    CWnd temp(hWnd);
    temp.GetWindowText(rString);
    // The wrapper was borrowed to reuse GetWindowText; the handle is dropped so that its
    // destructor leaves the control alone.
    temp.m_hWnd = nullptr;
    return rString.GetLength();
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    // nMaxCount counts the terminator, so a buffer of 10 receives at most 9 characters. Longer
    // text is cut, and the answer is the number copied.
    return ::GetWindowTextW(::GetDlgItem(m_hWnd, nID), lpStr, nMaxCount);
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    wchar_t buf[32];
    // The same 32 bits are read in two ways: 0xFFFFFFFF is written as "-1" when signed and as
    // "4294967295" otherwise. Both fit the buffer easily.
    if (bSigned)
        swprintf(buf, 32, L"%d", static_cast<int>(nValue));
    else
        swprintf(buf, 32, L"%u", nValue);
    SetDlgItemText(nID, buf);
}

// Answers the value as a UINT; a negative number keeps its bit pattern, so "-1" comes back as
// 0xFFFFFFFF and the caller casts it to int. As 0 is also the answer on failure, only lpTrans
// tells a real "0" from text that did not translate.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    // Leading and trailing blanks are allowed; anything else, or a value out
    // of range, is a failed translation answering 0.
    CString str;
    GetDlgItemText(nID, str);
    std::wstring s = str.GetString();
    const size_t b = s.find_first_not_of(L" \t");
    const size_t e = s.find_last_not_of(L" \t");
    s = b == std::wstring::npos ? std::wstring() : s.substr(b, e - b + 1);
    bool ok = !s.empty();
    long long v = 0;
    size_t i = 0;
    bool neg = false;
    // A sign is accepted only in signed mode. In unsigned mode it stays in the text and fails the
    // digit test below.
    if (ok && bSigned && (s[0] == L'-' || s[0] == L'+')) {
        neg = s[0] == L'-';
        i = 1;
    }
    // Catches a sign with no digits after it, as well as an empty text.
    if (i >= s.size())
        ok = false;
    for (; ok && i < s.size(); ++i) {
        if (s[i] < L'0' || s[i] > L'9') {
            ok = false;
            break;
        }
        v = v * 10 + (s[i] - L'0');
        // Clearing ok also ends the loop, so a long run of digits cannot overflow v: it is
        // multiplied only while at most 0xFFFFFFFF, which stays far inside 64 bits.
        if (v > 0xFFFFFFFFLL)
            ok = false;
    }
    if (neg)
        v = -v;
    // Checked after the sign is applied, because the range is lopsided: "-2147483648" passes while
    // "2147483648" fails. Unsigned values were already bounded in the loop.
    if (ok && bSigned && (v < INT32_MIN || v > INT32_MAX))
        ok = false;
    if (lpTrans)
        *lpTrans = ok;
    return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    ::SendDlgItemMessageW(m_hWnd, nIDButton, BM_SETCHECK, nCheck, 0);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    return static_cast<UINT>(::SendDlgItemMessageW(m_hWnd, nIDButton, BM_GETCHECK, 0, 0));
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    // Both ends belong to the group, so its IDs must be consecutive. Each button is set
    // explicitly, and an nIDCheckButton outside the range clears them all.
    for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID)
        CheckDlgButton(nID, nID == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    // Any nonzero state counts as checked, and the lowest such ID wins. The answer 0 stands for no
    // checked button, so 0 is no usable ID in a group.
    for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID)
        if (IsDlgButtonChecked(nID))
            return nID;
    return 0;
}

// ---- geometry ----

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // The z-order constants (HWND_TOP ...) arrive as pseudo objects.
    HWND hInsertAfter = reinterpret_cast<HWND>(const_cast<CWnd*>(pWndInsertAfter));
    const auto v = reinterpret_cast<INT_PTR>(hInsertAfter);
    // The four constants run from HWND_NOTOPMOST (-2) to HWND_BOTTOM (1), with a null pointer
    // being HWND_TOP (0). These values are no objects and must not be dereferenced; only a pointer
    // outside that range has its m_hWnd read.
    if (v < -2 || v > 1)
        hInsertAfter = pWndInsertAfter->m_hWnd;
    return ::SetWindowPos(m_hWnd, hInsertAfter, x, y, cx, cy, nFlags);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

// Centres on the given window or, without one, on the parent of a child or the owner of a
// top-level window. Two rectangles drive the placing: rcCenter is centred on and rcArea is the
// limit. Both are in the coordinates SetWindowPos expects: screen for a top-level window, parent
// client for a child.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    const DWORD dwStyle = GetStyle();
    HWND hWndCenter = AfxGetSafeHwnd(pAlternateOwner);
    if (!pAlternateOwner)
        hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    CRect rcDlg;
    GetWindowRect(&rcDlg);
    CRect rcArea;
    CRect rcCenter;
    if (!(dwStyle & WS_CHILD)) {
        // Within the work area of the monitor of the window centred on.
        HMONITOR hMon = ::MonitorFromWindow(hWndCenter ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST);
        MONITORINFO mi{};
        mi.cbSize = sizeof(mi);
        ::GetMonitorInfoW(hMon, &mi);
        rcArea = mi.rcWork;
        // A hidden or minimized window has no useful place on screen, so the work area itself is
        // centred on instead.
        if (hWndCenter && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
            ::GetWindowRect(hWndCenter, &rcCenter);
        else
            rcCenter = rcArea;
    } else {
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        // The other window's client rectangle starts at its own origin, so it is mapped into the
        // parent's coordinates. When centring on the parent itself, both rectangles are the same.
        if (hWndCenter && hWndCenter != hWndParent) {
            ::GetClientRect(hWndCenter, &rcCenter);
            ::MapWindowPoints(hWndCenter, hWndParent, reinterpret_cast<LPPOINT>(&rcCenter), 2);
        } else {
            rcCenter = rcArea;
        }
    }
    // Only the size of rcDlg is used, so it does not matter that it is in screen coordinates even
    // for a child. With rcCenter from 200 to 1000 and a width of 300, xLeft is 600 - 150 = 450.
    int xLeft = (rcCenter.left + rcCenter.right) / 2 - rcDlg.Width() / 2;
    int yTop = (rcCenter.top + rcCenter.bottom) / 2 - rcDlg.Height() / 2;
    if (xLeft + rcDlg.Width() > rcArea.right)
        xLeft = rcArea.right - rcDlg.Width();
    // Left is tested after right, and top after bottom, so a window larger than the area keeps its
    // upper left corner in view. For an area from 0 to 800 and a width of 1000, the first test
    // gives -200 and this one brings it back to 0.
    if (xLeft < rcArea.left)
        xLeft = rcArea.left;
    if (yTop + rcDlg.Height() > rcArea.bottom)
        yTop = rcArea.bottom - rcDlg.Height();
    if (yTop < rcArea.top)
        yTop = rcArea.top;
    ::SetWindowPos(m_hWnd, nullptr, xLeft, yTop, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- painting ----

CDC* CWnd::GetDC()
{
    // The DC is borrowed from Windows and must go back through ReleaseDC on the same window, as
    // must one from GetWindowDC.
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return ::ReleaseDC(m_hWnd, AfxGetSafeHdc(pDC));
}

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    // Belongs in a WM_PAINT handler and needs a matching EndPaint with the same structure: that
    // pair validates the update region, without which WM_PAINT keeps coming.
    return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}

// ---- fonts and menus ----

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    // WM_SETFONT does not hand over the font: the caller keeps it alive as long as the window uses
    // it. A window may answer WM_GETFONT with null when it draws in the system font.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(AfxGetSafeHandle(pFont)), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, AfxGetSafeHmenu(pMenu));
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    // With bRevert set, Windows discards the window's modified system menu and restores the
    // default one, so earlier handles to the copy must not be used after that.
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

// ---- the modal loop ----

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    // The result is stored before the flag is cleared, as RunModalLoop returns it once it sees the
    // flag gone. A second call before that still replaces the result but posts nothing more.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // The loop tests the flag only after pumping a message. A call made from idle processing
        // or from a sent message could otherwise leave it waiting on an empty queue.
        PostMessage(WM_NULL); // wake the loop
    }
}

// Runs a nested message loop until EndModalLoop clears WF_CONTINUEMODAL, and answers the result
// stored there. It answers -1 when WM_QUIT arrives or the window is destroyed.
int CWnd::RunModalLoop(DWORD dwFlags)
{
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    // Kept in a local because destroying the window may clear m_hWnd, or the object itself may go,
    // before the test after the pump.
    HWND hWndSelf = m_hWnd;
    MSG* pMsg = &AfxGetThreadState()->m_msgCur;
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // Showing is put off until the queue first runs dry, so the window appears after its pending
    // start-up messages. A window already visible needs none of this.
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    for (;;) {
        // 1. Idle: show the window, tell the owner, kick idle processing.
        while (bIdle && !::PeekMessageW(pMsg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // lIdleCount is 0 only in the first round of an idle spell, so the parent or owner
            // hears WM_ENTERIDLE once, not at each round.
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent && lIdleCount == 0)
                ::SendMessageW(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            // A nonzero answer to WM_KICKIDLE asks for another round with a higher count; 0 ends
            // the idle spell. Without that end the loop would spin instead of waiting in the pump
            // for the next message.
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
        }
        // 2. Messages until the queue is empty or the loop is ended.
        do {
            if (!AfxPumpMessage()) {
                ::PostQuitMessage(static_cast<int>(pMsg->wParam)); // let the outer loop see WM_QUIT too
                return -1;
            }
            if (!::IsWindow(hWndSelf))
                return -1; // the window went away under the loop
            // A second chance to show the window, for the case that one of these messages is
            // handled before the queue ever ran dry.
            if (bShowIdle && (pMsg->message == 0x118 || pMsg->message == WM_SYSKEYDOWN)) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // Tested after each message, so further queued messages are left for the outer loop.
            // Both flags are cleared to leave the object ready for another run.
            if (!ContinueModal()) {
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return m_nModalResult;
            }
            // Only messages that count as idle-worthy begin a new idle spell from 0; others leave
            // bIdle alone, so they cause no further idle work.
            if (AfxIsIdleMessage(pMsg)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(pMsg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// ---- tooltips ----

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // The answer is the control ID of the child under the point, given in client coordinates, or
    // -1 for no hit.
    if (m_hWnd == nullptr)
        return -1;
    const HWND hWndChild = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE);
    // ChildWindowFromPointEx answers the window itself when the point lies in its client area but
    // over no child, and null when it lies outside. Neither is a hit.
    if (hWndChild == nullptr || hWndChild == m_hWnd)
        return -1;
    if (pTI != nullptr) {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hWndChild);
        // TTF_IDISHWND says that uId holds the child's window handle and not a number. Flags the
        // caller set before are kept.
        pTI->uFlags |= TTF_IDISHWND | TTF_CENTERTIP;
        // No text is stored here: the tooltip asks for it by notification when it is about to
        // show, so the text can depend on the moment.
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return ::GetDlgCtrlID(hWndChild);
}
