// The window-less objects the sheet hands to the manager: their state is set
// before each piece is painted.
#pragma once

#include "VizoBaseRibbonElement.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoButton.h"
#include "VizoCaptionBar.h"
#include "VizoPopupMenu.h"
#include "VizoToolbarButton.h"
#include "VizoGridColorData.h"
#include "VizoAutoHideButton.h"
#include "VizoAutoHideDockBar.h"
#include "VizoTabWnd.h"
#include "VizoTasksPane.h"

#include <memory>
#include <vector>

class CDC;

namespace vizo_sheet {

// A window-less ribbon whose caption and tab-row heights the sheet sets: the
// looks fill the caption band from them.
class CSheetRibbonBar : public CVizoRibbonBar {
public:
    CSheetRibbonBar() : CVizoRibbonBar(TRUE) {}
    void SetHeights(int nCaption, int nTabs)
    {
        m_nCaptionHeight = nCaption;
        m_nTabsHeight = nTabs;
    }
};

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
    // The auto-hide bar along a frame edge, under its buttons.
    void PaintAutoHideBar(CDC* pDC, const CRect& rect);
    void PaintTasksGroup(CDC* pDC, const CRect& rectCaption, const CRect& rectInterior, BOOL bHot, BOOL bSpecial,
                         LPCWSTR text);

    CVizoToolBar m_toolBar;
    CVizoPopupMenu m_popupMenu;
    CVizoToolbarButton m_toolbarButton;
    CVizoToolbarMenuButton m_menuItem;
    CVizoCaptionButton m_captionButtons[2];
    CVizoButton m_pushButton;
    // The frame's caption band as a ribbon that replaces the caption draws
    // it: the band over caption and tab row, the title, minimise, maximise
    // and close (state: 0 idle, 1 the close button hot, 2 it pressed) and
    // nTabs category tabs, iActive open and iHot highlighted.
    void PaintCaptionBand(CDC* pDC, const CRect& rect, int nCaptionHeight, LPCWSTR title, BOOL bActive, int nTabs,
                          int iActive, int iHot, int nButtonState);
    // The open category's area, under the tab row.
    void PaintRibbonCategory(CDC* pDC, const CRect& rect, int iActive);
    // A panel with its caption and nButtons large buttons in turn idle, hot,
    // pressed, checked and disabled, starting at state iFirst.
    void PaintRibbonPanel(CDC* pDC, const CRect& rect, LPCWSTR caption, int nButtons, int iFirst);
    // The open category with a captionless panel over rect, as a ribbon
    // button's background; answers the panel's text colour.
    COLORREF PaintRibbonButtonBack(CDC* pDC, const CRect& rect);
    // Whether the active manager's pieces are drawn on the backgrounds its
    // real controls paint (the VS2012 family); the older themes' references
    // keep the sheet's own backgrounds.
    static BOOL UsesControlBackgrounds();
    // A grid header item, idle or pressed.
    void PaintGridHeader(CDC* pDC, const CRect& rect, LPCWSTR text, BOOL bPressed);

    CVizoRibbonCaptionButton m_captionButton;
    CVizoRibbonButton m_ribbonButton;
    CVizoTabWnd m_dockTabs{CVizoTabWnd::STYLE_FLAT};
    CSheetAutoHideButton m_autoHide;
    CVizoAutoHideDockBar m_autoHideBar;
    CVizoTasksPaneGroup m_tasksGroup;
    CSheetRibbonBar m_ribbonBar;
    // Made on first use: eight categories named for the tabs, the first with
    // a panel.
    std::vector<std::unique_ptr<CVizoRibbonCategory>> m_categories;
    CVizoRibbonPanel* m_pPanel = nullptr;
    void MakeCategories();
    CVizoRibbonButton m_panelButton;
};

} // namespace vizo_sheet
