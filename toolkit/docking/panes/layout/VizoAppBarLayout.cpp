/*
 * Plain arithmetic on the caller's rectangles; no state is kept between calls. Sides count 0 left,
 * 1 top, 2 right, 3 bottom, and the switches take other numbers as the bottom. FullLength and
 * ReapplyDepth work as a pair around the shell's answer: the first hands out the depth that the
 * second restores. HitTest takes border thicknesses in the order BorderSizes returns them, and
 * DockedHit narrows a hit code for a docked bar.
 */
#include "VizoAppBarLayout.h"

#include <algorithm>

namespace VizoAppBarLayout {

RECT EdgeRect(int nSide, const RECT& s, int nDepth)
{
    RECT r = s;
    switch (nSide) {
    case 0: r.right = r.left + nDepth; break;
    case 1: r.bottom = r.top + nDepth; break;
    case 2: r.left = r.right - nDepth; break;
    default: r.top = r.bottom - nDepth; break;
    }
    return r;
}

int DepthOf(int nSide, const RECT& rc)
{
    return IsVerticalSide(nSide) ? rc.right - rc.left : rc.bottom - rc.top;
}

RECT FullLength(int nSide, const RECT& rc, const RECT& s, int* pnDepth)
{
    RECT r = rc;
    *pnDepth = DepthOf(nSide, rc);
    if (IsVerticalSide(nSide)) {
        r.top = 0;
        r.bottom = s.bottom - s.top;
    } else {
        r.left = 0;
        r.right = s.right - s.left;
    }
    return r;
}

RECT ReapplyDepth(int nSide, RECT r, int nDepth)
{
    switch (nSide) {
    case 0: r.right = r.left + nDepth; break;
    case 1: r.bottom = r.top + nDepth; break;
    case 2: r.left = r.right - nDepth; break;
    default: r.top = r.bottom - nDepth; break;
    }
    return r;
}

RECT BorderSizes(int nSide, bool bFloating, int cxFrame, int cyFrame)
{
    if (bFloating)
        return RECT{cxFrame, cyFrame, cxFrame, cyFrame};
    switch (nSide) {
    case 0: return RECT{0, 0, cxFrame, 0};
    case 1: return RECT{0, 0, 0, cyFrame};
    case 2: return RECT{cxFrame, 0, 0, 0};
    default: return RECT{0, cyFrame, 0, 0};
    }
}

namespace {
bool In(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
} // namespace

int HitTest(const HIT_INPUT& in, POINT p, bool bCaption)
{
    const RECT& w = in.rcWindow;
    if (!In(w, p))
        return HTNOWHERE;
    if (In(in.rcClient, p))
        return HTCLIENT;
    RECT cap = in.rcCaption;
    cap.left += w.left, cap.right += w.left, cap.top += w.top, cap.bottom += w.top;
    if (In(cap, p))
        return bCaption ? HTCAPTION : HTCLIENT;
    // Docked, the corners shrink to nothing: In leaves out right and bottom edges, so an empty
    // rectangle never matches, and the edge strips run the full length of their sides.
    const int cx = in.bFloating ? in.sizeCorner.cx : 0, cy = in.bFloating ? in.sizeCorner.cy : 0;
    const RECT& b = in.rcBorders;
    struct AREA {
        RECT r;
        int code;
    };
    const AREA areas[] = {
        {{w.left, w.top, w.left + cx, w.top + cy}, HTTOPLEFT},
        {{w.left + cx, w.top, w.right - cx, w.top + b.top}, HTTOP},
        {{w.right - cx, w.top, w.right, w.top + cy}, HTTOPRIGHT},
        {{w.right - b.right, w.top + cy, w.right, w.bottom - cy}, HTRIGHT},
        {{w.right - cx, w.bottom - cy, w.right, w.bottom}, HTBOTTOMRIGHT},
        {{w.left + cx, w.bottom - b.bottom, w.right - cx, w.bottom}, HTBOTTOM},
        {{w.left, w.bottom - cy, w.left + cx, w.bottom}, HTBOTTOMLEFT},
        {{w.left, w.top + cy, w.left + b.left, w.bottom - cy}, HTLEFT},
    };
    for (const AREA& a : areas)
        if (In(a.r, p))
            return a.code;
    return -1;
}

int DockedHit(int nSide, int nHit)
{
    // Indexed by side: the sizing edge faces away from the screen's border, so a bar docked left
    // is sized by its right edge.
    static const int inner[4] = {HTRIGHT, HTBOTTOM, HTLEFT, HTTOP};
    if (nSide >= 0 && nSide <= 3 && nHit == inner[nSide])
        return nHit;
    return HTCLIENT;
}

DRAG_PROPOSAL ProposeDrag(POINT p, const RECT& work, const RECT& s, DWORD f, bool bCtrl, SIZE sb, const int dims[4])
{
    DRAG_PROPOSAL floating{true, -2, {}};
    if (f & kFloat) {
        const RECT inner{work.left + sb.cx, work.top + sb.cy, work.right - sb.cx, work.bottom - sb.cy};
        // A bar that may float tries docking only within a scroll bar's thickness of the work
        // area's rim, or beyond it.
        if (In(inner, p) || !(f & (kDockSides | kDockTopBottom)) || bCtrl)
            return floating;
    }
    const int W = s.right - s.left, H = s.bottom - s.top;
    const int hSide = p.x < W / 2 ? 0 : 2, dx = hSide == 0 ? p.x : W - p.x;
    const int vSide = p.y < H / 2 ? 1 : 3, dy = vSide == 1 ? p.y : H - p.y;
    // Compares dy / H with dx / W without dividing. On 1920 x 1080 at (100, 200), 200 * 1920 =
    // 384000 exceeds 100 * 1080 = 108000, so the left side wins; a tie goes to top or bottom.
    if (static_cast<long long>(dy) * W > static_cast<long long>(dx) * H && (f & kDockSides))
        return DRAG_PROPOSAL{false, hSide, EdgeRect(hSide, s, dims[hSide])};
    if (f & kDockTopBottom)
        return DRAG_PROPOSAL{false, vSide, EdgeRect(vSide, s, dims[vSide])};
    return floating;
}

POINT SlideStep(POINT ptStart, int dx, int dy, int nElapsed)
{
    // A late call still lands exactly on the target. Multiplying before dividing keeps the small
    // steps: 50 ms of dx = 100 gives 25.
    nElapsed = std::clamp(nElapsed, 0, kSlideMs);
    return POINT{ptStart.x + nElapsed * dx / kSlideMs, ptStart.y + nElapsed * dy / kSlideMs};
}

} // namespace VizoAppBarLayout
