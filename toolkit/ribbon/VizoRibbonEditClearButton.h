// The clear button of a ribbon edit in search mode: a small cross at the
// box's right that empties the box and gives the focus back to it.
#pragma once

#include "VizoButton.h"

class CVizoRibbonEdit;

class CVizoClearButton : public CVizoButton {
    DECLARE_DYNAMIC(CVizoClearButton)
public:
    explicit CVizoClearButton(CVizoRibbonEdit& edit);
    ~CVizoClearButton() override;

    CVizoRibbonEdit& GetOwnerRibbonEdit() const { return m_edit; }
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
    void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
    void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;

    BOOL m_bOnGlass = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CVizoRibbonEdit& m_edit;
};
