// The customise-the-ribbon page: what the user can pick on the left, the
// ribbon as the user's changes make it on the right. The page edits the
// live tabs, groups and commands (marking what it adds and what it takes
// away) and records every change in its own copy of the bar's data, which
// OK applies to the bar; Cancel throws the additions away.
#pragma once

#include "VizoRibbonCustomizationData.h"
#include "VizoRibbonTreeCtrl.h"

#include "VizoButton.h"
#include "VizoComboBox.h"
#include "VizoPropertyPage.h"

#include <memory>
#include <vector>

class CVizoRibbonCustomGroup;

class CVizoRibbonCustomizeRibbonPage : public CVizoPropertyPage {
    DECLARE_DYNAMIC(CVizoRibbonCustomizeRibbonPage)
public:
    CVizoRibbonCustomizeRibbonPage(CVizoRibbonBar* pBar, BOOL bAllTabs = FALSE);
    ~CVizoRibbonCustomizeRibbonPage() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The page's commands, also reached from the right tree's menu.
    void OnFillLeftTree();
    void OnFillRightTree();
    void OnAdd();
    void OnRemove();
    void OnMove(int nDelta);
    void OnNewTab();
    void OnNewGroup();
    void OnRename();
    void OnResetCustomizations();
    void OnSelectionChanged(CVizoRibbonTreeCtrl* pTree);
    void OnTabCheckChanged();
    void ShowContextMenu(CPoint point);

    CVizoButton m_wndNewTab;
    CVizoComboBox m_wndTabsCombo;
    CVizoButton m_wndRename;
    CVizoButton m_wndNewGroup;
    CVizoButton m_wndKeyboard;
    CVizoButton m_wndAdd;
    CVizoButton m_wndRemove;
    CVizoComboBox m_wndCommandsCombo;
    CVizoButton m_wndUp;
    CVizoButton m_wndDown;
    int m_nCommandsCombo = -1;
    int m_nTabsCombo = 1;
    std::vector<std::unique_ptr<CVizoRibbonCustomGroup>> m_arCustomGroups;
    CVizoRibbonCustomizationData m_CustomizationData;
    CVizoRibbonTreeCtrl m_wndTreeLeft;
    CVizoRibbonTreeCtrl m_wndTreeRight;
    CVizoRibbonBar* m_pRibbonBar;
    BOOL m_bAllowKeyboard = TRUE;
    BOOL m_bNoContextTabs = FALSE;
    BOOL m_bBusy = FALSE;
    CVizoRibbonCategory* m_pLeftCategory = nullptr;
    CVizoRibbonCategory* m_pRightCategory = nullptr;
    CVizoRibbonPanel* m_pLeftPanel = nullptr;
    CVizoRibbonPanel* m_pRightPanel = nullptr;
    CVizoBaseRibbonElement* m_pLeftElement = nullptr;
    CVizoBaseRibbonElement* m_pRightElement = nullptr;
    CString m_strMainCaption;
    BOOL m_bCanAdd = FALSE;
    BOOL m_bApplied = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Refills the right tree and selects the object's row again.
    void RefreshRightTree(const void* pSelect, BOOL bExpand);
    int RightTreeType() const;
    int NewTabPosition() const;
    int NewGroupPosition(CVizoRibbonCategory* pTarget) const;
    CVizoRibbonCategory* RightTargetCategory() const;
    CVizoRibbonPanel* RightTargetPanel() const;
    BOOL Ask(UINT uiString, UINT nStyle);
    void CreateTree(CVizoRibbonTreeCtrl& tree, UINT nID);
};
