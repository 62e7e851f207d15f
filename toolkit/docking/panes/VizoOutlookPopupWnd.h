// The collapsed Outlook window's popup: the active page lives in it beside
// the strip until the popup loses the activation, the application does, the
// mode is cancelled or Esc is pressed; then the page goes back.
#pragma once

#include "AfxWin.h"

class CVizoOutlookWnd;

class CVizoOutlookPopupWnd : public CWnd {
public:
    CVizoOutlookPopupWnd(CVizoOutlookWnd* pOutlookWnd, CWnd* pPage);

    // Deletes itself with its window.
    BOOL Create(const CRect& rect);
    // Puts the page back and closes.
    void ClosePopup();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CWnd* m_pPage = nullptr;
    CWnd* m_pOldParent = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    CVizoOutlookWnd* m_pOutlookWnd = nullptr;
    HWND m_hOutlookWnd = nullptr;
    BOOL m_bClosing = FALSE;
};
