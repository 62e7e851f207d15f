// The popup menu window.
#pragma once

#include "VizoMenuBar.h"
#include "VizoPopupMenuBar.h"
#include "VizoToolBar.h"

class CDC;
class CVizoToolbarButton;
class CVizoToolbarMenuButton;

// A popup menu window: not activated, holding its bar; one is open at a
// time. It deletes itself when destroyed.
class CVizoPopupMenu : public CVizoWnd {
    DECLARE_DYNCREATE(CVizoPopupMenu)
public:
    CVizoPopupMenu();
    ~CVizoPopupMenu() override;

    // Opens at a screen point inside the work area, its bar sized by the
    // bar's CalcSize; a menu handle fills the bar with the menu's items.
    // Commands go to the parent window (WM_COMMAND), or in track mode to
    // the tracked command. FALSE on failure.
    virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE);
    virtual CVizoPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
    static CVizoPopupMenu* GetSafeActivePopupMenu();
    static void ActivatePopupMenu(CWnd* pTopFrame, CVizoPopupMenu* pPopup);
    CVizoPopupMenu* GetParentPopupMenu() const { return m_pParentPopup; }
    HMENU GetHMenu() const { return m_hMenu; }

    // Where a screen point lies (the strips are zero wide unless set).
    enum MENUAREA_TYPE {
        MENU = 0,
        SHADOW_RIGHT = 1,
        SHADOW_BOTTOM = 2,
        LOGO = 3,
        OUTSIDE = 4,
        TEAROFF_CAPTION = 5,
    };
    MENUAREA_TYPE CheckArea(const CPoint& ptScreen) const;
    // Inside this popup, one of its parents or one of its open submenus.
    BOOL IsPointInChain(const CPoint& ptScreen) const;
    // The first popup of this one's chain.
    CVizoPopupMenu* GetTopLevelPopup();
    // The chosen command closes the whole chain.
    void CloseChain();
    // Keys go to the open popup's bar: it never has the focus. TRUE when
    // the message was a key and a popup took it.
    static BOOL RouteKeyToActivePopup(const MSG* pMsg);

    // The popup destroys its menu handle when it closes (unless the
    // process-wide option below is off).
    BOOL m_bDestroyMenu = FALSE;
    static BOOL s_bAllowDestroyMenu;
    // The chosen command goes to the tracked command, not to the owner.
    BOOL m_bTrackMode = FALSE;
    // Opens with its right edge at the point.
    BOOL m_bRightAlign = FALSE;
    // Copied in by whoever creates the popup; not read by the popup itself.
    BOOL m_bExtraOption = FALSE;
    // Commands go straight to the window passed to Create.
    BOOL m_bOwnMessage = FALSE;
    // An open popup closes when this one is created (not for submenus).
    BOOL m_bCloseOpenPopup = TRUE;
    // Strip sizes read by CheckArea.
    int m_nShadowDepth = 0;
    int m_nLogoWidth = 0;
    int m_nTearOffHeight = 0;
    // The submenu open from one of this popup's items.
    CVizoPopupMenu* m_pChildPopup = nullptr;
    // Paints the one-pixel frame round the bar.
    virtual void OnDrawBorder(CDC* pDC, CRect rect);

    // ---- asked by menu items (least answers until popups are built) ----
    // Rebuilds the popup with every command (the show-all item).
    virtual void ShowAllCommands() {}
    // A command of one of its items is being run.
    virtual BOOL IsProcessingCommand() const { return FALSE; }
    // Writes the items back into the parent button (customising).
    virtual void SaveToParentButton() {}
    // Every item leaves its pressed or open state.
    virtual void CancelAllItems() {}
    // Closing the parent chain with this popup (cleared before a closing
    // that must leave the parents open).
    BOOL m_bCloseParentOnDestroy = TRUE;
    CWnd* GetOwnerWnd() const;

    // 1 down, 2 up, 3 right, 4 left.
    int m_nDropDirection = 1;
    BOOL m_bShown = TRUE;
    BOOL m_bNoShadow = FALSE;
    // Still animating open: counts as shown for the owner button.
    BOOL m_bOpening = FALSE;
    // Submenus opened from connected items join this popup's frame.
    BOOL m_bConnectedSubmenus = FALSE;
    // The popup draws its own image strip (two columns otherwise).
    BOOL m_bOwnImageStrip = TRUE;
    int m_nStyle = 0;
    CVizoPopupMenu* m_pParentPopup = nullptr;
    CVizoToolbarMenuButton* m_pParentButton = nullptr;
    CVizoPopupMenuBar m_wndMenuBar;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    // Creates the bar as this popup's child; the calculator popup makes its own.
    virtual BOOL CreateMenuBar();

    HWND m_hOwner = nullptr;
    HMENU m_hMenu = nullptr;
    BOOL m_bAutoDestroy = FALSE; // created by Create: deleted with its window
    static CVizoPopupMenu* s_pActivePopup;
};
