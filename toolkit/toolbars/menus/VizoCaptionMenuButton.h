// A caption button of a floating frame that drops a platform menu under
// itself when pressed and keeps the command chosen (the tasks pane's mini
// frame uses it).
#pragma once

#include "VizoCaptionButton.h"

class CWnd;

class CVizoCaptionMenuButton : public CVizoCaptionButton {
    DECLARE_DYNAMIC(CVizoCaptionMenuButton)
public:
    CVizoCaptionMenuButton();
    explicit CVizoCaptionMenuButton(UINT nHit, BOOL bLeftAlign = FALSE);

    // Nothing while hidden; else the visual manager's caption button with
    // no image of its own.
    void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz = TRUE, BOOL bMaximized = TRUE, BOOL bDisabled = FALSE) override;

    // Tracks the menu under the button (pushed meanwhile) and keeps the
    // chosen command (0 when dismissed).
    void ShowMenu(HMENU hMenu, CWnd* pWndOwner);
    // Where ShowMenu opens the menu, in screen coordinates.
    CPoint GetMenuPoint(CWnd* pWndOwner) const;

    UINT m_nMenuResult = 0;
    // The platform tracks the menu rather than the context-menu manager.
    BOOL m_bOSMenu = TRUE;
    BOOL m_bMenuIsActive = FALSE;
};
