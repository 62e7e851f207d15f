// Geometry: coordinates, SetWindowPos and its messages, showing, minimising
// and maximising, deferred positioning, placement, window regions, the
// top-level surfaces, and finding the window under a point.
#include "WindowInternal.h"

#include "Kernel.h"

#include <algorithm>
#include <functional>

namespace ws {

POINT ClientOriginScreen(const WND* w)
{
    if (!w || w == Sys().pDesktop || w == Sys().pMessageRoot)
        return POINT{0, 0};
    POINT p = ClientOriginScreen(w->pParent);
    return POINT{p.x + w->rcClient.left, p.y + w->rcClient.top};
}

bool IsMirrored(const WND* w)
{
    return w && w != Sys().pDesktop && w != Sys().pMessageRoot && (w->exStyle & WS_EX_LAYOUTRTL);
}

POINT ClientToScreenPt(const WND* w, POINT p)
{
    POINT o = ClientOriginScreen(w);
    if (IsMirrored(w))
        return POINT{o.x + (w->rcClient.right - w->rcClient.left) - p.x, o.y + p.y};
    return POINT{o.x + p.x, o.y + p.y};
}

POINT ScreenToClientPt(const WND* w, POINT s)
{
    POINT o = ClientOriginScreen(w);
    if (IsMirrored(w))
        return POINT{o.x + (w->rcClient.right - w->rcClient.left) - s.x, s.y - o.y};
    return POINT{s.x - o.x, s.y - o.y};
}

RECT MirrorInParent(const WND* w, const RECT& r)
{
    const WND* p = w ? w->pParent : nullptr;
    if (!IsMirrored(p))
        return r;
    const int width = p->rcClient.right - p->rcClient.left;
    return RECT{width - r.right, r.top, width - r.left, r.bottom};
}

RECT MirrorInClient(const WND* w, const RECT& r)
{
    if (!IsMirrored(w))
        return r;
    const int width = w->rcClient.right - w->rcClient.left;
    return RECT{width - r.right, r.top, width - r.left, r.bottom};
}

CRegion MirrorRegionInClient(const WND* w, const CRegion& r)
{
    if (!IsMirrored(w))
        return r;
    CRegion out;
    for (const RECT& rc : r.Rects())
        out.Union(MirrorInClient(w, rc));
    return out;
}

RECT WindowRectScreen(const WND* w)
{
    if (w == Sys().pDesktop)
        return w->rcWindow;
    POINT p = ClientOriginScreen(w->pParent);
    RECT r = w->rcWindow;
    return RECT{r.left + p.x, r.top + p.y, r.right + p.x, r.bottom + p.y};
}

RECT ClientRectScreen(const WND* w)
{
    if (w == Sys().pDesktop)
        return w->rcClient;
    POINT p = ClientOriginScreen(w->pParent);
    RECT r = w->rcClient;
    return RECT{r.left + p.x, r.top + p.y, r.right + p.x, r.bottom + p.y};
}

WND* TopLevelOf(WND* w)
{
    while (w && w->pParent && !w->IsTopLevel())
        w = w->pParent;
    return w;
}

bool IsVisibleChain(const WND* w)
{
    for (; w && w != Sys().pDesktop && w != Sys().pMessageRoot; w = w->pParent)
        if (!(w->style & WS_VISIBLE))
            return false;
    return w == Sys().pDesktop;
}

void EnsureSurface(WND* top)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    const RECT& r = top->rcWindow;
    if (!top->pBuffer)
        top->pBuffer = std::make_unique<CBackBuffer>(r.right - r.left, r.bottom - r.top);
    if (!top->surface) {
        BACKEND_SURFACE_DESC d;
        // A caption needs both of its bits: a bordered popup (a drop-down
        // list, a tooltip) stays unmanaged and never takes the focus.
        const bool bCaption = (top->style & WS_CAPTION) == WS_CAPTION;
        // A floating frame is a managed window whatever its caption bits.
        d.kind = (top->style & WS_POPUP) && !bCaption && !top->bFloatingFrame ? BackendSurfaceKind::Popup
                                                                               : BackendSurfaceKind::TopLevel;
        d.rcScreen = r;
        d.bTopmost = (top->exStyle & WS_EX_TOPMOST) != 0;
        d.bToolWindow = (top->exStyle & WS_EX_TOOLWINDOW) != 0 || top->bFloatingFrame;
        d.bFloating = top->bFloatingFrame;
        d.bDialog = top->pClass->strName == L"#32770" || (top->exStyle & WS_EX_DLGMODALFRAME);
        d.bFixedSize = !(top->style & WS_THICKFRAME);
        d.owner = top->pOwner ? top->pOwner->surface : 0;
        d.strTitle = top->strText;
        top->surface = Backend().CreateSurface(d);
        top->bShapeSent = false;
        top->sentShape.clear();
        PlatformUpdateSurfaceIcons(top);
    }
}

namespace {

bool IsColorKeyed(const WND* top)
{
    return (top->exStyle & WS_EX_LAYERED) && top->bLayeredReady && (top->layeredFlags & LWA_COLORKEY) &&
           !top->bLayeredPerPixel && top->pBuffer;
}

// The pixels of the buffer that are not the key, as rectangles: runs of a
// row, rows with the same runs joined.
std::vector<RECT> UnkeyedPixels(const CBackBuffer& b, COLORREF key)
{
    std::vector<RECT> out;
    size_t prevBegin = 0; // the previous row's rectangles start here
    std::vector<std::pair<int, int>> runs, prevRuns;
    for (int y = 0; y < b.Height(); ++y) {
        runs.clear();
        const std::uint32_t* row = b.Row(y);
        for (int x = 0; x < b.Width();) {
            while (x < b.Width() && CBackBuffer::ToColorRef(row[x]) == key)
                ++x;
            const int start = x;
            while (x < b.Width() && CBackBuffer::ToColorRef(row[x]) != key)
                ++x;
            if (x > start)
                runs.emplace_back(start, x);
        }
        if (y > 0 && runs == prevRuns && !runs.empty()) {
            for (size_t i = prevBegin; i < out.size(); ++i)
                out[i].bottom = y + 1;
            continue;
        }
        prevBegin = out.size();
        for (const auto& [l, r] : runs)
            out.push_back(RECT{l, y, r, y + 1});
        prevRuns.swap(runs);
    }
    return out;
}

} // namespace

void PushSurfaceShape(WND* top)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    if (!top->surface)
        return;
    std::vector<RECT> shape;
    if (IsColorKeyed(top)) {
        // Keyed pixels are cut out of the window, inside its own region.
        shape = UnkeyedPixels(*top->pBuffer, top->layeredKey);
        if (top->bHasRegion) {
            CRegion r;
            for (const RECT& rc : shape)
                r.Union(rc);
            r.Intersect(top->windowRegion);
            shape = r.Rects();
        }
        if (shape.empty())
            shape.push_back(RECT{0, 0, 0, 0}); // all keyed: nothing shows
    } else if (top->bHasRegion) {
        shape = top->windowRegion.Rects();
    }
    const auto same = [](const RECT& a, const RECT& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    if (top->bShapeSent && shape.size() == top->sentShape.size() &&
        std::equal(shape.begin(), shape.end(), top->sentShape.begin(), same))
        return;
    top->sentShape = shape;
    top->bShapeSent = true;
    Backend().SetSurfaceShape(top->surface, shape);
}

void PushKeyedShape(WND* top)
{
    if (IsColorKeyed(top))
        PushSurfaceShape(top);
}

void DestroySurface(WND* top)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    if (top->surface)
        Backend().DestroySurface(top->surface);
    top->surface = 0;
    top->pBuffer.reset();
    top->dirty.SetEmpty();
}

namespace {

// A window without caption and border that covers exactly one monitor is a
// full-screen window for the display.
bool CoversItsMonitor(const WND* top)
{
    if (top->style & (WS_CAPTION | WS_THICKFRAME | WS_MINIMIZE | WS_CHILD))
        return false;
    const RECT& r = top->rcWindow;
    for (const BACKEND_MONITOR& m : Sys().monitors)
        if (m.rcMonitor.left == r.left && m.rcMonitor.top == r.top && m.rcMonitor.right == r.right && m.rcMonitor.bottom == r.bottom)
            return true;
    return false;
}

} // namespace

void SyncSurface(WND* top)
{
    if (!top->surface || top->pParent != Sys().pDesktop)
        return;
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    const RECT& r = top->rcWindow;
    // Out of full screen before the move (the display holds a full-screen
    // window to its monitor), into it after.
    const bool bFullScreen = CoversItsMonitor(top);
    if (top->bSurfaceFullScreen && !bFullScreen) {
        top->bSurfaceFullScreen = false;
        Backend().SetSurfaceFullScreen(top->surface, false);
    }
    if (!(top->style & WS_MINIMIZE)) {
        // A picture with per-pixel alpha grows with transparent pixels.
        top->pBuffer->Resize(r.right - r.left, r.bottom - r.top, top->bLayeredPicture && top->bLayeredPerPixel ? 0u : 0xFF000000u);
        Backend().SetSurfaceRect(top->surface, r);
        // Nobody paints a given picture again: the back end gets it as it
        // stands now.
        if (top->bLayeredPicture)
            MarkBufferDirty(top, RECT{0, 0, r.right - r.left, r.bottom - r.top});
    }
    Backend().SetSurfaceState(top->surface, (top->style & WS_MINIMIZE)   ? BackendSurfaceState::Minimized
                                            : (top->style & WS_MAXIMIZE) ? BackendSurfaceState::Maximized
                                                                         : BackendSurfaceState::Normal);
    if (bFullScreen && !top->bSurfaceFullScreen) {
        top->bSurfaceFullScreen = true;
        Backend().SetSurfaceFullScreen(top->surface, true);
    }
    Backend().ShowSurface(top->surface, SurfaceShown(top));
    KeepScreenOverlayOnTop(); // a popup shown raises itself
    if (top->bLayeredPicture)
        PresentDirty(top);
}

void RestackSurfaces()
{
    // The desktop's child list is top first; surfaces go bottom to top.
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    BACKEND_SURFACE above = 0;
    for (WND* t : Sys().pDesktop->children) {
        if (!t->surface)
            continue;
        Backend().RestackSurface(t->surface, above);
        above = t->surface;
    }
    KeepScreenOverlayOnTop();
}

namespace {

bool ContainsPoint(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool InWindowRegion(const WND* w, POINT ptScreen)
{
    if (!w->bHasRegion)
        return true;
    RECT wr = WindowRectScreen(w);
    return w->windowRegion.Contains(ptScreen.x - wr.left, ptScreen.y - wr.top);
}

// Descends from `w` (its client area holds the point) to the deepest
// visible, enabled child under the point.
WND* DeepestChild(WND* w, POINT pt, WND** ppDisabled)
{
    for (;;) {
        WND* next = nullptr;
        for (WND* c : w->children) {
            if (!(c->style & WS_VISIBLE) || !ContainsPoint(WindowRectScreen(c), pt) || !InWindowRegion(c, pt))
                continue;
            if (c->style & WS_DISABLED) {
                // A disabled child swallows nothing: its parent gets the input.
                if (ppDisabled)
                    *ppDisabled = c;
                break;
            }
            if (c->exStyle & WS_EX_TRANSPARENT)
                continue;
            next = c;
            break;
        }
        if (!next || !ContainsPoint(ClientRectScreen(next), pt))
            return next ? next : w;
        w = next;
    }
}

} // namespace

// Finding the window under a point:
// 1. top-level windows front to back, visible, holding the point in their
//    rectangle and region;
// 2. down through visible children; disabled children leave it to their parent;
// 3. WM_NCHITTEST answering HTTRANSPARENT passes the point to the next
//    window below (siblings first, then the next top-level window).
HWND HitTestPoint(POINT pt, int* pHit, WND** ppDisabledTop)
{
    CSystem& s = Sys();
    std::vector<HWND> tops;
    {
        std::lock_guard<std::recursive_mutex> g(s.lock);
        for (WND* t : s.pDesktop->children)
            if ((t->style & WS_VISIBLE) && !(t->style & WS_MINIMIZE) && ContainsPoint(WindowRectScreen(t), pt) && InWindowRegion(t, pt))
                tops.push_back(t->hwnd);
    }
    std::set<HWND> transparent;
    for (HWND th : tops) {
        WND* t = FromHandle(th);
        if (!t)
            continue;
        if (t->style & WS_DISABLED) {
            if (ppDisabledTop)
                *ppDisabledTop = t;
            if (pHit)
                *pHit = HTERROR;
            return th;
        }
        for (int guard = 0; guard < 64; ++guard) {
            WND* w = ContainsPoint(ClientRectScreen(t), pt) ? DeepestChild(t, pt, nullptr) : t;
            // Skip windows that answered HTTRANSPARENT by walking their siblings.
            while (w && transparent.count(w->hwnd)) {
                WND* p = w->pParent;
                WND* alt = nullptr;
                bool after = false;
                for (WND* c : p->children) {
                    if (c == w) {
                        after = true;
                        continue;
                    }
                    if (after && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) && ContainsPoint(WindowRectScreen(c), pt) &&
                        !transparent.count(c->hwnd)) {
                        alt = c;
                        break;
                    }
                }
                w = alt ? (ContainsPoint(ClientRectScreen(alt), pt) ? DeepestChild(alt, pt, nullptr) : alt)
                        : (p == s.pDesktop ? nullptr : p);
            }
            if (!w)
                break;
            HWND h = w->hwnd;
            int hit = static_cast<int>(SendTo(w, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
            if (!FromHandle(h))
                break;
            if (hit == HTTRANSPARENT) {
                transparent.insert(h);
                if (w == t)
                    break;
                continue;
            }
            if (pHit)
                *pHit = hit;
            return h;
        }
    }
    if (pHit)
        *pHit = HTNOWHERE;
    return nullptr;
}

} // namespace ws

using namespace ws;

namespace {

// Steps of SetWindowPos:
// 1. WM_WINDOWPOSCHANGING with the caller's flags and values, which may
//    change the request;
// 2. the flags normalised against the current state;
// 3. the new rectangles, with WM_NCCALCSIZE when the size or frame changes;
// 4. apply rectangles, z-order and visibility;
// 5. repaint what was uncovered and what changed;
// 6. the back end's surface, the capture of hidden windows, activation
//    (WM_CHILDACTIVATE for a child), the frame and background of a
//    top-level window coming into view or a frame that changed alone;
// 7. WM_WINDOWPOSCHANGED, then a hidden child's focus goes to its parent.
// Hiding the active top-level window here leaves it active: ShowWindow and
// DestroyWindow hand the activation on afterwards. `bScreenMoved` reports a
// move the rectangle does not show (a new parent); `bPaintNow` draws the
// frame and background before WM_WINDOWPOSCHANGED (a restored window).
thread_local int t_placementDepth = 0;

struct PLACEMENT_SCOPE {
    PLACEMENT_SCOPE() { ++t_placementDepth; }
    ~PLACEMENT_SCOPE() { --t_placementDepth; }
    PLACEMENT_SCOPE(const PLACEMENT_SCOPE&) = delete;
    PLACEMENT_SCOPE& operator=(const PLACEMENT_SCOPE&) = delete;
};

BOOL SetWindowPosImpl(WND* w, HWND after, int x, int y, int cx, int cy, UINT flags, bool bScreenMoved = false,
                      bool bPaintNow = false)
{
    const PLACEMENT_SCOPE scope;
    const HWND hwnd = w->hwnd;
    const bool top = w->IsTopLevel();
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    // Logical rectangles (mirrored in a mirrored parent), as callers see them.
    const RECT oldWindow = MirrorInParent(w, w->rcWindow);
    const RECT oldClient = MirrorInParent(w, w->rcClient);
    WINDOWPOS wp{hwnd, after, x, y, std::max(cx, 0), std::max(cy, 0), flags};
    // 1.
    if (!(flags & SWP_NOSENDCHANGING)) {
        SendTo(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if (!FromHandle(hwnd))
            return FALSE;
        flags = wp.flags;
    }
    // 2.
    if (wasVisible)
        flags &= ~SWP_SHOWWINDOW;
    else
        flags &= ~SWP_HIDEWINDOW;
    if (wp.hwndInsertAfter == hwnd)
        flags |= SWP_NOZORDER;
    if (flags & SWP_NOMOVE) {
        wp.x = oldWindow.left;
        wp.y = oldWindow.top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = oldWindow.right - oldWindow.left;
        wp.cy = oldWindow.bottom - oldWindow.top;
    }
    // 3.
    RECT newWindow = (flags & SWP_NOMOVE) ? oldWindow : RECT{wp.x, wp.y, wp.x + (oldWindow.right - oldWindow.left), wp.y + (oldWindow.bottom - oldWindow.top)};
    if (!(flags & SWP_NOSIZE)) {
        newWindow.right = newWindow.left + std::max(wp.cx, 0);
        newWindow.bottom = newWindow.top + std::max(wp.cy, 0);
    }
    const bool moved = newWindow.left != oldWindow.left || newWindow.top != oldWindow.top || bScreenMoved;
    const bool sized = (newWindow.right - newWindow.left) != (oldWindow.right - oldWindow.left) ||
                       (newWindow.bottom - newWindow.top) != (oldWindow.bottom - oldWindow.top);
    RECT newClient = oldClient;
    if (sized || (flags & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS p{{newWindow, oldWindow, oldClient}, &wp};
        SendTo(w, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&p));
        if (!FromHandle(hwnd))
            return FALSE;
        newClient = p.rgrc[0];
        // Only a new calculation is kept inside the window.
        newClient.left = std::clamp(newClient.left, newWindow.left, newWindow.right);
        newClient.right = std::clamp(newClient.right, newClient.left, newWindow.right);
        newClient.top = std::clamp(newClient.top, newWindow.top, newWindow.bottom);
        newClient.bottom = std::clamp(newClient.bottom, newClient.top, newWindow.bottom);
    } else if (moved) {
        const int dx = newWindow.left - oldWindow.left, dy = newWindow.top - oldWindow.top;
        newClient = RECT{oldClient.left + dx, oldClient.top + dy, oldClient.right + dx, oldClient.bottom + dy};
    }
    // 4. (under the lock: other threads read the tree while they route and paint)
    std::unique_lock<std::recursive_mutex> applying(Sys().lock);
    w->rcWindow = MirrorInParent(w, newWindow);
    w->rcClient = MirrorInParent(w, newClient);
    bool zChanged = false;
    if (!(flags & SWP_NOZORDER) && w->pParent) {
        if (wp.hwndInsertAfter == HWND_TOPMOST)
            w->exStyle |= WS_EX_TOPMOST;
        else if (wp.hwndInsertAfter == HWND_NOTOPMOST)
            w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
        auto before = w->pParent->children;
        LinkWindow(w, w->pParent, wp.hwndInsertAfter);
        zChanged = before != w->pParent->children;
        if (zChanged && top && w->pParent == Sys().pDesktop) {
            // Owned windows stay above their owner.
            std::vector<WND*> owned;
            for (WND* t : w->pParent->children)
                if (t->pOwner == w)
                    owned.push_back(t);
            for (auto it = owned.rbegin(); it != owned.rend(); ++it)
                if (std::find(w->pParent->children.begin(), w->pParent->children.end(), *it) >
                    std::find(w->pParent->children.begin(), w->pParent->children.end(), w))
                    LinkWindow(*it, w->pParent, HWND_TOP);
        }
    }
    if (flags & SWP_SHOWWINDOW) {
        if (!wasVisible)
            w->bAwaitingFirstPaint = true;
        w->style |= WS_VISIBLE;
    }
    if (flags & SWP_HIDEWINDOW)
        w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    const bool isVisible = (w->style & WS_VISIBLE) != 0;
    applying.unlock();
    if (top && wasVisible != isVisible && (w->exStyle & WS_EX_NOACTIVATE) && (w->style & WS_POPUP))
        RefreshMenuPointerGrab();
    const bool clientSame = newClient.left - newWindow.left == oldClient.left - oldWindow.left &&
                            newClient.top - newWindow.top == oldClient.top - oldWindow.top &&
                            newClient.right - newClient.left == oldClient.right - oldClient.left &&
                            newClient.bottom - newClient.top == oldClient.bottom - oldClient.top;
    // 5.
    bool bFrameOnly = false;
    if (!(flags & SWP_NOREDRAW)) {
        if (!top && wasVisible && (moved || sized || !isVisible || zChanged))
            InvalidateParentArea(w, MirrorInParent(w, oldWindow));
        const bool changed = sized || (flags & SWP_SHOWWINDOW) || (!top && (moved || zChanged)) ||
                             ((flags & SWP_FRAMECHANGED) && !clientSame);
        if (isVisible && changed)
            InvalidateInternal(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        else if (isVisible && (flags & SWP_FRAMECHANGED))
            bFrameOnly = true; // the same client area: only the frame is new, drawn below
    }
    // 6.
    if (top && w->pParent == Sys().pDesktop) {
        SyncSurface(w);
        if (zChanged || (flags & SWP_SHOWWINDOW))
            RestackSurfaces();
        // A dialog sets its focus before it is shown.
        if (flags & SWP_SHOWWINDOW)
            FocusDisplayOnShow(w);
    }
    if (flags & SWP_HIDEWINDOW)
        OnWindowHidden(w, false, false);
    if (!FromHandle(hwnd))
        return FALSE;
    if (!(flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW))) {
        if (w->style & WS_CHILD)
            SendTo(w, WM_CHILDACTIVATE, 0, 0);
        else if (top && isVisible && !(w->exStyle & WS_EX_NOACTIVATE) && !(w->style & WS_DISABLED) && w->pParent == Sys().pDesktop)
            ActivateWindow(w, WA_ACTIVE);
    }
    if (!(w = FromHandle(hwnd)))
        return FALSE;
    // A top-level window coming into view has its frame and background drawn
    // at once; a child waits for its WM_PAINT.
    if (top && ((flags & SWP_SHOWWINDOW) || bPaintNow) && !(flags & SWP_NOREDRAW) && IsVisibleChain(w))
        RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASENOW);
    else if (bFrameOnly && IsVisibleChain(w)) {
        w->bNcDirty = false;
        SendTo(w, WM_NCPAINT, 1, 0);
    }
    if (!(w = FromHandle(hwnd)))
        return FALSE;
    // 7.
    WINDOWPOS done{hwnd, wp.hwndInsertAfter, newWindow.left, newWindow.top, newWindow.right - newWindow.left,
                   newWindow.bottom - newWindow.top, flags};
    if (!moved)
        done.flags |= SWP_NOMOVE;
    if (!sized)
        done.flags |= SWP_NOSIZE;
    if (newClient.left == oldClient.left && newClient.top == oldClient.top && !bScreenMoved)
        done.flags |= SWP_NOCLIENTMOVE;
    if ((newClient.right - newClient.left) == (oldClient.right - oldClient.left) &&
        (newClient.bottom - newClient.top) == (oldClient.bottom - oldClient.top))
        done.flags |= SWP_NOCLIENTSIZE;
    if (!wasVisible && !isVisible)
        done.flags |= SWP_NOREDRAW;
    if (!(done.flags & SWP_NOCLIENTSIZE) || !(done.flags & SWP_NOCLIENTMOVE))
        w->bSentSizeMove = true;
    SendTo(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    // A hidden child hands the focus to its parent once it has heard so.
    if ((flags & SWP_HIDEWINDOW) && (w = FromHandle(hwnd)) && w->IsChild() && w->pParent && !top)
        if (WND* f = FromHandle(FocusOf(w->tid)); f && IsDescendant(w, f) && !(w->style & WS_VISIBLE))
            SetFocus(w->pParent->hwnd);
    return TRUE;
}

} // namespace

namespace {

// Positioning another thread's window is done by that thread, so that its
// messages arrive there: waited for like a sent message, or only queued
// when `bAsync`. Answers whether `run` ran here (then `result` holds its answer).
bool OnOwnerThread(HWND hWnd, bool bAsync, const std::function<BOOL()>& run, BOOL& result)
{
    WND* w = FromHandle(hWnd);
    if (!w)
        return false;
    const DWORD tid = w->tid;
    auto call = [run] { return static_cast<LRESULT>(run()); };
    if (bAsync) {
        result = PostToThread(tid, call);
        return true;
    }
    if (tid == CurrentTid())
        return false;
    result = static_cast<BOOL>(RunOnThread(tid, call));
    return true;
}

} // namespace

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT flags)
{
    WND* w = FromHandle(hWnd);
    if (!w) {
        SetLastError(1400);
        return FALSE;
    }
    BOOL result = FALSE;
    const UINT own = flags & ~static_cast<UINT>(SWP_ASYNCWINDOWPOS);
    if (OnOwnerThread(hWnd, (flags & SWP_ASYNCWINDOWPOS) && w->tid != CurrentTid(),
                      [=] { return SetWindowPos(hWnd, hWndInsertAfter, x, y, cx, cy, own); }, result))
        return result;
    return SetWindowPosImpl(w, hWndInsertAfter, x, y, cx, cy, own);
}

BOOL MoveWindow(HWND hWnd, int x, int y, int cx, int cy, BOOL repaint)
{
    return SetWindowPos(hWnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hWnd)
{
    return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {

struct DEFER_LIST {
    std::vector<WINDOWPOS> items;
};

std::set<DEFER_LIST*>& DeferLists()
{
    static std::set<DEFER_LIST*> lists;
    return lists;
}

} // namespace

HDWP BeginDeferWindowPos(int numWindows)
{
    if (numWindows < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* d = new DEFER_LIST;
    d->items.reserve(static_cast<size_t>(std::min(numWindows, 1024)));
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    DeferLists().insert(d);
    return reinterpret_cast<HDWP>(d);
}

HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT flags)
{
    auto* d = reinterpret_cast<DEFER_LIST*>(hWinPosInfo);
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        if (!DeferLists().count(d))
            return nullptr;
    }
    if (!FromHandle(hWnd)) {
        // A failed entry spoils the whole list, as callers expect.
        EndDeferWindowPos(hWinPosInfo);
        SetLastError(1400);
        return nullptr;
    }
    for (WINDOWPOS& p : d->items)
        if (p.hwnd == hWnd) {
            // A second entry for the same window merges into the first.
            if (!(flags & SWP_NOMOVE)) {
                p.x = x;
                p.y = y;
                p.flags &= ~SWP_NOMOVE;
            }
            if (!(flags & SWP_NOSIZE)) {
                p.cx = cx;
                p.cy = cy;
                p.flags &= ~SWP_NOSIZE;
            }
            if (!(flags & SWP_NOZORDER)) {
                p.hwndInsertAfter = hWndInsertAfter;
                p.flags &= ~SWP_NOZORDER;
            }
            p.flags |= flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED);
            return hWinPosInfo;
        }
    d->items.push_back(WINDOWPOS{hWnd, hWndInsertAfter, x, y, cx, cy, flags});
    return hWinPosInfo;
}

BOOL EndDeferWindowPos(HDWP hWinPosInfo)
{
    auto* d = reinterpret_cast<DEFER_LIST*>(hWinPosInfo);
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        if (!DeferLists().erase(d))
            return FALSE;
    }
    std::unique_ptr<DEFER_LIST> owned(d);
    for (const WINDOWPOS& p : d->items)
        if (FromHandle(p.hwnd))
            SetWindowPos(p.hwnd, p.hwndInsertAfter, p.x, p.y, p.cx, p.cy, p.flags);
    return TRUE;
}

// ---------------------------------------------------------------- showing

namespace {

RECT MaximizedRect(WND* w)
{
    MINMAXINFO mmi;
    GetMinMaxInfo(w, &mmi);
    SendTo(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (w->IsChild()) {
        RECT pc = w->pParent->rcClient;
        return RECT{-(w->rcClient.left - w->rcWindow.left), -(w->rcClient.top - w->rcWindow.top),
                    (pc.right - pc.left) + (w->rcWindow.right - w->rcClient.right),
                    (pc.bottom - pc.top) + (w->rcWindow.bottom - w->rcClient.bottom)};
    }
    return RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x, mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
}

} // namespace

namespace ws {

// A new work area (an application bar took or gave back a strip): maximised
// top-level windows fill it again, as the system does on a display change.
void RefitMaximizedWindows()
{
    std::vector<std::pair<HWND, RECT>> moves;
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        for (WND* c : Sys().pDesktop->children)
            if ((c->style & WS_MAXIMIZE) && !(c->style & WS_MINIMIZE) && !c->bSurfaceFullScreen)
                moves.emplace_back(c->hwnd, RECT{});
    }
    for (auto& [hwnd, rc] : moves) {
        WND* w = FromHandle(hwnd);
        if (!w)
            continue;
        rc = MaximizedRect(w);
        if (rc.left != w->rcWindow.left || rc.top != w->rcWindow.top || rc.right != w->rcWindow.right || rc.bottom != w->rcWindow.bottom)
            SetWindowPos(hwnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace ws

namespace {

// ShowWindow: the HCBT_MINMAX hook for a change of state, WM_SHOWWINDOW when
// only the visibility changes, the placement for minimise/maximise/restore
// (a minimised window loses the focus first), then SetWindowPos with the show
// flags; afterwards a hidden or minimised active window hands the activation
// on, a restored one hears WM_ACTIVATE again, and an overlapped window gets
// its deferred first WM_SIZE and WM_MOVE. A child of a hidden parent only
// hears WM_SHOWWINDOW. `bMakeVisible` false only places a hidden window
// (created minimised or maximised). Answers whether the window was visible
// before.
BOOL ShowWindowImpl(WND* w, int cmdShow, bool bMakeVisible)
{
    const PLACEMENT_SCOPE scope;
    const HWND hWnd = w->hwnd;
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    const bool wasMinimized = (w->style & WS_MINIMIZE) != 0;
    const bool top = w->IsTopLevel();
    const bool wasActive = ActiveOf(w->tid) == hWnd;
    UINT swp = SWP_NOSIZE | SWP_NOMOVE;
    bool show = true;
    bool placementChanged = false;
    bool deactivate = false; // hand the activation on afterwards
    RECT newRect = w->rcWindow;
    RECT newNormal = w->rcNormal;
    bool newRestoreToMax = w->bRestoreToMaximized;
    UINT newState = w->style & (WS_MINIMIZE | WS_MAXIMIZE);
    switch (cmdShow) {
    case SW_HIDE:
        if (!wasVisible)
            return FALSE;
        show = false;
        swp |= SWP_HIDEWINDOW;
        // The active top-level window is hidden without SWP_NOACTIVATE: the activation moves on.
        if (!top || !wasActive)
            swp |= SWP_NOACTIVATE | SWP_NOZORDER;
        deactivate = true;
        break;
    case SW_SHOWMINNOACTIVE:
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_FORCEMINIMIZE:
        if (!(w->style & WS_MINIMIZE)) {
            if (!(w->style & WS_MAXIMIZE))
                newNormal = MirrorInParent(w, w->rcWindow);
            newRestoreToMax = (w->style & WS_MAXIMIZE) != 0;
            newState = WS_MINIMIZE;
            newRect = RECT{-32000, -32000, -32000 + GetSystemMetrics(SM_CXMINIMIZED), -32000 + GetSystemMetrics(SM_CYMINIMIZED)};
            placementChanged = true;
        }
        swp |= SWP_SHOWWINDOW;
        if (cmdShow != SW_SHOWMINIMIZED) {
            swp |= SWP_NOACTIVATE;
            deactivate = cmdShow != SW_SHOWMINNOACTIVE || wasActive;
        }
        break;
    case SW_SHOWMAXIMIZED: // == SW_MAXIMIZE
        if (!(w->style & WS_MAXIMIZE)) {
            if (!(w->style & WS_MINIMIZE))
                newNormal = MirrorInParent(w, w->rcWindow);
            newState = WS_MAXIMIZE;
            placementChanged = true;
        }
        swp |= SWP_SHOWWINDOW;
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
        if (w->style & WS_MINIMIZE) {
            newState = w->bRestoreToMaximized && cmdShow == SW_RESTORE ? WS_MAXIMIZE : 0;
            newRect = w->rcNormal;
            placementChanged = true;
        } else if (w->style & WS_MAXIMIZE) {
            newState = 0;
            newRect = w->rcNormal;
            placementChanged = true;
        }
        swp |= SWP_SHOWWINDOW;
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        swp |= SWP_SHOWWINDOW | SWP_NOACTIVATE;
        if (cmdShow == SW_SHOWNA)
            swp |= SWP_NOZORDER;
        break;
    case SW_SHOW:
    default:
        swp |= SWP_SHOWWINDOW;
        break;
    }
    if (!top)
        swp |= SWP_NOACTIVATE | SWP_NOZORDER;
    if (!bMakeVisible) {
        if (!placementChanged)
            return wasVisible;
        swp = (swp & ~static_cast<UINT>(SWP_SHOWWINDOW)) | SWP_NOACTIVATE | SWP_NOZORDER;
        show = wasVisible;
        deactivate = false;
    }
    if (show && wasVisible && !placementChanged)
        return TRUE; // nothing to do: no messages
    if (placementChanged &&
        CallHooks(WH_CBT, HCBT_MINMAX, reinterpret_cast<WPARAM>(hWnd), static_cast<LPARAM>(cmdShow)) != 0)
        return wasVisible;
    if (!(w = FromHandle(hWnd)))
        return wasVisible;
    // A change of state is no WM_SHOWWINDOW, even when it shows the window.
    if (show != wasVisible && !placementChanged) {
        SendTo(w, WM_SHOWWINDOW, show, 0);
        if (!(w = FromHandle(hWnd)))
            return wasVisible;
        // Under a hidden parent nothing shows: the style flips, no positioning.
        if (!top && w->pParent && !IsVisibleChain(w->pParent)) {
            {
                std::lock_guard<std::recursive_mutex> g(Sys().lock);
                if (show)
                    w->style |= WS_VISIBLE;
                else
                    w->style &= ~static_cast<DWORD>(WS_VISIBLE);
            }
            if (!show)
                OnWindowHidden(w, false);
            return wasVisible;
        }
    }
    // Minimising takes the focus away before the window moves.
    bool bFocusDropped = false;
    if (placementChanged && newState == WS_MINIMIZE && bMakeVisible)
        if (WND* f = FromHandle(FocusOf(w->tid)); f && IsDescendant(w, f)) {
            SetFocus(nullptr);
            bFocusDropped = true;
            if (!(w = FromHandle(hWnd)))
                return wasVisible;
        }
    if (placementChanged) {
        {
            std::lock_guard<std::recursive_mutex> g(Sys().lock);
            w->style = (w->style & ~static_cast<DWORD>(WS_MINIMIZE | WS_MAXIMIZE)) | newState;
            w->rcNormal = newNormal;
            w->bRestoreToMaximized = newRestoreToMax;
        }
        if (newState == WS_MAXIMIZE)
            newRect = MaximizedRect(w);
        swp &= ~static_cast<UINT>(SWP_NOSIZE | SWP_NOMOVE);
        swp |= SWP_FRAMECHANGED | SWP_STATECHANGED;
        // Nothing of the old picture is worth keeping going into or out of the icon.
        if (newState == WS_MINIMIZE || wasMinimized)
            swp |= SWP_NOCOPYBITS;
    }
    // A visible window restored from maximised, or a visible popup maximised,
    // is not shown again; minimising, leaving the icon and maximising an
    // overlapped window keep SWP_SHOWWINDOW.
    if (wasVisible && placementChanged && !wasMinimized &&
        (newState == 0 || (newState == WS_MAXIMIZE && (w->style & WS_POPUP))))
        swp &= ~static_cast<UINT>(SWP_SHOWWINDOW);
    // The first WM_SIZE/WM_MOVE an overlapped window still owes; FALSE when
    // the window went away meanwhile.
    const auto sendOwedSizeMove = [&]() {
        if (w->bSentSizeMove || !bMakeVisible)
            return true;
        w->bSentSizeMove = true;
        const WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendTo(w, WM_SIZE, kind, MAKELPARAM(w->rcClient.right - w->rcClient.left, w->rcClient.bottom - w->rcClient.top));
        if ((w = FromHandle(hWnd))) {
            const RECT c = MirrorInParent(w, w->rcClient);
            SendTo(w, WM_MOVE, 0, MAKELPARAM(c.left, c.top));
        }
        return (w = FromHandle(hWnd)) != nullptr;
    };
    // A top-level window out of its icon is drawn at once, like one being shown.
    const bool bRestored = placementChanged && wasMinimized && newState != WS_MINIMIZE;
    SetWindowPosImpl(w, HWND_TOP, newRect.left, newRect.top, newRect.right - newRect.left, newRect.bottom - newRect.top, swp,
                     false, bRestored);
    if (!(w = FromHandle(hWnd)))
        return wasVisible;
    // A minimised child's focus went nowhere: its parent takes it.
    if (bFocusDropped && w->IsChild() && w->pParent && !FocusOf(w->tid) && TopLevelOf(w)->hwnd == ActiveOf(w->tid)) {
        SetFocus(w->pParent->hwnd);
        if (!(w = FromHandle(hWnd)))
            return wasVisible;
    }
    // A hidden window gets them right after its WM_WINDOWPOSCHANGED: nothing
    // follows the deactivation and focus messages.
    if (cmdShow == SW_HIDE && !sendOwedSizeMove())
        return wasVisible;
    // After the position messages (and a minimised window's WM_SIZE): the
    // activation moves on from a window that was hidden or minimised.
    if (deactivate && (!(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)))
        OnWindowHidden(w, true);
    if (!(w = FromHandle(hWnd)))
        return wasVisible;
    if (placementChanged && wasMinimized && top && !(swp & SWP_NOACTIVATE) && ActiveOf(w->tid) == hWnd) {
        // Restored: WM_ACTIVATE again, even when it stayed active, so the focus comes back.
        SendTo(w, WM_ACTIVATE, WA_ACTIVE, 0);
        if (!(w = FromHandle(hWnd)))
            return wasVisible;
    }
    // The deferred first WM_SIZE/WM_MOVE of an overlapped window, whatever this call changed.
    if (!sendOwedSizeMove())
        return wasVisible;
    // Owned popups go away while their owner is minimised and come back with it.
    if (placementChanged && top && bMakeVisible)
        ShowOwnedPopups(hWnd, newState != WS_MINIMIZE);
    return wasVisible;
}

} // namespace

bool ws::InWindowPlacement()
{
    return t_placementDepth > 0;
}

BOOL ws::SetWindowPosInternal(WND* w, HWND after, int x, int y, int cx, int cy, UINT flags, bool bScreenMoved)
{
    return SetWindowPosImpl(w, after, x, y, cx, cy, flags, bScreenMoved);
}

BOOL ws::ShowWindowInternal(WND* w, int cmdShow, bool bMakeVisible)
{
    return ShowWindowImpl(w, cmdShow, bMakeVisible);
}

BOOL ShowWindow(HWND hWnd, int cmdShow)
{
    WND* w = FromHandle(hWnd);
    if (!w)
        return FALSE;
    BOOL result = FALSE;
    if (OnOwnerThread(hWnd, false, [=] { return ShowWindow(hWnd, cmdShow); }, result))
        return result;
    return ShowWindowImpl(w, cmdShow, true);
}

// Queued for the window's thread; answers whether it could be queued.
BOOL ShowWindowAsync(HWND hWnd, int cmdShow)
{
    BOOL result = FALSE;
    if (!OnOwnerThread(hWnd, true, [=] { return ShowWindow(hWnd, cmdShow); }, result))
        return FALSE;
    return result;
}

// Hides the owner's visible popups, or shows again those this call (or the
// owner's minimising) hid.
BOOL ShowOwnedPopups(HWND hWnd, BOOL show)
{
    WND* owner = FromHandle(hWnd);
    if (!owner)
        return FALSE;
    std::vector<HWND> owned;
    for (WND* t : Sys().pDesktop->children)
        if (t->pOwner == owner)
            owned.push_back(t->hwnd);
    for (HWND h : owned) {
        WND* t = FromHandle(h);
        if (!t)
            continue;
        if (!show && (t->style & WS_VISIBLE)) {
            t->bHiddenWithOwner = true;
            SendTo(t, WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
            SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (show && t->bHiddenWithOwner) {
            t->bHiddenWithOwner = false;
            SendTo(t, WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
            SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return TRUE;
}

BOOL CloseWindow(HWND hWnd)
{
    return ShowWindow(hWnd, SW_MINIMIZE) || IsWindow(hWnd);
}

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* wp)
{
    WND* w = FromHandle(hWnd);
    if (!w || !wp)
        return FALSE;
    wp->flags = w->bRestoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    wp->showCmd = (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    wp->ptMinPosition = POINT{-1, -1};
    wp->ptMaxPosition = POINT{-1, -1};
    wp->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->rcNormal : MirrorInParent(w, w->rcWindow);
    return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* wp)
{
    WND* w = FromHandle(hWnd);
    if (!w || !wp)
        return FALSE;
    BOOL result = FALSE;
    if (OnOwnerThread(hWnd, false, [=] { return SetWindowPlacement(hWnd, wp); }, result))
        return result;
    const RECT& r = wp->rcNormalPosition;
    if (w->style & (WS_MINIMIZE | WS_MAXIMIZE))
        w->rcNormal = r;
    else
        SetWindowPos(hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    w->bRestoreToMaximized = (wp->flags & WPF_RESTORETOMAXIMIZED) != 0;
    ShowWindow(hWnd, static_cast<int>(wp->showCmd));
    return TRUE;
}

// ---------------------------------------------------------------- rectangles and mapping

BOOL GetWindowRect(HWND hWnd, LPRECT rect)
{
    WND* w = FromHandleOrDesktop(hWnd);
    if (!w || !rect)
        return FALSE;
    *rect = WindowRectScreen(w);
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT rect)
{
    WND* w = FromHandleOrDesktop(hWnd);
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, w->rcClient.right - w->rcClient.left, w->rcClient.bottom - w->rcClient.top};
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT pt)
{
    WND* w = FromHandleOrDesktop(hWnd);
    if (!w || !pt)
        return FALSE;
    *pt = ClientToScreenPt(w, *pt);
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT pt)
{
    WND* w = FromHandleOrDesktop(hWnd);
    if (!w || !pt)
        return FALSE;
    *pt = ScreenToClientPt(w, *pt);
    return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT pts, UINT count)
{
    WND* from = FromHandleOrDesktop(hWndFrom);
    WND* to = FromHandleOrDesktop(hWndTo);
    if (!from || !to) {
        SetLastError(1400);
        return 0;
    }
    for (UINT i = 0; i < count && pts; ++i)
        pts[i] = ScreenToClientPt(to, ClientToScreenPt(from, pts[i]));
    // Two points through one mirrored side are a rectangle: keep left < right.
    if (pts && count == 2 && IsMirrored(from) != IsMirrored(to))
        std::swap(pts[0].x, pts[1].x);
    const POINT origin = ScreenToClientPt(to, ClientToScreenPt(from, POINT{0, 0}));
    return MAKELONG(static_cast<WORD>(static_cast<SHORT>(origin.x)), static_cast<WORD>(static_cast<SHORT>(origin.y)));
}

// ---------------------------------------------------------------- window regions

int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL redraw)
{
    WND* w = FromHandle(hWnd);
    if (!w)
        return 0;
    CRegion* r = hRgn ? PlatformRegionFromHandle(hRgn) : nullptr;
    if (hRgn && !r)
        return 0;
    w->bHasRegion = r != nullptr;
    w->windowRegion = r ? *r : CRegion();
    if (hRgn)
        PlatformDeleteRegionHandle(hRgn); // the window owns the region now
    if (w->IsTopLevel() && w->surface)
        PushSurfaceShape(w);
    if (!w->IsTopLevel() && (w->style & WS_VISIBLE))
        InvalidateParentArea(w, w->rcWindow);
    if (redraw)
        InvalidateInternal(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return 1;
}

int GetWindowRgn(HWND hWnd, HRGN hRgn)
{
    WND* w = FromHandle(hWnd);
    CRegion* r = PlatformRegionFromHandle(hRgn);
    if (!w || !r || !w->bHasRegion)
        return 0; // ERROR
    *r = w->windowRegion;
    return r->IsEmpty() ? 1 : (r->Rects().size() == 1 ? 2 : 3);
}

// ---------------------------------------------------------------- points

HWND WindowFromPoint(POINT ptScreen)
{
    WND* disabled = nullptr;
    HWND h = HitTestPoint(ptScreen, nullptr, &disabled);
    return h;
}

HWND ChildWindowFromPointEx(HWND hWndParent, POINT pt, UINT flags)
{
    WND* p = FromHandleOrDesktop(hWndParent);
    if (!p)
        return nullptr;
    RECT rc{0, 0, p->rcClient.right - p->rcClient.left, p->rcClient.bottom - p->rcClient.top};
    if (p != Sys().pDesktop && !ContainsPoint(rc, pt))
        return nullptr;
    const POINT s = ClientToScreenPt(p, pt);
    for (WND* c : p->children) {
        if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE))
            continue;
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED))
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT))
            continue;
        if (ContainsPoint(WindowRectScreen(c), s) && InWindowRegion(c, s))
            return c->hwnd;
    }
    return p->hwnd;
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT pt)
{
    return ChildWindowFromPointEx(hWndParent, pt, CWP_ALL);
}

HWND RealChildWindowFromPoint(HWND hWndParent, POINT pt)
{
    return ChildWindowFromPointEx(hWndParent, pt, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
}

// No animation on this system: the window just appears or goes.
BOOL AnimateWindow(HWND hWnd, DWORD, DWORD flags)
{
    if (!IsWindow(hWnd))
        return FALSE;
    const bool visible = IsWindowVisible(hWnd) != FALSE;
    if ((flags & AW_HIDE) ? !visible : visible)
        return FALSE; // already in the asked state
    ShowWindow(hWnd, (flags & AW_HIDE) ? SW_HIDE : (flags & AW_ACTIVATE) ? SW_SHOW : SW_SHOWNA);
    return TRUE;
}

// ---------------------------------------------------------------- floating frames

namespace {

// A new surface of another kind for a window that has one: everything the
// old surface was told is told to the new one.
void RecreateSurface(WND* top)
{
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    const BACKEND_SURFACE old = top->surface;
    if (!old)
        return;
    Backend().DestroySurface(old);
    top->surface = 0;
    if (s.displayFocus == old)
        s.displayFocus = 0;
    EnsureSurface(top);
    PushSurfaceShape(top);
    if ((top->exStyle & WS_EX_LAYERED) && top->bLayeredReady)
        Backend().SetSurfaceOpacity(top->surface, top->layeredAlpha, top->bLayeredPerPixel);
    top->bSurfaceFullScreen = false;
    SyncSurface(top);
    RestackSurfaces();
    if (WND* c = EffectiveCaptureWindow(); c && TopLevelOf(c) == top)
        Backend().SetPointerGrab(top->surface);
    if (top->pBuffer)
        MarkBufferDirty(top, RECT{0, 0, top->pBuffer->Width(), top->pBuffer->Height()});
    PresentDirty(top);
}

} // namespace

BOOL PlatformSetFloatingFrame(HWND hWnd, BOOL bFloating)
{
    WND* w = FromHandle(hWnd);
    if (!w || !w->IsTopLevel() || w == Sys().pDesktop)
        return FALSE;
    const bool b = bFloating != FALSE;
    if (w->bFloatingFrame == b)
        return TRUE;
    w->bFloatingFrame = b;
    if (w->surface && w->pParent == Sys().pDesktop)
        RecreateSurface(w);
    return TRUE;
}

BOOL PlatformIsFloatingFrame(HWND hWnd)
{
    WND* w = FromHandle(hWnd);
    return w && w->bFloatingFrame ? TRUE : FALSE;
}
