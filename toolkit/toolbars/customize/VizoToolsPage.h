// The "Tools" page of the customise sheet: the process-wide user tools in
// an editable list, and the selected tool's command, arguments and initial
// directory. It works on the manager itself: every change takes effect at
// once.
#pragma once

#include "VizoButton.h"
#include "VizoEdit.h"
#include "VizoEditListBox.h"
#include "VizoMenuButton.h"
#include "VizoPropertyPage.h"

#include "Menu.h"

class CVizoToolsPage;
class CVizoToolbarCustomize;
class CVizoUserTool;
class CVizoUserToolsManager;

// The page's list: each item's data is the tool it shows.
class CToolsList : public CVizoEditListBox {
public:
    explicit CToolsList(CVizoToolsPage* pParent) : m_pParent(pParent) {}

protected:
    void OnSelectionChanged() override;
    BOOL CanRemoveItem(int iItem) override;
    void OnItemAdded(int iItem) override;
    void OnItemRenamed(int iItem) override;
    void OnItemMovedUp(int iItem) override;
    void OnItemMovedDown(int iItem) override;

    CVizoToolsPage* m_pParent;
};

class CVizoToolsPage : public CVizoPropertyPage {
    friend class CToolsList;

public:
    CVizoToolsPage();
    ~CVizoToolsPage() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnKillActive() override;

    // Null, after the limit message, when the band is full.
    CVizoUserTool* CreateNewTool();
    void EnableControls();
    CVizoUserTool* GetSelectedTool() const { return m_pSelTool; }

    CVizoMenuButton m_wndInitialDirBtn;
    CVizoMenuButton m_wndArgumentsBtn;
    CVizoEdit m_wndArgumentsEdit;
    CVizoEdit m_wndInitialDirEdit;
    CVizoEdit m_wndCommandEdit;
    CVizoButton m_wndBrowseBtn;
    CToolsList m_wndToolsList;
    CString m_strCommand;
    CString m_strArguments;
    CString m_strInitialDirectory;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnUpdateTool();
    void OnBrowseCommand();
    // The chosen menu item's string typed into the edit.
    void InsertFromMenu(CVizoMenuButton& button, CVizoEdit& edit);
    // Runs the browse dialog; FALSE when cancelled (tests replace it).
    virtual BOOL BrowseForCommand(CString& strPath);
    void ShowTool(CVizoUserTool* pTool);

    CVizoUserTool* m_pSelTool = nullptr;
    // The parent when it is the customise sheet: its hooks and its veto.
    CVizoToolbarCustomize* m_pSheet = nullptr;
    CMenu m_menuArguments;
    CMenu m_menuInitialDir;
    BOOL m_bInUpdate = FALSE;
};
