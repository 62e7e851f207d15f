// Toolbar buttons as the visual manager reads them: the style bits, the
// parent window and the kind queries. Buttons are not windows.
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "String.h"

class CWnd;
class CVizoPopupMenu;

// Style bits of a toolbar button.
#define TBBS_VIZO_CHECKED 0x00010000u
#define TBBS_VIZO_PRESSED 0x00020000u
#define TBBS_VIZO_DISABLED 0x00040000u
#define TBBS_VIZO_INDETERMINATE 0x00100000u
#define TBBS_VIZO_MARKED 0x00800000u
// Under the mouse: the MDI system buttons of a menu bar get no other flag.
#define TBBS_VIZO_HIGHLIGHTED 0x01000000u

class CVizoToolbarButton : public CObject {
    DECLARE_SERIAL(CVizoToolbarButton)
public:
    CVizoToolbarButton() = default;

    virtual BOOL IsDroppedDown() const { return FALSE; }
    virtual HWND GetHwnd() { return nullptr; }
    // An ordinary command: not 0, not a separator, not a system command.
    virtual BOOL IsCustomizableCommand() const { return m_nID != 0 && m_nID < 0xF000u; }
    virtual BOOL IsNavigationButton() const { return FALSE; }

    UINT m_nID = 0;
    CString m_strText;
    UINT m_nStyle = 0;
    BOOL m_bLocked = FALSE;
    CRect m_rect;
    CWnd* m_pWndParent = nullptr;
    // Under the mouse: read for an edit's clear button (its pushed state is
    // the pressed bit); toolbars pass the state to each call instead.
    BOOL m_bHot = FALSE;
};

class CVizoToolbarMenuButton : public CVizoToolbarButton {
    DECLARE_SERIAL(CVizoToolbarMenuButton)
public:
    BOOL IsDroppedDown() const override { return m_pPopupMenu != nullptr; }
    CVizoPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
    // Whether the open popup's frame may join this button.
    virtual BOOL IsMenuAttached() const { return m_bAttachMenu; }
    BOOL m_bAttachMenu = TRUE;
    // A submenu opened from this item joins its parent popup.
    BOOL m_bConnected = FALSE;
    // TRUE for an item on a popup menu rather than a button on a bar.
    BOOL m_bMenuMode = FALSE;
    CVizoPopupMenu* m_pPopupMenu = nullptr;
};

// The "show all items" entry of a collapsed menu.
class CVizoShowAllButton : public CVizoToolbarMenuButton {
    DECLARE_SERIAL(CVizoShowAllButton)
};

// A button of the Outlook bar's toolbar (kind tests only so far).
class CVizoOutlookButton : public CVizoToolbarButton {
    DECLARE_SERIAL(CVizoOutlookButton)
};

class CVizoToolbarComboBoxButton : public CVizoToolbarButton {
    DECLARE_SERIAL(CVizoToolbarComboBoxButton)
public:
    BOOL m_bFlat = FALSE;
    BOOL m_bOnRibbon = FALSE;
};

// Process-wide toolbar state the visual manager reads.
struct CVizoToolbarState {
    static BOOL s_bCustomizeMode;
    static BOOL s_bAltCustomizeMode;
    // -1: the global button text colour.
    static COLORREF s_clrTextHot;
    // Toolbar edit boxes draw flat (a border only while hot).
    static BOOL s_bFlatEditBoxes;
    // The "MenuShadows" toolbar parameter.
    static BOOL s_bMenuShadows;
    static BOOL IsCustomizing() { return s_bCustomizeMode || s_bAltCustomizeMode; }
};
