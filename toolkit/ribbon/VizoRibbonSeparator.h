#pragma once

#include "VizoBaseRibbonElement.h"

class CVizoRibbonSeparator : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonSeparator)
};
