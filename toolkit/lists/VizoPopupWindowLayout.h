// The desktop alert's geometry without a window: the arrow limits, the
// final size in a work area, the position for a point or a corner, the
// callout arrow and the caption buttons. The alert window asks these and
// tests check them directly.
#pragma once

#include "Rect.h"

class CVizoPopupWindowLayout {
public:
    // Callout anchors: none; left or right middle; top left, centre,
    // right; bottom left, centre, right.
    enum Anchor { NoAnchor = 0, LeftMiddle, RightMiddle, TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight };
    // Positions that are not points: the work area's bottom-right corner,
    // and centred on the owner.
    static constexpr int kCornerPos = -1;
    static constexpr int kCenterPos = -2;
    static constexpr int kMinArrowSize = 7;

    static bool IsSideAnchor(int nAnchor) { return nAnchor == LeftMiddle || nAnchor == RightMiddle; }
    static bool IsTopAnchor(int nAnchor) { return nAnchor >= TopLeft && nAnchor <= TopRight; }
    static bool IsBottomAnchor(int nAnchor) { return nAnchor >= BottomLeft && nAnchor <= BottomRight; }
    static bool HasCallout(int nAnchor) { return nAnchor >= LeftMiddle && nAnchor <= BottomRight; }

    // At least kMinArrowSize, at most the system caption height.
    static int LimitArrowSize(int nArrow, int cySystemCaption);
    // Where the dialog starts below the caption (and a top arrow).
    static int GetContentTop(int cyCaption, int nAnchor, int nArrow);
    // Width and height of the window for its content, limited to the work
    // area, with the arrow added on its side.
    static CSize GetFinalSize(CSize sizeContent, int nContentTop, const CRect& rectWork, int nAnchor, int nArrow);
    // The window's top-left on the screen. rectCenterOn is the owner's
    // window (or the work area) for kCenterPos.
    static CPoint GetPosition(int x, int y, CSize size, const CRect& rectWork, int nAnchor, int nArrow, int nOffset,
                              const CRect& rectCenterOn);
    // The arrow's three points in window coordinates, base first, tip in
    // the middle; FALSE without a callout.
    static BOOL GetArrowPoints(int nAnchor, CSize size, int nArrow, POINT pts[3]);
    // The window without its arrow.
    static CRect GetBodyRect(int nAnchor, CSize size, int nArrow);
    // The caption: the client inset by 1, past the arrow, cyCaption high.
    static CRect GetCaptionRect(const CRect& rectClient, int nAnchor, int nArrow, int cyCaption);

    // Which caption buttons exist: Close when on, Pin when on and the alert
    // closes by itself, Options with a menu. Right to left in that order.
    struct Buttons {
        bool bClose = false, bPin = false, bOptions = false;
        int Count() const { return int(bClose) + int(bPin) + int(bOptions); }
    };
    static Buttons GetButtons(BOOL bHasClose, BOOL bHasPin, int nAutoCloseTime, BOOL bHasMenu);
    // Whether buttons of that height sit in the caption (else on the dialog).
    static bool ButtonsFitCaption(int cyCaption, int cyButton) { return cyCaption >= cyButton + 2; }
    // The content width with room for the buttons.
    static int GetContentWidth(int cxContent, const Buttons& buttons, int cxButton, int nMarginHorz, bool bInCaption);
};
