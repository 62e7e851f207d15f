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

class CDC;

namespace vizo_sheet {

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

    CVizoToolBar m_toolBar;
    CVizoPopupMenu m_popupMenu;
    CVizoToolbarButton m_toolbarButton;
    CVizoToolbarMenuButton m_menuItem;
    CVizoCaptionButton m_captionButtons[2];
    CVizoButton m_pushButton;
    CVizoRibbonCaptionButton m_captionButton;
    CVizoRibbonButton m_ribbonButton;
};

} // namespace vizo_sheet
