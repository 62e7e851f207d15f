// The toolbox on a tasks pane: each group is a page of tools whose caption
// collapses it; a search box filters the tools by their labels; the keys
// walk captions and tools across pages.
#pragma once

#include "VizoTasksPane.h"

#include "Edit.h"

#include <memory>

class CVizoToolBoxPage;

class CVizoToolBoxEx : public CVizoTasksPane {
    DECLARE_DYNCREATE(CVizoToolBoxEx)
public:
    static constexpr UINT kIdSearch = 1;

    CVizoToolBoxEx();
    ~CVizoToolBoxEx() override;
    BOOL IsToolBoxMode() const override { return TRUE; }
    // The tools report their own focus; the pane's task events stay off.
    void NotifyAccTaskFocus(CVizoTasksPaneGroup* /*pGroup*/, CVizoTasksPaneTask* /*pTask*/) override {}
    void NotifyAccFocus(CObject* /*pItem*/) override {}

    // A page of tools as a group of its own; answers the page.
    CVizoToolBoxPage* AddToolsPage(LPCTSTR lpszName, int nMode = 1, CSize sizeButton = CSize(16, 16));
    void EnableSearchBox(BOOL bEnable = TRUE) { m_bSearchBox = bEnable; }
    CEdit* GetSearchBox() { return m_pSearch.get(); }

    CVizoToolBoxPage* GetPageOfGroup(const CVizoTasksPaneGroup* pGroup) const;
    int GetGroupIndexOfPage(const CVizoToolBoxPage* pPage) const;
    CVizoToolBoxPage* GetPage(int nIndex, BOOL bVisibleOnly = FALSE) const;
    int GetPageCount(BOOL bVisibleOnly = FALSE) const;
    int FindPageWithSelection(int& nGroup) const;
    CVizoToolBoxPage* GetSelectedPage(int* pnTool = nullptr) const;
    BOOL SelectNextVisibleGroup(int nPosition);
    BOOL SelectGroupOfPage(CVizoToolBoxPage* pPage);
    void ApplySearch(LPCTSTR lpszText);
    void EnsureToolVisible(BOOL bDownward);
    void SetFocusedState(BOOL bFocused);
    void ClearGroupSelection();
    const CString& GetFilter() const { return m_strFilter; }

    virtual void OnToolClicked(int nGroup, int nTool);
    virtual int DeselectOtherPages(int nGroup);
    virtual BOOL OnShowToolContextMenu(int x, int y, CVizoToolBoxPage* pPage, int nTool) { return FALSE; }

    BOOL SelectNextItem() override;
    BOOL SelectPreviousItem() override;
    BOOL ActivateSelectedItem() override;
    void ToggleGroup(CVizoTasksPaneGroup* pGroup, BOOL bNoAnimation) override;
    BOOL ProcessNavigationKey(UINT nKey) override;
    void OnHostedWindowClipped(HWND hwnd, int nCut) override;
    void AdjustBarLayout() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    int GetDockingMode() const override { return CVizoDockingControlBar::GetDockingMode(); }

    BOOL m_bFocused = FALSE; // the looks draw a focused selection
    BOOL m_bShowEmptyPages = FALSE;
    CString m_strNothingFound;

protected:
    BOOL PageKey(BOOL bDown);
    void FillTasksBackground(CDC* pDC, const CRect& rect) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

protected:
    std::unique_ptr<CEdit> m_pSearch;
    CString m_strFilter;
    BOOL m_bSearchBox = FALSE;
};
