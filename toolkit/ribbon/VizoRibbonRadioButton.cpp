/*
 * Turns the inherited check box into a radio button by replacing only its accessibility role and
 * the two ways its mark is drawn. State, text and layout stay with CVizoRibbonCheckBox, and the
 * active visual manager does the painting; without one, no radio dot is drawn.
 */
#include "VizoRibbonRadioButton.h"

#include "VizoVisualManager.h"

IMPLEMENT_DYNCREATE(CVizoRibbonRadioButton, CVizoRibbonCheckBox)

CVizoRibbonRadioButton::CVizoRibbonRadioButton() = default;

CVizoRibbonRadioButton::CVizoRibbonRadioButton(UINT nID, LPCTSTR lpszText, BOOL bTextOnRight)
    : CVizoRibbonCheckBox(nID, lpszText, 0, bTextOnRight)
{
}

CVizoRibbonRadioButton::~CVizoRibbonRadioButton() = default;

BOOL CVizoRibbonRadioButton::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    if (!CVizoRibbonCheckBox::FillAccData(pHostWnd, data))
        return FALSE;
    data.m_nAccRole = ROLE_SYSTEM_RADIOBUTTON;
    return TRUE;
}

void CVizoRibbonRadioButton::OnDrawMark(CDC* pDC, CRect rectCheck)
{
    // Check style 1 keeps the check box's own mark, so the radio drawing below covers the other
    // styles.
    if (m_nCheckStyle == 1) {
        CVizoRibbonCheckBox::OnDrawMark(pDC, rectCheck);
        return;
    }
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM == nullptr)
        return;
    const BOOL bActive = (IsHighlighted() || IsFocused()) && !IsDisabled();
    // An unset button already shows its dot while it is pressed and active: state 0 with the press
    // held gives bOn TRUE although m_nCheckState has not changed.
    const BOOL bOn = m_nCheckState != 0 || (IsPressed() && bActive);
    pVM->OnDrawRadioButton(pDC, rectCheck, bOn, bActive, IsPressed() && bActive, !IsDisabled());
}

void CVizoRibbonRadioButton::OnDrawMarkOnList(CDC* pDC, CRect rectCheck, BOOL bIsSelected, BOOL bHighlighted)
{
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnDrawRibbonRadioButtonMark(pDC, this, rectCheck, bIsSelected, bHighlighted);
}
