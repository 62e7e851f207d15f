// The arithmetic of a pane group's layout tree, without windows: how one
// node divides a new extent between its two parts, the percentages it
// keeps, where a pane or a group lands beside a pane, how far a node may
// stretch and how far a slider may be dragged. The bar containers measure
// their windows and move them; everything in between is decided here.
#pragma once

#include "Rect.h"

class CVizoTreeLayout {
public:
    // The gap a new slider takes when a pane or group docks beside a pane.
    static constexpr int kInsertGap = 6;
    // Slider styles: lying (moves up and down) or standing (left and right).
    static constexpr DWORD kSliderHorizontal = 0x1;
    static constexpr DWORD kSliderVertical = 0x2;

    // One node measured along its axis (heights for a horizontal slider,
    // widths otherwise).
    struct SPLIT {
        int nExtent = 0;      // the node's current extent
        int nFirst = 0;       // the first part's measured extent
        int nSecond = 0;      // the second part's measured extent
        BOOL bFirstEmpty = FALSE;  // the first part's rectangle is empty
        BOOL bSecondEmpty = FALSE; // the second part's rectangle is empty
        int nFirstShare = -1;  // the first part's stored percentage, -1: none
        int nSecondShare = -1; // the second part's stored percentage, -1: none
        BOOL bStacked = FALSE; // horizontal slider: the parts lie above each other
    };

    // A part whose neighbour was just shown measures the whole node; it then
    // gives the neighbour its stored share back first. Answers the first
    // part's corrected extent, its share p of the node and the share forced
    // by that correction (-1: none). bSaneShares turns stored 0 and 100
    // into 50 (layout) or keeps them (percentage bookkeeping).
    struct BASE {
        int nFirst = 0;
        double dShare = 50.0;
        int nForced = -1;
    };
    static BASE CalcBase(const SPLIT& split, BOOL bSaneShares);

    // The node laid out in a new extent: the first part's new extent and
    // the share it keeps (the second part keeps 100 minus it). Growth goes
    // by the other part's share, shrinking by the part's own.
    struct RESULT {
        int nFirst = 0;
        int nFirstShare = 50;
    };
    static RESULT Distribute(const SPLIT& split, int nNewExtent);
    // The first part's share of the node as it stands.
    static int RecalcShare(const SPLIT& split);

    // The first part, the slider and the second part in a rectangle, the
    // first part nFirst long along the axis.
    static void PlaceParts(const CRect& rect, BOOL bStacked, int nFirst, int nSliderThickness, CRect& rectFirst,
                           CRect& rectSlider, CRect& rectSecond);

    // A pane docked at one side of a target pane (client coordinates): the
    // new pane takes at most half the target, at least its minimum; a slider
    // of kInsertGap between. bNewFirst: the new pane is the node's first
    // part. Right-to-left swaps left and right. FALSE for no side.
    static BOOL CalcBesideRects(CRect& rectTarget, CRect& rectNew, CRect& rectSlider, DWORD& dwSliderStyle,
                                DWORD dwAlignment, CSize sizeNewMin, BOOL bRTL, BOOL& bNewFirst);
    // A group docked at one side of a target pane: the group rectangle,
    // raised to the group's minimum, takes at most half the target.
    // Other alignments leave the rectangles as they are.
    static void CalcInsertRects(CRect& rectTarget, CRect& rectGroup, CRect& rectSlider, DWORD& dwSliderStyle,
                                DWORD dwAlignment, CSize sizeTargetMin, CSize sizeGroupMin);

    // How much of (cx, cy) a node of this rectangle and minimum accepts at
    // its second (right, bottom) or first edge.
    static CSize CalcAvailableStretch(const CRect& rect, CSize sizeMin, int cx, int cy, BOOL bSecondSide);

    // Drag range of an inner slider S in node R with part minima L and M.
    static void CalcInnerSliderLimits(const CRect& rectNode, CSize sizeFirstMin, CSize sizeSecondMin,
                                      const CRect& rectSlider, BOOL bHorizontal, int& nMin, int& nMax);
    // Drag range of a group's default slider: the group's root rectangle
    // keeps its minimum, the dock site's inner area (already shrunk by the
    // margin) bounds the other way.
    static void CalcDefaultSliderLimits(const CRect& rectRoot, CSize sizeRootMin, const CRect& rectInner,
                                        const CRect& rectSlider, DWORD dwAlignment, int& nMin, int& nMax);

    // Where the tracking rectangle of a dragged slider stands for a cursor
    // point, kept nMargin inside the bounds.
    static CRect TrackRect(const CRect& rectDrag, const CRect& rectBounds, CPoint ptCursor, BOOL bVertical,
                           int nThickness, int nMargin);

    // The root rectangle of a group with a default slider dragged by
    // nOffset, kept at its minimum at the edge facing away from the frame.
    static CRect MoveDefaultSliderEdge(const CRect& rectRoot, CSize sizeRootMin, DWORD dwAlignment, int nOffset,
                                       BOOL bRTL);

    // A slider style read from saved state: exactly one orientation and a
    // sane thickness.
    static BOOL IsValidSliderStyle(DWORD dwStyle, int nThickness);
    // The deepest tree a saved layout may hold.
    static constexpr int kMaxTreeDepth = 64;
};
