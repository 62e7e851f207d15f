// CVizoRibbonBarEx: the main ribbon with the application's fixed options.
#pragma once

#include "VizoRibbonBar.h"

class CVizoRibbonBarEx : public CVizoRibbonBar {
public:
    // The main ribbon draws the frame's caption itself.
    CVizoRibbonBarEx() : CVizoRibbonBar(TRUE) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreateEx();
};
