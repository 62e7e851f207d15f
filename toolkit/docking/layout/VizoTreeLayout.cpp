/*
 * Works out rectangles and shares for a tree of docked panes, where a node is split into a first
 * part, a slider and a second part. CalcBase turns measured extents and stored shares into a
 * starting split; Distribute carries it over to a new extent, and RecalcShare reduces it to a
 * percentage. PlaceParts cuts a node's rectangle at a given first extent. The remaining
 * calculations make room for a new part beside a target, or limit and track the drag of a slider.
 * Results travel through return values and reference parameters, with no state kept between calls.
 */
#include "VizoTreeLayout.h"

#include <algorithm>

namespace {

// A stored share as the layout reads it: none is half, and in layout a
// part that claims all or nothing gets half too.
int TreeLayoutShare(int nStored, BOOL bSane)
{
    if (nStored < 0)
        return 50;
    if (bSane && (nStored == 100 || nStored == 0))
        return 50;
    return nStored;
}

} // namespace

CVizoTreeLayout::BASE CVizoTreeLayout::CalcBase(const SPLIT& split, BOOL bSaneShares)
{
    BASE base;
    const int e = split.nExtent;
    base.nFirst = split.nFirst;
    // When the parts do not fit or one is empty, a part that fills the whole node is cut by the
    // stored share. Extent 200, first part 200 and second share 25 give nFirst 200 - 50 = 150 and
    // nForced 75. If both parts fill the node, the second one's share decides; if neither does,
    // nFirst stays as measured.
    if (split.nFirst + split.nSecond > e || split.bFirstEmpty || split.bSecondEmpty) {
        if (split.bStacked)
            base.nForced = 50;
        if (split.nFirst == e) {
            const int p2 = TreeLayoutShare(split.nSecondShare, bSaneShares);
            base.nFirst = e - e * p2 / 100;
            base.nForced = 100 - p2;
        } else if (split.nSecond == e) {
            const int p1 = TreeLayoutShare(split.nFirstShare, bSaneShares);
            base.nFirst = e * p1 / 100;
            base.nForced = p1;
        }
    }
    // An empty node has no share to measure: half each.
    base.dShare = e == 0 ? 50.0 : static_cast<double>(base.nFirst) / e * 100.0;
    // With exactly 0 or 100, Distribute would hand a whole change of extent to one part, so these
    // count as half.
    if (base.dShare == 100.0 || base.dShare == 0.0)
        base.dShare = 50.0;
    return base;
}

// Growth is split in inverse proportion and shrinkage in proportion, so the smaller part gains
// more and loses less. Extent 200 with a first part of 150 is share 75: growing by 100 gives 150 +
// 25 = 175, shrinking by 100 gives 150 - 75 = 75. After a change of extent, the share returned is
// still the one from before it, with its fraction cut off.
CVizoTreeLayout::RESULT CVizoTreeLayout::Distribute(const SPLIT& split, int nNewExtent)
{
    const BASE base = CalcBase(split, TRUE);
    double p = base.dShare;
    const int delta = nNewExtent - split.nExtent;
    RESULT result;
    if (delta > 0)
        result.nFirst = base.nFirst + static_cast<int>((100.0 - p) * delta / 100.0);
    else if (delta < 0)
        result.nFirst = base.nFirst + static_cast<int>(p * delta / 100.0);
    else {
        result.nFirst = base.nFirst;
        if (base.nForced != -1)
            p = base.nForced;
    }
    result.nFirstShare = static_cast<int>(p);
    return result;
}

int CVizoTreeLayout::RecalcShare(const SPLIT& split)
{
    // FALSE lets a stored 0 or 100 through. A first part that fills the node beside a stored
    // second share of 0 therefore yields 100, where Distribute would work with 50.
    const BASE base = CalcBase(split, FALSE);
    return base.nForced != -1 ? base.nForced : static_cast<int>(base.dShare);
}

// nFirst and the thickness are not cut to the node, so the slider can stick out while the second
// part becomes empty. Height 10, nFirst 8 and thickness 4 put the slider at 8 to 12 and the second
// part at 10 to 10.
void CVizoTreeLayout::PlaceParts(const CRect& rect, BOOL bStacked, int nFirst, int nSliderThickness,
                                 CRect& rectFirst, CRect& rectSlider, CRect& rectSecond)
{
    rectFirst = rectSlider = rectSecond = rect;
    if (bStacked) {
        rectFirst.bottom = rect.top + nFirst;
        rectSlider.top = rectFirst.bottom;
        rectSlider.bottom = rectSlider.top + nSliderThickness;
        // A part never turns inside out, however small the node.
        rectSecond.top = std::min<LONG>(rectSlider.bottom, rect.bottom);
    } else {
        rectFirst.right = rect.left + nFirst;
        rectSlider.left = rectFirst.right;
        rectSlider.right = rectSlider.left + nSliderThickness;
        rectSecond.left = std::min<LONG>(rectSlider.right, rect.right);
    }
}

BOOL CVizoTreeLayout::CalcBesideRects(CRect& rectTarget, CRect& rectNew, CRect& rectSlider, DWORD& dwSliderStyle,
                                      DWORD dwAlignment, CSize sizeNewMin, BOOL bRTL, BOOL& bNewFirst)
{
    if (bRTL) {
        if (dwAlignment == 0x1000)
            dwAlignment = 0x4000;
        else if (dwAlignment == 0x4000)
            dwAlignment = 0x1000;
    }
    // Combined bits fail too. No output has been written yet, so on FALSE the caller's rectangles,
    // slider style and bNewFirst are unchanged.
    if (dwAlignment != 0x1000 && dwAlignment != 0x2000 && dwAlignment != 0x4000 && dwAlignment != 0x8000)
        return FALSE;
    if (rectNew.Width() < sizeNewMin.cx)
        rectNew.right = rectNew.left + sizeNewMin.cx;
    if (rectNew.Height() < sizeNewMin.cy)
        rectNew.bottom = rectNew.top + sizeNewMin.cy;
    const CRect t = rectTarget;
    rectSlider = t;
    int d = 0, e = 0;
    if (dwAlignment & 0xA000) {
        rectNew.left = t.left;
        rectNew.right = t.right;
        dwSliderStyle = kSliderHorizontal;
        d = t.Height();
        e = rectNew.Height();
    } else {
        rectNew.top = t.top;
        rectNew.bottom = t.bottom;
        dwSliderStyle = kSliderVertical;
        d = t.Width();
        e = rectNew.Width();
    }
    // The new part gets at most half of the target, even if that is below sizeNewMin: a target of
    // 300 and a new part of 200 give 150. The gap then comes out of the target's remaining half.
    const int f = std::min(d / 2, e);
    const int g = kInsertGap;
    switch (dwAlignment) {
    case 0x2000:
        rectNew.top = t.top, rectNew.bottom = t.top + f;
        rectSlider.top = t.top + f, rectSlider.bottom = t.top + f + g;
        rectTarget.top = t.top + f + g;
        bNewFirst = TRUE;
        break;
    case 0x8000:
        rectNew.top = t.bottom - f, rectNew.bottom = t.bottom;
        rectSlider.top = t.bottom - f - g, rectSlider.bottom = t.bottom - f;
        rectTarget.bottom = t.bottom - f - g;
        bNewFirst = FALSE;
        break;
    case 0x1000:
        rectNew.left = t.left, rectNew.right = t.left + f;
        rectSlider.left = t.left + f, rectSlider.right = t.left + f + g;
        rectTarget.left = t.left + f + g;
        bNewFirst = TRUE;
        break;
    default: // right
        rectNew.left = t.right - f, rectNew.right = t.right;
        rectSlider.left = t.right - f - g, rectSlider.right = t.right - f;
        rectTarget.right = t.right - f - g;
        bNewFirst = FALSE;
        break;
    }
    return TRUE;
}

void CVizoTreeLayout::CalcInsertRects(CRect& rectTarget, CRect& rectGroup, CRect& rectSlider,
                                      DWORD& dwSliderStyle, DWORD dwAlignment, CSize /*sizeTargetMin*/,
                                      CSize sizeGroupMin)
{
    // The alignment is taken as given, without the right-to-left swap of CalcBesideRects.
    if (dwAlignment != 0x1000 && dwAlignment != 0x2000 && dwAlignment != 0x4000 && dwAlignment != 0x8000)
        return;
    if (rectGroup.Width() < sizeGroupMin.cx)
        rectGroup.right = rectGroup.left + sizeGroupMin.cx;
    if (rectGroup.Height() < sizeGroupMin.cy)
        rectGroup.bottom = rectGroup.top + sizeGroupMin.cy;
    const CRect t = rectTarget;
    rectSlider = t;
    int f = 0;
    if (dwAlignment & 0xA000) {
        rectGroup.left = t.left;
        rectGroup.right = t.right;
        dwSliderStyle = kSliderHorizontal;
        f = std::min<int>(t.Height() / 2, rectGroup.Height());
    } else {
        rectGroup.top = t.top;
        rectGroup.bottom = t.bottom;
        dwSliderStyle = kSliderVertical;
        f = std::min<int>(t.Width() / 2, rectGroup.Width());
    }
    const int g = kInsertGap;
    switch (dwAlignment) {
    case 0x4000:
        // The slider fills the space between group and target and copies its edges from them, so
        // both have to be set first.
        rectGroup.left = t.right - f, rectGroup.right = t.right;
        rectTarget.right = t.right - f - g;
        rectSlider.left = rectTarget.right, rectSlider.right = rectGroup.left;
        break;
    case 0x1000:
        rectGroup.left = t.left, rectGroup.right = t.left + f;
        rectTarget.left = t.left + f + g;
        rectSlider.left = rectGroup.right, rectSlider.right = rectTarget.left;
        break;
    case 0x2000:
        rectGroup.top = t.top, rectGroup.bottom = t.top + f;
        rectTarget.top = t.top + f + g;
        rectSlider.top = rectGroup.bottom, rectSlider.bottom = rectTarget.top;
        break;
    default: // bottom
        rectGroup.top = t.bottom - f, rectGroup.bottom = t.bottom;
        rectTarget.bottom = t.bottom - f - g;
        rectSlider.top = rectTarget.bottom, rectSlider.bottom = rectGroup.top;
        break;
    }
}

// Cuts a requested edge movement to what the minimum size allows, each axis on its own. A positive
// value shrinks the node on the first side, a negative one on the second. Width 100, minimum 40
// and a request of 80 on the first side would leave 20, so the answer is 60; on the second side,
// -80 becomes -60.
CSize CVizoTreeLayout::CalcAvailableStretch(const CRect& rect, CSize sizeMin, int cx, int cy, BOOL bSecondSide)
{
    CRect r = rect;
    if (bSecondSide) {
        r.right += cx;
        r.bottom += cy;
    } else {
        r.left += cx;
        r.top += cy;
    }
    CSize result(cx, cy);
    // The edge moving in grows the node at the first side when the value
    // is negative, so the width is what tells.
    if (r.Width() < sizeMin.cx) {
        const int room = std::max<int>(0, rect.Width() - sizeMin.cx);
        result.cx = cx < 0 ? -room : room;
    }
    if (r.Height() < sizeMin.cy) {
        const int room = std::max<int>(0, rect.Height() - sizeMin.cy);
        result.cy = cy < 0 ? -room : room;
    }
    return result;
}

void CVizoTreeLayout::CalcInnerSliderLimits(const CRect& rectNode, CSize sizeFirstMin, CSize sizeSecondMin,
                                            const CRect& rectSlider, BOOL bHorizontal, int& nMin, int& nMax)
{
    if (bHorizontal) {
        // Both limits are offsets from the slider's present place, not positions. Node 0 to 200,
        // minimums 30 and 40, slider 100 to 104: nMin is 0 + 1 + 30 - 100 = -69 and nMax is 200 -
        // 40 - 104 - 1 = 55. When the minimums do not fit together, nMin can exceed nMax.
        nMin = rectNode.top + 1 + sizeFirstMin.cy - rectSlider.top;
        nMax = rectNode.bottom - sizeSecondMin.cy - rectSlider.bottom - 1;
    } else {
        nMin = rectNode.left + sizeFirstMin.cx - rectSlider.left;
        nMax = rectNode.right - sizeSecondMin.cx - rectSlider.right - 1;
    }
}

void CVizoTreeLayout::CalcDefaultSliderLimits(const CRect& rectRoot, CSize sizeRootMin, const CRect& rectInner,
                                              const CRect& rectSlider, DWORD dwAlignment, int& nMin, int& nMax)
{
    CRect r = rectRoot;
    // Each case reads one deflated edge, the one on the docked side, which preserves the root's
    // minimum; the other limit comes from rectInner. Left aligned, with root left 0, minimum 50,
    // slider 200 to 204 and inner right 600, the range is -149 to 395.
    r.DeflateRect(sizeRootMin.cx, sizeRootMin.cy);
    const CRect& d = rectInner;
    const CRect& s = rectSlider;
    nMin = nMax = 0;
    switch (dwAlignment & 0xF000) {
    case 0x1000:
        nMin = r.left - s.left + 1, nMax = d.right - s.right - 1;
        break;
    case 0x2000:
        nMin = r.top - s.top + 1, nMax = d.bottom - s.bottom - 1;
        break;
    case 0x4000:
        nMin = d.left - s.left + 1, nMax = r.right - s.right - 1;
        break;
    case 0x8000:
        nMin = d.top - s.top + 1, nMax = r.bottom - s.bottom - 1;
        break;
    default:
        break;
    }
}

CRect CVizoTreeLayout::TrackRect(const CRect& rectDrag, const CRect& rectBounds, CPoint ptCursor, BOOL bVertical,
                                 int nThickness, int nMargin)
{
    CRect b = rectBounds;
    b.DeflateRect(std::max(0, nMargin), std::max(0, nMargin));
    CRect r = rectDrag;
    if (bVertical) {
        // Centred on the cursor with the half rounded down: x 100 and thickness 5 give 98 to 103.
        r.left = ptCursor.x - nThickness / 2;
        r.right = r.left + nThickness;
        if (r.left < b.left) {
            r.left = b.left;
            r.right = r.left + rectDrag.Width();
        }
        // Checked after the near edge, so the far edge wins when the bounds are narrower than the
        // rectangle.
        if (r.right > b.right) {
            r.right = b.right;
            r.left = r.right - rectDrag.Width();
        }
    } else {
        r.top = ptCursor.y - nThickness / 2;
        r.bottom = r.top + nThickness;
        if (r.top < b.top) {
            r.top = b.top;
            r.bottom = r.top + rectDrag.Height();
        }
        if (r.bottom > b.bottom) {
            r.bottom = b.bottom;
            r.top = r.bottom - rectDrag.Height();
        }
    }
    return r;
}

CRect CVizoTreeLayout::MoveDefaultSliderEdge(const CRect& rectRoot, CSize sizeRootMin, DWORD dwAlignment,
                                             int nOffset, BOOL bRTL)
{
    CRect r = rectRoot;
    // One edge moves, and the opposite one is the anchor from which the minimum is restored. Left
    // aligned, root 0 to 200, minimum 50 and offset -170: the right edge goes to 30 and is put
    // back to 50. With bRTL the left and right cases move the other edge.
    switch (dwAlignment & 0xF000) {
    case 0x4000: // the group's left edge faces the client area
        if (bRTL) {
            r.right += nOffset;
            if (r.Width() < sizeRootMin.cx)
                r.right = r.left + sizeRootMin.cx;
        } else {
            r.left += nOffset;
            if (r.Width() < sizeRootMin.cx)
                r.left = r.right - sizeRootMin.cx;
        }
        break;
    case 0x1000:
        if (bRTL) {
            r.left += nOffset;
            if (r.Width() < sizeRootMin.cx)
                r.left = r.right - sizeRootMin.cx;
        } else {
            r.right += nOffset;
            if (r.Width() < sizeRootMin.cx)
                r.right = r.left + sizeRootMin.cx;
        }
        break;
    case 0x2000:
        r.bottom += nOffset;
        if (r.Height() < sizeRootMin.cy)
            r.bottom = r.top + sizeRootMin.cy;
        break;
    case 0x8000:
        r.top += nOffset;
        if (r.Height() < sizeRootMin.cy)
            r.top = r.bottom - sizeRootMin.cy;
        break;
    default:
        break;
    }
    return r;
}

BOOL CVizoTreeLayout::IsValidSliderStyle(DWORD dwStyle, int nThickness)
{
    // Comparing the masked value with each flag in turn rejects a style with both orientations as
    // well as one with neither.
    const DWORD orient = dwStyle & (kSliderHorizontal | kSliderVertical);
    if (orient != kSliderHorizontal && orient != kSliderVertical)
        return FALSE;
    return nThickness > 0 && nThickness <= 100;
}
