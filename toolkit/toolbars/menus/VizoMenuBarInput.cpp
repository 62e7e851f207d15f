// The menu bar's keys, clicks and timers: moving between titles with
// wrap-around, opening a title's menu from the keyboard, the maximised
// document window's buttons, and showing every command after a double
// click or a long rest on an open menu's title.
#include "VizoMenuBar.h"

#include "VizoCmdUsageCount.h"
#include "VizoCustomizeServices.h"
#include "VizoGlobalData.h"
#include "VizoPopupMenu.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolbarMenuButtonsButton.h"
#include "VizoToolbarSystemMenuButton.h"

#include "AfxWin.h"

namespace {

constexpr UINT kMenuBarIdlePrompt = 0;

// Null counts as not a system button, so the result of GetButton can be passed in unchecked, even
// for a bar with no buttons.
BOOL MenuBarInputIsSystemButton(const CVizoToolbarButton* pButton)
{
    return pButton != nullptr && pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarSystemMenuButton));
}

} // namespace

// Creation, focus and setting changes go to the toolbar first, because the bar's own step builds
// on what the toolbar has done. Timer and double click are tried here first and reach the toolbar
// only when the bar does not take them.
LRESULT CVizoMenuBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT lResult = CVizoToolBar::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return -1;
        // Runs only once the toolbar part of the window exists. The result is the answer to
        // WM_CREATE, so -1 from here also makes the window creation fail.
        return OnCreateMenuBar(reinterpret_cast<LPCREATESTRUCT>(lParam));
    }
    case WM_TIMER:
        if (wParam == kShowAllTimerId) {
            OnShowAllTimer();
            return 0;
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (!IsCustomizeMode() && OnMenuBarDblClk(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))))
            return 0;
        break;
    case WM_SETFOCUS: {
        const LRESULT lResult = CVizoToolBar::WindowProc(message, wParam, lParam);
        OnMenuBarSetFocus();
        return lResult;
    }
    case WM_SETTINGCHANGE: {
        const LRESULT lResult = CVizoToolBar::WindowProc(message, wParam, lParam);
        MeasureMDIButtonSize();
        return lResult;
    }
    case WM_DESTROY:
        // The timer is stopped while the window handle is still valid, before the toolbar handles
        // the destruction.
        KillTimer(kShowAllTimerId);
        break;
    default:
        break;
    }
    return CVizoToolBar::WindowProc(message, wParam, lParam);
}

// Gives the keys a title to start from: PreTranslateMessage moves and opens nothing while
// m_iHighlighted is negative. A title that is already hot is kept.
void CVizoMenuBar::OnMenuBarSetFocus()
{
    ShowCommandPrompt(kMenuBarIdlePrompt);
    if (m_iHighlighted >= 0)
        return;
    // With a maximised document window its system menu button sits at index 0, so the first title
    // is at 1. If no menu item follows, nothing becomes hot.
    const int iFirst = MenuBarInputIsSystemButton(GetButton(0)) ? 1 : 0;
    if (iFirst < GetMenuItemsEnd()) {
        m_iHighlighted = iFirst;
        InvalidateButton(iFirst);
    }
}

// ---- keys ----

BOOL CVizoMenuBar::PreTranslateMessage(MSG* pMsg)
{
    const int iItemsEnd = GetMenuItemsEnd();
    // Past this test the hot index lies in 0 to iItemsEnd - 1, so iItemsEnd is at least 1 and the
    // modulo below cannot divide by zero. While a menu is open, the toolbar gets the keys.
    if (pMsg->message != WM_KEYDOWN || m_iHighlighted < 0 || m_iHighlighted >= iItemsEnd ||
        GetDroppedDownMenu() != nullptr)
        return CVizoToolBar::PreTranslateMessage(pMsg);

    UINT nChar = static_cast<UINT>(pMsg->wParam);
    if (nChar == VK_TAB)
        nChar = ::GetKeyState(VK_SHIFT) < 0 ? VK_LEFT : VK_RIGHT;
    // In a mirrored window the indexes run from right to left, so the arrows are swapped to keep
    // following the direction seen on screen.
    if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0) {
        if (nChar == VK_LEFT)
            nChar = VK_RIGHT;
        else if (nChar == VK_RIGHT)
            nChar = VK_LEFT;
    }
    CVizoToolbarButton* pHot = GetButton(m_iHighlighted);
    switch (nChar) {
    case VK_LEFT:
    case VK_RIGHT: {
        // Wraps over the menu items; the document window's buttons at the
        // end are never reached.
        const int nStep = nChar == VK_RIGHT ? 1 : -1;
        int iNew = m_iHighlighted;
        // Separators and hidden buttons are passed over. After iItemsEnd steps the index is back
        // where it began, so the loop ends on the same title when no other one qualifies.
        for (int n = 0; n < iItemsEnd; ++n) {
            // Adding iItemsEnd keeps the left operand from going negative, as % would keep the
            // sign. With 5 items, left from 0 gives (0 - 1 + 5) % 5 = 4, and right from 4 gives (4
            // + 1 + 5) % 5 = 0.
            iNew = (iNew + nStep + iItemsEnd) % iItemsEnd;
            CVizoToolbarButton* pButton = GetButton(iNew);
            if (pButton != nullptr && !pButton->IsSeparator() && !pButton->IsHidden())
                break;
        }
        const int iOld = m_iHighlighted;
        m_iHighlighted = iNew;
        InvalidateButton(iOld);
        InvalidateButton(iNew);
        if (GetSafeHwnd() != nullptr)
            UpdateWindow();
        NotifyMenuBarFocus();
        return CVizoToolBar::PreTranslateMessage(pMsg);
    }
    case VK_UP:
    case VK_DOWN:
        // The key is used up whether or not a menu opened.
        OpenMenuByKeyboard(pHot);
        return TRUE;
    case VK_RETURN:
        // A top-level item that opens no menu is run as a command instead.
        if (!OpenMenuByKeyboard(pHot))
            SendButtonCommand(pHot);
        return TRUE;
    case VK_ESCAPE:
        Deactivate();
        RestoreFocus();
        SetShowAllCommands(FALSE);
        return CVizoToolBar::PreTranslateMessage(pMsg);
    default:
        if (TranslateChar(nChar))
            return TRUE;
        return CVizoToolBar::PreTranslateMessage(pMsg);
    }
}

// ---- menus ----

void CVizoMenuBar::DropDownMenu(int iIndex)
{
    CVizoToolBar::DropDownMenu(iIndex);
    const BOOL bDropped = GetDroppedDownMenu() != nullptr;
    if (GetSafeHwnd() != nullptr) {
        // Stopping the timer first gives each newly opened title the full 5000 ms, and leaves no
        // timer running once the menu has closed.
        KillTimer(kShowAllTimerId);
        if (bDropped)
            SetTimer(kShowAllTimerId, kShowAllTimerDelay, nullptr);
    }
    if (!bDropped)
        SetShowAllCommands(FALSE);
    if (VIZOGetGlobalData().m_bEnableAccessibility)
        NotifyMenuBarFocus();
}

void CVizoMenuBar::OnShowAllTimer()
{
    // A window timer repeats until it is killed, so this makes it fire once per opening. If a test
    // below fails, it is not tried again until DropDownMenu sets the timer anew.
    KillTimer(kShowAllTimerId);
    CVizoToolbarMenuButton* pOpen = GetDroppedDownMenu();
    CVizoPopupMenu* pPopup = pOpen != nullptr ? pOpen->GetPopupMenu() : nullptr;
    if (pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr || pPopup->IsShowAllCommands())
        return;
    CPoint point;
    ::GetCursorPos(&point);
    // The cursor position is in screen coordinates, while the button's rectangle is compared in
    // the bar's client coordinates.
    ScreenToClient(&point);
    if (!pOpen->GetRect().PtInRect(point))
        return;
    SetShowAllCommands(TRUE);
    pPopup->ShowAllCommands();
}

// TRUE uses up the double click. FALSE lets WindowProc hand it to the toolbar as usual.
BOOL CVizoMenuBar::OnMenuBarDblClk(CPoint point)
{
    const int iIndex = HitTest(point);
    CVizoToolbarButton* pButton = GetButton(iIndex);
    auto* pMenuButton = pButton != nullptr ? DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pButton) : nullptr;
    if (pMenuButton == nullptr)
        return FALSE;
    // The document window's icon closes the window; the bar does not press
    // it again.
    if (MenuBarInputIsSystemButton(pMenuButton)) {
        pMenuButton->OnDblClk(this);
        return TRUE;
    }
    // Nothing to expand: every command is shown already, menus are not personalised, or the usage
    // counts have not reached their minimum.
    if (IsShowAllCommands() || !IsRecentlyUsedMenus() || !CCmdUsageCount::Instance().HasMinimumUses())
        return FALSE;
    // Set before the click below, so the flag already holds when the menu opens.
    SetShowAllCommands(TRUE);
    pMenuButton->OnCancelMode();
    if ((pMenuButton->m_nStyle & TBBS_VIZO_DISABLED) == 0 && ButtonToIndex(pMenuButton) == iIndex)
        pMenuButton->OnClick(this, FALSE);
    // The click can run code that changes the bar, so the button is used again only if it still
    // stands at the same index.
    if (ButtonToIndex(pMenuButton) == iIndex) {
        m_iDropDownIndex = pMenuButton->IsDroppedDown() ? iIndex : -1;
        m_iHighlighted = iIndex;
        InvalidateButton(iIndex);
        UpdateWindow();
    }
    return TRUE;
}

BOOL CVizoMenuBar::OnUserButtonClick(CVizoToolbarButton* pButton, BOOL /*bDelay*/)
{
    auto* pMDIButton = pButton != nullptr ? DYNAMIC_DOWNCAST(CVizoToolbarMenuButtonsButton, pButton) : nullptr;
    if (pMDIButton == nullptr)
        return FALSE;
    const UINT uiCmd = pMDIButton->m_uiSystemCommand;
    // Any other system command does nothing here, yet the click still counts as handled.
    if (uiCmd == SC_MINIMIZE || uiCmd == SC_RESTORE || uiCmd == SC_CLOSE) {
        // Posted: the command takes these buttons off the bar.
        if (CWnd* pChild = GetActiveMDIChild())
            pChild->PostMessage(WM_SYSCOMMAND, uiCmd, 0);
        else
            ::MessageBeep(static_cast<UINT>(-1));
    }
    return TRUE;
}

INT_PTR CVizoMenuBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // HitTest is not a const method, hence the cast.
    const int iIndex = const_cast<CVizoMenuBar*>(this)->HitTest(point);
    CVizoToolbarButton* pButton = GetButton(iIndex);
    if (pButton != nullptr && pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton)))
        return -1;
    return CVizoToolBar::OnToolHitTest(point, pTI);
}

void CVizoMenuBar::NotifyMenuBarFocus()
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    // PreTranslateMessage calls this without checking the accessibility setting, so the test is
    // needed here too.
    if (!data.m_bEnableAccessibility || GetSafeHwnd() == nullptr || m_iHighlighted < 0)
        return;
    data.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, GetAccessibleChild(m_iHighlighted));
}
