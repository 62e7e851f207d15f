/*
 * Scrolls a ribbon category one step at a time from an arrow button. A click and an auto-repeat
 * tick both end in OnAutoRepeat, which hands the step to the owner category, vertically or
 * horizontally, with m_bIsLeft as the direction. The owner has to be set through
 * SetParentCategoryOf first; without it a step returns FALSE. While m_rect is empty the button
 * neither scrolls nor draws nor becomes hot.
 */
#include "VizoRibbonCategoryScroll.h"

#include "VizoDockingBarScrollButton.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoVisualManager.h"

IMPLEMENT_DYNCREATE(CVizoRibbonCategoryScroll, CVizoRibbonButton)

CVizoRibbonCategoryScroll::CVizoRibbonCategoryScroll() = default;
CVizoRibbonCategoryScroll::~CVizoRibbonCategoryScroll() = default;

BOOL CVizoRibbonCategoryScroll::IsAutoRepeatMode(int& /*nDelay*/) const
{
    return TRUE;
}

BOOL CVizoRibbonCategoryScroll::OnAutoRepeat()
{
    if (m_rect.IsRectEmpty() || m_pOwnerCategory == nullptr)
        return FALSE;
    if (m_bIsVertical)
        return m_pOwnerCategory->OnScrollVert(m_bIsLeft);
    return m_pOwnerCategory->OnScrollHorz(m_bIsLeft);
}

void CVizoRibbonCategoryScroll::OnClick(CPoint /*point*/)
{
    OnAutoRepeat();
}

void CVizoRibbonCategoryScroll::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoRibbonButton::CopyFrom(src);
    // The owner category is not copied: the target keeps its own, and a new copy cannot scroll
    // until SetParentCategoryOf is called.
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonCategoryScroll, const_cast<CVizoBaseRibbonElement*>(&src))) {
        m_bIsLeft = pSrc->m_bIsLeft;
        m_bIsVertical = pSrc->m_bIsVertical;
    }
}

void CVizoRibbonCategoryScroll::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    // The theme draws category scroll arrows from the docking scroll button's
    // record: its rectangle, hot state, direction and vertical form.
    CVizoDockingBarScrollButton button;
    button.m_rect = m_rect;
    button.m_bFocused = m_bIsHighlighted || m_bIsPressed;
    button.m_bIsLeft = m_bIsLeft;
    button.m_bAlternate = m_bIsVertical;
    CVizoVisualManager::GetActive()->OnDrawRibbonCategoryScroll(pDC, &button);
}

void CVizoRibbonCategoryScroll::OnMouseMove(CPoint point)
{
    if (m_rect.IsRectEmpty()) {
        m_bIsHighlighted = FALSE;
        return;
    }
    const BOOL bHot = m_rect.PtInRect(point);
    // Only a change of the hot state goes on, so moving within the button neither hides the
    // tooltip again nor repaints.
    if (bHot == m_bIsHighlighted)
        return;
    m_bIsHighlighted = bHot;
    CVizoRibbonPanelMenuBar* pMenuBar = m_pOwnerCategory != nullptr ? m_pOwnerCategory->GetParentMenuBar() : nullptr;
    if (pMenuBar != nullptr)
        pMenuBar->HideToolTip();
    else if (CVizoRibbonBar* pBar = m_pOwnerCategory != nullptr ? m_pOwnerCategory->GetParentRibbonBar() : nullptr)
        pBar->HideToolTip();
    Redraw();
}
