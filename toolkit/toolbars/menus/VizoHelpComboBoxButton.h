// The menu bar's help box: a combo box button whose prompt travels with
// every copy and with the bar's archive, and which the user cannot
// customise away.
#pragma once

#include "VizoToolbarComboBoxButton.h"

class CVizoHelpComboBoxButton : public CVizoToolbarComboBoxButton {
    DECLARE_SERIAL(CVizoHelpComboBoxButton)

public:
    CVizoHelpComboBoxButton() = default;
    CVizoHelpComboBoxButton(UINT uiID, int iWidth, LPCTSTR lpszPrompt = nullptr);
    ~CVizoHelpComboBoxButton() override = default;

    // The combo's archive form, then the prompt as one string.
    void Serialize(CArchive& ar) override;
    // The combo's copy, then the prompt again (a source of another kind
    // still hands its prompt over).
    void CopyFrom(const CVizoToolbarButton& src) override;
    BOOL IsCustomizableCommand() const override { return FALSE; }
};
