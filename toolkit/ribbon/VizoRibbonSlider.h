#pragma once

#include "VizoBaseRibbonElement.h"

// The zoom or plain slider of a ribbon; its style holds TBS_ bits.
class CVizoRibbonSlider : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonSlider)
public:
    DWORD m_dwStyle = 0;
};
