#pragma once

#include "VizoRibbonButton.h"

class CVizoRibbonPaletteButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonPaletteButton)
};
