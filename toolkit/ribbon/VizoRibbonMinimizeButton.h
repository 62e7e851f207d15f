#pragma once

#include "VizoRibbonButton.h"

class CVizoRibbonMinimizeButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonMinimizeButton)
};
