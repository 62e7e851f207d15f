/*
 * Builds the ribbon's customise sheet and decides who creates it. The constructor adds pages
 * according to what the bar and the application offer; the sheet owns them, while the page list
 * refers to the same objects. Create asks the installed factory first and falls back to the
 * default one. Without a bar the sheet gets no pages and DoModal returns at once.
 */
#include "VizoRibbonCustomize.h"

#include "VizoRibbonCustomizeQATPage.h"
#include "VizoRibbonCustomizeRibbonPage.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonBar.h"
#include "VizoToolsPage.h"
#include "VizoUserToolsManager.h"

#include "WinApp.h"

#include <utility>

CVizoRibbonCustomize::CVizoRibbonCustomize(CWnd* pParent, CVizoRibbonBar* pBar, BOOL bQATPage)
    : CVizoPropertySheet(L"", pParent), m_pParent(pParent), m_pBar(pBar), m_bQATPage(bQATPage)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_strCaption = AfxGetAppName() != nullptr ? AfxGetAppName() : L"";
    SetTitle(m_strCaption);
    if (pBar == nullptr)
        return;
    m_pQATPage = std::make_unique<CVizoRibbonCustomizeQATPage>(pBar);
    AddPage(m_pQATPage.get());
    if (pBar->IsCustomizationEnabled()) {
        m_pRibbonPage = std::make_unique<CVizoRibbonCustomizeRibbonPage>(pBar, FALSE);
        AddPage(m_pRibbonPage.get());
        // Page numbers follow the AddPage calls: 0 is the toolbar page, 1 the ribbon page.
        // Changing that order means changing these numbers too.
        SetActivePage(bQATPage ? 0 : 1);
    }
    if (CVizoUserToolsManager::Get() != nullptr) {
        m_pToolsPage = std::make_unique<CVizoToolsPage>();
        AddPage(m_pToolsPage.get());
    }
    SetLook(PropSheetLook_List, CVizoGlobalUtils::ScaleByDPI(150));
    if (VIZOGetGlobalData().m_bDefaultVisualManagerStyle)
        EnableVisualManagerStyle(TRUE, TRUE);
}

CVizoRibbonCustomize::~CVizoRibbonCustomize()
{
    // The pages go with the sheet's window, before the members they are.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

INT_PTR CVizoRibbonCustomize::DoModal()
{
    if (m_pBar == nullptr)
        return IDCANCEL;
    return CVizoPropertySheet::DoModal();
}

static CVizoRibbonCustomize* CustomizeDefaultFactory(CWnd* pParent, CVizoRibbonBar* pBar, BOOL bQATPage)
{
    return new CVizoRibbonCustomize(pParent, pBar, bQATPage);
}

static CVizoRibbonCustomize::Factory g_pfnRibbonCustomizeFactory = nullptr;

CVizoRibbonCustomize::Factory CVizoRibbonCustomize::SetFactory(Factory pfn)
{
    // The caller gets the earlier pointer back and can pass it in again later to restore it.
    return std::exchange(g_pfnRibbonCustomizeFactory, pfn);
}

CVizoRibbonCustomize* CVizoRibbonCustomize::Create(CWnd* pParent, CVizoRibbonBar* pBar, BOOL bQATPage)
{
    CVizoRibbonCustomize* p = g_pfnRibbonCustomizeFactory != nullptr
                                  ? g_pfnRibbonCustomizeFactory(pParent, pBar, bQATPage)
                                  : nullptr;
    // An installed factory may return null to leave a particular request to the default sheet.
    return p != nullptr ? p : CustomizeDefaultFactory(pParent, pBar, bQATPage);
}
