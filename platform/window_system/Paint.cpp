// Painting bookkeeping: update regions, WM_PAINT/WM_NCPAINT/WM_ERASEBKGND,
// window device contexts and their clipping, scrolling, and presenting the
// back buffers.
#include "DeviceContext.h"
#include "WindowInternal.h"

#include "WinGdiDefs.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace ws {

namespace {

PFN_CREATE_DC g_dcFactory = nullptr;
PFN_DC_FILL g_fill = nullptr;

// Kept for the whole process: DCs still held at exit must not be destroyed
// after the drawing layer's own tables are gone.
std::map<CDeviceContext*, std::unique_ptr<CDeviceContext>>& LiveDCs()
{
    static auto* dcs = new std::map<CDeviceContext*, std::unique_ptr<CDeviceContext>>;
    return *dcs;
}

// Bumped whenever a DC goes, so a remembered lookup of it is never trusted
// again (a new DC may come back at the same address).
std::atomic<std::uint64_t> g_dcGeneration{1};

// The DCs a thread looked up last, all alive at `generation`; most recent
// first. Every drawing call looks its DC up, mostly one of the few the
// thread looked up last (a double buffer, its target, the draw manager's
// work bitmap and an image's DC take turns).
struct DC_LOOKUPS {
    static constexpr int kRemembered = 4;
    HDC last[kRemembered] = {};
    std::uint64_t generation = 0;
};
thread_local DC_LOOKUPS t_dcLookups;

RECT Offset(const RECT& r, int dx, int dy)
{
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Windows positioned in the top-level's buffer.
RECT ToBuffer(WND* top, const RECT& screen)
{
    RECT t = WindowRectScreen(top);
    return Offset(screen, -t.left, -t.top);
}

CRegion RegionOf(WND* top, WND* w)
{
    // A window's shape in buffer coordinates (its whole rectangle without one).
    RECT wr = ToBuffer(top, WindowRectScreen(w));
    if (!w->bHasRegion)
        return CRegion(wr);
    CRegion r = w->windowRegion;
    r.Offset(wr.left, wr.top);
    r.Intersect(wr);
    return r;
}

bool LockedOut(WND* w, DWORD dcx)
{
    if (dcx & DCX_LOCKWINDOWUPDATE)
        return false;
    WND* locked = FromHandle(Sys().hwndLockUpdate);
    return locked && IsDescendant(locked, w);
}

bool NeedsPaint(const WND* w)
{
    return !w->update.IsEmpty() || w->bInternalPaint || w->bNcDirty;
}

WND* FindPaint(WND* w, DWORD tid)
{
    if (!(w->style & WS_VISIBLE))
        return nullptr;
    if (w->tid == tid && NeedsPaint(w))
        return w;
    // Lower siblings first, so that higher ones paint over them.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        if (WND* found = FindPaint(*it, tid))
            return found;
    return nullptr;
}

} // namespace

POINT BufferOrigin(WND* w, bool bWindowDC)
{
    WND* top = TopLevelOf(w);
    RECT t = WindowRectScreen(top);
    RECT r = bWindowDC ? WindowRectScreen(w) : ClientRectScreen(w);
    return POINT{r.left - t.left, r.top - t.top};
}

// The pixels a DC on `w` may touch, in the top-level's buffer:
// 1. the client or window rectangle, inside the window's own region;
// 2. inside each ancestor's client area and region;
// 3. without siblings above any window of the chain that clips its siblings;
// 4. without visible children when the window clips its children.
CRegion VisibleRegion(WND* w, bool bWindowDC, DWORD dcx)
{
    WND* top = TopLevelOf(w);
    if (!top || !top->pBuffer || !IsVisibleChain(w) || LockedOut(w, dcx) || top->bLayeredPicture)
        return CRegion();
    // 1.
    CRegion rgn(ToBuffer(top, bWindowDC ? WindowRectScreen(w) : ClientRectScreen(w)));
    rgn.Intersect(RegionOf(top, w));
    // 2. and 3.
    for (WND* c = w; c != top && c->pParent; c = c->pParent) {
        WND* p = c->pParent;
        rgn.Intersect(ToBuffer(top, ClientRectScreen(p)));
        rgn.Intersect(RegionOf(top, p));
        const bool clipSiblings = (c->style & WS_CLIPSIBLINGS) || (c == w && (dcx & DCX_CLIPSIBLINGS));
        if (clipSiblings) {
            for (WND* s : p->children) {
                if (s == c)
                    break;
                // Siblings off what is left cost no region of their own
                // (a window among many stacked documents has many above it).
                if ((s->style & WS_VISIBLE) && rgn.Intersects(ToBuffer(top, WindowRectScreen(s))))
                    rgn.Subtract(RegionOf(top, s));
            }
        }
    }
    // 4. (children show only inside the client area: one reaching past it
    // leaves the frame and scroll bars beside it visible)
    if ((w->style & WS_CLIPCHILDREN) || (dcx & DCX_CLIPCHILDREN)) {
        const RECT inside = ToBuffer(top, ClientRectScreen(w));
        for (WND* c : w->children)
            if ((c->style & WS_VISIBLE) && rgn.Intersects(ToBuffer(top, WindowRectScreen(c)))) {
                CRegion child = RegionOf(top, c);
                child.Intersect(inside);
                rgn.Subtract(child);
            }
    }
    return rgn;
}

void MarkBufferDirty(WND* top, const RECT& rcBuffer)
{
    if (top && !CRegion::IsRectEmpty(rcBuffer))
        top->dirty.Union(rcBuffer);
}

void MarkBufferDirty(WND* top, const CRegion& rgnBuffer)
{
    if (top && !rgnBuffer.IsEmpty())
        top->dirty.Union(rgnBuffer);
}

namespace {

// While this thread runs an update pass, presents wait for its end: one
// present per window per pass rather than one after every child's paint.
thread_local int t_presentHold = 0;
thread_local std::vector<HWND>* t_presentHeld = nullptr;

struct FRAME_PAINT {
    HWND hwnd;
    CRegion rgnFrame;
};
thread_local std::vector<FRAME_PAINT> t_framePaints;

// What a released DC marks for presenting: its clip, or for a window DC
// under a frame paint only the frame part of its clip. A frame ring drawn
// through a DC without the client area goes as its strips (PresentPieces).
CRegion ReleasedArea(const CDeviceContext& dc)
{
    if (dc.m_bWindowDC)
        for (auto it = t_framePaints.rbegin(); it != t_framePaints.rend(); ++it)
            if (it->hwnd == dc.m_hWnd) {
                CRegion r = dc.m_rgnClip;
                r.Intersect(it->rgnFrame);
                return r;
            }
    return dc.m_rgnClip;
}

// The rectangles one present sends: the dirty box, unless the dirty region
// is a few pieces covering much less of it (a frame ring round an unchanged
// client), when each piece goes alone.
std::vector<RECT> PresentPieces(const CRegion& dirty)
{
    const RECT box = dirty.GetBox();
    const std::vector<RECT>& rects = dirty.Rects();
    // Past this many pieces the calls cost more than the pixels they save.
    constexpr size_t kMaxPieces = 16;
    if (rects.size() <= 1 || rects.size() > kMaxPieces)
        return {box};
    auto area = [](const RECT& r) { return static_cast<long long>(r.right - r.left) * (r.bottom - r.top); };
    long long covered = 0;
    for (const RECT& r : rects)
        covered += area(r);
    if (covered * 2 > area(box))
        return {box};
    return rects;
}

} // namespace

CPresentHold::CPresentHold()
{
    ++t_presentHold;
}

CPresentHold::~CPresentHold()
{
    if (--t_presentHold != 0 || !t_presentHeld)
        return;
    std::vector<HWND> held;
    held.swap(*t_presentHeld);
    for (HWND h : held)
        if (WND* w = FromHandle(h))
            PresentDirty(w);
}

CFramePaintScope::CFramePaintScope(WND* w, const CRegion& rgnFrame)
{
    t_framePaints.push_back(FRAME_PAINT{w->hwnd, rgnFrame});
}

CFramePaintScope::~CFramePaintScope()
{
    t_framePaints.pop_back();
}

void PresentDirty(WND* top)
{
    if (!top || !top->surface || !top->pBuffer || top->dirty.IsEmpty())
        return;
    if (t_presentHold > 0) {
        static thread_local std::vector<HWND> held;
        t_presentHeld = &held;
        if (std::find(held.begin(), held.end(), top->hwnd) == held.end())
            held.push_back(top->hwnd);
        return;
    }
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    // The shape first, so that keyed pixels never reach the screen.
    PushKeyedShape(top);
    if (top->style & WS_VISIBLE)
        for (const RECT& r : PresentPieces(top->dirty))
            Backend().Present(top->surface, *top->pBuffer, r);
    top->dirty.SetEmpty();
}

namespace {

// Orders invalidations and paints (any thread may invalidate).
std::atomic<uint64_t> g_paintClock{0};

// The part of `area` (the parent's client coordinates) under a visible child.
bool AreaUnderChild(const WND* c, const CRegion& area, CRegion& under)
{
    if (!(c->style & WS_VISIBLE))
        return false;
    under = area;
    under.Intersect(c->rcWindow);
    return !under.IsEmpty();
}

// A window that does not clip its children paints over them. A descendant
// that painted after this window's update began (a control repainting at once
// while its dialog or frame is laid out) would be covered for good: it
// paints again, after this window.
void RepaintCoveredDescendants(WND* n, const CRegion& area, uint64_t since)
{
    for (WND* c : n->children) {
        CRegion cr;
        if (!AreaUnderChild(c, area, cr))
            continue;
        cr.Offset(-c->rcClient.left, -c->rcClient.top);
        if (c->nPaintedAt > since)
            InvalidateInternal(c, &cr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_NOCHILDREN);
        RepaintCoveredDescendants(c, cr, since);
    }
}

void BeforePaintingOver(WND* w, const CRegion& upd)
{
    if (!(w->style & WS_CLIPCHILDREN) && !upd.IsEmpty())
        RepaintCoveredDescendants(w, upd, w->nUpdateSince);
}

} // namespace

void InvalidateInternal(WND* w, const CRegion* pClientRgn, UINT flags)
{
    if (!w || !IsVisibleChain(w))
        return;
    // Nothing erases or paints over a picture UpdateLayeredWindow gave.
    if ((flags & RDW_INVALIDATE) && HoldsLayeredPicture(w))
        return;
    const RECT client{0, 0, w->rcClient.right - w->rcClient.left, w->rcClient.bottom - w->rcClient.top};
    CRegion area = pClientRgn ? *pClientRgn : CRegion(client);
    if (flags & RDW_INVALIDATE) {
        CRegion a = area;
        a.Intersect(client);
        if (!a.IsEmpty()) {
            if (w->update.IsEmpty())
                w->nUpdateSince = ++g_paintClock;
            w->update.Union(a);
            if (flags & RDW_ERASE)
                w->bErase = true;
        }
        if (flags & RDW_FRAME)
            w->bNcDirty = true;
        if (flags & RDW_INTERNALPAINT)
            w->bInternalPaint = true;
    } else if (flags & RDW_VALIDATE) {
        if (pClientRgn)
            w->update.Subtract(area);
        else
            w->update.SetEmpty();
        if ((flags & RDW_NOERASE) || w->update.IsEmpty())
            w->bErase = false;
        if (flags & RDW_NOFRAME)
            w->bNcDirty = false;
        if (flags & RDW_NOINTERNALPAINT)
            w->bInternalPaint = false;
    }
    const bool kids = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
    if (kids) {
        // The area in this window's client coordinates, where children's rectangles live.
        for (WND* c : w->children) {
            CRegion cr;
            if (!AreaUnderChild(c, area, cr))
                continue;
            UINT cf = flags & ~static_cast<UINT>(RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME | RDW_NOFRAME);
            // A child invalidated through its parent always repaints its frame too.
            if (flags & RDW_INVALIDATE) {
                cf |= RDW_FRAME;
            } else {
                CRegion nc = cr;
                nc.Subtract(c->rcClient);
                if (!nc.IsEmpty())
                    cf |= flags & RDW_NOFRAME;
            }
            cr.Offset(-c->rcClient.left, -c->rcClient.top);
            InvalidateInternal(c, &cr, cf);
        }
    }
    WakeQueue(w->tid);
}

void InvalidateParentArea(WND* w, const RECT& rcInParentClient)
{
    WND* p = w->pParent;
    if (!p || p == Sys().pDesktop || p == Sys().pMessageRoot)
        return;
    CRegion r(rcInParentClient);
    // The parent's children under the old place are repainted too.
    InvalidateInternal(p, &r, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

WND* FindWindowToPaint(DWORD tid)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    for (WND* t : Sys().pDesktop->children)
        if (WND* w = FindPaint(t, tid))
            return w;
    return nullptr;
}

namespace {

bool HasOwnDC(const WND* w)
{
    return w && (w->pClass->wc.style & (CS_OWNDC | CS_CLASSDC)) != 0;
}

// A window of a CS_OWNDC class keeps one DC: it is handed out again with
// its drawing state, only its place and clip renewed.
HDC OwnDC(WND* w, DWORD dcx)
{
    CDeviceContext* dc = PlatformDCFromHandle(w->hOwnDC);
    if (!dc) {
        std::unique_ptr<CDeviceContext> fresh = g_dcFactory ? g_dcFactory() : std::make_unique<CDeviceContext>();
        w->hOwnDC = PlatformRegisterDC(std::move(fresh));
        dc = PlatformDCFromHandle(w->hOwnDC);
    }
    WND* top = TopLevelOf(w);
    dc->m_hWnd = w->hwnd;
    dc->m_pBuffer = top->pBuffer.get();
    dc->m_ptOrigin = BufferOrigin(w, false);
    dc->m_rgnClip = VisibleRegion(w, false, dcx);
    dc->m_bWindowDC = false;
    dc->m_bPaint = false;
    dc->m_dwFlags = dcx;
    dc->m_bLayoutRtl = IsMirrored(w);
    dc->m_nLayoutWidth = w->rcClient.right - w->rcClient.left;
    return w->hOwnDC;
}

HDC MakeDC(WND* w, bool bWindowDC, DWORD dcx)
{
    if (!bWindowDC && HasOwnDC(w))
        return OwnDC(w, dcx);
    std::unique_ptr<CDeviceContext> dc = g_dcFactory ? g_dcFactory() : std::make_unique<CDeviceContext>();
    if (w) {
        WND* top = TopLevelOf(w);
        dc->m_hWnd = w->hwnd;
        dc->m_pBuffer = top->pBuffer.get();
        dc->m_ptOrigin = BufferOrigin(w, bWindowDC);
        dc->m_rgnClip = VisibleRegion(w, bWindowDC, dcx);
        dc->m_bWindowDC = bWindowDC;
        dc->m_bLayoutRtl = IsMirrored(w);
        dc->m_nLayoutWidth = bWindowDC ? w->rcWindow.right - w->rcWindow.left : w->rcClient.right - w->rcClient.left;
    }
    dc->m_dwFlags = dcx;
    return PlatformRegisterDC(std::move(dc));
}

void UpdateNow(WND* w, bool allChildren, bool eraseOnly)
{
    HWND h = w->hwnd;
    if (NeedsPaint(w) && IsVisibleChain(w)) {
        if (eraseOnly) {
            if (w->bNcDirty) {
                w->bNcDirty = false;
                SendTo(w, WM_NCPAINT, 1, 0);
            }
            if ((w = FromHandle(h)) && w->bErase) {
                w->bErase = false;
                BeforePaintingOver(w, w->update);
                HDC hdc = GetDCEx(h, nullptr, DCX_CACHE);
                if (CDeviceContext* dc = PlatformDCFromHandle(hdc)) {
                    CRegion upd = w->update;
                    POINT o = dc->m_ptOrigin;
                    upd.Offset(o.x, o.y);
                    dc->m_rgnClip.Intersect(upd);
                }
                SendTo(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
                ReleaseDC(h, hdc);
            }
        } else if (w->update.IsEmpty() && !w->bInternalPaint) {
            w->bNcDirty = false;
            SendTo(w, WM_NCPAINT, 1, 0);
        } else {
            SendTo(w, WM_PAINT, 0, 0);
            if (WND* still = FromHandle(h))
                still->bInternalPaint = false;
        }
    }
    w = FromHandle(h);
    if (!w || !allChildren)
        return;
    std::vector<HWND> kids;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        kids.push_back((*it)->hwnd);
    for (HWND k : kids)
        if (WND* c = FromHandle(k))
            UpdateNow(c, true, eraseOnly);
}

// One row's span [left, right) from a source row, whose pixels outside the
// buffer read as 0; memmove keeps an overlap within the row right.
void CopySpan(std::uint32_t* out, const std::uint32_t* in, int left, int right, int dx, int width)
{
    const int a = std::min(right, std::max(left, dx));
    const int b = std::max(a, std::min(right, width + dx));
    if (!in) {
        std::fill(out + left, out + right, 0u);
        return;
    }
    std::fill(out + left, out + a, 0u);
    if (b > a)
        std::memmove(out + a, in + (a - dx), static_cast<size_t>(b - a) * sizeof(std::uint32_t));
    std::fill(out + b, out + right, 0u);
}

void CopyPixels(CBackBuffer& buf, const CRegion& dst, int dx, int dy)
{
    const int w = buf.Width(), h = buf.Height();
    if (dst.IsEmpty() || w <= 0 || h <= 0)
        return;
    // One rectangle, or several moved straight up or down (a scrolled list
    // beside a cover or a pending update): in place, all rectangles' spans
    // of a row at a time, rows in the order that reads each source row
    // before it is overwritten. A copy of the source rows would fault in a
    // window-sized block of fresh memory on every scroll.
    if (dst.Rects().size() == 1 || dx == 0) {
        const RECT box = dst.GetBox();
        const int top = std::max<int>(box.top, 0), bottom = std::min<int>(box.bottom, h);
        auto row = [&](int y) {
            const int sy = y - dy;
            for (const RECT& r : dst.Rects()) {
                if (y < r.top || y >= r.bottom)
                    continue;
                const int left = std::max<int>(r.left, 0), right = std::min<int>(r.right, w);
                if (left < right)
                    CopySpan(buf.Row(y), (sy >= 0 && sy < h) ? buf.Row(sy) : nullptr, left, right, dx, w);
            }
        };
        if (dy > 0)
            for (int y = bottom - 1; y >= top; --y)
                row(y);
        else
            for (int y = top; y < bottom; ++y)
                row(y);
        return;
    }
    // Moved sideways, rectangles may read each other's destinations within
    // a row: the source rows are copied first.
    const RECT box = dst.GetBox();
    const int y0 = std::max<int>(box.top - dy, 0), y1 = std::min<int>(box.bottom - dy, h);
    std::vector<std::uint32_t> src;
    if (y1 > y0)
        src.assign(buf.Row(y0), buf.Row(y0) + static_cast<size_t>(y1 - y0) * static_cast<size_t>(w));
    for (const RECT& r : dst.Rects()) {
        const int left = std::max<int>(r.left, 0), right = std::min<int>(r.right, w);
        if (left >= right)
            continue;
        for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, h); ++y) {
            const int sy = y - dy;
            const std::uint32_t* in = (sy >= y0 && sy < y1) ? src.data() + static_cast<size_t>(sy - y0) * static_cast<size_t>(w) : nullptr;
            CopySpan(buf.Row(y), in, left, right, dx, w);
        }
    }
}

} // namespace

} // namespace ws

using namespace ws;

// ---------------------------------------------------------------- device contexts

void PlatformSetDeviceContextFactory(PFN_CREATE_DC factory)
{
    g_dcFactory = factory;
}

HDC PlatformRegisterDC(std::unique_ptr<CDeviceContext> dc)
{
    CDeviceContext* p = dc.get();
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    LiveDCs()[p] = std::move(dc);
    return reinterpret_cast<HDC>(p);
}

CDeviceContext* PlatformDCFromHandle(HDC hdc)
{
    // The thread's last few lookups stand while no DC goes: no lock for them.
    DC_LOOKUPS& c = t_dcLookups;
    auto* p = reinterpret_cast<CDeviceContext*>(hdc);
    if (hdc && g_dcGeneration.load(std::memory_order_acquire) == c.generation)
        for (HDC h : c.last)
            if (h == hdc)
                return p;
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    if (!LiveDCs().count(p))
        return nullptr;
    const std::uint64_t generation = g_dcGeneration.load(std::memory_order_relaxed);
    if (generation != c.generation)
        std::fill(std::begin(c.last), std::end(c.last), nullptr);
    // The oldest drops out.
    std::copy_backward(std::begin(c.last), std::end(c.last) - 1, std::end(c.last));
    c.last[0] = hdc;
    c.generation = generation;
    return p;
}

bool PlatformDestroyDC(HDC hdc)
{
    std::unique_ptr<CDeviceContext> owned;
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        auto it = LiveDCs().find(reinterpret_cast<CDeviceContext*>(hdc));
        if (it == LiveDCs().end())
            return false;
        const std::uint64_t before = g_dcGeneration.fetch_add(1, std::memory_order_acq_rel);
        // This thread's own lookups, when no DC went since they were made,
        // stay good without this one: a paint's DC goes at every EndPaint,
        // and the double buffers and work bitmaps around it stay.
        DC_LOOKUPS& c = t_dcLookups;
        if (c.generation == before) {
            std::replace(std::begin(c.last), std::end(c.last), hdc, static_cast<HDC>(nullptr));
            c.generation = before + 1;
        }
        owned = std::move(it->second);
        LiveDCs().erase(it);
    }
    return true;
}

void PlatformSetDCFill(PFN_DC_FILL fill)
{
    g_fill = fill;
}

void PlatformFillDC(HDC hdc, const RECT& rcLogical, COLORREF color)
{
    CDeviceContext* dc = PlatformDCFromHandle(hdc);
    if (!dc || CRegion::IsRectEmpty(rcLogical))
        return;
    const RECT rc = dc->m_bLayoutRtl ? RECT{dc->m_nLayoutWidth - rcLogical.right, rcLogical.top, dc->m_nLayoutWidth - rcLogical.left, rcLogical.bottom}
                                     : rcLogical;
    if (!dc->m_pBuffer) {
        // The drawing layer's own DC: through its fill, else its pixel access.
        if (g_fill && g_fill(hdc, rc, color))
            return;
        CBackBuffer solid(rc.right - rc.left, rc.bottom - rc.top);
        solid.Fill(RECT{0, 0, solid.Width(), solid.Height()}, CBackBuffer::FromColorRef(color));
        PlatformWriteDCPixels(hdc, POINT{rc.left, rc.top}, solid);
        return;
    }
    CRegion r(RECT{rc.left + dc->m_ptOrigin.x, rc.top + dc->m_ptOrigin.y, rc.right + dc->m_ptOrigin.x, rc.bottom + dc->m_ptOrigin.y});
    r.Intersect(dc->m_rgnClip);
    for (const RECT& p : r.Rects())
        dc->m_pBuffer->Fill(p, CBackBuffer::FromColorRef(color));
    if (WND* w = FromHandle(dc->m_hWnd))
        MarkBufferDirty(TopLevelOf(w), r.GetBox());
}

void PlatformInvalidatePixels(HDC hdc, const RECT& rcBuffer)
{
    CDeviceContext* dc = PlatformDCFromHandle(hdc);
    if (!dc)
        return;
    if (WND* w = FromHandle(dc->m_hWnd)) {
        MarkBufferDirty(TopLevelOf(w), rcBuffer);
        PresentDirty(TopLevelOf(w));
    }
}

HDC GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags)
{
    if (!hWnd)
        return MakeDC(nullptr, false, flags); // the screen: metrics only
    if (hWnd == Sys().pDesktop->hwnd) {
        // The desktop's DCs are the screen's too (drag outlines draw there).
        HDC hdc = MakeDC(nullptr, false, flags);
        if (CDeviceContext* dc = PlatformDCFromHandle(hdc))
            dc->m_hWnd = hWnd;
        return hdc;
    }
    WND* w = FromHandle(hWnd);
    if (!w)
        return nullptr;
    const bool windowDC = (flags & DCX_WINDOW) != 0;
    HDC hdc = MakeDC(w, windowDC, flags);
    CDeviceContext* dc = PlatformDCFromHandle(hdc);
    if (CRegion* r = PlatformRegionFromHandle(hrgnClip)) {
        CRegion shifted = *r;
        shifted.Offset(dc->m_ptOrigin.x, dc->m_ptOrigin.y);
        if (flags & DCX_INTERSECTRGN)
            dc->m_rgnClip.Intersect(shifted);
        else if (flags & DCX_EXCLUDERGN)
            dc->m_rgnClip.Subtract(shifted);
    }
    if (flags & (DCX_INTERSECTUPDATE | DCX_VALIDATE)) {
        CRegion upd = w->update;
        POINT o = BufferOrigin(w, false);
        upd.Offset(o.x, o.y);
        dc->m_rgnClip.Intersect(upd);
        if (flags & DCX_VALIDATE)
            w->update.SetEmpty();
    }
    return hdc;
}

HDC GetDC(HWND hWnd)
{
    return GetDCEx(hWnd, nullptr, DCX_CACHE);
}

HDC GetWindowDC(HWND hWnd)
{
    return GetDCEx(hWnd, nullptr, DCX_CACHE | DCX_WINDOW);
}

int ReleaseDC(HWND, HDC hDC)
{
    CDeviceContext* dc = PlatformDCFromHandle(hDC);
    if (!dc)
        return 0;
    dc->Flush();
    WND* w = FromHandle(dc->m_hWnd);
    if (w) {
        WND* top = TopLevelOf(w);
        MarkBufferDirty(top, ReleasedArea(*dc));
        PresentDirty(top);
    }
    if (w && w->hOwnDC == hDC)
        return 1; // an own DC stays with its window
    PlatformDestroyDC(hDC);
    return 1;
}

HWND WindowFromDC(HDC hDC)
{
    CDeviceContext* dc = PlatformDCFromHandle(hDC);
    return dc ? dc->m_hWnd : nullptr;
}

// BeginPaint steps:
// 1. hide the caret; a pending frame gets WM_NCPAINT;
// 2. take the update region (the window is valid from here on);
// 3. a DC clipped to it; WM_ERASEBKGND when an erase is pending.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT ps)
{
    WND* w = FromHandle(hWnd);
    if (!w || !ps)
        return nullptr;
    // 1.
    HideCaret(hWnd);
    if (w->bNcDirty) {
        w->bNcDirty = false;
        SendTo(w, WM_NCPAINT, 1, 0);
        if (!(w = FromHandle(hWnd)))
            return nullptr;
    }
    // 2.
    CRegion upd = w->update;
    const bool erase = w->bErase;
    BeforePaintingOver(w, upd);
    w->nPaintedAt = ++g_paintClock;
    w->update.SetEmpty();
    w->bErase = false;
    w->bInternalPaint = false;
    ++w->nPaintsOpen;
    // 3.
    HDC hdc = MakeDC(w, false, 0);
    CDeviceContext* dc = PlatformDCFromHandle(hdc);
    dc->m_bPaint = true;
    CRegion clip = upd;
    clip.Offset(dc->m_ptOrigin.x, dc->m_ptOrigin.y);
    dc->m_rgnClip.Intersect(clip);
    *ps = PAINTSTRUCT{};
    ps->hdc = hdc;
    ps->rcPaint = MirrorInClient(w, upd.GetBox());
    ps->fErase = FALSE;
    if (erase)
        ps->fErase = SendTo(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0;
    return hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* ps)
{
    if (!ps)
        return FALSE;
    if (WND* w = FromHandle(hWnd)) {
        w->nPaintsOpen = std::max(0, w->nPaintsOpen - 1);
        if (w->nPaintsOpen == 0)
            w->bAwaitingFirstPaint = false;
    }
    ReleaseDC(hWnd, ps->hdc);
    ShowCaret(hWnd);
    return TRUE;
}

// ---------------------------------------------------------------- invalidation

BOOL RedrawWindow(HWND hWnd, const RECT* rcUpdate, HRGN hrgnUpdate, UINT flags)
{
    if (!hWnd) {
        std::vector<HWND> tops;
        for (WND* t : Sys().pDesktop->children)
            tops.push_back(t->hwnd);
        for (HWND h : tops)
            RedrawWindow(h, nullptr, nullptr, flags);
        return TRUE;
    }
    WND* w = FromHandle(hWnd);
    if (!w)
        return FALSE;
    CRegion rgn;
    const CRegion* p = nullptr;
    if (CRegion* r = PlatformRegionFromHandle(hrgnUpdate)) {
        rgn = MirrorRegionInClient(w, *r);
        p = &rgn;
    } else if (rcUpdate) {
        rgn.SetRect(MirrorInClient(w, *rcUpdate));
        p = &rgn;
    }
    if (flags & (RDW_INVALIDATE | RDW_VALIDATE | RDW_INTERNALPAINT | RDW_NOINTERNALPAINT | RDW_NOERASE | RDW_NOFRAME))
        InvalidateInternal(w, p, flags);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        const bool all = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN)) ||
                         (flags & RDW_UPDATENOW);
        CPresentHold hold;
        UpdateNow(w, all && !(flags & RDW_NOCHILDREN), !(flags & RDW_UPDATENOW));
    }
    return TRUE;
}

BOOL InvalidateRect(HWND hWnd, const RECT* rect, BOOL erase)
{
    return RedrawWindow(hWnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hWnd, const RECT* rect)
{
    return RedrawWindow(hWnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL erase)
{
    return RedrawWindow(hWnd, nullptr, hRgn, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRgn(HWND hWnd, HRGN hRgn)
{
    return RedrawWindow(hWnd, nullptr, hRgn, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL GetUpdateRect(HWND hWnd, LPRECT rect, BOOL erase)
{
    WND* w = FromHandle(hWnd);
    if (!w)
        return FALSE;
    if (rect)
        *rect = MirrorInClient(w, w->update.GetBox());
    const bool any = !w->update.IsEmpty();
    if (erase && any)
        RedrawWindow(hWnd, nullptr, nullptr, RDW_ERASENOW | RDW_NOCHILDREN);
    return any;
}

int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL erase)
{
    WND* w = FromHandle(hWnd);
    CRegion* r = PlatformRegionFromHandle(hRgn);
    if (!w || !r)
        return 0;
    *r = MirrorRegionInClient(w, w->update);
    if (erase && !r->IsEmpty())
        RedrawWindow(hWnd, nullptr, nullptr, RDW_ERASENOW | RDW_NOCHILDREN);
    return r->IsEmpty() ? NULLREGION : (r->Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION);
}

BOOL UpdateWindow(HWND hWnd)
{
    return RedrawWindow(hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// One window at a time: drawing into it and its children is suppressed
// until unlocked, then it is repainted whole.
BOOL LockWindowUpdate(HWND hWndLock)
{
    CSystem& s = Sys();
    if (hWndLock) {
        if (s.hwndLockUpdate && s.hwndLockUpdate != hWndLock && FromHandle(s.hwndLockUpdate))
            return FALSE;
        if (!FromHandle(hWndLock))
            return FALSE;
        s.hwndLockUpdate = hWndLock;
        return TRUE;
    }
    HWND was = s.hwndLockUpdate;
    s.hwndLockUpdate = nullptr;
    if (FromHandle(was))
        RedrawWindow(was, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

// Moves the client pixels of the scroll rectangle by (dx, dy) inside the
// clip rectangle, and invalidates what the move uncovered (and what could
// not be copied because it was not visible).
int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate, LPRECT prcUpdate,
                   UINT flags)
{
    WND* w = FromHandle(hWnd);
    if (!w)
        return 0;
    const RECT client{0, 0, w->rcClient.right - w->rcClient.left, w->rcClient.bottom - w->rcClient.top};
    // Mirrored windows scroll the other way on the stored pixels.
    const int logicalDx = dx;
    if (IsMirrored(w))
        dx = -dx;
    RECT area = prcScroll ? CRegion::IntersectRects(MirrorInClient(w, *prcScroll), client) : client;
    RECT clip = prcClip ? CRegion::IntersectRects(MirrorInClient(w, *prcClip), client) : client;
    RECT bounds = CRegion::IntersectRects(area, clip);
    CRegion invalid(bounds);
    WND* top = TopLevelOf(w);
    if (IsVisibleChain(w) && top->pBuffer) {
        POINT o = BufferOrigin(w, false);
        CRegion vis = VisibleRegion(w, false, 0);
        vis.Offset(-o.x, -o.y); // client coordinates
        // Pixels whose source is visible and still valid, moved into the bounds.
        CRegion src(area);
        src.Intersect(vis);
        src.Subtract(w->update);
        src.Offset(dx, dy);
        src.Intersect(bounds);
        src.Intersect(vis);
        CRegion dst = src;
        dst.Offset(o.x, o.y);
        CopyPixels(*top->pBuffer, dst, dx, dy);
        MarkBufferDirty(top, dst.GetBox());
        invalid.Subtract(src);
        // What was already invalid moves with the pixels.
        CRegion moved = w->update;
        moved.Intersect(area);
        w->update.Subtract(moved);
        moved.Offset(dx, dy);
        moved.Intersect(bounds);
        w->update.Union(moved);
        invalid.Union(moved);
    }
    if (flags & SW_SCROLLCHILDREN) {
        std::vector<HWND> kids;
        for (WND* c : w->children)
            if (!prcScroll || !CRegion::IsRectEmpty(CRegion::IntersectRects(c->rcWindow, area)))
                kids.push_back(c->hwnd);
        for (HWND k : kids)
            if (WND* c = FromHandle(k)) {
                const RECT logical = MirrorInParent(c, c->rcWindow);
                SetWindowPos(k, nullptr, logical.left + logicalDx, logical.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
    }
    if (flags & SW_INVALIDATE)
        InvalidateInternal(w, &invalid, RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0) | RDW_ALLCHILDREN);
    if (CRegion* r = PlatformRegionFromHandle(hrgnUpdate))
        *r = MirrorRegionInClient(w, invalid);
    if (prcUpdate)
        *prcUpdate = MirrorInClient(w, invalid.GetBox());
    PresentDirty(top);
    return invalid.IsEmpty() ? NULLREGION : (invalid.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION);
}

BOOL ScrollWindow(HWND hWnd, int dx, int dy, const RECT* rect, const RECT* clipRect)
{
    return ScrollWindowEx(hWnd, dx, dy, rect, clipRect, nullptr, nullptr, SW_INVALIDATE | SW_ERASE | (rect ? 0 : SW_SCROLLCHILDREN)) != 0;
}

// Renders the window from its own tree: it is brought up to date, and its
// pixels go to the target DC at the DC's (0,0).
BOOL PrintWindow(HWND hWnd, HDC hdcBlt, UINT flags)
{
    WND* w = FromHandle(hWnd);
    if (!w || !PlatformDCFromHandle(hdcBlt))
        return FALSE;
    UpdateWindow(hWnd);
    WND* top = TopLevelOf(w);
    if (!top->pBuffer)
        return FALSE;
    const bool clientOnly = (flags & 1) != 0; // PW_CLIENTONLY
    const POINT o = BufferOrigin(w, !clientOnly);
    const RECT r = clientOnly ? ClientRectScreen(w) : WindowRectScreen(w);
    CBackBuffer image(r.right - r.left, r.bottom - r.top);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            image.Row(y)[x] = top->pBuffer->GetPixel(o.x + x, o.y + y);
    return PlatformWriteDCPixels(hdcBlt, POINT{0, 0}, image) ? TRUE : FALSE;
}
