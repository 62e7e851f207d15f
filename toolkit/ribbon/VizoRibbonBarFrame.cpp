// What the frames ask of the ribbon bar: creation, system keys and key
// tips, deactivation, the caption's active state, minimizing, the
// backstage view, and the element queries.
#include "VizoRibbonBar.h"

#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBackstageView.h"
#include "VizoRibbonCategory.h"

#include <memory>

BOOL CVizoRibbonBar::TranslateSysKeyDown(CFrameWnd* /*pFrame*/, UINT nKey, UINT /*nFlags*/)
{
    if (nKey != VK_MENU && nKey != VK_F10)
        return FALSE;
    if (m_bBackstageMode)
        return TRUE;
    m_nKeyArmed = nKey;
    return TRUE;
}

BOOL CVizoRibbonBar::TranslateSysKeyUp(CFrameWnd* /*pFrame*/, UINT nKey)
{
    if (m_nKeyArmed == 0 || nKey != m_nKeyArmed)
        return FALSE;
    m_nKeyArmed = 0;
    if (m_bBackstageMode)
        return TRUE;
    // A second press leaves the mode it started.
    if (m_bKeyTipMode) {
        DeactivateKeyboardFocus(TRUE);
        return TRUE;
    }
    m_bKeyTipMode = TRUE;
    m_bKeyTipsShown = TRUE;
    return TRUE;
}

void CVizoRibbonBar::DeactivateKeyboardFocus(BOOL bSetFocus)
{
    HideKeyTips();
    m_bKeyTipMode = FALSE;
    m_nKeyArmed = 0;
    if (!bSetFocus)
        return;
    CFrameWnd* pFrame = GetSafeHwnd() != nullptr ? GetParentFrame() : nullptr;
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->SetFocus();
}

void CVizoRibbonBar::OnFrameDeactivated()
{
    HideKeyTips();
    m_bKeyTipMode = FALSE;
    m_nKeyArmed = 0;
    HideToolTip();
    ClearElementStates();
}

void CVizoRibbonBar::ClearElementStates()
{
    for (CVizoBaseRibbonElement* pElement : {m_pHighlighted, m_pPressed}) {
        if (pElement != nullptr)
            pElement->m_bIsHighlighted = pElement->m_bIsPressed = FALSE;
    }
    m_pHighlighted = m_pPressed = nullptr;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CVizoRibbonBar::SetActiveCaption(BOOL bActive)
{
    m_bActiveCaption = bActive;
    if (GetSafeHwnd() == nullptr)
        return;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    if (CWnd* pFrame = GetParent())
        pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void CVizoRibbonBar::ToggleMimimizeState()
{
    if (m_bBackstageMode)
        return;
    m_dwHideFlags ^= 1u;
    if (GetSafeHwnd() == nullptr)
        return;
    if (CWnd* pFrame = GetParent()) {
        pFrame->SendMessage(VIZOMSG_DOVO_ON_TOGGLE_RIBBON_MINIMIZE_STATE, IsMinimized());
        if (pFrame->IsFrameWnd())
            static_cast<CFrameWnd*>(pFrame)->RecalcLayout();
    }
}

BOOL CVizoRibbonBar::OpenBackstageView()
{
    if (GetSafeHwnd() == nullptr || m_pBackstageView != nullptr)
        return FALSE;
    CVizoRibbonPanel* pPanel = m_pBackstageCategory != nullptr ? m_pBackstageCategory->GetPanel(0) : nullptr;
    auto* pView = new CVizoRibbonBackstageView(this, pPanel);
    m_pBackstageView = pView;
    m_bBackstageMode = TRUE;
    if (!pView->Create()) {
        delete pView;
        m_pBackstageView = nullptr;
        m_bBackstageMode = FALSE;
        return FALSE;
    }
    return TRUE; // the view deletes itself with its window
}
