// The customise sheet: the catalogue of every command the application
// offers, grouped in categories, and the modeless sheet whose window puts
// the whole application into customisation mode while it exists. Built
// without a window (flag 0x100) it only names commands.
#pragma once

#include "VizoCommandCatalogue.h"
#include "VizoPropertySheet.h"

#include "List.h"

#include <memory>
#include <vector>

class CFrameWnd;
class CListBox;
class CComboBox;
class CVizoToolBar;
class CVizoToolbarButton;
class CVizoCustomizePage;
class CVizoToolbarsPage;
class CVizoMenuPage;
class CVizoOptionsPage;
class CVizoToolsPage;
class CVizoKeyboardPage;
class CVizoMousePage;
class CVizoUserTool;

class CVizoToolbarCustomize : public CVizoPropertySheet {
    DECLARE_DYNAMIC(CVizoToolbarCustomize)
public:
    // Option bits.
    static constexpr UINT kMenuShadows = 0x01;
    static constexpr UINT kTextLabels = 0x02;
    static constexpr UINT kLook2000 = 0x04;
    static constexpr UINT kMenuAnimations = 0x08;
    static constexpr UINT kNoHelp = 0x10;
    static constexpr UINT kContextHelp = 0x20;
    static constexpr UINT kNoTools = 0x80;
    static constexpr UINT kKeepAmpersands = 0x100;
    static constexpr UINT kNoLargeIcons = 0x200;
    // Help context ids are control ids plus this.
    static constexpr DWORD kHelpIdBase = 0x41000;

    CVizoToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus = FALSE, UINT uiFlags = 0x0F,
                          CList<CRuntimeClass*, CRuntimeClass*>* plistCustomPages = nullptr);
    ~CVizoToolbarCustomize() override;

    // The modeless sheet window; on success customise mode is on.
    BOOL Create();

    // ---- the catalogue ----
    void AddCommandButton(LPCTSTR lpszCategory, const CVizoToolbarButton& button, int iInsertAfter = -1);
    void CollectMenuCommands(HMENU hMenu, BOOL bPopup, LPCTSTR lpszCategory, LPCTSTR lpszMenuPath);
    void AddUserToolCommands(LPCTSTR lpszCategory);
    void SetupFromMenus();
    virtual void ListAllCommands(CListBox& wndListOfCommands) const;
    void ListCategoriesInList(CListBox& wndList, BOOL bAddAll) const;
    void ListCategoriesInCombo(CComboBox& wndCombo, BOOL bAddAll) const;
    LPCTSTR FindCommandText(UINT uiCmd) const { return m_catalogue.FindCommandText(uiCmd); }
    int CountSameText(const CString& strCategory, const CString& strText) const
    {
        return m_catalogue.CountSameText(strCategory, strText);
    }
    const CVizoCommandCatalogue& GetCatalogue() const { return m_catalogue; }
    const CString& GetAllCommandsName() const { return m_catalogue.GetAllCommandsName(); }

    void AllowUserToolbars(BOOL bAllow = TRUE);
    // Asked before the sheet closes and when the Tools page is left; FALSE
    // keeps the user on the Tools page.
    virtual BOOL ValidateUserTools(const std::vector<CVizoUserTool*>& /*tools*/) { return TRUE; }
    // Runs the image editor on the bitmap; TRUE after OK.
    virtual BOOL EditButtonImage(CWnd* pParent, HBITMAP hBitmap, int nBitsPerPixel);
    // A toolbar shown or hidden while customising: its check follows.
    void UpdateToolbarCheck(CVizoToolBar* pToolBar, BOOL bShow);
    void ShowToolBar(CVizoToolBar* pToolBar, BOOL bShow) { UpdateToolbarCheck(pToolBar, bShow); }
    // The display name of a command from the catalogue; null when unknown.
    LPCTSTR GetCommandName(UINT uiCmd) const { return FindCommandText(uiCmd); }

    // Hooks for derived sheets.
    virtual void ToolsPageOpened() {}
    virtual void ToolAboutToChange(CVizoUserTool* /*pTool*/) {}
    virtual void ToolChanged(CVizoUserTool* /*pTool*/) {}
    virtual BOOL AllowKeyAssignment(const ACCEL& /*key*/) { return TRUE; }

    CFrameWnd* GetFrame() const { return m_pParentFrame; }
    UINT GetFlags() const { return m_uiFlags; }
    BOOL IsAutoSetFromMenus() const { return m_bAutoSetFromMenus; }
    BOOL IsKeepAmpersands() const { return m_bKeepAmpersands; }
    UINT GetExcludedCommand() const { return m_uiExcludedCommand; }
    CVizoCustomizePage* GetCommandsPage() const { return m_pCustomizePage.get(); }
    CVizoToolbarsPage* GetToolbarsPage() const { return m_pToolbarsPage.get(); }
    CVizoMenuPage* GetMenuPage() const { return m_pMenuPage.get(); }
    CVizoOptionsPage* GetOptionsPage() const { return m_pOptionsPage.get(); }
    // Null with kNoTools.
    CVizoToolsPage* GetToolsPage() const { return m_pToolsPage.get(); }
    CVizoKeyboardPage* GetKeyboardPage() const { return m_pKeyboardPage.get(); }
    CVizoMousePage* GetMousePage() const { return m_pMousePage.get(); }
    // The frame's menu bar (a CVizoMenuBar), or null.
    CWnd* GetFrameMenuBar() const { return m_pMenuBar; }

    // Customise mode for the frame: other children and floating frames
    // are disabled while it is on; leaving re-enables only those it
    // disabled.
    void SwitchCustomizeMode(BOOL bOn);
    // The windows the mode disabled (while it is on).
    const std::vector<HWND>& GetDisabledWindows() const { return m_disabledWindows; }

    bool CheckInvariants() const { return m_catalogue.CheckInvariants(); }

    BOOL OnInitDialog() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    void OnContextMenuHelp(CWnd* pWnd);
    void OnClose();

    CFrameWnd* m_pParentFrame = nullptr;
    BOOL m_bAutoSetFromMenus = FALSE;
    UINT m_uiFlags = 0;
    BOOL m_bKeepAmpersands = FALSE;
    UINT m_uiExcludedCommand = 0;
    CWnd* m_pMenuBar = nullptr;
    CVizoCommandCatalogue m_catalogue;
    std::vector<std::unique_ptr<CPropertyPage>> m_extraPages;
    std::unique_ptr<CWnd> m_pHelpButton;
    std::unique_ptr<CVizoCustomizePage> m_pCustomizePage;
    std::unique_ptr<CVizoToolbarsPage> m_pToolbarsPage;
    std::unique_ptr<CVizoMenuPage> m_pMenuPage;
    std::unique_ptr<CVizoOptionsPage> m_pOptionsPage;
    std::unique_ptr<CVizoToolsPage> m_pToolsPage;
    std::unique_ptr<CVizoKeyboardPage> m_pKeyboardPage;
    std::unique_ptr<CVizoMousePage> m_pMousePage;
    std::vector<HWND> m_disabledWindows;
    BOOL m_bInCustomizeMode = FALSE;
};

// The sheet whose window is open now, or null.
CVizoToolbarCustomize* VIZOGetCustomizeSheet();
