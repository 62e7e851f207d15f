// The floating frame of a tasks pane: its caption carries back, forward and
// the pages menu beside the standard buttons, shown while the pane has
// more than one page and neither its toolbar nor its tabs.
#pragma once

#include "VizoMiniFrameWnd.h"

class CVizoTaskPaneMiniFrameWnd : public CVizoMiniFrameWnd {
    DECLARE_DYNCREATE(CVizoTaskPaneMiniFrameWnd)
public:
    CVizoTaskPaneMiniFrameWnd() = default;

    void SetCaptionButtons(DWORD dwButtons) override;
    void OnCaptionButtonClick(CVizoCaptionButton* pButton) override;
    // Back, forward and the pages menu have fixed texts of their own.
    CString GetCaptionButtonTooltip(UINT nHit) const override;
    // Shows and enables the navigation buttons as the pane stands.
    void RefreshNavigationButtons();
    BOOL IsPagesMenuOpen() const { return m_bPagesMenuOpen; }

    // The caption menu button lives with the menus, above the panes: they
    // register how to make one and how it shows a menu (the chosen command
    // out, FALSE when the button is not one of theirs).
    struct CaptionMenuHooks {
        CVizoCaptionButton* (*pfnCreate)(UINT nHit) = nullptr;
        BOOL (*pfnShowMenu)(CVizoCaptionButton* pButton, HMENU hMenu, CWnd* pOwner, UINT& nChosen) = nullptr;
    };
    static CaptionMenuHooks s_captionMenuHooks;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Every button in the inactive look, so its glyph reads on the caption.
    void DrawCaptionButtons(CDC* pDC) override;

    BOOL m_bPagesMenuOpen = FALSE;
};
