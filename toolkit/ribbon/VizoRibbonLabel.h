#pragma once

#include "VizoRibbonButton.h"

class CVizoRibbonLabel : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonLabel)
};
