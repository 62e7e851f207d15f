// What the frames ask of the ribbon bar: creation, system keys and key
// tips, deactivation, the caption's active state, minimizing, the
// backstage view, and the element queries.
#include "VizoRibbonBar.h"

#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBackstageView.h"
#include "VizoRibbonCategory.h"

#include <memory>

// The frame's system keys go to the key-tip machinery (VizoRibbonBarKeys.cpp).
BOOL CVizoRibbonBar::TranslateSysKeyDown(CFrameWnd* pFrame, UINT nKey, UINT nFlags)
{
    return OnSysKeyDown(pFrame, nKey, nFlags);
}

BOOL CVizoRibbonBar::TranslateSysKeyUp(CFrameWnd* pFrame, UINT nKey)
{
    return OnSysKeyUp(pFrame, nKey);
}

void CVizoRibbonBar::DeactivateKeyboardFocus(BOOL bSetFocus)
{
    m_nKeyArmed = 0;
    CloseKeyTips(bSetFocus);
}

void CVizoRibbonBar::OnFrameDeactivated()
{
    m_nKeyArmed = 0;
    if (m_bAltHoldArmed && GetSafeHwnd() != nullptr)
        KillTimer(2);
    m_bAltHoldArmed = FALSE;
    CloseKeyTips(FALSE);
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
    // The frames' name for the mode switch of the minimised ribbon.
    ToggleMinimizeState();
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
