// The caption button that, in auto-hide mode, opens the whole ribbon as a
// popup; it never posts a system command.
#pragma once

#include "VizoRibbonCaptionButton.h"

class CVizoRibbonAutoHideButton : public CVizoRibbonCaptionButton {
    DECLARE_DYNCREATE(CVizoRibbonAutoHideButton)
public:
    CVizoRibbonAutoHideButton();
    ~CVizoRibbonAutoHideButton() override;

    void OnDraw(CDC* pDC) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint /*point*/) override {}
};
