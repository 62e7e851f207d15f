// The sheet's "Menu" page: which menu the frame's menu bar shows while
// customising (a document type's or the default one) and its reset, a
// context menu opened for editing and its reset, the popup animation and
// menu shadows.
#pragma once

#include "VizoButton.h"
#include "VizoComboBox.h"
#include "VizoPropertyPage.h"
#include "VizoStatic.h"

class CFrameWnd;
class CMultiDocTemplate;
class CVizoMenuBar;
class CVizoPopupMenu;

class CVizoMenuPage : public CVizoPropertyPage {
    DECLARE_DYNAMIC(CVizoMenuPage)
public:
    // The animation list's last entry, "[Default]": the system's choice.
    static constexpr int kDefaultAnimation = 999;

    explicit CVizoMenuPage(CFrameWnd* pParentFrame = nullptr, BOOL bAutoSet = FALSE);
    ~CVizoMenuPage() override;

    BOOL SelectTemplateMenu(CMultiDocTemplate* pTemplate, BOOL bKeepShown);
    void OnContextMenuClosed();
    void OnFrameMenuSelected();
    void OnResetFrameMenu();
    void OnContextMenuSelected();
    void OnResetContextMenu();

    CVizoComboBox& GetFrameMenuList() { return m_wndMenuesList; }
    CVizoComboBox& GetContextMenuList() { return m_wndContextMenus; }
    CVizoComboBox& GetAnimationList() { return m_wndMenuAnimations; }
    const CString& GetMenuDescription() const { return m_strMenuDescr; }
    CVizoPopupMenu* GetContextPopup() const { return m_pContextMenu; }
    int GetAnimation() const { return m_iMenuAnimationType; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SaveContextMenuState();
    void OnPageDestroy();
    BOOL AskYesNo(const CString& strText);

    CVizoStatic m_wndMenuAnimationsLabel;
    CVizoComboBox m_wndMenuAnimations;
    CVizoButton m_wndMenuShadows;
    CVizoButton m_wndContextFrame;
    CVizoStatic m_wndContextHint;
    CVizoButton m_wndResetMenuButton;
    CVizoStatic m_wndContextMenuCaption;
    CVizoComboBox m_wndContextMenus;
    CVizoStatic m_wndIcon;
    CVizoComboBox m_wndMenuesList;
    CString m_strMenuDescr;
    CString m_strContextMenuName;
    CString m_strMenuName;
    int m_iMenuAnimationType = 0;
    int m_bMenuShadows = FALSE;
    CVizoMenuBar* m_pMenuBar = nullptr;
    HMENU m_hmenuCurr = nullptr;
    HMENU m_hmenuSelected = nullptr;
    CVizoPopupMenu* m_pContextMenu = nullptr;
    UINT m_uiContextMenuResId = 0;
    BOOL m_bIsDefaultMDIMenu = FALSE;
    BOOL m_bAutoSet = FALSE;
    CFrameWnd* m_pParentFrame = nullptr;

    // Where the last context menu was edited, for the whole process.
    static CPoint s_ptContextMenu;
};
