/*
 * Checks rectangles and fits them to a work area. Sanitize chains two of the steps: IsSane chooses
 * between the rectangle and the default, then KeepVisible shifts the choice. FitWorkArea stands
 * apart and may also shrink.
 */
#include "VizoFloatRect.h"

#include <algorithm>

BOOL CVizoFloatRect::IsSane(const RECT& rect)
{
    for (LONG n : {rect.left, rect.top, rect.right, rect.bottom})
        if (n < -CoordLimit || n > CoordLimit)
            return FALSE;
    return rect.right > rect.left && rect.bottom > rect.top;
}

CRect CVizoFloatRect::KeepVisible(const CRect& rect, const CRect& rectWork, int nMargin)
{
    // Without a work area there is nothing to measure against, so the rectangle stays.
    if (rectWork.IsRectEmpty())
        return rect;
    // With a work area from 0 to 1920 and a margin of 16, a left edge at 1950 moves to 1904.
    CRect r = rect;
    // A margin wider than the rectangle or the work area is the smaller one.
    const int mx = std::min({nMargin, r.Width(), rectWork.Width()});
    const int my = std::min({nMargin, r.Height(), rectWork.Height()});
    if (r.right < rectWork.left + mx)
        r.OffsetRect(rectWork.left + mx - r.right, 0);
    else if (r.left > rectWork.right - mx)
        r.OffsetRect(rectWork.right - mx - r.left, 0);
    if (r.bottom < rectWork.top + my)
        r.OffsetRect(0, rectWork.top + my - r.bottom);
    else if (r.top > rectWork.bottom - my)
        r.OffsetRect(0, rectWork.bottom - my - r.top);
    return r;
}

CRect CVizoFloatRect::Sanitize(const CRect& rect, const CRect& rectDefault, const CRect& rectWork, int nMargin)
{
    return KeepVisible(IsSane(rect) ? rect : rectDefault, rectWork, nMargin);
}

CRect CVizoFloatRect::FitWorkArea(const CRect& rect, const CRect& rectWork)
{
    if (rectWork.IsRectEmpty())
        return rect;
    const int cx = std::min(rect.Width(), rectWork.Width());
    const int cy = std::min(rect.Height(), rectWork.Height());
    // Since cx is at most the work area's width, the upper bound cannot fall below the lower one,
    // as std::clamp requires.
    const int x = std::clamp(static_cast<int>(rect.left), static_cast<int>(rectWork.left),
                             static_cast<int>(rectWork.right) - cx);
    const int y = std::clamp(static_cast<int>(rect.top), static_cast<int>(rectWork.top),
                             static_cast<int>(rectWork.bottom) - cy);
    return CRect(x, y, x + cx, y + cy);
}
