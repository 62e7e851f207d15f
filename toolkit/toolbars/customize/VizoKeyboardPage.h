// The "Keyboard" page of the customise sheet: a command's keys in the
// frame's table or a document type's, a capture field that tells who owns
// a key, and Assign, Remove and Reset All. It edits a copy of the chosen
// table and hands each change to the keyboard manager, which installs it.
#pragma once

#include "VizoButton.h"
#include "VizoComboBox.h"
#include "VizoKeyAssign.h"
#include "VizoKeyTableEdit.h"
#include "VizoListBox.h"
#include "VizoPropertyPage.h"
#include "VizoStatic.h"

#include <memory>
#include <vector>

class CDocTemplate;
class CFrameWnd;
class CObList;
class CVizoToolbarButton;
class CVizoToolbarCustomize;

class CVizoKeyboardPage : public CVizoPropertyPage {
    DECLARE_DYNCREATE(CVizoKeyboardPage)
public:
    explicit CVizoKeyboardPage(CFrameWnd* pParentFrame = nullptr, BOOL bAutoSet = FALSE);
    ~CVizoKeyboardPage() override;

    void SetAllCommandsCategory(LPCTSTR lpszCategory) { m_strAllCommands = lpszCategory; }
    BOOL OnInitDialog() override;

    // The catalogue, as the customise sheet gives it: category names with
    // their button lists (CObList of CVizoToolbarButton) as item data, "All
    // Commands" last. On another sheet there are none, no names, no veto.
    virtual void ListCategories(CComboBox& wndCategory);
    // The catalogue's name of a command; FALSE when it has none.
    virtual BOOL FindCommandText(UINT uiCmd, CString& strText);
    // The sheet's veto on an assignment.
    virtual BOOL AllowKeyAssignment(const ACCEL& accel);

    const CVizoKeyTableEdit& GetTable() const { return m_table; }
    CDocTemplate* GetViewType() const { return m_pSelTemplate; }

    CVizoStatic m_wndAssignedToTitle;
    CKeyAssign m_wndNewKey;
    CVizoComboBox m_wndViewTypeList;
    CVizoStatic m_wndViewIcon;
    CVizoButton m_wndRemoveButton;
    CVizoListBox m_wndCurrentKeysList;
    CVizoListBox m_wndCommandsList;
    CVizoComboBox m_wndCategoryList;
    CVizoButton m_wndAssignButton;
    CString m_strDescription;
    CString m_strAssignedTo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnSelchangeViewType();
    void OnSelchangeCategory();
    void OnSelchangeCommandsList();
    void OnSelchangeCurrentKeysList();
    void OnAssign();
    void OnRemove();
    void OnResetAll();
    void OnUpdateNewShortcutKey();
    void AddKeyEntry(int iEntry);
    void InstallTable();
    static int CountSameText(const CObList& buttons, const CString& strText);
    // The parent when it is the customise sheet.
    CVizoToolbarCustomize* GetCustomizeSheet() const;

    CFrameWnd* m_pParentFrame = nullptr;
    BOOL m_bAutoSet = FALSE;
    CString m_strAllCommands;
    CVizoKeyTableEdit m_table;
    CDocTemplate* m_pSelTemplate = nullptr;
    CVizoToolbarButton* m_pSelButton = nullptr;
    int m_iSelEntry = -1;
    BOOL m_bIsAlreadyAssigned = FALSE;
    std::vector<std::unique_ptr<CObList>> m_sheetLists;
};
