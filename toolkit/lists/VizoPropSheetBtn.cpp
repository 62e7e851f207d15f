/*
 * Paints a push button as a navigation arrow over whatever lies behind it. One override supplies
 * the background, the other picks a single image from the button's state, taken from a caller's
 * strip when that holds at least four images and from the shared menu images otherwise.
 */
#include "VizoPropSheetBtn.h"

#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoToolBarImages.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

namespace {
// The menu images' history Back arrow.
constexpr int kBackArrowImage = 38;
} // namespace

void CVizoPropSheetBtn::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    // The band behind the button shows through.
    if (m_bOnGlass)
        pDC->FillSolidRect(rectClient, RGB(0, 0, 0));
    else
        VIZOGetGlobalData().DrawParentBackground(this, pDC, const_cast<CRect*>(&rectClient));
}

void CVizoPropSheetBtn::OnDraw(CDC* pDC, const CRect& rect, UINT /*uiState*/)
{
    const BOOL bDisabled = !IsWindowEnabled();
    // Keyboard focus counts as hot, as the border that could show it is not drawn.
    const BOOL bHot = IsHighlighted() || ::GetFocus() == GetSafeHwnd();
    if (m_pImages != nullptr && m_pImages->GetCount() >= 4) {
        // Disabled wins over pressed and pressed over hot.
        const int nImage = bDisabled ? 0 : IsPressed() ? 3 : bHot ? 2 : 1;
        m_pImages->DrawEx(pDC, rect, nImage, CVizoToolBarImages::ImageAlignHorzCenter,
                          CVizoToolBarImages::ImageAlignVertCenter);
        return;
    }
    int nState = CVizoMenuImages::ImageBlack;
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        nState = pVM->GetExplorerNavHistoryButtonImageState(bHot, bDisabled);
    CVizoMenuImages::DrawCentered(pDC, kBackArrowImage, rect,
                                  static_cast<CVizoMenuImages::IMAGE_STATE>(nState));
}
