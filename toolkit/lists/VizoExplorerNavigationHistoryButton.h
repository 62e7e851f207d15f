// The drop-down beside the forward button that opens the bar's history menu.
#pragma once

#include "VizoToolbarMenuButton.h"

class CVizoExplorerToolBar;

class CVizoExplorerNavigationHistoryButton : public CVizoToolbarMenuButton {
    DECLARE_SERIAL(CVizoExplorerNavigationHistoryButton)

public:
    CVizoExplorerNavigationHistoryButton() = default;
    explicit CVizoExplorerNavigationHistoryButton(UINT uiID);

    SIZE CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    BOOL IsDroppedDown() const override;
    BOOL IsEditable() const override { return FALSE; }
    BOOL IsNavigationButton() const override { return TRUE; }
    // Reported 4 pixels wider to the left: it overlaps the forward button's frame.
    CRect GetRect() const override;

    CVizoExplorerToolBar* GetExplorerBar() const;
};
