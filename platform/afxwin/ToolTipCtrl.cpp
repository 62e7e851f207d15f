/*
 * Creates the tooltip window and manages its tools. A tool is identified by a window and an ID,
 * which FillInToolInfo turns into the record that the add, delete, update and query messages
 * carry. Later calls must therefore pass the same pWnd and nIDTool as AddTool did, or the control
 * will not find the tool.
 */
#include "ToolTipCtrl.h"

#include "ControlDefs.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CreateEx(pParentWnd, dwStyle, WS_EX_TOOLWINDOW);
}

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx)
{
    if (!PlatformRegisterStandardControls())
        return FALSE;
    HWND hParent = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    // WS_POPUP and WS_EX_TOPMOST are added whatever the caller passes. Because the window is a
    // popup, hParent acts as its owner and may be null.
    return CWnd::CreateEx(dwStyleEx | WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hParent, nullptr, nullptr);
}

// Clears the whole record first, so text, rectangle and flags from an earlier use are lost;
// callers set those fields afterwards.
void CToolTipCtrl::FillInToolInfo(TTTOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    ti = TTTOOLINFOW{};
    ti.cbSize = sizeof(ti);
    HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (nIDTool == 0) {
        // The whole window is the tool; its parent receives the requests.
        ti.hwnd = ::GetParent(hWnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(hWnd);
    } else {
        ti.hwnd = hWnd;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (!pWnd)
        return FALSE;
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // The rectangle matters only with a nonzero nIDTool; for a whole-window tool the control
    // ignores it.
    if (lpRectTool)
        ti.rect = *lpRectTool;
    // The control watches the tool window itself, so tools added here work
    // without relaying (relayed moves as well do no harm).
    ti.uFlags |= TTF_SUBCLASS;
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

// The loaded string is a local that lives only until the nested AddTool returns.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    CString str;
    str.LoadString(nIDText);
    return AddTool(pWnd, str.GetString(), lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    if (!lpRect)
        return;
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    CString str;
    str.LoadString(nIDText);
    UpdateTipText(str.GetString(), pWnd, nIDTool);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    // The control answers how much it copied; a full buffer asks again with
    // a larger one, up to the longest text the control keeps.
    constexpr int kMaxTip = 1024 * 1024;
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // Sizes run 256, 4096, 65536, 1048576 and finally kMaxTip + 1, where the loop ends whatever
    // the answer.
    for (int size = 256;; size *= 16) {
        size = std::min(size, kMaxTip + 1);
        LPWSTR buffer = str.GetBuffer(size);
        buffer[0] = L'\0';
        ti.lpszText = buffer;
        const LRESULT n = SendMessage(TTM_GETTEXTW, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(&ti));
        // Clamps the answer to 0..size - 1, so a negative or oversized result cannot set a length
        // beyond the buffer.
        str.ReleaseBuffer(static_cast<int>(std::max<LRESULT>(0, std::min<LRESULT>(n, size - 1))));
        // With 256 characters of room, an answer of 254 is complete, but 255 may be cut off and is
        // asked for again.
        if (n < size - 1 || size > kMaxTip)
            return;
    }
}

// toolInfo is overwritten before the query, so a text buffer the caller put in lpszText is not
// used; GetText fetches the text.
BOOL CToolTipCtrl::GetToolInfo(TTTOOLINFOW& toolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    FillInToolInfo(toolInfo, pWnd, nIDTool);
    return static_cast<BOOL>(SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&toolInfo)));
}

// pt is in client coordinates of pWnd. lpToolInfo is written only on a hit.
BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFOW lpToolInfo) const
{
    if (!pWnd || !lpToolInfo)
        return FALSE;
    TTHITTESTINFOW hti{};
    hti.hwnd = pWnd->GetSafeHwnd();
    hti.pt = pt;
    hti.ti.cbSize = sizeof(TTTOOLINFOW);
    if (!SendMessage(TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hti)))
        return FALSE;
    *lpToolInfo = hti.ti;
    return TRUE;
}
