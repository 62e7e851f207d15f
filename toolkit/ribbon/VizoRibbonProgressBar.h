#pragma once

#include "VizoBaseRibbonElement.h"

class CVizoRibbonProgressBar : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonProgressBar)
};
