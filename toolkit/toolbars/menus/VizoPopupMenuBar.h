// The bar inside a popup menu.
#pragma once

#include "VizoBaseControlBar.h"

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
