// The floating toolbar of full-screen mode: one locked button that sends
// the mode's command ("Close Full Screen"). It cannot be closed. The least
// toolbar keeps command ids only, so this bar keeps its button's text and
// draws and clicks its one button itself.
#pragma once

#include "VizoToolBar.h"

class CVizoFullScreenToolbar : public CVizoToolBar {
    DECLARE_DYNCREATE(CVizoFullScreenToolbar)
public:
    CVizoFullScreenToolbar() = default;

    BOOL CanBeClosed() const override { return FALSE; }
    BOOL HideInFullScreen() const override { return FALSE; }

    void SetButtonText(const CString& strText) { m_strButtonText = strText; }
    const CString& GetButtonText() const { return m_strButtonText; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaintBar();
    // The frame that gets the button's command.
    CWnd* GetCommandTarget() const;

    CString m_strButtonText;
    BOOL m_bPressed = FALSE;
};
