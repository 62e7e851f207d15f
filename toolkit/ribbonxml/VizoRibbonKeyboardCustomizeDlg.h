// The ribbon's keyboard dialog: shortcuts of ribbon commands per
// accelerator table, written to the tables at once through the keyboard
// manager (Close keeps them).
#pragma once

#include "VizoRibbonCommandsListBox.h"

#include "VizoButton.h"
#include "VizoDialog.h"
#include "VizoKeyAssign.h"
#include "VizoKeyTableEdit.h"

class CDocTemplate;
class CFrameWnd;

class CVizoRibbonKeyboardCustomizeDlg : public CVizoDialog {
public:
    CVizoRibbonKeyboardCustomizeDlg(CVizoRibbonBar* pBar, CWnd* pParent = nullptr);
    ~CVizoRibbonKeyboardCustomizeDlg() override;

    BOOL OnInitDialog() override;

    void OnSelectCategory();
    void OnSelectCommand();
    void OnSelectCurrentKey();
    void OnSelectTarget();
    void OnNewKey();
    void OnAssign();
    void OnRemove();
    void OnResetAll();

    CListBox m_wndCategories;
    CVizoRibbonCommandsListBox m_wndCommands;
    CListBox m_wndCurrentKeys;
    CKeyAssign m_wndNewKey;
    CComboBox m_wndTarget;
    CStatic m_wndIcon;
    CStatic m_wndAssignedToLabel;
    CVizoButton m_wndAssign;
    CVizoButton m_wndRemove;
    CVizoButton m_wndResetAll;
    CString m_strDescription;
    CString m_strAssignedTo;
    CVizoKeyTableEdit m_table;
    CDocTemplate* m_pSelTemplate = nullptr;
    CVizoBaseRibbonElement* m_pSelCommand = nullptr;
    int m_iSelEntry = -1;
    CFrameWnd* m_pFrame = nullptr;
    BOOL m_bListTemplates = TRUE;
    CVizoRibbonBar* m_pRibbonBar;
    BOOL m_bKeyUsed = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void AddKeyLine(int iEntry);
    void InstallTable();
    // The command's name for "Assigned to": its text, else its tooltip;
    // "????" (or its string's second line) without one.
    CString CommandName(UINT uiID) const;
};
