/*
 * Registers the font size button as a serializable class and passes its construction arguments
 * straight to the combo button.
 */
#include "VizoToolbarFontSizeCombo.h"

IMPLEMENT_SERIAL(CVizoToolbarFontSizeCombo, CVizoToolbarComboBoxButton, 1)

CVizoToolbarFontSizeCombo::CVizoToolbarFontSizeCombo() = default;

CVizoToolbarFontSizeCombo::CVizoToolbarFontSizeCombo(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CVizoToolbarComboBoxButton(uiID, iImage, dwStyle, iWidth)
{
}

CVizoToolbarFontSizeCombo::~CVizoToolbarFontSizeCombo() = default;
