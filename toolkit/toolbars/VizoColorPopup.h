// The popup that hosts a colour bar: a colour menu button's drop-down, or
// one a colour control or grid cell opens. It refuses to open while the
// toolbars are being customised (unless asked otherwise) and tears off into
// a dockable colour bar.
#pragma once

#include "VizoColorBar.h"
#include "VizoPopupMenu.h"

class CColorPopup : public CVizoPopupMenu {
    DECLARE_DYNAMIC(CColorPopup)
    friend class CVizoColorBar;

public:
    CColorPopup(const std::vector<COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor, LPCTSTR lpszOtherColor,
                LPCTSTR lpszDocColors, const CList<COLORREF, COLORREF>& lstDocColors, int nColumns,
                int nHorzDockRows, int nVertDockColumns, COLORREF colorAutomatic, UINT uiCommandID,
                BOOL bStdColorDlg = FALSE);
    ~CColorPopup() override;

    BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE) override;
    CVizoPopupMenuBar* GetMenuBar() override { return &m_wndColorBar; }
    CWnd* GetParentArea(CRect& rectParentBtn) override;
    CVizoToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName) override;

    CVizoColorBar& GetColorBar() { return m_wndColorBar; }

    // ---- fields ----
    CVizoColorBar m_wndColorBar;
    BOOL m_bEnabledInCustomize = FALSE;

    // A grid's popup tells its link that it goes.
    void OnGridPopupDestroyed();

protected:
    BOOL CreateMenuBar() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Makes a grid's colour cell drop a colour bar popup instead of the grid's
// own palette (the grid's popup factory); answers the factory it replaced.
struct VIZO_GRID_COLOR_POPUP_PARAMS;
class CVizoGridColorPopup;
CVizoGridColorPopup* VIZOCreateGridColorBarPopup(const VIZO_GRID_COLOR_POPUP_PARAMS& params);
void VIZORegisterColorBarForGrids();
