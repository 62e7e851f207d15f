/*
 * Paints the caption button through the active visual manager and opens the parent ribbon's
 * auto-hide popup as soon as the left button goes down, so a release has nothing left to do;
 * without a parent ribbon bar a press is ignored.
 */
#include "VizoRibbonAutoHideButton.h"

#include "VizoRibbonBar.h"
#include "VizoVisualManager.h"

IMPLEMENT_DYNCREATE(CVizoRibbonAutoHideButton, CVizoRibbonCaptionButton)

CVizoRibbonAutoHideButton::CVizoRibbonAutoHideButton() : CVizoRibbonCaptionButton(0, nullptr) {}

CVizoRibbonAutoHideButton::~CVizoRibbonAutoHideButton() = default;

void CVizoRibbonAutoHideButton::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    // 0xFF000000 asks for the theme's own colours.
    CVizoVisualManager::GetActive()->OnDrawRibbonAutoHideButton(pDC, m_rect, m_bIsHighlighted, 0xFF000000u,
                                                                0xFF000000u);
}

void CVizoRibbonAutoHideButton::OnLButtonDown(CPoint /*point*/)
{
    if (CVizoRibbonBar* pBar = GetParentRibbonBar())
        pBar->ShowAutoHidePopup(TRUE);
}
