// The screen DC's inversions. Drawing on GetDC(NULL) reaches no pixels (the
// display is never written to), but an outline inverted there while a bar
// or frame is dragged must show: the inverted region is kept here and shown
// by one surface above every other, shaped to the region and letting the
// pointer through, in the halftone's black and white.
#include "WindowInternal.h"
#include "WindowSystem.h"

namespace {

// The halftone look of an inverted frame, fixed to the screen so that the
// dots do not crawl as the outline moves.
void PaintScreenOverlay(CBackBuffer& b, const RECT& box)
{
    for (int y = 0; y < b.Height(); ++y) {
        std::uint32_t* row = b.Row(y);
        for (int x = 0; x < b.Width(); ++x)
            row[x] = ((box.left + x + box.top + y) & 1) ? 0xFF000000u : 0xFFFFFFFFu;
    }
}

} // namespace

namespace ws {

void KeepScreenOverlayOnTop()
{
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    if (s.screenOverlay)
        Backend().RestackSurface(s.screenOverlay, 0);
}

} // namespace ws

using namespace ws;

void PlatformInvertScreenRegion(const CRegion& rgnScreen)
{
    if (rgnScreen.IsEmpty())
        return;
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    // XOR: what both cover goes, the rest is kept or added.
    CRegion both = s.rgnScreenOverlay;
    both.Intersect(rgnScreen);
    s.rgnScreenOverlay.Union(rgnScreen);
    s.rgnScreenOverlay.Subtract(both);
    if (s.rgnScreenOverlay.IsEmpty()) {
        if (s.screenOverlay)
            Backend().DestroySurface(s.screenOverlay);
        s.screenOverlay = 0;
        return;
    }
    const RECT box = s.rgnScreenOverlay.GetBox();
    if (!s.screenOverlay) {
        BACKEND_SURFACE_DESC d;
        d.kind = BackendSurfaceKind::Popup;
        d.rcScreen = box;
        d.bTopmost = true;
        d.bToolWindow = true;
        d.bInputTransparent = true;
        s.screenOverlay = Backend().CreateSurface(d);
    } else {
        Backend().SetSurfaceRect(s.screenOverlay, box);
    }
    CRegion shape = s.rgnScreenOverlay;
    shape.Offset(-box.left, -box.top);
    Backend().SetSurfaceShape(s.screenOverlay, shape.Rects());
    CBackBuffer pixels(box.right - box.left, box.bottom - box.top);
    PaintScreenOverlay(pixels, box);
    Backend().ShowSurface(s.screenOverlay, true);
    Backend().RestackSurface(s.screenOverlay, 0);
    Backend().Present(s.screenOverlay, pixels, RECT{0, 0, pixels.Width(), pixels.Height()});
}

BOOL PlatformGetScreenDragFrame(RECT* prcOuter, SIZE* pThickness)
{
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    const CRegion& r = s.rgnScreenOverlay;
    if (r.IsEmpty())
        return FALSE;
    const RECT box = r.GetBox();
    SIZE thick{-1, -1};
    CRegion hole(box);
    hole.Subtract(r);
    if (hole.IsEmpty()) {
        thick = SIZE{box.right - box.left, box.bottom - box.top};
    } else {
        // One frame: the hole is one rectangle and the region is the box without it.
        const RECT in = hole.GetBox();
        CRegion frame(box);
        frame.Subtract(in);
        if (frame == r && in.left - box.left == box.right - in.right && in.top - box.top == box.bottom - in.bottom)
            thick = SIZE{in.left - box.left, in.top - box.top};
    }
    if (prcOuter)
        *prcOuter = box;
    if (pThickness)
        *pThickness = thick;
    return TRUE;
}
