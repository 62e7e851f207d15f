// The Outlook bar: a pane holding an Outlook window whose pages are Outlook
// panes of large buttons. Made as a child (a property sheet's navigation)
// or docked.
#pragma once

#include "VizoBaseControlBar.h"
#include "VizoOutlookWnd.h"

class CVizoOutlookBar : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoOutlookBar)
public:
    CVizoOutlookBar();
    ~CVizoOutlookBar() override;

    BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle);
    CVizoOutlookWnd& GetOutlookWnd() { return m_wndOutlook; }
    // The pane becomes a page of the bar.
    void AddTab(CWnd* pPane, BOOL bVisible = TRUE, BOOL bDetachable = TRUE);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CVizoOutlookWnd m_wndOutlook;
};
