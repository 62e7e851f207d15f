// Popup menus, their menu bars, toolbars and the status bar, as far as the
// visual manager reads them.
#pragma once

#include "VizoBaseControlBar.h"

class CVizoToolbarMenuButton;

class CVizoPopupMenuBar : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoPopupMenuBar)
public:
    // Fill with the window colour instead of the bar face.
    BOOL m_bIsWindowBackground = FALSE;
    BOOL m_bDisableSideBarInXPMode = FALSE;
    // The bar reaches the popup's bottom edge (the image strip runs to it).
    BOOL m_bReachesBottom = FALSE;
    // The menu image size (the default when unset).
    virtual CSize GetMenuImageSize() const { return m_sizeMenuImage; }
    CSize m_sizeMenuImage = CSize(16, 16);
};

class CVizoPopupMenu : public CVizoWnd {
    DECLARE_DYNCREATE(CVizoPopupMenu)
public:
    virtual CVizoPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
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
};

class CVizoToolBar : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoToolBar)
};

// Kinds of toolbars the visual manager tells apart.
class CVizoMenuBar : public CVizoToolBar {
    DECLARE_DYNCREATE(CVizoMenuBar)
};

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
