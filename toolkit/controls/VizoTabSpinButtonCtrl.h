// The themed tab control's scroll arrows: a themed spin button that tells
// the visual manager it belongs to a tab control, so the arrows are framed
// in the tab control's background colour.
#pragma once

#include "VizoSpinButtonCtrl.h"

class CVizoTabSpinButtonCtrl : public CVizoSpinButtonCtrl {
public:
    CVizoTabSpinButtonCtrl() { m_bVisualManagerStyle = FALSE; }
    BOOL IsTabSpin() const override { return TRUE; }
};
