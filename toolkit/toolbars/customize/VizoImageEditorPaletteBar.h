// The image editor's locked tool palette: its rows are as high as its
// buttons, with no extra height from the theme.
#pragma once

#include "VizoToolBar.h"

class CVizoImageEditorPaletteBar : public CVizoToolBar {
public:
    int GetRowHeight() const override;
    BOOL HasButtonExtraSize() const override { return FALSE; }
};
