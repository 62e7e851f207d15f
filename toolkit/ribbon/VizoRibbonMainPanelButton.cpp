/*
 * Draws a ribbon button in one of two ways, chosen afresh at each paint by IsInMainPanel: the
 * visual manager paints the background and border inside a main panel, and the base button does so
 * elsewhere.
 */
#include "VizoRibbonMainPanelButton.h"

#include "VizoRibbonMainPanel.h"
#include "VizoVisualManager.h"

IMPLEMENT_DYNCREATE(CVizoRibbonMainPanelButton, CVizoRibbonButton)

CVizoRibbonMainPanelButton::CVizoRibbonMainPanelButton() = default;

CVizoRibbonMainPanelButton::CVizoRibbonMainPanelButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex)
    : CVizoRibbonButton(nID, lpszText, nSmallImageIndex, -1, FALSE)
{
}

CVizoRibbonMainPanelButton::~CVizoRibbonMainPanelButton() = default;

BOOL CVizoRibbonMainPanelButton::IsInMainPanel() const
{
    CVizoRibbonPanel* pPanel = GetParentPanel();
    return pPanel != nullptr && pPanel->IsKindOf(RUNTIME_CLASS(CVizoRibbonMainPanel));
}

COLORREF CVizoRibbonMainPanelButton::OnFillBackground(CDC* pDC)
{
    if (!IsInMainPanel())
        return CVizoRibbonButton::OnFillBackground(pDC);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // Without an active visual manager the fill returns -1 cast to COLORREF and OnDrawBorder draws
    // nothing; neither falls back to the base look.
    return pVM != nullptr ? pVM->OnFillRibbonMainPanelButton(pDC, this) : static_cast<COLORREF>(-1);
}

void CVizoRibbonMainPanelButton::OnDrawBorder(CDC* pDC)
{
    if (!IsInMainPanel()) {
        CVizoRibbonButton::OnDrawBorder(pDC);
        return;
    }
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnDrawRibbonMainPanelButtonBorder(pDC, this);
}
