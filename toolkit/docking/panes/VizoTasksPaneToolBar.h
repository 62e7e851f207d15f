// The tasks pane's navigation toolbar: back, forward, home, a button that
// opens the pages menu and fills the rest of the row, and close (never
// shown). Its commands go to the pane.
#pragma once

#include "VizoToolBar.h"
#include "VizoToolbarButton.h"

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

class CVizoTasksPaneToolBar : public CVizoToolBar {
    DECLARE_SERIAL(CVizoTasksPaneToolBar)
public:
    // Builds the toolbar on the pane; FALSE when its window cannot be made.
    static BOOL CreateNavToolBar(CVizoTasksPane* pPane, CVizoTasksPaneToolBar& bar);
    // Every pages-menu button takes the text.
    void SetPagesButtonText(LPCTSTR lpszText);

    void LayoutButtons() override;
    BOOL IsListedInCustomizeSheet() const override { return FALSE; }
    BOOL HasButtonExtraSize() const override { return FALSE; }
    BOOL DefaultTrueOptionC() override { return FALSE; }
    CWnd* GetCommandTarget() const override { return GetParent(); }
};
