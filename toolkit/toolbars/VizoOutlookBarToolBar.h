// The Outlook bar's button strip: the themes give it the Outlook bar's
// background and a checked button its own fill.
#pragma once

#include "VizoToolBar.h"

class CVizoOutlookBarToolBar : public CVizoToolBar {
    DECLARE_DYNCREATE(CVizoOutlookBarToolBar)
public:
    CVizoOutlookBarToolBar() = default;
};
