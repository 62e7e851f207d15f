// The desktop-alert popup window and its caption buttons, as far as the
// visual manager, the frames and the alert's dialog read them.
#pragma once

#include "VizoToolbarButton.h"

#include "Wnd.h"

class CDC;
class CVizoPopupDlg;

class CVizoPopupWindow : public CWnd {
    DECLARE_DYNAMIC(CVizoPopupWindow)
public:
    CVizoPopupWindow() = default;
    ~CVizoPopupWindow() override = default;

    // Read by the frames' WM_ACTIVATE: when TRUE, a frame that loses the
    // activation to this popup keeps its active look and state.
    virtual BOOL DoesNotAffectActivation() const { return m_bDoesNotAffectActivation; }
    void SetDoesNotAffectActivation(BOOL b) { m_bDoesNotAffectActivation = b; }

    // ---- asked by the hosted dialog ----
    // Fills the dialog's background; FALSE leaves it to the visual manager.
    virtual BOOL OnFillDialogBackground(CDC* pDC, CVizoPopupDlg* pDlg, CRect rect);
    // The text colour of the body (or caption); -1 leaves the theme's.
    virtual COLORREF GetTextColor(CVizoPopupDlg* pDlg, BOOL bCaption);
    // The link colour, normal or hot.
    virtual COLORREF GetLinkColor(CVizoPopupDlg* pDlg, BOOL bHot);
    // The dialog's link button was clicked; TRUE when handled here.
    virtual BOOL OnClickLinkButton(UINT nID);
    // A command of one of the window's own buttons (Close, Pin, Options)
    // that sits on the dialog; TRUE when it was one of them.
    virtual BOOL ProcessCommand(HWND hWndCtrl);
    // Starts moving the window with the mouse: takes the capture and stops
    // the close timer until the button is released.
    virtual void StartWindowMove();
    BOOL IsMoving() const { return m_bMoving; }

    // 1 slides in from the side; 3 to 5 from below.
    int m_nAnimationType = 0;
    int m_nAnimationOffset = 0; // how far the slide has come
    BOOL m_bCaptionOption1 = TRUE;
    BOOL m_bCaptionOption2 = FALSE;
    // A popup is transient (an alert, the windows navigator): by default it
    // leaves the frame under it looking active.
    BOOL m_bDoesNotAffectActivation = TRUE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL m_bMoving = FALSE;
    CPoint m_ptMoveStart;

public:
    // Read by the Office 2003 family: dots in the small caption.
    BOOL m_bCaptionGripper = TRUE;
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
    // The window's own caption close button (themes draw it as a window
    // close part, not a push button).
    BOOL m_bCaptionClose = FALSE;
};
