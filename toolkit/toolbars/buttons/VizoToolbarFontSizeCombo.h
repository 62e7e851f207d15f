// A toolbar combo box button of its own kind for font sizes: the combo
// button's items, archive and behaviour.
#pragma once

#include "VizoToolbarComboBoxButton.h"

class CVizoToolbarFontSizeCombo : public CVizoToolbarComboBoxButton {
    DECLARE_SERIAL(CVizoToolbarFontSizeCombo)
public:
    CVizoToolbarFontSizeCombo();
    CVizoToolbarFontSizeCombo(UINT uiID, int iImage, DWORD dwStyle = 0x00000002u, int iWidth = 0);
    ~CVizoToolbarFontSizeCombo() override;

    // Kept for the application; nothing here reads them.
    int m_nLogVert = 0;
    int m_nTwipsLast = 0;
};
