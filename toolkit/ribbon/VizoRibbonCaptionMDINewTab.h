// The caption MDI tabs' "New" button: asks the MDI frame for a document.
#pragma once

#include "VizoRibbonCaptionMDITabsButton.h"

class CVizoRibbonCaptionMDINewTab : public CVizoRibbonCaptionMDITabsButton {
    DECLARE_DYNCREATE(CVizoRibbonCaptionMDINewTab)
public:
    CVizoRibbonCaptionMDINewTab();
    ~CVizoRibbonCaptionMDINewTab() override;

    void OnDraw(CDC* pDC) override;
    void OnLButtonUp(CPoint point) override;
    void OnAccDefaultAction() override;
};
