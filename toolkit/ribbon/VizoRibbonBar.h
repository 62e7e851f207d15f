#pragma once

#include "VizoBaseRibbonElement.h"

#include "VizoBaseControlBar.h"
#include "VizoRibbonServices.h"

#include "Array.h"
#include "String.h"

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
    // --- end r3keys ---
};
