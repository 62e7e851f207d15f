/*
 * Opens the explorer bar's history menu and shows whether it is open. The open flag lives in the
 * bar, where this button, the bar's frame and its tooltips all read or follow it. In the explorer
 * look the button draws nothing, as the bar paints the arrow with its frame; in the toolbar look
 * or in high contrast it draws its own arrow and border.
 */
#include "VizoExplorerNavigationHistoryButton.h"

#include "VizoExplorerToolBar.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVizoExplorerNavigationHistoryButton, CVizoToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr int kArrowDownImage = CVizoMenuImages::IdArrowDownLarge;
}

CVizoExplorerNavigationHistoryButton::CVizoExplorerNavigationHistoryButton(UINT uiID)
    : CVizoToolbarMenuButton(uiID, nullptr, -1)
{
    m_bLocked = TRUE;
}

CVizoExplorerToolBar* CVizoExplorerNavigationHistoryButton::GetExplorerBar() const
{
    return dynamic_cast<CVizoExplorerToolBar*>(m_pWndParent);
}

SIZE CVizoExplorerNavigationHistoryButton::CalcSize(CDC* /*pDC*/, const CSize& sizeDefault, BOOL /*bHorz*/)
{
    CVizoExplorerToolBar* pBar = GetExplorerBar();
    if (pBar == nullptr)
        return SIZE{0, 0};
    if (pBar->IsToolbarLook()) {
        // The toolbar look follows the system's menu check height, with 4 pixels more in width.
        const int nCheck = ::GetSystemMetrics(SM_CYMENUCHECK);
        return SIZE{nCheck + 4, std::max<LONG>(nCheck, sizeDefault.cy)};
    }
    const CSize sizeFrame = pBar->GetFrameImageSize();
    const CSize sizeNav = pBar->GetNavigationImageSize();
    // Explorer look: the width is what the frame leaves beside back and forward. Unscaled small
    // images give 76 - 2 * 25 - 3 = 23; the lower limit keeps it from going negative.
    return SIZE{std::max<LONG>(0, sizeFrame.cx - 2 * sizeNav.cx - 3), sizeNav.cy + 2};
}

CRect CVizoExplorerNavigationHistoryButton::GetRect() const
{
    CRect rect = m_rect;
    // Only the reported rectangle grows; m_rect stays as laid out. An empty rectangle stays empty,
    // so a button without a place does not gain 4 pixels.
    if (!rect.IsRectEmpty())
        rect.left -= 4;
    return rect;
}

BOOL CVizoExplorerNavigationHistoryButton::IsDroppedDown() const
{
    CVizoExplorerToolBar* pBar = GetExplorerBar();
    return pBar != nullptr && pBar->IsHistoryMenuOpen();
}

BOOL CVizoExplorerNavigationHistoryButton::OnClick(CWnd* /*pWnd*/, BOOL /*bDelay*/)
{
    CVizoExplorerToolBar* pBar = GetExplorerBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    const CRect rect = GetRect();
    // The menu opens at the lower left corner of the widened rectangle, one pixel up so that it
    // touches the button.
    CPoint pt(rect.left, rect.bottom - 1);
    pBar->ClientToScreen(&pt);
    // The flag must be set before the menu opens and cleared after it returns: meanwhile the
    // button draws as open, the bar's tooltips are off and further presses on the bar are
    // swallowed.
    pBar->SetHistoryMenuOpen(TRUE);
    pBar->m_nHistoryOrigin = CVizoExplorerToolBar::HistoryFromButton;
    pBar->ShowHistoryMenu(pBar, pt.x, pt.y);
    pBar->SetHistoryMenuOpen(FALSE);
    // Repaints at once, so the open look does not linger after the menu has closed.
    pBar->InvalidateRect(rect);
    pBar->UpdateWindow();
    return TRUE;
}

void CVizoExplorerNavigationHistoryButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* /*pImages*/,
                                                  BOOL /*bHorz*/, BOOL /*bCustomizeMode*/, BOOL bHighlight,
                                                  BOOL /*bDrawBorder*/, BOOL /*bGrayDisabledButtons*/)
{
    CVizoExplorerToolBar* pBar = GetExplorerBar();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The explorer look's frame image carries the arrow.
    if (pBar == nullptr || pDC == nullptr || (!pBar->IsToolbarLook() && !gd.IsHighContrastMode()))
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const BOOL bDisabled = (m_nStyle & TBBS_VIZO_DISABLED) != 0;
    const BOOL bPressed = (m_nStyle & (TBBS_VIZO_PRESSED | TBBS_VIZO_CHECKED)) != 0;
    const BOOL bOpen = pBar->IsHistoryMenuOpen();
    FillInterior(pDC, rect, bHighlight || bOpen);
    int nState = CVizoMenuImages::ImageBlack;
    // In high contrast an enabled arrow takes the image matching the text colour; otherwise the
    // visual manager chooses. Without one the arrow stays black.
    if (gd.IsHighContrastMode() && !bDisabled)
        nState = CVizoMenuImages::GetStateByColor(pVM != nullptr ? pVM->GetToolbarButtonTextColor(this, 0)
                                                                : gd.m_clrBarText,
                                                  FALSE);
    else if (pVM != nullptr)
        nState = pVM->GetExplorerNavHistoryButtonImageState(bHighlight || bOpen, bDisabled);
    CVizoMenuImages::DrawCentered(pDC, kArrowDownImage, rect, static_cast<CVizoMenuImages::IMAGE_STATE>(nState));
    // Border states are 1 pressed, 2 hot or open, 0 normal; pressed wins over the others.
    if (pVM != nullptr)
        pVM->OnDrawButtonBorder(pDC, this, rect, bPressed ? 1 : (bHighlight || bOpen) ? 2 : 0);
}
