#pragma once

#include "Afx.h"

class CVizoRibbonBar;
class CVizoRibbonTab;

class CVizoRibbonCategory : public CObject {
    DECLARE_DYNCREATE(CVizoRibbonCategory)
public:
    // 0 none, 1 to 7 the context colours.
    int m_nContextColor = 0;
    CVizoRibbonTab* m_pTab = nullptr;
    CVizoRibbonBar* m_pRibbonBar = nullptr;
};
