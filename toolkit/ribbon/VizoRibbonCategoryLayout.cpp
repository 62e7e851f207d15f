// The category's layout: panel widths, fitting through the layout core,
// placement, scroll buttons and scrolling.
#include "VizoRibbonCategory.h"

#include "RibbonCategoryLayout.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCustomizationData.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoVisualManager.h"

#include "DC.h"

#include <algorithm>

namespace {

namespace CatLayout = VizoRibbonCategoryLayout;

// The panels as the layout core sees them: widths with margins.
std::vector<CatLayout::Panel> CategoryCorePanels(const std::vector<CVizoRibbonPanel*>& panels, CVizoRibbonBar* pBar)
{
    std::vector<CatLayout::Panel> core;
    core.reserve(panels.size());
    for (CVizoRibbonPanel* pPanel : panels) {
        CatLayout::Panel panel;
        // The margin counts on both sides because the core adds up whole panels: with a margin of
        // 3, widths of 200 and 120 are passed as 206 and 126.
        const int nMargins = 2 * pPanel->GetXMargin();
        for (int w : pPanel->GetWidths())
            panel.widths.push_back(w + nMargins);
        panel.index = pPanel->GetWidthIndex();
        const CVizoRibbonCustomizationData* pData = pBar != nullptr ? pBar->GetCustomizationData() : nullptr;
        // A hidden panel is marked and not left out, so that positions in core still match those
        // in the panel list.
        panel.hidden = pPanel->IsHidden() || (pData != nullptr && pData->IsPanelHidden(pPanel));
        panel.alwaysCollapsed = pPanel->IsAlwaysCollapsed() != FALSE;
        panel.neverCollapse = pPanel->IsNeverCollapse() != FALSE;
        core.push_back(std::move(panel));
    }
    return core;
}

// Writes the core's choices back to the panels. They are paired by position, so both lists must be
// in the same order.
void CategoryApplySteps(const std::vector<CatLayout::Panel>& core, const std::vector<CVizoRibbonPanel*>& panels)
{
    for (size_t i = 0; i < panels.size() && i < core.size(); ++i) {
        panels[i]->SetWidthIndex(core[i].index);
        panels[i]->SetForceCollapse(core[i].forceCollapse);
    }
}

} // namespace

BOOL CVizoRibbonCategory::FitsInWidth(int nWidth)
{
    // The core works on its own copy of the widths and steps; the panels change when
    // CategoryApplySteps writes the result back.
    std::vector<CatLayout::Panel> core = CategoryCorePanels(m_arPanels, m_pRibbonBar);
    const BOOL bFits = CatLayout::FitsInWidth(core, nWidth, GetPanelSpacing());
    CategoryApplySteps(core, m_arPanels);
    return bFits;
}

void CVizoRibbonCategory::CleanUpSizes()
{
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        pPanel->CleanUpSizes();
    // No real width equals -1, so the next RecalcLayout of a horizontal category fits the panels
    // again even at an unchanged size.
    m_nLastCategoryWidth = -1;
    m_nMinWidth = -1;
    m_nFullHeight = -1;
}

void CVizoRibbonCategory::RecalcPanelWidths(CDC* pDC)
{
    int nHeight = -1;
    for (CVizoRibbonPanel* pPanel : m_arPanels) {
        // A panel that still has widths is not measured again; CleanUpSizes on the panels is the
        // way to ask for that.
        if (!pPanel->GetWidths().empty())
            continue;
        // The height is found at most once, and just when some panel needs measuring; the panels
        // measured here then share it.
        if (nHeight == -1)
            nHeight = GetMaxHeight(pDC);
        pPanel->RecalcWidths(pDC, nHeight);
        // New widths make the last fit out of date even if the category is as wide as before.
        m_nLastCategoryWidth = -1;
    }
    m_nMinWidth = -1;
    m_nFullHeight = -1;
}

// Fitting starts again from the first width step on each new size, so panels narrowed earlier can
// grow back when the category gets wider.
void CVizoRibbonCategory::ResetPanelsLayout()
{
    for (CVizoRibbonPanel* pPanel : m_arPanels) {
        pPanel->SetWidthIndex(0);
        pPanel->SetForceCollapse(FALSE);
    }
    m_nScrollOffset = 0;
}

void CVizoRibbonCategory::RecalcLayout(CDC* pDC)
{
    if (m_rect.IsRectEmpty()) {
        if (m_bHidePanelsOnEmptyRect) {
            for (CVizoRibbonPanel* pPanel : m_arPanels) {
                pPanel->Reposition(pDC, CRect(0, 0, 0, 0));
                pPanel->OnShow(FALSE);
            }
        }
        return;
    }
    // Has to come before RecalcPanelWidths, which would otherwise keep the widths the panels
    // already have.
    if (m_pParentMenuBar != nullptr)
        CleanUpSizes();
    RecalcPanelWidths(pDC);
    if (m_arPanels.empty())
        return;

    CVizoRibbonBar* pBar = m_pRibbonBar;
    // A vertical category skips the shared width fit, since each panel gets the full width. It is
    // laid out on each call, whatever the cached width says, and goes back to the start of its
    // content.
    if (m_bIsVertical) {
        ResetPanelsLayout();
        ReposPanelsVertical(pDC);
        UpdateScrollButtons();
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
            pBar->RedrawWindow(m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }

    if (m_nMinWidth == -1)
        m_nMinWidth = GetMinWidth(pDC);

    BOOL bChanged = FALSE;
    // Either of the two lowest hide bits takes the panels off the bar. A popup is exempt, because
    // it shows the panels while the bar hides them.
    const BOOL bHiddenMode = pBar != nullptr && (pBar->m_dwHideFlags & 3u) != 0 && m_pParentMenuBar == nullptr;
    if (bHiddenMode) {
        for (CVizoRibbonPanel* pPanel : m_arPanels) {
            pPanel->Reposition(pDC, CRect(0, 0, 0, 0));
            pPanel->OnShow(FALSE);
        }
        // Cleared so that the first layout after the bits are gone places the panels again,
        // although the rectangle may be the same.
        m_nLastCategoryWidth = -1;
        m_nMinWidth = -1;
    } else if (m_rect.Width() != m_nLastCategoryWidth || m_rect.top != m_nLastCategoryOffsetY) {
        m_nLastCategoryWidth = m_rect.Width();
        m_nLastCategoryOffsetY = m_rect.top;
        ResetPanelsLayout();
        std::vector<CatLayout::Panel> core = CategoryCorePanels(m_arPanels, pBar);
        // A collapse order may only name panels that exist.
        std::vector<int> order = m_arCollapseOrder;
        CatLayout::Reduce(core, m_rect.Width(), m_nMinWidth, GetPanelSpacing(), order);
        // The steps must be on the panels before ReposPanels runs, because it builds a new core
        // list from them.
        CategoryApplySteps(core, m_arPanels);
        ReposPanels(pDC);
        bChanged = TRUE;
    }

    UpdateScrollButtons();
    const BOOL bScrollShown = !m_ScrollLeft.GetRect().IsRectEmpty() || !m_ScrollRight.GetRect().IsRectEmpty();
    if (bChanged && bScrollShown && pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->RedrawWindow(m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVizoRibbonCategory::ReposPanels(CDC* pDC)
{
    m_bMoreAfterEnd = FALSE;
    const int nTop = m_rect.top + CVizoVisualManager::GetActive()->GetRibbonCategoryTabTopOffset();
    CVizoRibbonBar* pBar = m_pRibbonBar;

    // Starts as the category's own order, which stays in force when there is no customisation
    // data.
    std::vector<CVizoRibbonPanel*> ordered = m_arPanels;
    if (!m_bKeepOwnPanelOrder && pBar != nullptr && pBar->GetCustomizationData() != nullptr)
        pBar->GetCustomizationData()->GetPanelsOrder(m_arPanels, ordered);
    std::vector<int> order;
    for (CVizoRibbonPanel* pPanel : ordered) {
        // The core wants positions and not pointers. If panels A, B, C are to appear as C, A, B,
        // order becomes 2, 0, 1; a panel that is not in this category gives a negative index and
        // is dropped.
        const int n = GetPanelIndex(pPanel);
        if (n >= 0)
            order.push_back(n);
    }

    // Built in the order of m_arPanels and not of ordered, since the numbers in order point into
    // it.
    std::vector<CatLayout::Panel> core = CategoryCorePanels(m_arPanels, pBar);
    const CatLayout::Placement placement = CatLayout::Place(
        core, order, m_rect.left, m_rect.right, m_nScrollOffset, GetPanelSpacing(), m_nMinWidth,
        [&](int nPanel, int left, int right) {
            CVizoRibbonPanel* pPanel = m_arPanels[static_cast<size_t>(nPanel)];
            // Place was given this same core, so a step it has changed reaches the panel before
            // the panel is positioned.
            pPanel->SetWidthIndex(core[static_cast<size_t>(nPanel)].index);
            // Equal edges mean that the panel takes no room, so it gets an empty rectangle and the
            // next one may start at the same place.
            if (left == right) {
                pPanel->Reposition(pDC, CRect(0, 0, 0, 0));
                return left;
            }
            pPanel->Reposition(pDC, CRect(left, nTop, right, m_rect.bottom));
            // The panel's actual right edge is returned, as Reposition may have settled on another
            // width than the one asked for.
            return static_cast<int>(pPanel->GetRect().right);
        });
    m_bMoreAfterEnd = placement.moreAfterEnd;
    for (size_t i = 0; i < m_arPanels.size(); ++i) {
        CVizoRibbonPanel* pPanel = m_arPanels[i];
        // The flag is set here but not cleared: core was built without the flags RecalcLayout put
        // on the panels, so writing FALSE back would undo them.
        if (core[i].forceCollapse)
            pPanel->SetForceCollapse(TRUE);
        pPanel->GetDefaultButton().SetText(pPanel->GetDisplayName());
        pPanel->OnAfterChangeRect(pDC);
    }
}

void CVizoRibbonCategory::ReposPanelsVertical(CDC* pDC)
{
    m_bMoreAfterEnd = FALSE;
    // Room for a scroll button. It has to match the size UpdateScrollButtons uses for a vertical
    // category, which is also 16 before scaling.
    const int b = m_bScrollEnabled ? CVizoGlobalUtils::ScaleByDPI(16) : 0;
    // At the top this room is needed just after scrolling, when the start button can appear.
    const int nTopInset = m_nScrollOffset > 0 ? b : 0;
    const int nTabOffset = CVizoVisualManager::GetActive()->GetRibbonCategoryTabTopOffset();
    const int y0 = m_rect.top + 2 * nTabOffset;
    int y = y0 - m_nScrollOffset;

    for (CVizoRibbonPanel* pPanel : m_arPanels) {
        const std::vector<int>& widths = pPanel->GetWidths();
        const int nLast = static_cast<int>(widths.size()) - 1;
        int nIndex = std::max(0, pPanel->GetWidthIndex());
        // Takes the first step that fits. With widths 200, 120 and 50 in a category 150 wide, step
        // 1 is chosen; at 100 wide the loop reaches the last step, which the test below turns back
        // into step 0.
        while (nIndex < nLast && widths[static_cast<size_t>(nIndex)] > m_rect.Width())
            ++nIndex;
        // A vertical category never shows a panel collapsed.
        if (nIndex >= nLast)
            nIndex = 0;
        pPanel->SetWidthIndex(nIndex);
        pPanel->SetForceCollapse(FALSE);

        const int nHeight = pPanel->GetHeight(pDC) + CVizoGlobalUtils::ScaleByDPI(16);
        pPanel->Reposition(pDC, CRect(m_rect.left, y, m_rect.right, y + nHeight));
        for (int i = 0; i < pPanel->GetCount(); ++i) {
            CVizoBaseRibbonElement* pElem = pPanel->GetElement(i);
            if (pElem->AllowsPanelNoCollapse())
                continue;
            const CRect rectElem = pElem->GetRect();
            // An element that would lie under a button or past the end gets an empty rectangle
            // while its panel stays. With a bottom of 400 and b of 16, an element ending at 390 is
            // hidden.
            if (rectElem.top < y0 + nTopInset || rectElem.bottom > m_rect.bottom - b) {
                pElem->m_rect.SetRectEmpty();
            }
        }
        CRect rectPanel = pPanel->GetRect();
        // The panel is stretched to the category's full width, whatever width Reposition gave it.
        rectPanel.right = m_rect.right;
        pPanel->SetRect(rectPanel);
        // Taken before the panel may be emptied below, so the panels after a scrolled-out one keep
        // their places.
        y = rectPanel.bottom;
        if (rectPanel.bottom >= m_rect.bottom)
            m_bMoreAfterEnd = TRUE;
        if (rectPanel.bottom <= y0 + 2 * nTabOffset || rectPanel.top >= m_rect.bottom)
            pPanel->Reposition(pDC, CRect(0, 0, 0, 0));
        pPanel->OnAfterChangeRect(pDC);
    }
    // y started at y0 less the scroll offset, so this gives the whole length when the offset is 0,
    // as RecalcLayout makes sure by calling ResetPanelsLayout first. Panels 100 and 150 high with
    // b of 16 give 266.
    if (m_nFullHeight == -1)
        m_nFullHeight = y - y0 + b;
}

void CVizoRibbonCategory::UpdateScrollButtons()
{
    m_ScrollLeft.SetParentMenu(m_pParentMenuBar);
    m_ScrollRight.SetParentMenu(m_pParentMenuBar);
    const BOOL bEndWasShown = !m_ScrollRight.GetRect().IsRectEmpty();
    // Kept before the rectangle is overwritten; the repaint at the end needs the place where the
    // button was.
    const CRect rectEndWas = m_ScrollRight.GetRect();

    const int nSize = CVizoGlobalUtils::ScaleByDPI(m_bIsVertical ? 16 : 13);
    const int nFirst = m_bIsVertical ? m_rect.top : m_rect.left;
    const int nSecond = m_bIsVertical ? m_rect.bottom : m_rect.right;
    const CatLayout::ScrollButtons buttons = CatLayout::UpdateScrollButtons(
        nFirst, nSecond, m_nScrollOffset, m_bMoreAfterEnd != FALSE, m_bScrollEnabled != FALSE, nSize);

    // Turns a range along the scrolling direction into a rectangle across the whole category. An
    // empty or reversed range gives an empty rectangle, which hides the button.
    const auto span = [&](int a, int b) {
        if (b <= a)
            return CRect(0, 0, 0, 0);
        return m_bIsVertical ? CRect(m_rect.left, a, m_rect.right, b) : CRect(a, m_rect.top, b, m_rect.bottom);
    };
    m_ScrollLeft.m_rect = span(buttons.startFirst, buttons.startSecond);
    m_ScrollRight.m_rect = span(buttons.endFirst, buttons.endSecond);

    if (buttons.StartShown() || buttons.EndShown()) {
        for (CVizoRibbonPanel* pPanel : m_arPanels) {
            // Panels that are not shown or are collapsed are passed over; in the others, controls
            // that a button overlaps are hidden so that they do not cover it.
            if (pPanel->GetRect().IsRectEmpty() || pPanel->IsCollapsed())
                continue;
            if (buttons.StartShown())
                pPanel->HideOverlappedCtrls(m_ScrollLeft.m_rect);
            if (buttons.EndShown())
                pPanel->HideOverlappedCtrls(m_ScrollRight.m_rect);
        }
    }
    // An end button that has gone leaves its picture behind, so its old place is invalidated.
    // RDW_UPDATENOW is left out, and the painting waits for the next paint message.
    if (bEndWasShown && !buttons.EndShown() && m_pRibbonBar != nullptr &&
        m_pRibbonBar->GetSafeHwnd() != nullptr)
        m_pRibbonBar->RedrawWindow(rectEndWas, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

namespace {

// Repaints at once. A popup is redrawn whole and takes precedence over the bar, of which just the
// category's area is redrawn.
void CategoryRedrawHost(CVizoRibbonCategory& category)
{
    if (CVizoRibbonPanelMenuBar* pMenuBar = category.GetParentMenuBar();
        pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr) {
        pMenuBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    if (CVizoRibbonBar* pBar = category.GetParentRibbonBar(); pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->RedrawWindow(category.GetRect(), nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

} // namespace

BOOL CVizoRibbonCategory::OnScrollHorz(BOOL bScrollLeft, int nScrollOffset)
{
    if (m_bIsVertical || !m_bScrollEnabled)
        return FALSE;
    const int nOld = m_nScrollOffset;
    m_nScrollOffset = CatLayout::ScrollHorz(m_nScrollOffset, bScrollLeft != FALSE, nScrollOffset);
    // The core refused to move any further, so nothing is placed or painted, and the caller learns
    // that the end was reached.
    if (m_nScrollOffset == nOld)
        return FALSE;

    CVizoRibbonBar* pBar = m_pRibbonBar;
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        CClientDC dc(pBar);
        // Panels may measure text while they are placed, so the bar's font has to be in the device
        // context; the old font goes back before dc is destroyed.
        HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), pBar->GetFont());
        // Placement alone is repeated, with the width steps already chosen. ResetPanelsLayout must
        // not run here, because it would set the new offset back to 0.
        ReposPanels(&dc);
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    } else
        ReposPanels(nullptr);
    UpdateScrollButtons();
    CategoryRedrawHost(*this);
    return TRUE;
}

BOOL CVizoRibbonCategory::OnScrollVert(BOOL bScrollUp, int nScrollOffset)
{
    if (!m_bIsVertical || !m_bScrollEnabled)
        return FALSE;
    const int nOld = m_nScrollOffset;
    // Read before the scroll, since the core needs the visible height beside the full one to limit
    // the offset.
    const CRect rectVisible = GetVisibleRect();
    m_nScrollOffset =
        CatLayout::ScrollVert(m_nScrollOffset, bScrollUp != FALSE, nScrollOffset, m_nFullHeight, rectVisible.Height());
    if (m_nScrollOffset == nOld)
        return FALSE;
    CVizoRibbonBar* pBar = m_pRibbonBar;
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        CClientDC dc(pBar);
        HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), pBar->GetFont());
        ReposPanelsVertical(&dc);
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    } else
        ReposPanelsVertical(nullptr);
    UpdateScrollButtons();
    CategoryRedrawHost(*this);
    return TRUE;
}

void CVizoRibbonCategory::EnsureVisible(CVizoBaseRibbonElement* pElement)
{
    if (m_rect.IsRectEmpty() || pElement == nullptr)
        return;
    const CRect rectElem = pElement->GetRect();
    // An element that has a rectangle is off by a known distance, so one scroll is asked for with
    // that amount: with the category ending at 800 and the element at 860, it is 60 to the right.
    if (!rectElem.IsRectEmpty()) {
        if (rectElem.left < m_rect.left)
            OnScrollHorz(TRUE, m_rect.left - rectElem.left);
        else if (rectElem.right > m_rect.right)
            OnScrollHorz(FALSE, rectElem.right - m_rect.right);
        return;
    }
    CVizoRibbonPanel* pPanel = FindPanelWithElem(pElement);
    const int nPanel = GetPanelIndex(pPanel);
    // An element on no panel stops here, before pPanel is used below.
    if (nPanel < 0)
        return;
    // An element without a rectangle gives no distance. The first and last shown panels tell which
    // way to scroll, and the loops below go step by step until its panel appears.
    int nFirstShown = -1, nLastShown = -1;
    for (int i = 0; i < GetPanelCount(); ++i) {
        if (m_arPanels[static_cast<size_t>(i)]->GetRect().IsRectEmpty())
            continue;
        if (nFirstShown < 0)
            nFirstShown = i;
        nLastShown = i;
    }
    if (nFirstShown >= 0 && nPanel < nFirstShown) {
        // The loop ends when the panel is shown with its left edge inside the category, or when no
        // more scrolling to the left is possible.
        while (pPanel->GetRect().IsRectEmpty() || pPanel->GetRect().left < m_rect.left)
            if (!OnScrollHorz(TRUE))
                break;
    } else if (nLastShown >= 0 && nPanel > nLastShown) {
        // The counter bounds the loop for a panel that keeps an empty rectangle however far the
        // category scrolls, such as a hidden one.
        for (int nGuard = 0; nGuard < 10000; ++nGuard) {
            if (!pPanel->GetRect().IsRectEmpty() && pPanel->GetRect().right <= m_rect.right)
                break;
            if (!OnScrollHorz(FALSE))
                break;
        }
    }
}
