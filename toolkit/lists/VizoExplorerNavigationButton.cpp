/*
 * Measures a navigation button for the look its explorer bar has and leaves the drawing to that
 * bar. The bar holds the images and sizes, so the button fetches it from its parent window each
 * time. On another kind of toolbar the button takes no room and draws nothing.
 */
#include "VizoExplorerNavigationButton.h"

#include "VizoExplorerToolBar.h"
#include "VizoGlobalUtils.h"

#include "AfxWin.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVizoExplorerNavigationButton, CVizoToolbarButton, VERSIONABLE_SCHEMA | 1)

CVizoExplorerNavigationButton::CVizoExplorerNavigationButton(UINT uiID, int nGapWidth)
    : CVizoToolbarButton(uiID, -1, nullptr, FALSE, TRUE), m_nGapWidth(nGapWidth)
{
}

void CVizoExplorerNavigationButton::CopyFrom(const CVizoToolbarButton& src)
{
    CVizoToolbarButton::CopyFrom(src);
    if (const auto* pSrc = dynamic_cast<const CVizoExplorerNavigationButton*>(&src))
        m_nGapWidth = pSrc->m_nGapWidth;
}

CVizoExplorerToolBar* CVizoExplorerNavigationButton::GetExplorerBar() const
{
    return dynamic_cast<CVizoExplorerToolBar*>(m_pWndParent);
}

CWnd* CVizoExplorerNavigationButton::GetNavigationTarget()
{
    CVizoExplorerToolBar* pBar = GetExplorerBar();
    return pBar != nullptr && pBar->IsToolbarLook() ? pBar : nullptr;
}

SIZE CVizoExplorerNavigationButton::CalcSize(CDC* /*pDC*/, const CSize& sizeDefault, BOOL /*bHorz*/)
{
    CVizoExplorerToolBar* pBar = GetExplorerBar();
    if (pBar == nullptr)
        return SIZE{0, 0};
    // The gap needs no look: it has its stored width and a height of 4, too low to raise the row.
    if (m_nID == 0)
        return SIZE{m_nGapWidth, 4};
    if (pBar->IsToolbarLook()) {
        const CSize sizeImage = pBar->GetSmallImageSize();
        const int nPad = CVizoGlobalUtils::ScaleByDPI(10);
        // Small icons without scaling give 16 + 10 + 2 = 28 by 16 + 10 = 26, unless the toolbar's
        // default size is larger.
        return SIZE{std::max<LONG>(sizeDefault.cx, sizeImage.cx + nPad + 2),
                    std::max<LONG>(sizeDefault.cy, sizeImage.cy + nPad)};
    }
    const CSize sizeImage = pBar->GetNavigationImageSize();
    // Explorer look: unscaled small icons give 25 + 2 = 27 pixels for the back button and 28 for
    // the others.
    return SIZE{sizeImage.cx + 2 + (m_nID == pBar->GetBackID() ? 0 : 1), sizeImage.cy};
}

void CVizoExplorerNavigationButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* /*pImages*/,
                                           BOOL /*bHorz*/, BOOL /*bCustomizeMode*/, BOOL bHighlight,
                                           BOOL /*bDrawBorder*/, BOOL /*bGrayDisabledButtons*/)
{
    CVizoExplorerToolBar* pBar = GetExplorerBar();
    if (pBar == nullptr || m_nID == 0)
        return;
    // The forward flag makes the bar align the glyph to the right in the explorer look.
    pBar->DrawNavigationButton(pDC, this, m_nID == pBar->GetForwardID(), rect, bHighlight);
}
