// A scroll, close or documents-menu button of a tab window: a flat toolkit
// button whose background and border the visual manager draws for the tab
// window it sits in.
#pragma once

#include "VizoButton.h"

class CVizoTabButton : public CVizoButton {
    DECLARE_DYNAMIC(CVizoTabButton)
public:
    void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
    void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
};
