// The label under the undo button's list ("Cancel", "Undo 3 Actions"); a
// click on it closes the popup and undoes nothing.
#pragma once

#include "VizoRibbonButton.h"

class CVizoRibbonUndoLabel : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonUndoLabel)
public:
    CVizoRibbonUndoLabel();
    explicit CVizoRibbonUndoLabel(LPCTSTR lpszText);

    BOOL IsTabStop() const override { return FALSE; }
    void OnDraw(CDC* pDC) override;
};
