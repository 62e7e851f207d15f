/*
 * Links the buttons of an Outlook-style pane to a property sheet's pages, with the button index
 * used directly as the page index. Clicks and custom drawing are passed to the sheet through
 * m_pParent; without a sheet the overrides return FALSE. The badge's place is worked out here, but
 * the sheet draws it.
 */
#include "VizoPropSheetPane.h"

#include "VizoPropertyPage.h"
#include "VizoPropertySheet.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

BOOL CVizoPropSheetPane::OnClickButton(int nIndex)
{
    if (m_pParent == nullptr || nIndex < 0 || nIndex >= m_pParent->GetPageCount())
        return FALSE;
    // The page already shown counts as success, and is not activated again.
    if (nIndex == m_pParent->GetActiveIndex())
        return TRUE;
    if (m_pParent->IsPageTransitionAvailable()) {
        // With transitions available the animated change replaces ActivateBase; a refused change
        // leaves the pressed state alone.
        if (!m_pParent->SetActivePageAnimated(nIndex))
            return FALSE;
        ClearPressed();
        return TRUE;
    }
    CWaitCursor wait;
    return m_pParent->ActivateBase(nIndex);
}

BOOL CVizoPropSheetPane::OnCustomDrawButton(CDC* pDC, CRect rect, int nIndex, int nState)
{
    return m_pParent != nullptr && m_pParent->OnCustomDrawNavButton(pDC, nIndex, rect, nState);
}

BOOL CVizoPropSheetPane::OnDrawButtonExtra(CDC* pDC, CRect rect, int nIndex)
{
    if (m_pParent == nullptr || nIndex < 0 || nIndex >= m_pParent->GetPageCount())
        return FALSE;
    auto* pPage = DYNAMIC_DOWNCAST(CVizoPropertyPage, m_pParent->GetPage(nIndex));
    if (pPage == nullptr || pPage->m_nNavigationBadge <= 0)
        return FALSE;
    // The theme's badge size for the button, at its top right.
    const CSize size = CVizoVisualManager::GetActive()->GetBadgeImageSize(rect.Size());
    CRect rectBadge(CVizoGlobalUtils::AlignRect(rect, size, 2, 2));
    // A button without an icon is its label, from 5 pixels down: the badge
    // goes beside the label's first line where the pane has room.
    CVizoToolBarImages& images = GetPaneImages();
    CVizoToolbarButton* pButton = GetButton(nIndex);
    // An image index outside the pane's list counts as having no icon.
    const BOOL bImage = pButton != nullptr && images.GetCount() > 0 && pButton->GetImage() >= 0 &&
                        pButton->GetImage() < images.GetCount();
    CRect rectClient;
    GetClientRect(rectClient);
    const int nGap = CVizoGlobalUtils::ScaleByDPI(2);
    // Example: button right 80, gap 2, badge width 16 and client right 100 give 98 <= 99, so the
    // badge fits beside the label. Otherwise it stays at the top right.
    if (!bImage && rect.right + nGap + size.cx <= rectClient.right - 1)
        rectBadge = CRect(CPoint(rect.right + nGap, rect.top + 5 + (VIZOGetGlobalData().m_nTextHeightHorz - size.cy) / 2), size);
    m_pParent->OnDrawNavButtonBadge(pDC, rectBadge, nIndex, pPage->m_nNavigationBadge, pPage->m_clrBadge);
    return TRUE;
}
