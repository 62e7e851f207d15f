// The application bar's geometry without a window: docked rectangles from
// the screen and the docked sizes, the shell's answer fitted back to the
// bar's depth, strips for auto-hide, sizing borders and hit codes, where a
// drag proposes to go, and the slide's steps.
#pragma once

#include "AfxWin.h"

namespace VizoAppBarLayout {

// Features a bar allows.
constexpr DWORD kDockSides = 0x1, kDockTopBottom = 0x2, kFloat = 0x4, kAutoHide = 0x10, kAlwaysOnTop = 0x20;

inline bool IsVerticalSide(int nSide) { return nSide == 0 || nSide == 2; }

// The side's rectangle of the screen, nDepth deep at its edge.
RECT EdgeRect(int nSide, const RECT& rcScreen, int nDepth);
// The request widened to the screen's full length along the side, and the
// depth it asked for.
RECT FullLength(int nSide, const RECT& rc, const RECT& rcScreen, int* pnDepth);
// The depth put back from the edge the shell left in place.
RECT ReapplyDepth(int nSide, RECT rc, int nDepth);
// Width for the vertical sides, height for the others.
int DepthOf(int nSide, const RECT& rc);

// Sizing-border thicknesses (left, top, right, bottom): the frame on the
// inner edge only when docked, all four when floating.
RECT BorderSizes(int nSide, bool bFloating, int cxFrame, int cyFrame);

// Hit code of a screen point; -1 asks for the default one.
struct HIT_INPUT {
    RECT rcWindow;  // screen
    RECT rcClient;  // screen
    RECT rcCaption; // window coordinates
    RECT rcBorders; // thicknesses
    bool bFloating;
    SIZE sizeCorner; // floating only
};
int HitTest(const HIT_INPUT& in, POINT ptScreen, bool bCaption);
// While docked only the inner sizing edge is left; everything else is the
// client area.
int DockedHit(int nSide, int nHit);

// Where a drag at ptScreen goes: floating, or a side with its rectangle.
struct DRAG_PROPOSAL {
    bool bFloat;
    int nSide;
    RECT rc;
};
DRAG_PROPOSAL ProposeDrag(POINT ptScreen, const RECT& rcWork, const RECT& rcScreen, DWORD dwFeatures, bool bCtrl, SIZE sizeScrollBars,
                          const int dims[4]);

// The window's top-left corner at nElapsed of a 200-ms slide from ptStart
// by (dx, dy): the sums of the target's edges less the window's, so that
// a window keeping its size ends flush with the target's far edge.
constexpr int kSlideMs = 200;
POINT SlideStep(POINT ptStart, int dx, int dy, int nElapsed);

} // namespace VizoAppBarLayout
