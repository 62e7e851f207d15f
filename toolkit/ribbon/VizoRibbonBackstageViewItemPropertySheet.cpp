/*
 * Fills a backstage page with a property sheet in place of a single dialog. Pages, groups and
 * appearance are collected in the element first and handed to the sheet when the base class's
 * layout calls CreatePageWindow, so later additions do not reach a sheet that already exists.
 * Placement, the title band and window lifetime stay with the base class, which calls back through
 * SetWatermarkRect and OnActivatePage.
 */
#include "VizoRibbonBackstageViewItemPropertySheet.h"

#include "VizoBackstagePropertySheetCtrl.h"
#include "VizoPropertyPage.h"
#include "VizoRibbonBackstageViewPanel.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonMainPanel.h"

#include "AfxWin.h"

IMPLEMENT_DYNCREATE(CVizoRibbonBackstageViewItemPropertySheet, CVizoRibbonBackstageViewItemForm)

CVizoRibbonBackstageViewItemPropertySheet::CVizoRibbonBackstageViewItemPropertySheet() = default;

CVizoRibbonBackstageViewItemPropertySheet::CVizoRibbonBackstageViewItemPropertySheet(UINT nIconsListResID, int nIconWidth)
    : m_nIconsListResID(nIconsListResID), m_nIconWidth(nIconWidth)
{
}

CVizoRibbonBackstageViewItemPropertySheet::~CVizoRibbonBackstageViewItemPropertySheet() = default;

CVizoBackstagePropertySheetCtrl* CVizoRibbonBackstageViewItemPropertySheet::GetSheet() const
{
    // Null until the sheet has been created, so the methods that use it must test the result.
    return DYNAMIC_DOWNCAST(CVizoBackstagePropertySheetCtrl, m_pWndForm);
}

void CVizoRibbonBackstageViewItemPropertySheet::AddPage(CVizoPropertyPage* pPage)
{
    // Null pages are dropped because a null entry in this list marks a group.
    if (pPage != nullptr)
        m_arPages.push_back(pPage);
}

void CVizoRibbonBackstageViewItemPropertySheet::AddGroup(LPCTSTR lpszCaption)
{
    // The caption goes into a list of its own and a null into the page list to hold the group's
    // place. Group A, page p1, group B, page p2 gives the pages {null, p1, null, p2} and the
    // captions {A, B}; the nth null takes the nth caption.
    m_arCaptions.emplace_back(lpszCaption != nullptr ? lpszCaption : L"");
    m_arPages.push_back(nullptr);
}

void CVizoRibbonBackstageViewItemPropertySheet::SetPageTransition(int nEffect, int nDuration, BOOL bFollowRibbon)
{
    m_nTransitionEffect = nEffect;
    m_nTransitionDuration = nDuration;
    m_bFollowRibbonTransition = bFollowRibbon;
}

int CVizoRibbonBackstageViewItemPropertySheet::GetHeaderHeight() const
{
    CVizoBackstagePropertySheetCtrl* pSheet = GetSheet();
    if (!m_bPageHeader || pSheet == nullptr || pSheet->GetSafeHwnd() == nullptr)
        return 0;
    return pSheet->GetHeaderHeight();
}

void CVizoRibbonBackstageViewItemPropertySheet::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoRibbonBackstageViewItemForm::CopyFrom(src);
    const auto* pSrc =
        DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewItemPropertySheet, const_cast<CVizoBaseRibbonElement*>(&src));
    if (pSrc == nullptr)
        return;
    // Only the pointers are copied, so source and copy refer to the same page objects. This class
    // never deletes them.
    m_arPages = pSrc->m_arPages;
    m_arCaptions = pSrc->m_arCaptions;
    m_nIconsListResID = pSrc->m_nIconsListResID;
    m_bIconsFlag = pSrc->m_bIconsFlag;
    m_nIconWidth = pSrc->m_nIconWidth;
    m_nTransitionEffect = pSrc->m_nTransitionEffect;
    m_nTransitionDuration = pSrc->m_nTransitionDuration;
    m_bFollowRibbonTransition = pSrc->m_bFollowRibbonTransition;
    m_bPageHeader = pSrc->m_bPageHeader;
}

CWnd* CVizoRibbonBackstageViewItemPropertySheet::CreatePageWindow()
{
    CWnd* pHost = GetHostWnd();
    if (pHost == nullptr)
        return nullptr;
    auto* pSheet = new CVizoBackstagePropertySheetCtrl();
    pSheet->m_bAutoDelete = FALSE; // the form deletes it
    pSheet->EnableVisualManagerStyle(TRUE, FALSE);
    pSheet->EnableLayout(TRUE, nullptr, FALSE);
    pSheet->SetLook(CVizoPropertySheet::PropSheetLook_List, -1, TRUE, TRUE);
    // The header takes the title band's height, so it matches the band drawn for other pages.
    if (m_bPageHeader)
        pSheet->EnablePageHeader(GetTitleHeight());
    if (m_nIconsListResID != 0)
        pSheet->SetIconsList(m_nIconsListResID, m_nIconWidth, RGB(255, 0, 255), m_bIconsFlag);
    pSheet->m_bDrawOwnNavIcons = TRUE;

    size_t nCaption = 0;
    CVizoToolBarImages* pWatermark = m_WatermarkColorized.GetCount() > 0 ? &m_WatermarkColorized
                                     : m_Watermark.GetCount() > 0        ? &m_Watermark
                                                                         : nullptr;
    for (CVizoPropertyPage* pPage : m_arPages) {
        if (pPage == nullptr) {
            // Captions are used up in order as the nulls are met, which rebuilds the sequence in
            // which AddGroup and AddPage were called.
            if (nCaption < m_arCaptions.size())
                pSheet->AddGroup(m_arCaptions[nCaption++]);
            continue;
        }
        // Each page points at an image list inside this element, so the element must stay alive
        // while the pages may draw it.
        pPage->m_pHeaderImage = pWatermark;
        pSheet->AddPage(pPage);
    }

    // Host painting is off while the sheet builds its windows, to avoid flicker. It is turned on
    // again before the result is checked, so a failure does not leave the host frozen.
    pHost->SetRedraw(FALSE);
    const BOOL bCreated = pSheet->Create(pHost, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0);
    pHost->SetRedraw(TRUE);
    if (!bCreated) {
        delete pSheet;
        return nullptr;
    }
    CRect rect;
    pSheet->GetWindowRect(rect);
    // The navigation pane's width is added to the sheet's. A 500 by 400 sheet with a 150 wide pane
    // and a 38 high title band is recorded as 650 by 438.
    m_sizeDlg = CSize(rect.Width() + pSheet->GetNavigationWidth(), rect.Height() + GetTitleHeight());
    return pSheet;
}

void CVizoRibbonBackstageViewItemPropertySheet::SetWatermarkRect(const CRect& rect)
{
    CVizoBackstagePropertySheetCtrl* pSheet = GetSheet();
    if (pSheet == nullptr || pSheet->GetSafeHwnd() == nullptr)
        return;
    BOOL bMapped = FALSE;
    CRect rectMapped;
    for (CVizoPropertyPage* pPage : m_arPages) {
        if (pPage == nullptr)
            continue;
        // The rectangle arrives in sheet coordinates but the pages draw in their own. The first
        // page found with a window supplies the conversion, and the pages after it reuse the
        // result, even those without a window yet.
        if (!bMapped && pPage->GetSafeHwnd() != nullptr) {
            rectMapped = rect;
            pSheet->MapWindowPoints(pPage, &rectMapped);
            bMapped = TRUE;
        }
        pPage->m_rectHeaderImage = bMapped ? rectMapped : CRect();
    }
}

void CVizoRibbonBackstageViewItemPropertySheet::OnActivatePage(BOOL bActivate)
{
    CVizoBackstagePropertySheetCtrl* pSheet = GetSheet();
    // The base class also calls this before the sheet exists, at the start of a layout, and then
    // there is nothing to do.
    if (pSheet == nullptr || pSheet->GetSafeHwnd() == nullptr)
        return;
    pSheet->SetActive(bActivate);
    CVizoRibbonBar* pBar = nullptr;
    // The bar is reached through the panel's main button. If any link is missing, the element's
    // own transition settings apply even when it is set to follow the ribbon.
    if (CVizoRibbonBackstageViewPanel* pPanel = GetBackstagePanel())
        if (CVizoBaseRibbonElement* pMain = pPanel->GetMainButton())
            pBar = pMain->GetParentRibbonBar();
    if (m_bFollowRibbonTransition && pBar != nullptr)
        pSheet->EnablePageTransitionEffect(pBar->m_nBackstageTransitionEffect, pBar->m_nBackstageTransitionTime, 0, nullptr, FALSE);
    else
        pSheet->EnablePageTransitionEffect(m_nTransitionEffect, m_nTransitionDuration, 0, nullptr, FALSE);
    if (bActivate) {
        // The base class activates the page after sizing the sheet, so the layout of the sheet and
        // then of its active page works with the final size.
        pSheet->AdjustLayout();
        if (auto* pPage = DYNAMIC_DOWNCAST(CVizoPropertyPage, pSheet->GetActivePage()))
            pPage->AdjustControlsLayout();
    }
}
