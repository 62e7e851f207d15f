// The toolbox: a docking pane holding an Outlook bar whose pages are toolbox
// pages; a click on a tool selects it and tells the owner with the
// toolbox's own command id.
#pragma once

#include "VizoDockingControlBar.h"
#include "VizoOutlookBar.h"
#include "VizoToolBoxPage.h"

class CVizoToolBoxBar : public CVizoOutlookBar {
    DECLARE_DYNCREATE(CVizoToolBoxBar)
public:
    // The Outlook window's scroll buttons scroll the active page.
    void OnScroll(BOOL bDown) override;
    // A new page brings its own rows to scroll.
    void OnActiveTabChanged(int nTabNum) override;
};

class CVizoToolBox : public CVizoDockingControlBar {
    DECLARE_DYNCREATE(CVizoToolBox)
public:
    CVizoToolBox() = default;

    // A new page of tools; the toolbox owns it through its window.
    CVizoToolBoxPage* AddToolsPage(LPCTSTR lpszName, int nMode = 1, CSize sizeButton = CSize(16, 16));
    int GetActivePageIndex() const;
    CVizoToolBoxPage* GetPage(int nIndex) const;
    int GetPageIndex(const CVizoToolBoxPage* pPage) const;
    int GetPageCount() const;

    virtual void OnToolClicked(int nPage, int nTool);
    virtual void UpdatePageScrollButtons();
    virtual BOOL OnShowToolContextMenu(int x, int y, CVizoToolBoxPage* pPage, int nTool) { return FALSE; }
    virtual void ScrollActivePage(BOOL bDown);

    void AdjustBarLayout() override;
    CVizoToolBoxBar& GetBar() { return m_wndToolBoxBar; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

protected:
    CVizoToolBoxBar m_wndToolBoxBar;
};
