/*
 * Chooses a width step for each panel and then sets the panels side by side. Reduce starts from
 * the widest steps and narrows until FitsInWidth agrees; Place walks the panels with the chosen
 * steps, and its moreAfterEnd is what UpdateScrollButtons needs for the end button. The scroll
 * functions only compute a new offset, which takes effect when it is passed to Place. The state
 * between the calls lives in the panels: index picks the width, forceCollapse marks the collapsed
 * form.
 */
#include "RibbonCategoryLayout.h"

#include <algorithm>

namespace VizoRibbonCategoryLayout {

int Panel::Width() const
{
    if (widths.empty())
        return 0;
    // The clamp keeps an index outside the list on the nearest valid step.
    return widths[static_cast<size_t>(std::clamp(index, 0, Last()))];
}

void Panel::ShrinkToMinimum()
{
    index = Last();
    forceCollapse = !neverCollapse;
}

int MinWidth(const std::vector<Panel>& panels, int spacing)
{
    int sum = 0;
    for (const Panel& panel : panels)
        if (!panel.hidden)
            sum += panel.MinWidth() + spacing;
    return sum;
}

// Not a pure test: it rewrites the collapse marks as it goes, and on failure the panels after the
// one that broke the limit keep their old marks. The gap after the last panel counts too, so
// widths 100 and 80 with spacing 2 need 184.
bool FitsInWidth(std::vector<Panel>& panels, int width, int spacing)
{
    int sum = 0;
    for (Panel& panel : panels) {
        if (panel.hidden)
            continue;
        if (panel.alwaysCollapsed)
            panel.forceCollapse = true;
        else
            panel.forceCollapse = panel.widths.size() > 1 && panel.index == panel.Last() && !panel.neverCollapse;
        sum += panel.Width() + spacing;
        if (sum > width)
            return false;
    }
    return true;
}

void ResetSteps(std::vector<Panel>& panels)
{
    for (Panel& panel : panels) {
        panel.index = 0;
        panel.forceCollapse = false;
    }
}

namespace {

// Follows the explicit order; FALSE when it ran out or named no panel
// before the panels fitted.
bool FollowCollapseOrder(std::vector<Panel>& panels, int width, int spacing, const std::vector<int>& order)
{
    const int count = static_cast<int>(panels.size());
    for (size_t i = 0; i < order.size(); ++i) {
        if (FitsInWidth(panels, width, spacing))
            return true;
        const int nPanel = order[i];
        if (nPanel < 0 || nPanel >= count)
            return false;
        Panel& panel = panels[static_cast<size_t>(nPanel)];
        // The order 2, -1, 0 takes panel 2 straight to its last step and then narrows panel 0 by
        // one. The -1 is skipped here; one that follows no index ends the walk as a failure.
        if (i + 1 < order.size() && order[i + 1] == -1) {
            panel.index = panel.Last();
            ++i;
        } else if (panel.index < panel.Last())
            ++panel.index;
    }
    // The last entry was applied after the last check in the loop, so the fit is tested once more.
    return FitsInWidth(panels, width, spacing);
}

void ReduceAutomatically(std::vector<Panel>& panels, int width, int spacing)
{
    // Each round uses up one step, so the loop ends even when the panels never fit.
    while (!FitsInWidth(panels, width, spacing)) {
        Panel* pBest = nullptr;
        for (Panel& panel : panels)
            if (panel.StepsLeft() >= 1 && (pBest == nullptr || panel.StepsLeft() >= pBest->StepsLeft()))
                pBest = &panel;
        if (pBest == nullptr)
            return;
        ++pBest->index;
    }
}

} // namespace

void Reduce(std::vector<Panel>& panels, int width, int minWidth, int spacing, const std::vector<int>& collapseOrder)
{
    ResetSteps(panels);
    if (width <= minWidth) {
        for (Panel& panel : panels)
            panel.ShrinkToMinimum();
        return;
    }
    if (!collapseOrder.empty()) {
        if (FollowCollapseOrder(panels, width, spacing, collapseOrder))
            return;
        // A failed order leaves panels partly narrowed; the automatic way has to start from the
        // widest steps.
        ResetSteps(panels);
    }
    ReduceAutomatically(panels, width, spacing);
}

Placement Place(std::vector<Panel>& panels, const std::vector<int>& order, int rectLeft, int rectRight, int offset,
                int spacing, int minWidth, const RepositionFn& reposition)
{
    Placement result;
    const bool collapseAll = rectRight - rectLeft <= minWidth;
    int x = rectLeft - offset;
    const auto place = [&](int nPanel, int left, int right) {
        Panel& panel = panels[static_cast<size_t>(nPanel)];
        // The callback may answer another right edge than planned, and the next panel starts from
        // that one. It is also called with 0, 0 for a panel that is not shown, where its answer is
        // ignored.
        const int taken = reposition ? reposition(nPanel, left, right) : right;
        panel.left = left;
        panel.right = left == right ? left : taken;
        return panel.right;
    };
    for (int nPanel : order) {
        if (nPanel < 0 || nPanel >= static_cast<int>(panels.size()))
            continue;
        Panel& panel = panels[static_cast<size_t>(nPanel)];
        if (panel.hidden) {
            place(nPanel, 0, 0);
            continue;
        }
        const bool collapsed = collapseAll || panel.alwaysCollapsed;
        if (collapsed)
            panel.index = panel.Last();
        const int left = x;
        const int right = place(nPanel, left, left + panel.Width());
        x = right + spacing;
        // The gap after a panel is not content: only a panel past the edge needs scrolling.
        if (right > rectRight)
            result.moreAfterEnd = true;
        // Emptied only after x has moved on, so panels scrolled out still push the others: from 0
        // with offset 120, a panel of 100 and a gap of 2 leave x at -18, and the panel is emptied.
        if (x <= rectLeft || left >= rectRight)
            place(nPanel, 0, 0);
        if (collapsed && !panel.neverCollapse)
            panel.forceCollapse = true;
    }
    return result;
}

ScrollButtons UpdateScrollButtons(int first, int second, int offset, bool moreAfterEnd, bool enabled, int size)
{
    ScrollButtons buttons;
    if (!enabled)
        return buttons;
    if (offset > 0) {
        // The min here and the max below keep a button inside the span when it is shorter than
        // size.
        buttons.startFirst = first;
        buttons.startSecond = std::min(second, first + size);
    }
    if (moreAfterEnd) {
        buttons.endFirst = std::max(first, second - size);
        buttons.endSecond = second;
    }
    return buttons;
}

int ScrollHorz(int offset, bool towardStart, int pixels)
{
    const int step = pixels != 0 ? pixels : kDefaultScrollStep;
    // Only the start is bounded: offset 30 moved back by 50 gives 0, while forward steps have no
    // upper limit here.
    return towardStart ? std::max(0, offset - step) : offset + step;
}

int ScrollVert(int offset, bool towardStart, int pixels, int contentHeight, int visibleHeight)
{
    const int step = pixels != 0 ? pixels : kDefaultScrollStep;
    // Content shorter than the view gives a bound of 0, which also keeps the clamp's range valid.
    // Content 300 in a view of 200 stops at 100, so 80 plus 50 gives 100.
    const int bound = std::max(0, contentHeight - visibleHeight);
    return std::clamp(towardStart ? offset - step : offset + step, 0, bound);
}

} // namespace VizoRibbonCategoryLayout
