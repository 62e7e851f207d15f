// The minimise, restore and close buttons at the end of the menu bar while
// the active document window is maximised. They carry a system command,
// not a command of their own: the menu bar sends it to the document
// window. Never archived.
#pragma once

#define VIZO_TOOLBAR_BUTTON_BASE_ONLY
#include "VizoToolbarButton.h"
#undef VIZO_TOOLBAR_BUTTON_BASE_ONLY

class CVizoToolbarMenuButtonsButton : public CVizoToolbarButton {
    DECLARE_SERIAL(CVizoToolbarMenuButtonsButton)
public:
    CVizoToolbarMenuButtonsButton() = default;
    // SC_MINIMIZE, SC_RESTORE or SC_CLOSE.
    explicit CVizoToolbarMenuButtonsButton(UINT uiCmdId);

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CVizoToolbarButton& src) override;
    // Drawn by the visual manager as a menu system button.
    void OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    // The system's menu-button size.
    SIZE CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL IsEditable() const override { return FALSE; }
    BOOL IsImageDrawnInCustomize() const override { return FALSE; }

    UINT m_uiSystemCommand = 0;
};
