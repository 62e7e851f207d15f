// A whole dialog shown in a popup menu frame: a button, a ribbon button or
// an edit drops down a small dialog instead of a list of items. The popup
// keeps a popup menu's placement, border, shadow and closing; its item bar
// stays empty and hidden, and the dialog fills the inner area as the
// popup's bottom side area. The owner is reached through a holder.
#pragma once

#include "VizoDlgPopupMenuBar.h"
#include "VizoPopupMenu.h"

class CVizoClosePopupDialogImpl;
class CVizoDialog;
class CVizoEdit;
class CVizoMenuButton;
class CVizoRibbonButton;

class CVizoDlgPopupMenu : public CVizoPopupMenu {
    DECLARE_DYNAMIC(CVizoDlgPopupMenu)
public:
    CVizoDlgPopupMenu(CVizoEdit* pParentEdit, CRuntimeClass* pDlgClass, UINT nIDTemplate);
    CVizoDlgPopupMenu(CVizoMenuButton* pParentButton, CRuntimeClass* pDlgClass, UINT nIDTemplate);
    CVizoDlgPopupMenu(CVizoRibbonButton* pParentRibbonButton, CRuntimeClass* pDlgClass, UINT nIDTemplate);
    ~CVizoDlgPopupMenu() override;

    CVizoDialog* GetDialog() const { return m_pDlg; }
    CVizoClosePopupDialogImpl* GetParentHolder() const { return m_pParentHolder; }
    UINT GetTemplateID() const { return m_nIDTemplate; }

    // The popup shows its bar when it opens: this one stays hidden.
    BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    CVizoPopupMenuBar* GetMenuBar() override { return &m_wndDlgMenuBar; }
    CWnd* GetParentArea(CRect& rectParentBtn) override;
    BOOL HasOpenChildDropDown() const override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateMenuBar() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void Init(CRuntimeClass* pDlgClass);

    CVizoClosePopupDialogImpl* m_pParentHolder = nullptr; // owned
    CVizoDlgPopupMenuBar m_wndDlgMenuBar;
    CVizoDialog* m_pDlg = nullptr; // owned
    UINT m_nIDTemplate = 0;
};
