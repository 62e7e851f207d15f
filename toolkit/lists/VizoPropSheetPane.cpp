#include "VizoPropSheetPane.h"

#include "VizoPropertyPage.h"
#include "VizoPropertySheet.h"
#include "VizoGlobalUtils.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

BOOL CVizoPropSheetPane::OnClickButton(int nIndex)
{
    if (m_pParent == nullptr || nIndex < 0 || nIndex >= m_pParent->GetPageCount())
        return FALSE;
    if (nIndex == m_pParent->GetActiveIndex())
        return TRUE;
    if (m_pParent->IsPageTransitionAvailable()) {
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
    const CRect rectBadge(CVizoGlobalUtils::AlignRect(rect, size, 2, 2));
    m_pParent->OnDrawNavButtonBadge(pDC, rectBadge, nIndex, pPage->m_nNavigationBadge, pPage->m_clrBadge);
    return TRUE;
}
