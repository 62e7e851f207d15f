// The window-less objects the sheet hands to the manager: their state is set
// before each piece is painted.
#pragma once

#include "VizoBaseRibbonElement.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoButton.h"
#include "VizoCaptionBar.h"
#include "VizoPopupMenu.h"
#include "VizoToolbarButton.h"
#include "VizoGridColorData.h"
#include "VizoAutoHideButton.h"
#include "VizoTabWnd.h"
#include "VizoTasksPane.h"

class CDC;

namespace vizo_sheet {

// An auto-hide button on a given edge, without a toolbar or pane.
class CSheetAutoHideButton : public CVizoAutoHideButton {
public:
    void SetSide(DWORD dwSide) { m_dwSide = dwSide; }
};

class CSheetObjects {
public:
    CSheetObjects()
    {
        m_menuItem.m_pWndParent = &m_popupMenu.m_wndMenuBar;
        m_menuItem.m_bMenuMode = TRUE;
    }

    // The pieces of the theme's own controls (ribbon panels, palettes,
    // popup windows, breadcrumb, planner) below the ribbon row.
    void PaintExtras(CDC* pDC);

    // Docking chrome, shared by the reference sheet and the chrome sheet.
    void PaintDockArea(CDC* pDC, const CRect& rect);
    void PaintPaneCaption(CDC* pDC, const CRect& rect, BOOL bActive, LPCWSTR text);
    void PaintTabStrip(CDC* pDC, const CRect& rect, int nTabs, int iActive);
    void PaintAutoHideButton(CDC* pDC, const CRect& rect, BOOL bLeftEdge, BOOL bHot, LPCWSTR text);
    void PaintTasksGroup(CDC* pDC, const CRect& rectCaption, const CRect& rectInterior, BOOL bHot, BOOL bSpecial,
                         LPCWSTR text);

    CVizoToolBar m_toolBar;
    CVizoPopupMenu m_popupMenu;
    CVizoToolbarButton m_toolbarButton;
    CVizoToolbarMenuButton m_menuItem;
    CVizoCaptionButton m_captionButtons[2];
    CVizoButton m_pushButton;
    CVizoRibbonCaptionButton m_captionButton;
    CVizoRibbonButton m_ribbonButton;
    CVizoTabWnd m_dockTabs{CVizoTabWnd::STYLE_FLAT};
    CSheetAutoHideButton m_autoHide;
    CVizoTasksGroup m_tasksGroup;
};

} // namespace vizo_sheet
