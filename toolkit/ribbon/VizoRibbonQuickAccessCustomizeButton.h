// The quick access toolbar's last button: its customise menu, or, while
// commands do not fit, a popup of the hidden commands.
#pragma once

#include "VizoRibbonButton.h"

#include "String.h"

#include <vector>

class CDC;

class CVizoRibbonQuickAccessCustomizeButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonQuickAccessCustomizeButton)
public:
    CVizoRibbonQuickAccessCustomizeButton();
    ~CVizoRibbonQuickAccessCustomizeButton() override;

    CString GetToolTipText() const override;
    CSize GetCompactSize(CDC* pDC) override;
    CSize GetImageSize(RibbonImageType type) const override;
    BOOL HasMenu() const override { return TRUE; }
    void OnShowPopupMenu() override;
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
    BOOL OnKey(BOOL bIsMenuKey) override;
    void OnLButtonDown(CPoint point) override;

    // The toolbar's commands that did not fit, then the button itself.
    std::vector<CVizoBaseRibbonElement*> m_arHidden;
    CString m_strMoreButtons;
};
