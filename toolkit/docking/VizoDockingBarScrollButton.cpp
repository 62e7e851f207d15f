/*
 * Draws a scroll button through the active visual manager and picks its menu image from the hit
 * code.
 */
#include "VizoDockingBarScrollButton.h"

#include "VizoVisualManager.h"

IMPLEMENT_DYNAMIC(CVizoDockingBarScrollButton, CVizoCaptionButton)

void CVizoDockingBarScrollButton::OnDraw(CDC* pDC, BOOL /*bActive*/, BOOL /*bHorz*/, BOOL /*bMaximized*/,
                                         BOOL /*bDisabled*/)
{
    if (m_bHidden || m_rect.IsRectEmpty() || pDC == nullptr)
        return;
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnDrawDockingBarScrollButton(pDC, this);
}

int CVizoDockingBarScrollButton::GetIconID(BOOL /*bHorz*/, BOOL /*bMaximized*/) const
{
    // An id set on the button wins; -1 means none was set, and the hit code decides.
    if (m_nIconID != -1)
        return m_nIconID;
    switch (m_nHit) {
    case HitScrollUp:
        return 24;
    case HitScrollDown:
        return 13;
    case HitScrollLeft:
        return 17;
    case HitScrollRight:
        return 14;
    default:
        return -1;
    }
}
