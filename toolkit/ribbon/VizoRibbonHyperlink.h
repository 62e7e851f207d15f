#pragma once

#include "VizoRibbonButton.h"

class CVizoRibbonHyperlink : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonHyperlink)
};
