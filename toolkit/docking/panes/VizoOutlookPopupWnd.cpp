/*
 * Borrows a page window for a short-lived popup and gives it back. WM_CREATE takes the page from
 * its parent; ClosePopup returns it and posts WM_CLOSE, which destroys the window, and
 * PostNcDestroy then tells the Outlook window and deletes the object. The object must therefore be
 * allocated with new.
 */
#include "VizoOutlookPopupWnd.h"

#include "VizoGlobalData.h"
#include "VizoOutlookWnd.h"

// The window handle is kept beside the pointer so that PostNcDestroy can test whether the Outlook
// window still exists before calling it.
CVizoOutlookPopupWnd::CVizoOutlookPopupWnd(CVizoOutlookWnd* pOutlookWnd, CWnd* pPage)
    : m_pPage(pPage), m_pOutlookWnd(pOutlookWnd), m_hOutlookWnd(pOutlookWnd != nullptr ? pOutlookWnd->GetSafeHwnd() : nullptr)
{
}

BOOL CVizoOutlookPopupWnd::Create(const CRect& rect)
{
    // No window is made on this path, so PostNcDestroy does not run and the object is still the
    // caller's to delete.
    if (m_pPage == nullptr || m_pPage->GetSafeHwnd() == nullptr)
        return FALSE;
    static const CString s_strClass =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    CWnd* pMain = AfxGetMainWnd();
    return CreateEx(WS_EX_DLGMODALFRAME, s_strClass, L"", WS_POPUP | WS_VISIBLE | WS_BORDER, rect.left, rect.top,
                    rect.Width(), rect.Height(), pMain != nullptr ? pMain->GetSafeHwnd() : nullptr, nullptr);
}

void CVizoOutlookPopupWnd::ClosePopup()
{
    if (m_bClosing)
        return;
    // Set before the page is touched, because hiding and reparenting can shift the activation and
    // bring WM_ACTIVATE back into this method.
    m_bClosing = TRUE;
    if (m_pPage != nullptr && ::IsWindow(m_pPage->GetSafeHwnd())) {
        m_pPage->ShowWindow(SW_HIDE);
        if (m_pOldParent != nullptr && ::IsWindow(m_pOldParent->GetSafeHwnd()))
            m_pPage->SetParent(m_pOldParent);
    }
    // Posted, not destroyed at once, because the callers are still inside message handlers of this
    // window.
    PostMessage(WM_CLOSE);
}

BOOL CVizoOutlookPopupWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        ClosePopup();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CVizoOutlookPopupWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return -1;
        // Read before SetParent, after which GetParent would return the popup.
        m_pOldParent = m_pPage->GetParent();
        m_pPage->SetParent(this);
        CRect rect;
        GetClientRect(rect);
        m_pPage->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_pPage->SetFocus();
        return lResult;
    }
    case WM_SIZE:
        // Once ClosePopup has returned the page to its old parent, the popup must no longer size
        // it.
        if (m_pPage != nullptr && ::IsWindow(m_pPage->GetSafeHwnd()) && m_pPage->GetParent() == this)
            m_pPage->SetWindowPos(nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            ClosePopup();
        break;
    case WM_ACTIVATEAPP:
        if (!wParam)
            ClosePopup();
        break;
    case WM_CANCELMODE:
        ClosePopup();
        break;
    case WM_DESTROY:
        // The page never dies with the popup.
        if (m_pPage != nullptr && ::IsWindow(m_pPage->GetSafeHwnd()) && m_pPage->GetParent() == this) {
            m_pPage->ShowWindow(SW_HIDE);
            if (m_pOldParent != nullptr && ::IsWindow(m_pOldParent->GetSafeHwnd()))
                m_pPage->SetParent(m_pOldParent);
        }
        break;
    case WM_CLOSE:
        // A close from outside puts the page back first.
        if (!m_bClosing) {
            ClosePopup();
            return 0;
        }
        DestroyWindow();
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CVizoOutlookPopupWnd::PostNcDestroy()
{
    if (m_hOutlookWnd != nullptr && ::IsWindow(m_hOutlookWnd) && m_pOutlookWnd != nullptr)
        m_pOutlookWnd->OnPopupClosed();
    // Nothing may touch the object after this, so the owner is notified first.
    delete this;
}
