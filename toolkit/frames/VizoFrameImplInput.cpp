// The frame implementation's keyboard and mouse routing: what the frames'
// message pre-translation hands over for menus, popups, toolbars, the
// ribbon and its backstage view, and pane cycling.
#include "VizoFrameImpl.h"

#include "VizoDockManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoKeyboardManager.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoMenuBar.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonBackstageView.h"
#include "VizoRibbonElements.h"
#include "VizoRibbonFloaty.h"
#include "VizoSplitterWnd.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"
#include "VizoWorkspace.h"

#include <vector>

namespace {

// Both pointer and handle are tested, so a null pointer, a CWnd not yet created and one whose
// window is already destroyed all count as dead. The routing below relies on this before it
// touches a bar, popup or frame.
BOOL FrameInputAlive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

// Reads the window's own WS_VISIBLE bit. Unlike ::IsWindowVisible it ignores the parents, so a
// shown bar inside a hidden parent still counts as visible.
BOOL FrameInputVisible(const CWnd* pWnd)
{
    return FrameInputAlive(pWnd) && (pWnd->GetStyle() & WS_VISIBLE) != 0;
}

// The window is the other one or lies inside it.
BOOL FrameInputIsIn(HWND hWnd, HWND hOuter)
{
    // Equality is tested separately because ::IsChild answers FALSE for a window compared with
    // itself.
    return hWnd != nullptr && hOuter != nullptr && (hWnd == hOuter || ::IsChild(hOuter, hWnd));
}

// GetKeyState sets the high bit of a SHORT for a held key, which makes the value negative. The low
// toggle bit alone, as for Caps Lock switched on, gives 1 and counts as not held.
BOOL FrameInputKeyDown(int nVirtKey)
{
    return ::GetKeyState(nVirtKey) < 0;
}

// Every live toolkit toolbar, in the order of the process-wide list.
std::vector<CVizoToolBar*> FrameInputToolbars()
{
    // Callers walk this copy, so a message sent from their loops may add or remove entries in
    // g_ToolbarList without upsetting the iteration. List entries of another class fail the cast
    // and are left out.
    std::vector<CVizoToolBar*> bars;
    for (IVizoToolBar* pItem : g_ToolbarList)
        if (auto* pBar = dynamic_cast<CVizoToolBar*>(pItem); FrameInputAlive(pBar))
            bars.push_back(pBar);
    return bars;
}

// The point must be in screen coordinates. PtInRect leaves out the right and bottom edges: in a
// window spanning x 0 to 100, x = 99 is inside and x = 100 is not. A dead window contains no
// point.
BOOL FrameInputPointInWindow(const CWnd* pWnd, POINT pt)
{
    if (!FrameInputAlive(pWnd))
        return FALSE;
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return rect.PtInRect(pt);
}

// The popup, one of the popups that opened it, or the bar holding the
// button that opened the chain contains the screen point.
BOOL FrameInputPointInChain(CVizoPopupMenu* pPopup, POINT pt)
{
    // A chain is a few popups deep; the bound guards a loop in the links.
    for (int nDepth = 0; pPopup != nullptr && nDepth < 32; ++nDepth) {
        if (FrameInputPointInWindow(pPopup, pt))
            return TRUE;
        // The whole window holding the button counts, not just the button's rectangle, so the
        // mouse can still reach neighbouring buttons on the same bar.
        if (CVizoToolbarMenuButton* pButton = pPopup->m_pParentButton) {
            if (FrameInputPointInWindow(pButton->m_pWndParent, pt))
                return TRUE;
        }
        pPopup = pPopup->m_pParentPopup;
    }
    return FALSE;
}

} // namespace

BOOL CVizoFrameImpl::IsFrameEnabled() const
{
    return FrameInputAlive(m_pFrame) && m_pFrame->IsWindowEnabled();
}

// ---------------------------------------------------------------- keys

BOOL CVizoFrameImpl::ProcessKeyboard(int nKey, BOOL* pbProcessAccel)
{
    // 1.-2.
    if (nKey == 0)
        return FALSE;
    // This comes before the enabled test, so an open navigator gets the key even while the frame
    // is disabled. TRUE tells the caller that the key is used up.
    if (m_hwndNavigator != nullptr && ::IsWindow(m_hwndNavigator)) {
        ::SendMessageW(m_hwndNavigator, WM_KEYDOWN, static_cast<WPARAM>(nKey), 0);
        return TRUE;
    }
    // 3.
    if (!IsFrameEnabled())
        return FALSE;
    // From here on accelerators are allowed by default. Only an open popup or a focused toolbar
    // button turns the flag back to FALSE; the earlier returns leave the caller's value untouched.
    if (pbProcessAccel != nullptr)
        *pbProcessAccel = TRUE;

    // 4. An open popup takes the key.
    if (CVizoPopupMenu* pPopup = CVizoPopupMenu::GetSafeActivePopupMenu()) {
        if (pbProcessAccel != nullptr)
            *pbProcessAccel = FALSE;
        const HWND hFocus = ::GetFocus();
        // The floaty doesn't hold keys. When the focus is outside it, any key except Ctrl or Shift
        // closes it, and FALSE lets the same key go on to the focused window.
        if (pPopup->IsKindOf(RUNTIME_CLASS(CVizoRibbonFloaty))) {
            if (!FrameInputIsIn(hFocus, pPopup->GetSafeHwnd()) && nKey != VK_CONTROL && nKey != VK_SHIFT)
                pPopup->SendMessage(WM_CLOSE);
            return FALSE;
        }
        // A child control of the popup that has the focus, such as an edit box, must get the key
        // itself, so it is not redirected to the popup.
        if (hFocus != nullptr && hFocus != pPopup->GetSafeHwnd() && ::IsChild(pPopup->GetSafeHwnd(), hFocus))
            return FALSE;
        if (hFocus != nullptr && pPopup->LeavesKeysToFocus())
            return FALSE;
        pPopup->SendMessage(WM_KEYDOWN, static_cast<WPARAM>(nKey));
        return TRUE;
    }

    // 5.-6.
    if (m_pFrame->IsIconic())
        return TRUE;
    // While customizing, the steps below are skipped and the key goes on unhandled. A minimized
    // frame, tested just before, swallows it instead.
    if (CVizoToolbarState::IsCustomizing())
        return FALSE;

    // 7. An accelerator of the frame runs as such.
    BOOL bButtonFocused = FALSE;
    // A focused toolbar button has first claim on keys: it switches off the accelerator search in
    // step 7 and, at the end, clears the caller's accelerator flag.
    for (CVizoToolBar* pBar : FrameInputToolbars())
        if (FrameInputVisible(pBar) && pBar->HasFocusedButton())
            bButtonFocused = TRUE;
    const BOOL bShift = FrameInputKeyDown(VK_SHIFT);
    const BOOL bCtrl = FrameInputKeyDown(VK_CONTROL);
    const BOOL bAlt = FrameInputKeyDown(VK_MENU);
    if (!bButtonFocused && m_pFrame->m_hAccelTable != nullptr) {
        // Builds the flag byte that a matching table entry must have. Ctrl+S with nothing else
        // held gives FVIRTKEY (1) | FCONTROL (8) = 9, so an entry for Ctrl+Shift+S (13) does not
        // match.
        const BYTE fWanted = static_cast<BYTE>(FVIRTKEY | (bShift ? FSHIFT : 0) | (bCtrl ? FCONTROL : 0) |
                                               (bAlt ? FALT : 0));
        // With a null destination the call copies nothing and returns the number of entries, which
        // sizes the buffer for the second call.
        const int nCount = ::CopyAcceleratorTableW(m_pFrame->m_hAccelTable, nullptr, 0);
        if (nCount > 0) {
            std::vector<ACCEL> table(static_cast<size_t>(nCount));
            ::CopyAcceleratorTableW(m_pFrame->m_hAccelTable, table.data(), nCount);
            // Masking drops other bits such as FNOINVERT, which would otherwise spoil the
            // comparison. Entries without FVIRTKEY hold character codes and can't match. FALSE
            // leaves the key to the caller, with its accelerator flag still TRUE.
            for (const ACCEL& accel : table)
                if (accel.key == nKey && (accel.fVirt & (FVIRTKEY | FSHIFT | FCONTROL | FALT)) == fWanted)
                    return FALSE;
        }
    }

    // 8. Ctrl+F1 folds the ribbon.
    if (nKey == VK_F1 && bCtrl && !bShift && !bAlt && FrameInputVisible(m_pRibbonBar) &&
        !m_pRibbonBar->IsCaptionBar() && m_pRibbonBar->CanMinimize()) {
        m_pRibbonBar->ToggleMimimizeState();
        return TRUE;
    }

    // 9. The backstage view keeps every key.
    if (FrameInputAlive(m_pBackstageView)) {
        if (nKey == VK_ESCAPE)
            CloseBackstageView(FALSE);
        else
            m_pBackstageView->SendMessage(WM_KEYDOWN, static_cast<WPARAM>(nKey));
        return TRUE;
    }

    // 10. Mnemonics and the windows navigator.
    if (bAlt) {
        // If no mnemonic matches, the key falls through to the FALSE at the end. Ctrl+Tab is tried
        // only without Alt, because it sits in the else branch.
        if (ProcessMenuChar(static_cast<UINT>(nKey)))
            return TRUE;
    } else if (nKey == VK_TAB && bCtrl && m_bNavigatorEnabled && !m_bNavigatorSuppressed) {
        if (ShowWindowsNavigator(bShift))
            return TRUE;
    }

    // 11.
    if (bButtonFocused && pbProcessAccel != nullptr)
        *pbProcessAccel = FALSE;
    return FALSE;
}

// Offers the character to the ribbon, then the menu bar, then the frame's other toolbars. The
// order decides who wins when two of them use the same mnemonic.
BOOL CVizoFrameImpl::ProcessMenuChar(UINT nKey)
{
    if (FrameInputVisible(m_pRibbonBar) && !m_pRibbonBar->IsCaptionBar() && m_pRibbonBar->TranslateMnemonic(nKey))
        return TRUE;
    const BOOL bPreview = IsPrintPreview();
    if (!bPreview && FrameInputAlive(m_pMenuBar)) {
        if (FrameInputVisible(m_pMenuBar)) {
            // A visible menu bar that takes the character ends the search. If it declines, the
            // toolbars below still get their turn.
            if (m_pMenuBar->TranslateChar(nKey))
                return TRUE;
        } else if (m_pMenuBar->IsKeptHidden() && !m_FullScreenMgr.IsFullScreen()) {
            m_pFrame->ActivateFrame(-1);
            // The hidden bar is asked first and shown only when it knows the character, so an
            // unrelated Alt combination doesn't make it appear.
            if (m_pMenuBar->TranslateChar(nKey)) {
                m_pMenuBar->ShowControlBar(TRUE, FALSE, FALSE);
                m_pMenuBar->SetFocus();
                m_pMenuBar->SetShownTemporarily(TRUE);
            }
        }
    }
    // Print preview has no toolbars of its own kind yet: no mnemonics there.
    if (bPreview)
        return FALSE;
    for (CVizoToolBar* pBar : FrameInputToolbars()) {
        // The menu bar is in the process-wide list too and has already been asked. Bars belonging
        // to another top-level frame must not react to this frame's keys.
        if (pBar == m_pMenuBar || !FrameInputVisible(pBar) || pBar->GetTopLevelFrame() != m_pFrame)
            continue;
        if (pBar->TranslateChar(nKey))
            return TRUE;
    }
    return FALSE;
}

// Handles the release of Alt or F10: the ribbon may claim it, otherwise it toggles the focus on
// the menu bar. With neither applying, TRUE is returned only while a popup is open.
BOOL CVizoFrameImpl::ProcessSysKeyUp(WPARAM wParam, LPARAM lParam)
{
    const UINT nKey = static_cast<UINT>(wParam);
    if (FrameInputAlive(m_pRibbonBar) && !m_pRibbonBar->IsCaptionBar() &&
        m_pRibbonBar->TranslateSysKeyUp(m_pFrame, nKey))
        return TRUE;
    // Alt or F10 released after another key (Alt+Down in a combo box, say)
    // leaves the menu bar alone.
    const BOOL bMenuKey = (nKey == VK_MENU ||
                           (nKey == VK_F10 && !FrameInputKeyDown(VK_CONTROL) && !FrameInputKeyDown(VK_SHIFT))) &&
                          PlatformIsKeyReleasedAlone(nKey);
    if (bMenuKey && FrameInputAlive(m_pMenuBar)) {
        if (FrameInputAlive(m_pRibbonBar) && m_pRibbonBar->IsCaptionBar())
            m_pRibbonBar->SendMessage(WM_CANCELMODE);
        // Bit 29 of lParam is the context code, set when Alt is held during the key event. Before
        // Windows 8 a release with that bit set doesn't activate the menu bar.
        const BOOL bActivate = VIZOGetGlobalData().m_bIsWindows8 || (lParam & (1 << 29)) == 0;
        if (FrameInputVisible(m_pMenuBar)) {
            // The key works as a toggle: a menu bar that already has the focus gives it back to
            // the frame, whatever bActivate says. The release counts as handled in either case.
            if (::GetFocus() == m_pMenuBar->GetSafeHwnd())
                m_pFrame->SetFocus();
            else if (bActivate)
                m_pMenuBar->SetFocus();
            return TRUE;
        }
        // A bar kept hidden is brought up on demand and marked as shown temporarily.
        // ProcessMouseClick tests that mark to hide it again on a click elsewhere.
        if (m_pMenuBar->IsKeptHidden() && bActivate && !m_FullScreenMgr.IsFullScreen() && !IsPrintPreview()) {
            m_pMenuBar->ShowControlBar(TRUE, FALSE, FALSE);
            m_pMenuBar->SetFocus();
            m_pMenuBar->SetShownTemporarily(TRUE);
            return TRUE;
        }
    }
    return CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr;
}

BOOL CVizoFrameImpl::IsPlainF1Key(const MSG* pMsg)
{
    // Bit 30 of lParam is set when the key was already down, so the auto-repeats of a held F1 are
    // rejected and only the first press counts.
    return pMsg != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1 &&
           (pMsg->lParam & (1 << 30)) == 0 && !FrameInputKeyDown(VK_SHIFT) && !FrameInputKeyDown(VK_CONTROL) &&
           !FrameInputKeyDown(VK_MENU);
}

// ---------------------------------------------------------------- mouse

BOOL CVizoFrameImpl::ProcessMouseClick(UINT uiMsg, POINT pt, HWND hwnd)
{
    // 1. Key tips and the light box.
    if (FrameInputVisible(m_pRibbonBar)) {
        if (m_pRibbonBar->IsKeyTipMode())
            m_pRibbonBar->DeactivateKeyboardFocus(FrameInputPointInWindow(m_pRibbonBar, pt));
        // With a light box popup up, a click on a ribbon element other than a caption button asks
        // the popup to close first. If it refuses, the click is swallowed and never reaches that
        // element.
        if (GetLightBoxPopup() != nullptr && m_pRibbonBar->IsReplaceFrameCaption()) {
            CPoint ptClient(pt);
            m_pRibbonBar->ScreenToClient(&ptClient);
            CVizoBaseRibbonElement* pHit = m_pRibbonBar->HitTest(ptClient);
            if (pHit != nullptr && !pHit->IsKindOf(RUNTIME_CLASS(CVizoRibbonCaptionButton))) {
                if (!CloseLightBoxPopup(TRUE, FALSE))
                    return TRUE;
            }
        }
    }

    // 2. A click on the ribbon under the backstage view. The view may lie
    //    over part of the bar's window: a click there is the view's (closing
    //    the view from here would pull it away under its own message).
    const HWND hwndBar = FrameInputAlive(m_pRibbonBar) ? m_pRibbonBar->GetSafeHwnd() : nullptr;
    // The test on the bar's rectangle also proves the bar alive, so hwndBar is not null when
    // ::IsChild is reached.
    if (FrameInputAlive(m_pBackstageView) && FrameInputPointInWindow(m_pRibbonBar, pt) &&
        (hwnd == hwndBar || ::IsChild(hwndBar, hwnd))) {
        CPoint ptClient(pt);
        m_pRibbonBar->ScreenToClient(&ptClient);
        CVizoBaseRibbonElement* pHit = m_pRibbonBar->HitTest(ptClient);
        if (pHit != nullptr) {
            // Clicks on the main button and the backstage close button are swallowed with the view
            // left open. Caption buttons leave it open as well, but their click passes on; any
            // other element closes the view and then gets its click.
            if (pHit->IsKindOf(RUNTIME_CLASS(CVizoRibbonMainButton)) ||
                pHit->IsKindOf(RUNTIME_CLASS(CVizoRibbonBackstageCloseButton)))
                return TRUE;
            if (!pHit->IsKindOf(RUNTIME_CLASS(CVizoRibbonCaptionButton)))
                CloseBackstageView(FALSE);
        }
    }

    // 3. The menu bar shown on demand hides again; a focused one lets go.
    const BOOL bCustomizing = CVizoToolbarState::IsCustomizing();
    if (FrameInputAlive(m_pMenuBar)) {
        if (m_pMenuBar->IsKeptHidden() && m_pMenuBar->IsShownTemporarily()) {
            // A non-client left press hides the bar at once. Other clicks hide it only if they
            // land outside the bar while none of its menus is dropped down.
            if (uiMsg == WM_NCLBUTTONDOWN ||
                (!FrameInputIsIn(hwnd, m_pMenuBar->GetSafeHwnd()) && !m_pMenuBar->IsDroppedDown()))
                m_pMenuBar->HideAgain();
        }
        // Customizing is exempt, and so is a dropped-down menu, whose popup window is not the
        // bar's own and would otherwise end menu mode when clicked.
        if (::GetFocus() == m_pMenuBar->GetSafeHwnd() && hwnd != m_pMenuBar->GetSafeHwnd() && !bCustomizing &&
            !m_pMenuBar->IsDroppedDown())
            m_pMenuBar->LeaveMenuMode();
    }

    // 4. Customisation (or Alt) drags a toolbar button.
    if (uiMsg == WM_LBUTTONDOWN && (bCustomizing || FrameInputKeyDown(VK_MENU))) {
        for (CVizoToolBar* pBar : FrameInputToolbars()) {
            if (!FrameInputVisible(pBar) || !FrameInputPointInWindow(pBar, pt))
                continue;
            // The point lies over this bar, but another window received the click, for instance a
            // child control or something covering the bar. The search stops and no drag starts.
            if (pBar->GetSafeHwnd() != hwnd)
                break;
            CPoint ptClient(pt);
            pBar->ScreenToClient(&ptClient);
            pBar->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(ptClient.x, ptClient.y));
            return TRUE;
        }
    }

    // 5. An open popup closes on a click outside its chain.
    CVizoPopupMenu* pPopup = CVizoPopupMenu::GetSafeActivePopupMenu();
    if (pPopup != nullptr && !bCustomizing) {
        if (FrameInputPointInWindow(pPopup, pt))
            return FALSE;
        // The button that opened it: the click closes the popup and ends.
        if (CVizoToolbarMenuButton* pButton = pPopup->m_pParentButton) {
            // Only the first popup of a chain is treated this way. Swallowing the click matters:
            // passed on, it would reach the button again just after its popup had closed.
            if (pPopup->m_pParentPopup == nullptr && FrameInputAlive(pButton->m_pWndParent)) {
                CRect rect = pButton->m_rect;
                pButton->m_pWndParent->ClientToScreen(&rect);
                if (rect.PtInRect(pt)) {
                    pPopup->SendMessage(WM_CLOSE);
                    return TRUE;
                }
            }
        }
        // A parent popup keeps its own clicks.
        for (CVizoPopupMenu* pParent = pPopup->m_pParentPopup; pParent != nullptr; pParent = pParent->m_pParentPopup)
            if (FrameInputPointInWindow(pParent, pt))
                return FALSE;
        // The focus is read before the close, which may itself move it. If it was in a toolbar, it
        // returns to the frame so that the bar doesn't keep the keyboard.
        const HWND hFocus = ::GetFocus();
        pPopup->SendMessage(WM_CLOSE);
        for (CVizoToolBar* pBar : FrameInputToolbars())
            if (FrameInputIsIn(hFocus, pBar->GetSafeHwnd()) && FrameInputAlive(m_pFrame))
                m_pFrame->SetFocus();
        // Outside clicks pass on.
        return FALSE;
    }

    // 6. The system menu on a right click in a themed caption.
    if (uiMsg == WM_NCRBUTTONUP && FrameInputAlive(m_pFrame) && hwnd == m_pFrame->GetSafeHwnd() &&
        m_bIsThemedNonClient && (m_pFrame->GetStyle() & WS_SYSMENU) != 0) {
        // The frame itself is asked which part lies under the point, so only the caption and its
        // buttons bring up the menu; a right click on a border falls through.
        const LRESULT nHit = m_pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
        if (nHit == HTCAPTION || nHit == HTSYSMENU || nHit == HTMINBUTTON || nHit == HTMAXBUTTON ||
            nHit == HTCLOSE) {
            CMenu* pMenu = m_pFrame->GetSystemMenu(FALSE);
            if (pMenu != nullptr) {
                const BOOL bZoomed = m_pFrame->IsZoomed();
                const BOOL bIconic = m_pFrame->IsIconic();
                // A maximized frame gets Maximize greyed and Restore enabled, a normal one the
                // reverse. A minimized one has both enabled.
                pMenu->EnableMenuItem(SC_MAXIMIZE, MF_BYCOMMAND | (bZoomed ? MF_GRAYED : MF_ENABLED));
                pMenu->EnableMenuItem(SC_RESTORE, MF_BYCOMMAND | (!bZoomed && !bIconic ? MF_GRAYED : MF_ENABLED));
                // TPM_RETURNCMD makes the call return the chosen command instead of sending it,
                // hence the WM_SYSCOMMAND below. Zero means the menu was dismissed without a
                // choice.
                const UINT uiCmd = static_cast<UINT>(::TrackPopupMenu(pMenu->GetSafeHmenu(),
                                                                      TPM_RETURNCMD | TPM_LEFTBUTTON, pt.x, pt.y, 0,
                                                                      m_pFrame->GetSafeHwnd(), nullptr));
                if (uiCmd != 0)
                    m_pFrame->SendMessage(WM_SYSCOMMAND, uiCmd);
                return TRUE;
            }
        }
    }
    return FALSE;
}

// TRUE swallows the move. With a popup open, windows outside its chain see no mouse moves, so they
// don't react to the pointer behind the menu.
BOOL CVizoFrameImpl::ProcessMouseMove(POINT pt)
{
    if (CVizoToolbarState::IsCustomizing())
        return FALSE;
    CVizoPopupMenu* pPopup = CVizoPopupMenu::GetSafeActivePopupMenu();
    if (pPopup == nullptr || FrameInputPointInChain(pPopup, pt))
        return FALSE;
    if (auto* pFloaty = dynamic_cast<CVizoRibbonFloaty*>(pPopup); pFloaty != nullptr && pFloaty->LetsMouseMovesThrough())
        return FALSE;
    return TRUE;
}

BOOL CVizoFrameImpl::ProcessMouseWheel(WPARAM wParam, LPARAM lParam)
{
    // An open popup gets the wheel even when the frame is disabled, because the enabled test comes
    // after this block.
    if (CVizoPopupMenu* pPopup = CVizoPopupMenu::GetSafeActivePopupMenu()) {
        pPopup->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
        if (pPopup->IsKindOf(RUNTIME_CLASS(CVizoRibbonFloaty)) && FrameInputAlive(pPopup) &&
            !FrameInputIsIn(::GetFocus(), pPopup->GetSafeHwnd()))
            pPopup->SendMessage(WM_CLOSE);
        return TRUE;
    }
    if (!IsFrameEnabled())
        return FALSE;
    // Workspace routing goes first when switched on. Only if it declines do the backstage view and
    // then the ribbon get the wheel, and their nonzero result means handled.
    if (g_pWorkspace != nullptr && g_pWorkspace->m_bRouteMouseWheel &&
        CVizoGlobalUtils::ProcessMouseWheel(wParam, lParam))
        return TRUE;
    if (FrameInputAlive(m_pBackstageView))
        return m_pBackstageView->SendMessage(WM_MOUSEWHEEL, wParam, lParam) != 0;
    if (FrameInputVisible(m_pRibbonBar) && !m_pRibbonBar->IsCaptionBar())
        return m_pRibbonBar->SendMessage(WM_MOUSEWHEEL, wParam, lParam) != 0;
    return FALSE;
}

BOOL CVizoFrameImpl::ProcessHelpCommand()
{
    if (!FrameInputAlive(m_pRibbonBar) || m_pRibbonBar->GetPendingHelpID() == 0)
        return FALSE;
    m_pRibbonBar->HideToolTip();
    // Posting lets this call return before help opens. The identifier is shifted by 0x10000, so
    // command 0x8001 arrives as 0x18001.
    m_pFrame->PostMessage(WM_COMMANDHELP, 0, static_cast<LPARAM>(m_pRibbonBar->GetPendingHelpID()) + 0x10000);
    return TRUE;
}

void CVizoFrameImpl::CancelToolbarModes()
{
    for (CVizoToolBar* pBar : FrameInputToolbars())
        if (FrameInputVisible(pBar) && pBar->GetTopLevelFrame() == m_pFrame)
            pBar->CancelButtonModes();
    POINT pt{};
    ::GetCursorPos(&pt);
    // The window under the pointer may be a toolkit window that is not a toolbar and still tracks
    // the mouse, so it is told to cancel too. With the left button down it is left alone, so as
    // not to break off a press or drag.
    const HWND hUnder = ::WindowFromPoint(pt);
    if (hUnder == nullptr || FrameInputKeyDown(VK_LBUTTON))
        return;
    // FromHandlePermanent finds only windows that already have a lasting CWnd object and creates
    // no temporary one. Other windows yield null and get no message.
    if (dynamic_cast<CVizoWnd*>(CWnd::FromHandlePermanent(hUnder)) != nullptr)
        ::SendMessageW(hUnder, WM_CANCELMODE, 0, 0);
}

BOOL CVizoFrameImpl::IsMenuMode() const
{
    if (CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr)
        return TRUE;
    const HWND hFocus = ::GetFocus();
    // A visible menu bar settles the answer alone; the ribbon is considered only without one. For
    // the menu bar the focus must be on the bar itself, for the ribbon a focused child counts too.
    if (FrameInputVisible(m_pMenuBar))
        return hFocus == m_pMenuBar->GetSafeHwnd();
    if (FrameInputVisible(m_pRibbonBar) && !m_pRibbonBar->IsCaptionBar())
        return FrameInputIsIn(hFocus, m_pRibbonBar->GetSafeHwnd());
    return FALSE;
}

// Does nothing while customizing. The menu bar is asked to leave menu mode only when a popup is
// open, whereas a visible ribbon outside caption-bar mode drops its keyboard focus in every case.
void CVizoFrameImpl::DeactivateMenus()
{
    if (CVizoToolbarState::IsCustomizing())
        return;
    if (CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr && FrameInputAlive(m_pMenuBar))
        m_pMenuBar->LeaveMenuMode();
    if (FrameInputVisible(m_pRibbonBar) && !m_pRibbonBar->IsCaptionBar())
        m_pRibbonBar->DeactivateKeyboardFocus(FALSE);
}

void CVizoFrameImpl::SendFullScreenCommand()
{
    const UINT uiCmd = m_FullScreenMgr.GetFullScreenCommandId();
    // An identifier of -1 stands for no command, in which case nothing is sent.
    if (uiCmd != static_cast<UINT>(-1) && FrameInputAlive(m_pFrame))
        m_pFrame->SendMessage(WM_COMMAND, uiCmd);
}

// ---------------------------------------------------------------- panes

BOOL CVizoFrameImpl::CycleFocusPane(BOOL bPrevious, CWnd* pWnd)
{
    const HWND hFocus = ::GetFocus();
    if (m_pDockManager == nullptr || hFocus == nullptr)
        return FALSE;
    if (FrameInputAlive(m_pBackstageView))
        return TRUE;

    CFrameWnd* pFrame = nullptr;
    if (pWnd != nullptr)
        pFrame = pWnd->IsFrameWnd() ? static_cast<CFrameWnd*>(pWnd) : pWnd->GetParentFrame();
    CWnd* pFirst = pFrame != nullptr ? static_cast<CWnd*>(pFrame->GetActiveView()) : nullptr;
    // A view in a toolkit splitter steps through the splitter's panes
    // first: the command goes on to the view, whose splitter moves.
    if (pFirst != nullptr && FrameInputIsIn(hFocus, pFirst->GetSafeHwnd()))
        if (auto* pSplitter = DYNAMIC_DOWNCAST(CVizoSplitterWnd, CSplitterWnd::GetParentSplitter(pFirst, TRUE));
            pSplitter != nullptr && pSplitter->CanActivateNextPane(bPrevious))
            return FALSE;
    // With no active view the passed window takes the first place in the ring. It may be the frame
    // itself, which matters for the search for the current entry below.
    if (pFirst == nullptr)
        pFirst = pWnd;

    std::vector<HWND> candidates;
    if (FrameInputAlive(pFirst))
        candidates.push_back(pFirst->GetSafeHwnd());
    for (CVizoBaseControlBar* pBar : m_pDockManager->GetControlBars())
        if (FrameInputVisible(pBar) && pBar->IsDockingPaneFlag())
            candidates.push_back(pBar->GetSafeHwnd());
    if (candidates.size() < 2)
        return FALSE;

    int nCurrent = -1;
    // The loop runs to the end on purpose: the last match wins. If the first candidate is a frame
    // that contains the panes, the pane with the focus still overrides it.
    for (size_t i = 0; i < candidates.size(); ++i)
        if (FrameInputIsIn(hFocus, candidates[i]))
            nCurrent = static_cast<int>(i);
    const int nCount = static_cast<int>(candidates.size());
    int nNext = 0;
    // From outside the ring, stepping starts at the last or first entry. Inside it, adding nCount
    // keeps the remainder from going negative: with three entries, back from 0 gives (0 + 3 - 1) %
    // 3 = 2, and forward from 2 gives 0.
    if (nCurrent < 0)
        nNext = bPrevious ? nCount - 1 : 0;
    else
        nNext = bPrevious ? (nCurrent + nCount - 1) % nCount : (nCurrent + 1) % nCount;
    ::SetFocus(candidates[static_cast<size_t>(nNext)]);
    return TRUE;
}

// The navigator lives in MDI frames only; the single-document frame has
// none, and the MDI frame's own kind test answers FALSE until it exists.
BOOL CVizoFrameImpl::ShowWindowsNavigator(BOOL bBackwards)
{
    CWnd* pMDIFrame = m_pFrame;
    if (m_bIsSecondaryFrame)
        pMDIFrame = AfxGetMainWnd();
    // This kind test must stay ahead of the static_cast to CMDIFrameWnd below, which checks
    // nothing itself. FALSE lets ProcessKeyboard pass Ctrl+Tab on.
    if (!VizoFrameNeighbour::Get().IsMDIFrameWnd(pMDIFrame))
        return FALSE;
    if (FrameInputAlive(m_pMenuBar) && ::GetFocus() == m_pMenuBar->GetSafeHwnd())
        m_pFrame->SetFocus();
    m_bNavigatorBackwards = bBackwards;
    // A navigator already open is kept; only the direction just stored changes.
    if (m_hwndNavigator != nullptr && ::IsWindow(m_hwndNavigator))
        return TRUE;
    // Centred on the documents' area.
    auto* pMDI = static_cast<CMDIFrameWnd*>(pMDIFrame);
    CWnd* pCenterOn = pMDI->m_hWndMDIClient != nullptr ? CWnd::FromHandle(pMDI->m_hWndMDIClient) : pMDIFrame;
    m_hwndNavigator = CVizoWindowsNavigator::Open(this, pCenterOn);
    return TRUE;
}

CWnd* CVizoFrameImpl::GetNavigatorFrame()
{
    return m_pFrame;
}

void CVizoFrameImpl::GetNavigatorDocuments(std::vector<CVizoWindowsNavigatorObject*>& docs, HWND& hActive)
{
    hActive = nullptr;
    CWnd* pOwner = m_bIsSecondaryFrame ? AfxGetMainWnd() : m_pFrame;
    std::vector<HWND> frames;
    // Handles are gathered first and turned into frames afterwards, so the calls into frames and
    // children below don't run during the walk of the frame list.
    VIZOGetFrameList().ForEachLive([&frames](HWND hWnd, IVizoLookClient*) { frames.push_back(hWnd); });
    for (HWND hFrame : frames) {
        auto* pFrame = dynamic_cast<CVizoMDIFrameWnd*>(CWnd::FromHandlePermanent(hFrame));
        if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr || pFrame->m_hWndMDIClient == nullptr)
            continue;
        // Documents of all live MDI frames are listed, but the active one is taken only from the
        // frame that owns this navigator. It stays null if that frame has no active child.
        if (pFrame == pOwner) {
            CMDIChildWnd* pActive = pFrame->MDIGetActive();
            hActive = pActive != nullptr ? pActive->GetSafeHwnd() : nullptr;
        }
        // Topmost first; the bound guards a broken sibling chain.
        int nGuard = 0;
        for (HWND h = ::GetWindow(pFrame->m_hWndMDIClient, GW_CHILD); h != nullptr && nGuard < 100000;
             h = ::GetWindow(h, GW_HWNDNEXT), ++nGuard) {
            auto* pChild = dynamic_cast<CVizoMDIChildWnd*>(CWnd::FromHandlePermanent(h));
            if (pChild == nullptr || !::IsWindowVisible(h) || !pChild->CanShowOnWindowsList())
                continue;
            // Nothing here deletes these objects; they pass to the caller through docs.
            auto* pObject = new CVizoWindowsNavigatorObject;
            pObject->m_nKind = CVizoWindowsNavigatorObject::Document;
            pObject->m_hWnd = h;
            pChild->GetWindowsNavigatorInfo(pObject->m_strLabel, pObject->m_strDescription, pObject->m_hIcon,
                                            pObject->m_bOwnsIcon);
            docs.push_back(pObject);
        }
    }
}

BOOL CVizoFrameImpl::GetNavigatorKey(BOOL bPrevious, UINT& nKey, UINT& nModifiers)
{
    // Both commands must be set, even though only one is looked up. On every FALSE return nKey and
    // nModifiers keep their old values.
    if (m_uiNavigatorNextCmd == 0 || m_uiNavigatorPrevCmd == 0 || !FrameInputAlive(m_pFrame))
        return FALSE;
    const UINT uiCmd = bPrevious ? m_uiNavigatorPrevCmd : m_uiNavigatorNextCmd;
    ACCEL accel{};
    CString str;
    BOOL bFound = CVizoKeyboardManager::FindDefaultAccelerator(uiCmd, str, m_pFrame, TRUE, &accel);
    // The frame's accelerators come first, then those of the active child frame. GetActiveFrame
    // returns the frame itself when there is no active child, and that case is skipped.
    if (!bFound)
        if (CFrameWnd* pChild = m_pFrame->GetActiveFrame(); pChild != nullptr && pChild != m_pFrame)
            bFound = CVizoKeyboardManager::FindDefaultAccelerator(uiCmd, str, pChild, FALSE, &accel);
    if (!bFound)
        return FALSE;
    nKey = accel.key;
    // 0x1C is FSHIFT (4) | FCONTROL (8) | FALT (16). For Ctrl+F6, fVirt 9 becomes 8, as the
    // FVIRTKEY bit falls away.
    nModifiers = accel.fVirt & 0x1C;
    return TRUE;
}

void CVizoFrameImpl::OnNavigatorClosed(HWND hWndPopup)
{
    // A null handle clears the field unconditionally. Another popup's handle leaves it alone, so a
    // late notice from an older navigator can't make a newer one be forgotten.
    if (hWndPopup == nullptr || m_hwndNavigator == hWndPopup)
        m_hwndNavigator = nullptr;
}

void CVizoFrameImpl::SendMessageToViews(UINT uiMessage, WPARAM wParam, LPARAM lParam)
{
    if (!FrameInputAlive(m_pFrame))
        return;
    CView* pActive = m_pFrame->GetActiveView();
    if (pActive == nullptr)
        return;
    if (CDocument* pDoc = m_pFrame->GetActiveDocument()) {
        // Handles are collected before anything is sent, since a handler may destroy views and
        // spoil the document's list during the walk. Each handle is tested again just before its
        // turn.
        std::vector<HWND> views;
        for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;) {
            CView* pView = pDoc->GetNextView(pos);
            if (pView != pActive && FrameInputAlive(pView))
                views.push_back(pView->GetSafeHwnd());
        }
        for (HWND h : views)
            if (::IsWindow(h))
                ::SendMessageW(h, uiMessage, wParam, lParam);
    }
    // The active view gets the message last, and also when the frame has no active document.
    // Without an active view nobody gets it.
    if (FrameInputAlive(pActive))
        pActive->SendMessage(uiMessage, wParam, lParam);
}
