// The "Mouse" page of the customise sheet: per registered view, no action
// or one command for a double click. Every change goes to the mouse manager
// at once.
#pragma once

#include "VizoListBox.h"
#include "VizoListCtrl.h"
#include "VizoPropertyPage.h"
#include "VizoStatic.h"

#include "ImageList.h"

class CVizoMousePage : public CVizoPropertyPage {
    DECLARE_DYNCREATE(CVizoMousePage)
public:
    CVizoMousePage();
    ~CVizoMousePage() override;

    BOOL OnInitDialog() override;
    void EnableCommandControls(BOOL bEnable = TRUE);
    // Shows the command's prompt and selects it; FALSE when not listed.
    BOOL SelectCommand(UINT uiCmd);
    int GetCurrentView() const { return m_iCurrViewId; }

    // Every command of the catalogue by its path or text, its id as data.
    // The customise sheet fills it; on another sheet the list stays empty.
    virtual void ListAllCommands(CListBox& wndListOfCommands);

    CVizoListCtrl m_wndListOfViews;
    CVizoListBox m_wndListOfCommands;
    CVizoStatic m_wndCommandDescription;
    CString m_strCommandDescription;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL IsClipChildrenInSheet() const override { return FALSE; }
    void OnViewSelected();
    void OnNoDoubleClick();
    void OnUseDoubleClick();
    void OnCommandSelected();
    CString PromptFor(UINT uiCmd);

    int m_iCurrViewId = -1;
    CImageList m_ViewsImages;
};
