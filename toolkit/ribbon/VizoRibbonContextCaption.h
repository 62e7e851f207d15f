#pragma once

#include "VizoBaseRibbonElement.h"

// The caption above a group of context categories.
class CVizoRibbonContextCaption : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonContextCaption)
public:
    int m_nContextColor = 0;
    // The left edge of the context's first tab and the right edge of its last.
    int m_nLeftTabX = 0;
    int m_nRightTabX = 0;
};
