// Popup menus, their menu bars, toolbars and the status bar, as far as the
// visual manager reads them.
#pragma once

#include "VizoBaseControlBar.h"
#include "VizoMenuBar.h"
#include "VizoToolBar.h"

#include <vector>

class CDC;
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

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InvalidateButton(int i);
    void SetHighlighted(int i);

    std::vector<CVizoToolbarButton*> m_Buttons;
    int m_iHighlighted = -1;
    int m_iPressed = -1;
    BOOL m_bPressCapture = FALSE; // the capture was taken for a press only
};

// A popup menu window: not activated, holding its bar; one is open at a
// time. It deletes itself when destroyed.
class CVizoPopupMenu : public CVizoWnd {
    DECLARE_DYNCREATE(CVizoPopupMenu)
public:
    CVizoPopupMenu();
    ~CVizoPopupMenu() override;

    // Opens at a screen point, its bar sized by the bar's CalcSize. The
    // menu handle is not read by this least popup. FALSE on failure.
    virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE);
    virtual CVizoPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
    static CVizoPopupMenu* GetSafeActivePopupMenu();
    static void ActivatePopupMenu(CWnd* pTopFrame, CVizoPopupMenu* pPopup);
    // Paints the one-pixel frame round the bar.
    virtual void OnDrawBorder(CDC* pDC, CRect rect);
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

class CVizoCalendarBar : public CVizoToolBar {
    DECLARE_DYNCREATE(CVizoCalendarBar)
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
