// The popup menu bar while its popup is open: sub-menus that open and close
// after the show delay, keys, the mouse across the chain of popups,
// choosing an item and sending its command.
#include "VizoPopupMenuBar.h"

#include "VizoCommandManager.h"
#include "VizoCustomizeButton.h"
#include "VizoCustomizeMenuButton.h"
#include "VizoCustomizeServices.h"
#include "VizoGlobalData.h"
#include "VizoMemDC.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuLink.h"
#include "VizoShowAllButton.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolbarServices.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "WinKeys.h"

#include <algorithm>
#include <cwctype>

namespace {

// Both IDs belong to this bar's own timers. WindowProc hands just these two to OnTimerPopupBar and
// passes a WM_TIMER with another ID on to the base class.
constexpr UINT_PTR kPBarInOpenTimer = 1;
constexpr UINT_PTR kPBarInCloseTimer = 2;
// ID of an item that has no command of its own, such as a plain sub-menu item. OnUserButtonClick
// swallows a click on it, and several tests below use it to recognise an item that opens a
// sub-menu.
constexpr UINT kPBarInNoCommand = static_cast<UINT>(-1);
// ID of a caption row. FindKeyTarget steps over it and OnUserButtonClick ignores it, so it can be
// neither reached by key nor chosen.
constexpr UINT kPBarInLabelCommand = static_cast<UINT>(-2);
constexpr UINT kPBarInIdlePrompt = 0xE001;
constexpr UINT kPBarInSetMessageString = 0x0362;
constexpr UINT kPBarInIdleUpdateCmdUI = 0x0363;
constexpr UINT kPBarInCmdText = 16915;
constexpr UINT kPBarInCmdImageAndText = 16916;

CVizoToolbarMenuButton* PBarInMenuButton(CVizoToolbarButton* pButton)
{
    return pButton != nullptr ? DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pButton) : nullptr;
}

// Yields the bar only while the popup has a window, so callers may pass a null popup or one that
// is already destroyed and test a single result.
CVizoPopupMenuBar* PBarInBarOf(CVizoPopupMenu* pPopup)
{
    return pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr ? pPopup->GetMenuBar() : nullptr;
}

// The bar that holds the first parent menu button of the chain.
CVizoToolBar* PBarInTopToolbar(CVizoPopupMenu* pPopup)
{
    // Each match overwrites the one before while the loop climbs, so the outermost toolbar wins.
    // Popup menu bars are skipped, because the parent button of a nested popup sits in one of
    // those.
    CVizoToolBar* pTop = nullptr;
    for (CVizoPopupMenu* p = pPopup; p != nullptr; p = p->GetParentPopupMenu()) {
        if (p->m_pParentButton != nullptr && p->m_pParentButton->m_pWndParent != nullptr)
            if (auto* pBar = DYNAMIC_DOWNCAST(CVizoToolBar, p->m_pParentButton->m_pWndParent);
                pBar != nullptr && !pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar)))
                pTop = pBar;
    }
    return pTop;
}


// Tests where the cursor is now, not where it was when some message was posted. The timer handlers
// depend on this, since WM_TIMER carries no position. A null button or a bar without a window
// counts as not hit.
BOOL PBarInCursorOver(const CWnd* pBar, const CVizoToolbarButton* pButton)
{
    if (pButton == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    CPoint pt;
    ::GetCursorPos(&pt);
    pBar->ScreenToClient(&pt);
    return pButton->m_rect.PtInRect(pt);
}

} // namespace

// ---------------------------------------------------------------- window messages

LRESULT CVizoPopupMenuBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A cell grid has its own message handling. What CellGridMessage declines goes straight to
    // CVizoBaseToolBar, so neither the menu logic below nor CVizoToolBar::WindowProc sees messages
    // of a grid.
    if (IsCellGrid()) {
        LRESULT lResult = 0;
        if (CellGridMessage(message, wParam, lParam, lResult))
            return lResult;
        return CVizoBaseToolBar::WindowProc(message, wParam, lParam);
    }
    // The casts to short keep the sign. With the mouse captured, a point 5 pixels left of the bar
    // arrives as 0xFFFB and must become -5, not 65531, or the tests for "outside the bar" would
    // compare wrong values.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_CREATE: {
        // The base class creates its part first. A result of -1 makes Windows abandon the
        // creation, so it is passed on before any popup state is set up.
        const LRESULT lResult = CVizoToolBar::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return -1;
        return OnCreatePopupBar(reinterpret_cast<LPCREATESTRUCT>(lParam));
    }
    case WM_DESTROY:
        OnDestroyPopupBar();
        break;
    case WM_NCPAINT:
        return 0;
    // Returning 0 without changing the rectangle makes the client area as large as the window.
    // There is no non-client frame, which is why WM_NCPAINT has nothing to draw.
    case WM_NCCALCSIZE:
        return 0;
    case WM_MOUSEACTIVATE:
        // A click in the menu must not activate it, so the window that was active keeps its
        // activation while the menu is open.
        return MA_NOACTIVATE;
    case WM_TIMER:
        if (wParam == kPBarInOpenTimer || wParam == kPBarInCloseTimer) {
            OnTimerPopupBar(wParam);
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        OnMouseMovePopupBar(static_cast<UINT>(wParam), point);
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDownPopupBar(static_cast<UINT>(wParam), point);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUpPopupBar(static_cast<UINT>(wParam), point);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (OnLButtonDblClkPopupBar(static_cast<UINT>(wParam), point))
            return 0;
        break;
    case WM_COMMAND:
        // A zero high word and a zero lParam mark a command that comes from a menu. Control
        // notifications and accelerators fail this test and go to the base class.
        if (HIWORD(wParam) == 0 && lParam == 0 && OnCustomizeItemCommand(LOWORD(wParam)))
            return 0;
        break;
    case WM_KEYDOWN:
        if (OnKey(static_cast<UINT>(wParam), TRUE))
            return 0;
        break;
    default:
        if (message == kPBarInIdleUpdateCmdUI) {
            OnIdleUpdateCmdUIPopupBar();
            return 0;
        }
        break;
    }
    return CVizoToolBar::WindowProc(message, wParam, lParam);
}

// Prepares the delay and the cursor position that the mouse code relies on. -1 means that the show
// delay has not been read yet; a value already set is kept. The cursor position is remembered so
// that OnMouseMovePopupBar can ignore moves until the pointer has really left the spot where the
// popup appeared.
int CVizoPopupMenuBar::OnCreatePopupBar(LPCREATESTRUCT /*lpCreateStruct*/)
{
    if (m_nShowDelay == -1)
        m_nShowDelay = ReadShowDelay();
    ::GetCursorPos(&m_ptIgnoredCursor);
    return 0;
}

// Drops the timers and both delayed pointers first, so no late timer can act on a button.
// Sub-menus still open from this bar are then told to save their state to the parent button and to
// close.
void CVizoPopupMenuBar::OnDestroyPopupBar()
{
    KillTimer(kPBarInOpenTimer);
    KillTimer(kPBarInCloseTimer);
    m_pDelayedOpenButton = nullptr;
    m_pDelayedCloseButton = nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        CVizoToolbarMenuButton* pMenuButton = PBarInMenuButton(GetButton(i));
        CVizoPopupMenu* pSub = pMenuButton != nullptr ? pMenuButton->GetPopupMenu() : nullptr;
        if (pSub != nullptr && pSub->GetSafeHwnd() != nullptr) {
            pSub->SaveToParentButton();
            // Posted, so the sub-menu closes after this WM_DESTROY has been dealt with and not in
            // the middle of it.
            pSub->PostMessage(WM_CLOSE);
        }
    }
}

// ---------------------------------------------------------------- delayed sub-menus

void CVizoPopupMenuBar::SetDelayedOpen(CVizoToolbarMenuButton* pButton, int nFactor)
{
    if (m_pDelayedOpenButton != nullptr && GetSafeHwnd() != nullptr)
        KillTimer(kPBarInOpenTimer);
    m_pDelayedOpenButton = pButton;
    if (pButton == nullptr)
        return;
    // This sub-menu is still open and merely waiting to be closed. Calling off the close is
    // enough, and no open timer is started.
    if (pButton == m_pDelayedCloseButton) {
        RestoreDelayedSubMenu();
        m_pDelayedOpenButton = nullptr;
        return;
    }
    if (GetSafeHwnd() != nullptr)
        SetTimer(kPBarInOpenTimer, static_cast<UINT>(std::max(0, nFactor * std::max(0, m_nShowDelay))), nullptr);
}

// Closes the waiting sub-menu at once instead of when its timer fires. The member is cleared
// before OnCancelMode, so a nested call finds nothing left to close.
void CVizoPopupMenuBar::CloseDelayedSubMenu()
{
    if (m_pDelayedCloseButton == nullptr)
        return;
    if (GetSafeHwnd() != nullptr)
        KillTimer(kPBarInCloseTimer);
    CVizoToolbarMenuButton* pButton = m_pDelayedCloseButton;
    m_pDelayedCloseButton = nullptr;
    pButton->OnCancelMode();
}

// Calls off a pending close and makes the item that owns the sub-menu the hot one again. The
// pointer may have crossed other items meanwhile, so the highlight is moved back and both the old
// and the new item are repainted.
void CVizoPopupMenuBar::RestoreDelayedSubMenu()
{
    if (m_pDelayedCloseButton == nullptr || m_bRestoring)
        return;
    // m_pDelayedCloseButton stays set until after UpdateWindow, which paints synchronously. The
    // flag makes a nested call during that time return at once.
    m_bRestoring = TRUE;
    CVizoToolbarMenuButton* pButton = m_pDelayedCloseButton;
    pButton->m_bExcludeHighlight = FALSE;
    const int iIndex = ButtonToIndex(pButton);
    m_iDropDownIndex = iIndex;
    const int iOldHot = m_iHighlighted;
    m_iHighlighted = iIndex;
    m_iLastHot = iIndex;
    InvalidateButton(iOldHot);
    InvalidateButton(iIndex);
    if (GetSafeHwnd() != nullptr)
        UpdateWindow();
    m_pDelayedCloseButton = nullptr;
    if (GetSafeHwnd() != nullptr)
        KillTimer(kPBarInCloseTimer);
    m_bRestoring = FALSE;
}

void CVizoPopupMenuBar::OnTimerPopupBar(UINT_PTR nIDEvent)
{
    // Windows timers repeat until they are killed. Killing this one first makes each delay fire
    // once.
    KillTimer(nIDEvent);
    if (nIDEvent == kPBarInOpenTimer) {
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            ::ShowWindow(m_pToolTip->GetSafeHwnd(), SW_HIDE);
        // The pointer is back on the item whose sub-menu waits to be closed. That sub-menu stays,
        // and the other one is not opened over it.
        if (PBarInCursorOver(this, m_pDelayedCloseButton))
            return;
        // The old sub-menu goes before the new one opens, so two of them do not stand open side by
        // side from this bar.
        CloseDelayedSubMenu();
        CVizoToolbarMenuButton* pButton = m_pDelayedOpenButton;
        m_pDelayedOpenButton = nullptr;
        // The highlight may have moved on during the delay. The sub-menu opens only if its item is
        // still the hot one.
        if (pButton != nullptr && pButton == GetButton(m_iHighlighted))
            pButton->OpenPopupMenu();
        return;
    }
    // Close timer. If the pointer has returned to the item, the sub-menu stays open. Otherwise it
    // is cancelled and this bar's own popup is made the active one again.
    if (m_pDelayedCloseButton != nullptr && !PBarInCursorOver(this, m_pDelayedCloseButton)) {
        CVizoToolbarMenuButton* pButton = m_pDelayedCloseButton;
        m_pDelayedCloseButton = nullptr;
        pButton->OnCancelMode();
        if (CVizoPopupMenu* pPopup = GetParentPopup())
            CVizoPopupMenu::ActivatePopupMenu(pPopup->GetTopFrame(), pPopup);
    }
}

// Moves the highlight to iIndex, or to nothing for -1, and settles what happens to sub-menus on
// the way. The mouse starts delayed closing and opening, while a key or customize mode closes the
// open sub-menu at once. ProcessKey calls this and then OnNewHotItem for the repaint and the
// prompt.
void CVizoPopupMenuBar::DropDownMenu(int iIndex)
{
    if (IsCellGrid()) {
        CellSetHighlighted(iIndex);
        return;
    }
    // Leaving the item for a spot still on it keeps it hot.
    if (iIndex == -1 && m_iLastHot >= 0 && PBarInCursorOver(this, GetButton(m_iLastHot))) {
        m_iHighlighted = m_iLastHot;
        return;
    }
    CVizoToolbarMenuButton* pOpen = GetDroppedDownMenu();
    CVizoToolbarMenuButton* pNew = PBarInMenuButton(GetButton(iIndex));
    // Back on the item whose sub-menu is already open: nothing is to be opened, and a close that
    // was pending is withdrawn.
    if (pNew != nullptr && pNew == pOpen) {
        if (pOpen == m_pDelayedCloseButton) {
            pOpen->m_bExcludeHighlight = FALSE;
            m_pDelayedCloseButton = nullptr;
            if (GetSafeHwnd() != nullptr)
                KillTimer(kPBarInCloseTimer);
        }
    } else {
        if (pOpen != nullptr) {
            // The message being handled tells a key from the mouse, as the caller passes only an
            // index.
            const MSG* pMsg = CWnd::GetCurrentMessage();
            // No delay here. The open sub-menu has to be gone before the next key arrives, and
            // this popup becomes the active one again.
            if (IsCustomizeMode() || (pMsg != nullptr && pMsg->message == WM_KEYDOWN)) {
                if (GetSafeHwnd() != nullptr)
                    KillTimer(kPBarInCloseTimer);
                m_pDelayedCloseButton = nullptr;
                pOpen->OnCancelMode();
                if (CVizoPopupMenu* pPopup = GetParentPopup())
                    CVizoPopupMenu::ActivatePopupMenu(pPopup->GetTopFrame(), pPopup);
            } else if (pOpen != m_pDelayedCloseButton) {
                m_pDelayedCloseButton = pOpen;
                pOpen->m_bExcludeHighlight = TRUE;
                if (GetSafeHwnd() != nullptr) {
                    // One millisecond less than an open timer with factor 1: with a delay of 400
                    // the close is set for 399 and the open for 400. A delay of 0 would give -1
                    // and is clamped to 0.
                    SetTimer(kPBarInCloseTimer, static_cast<UINT>(std::max(0, m_nShowDelay - 1)), nullptr);
                    InvalidateRect(pOpen->m_rect);
                }
            }
        }
        // Resting the pointer on a sub-menu item opens it after the delay; a
        // key that moves onto one does not: the sub-menu would take the
        // next key (Down would land in it). Right or Enter opens it.
        const MSG* pCurrent = CWnd::GetCurrentMessage();
        const BOOL bByKey = pCurrent != nullptr && pCurrent->message == WM_KEYDOWN;
        // Besides plain sub-menu items this takes items with a command of their own that also draw
        // a drop-down arrow. Disabled items are left alone.
        if (pNew != nullptr && (pNew->m_nID == kPBarInNoCommand || pNew->m_bDrawDownArrow) &&
            (pNew->m_nStyle & TBBS_VIZO_DISABLED) == 0 && !bByKey)
            pNew->OnClick(this, TRUE);
        // Moving into an open sub-menu keeps it open.
        if (CVizoPopupMenu* pPopup = GetParentPopup()) {
            // On its way here the pointer may have crossed other items of the parent bar, which
            // then marked this popup's button for closing. Reaching an item here withdraws that
            // mark.
            CVizoPopupMenuBar* pParentBar = PBarInBarOf(pPopup->GetParentPopupMenu());
            if (pParentBar != nullptr && pPopup->m_pParentButton != nullptr &&
                pParentBar->m_pDelayedCloseButton == pPopup->m_pParentButton)
                pParentBar->RestoreDelayedSubMenu();
        }
    }
    // Set after the sub-menu work, so the code above still sees the old highlight. m_iLastHot is
    // what the next call with -1 uses to check whether the pointer is really off the item.
    m_iHighlighted = iIndex;
    m_iLastHot = iIndex;
    // In a list the popup is told about the new highlight. A virtual list reports the row, because
    // its button index does not name the entry.
    if (m_pListScrollBar != nullptr)
        if (CVizoPopupMenu* pPopup = GetParentPopup())
            VIZOPopupChangeHighlight(pPopup, IsVirtual() ? GetHotRow() : iIndex);
}

// ---------------------------------------------------------------- mouse

CVizoPopupMenu* CVizoPopupMenuBar::FindPopupAt(CPoint ptScreen) const
{
    // The search starts with this bar's own popup and climbs to its ancestors. The result can
    // therefore be the own popup, and callers compare it with GetParentPopup before they forward
    // anything.
    CVizoPopupMenu* pPopup = GetParentPopup();
    for (CVizoPopupMenu* p = pPopup; p != nullptr; p = p->GetParentPopupMenu()) {
        if (p->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        p->GetClientRect(&rect);
        p->ClientToScreen(&rect);
        if (rect.PtInRect(ptScreen))
            return p;
    }
    // Then the sub-menu open from this bar.
    for (int i = 0; i < GetCount(); ++i) {
        CVizoToolbarMenuButton* pMenuButton = PBarInMenuButton(GetButton(i));
        CVizoPopupMenu* pSub = pMenuButton != nullptr ? pMenuButton->GetPopupMenu() : nullptr;
        if (pSub == nullptr || pSub->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        pSub->GetClientRect(&rect);
        pSub->ClientToScreen(&rect);
        if (rect.PtInRect(ptScreen))
            return pSub;
    }
    return nullptr;
}

// A mouse message of this bar that lies outside it goes, in the other
// bar's coordinates, to the popup of the chain under it.
static BOOL PBarInForward(CVizoPopupMenuBar* pFrom, CVizoPopupMenu* pTo, UINT message, WPARAM wParam, CPoint pt)
{
    // FALSE means that nothing was sent, because the target has no live bar or is the sending bar
    // itself. The mouse handlers then treat the message as their own.
    CVizoPopupMenuBar* pBar = PBarInBarOf(pTo);
    if (pBar == nullptr || pBar == pFrom || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    // The point goes through screen coordinates, since the two bars share no common origin. A
    // negative result survives MAKELPARAM because the receiving WindowProc sign-extends it again.
    pFrom->ClientToScreen(&pt);
    pBar->ScreenToClient(&pt);
    pBar->SendMessage(message, wParam, MAKELPARAM(pt.x, pt.y));
    return TRUE;
}

// Filters out moves that are no real movement, passes moves over another popup of the chain to
// that popup, and leaves the rest to CVizoToolBar.
void CVizoPopupMenuBar::OnMouseMovePopupBar(UINT nFlags, CPoint point)
{
    // A one-shot flag: it swallows a single move and resets itself.
    if (m_bIgnoreNextMouseMove) {
        m_bIgnoreNextMouseMove = FALSE;
        return;
    }
    if (m_ptIgnoredCursor != CPoint(-1, -1)) {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        // Windows also sends WM_MOUSEMOVE when a window appears under a resting pointer. As long
        // as the cursor is where it was at creation, such a move must not take the highlight.
        if (ptCursor == m_ptIgnoredCursor)
            return;
        // The pointer has really moved. (-1, -1) switches this check off for the rest of the
        // popup's life.
        m_ptIgnoredCursor = CPoint(-1, -1);
    }
    CRect rectClient;
    GetClientRect(&rectClient);
    if (!rectClient.PtInRect(point) && !IsCustomizeMode()) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        if (CVizoPopupMenu* pOther = FindPopupAt(ptScreen); pOther != nullptr && pOther != GetParentPopup())
            if (PBarInForward(this, pOther, WM_MOUSEMOVE, nFlags, point))
                return;
    }
    // The pointer takes the highlight over again.
    if (rectClient.PtInRect(point))
        m_bHotByKey = FALSE;
    CVizoToolBar::WindowProc(WM_MOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y));
}

// Records that a press has been seen, which OnLButtonUpPopupBar needs to judge the release. A
// press over another popup of the chain is handed to that popup.
void CVizoPopupMenuBar::OnLButtonDownPopupBar(UINT nFlags, CPoint point)
{
    m_bNoButtonDownYet = FALSE;
    m_bButtonUpMayAct = TRUE;
    CRect rectClient;
    GetClientRect(&rectClient);
    if (!rectClient.PtInRect(point)) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        if (CVizoPopupMenu* pOther = FindPopupAt(ptScreen); pOther != nullptr && pOther != GetParentPopup())
            if (PBarInForward(this, pOther, WM_LBUTTONDOWN, nFlags, point))
                return;
    }
    CVizoToolBar::WindowProc(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

// A release over another popup of the chain chooses there and closes this popup. Otherwise the
// base class handles it, unless m_bButtonUpMayAct is off, in which case this one release is
// swallowed and the flag is set again.
void CVizoPopupMenuBar::OnLButtonUpPopupBar(UINT nFlags, CPoint point)
{
    CRect rectClient;
    GetClientRect(&rectClient);
    // Before the first press in this bar, a release outside it is not forwarded: the button may
    // still be down from the click that opened the menu.
    if (!m_bNoButtonDownYet && !rectClient.PtInRect(point) && !IsCustomizeMode()) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        CVizoPopupMenu* pOther = FindPopupAt(ptScreen);
        if (pOther != nullptr && pOther != GetParentPopup()) {
            // Capture is given up before forwarding, so that the other bar handles the release
            // without this one holding the mouse.
            if (GetCapture() == this)
                ReleaseCapture();
            PBarInForward(this, pOther, WM_LBUTTONUP, nFlags, point);
            if (CVizoPopupMenu* pPopup = GetParentPopup(); pPopup != nullptr && ::IsWindow(pPopup->GetSafeHwnd()))
                pPopup->DestroyWindow();
            return;
        }
    } else if (!IsCustomizeMode() && m_iButtonCapture >= 0) {
        // The highlight is put back on the item that was pressed, so the base class sees that item
        // as the hot one.
        m_iHighlighted = m_iButtonCapture;
    }
    m_bNoButtonDownYet = FALSE;
    if (m_bButtonUpMayAct)
        CVizoToolBar::WindowProc(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
    else
        m_bButtonUpMayAct = TRUE;
}

BOOL CVizoPopupMenuBar::OnLButtonDblClkPopupBar(UINT /*nFlags*/, CPoint point)
{
    // TRUE makes WindowProc swallow the double click on an item that has a sub-menu, so the second
    // click does not reach the base class. On other items the base class handles it.
    CVizoToolbarMenuButton* pMenuButton = PBarInMenuButton(GetButton(HitTest(point)));
    return pMenuButton != nullptr && (pMenuButton->m_nID == kPBarInNoCommand || pMenuButton->IsDroppedDown());
}

// ---------------------------------------------------------------- keys

int CVizoPopupMenuBar::FindKeyTarget(int iFrom, BOOL bForward) const
{
    const int nCount = GetCount();
    if (nCount == 0)
        return -1;
    const BOOL bList = m_pListScrollBar != nullptr;
    int i = iFrom;
    // At most nCount steps, so a menu made up of separators and captions ends with -1 and does not
    // loop forever.
    for (int n = 0; n < nCount; ++n) {
        i += bForward ? 1 : -1;
        if (i >= nCount || i < 0) {
            if (bList)
                return -1;
            i = i >= nCount ? 0 : nCount - 1;
        }
        const CVizoToolbarButton* pButton = GetButton(i);
        // An empty rectangle means that the item has no place in the current layout, so it must
        // not become hot.
        if (pButton->IsSeparator() || pButton->m_rect.IsRectEmpty() || pButton->m_nID == kPBarInLabelCommand)
            continue;
        return i;
    }
    return -1;
}

// Follow-up work after a key has moved the highlight: accessibility, selection, repaint and
// prompt. The caller changes m_iHighlighted first and passes the old index; if both are equal
// nothing happens.
void CVizoPopupMenuBar::OnNewHotItem(int iOldHot, BOOL bNotifyAcc)
{
    if (m_iHighlighted == iOldHot)
        return;
    m_bHotByKey = TRUE;
    CVizoToolbarButton* pHot = GetButton(m_iHighlighted);
    // During Page Up and Page Down each single step passes through here. The focus event is held
    // back and ProcessKey sends one for the final item.
    if (bNotifyAcc && !m_bPaging && m_iHighlighted >= 0)
        NotifyAccFocus(m_iHighlighted);
    if (IsCustomizeMode() && m_iHighlighted >= 0)
        m_iSelected = m_iHighlighted;
    CRect rectClient;
    if (GetSafeHwnd() != nullptr) {
        GetClientRect(&rectClient);
        // An item whose top left corner lies outside the client area is not repainted here. With
        // no hot item, the old one still has to be redrawn.
        if (pHot == nullptr || rectClient.PtInRect(pHot->m_rect.TopLeft())) {
            InvalidateButton(iOldHot);
            InvalidateButton(m_iHighlighted);
            UpdateWindow();
        }
    }
    if (m_pListScrollBar != nullptr)
        CVizoToolBar::ShowCommandPrompt(kPBarInIdlePrompt);
    else if (pHot != nullptr)
        ShowCommandPrompt(pHot->m_nID);
}

// Handles a key for a menu or list; TRUE means that it was used up. Virtual lists get the first
// try, then the fixed keys, then the access keys of the visible items and last those of hidden
// items. Escape does not come here from OnKey, which deals with it when the bar is in a popup.
BOOL CVizoPopupMenuBar::ProcessKey(UINT nChar)
{
    // OnKey calls back into this method only when the bar is no cell grid, so the two cannot call
    // each other endlessly.
    if (IsCellGrid())
        return OnKey(nChar, TRUE);
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    if (nChar == VK_TAB)
        nChar = bShift ? VK_UP : VK_DOWN;
    if (IsVirtual() && ProcessVirtualKey(nChar))
        return TRUE;

    switch (nChar) {
    case VK_RETURN: {
        CVizoToolbarButton* pHot = GetButton(m_iHighlighted);
        CVizoToolbarMenuButton* pMenuButton = PBarInMenuButton(pHot);
        // Enter first tries to open the item's sub-menu. Only if that fails, or in palette mode
        // where it is not tried, does the item count as chosen.
        if (pMenuButton != nullptr && (m_bPaletteMode || !pMenuButton->OpenPopupMenu())) {
            if (CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent(); pOwner != nullptr)
                pOwner->SendMessage(kPBarInSetMessageString, kPBarInIdlePrompt);
            OnUserButtonClick(pMenuButton, FALSE);
        }
        return TRUE;
    }
    case VK_PRIOR:
    case VK_NEXT: {
        if (m_pListScrollBar == nullptr || m_nPageSize <= 0)
            return FALSE;
        const int iStart = m_iHighlighted;
        m_bPaging = TRUE;
        // A page is a run of single arrow steps. FindKeyTarget does not wrap in a list, so with 3
        // rows left and a page size of 10 the highlight stops on the last usable row and the
        // remaining steps change nothing.
        for (int i = 0; i < m_nPageSize; ++i)
            ProcessKey(nChar == VK_PRIOR ? VK_UP : VK_DOWN);
        m_bPaging = FALSE;
        if (m_iHighlighted != iStart && m_iHighlighted >= 0)
            NotifyAccFocus(m_iHighlighted);
        return TRUE;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END: {
        // iFrom is the place before the first step. Home starts at -1 and Down steps to 0; End
        // starts at GetCount() and the step back gives the last item. With nothing hot, Down and
        // Up start from the same two places.
        int iFrom = m_iHighlighted;
        BOOL bForward = nChar == VK_DOWN || nChar == VK_HOME;
        if (nChar == VK_HOME)
            iFrom = -1;
        else if (nChar == VK_END)
            iFrom = GetCount();
        else if (iFrom < 0)
            iFrom = nChar == VK_DOWN ? -1 : GetCount();
        int iNew = -1;
        if (m_pListScrollBar != nullptr && (nChar == VK_UP || nChar == VK_DOWN)) {
            iNew = FindKeyTarget(iFrom, bForward);
        } else {
            // Home and End search from the ends without wrapping past them.
            const BOOL bList = m_pListScrollBar != nullptr;
            iNew = FindKeyTarget(iFrom, bForward);
            (void)bList;
        }
        // No item to go to, for example at the end of a list. The key still counts as used.
        if (iNew < 0)
            return TRUE;
        // Kept before the call, because DropDownMenu overwrites m_iHighlighted and OnNewHotItem
        // compares against the old value.
        const int iOld = m_iHighlighted;
        DropDownMenu(iNew);
        OnNewHotItem(iOld, TRUE);
        return TRUE;
    }
    default:
        break;
    }

    // With Ctrl held, a letter is no access key, and in customize mode items are not chosen by
    // letter.
    if (IsCustomizeMode() || ::GetKeyState(VK_CONTROL) < 0)
        return FALSE;
    // Gives the unshifted character of the key, or 0 for keys without one. The mask drops the high
    // bit that marks a dead key, and the result is upper-cased for the lookup.
    const UINT nMapped = ::MapVirtualKeyW(nChar, 2 /* MAPVK_VK_TO_CHAR */);
    if (nMapped == 0 || !std::iswprint(static_cast<wint_t>(nMapped & 0xFFFF)))
        return FALSE;
    const UINT nUpper = static_cast<UINT>(std::towupper(static_cast<wint_t>(nMapped & 0xFFFF)));
    CVizoToolbarButton* pButton = nullptr;
    if (m_AcellKeys.Lookup(nUpper, pButton) && pButton != nullptr) {
        CVizoToolbarMenuButton* pMenuButton = PBarInMenuButton(pButton);
        // A sub-menu item is made hot first and then opened. Home is sent to the new popup so that
        // its first item can be chosen by key at once. If it does not open, the item is treated as
        // a normal choice below.
        if (pMenuButton != nullptr && (pButton->m_nStyle & TBBS_VIZO_DISABLED) == 0 &&
            (pMenuButton->m_nID == kPBarInNoCommand || pMenuButton->m_bDrawDownArrow)) {
            const int iOld = m_iHighlighted;
            m_iHighlighted = ButtonToIndex(pButton);
            m_iLastHot = m_iHighlighted;
            OnNewHotItem(iOld, FALSE);
            if (pMenuButton->OpenPopupMenu()) {
                if (CVizoPopupMenu* pSub = pMenuButton->GetPopupMenu(); pSub != nullptr && pSub->GetSafeHwnd() != nullptr)
                    pSub->SendMessage(WM_KEYDOWN, VK_HOME);
                return TRUE;
            }
        }
        // The access key of a disabled item runs no command. Command 0 closes this level.
        if ((pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0) {
            SendMenuCommand(0, nullptr);
            return TRUE;
        }
        OnUserButtonClick(pButton, FALSE);
        return TRUE;
    }
    UINT uiHiddenCmd = 0;
    // An item hidden as rarely used still answers to its access key. It has no button on this bar,
    // so its command ID is sent without one.
    if (m_bRecentlyUsedMenus && !m_bAllCommandsShown && m_HiddenItemsAccel.Lookup(nUpper, uiHiddenCmd)) {
        SendMenuCommand(uiHiddenCmd, nullptr);
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------- choosing an item

BOOL CVizoPopupMenuBar::OnUserButtonClick(CVizoToolbarButton* pButton, BOOL /*bDelay*/)
{
    if (pButton == nullptr || pButton->m_nID == kPBarInLabelCommand)
        return TRUE;
    CVizoToolbarMenuButton* pMenuButton = PBarInMenuButton(pButton);
    if ((pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0) {
        // The one kind of disabled item that still reacts: it gets its click although the style
        // bit is set.
        if (pButton->IsKindOf(RUNTIME_CLASS(CVizoCustomizeMenuButton)) && pMenuButton != nullptr)
            pMenuButton->OnClickMenuItem();
        return TRUE;
    }
    if (pButton->m_nID == kPBarInNoCommand)
        return TRUE;
    if (pMenuButton != nullptr && m_bPaletteMode) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // In palette mode a click on an item whose popup is open closes that popup; in an ordinary
        // menu, the branch below, such a click does nothing.
        if (pMenuButton->GetPopupMenu() != nullptr) {
            pMenuButton->GetPopupMenu()->SendMessage(WM_CLOSE);
            return TRUE;
        }
    } else if (pMenuButton != nullptr && pMenuButton->GetPopupMenu() != nullptr) {
        return TRUE;
    }
    // The button may deal with the click itself. TRUE from it means that no command is to be sent.
    if (pMenuButton != nullptr && pMenuButton->OnClickMenuItem())
        return TRUE;
    if (auto* pShowAll = DYNAMIC_DOWNCAST(CVizoShowAllButton, pButton)) {
        pShowAll->OnClick(this, FALSE);
        return TRUE;
    }
    SendMenuCommand(pButton->m_nID, pButton);
    return TRUE;
}

// Sets the flag on this bar and on the bars of all popups above it, so the whole chain knows that
// a command is under way. SendMenuCommand switches it on and off again as a pair.
void CVizoPopupMenuBar::SetProcessingCommand(BOOL bOn)
{
    m_bProcessingCommand = bOn;
    CVizoPopupMenu* pPopup = GetParentPopup();
    for (CVizoPopupMenu* p = pPopup != nullptr ? pPopup->GetParentPopupMenu() : nullptr; p != nullptr;
         p = p->GetParentPopupMenu())
        if (CVizoPopupMenuBar* pBar = p->GetMenuBar())
            pBar->m_bProcessingCommand = bOn;
}

// Ends the menu with a command, or with none when uiCommand is 0. The prompt and the top toolbar
// are reset first, then the command goes to the first taker, and last the popups are destroyed.
// pButton may be null when the command has no visible item.
void CVizoPopupMenuBar::SendMenuCommand(UINT uiCommand, CVizoToolbarButton* pButton)
{
    CVizoPopupMenu* pPopup = GetParentPopup();
    CWnd* pTarget = GetMessageTarget();
    if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
        pTarget->SendMessage(kPBarInSetMessageString, kPBarInIdlePrompt);
    if (CVizoToolBar* pTop = PBarInTopToolbar(pPopup); pTop != nullptr && pTop->GetSafeHwnd() != nullptr)
        pTop->Deactivate();

    CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (uiCommand != 0) {
        SetProcessingCommand(TRUE);
        PlayMenuSound(VIZO_MENU_SOUND_COMMAND);
        CVizoPopupMenu* pTopPopup = pPopup;
        while (pTopPopup != nullptr && pTopPopup->GetParentPopupMenu() != nullptr)
            pTopPopup = pTopPopup->GetParentPopupMenu();
        // A sub-menu's bar is owned by the popup above it: the command goes
        // to the window the whole chain was opened for.
        if (pTopPopup != nullptr && pTopPopup != pPopup)
            if (CVizoPopupMenuBar* pTopBar = pTopPopup->GetMenuBar(); pTopBar != nullptr && pTopBar->GetOwner() != nullptr)
                pOwner = pTopBar->GetOwner();
        auto* pChevron = pPopup != nullptr && pPopup->m_pParentButton != nullptr
                             ? DYNAMIC_DOWNCAST(CCustomizeButton, pPopup->m_pParentButton)
                             : nullptr;
        // The first matching case takes the choice: a list tells its popup, a tracked menu stores
        // the result for its caller, and a chevron popup may handle a hidden item itself. What is
        // left is an ordinary command.
        if (m_pListScrollBar != nullptr && pPopup != nullptr) {
            VIZOPopupChooseItem(pPopup, uiCommand);
        } else if (m_bTrackMode || (pTopPopup != nullptr && pTopPopup->m_bTrackMode)) {
            // In track mode the chosen ID is handed back through this pointer and no WM_COMMAND is
            // sent. The pointer may be null when nobody waits for a result.
            if (s_pTrackedCommand != nullptr)
                *s_pTrackedCommand = static_cast<int>(uiCommand);
            // A choice in a sub-menu ends the tracking too: the whole chain
            // closes, not only the level that was chosen from.
            if (pTopPopup != nullptr && pTopPopup != pPopup && pTopPopup->GetSafeHwnd() != nullptr)
                pTopPopup->PostMessage(WM_CLOSE);
        } else if (pChevron != nullptr && pChevron->OnChooseHiddenItem(this, pButton)) {
        } else {
            // Only ordinary commands are counted as used; list choices, tracked menus and items
            // handled by the chevron do not get here.
            AddCommandUsage(uiCommand);
            // The popup is asked first, then the user tools. The owner gets the command only if
            // neither took it.
            if (pPopup != nullptr && pPopup->SendCommand(uiCommand)) {
            } else if (g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(uiCommand)) {
            } else if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr) {
                // IDs in this range are system commands and travel as WM_SYSCOMMAND. For example
                // 0xF060 lies inside it, while 0xF1F0 goes out as WM_COMMAND.
                const BOOL bSystem = uiCommand >= 0xF000 && uiCommand <= 0xF1EF;
                // Posted, so the owner handles the command from its message loop, after the popups
                // below have been destroyed. A command that opens a dialog thus does not run under
                // an open menu.
                pOwner->PostMessage(bSystem ? WM_SYSCOMMAND : WM_COMMAND, uiCommand, 0);
            }
        }
    }
    m_nLastCommandIndex = pButton != nullptr ? ButtonToIndex(pButton) : -1;
    // In a palette the parent button takes over the command and the image of the choice, so a
    // later click on it repeats that choice. A cancel, or a command without a button, leaves it as
    // it was.
    if (m_bPaletteMode && pPopup != nullptr && pPopup->m_pParentButton != nullptr && pButton != nullptr &&
        uiCommand != 0) {
        CVizoToolbarMenuButton* pParentButton = pPopup->m_pParentButton;
        pParentButton->m_nID = uiCommand;
        pParentButton->SetImage(pButton->GetImage());
        if (CWnd* pParentBar = pParentButton->m_pWndParent; pParentBar != nullptr && pParentBar->GetSafeHwnd() != nullptr)
            pParentBar->InvalidateRect(pParentButton->m_rect);
    }
    // Must come before the popup is destroyed, since this bar goes away with it.
    SetProcessingCommand(FALSE);
    // A chosen command ends the whole chain, not only the level it was
    // chosen from; a cancel (no command) closes this level.
    CVizoPopupMenu* pClose = pPopup;
    if (uiCommand != 0)
        while (pClose != nullptr && pClose->GetParentPopupMenu() != nullptr &&
               ::IsWindow(pClose->GetParentPopupMenu()->GetSafeHwnd()))
            pClose = pClose->GetParentPopupMenu();
    if (pClose != nullptr && ::IsWindow(pClose->GetSafeHwnd()))
        pClose->DestroyWindow();
}

// ---------------------------------------------------------------- prompts and command states

void CVizoPopupMenuBar::GetMessageString(UINT nID, CString& strText) const
{
    // The toolbar from which the chain was opened is asked for the text. Without such a toolbar,
    // or for an ID that names no command, the base class answers.
    if (nID != 0 && nID != kPBarInNoCommand)
        if (CVizoToolBar* pTop = PBarInTopToolbar(GetParentPopup()); pTop != nullptr) {
            pTop->GetMessageString(nID, strText);
            return;
        }
    CVizoToolBar::GetMessageString(nID, strText);
}

void CVizoPopupMenuBar::ShowCommandPrompt(UINT nID)
{
    // Entries of a list have no prompts of their own, so the idle text is shown whatever ID was
    // passed.
    if (m_pListScrollBar != nullptr)
        nID = kPBarInIdlePrompt;
    CVizoToolBar::ShowCommandPrompt(nID);
}

// Finds the window that decides whether items are enabled. The popup's receiver comes first, then
// the top frame, the owner of the top-level popup and finally this bar's owner or parent. A window
// that is no frame is replaced by its parent frame if it has one.
CWnd* CVizoPopupMenuBar::GetCommandTarget() const
{
    // A tracked menu returns its choice to the caller and sends no commands, so no window is asked
    // about its items.
    if (m_bTrackMode)
        return nullptr;
    CWnd* pTarget = nullptr;
    if (CVizoPopupMenu* pPopup = GetParentPopup()) {
        pTarget = VIZOPopupReceiver(pPopup);
        // Never the popup itself: a frame without handlers, it would
        // disable every item. The chain answers to its root's owner.
        if (pTarget == nullptr)
            pTarget = pPopup->GetTopFrame();
        if (pTarget == nullptr)
            pTarget = pPopup->GetTopLevelPopup()->GetOwnerWnd();
    }
    if (pTarget == nullptr)
        pTarget = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (pTarget != nullptr && !pTarget->IsFrameWnd())
        if (CFrameWnd* pFrame = pTarget->GetParentFrame())
            return pFrame;
    return pTarget;
}

// Refreshes the command states of a visible, untracked menu. Without a frame as target the items
// keep the state they have.
void CVizoPopupMenuBar::OnIdleUpdateCmdUIPopupBar()
{
    if (m_bTrackMode || (GetStyle() & WS_VISIBLE) == 0)
        return;
    CWnd* pTarget = GetCommandTarget();
    auto* pFrame = pTarget != nullptr ? DYNAMIC_DOWNCAST(CFrameWnd, pTarget) : nullptr;
    if (pFrame == nullptr)
        return;
    CVizoPopupMenu* pPopup = GetParentPopup();
    const BOOL bRibbon = pPopup != nullptr && VIZOPopupFromRibbon(pPopup);
    // In a popup from the ribbon, items without a handler are disabled regardless of the bar's own
    // setting.
    UpdateCommandUI(pFrame, bRibbon || m_bDisableControlsIfNoHandler);
}

// Adjusts the customize context menu for a menu item. TRUE means that the menu was dealt with,
// also for a pure sub-menu item, which keeps what the base class set.
BOOL CVizoPopupMenuBar::EnableContextMenuItems(CVizoToolbarButton* pButton, CMenu* pPopup)
{
    if (!IsCustomizeMode() || pButton == nullptr)
        return FALSE;
    pButton->m_bText = TRUE;
    CVizoToolBar::EnableContextMenuItems(pButton, pPopup);
    if (pButton->m_nID == kPBarInNoCommand || pPopup == nullptr)
        return TRUE;
    const HMENU hMenu = pPopup->GetSafeHmenu();
    ::EnableMenuItem(hMenu, kPBarInCmdText, MF_BYCOMMAND | MF_ENABLED);
    ::EnableMenuItem(hMenu, kPBarInCmdImageAndText, MF_BYCOMMAND | MF_ENABLED);
    ::EnableMenuItem(hMenu, kPBarInCmdText - 1, MF_BYCOMMAND | MF_GRAYED);
    // The check marks are set here from the command manager, because the choice between text alone
    // and image with text is kept there by command ID and not in the button.
    if (CVizoCommandManager::Instance().IsMenuItemWithoutImage(pButton->m_nID)) {
        ::CheckMenuItem(hMenu, kPBarInCmdText, MF_BYCOMMAND | MF_CHECKED);
        ::CheckMenuItem(hMenu, kPBarInCmdImageAndText, MF_BYCOMMAND | MF_UNCHECKED);
    }
    return TRUE;
}

BOOL CVizoPopupMenuBar::OnCustomizeItemCommand(UINT uiCmd)
{
    // FALSE lets other commands go on to the base class. The two handled here are used up even if
    // no item is selected or customize mode is off.
    if (uiCmd != kPBarInCmdText && uiCmd != kPBarInCmdImageAndText)
        return FALSE;
    CVizoToolbarButton* pButton = GetButton(m_iSelected);
    if (pButton == nullptr || !IsCustomizeMode())
        return TRUE;
    CVizoCommandManager::Instance().SetMenuItemImageMode(pButton->m_nID, uiCmd == kPBarInCmdImageAndText);
    // Showing or hiding the image can change the size of the item, so the bar is laid out again.
    AdjustBarLayout();
    return TRUE;
}

BOOL CVizoPopupMenuBar::LoadButtonText(CVizoToolbarButton* pButton)
{
    if (CVizoToolBar* pTop = PBarInTopToolbar(GetParentPopup()); pTop != nullptr && pTop->LoadButtonText(pButton))
        return TRUE;
    return CVizoToolBar::LoadButtonText(pButton);
}

// ---------------------------------------------------------------- the cell grid of hand-made bars

void CVizoPopupMenuBar::SetHotItem(int iIndex)
{
    const int iOld = m_iHighlighted;
    m_iHighlighted = iIndex;
    m_iLastHot = iIndex;
    InvalidateButton(iOld);
    InvalidateButton(iIndex);
}

// Drops a press in progress and the highlight. The capture is released only if this bar took it
// and still holds it, so a capture that was there before the press is left alone.
void CVizoPopupMenuBar::StopTracking()
{
    if (CVizoToolbarButton* p = GetButton(m_iButtonCapture))
        p->m_nStyle &= ~TBBS_VIZO_PRESSED;
    m_iButtonCapture = -1;
    CellSetHighlighted(-1);
    if (m_bPressCapture && GetSafeHwnd() && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bPressCapture = FALSE;
}

void CVizoPopupMenuBar::CellInvalidate(int i)
{
    if (CVizoToolbarButton* p = GetButton(i))
        if (GetSafeHwnd())
            InvalidateRect(p->m_rect);
}

// The only place where the grid moves its highlight, so the index, the m_bHot flags of both cells
// and the prompt stay in step. -1 clears it.
void CVizoPopupMenuBar::CellSetHighlighted(int i)
{
    // Mouse moves within one cell arrive here again and again; leaving early saves the repaint and
    // the prompt message.
    if (i == m_iHighlighted)
        return;
    CellInvalidate(m_iHighlighted);
    if (CVizoToolbarButton* p = GetButton(m_iHighlighted))
        p->m_bHot = FALSE;
    m_iHighlighted = i;
    CVizoToolbarButton* pHot = GetButton(i);
    if (pHot != nullptr)
        pHot->m_bHot = TRUE;
    CellInvalidate(i);
    // The status bar follows the hot button; with none it shows the idle prompt.
    if (GetSafeHwnd() != nullptr) {
        if (pHot != nullptr)
            ShowCommandPrompt(pHot->m_nID);
        else if (CWnd* pTarget = GetMessageTarget(); pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
            pTarget->SendMessage(kPBarInSetMessageString, AFX_IDS_IDLEMESSAGE);
    }
}

// Closes the popup and sends the command of the cell to the owner. The close is only posted, so
// the bar still exists when the send begins.
BOOL CVizoPopupMenuBar::OnSendCommand(const CVizoToolbarButton* pButton)
{
    if (!pButton)
        return FALSE;
    CWnd* pOwner = GetMessageTarget();
    // The ID and the window handle are copied up front. The command may run a message loop in
    // which the posted close destroys this bar, so no member is touched after the send.
    const UINT nID = pButton->m_nID;
    const HWND hOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    ClosePopup();
    if (hOwner && ::IsWindow(hOwner))
        ::SendMessageW(hOwner, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
    return TRUE;
}

// nState 1 is a pressed cell: the shadow colour at the top and left makes it look sunken. 2 is the
// hot cell with the colours swapped, which looks raised. 0 draws no edge.
void CVizoPopupMenuBar::DrawButton(CDC* pDC, CVizoToolbarButton* pButton, int nState)
{
    if (!pButton)
        return;
    CRect rect = pButton->m_rect;
    if (nState == 1)
        pDC->Draw3dRect(rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    else if (nState == 2)
        pDC->Draw3dRect(rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
}

// The same grid can also sit outside a popup. There nothing can be dismissed, so Escape and clicks
// outside it are not taken as a wish to close.
BOOL CVizoPopupMenuBar::IsPopupDismissal() const
{
    return GetParentPopup() != nullptr;
}

void CVizoPopupMenuBar::ClosePopup()
{
    // Press, highlight and capture are dropped right away, because the bar lives on until the
    // posted close is handled.
    StopTracking();
    // Posted: the popup deletes itself, and this bar with it, while the
    // message that asked for the close may still be running here.
    if (CVizoPopupMenu* pPopup = GetParentPopup())
        if (pPopup->GetSafeHwnd())
            pPopup->PostMessage(WM_CLOSE);
}

// Next cell in direction nStep that is no separator, wrapping at both ends; -1 if there is none. A
// negative i starts just outside the grid, so a step of 1 lands on cell 0 and a step of -1 on the
// last.
int CVizoPopupMenuBar::CellNextSelectable(int i, int nStep) const
{
    const int n = GetCount();
    if (n == 0)
        return -1;
    int j = i < 0 ? (nStep > 0 ? -1 : n) : i;
    for (int k = 0; k < n; ++k) {
        // The second "+ n" is needed because % keeps the sign in C++: with 5 cells, one step back
        // from 0 gives -1 % 5 = -1, then 4.
        j = ((j + nStep) % n + n) % n;
        if (!IsSeparator(GetButton(j)))
            return j;
    }
    return -1;
}

// Entry point for keys of both kinds of bar; TRUE means used up. Key-down is the only kind acted
// on, which is why CellGridMessage can route WM_CHAR here with FALSE and have it passed on.
BOOL CVizoPopupMenuBar::OnKey(UINT nChar, BOOL bKeyDown)
{
    if (!bKeyDown)
        return FALSE;
    if (!IsCellGrid()) {
        if (nChar == VK_ESCAPE && IsPopupDismissal()) {
            ClosePopup();
            return TRUE;
        }
        return ProcessKey(nChar);
    }
    const int n = GetCount();
    // At least one column, so Up and Down still move when m_nColumns is 0.
    const int cols = std::max(1, m_nColumns);
    switch (nChar) {
    case VK_ESCAPE:
        if (!IsPopupDismissal())
            return FALSE;
        ClosePopup();
        return TRUE;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        // Keeps the modulo below from dividing by zero.
        if (n == 0)
            return TRUE;
        // With no hot cell, the first arrow key selects cell 0, whatever its direction. Later ones
        // move from the hot cell.
        int i = m_iHighlighted < 0 ? 0 : m_iHighlighted;
        if (m_iHighlighted >= 0) {
            const int step = nChar == VK_LEFT ? -1 : nChar == VK_RIGHT ? 1 : nChar == VK_UP ? -cols : cols;
            // Wraps by index and not within a column: with 10 cells in 4 columns, Down from 8
            // gives 12 and lands on 2, and Up from 1 gives -3 and lands on 7.
            i = ((i + step) % n + n) % n;
        }
        CellSetHighlighted(i);
        return TRUE;
    }
    case VK_RETURN:
    case VK_SPACE:
        if (CVizoToolbarButton* p = GetButton(m_iHighlighted))
            OnSendCommand(p);
        return TRUE;
    default:
        return FALSE;
    }
}

void CVizoPopupMenuBar::PaintCellGrid(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    OnFillBackground(pDC, rect);
    // A pressed cell is drawn as pressed even if it is hot as well. The border comes last, so the
    // cells cannot paint over it.
    for (int i = 0; i < GetCount(); ++i)
        DrawButton(pDC, GetButton(i), i == m_iButtonCapture ? 1 : i == m_iHighlighted ? 2 : 0);
    OnDrawBarBorder(pDC, rect);
}

// Handles the messages of a cell grid. TRUE means finished, with lResult as the answer; FALSE
// passes the message on to CVizoBaseToolBar, even where something was already done here.
BOOL CVizoPopupMenuBar::CellGridMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    CRect rectClient;
    if (GetSafeHwnd())
        GetClientRect(rectClient);
    lResult = 0;
    switch (message) {
    case WM_PAINT:
        VIZOPaintBuffered(this, [this](CDC* pDC) { PaintCellGrid(pDC); });
        return TRUE;
    case WM_ERASEBKGND:
        // Claims that the background is erased. PaintCellGrid fills it in the buffered paint, and
        // erasing it here as well would flicker.
        lResult = TRUE;
        return TRUE;
    case WM_SIZE:
        RecalcLayout();
        return FALSE;
    case WM_GETDLGCODE:
        // Inside a dialog this makes arrows, Enter and Escape reach the grid instead of moving the
        // focus or closing the dialog.
        lResult = DLGC_WANTALLKEYS;
        return TRUE;
    case WM_MOUSEACTIVATE:
        lResult = MA_NOACTIVATE;
        return TRUE;
    case WM_CONTEXTMENU:
    case WM_SYSKEYDOWN:
        if (IsPopupDismissal()) {
            ClosePopup();
            return TRUE;
        }
        return FALSE;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // A press outside the grid dismisses the popup. Inside, or when the grid is in no popup,
        // the base class gets the message.
        if (IsPopupDismissal() && !rectClient.PtInRect(pt)) {
            ClosePopup();
            return TRUE;
        }
        return FALSE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (IsPopupDismissal() && !rectClient.PtInRect(pt)) {
            ClosePopup();
            return TRUE;
        }
        int i = -1;
        for (int k = 0; k < GetCount(); ++k)
            if (GetButton(k)->m_rect.PtInRect(pt)) {
                i = k;
                break;
            }
        if (i >= 0) {
            m_iButtonCapture = i;
            CellSetHighlighted(i);
            // Capture is taken so that the release arrives even outside the grid. m_bPressCapture
            // notes that it was taken here, so only then is it released again.
            if (::GetCapture() != m_hWnd) {
                SetCapture();
                m_bPressCapture = TRUE;
            }
            CellInvalidate(i);
        }
        return TRUE;
    }
    case WM_LBUTTONUP: {
        if (m_iButtonCapture < 0)
            return TRUE;
        const int iPressed = m_iButtonCapture;
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once. That handler then
        // finds no press in progress and leaves everything alone.
        m_iButtonCapture = -1;
        CellInvalidate(iPressed);
        if (m_bPressCapture && ::GetCapture() == m_hWnd) {
            m_bPressCapture = FALSE;
            ::ReleaseCapture();
        }
        // Last: the command may close the popup and this bar with it.
        if (CVizoToolbarButton* p = GetButton(iPressed); p != nullptr && p->m_rect.PtInRect(pt))
            OnSendCommand(p);
        return TRUE;
    }
    case WM_MOUSEMOVE: {
        int i = -1;
        for (int k = 0; k < GetCount(); ++k)
            if (GetButton(k)->m_rect.PtInRect(pt)) {
                i = k;
                break;
            }
        // While a cell is pressed, the highlight does not jump to other cells that the pointer is
        // dragged over.
        if (m_iButtonCapture < 0 || i == m_iButtonCapture)
            CellSetHighlighted(i);
        if (::GetCapture() != m_hWnd) {
            // A request for WM_MOUSELEAVE is used up when the message arrives, so it is renewed
            // with each move. During capture it is not asked for.
            TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
            ::TrackMouseEvent(&tme);
        }
        return TRUE;
    }
    case WM_MOUSELEAVE:
        // With the mouse captured, a press is still in progress and the cell keeps its highlight.
        if (::GetCapture() != m_hWnd)
            CellSetHighlighted(-1);
        return TRUE;
    case WM_CANCELMODE:
        StopTracking();
        return FALSE;
    case WM_CAPTURECHANGED:
        // Another window took the mouse, so the release will not arrive here. The press is
        // forgotten without sending a command.
        if (reinterpret_cast<HWND>(lParam) != m_hWnd && m_iButtonCapture >= 0) {
            CellInvalidate(m_iButtonCapture);
            m_iButtonCapture = -1;
            m_bPressCapture = FALSE;
        }
        return FALSE;
    case WM_KEYDOWN:
        return OnKey(static_cast<UINT>(wParam), TRUE);
    case WM_CHAR:
        return OnKey(static_cast<UINT>(wParam), FALSE);
    default:
        return FALSE;
    }
}
