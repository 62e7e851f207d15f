/*
 * Places a tasks pane's groups, captions and tasks in one walk from top to bottom, and keeps the
 * scroll position in whole rows. Reposition carries a running y through the groups, writes
 * rectangles into the group and task records and answers the height. Text sizes come through
 * caches kept in those same records, so the measuring interface is asked again only when a name,
 * the font generation or the wrap width differs. CVizoTasksScroll turns the area and content
 * heights into rows; Update must run first, because the other methods clamp against the numbers it
 * stores.
 */
#include "VizoTasksLayout.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Anything without a command follows the labels' option, a separator with command 0 included.
bool IsWrapped(const VIZO_TASKS_LAYOUT_PARAMS& p, const CVizoTasksPaneTask& task)
{
    return task.m_uiCommandID != 0 ? p.bWrapTasks != FALSE : p.bWrapLabels != FALSE;
}

// The key leaves out the wrap width, so a resized pane can break a text anew without measuring its
// single line again.
CSize LineExtent(const VIZO_TASKS_LAYOUT_PARAMS& p, CVizoTasksPaneTask& task, IVizoTasksMeasure& measure)
{
    if (task.m_nLineFontGen != p.nFontGeneration || task.m_strLine != task.m_strName) {
        task.m_sizeLine = measure.TaskTextExtent(task.m_strName);
        task.m_strLine = task.m_strName;
        task.m_nLineFontGen = p.nFontGeneration;
    }
    return task.m_sizeLine;
}

// The cached extent, measured again only when the name, the fonts or the
// width changed; a text that fits the width on one line is not broken.
CSize TaskExtent(const VIZO_TASKS_LAYOUT_PARAMS& p, CVizoTasksPaneTask& task, int nWrapWidth, IVizoTasksMeasure& measure)
{
    if (task.m_nMeasuredFontGen != p.nFontGeneration || task.m_nMeasuredWidth != nWrapWidth ||
        task.m_strMeasured != task.m_strName) {
        const CSize line = LineExtent(p, task, measure);
        // A negative width asks for one line. Otherwise cx is the wrap width itself, and a name
        // holding a line break is measured wrapped even when it is narrow enough.
        if (nWrapWidth < 0)
            task.m_sizeMeasured = line;
        else if (line.cx <= nWrapWidth && task.m_strName.FindOneOf(L"\r\n") < 0)
            task.m_sizeMeasured = CSize(nWrapWidth, line.cy);
        else
            task.m_sizeMeasured = CSize(nWrapWidth, measure.TaskTextWrappedHeight(task.m_strName, nWrapWidth));
        task.m_strMeasured = task.m_strName;
        task.m_nMeasuredFontGen = p.nFontGeneration;
        task.m_nMeasuredWidth = nWrapWidth;
    }
    return task.m_sizeMeasured;
}

// The height is asked for without a width, so name and font generation are the whole key.
int CaptionTextHeight(const VIZO_TASKS_LAYOUT_PARAMS& p, CVizoTasksPaneGroup& group, IVizoTasksMeasure& measure)
{
    if (group.m_nMeasuredFontGen != p.nFontGeneration || group.m_strMeasured != group.m_strName) {
        group.m_nMeasuredHeight = measure.CaptionTextHeight(group.m_strName);
        group.m_strMeasured = group.m_strName;
        group.m_nMeasuredFontGen = p.nFontGeneration;
    }
    return group.m_nMeasuredHeight;
}

} // namespace

// Calculating only leaves the rectangles alone but still fills the text caches. The rectangles
// have the scroll position applied, so a new position needs another call.
VIZO_TASKS_LAYOUT_RESULT CVizoTasksLayout::Reposition(const VIZO_TASKS_LAYOUT_PARAMS& p,
                                                      const std::vector<CVizoTasksPaneGroup*>& pageGroups,
                                                      int nVisibleGroups, BOOL bCalcOnly, IVizoTasksMeasure& measure)
{
    VIZO_TASKS_LAYOUT_RESULT res;
    const CRect& area = p.rectArea;
    if (pageGroups.empty() || area.Height() <= 0 || area.Width() <= 0)
        return res;
    const int* m = p.anMetrics;
    CRect R(area);
    R.DeflateRect(m[kTasksHorzMargin], m[kTasksVertMargin]);
    // Position 3 with 16-pixel rows starts 48 pixels above R.top. The final height adds the same
    // amount back and so does not depend on the position.
    int y = R.top - p.nScrollPos * p.nRowHeight;
    const bool bNoCaptions = p.bHideSingleCaption && nVisibleGroups <= 1;
    const int nHostIndent = p.bUseMetrics ? m[kTasksTaskIndent] : p.sizePaddings.cx;
    const int nHostSpace = p.bUseMetrics ? m[kTasksRowSpace] : p.sizePaddings.cy;

    for (CVizoTasksPaneGroup* pGroup : pageGroups) {
        CVizoTasksPaneGroup& g = *pGroup;
        // 1. Caption height.
        int nCaption = 0;
        if (!g.m_strName.IsEmpty() && g.m_bVisible && !bNoCaptions) {
            int v = m[kTasksCaptionTextOffset];
            int nMin = m[kTasksCaptionHeight];
            // A toolbox keeps a text offset of at least 5, and its own minimum replaces the metric
            // unless the pane set one. Minimum 18, text height 15 and offset 5 give a caption of
            // 20.
            if (p.bToolBox) {
                v = std::max(v, 5);
                if (!p.bMetricCaptionHeightSet)
                    nMin = p.nToolBoxCaptionMin;
            }
            nCaption = std::max(nMin, CaptionTextHeight(p, g, measure) + v);
        }
        // 2. An icon taller than the caption hangs above it.
        if (g.m_hIcon != nullptr && g.m_sizeIcon.cx < R.Width() - nCaption && nCaption != 0 &&
            nCaption < g.m_sizeIcon.cy)
            y += g.m_sizeIcon.cy - nCaption;
        // 3. The caption.
        if (!bCalcOnly)
            g.m_rect = nCaption != 0 ? CRect(R.left, y, R.right, y + nCaption) : CRect();
        y += nCaption;

        // 4. Tasks laid out?
        const bool bAnimated = !bCalcOnly && pGroup == p.pAnimated && p.nAnimatedHeight >= 1;
        // The animated group is laid out even while flagged collapsed, so that its tasks have
        // rectangles to cut. A pane that cannot collapse lays out every group.
        const bool bLaidOut = !p.bCollapsible || (!g.m_bIsCollapsed && g.m_bVisible) || g.m_strName.IsEmpty() || bAnimated;
        if (bLaidOut) {
            const int top = y;
            bool bFirstRow = true;
            for (auto& upTask : g.m_lstTasks) {
                CVizoTasksPaneTask& t = *upTask;
                if (t.m_hwndTask == nullptr) {
                    // 5. A link, a label or a separator.
                    if (!t.m_bVisible) {
                        if (!bCalcOnly)
                            t.m_rect.SetRectEmpty();
                    } else {
                        // bFirstRow is set again after a visible hosted window, so a link below a
                        // window gets this gap too.
                        if (bFirstRow)
                            y += m[kTasksTaskExtra] + m[kTasksRowSpace];
                        int h = 0;
                        const int nLeft = R.left + m[kTasksTaskIndent];
                        const int nRight = R.right - m[kTasksTaskIndent];
                        if (!IsWrapped(p, t)) {
                            const CSize ext = t.m_bIsSeparator ? CSize(0, 0) : TaskExtent(p, t, -1, measure);
                            h = std::max({static_cast<int>(p.sizeImage.cy), static_cast<int>(ext.cy), m[kTasksMinTaskHeight]});
                            if (t.m_bIsSeparator)
                                h = std::max(h, 10);
                            if (!bCalcOnly) {
                                t.m_rect = CRect(nLeft, y, nLeft + p.sizeImage.cx + ext.cx + m[kTasksImageGap], y + h);
                                // The row reaches the right indent whatever the text's width, and
                                // does not invert in a narrow pane.
                                t.m_rect.right = std::max(t.m_rect.left, nRight);
                            }
                        } else {
                            const int nTextLeft = nLeft + p.sizeImage.cx + m[kTasksImageGap];
                            // Clamped because TaskExtent reads a negative width as a request for
                            // one line.
                            const int nWidth = std::max(0, nRight - nTextLeft);
                            const int nText = t.m_bIsSeparator ? 0 : TaskExtent(p, t, nWidth, measure).cy;
                            h = std::max({nText, static_cast<int>(p.sizeImage.cy), m[kTasksMinTaskHeight]});
                            if (t.m_bIsSeparator)
                                h = std::max(h, 10);
                            if (!bCalcOnly)
                                t.m_rect = CRect(nLeft, y, std::max(nLeft, nRight), y + h);
                        }
                        y += h + m[kTasksRowSpace];
                        bFirstRow = false;
                    }
                } else {
                    // 6. A hosted window.
                    if (bFirstRow && t.m_bVisible)
                        y += nHostSpace;
                    if (!bCalcOnly) {
                        CRect r(R.left, y, R.right, y + (t.m_bVisible ? t.m_nWindowHeight : 0));
                        int nCut = 0;
                        // The window is held inside the area, one pixel below its top. With
                        // area.top 0 and r.top -20 the rectangle starts at 1 and nCut is 21.
                        if (p.bScrollAreasInPane) {
                            if (r.top < area.top + 1) {
                                nCut = area.top + 1 - r.top;
                                r.top = area.top + 1;
                            }
                            r.bottom = std::min(r.bottom, static_cast<LONG>(area.bottom));
                            if (r.bottom < r.top)
                                r.bottom = r.top;
                        }
                        r.DeflateRect(nHostIndent, 0);
                        if (t.m_nWindowWidth > 0 && t.m_nWindowAlign >= 1 && t.m_nWindowAlign <= 3) {
                            // The width is capped by the room between the indents; centring 60
                            // pixels in 100 moves the left edge by 20.
                            const int w = std::min(r.Width(), t.m_nWindowWidth);
                            if (t.m_nWindowAlign == 1)
                                r.right = r.left + w;
                            else if (t.m_nWindowAlign == 2)
                                r.left = r.right - w;
                            else {
                                r.left += (r.Width() - w) / 2;
                                r.right = r.left + w;
                            }
                        }
                        t.m_rect = r;
                        // Each hosted window gets an entry, with 0 when its top is not cut or
                        // nothing of it is left to show.
                        if (p.bScrollAreasInPane)
                            res.clipped.emplace_back(&t, r.IsRectEmpty() ? 0 : nCut);
                    }
                    if (t.m_bVisible) {
                        // Advances by the full height, not the clipped one, so scrolling does not
                        // change the content's height.
                        y += t.m_nWindowHeight + nHostSpace;
                        bFirstRow = true;
                    }
                }
                // 7. The extra space, and the animation's cut.
                y += m[kTasksTaskExtra];
                if (bAnimated) {
                    // With top 100 and an animated height of 30 the limit is 130. A task that
                    // would take y to 142 has its bottom cut to 129, adds 12 to nAnimClipped and
                    // leaves y at 130; a task starting there ends up with no height.
                    const int nLimit = top + std::max(0, p.nAnimatedHeight);
                    if (y > nLimit) {
                        const int nBottom = std::max(static_cast<int>(t.m_rect.top), nLimit - 1);
                        if (t.m_rect.bottom > nBottom)
                            t.m_rect.bottom = nBottom;
                        res.nAnimClipped += y - nLimit;
                        y = nLimit;
                    }
                }
            }
            // 8. The tasks rectangle; a measured group ends the walk.
            if (!bCalcOnly)
                g.m_rectGroup = CRect(R.left, top, R.right, y);
            // The answer is the height of the tasks alone, without the caption; later groups and
            // the bottom shift are skipped.
            if (pGroup == p.pMeasured) {
                res.nHeight = y - top;
                return res;
            }
        } else {
            // 9. Nothing shown: the rectangles collapse onto the line.
            if (!bCalcOnly) {
                g.m_rectGroup = CRect(R.left, y - 1, R.right, y - 1);
                for (auto& upTask : g.m_lstTasks) {
                    CVizoTasksPaneTask& t = *upTask;
                    // A toolbox keeps rectangles for the hosted windows of a closed group, but y
                    // does not advance, so they take no room.
                    if (t.m_hwndTask == nullptr || !p.bToolBox) {
                        t.m_rect.SetRectEmpty();
                        continue;
                    }
                    CRect r(R.left, y, R.right, y + t.m_nWindowHeight);
                    if (p.bScrollAreasInPane) {
                        r.top = std::max(r.top, static_cast<LONG>(area.top + 1));
                        // The outer max keeps the rectangle from inverting when it starts below
                        // the area's end.
                        r.bottom = std::max(r.top, std::min(r.bottom, static_cast<LONG>(area.bottom)));
                    }
                    r.DeflateRect(nHostIndent, 0);
                    t.m_rect = r;
                }
            }
        }
        // 10.
        y += m[kTasksGroupSpace];
    }

    // The last group, marked bottom, sits at the bottom while nothing scrolls.
    if (!bCalcOnly && p.nLastRow == 0) {
        CVizoTasksPaneGroup& g = *pageGroups.back();
        bool bAnyVisible = false;
        for (auto& t : g.m_lstTasks)
            bAnyVisible = bAnyVisible || t->m_bVisible;
        // The free room above the bottom margin: R.bottom 400 and a group ending at 340 give 60.
        // Caption, visible tasks and tasks area must all move by the same amount to stay together.
        const int dy = R.bottom - g.m_rectGroup.bottom;
        if (g.m_bBottom && !g.m_lstTasks.empty() && bAnyVisible && dy > 0) {
            for (auto& t : g.m_lstTasks)
                if (t->m_bVisible)
                    t->m_rect.OffsetRect(0, dy);
            if (!g.m_rect.IsRectEmpty())
                g.m_rect.OffsetRect(0, dy);
            g.m_rectGroup.OffsetRect(0, dy);
        }
    }
    // Takes off the space added after the last group and undoes the scroll shift. Since y began at
    // R.top, the value counts from the client origin and includes area.top.
    res.nHeight = y + p.nScrollPos * p.nRowHeight - m[kTasksGroupSpace] + m[kTasksVertMargin];
    return res;
}

// 96 pixels in 16-pixel rows take 0.3 seconds, and from ten rows on the cap holds. A row height of
// 0 counts as one row, which avoids the division.
double CVizoTasksLayout::CollapseDuration(int nFullHeight, int nRowHeight)
{
    const double dblRatio = nRowHeight == 0 ? 1.0 : static_cast<double>(nFullHeight) / nRowHeight;
    return std::min(0.5, 0.05 * dblRatio);
}

// The sign is dropped, so the direction is up to the caller. 120 gives 1, 121 gives 2, and 0 still
// gives 1.
int CVizoTasksLayout::WheelLines(int nDelta)
{
    const int n = std::abs(nDelta);
    return std::max(1, (n + 119) / 120);
}

void CVizoTasksScroll::Update(int nArea, int nContent)
{
    if (m_nRowHeight == 0) {
        m_nScrollPos = m_nLastRow = m_nVisibleRows = 0;
        return;
    }
    // One less than the rows that fit, matched by the + 1 in MaxPos(). Rows of 16, an area of 160
    // and a content of 320 give 9 visible rows, last row 19 and a greatest position of 11.
    m_nVisibleRows = nArea / m_nRowHeight - 1;
    if (nContent != 0 && nArea < nContent)
        m_nLastRow = nContent / m_nRowHeight - 1;
    else
        m_nVisibleRows = m_nLastRow = m_nScrollPos = 0;
    // Content that shrank can leave the old position past the new end.
    m_nScrollPos = std::clamp(m_nScrollPos, 0, std::max(0, MaxPos()));
}

bool CVizoTasksScroll::SetPos(int nPos)
{
    // std::clamp needs an upper bound that is not below the lower one, hence the max with 0.
    nPos = std::clamp(nPos, 0, std::max(0, MaxPos()));
    if (nPos == m_nScrollPos)
        return false;
    m_nScrollPos = nPos;
    return true;
}

// The codes are the SB_ values of a Windows scroll bar. Targets may overshoot here, since SetPos
// clamps them; the last row of code 7 relies on that. Other codes, such as the end of scrolling,
// change nothing.
bool CVizoTasksScroll::OnScrollCode(UINT nCode, int nThumb)
{
    int nPos = m_nScrollPos;
    switch (nCode) {
    case 0: --nPos; break;
    case 1: ++nPos; break;
    case 2: nPos -= m_nVisibleRows; break;
    case 3: nPos += m_nVisibleRows; break;
    case 4:
    case 5: nPos = nThumb; break;
    case 6: nPos = 0; break;
    case 7: nPos = m_nLastRow; break;
    default: return false;
    }
    return SetPos(nPos);
}

// Only computes a position; the caller has to set it. The item's coordinates are those at the
// current position, and an item reaching past both edges leaves it as it is.
int CVizoTasksScroll::PosToShow(int nTop, int nBottom, int T, int B) const
{
    const int h = m_nRowHeight;
    if (h <= 0)
        return m_nScrollPos;
    // Integer division truncates toward zero, which already rounds a negative quotient up; only a
    // positive one needs b - 1 added.
    auto ceilDiv = [](int a, int b) { return a <= 0 ? a / b : (a + b - 1) / b; };
    int nPos = m_nScrollPos;
    if (nBottom > B && nTop > T) {
        // In an area 0 to 100 with rows of 16, an item at 110 to 130 lacks 30 pixels and moves 2
        // rows. One too tall stops near the top instead: 50 to 200 wants 7 rows but gets 3,
        // leaving its top at 2.
        int n = ceilDiv(nBottom - B, h);
        if (nTop - n * h < T)
            n = ceilDiv(nTop - (nTop % h) - T, h);
        nPos += n;
    } else if (nTop < T && nBottom < B) {
        // The same upwards: an item at -20 to 80 wants 2 rows, which would push its bottom to 112.
        // The remainder of -20 is -4, so it moves 1 row and its top ends at -4.
        int n = ceilDiv(T - nTop, h);
        if (nBottom + n * h > B)
            n = ceilDiv(T - nTop + (nTop % h), h);
        nPos -= std::max(0, n);
    }
    return std::clamp(nPos, 0, std::max(0, MaxPos()));
}
