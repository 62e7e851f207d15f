// Ribbon elements as the visual manager reads them: the rectangle, the
// command and the interaction states.
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "String.h"

class CDC;
class CVizoPopupMenu;
class CVizoRibbonBar;
class CVizoRibbonPanel;
class CVizoStatusBar;
class CWnd;

class CVizoBaseRibbonElement : public CObject {
    DECLARE_DYNCREATE(CVizoBaseRibbonElement)
public:
    CVizoBaseRibbonElement();
    ~CVizoBaseRibbonElement() override;

    CRect GetRect() const { return m_rect; }
    UINT GetID() const { return m_nID; }
    BOOL IsHighlighted() const { return m_bIsHighlighted; }
    BOOL IsFocused() const { return m_bIsFocused; }
    BOOL IsPressed() const { return m_bIsPressed; }
    BOOL IsDisabled() const { return m_bIsDisabled; }
    BOOL IsChecked() const { return m_bIsChecked; }
    BOOL IsDroppedDown() const { return m_bIsDroppedDown; }
    // Shown as an item of a menu (not on the quick access toolbar).
    BOOL IsMenuMode() const { return m_bMenuMode; }
    BOOL IsQuickAccessToolbarMode() const { return m_bQuickAccessMode; }
    CVizoRibbonBar* GetParentRibbonBar() const { return m_pRibbonBar; }
    // The panel the element sits on; null outside panels.
    CVizoRibbonPanel* GetParentPanel() const { return m_pParentPanel; }
    // The layout flag of the panel its panel-menu bar shows; 0 without one.
    int GetParentMenuPanelFlag() const { return m_nParentMenuPanelFlag; }

    // ---- what the popup menus ask of an element ----
    const CString& GetText() const { return m_strText; }
    virtual void SetText(LPCTSTR lpszText) { m_strText = lpszText != nullptr ? lpszText : L""; }
    // The key tip, the accessible name when the text is empty.
    const CString& GetKeys() const { return m_strKeys; }
    void SetKeys(LPCTSTR lpszKeys) { m_strKeys = lpszKeys != nullptr ? lpszKeys : L""; }
    void SetToolTipText(LPCTSTR lpszText) { m_strToolTip = lpszText != nullptr ? lpszText : L""; }
    const CString& GetToolTipText() const { return m_strToolTip; }
    // The window that shows the element (its ribbon bar); null without one.
    virtual CWnd* GetParentWnd() const;
    // The window that answers for the element's accessibility.
    virtual CWnd* GetAccHostWnd() const { return GetParentWnd(); }
    virtual BOOL HasMenu() const { return FALSE; }
    // Called by the element before it opens a popup of its own.
    virtual void OnShowPopupMenu() {}
    // Closes the element's open popup (unless it is busy sending a command).
    virtual void ClosePopupMenu();
    virtual void OnCancelMode() {}
    // The highlighted row of the element's drop-down list moved.
    virtual LRESULT NotifyHighlightListItem(int nIndex);
    // Sends (or posts) the element's command; FALSE when nothing was sent.
    virtual BOOL NotifyCommand(BOOL bWithDelay = FALSE);
    virtual void Redraw();
    // Shown as an item of a panel's popup menu.
    virtual BOOL IsShownOnPanelMenu() const { return m_bMenuMode && m_nParentMenuPanelFlag != 0; }
    // The popup the element opened; the ribbon sets it, the popup clears it.
    CVizoPopupMenu* m_pPopupMenu = nullptr;
    CString m_strKeys;
    CString m_strToolTip;
    // Shown in the floating mini toolbar.
    BOOL m_bFloatyMode = FALSE;

    CRect m_rect;
    CString m_strText;
    UINT m_nID = 0;
    BOOL m_bIsHighlighted = FALSE;
    BOOL m_bIsFocused = FALSE;
    BOOL m_bIsPressed = FALSE;
    BOOL m_bIsDisabled = FALSE;
    BOOL m_bIsChecked = FALSE;
    BOOL m_bIsDroppedDown = FALSE;
    BOOL m_bMenuMode = FALSE;
    BOOL m_bQuickAccessMode = FALSE;
    CVizoRibbonBar* m_pRibbonBar = nullptr;
    CVizoRibbonPanel* m_pParentPanel = nullptr;
    int m_nParentMenuPanelFlag = 0;
    // The alternative look (which also picks how a collapsed panel's
    // default button is filled).
    BOOL m_bAlternativeLook = FALSE;
    // Dropped down in a menu panel, it asks for the checked look.
    BOOL m_bCheckedLook = FALSE;
    // The ribbon status bar it lives on, or null.
    CVizoStatusBar* m_pRibbonStatusBar = nullptr;
};

// Lets the popup menus reach ribbon elements (their area, popup pointer,
// name) and count the mini toolbars; done once, by the first element or
// mini toolbar made.
void VIZORegisterRibbonPopupHooks();
