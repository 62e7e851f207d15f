// The frame's menu bar: a docked toolbar whose buttons are a menu's
// top-level items (a menu button per sub-menu, a plain button per command).
// It announces itself to its frame's implementation object when its window
// is made; the MDI frame switches it to the active document's menu and
// tells it when the active document window is maximised, whose system menu
// and minimise, restore and close buttons it then carries. The user may
// customise every menu, so a menu once shown is never rebuilt: the bar
// keeps each menu's buttons in the menu hash under the menu handle, and its
// registry state holds every customised menu of the application. It may be
// kept hidden and shown only on demand (Alt, F10, a mnemonic), then hidden
// again.
#pragma once

#include "VizoToolBar.h"

#include "Array.h"

class CDocTemplate;
class CFont;
class CVizoMenuPage;
class CVizoToolbarSystemMenuButton;

class CVizoMenuBar : public CVizoToolBar {
    DECLARE_SERIAL(CVizoMenuBar)
public:
    CVizoMenuBar();
    // Deletes the extra buttons and destroys the current menu.
    ~CVizoMenuBar() override;

    // ---- own virtual operations, in slot order ----
    // Switches the bar to the menu: the current buttons go to the menu
    // hash under the old menu, the new menu's stored copy (unless forced)
    // or its items become the buttons. With bDefaultMenu it is also the
    // menu shown when no document is open.
    virtual void CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu = FALSE, BOOL bForceUpdate = FALSE);
    // Adds (the child's system menu button first, minimise, restore and
    // close last) or removes the maximised document window's buttons.
    virtual void SetMaximizeMode(BOOL bMax, CWnd* pWnd = nullptr, BOOL bRecalcLayout = TRUE);
    // Puts the child buttons back after a state operation removed them.
    virtual void RestoreMaximizeMode(BOOL bRecalcFrame = TRUE);
    // The original items from the top level of a menu resource; FALSE when
    // the resource does not load, without a workspace that merges
    // resource changes, or for id 0.
    virtual BOOL BuildOriginalItems(UINT uiMenuResID);
    virtual void OnMenuBarHook(int /*nValue*/) {}

    // ---- overrides, in slot order ----
    // Deletes the extra buttons from the bar first, then the toolbar's form.
    void Serialize(CArchive& ar) override;
    // Menu buttons show no tooltip (-1).
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL CanBeClosed() const override { return FALSE; }
    // Every customised menu: the shared menu of each multi-document
    // template (under its resource id) and the default menu (id 0). TRUE.
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;
    // One button size for a bar without buttons; else the layout.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    int GetAvailableExpandSize() const override;
    BOOL DefaultTrueOptionC() override { return FALSE; }
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = VIZO_DEFAULT_TOOLBAR_STYLE, UINT nID = VIZO_IDW_TOOLBAR) override;
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = VIZO_TBSTYLE_FLAT, DWORD dwStyle = VIZO_DEFAULT_TOOLBAR_STYLE,
                  CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = VIZO_IDW_TOOLBAR) override;
    // The image reset of every stored menu.
    void ResetAllImages() override;
    int GetRowHeight() const override;
    int GetColumnWidth() const override;
    BOOL HasButtonExtraSize() const override { return FALSE; }
    BOOL AllowTextLabelsState() const override { return FALSE; }
    BOOL CanRestoreOriginalState() const override { return TRUE; }
    // Every menu back to the program's resources. TRUE.
    BOOL RestoreOriginalState() override;
    BOOL LoadButtonText(CVizoToolbarButton* pButton) override;
    void LayoutButtons() override;
    void DropDownMenu(int iIndex) override;
    CSize CalcLayout(DWORD dwMode, int nLength = -1) override;
    int FindDropIndex(CPoint point, CRect& rectDrag) const override;
    // The minimise, restore and close buttons send their system command to
    // the active document window (a beep without one).
    BOOL OnUserButtonClick(CVizoToolbarButton* pButton, BOOL bDelay) override;
    BOOL IsMenuMode() const override;
    int CalcMaxButtonHeight() override;
    // The extra buttons stay the array's when the bar lets its buttons go.
    void RemoveAllButtons() override;
    BOOL RemoveButton(int iIndex) override;

    // ---- operations ----
    void SetDefaultMenuResId(UINT uiResId) { m_uiDefMenuResId = uiResId; }
    UINT GetDefaultMenuResId() const { return m_uiDefMenuResId; }
    HMENU GetHMenu() const { return m_hMenu; }
    HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
    HMENU GetChildSystemMenu() const { return m_hSysMenu; }
    HICON GetChildIcon() const { return m_hSysIcon; }
    BOOL IsMaximizeMode() const { return m_bMaximizeMode; }
    int GetMDIButtonCount() const { return m_nSystemButtonsNum; }
    CSize GetMDIButtonSize() const { return m_szSystemButton; }
    BOOL ItemsShowImages() const { return m_bHaveButtons; }
    // The bar follows every document template's shared menu too (TRUE).
    void EnableMenusPerDocument(BOOL bEnable = TRUE) { m_bMenusPerDocument = bEnable; }
    BOOL IsMenusPerDocument() const { return m_bMenusPerDocument; }
    void SetMenuButtonRTC(CRuntimeClass* pClass) { m_pMenuButtonRTC = pClass; }
    CRuntimeClass* GetMenuButtonRTC() const { return m_pMenuButtonRTC; }
    // The Menu page of the customise sheet while it is open.
    void SetMenuPage(CVizoMenuPage* pPage) { m_pMenuPage = pPage; }
    CVizoMenuPage* GetMenuPage() const { return m_pMenuPage; }
    // Buttons kept at the bar's right end across menu rebuilds (owned).
    const CArray<CVizoToolbarButton*, CVizoToolbarButton*>& GetExtraButtons() const { return m_arExtraButtons; }

    // The global data's menu font, or its vertical menu font for FALSE.
    static CFont& GetMenuFont(BOOL bHorz = TRUE);
    // Raises the accessibility focus event for the hot button when
    // accessibility support is on.
    void NotifyMenuBarFocus();
    // On a floating bar whose buttons wrap: 3 ends a row, 4 starts one, 2
    // inside the first row, 1 inside a later one; -1 otherwise.
    int GetButtonRowPosition(const CVizoToolbarButton* pButton) const;
    // Every open document of the template gets its shared menu and
    // accelerators again.
    static void UpdateChildFramesMenus(CDocTemplate* pTemplate);
    // Depth-first: the text of the menu item with the command (up to 1024
    // characters); FALSE for no menu, command 0 or -1, or no such item.
    static BOOL FindMenuItemText(HMENU hMenu, UINT nItemID, CString& strText);

    // ---- process-wide settings ----
    // Personalised menus (kept with the toolbar parameters).
    static void SetRecentlyUsedMenus(BOOL bOn = TRUE) { m_bRecentlyUsedMenus = bOn; }
    static BOOL IsRecentlyUsedMenus() { return m_bRecentlyUsedMenus; }
    static void SetShowAllMenusAfterDelay(BOOL bOn = TRUE) { m_bShowAllMenusAfterDelay = bOn; }
    static BOOL IsShowAllMenusAfterDelay() { return m_bShowAllMenusAfterDelay; }
    // Every command shown: set by a double click on a title or a long
    // hover over an open menu's title, cleared when it closes or on
    // Escape.
    static void SetShowAllCommands(BOOL bOn = TRUE) { m_bShowAllCommands = bOn; }
    static BOOL IsShowAllCommands() { return m_bShowAllCommands; }

    // ---- kept-hidden mode ----
    // The hot title (-1: none).
    int GetHighlightedItem() const { return m_iHighlighted; }
    virtual BOOL IsDroppedDown() const { return GetDroppedDownMenu() != nullptr; }
    void SetKeptHidden(BOOL bHide);
    BOOL IsKeptHidden() const { return m_bKeptHidden; }
    void SetShownTemporarily(BOOL bShown) { m_bShownTemporarily = bShown; }
    BOOL IsShownTemporarily() const { return m_bShownTemporarily; }
    // In kept-hidden mode and shown on demand: hides the bar again.
    void HideAgain();
    // Drops the hot title, shows the idle prompt and gives the focus back
    // to the frame.
    virtual void LeaveMenuMode();

    // The bar's timer that re-opens a resting menu with every command.
    static constexpr UINT_PTR kShowAllTimerId = 1;
    static constexpr UINT kShowAllTimerDelay = 5000;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreateMenuBar(LPCREATESTRUCT lpCreateStruct);
    void OnShowAllTimer();
    BOOL OnMenuBarDblClk(CPoint point);
    void OnMenuBarSetFocus();
    // The bar's rows take toolbar button sizes when an item shows an image.
    void UpdateItemsShowImages();
    void MeasureMDIButtonSize();
    // Adds the child buttons for the window (system menu button first).
    void AddChildButtons(CWnd* pChild);
    // The index just past the last menu item (before the MDI buttons and
    // the customise button).
    int GetMenuItemsEnd() const;
    // The active document window of the owner MDI frame, or null.
    CWnd* GetActiveMDIChild() const;
    void ReinsertExtraButtons();
    void DetachExtraButtons();
    // Takes one button off without the toolbar's separator tidying.
    void RemoveButtonKeepingSeparators(int iIndex);
    // Re-fits the bar when it does not fill its dock row.
    void FitWhenNotStretched();

    // ---- fields, in the order of the data model ----
    BOOL m_bMenusPerDocument = TRUE;
    CWnd* m_pParentWnd = nullptr; // the owner frame
    BOOL m_bMaximizeMode = FALSE;
    HMENU m_hMenu = nullptr;
    HMENU m_hDefaultMenu = nullptr;
    HMENU m_hSysMenu = nullptr;
    HICON m_hSysIcon = nullptr;
    UINT m_uiDefMenuResId = 0;
    int m_nSystemButtonsNum = 0;
    int m_nSystemButtonsNumSaved = 0;
    BOOL m_bHaveButtons = FALSE; // items show images
    CSize m_szSystemButton = CSize(0, 0);
    CVizoMenuPage* m_pMenuPage = nullptr;
    CRuntimeClass* m_pMenuButtonRTC = nullptr;
    CArray<CVizoToolbarButton*, CVizoToolbarButton*> m_arExtraButtons;

    // Kept-hidden mode.
    BOOL m_bKeptHidden = FALSE;
    BOOL m_bShownTemporarily = FALSE;
    // A state load is running: a stored menu that cannot be read is
    // rebuilt alone instead of resetting every menu.
    BOOL m_bLoadingState = FALSE;

    static BOOL m_bShowAllCommands;
};
