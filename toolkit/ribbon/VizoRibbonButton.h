#pragma once

#include "VizoBaseRibbonElement.h"

#include "Rect.h"
#include "String.h"

class CVizoRibbonButton : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonButton)
public:
    // The menu part of a split button (empty: not split), below the command
    // part when the split is vertical.
    CRect m_rectMenu;
    BOOL m_bVertSplit = FALSE;
    // The menu part, not the command part, is under the mouse.
    BOOL m_bMenuPartHighlighted = FALSE;
    // On a panel menu and not exempt from its highlight.
    BOOL m_bOnPanelMenu = FALSE;
    // Asks for the window-text colour in high contrast.
    BOOL m_bHighContrastText = FALSE;

    // ---- a dialog dropped from the button (a dialog popup menu) ----
    virtual void OnShowPopupDlg() {}
    // The dialog's result: a text given with bOK becomes the button's text.
    virtual void ClosePopupDlg(LPCTSTR lpszText, BOOL bOK, int nExtra);
    virtual void GetPopupDlgText(CString& /*strText*/) {}
    virtual void SetPopupDlgText(LPCTSTR /*lpszText*/) {}
    // Confirmed: the command goes out; either way the button is redrawn.
    virtual void OnPopupDlgClosed(BOOL bOK, int nExtra);
};
