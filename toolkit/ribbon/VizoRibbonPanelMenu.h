#pragma once

#include "VizoPopupMenu.h"

class CVizoRibbonPanel;

// The popup that shows a ribbon panel (panel menus, the application menu).
class CVizoRibbonPanelMenu : public CVizoPopupMenu {
    DECLARE_DYNCREATE(CVizoRibbonPanelMenu)
public:
    CVizoRibbonPanel* GetPanel() const { return m_pPanel; }
    CVizoRibbonPanel* m_pPanel = nullptr;
};
