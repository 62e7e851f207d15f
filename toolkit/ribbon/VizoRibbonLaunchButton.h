#pragma once

#include "VizoRibbonButton.h"

class CVizoRibbonLaunchButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonLaunchButton)
};
