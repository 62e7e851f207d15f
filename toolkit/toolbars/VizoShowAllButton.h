// The last item of a personalised popup menu: choosing it (or resting on
// it) rebuilds the popup with all its commands.
#pragma once

#include "VizoToolbarMenuButton.h"

class CVizoShowAllButton : public CVizoToolbarMenuButton {
    DECLARE_DYNCREATE(CVizoShowAllButton)
public:
    CVizoShowAllButton() = default;
    ~CVizoShowAllButton() override = default;

    void OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    // 50 pixels wide at every scale; the theme gives the height.
    SIZE CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    // Only inside a popup menu bar: expands the menu (at once, or after a
    // rest when the delayed expansion is on).
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    // "Expand (Ctrl+Down)", a copy the receiver frees with free().
    BOOL GetToolTipText(CWnd* pWnd, TOOLINFO* pTI) override;
    // Opening the item's "popup" is a click.
    BOOL OpenPopupMenu(CWnd* pWnd = nullptr) override { return OnClick(pWnd, FALSE); }

    // The "ShowAllMenusAfterDelay" toolbar option (on by default).
    static BOOL s_bShowAllMenusAfterDelay;
    // The width, not scaled.
    static constexpr int kWidth = 50;
};
