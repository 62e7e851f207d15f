/*
 * Draws a thin dividing line in the place its element occupies, and adds a labelled row for itself
 * to a list box of commands. The direction comes from m_bIsHoriz, which the constructor or a copy
 * sets and which becomes horizontal once the separator is added as a sub-item. OnDraw picks among
 * the quick-access, menu and plain forms, and leaves the painting to the active visual manager.
 */
#include "VizoRibbonSeparator.h"

#include "VizoGlobalUtils.h"
#include "VizoPopupMenuBar.h"
#include "VizoRibbonBackstageView.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonElementLinks.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoVisualManager.h"

IMPLEMENT_DYNCREATE(CVizoRibbonSeparator, CVizoBaseRibbonElement)

CVizoRibbonSeparator::CVizoRibbonSeparator() = default;

CVizoRibbonSeparator::CVizoRibbonSeparator(BOOL bIsHorz, BOOL bSeparatorLine) : m_bIsHoriz(bIsHorz)
{
    // An inherited member, so it is assigned in the body; an initialiser list can name only the
    // class's own members and its bases.
    m_bIsSeparatorLine = bSeparatorLine;
}

CSize CVizoRibbonSeparator::GetRegularSize(CDC*)
{
    // The same on both axes, so the size holds for either direction. It is room for the line,
    // which OnDraw makes thinner.
    return CSize(CVizoGlobalUtils::ScaleSizeByDPI(4, 4));
}

void CVizoRibbonSeparator::OnAddedAsSubItem(CVizoBaseRibbonElement*)
{
    m_bIsHoriz = TRUE;
}

void CVizoRibbonSeparator::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoBaseRibbonElement::CopyFrom(src);
    // Only the direction is copied here; whether a line is shown is an inherited member and is
    // left to the base class. The cast serves DYNAMIC_DOWNCAST, which takes a non-const pointer.
    if (auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonSeparator, const_cast<CVizoBaseRibbonElement*>(&src)))
        m_bIsHoriz = pSrc->m_bIsHoriz;
}

void CVizoRibbonSeparator::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty() || !m_bIsSeparatorLine)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM == nullptr)
        return;
    if (m_bQuickAccessMode) {
        CRect rect = m_rect;
        // Centres a two-pixel line: for a rectangle from 10 to 14 the centre is 12, so at 100%
        // scaling it runs from 11 to 13. This form ignores m_bIsHoriz and is always upright.
        rect.left = rect.CenterPoint().x - 1;
        rect.right = rect.left + CVizoGlobalUtils::ScaleByDPI(2);
        rect.DeflateRect(0, 3);
        pVM->OnDrawRibbonSeparator(pDC, this, rect);
        return;
    }
    CRect rect = m_rect;
    if (m_bIsHoriz) {
        // Narrows the rectangle to one pixel at the middle: top 20 and bottom 24 become 22 and 23.
        rect.top = rect.CenterPoint().y;
        rect.bottom = rect.top + 1;
    } else {
        rect.left = rect.CenterPoint().x;
        rect.right = rect.left + 1;
        rect.DeflateRect(0, 5);
    }
    // In a menu the menu's own window is used; elsewhere the element's parent window.
    CWnd* pWnd = m_pParentMenu != nullptr ? static_cast<CWnd*>(m_pParentMenu) : GetParentWnd();
    auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pWnd);
    if (pWnd == nullptr)
        return;
    auto* pMenuBar = m_pParentMenu != nullptr ? DYNAMIC_DOWNCAST(CVizoPopupMenuBar, pWnd) : nullptr;
    if (m_bMenuMode && pMenuBar != nullptr) {
        // Starts the line beyond the image column: with an image margin of 3 it moves 2 + 2 * 3 =
        // 8 pixels right.
        rect.left += 2 + 2 * pVM->GetMenuImageMargin();
        const BOOL bSaved = pMenuBar->m_bDisableSideBarInXPMode;
        // Switched only for this one draw call and then put back to its saved value, because the
        // menu bar shares the flag with its other drawing.
        pMenuBar->m_bDisableSideBarInXPMode = TRUE;
        pVM->OnDrawSeparator(pDC, pBar, rect, !m_bIsHoriz);
        pMenuBar->m_bDisableSideBarInXPMode = bSaved;
        return;
    }
    if (pWnd->IsKindOf(RUNTIME_CLASS(CVizoRibbonBackstageView)))
        rect.right -= rect.left;
    pVM->OnDrawSeparator(pDC, pBar, rect, !m_bIsHoriz);
}

void CVizoRibbonSeparator::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL, BOOL)
{
    if (pDC == nullptr)
        return;
    CRect rectText = rect;
    rectText.left += nTextOffset;
    rectText.DeflateRect(CVizoGlobalUtils::ScaleByDPI(3), 0);
    pDC->DrawText(strText, rectText, GetListTextFormat());
}

int CVizoRibbonSeparator::AddToListBox(CVizoRibbonCommandsListBox* pWndListBox, BOOL)
{
    CWnd* pList = VIZORibbonListBoxWnd(pWndListBox);
    if (pList == nullptr || pList->GetSafeHwnd() == nullptr)
        return -1;
    CString strLabel = VIZORibbonListBoxSeparatorLabel(pWndListBox);
    // The list's own label comes first, then the string resource, and the literal only when that
    // cannot be loaded.
    if (strLabel.IsEmpty() && !strLabel.LoadString(17095))
        strLabel = L"<Separator>";
    const CString strRow = L" " + strLabel;
    int nIndex;
    // LB_INSERTSTRING puts the row at index 0 even in a sorted list, while LB_ADDSTRING appends it
    // or sorts it in, according to the list's style.
    if (VIZORibbonListBoxSeparatorsFirst(pWndListBox))
        nIndex = static_cast<int>(pList->SendMessage(LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(strRow.GetString())));
    else
        nIndex = static_cast<int>(pList->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strRow.GetString())));
    // The row stores a bare pointer, so this separator must outlive it. List box errors are
    // negative; they skip this step and are returned to the caller.
    if (nIndex >= 0)
        pList->SendMessage(LB_SETITEMDATA, nIndex, reinterpret_cast<LPARAM>(this));
    return nIndex;
}

CVizoGridRow* CVizoRibbonSeparator::AddToGrid(CVizoGridCtrl*, CVizoGridRow*)
{
    // Separators add no row to a grid, so callers must expect null.
    return nullptr;
}
