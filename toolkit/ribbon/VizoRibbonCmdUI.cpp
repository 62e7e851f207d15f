/*
 * Carries the answers of a command update over to the ribbon element in m_pUpdated. A disabled,
 * check or text value is stored and repainted only if it differs from the present one, so repeated
 * updates cause no flicker.
 */
#include "VizoRibbonCmdUI.h"

#include "VizoBaseRibbonElement.h"
#include "VizoRibbonBar.h"

void CVizoRibbonCmdUI::RepaintUpdated()
{
    if (m_pUpdated != nullptr)
        m_pUpdated->Redraw();
}

void CVizoRibbonCmdUI::Enable(BOOL bOn)
{
    // Set even without an element, because CCmdUI reads it to learn that a handler decided the
    // enabled state.
    m_bEnableChanged = TRUE;
    if (m_pUpdated == nullptr)
        return;
    const BOOL bDisabled = !bOn;
    if (m_pUpdated->m_bIsDisabled == bDisabled)
        return;
    m_pUpdated->m_bIsDisabled = bDisabled;
    m_pUpdated->OnEnable(bOn);
    RepaintUpdated();
}

void CVizoRibbonCmdUI::SetCheck(int nCheck)
{
    if (m_pUpdated == nullptr)
        return;
    if (m_pUpdated->m_nCheckState == nCheck)
        return;
    m_pUpdated->m_nCheckState = nCheck;
    m_pUpdated->OnCheck(nCheck != 0);
    RepaintUpdated();
}

void CVizoRibbonCmdUI::SetRadio(BOOL bOn)
{
    // Stored before SetCheck, whose repaint then sees the new flag.
    if (m_pUpdated != nullptr)
        m_pUpdated->m_bIsRadio = bOn;
    SetCheck(bOn ? 1 : 0);
}

void CVizoRibbonCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pUpdated == nullptr)
        return;
    const CString strText = lpszText != nullptr ? lpszText : L"";
    if (m_pUpdated->GetText() == strText)
        return;
    m_pUpdated->SetText(strText);
    RepaintUpdated();
}
