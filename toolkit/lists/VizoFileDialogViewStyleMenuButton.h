// The file dialog's view-style button: a menu button showing the list's
// current view from the bar's own view images; its menu checks that view
// as soon as it opens.
#pragma once

#include "VizoToolbarMenuButton.h"

class CVizoFileDialogViewStyleMenuButton : public CVizoToolbarMenuButton {
    DECLARE_DYNCREATE(CVizoFileDialogViewStyleMenuButton)

public:
    CVizoFileDialogViewStyleMenuButton() = default;
    CVizoFileDialogViewStyleMenuButton(UINT uiID, HMENU hMenu, int iImage)
        : CVizoToolbarMenuButton(uiID, hMenu, iImage)
    {
    }

    void OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    void OnAfterCreatePopupMenu() override;
    BOOL MenuOptionTrueHookB() const override { return FALSE; }
};
