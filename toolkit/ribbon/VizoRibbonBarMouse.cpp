// The ribbon bar's mouse: hit testing, the hot and pressed element, clicks
// routed to elements and the active category, auto-repeat, dragging the
// frame by the caption, the wheel over the tabs, tooltips, category
// activation and the command update of the elements.
#include "VizoRibbonBar.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonEditCtrl.h"

#include "VizoGlobalUtils.h"
#include "VizoMDIFrameWnd.h"
#include "VizoToolbarButton.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBackstageCloseButton.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonCaptionMDITabs.h" // k40d
#include "VizoRibbonCategory.h"
#include "VizoRibbonCmdUI.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonTab.h"
#include "VizoToolTipCtrl.h"
#include "VizoVisualManager.h"

#include <algorithm>

namespace {

// Timer 2 of the same window belongs to the held Alt key, see OnCancelMode, so the two numbers
// must stay different.
constexpr UINT_PTR kRibbonAutoRepeatTimer = 1;

BOOL RibbonMouseLeftButtonDown()
{
    // GetAsyncKeyState reports the physical buttons, so with swapped buttons the logical left one
    // is the right one. The bit 0x8000 means that it is down now.
    return (::GetAsyncKeyState(::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) & 0x8000) != 0;
}

} // namespace

// ---------------------------------------------------------------- hit testing

CVizoBaseRibbonElement* CVizoRibbonBar::HitTest(CPoint point, BOOL bCheckPanels, BOOL bForToolTip) const
{
    // The first match wins, so the order of the tests settles overlaps: the bar's own buttons come
    // before the tabs, and the tabs before the panels. A group whose rectangle contains the point
    // but which has no element there lets the search go on.
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (m_bAutoHideMode && m_pAutoHidePopupBar == nullptr && !m_bBackstageMode && m_pAutoHideButton != nullptr &&
        m_pAutoHideButton->GetRect().PtInRect(point))
        return m_pAutoHideButton;
    if (m_pMainButton != nullptr && !m_pMainButton->GetRect().IsRectEmpty()) {
        CRect rect = m_pMainButton->GetRect();
        // Outside the scenic look the button's area reaches to the bar's corner. With a button at
        // 4,3 to 40,40 the point 0,0 hits it too, so the pointer can be thrown into the corner.
        if (!IsScenicLook()) {
            rect.left = 0;
            rect.top = 0;
        }
        // A disabled main button ends the search with no hit, so nothing lying beneath it is found
        // instead.
        if (rect.PtInRect(point))
            return m_pMainButton->IsDisabled() ? nullptr : m_pMainButton;
    }
    if (m_bBackstageMode && !m_pBackstageCloseButton->GetRect().IsRectEmpty() &&
        m_pBackstageCloseButton->GetRect().PtInRect(point))
        return m_pBackstageCloseButton;
    // In the backstage view these elements are disabled by SetBackstageMode and are not hit
    // either.
    if (!m_bBackstageMode) {
        if (m_pQAToolbar->GetRect().PtInRect(point))
            if (CVizoBaseRibbonElement* p = m_pQAToolbar->HitTest(point))
                return p;
        if (m_pTabRowGroup->GetRect().PtInRect(point))
            if (CVizoBaseRibbonElement* p = m_pTabRowGroup->HitTest(point))
                return p;
        if (m_pSearchBox != nullptr && m_pSearchBox->GetRect().PtInRect(point))
            return m_pSearchBox;
    }
    for (CVizoRibbonCaptionButton* pButton : m_pCaptionButtons)
        if (pButton != nullptr && pButton->GetRect().PtInRect(point))
            return pButton;
    for (CVizoBaseRibbonElement* pElement : m_arCaptionElements)
        if (pElement->GetRect().PtInRect(point))
            if (CVizoBaseRibbonElement* p = pElement->HitTest(point))
                return p;
    // --- k40d: the caption MDI tabs (a close button hits nothing for tooltips) ---
    if (m_pCaptionMDITabs != nullptr && m_pCaptionMDITabs->GetRect().PtInRect(point)) {
        // The tabs' HitTest takes just the point, so the purpose of the call is passed in a member
        // and reset right after, to keep later mouse tests unaffected.
        m_pCaptionMDITabs->m_bToolTipHitTest = bForToolTip;
        CVizoBaseRibbonElement* p = m_pCaptionMDITabs->HitTest(point);
        m_pCaptionMDITabs->m_bToolTipHitTest = FALSE;
        if (p != nullptr)
            return p;
    }
    // --- end k40d ---
    if (m_pActiveCategory == nullptr || (m_bBackstageMode && pVM != nullptr && pVM->IsRibbonMinimizedTextTabs()))
        return nullptr;
    for (CVizoRibbonContextCaption* pCaption : m_arContextCaptions)
        if (pCaption->GetRect().PtInRect(point))
            return pCaption;
    for (CVizoRibbonCategory* pCategory : m_arCategories) {
        if (!IsCategoryShown(pCategory))
            continue;
        CVizoRibbonTab& tab = pCategory->GetTab();
        if (tab.GetRect().PtInRect(point))
            return &tab;
    }
    // Panels are searched only on request, and not while they are folded away or covered by the
    // backstage view.
    if (bCheckPanels && !IsMinimized() && !m_bBackstageMode) {
        if (CVizoBaseRibbonElement* p = m_pActiveCategory->HitTest(point, bForToolTip))
            return p;
    }
    return nullptr;
}

// Finds the element whose menu is open, or null. The callers use it to close that menu before
// something else happens, such as a press, a change of tab or the end of the auto-hide popup.
CVizoBaseRibbonElement* CVizoRibbonBar::GetDroppedDown()
{
    if (m_pMainButton != nullptr && m_pMainButton->IsDroppedDown())
        return m_pMainButton;
    for (CVizoBaseRibbonElement* pElement : m_arCaptionElements)
        if (CVizoBaseRibbonElement* p = pElement->GetDroppedDown())
            return p;
    if (CVizoBaseRibbonElement* p = m_pQAToolbar->GetDroppedDown())
        return p;
    if (CVizoBaseRibbonElement* p = m_pTabRowGroup->GetDroppedDown())
        return p;
    if (m_pSearchBox != nullptr)
        if (CVizoBaseRibbonElement* p = m_pSearchBox->GetDroppedDown())
            return p;
    if (m_pActiveCategory != nullptr) {
        // In a minimised ribbon the category itself hangs from its tab as a popup, so the tab is
        // the dropped-down element and the panels are not asked.
        if (IsMinimized())
            return m_pActiveCategory->GetTab().IsDroppedDown() ? &m_pActiveCategory->GetTab() : nullptr;
        return m_pActiveCategory->GetDroppedDown();
    }
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonBar::GetFocused()
{
    if (m_pMainButton != nullptr && m_pMainButton->IsFocused())
        return m_pMainButton;
    for (CVizoBaseRibbonElement* pElement : m_arCaptionElements)
        if (CVizoBaseRibbonElement* p = pElement->GetFocused())
            return p;
    if (CVizoBaseRibbonElement* p = m_pQAToolbar->GetFocused())
        return p;
    if (CVizoBaseRibbonElement* p = m_pTabRowGroup->GetFocused())
        return p;
    if (m_pSearchBox != nullptr)
        if (CVizoBaseRibbonElement* p = m_pSearchBox->GetFocused())
            return p;
    if (m_pActiveCategory != nullptr) {
        if (m_pActiveCategory->GetTab().IsFocused())
            return &m_pActiveCategory->GetTab();
        if (!IsMinimized())
            if (CVizoBaseRibbonElement* p = m_pActiveCategory->GetFocused())
                return p;
    }
    // Focus can rest on a tab whose category isn't the active one, so the tabs of the other
    // categories are checked as well.
    for (CVizoRibbonCategory* pCategory : m_arCategories)
        if (pCategory->GetTab().IsFocused())
            return &pCategory->GetTab();
    return nullptr;
}

// The area in which a press drags the frame. Where the visual manager paints the empty part of the
// tab row as caption, or the backstage view leaves that row free, the row is added: a caption
// ending at 30 with tabs 24 high ends at 54.
CRect CVizoRibbonBar::GetCaptionHitRect() const
{
    CRect rect = m_rectCaption;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM != nullptr &&
        (pVM->IsBarEmptyAreaCaption() || (m_bBackstageMode && (pVM->IsRibbonMinimizedTextTabs() || m_bBackstagePrintPreview))))
        rect.bottom += m_nTabsHeight;
    return rect;
}

void CVizoRibbonBar::RedrawElement(CVizoBaseRibbonElement* pElement, BOOL bNow)
{
    if (pElement == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect rect = pElement->GetRect();
    // One pixel more on each side also repaints a border drawn just outside the element.
    rect.InflateRect(1, 1);
    // In its auto-hide popup the ribbon shows in the popup's bar.
    CWnd* pShowing = this;
    if (m_pAutoHidePopupBar != nullptr && m_pAutoHidePopupBar->GetSafeHwnd() != nullptr)
        pShowing = m_pAutoHidePopupBar;
    // The rectangle is used unchanged for either window, so an element's rectangle must be in the
    // coordinates of the window that shows it. Without bNow the area is merely marked, and several
    // changes can be painted together.
    pShowing->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | (bNow ? RDW_UPDATENOW : 0));
}

// ---------------------------------------------------------------- mouse

void CVizoRibbonBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // k40a: a press beside the hosted edit that has the focus ends its editing.
    if (auto* pEditCtrl = DYNAMIC_DOWNCAST(CVizoRibbonEditCtrl, CWnd::GetFocus());
        pEditCtrl != nullptr && pEditCtrl->GetParent() == this)
        pEditCtrl->GetOwnerRibbonEdit().OnClickOutside(point.x, point.y);
    // Key tips and an open menu are dismissed before the press is routed, so they don't outlive a
    // press elsewhere in the bar.
    CloseKeyTips(FALSE);
    if (CVizoBaseRibbonElement* pDropped = GetDroppedDown())
        pDropped->ClosePopupMenu();

    if (!m_rectSysIcon.IsRectEmpty() && m_rectSysIcon.PtInRect(point)) {
        CPoint pt(m_rectSysIcon.left, m_rectSysIcon.bottom);
        ClientToScreen(&pt);
        ShowSysMenu(pt);
        return;
    }
    // Brings the hot element up to date for the place of the press, as the last move message may
    // have come from another place.
    OnMouseMove(nFlags, point);

    // A handler may destroy the bar. The handle is kept in a local so that IsWindow can be asked
    // afterwards without touching a member; when it fails, the method must return at once.
    const HWND hWnd = GetSafeHwnd();
    if (CVizoBaseRibbonElement* pHit = HitTestNoPanels(point)) {
        // Cleared before the call so that it reports on this press alone. If the element sets it,
        // pHit is not touched again, since it may be gone, and the hot and pressed pointers are
        // dropped.
        m_bElementCancelledClick = FALSE;
        pHit->OnLButtonDown(point);
        if (!::IsWindow(hWnd))
            return;
        if (m_bElementCancelledClick) {
            m_pHighlighted = m_pPressed = nullptr;
            m_bElementCancelledClick = FALSE;
            return;
        }
        pHit->m_bIsPressed = TRUE;
        RedrawElement(pHit);
        m_pPressed = pHit;
    } else if (GetCaptionHitRect().PtInRect(point)) {
        if (CVizoPopupMenu* pActive = CVizoPopupMenu::GetSafeActivePopupMenu()) {
            // An open popup is closed by a press on the caption, except for the popup that holds
            // the ribbon itself in auto-hide mode.
            if (pActive->GetSafeHwnd() != nullptr &&
                (m_pAutoHidePopupBar == nullptr || pActive != m_pAutoHidePopupBar->GetParent()))
                pActive->SendMessage(WM_CLOSE);
        }
        if (m_rectSysButtons.PtInRect(point))
            return;
        // HitTest finds this button just in auto-hide mode without a popup or backstage view. In
        // the other cases the press reaches it here.
        if (m_pAutoHideButton != nullptr && m_pAutoHideButton->GetRect().PtInRect(point)) {
            m_pAutoHideButton->OnLButtonDown(point);
            return;
        }
        // In the popup an empty part of the caption does not drag the frame.
        if (m_pAutoHidePopupBar != nullptr)
            return;
        // With no system icon laid out, a square at the left end of the caption stands in for it:
        // at a caption height of 30, the first 30 pixels open the system menu.
        if (m_rectSysIcon.IsRectEmpty() && point.x < m_rectCaption.left + m_nCaptionHeight &&
            m_rectCaption.PtInRect(point)) {
            CPoint pt(m_rectCaption.left, m_rectCaption.bottom);
            ClientToScreen(&pt);
            ShowSysMenu(pt);
            return;
        }
        // The non-client message expects screen coordinates. With HTCAPTION the frame behaves as
        // if its own title bar had been pressed and can be dragged. Returning leaves m_pPressed
        // alone, as no element was pressed.
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        if (CWnd* pFrame = GetParent())
            pFrame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
        return;
    } else if (m_pActiveCategory != nullptr && !IsMinimized()) {
        // Presses inside the panels go through the category, which names the element it pressed or
        // returns null.
        m_pPressed = m_pActiveCategory->OnLButtonDown(point);
        if (!::IsWindow(hWnd))
            return;
    }

    if (m_pPressed != nullptr) {
        // The element decides whether it repeats while held. The timer then runs until
        // OnLButtonUp, OnCancelMode or an OnAutoRepeat that returns FALSE stops it.
        int nDelay = m_nAutoRepeatDelay;
        if (m_pPressed->IsAutoRepeatMode(nDelay)) {
            SetTimer(kRibbonAutoRepeatTimer, static_cast<UINT>(nDelay), nullptr);
            m_bAutoRepeat = TRUE;
        }
    }
}

void CVizoRibbonBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The repeat stops before the release is delivered, so no further repeat can follow the click.
    if (m_bAutoRepeat) {
        KillTimer(kRibbonAutoRepeatTimer);
        m_bAutoRepeat = FALSE;
    }
    const HWND hWnd = GetSafeHwnd();
    // The element under the pointer gets the release even if the press began elsewhere; it can
    // tell by its own pressed flag. As with the press, the window and the cancel flag are checked
    // before pHit is used again.
    if (CVizoBaseRibbonElement* pHit = HitTestNoPanels(point)) {
        m_bElementCancelledClick = FALSE;
        pHit->OnLButtonUp(point);
        if (!::IsWindow(hWnd))
            return;
        if (m_bElementCancelledClick) {
            m_pHighlighted = m_pPressed = nullptr;
            m_bElementCancelledClick = FALSE;
            return;
        }
        pHit->m_bIsPressed = FALSE;
        RedrawElement(pHit);
    }
    if (m_pActiveCategory != nullptr) {
        m_pActiveCategory->OnLButtonUp(point);
        if (!::IsWindow(hWnd))
            return;
    }
    // If the button was released away from the pressed element, its pressed look is taken off
    // here.
    if (m_pPressed != nullptr) {
        m_pPressed->m_bIsPressed = FALSE;
        RedrawElement(m_pPressed);
        m_pPressed = nullptr;
    }
    // The click may have run a long command or moved things about, so the highlight is set by the
    // cursor's present place and not by the point of the message.
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    OnMouseMove(nFlags, ptCursor);
}

void CVizoRibbonBar::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    CVizoBaseRibbonElement* pHit = HitTestNoPanels(point);
    // A context caption counts as part of the title bar here, so a double click on it goes on to
    // the frame.
    if (pHit != nullptr && dynamic_cast<CVizoRibbonContextCaption*>(pHit) == nullptr) {
        pHit->OnLButtonDblClk(point);
        return;
    }
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CRect rectCaption = m_rectCaption;
    if (pVM != nullptr && (pVM->IsBarEmptyAreaCaption() || (m_bBackstageMode && pVM->IsRibbonMinimizedTextTabs())))
        rectCaption.bottom += m_nTabsHeight;
    // The window buttons are left out, and so is a bar that auto-hide has collapsed.
    if (!rectCaption.PtInRect(point) || m_rectSysButtons.PtInRect(point) || IsAutoHideCollapsed())
        return;
    if (CVizoBaseRibbonElement* pDropped = GetDroppedDown())
        pDropped->ClosePopupMenu();
    const BOOL bIconArea = AreTabsHidden() || IsScenicLook() || IsCaptionBarOnly();
    const BOOL bBackstageOk = !m_bBackstageMode || pVM == nullptr || !pVM->IsRibbonMinimizedTextTabs();
    // The frame treats the two codes differently: by default a double click on HTSYSMENU closes
    // the window, and one on HTCAPTION maximises or restores it. The icon counts as such only in
    // the layouts tested above.
    const WPARAM nHit = (bIconArea && bBackstageOk && m_rectSysIcon.PtInRect(point)) ? HTSYSMENU : HTCAPTION;
    if (CWnd* pFrame = GetParent())
        pFrame->SendMessage(WM_NCLBUTTONDBLCLK, nHit, MAKELPARAM(point.x, point.y));
}

// Keeps m_pHighlighted in step with the pointer. The point -1,-1 stands for a pointer that has
// left the bar: it hits nothing, takes off the highlight and ends the tracking.
void CVizoRibbonBar::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    CVizoBaseRibbonElement* pHit = point == CPoint(-1, -1) ? nullptr : HitTestNoPanels(point);
    if (point == CPoint(-1, -1)) {
        m_bTracked = FALSE;
    } else if (!m_bTracked && m_pAutoHidePopupBar == nullptr) {
        // Windows reports leaving once per request, so tracking is asked for again after each
        // leave or cancel, when m_bTracked has been reset.
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = GetSafeHwnd();
        tme.dwHoverTime = HOVER_DEFAULT;
        ::TrackMouseEvent(&tme);
        m_bTracked = TRUE;
        // The button may have been released outside the bar, where no release message arrived. On
        // return the element then loses its pressed look.
        if (m_pPressed != nullptr && !RibbonMouseLeftButtonDown())
            m_pPressed->m_bIsPressed = FALSE;
    }
    if (pHit != m_pHighlighted) {
        // The whole bar is one tool of the tip control: a hidden tip would
        // stay away until the pointer left the bar. Moving to another
        // element drawn by the bar starts the wait for its tip afresh
        // instead; a hosted control (an edit) keeps its own tool.
        const HWND hChild = point != CPoint(-1, -1) ? ::ChildWindowFromPoint(GetSafeHwnd(), point) : nullptr;
        if (m_pAutoHidePopupBar == nullptr && m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr &&
            point != CPoint(-1, -1) && (hChild == nullptr || hChild == GetSafeHwnd())) {
            m_pToolTip->Activate(FALSE);
            m_pToolTip->Activate(m_bToolTip);
            MSG move{GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y), 0, {}};
            m_pToolTip->RelayEvent(&move);
        } else {
            HideToolTip();
        }
        if (m_pHighlighted != nullptr) {
            m_pHighlighted->m_bIsHighlighted = FALSE;
            m_pHighlighted->OnHighlight(FALSE);
            RedrawElement(m_pHighlighted, FALSE);
        }
        m_pHighlighted = nullptr;
        // While the left button is held, an element lights up only if it is the pressed one.
        // Dragging across the bar therefore doesn't highlight its neighbours, and coming back to
        // the pressed element does.
        if (pHit != nullptr && (!RibbonMouseLeftButtonDown() || pHit->IsPressed())) {
            m_pHighlighted = pHit;
            pHit->m_bIsHighlighted = TRUE;
            pHit->OnHighlight(TRUE);
            RedrawElement(pHit, FALSE);
            pHit->OnMouseMove(point);
        }
        // The old and the new element were just marked for painting above; this paints both in one
        // go.
        if (GetSafeHwnd() != nullptr)
            UpdateWindow();
    } else if (pHit != nullptr) {
        // The flag can be lost while the pointer stays put, as OnCaptionButtonClick clears it
        // without changing m_pHighlighted. The next move restores it.
        if (!pHit->m_bIsHighlighted) {
            pHit->m_bIsHighlighted = TRUE;
            RedrawElement(pHit);
        }
        pHit->OnMouseMove(point);
    }
    if (m_pActiveCategory != nullptr && point != CPoint(-1, -1))
        m_pActiveCategory->OnMouseMove(point);
}

void CVizoRibbonBar::OnMouseLeave()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    CRect rectClient;
    GetClientRect(rectClient);
    // The message also comes when the pointer moves onto a child window such as a hosted edit. The
    // cursor is then still inside the client area and the highlight stays.
    if (!rectClient.PtInRect(pt)) {
        OnMouseMove(0, CPoint(-1, -1));
        // OnMouseMove does not pass the point -1,-1 on to the category, so the panels are told
        // separately.
        if (m_pActiveCategory != nullptr)
            m_pActiveCategory->OnMouseMove(CPoint(-1, -1));
    }
    m_bTracked = FALSE;
}

// Turns the wheel into a change of tab. TRUE means that the wheel was used up, even if no tab
// changed; FALSE leaves it to others.
BOOL CVizoRibbonBar::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint pt)
{
    if (CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr || m_pActiveCategory == nullptr || IsMinimized() ||
        m_bBackstageMode || m_nKeyTipLevel >= 0)
        return FALSE;
    // A hosted control with the focus, such as an edit, keeps the wheel for itself.
    if (HWND hFocus = ::GetFocus(); hFocus != nullptr && ::IsChild(GetSafeHwnd(), hFocus))
        return FALSE;
    CPoint ptClient = pt;
    ScreenToClient(&ptClient);
    CRect rectClient;
    GetClientRect(rectClient);
    if (!rectClient.PtInRect(ptClient))
        return FALSE;
    if (m_pActiveCategory->IsVertical()) {
        m_pActiveCategory->OnScrollVert(zDelta > 0);
        return TRUE;
    }
    std::vector<CVizoRibbonCategory*> arCategories;
    // Steps follow the tabs as the user sees them, which may differ from the order in
    // m_arCategories.
    GetCategoriesInDisplayOrder(arCategories);
    const int nCount = static_cast<int>(arCategories.size());
    const auto it = std::find(arCategories.begin(), arCategories.end(), m_pActiveCategory);
    if (it == arCategories.end())
        return TRUE;
    const int nActive = static_cast<int>(it - arCategories.begin());
    const int nDelta = -static_cast<int>(zDelta);
    // Turning the wheel up goes to lower positions. Even a small turn counts as one full step: a
    // zDelta of -40 becomes 40, is raised to 120 and gives 1, while -300 gives 2 and 120 gives -1.
    int nSteps = (nDelta < 0 ? std::min(nDelta, -120) : std::max(nDelta, 120)) / 120;
    int nTarget = std::clamp(nActive + nSteps, 0, nCount - 1);
    const int nDir = nSteps < 0 ? -1 : 1;
    while (nTarget >= 0 && nTarget < nCount) {
        CVizoRibbonCategory* pTarget = arCategories[static_cast<size_t>(nTarget)];
        // Happens on the first pass when the clamp holds the target at the end of the row: with
        // five tabs and the last one active, position 5 is cut back to 4. From any other start the
        // loop moves away from the active tab.
        if (pTarget == m_pActiveCategory)
            return TRUE;
        // A tab with an empty rectangle isn't on screen, so the search goes on in the same
        // direction. If it runs out of tabs, the active one stays.
        if (!pTarget->GetTab().GetRect().IsRectEmpty()) {
            SetActiveCategory(pTarget, FALSE);
            return TRUE;
        }
        nTarget += nDir;
    }
    return TRUE;
}

// Puts the bar back to rest: no focus, repeat, tip, highlight, press or waiting Alt timer remains.
// DeactivateBar uses it whenever there is a window.
void CVizoRibbonBar::OnCancelMode()
{
    DeactivateKeyboardFocus(FALSE);
    if (m_bAutoRepeat) {
        KillTimer(kRibbonAutoRepeatTimer);
        m_bAutoRepeat = FALSE;
    }
    m_bTracked = FALSE;
    HideToolTip();
    if (m_pActiveCategory != nullptr)
        m_pActiveCategory->OnCancelMode();
    if (m_pHighlighted != nullptr) {
        CVizoBaseRibbonElement* pElement = m_pHighlighted;
        pElement->m_bIsHighlighted = pElement->m_bIsPressed = FALSE;
        pElement->OnHighlight(FALSE);
        // One element is often both hot and pressed. It is cleared from both members here, so the
        // second block doesn't treat it again.
        if (m_pPressed == pElement)
            m_pPressed = nullptr;
        m_pHighlighted = nullptr;
        RedrawElement(pElement, FALSE);
    }
    if (m_pPressed != nullptr) {
        CVizoBaseRibbonElement* pElement = m_pPressed;
        pElement->m_bIsHighlighted = pElement->m_bIsPressed = FALSE;
        m_pPressed = nullptr;
        RedrawElement(pElement, FALSE);
    }
    if (m_bAltHoldArmed) {
        KillTimer(2);
        m_bAltHoldArmed = FALSE;
    }
    m_bContextMenuRunning = FALSE;
}

void CVizoRibbonBar::DeactivateBar()
{
    DeleteKeyTips();
    // Without a window there are no timers to stop and nothing to redraw, so dropping the two
    // pointers is enough.
    if (GetSafeHwnd() != nullptr)
        OnCancelMode();
    else
        m_pHighlighted = m_pPressed = nullptr;
}

void CVizoRibbonBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kRibbonAutoRepeatTimer)
        return;
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    // If the pointer slides off the pressed element, the repeat pauses but the timer keeps
    // running, so it resumes when the pointer returns with the button still held.
    if (m_pPressed != nullptr && m_pPressed->GetRect().PtInRect(pt)) {
        if (!m_pPressed->OnAutoRepeat()) {
            KillTimer(kRibbonAutoRepeatTimer);
            m_bAutoRepeat = FALSE;
        }
    }
}

// ---------------------------------------------------------------- categories

BOOL CVizoRibbonBar::SetActiveCategory(CVizoRibbonCategory* pCategory, BOOL bFromPopup)
{
    if (pCategory == nullptr || !pCategory->IsVisible() || pCategory->IsHiddenByMask())
        return FALSE;
    // In a minimised ribbon the popup of the former tab must be gone before another category takes
    // over, as GetDroppedDown looks for it through m_pActiveCategory.
    if (IsMinimized() && pCategory != m_pActiveCategory)
        if (CVizoBaseRibbonElement* pDropped = GetDroppedDown())
            pDropped->ClosePopupMenu();
    // The backstage category is not shown as a tab's panels; choosing it opens the view on the
    // default page instead.
    if (pCategory == m_pBackstageCategory && !m_bBackstageMode)
        return ShowBackstageView(m_nDefaultBackstagePage);
    if (pCategory == m_pMainCategory)
        return FALSE;
    if (m_pActiveCategory != nullptr && m_pActiveCategory != pCategory) {
        // Membership is checked before the old category is deactivated, so a category that isn't
        // in this bar leaves the current one untouched.
        if (GetCategoryIndex(pCategory) < 0)
            return FALSE;
        m_pActiveCategory->SetActive(FALSE);
        m_pActiveCategory->GetTab().m_bIsFocused = FALSE;
    }
    if (GetCategoryIndex(pCategory) < 0)
        return FALSE;

    if (!IsMinimized() || bFromPopup) {
        // Choosing the active tab again changes nothing and sends no notification, except that a
        // minimised ribbon called from a popup shows its elements again.
        if (pCategory == m_pActiveCategory) {
            if (IsMinimized() && bFromPopup) {
                pCategory->ShowElements(TRUE);
                if (GetSafeHwnd() != nullptr)
                    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            }
            return TRUE;
        }
        m_pActiveCategory = pCategory;
        pCategory->SetActive(TRUE);
        if (GetSafeHwnd() != nullptr) {
            if (IsMinimized() && bFromPopup)
                pCategory->ShowElements(TRUE);
            m_bForceRedraw = TRUE;
            // The layout is done before the owner is notified, so the handler of the message finds
            // the new category in place.
            RecalcBarLayout();
            if (CWnd* pNotify = GetNotifyWnd())
                pNotify->SendMessage(VIZOMSG_DOVO_ON_CHANGE_RIBBON_CATEGORY, 0, reinterpret_cast<LPARAM>(this));
            if (m_pAutoHidePopupBar != nullptr) {
                // Command states are normally refreshed for the active category when the program
                // is idle. In the popup this is done at once, before the redraw, so the new panels
                // don't appear with stale states.
                SendMessage(WM_IDLEUPDATECMDUI, TRUE);
                RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            }
        }
        return TRUE;
    }

    // A tab of a minimised ribbon shows its category in a popup.
    m_pActiveCategory = pCategory;
    pCategory->m_bIsActive = TRUE;
    if (GetSafeHwnd() != nullptr) {
        CRect rectClient;
        GetClientRect(rectClient);
        const int nTabBottom = pCategory->GetTab().GetRect().bottom;
        // The popup hangs from the lower edge of the tabs over the full width of the bar. With
        // tabs ending at 54 and a category height of 92 it reaches from 54 to 146, then converted
        // to screen coordinates.
        CRect rectPopup(rectClient.left, nTabBottom, rectClient.right, nTabBottom + m_nCategoryHeight);
        ClientToScreen(rectPopup);
        pCategory->ShowAsPopup(rectPopup);
        pCategory->GetTab().Redraw();
        if (CWnd* pNotify = GetNotifyWnd())
            pNotify->SendMessage(VIZOMSG_DOVO_ON_CHANGE_RIBBON_CATEGORY, 0, reinterpret_cast<LPARAM>(this));
    }
    return TRUE;
}

// ---------------------------------------------------------------- commands

BOOL CVizoRibbonBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // k40a: a hosted control takes its own notification first (reflection).
    if (lParam != 0 && ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
        return TRUE;
    // A non-zero lParam is the handle of the control that sent the message. Hosted controls sit in
    // panels, so the active category is asked; without one the message is not handled.
    if (lParam != 0)
        return m_pActiveCategory != nullptr &&
               m_pActiveCategory->NotifyControlCommand(FALSE, HIWORD(wParam), wParam, lParam);
    // Escape in a hosted control arrives as IDCANCEL. It is used up here so that it doesn't travel
    // on as a command.
    if (LOWORD(wParam) == IDCANCEL)
        return TRUE;
    if (LOWORD(wParam) == IDOK && ::GetFocus() != nullptr && m_pActiveCategory != nullptr)
        return m_pActiveCategory->NotifyControlCommand(TRUE, 0, IDOK, 0);
    return FALSE;
}

void CVizoRibbonBar::UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // One state object is passed through the elements in turn, which answer for their own
    // commands.
    CVizoRibbonCmdUI state;
    state.m_pOther = this;
    if (m_pMainButton != nullptr)
        m_pMainButton->OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);
    // Just the active category is updated; another one gets its states after it becomes active.
    if (m_pActiveCategory != nullptr)
        m_pActiveCategory->OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);
    // Updating these elements during the backstage view could enable again what SetBackstageMode
    // has disabled.
    if (!m_bBackstageMode) {
        m_pQAToolbar->OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);
        m_pTabRowGroup->OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);
        if (m_pSearchBox != nullptr)
            m_pSearchBox->OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);
    }
    for (CVizoBaseRibbonElement* pElement : m_arCaptionElements)
        pElement->OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);
    CVizoControlBar::UpdateCommandUI(pTarget, bDisableIfNoHndler);
}

// The path is stored and the file opened from the message queue, after the caller has returned.
// There is room for one path: a second call before the message arrives replaces the first, and the
// spare message then finds an empty string and does nothing. Without a window the result is FALSE.
BOOL CVizoRibbonBar::OpenPinnedFile(LPCTSTR lpszPath)
{
    m_strPinnedFile = lpszPath != nullptr ? lpszPath : L"";
    return GetSafeHwnd() != nullptr && PostMessage(VIZOMSG_DOVO_OPEN_PINNED_FILE);
}

LRESULT CVizoRibbonBar::OnOpenPinnedFile(WPARAM, LPARAM)
{
    if (!m_strPinnedFile.IsEmpty()) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->OpenDocumentFile(m_strPinnedFile);
    }
    m_strPinnedFile.Empty();
    return 0;
}

void CVizoRibbonBar::OnCaptionButtonClick(CVizoRibbonCaptionButton* pButton)
{
    if (pButton == nullptr)
        return;
    // The button is put back to rest and repainted before its command is sent, since the command
    // may run for long or change the window.
    pButton->m_bIsHighlighted = pButton->m_bIsPressed = FALSE;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(pButton->GetRect(), nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const UINT id = pButton->GetID();
    // 0 and -1 stand for no command. Anything else goes to the owner, or to the parent if there is
    // no owner, and is waited for.
    if (id != 0 && id != static_cast<UINT>(-1)) {
        CWnd* pTarget = GetOwner() != nullptr ? GetOwner() : GetParent();
        if (pTarget != nullptr)
            pTarget->SendMessage(WM_COMMAND, id);
    }
    VIZOActivateSavedWindow();
}

// ---------------------------------------------------------------- images for menus

namespace {

// The edit context menu's items stand for the standard edit commands: their
// images are those of the ribbon's elements with these commands.
UINT MenuImageCommand(UINT nID)
{
    // The identifiers are negative numbers held in an unsigned type: -10002 arrives as 4294957294.
    // The cast brings the sign back so that the cases match.
    switch (static_cast<int>(nID)) {
    case -10002:
        return 0xE123; // ID_EDIT_CUT
    case -10003:
        return 0xE122; // ID_EDIT_COPY
    case -10004:
        return 0xE125; // ID_EDIT_PASTE
    case -10005:
        return 0xE12A; // ID_EDIT_SELECT_ALL
    default:
        return nID;
    }
}

} // namespace

// Draws the picture of a menu item by borrowing it from the ribbon. The user's own images come
// first, then the small image of the element with the same command. FALSE means that nothing was
// drawn.
BOOL CVizoRibbonBar::DrawMenuImage(CDC* pDC, CObject* pMenuItem, const CRect& rectImage)
{
    auto* pButton = dynamic_cast<CVizoToolbarButton*>(pMenuItem);
    if (pDC == nullptr || pButton == nullptr || pButton->m_nID == 0 || pButton->m_nID == static_cast<UINT>(-1))
        return FALSE;
    // The user's own images, at the size they were scaled to for the DPI.
    if (const CVizoToolBarImages* pCustom = CustomMenuImages(TRUE); pCustom != nullptr && pButton->GetImage() >= 0)
        return const_cast<CVizoToolBarImages*>(pCustom)->DrawEx(pDC, rectImage, pButton->GetImage(),
                                                                CVizoToolBarImages::ImageAlignHorzCenter,
                                                                CVizoToolBarImages::ImageAlignVertCenter);
    CVizoBaseRibbonElement* pElement = FindByID(MenuImageCommand(pButton->m_nID), FALSE, TRUE, TRUE);
    // An element without a small image draws nothing: the menu item shows
    // its check mark in the empty column instead.
    if (pElement == nullptr || pElement->GetImageSize(CVizoBaseRibbonElement::RibbonImageSmall) == CSize(0, 0))
        return FALSE;
    const BOOL bWasDisabled = pElement->m_bIsDisabled;
    // The image must show the state of the menu item, not that of the ribbon's element. The
    // element's flag is therefore lent out for the drawing and put back, leaving the ribbon
    // unchanged.
    pElement->m_bIsDisabled = (pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0;
    pElement->DrawImage(pDC, CVizoBaseRibbonElement::RibbonImageSmall, rectImage);
    pElement->m_bIsDisabled = bWasDisabled;
    return TRUE;
}

const CVizoToolBarImages* CVizoRibbonBar::CustomMenuImages(BOOL bSmall) const
{
    // The small list decides whether there are images of the user's own at all; large images alone
    // don't count.
    if (m_CustomizationSmallImages.GetCount() <= 0)
        return nullptr;
    // Lists of different lengths cannot stand for each other: the small one rules.
    if (bSmall || m_CustomizationLargeImages.GetCount() != m_CustomizationSmallImages.GetCount())
        return &m_CustomizationSmallImages;
    // With 12 small and 12 large images a request for large ones is met. With 12 and 10 the small
    // list is returned instead, so an index valid for one list is never used on a shorter one.
    return &m_CustomizationLargeImages;
}

CSize CVizoRibbonBar::GetMenuImageSize(CObject* pMenuItem, BOOL bMenuBar) const
{
    auto* pButton = dynamic_cast<CVizoToolbarButton*>(pMenuItem);
    if (pButton == nullptr)
        return CSize(0, 0);
    // The user's images share one size, so it holds for each item, even for one without an image,
    // and the column keeps its width.
    if (const CVizoToolBarImages* pCustom = CustomMenuImages(bMenuBar); pCustom != nullptr)
        return pCustom->GetImageSize();
    CVizoBaseRibbonElement* pElement = FindByID(MenuImageCommand(pButton->m_nID), FALSE, TRUE, TRUE);
    return pElement != nullptr ? pElement->GetImageSize(CVizoBaseRibbonElement::RibbonImageSmall) : CSize(0, 0);
}

// ---------------------------------------------------------------- tooltips

void CVizoRibbonBar::HideToolTip()
{
    // In auto-hide mode the popup's bar has the tips, so the request is passed on and the ribbon's
    // own tip control is not touched.
    if (m_pAutoHidePopupBar != nullptr) {
        if (m_pAutoHidePopupBar->GetSafeHwnd() != nullptr)
            m_pAutoHidePopupBar->HideToolTip();
        return;
    }
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->SendMessage(TTM_POP);
}

// Supplies the text when the tip control asks for it. TRUE with no text set means that the request
// is settled and no tip is wanted; FALSE leaves it to other handlers.
BOOL CVizoRibbonBar::OnToolTipText(NMHDR* pNMH, LRESULT* pResult)
{
    // The control receives a pointer and reads the text after this method has returned, so the
    // string must outlive the call.
    static CString s_strTipText;
    *pResult = 0;
    if (!m_bToolTip)
        return TRUE;
    if (m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    // A hosted window (an edit's control) shows its element's tip while it
    // lives and takes input.
    if ((reinterpret_cast<NMTTDISPINFOW*>(pNMH)->uFlags & TTF_IDISHWND) != 0) {
        const HWND hTool = reinterpret_cast<HWND>(pNMH->idFrom);
        if (!::IsWindow(hTool) || !::IsWindowEnabled(hTool))
            return FALSE;
    }
    if (CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr)
        return TRUE;
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    CVizoBaseRibbonElement* pHit = HitTest(pt, TRUE, TRUE);
    // Reset on each request, so that the number of an earlier element doesn't remain when the
    // present one has no footer.
    m_nToolTipFooterElementID = 0;
    if (pHit == nullptr)
        return TRUE;
    // The footer is for buttons that have a tip text of their own. An empty list of numbers admits
    // all such buttons; otherwise the button's number must be in it.
    const BOOL bFooter = m_bToolTipFooter && dynamic_cast<CVizoRibbonButton*>(pHit) != nullptr &&
                         !pHit->GetToolTipText().IsEmpty() &&
                         (m_lstToolTipFooterIDs.empty() ||
                          std::find(m_lstToolTipFooterIDs.begin(), m_lstToolTipFooterIDs.end(), pHit->GetID()) !=
                              m_lstToolTipFooterIDs.end());
    if (bFooter)
        m_nToolTipFooterElementID = static_cast<int>(pHit->GetID());
    CString strTip;
    // GetElementToolTip may supply a text first; the element's own text is the fallback. If both
    // are empty, no tip appears.
    if (!GetElementToolTip(pHit, strTip))
        strTip = pHit->GetToolTipText();
    if (strTip.IsEmpty())
        return TRUE;
    m_pToolTip->SetRibbonElement(pHit, bFooter ? static_cast<LPCTSTR>(m_strToolTipFooter) : nullptr);
    m_pToolTip->SetDescription(m_bToolTipDescr ? pHit->GetDescription() : CString());
    m_pToolTip->SetFixedWidth(m_nTooltipWidthRegular, m_nTooltipWidthLargeImage);
    if (!m_bIsInDialogBar && pHit->IsToolTipUnderRibbon()) {
        CRect rectWnd;
        GetWindowRect(rectWnd);
        // The tip lines up with the element's left edge but hangs below the whole bar, so it
        // doesn't cover neighbouring elements.
        CPoint ptTip(pHit->GetRect().left, 0);
        ClientToScreen(&ptTip);
        m_pToolTip->SetFixedPosition(ptTip.x, rectWnd.bottom);
    }
    // While key tips are up, the tip is raised to the top without moving it or taking the focus,
    // so that they don't hide it.
    if (m_nKeyTipLevel >= 0)
        ::SetWindowPos(m_pToolTip->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    s_strTipText = strTip;
    auto* pTTT = reinterpret_cast<NMTTDISPINFOW*>(pNMH);
    pTTT->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(s_strTipText));
    return TRUE;
}

// The way in for a press in the auto-hide popup: it takes the same path as one in the bar, and the
// caller learns which element was pressed, or null if none was or the click was cancelled.
CVizoBaseRibbonElement* CVizoRibbonBar::OnLButtonDownInPopup(CPoint point)
{
    OnLButtonDown(0, point);
    return m_pPressed;
}
