/*
 * Makes a drop-down combo button carry its prompt text through archiving and copying, by running
 * the base step first and then setting the prompt.
 */
#include "VizoHelpComboBoxButton.h"

#include "Archive.h"

IMPLEMENT_SERIAL(CVizoHelpComboBoxButton, CVizoToolbarComboBoxButton, 1)

CVizoHelpComboBoxButton::CVizoHelpComboBoxButton(UINT uiID, int iWidth, LPCTSTR lpszPrompt)
    : CVizoToolbarComboBoxButton(uiID, -1, CBS_DROPDOWN, iWidth)
{
    if (lpszPrompt != nullptr)
        SetPrompt(lpszPrompt);
}

void CVizoHelpComboBoxButton::Serialize(CArchive& ar)
{
    CVizoToolbarComboBoxButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strPrompt;
    } else {
        CString strPrompt;
        ar >> strPrompt;
        // The archive holds no colour, so loading keeps the one the button already has.
        SetPrompt(strPrompt, GetPromptColor());
    }
}

void CVizoHelpComboBoxButton::CopyFrom(const CVizoToolbarButton& src)
{
    CVizoToolbarComboBoxButton::CopyFrom(src);
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CVizoToolbarComboBoxButton, const_cast<CVizoToolbarButton*>(&src)))
        SetPrompt(pSrc->GetPrompt(), pSrc->GetPromptColor());
}
