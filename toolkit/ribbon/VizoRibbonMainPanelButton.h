// A button of the application menu's commands column or bottom strip: in a
// main panel it draws with the visual manager's application-menu look,
// elsewhere as a plain ribbon button.
#pragma once

#include "VizoRibbonButton.h"

class CVizoRibbonMainPanelButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonMainPanelButton)
public:
    CVizoRibbonMainPanelButton();
    CVizoRibbonMainPanelButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex);
    ~CVizoRibbonMainPanelButton() override;

    COLORREF OnFillBackground(CDC* pDC) override;
    void OnDrawBorder(CDC* pDC) override;

protected:
    // The button sits in an application menu (or backstage) panel.
    BOOL IsInMainPanel() const;
};
