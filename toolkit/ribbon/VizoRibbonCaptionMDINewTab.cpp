/*
 * Draws the button that follows the last document tab and, when the mouse button is released on
 * it, asks the parent MDI frame for a new document. The accessible default action takes the same
 * path through OnLButtonUp.
 */
#include "VizoRibbonCaptionMDINewTab.h"

#include "VizoMDIFrameWnd.h"
#include "VizoRibbonBar.h"
#include "VizoVisualManager.h"

#include "DC.h"

IMPLEMENT_DYNCREATE(CVizoRibbonCaptionMDINewTab, CVizoRibbonCaptionMDITabsButton)

CVizoRibbonCaptionMDINewTab::CVizoRibbonCaptionMDINewTab() = default;
CVizoRibbonCaptionMDINewTab::~CVizoRibbonCaptionMDINewTab() = default;

void CVizoRibbonCaptionMDINewTab::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM == nullptr)
        return;
    COLORREF clr = pVM->OnFillRibbonCaptionMDITab(pDC, this);
    if (clr == static_cast<COLORREF>(-1))
        clr = GetTextColor();
    const CSize size = GetButtonSize(FALSE);
    const CPoint c = m_rect.CenterPoint();
    // The right and bottom edges are counted from the left and top, so odd sizes lose no pixel:
    // width 15 around 100 gives 93 to 108.
    const CRect rectGlyph(c.x - size.cx / 2, c.y - size.cy / 2, c.x - size.cx / 2 + size.cx, c.y - size.cy / 2 + size.cy);
    pVM->OnDrawRibbonCaptionMDINewTabGlyph(pDC, this, rectGlyph, clr);
    pVM->OnDrawRibbonCaptionMDITabBorder(pDC, this);
}

void CVizoRibbonCaptionMDINewTab::OnLButtonUp(CPoint point)
{
    CVizoRibbonButton::OnLButtonUp(point);
    // Cleared before the document is created, so the button is not left hot when the new tab
    // shifts the row.
    m_bIsHighlighted = FALSE;
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    // Under a parent of another class the click does nothing more.
    if (auto* pFrame = DYNAMIC_DOWNCAST(CVizoMDIFrameWnd, pBar->GetParent()))
        pFrame->NewDocument();
}

void CVizoRibbonCaptionMDINewTab::OnAccDefaultAction()
{
    if (!m_rect.IsRectEmpty())
        OnLButtonUp(m_rect.CenterPoint());
}
