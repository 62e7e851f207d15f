#pragma once

#include "VizoPopupMenuBar.h"

class CVizoRibbonCategory;
class CVizoRibbonTab;

// The popup window of a minimised ribbon shows one category.
class CVizoRibbonPanelMenuBar : public CVizoPopupMenuBar {
    DECLARE_DYNCREATE(CVizoRibbonPanelMenuBar)
public:
    CVizoRibbonCategory* m_pCategory = nullptr;
    // The popup's own tab, shown in place of the category's.
    CVizoRibbonTab* m_pTab = nullptr;
};
