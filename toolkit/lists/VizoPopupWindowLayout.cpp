/*
 * Works out where a popup, its callout arrow and its caption go, using nothing but the sizes and
 * rectangles passed in. The methods are static and keep no state, so each result feeds the next
 * call: a limited arrow size goes into the content top, that into the final size, and the size
 * into the position, the arrow points and the body rectangle. The same anchor and arrow size have
 * to be passed throughout, or the drawn arrow and the reserved room disagree.
 */
#include "VizoPopupWindowLayout.h"

#include <algorithm>

int CVizoPopupWindowLayout::LimitArrowSize(int nArrow, int cySystemCaption)
{
    // The caption height is applied last and wins when it is below the minimum: arrow 10 with
    // caption 5 gives 5, not 7.
    return std::min(std::max(nArrow, kMinArrowSize), cySystemCaption);
}

int CVizoPopupWindowLayout::GetContentTop(int cyCaption, int nAnchor, int nArrow)
{
    // Only a top arrow pushes the content down. GetFinalSize counts it through nContentTop and
    // adds just the side and bottom arrows itself.
    return cyCaption + (IsTopAnchor(nAnchor) ? nArrow : 0);
}

// The 2 is one frame pixel on each side. Content 300 x 200 with content top 20 and a left arrow of
// 10, in a large work area, gives 300 + 2 + 10 = 312 by 200 + 20 + 2 = 222.
CSize CVizoPopupWindowLayout::GetFinalSize(CSize sizeContent, int nContentTop, const CRect& rectWork, int nAnchor,
                                           int nArrow)
{
    // A work area smaller than the frame leaves the frame alone.
    CSize size(std::max(0, std::min(rectWork.Width() - 2, static_cast<int>(sizeContent.cx))) + 2,
               std::max(0, std::min(rectWork.Height() - nContentTop - 2, static_cast<int>(sizeContent.cy))) +
                   nContentTop + 2);
    if (IsSideAnchor(nAnchor))
        size.cx += nArrow;
    else if (IsBottomAnchor(nAnchor))
        size.cy += nArrow;
    return size;
}

CPoint CVizoPopupWindowLayout::GetPosition(int x, int y, CSize size, const CRect& rectWork, int nAnchor, int nArrow,
                                           int nOffset, const CRect& rectCenterOn)
{
    const int W = size.cx, H = size.cy;
    // Both coordinates must hold the marker; a single -1 is an ordinary coordinate.
    if (x == kCornerPos && y == kCornerPos)
        return CPoint(rectWork.right - W, rectWork.bottom - H);
    CPoint pt;
    if (x == kCenterPos && y == kCenterPos) {
        // A window larger than the owner starts at the owner's top-left instead of moving out past
        // it. An owner at left 100, 400 wide, puts a 300 wide window at 150.
        pt.x = rectCenterOn.left + std::max(0, (rectCenterOn.Width() - W) / 2);
        pt.y = rectCenterOn.top + std::max(0, (rectCenterOn.Height() - H) / 2);
        if (pt.x + W > rectWork.right)
            pt.x = rectWork.right - W;
        if (pt.y + H > rectWork.bottom)
            pt.y = rectWork.bottom - H;
        return pt;
    }
    // The point is the arrow's tip with a callout, else the top-left.
    switch (nAnchor) {
    case LeftMiddle: pt = CPoint(x + nOffset, y - H / 2); break;
    case RightMiddle: pt = CPoint(x - nOffset - W, y - H / 2); break;
    // GetArrowPoints puts this tip nArrow in from the left edge, so subtracting nArrow brings the
    // tip onto x.
    case TopLeft: pt = CPoint(x - nArrow, y + nOffset); break;
    case TopCenter: pt = CPoint(x - W / 2, y + nOffset); break;
    case TopRight: pt = CPoint(x + nArrow - W, y + nOffset); break;
    case BottomLeft: pt = CPoint(x - nArrow, y - nOffset - H); break;
    case BottomCenter: pt = CPoint(x - W / 2, y - nOffset - H); break;
    case BottomRight: pt = CPoint(x + nArrow - W, y - nOffset - H); break;
    default: pt = CPoint(x, y); break;
    }
    // A window shifted here keeps its arrow in the same place inside it, because GetArrowPoints
    // knows only the size.
    if (pt.x < rectWork.left)
        pt.x = rectWork.left;
    else if (pt.x + W > rectWork.right)
        pt.x = rectWork.right - W;
    if (pt.y < rectWork.top)
        pt.y = rectWork.top;
    else if (pt.y + H > rectWork.bottom)
        pt.y = rectWork.bottom - H;
    return pt;
}

BOOL CVizoPopupWindowLayout::GetArrowPoints(int nAnchor, CSize size, int a, POINT pts[3])
{
    const int W = size.cx, H = size.cy;
    auto set = [pts](POINT p0, POINT p1, POINT p2) {
        pts[0] = p0;
        pts[1] = p1;
        pts[2] = p2;
        return TRUE;
    };
    switch (nAnchor) {
    // With size 200 x 100 and a = 10 the points are (10,40), (0,50), (10,60).
    case LeftMiddle: return set({a, H / 2 - a}, {0, H / 2}, {a, H / 2 + a});
    case RightMiddle: return set({W - a, H / 2 - a}, {W, H / 2}, {W - a, H / 2 + a});
    case TopCenter: return set({W / 2 - a, a}, {W / 2, 0}, {W / 2 + a, a});
    case BottomCenter: return set({W / 2 - a, H - a}, {W / 2, H}, {W / 2 + a, H - a});
    // Corner arrows are half as wide, with a vertical edge under the tip: for a = 10 they are
    // (10,10), (10,0), (20,10).
    case TopLeft: return set({a, a}, {a, 0}, {2 * a, a});
    case TopRight: return set({W - a, a}, {W - a, 0}, {W - 2 * a, a});
    case BottomLeft: return set({a, H - a}, {a, H}, {2 * a, H - a});
    case BottomRight: return set({W - a, H - a}, {W - a, H}, {W - 2 * a, H - a});
    default: return FALSE;
    }
}

CRect CVizoPopupWindowLayout::GetBodyRect(int nAnchor, CSize size, int nArrow)
{
    CRect rect(0, 0, size.cx, size.cy);
    if (nAnchor == LeftMiddle)
        rect.left += nArrow;
    else if (nAnchor == RightMiddle)
        rect.right -= nArrow;
    else if (IsTopAnchor(nAnchor))
        rect.top += nArrow;
    else if (IsBottomAnchor(nAnchor))
        rect.bottom -= nArrow;
    return rect;
}

CRect CVizoPopupWindowLayout::GetCaptionRect(const CRect& rectClient, int nAnchor, int nArrow, int cyCaption)
{
    CRect rect = rectClient;
    rect.DeflateRect(1, 1);
    if (nAnchor == LeftMiddle)
        rect.left += nArrow;
    if (IsTopAnchor(nAnchor))
        rect.top += nArrow;
    // Taken from the top after any arrow shift, so the height stays cyCaption.
    rect.bottom = rect.top + cyCaption;
    return rect;
}

CVizoPopupWindowLayout::Buttons CVizoPopupWindowLayout::GetButtons(BOOL bHasClose, BOOL bHasPin, int nAutoCloseTime,
                                                                   BOOL bHasMenu)
{
    Buttons b;
    b.bClose = bHasClose != FALSE;
    // Pinning only matters to an alert that would close by itself.
    b.bPin = bHasPin != FALSE && nAutoCloseTime > 0;
    b.bOptions = bHasMenu != FALSE;
    return b;
}

int CVizoPopupWindowLayout::GetContentWidth(int cxContent, const Buttons& buttons, int cxButton, int nMarginHorz,
                                            bool bInCaption)
{
    const int cxButtons = buttons.Count() * cxButton;
    if (cxButtons == 0)
        return cxContent;
    // Inside the caption the content only has a minimum width. Two buttons of 20 with margin 5
    // need 5 + 3 * 40 = 125, so 100 grows to 125 and 200 stays; outside the caption 200 becomes
    // 245.
    if (bInCaption)
        return std::max(cxContent, nMarginHorz + 3 * cxButtons);
    return cxContent + cxButtons + nMarginHorz;
}
