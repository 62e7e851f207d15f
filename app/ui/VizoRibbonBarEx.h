// CVizoRibbonBarEx: the main ribbon with the application's fixed options.
#pragma once

#include "VizoRibbonBar.h"

class CVizoRibbonBarEx : public CVizoRibbonBar {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreateEx();
};
