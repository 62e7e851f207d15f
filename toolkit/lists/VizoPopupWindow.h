// The desktop-alert popup window and its caption buttons, as far as the
// visual manager and the frames read them.
#pragma once

#include "VizoToolbarButton.h"

#include "Wnd.h"

class CVizoPopupWindow : public CWnd {
    DECLARE_DYNAMIC(CVizoPopupWindow)
public:
    // Read by the frames' WM_ACTIVATE: when TRUE, a frame that loses the
    // activation to this popup keeps its active look and state.
    virtual BOOL DoesNotAffectActivation() const { return m_bDoesNotAffectActivation; }
    void SetDoesNotAffectActivation(BOOL b) { m_bDoesNotAffectActivation = b; }

    // 1 slides in from the side; 3 to 5 from below.
    int m_nAnimationType = 0;
    int m_nAnimationOffset = 0; // how far the slide has come
    BOOL m_bCaptionOption1 = TRUE;
    BOOL m_bCaptionOption2 = FALSE;
    // A popup is transient (an alert, the windows navigator): by default it
    // leaves the frame under it looking active.
    BOOL m_bDoesNotAffectActivation = TRUE;
};

// A caption button of the popup: a child window of its own.
class CVizoPopupWndButton : public CVizoToolbarButton {
    DECLARE_DYNAMIC(CVizoPopupWndButton)
public:
    HWND GetHwnd() override { return m_hWnd; }
    BOOL IsPressed() const { return m_bPushed && m_bHighlighted; }

    HWND m_hWnd = nullptr;
    BOOL m_bPushed = FALSE;
    BOOL m_bHighlighted = FALSE;
};
