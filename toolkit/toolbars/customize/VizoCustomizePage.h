// The sheet's "Commands" page: categories on the left, the chosen
// category's commands with their images on the right (dragged from there
// onto toolbars and menus), the chosen command's description below.
#pragma once

#include "ButtonsTextList.h"
#include "VizoListBox.h"
#include "VizoPropertyPage.h"

class CVizoToolbarButton;
class CVizoToolbarCustomize;

class CVizoCustomizePage : public CVizoPropertyPage {
    DECLARE_DYNCREATE(CVizoCustomizePage)
public:
    CVizoCustomizePage();
    ~CVizoCustomizePage() override;

    void SetAllCommandsCategory(const CString& strName) { m_strAllCommands = strName; }
    void OnCategoryChanged();
    void OnCommandChanged();
    void SelectCommand(CVizoToolbarButton* pButton);

    CVizoListBox& GetCategoriesList() { return m_wndCategoriesList; }
    CButtonsTextList& GetCommandsList() { return m_wndCommandsList; }
    const CString& GetDescription() const { return m_strButtonDescription; }
    CVizoToolbarButton* GetSelectedButton() const { return m_pSelButton; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    CVizoToolbarCustomize* GetSheet() const;

    CVizoListBox m_wndCategoriesList;
    CButtonsTextList m_wndCommandsList;
    CString m_strButtonDescription;
    CVizoToolbarButton* m_pSelButton = nullptr;
    CString m_strAllCommands;
};
