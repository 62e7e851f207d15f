// Ribbon elements and the ribbon bar, as far as the visual manager reads
// them: kinds, a few flags and queries. The ribbon issue grows them.
#pragma once

#include "VizoBaseRibbonElement.h"

#include "VizoBaseControlBar.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonServices.h"

#include "Array.h"
#include "String.h"

#include <vector>

class CDC;
class CVizoRibbonCategory;
class CVizoRibbonLaunchButton;
class CVizoRibbonPanel;
class CVizoToolbarMenuButton;

class CVizoRibbonBar : public CVizoBaseControlBar, public IVizoRibbonBar {
    DECLARE_DYNCREATE(CVizoRibbonBar)
public:
    CWnd* GetRibbonWnd() override { return this; }

    // ---- what the frames call (VizoRibbonBarFrame.cpp) ----
    // A child bar of the frame, docked at the top. FALSE on failure.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | 0x2000u, UINT nID = 0xE80Cu);
    BOOL IsReplaceFrameCaption() const { return m_bReplaceFrameCaption; }
    // TRUE only for the ribbon-style caption bar of a frame without a ribbon.
    virtual BOOL IsCaptionBar() const { return FALSE; }
    BOOL IsBackstageMode() const { return m_bBackstageMode; }
    BOOL IsMinimized() const { return (m_dwHideFlags & 1u) != 0; }
    BOOL CanMinimize() const { return m_bCanMinimize; }
    BOOL IsKeyTipMode() const { return m_bKeyTipMode; }
    // Alt (18) or F10 (121) arm the key tips; TRUE when taken. The
    // backstage view swallows both.
    virtual BOOL TranslateSysKeyDown(CFrameWnd* pFrame, UINT nKey, UINT nFlags);
    // TRUE when it took the release (the key it armed): key-tip mode starts.
    virtual BOOL TranslateSysKeyUp(CFrameWnd* pFrame, UINT nKey);
    virtual void HideKeyTips() { m_bKeyTipsShown = FALSE; }
    // Leaves key-tip mode; with the flag the frame takes the focus.
    virtual void DeactivateKeyboardFocus(BOOL bSetFocus = TRUE);
    // The frame was deactivated: key tips, their timer, the tooltip and
    // the highlighted and pressed elements go.
    virtual void OnFrameDeactivated();
    virtual void HideToolTip() { m_bToolTipShown = FALSE; }
    // Whether the frame's caption is drawn active; redraws with the frame.
    virtual void SetActiveCaption(BOOL bActive);
    BOOL IsActiveCaption() const { return m_bActiveCaption; }
    // Toggles the minimized state and tells the frame
    // (DOVO_ON_TOGGLE_RIBBON_MINIMIZE_STATE, wParam = minimized).
    virtual void ToggleMimimizeState();
    // TRUE when it made the backstage view (the frame positions it).
    virtual BOOL OpenBackstageView();
    // An Alt+key mnemonic of a tab or the application button.
    virtual BOOL TranslateMnemonic(UINT /*nKey*/) { return FALSE; }
    // The elements with the command, in the order they were added.
    void GetElementsByID(UINT uiCmdID, CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements) const;
    // The element under a client point, null for none.
    virtual CVizoBaseRibbonElement* HitTest(CPoint point) const;
    // Draws a menu item's image from its own element with that command.
    virtual BOOL DrawMenuImage(CDC* /*pDC*/, CObject* /*pMenuItem*/, const CRect& /*rectImage*/) { return FALSE; }
    void SetInputMode(DWORD dwMode) override { m_dwInputMode = dwMode; }
    DWORD GetInputMode() const { return m_dwInputMode; }
    void ForceRecalcLayout() override;
    // Help id of the element whose help is pending; 0 for none.
    UINT GetPendingHelpID() const { return m_nPendingHelpID; }
    // Elements are not owned: their creator keeps them.
    void AddElement(CVizoBaseRibbonElement* pElement);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    BOOL m_bBackstageMode = FALSE;
    BOOL m_bOpenBackstageAfterLoad = FALSE;
    // The frame comes back maximized (read when its placement is restored).
    BOOL m_bMaximizeFrameOnRestore = FALSE;
    BOOL m_bCanMinimize = TRUE;
    UINT m_nPendingHelpID = 0;
    int m_nRibbonHeight = 0; // 0: the scaled default
    class CVizoRibbonCaptionMDITabs* m_pCaptionMDITabs = nullptr;
    class CVizoRibbonBackstageView* m_pBackstageView = nullptr;
    // Run-time class of the backstage view (null: CVizoRibbonBackstageView).
    CRuntimeClass* m_pBackstageViewClass = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ClearElementStates();

    std::vector<CVizoBaseRibbonElement*> m_arElements;
    DWORD m_dwInputMode = 0;
    UINT m_nKeyArmed = 0; // the system key whose release starts key tips
    BOOL m_bKeyTipMode = FALSE;
    BOOL m_bKeyTipsShown = FALSE;
    BOOL m_bToolTipShown = FALSE;
    BOOL m_bActiveCaption = TRUE;
public:
    // Forced Scenic look, else the explicit choice, else the manager's answer.
    BOOL IsScenicLook() const;

    BOOL m_bReplaceFrameCaption = FALSE;
    // The caption is drawn on glass.
    BOOL m_bIsTransparentCaption = FALSE;
    // 1: minimised; 2: quick access toolbar below the ribbon.
    DWORD m_dwHideFlags = 0;
    BOOL m_bForceScenicLook = FALSE;
    int m_nScenicLook = -1; // -1: no explicit choice
    // The keyboard is navigating the tabs (focus counts only then).
    BOOL m_bTabsFocused = FALSE;
    // Opacity 0-100 of the separators between category tabs.
    int m_nTabSeparatorOpacity = 0;
    BOOL m_bQATInCaption = FALSE;
    BOOL m_bCaptionMDITabsVisible = FALSE;
    BOOL IsQATInCaption() const { return m_bQATInCaption; }
    BOOL IsCaptionMDITabsVisible() const { return m_bCaptionMDITabsVisible; }
    // The caption-layout query: TRUE left-aligns the title.
    virtual BOOL IsCaptionLeftAligned() const { return FALSE; }
    // Draws the frame's icon into the caption-icon rectangle and gives it
    // back; an empty rectangle when there is none.
    virtual void DrawCaptionIcon(CRect& rectIcon, CDC* pDC, BOOL bActive, BOOL bOnGlass) { rectIcon.SetRectEmpty(); }
    BOOL m_bCaptionIcon = FALSE; // the caption option that asks for the icon
};

// A category tab of the ribbon.
class CVizoRibbonTab : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonTab)
public:
    CVizoRibbonCategory* m_pCategory = nullptr;
};

class CVizoRibbonCategory : public CObject {
    DECLARE_DYNCREATE(CVizoRibbonCategory)
public:
    // 0 none, 1 to 7 the context colours.
    int m_nContextColor = 0;
    CVizoRibbonTab* m_pTab = nullptr;
    CVizoRibbonBar* m_pRibbonBar = nullptr;
};

// The caption above a group of context categories.
class CVizoRibbonContextCaption : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonContextCaption)
public:
    int m_nContextColor = 0;
    // The left edge of the context's first tab and the right edge of its last.
    int m_nLeftTabX = 0;
    int m_nRightTabX = 0;
};

class CVizoRibbonPanel : public CObject {
    DECLARE_DYNCREATE(CVizoRibbonPanel)
public:
    BOOL IsScenicLook() const { return m_pRibbonBar && m_pRibbonBar->IsScenicLook(); }
    // Collapsed to its default button.
    BOOL IsCollapsed() const { return m_bCollapsed; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    CString GetDisplayName() const { return m_strName; }
    CVizoRibbonBar* m_pRibbonBar = nullptr;
    BOOL m_bCollapsed = FALSE;
    BOOL m_bHighlighted = FALSE;
    CString m_strName;
    // The collapsed panel's button (its focus is read).
    CVizoBaseRibbonElement* m_pDefaultButton = nullptr;
    CVizoRibbonLaunchButton* m_pLaunchButton = nullptr;
};

// The application menu's main panel.
class CVizoRibbonMainPanel : public CVizoRibbonPanel {
    DECLARE_DYNCREATE(CVizoRibbonMainPanel)
public:
    // The command area, out to the recent-files pane when there is one.
    CRect GetCommandsFrame() const { return m_rectCommands; }
    CRect m_rectCommands;
};

// The popup window of a minimised ribbon shows one category.
class CVizoRibbonPanelMenuBar : public CVizoPopupMenuBar {
    DECLARE_DYNCREATE(CVizoRibbonPanelMenuBar)
public:
    CVizoRibbonCategory* m_pCategory = nullptr;
    // The popup's own tab, shown in place of the category's.
    CVizoRibbonTab* m_pTab = nullptr;
};

class CVizoRibbonLaunchButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonLaunchButton)
};

// The round (or, in the Scenic look, square) application button.
class CVizoRibbonMainButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonMainButton)
public:
    // The button's own text routine.
    virtual void DrawButtonText(CDC* pDC, const CString& strText, CRect rect, UINT nFormat);
};

// An item of the recent-files list with its pin.
class CVizoRibbonRecentFilesItem : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonRecentFilesItem)
public:
    CRect m_rectPin;
    BOOL m_bPinHighlighted = FALSE;
};

// An edit box element; its box runs from m_rectEdit.left to the element's right.
class CVizoRibbonEdit : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonEdit)
public:
    CRect m_rectEdit;
    BOOL m_bReadOnly = FALSE;
    // Keeps the idle look while active.
    BOOL m_bNoActiveLook = FALSE;
    // The hosted edit control; null until the ribbon makes one.
    CWnd* m_pWndEdit = nullptr;
    CWnd* GetEditWnd() const { return m_pWndEdit; }
};

// A combo box element: its items drop down in a drop-down list, which asks
// the combo to draw and measure each row and tells it the picked row.
class CVizoRibbonComboBox : public CVizoRibbonEdit {
    DECLARE_DYNCREATE(CVizoRibbonComboBox)
public:
    BOOL m_bFlat = FALSE;

    int AddItem(LPCTSTR lpszItem);
    void RemoveAllItems();
    int GetCount() const { return static_cast<int>(m_lstItems.size()); }
    CString GetItem(int nIndex) const;
    int GetCurSel() const { return m_iSelIndex; }
    // Makes the index current and shows its text; FALSE for a bad index.
    virtual BOOL SelectItem(int nIndex);
    // Opens the list under the element; FALSE when it could not open.
    virtual BOOL DropDownList();
    // A row was picked in the list.
    virtual void OnSelectItem(int nItem);
    // Draws a row itself; FALSE leaves it to the list.
    virtual BOOL OnDrawDropListItem(CDC* pDC, int nIndex, CVizoToolbarMenuButton* pItem, BOOL bHighlight);
    // A row's size; (0, 0) takes the list's.
    virtual CSize OnGetDropListItemSize(CDC* pDC, int nIndex, CVizoToolbarMenuButton* pItem, CSize sizeDefault);

    std::vector<CString> m_lstItems;
    int m_iSelIndex = -1;
    // The list's width (-1: the element's) and its height limit (-1: none).
    int m_nDropDownWidth = -1;
    int m_nDropDownHeight = -1;
};

class CVizoRibbonLabel : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonLabel)
};

class CVizoRibbonPaletteIcon : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonPaletteIcon)
};

// The popup that shows a ribbon panel (panel menus, the application menu).
class CVizoRibbonPanelMenu : public CVizoPopupMenu {
    DECLARE_DYNCREATE(CVizoRibbonPanelMenu)
public:
    CVizoRibbonPanel* GetPanel() const { return m_pPanel; }
    CVizoRibbonPanel* m_pPanel = nullptr;
};

// The zoom or plain slider of a ribbon; its style holds TBS_ bits.
class CVizoRibbonSlider : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonSlider)
public:
    DWORD m_dwStyle = 0;
};

class CVizoRibbonProgressBar : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonProgressBar)
};

class CVizoRibbonSeparator : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonSeparator)
};

class CVizoRibbonHyperlink : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonHyperlink)
};

class CVizoRibbonPaletteButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonPaletteButton)
};

class CVizoRibbonMinimizeButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonMinimizeButton)
};

// A document tab in the ribbon caption; checked means the active document.
class CVizoRibbonCaptionMDITab : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonCaptionMDITab)
public:
    // Asks for a separator at its right edge / for a full frame.
    virtual BOOL HasSeparator() const { return m_bSeparator; }
    virtual BOOL HasFrame() const { return m_bFrame; }
    BOOL m_bSeparator = FALSE;
    BOOL m_bFrame = FALSE;
    // The tab's special state: framed only while highlighted.
    BOOL m_bSpecialState = FALSE;
};
