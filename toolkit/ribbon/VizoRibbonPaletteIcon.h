#pragma once

#include "VizoRibbonButton.h"

class CVizoRibbonPaletteIcon : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonPaletteIcon)
};
