// One navigation button of the explorer bar (back, forward, up, refresh,
// home); the id 0 makes it the gap after them.
#pragma once

#include "VizoToolbarButton.h"

class CVizoExplorerToolBar;

class CVizoExplorerNavigationButton : public CVizoToolbarButton {
    DECLARE_SERIAL(CVizoExplorerNavigationButton)

public:
    CVizoExplorerNavigationButton() = default;
    CVizoExplorerNavigationButton(UINT uiID, int nGapWidth = 0);

    void CopyFrom(const CVizoToolbarButton& src) override;
    SIZE CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    BOOL IsEditable() const override { return FALSE; }
    BOOL IsNavigationButton() const override { return TRUE; }
    // The themes read a target as "toolbar look": the bar in that look, else
    // none (also off an explorer bar).
    CWnd* GetNavigationTarget() override;

    // The bar that owns the button, null on any other toolbar.
    CVizoExplorerToolBar* GetExplorerBar() const;

    // Width of the gap button (0 for a real button).
    int m_nGapWidth = 0;
};
