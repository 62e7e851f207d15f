// The item bar of a dialog popup menu: empty and hidden, it only keeps the
// popup at least as wide as the dialog it hosts.
#pragma once

#include "VizoPopupMenuBar.h"

class CVizoDlgPopupMenuBar : public CVizoPopupMenuBar {
    DECLARE_DYNCREATE(CVizoDlgPopupMenuBar)
public:
    CVizoDlgPopupMenuBar() = default;
    ~CVizoDlgPopupMenuBar() override = default;

    CSize CalcSize(BOOL bVertDock) override;

    // Set by the popup from its dialog's width.
    int m_nDlgWidth = 0;
};
