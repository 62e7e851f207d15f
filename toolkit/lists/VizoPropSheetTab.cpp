/*
 * Keeps a tab window and its property sheet on the same page. The sheet changes first, then the
 * tab is selected and the page window is laid over the tab window's area.
 */
#include "VizoPropSheetTab.h"

#include "VizoPropertySheet.h"

#include "AfxWin.h"

CVizoPropSheetTab::CVizoPropSheetTab()
{
    // A tab changes the page when the button comes up, after the page
    // being left had its say.
    m_bActivateOnBtnUp = TRUE;
}

BOOL CVizoPropSheetTab::SetActiveTab(int iTab)
{
    if (m_pParent == nullptr)
        return CVizoTabWnd::SetActiveTab(iTab);
    if (iTab != m_pParent->GetActiveIndex() && iTab >= 0 && iTab < m_pParent->GetPageCount()) {
        if (m_pParent->IsPageTransitionAvailable())
            return m_pParent->SetActivePageAnimated(iTab);
        CWaitCursor wait;
        // A refusal returns before the tab selection is touched.
        if (!m_pParent->ActivateBase(iTab))
            return FALSE;
    }
    CVizoTabWnd::SetActiveTab(iTab);
    CPropertyPage* pPage = iTab >= 0 && iTab < m_pParent->GetPageCount() ? m_pParent->GetPage(iTab) : nullptr;
    if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr && GetSafeHwnd() != nullptr) {
        CRect rect = GetWndArea();
        MapWindowPoints(m_pParent, rect);
        pPage->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

void CVizoPropSheetTab::OnFontChanged()
{
    // When the sheet already shows this page, nothing is activated; the page is only fitted again
    // to the window area.
    SetActiveTab(GetActiveTab());
}
