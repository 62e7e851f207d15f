// The ribbon button's input (mouse, keys, accessibility), its popup of
// sub-items, the sub-items themselves (from menus, window and theme lists)
// and its copies.
#include "VizoRibbonButton.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoGridCtrl.h"
#include "VizoGridRow.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCheckBox.h"
#include "VizoRibbonElementLinks.h"
#include "VizoRibbonRadioButton.h"
#include "VizoRibbonSeparator.h"

namespace {

// Both 0 and -1 mean that there is no command. CreateMenuItem stores -1 in a button made from a
// sub-menu, so testing for 0 alone would let such a button pass as having a command.
BOOL InputNoCommand(UINT nID)
{
    return nID == 0 || nID == static_cast<UINT>(-1);
}

// A CWnd object can outlive its window or exist before it, so the handle is tested as well as the
// pointer.
BOOL InputIsLive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr;
}

// A window that is not live counts as left-to-right, which lets callers skip their own check.
BOOL InputIsRTL(CWnd* pWnd)
{
    return InputIsLive(pWnd) && (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

} // namespace

// ---------------------------------------------------------------- mouse

void CVizoRibbonButton::OnLButtonDown(CPoint point)
{
    CVizoBaseRibbonElement::OnLButtonDown(point);
    // An item on a menu panel does not open its popup from a press here; its release is handled by
    // OnLButtonUp.
    if (!HasMenu() || GetParentMenuPanelFlag())
        return;
    // An empty m_rectMenu means the button is not split and a press anywhere opens the popup. With
    // a split, a press on the command part stops here and waits for the release.
    if (!m_rectMenu.IsRectEmpty() && !m_rectMenu.PtInRect(point))
        return;
    // A disabled split button never opens; a disabled menu-only button does.
    if (IsDisabled() && ((m_bIsDefaultCommand && !InputNoCommand(m_nID)) || !m_rectCommand.IsRectEmpty()))
        return;
    OnShowPopupMenu();
}

void CVizoRibbonButton::OnLButtonUp(CPoint point)
{
    if (IsDisabled() || !IsHighlighted())
        return;
    const BOOL bMenuItem = GetParentMenuPanelFlag();
    // A release normally counts only after a press on the same element. Menu items outside
    // application menu mode are exempt, so the user can press elsewhere, drag onto the item and
    // let go.
    if (!IsPressed() && !(bMenuItem && !m_bApplicationMenuMode))
        return;
    // While the popup is open a release does nothing, except over the command part of a split menu
    // item, whose command still goes out.
    if (IsDroppedDown()) {
        if (bMenuItem && !m_rectCommand.IsRectEmpty() && m_rectCommand.PtInRect(point))
            OnClick(point);
        return;
    }
    // With no command part the whole face clicks. With one, a release over the menu part is
    // ignored because the press has already dealt with it.
    if (m_rectCommand.IsRectEmpty() || m_rectCommand.PtInRect(point))
        OnClick(point);
}

// A double click acts as one more click under the same hit test as OnLButtonUp, but without asking
// for a pressed state. An open popup blocks it.
void CVizoRibbonButton::OnLButtonDblClk(CPoint point)
{
    if (IsDisabled() || !IsHighlighted() || IsDroppedDown())
        return;
    if (m_rectCommand.IsRectEmpty() || m_rectCommand.PtInRect(point))
        OnClick(point);
}

void CVizoRibbonButton::OnMouseMove(CPoint point)
{
    CVizoBaseRibbonElement::OnMouseMove(point);
    // The two part flags matter only with a pin, or with both a menu and a command. A menu-only
    // button with id 0 or -1 leaves here and is not redrawn for its parts.
    if (!HasPin() && !(HasMenu() && !InputNoCommand(m_nID)))
        return;
    const BOOL bMenuHot = m_rectMenu.PtInRect(point);
    const BOOL bCommandHot = m_rectCommand.PtInRect(point);
    // Redraw and notify only when the mouse crosses from one part to another, not on each move. An
    // empty rectangle contains no point, so an unsplit button keeps both flags FALSE.
    if (bMenuHot == m_bMenuPartHighlighted && bCommandHot == m_bCommandPartHighlighted)
        return;
    m_bMenuPartHighlighted = bMenuHot;
    m_bCommandPartHighlighted = bCommandHot;
    Redraw();
    if (m_pParentMenu != nullptr)
        VIZORibbonMenuBarHighlightChanged(m_pParentMenu, this);
}

void CVizoRibbonButton::OnClick(CPoint point)
{
    // A menu item that has a popup and no command part has nothing to send, so the click ends
    // here.
    if (GetParentMenuPanelFlag() && HasMenu() && m_rectCommand.IsRectEmpty())
        return;
    // On a menu the click is handed to the menu bar instead of being sent from here; elsewhere the
    // command goes out directly.
    if (m_pParentMenu != nullptr) {
        VIZORibbonMenuBarClickElement(m_pParentMenu, this, point);
        return;
    }
    NotifyCommand(FALSE);
}

// ---------------------------------------------------------------- keys and accessibility

BOOL CVizoRibbonButton::OnKey(BOOL bIsMenuKey)
{
    if (IsDisabled())
        return FALSE;
    // An empty rectangle means the button has no place on screen to open a popup from or to click,
    // so the base handles the key.
    if (m_rect.IsRectEmpty())
        return CVizoBaseRibbonElement::OnKey(bIsMenuKey);
    CVizoRibbonPanel* pPanel = GetParentPanel();
    // In application menu mode a button with sub-items is selected on its panel, and the popup
    // code below is not reached.
    if (m_bApplicationMenuMode && HasSubItems() && pPanel != nullptr) {
        VIZORibbonPanelSelectElement(pPanel, this);
        return TRUE;
    }
    // The key opens the popup if it is the menu key, or if the button has no separate menu keys. A
    // split button with its own menu keys therefore runs its command on the ordinary key.
    if (HasMenu() && (bIsMenuKey || m_strMenuKeys.IsEmpty())) {
        if (IsDroppedDown())
            return TRUE;
        if (CVizoRibbonBar* pBar = GetParentRibbonBar())
            pBar->HideKeyTips();
        if (pPanel != nullptr)
            VIZORibbonPanelSetFocused(pPanel, this);
        OnShowPopupMenu();
        // OnShowPopupMenu can return without opening anything, so the popup and its window are
        // tested before the Home key press is sent to it.
        if (m_pPopupMenu != nullptr && m_pPopupMenu->GetSafeHwnd() != nullptr)
            m_pPopupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
        // The result differs by path: FALSE after trying to open the popup, TRUE when it was
        // already open or when a command was clicked.
        return FALSE;
    }
    // The frame takes the focus before the click, so the command does not run with the focus still
    // in the ribbon.
    if (CVizoRibbonBar* pBar = GetParentRibbonBar(); InputIsLive(pBar))
        if (CWnd* pFrame = pBar->GetParentFrame())
            pFrame->SetFocus();
    // No mouse is involved, so the top-left corner stands in for the click point. OnClick merely
    // passes the point on to a parent menu.
    OnClick(m_rect.TopLeft());
    return TRUE;
}

void CVizoRibbonButton::OnAccDefaultAction()
{
    // The command has priority; the popup is opened only when NotifyCommand reports FALSE and
    // there is a menu.
    if (!NotifyCommand(TRUE) && HasMenu())
        OnShowPopupMenu();
}

BOOL CVizoRibbonButton::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    if (!CVizoBaseRibbonElement::FillAccData(pHostWnd, data))
        return FALSE;
    if (!HasMenu())
        return TRUE;
    // The role is set for each button with a menu. The state and default action below are left as
    // the base filled them while the command area is highlighted, because then the action is the
    // command and not the popup.
    data.m_nAccRole = ROLE_SYSTEM_BUTTONDROPDOWN;
    if (!IsCommandAreaHighlighted()) {
        data.m_nAccState |= STATE_SYSTEM_HASPOPUP;
        data.m_strAccDefAction = L"Open";
        if (IsDroppedDown()) {
            data.m_nAccState |= STATE_SYSTEM_PRESSED;
            data.m_strAccDefAction = L"Close";
        }
    }
    return TRUE;
}

// ---------------------------------------------------------------- the popup

void CVizoRibbonButton::OnShowPopupMenu()
{
    CWnd* pHost = GetAccHostWnd();
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (!InputIsLive(pHost) || !InputIsLive(pBar))
        return;
    // The base runs only once the host and the bar are known to have windows; the returns further
    // down happen after it.
    CVizoBaseRibbonElement::OnShowPopupMenu();

    const BOOL bRTL = InputIsRTL(pBar);
    CWnd* pOwner = VIZORibbonBarPopupOwner(pBar);
    if (!InputIsLive(pOwner))
        return;
    if (m_arSubItems.GetSize() == 0)
        return;
    // The window list is rebuilt at each opening so that titles and the active mark are current.
    // This branch skips the hidden test, which serves the fixed sub-items: if all of them are
    // hidden there is nothing to show.
    if (m_bIsWindowsMenu)
        FillWindowList();
    else if (m_bIsThemesMenu)
        FillThemesList();
    else {
        BOOL bAllHidden = TRUE;
        for (INT_PTR i = 0; i < m_arSubItems.GetSize() && bAllHidden; ++i)
            bAllHidden = m_arSubItems[i]->IsHidden();
        if (bAllHidden)
            return;
    }
    // Tested a second time because rebuilding the window list can remove sub-items.
    if (m_arSubItems.GetSize() == 0)
        return;

    // CanShowPopupAsMenu gives the first answer; a copy whose original sits on a main panel loses
    // the menu look, and so does a popup placed over the recent-files area below.
    BOOL bMenuLook = CanShowPopupAsMenu();
    if (m_pOriginal != nullptr && VIZORibbonIsMainPanel(m_pOriginal->GetParentPanel()))
        bMenuLook = FALSE;

    // The popup hangs from the lower edge. With the host's client area at screen (100, 200) and
    // m_rect (10, 5, 60, 27), rectScreen is (110, 205, 160, 227), so pt is (110, 227), or (160,
    // 227) when right-aligned or in a right-to-left layout.
    CRect rectScreen = m_rect;
    pHost->ClientToScreen(rectScreen);
    CPoint pt(rectScreen.left, rectScreen.bottom);
    if (m_bIsAlwaysRightAlignMenu || bRTL)
        pt.x = rectScreen.right;
    // Passed to the popup as a separate flag, and set just for right-aligned buttons filled
    // through SetMenu in a left-to-right layout.
    const BOOL bRightAlignPlace = m_bCreatedFromMenu && m_bIsAlwaysRightAlignMenu && !bRTL;
    // A menu item opens its popup beside itself, level with its top, and this replaces the point
    // chosen above. With the same numbers that is (160, 205), or (110, 205) right-to-left.
    if (GetParentMenuPanelFlag())
        pt = bRTL ? CPoint(rectScreen.left, rectScreen.top) : CPoint(rectScreen.right, rectScreen.top);

    // A zero size states no preference. If the panel has a recent-files area, the popup takes that
    // area's corner and size, overriding both earlier placements.
    CSize sizePreferred(0, 0);
    if (CVizoRibbonPanel* pPanel = GetParentPanel()) {
        CRect rectRecent = VIZORibbonPanelRecentFilesRect(pPanel);
        if (!rectRecent.IsRectEmpty()) {
            pHost->ClientToScreen(rectRecent);
            pt = bRTL ? CPoint(rectRecent.right, rectRecent.top) : rectRecent.TopLeft();
            sizePreferred = rectRecent.Size();
            bMenuLook = FALSE;
        }
    }

    CVizoPopupMenu* pPopup =
        VIZORibbonCreateSubItemsPopup(pBar, this, m_arSubItems, bMenuLook, sizePreferred, bRightAlignPlace);
    if (pPopup == nullptr)
        return;
    // The link to this element is in place before the window is created, so a failed Create has to
    // undo it before the popup is deleted.
    pPopup->SetParentRibbonElement(this);
    if (!pPopup->Create(pOwner, pt.x, pt.y, nullptr, FALSE, TRUE)) {
        // Never shown: the element forgets it and nobody else owns it.
        pPopup->m_pParentRibbonElement = nullptr;
        SetDroppedDown(nullptr);
        delete pPopup;
        return;
    }
    // Recorded as dropped down only after the window exists; OnKey and the mouse handlers rely on
    // this state.
    SetDroppedDown(pPopup);
}

void CVizoRibbonButton::ClosePopupMenu()
{
    // Sub-items close their popups first, so nested popups go before the one that holds them.
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->ClosePopupMenu();
    CVizoBaseRibbonElement::ClosePopupMenu();
}

// ---------------------------------------------------------------- sub-items

void CVizoRibbonButton::AddSubItem(CVizoBaseRibbonElement* pSubItem, int nIndex)
{
    // The button takes ownership: RemoveAllSubItems deletes what is added here, so pSubItem must
    // be on the heap and belong to no other list. A null item is ignored.
    if (pSubItem == nullptr)
        return;
    // With a category the item is attached through it; a button without one can only hand on its
    // ribbon bar.
    if (m_pParent != nullptr)
        pSubItem->SetParentCategory(m_pParent);
    else
        pSubItem->SetParentRibbonBar(m_pRibbonBar);
    // An item without a large mode is shown as a menu item. This is asked after the parent is set,
    // because images may come from the category's lists. SetParentCategory repeats it when the
    // category changes.
    pSubItem->m_bMenuMode = !pSubItem->HasLargeMode();
    pSubItem->SetPadding(m_szPadding);
    // An index outside the list appends. With three sub-items, -1, 3 and 7 all append, while 1
    // inserts before the second.
    if (nIndex < 0 || nIndex >= m_arSubItems.GetSize())
        m_arSubItems.Add(pSubItem);
    else
        m_arSubItems.InsertAt(nIndex, pSubItem);
    if (m_bApplicationMenuMode)
        pSubItem->SetApplicationMenuMode();
    // Called last, so the item is already in the list and knows its parent, padding and mode.
    pSubItem->OnAddedAsSubItem(this);
}

void CVizoRibbonButton::RemoveAllSubItems()
{
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        delete m_arSubItems[i];
    m_arSubItems.RemoveAll();
    // The count describes entries at the tail of the list. If it survived the removal, the next
    // FillWindowList would delete that many unrelated items.
    m_nWindowsMenuItems = 0;
}

void CVizoRibbonButton::SetKeepMenuOpen(BOOL bKeep, BOOL bRecursive)
{
    m_bKeepMenuOpen = bKeep;
    if (!bRecursive)
        return;
    // The setting travels down through sub-items that are ribbon buttons; other element types are
    // passed over.
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        if (auto* pButton = DYNAMIC_DOWNCAST(CVizoRibbonButton, m_arSubItems[i]))
            pButton->SetKeepMenuOpen(bKeep, TRUE);
}

// Searches depth first and replaces the first match only. On TRUE the list owns pElem and the old
// item is gone; on FALSE pElem still belongs to the caller.
BOOL CVizoRibbonButton::ReplaceSubItemByID(UINT uiCmdID, CVizoBaseRibbonElement* pElem, BOOL bCopyContent)
{
    if (pElem == nullptr)
        return FALSE;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i) {
        CVizoBaseRibbonElement* pSub = m_arSubItems[i];
        if (pSub->GetID() == uiCmdID) {
            // The old item is the source of the copy or merge, so this must come before its
            // deletion. The slot is then overwritten first, so the array does not hold a deleted
            // pointer.
            if (bCopyContent)
                pElem->CopyFrom(*pSub);
            else
                pElem->MergeFrom(*pSub);
            m_arSubItems[i] = pElem;
            delete pSub;
            return TRUE;
        }
        if (pSub->ReplaceSubItemByID(uiCmdID, pElem, bCopyContent))
            return TRUE;
    }
    return FALSE;
}

void CVizoRibbonButton::SetMenu(UINT uiMenuResID, BOOL bIsDefaultCommand, BOOL bRightAlign)
{
    HMENU hMenu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(uiMenuResID));
    // A failed load still goes through the other overload with a null handle, which resets the
    // flags and adds no items.
    if (hMenu == nullptr) {
        SetMenu(static_cast<HMENU>(nullptr), bIsDefaultCommand, bRightAlign);
        return;
    }
    // The loaded menu is needed only during this call, since CreateMenuItem copies ids and texts
    // into new elements.
    SetMenu(hMenu, bIsDefaultCommand, bRightAlign);
    ::DestroyMenu(hMenu);
}

void CVizoRibbonButton::SetMenu(HMENU hMenu, BOOL bIsDefaultCommand, BOOL bRightAlign)
{
    m_bIsWindowsMenu = FALSE;
    m_nWindowsMenuItems = 0;
    m_bIsThemesMenu = FALSE;
    if (hMenu != nullptr) {
        const int nCount = ::GetMenuItemCount(hMenu);
        for (int i = 0; i < nCount; ++i) {
            CVizoBaseRibbonElement* pItem = CreateMenuItem(hMenu, i);
            if (pItem == nullptr)
                continue;
            const UINT nID = pItem->GetID();
            // One item with an id from 0xE130 to 0xE13F is enough to make this a windows menu,
            // whose list FillWindowList rebuilds at each opening. For example 0xE132 sets the flag
            // and 0xE140 does not.
            if (nID >= 0xE130 && nID <= 0xE13F)
                m_bIsWindowsMenu = TRUE;
            AddSubItem(pItem);
        }
    }
    // A separate command part needs three things: the caller asks for it, the button has a command
    // id of its own, and a menu was given. Otherwise the split rectangles are emptied, and the
    // mouse code then treats the whole face as one part.
    m_bIsDefaultCommand = bIsDefaultCommand && !InputNoCommand(m_nID) && hMenu != nullptr;
    if (!m_bIsDefaultCommand) {
        m_rectMenu.SetRectEmpty();
        m_rectCommand.SetRectEmpty();
    }
    m_bIsAlwaysRightAlignMenu = bRightAlign;
    m_sizeTextRight = m_sizeTextBottom = CSize(0, 0);
    // This flag keeps AddToListBox and AddToGrid from descending into the sub-items, and takes
    // part in the right-aligned placement of the popup.
    m_bCreatedFromMenu = TRUE;
}

CVizoBaseRibbonElement* CVizoRibbonButton::CreateMenuItem(HMENU hMenu, int nIndex)
{
    // Windows returns 0 here for a separator and -1 for an item that opens a sub-menu; the code
    // below branches on these two values.
    const UINT nID = ::GetMenuItemID(hMenu, nIndex);
    if (nID == 0) {
        auto* pSeparator = new CVizoRibbonSeparator(TRUE);
        pSeparator->m_bMenuMode = TRUE;
        return pSeparator;
    }
    CString strText;
    // The zeroed buffer gives an empty text if the call fails, and a longer text is cut to fit.
    wchar_t szText[512] = {};
    ::GetMenuStringW(hMenu, nIndex, szText, 511, MF_BYPOSITION);
    strText = szText;
    // By Windows convention the shortcut follows a tab, so "Save\tCtrl+S" becomes "Save".
    const int nTab = strText.Find(L'\t');
    if (nTab >= 0)
        strText = strText.Left(nTab);
    auto* pButton = new CVizoRibbonButton(nID == static_cast<UINT>(-1) ? 0 : nID, strText);
    // The constructor was given 0 for a sub-menu item; the id is put back to -1 afterwards, so
    // GetID tells it apart from an item with id 0.
    if (nID == static_cast<UINT>(-1))
        pButton->m_nID = static_cast<UINT>(-1);
    pButton->m_bMenuMode = TRUE;
    pButton->m_pRibbonBar = m_pRibbonBar;
    // Inherited at creation, so a SetKeepMenuOpen made before SetMenu also reaches the new items,
    // and through the recursion their sub-menus.
    pButton->m_bKeepMenuOpen = m_bKeepMenuOpen;
    // The sub-menu handle belongs to hMenu and is not destroyed here. The nested button has no
    // default command, so it just opens its popup.
    if (nID == static_cast<UINT>(-1))
        if (HMENU hSub = ::GetSubMenu(hMenu, nIndex))
            pButton->SetMenu(hSub, FALSE, FALSE);
    return pButton;
}

void CVizoRibbonButton::FillWindowList()
{
    // Removes the entries of the previous opening from the tail. After three windows the count is
    // 4, the separator included: three passes delete the entries and the fourth meets the
    // separator and stops. After nine windows the count is 9 and nine passes delete exactly the
    // nine entries.
    for (int i = 0; i < m_nWindowsMenuItems && m_arSubItems.GetSize() > 0; ++i) {
        const INT_PTR nLast = m_arSubItems.GetSize() - 1;
        // The separator before the entries stays for the next opening.
        if (i == m_nWindowsMenuItems - 1 && m_arSubItems[nLast]->IsSeparator())
            break;
        delete m_arSubItems[nLast];
        m_arSubItems.RemoveAt(nLast);
    }
    m_nWindowsMenuItems = 0;
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (!InputIsLive(pBar))
        return;
    auto* pFrame = DYNAMIC_DOWNCAST(CVizoMDIFrameWnd, pBar->GetParentFrame());
    if (pFrame == nullptr || pFrame->m_hWndMDIClient == nullptr)
        return;
    // The active window is asked for only when no MDI frame is remembered. Otherwise hwndActive
    // stays null and no entry is marked.
    HWND hwndActive = nullptr;
    if (GetRememberedMDIFrame() == nullptr) {
        HWND hwndMaybe = reinterpret_cast<HWND>(::SendMessage(pFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
        hwndActive = hwndMaybe;
    }
    // GetWindow walks the MDI children in Z order from the top, so entry 1 is the topmost child
    // and the numbers can change between openings.
    for (HWND hwnd = ::GetWindow(pFrame->m_hWndMDIClient, GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        // Windows without a permanent object, or of another class, give null and are skipped
        // without using up a number.
        auto* pChild = DYNAMIC_DOWNCAST(CVizoMDIChildWnd, CWnd::FromHandlePermanent(hwnd));
        if (pChild == nullptr)
            continue;
        // The separator waits for the first real child, so a frame without children gets none. One
        // that already ends the list is reused. Setting the count to 1 also gives the first entry
        // its number.
        if (m_nWindowsMenuItems == 0) {
            if (m_arSubItems.GetSize() == 0 || !m_arSubItems[m_arSubItems.GetSize() - 1]->IsSeparator()) {
                auto* pSeparator = new CVizoRibbonSeparator(TRUE);
                pSeparator->m_bMenuMode = TRUE;
                AddSubItem(pSeparator);
            }
            m_nWindowsMenuItems = 1;
        }
        CString strTitle;
        pChild->GetWindowText(strTitle);
        CString strText;
        // The ampersand makes the digit the access key: a first window titled Report becomes "&1
        // Report".
        strText.Format(L"&%d %s", m_nWindowsMenuItems, strTitle.GetString());
        // All entries share the id 0xFF00, so the window handle in m_dwData is what tells them
        // apart.
        auto* pItem = new CVizoRibbonButton(0xFF00, strText);
        pItem->m_dwData = reinterpret_cast<DWORD_PTR>(hwnd);
        pItem->m_bMenuMode = TRUE;
        pItem->m_nCheckState = hwnd == hwndActive ? 1 : 0;
        // The entry is deleted at the next opening. CreateQuickAccessCopy reads this flag and
        // gives a copy no original, so it does not point to a deleted element.
        pItem->m_bIsTemporary = TRUE;
        AddSubItem(pItem);
        pItem->SetParentRibbonBar(m_pRibbonBar);
        // Stops at nine so that the access key stays a single digit. Leaving before the increment
        // keeps the count at 9, which the removal loop above counts on.
        if (m_nWindowsMenuItems == 9)
            break;
        ++m_nWindowsMenuItems;
    }
}

void CVizoRibbonButton::FillThemesList()
{
    // This system's application object keeps no visual-themes command: a
    // themes button keeps its sub-items.
}

// ---------------------------------------------------------------- propagation

void CVizoRibbonButton::SetParentRibbonBar(CVizoRibbonBar* pRibbonBar)
{
    CVizoBaseRibbonElement::SetParentRibbonBar(pRibbonBar);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->SetParentRibbonBar(pRibbonBar);
}

void CVizoRibbonButton::SetVisibilityMask(DWORD dwMask, BOOL bRecurse)
{
    m_dwModesMask = dwMask;
    if (bRecurse)
        for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
            m_arSubItems[i]->SetVisibilityMask(dwMask, TRUE);
}

void CVizoRibbonButton::SetParentCategory(CVizoRibbonCategory* pParent)
{
    CVizoBaseRibbonElement::SetParentCategory(pParent);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i) {
        // The menu mode is worked out again after the move, as in AddSubItem, since the new
        // category can change whether an item has a large mode.
        m_arSubItems[i]->SetParentCategory(pParent);
        m_arSubItems[i]->m_bMenuMode = !m_arSubItems[i]->HasLargeMode();
    }
}

void CVizoRibbonButton::SetParentMenu(CVizoRibbonPanelMenuBar* pMenuBar)
{
    CVizoBaseRibbonElement::SetParentMenu(pMenuBar);
    // In application menu mode only the first sub-item is given the menu bar; the others are left
    // as they were.
    if (m_bApplicationMenuMode && m_arSubItems.GetSize() > 0)
        m_arSubItems[0]->SetParentMenu(pMenuBar);
}

void CVizoRibbonButton::SetOriginal(CVizoBaseRibbonElement* pOriginal)
{
    CVizoBaseRibbonElement::SetOriginal(pOriginal);
    // Reads m_pOriginal after the base call rather than the argument, so the pairing follows what
    // the base stored.
    auto* pOrig = DYNAMIC_DOWNCAST(CVizoRibbonButton, m_pOriginal);
    // Sub-items are paired by position, which makes sense only for lists of equal length. On a
    // mismatch the button itself stays linked and its sub-items are left alone.
    if (pOrig == nullptr || pOrig->m_arSubItems.GetSize() == 0 || pOrig->m_arSubItems.GetSize() != m_arSubItems.GetSize())
        return;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->SetOriginal(pOrig->m_arSubItems[i]);
}

void CVizoRibbonButton::SetSearchResultMenuLook(BOOL bSet)
{
    m_bSearchResultMenuLook = bSet;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->SetSearchResultMenuLook(bSet);
}

void CVizoRibbonButton::SetCustom()
{
    m_bIsCustom = TRUE;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->SetCustom();
}

void CVizoRibbonButton::OnChangeVisualManager()
{
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->OnChangeVisualManager();
}

void CVizoRibbonButton::GetElements(CVizoRibbonElementArray& arElements)
{
    // The button comes before its sub-items, so the array is in top-down order with each parent
    // ahead of its children.
    arElements.Add(this);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->GetElements(arElements);
}

void CVizoRibbonButton::GetElementsByID(UINT uiCmdID, CVizoRibbonElementArray& arElements)
{
    CVizoBaseRibbonElement::GetElementsByID(uiCmdID, arElements);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->GetElementsByID(uiCmdID, arElements);
}

void CVizoRibbonButton::GetElementsByName(LPCTSTR lpszName, CVizoRibbonElementArray& arElements)
{
    CVizoBaseRibbonElement::GetElementsByName(lpszName, arElements);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->GetElementsByName(lpszName, arElements);
}

void CVizoRibbonButton::GetItemIDsList(CList<UINT, UINT>& lstItems) const
{
    CVizoBaseRibbonElement::GetItemIDsList(lstItems);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->GetItemIDsList(lstItems);
}

CVizoBaseRibbonElement* CVizoRibbonButton::FindByID(UINT uiCmdID)
{
    // The element itself is tried first, then the sub-items depth first, so of several elements
    // with the same id the outermost on the path is found. FindByIDNonCustom and FindByData search
    // in the same order.
    if (CVizoBaseRibbonElement* p = CVizoBaseRibbonElement::FindByID(uiCmdID))
        return p;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        if (CVizoBaseRibbonElement* p = m_arSubItems[i]->FindByID(uiCmdID))
            return p;
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonButton::FindByIDNonCustom(UINT uiCmdID)
{
    if (CVizoBaseRibbonElement* p = CVizoBaseRibbonElement::FindByIDNonCustom(uiCmdID))
        return p;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        if (CVizoBaseRibbonElement* p = m_arSubItems[i]->FindByIDNonCustom(uiCmdID))
            return p;
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonButton::FindByData(DWORD_PTR dwData)
{
    if (CVizoBaseRibbonElement* p = CVizoBaseRibbonElement::FindByData(dwData))
        return p;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        if (CVizoBaseRibbonElement* p = m_arSubItems[i]->FindByData(dwData))
            return p;
    return nullptr;
}

BOOL CVizoRibbonButton::QueryElements(const CStringArray& arWords, CVizoRibbonElementArray& arResults,
                                      int nMaxResults, BOOL bDescription, BOOL bAll)
{
    // The size before the base call shows whether the button matched by itself. If it did, the
    // sub-items are not searched, so it is not added twice.
    const INT_PTR nBefore = arResults.GetSize();
    const BOOL bResult = CVizoBaseRibbonElement::QueryElements(arWords, arResults, nMaxResults, bDescription, bAll);
    if (arResults.GetSize() > nBefore)
        return bResult;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i) {
        // Matches below go into a scratch array, and the button is added in their place, once, for
        // the first sub-item that matches. TRUE means the list is full: with a maximum of 5 and
        // four results so far, this one makes it TRUE.
        CVizoRibbonElementArray arOwn;
        m_arSubItems[i]->QueryElements(arWords, arOwn, nMaxResults, bDescription, bAll);
        if (arOwn.GetSize() > 0) {
            arResults.Add(this);
            return arResults.GetSize() >= nMaxResults;
        }
    }
    return FALSE;
}

// ---------------------------------------------------------------- copies

void CVizoRibbonButton::CopyFrom(const CVizoBaseRibbonElement& s)
{
    // The old icons are destroyed only if this button owns them, and before the handles are
    // overwritten. The old sub-items go too, so the source must be a different element.
    if (m_bAutoDestroyIcon) {
        if (m_hIcon != nullptr)
            ::DestroyIcon(m_hIcon);
        if (m_hIconSmall != nullptr)
            ::DestroyIcon(m_hIconSmall);
    }
    m_hIcon = m_hIconSmall = nullptr;
    m_bAutoDestroyIcon = FALSE;
    RemoveAllSubItems();
    CVizoBaseRibbonElement::CopyFrom(s);
    // The cast is needed because the downcast takes a non-const pointer; the source is only read.
    auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonButton, const_cast<CVizoBaseRibbonElement*>(&s));
    if (pSrc == nullptr)
        return;
    m_nSmallImageIndex = pSrc->m_nSmallImageIndex;
    m_nLargeImageIndex = pSrc->m_nLargeImageIndex;
    // An element in search-result mode takes the image indexes and nothing more, so it gets no
    // icons or sub-items from the source.
    if (m_bSearchResultMode)
        return;
    m_bIsAlwaysRightAlignMenu = pSrc->m_bIsAlwaysRightAlignMenu;
    m_bIsDefaultCommand = pSrc->m_bIsDefaultCommand;
    m_szMargin = pSrc->m_szMargin;
    // The icon handles are shared, not duplicated. m_bAutoDestroyIcon was cleared above and is not
    // copied, so the copy does not destroy icons that belong to the source.
    m_hIcon = pSrc->m_hIcon;
    m_hIconSmall = pSrc->m_hIconSmall;
    m_bAlphaBlendIcon = pSrc->m_bAlphaBlendIcon;
    m_bSmallIconMode = pSrc->m_bSmallIconMode;
    m_nReserved = pSrc->m_nReserved;
    m_bCreatedFromMenu = pSrc->m_bCreatedFromMenu;
    m_bIsWindowsMenu = pSrc->m_bIsWindowsMenu;
    // Copied together with the window entries it counts, so FillWindowList on the copy removes the
    // right number from the tail.
    m_nWindowsMenuItems = pSrc->m_nWindowsMenuItems;
    m_bIsThemesMenu = pSrc->m_bIsThemesMenu;
    m_nWrapIndex = pSrc->m_nWrapIndex;
    m_arWordIndexes.RemoveAll();
    for (INT_PTR i = 0; i < pSrc->m_arWordIndexes.GetSize(); ++i)
        m_arWordIndexes.Add(pSrc->m_arWordIndexes[i]);
    m_nQuickAccessType = pSrc->m_nQuickAccessType;
    m_bKeepMenuOpen = pSrc->m_bKeepMenuOpen;
    for (INT_PTR i = 0; i < pSrc->m_arSubItems.GetSize(); ++i) {
        CVizoBaseRibbonElement* pSub = pSrc->m_arSubItems[i];
        // Each sub-item is cloned through its runtime class, which keeps its real type. A class
        // that cannot create objects is skipped; the copy then has fewer sub-items, and
        // SetOriginal will not pair them.
        auto* pCopy = DYNAMIC_DOWNCAST(CVizoBaseRibbonElement, pSub->GetRuntimeClass()->CreateObject());
        if (pCopy == nullptr)
            continue;
        pCopy->CopyFrom(*pSub);
        // Added straight to the array, so the parent, padding and menu-mode steps of AddSubItem do
        // not run for the copies.
        m_arSubItems.Add(pCopy);
    }
}

void CVizoRibbonButton::MergeFrom(const CVizoBaseRibbonElement& s)
{
    CVizoBaseRibbonElement::MergeFrom(s);
    auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonButton, const_cast<CVizoBaseRibbonElement*>(&s));
    // The two indexes are taken as a pair, and only if this button has neither. A button with
    // small -1 and large 4 keeps both as they are.
    if (pSrc != nullptr && m_nSmallImageIndex == -1 && m_nLargeImageIndex == -1) {
        m_nSmallImageIndex = pSrc->m_nSmallImageIndex;
        m_nLargeImageIndex = pSrc->m_nLargeImageIndex;
    }
}

CVizoBaseRibbonElement* CVizoRibbonButton::CreateQuickAccessCopy()
{
    CVizoBaseRibbonElement* pCopy = nullptr;
    switch (m_nQuickAccessType) {
    case 0:
        return CVizoBaseRibbonElement::CreateQuickAccessCopy();
    case 1:
        pCopy = new CVizoRibbonCheckBox;
        break;
    case 2:
        pCopy = new CVizoRibbonRadioButton;
        break;
    // Any other type yields no copy, so callers must be ready for null.
    default:
        return nullptr;
    }
    // The content comes first because SetOriginal pairs the sub-items that this copy creates.
    pCopy->CopyFrom(*this);
    // A copy of a copy is linked to the first original and not to the copy in between. A temporary
    // element gives none, since it may be deleted while the copy lives on.
    pCopy->SetOriginal(m_bIsTemporary ? nullptr : (m_pOriginal != nullptr ? m_pOriginal : this));
    pCopy->m_bQuickAccessMode = TRUE;
    return pCopy;
}

CVizoBaseRibbonElement* CVizoRibbonButton::CreateCustomCopy()
{
    CVizoBaseRibbonElement* pCopy = CVizoBaseRibbonElement::CreateCustomCopy();
    if (auto* pButton = DYNAMIC_DOWNCAST(CVizoRibbonButton, pCopy)) {
        CVizoRibbonBar* pBar = GetParentRibbonBar();
        // Without a ribbon bar to ask, the copy falls back to the small icon.
        pButton->m_bSmallIconMode = pBar == nullptr || VIZORibbonBarCustomSmallImagesOnly(pBar);
    }
    return pCopy;
}

// ---------------------------------------------------------------- customisation lists

int CVizoRibbonButton::AddToListBox(CVizoRibbonCommandsListBox* pWndListBox, BOOL bDeep)
{
    if (m_bFromThemesMenu || m_bIsThemesMenu)
        return -1;
    int nIndex = CVizoBaseRibbonElement::AddToListBox(pWndListBox, bDeep);
    // The result is the index of the last item added, or the button's own if no sub-item was
    // added. Sub-items with id 0 are left out, and a negative result does not replace a good
    // index.
    if (bDeep && !m_bCreatedFromMenu)
        for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
            if (m_arSubItems[i]->GetID() != 0) {
                const int nSub = m_arSubItems[i]->AddToListBox(pWndListBox, TRUE);
                if (nSub >= 0)
                    nIndex = nSub;
            }
    return nIndex;
}

CVizoGridRow* CVizoRibbonButton::AddToGrid(CVizoGridCtrl* pGrid, CVizoGridRow* pParentRow)
{
    // The range covers the 0xFF00 entries that FillWindowList makes for open windows, which are
    // replaced at each opening.
    if (m_bFromThemesMenu || m_bIsThemesMenu || (m_nID >= 0xFF00 && m_nID <= 0xFF09))
        return nullptr;
    CVizoGridRow* pRow = CVizoBaseRibbonElement::AddToGrid(pGrid, pParentRow);
    if (m_bCreatedFromMenu || pRow == nullptr)
        return pRow;
    if (m_arSubItems.GetSize() > 0 && pParentRow != nullptr)
        pRow->AllowSubItems();
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i) {
        const UINT nID = m_arSubItems[i]->GetID();
        if (nID == 0 || (nID >= 0xE130 && nID <= 0xE13F))
            continue;
        // With a parent row the sub-items are nested under this button's row. Without one they are
        // added with no parent either, so the list stays flat.
        m_arSubItems[i]->AddToGrid(pGrid, pParentRow != nullptr ? pRow : nullptr);
    }
    // A row that is a group starts collapsed, once its children are in.
    if (pRow->IsGroup())
        pRow->Expand(FALSE);
    return pRow;
}

// ---------------------------------------------------------------- the remembered MDI frame

CVizoMDIFrameWnd* GetRememberedMDIFrame()
{
    return VIZORibbonRememberedMDIFrame();
}
