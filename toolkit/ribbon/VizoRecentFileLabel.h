// The caption above the entries of the recent files list, with a line
// under it when the list shows in a popup.
#pragma once

#include "VizoRibbonLabel.h"

class CVizoRecentFileLabel : public CVizoRibbonLabel {
    DECLARE_DYNCREATE(CVizoRecentFileLabel)
public:
    CVizoRecentFileLabel();
    explicit CVizoRecentFileLabel(LPCTSTR lpszText);
    ~CVizoRecentFileLabel() override;

    CSize GetRegularSize(CDC* pDC) override;
    void OnDraw(CDC* pDC) override;
};
