// A dockable bar with no buttons of its own: it hosts a tab window whose
// tabs are other toolbars, so several button pages share one bar. It sizes
// itself to the largest hosted toolbar plus the tab row.
#pragma once

#include "VizoToolBar.h"

class CVizoTabWnd;

class CVizoTabbedToolbar : public CVizoToolBar {
    DECLARE_DYNCREATE(CVizoTabbedToolbar)
public:
    CVizoTabbedToolbar();
    ~CVizoTabbedToolbar() override;

    // ---- own virtual operations ----
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwBarStyle);
    // FALSE before the bar exists.
    virtual BOOL AddTab(CVizoToolBar* pToolBar, BOOL bVisible = TRUE, BOOL bActivate = TRUE, BOOL bDetachable = TRUE);
    virtual CVizoTabWnd* GetTabWnd() const { return m_pTabWnd; }

    using CVizoToolBar::Create;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void RecalcBarLayout() override;

    // The tab window's size for the hosted toolbars: (max width + 2b) x
    // (max height + 2b + t + 2), b the tab border and t the tab row.
    static CSize CalcTabWndSize(CSize sizeMaxWindow, int nBorder, int nTabsHeight);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CVizoTabWnd* m_pTabWnd = nullptr; // owned; made with the window
};
