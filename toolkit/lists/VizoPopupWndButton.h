// A caption button of the desktop alert (Close, Pin, Options): a child of
// the alert or, when the caption is too low for it, of the alert's dialog.
// The alert and the visual manager fill and frame it.
#pragma once

#include "VizoButton.h"

class CVizoPopupWindow;

class CVizoPopupWndButton : public CVizoButton {
    DECLARE_DYNCREATE(CVizoPopupWndButton)
public:
    CVizoPopupWndButton() = default;

    // The alert: the parent's parent, else the parent (found on first use).
    CVizoPopupWindow* GetParentPopup();

    void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
    void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;

    // Sits in the alert's caption.
    BOOL m_bIsCaptionButton = FALSE;
    // The window's own caption close button (themes may draw it as a
    // window close part, not a push button).
    BOOL m_bCaptionClose = FALSE;

protected:
    CVizoPopupWindow* m_pParentPopup = nullptr;
};
