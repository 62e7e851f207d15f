// The command update of one ribbon element: the handler's answers change
// the element's disabled, checked, radio and text state, and the element is
// repainted in the ribbon bar (the update's "other" window).
#pragma once

#include "CmdUI.h"

class CVizoBaseRibbonElement;

class CVizoRibbonCmdUI : public CCmdUI {
public:
    CVizoRibbonCmdUI() = default;

    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCTSTR lpszText) override;

    // The element being updated; null between elements.
    CVizoBaseRibbonElement* m_pUpdated = nullptr;

private:
    void RepaintUpdated();
};
