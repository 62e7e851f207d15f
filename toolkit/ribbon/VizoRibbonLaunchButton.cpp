/*
 * Draws and runs a panel's small launcher button. While m_pPanel is set, the panel decides its
 * rectangle and the visual manager its look; without a panel, sizing, drawing and the key tip fall
 * back to the plain button.
 */
#include "VizoRibbonLaunchButton.h"

#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoVisualManager.h"

IMPLEMENT_DYNCREATE(CVizoRibbonLaunchButton, CVizoRibbonButton)

CVizoRibbonLaunchButton::CVizoRibbonLaunchButton() = default;

CVizoRibbonLaunchButton::~CVizoRibbonLaunchButton() = default;

CSize CVizoRibbonLaunchButton::GetRegularSize(CDC* pDC)
{
    // Inside a panel the panel's layout gives the rectangle.
    return m_pPanel != nullptr ? CSize(0, 0) : CVizoRibbonButton::GetRegularSize(pDC);
}

void CVizoRibbonLaunchButton::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty() || IsHidden())
        return;
    if (m_pPanel != nullptr)
        CVizoVisualManager::GetActive()->OnDrawRibbonLaunchButton(pDC, this, m_pPanel);
    else
        CVizoRibbonButton::OnDraw(pDC);
}

void CVizoRibbonLaunchButton::OnClick(CPoint point)
{
    // In a popup the menu bar handles the click; otherwise the command is sent directly.
    if (m_pParentMenu != nullptr)
        m_pParentMenu->OnClickElement(this, point);
    else
        NotifyCommand(FALSE);
}

CRect CVizoRibbonLaunchButton::GetKeyTipRect(CDC* pDC, BOOL bIsMenu)
{
    if (m_pPanel == nullptr)
        return CVizoRibbonButton::GetKeyTipRect(pDC, bIsMenu);
    const CSize size = GetKeyTipSize(pDC);
    if ((size.cx == 0 && size.cy == 0) || m_rect.IsRectEmpty())
        return CRect();
    // Hangs below the button, right-aligned with the panel.
    const int nRight = m_pPanel->GetRect().right;
    // With the panel's right edge at 300, the button's bottom at 90 and a tip of 16 by 18, the
    // result runs from (284, 90) to (300, 108).
    return CRect(nRight - size.cx, m_rect.bottom, nRight, m_rect.bottom + size.cy);
}

CVizoBaseRibbonElement* CVizoRibbonLaunchButton::CreateCustomCopy()
{
    // The copy is a plain button, free of the panel's layout. A launcher without text lends it the
    // tooltip text.
    auto* pCopy = new CVizoRibbonButton;
    pCopy->CopyFrom(*this);
    if (pCopy->GetText().IsEmpty())
        pCopy->SetText(GetToolTipText());
    return pCopy;
}

BOOL CVizoRibbonLaunchButton::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    const BOOL bResult = CVizoRibbonButton::FillAccData(pHostWnd, data);
    // Added even when the base class reports failure; the caller still gets that result.
    data.m_nAccState |= STATE_SYSTEM_HASPOPUP;
    return bResult;
}
