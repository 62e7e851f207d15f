// The standard frame of a window: where its border, caption, caption
// buttons, menu bar and system scroll bars lie for a given style. Both the
// default hit testing and the default frame painting read it, so they agree.
#pragma once

#include "WinTypes.h"

#include <functional>

struct FRAME_GEOMETRY {
    // All in window coordinates ((0,0) = the window's top-left corner).
    RECT rcWindow{};
    RECT rcClient{};
    RECT rcCaption{};     // empty without WS_CAPTION
    RECT rcSysMenu{};
    RECT rcClose{};
    RECT rcMax{};
    RECT rcMin{};
    RECT rcMenuBar{};
    RECT rcVScroll{};
    RECT rcHScroll{};
    RECT rcSizeBox{};     // the corner between two scroll bars
    int nBorder = 0;      // outer frame width
    int nEdge = 0;        // client edge inside the frame
    bool bSizing = false; // the frame resizes the window
};

class CFrameGeometry {
public:
    // `cyMenuBar`: the bar's height when its items wrap (0: one row).
    static FRAME_GEOMETRY Compute(DWORD style, DWORD exStyle, bool bMenuBar, int cx, int cy, int cyMenuBar = 0);
    // The HT* code for a point in window coordinates.
    static int HitTest(const FRAME_GEOMETRY& g, DWORD style, int x, int y);
    // Outer frame insets for AdjustWindowRectEx.
    static RECT Insets(DWORD style, DWORD exStyle, bool bMenuBar);
};

// The classic 3D look, drawn through a rectangle filler so that the frame
// painter (straight into a back buffer) and the drawing layer's
// DrawFrameControl produce the same pixels.
using FRAME_FILL = std::function<void(const RECT&, COLORREF)>;

class CClassicLook {
public:
    // A two-ring (or one-ring) edge on all four sides, as DrawEdge(BF_RECT)
    // draws it; answers the rectangle inside it.
    static RECT Edge(const RECT& rc, UINT edge, const FRAME_FILL& fill);
    // A caption button (DFCS_CAPTION* part with DFCS_PUSHED/DFCS_INACTIVE):
    // the raised face (sunken while pushed) and its glyph.
    static void CaptionButton(const RECT& rc, UINT state, const FRAME_FILL& fill);
    // Only the glyph of a caption button, centred in rc, in one colour.
    static void CaptionGlyph(const RECT& rc, UINT part, COLORREF color, const FRAME_FILL& fill);
};
