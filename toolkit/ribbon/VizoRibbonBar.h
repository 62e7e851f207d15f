#pragma once

#include "VizoBaseRibbonElement.h"

#include "VizoBaseControlBar.h"
#include "VizoRibbonServices.h"
#include "VizoRibbonCustomizationData.h"
#include "VizoRibbonCustomizationLabels.h"
#include "VizoRibbonKeyTip.h"
#include "VizoToolBarImages.h"

#include "Array.h"
#include "List.h"
#include "String.h"

#include <memory>
#include <vector>

class CDC;
class CFrameWnd;
class CVizoRibbonCategory;
class CVizoRibbonPanel;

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

    // --- r3keys: keys, key tips, context menus, state, modes ---
public:
    // ---- keyboard and key tips (VizoRibbonBarKeys.cpp) ----
    // Key tips of the top level (null) or of a category, panel or menu
    // shown from an element; FALSE when none can show.
    virtual BOOL ShowKeyTips(CObject* pParent = nullptr, BOOL bSetFocus = TRUE);
    virtual void CloseKeyTips(BOOL bRestoreFocus = TRUE);
    // TRUE when the typed key went to a key tip.
    virtual BOOL ProcessKeyTipChar(UINT nKey);
    // Alt held with a key, from the frame; TRUE when taken.
    virtual BOOL ProcessSysKey(UINT nKey);
    // Tab, Enter, Space and the arrows move among the visible elements.
    virtual BOOL NavigateByKey(UINT nKey);
    // The character a key stands for in key tips (in and out).
    virtual void TranslateKeyTipChar(UINT& nKey);
    // Alt and F10 from the frame (TranslateSysKeyDown and Up pass them on):
    // TRUE when the key was taken.
    BOOL OnSysKeyDown(CFrameWnd* pFrame, UINT nKey, UINT nFlags);
    BOOL OnSysKeyUp(CFrameWnd* pFrame, UINT nKey);
    // Every element with the command takes the keys; TRUE when any did.
    BOOL SetElementKeys(UINT uiCmdID, LPCTSTR lpszKeys, LPCTSTR lpszMenuKeys = nullptr);
    virtual void SetPrintPreviewKeys(CVizoRibbonPanel* pPrintPanel, CVizoRibbonPanel* pZoomPanel,
                                     CVizoRibbonPanel* pPreviewPanel);
    // The elements that keyboard navigation and key tips walk, in order.
    virtual void GetVisibleElements(CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements);
    // Raises the focus event for the element; its child id or -1.
    int AnnounceElementFocus(CVizoBaseRibbonElement* pElement);
    void EnableKeyTips(BOOL bEnable = TRUE) { m_bKeyTipsEnabled = bEnable; }
    BOOL IsKeyTipEnabled() const { return m_bKeyTipsEnabled; }
    void SetKeyboardNavigationLevel(CObject* pLevel, BOOL bSetFocus = TRUE) { ShowKeyTips(pLevel, bSetFocus); }
    int GetKeyboardNavigationLevel() const { return m_nKeyTipLevel; }
    CObject* GetKeyboardNavLevelParent() const { return m_pKeyTipParent; }
    CObject* GetKeyboardNavLevelCurrent() const { return m_pKeyTipReturn; }
    const CString& GetKeyTipTyped() const { return m_strKeyTipTyped; }
    int GetKeyTipCount() const { return static_cast<int>(m_arKeyTips.size()); }
    CVizoRibbonKeyTip* GetKeyTip(int i) const
    {
        return i >= 0 && i < GetKeyTipCount() ? m_arKeyTips[static_cast<size_t>(i)].get() : nullptr;
    }
    BOOL IsCollectingKeyTipElements() const { return m_bCollectingKeyTipElements; }

    // ---- context menus (VizoRibbonBarMenus.cpp) ----
    virtual BOOL OnShowContextMenu(CWnd* pWnd, int x, int y, CVizoBaseRibbonElement* pHit);
    virtual void OnBeforeShowContextMenu(class CVizoPopupMenu* /*pMenu*/) {}
    virtual BOOL ShowQATCustomizeMenu(CWnd* pWnd, int x, int y, CVizoBaseRibbonElement* pHit);
    virtual BOOL OnBeforeShowPaletteContextMenu(CVizoBaseRibbonElement* pHit, HMENU hMenu);
    virtual void ShowEditContextMenu(CWnd* pEdit, int x, int y);
    virtual LRESULT ShowSysMenu(const CPoint& point);
    void SendDockPointNotification(CWnd* pWnd, int x, int y) override;
    BOOL IsQATCustomizeMenuMode() const { return m_bQATCustomizeMenuMode; }
    BOOL IsContextMenuRunning() const { return m_bContextMenuRunning; }
    void SetNativeSystemMenu(BOOL bNative) { m_bNativeSystemMenu = bNative; }

    // ---- state and customisation hand-over (VizoRibbonBarState.cpp) ----
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = static_cast<UINT>(-1)) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = static_cast<UINT>(-1)) override;
    // The registry key of the state: "%sZUZRibbonBar-%d" (and the extra id
    // in hexadecimal when it is not -1).
    CString GetStateKeyName(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;
    void EnableCustomization(BOOL bEnable, const CVizoRibbonCustomizationLabels* pLabels = nullptr);
    BOOL IsCustomizationEnabled() const { return m_bCustomizationEnabled; }
    virtual void ApplyCustomizationData(CVizoRibbonCustomizationData& data);
    // The customisation record may take a parsed document: TRUE.
    virtual BOOL DefaultTrueOptionH(class CVizoRibbonCustomizationInfo* /*pInfo*/) { return TRUE; }
    void ResetCustomizationState(BOOL bKeep);
    CVizoRibbonCustomizationData* GetCustomizationData() const { return m_pCustomizationData.get(); }
    const CVizoRibbonCustomizationLabels& GetCustomizationLabels() const { return m_CustomizationLabels; }
    int GetCustomizationVersion() const { return m_nCustomizationVersion; }
    void SetCustomizationVersion(int nVersion) { m_nCustomizationVersion = nVersion; }
    void SetQuickAccessDefaultState(const class CVizoRibbonQATDefaultState& state);
    void SetQuickAccessCommands(const CList<UINT, UINT>& lstCommands, BOOL bRecalcLayout = TRUE);
    void GetQuickAccessCommands(CList<UINT, UINT>& lstCommands);
    void PostQuickAccessCommands(const CList<UINT, UINT>& lstCommands, BOOL bQATOnTop);

    // ---- modes (VizoRibbonBarModes.cpp) ----
    // Minimise: the active category shows or hides its elements.
    void ToggleMinimizeState();
    virtual void EnableMinimizeButton(BOOL bEnable = TRUE, BOOL bRecalcLayout = TRUE);
    BOOL IsMinimizeButtonEnabled() const { return m_bMinimizeButton; }
    // Collapses the ribbon below 300 x 250 pixels of frame.
    virtual void AdjustToFrameSize(int cx, int cy);
    BOOL IsCollapsedForSmallFrame() const { return (m_dwHideFlags & 2u) != 0; }
    void SetAutoHideMode(BOOL bOn);
    BOOL IsAutoHideMode() const { return m_bAutoHideMode; }
    BOOL ShowAutoHidePopup(BOOL bShow);
    void SetAutoHidePopupBar(class CVizoRibbonPanelMenuBar* pBar);
    class CVizoRibbonPanelMenuBar* GetAutoHidePopupBar() const { return m_pAutoHidePopupBar; }
    BOOL IsShownInAutoHidePopup() const { return m_pAutoHidePopupBar != nullptr; }
    virtual BOOL OnBeforeShowBackstageView();
    virtual BOOL OnBeforeShowMainPanel();
    virtual void SetBackstageMode(BOOL bOn = TRUE);
    BOOL ShowBackstageView(int nPage = -1);
    BOOL ShowPrintBackstage();
    BOOL IsBackstagePrintPreviewMode() const { return m_bBackstagePrintPreview; }
    int GetBackstagePageToOpen() const { return m_nBackstagePageToOpen; }
    void SetDefaultBackstagePage(int nPage) { m_nDefaultBackstagePage = nPage; }
    void EnablePrintPreview(BOOL bEnable = TRUE);
    BOOL IsPrintPreviewEnabled() const { return m_bPrintPreviewEnabled; }
    virtual CVizoRibbonCategory* AddPrintPreviewCategory();
    CVizoRibbonCategory* GetPrintPreviewCategory() const { return m_pPrintPreviewCategory; }
    void SetPrintPreviewMode(BOOL bOn = TRUE);
    BOOL IsPrintPreviewMode() const { return m_bPrintPreviewMode; }
    virtual void SetMaximizeMode(BOOL bMax, CWnd* pWnd = nullptr);
    BOOL IsMaximizeMode() const { return m_bMaximizeMode; }
    int GetMDIChildButtonCount() const { return m_nMDIChildButtons; }
    void SetShowKeyTipsAfterRelayout(BOOL bShow) { m_bShowKeyTipsAfterRelayout = bShow; }

protected:
    // Handlers of the messages above, called from the bar's window
    // procedure; TRUE when the message was theirs.
    BOOL OnKeysMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    BOOL OnModesMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    BOOL PreTranslateKeyTipKey(MSG* pMsg);
    void DeleteKeyTips();
    void RefreshKeyTips();
    void ShowKeyTipsOfLevel();
    CWnd* GetKeyTipOwner() const;
    BOOL CanShowContextMenu() const;
    void HideKeyTipWindows();
    void AdoptKeyTips(CVizoRibbonKeyTipArray& arTips);
    void SetKeyTipLevel(int nLevel);
    void ActivateFirstCustomizedCategory();
    void OnUpdateQATItems();
    LRESULT OnPostRecalcLayoutModes(WPARAM wParam);

public:
    // Key tips.
    std::vector<std::unique_ptr<CVizoRibbonKeyTip>> m_arKeyTips;
    int m_nKeyTipLevel = -1;          // -1 off, 0 top level, 1 a category, panel or menu
    CObject* m_pKeyTipReturn = nullptr; // shown again on Esc
    CObject* m_pKeyTipParent = nullptr; // whose tips are shown
    CString m_strKeyTipTyped;
    BOOL m_bAltHoldArmed = FALSE;
    int m_nAltHoldDelay = 200;
    BOOL m_bKeyTipsEnabled = TRUE;
    BOOL m_bDontShowKeyTipsOnFocus = FALSE;
    BOOL m_bCollectingKeyTipElements = FALSE;
    int m_nLastAnnouncedChild = -1;
    // Menus.
    BOOL m_bContextMenuRunning = FALSE;
    BOOL m_bQATCustomizeMenuMode = FALSE;
    BOOL m_bNativeSystemMenu = FALSE;
    // The menu being tracked (tests read it while it is open).
    HMENU m_hLastContextMenu = nullptr;
    // State and customisation.
    std::unique_ptr<CVizoRibbonCustomizationData> m_pCustomizationData = std::make_unique<CVizoRibbonCustomizationData>();
    CVizoRibbonCustomizationLabels m_CustomizationLabels;
    CVizoToolBarImages m_CustomizationSmallImages;
    CVizoToolBarImages m_CustomizationLargeImages;
    BOOL m_bCustomizationEnabled = FALSE;
    int m_nCustomizationVersion = 0;
    std::vector<UINT> m_lstPendingQATCommands;
    // Modes.
    BOOL m_bMinimizeButton = FALSE;
    BOOL m_bAutoHideMode = FALSE;
    class CVizoRibbonPanelMenuBar* m_pAutoHidePopupBar = nullptr;
    BOOL m_bBackstagePrintPreview = FALSE;
    int m_nBackstagePageToOpen = -1;
    int m_nDefaultBackstagePage = -1;
    BOOL m_bPrintPreviewEnabled = TRUE;
    BOOL m_bPrintPreviewMode = FALSE;
    CVizoRibbonCategory* m_pPrintPreviewCategory = nullptr;
    CVizoRibbonCategory* m_pPrintPreviewSavedCategory = nullptr;
    std::vector<int> m_arPrintPreviewHidden;
    BOOL m_bMaximizeMode = FALSE;
    int m_nMDIChildButtons = 0;
    BOOL m_bShowKeyTipsAfterRelayout = FALSE;
public:
    // --- end r3keys ---
};
