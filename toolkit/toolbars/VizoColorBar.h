// The colour palette bar, as far as the visual manager tells it apart.
#pragma once

#include "VizoToolBar.h"

class CVizoColorBar : public CVizoToolBar {
    DECLARE_DYNCREATE(CVizoColorBar)
public:
    // Shown on a toolbar rather than in a popup.
    BOOL m_bIsOnToolBar = FALSE;
};
