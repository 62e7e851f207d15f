// The glass wizard's Back button: drawn over the sheet's top band as a
// themed arrow in the state the visual manager gives for it.
#pragma once

#include "VizoButton.h"

class CVizoToolBarImages;

class CVizoPropSheetBtn : public CVizoButton {
public:
    BOOL m_bOnGlass = FALSE;
    // The arrow strip (disabled, normal, hot, pressed); null: the menu
    // images' simple arrow. Not owned.
    CVizoToolBarImages* m_pImages = nullptr;

protected:
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
    void OnDrawBorder(CDC* /*pDC*/, CRect& /*rectClient*/, UINT /*uiState*/) override {}
    void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
};
