// CVizoDlgImpl, input: the pre-translation the owner runs before
// dispatching, and the thread mouse hook that closes the dialog's popup
// menu (or drop-down calendar) on clicks outside the dialog.
#include "VizoDlgImpl.h"

#include "VizoCalendar.h"
#include "VizoGestureConfig.h"
#include "VizoGestureManager.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolTipCtrl.h"
#include "VizoToolbarButton.h"
#include "VizoTooltipManager.h"

#include <cstring>

namespace {

// Process-wide: one popup opened from a dialog at a time, and the dialog
// the hook watches. The popup is kept by handle as well, so that a popup
// that deleted itself is never touched.
CWnd* g_pDialogMenu = nullptr;
HWND g_hDialogMenu = nullptr;
CVizoDlgImpl* g_pMenuDialog = nullptr;
HHOOK g_hMouseHook = nullptr;

CPoint MessagePoint(LPARAM lParam)
{
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

bool IsCustomizing()
{
    return CVizoToolbarState::IsCustomizing() != FALSE;
}

// The class test by name: the backstage view lives above the controls.
bool IsBackstageView(CWnd* pWnd)
{
    for (CRuntimeClass* p = pWnd != nullptr ? pWnd->GetRuntimeClass() : nullptr; p != nullptr; p = p->m_pBaseClass)
        if (std::strcmp(p->m_lpszClassName, "CVizoRibbonBackstageView") == 0)
            return true;
    return false;
}

bool IsWithin(HWND hWnd, HWND hAncestor)
{
    return hWnd != nullptr && hAncestor != nullptr && (hWnd == hAncestor || ::IsChild(hAncestor, hWnd));
}

// Keys for a popup menu go to its bar, which handles them.
CWnd* KeyTarget(CWnd* pPopup)
{
    if (auto* pMenu = DYNAMIC_DOWNCAST(CVizoPopupMenu, pPopup)) {
        CVizoPopupMenuBar* pBar = pMenu->GetMenuBar();
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
            return pBar;
    }
    return pPopup;
}

} // namespace

CWnd* CVizoDlgImpl::GetDialogPopupMenu()
{
    if (g_pDialogMenu == nullptr)
        return nullptr;
    if (!::IsWindow(g_hDialogMenu) || CWnd::FromHandlePermanent(g_hDialogMenu) != g_pDialogMenu) {
        g_pDialogMenu = nullptr; // closed without telling us
        g_hDialogMenu = nullptr;
    }
    return g_pDialogMenu;
}

void CVizoDlgImpl::SetActiveMenu(CWnd* pMenu)
{
    if (pMenu != nullptr && pMenu->GetSafeHwnd() != nullptr) {
        g_pDialogMenu = pMenu;
        g_hDialogMenu = pMenu->GetSafeHwnd();
        if (g_hMouseHook == nullptr)
            g_hMouseHook = ::SetWindowsHookExW(WH_MOUSE, &MouseHookProc, nullptr, ::GetCurrentThreadId());
        g_pMenuDialog = this;
        return;
    }
    g_pDialogMenu = nullptr;
    g_hDialogMenu = nullptr;
    if (g_hMouseHook != nullptr) {
        ::UnhookWindowsHookEx(g_hMouseHook);
        g_hMouseHook = nullptr;
    }
    g_pMenuDialog = nullptr;
}

void CVizoDlgImpl::ForgetMenuDialog()
{
    if (g_pMenuDialog == this)
        SetActiveMenu(nullptr);
}

LRESULT CALLBACK CVizoDlgImpl::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* pHook = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    // HC_ACTION only: a peek that leaves the message queued comes again.
    if (nCode == HC_ACTION && pHook != nullptr && g_pMenuDialog != nullptr) {
        switch (wParam) {
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            CRect rectDlg;
            const HWND hDlg = g_pMenuDialog->m_Dlg.GetSafeHwnd();
            if (hDlg != nullptr && ::GetWindowRect(hDlg, &rectDlg) && !rectDlg.PtInRect(pHook->pt))
                g_pMenuDialog->ProcessMouseClick(pHook->pt);
            break;
        }
        default:
            break;
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

BOOL CVizoDlgImpl::ProcessMouseClick(CPoint ptScreen)
{
    if (IsCustomizing())
        return FALSE;
    CWnd* pPopup = GetDialogPopupMenu();
    if (pPopup == nullptr)
        return FALSE;
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    // The least popups reserve no strip along their edges: inside is theirs.
    if (rectPopup.PtInRect(ptScreen))
        return FALSE;

    auto* pMenu = DYNAMIC_DOWNCAST(CVizoPopupMenu, pPopup);
    CVizoToolbarButton* pParentButton = pMenu != nullptr ? pMenu->m_pParentButton : nullptr;
    CWnd* pButtonWnd = pParentButton != nullptr ? pParentButton->m_pWndParent : nullptr;
    if (pButtonWnd != nullptr && pButtonWnd->GetSafeHwnd() != nullptr) {
        // A click on the button that opened the popup is the button's: it closes it.
        CRect rectButton = pParentButton->m_rect;
        pButtonWnd->ClientToScreen(rectButton);
        if (rectButton.PtInRect(ptScreen))
            return TRUE;
        if (auto* pBar = DYNAMIC_DOWNCAST(CVizoPopupMenuBar, pButtonWnd)) {
            pBar->StopTracking();
            // Inside the popup that holds the bar: that popup handles it.
            CRect rectHolder;
            pBar->GetParent()->GetWindowRect(rectHolder);
            if (rectHolder.PtInRect(ptScreen))
                return FALSE;
        }
    }
    pPopup->SendMessage(WM_CLOSE);
    const HWND hFocus = ::GetFocus();
    if (hFocus != nullptr && DYNAMIC_DOWNCAST(CVizoToolBar, CWnd::FromHandlePermanent(hFocus)) != nullptr)
        m_Dlg.SetFocus();
    return FALSE;
}

BOOL CVizoDlgImpl::ProcessMouseMove(CPoint ptScreen)
{
    if (m_bBackstageMode) {
        if (CWnd* pParent = m_Dlg.GetParent())
            pParent->SendMessage(WM_MOUSEMOVE, 0, -1);
    }
    if (IsCustomizing())
        return FALSE;
    CVizoPopupMenu* pActive = CVizoPopupMenu::GetSafeActivePopupMenu();
    if (pActive == nullptr)
        return FALSE;
    CRect rect;
    pActive->GetWindowRect(rect);
    if (rect.PtInRect(ptScreen))
        return FALSE;
    // The cascade's other popups keep their hover.
    if (CVizoPopupMenu* pParent = pActive->m_pParentPopup; pParent != nullptr && pParent->GetSafeHwnd() != nullptr) {
        CRect rectParent;
        pParent->GetClientRect(rectParent);
        pParent->ClientToScreen(rectParent);
        if (rectParent.PtInRect(ptScreen))
            return FALSE;
    }
    return TRUE;
}

BOOL CVizoDlgImpl::ProcessEditShortcuts(UINT nVirtKey)
{
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (hDlg == nullptr || !(m_Dlg.GetStyle() & WS_CHILD))
        return FALSE;
    const HWND hFocus = ::GetFocus();
    if (hFocus == nullptr || !::IsChild(hDlg, hFocus))
        return FALSE;
    wchar_t szClass[16] = {};
    ::GetClassNameW(hFocus, szClass, 15);
    if (::wcscasecmp(szClass, L"Edit") != 0)
        return FALSE;
    const BOOL bEditable = !(::GetWindowLongW(hFocus, GWL_STYLE) & ES_READONLY);
    BOOL bChanged = FALSE;
    return CVizoGlobalUtils::ProcessEditShortcut(CWnd::FromHandle(hFocus), nVirtKey, bEditable, bChanged);
}

BOOL CVizoDlgImpl::ProcessPopupKey(MSG* pMsg)
{
    CWnd* pPopup = GetDialogPopupMenu();
    if (pPopup == nullptr || !pPopup->IsWindowVisible())
        return FALSE;
    // A drop-down list whose owner edit has the focus: the edit hands it
    // the list's keys and keeps the others.
    if (auto* pMenu = DYNAMIC_DOWNCAST(CVizoPopupMenu, pPopup); pMenu != nullptr && pMenu->IsOwnerEditFocused())
        return FALSE;
    const HWND hPopup = pPopup->GetSafeHwnd();
    if (::GetParent(m_Dlg.GetSafeHwnd()) == hPopup)
        return ProcessEditShortcuts(static_cast<UINT>(pMsg->wParam)); // the dialog sits in the popup
    // A key already on its way to the popup gets there with its characters.
    if (IsWithin(pMsg->hwnd, hPopup))
        return FALSE;
    // The focus stayed outside: the key and the character it makes go to the popup.
    CWnd* pTarget = KeyTarget(pPopup);
    const HWND hTarget = pTarget->GetSafeHwnd();
    MSG msg = *pMsg;
    msg.hwnd = hTarget;
    pTarget->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
    if (::IsWindow(hTarget))
        ::TranslateMessage(&msg);
    return TRUE;
}

BOOL CVizoDlgImpl::ProcessBackstageKey(UINT nVirtKey)
{
    if (!m_bBackstageMode || (nVirtKey != VK_HOME && nVirtKey != VK_ESCAPE))
        return FALSE;
    CWnd* pView = nullptr;
    for (HWND h = ::GetParent(m_Dlg.GetSafeHwnd()); h != nullptr && pView == nullptr; h = ::GetParent(h))
        if (CWnd* p = CWnd::FromHandlePermanent(h); IsBackstageView(p))
            pView = p;
    if (pView == nullptr)
        return FALSE;
    if (nVirtKey == VK_ESCAPE) {
        pView->SendMessage(WM_CLOSE);
        return TRUE;
    }
    wchar_t szClass[16] = {};
    const HWND hFocus = ::GetFocus();
    if (hFocus != nullptr && ::GetClassNameW(hFocus, szClass, 15) > 0 && ::wcscasecmp(szClass, L"Edit") == 0)
        return FALSE; // Home moves the caret
    pView->SetFocus();
    return TRUE;
}

BOOL CVizoDlgImpl::ProcessMouseWheel(MSG* pMsg)
{
    CWnd* pPopup = GetDialogPopupMenu();
    if (pPopup == nullptr)
        pPopup = CVizoPopupMenu::GetSafeActivePopupMenu();
    if (pPopup == nullptr) {
        // No workspace option routes the wheel by the pointer yet: the
        // focused control keeps it.
        return FALSE;
    }
    // The calendar is the only popup that scrolls by the wheel.
    if (auto* pCalendar = DYNAMIC_DOWNCAST(CVizoCalendar, pPopup)) {
        pCalendar->SendMessage(WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return FALSE;
}

BOOL CVizoDlgImpl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr)
        return FALSE;
    // 1. the info-tip tooltip sees keys and mouse buttons
    if (VIZOIsToolTipRelayMessage(pMsg->message) && m_pToolTipInfo != nullptr && m_pToolTipInfo->GetSafeHwnd() != nullptr)
        m_pToolTipInfo->RelayEvent(pMsg);
    // 2. by message
    switch (pMsg->message) {
    case WM_SYSKEYDOWN:
    case WM_CONTEXTMENU:
        if (CWnd* pPopup = GetDialogPopupMenu(); pPopup != nullptr && pMsg->wParam == VK_MENU) {
            pPopup->SendMessage(WM_CLOSE);
            return TRUE;
        }
        NotifyDescendants(1, 1);
        return FALSE;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP: {
        const CPoint pt = MessagePoint(pMsg->lParam); // screen already
        if (ProcessMouseClick(pt))
            return TRUE;
        // The own caption's system menu opens where it was clicked.
        if (pMsg->message == WM_NCRBUTTONUP && pMsg->hwnd == m_Dlg.GetSafeHwnd() && IsOwnFrameDrawing() &&
            (m_Dlg.GetStyle() & WS_SYSMENU)) {
            const UINT nHit = OnNcHitTest(pt);
            if (nHit == HTCAPTION || nHit == HTSYSMENU) {
                if (HMENU hMenu = ::GetSystemMenu(m_Dlg.GetSafeHwnd(), FALSE)) {
                    const UINT nCmd = static_cast<UINT>(
                        ::TrackPopupMenu(hMenu, TPM_RETURNCMD, pt.x, pt.y, 0, m_Dlg.GetSafeHwnd(), nullptr));
                    if (nCmd != 0)
                        m_Dlg.SendMessage(WM_SYSCOMMAND, nCmd, 0);
                    return TRUE;
                }
            }
        }
        return FALSE;
    }
    case WM_KEYDOWN:
        if (IsCustomizing())
            return FALSE;
        if (ProcessPopupKey(pMsg))
            return TRUE;
        return ProcessBackstageKey(static_cast<UINT>(pMsg->wParam));
    case WM_SYSKEYUP:
        return GetDialogPopupMenu() != nullptr;
    case WM_MOUSEMOVE: {
        if (m_pToolTipInfo != nullptr && pMsg->hwnd == m_Dlg.GetSafeHwnd() && !m_mapCtrlInfoTip.empty()) {
            const HWND hHit = HitTestInfoTip(MessagePoint(pMsg->lParam));
            if (hHit != m_hwndLastInfoTip) {
                m_pToolTipInfo->SendMessage(TTM_POP);
                m_hwndLastInfoTip = hHit;
            }
        }
        CPoint pt = MessagePoint(pMsg->lParam);
        ::ClientToScreen(pMsg->hwnd, &pt);
        return ProcessMouseMove(pt);
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        CPoint pt = MessagePoint(pMsg->lParam);
        ::ClientToScreen(pMsg->hwnd, &pt);
        if (ProcessMouseClick(pt))
            return TRUE;
        return !::IsWindow(pMsg->hwnd); // the click closed the window it was for
    }
    case WM_MOUSEWHEEL:
        return ProcessMouseWheel(pMsg);
    default:
        return FALSE;
    }
}

BOOL CVizoDlgImpl::SetupGestureConfig(BOOL bPanAll)
{
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (hDlg == nullptr)
        return FALSE;
    auto makeConfig = [bPanAll](CVizoGestureConfig& config) {
        if (bPanAll)
            config.EnablePan(TRUE, GC_PAN);
    };
    CVizoGestureManager& manager = VIZOGetGestureManager();
    for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CVizoGestureConfig configChild;
        makeConfig(configChild);
        if (::SendMessageW(hChild, VIZOMSG_DOVO_ONGETGESTURECONFIG, 0, reinterpret_cast<LPARAM>(&configChild)) == 0)
            manager.SetGestureConfig(hChild, configChild);
    }
    CVizoGestureConfig config;
    makeConfig(config);
    return manager.SetGestureConfig(hDlg, config);
}
