// The tasks pane's navigation toolbar: back, forward, home, a button that
// opens the pages menu and fills the rest of the row, and close (never
// shown). Its commands go to the pane.
#pragma once

#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolbarButton.h"

#include <vector>

class CVizoTasksPane;

// Back, forward, home and close: locked buttons without images of their own.
class CVizoTasksPaneNavigateButton : public CVizoToolbarButton {
    DECLARE_SERIAL(CVizoTasksPaneNavigateButton)
public:
    CVizoTasksPaneNavigateButton();
    CVizoTasksPaneNavigateButton(UINT uiID, int iImage, LPCTSTR lpszText);
};

// The button naming the current page; a click opens the pages menu.
class CVizoTasksPaneMenuButton : public CVizoToolbarButton {
    DECLARE_SERIAL(CVizoTasksPaneMenuButton)
public:
    CVizoTasksPaneMenuButton() = default;
    explicit CVizoTasksPaneMenuButton(CVizoTasksPane* pPane);
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    CVizoTasksPane* m_pPane = nullptr;
};

// Back or forward with a drop-down list of the pages that way, nearest
// first; choosing the k-th moves k + 1 steps.
class CVizoTasksPaneHistoryButton : public CVizoToolbarMenuButton {
    DECLARE_SERIAL(CVizoTasksPaneHistoryButton)
public:
    CVizoTasksPaneHistoryButton() = default;
    CVizoTasksPaneHistoryButton(CVizoTasksPane* pPane, UINT uiID, int iImage, LPCTSTR lpszText);
    // The list from the pane's history.
    void RebuildHistoryList();
    BOOL OpenPopupMenu(CWnd* pWnd = nullptr) override;
    const std::vector<CString>& GetHistoryList() const { return m_lstPages; }
    CVizoTasksPane* m_pPane = nullptr;

private:
    std::vector<CString> m_lstPages;
};

class CVizoTasksPaneToolBar : public CVizoToolBar {
    DECLARE_SERIAL(CVizoTasksPaneToolBar)
public:
    // Builds the toolbar on the pane; FALSE when its window cannot be made.
    static BOOL CreateNavToolBar(CVizoTasksPane* pPane, CVizoTasksPaneToolBar& bar);
    // Every pages-menu button takes the text.
    void SetPagesButtonText(LPCTSTR lpszText);
    // Every history button rebuilds its list.
    void RefreshHistoryButtons();

    void LayoutButtons() override;
    BOOL IsListedInCustomizeSheet() const override { return FALSE; }
    BOOL HasButtonExtraSize() const override { return FALSE; }
    BOOL DefaultTrueOptionC() override { return FALSE; }
    CWnd* GetCommandTarget() const override { return GetParent(); }
};
