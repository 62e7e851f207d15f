// The ribbon bar's side of the caption MDI tabs: making and deleting them,
// placing them in the caption, drawing them and routing the right and
// middle buttons to their tabs.
#include "VizoMDIFrameWnd.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCaptionMDITab.h"
#include "VizoRibbonCaptionMDITabs.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "WinUser.h"

BOOL CVizoRibbonBar::EnableCaptionMDITabs(BOOL bEnable, const CVizoCaptionMDITabParams* pParams)
{
    // The tabs need an MDI frame as the bar's parent. Under any other parent the call fails before
    // any state changes, even when it asks to disable them.
    if (DYNAMIC_DOWNCAST(CVizoMDIFrameWnd, GetParent()) == nullptr)
        return FALSE;
    if (!bEnable) {
        // The ownership flag decides about deletion: an object made below is deleted, one without
        // the flag is merely let go.
        if (m_pCaptionMDITabs != nullptr && m_bOwnsCaptionMDITabs)
            delete m_pCaptionMDITabs;
        m_pCaptionMDITabs = nullptr;
        m_bOwnsCaptionMDITabs = FALSE;
        m_bCaptionMDITabsVisible = FALSE;
    } else if (m_pCaptionMDITabs == nullptr) {
        m_pCaptionMDITabs = new CVizoRibbonCaptionMDITabs(pParams);
        m_bOwnsCaptionMDITabs = TRUE;
        m_pCaptionMDITabs->SetParentRibbonBar(this);
        m_bCaptionMDITabsVisible = TRUE;
    } else if (pParams != nullptr) {
        // The tabs already exist, so new parameters go to the same object, and a null pParams
        // leaves them as they are.
        m_pCaptionMDITabs->UpdateParams(*pParams);
    }
    if (GetSafeHwnd() != nullptr)
        ForceRecalcLayout(TRUE);
    return TRUE;
}

int CVizoRibbonBar::GetCaptionMDITabsCount() const
{
    return m_pCaptionMDITabs != nullptr ? m_pCaptionMDITabs->GetTabsNum() : 0;
}

void CVizoRibbonBar::LayoutCaptionMDITabs(CDC* pDC)
{
    if (m_pCaptionMDITabs == nullptr)
        return;
    // The rectangle is emptied first, so when a condition below fails the tabs keep no area, which
    // the drawing and mouse code read as nothing to draw or hit.
    m_pCaptionMDITabs->m_rect.SetRectEmpty();
    if (IsCaptionBarOnly() && !m_bBackstageMode && !m_rectCaptionText.IsRectEmpty()) {
        CRect rect = m_rectCaptionText;
        if (rect.Width() >= CVizoGlobalUtils::ScaleByDPI(16)) {
            m_pCaptionMDITabs->m_rect = rect;
            m_pCaptionMDITabs->GetRegularSize(pDC);
        }
    }
    // Called for an empty rectangle too, so the tabs also learn that they have lost their place.
    m_pCaptionMDITabs->OnAfterChangeRect(pDC);
}

void CVizoRibbonBar::DrawCaptionMDITabs(CDC* pDC)
{
    if (m_pCaptionMDITabs == nullptr || pDC == nullptr)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const CRect rectTabs = m_pCaptionMDITabs->GetRect();
    if (pVM != nullptr && (!rectTabs.IsRectEmpty() || m_nMDITabsLineY >= 0)) {
        const COLORREF clrLine = pVM->GetRibbonCaptionMDITabBorderColor(nullptr);
        // The line height is remembered, so the line is still drawn at its last place once the
        // tabs have no area. A bottom of 30 gives row 29, the last row inside the rectangle.
        if (!rectTabs.IsRectEmpty())
            m_nMDITabsLineY = rectTabs.bottom - 1;
        if (clrLine != static_cast<COLORREF>(-1)) {
            if (VIZOGetGlobalData().m_bIsDrawOnGlass)
                CVizoDrawManager(*pDC).DrawLine(m_rectCaption.left, m_nMDITabsLineY, m_rectCaption.right,
                                                m_nMDITabsLineY, clrLine);
            else
                pDC->FillSolidRect(m_rectCaption.left, m_nMDITabsLineY, m_rectCaption.Width(), 1, clrLine);
        }
    }
    if (!rectTabs.IsRectEmpty())
        m_pCaptionMDITabs->OnDraw(pDC);
}

BOOL CVizoRibbonBar::OnCaptionMDITabsMessage(UINT message, WPARAM, LPARAM lParam, LRESULT&)
{
    if (m_pCaptionMDITabs == nullptr)
        return FALSE;
    // The tabs go together with the window. Clearing the pointer and flag keeps a later call from
    // using or deleting the object again.
    if (message == WM_DESTROY) {
        if (m_bOwnsCaptionMDITabs)
            delete m_pCaptionMDITabs;
        m_pCaptionMDITabs = nullptr;
        m_bOwnsCaptionMDITabs = FALSE;
        m_bCaptionMDITabsVisible = FALSE;
        return FALSE;
    }
    if (message != WM_RBUTTONDOWN && message != WM_MBUTTONUP)
        return FALSE;
    // These macros keep the sign, so points left of or above the client area come out negative
    // instead of huge.
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (!m_pCaptionMDITabs->GetRect().PtInRect(point))
        return FALSE;
    auto* pTab = dynamic_cast<CVizoRibbonCaptionMDITab*>(m_pCaptionMDITabs->HitTest(point));
    if (pTab == nullptr)
        return FALSE;
    // A right press brings the tab to the front, while a middle click acts on release and closes
    // it.
    if (message == WM_RBUTTONDOWN)
        pTab->Activate();
    else
        pTab->Close(TRUE);
    return FALSE;
}
