/*
 * Paints a category's tab and turns clicks, keys and accessibility requests into calls on the
 * ribbon bar that holds the category. Name, context colour and active state are read through
 * m_pCategory, which is checked for null before use. A click or key leads to SetActiveCategory,
 * while a double click goes through ShowElements to minimise or restore the ribbon. The
 * accessibility methods describe a page tab inside the bar's tabs group, and sideways navigation
 * asks that group for the neighbour.
 */
#include "VizoRibbonTab.h"

#include "VizoGlobalData.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonElementLinks.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonTabsGroup.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "Kernel.h"
#include "WinUser.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoRibbonTab, CVizoBaseRibbonElement)

void VIZOActivateSavedWindow();

CVizoRibbonTab::CVizoRibbonTab() = default;
CVizoRibbonTab::~CVizoRibbonTab() = default;

int CVizoRibbonTab::GetContextColor() const
{
    return m_pCategory != nullptr ? m_pCategory->m_nContextColor : 0;
}

void CVizoRibbonTab::SetContextColor(int nColor)
{
    if (m_pCategory != nullptr)
        m_pCategory->m_nContextColor = nColor;
}

// A dropped-down tab counts as selected even if its category is not the active one. In backstage
// mode no tab is selected, whichever category is active.
BOOL CVizoRibbonTab::IsSelected() const
{
    if (m_pCategory == nullptr)
        return FALSE;
    CVizoRibbonBar* pBar = m_pCategory->GetParentRibbonBar();
    if (pBar != nullptr && pBar->IsBackstageMode())
        return FALSE;
    return m_pCategory->IsActive() || IsDroppedDown();
}

void CVizoRibbonTab::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoBaseRibbonElement::CopyFrom(src);
    // A source of another type gives only the base data. When the two tabs have different
    // categories, the source's colour is written into this tab's category, so whatever else reads
    // that category sees the change.
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonTab, const_cast<CVizoBaseRibbonElement*>(&src))) {
        // The colour lives with the category: a copy keeps its own.
        if (m_pCategory != nullptr && pSrc->m_pCategory != nullptr && m_pCategory != pSrc->m_pCategory)
            m_pCategory->m_nContextColor = pSrc->m_pCategory->m_nContextColor;
        m_nFullWidth = pSrc->m_nFullWidth;
    }
}

CString CVizoRibbonTab::GetToolTipText() const
{
    if (!m_bIsTruncated || m_pCategory == nullptr)
        return CString();
    CString strName = m_pCategory->GetDisplayName(FALSE);
    strName.Remove(L'&');
    return strName;
}

namespace {

// The text rectangle: the tab narrowed to its text, at least 4 pixels in.
CRect TabTextRect(CDC* pDC, const CRect& rectTab, const CString& strText, UINT uiFormat)
{
    CRect rectText = rectTab;
    CRect rectCalc = rectTab;
    pDC->DrawText(strText, rectCalc, uiFormat | DT_CALCRECT);
    const int nSpare = rectTab.Width() - rectCalc.Width();
    // Half the spare width on each side centres the text: a text of 60 in a tab of 100 gives
    // insets of 20. The inset never drops below 4, so a text of 98 in the same tab is left 92
    // pixels.
    const int nInset = std::max(4, nSpare / 2);
    rectText.DeflateRect(nInset, 0);
    rectText.top += CVizoVisualManager::GetActive()->GetRibbonCategoryTabTopOffset();
    return rectText;
}

} // namespace

void CVizoRibbonTab::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty() || m_pCategory == nullptr)
        return;
    CVizoRibbonBar* pBar = m_pCategory->GetParentRibbonBar();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const BOOL bSelected = IsSelected();

    CFont* pOldFont = nullptr;
    // The bold font is selected before the text is measured, so TabTextRect works with the widths
    // that get drawn. pOldFont stays null when no font was swapped, which tells the end of the
    // method that there is nothing to restore.
    if (pVM->IsRibbonTabTextBold() && bSelected) {
        CFont* pBold = VIZORibbonBarBoldFont(pBar);
        pOldFont = pDC->SelectObject(pBold != nullptr ? pBold : &VIZOGetGlobalData().m_fontBold);
    }
    const COLORREF clrText = pVM->OnDrawRibbonCategoryTab(pDC, this, bSelected);
    const CString strText = m_pCategory->GetDisplayName(TRUE);
    if (!strText.IsEmpty() && strText != L" ") {
        const UINT uiFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        const CRect rectText = TabTextRect(pDC, m_rect, strText, uiFormat);
        DoDrawText(pDC, strText, rectText, uiFormat, clrText);
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

CRect CVizoRibbonTab::GetKeyTipRect(CDC* pDC, BOOL /*bIsMenu*/)
{
    const CSize sizeKeyTip = GetKeyTipSize(pDC);
    if (sizeKeyTip == CSize(0, 0) || m_rect.IsRectEmpty() || pDC == nullptr || m_pCategory == nullptr)
        return CRect(0, 0, 0, 0);
    const CString strText = m_pCategory->GetDisplayName(TRUE);
    CRect rectText = m_rect;
    pDC->DrawText(strText, rectText, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    // The tip is centred on the tab and starts 2 pixels above the bottom of the measured text. For
    // a tab from 100 to 160 and a tip 16 wide, x is 130 - 8 = 122.
    const int x = m_rect.CenterPoint().x - sizeKeyTip.cx / 2;
    const int y = rectText.bottom - 2;
    return CRect(CPoint(x, y), sizeKeyTip);
}

void CVizoRibbonTab::Redraw()
{
    if (m_rect.IsRectEmpty())
        return;
    CWnd* pWnd = GetParentWnd();
    if (pWnd == nullptr)
        return;
    CRect rect = m_rect;
    // The repaint reaches 10 pixels beyond the tab on each side, and RDW_UPDATENOW makes it happen
    // before the call returns.
    rect.InflateRect(10, 10);
    pWnd->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVizoRibbonTab::OnLButtonDown(CPoint /*point*/)
{
    if (m_pCategory == nullptr || m_pCategory->GetParentRibbonBar() == nullptr)
        return;
    m_pCategory->GetParentRibbonBar()->SetActiveCategory(m_pCategory, FALSE);
    VIZOActivateSavedWindow();
}

void CVizoRibbonTab::OnLButtonDblClk(CPoint /*point*/)
{
    if (m_pCategory == nullptr || !m_pCategory->IsActive())
        return;
    CVizoRibbonBar* pBar = m_pCategory->GetParentRibbonBar();
    if (pBar == nullptr)
        return;
    // The click that activated the category is not half of a toggle.
    const LONGLONG lActivated = m_pCategory->GetActivationTime();
    // A time of -1 skips this test. With a double-click time of 500 ms, a category activated 300
    // ms ago swallows the double click, while one activated 2 seconds ago lets it toggle the
    // ribbon.
    if (lActivated != -1 &&
        static_cast<LONGLONG>(GetTickCount64()) - lActivated < static_cast<LONGLONG>(GetDoubleClickTime()))
        return;
    if (!pBar->IsMinimizeAllowed() || pBar->IsAutoHideMode())
        return;
    if (pBar->IsMinimized()) {
        // An open popup is closed before the elements are shown in the bar again.
        if (IsDroppedDown())
            ClosePopupMenu();
        m_pCategory->ShowElements(TRUE);
    } else
        m_pCategory->ShowElements(FALSE);

    if (pBar->GetSafeHwnd() == nullptr)
        return;
    if (CFrameWnd* pFrame = pBar->GetParentFrame()) {
        // The frame lays out its children before the bar is repainted. The message goes last, so
        // its receiver finds the new layout in place and gets the new state, 1 for minimised.
        pFrame->RecalcLayout();
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        pFrame->SendMessage(VIZOMSG_DOVO_ON_TOGGLE_RIBBON_MINIMIZE_STATE, pBar->IsMinimized() ? 1 : 0, 0);
    }
}

// Returns TRUE only for a category whose popup menu bar has lost its window; a normal activation
// returns FALSE, as do the early exits.
BOOL CVizoRibbonTab::OnKey(BOOL /*bIsMenuKey*/)
{
    if (m_bIsDisabled || m_pCategory == nullptr)
        return FALSE;
    CVizoRibbonBar* pBar = m_pCategory->GetParentRibbonBar();
    if (pBar == nullptr)
        return FALSE;
    // A popup copy whose popup is gone has nothing to activate.
    if (m_pCategory->GetParentMenuBar() != nullptr && m_pCategory->GetParentMenuBar()->GetSafeHwnd() == nullptr)
        return TRUE;
    pBar->SetActiveCategory(m_pCategory, FALSE);
    if (!pBar->IsMinimized() && pBar->IsKeyTipEnabled())
        pBar->ShowKeyTips(m_pCategory);
    return FALSE;
}

void CVizoRibbonTab::OnAccDefaultAction()
{
    if (m_pCategory == nullptr)
        return;
    CVizoRibbonBar* pBar = m_pCategory->GetParentRibbonBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    if (pBar->IsMinimized()) {
        // In a minimised ribbon the action is played as a click on the tab's top left corner, so
        // it takes the bar's own mouse path. SendMessage waits for its handler, so the press is
        // finished before the release is sent.
        const LPARAM lParam = MAKELPARAM(m_rect.left, m_rect.top);
        pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
        pBar->SendMessage(WM_LBUTTONUP, 0, lParam);
        return;
    }
    pBar->SetActiveCategory(m_pCategory, FALSE);
}

// ---------------------------------------------------------------- accessibility

BOOL CVizoRibbonTab::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    if (m_pCategory == nullptr)
        return FALSE;
    CVizoRibbonBar* pBar = m_pCategory->GetParentRibbonBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    // The base fills its data first; the name, role, keys, state and action set below then replace
    // whatever it put there, so this call has to stay ahead of them.
    CVizoBaseRibbonElement::FillAccData(pHostWnd, data);
    data.m_strAccName = m_pCategory->GetDisplayName(FALSE);
    data.m_nAccRole = ROLE_SYSTEM_PAGETAB;
    data.m_strAccKeys = L"Alt, " + m_strKeys;
    // In a minimised ribbon the tab acts as a popup button: its action is Open or Close, and it is
    // selected while the popup is down. Otherwise selection follows the active category.
    if (pBar->IsMinimized()) {
        data.m_nAccState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_HASPOPUP;
        if (IsDroppedDown()) {
            data.m_nAccState |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_PRESSED;
            data.m_strAccDefAction = L"Close";
        } else
            data.m_strAccDefAction = L"Open";
    } else {
        data.m_nAccState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        if (m_pCategory->IsActive())
            data.m_nAccState |= STATE_SYSTEM_SELECTED;
        data.m_strAccDefAction = L"Switch";
    }
    if (m_bIsFocused)
        data.m_nAccState |= STATE_SYSTEM_FOCUSED;
    data.SetValid();
    return TRUE;
}

HRESULT CVizoRibbonTab::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    CVizoRibbonBar* pBar = m_pCategory != nullptr ? m_pCategory->GetParentRibbonBar() : nullptr;
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return E_INVALIDARG;
    // Without a tabs group the result stays null. With one, the caller receives a reference it
    // must release, hence the AddRef.
    if (pBar->GetTabsGroup() == nullptr)
        return S_FALSE;
    *ppdispParent = pBar->GetTabsGroup()->GetAccessible();
    (*ppdispParent)->AddRef();
    return S_OK;
}

HRESULT CVizoRibbonTab::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == nullptr)
        return E_INVALIDARG;
    *pszDefaultAction = nullptr;
    // A tab has no accessible children, so only CHILDID_SELF has an action. The string is
    // allocated for the caller, who frees it with SysFreeString.
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    *pszDefaultAction = SysAllocString(L"Switch");
    return S_OK;
}

// The point is not examined: with no children to choose from, the answer is the tab itself.
HRESULT CVizoRibbonTab::accHitTest(long /*xLeft*/, long /*yTop*/, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}

HRESULT CVizoRibbonTab::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return E_INVALIDARG;
    CWnd* pWnd = GetParentWnd();
    if (pWnd == nullptr)
        return S_FALSE;
    // m_rect is in the parent window's client coordinates, whereas the caller expects a screen
    // position with a width and height.
    CRect rect = m_rect;
    pWnd->ClientToScreen(rect);
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CVizoRibbonTab::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr)
        return E_INVALIDARG;
    pvarEndUpAt->vt = VT_EMPTY;
    if (varStart.vt != VT_I4)
        return E_INVALIDARG;
    if (varStart.lVal != CHILDID_SELF || m_pCategory == nullptr)
        return S_FALSE;
    CVizoRibbonBar* pBar = m_pCategory->GetParentRibbonBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    if (pBar->GetTabsGroup() == nullptr)
        return S_FALSE;
    CVizoRibbonTabsGroup& group = *pBar->GetTabsGroup();
    // The neighbour is sought in the group's list, which leaves out hidden and unplaced
    // categories. A tab that is not listed has no neighbours.
    const int nIndex = group.GetButtonIndex(this);
    if (nIndex < 0)
        return S_FALSE;
    int nTarget = -1;
    switch (navDir) {
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS:
        nTarget = nIndex - 1;
        break;
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT:
        nTarget = nIndex + 1;
        break;
    default:
        return S_FALSE;
    }
    // There is no wrapping: left of the first tab the index is -1, right of the last it equals the
    // count, and a null from GetButton ends the move with S_FALSE.
    CVizoBaseRibbonElement* pTarget = group.GetButton(nTarget);
    if (pTarget == nullptr)
        return S_FALSE;
    pvarEndUpAt->vt = VT_DISPATCH;
    pvarEndUpAt->pdispVal = pTarget->GetAccessible();
    pvarEndUpAt->pdispVal->AddRef();
    return S_OK;
}
