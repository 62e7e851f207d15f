#include "VizoRibbonElements.h"

#include "DC.h"

IMPLEMENT_DYNCREATE(CVizoRibbonBar, CVizoBaseControlBar)
IMPLEMENT_DYNCREATE(CVizoRibbonTab, CVizoBaseRibbonElement)
IMPLEMENT_DYNCREATE(CVizoRibbonCategory, CObject)
IMPLEMENT_DYNCREATE(CVizoRibbonContextCaption, CVizoBaseRibbonElement)
IMPLEMENT_DYNCREATE(CVizoRibbonPanel, CObject)
IMPLEMENT_DYNCREATE(CVizoRibbonMainPanel, CVizoRibbonPanel)
IMPLEMENT_DYNCREATE(CVizoRibbonPanelMenuBar, CVizoPopupMenuBar)
IMPLEMENT_DYNCREATE(CVizoRibbonLaunchButton, CVizoRibbonButton)
IMPLEMENT_DYNCREATE(CVizoRibbonMainButton, CVizoRibbonButton)
IMPLEMENT_DYNCREATE(CVizoRibbonRecentFilesItem, CVizoRibbonButton)
IMPLEMENT_DYNCREATE(CVizoRibbonEdit, CVizoRibbonButton)
IMPLEMENT_DYNCREATE(CVizoRibbonComboBox, CVizoRibbonEdit)
IMPLEMENT_DYNCREATE(CVizoRibbonLabel, CVizoRibbonButton)
IMPLEMENT_DYNCREATE(CVizoRibbonPaletteIcon, CVizoRibbonButton)
IMPLEMENT_DYNCREATE(CVizoRibbonPanelMenu, CVizoPopupMenu)
IMPLEMENT_DYNCREATE(CVizoRibbonSlider, CVizoBaseRibbonElement)
IMPLEMENT_DYNCREATE(CVizoRibbonProgressBar, CVizoBaseRibbonElement)
IMPLEMENT_DYNCREATE(CVizoRibbonSeparator, CVizoBaseRibbonElement)
IMPLEMENT_DYNCREATE(CVizoRibbonHyperlink, CVizoRibbonButton)
IMPLEMENT_DYNCREATE(CVizoRibbonPaletteButton, CVizoRibbonButton)
IMPLEMENT_DYNCREATE(CVizoRibbonMinimizeButton, CVizoRibbonButton)
IMPLEMENT_DYNCREATE(CVizoRibbonCaptionMDITab, CVizoRibbonButton)

BOOL CVizoRibbonBar::IsScenicLook() const
{
    if (m_bForceScenicLook)
        return TRUE;
    if (m_nScenicLook >= 0)
        return m_nScenicLook != 0;
    // The manager's tab-style answer is FALSE for every look built so far.
    return FALSE;
}

void CVizoRibbonMainButton::DrawButtonText(CDC* pDC, const CString& strText, CRect rect, UINT nFormat)
{
    if (pDC)
        pDC->DrawText(strText, rect, nFormat);
}
