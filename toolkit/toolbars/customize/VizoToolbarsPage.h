// The sheet's "Toolbars" page: every toolbar of the frame with a check
// that shows or hides it; reset, create, rename and delete toolbars and
// switch text labels.
#pragma once

#include "VizoButton.h"
#include "VizoCheckListBox.h"
#include "VizoPropertyPage.h"

class CFrameWnd;
class CVizoToolBar;

class CVizoToolbarsPage : public CVizoPropertyPage {
    DECLARE_DYNAMIC(CVizoToolbarsPage)
public:
    explicit CVizoToolbarsPage(CFrameWnd* pParentFrame = nullptr);
    ~CVizoToolbarsPage() override;

    void AllowUserToolbars(BOOL bAllow) { m_bUserDefinedToolbars = bAllow; }
    BOOL AreUserToolbarsAllowed() const { return m_bUserDefinedToolbars; }
    void ShowToolBar(CVizoToolBar* pToolBar, BOOL bShow);

    void OnToolbarSelected();
    void OnToolbarCheckChanged();
    void OnToolbarDblClk();
    void OnTextLabels();
    void OnNewToolbar();
    void OnRenameToolbar();
    void OnDeleteToolbar();
    void OnResetToolbar();
    void OnResetAllToolbars();

    CVizoCheckListBox& GetToolbarList() { return m_wndToolbarList; }
    CVizoToolBar* GetSelectedToolbar() const { return m_pSelectedToolbar; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Yes/No with the question icon; TRUE for Yes.
    BOOL AskYesNo(const CString& strText);
    int AddToolbarItem(CVizoToolBar* pBar, const CString& strName);

    CVizoButton m_wndTextLabels;
    CVizoButton m_bntRenameToolbar;
    CVizoButton m_btnNewToolbar;
    CVizoButton m_btnDelete;
    CVizoButton m_btnReset;
    CVizoCheckListBox m_wndToolbarList;
    int m_bTextLabels = FALSE;
    CVizoToolBar* m_pSelectedToolbar = nullptr;
    BOOL m_bUserDefinedToolbars = FALSE;
    CFrameWnd* m_pParentFrame = nullptr;
};
