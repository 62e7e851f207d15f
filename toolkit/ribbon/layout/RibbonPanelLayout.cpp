/*
 * Places the items of a ribbon panel in a rectangle and works out the widths at which the panel
 * can be shown. Reposition sets the items' modes anew, lets ColumnLayout or RowLayout place them
 * and then fits the panel's edge, caption and launch button around the result. The column path
 * shrinks one step and lays out again until it fits; a layout that cannot fit ends in
 * ShowCollapsed. RecalcWidths drives Reposition with trial widths and stores the results in geo,
 * where RowLayout later reads them. RepositionMenu is a separate path that stacks items for a
 * menu. An empty rectangle marks an item as hidden throughout.
 */
#include "RibbonPanelLayout.h"

#include <algorithm>

namespace {

// A pass that never stops shrinking (a double that keeps answering
// CanReduceWidth) must not hang the layout: it collapses instead.
constexpr int kPanelLayoutMaxPasses = 4096;

// Applies SetCompactMode(TRUE) to n visible elements from index i on,
// passing over hidden ones.
void PanelLayoutCompactRun(const CVizoRibbonPanelLayout::Items& items, size_t i, int n)
{
    int applied = 0;
    for (size_t k = i; k < items.size() && applied < n; ++k) {
        // Hidden items do not count towards n, so the run covers the same visible items that the
        // caller's backward walk counted.
        if (items[k]->GetRect().IsRectEmpty())
            continue;
        items[k]->SetCompactMode(TRUE);
        ++applied;
    }
}

} // namespace

// Stops at the nAtLeast-th item that cannot be in a column, without asking the rest.
BOOL CVizoRibbonPanelLayout::CountNotInColumn(const Items& items, int nAtLeast)
{
    int n = 0;
    for (IVizoRibbonPanelItem* p : items)
        if (!p->CanBeInColumn() && ++n >= nAtLeast)
            return TRUE;
    return FALSE;
}

// The fall-back form: all items hidden and the default button over the whole panel. rowCount 0 and
// layoutFits FALSE are how RecalcWidths tells a failed probe. Clearing forceCollapse makes a
// request last for one layout.
void CVizoRibbonPanelLayout::ShowCollapsed(VizoRibbonPanelGeometry& geo, const Items& items, IVizoRibbonPanelHost& host)
{
    const int w = host.GetCollapsedWidth();
    for (IVizoRibbonPanelItem* p : items)
        p->SetRect(CRect());
    geo.rect.right = geo.rect.left + w;
    geo.rowCount = 0;
    geo.layoutFits = FALSE;
    host.SetDefaultButtonRect(geo.rect);
    geo.forceCollapse = FALSE;
}

// The results are reset before placement because RowLayout counts rowCount up and takes maxima
// into fullWidth, so old values would stay in the outcome. The right edge of geo.rect is
// provisional until the items are placed.
void CVizoRibbonPanelLayout::Reposition(VizoRibbonPanelGeometry& geo, const Items& items, IVizoRibbonPanelHost& host,
                                        const CRect& rect)
{
    geo.captionRect.SetRectEmpty();
    const int nCollapsed = host.GetCollapsedWidth();
    geo.rect = rect;
    host.SetLaunchButtonRect(CRect());

    if (geo.forceCollapse) {
        ShowCollapsed(geo, items, host);
        return;
    }

    geo.fullWidth = 0;
    host.SetDefaultButtonRect(CRect());
    geo.rowCount = 0;
    geo.layoutFits = TRUE;
    const CSize sizeCaption = host.GetCaptionSize();
    geo.rect.right = geo.rect.left + std::max(static_cast<int>(sizeCaption.cx), rect.Width());
    // The room left for items: with both margins 2 and a caption 16 high, a rectangle of 200 by 90
    // leaves 198 by 72.
    const int nW = rect.Width() - geo.xMargin;
    const int nH = rect.Height() - geo.yMargin - sizeCaption.cy;

    // Modes are set before placement, since the layouts ask for sizes afterwards. Row -1 means in
    // no row, and the later row steps pass such items over.
    for (IVizoRibbonPanelItem* p : items) {
        if (geo.floatyMode)
            p->SetCompactMode(TRUE);
        else
            p->SetInitialMode(FALSE);
        p->SetFloaty(geo.floatyMode);
        p->SetRow(-1);
        p->SetJustified(FALSE);
    }

    const BOOL bColumns = geo.alignByColumn && !geo.floatyMode;
    const BOOL bPlaced = bColumns ? ColumnLayout(geo, items, host, nW, nH) : RowLayout(geo, items, host, nW, nH, sizeCaption);
    // A collapsed panel already has its final rectangle, which the finishing steps would
    // overwrite.
    if (!bPlaced || geo.floatyMode)
        return;

    // Finishing: columns centred or justified, the caption width, the
    // panel's right edge and the launch button.
    if (bColumns && (geo.centerColumnVert || geo.justifyColumns)) {
        int nFirst = -1;
        int nLast = -1;
        int nLeft = 0;
        // Finishes the column held in nFirst to nLast. It does nothing before the first visible
        // item and is called once more after the loop, for the last column.
        auto flush = [&]() {
            if (nFirst < 0)
                return;
            if (geo.centerColumnVert)
                CenterColumnVertically(geo, items, nFirst, nLast, sizeCaption.cy);
            if (geo.justifyColumns)
                JustifyColumn(items, nFirst, nLast);
        };
        for (size_t i = 0; i < items.size(); ++i) {
            const CRect r = items[i]->GetRect();
            if (r.IsRectEmpty())
                continue;
            // Neighbouring visible items with the same left edge form a column. Hidden ones
            // between them stay in the index range, but their rectangles have no height and so
            // remain empty when moved or widened.
            if (nFirst >= 0 && r.left == nLeft) {
                nLast = static_cast<int>(i);
                continue;
            }
            flush();
            nFirst = nLast = static_cast<int>(i);
            nLeft = r.left;
        }
        flush();
    }

    int nContentRight = bColumns ? GetContentRight(geo, items) : geo.fullWidth - 1;
    // Content narrower than the caption is centred under its width: caption 60 and content 40
    // shift each visible item by 10, and the content then counts as 60 wide.
    if (nContentRight < sizeCaption.cx) {
        const int dx = (sizeCaption.cx - nContentRight) / 2;
        for (IVizoRibbonPanelItem* p : items) {
            CRect r = p->GetRect();
            if (r.IsRectEmpty())
                continue;
            r.OffsetRect(dx, 0);
            p->SetRect(r);
        }
        geo.fullWidth = std::max(geo.fullWidth, static_cast<int>(sizeCaption.cx));
        nContentRight = sizeCaption.cx;
    }
    if (items.empty())
        geo.fullWidth = std::max(static_cast<int>(sizeCaption.cx), nCollapsed) + geo.xMargin;

    // Keeps the panel at least as wide as its collapsed button: with a button of 40 and a margin
    // of 2, content to 30 gives a width of 42 and content to 100 gives 104.
    geo.rect.right = nContentRight < nCollapsed ? geo.rect.left + nCollapsed + geo.xMargin
                                                : geo.rect.left + nContentRight + 2 * geo.xMargin;

    if (host.HasLaunchButton()) {
        if (host.IsLaunchButtonHidden()) {
            host.SetLaunchButtonRect(CRect(geo.rect.right, geo.rect.top, geo.rect.right, geo.rect.top));
        } else {
            // Uses the final right edge, so it must follow the step above. For a panel ending at
            // 100, 90 and a caption 16 high the button spans 83 to 98 across and 74 to 88 down.
            CRect r = geo.rect;
            r.DeflateRect(1, 1);
            const int c = sizeCaption.cy;
            host.SetLaunchButtonRect(CRect(r.right - c, r.bottom - c + 1, r.right - 1, r.bottom - 1));
        }
    }
    if (geo.layoutFits) {
        geo.captionRect = geo.rect;
        geo.captionRect.top = geo.rect.bottom - sizeCaption.cy - 1;
    }
}

// Fills columns from top to bottom, each as wide as its widest item. The whole placement is
// repeated after a shrink step, since one changed size can move every later column. FALSE means
// the panel has been collapsed.
BOOL CVizoRibbonPanelLayout::ColumnLayout(VizoRibbonPanelGeometry& geo, const Items& items, IVizoRibbonPanelHost& host,
                                          int nW, int nH)
{
    const int nLeft = geo.rect.left;
    const int nTop = geo.rect.top;
    for (int nPass = 0; nPass < kPanelLayoutMaxPasses; ++nPass) {
        // Items per column, keyed by left edge. Rebuilt on each pass, so ShrinkOneStep sees the
        // counts of the layout that was just too wide.
        std::map<int, int> columnCounts;
        int x = 0;
        int nColumnWidth = 0;
        int y = 0;
        for (IVizoRibbonPanelItem* p : items) {
            const CSize size = p->GetSize();
            if (size.cx == 0 && size.cy == 0) {
                p->SetRect(CRect());
                continue;
            }
            // A separator closes the open column and takes the full height; the next item starts a
            // fresh column one margin after it.
            if (p->IsSeparator()) {
                x += nColumnWidth;
                const int l = nLeft + geo.xMargin + x;
                p->SetRect(CRect(l, nTop + geo.yMargin, l + size.cx, nTop + geo.yMargin + nH));
                y = 0;
                nColumnWidth = 0;
                x += geo.xMargin + size.cx;
                continue;
            }
            const int h = p->IsFullHeight() ? nH : static_cast<int>(size.cy);
            // With nH 66 and items 22 high, three fill a column and the fourth (66 + 22 = 88)
            // opens the next. A full-height item has h equal to nH, so it needs a column that is
            // still empty.
            if (y + h > nH) {
                if (y == 0) {
                    ShowCollapsed(geo, items, host);
                    return FALSE;
                }
                x += nColumnWidth;
                y = 0;
                nColumnWidth = 0;
                if (h > nH) {
                    // Taller than the panel even in a column of its own.
                    ShowCollapsed(geo, items, host);
                    return FALSE;
                }
            }
            const int l = nLeft + geo.xMargin + x;
            const int t = nTop + geo.yMargin + y;
            p->SetRect(CRect(l, t, l + size.cx, t + h));
            ++columnCounts[l];
            nColumnWidth = std::max(nColumnWidth, static_cast<int>(size.cx));
            y += h;
        }
        if (x + nColumnWidth <= nW) {
            geo.fullWidth = x + nColumnWidth;
            return TRUE;
        }
        if (nColumnWidth == 0 || !ShrinkOneStep(geo, items, columnCounts)) {
            ShowCollapsed(geo, items, host);
            return FALSE;
        }
    }
    ShowCollapsed(geo, items, host);
    return FALSE;
}

// Tries steps A to D2 in order and returns after the first that changes something, so the caller
// measures again in between. Visibility, left edges and columnCounts come from the pass just made.
// FALSE makes ColumnLayout collapse the panel.
BOOL CVizoRibbonPanelLayout::ShrinkOneStep(VizoRibbonPanelGeometry& geo, const Items& items,
                                           const std::map<int, int>& columnCounts)
{
    const int nCount = static_cast<int>(items.size());
    auto visible = [&](int i) { return !items[static_cast<size_t>(i)]->GetRect().IsRectEmpty(); };

    // A: a gallery drops a column of icons.
    for (IVizoRibbonPanelItem* p : items) {
        // The search restarts at the first item on each call, so one gallery is reduced as far as
        // it allows before the next. This comes before the allowShrink test and so applies even
        // when modes may not change.
        if (!p->GetRect().IsRectEmpty() && p->CanReduceWidth()) {
            p->ReduceWidth();
            return TRUE;
        }
    }
    if (!geo.allowShrink)
        return FALSE;

    // B: the last maxRows large elements become intermediate.
    const int n = std::min(geo.maxRows, nCount);
    // With maxRows 3 and five visible large items the run is full at index 2, so 2, 3 and 4 are
    // compacted while 0 and 1 stay. A visible item that does not qualify restarts the count; a
    // hidden one does not.
    if (n > 0) {
        int nRun = 0;
        for (int i = nCount - 1; i >= 0; --i) {
            IVizoRibbonPanelItem* p = items[static_cast<size_t>(i)];
            if (!visible(i))
                continue;
            if (p->IsLargeMode() && p->CanBeCompacted()) {
                if (++nRun == n) {
                    PanelLayoutCompactRun(items, static_cast<size_t>(i), n);
                    return TRUE;
                }
            } else {
                nRun = 0;
            }
        }
    }

    // C: the last column of intermediate elements becomes compact.
    {
        BOOL bEdge = FALSE;
        int nEdge = 0;
        int nRun = 0;
        for (int i = nCount - 1; i >= 0; --i) {
            if (!visible(i))
                continue;
            IVizoRibbonPanelItem* p = items[static_cast<size_t>(i)];
            const int l = p->GetRect().left;
            if (!bEdge || nEdge == l) {
                bEdge = TRUE;
                nEdge = l;
                if (p->IsIntermediate() && p->HasCompactMode()) {
                    // The run counts items sharing one left edge, so only a full stack of maxRows
                    // is compacted.
                    if (++nRun == geo.maxRows) {
                        PanelLayoutCompactRun(items, static_cast<size_t>(i), nRun);
                        return TRUE;
                    }
                } else {
                    bEdge = FALSE;
                    nRun = 0;
                }
            } else {
                bEdge = FALSE;
                nRun = 0;
            }
        }
    }

    // D1: a large element joins the following column of intermediate ones
    // when that column has room.
    const int nStart = nCount >= 3 ? 1 : 0;
    // With maxRows 3, a following column of 2 has room and the large item changes; a column of 3
    // ends the search and leaves the work to D2. In a panel of three or more items the first is
    // exempt from both D steps.
    for (int i = nStart; i < nCount - 1; ++i) {
        IVizoRibbonPanelItem* p = items[static_cast<size_t>(i)];
        IVizoRibbonPanelItem* pNext = items[static_cast<size_t>(i) + 1];
        if (!visible(i) || !p->IsLargeMode() || !p->CanBeCompacted() || !pNext->IsIntermediate())
            continue;
        const auto it = columnCounts.find(pNext->GetRect().left);
        if (it != columnCounts.end() && it->second < geo.maxRows) {
            p->SetCompactMode(TRUE);
            return TRUE;
        }
        break;
    }

    // D2: every intermediate element becomes compact.
    BOOL bChanged = FALSE;
    for (int i = nStart; i < nCount; ++i) {
        IVizoRibbonPanelItem* p = items[static_cast<size_t>(i)];
        if (visible(i) && p->IsIntermediate() && p->HasCompactMode()) {
            p->SetCompactMode(TRUE);
            bChanged = TRUE;
        }
    }
    return bChanged;
}

// Puts large items side by side at the left, then wraps the rest into rows to the right of that
// block. Nothing is shrunk here: an item too wide for a row, or a row past the bottom, collapses
// the panel.
BOOL CVizoRibbonPanelLayout::RowLayout(VizoRibbonPanelGeometry& geo, const Items& items, IVizoRibbonPanelHost& host,
                                       int nW, int nH, const CSize& sizeCaption)
{
    const BOOL bAutoHeight = geo.rect.bottom == kAutoHeight;
    int nWrap = nW;
    // During probing the table is still being filled and must not steer the wrap. Later, a
    // fullWidth of 148 with margin 4 is stored under 152, and a panel 156 wide gives nW 152 and
    // finds it.
    if (!geo.calculatingWidths) {
        if (const auto it = geo.probeWidths.find(nW); it != geo.probeWidths.end())
            nWrap = it->second;
    }
    const int nLeft = geo.rect.left;
    const int nTop = geo.rect.top;
    int x = 0;
    int y = 0;
    int nRowHeight = 0;
    int nRowStart = 0;
    int nLowest = 0;
    std::vector<int> rowWidths;
    std::vector<BOOL> placed(items.size(), FALSE);

    if (!geo.floatyMode) {
        BOOL bPrevLarge = FALSE;
        int nLastLargeHeight = -1;
        for (size_t i = 0; i < items.size(); ++i) {
            IVizoRibbonPanelItem* p = items[i];
            const BOOL bLarge = p->HasLargeMode() && p->IsLargeMode();
            // A separator goes along with the large item directly before it. One after a small
            // item, or a second in a row, is not taken and gets hidden by the next loop.
            const BOOL bTake = p->IsSeparator() ? bPrevLarge : bLarge;
            bPrevLarge = bTake && !p->IsSeparator();
            if (!bTake)
                continue;
            const CSize size = p->GetSize();
            if (size.cx == 0 && size.cy == 0) {
                bPrevLarge = FALSE;
                continue;
            }
            int h = nH;
            // With automatic height the bottom is not known yet, so items keep their own height
            // and a separator borrows that of the last large item.
            if (bAutoHeight)
                h = p->IsSeparator() && nLastLargeHeight >= 0 ? nLastLargeHeight : static_cast<int>(size.cy);
            const int l = nLeft + geo.xMargin + x;
            p->SetRect(CRect(l, nTop + geo.yMargin, l + size.cx, nTop + geo.yMargin + h));
            if (!p->IsSeparator())
                nLastLargeHeight = h;
            // 999 marks the large block, which keeps it out of row balancing and row spacing.
            p->SetRow(999);
            placed[i] = TRUE;
            x += geo.xMargin + size.cx;
            nRowStart = x;
        }
    }

    for (size_t i = 0; i < items.size(); ++i) {
        if (placed[i])
            continue;
        IVizoRibbonPanelItem* p = items[i];
        const CSize size = p->GetSize();
        if ((size.cx == 0 && size.cy == 0) || p->IsSeparator()) {
            p->SetRect(CRect());
            continue;
        }
        // The sum is the value x will have after this item. With margin 4 and two items 30 wide, x
        // runs 0, 33, 66: the second stays for nWrap 66 and wraps for 65. An item that fails at
        // the start of a row would fail in any row.
        if (x + geo.xMargin - 1 + size.cx > nWrap) {
            if (x == nRowStart) {
                ShowCollapsed(geo, items, host);
                return FALSE;
            }
            y += nRowHeight + (geo.floatyMode ? geo.yMargin : 0);
            rowWidths.push_back(x);
            ++geo.rowCount;
            x = nRowStart;
            nRowHeight = 0;
        }
        if (y + size.cy > nH) {
            ShowCollapsed(geo, items, host);
            return FALSE;
        }
        const int l = nLeft + geo.xMargin + x;
        const int t = nTop + geo.yMargin + y;
        p->SetRect(CRect(l, t, l + size.cx, t + size.cy));
        p->SetRow(geo.rowCount);
        nRowHeight = std::max(nRowHeight, static_cast<int>(size.cy));
        x += geo.xMargin + size.cx - 1;
        geo.fullWidth = std::max(geo.fullWidth, x - 1);
        nLowest = std::max(nLowest, t + static_cast<int>(size.cy));
    }
    // The loop stores a row only when it wraps, so the last one is added here; rowWidths then has
    // rowCount entries.
    rowWidths.push_back(x);
    ++geo.rowCount;
    if (bAutoHeight) {
        geo.rect.bottom = nLowest + geo.yMargin + sizeCaption.cy;
        nH = geo.rect.Height() - geo.yMargin - sizeCaption.cy;
    }

    if (!geo.quickAccessMenu && !geo.floatyMode && geo.rowCount >= 2)
        BalanceRows(geo, items, rowWidths);

    if (!bAutoHeight && !geo.floatyMode && geo.rowCount >= 2) {
        // Spare height is shared above, between and below the rows, taking the last row's height
        // for each. With nH 66 and two rows of 22 the gap is 22 / 3 = 7: row 0 moves by 7, row 1
        // by 14 - 1 = 13.
        const int nGap = (nH - geo.rowCount * nRowHeight) / (geo.rowCount + 1);
        if (nGap > 0) {
            for (IVizoRibbonPanelItem* p : items) {
                CRect r = p->GetRect();
                if (r.IsRectEmpty() || p->GetRow() == 999 || p->GetRow() < 0)
                    continue;
                r.OffsetRect(0, (p->GetRow() + 1) * nGap - p->GetRow());
                p->SetRect(r);
            }
        }
    }
    if (geo.quickAccessMenu && nRowHeight > 0 && !items.empty()) {
        IVizoRibbonPanelItem* pLast = items.back();
        CRect r = pLast->GetRect();
        r.bottom = r.top + nRowHeight;
        pLast->SetRect(r);
    }
    return TRUE;
}

// Evens out the rows by moving the narrowest item of the widest row further down. With rows of 200
// and 120, margin 4 and an item 40 wide, 120 + 40 is below 200, so they become 156 and 164; the
// last row is now the widest and the loop ends. Items only move down, so the moves run out by
// themselves.
void CVizoRibbonPanelLayout::BalanceRows(VizoRibbonPanelGeometry& geo, const Items& items, std::vector<int>& rowWidths)
{
    const int nRows = static_cast<int>(rowWidths.size());
    BOOL bMoved = FALSE;
    for (int nGuard = 0; nGuard < kPanelLayoutMaxPasses; ++nGuard) {
        int nWidest = -1;
        for (int r = 0; r < nRows; ++r)
            if (rowWidths[static_cast<size_t>(r)] > 0 && (nWidest < 0 || rowWidths[static_cast<size_t>(r)] > rowWidths[static_cast<size_t>(nWidest)]))
                nWidest = r;
        if (nWidest < 0)
            break;
        IVizoRibbonPanelItem* pNarrow = nullptr;
        for (IVizoRibbonPanelItem* p : items)
            if (p->GetRow() == nWidest && !p->GetRect().IsRectEmpty() &&
                (pNarrow == nullptr || p->GetRect().Width() < pNarrow->GetRect().Width()))
                pNarrow = p;
        if (pNarrow == nullptr)
            break;
        const int w = pNarrow->GetRect().Width();
        int nTarget = -1;
        // Takes the first later row that, with the item added, stays narrower than the widest row
        // is now.
        for (int r = nWidest + 1; r < nRows; ++r)
            if (rowWidths[static_cast<size_t>(r)] + w < rowWidths[static_cast<size_t>(nWidest)]) {
                nTarget = r;
                break;
            }
        if (nTarget < 0)
            break;

        int nRight = -1;
        int nRowTop = pNarrow->GetRect().top;
        for (IVizoRibbonPanelItem* p : items) {
            if (p->GetRow() != nTarget || p->GetRect().IsRectEmpty())
                continue;
            nRight = std::max(nRight, static_cast<int>(p->GetRect().right));
            nRowTop = p->GetRect().top;
        }
        const int nOldLeft = pNarrow->GetRect().left;
        const int nNewLeft = nRight >= 0 ? nRight + geo.xMargin : 0;
        const CRect rOld = pNarrow->GetRect();
        pNarrow->SetRect(CRect(nNewLeft, nRowTop, nNewLeft + w, nRowTop + rOld.Height()));
        // The items right of the gap close up. They are found by nOldLeft, saved before the moved
        // item got its new rectangle.
        for (IVizoRibbonPanelItem* p : items) {
            if (p == pNarrow || p->GetRow() != nWidest)
                continue;
            CRect r = p->GetRect();
            if (r.IsRectEmpty() || r.left <= nOldLeft)
                continue;
            r.OffsetRect(-(geo.xMargin + w), 0);
            p->SetRect(r);
        }
        pNarrow->SetRow(nTarget);
        rowWidths[static_cast<size_t>(nWidest)] -= geo.xMargin + w;
        rowWidths[static_cast<size_t>(nTarget)] += geo.xMargin + w;
        bMoved = TRUE;
    }
    if (!bMoved)
        return;
    int nRight = 0;
    for (IVizoRibbonPanelItem* p : items)
        if (!p->GetRect().IsRectEmpty())
            nRight = std::max(nRight, static_cast<int>(p->GetRect().right));
    // Differences of up to 32 keep the width RowLayout found: against 199, a new 160 is taken and
    // a new 170 is not.
    const int nNew = nRight - geo.xMargin - geo.rect.left;
    if (std::abs(nNew - geo.fullWidth) > 32)
        geo.fullWidth = nNew;
}

// Fills geo.widths with the widths the panel can take by running Reposition on trial rectangles at
// the origin. The trials overwrite the items' rectangles and modes, so the panel must be laid out
// again at its real place afterwards.
void CVizoRibbonPanelLayout::RecalcWidths(VizoRibbonPanelGeometry& geo, const Items& items, IVizoRibbonPanelHost& host,
                                          int nHeight, int nWorkAreaWidth)
{
    const int nCollapsed = host.GetCollapsedWidth();
    geo.widths.clear();
    geo.probeWidths.clear();
    geo.widthIndex = 0;
    geo.calculatingWidths = TRUE;

    if (geo.alignByColumn && !geo.floatyMode) {
        // Probes from wide to narrow and keeps a width only if it is below the last one, so the
        // list falls strictly. After a hit the next probe starts below the width found, since a
        // wider one would fit the same layout again.
        int nProbe = kProbeStart;
        int nPrev = -1;
        do {
            Reposition(geo, items, host, CRect(0, 0, nProbe, nHeight));
            if (!geo.layoutFits)
                break;
            if (nPrev < 0 || geo.fullWidth < nPrev) {
                nPrev = geo.fullWidth;
                // Ends once the layout is no wider than the collapsed button. A single item has
                // more slack: with a button of 40 it ends at 60 or less.
                if (geo.fullWidth <= nCollapsed || (items.size() == 1 && geo.fullWidth <= nCollapsed * 3 / 2)) {
                    if (geo.widths.empty()) {
                        // Never wider than its button: one level, no collapse.
                        geo.widths.push_back(geo.fullWidth);
                        geo.calculatingWidths = FALSE;
                        return;
                    }
                    break;
                }
                geo.widths.push_back(geo.fullWidth);
                nProbe = geo.fullWidth - kProbeStep;
            } else {
                nProbe -= kProbeStep;
            }
        } while (nProbe > 2 * geo.xMargin);
    } else if (geo.quickAccessMenu) {
        Reposition(geo, items, host, CRect(0, 0, nWorkAreaWidth - 10, nHeight));
        geo.widths.push_back(geo.fullWidth);
    } else {
        int nPrev = -1;
        for (int nRows = 1; nRows <= geo.maxRows; ++nRows) {
            // Climbs from just above the button's width to the first probe that gives exactly
            // nRows rows. nPrev carries over from the smaller row count, so more rows are not
            // accepted with a greater width.
            for (int nProbe = nCollapsed + 1; nProbe < nWorkAreaWidth; nProbe += kProbeStep) {
                Reposition(geo, items, host, CRect(0, 0, nProbe, nHeight));
                if (nPrev >= 0 && geo.fullWidth > nPrev)
                    break;
                if (geo.rowCount == nRows && geo.fullWidth > 0) {
                    // Drops the levels with fewer rows: with maxRows 3, the one-row width goes
                    // once the two-row width is found. A floaty panel keeps them.
                    if (nRows == geo.maxRows - 1 && !geo.floatyMode)
                        geo.widths.clear();
                    geo.widths.push_back(geo.fullWidth);
                    geo.probeWidths[geo.fullWidth + geo.xMargin] = nProbe;
                    nPrev = geo.fullWidth;
                    break;
                }
            }
        }
        if (geo.widths.empty())
            geo.widths.push_back(kProbeStart);
    }

    host.CheckNoCollapse();
    // The collapsed width goes last, after the narrowest level that still shows items.
    if (!geo.neverCollapse)
        geo.widths.push_back(nCollapsed);
    geo.calculatingWidths = FALSE;
}

// Stacks the items in a single column. An empty rect makes this a measuring pass, in which items
// keep their own widths until all are widened to the widest; a given rect sets their width and
// decides whether more lies below.
void CVizoRibbonPanelLayout::RepositionMenu(VizoRibbonPanelGeometry& geo, const Items& items, const CRect& rect,
                                            const MenuMetrics& metrics)
{
    geo.moreBelow = FALSE;
    geo.xMargin = 0;
    int y = 0;
    int nWidest = 0;
    int nScrollY = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        IVizoRibbonPanelItem* p = items[i];
        // Only the top of the first item to show is noted here. The shift follows after the loop,
        // so y remains the height of the whole stack at any scroll position.
        if (static_cast<int>(i) == geo.firstVisibleIndex)
            nScrollY = y;
        p->SetCompactMode(FALSE);
        p->SetTextAlwaysOnRight(TRUE);
        CSize size = p->GetSize();
        if (size.cx == 0 && size.cy == 0) {
            p->SetRect(CRect());
            continue;
        }
        if (!rect.IsRectEmpty()) {
            size.cx = rect.Width();
            if (metrics.bImageColumn)
                p->SetTextOffset(metrics.nMenuImageWidth);
        }
        const int l = rect.left + geo.xMargin;
        const int t = rect.top + geo.yMargin + y;
        p->SetRect(CRect(l, t, l + size.cx, t + size.cy));
        nWidest = std::max(nWidest, static_cast<int>(size.cx));
        y += size.cy;
    }
    if (nScrollY > 0) {
        for (IVizoRibbonPanelItem* p : items) {
            CRect r = p->GetRect();
            if (r.IsRectEmpty())
                continue;
            r.OffsetRect(0, -nScrollY);
            p->SetRect(r);
            // Tested after the shift, so it tells whether the current scroll position still leaves
            // an item past the bottom.
            if (!rect.IsRectEmpty() && r.bottom > rect.bottom)
                geo.moreBelow = TRUE;
        }
    } else if (!rect.IsRectEmpty()) {
        for (IVizoRibbonPanelItem* p : items)
            if (!p->GetRect().IsRectEmpty() && p->GetRect().bottom > rect.bottom)
                geo.moreBelow = TRUE;
    }
    // A widest item of 120 with an image width of 16 and a margin of 2 gives 120 + 16 + 4 = 140.
    if (metrics.bImageColumn)
        nWidest += metrics.nMenuImageWidth + 2 * metrics.nMenuImageMargin;
    geo.fullWidth = nWidest;

    if (rect.IsRectEmpty()) {
        for (IVizoRibbonPanelItem* p : items) {
            CRect r = p->GetRect();
            if (r.IsRectEmpty())
                continue;
            r.right = r.left + nWidest;
            if (p->IsSeparator() && metrics.nImageWidth > 0)
                r.left = r.left + geo.xMargin + metrics.nImageWidth;
            p->SetRect(r);
        }
        // A loop of its own, so that items are told only when all rectangles are set.
        for (IVizoRibbonPanelItem* p : items)
            p->OnAfterChangeRect();
    }
    geo.rect = rect;
    geo.rect.bottom = rect.top + 2 * geo.yMargin + y;
    geo.rect.right = rect.left + 2 * geo.xMargin + geo.fullWidth;
}

void CVizoRibbonPanelLayout::CenterColumnVertically(const VizoRibbonPanelGeometry& geo, const Items& items, int nFirst,
                                                    int nLast, int nCaptionHeight)
{
    if (nFirst < 0 || nLast < 0 || nFirst > nLast || nLast >= static_cast<int>(items.size()))
        return;
    const int nFree = geo.rect.bottom - geo.yMargin - nCaptionHeight - items[static_cast<size_t>(nLast)]->GetRect().bottom;
    const BOOL bTwo = nLast - nFirst == 1;
    // Two items split the free height in thirds: with 30 free the first moves by 10 and the second
    // by 20. Otherwise the column moves down by half as one block.
    int dy = bTwo ? nFree / 3 : nFree / 2;
    // A full-height item ends yMargin below the limit used here, so nFree is -yMargin; without the
    // clamp it could move up.
    if (dy < 0)
        dy = 0;
    for (int i = nFirst; i <= nLast; ++i) {
        IVizoRibbonPanelItem* p = items[static_cast<size_t>(i)];
        CRect r = p->GetRect();
        r.OffsetRect(0, bTwo && i > nFirst ? 2 * dy : dy);
        p->SetRect(r);
    }
}

void CVizoRibbonPanelLayout::JustifyColumn(const Items& items, int nFirst, int nLast)
{
    if (nFirst < 0 || nLast < 0 || nFirst > nLast || nLast >= static_cast<int>(items.size()))
        return;
    // The greatest width must be known before the first item is widened, as the widest may come
    // last. Left edges stay as they are.
    int w = 0;
    for (int i = nFirst; i <= nLast; ++i)
        w = std::max(w, static_cast<int>(items[static_cast<size_t>(i)]->GetRect().Width()));
    for (int i = nFirst; i <= nLast; ++i) {
        IVizoRibbonPanelItem* p = items[static_cast<size_t>(i)];
        CRect r = p->GetRect();
        r.right = r.left + w;
        p->SetRect(r);
        p->SetJustified(TRUE);
    }
}

int CVizoRibbonPanelLayout::GetContentRight(const VizoRibbonPanelGeometry& geo, const Items& items)
{
    int nRight = -1;
    for (IVizoRibbonPanelItem* p : items)
        if (!p->GetRect().IsRectEmpty())
            nRight = std::max(nRight, static_cast<int>(p->GetRect().right));
    if (nRight < 0)
        return 0;
    // Measured from the panel's left edge: a rightmost edge of 104 with margin 4 and the panel at
    // 0 gives 104 - 2 - 1 = 101.
    return std::max(0, nRight - geo.xMargin / 2 - geo.rect.left - 1);
}

int CVizoRibbonPanelLayout::CalcHeight(const VizoRibbonPanelGeometry& geo, int nTextRow, int nTallest)
{
    // Three rows of 22 make 66 and outweigh a tallest item of 60; with a margin of 2 the height is
    // 66 + 4 + 3 = 73.
    const int h = std::max(geo.maxRows * nTextRow, nTallest);
    return h + 2 * geo.yMargin + 3;
}
