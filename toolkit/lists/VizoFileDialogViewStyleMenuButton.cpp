/*
 * Paints a bar's view-style button in two passes and marks the current view in its menu. The base
 * class draws frame and arrow with no image, then the bar draws the picture for the button's image
 * index beside the arrow. Both methods depend on m_pWndParent being the explorer bar; with another
 * parent the picture and the mark are left out.
 */
#include "VizoFileDialogViewStyleMenuButton.h"

#include "VizoFileDialogExplorerToolBar.h"
#include "VizoFilePane.h"
#include "VizoPopupMenu.h"

IMPLEMENT_DYNCREATE(CVizoFileDialogViewStyleMenuButton, CVizoToolbarMenuButton)

void CVizoFileDialogViewStyleMenuButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* /*pImages*/,
                                                BOOL bHorz, BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                                BOOL bGrayDisabledButtons)
{
    // The frame and arrow as any menu button; the image from the bar's view strip.
    CVizoToolbarMenuButton::OnDraw(pDC, rect, nullptr, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
    auto* pBar = DYNAMIC_DOWNCAST(CVizoFileDialogExplorerToolBar, m_pWndParent);
    if (pBar == nullptr)
        return;
    CRect rectImage = rect;
    if (!m_rectArrow.IsRectEmpty() && m_rectArrow.left > rect.left)
        rectImage.right = m_rectArrow.left;
    if (m_nStyle & TBBS_VIZO_PRESSED)
        rectImage.OffsetRect(1, 1);
    pBar->DrawViewStyleImage(pDC, GetImage(), rectImage);
}

void CVizoFileDialogViewStyleMenuButton::OnAfterCreatePopupMenu()
{
    // The current view shows checked from the first paint of the menu.
    auto* pBar = DYNAMIC_DOWNCAST(CVizoFileDialogExplorerToolBar, m_pWndParent);
    // CVizoFilePane::CreateToolBar makes the pane the bar's owner, so the owner is asked before
    // the window parent.
    CWnd* pTarget = pBar != nullptr ? (pBar->GetOwner() != nullptr ? pBar->GetOwner() : pBar->GetParent()) : nullptr;
    auto* pPane = DYNAMIC_DOWNCAST(CVizoFilePane, pTarget);
    if (pPane != nullptr && m_pPopupMenu != nullptr)
        pPane->UpdateViewMenu(m_pPopupMenu);
}
