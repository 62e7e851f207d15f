// A toolbar's mouse and keyboard outside customisation mode: hot tracking,
// press and release (the command goes out only when the release is over
// the pressed button), check boxes, moving an open menu between menu
// buttons, mnemonics, hosted controls, focus hand-back, context help and
// the toolbar-control queries. The customisation branches of the same
// messages are in VizoToolBarCustomize.cpp.
#include "VizoToolBar.h"
#include "VizoToolbarMenuButtonsButton.h"

#include "VizoCustomizeButton.h"
#include "VizoCustomizeServices.h"
#include "VizoGlobalData.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolTipCtrl.h"
#include "VizoComboBox.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoTrackMouse.h"
#include "VizoToolbarMenuButton.h"
#include "VizoVisualManager.h"

#include "ToolbarDefs.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

// One hook serves all toolbars. A handle that is not null also marks context help as running: the
// idle prompt and the mouse-leave handling are then held back.
HHOOK CVizoToolBar::m_hookMouseHelp = nullptr;
// The bar under the mouse at the previous hook call. It is a plain pointer that may outlive its
// bar, so the hook looks it up in GetAllToolbars() before using it.
CVizoToolBar* CVizoToolBar::m_pLastHookedToolbar = nullptr;

namespace {

// Setting a timer again under the same ID replaces the running one, so only the item rested on
// last reaches OnHoverTimer.
constexpr UINT_PTR kInputHoverTimer = 20;
constexpr UINT kInputAccStateChange = 0x800A;
constexpr UINT kInputAccFocus = 0x8005;
constexpr UINT kInputIdlePrompt = 0xE001;

// Both ends belong to the range. OnInputHelpHitTest uses it to decide whether a help number is
// computed here or asked from the base class.
BOOL InputIsSystemCommand(UINT uiCmd)
{
    return uiCmd >= 0xF000 && uiCmd <= 0xF1EF;
}

// The command of a button counts as a command to send: not 0, not -1.
BOOL InputIsRealCommand(UINT uiCmd)
{
    return uiCmd != 0 && uiCmd != static_cast<UINT>(-1);
}

// A null button gives null, so callers may pass the result of GetButton without testing it first.
CVizoToolbarMenuButton* InputMenuButton(CVizoToolbarButton* pButton)
{
    return DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pButton);
}

// The animation kind resolved against the system's menu settings.
int InputResolveAnimation(int nKind)
{
    // Only 999 is looked up. Other kinds pass through, so the 0 that MoveOpenMenu and
    // TranslateChar set for the time of a call stays 0. Of the two system settings, fade wins over
    // plain animation.
    if (nKind != 999)
        return nKind;
    const CVizoGlobalData& data = VIZOGetGlobalData();
    if (data.m_bMenuFadeEffect)
        return 3;
    return data.m_bMenuAnimation ? 2 : 0;
}

// Brings back a detached frame that lost the activation to the command.
void InputActivateSavedWindow()
{
    // A command sent just before may have closed the main window, so both the pointer and the
    // window are tested.
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != nullptr && ::IsWindow(pMain->GetSafeHwnd()))
        pMain->SendMessage(VIZOMSG_DOVO_REACTIVATE_DETACHED_FRAME);
}

} // namespace

// ---- hit testing ----

int CVizoToolBar::HitTest(CPoint point)
{
    // The counter also advances over separators and hidden buttons, so the result is a position in
    // m_Buttons. With a button, a separator and a button, a point on the last gives 2 and a point
    // on the separator gives -1.
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
        auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
        // A hidden button does not stop the search even if its rectangle still holds the point; a
        // separator does stop it, with -1.
        if (pButton->m_rect.PtInRect(point) && !pButton->IsHidden())
            return pButton->IsSeparator() ? -1 : i;
    }
    return -1;
}

// ---- prompts and commands ----

void CVizoToolBar::RunButtonCommand(CVizoToolbarButton* pButton, BOOL bPost)
{
    // The ID is copied before anything runs and pButton is not touched afterwards, so a command
    // that rebuilds the bar leaves no dangling pointer in use here.
    const UINT uiCmd = pButton->m_nID;
    // A user tool with this ID takes the command: no WM_COMMAND goes out and the detached frame is
    // not reactivated.
    if (g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(uiCmd))
        return;
    CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr) {
        // A sent command has finished when this returns and may have destroyed the bar or its
        // buttons, so the caller must check both again, as OnInputLButtonUp does. A posted one
        // runs later.
        if (bPost)
            pOwner->PostMessage(WM_COMMAND, uiCmd, 0);
        else
            pOwner->SendMessage(WM_COMMAND, uiCmd, 0);
    }
    InputActivateSavedWindow();
}

// The way a mnemonic reaches a plain button. It plays the sound and counts the usage itself, and
// it posts, so TranslateChar finishes before the command runs. FALSE tells TranslateChar that the
// key did nothing.
BOOL CVizoToolBar::SendButtonCommand(CVizoToolbarButton* pButton)
{
    if (pButton == nullptr || !InputIsRealCommand(pButton->m_nID))
        return FALSE;
    PlayMenuSound(VIZO_MENU_SOUND_COMMAND);
    AddCommandUsage(pButton->m_nID);
    CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->PostMessage(WM_COMMAND, pButton->m_nID, 0);
    InputActivateSavedWindow();
    return TRUE;
}

// Passes a hosted control's event to the owner in the form of a control notification: the ID in
// the low word, the code in the high word. ID 100 with code 1 makes 0x00010064. The Enter path
// sets bAccelerator, which skips the button's own check.
BOOL CVizoToolBar::NotifyControlCommand(CVizoToolbarButton* pButton, BOOL bAccelerator, int nNotifyCode,
                                        LPARAM lParam)
{
    if (pButton == nullptr)
        return FALSE;
    // The button sees the notification first, and its FALSE keeps the event from the owner.
    if (!bAccelerator && !pButton->OnControlNotify(static_cast<UINT>(nNotifyCode)))
        return FALSE;
    CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(pButton->m_nID, nNotifyCode), lParam);
    InputActivateSavedWindow();
    return TRUE;
}

// Sorts commands by origin: the customise menu, a hosted control (lParam holds its window), then
// Escape and Enter. The control test must come before the ID tests, because a control's ID may
// equal IDOK, IDCANCEL or a customise command.
BOOL CVizoToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT uiCmd = LOWORD(wParam);
    if (IsCustomizeMode() && !m_bLocked) {
        // The lParam test keeps out control notifications whose ID happens to fall in the
        // customise range.
        if (uiCmd >= kCustomizeFirstCommand && uiCmd <= kCustomizeLastCommand && lParam == 0)
            return OnCustomizeCommand(uiCmd);
        return CVizoBaseToolBar::OnCommand(wParam, lParam);
    }
    if (lParam != 0) {
        // A notification of a hosted control (or a child of one).
        const HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
            if (pButton->GetHwnd() == hWndCtrl || pButton->IsControlWindowOrChild(hWndCtrl))
                return NotifyControlCommand(pButton, FALSE, HIWORD(wParam), lParam);
        }
        // A control that no button owns is reported as not handled; the base class is not asked.
        return FALSE;
    }
    if (uiCmd == IDCANCEL) {
        // Escape in a hosted control.
        RestoreFocus();
        return TRUE;
    }
    // Enter carries no control window, so the button is found through the focus. Its command then
    // goes out with code 0, as from an accelerator.
    if (uiCmd == IDOK) {
        const HWND hWndFocus = ::GetFocus();
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
            if (hWndFocus != nullptr && (pButton->GetHwnd() == hWndFocus || pButton->IsControlWindowOrChild(hWndFocus)))
                return NotifyControlCommand(pButton, TRUE, 0, 0);
        }
        return FALSE;
    }
    // These commands are also accepted on a locked bar or outside customisation. No lParam test is
    // needed, since control notifications have already returned.
    if (uiCmd >= kCustomizeFirstCommand && uiCmd <= kCustomizeLastCommand)
        return OnCustomizeCommand(uiCmd);
    return FALSE;
}

// ---- focus ----

void CVizoToolBar::RestoreFocus()
{
    // Forgotten first: giving the focus away re-enters through WM_KILLFOCUS.
    const HWND hWndLast = m_hwndLastFocus;
    // With the field empty, a repeated call moves no focus. PreTranslateMessage relies on this: it
    // calls Deactivate, which ends here, and then calls this again.
    m_hwndLastFocus = nullptr;
    if (hWndLast != nullptr && ::IsWindow(hWndLast))
        ::SetFocus(hWndLast);
    CVizoGlobalData& data = VIZOGetGlobalData();
    // Underlines that are on while the system setting is off were switched on only for the time
    // being, so they go away with the focus. If the system wants them shown, they stay.
    if (data.m_bUnderlineKeyboardShortcuts && !data.m_bSysUnderlineKeyboardShortcuts && !IsCustomizeMode()) {
        data.m_bUnderlineKeyboardShortcuts = FALSE;
        RedrawMnemonics();
    }
}

// Ends keyboard or hot state on the bar. Without a hot button, only the focus is handed back.
void CVizoToolBar::Deactivate()
{
    if (CVizoToolbarButton* pHot = GetButton(m_iHighlighted)) {
        (void)pHot;
        const int iHot = m_iHighlighted;
        // Both indexes are cleared before the repaint, so UpdateWindow already draws the button
        // without its highlight; iHot keeps the position to invalidate.
        m_iDropDownIndex = -1;
        m_iHighlighted = -1;
        InvalidateButton(iHot);
        if (GetSafeHwnd() != nullptr)
            UpdateWindow();
        ShowCommandPrompt(kInputIdlePrompt);
    }
    RestoreFocus();
}

void CVizoToolBar::RedrawMnemonics()
{
    // The underline flag is global, so the bars are all visited, not just the one giving up the
    // focus.
    for (CVizoToolBar* pBar : GetAllToolbars()) {
        if (pBar->GetSafeHwnd() == nullptr)
            continue;
        BOOL bRepainted = FALSE;
        int i = 0;
        for (POSITION pos = pBar->m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
            auto* pButton = static_cast<CVizoToolbarButton*>(pBar->m_Buttons.GetNext(pos));
            // Only a shown text with an ampersand can change its look, so other buttons are not
            // repainted.
            if (!pButton->IsSeparator() && pButton->m_bText && pButton->m_strText.Find(L'&') >= 0) {
                pBar->InvalidateButton(i);
                bRepainted = TRUE;
            }
        }
        if (bRepainted)
            pBar->UpdateWindow();
    }
}

// ---- menus ----

void CVizoToolBar::DropDownMenu(int iIndex)
{
    // Asking for the index already recorded turns the call into a reset. With m_iDropDownIndex at
    // 3, DropDownMenu(3) goes on as DropDownMenu(-1). Callers that do not want this compare first,
    // as SetHotButton does.
    if (iIndex == m_iDropDownIndex)
        iIndex = -1;
    m_iDropDownIndex = iIndex;

    int iOpen = -1;
    CVizoToolbarMenuButton* pOpen = GetDroppedDownMenu(&iOpen);
    if (pOpen != nullptr && pOpen->MenuOptionFalseHook())
        return;
    const BOOL bCustomize = IsCustomizeMode();
    if (pOpen == nullptr && !bCustomize) {
        // This keeps hovering from opening menus. OnInputMouseMove sets m_iHighlighted before it
        // calls here, so with no menu open the index equals the hot button and the call ends. Only
        // a different button, as on the keyboard path, gets further.
        if (GetButton(iIndex) != nullptr && GetButton(iIndex) != GetButton(m_iHighlighted) && iIndex >= 0) {
            // Keyboard entry into a bar: the index still becomes hot below.
        } else {
            return;
        }
    }

    CVizoToolbarButton* pButton = GetButton(iIndex);
    if (pButton == nullptr) {
        m_iDropDownIndex = -1;
        // Outside customisation a call without a target only clears the index, and an open menu
        // stays open. Code that wants it closed must call OnCancelMode on the button.
        if (bCustomize && !CVizoToolbarState::s_bAltCustomizeMode && pOpen != nullptr)
            pOpen->OnCancelMode();
        return;
    }

    CVizoToolbarMenuButton* pMenuButton = InputMenuButton(pButton);
    // The target is already open. It is left alone in normal use, and closed when customising.
    if (pMenuButton != nullptr && pMenuButton == pOpen) {
        if (bCustomize)
            pOpen->OnCancelMode();
    } else if (pOpen != nullptr || pMenuButton != nullptr) {
        // The member is changed because it holds the animation for menus of this bar; it is put
        // back once the click is done, so the setting itself is never lost.
        const int nSavedAnimation = m_nMenuAnimationType;
        m_nMenuAnimationType = InputResolveAnimation(m_nMenuAnimationType);
        BOOL bClosed = FALSE;
        if (pOpen != nullptr) {
            const int iSavedHot = m_iHighlighted;
            // While the old menu closes there is no hot button, so code that runs inside
            // OnCancelMode cannot act on one. The index comes back right after.
            if (!bCustomize)
                m_iHighlighted = -1;
            pOpen->OnCancelMode();
            if (!bCustomize)
                m_iHighlighted = iSavedHot;
            bClosed = TRUE;
        }
        if (pMenuButton != nullptr) {
            // A menu that replaces another appears without animation; only the first one opened
            // uses the resolved kind.
            if (bClosed)
                m_nMenuAnimationType = 0;
            pMenuButton->OnClick(this, FALSE);
        }
        m_nMenuAnimationType = nSavedAnimation;
    }

    // When customising, the selection follows the index, except during a drag. A separator clears
    // the selection.
    if (bCustomize && m_iDragIndex < 0) {
        const int iOldHot = m_iHighlighted;
        m_iSelected = pButton->IsSeparator() ? -1 : m_iDropDownIndex;
        InvalidateButton(iOldHot);
        InvalidateButton(m_iSelected);
    }
    // The member is read again instead of iIndex, so a change made while menus closed or opened is
    // respected. The old and the new hot button are repainted together.
    if (m_iDropDownIndex >= 0 && m_iDropDownIndex != m_iHighlighted) {
        const int iOldHot = m_iHighlighted;
        m_iHighlighted = m_iDropDownIndex;
        InvalidateButton(iOldHot);
        InvalidateButton(m_iHighlighted);
        if (GetSafeHwnd() != nullptr)
            UpdateWindow();
    }
}

// Moves an open menu to the next or previous usable menu button, going round at the ends. FALSE
// means that no menu was open to move.
BOOL CVizoToolBar::MoveOpenMenu(BOOL bNext)
{
    int iOpen = -1;
    CVizoToolbarMenuButton* pOpen = GetDroppedDownMenu(&iOpen);
    if (pOpen == nullptr || pOpen->MenuOptionFalseHook())
        return FALSE;
    const int nCount = GetCount();
    int iFound = -1;
    // Stopping at nCount - 1 steps visits each other button once and never comes back to the open
    // one.
    for (int n = 1; n < nCount; ++n) {
        // Adding nCount keeps the left operand positive. With 5 buttons and button 1 open, going
        // back tries 0, then (1 - 2 + 5) % 5 = 4.
        const int i = bNext ? (iOpen + n) % nCount : (iOpen - n + nCount) % nCount;
        CVizoToolbarButton* pButton = GetButton(i);
        // Plain buttons, disabled menus and buttons without a place on the bar are passed over.
        if (InputMenuButton(pButton) != nullptr && (pButton->m_nStyle & TBBS_VIZO_DISABLED) == 0 &&
            !pButton->m_rect.IsRectEmpty()) {
            iFound = i;
            break;
        }
    }
    // Still TRUE: a menu is open, so the key counts as used even though there is nowhere to go.
    if (iFound < 0)
        return TRUE;
    const int nSavedAnimation = m_nMenuAnimationType;
    m_nMenuAnimationType = 0;
    DropDownMenu(iFound);
    m_nMenuAnimationType = nSavedAnimation;
    CVizoToolbarMenuButton* pNew = InputMenuButton(GetButton(iFound));
    // OnClick may not have produced a popup window, so each step is tested before the Home key is
    // sent to it.
    if (pNew != nullptr && pNew->GetPopupMenu() != nullptr && pNew->GetPopupMenu()->GetSafeHwnd() != nullptr)
        pNew->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
    return TRUE;
}

BOOL CVizoToolBar::NextMenu()
{
    return MoveOpenMenu(TRUE);
}

BOOL CVizoToolBar::PrevMenu()
{
    return MoveOpenMenu(FALSE);
}

// TRUE does not prove that the button became hot: it is also returned when the open menu refuses
// the change, and for null, which only forgets the drop-down index and leaves the highlight.
BOOL CVizoToolBar::SetHotButton(CVizoToolbarButton* pButton)
{
    CVizoToolbarMenuButton* pOpen = GetDroppedDownMenu();
    if (pOpen != nullptr && pOpen->MenuOptionFalseHook())
        return TRUE;
    if (pButton == nullptr) {
        m_iDropDownIndex = -1;
        return TRUE;
    }
    const int iIndex = ButtonToIndex(pButton);
    if (iIndex < 0)
        return FALSE;
    // Without this test, DropDownMenu would take the repeated index as a request to reset.
    if (iIndex != m_iDropDownIndex)
        DropDownMenu(iIndex);
    return TRUE;
}

// FALSE, for a button that is no menu or whose OnClick refuses, lets TranslateChar try the
// button's command instead.
BOOL CVizoToolBar::OpenMenuByKeyboard(CVizoToolbarButton* pButton)
{
    CVizoToolbarMenuButton* pMenuButton = InputMenuButton(pButton);
    if (pMenuButton == nullptr || !pMenuButton->OnClick(this, TRUE))
        return FALSE;
    if (pMenuButton->GetPopupMenu() != nullptr && pMenuButton->GetPopupMenu()->GetSafeHwnd() != nullptr)
        pMenuButton->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
    // Done after the menu has opened, so that DropDownMenu finds this button as the open one and
    // only moves the highlight instead of clicking it again.
    SetHotButton(pMenuButton);
    return TRUE;
}

// ---- mnemonics ----

void CVizoToolBar::RebuildAccelerationKeys()
{
    // The map holds plain button pointers, so it must be rebuilt whenever buttons or their texts
    // change; otherwise TranslateChar would reach a stale button.
    m_AcellKeys.RemoveAll();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->IsSeparator() || !pButton->m_bText)
            continue;
        const WCHAR ch = VIZOGetMnemonicChar(pButton->m_strText);
        // If two buttons share a mnemonic, the later one replaces the earlier. The key must be in
        // upper case, because TranslateChar looks it up that way.
        if (ch != 0)
            m_AcellKeys.SetAt(ch, pButton);
    }
}

BOOL CVizoToolBar::TranslateChar(UINT nChar)
{
    // Keys that give no character in the layout are no mnemonics.
    const UINT nMapped = ::MapVirtualKeyW(nChar, 2 /* MAPVK_VK_TO_CHAR */);
    if (nMapped == 0)
        return FALSE;
    // The mask drops the high bit that Windows sets for dead keys and leaves just the character,
    // so "a" and "A" end up at the same map entry.
    const UINT nUpper = static_cast<UINT>(std::towupper(static_cast<wint_t>(nMapped & 0xFFFF)));
    CVizoToolbarButton* pButton = nullptr;
    if (!m_AcellKeys.Lookup(nUpper, pButton) || pButton == nullptr)
        return FALSE;
    const int nSavedAnimation = m_nMenuAnimationType;
    m_nMenuAnimationType = 0;
    // A menu button opens; any other button sends its command. The animation is off meanwhile and
    // is restored whether or not either worked.
    BOOL bDone = OpenMenuByKeyboard(pButton);
    if (!bDone)
        bDone = SendButtonCommand(pButton);
    m_nMenuAnimationType = nSavedAnimation;
    return bDone;
}

// ---- pre-translation ----

// A hosted combo box of the bar, holding hWnd, whose list is open.
static BOOL InputHostedListOpen(const CVizoToolBar& bar, HWND hWnd)
{
    // The first combo button that holds the window decides the answer. A null window ends the loop
    // at once with FALSE.
    for (int i = 0; hWnd != nullptr && i < bar.GetCount(); ++i) {
        auto* pCombo = DYNAMIC_DOWNCAST(CVizoToolbarComboBoxButton, bar.GetButton(i));
        if (pCombo == nullptr || !pCombo->IsControlWindowOrChild(hWnd))
            continue;
        const CVizoComboBox* pWnd = pCombo->GetComboBox();
        return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->GetDroppedState();
    }
    return FALSE;
}

BOOL CVizoToolBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        // Escape ends a running resize first, and nothing else happens on that key press.
        if (m_bStretchButton) {
            CancelResize();
            return TRUE;
        }
        // An open list takes its own Escape: taken here, the list stayed
        // open holding the mouse, and the next click anywhere only closed it.
        if (InputHostedListOpen(*this, pMsg->hwnd))
            return CVizoBaseToolBar::PreTranslateMessage(pMsg);
        // While a popup menu is open, Escape goes on to the base class instead of deactivating the
        // bar.
        if (g_pOpenPopupMenu == nullptr || g_pOpenPopupMenu->GetSafeHwnd() == nullptr) {
            Deactivate();
            RestoreFocus();
            return TRUE;
        }
    }
    // Child windows' messages pass through here too, hence the window test. This catches the
    // posted message; a sent one bypasses pre-translation and is handled in OnWndMsg.
    if (pMsg->message == VIZOMSG_VIZOTOOLBAR_RESETRPROMPT && pMsg->hwnd == GetSafeHwnd()) {
        OnPromptReset();
        return TRUE;
    }
    switch (pMsg->message) {
    case 0x00A1:
    case 0x00A2:
    case 0x00A4:
    case 0x00A5:
    case 0x00A7:
    case 0x00A8:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        // The tool tip only gets to see the message, which still goes on to the base class below.
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->RelayEvent(pMsg);
        break;
    default:
        break;
    }
    return CVizoBaseToolBar::PreTranslateMessage(pMsg);
}

// ---- the mouse ----

void CVizoToolBar::OnInputLButtonDown(UINT nFlags, CPoint point)
{
    // First half of a click. It records the pressed button in m_iButtonCapture and offers the
    // click to OnClick; if that declines, the mouse is captured and OnInputLButtonUp decides about
    // the command.
    const int iButton = HitTest(point);
    CWnd* pParent = GetParent();
    if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar)))
        pParent->SetFocus();
    if (iButton < 0) {
        // With no pressed button recorded, the matching release also goes to the base class, so
        // that it sees a complete press and release.
        m_iButtonCapture = -1;
        if (CanFloat() && m_hcurMove != nullptr)
            ::SetCursor(m_hcurMove);
        CVizoBaseToolBar::OnWndMsg(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y), nullptr);
        return;
    }
    CVizoToolbarButton* pButton = GetButton(iButton);
    m_iButtonCapture = iButton;
    // The state is refreshed before the test below, so that a command just disabled is not pressed
    // on old information.
    UpdateButtonCmdUI(iButton);
    // A disabled drop-down button still takes the press; other disabled buttons end it here.
    if ((pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0 && !IsDropDownToolbarButton(pButton)) {
        m_iButtonCapture = -1;
        return;
    }
    pButton->m_nStyle |= TBBS_VIZO_PRESSED;
    InvalidateButton(iButton);
    UpdateWindow();
    ShowCommandPrompt(pButton->m_nID);

    const BOOL bDroppedBefore = pButton->IsDroppedDown();
    // TRUE means the button dealt with the click itself: no capture is taken, and the release
    // sends no command.
    if (pButton->OnClick(this, FALSE)) {
        // OnClick may have changed the bar, so the position is looked up again. A negative result
        // means that the button is gone and pButton must not be used.
        const int iNow = ButtonToIndex(pButton);
        if (iNow >= 0)
            pButton->m_nStyle &= ~TBBS_VIZO_PRESSED;
        m_iButtonCapture = -1;
        m_iHighlighted = -1;
        // This only clears the recorded index: outside customisation, a menu that OnClick has just
        // opened stays open.
        DropDownMenu(-1);
        if (iNow >= 0) {
            InvalidateButton(iNow);
            UpdateWindow();
            // Accessibility clients are told only when the click opened or closed the button, not
            // on each press.
            if (pButton->IsDroppedDown() != bDroppedBefore) {
                const int nChild = GetAccessibleChild(iNow);
                VIZOGetGlobalData().NotifyWinEvent(kInputAccStateChange, GetSafeHwnd(), OBJID_CLIENT, nChild);
                VIZOGetGlobalData().NotifyWinEvent(kInputAccFocus, GetSafeHwnd(), OBJID_CLIENT, nChild);
            }
        }
        return;
    }
    // With the capture, the release arrives even when the mouse has left the bar, so the button
    // cannot stay stuck in its pressed look.
    m_pWndLastCapture = SetCapture();
}

void CVizoToolBar::OnInputLButtonUp(UINT nFlags, CPoint point)
{
    // No press was recorded. A release over a button is dropped, and one over empty space goes to
    // the base class, like its press.
    if (m_iButtonCapture < 0) {
        if (HitTest(point) >= 0)
            return;
        CVizoBaseToolBar::OnWndMsg(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y), nullptr);
        return;
    }
    // The capture ends before the command runs, so a dialog opened by the command gets the mouse
    // normally.
    if (GetCapture() == this)
        ReleaseCapture();
    const int iPressed = m_iButtonCapture;
    CVizoToolbarButton* pButton = GetButton(iPressed);
    m_iHighlighted = HitTest(point);
    if (pButton == nullptr) {
        m_iButtonCapture = -1;
        m_iHighlighted = -1;
        return;
    }
    // The new style is prepared in a local and stored only after the command has run. Until then
    // the button keeps its old style, pressed bit included.
    UINT nNewStyle = pButton->m_nStyle & ~TBBS_VIZO_PRESSED;
    UINT uiCmd = 0;
    const BOOL bOver = m_iHighlighted == iPressed;
    if (bOver) {
        // The command may have been disabled while the mouse was down. After the refresh the style
        // is read again, and a disabled button leaves uiCmd at 0, so nothing is sent.
        UpdateButtonCmdUI(iPressed);
        nNewStyle = pButton->m_nStyle & ~TBBS_VIZO_PRESSED;
        if ((nNewStyle & TBBS_VIZO_DISABLED) == 0) {
            uiCmd = pButton->m_nID;
            if ((nNewStyle & TBBS_VIZO_CHECKBOX) != 0) {
                // An undetermined box becomes checked; otherwise the check is flipped. So
                // undetermined goes to checked, and the next click to unchecked.
                if ((nNewStyle & TBBS_VIZO_INDETERMINATE) != 0)
                    nNewStyle = (nNewStyle & ~TBBS_VIZO_INDETERMINATE) | TBBS_VIZO_CHECKED;
                else
                    nNewStyle ^= TBBS_VIZO_CHECKED;
            }
        }
    }
    if (m_hookMouseHelp == nullptr)
        ShowCommandPrompt(kInputIdlePrompt);
    // The press is forgotten and the focus handed back before the command goes out, so the command
    // finds the user's earlier window focused, and messages arriving meanwhile find no pressed
    // button.
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    RestoreFocus();

    // The handle is copied because the command may destroy the bar; the steps after it first ask
    // whether this window still exists.
    const HWND hWndThis = GetSafeHwnd();
    // OnUserButtonClick comes before the ID test, so it also hears of buttons without a command.
    // Its TRUE stops the command.
    if (bOver && !OnUserButtonClick(pButton, FALSE) && InputIsRealCommand(uiCmd)) {
        InvalidateButton(iPressed);
        UpdateWindow();
        AddCommandUsage(uiCmd);
        // A button that does the work itself in OnClickUp returns TRUE, and no command is sent.
        if (!pButton->OnClickUp())
            RunButtonCommand(pButton, FALSE);
    } else if (::IsWindow(hWndThis) && GetButton(iPressed) == pButton) {
        pButton->DefaultNoOpHook();
    }

    // The command may have rebuilt the bar. The pointer is only compared until the same position
    // is known to hold the same button; only then is it used.
    if (::IsWindow(hWndThis) && GetButton(iPressed) == pButton) {
        if (IsMDIChildButtons(pButton))
            pButton->m_nStyle &= ~TBBS_VIZO_PRESSED;
        else
            SetButtonStyle(iPressed, nNewStyle);
        // Refreshing after the style is stored gives the command's own state the last word over
        // the flipped check.
        UpdateButtonCmdUI(iPressed);
        InvalidateButton(iPressed);
        UpdateWindow();
    }
    if (::IsWindow(hWndThis)) {
        // Without this reset, the call below could return at once because the point has not
        // changed, and the button under the mouse would not become hot again.
        m_ptLastMouse = CPoint(-1, -1);
        OnInputMouseMove(0, point);
    }
}

void CVizoToolBar::OnInputMouseMove(UINT nFlags, CPoint point)
{
    // Windows also sends moves when the mouse has not moved. Setting m_ptLastMouse to (-1, -1)
    // elsewhere makes the next real point count as new.
    if (point == m_ptLastMouse)
        return;
    m_ptLastMouse = point;
    const int iButton = HitTest(point);
    CVizoToolbarButton* pUnder = GetButton(iButton);

    int iOpen = -1;
    CVizoToolbarMenuButton* pOpen = GetDroppedDownMenu(&iOpen);
    // With a menu open, only another menu button may take over. Over plain buttons and empty
    // space, the hot button stays as it is.
    if (pOpen != nullptr && iButton != iOpen && InputMenuButton(pUnder) == nullptr)
        return;

    const int iOldHot = m_iHighlighted;
    m_iHighlighted = iButton;
    const BOOL bFocused = ::GetFocus() == GetSafeHwnd() && GetSafeHwnd() != nullptr;
    // If the bar has the keyboard focus, moving off the buttons must not take the hot one away
    // from the keyboard user. The old index is put back, and nothing is repainted.
    if ((m_bLeaveFocus && iButton == -1 && bFocused) || (pOpen != nullptr && pOpen->MenuOptionFalseHook())) {
        m_iHighlighted = iOldHot;
        return;
    }
    if (pUnder != nullptr &&
        (pUnder->IsSeparator() || ((pUnder->m_nStyle & TBBS_VIZO_DISABLED) != 0 && !AllowDisabledHighlight())))
        m_iHighlighted = -1;

    const BOOL bAcc = VIZOGetGlobalData().m_bEnableAccessibility;
    // A disabled menu item does not become hot but is still announced after resting on it for 500
    // ms. m_iAccHotItem keeps each small move on the same item from restarting the timer.
    if (m_bMenuMode && bAcc && m_iHighlighted == -1 && iButton >= 0 && iButton != m_iAccHotItem) {
        m_iAccHotItem = iButton;
        SetTimer(kInputHoverTimer, 500, nullptr);
    }
    // One tracking request gives one WM_MOUSELEAVE. The flag avoids asking again on each move,
    // until OnInputMouseLeave clears it.
    if (!m_bTracked) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = GetSafeHwnd();
        VIZOTrackMouse(&tme);
    }

    if (iButton != m_iLastInputButton) {
        // While a button is held down on an ordinary bar, passing over other buttons does not
        // replace its prompt. In menu mode the prompt follows the mouse.
        if (pUnder != nullptr && (m_bMenuMode || m_iButtonCapture < 0 || m_iButtonCapture == iButton))
            ShowCommandPrompt(pUnder->m_nID);
        else if ((m_iButtonCapture < 0 || (m_bMenuMode && pUnder == nullptr)) && m_hookMouseHelp == nullptr)
            ShowCommandPrompt(kInputIdlePrompt);
        m_iLastInputButton = iButton;
    }

    if (m_iHighlighted != iOldHot) {
        BOOL bInvalidated = FALSE;
        // The pressed look follows the mouse: sliding off the held button raises it, and coming
        // back presses it again. This matches the release, which sends the command only over that
        // button.
        if (m_iButtonCapture >= 0) {
            CVizoToolbarButton* pPressed = GetButton(m_iButtonCapture);
            if (pPressed != nullptr) {
                UINT nStyle = pPressed->m_nStyle & ~TBBS_VIZO_PRESSED;
                if (m_iHighlighted == m_iButtonCapture)
                    nStyle |= TBBS_VIZO_PRESSED;
                if (nStyle != pPressed->m_nStyle) {
                    SetButtonStyle(m_iButtonCapture, nStyle);
                    bInvalidated = TRUE;
                }
            }
        }
        // While a button is held, only that button is repainted on leaving or entering, as the
        // others do not react. Menu mode has no such limit.
        if (m_bMenuMode || m_iButtonCapture < 0 || iOldHot == m_iButtonCapture) {
            if (InvalidateButton(iOldHot) != nullptr)
                bInvalidated = TRUE;
        }
        if (m_bMenuMode || m_iButtonCapture < 0 || m_iHighlighted == m_iButtonCapture) {
            if (InvalidateButton(m_iHighlighted) != nullptr)
                bInvalidated = TRUE;
            if (m_bMenuMode && bAcc && iButton != m_iAccHotItem) {
                m_iAccHotItem = iButton;
                CVizoToolbarMenuButton* pMenu = InputMenuButton(pUnder);
                // An item with a submenu waits 1300 ms before it is announced, the others 500 ms.
                SetTimer(kInputHoverTimer, pMenu != nullptr && pMenu->m_hSubMenu != nullptr ? 1300 : 500, nullptr);
            }
        }
        DropDownMenu(m_iHighlighted);
        if (bInvalidated)
            UpdateWindow();
    }
    CVizoBaseToolBar::OnWndMsg(WM_MOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y), nullptr);
}

void CVizoToolBar::OnInputMouseLeave()
{
    // In context help the mouse hook tracks the bars and clears the old hot button itself, so this
    // message must not interfere.
    if (m_hookMouseHelp != nullptr)
        return;
    if (m_bMenuMode && !IsCustomizeMode() && GetDroppedDownMenu() != nullptr)
        return;
    // Reset so that coming back asks for tracking again, and re-entering at the same point is not
    // dropped as a repeat.
    m_bTracked = FALSE;
    m_ptLastMouse = CPoint(-1, -1);
    m_iLastInputButton = -1;
    HWND hWndFocus = ::GetFocus();
    BOOL bFocused = hWndFocus != nullptr && hWndFocus == GetSafeHwnd();
    // For a tabbed bar, focus on the tab window or on its parent counts as focus in the bar.
    if (!bFocused && GetParent() != nullptr && IsTabbed() != nullptr) {
        CWnd* pTab = GetParent();
        bFocused = hWndFocus == pTab->GetSafeHwnd() ||
                   (pTab->GetParent() != nullptr && hWndFocus == pTab->GetParent()->GetSafeHwnd());
    }
    if (m_iHighlighted < 0) {
        ShowCommandPrompt(kInputIdlePrompt);
        return;
    }
    // With the focus in the bar, the hot button belongs to the keyboard and stays lit after the
    // mouse has gone.
    if (bFocused || KeepHotOnMouseLeave())
        return;
    const int iOldHot = m_iHighlighted;
    CVizoToolbarButton* pOld = GetButton(iOldHot);
    m_iHighlighted = -1;
    DropDownMenu(-1);
    InvalidateButton(iOldHot);
    UpdateWindow();
    // A button whose menu is still open keeps its prompt.
    if (pOld == nullptr || !pOld->IsDroppedDown())
        ShowCommandPrompt(kInputIdlePrompt);
}

void CVizoToolBar::OnInputLButtonDblClk(UINT nFlags, CPoint point)
{
    const int iButton = HitTest(point);
    if (iButton < 0) {
        // On a floating bar, empty space acts like the title bar of its frame.
        if (IsFloating() && GetParent() != nullptr)
            GetParent()->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
        else
            CVizoBaseToolBar::OnWndMsg(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(point.x, point.y), nullptr);
        return;
    }
    CVizoToolbarButton* pButton = GetButton(iButton);
    pButton->OnDblClk(this);
    // Windows sends this message in place of the second press, so it is passed on as one;
    // otherwise every second of a series of quick clicks would be lost. OnDblClk may have
    // destroyed the window, hence the test.
    if (!IsMDIChildButtons(pButton) && ::IsWindow(GetSafeHwnd()))
        OnLButtonDownAny(nFlags, point);
}

void CVizoToolBar::OnInputCancelMode()
{
    if (m_bStretchButton)
        CancelResize();
    // The capture is released only if a button is held and this bar owns it, so another window's
    // capture is not disturbed.
    if (CVizoToolbarButton* pPressed = GetButton(m_iButtonCapture)) {
        pPressed->m_nStyle &= ~TBBS_VIZO_PRESSED;
        if (GetCapture() == this)
            ReleaseCapture();
    }
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    DropDownMenu(-1);
    // This is what closes an open menu here: outside customisation, DropDownMenu(-1) has only
    // cleared the index.
    CancelButtonModes();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CVizoToolBar::CancelButtonModes()
{
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
        static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos))->OnCancelMode();
}

// ---- context help ----

LRESULT CALLBACK CVizoToolBar::ContextHelpMouseHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // The hook only watches. Each path ends in CallNextHookEx, so no mouse message is held back.
    if (nCode != HC_ACTION || wParam != WM_MOUSEMOVE || lParam == 0)
        return ::CallNextHookEx(m_hookMouseHelp, nCode, wParam, lParam);
    const auto* pInfo = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    CVizoToolBar* pUnder = nullptr;
    for (CVizoToolBar* pBar : GetAllToolbars()) {
        if (pBar->GetSafeHwnd() == nullptr || !pBar->IsWindowVisible())
            continue;
        CRect rect;
        pBar->GetWindowRect(&rect);
        // The hook reports screen coordinates, which fit the window rectangle and are converted
        // for the bar below. If bars overlap, the first in the list is taken.
        if (rect.PtInRect(pInfo->pt)) {
            pUnder = pBar;
            break;
        }
    }
    if (pUnder != nullptr) {
        CPoint pt = pInfo->pt;
        pUnder->ScreenToClient(&pt);
        pUnder->OnInputMouseMove(0, pt);
    }
    if (m_pLastHookedToolbar != nullptr && m_pLastHookedToolbar != pUnder) {
        CVizoToolBar* pOld = m_pLastHookedToolbar;
        // The remembered bar may have been destroyed since the last call, so its pointer is only
        // compared with the list before use.
        if (std::find(GetAllToolbars().begin(), GetAllToolbars().end(), pOld) != GetAllToolbars().end()) {
            pOld->m_bTracked = FALSE;
            pOld->m_ptLastMouse = CPoint(-1, -1);
            // The highlight is removed by hand, because OnInputMouseLeave does nothing while the
            // hook is set.
            if (pOld->m_iHighlighted >= 0) {
                const int iOld = pOld->m_iHighlighted;
                pOld->m_iHighlighted = -1;
                pOld->InvalidateButton(iOld);
            }
        }
    }
    m_pLastHookedToolbar = pUnder;
    return ::CallNextHookEx(m_hookMouseHelp, nCode, wParam, lParam);
}

void CVizoToolBar::InstallContextHelpHook(BOOL bInstall)
{
    // Installing twice keeps the first hook. It covers the current thread only, which is why no
    // module handle is needed.
    if (bInstall) {
        if (m_hookMouseHelp == nullptr)
            m_hookMouseHelp = ::SetWindowsHookExW(WH_MOUSE, &CVizoToolBar::ContextHelpMouseHook, nullptr,
                                                  ::GetCurrentThreadId());
        return;
    }
    if (m_hookMouseHelp != nullptr) {
        ::UnhookWindowsHookEx(m_hookMouseHelp);
        m_hookMouseHelp = nullptr;
    }
    // Removal resets the input state of each bar that has a window, even if no hook was set, and
    // drops the remembered bar.
    m_pLastHookedToolbar = nullptr;
    for (CVizoToolBar* pBar : GetAllToolbars())
        if (pBar->GetSafeHwnd() != nullptr)
            pBar->OnInputCancelMode();
}

LRESULT CVizoToolBar::OnInputHelpHitTest(CPoint point)
{
    OnInputCancelMode();
    const int iButton = HitTest(point);
    CVizoToolbarButton* pButton = GetButton(iButton);
    if (pButton == nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
        return -1;
    }
    // The button has opened its popup, so there is no help number yet. The hook stays in place,
    // unlike after a topic has been found.
    if (pButton->OnOpenPopup(this))
        return -1;
    LRESULT nHelp = 0;
    UINT uiSysCmd = pButton->m_nID;
    // These buttons keep their system command in a separate field, so m_nID would not pass the
    // range test.
    if (IsMDIChildButtons(pButton))
        uiSysCmd = GetMDIChildButtonsCommand(pButton);
    if (InputIsSystemCommand(uiSysCmd))
        nHelp = 0x1EF00 + ((uiSysCmd - 0xF000) >> 4);
    else
        nHelp = CVizoBaseToolBar::OnHelpHitTest(0, MAKELPARAM(point.x, point.y));
    // A topic was found, so help tracking ends for all bars. Without one, the user may point
    // again.
    if (nHelp > 0)
        InstallContextHelpHook(FALSE);
    return nHelp;
}

// ---- the toolbar-control queries ----

LRESULT CVizoToolBar::OnInputControlQuery(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TB_GETBUTTON: {
        auto* pRecord = reinterpret_cast<TBBUTTON*>(lParam);
        // Only a missing record fails. An index without a button still returns TRUE, with a
        // cleared record and command 0.
        if (pRecord == nullptr)
            return FALSE;
        CVizoToolbarButton* pButton = GetButton(static_cast<int>(wParam));
        *pRecord = TBBUTTON{};
        pRecord->iBitmap = 0;
        pRecord->idCommand = pButton != nullptr ? static_cast<int>(pButton->m_nID) : 0;
        // The packed style holds the toolbar style in its lowest byte and the state in bits 16 to
        // 23. So 0x00040002 gives state 4 and style 2.
        const UINT nStyle = pButton != nullptr ? pButton->m_nStyle : 0;
        pRecord->fsState = static_cast<BYTE>((nStyle >> 16) & 0xFF);
        pRecord->fsStyle = static_cast<BYTE>(nStyle & 0xFF);
        return TRUE;
    }
    case TB_BUTTONCOUNT:
        return GetCount();
    case TB_GETITEMRECT: {
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        if (pRect != nullptr)
            GetItemRect(static_cast<int>(wParam), pRect);
        return TRUE;
    }
    case TB_GETBUTTONTEXTW: {
        // Here wParam is a command ID, while the other queries take a position. An unknown ID
        // gives -1.
        const int iIndex = CommandToIndex(static_cast<UINT>(wParam), 0);
        if (iIndex < 0)
            return -1;
        const CString strText = GetButton(iIndex)->m_strText;
        // A caller can pass no buffer to learn the length first. The length leaves out the closing
        // zero, so the buffer needs one character more.
        if (lParam != 0)
            wcscpy(reinterpret_cast<LPWSTR>(lParam), static_cast<LPCTSTR>(strText));
        return strText.GetLength();
    }
    default:
        return 0;
    }
}

// ---- cursor and control colours ----

BOOL CVizoToolBar::OnInputSetCursor()
{
    // A running resize keeps the stretch cursor even off the edge. Otherwise it shows only over
    // the edge of an unlocked bar being customised.
    if (m_bStretchButton || (IsCustomizeMode() && !m_bLocked && IsOverResizeEdge())) {
        ::SetCursor(VIZOGetGlobalData().m_hcurStretch != nullptr ? VIZOGetGlobalData().m_hcurStretch
                                                                  : ::LoadCursorW(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    // WM_SETCURSOR carries no position, so the pointer is read directly. The move cursor is not
    // offered while a menu is open.
    if (g_pOpenPopupMenu == nullptr && m_hcurMove != nullptr) {
        CRect rectGripper;
        m_Impl.GetGripperRect(rectGripper, TRUE);
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (!rectGripper.IsRectEmpty() && rectGripper.PtInRect(pt)) {
            ::SetCursor(m_hcurMove);
            return TRUE;
        }
    }
    return FALSE;
}

HBRUSH CVizoToolBar::OnInputCtlColor(CDC* pDC, CWnd* pWnd)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    // Null leaves the brush of the base class in force. The buttons are asked only if the visual
    // manager colours controls or the bar is being customised.
    if (!((pManager != nullptr && pManager->HasToolbarControlColors()) || (IsCustomizeMode() && !m_bLocked)))
        return nullptr;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->GetHwnd() != nullptr && pButton->GetHwnd() == pWnd->GetSafeHwnd())
            return pButton->PrepareControlColors(pDC, pWnd);
    }
    return nullptr;
}

// ---- the dispatcher ----

BOOL CVizoToolBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Cases that end in break hand this value to the caller at the bottom; cases that return
    // directly let the base class fill pResult itself.
    LRESULT lResult = 0;
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const BOOL bCustomizing = IsCustomizeMode() && !m_bLocked;
    switch (message) {
    case WM_LBUTTONDOWN:
        OnLButtonDownAny(static_cast<UINT>(wParam), point);
        break;
    case WM_LBUTTONUP:
        // The order is a priority: a resize in progress takes the release first, then
        // customisation, then a drag of the bar, and only then is it a button click.
        if (m_bStretchButton)
            OnResizeLButtonUp(point);
        else if (bCustomizing)
            return CVizoBaseToolBar::OnWndMsg(message, wParam, lParam, pResult);
        else if (!IsInDragMode())
            OnInputLButtonUp(static_cast<UINT>(wParam), point);
        else
            return CVizoBaseToolBar::OnWndMsg(message, wParam, lParam, pResult);
        break;
    // While customising, moves are swallowed without hot tracking.
    case WM_MOUSEMOVE:
        if (m_bStretchButton)
            OnResizeMouseMove(point);
        else if (bCustomizing)
            break;
        else if (!IsInDragMode())
            OnInputMouseMove(static_cast<UINT>(wParam), point);
        else
            return CVizoBaseToolBar::OnWndMsg(message, wParam, lParam, pResult);
        break;
    case WM_MOUSELEAVE:
        OnInputMouseLeave();
        break;
    case WM_LBUTTONDBLCLK:
        if (bCustomizing)
            OnLButtonDownAny(static_cast<UINT>(wParam), point);
        else
            OnInputLButtonDblClk(static_cast<UINT>(wParam), point);
        break;
    case WM_RBUTTONDOWN: {
        const BOOL bDone = CVizoBaseToolBar::OnWndMsg(message, wParam, lParam, &lResult);
        (void)bDone;
        CWnd* pParent = GetParent();
        if (!IsCustomizeMode() && pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar)))
            pParent->SetFocus();
        break;
    }
    case WM_CANCELMODE:
        CVizoBaseToolBar::OnWndMsg(message, wParam, lParam, &lResult);
        OnInputCancelMode();
        break;
    case WM_SETFOCUS: {
        CVizoBaseToolBar::OnWndMsg(message, wParam, lParam, &lResult);
        const HWND hWndOld = reinterpret_cast<HWND>(wParam);
        // Only a window outside the toolbars is remembered. If the focus passes from one bar to
        // another, the bar would otherwise hand it back to a toolbar instead of the user's window.
        if (m_bLeaveFocus && hWndOld != nullptr && ::IsWindow(hWndOld) && !IsToolbarWindowOrInside(hWndOld) &&
            (GetParent() == nullptr || IsTabbed() == nullptr))
            m_hwndLastFocus = hWndOld;
        break;
    }
    case WM_KILLFOCUS: {
        CVizoBaseToolBar::OnWndMsg(message, wParam, lParam, &lResult);
        // Focus going to this bar's own popup is part of using the menu. Deactivating then would
        // clear the hot button and give the focus away under the open menu.
        if (!IsCustomizeMode() && !IsPopupOfThisBar(reinterpret_cast<HWND>(wParam)))
            Deactivate();
        break;
    }
    case WM_SETCURSOR:
        if (OnInputSetCursor()) {
            lResult = TRUE;
            break;
        }
        return CVizoBaseToolBar::OnWndMsg(message, wParam, lParam, pResult);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: {
        CVizoBaseToolBar::OnWndMsg(message, wParam, lParam, &lResult);
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        CWnd* pWnd = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
        // The base class has already supplied a result, which is replaced only when a button has a
        // brush of its own.
        if (HBRUSH hbr = OnInputCtlColor(pDC, pWnd))
            lResult = reinterpret_cast<LRESULT>(hbr);
        break;
    }
    case WM_HELPHITTEST:
        lResult = OnInputHelpHitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    case TB_GETBUTTON:
    case TB_BUTTONCOUNT:
    case TB_GETITEMRECT:
    case TB_GETBUTTONTEXTW:
        lResult = OnInputControlQuery(message, wParam, lParam);
        break;
    case WM_TIMER:
        if (wParam == kInputHoverTimer) {
            // Windows timers repeat, so the timer is stopped first to make one announcement per
            // rest.
            KillTimer(kInputHoverTimer);
            OnHoverTimer();
            break;
        }
        return CVizoBaseToolBar::OnWndMsg(message, wParam, lParam, pResult);
    case WM_CONTEXTMENU:
        OnCustomizeContextMenu(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    case WM_SHOWWINDOW:
        CVizoBaseToolBar::OnWndMsg(message, wParam, lParam, &lResult);
        OnCustomizeShowWindow(static_cast<BOOL>(wParam));
        break;
    case WM_NOTIFY:
        if (OnTipsNotify(lParam, &lResult))
            break;
        return CVizoBaseToolBar::OnWndMsg(message, wParam, lParam, pResult);
    default:
        // Registered messages get their numbers at run time and cannot be case labels.
        // Registration returns 0 on failure, and the second test keeps such a number from matching
        // message 0.
        if (message == VIZOMSG_VIZOTOOLBAR_RESETRPROMPT && message != 0) {
            OnPromptReset();
            break;
        }
        if (message == VIZOMSG_DOVO_UPDATETOOLTIPS && message != 0) {
            OnTipsUpdateMessage(wParam);
            break;
        }
        if (message == VIZOMSG_DOVO_ONSETCONTROLAERO && message != 0) {
            // The bar takes the flag, then its buttons and their controls.
            CVizoBaseToolBar::OnWndMsg(message, wParam, lParam, &lResult);
            for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
                static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos))->SetOnGlass(IsOnGlass());
            break;
        }
        return CVizoBaseToolBar::OnWndMsg(message, wParam, lParam, pResult);
    }
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}

// Shared by the first press and by double clicks, so both obey the same rule: customising or
// starting an Alt drag goes to the customise code, and the rest is ordinary input.
void CVizoToolBar::OnLButtonDownAny(UINT nFlags, CPoint point)
{
    if ((IsCustomizeMode() && !m_bLocked) || StartsAltDrag(point)) {
        OnCustomizeLButtonDown(nFlags, point);
        return;
    }
    OnInputLButtonDown(nFlags, point);
}

// ---- small queries ----

BOOL CVizoToolBar::IsDropDownToolbarButton(const CVizoToolbarButton* pButton) const
{
    // Walking up the base classes makes derived drop-down buttons count too.
    const CRuntimeClass* pClass = pButton->GetRuntimeClass();
    for (; pClass != nullptr; pClass = pClass->m_pBaseClass)
        if (strcmp(pClass->m_lpszClassName, "CVizoDropDownToolbarButton") == 0)
            return TRUE;
    return FALSE;
}

BOOL CVizoToolBar::IsMDIChildButtons(const CVizoToolbarButton* pButton) const
{
    const CRuntimeClass* pClass = pButton->GetRuntimeClass();
    // Only the exact class counts here; a class derived from it is treated as an ordinary button.
    return pClass != nullptr && strcmp(pClass->m_lpszClassName, "CVizoToolbarMenuButtonsButton") == 0;
}

UINT CVizoToolBar::GetMDIChildButtonsCommand(const CVizoToolbarButton* pButton) const
{
    const auto* pMDIButton =
        DYNAMIC_DOWNCAST(CVizoToolbarMenuButtonsButton, const_cast<CVizoToolbarButton*>(pButton));
    return pMDIButton != nullptr ? pMDIButton->m_uiSystemCommand : pButton->m_nID;
}

BOOL CVizoToolBar::IsToolbarWindowOrInside(HWND hWnd) const
{
    for (HWND h = hWnd; h != nullptr; h = ::GetParent(h)) {
        // Only permanent objects are asked for, since a temporary wrapper would never be of the
        // toolbar class.
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CVizoToolBar)))
            return TRUE;
        // The walk stops at the first window that is not a child, because GetParent would return
        // the owner from there on, and an owner does not contain the window.
        if ((::GetWindowLongW(h, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return FALSE;
}

BOOL CVizoToolBar::IsPopupOfThisBar(HWND hWnd) const
{
    // Null means the focus went to no window of this thread, so WM_KILLFOCUS deactivates the bar.
    if (hWnd == nullptr)
        return FALSE;
    CVizoToolbarMenuButton* pOpen = GetDroppedDownMenu();
    return pOpen != nullptr && pOpen->GetPopupMenu() != nullptr && pOpen->GetPopupMenu()->GetSafeHwnd() == hWnd;
}

void CVizoToolBar::OnHoverTimer()
{
    // The popup menu bar answers it (announcing the rested-on item).
}
