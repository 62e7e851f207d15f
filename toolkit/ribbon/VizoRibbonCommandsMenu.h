// The popup of the command-search box: a ribbon panel menu whose copies die
// with it (the box's results are cleared when it is destroyed).
#pragma once

#include "VizoRibbonPanelMenu.h"

class CVizoCommandsMenu : public CVizoRibbonPanelMenu {
    DECLARE_DYNAMIC(CVizoCommandsMenu)
public:
    CVizoCommandsMenu(CVizoRibbonBar* pRibbonBar,
                      const CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements);
    ~CVizoCommandsMenu() override;

    // ---- overrides, in slot order ----
    BOOL GetMenuOptionA() const override { return TRUE; }
    // TRUE while the box that opened it is being typed in.
    BOOL GetMenuOptionB() const override;
    // The box keeps the keys while it is typed in (it hands the
    // navigation keys to the popup itself).
    BOOL LeavesKeysToFocus() const override { return GetMenuOptionB(); }

    // The box whose results the popup shows; null once the box let go.
    void SetCommandsBox(class CVizoRibbonCommandsComboBox* pBox) { m_pBox = pBox; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    class CVizoRibbonCommandsComboBox* m_pBox = nullptr;
};
