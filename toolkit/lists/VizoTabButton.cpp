#include "VizoTabButton.h"

#include "VizoTabWnd.h"
#include "VizoVisualManager.h"

IMPLEMENT_DYNAMIC(CVizoTabButton, CVizoButton)

void CVizoTabButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    CVizoTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CVizoTabWnd, GetParent());
    CVizoVisualManager::GetActive()->OnEraseTabButton(pDC, rectClient, nullptr, pTabWnd);
    if (pTabWnd)
        m_nStdImageState = pTabWnd->GetButtonsImageState(0);
}

void CVizoTabButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT /*uiState*/)
{
    CVizoTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CVizoTabWnd, GetParent());
    const int nState = (IsHighlighted() ? 0x1 : 0) | (IsPressed() ? 0x2 : 0);
    if (nState != 0)
        CVizoVisualManager::GetActive()->OnDrawTabButtonBorder(pDC, rectClient, nullptr, nState, pTabWnd);
}
