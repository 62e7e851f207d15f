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
class CVizoPropertyPage;

class CVizoRibbonKeyboardCustomizeDlg : public CVizoDialog {
public:
    CVizoRibbonKeyboardCustomizeDlg(CVizoRibbonBar* pBar, CWnd* pParent = nullptr);
    ~CVizoRibbonKeyboardCustomizeDlg() override;

    BOOL OnInitDialog() override;

    // The ribbon customise pages' Keyboard button runs the dialog in the
    // page's style.
    static void RunFromPage(CVizoRibbonBar* pBar, CVizoPropertyPage& page);
    // Those pages' shared buttons: Keyboard (and its label) hidden where keys
    // can't be customised, Up and Down with their arrows.
    static void InitPageButtons(CVizoPropertyPage& page, BOOL bAllowKeyboard, CVizoButton& wndKeyboard,
                                CVizoButton& wndUp, CVizoButton& wndDown);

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
