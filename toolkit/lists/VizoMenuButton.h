// A dialog push button with a drop-down menu: a press opens the menu below
// the button (or to its right); the chosen id is kept and the parent hears
// WM_COMMAND with the button's own id when the menu closed. It may also own
// a dialog popup, reached through CVizoParentMenuButtonPtr.
#pragma once

#include "VizoButton.h"

class CVizoPopupMenu;

class CVizoMenuButton : public CVizoButton {
    DECLARE_DYNCREATE(CVizoMenuButton)
    friend class CVizoParentMenuButtonPtr;

public:
    CVizoMenuButton();
    ~CVizoMenuButton() override;

    // Not owned; null: the button has no menu.
    HMENU m_hMenu = nullptr;
    // Opens to the right of the button instead of below it.
    BOOL m_bRightArrow = FALSE;
    // The id chosen in the menu; 0 when it was dismissed.
    int m_nMenuResult = 0;
    // The open menu or dialog popup; cleared when it goes.
    CVizoPopupMenu* m_pPopupMenu = nullptr;

    // Opens the menu; FALSE without one, or when it cannot be shown.
    virtual BOOL OnShowMenu();
    // A dialog popup of the button reported its result.
    virtual void OnClosePopupDlg(BOOL /*bOK*/, int /*nExtra*/) {}

    // The open popup, or null once its window went.
    CVizoPopupMenu* GetOpenPopup() const;
    // Records a popup the button opened (a dialog popup, say).
    void SetOpenPopup(CVizoPopupMenu* pPopup);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ClosePopup();

    HWND m_hPopupWnd = nullptr;
};
