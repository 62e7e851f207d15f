/*
 * Ties the row height to the button height alone.
 */
#include "VizoImageEditorPaletteBar.h"

int CVizoImageEditorPaletteBar::GetRowHeight() const
{
    return GetButtonSize().cy;
}

