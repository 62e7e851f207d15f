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

    // ---- overrides of the element, in slot order (virtual until the element declares them) ----
    virtual BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data);
    virtual CSize GetRegularSize(CDC* pDC);
    virtual CVizoRibbonPanel* GetParentPanel() const { return m_pPanel; }
    virtual void OnDraw(CDC* pDC);
    virtual CVizoBaseRibbonElement* CreateCustomCopy();
    virtual CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu);
    virtual void OnClick(CPoint point);

    // Set by the panel's layout.
    void SetPanel(CVizoRibbonPanel* pPanel) { m_pPanel = pPanel; }

protected:
    CVizoRibbonPanel* m_pPanel = nullptr;
};
