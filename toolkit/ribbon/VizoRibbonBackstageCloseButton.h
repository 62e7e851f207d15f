#pragma once

#include "VizoRibbonButton.h"

// The button that closes the backstage view.
class CVizoRibbonBackstageCloseButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonBackstageCloseButton)
};
