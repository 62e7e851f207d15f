// The quick access toolbar page of the ribbon's customise sheet: commands
// from a chosen tab or group are added to, removed from and ordered in the
// toolbar's list, which OK hands to the bar with the toolbar's position.
#pragma once

#include "VizoRibbonCommandsListBox.h"

#include "VizoButton.h"
#include "VizoComboBox.h"
#include "VizoPropertyPage.h"

#include <memory>
#include <vector>

class CVizoRibbonBar;
class CVizoRibbonCustomGroup;

class CVizoRibbonCustomizeQATPage : public CVizoPropertyPage {
    DECLARE_DYNAMIC(CVizoRibbonCustomizeQATPage)
public:
    explicit CVizoRibbonCustomizeQATPage(CVizoRibbonBar* pBar);
    ~CVizoRibbonCustomizeQATPage() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Hands the toolbar's list to the bar, once.
    void Apply();
    void AddCustomGroup(LPCTSTR lpszName, const std::list<UINT>& lstIDs);

    CVizoButton m_wndKeyboard;
    CVizoButton m_wndAdd;
    CVizoButton m_wndRemove;
    CVizoRibbonCommandsListBox m_wndCommandsList;
    CVizoComboBox m_wndCategory;
    CVizoRibbonCommandsListBox m_wndQATList;
    CVizoButton m_wndUp;
    CVizoButton m_wndDown;
    std::vector<std::unique_ptr<CVizoRibbonCustomGroup>> m_arCustomGroups;
    int m_nCategory = -1;
    BOOL m_bQATBelow = TRUE;
    CVizoRibbonBar* m_pRibbonBar;
    BOOL m_bAllowKeyboard = TRUE;
    BOOL m_bCanAdd = FALSE;
    BOOL m_bApplied = FALSE;

    void OnSelectCategory();
    void OnAdd();
    void OnRemove();
    void OnMove(BOOL bUp);
    void OnResetToolbar();
    void UpdateAddState();
    void UpdateQATState();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int ShowMessage(UINT uiString, UINT nStyle, LPCTSTR lpszArg = nullptr);
};
