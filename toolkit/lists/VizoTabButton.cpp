#include "VizoTabButton.h"

#include "VizoTabWnd.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManager.h"

IMPLEMENT_DYNAMIC(CVizoTabButton, CVizoButton)

void CVizoTabButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    CVizoTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CVizoTabWnd, GetParent());
    // The looks draw a hot or pressed strip button from the toolbar
    // button's state bits: a stand-in carries this button's.
    CVizoToolbarButton state;
    state.m_nStyle = (IsHighlighted() ? TBBS_VIZO_HIGHLIGHTED : 0u) | (IsPressed() ? TBBS_VIZO_PRESSED : 0u);
    CVizoVisualManager::GetActive()->OnEraseTabButton(pDC, rectClient, &state, pTabWnd);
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
