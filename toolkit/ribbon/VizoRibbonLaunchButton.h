// The dialog launcher of a ribbon panel: a small button in the panel's
// caption area that sends its command; present when its id is not 0.
#pragma once

#include "VizoRibbonButton.h"

#include "VizoAccessibilityData.h"

class CVizoRibbonPanel;

class CVizoRibbonLaunchButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonLaunchButton)
public:
    CVizoRibbonLaunchButton();
    ~CVizoRibbonLaunchButton() override;

    // ---- overrides, in slot order ----
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    CSize GetRegularSize(CDC* pDC) override;
    CVizoRibbonPanel* GetParentPanel() const override { return m_pPanel; }
    void OnDraw(CDC* pDC) override;
    CVizoBaseRibbonElement* CreateCustomCopy() override;
    CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
    void OnClick(CPoint point) override;

    // Set by the panel's layout.
    void SetPanel(CVizoRibbonPanel* pPanel) { m_pPanel = pPanel; }

protected:
    CVizoRibbonPanel* m_pPanel = nullptr;
};
