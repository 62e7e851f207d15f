// Popup menus, their menu bars, toolbars and the status bar, as far as the
// visual manager reads them.
#pragma once

#include "VizoBaseControlBar.h"
#include "VizoMenuBar.h"
#include "VizoToolBar.h"

#include <vector>

class CDC;
class CVizoPopupMenu;
class CVizoToolbarButton;
class CVizoToolbarMenuButton;

// The bar inside a popup menu: a grid of buttons it owns, laid out in
// columns, with hit tests, hot and pressed tracking, keys, and a virtual
// per-button drawing that derived bars hand to the visual manager.
class CVizoPopupMenuBar : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoPopupMenuBar)
public:
    CVizoPopupMenuBar();
    ~CVizoPopupMenuBar() override;

    // Fill with the window colour instead of the bar face.
    BOOL m_bIsWindowBackground = FALSE;
    BOOL m_bDisableSideBarInXPMode = FALSE;
    // The bar reaches the popup's bottom edge (the image strip runs to it).
    BOOL m_bReachesBottom = FALSE;
    // The menu image size (the default when unset).
    virtual CSize GetMenuImageSize() const { return m_sizeMenuImage; }
    CSize m_sizeMenuImage = CSize(16, 16);

    BOOL CreateBar(CWnd* pParent, DWORD dwStyle, const RECT& rect, UINT nID);
    // The bar owns what it is given; -1 appends. Answers the index.
    int InsertButton(CVizoToolbarButton* pButton, int iInsertAt = -1);
    void RemoveAllButtons();
    int GetCount() const { return static_cast<int>(m_Buttons.size()); }
    CVizoToolbarButton* GetButton(int i) const;
    // The button under a client point, -1 for none.
    int HitTest(CPoint pt) const;
    int GetHighlighted() const { return m_iHighlighted; }
    int GetPressed() const { return m_iPressed; }
    // Ends a press or hot state (cancel mode, popup closing).
    void StopTracking();

    virtual CSize CalcSize(BOOL bVertical);
    // Default: m_nColumns columns of m_sizeButton cells from the top left.
    virtual void RecalcLayout();
    // A released button: WM_COMMAND with its id to the owner. TRUE: handled.
    virtual BOOL OnSendCommand(const CVizoToolbarButton* pButton);
    // state: 0 normal, 1 pressed, 2 hot.
    virtual void DrawButton(CDC* pDC, CVizoToolbarButton* pButton, int nState);
    virtual void OnFillBackground(CDC* pDC, CRect rectClient);
    // After the buttons: a frame, for bars that draw one.
    virtual void OnDrawBarBorder(CDC* pDC, CRect rectClient) {}
    // A key (WM_KEYDOWN with bKeyDown, else WM_CHAR); TRUE when used.
    // Default: arrows move the hot button, Enter and Space press it.
    virtual BOOL OnKey(UINT nChar, BOOL bKeyDown);
    // Inside a popup: clicks outside, Escape, the context menu key and Alt close it.
    virtual BOOL IsPopupDismissal() const;
    // Closes the popup the bar sits in (WM_CLOSE to it).
    void ClosePopup();
    // The status prompt of a command as WM_SETMESSAGESTRING to the message
    // target: ids 0, -1 and -20 the idle prompt, system and window-list
    // commands their shared prompts, any other id itself.
    virtual void ShowCommandPrompt(UINT nCommandId);
    // Where commands and prompts go: the popup's owner inside a popup, else
    // the owner (or parent).
    CWnd* GetMessageTarget() const;

    int m_nColumns = 1;
    CSize m_sizeButton = CSize(23, 22);

    // Menu items: one per item of the menu (text, separator, submenu,
    // checked and disabled state), laid out as a list. FALSE when the handle
    // is not a menu.
    BOOL ImportFromMenu(HMENU hMenu);
    BOOL IsMenuMode() const { return m_bMenuMode; }
    // An item that is neither a separator nor disabled.
    static BOOL IsItemEnabled(const CVizoToolbarButton* pButton);
    static BOOL IsSeparator(const CVizoToolbarButton* pButton);

    // The items of a menu as its resource holds them: what customised
    // contents are saved against. The bar owns them.
    const std::vector<CVizoToolbarButton*>& GetOrigButtons() const { return m_OrigButtons; }
    // Takes ownership of the buttons, replacing the list.
    void SetOrigButtons(std::vector<CVizoToolbarButton*> buttons);
    // Fills the list from the first submenu of a menu resource; FALSE when
    // the resource cannot be loaded.
    BOOL SetOrigButtonsFromResource(UINT uiMenuResId);
    // The bar's items under "<section>ZUZPopupMenuBar-<id>" (id: the menu
    // resource, else the index). LoadState answers FALSE when nothing (or
    // nothing readable) is stored: the bar keeps the default items.
    virtual BOOL LoadState(LPCTSTR lpszProfileName, int nIndex = 0, UINT uiID = static_cast<UINT>(-1));
    virtual BOOL SaveState(LPCTSTR lpszProfileName, int nIndex = 0, UINT uiID = static_cast<UINT>(-1));

    // Where a bar in track mode leaves the chosen command (the context menu
    // manager points it at its own field); null: nowhere.
    static int* s_pTrackedCommand;

    // ---- asked by menu items (least answers until the bar is built) ----
    // Opens the item's sub-menu (or runs it) after the sub-menu delay times
    // the factor.
    virtual void SetDelayedOpen(CVizoToolbarMenuButton* /*pItem*/, int /*nFactor*/ = 1) {}
    // The popup the bar lies in, null outside one.
    CVizoPopupMenu* GetParentPopup() const { return GetPopup(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InvalidateButton(int i);
    void SetHighlighted(int i);
    // Menu mode: the item's submenu opens beside it; TRUE when one opened.
    BOOL OpenSubMenu(int i, BOOL bSelectFirst);
    void CloseSubMenu();
    void DrawMenuItem(CDC* pDC, CVizoToolbarButton* pButton, BOOL bHot);
    // The next selectable item from i in a direction, -1 for none.
    int NextSelectable(int i, int nStep) const;
    CVizoPopupMenu* GetPopup() const;

    std::vector<CVizoToolbarButton*> m_Buttons;
    std::vector<CVizoToolbarButton*> m_OrigButtons;
    int m_iHighlighted = -1;
    int m_iPressed = -1;
    BOOL m_bPressCapture = FALSE; // the capture was taken for a press only
    BOOL m_bMenuMode = FALSE;
};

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

// Kinds of toolbars the visual manager tells apart.
class CVizoColorBar : public CVizoToolBar {
    DECLARE_DYNCREATE(CVizoColorBar)
public:
    // Shown on a toolbar rather than in a popup.
    BOOL m_bIsOnToolBar = FALSE;
};

// The status bar's pane record.
struct VIZO_STATUSPANE_INFO {
    UINT nID = 0;
    UINT nStyle = 0;
    COLORREF clrText = static_cast<COLORREF>(-1);
    COLORREF clrTextDisabled = static_cast<COLORREF>(-1);
    COLORREF clrBackground = static_cast<COLORREF>(-1);
};

// Pane style bits.
#define SBPS_VIZO_NOBORDERS 0x0100u
#define SBPS_VIZO_POPOUT 0x0200u
#define SBPS_VIZO_DISABLED 0x04000000u

class CVizoStatusBar : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoStatusBar)
};

// The calendar bar is a popup menu bar of its own header.
#include "VizoCalendarBar.h"
