#pragma once

#include "VizoRibbonButton.h"

#include "Rect.h"
#include "String.h"

class CDC;

// The round (or, in the Scenic look, square) application button.
class CVizoRibbonMainButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonMainButton)
public:
    // The button's own text routine.
    virtual void DrawButtonText(CDC* pDC, const CString& strText, CRect rect, UINT nFormat);
};
