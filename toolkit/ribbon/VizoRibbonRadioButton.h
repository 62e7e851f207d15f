// A ribbon radio button: a check box that shows a radio dot.
#pragma once

#include "VizoRibbonCheckBox.h"

class CVizoRibbonRadioButton : public CVizoRibbonCheckBox {
    DECLARE_DYNCREATE(CVizoRibbonRadioButton)
public:
    CVizoRibbonRadioButton();
    CVizoRibbonRadioButton(UINT nID, LPCTSTR lpszText, BOOL bTextOnRight = TRUE);
    ~CVizoRibbonRadioButton() override;

    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    void OnDrawMark(CDC* pDC, CRect rectCheck) override;
    void OnDrawMarkOnList(CDC* pDC, CRect rectCheck, BOOL bIsSelected, BOOL bHighlighted) override;
};
