#pragma once

#include "VizoBaseRibbonElement.h"

class CVizoRibbonCategory;

// A category tab of the ribbon.
class CVizoRibbonTab : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonTab)
public:
    CVizoRibbonCategory* m_pCategory = nullptr;
};
