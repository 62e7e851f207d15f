// The window that covers the desktop while the colour dialog's eyedropper
// is active; it hands its mouse moves and presses to the dialog.
#pragma once

#include "Wnd.h"

class CVizoColorDialog;

class CVizoScreenWnd : public CWnd {
public:
    CVizoScreenWnd() = default;
    ~CVizoScreenWnd() override;

    // Stores the dialog and creates the covering window; FALSE on failure.
    virtual BOOL CreateCover(CVizoColorDialog* pOwner);

    CVizoColorDialog* m_pOwner = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
