// Region calls on the window system's CRegion handles, and the DC's clip.
#include "GdiDeviceContext.h"
#include "PolygonRegion.h"
#include "ShapeMask.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Stands for "everything" when a clip operation starts from no clip.
constexpr LONG kUniverse = 1 << 27;

// The result code shared by the functions below: empty, exactly one rectangle, or more than one.
int RegionKind(const CRegion& r)
{
    if (r.IsEmpty())
        return NULLREGION;
    return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Puts the corners in order, so callers may give them either way round: (10, 0, 2, 5) becomes (2,
// 0, 10, 5).
RECT Normalized(int l, int t, int r, int b)
{
    return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

// Fills the path into a mask over the box and hands the mask's region to a new handle. The mask is
// local, so the path callback may refer to the caller's variables.
HRGN FromMask(const RECT& box, const std::function<void(cairo_t*)>& path, bool winding, const RECT* within = nullptr)
{
    CShapeMask m = within ? CShapeMask(box, *within) : CShapeMask(box);
    m.Fill(path, winding);
    return PlatformCreateRegionHandle(m.ToRegion());
}

// Reads the first point unconditionally, so n must be at least 1; PolyPolygonRgn makes sure of it.
// Right and bottom are the largest coordinates themselves, not one past them.
RECT PointsBox(const POINT* pts, int n)
{
    RECT box{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (int i = 1; i < n; ++i) {
        box.left = std::min(box.left, pts[i].x);
        box.top = std::min(box.top, pts[i].y);
        box.right = std::max(box.right, pts[i].x);
        box.bottom = std::max(box.bottom, pts[i].y);
    }
    return box;
}

} // namespace

HRGN CreateRectRgn(int l, int t, int r, int b)
{
    return PlatformCreateRegionHandle(CRegion(Normalized(l, t, r, b)));
}

HRGN CreateRectRgnIndirect(const RECT* rc)
{
    // A null rectangle gives a null handle, not an empty region.
    return rc ? CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom) : nullptr;
}

// Curved regions leave out their right column and bottom row (unlike a
// rectangle region): callers pass width + 1 to get a width-wide window shape.
static RECT CurvedRegionBox(int l, int t, int r, int b)
{
    RECT box = Normalized(l, t, r, b);
    // The trim comes after the corners are in order, and the maximum stops an empty box from
    // turning inside out: 0 to 11 becomes 0 to 10, while 5 to 5 stays as it is.
    box.right = std::max(box.left, box.right - 1);
    box.bottom = std::max(box.top, box.bottom - 1);
    return box;
}

HRGN CreateEllipticRgn(int l, int t, int r, int b)
{
    // Mask and ellipse use the same trimmed box, so the mask spans exactly the box that holds the
    // ellipse.
    const RECT box = CurvedRegionBox(l, t, r, b);
    CShapeMask m(box);
    m.FillEllipse(box.left, box.top, box.right, box.bottom);
    return PlatformCreateRegionHandle(m.ToRegion());
}

HRGN CreateEllipticRgnIndirect(const RECT* rc)
{
    return rc ? CreateEllipticRgn(rc->left, rc->top, rc->right, rc->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h)
{
    // Row by row: the mask's pixels without a mask as big as the rectangle.
    const RECT box = CurvedRegionBox(l, t, r, b);
    // Negative corner sizes count by their absolute value.
    const CRoundRectRuns runs(box, box.left, box.top, box.right, box.bottom, std::abs(w), std::abs(h));
    return PlatformCreateRegionHandle(runs.ToRegion());
}

namespace {

// The polygons lie one after another in pts, with counts giving the points of each. A null array,
// a negative count or no points at all gives a null handle; single empty polygons are allowed. Any
// fillMode other than WINDING is passed on as not winding.
HRGN PolyPolygonRgn(const POINT* pts, const INT* counts, int polys, int fillMode, const RECT* within)
{
    if (!pts || !counts || polys <= 0)
        return nullptr;
    int total = 0;
    for (int i = 0; i < polys; ++i) {
        // A negative count would move the point pointer backwards in the path callback, so it is
        // refused before any drawing.
        if (counts[i] < 0)
            return nullptr;
        total += counts[i];
    }
    if (total <= 0)
        return nullptr;
    // One box spans all the polygons because they are filled as a single path, so the fill rule
    // applies across them and one can cut a hole in another.
    const RECT box = PointsBox(pts, total);
    return FromMask(box,
                    [&](cairo_t* cr) {
                        const POINT* p = pts;
                        for (int i = 0; i < polys; ++i) {
                            // The first point of each polygon starts a new subpath, which keeps it
                            // from being joined to the polygon before.
                            for (int k = 0; k < counts[i]; ++k)
                                k ? cairo_line_to(cr, p[k].x, p[k].y) : cairo_move_to(cr, p[k].x, p[k].y);
                            cairo_close_path(cr);
                            p += counts[i];
                        }
                    },
                    fillMode == WINDING, within);
}

} // namespace

HRGN CreatePolyPolygonRgn(const POINT* pts, const INT* counts, int polys, int fillMode)
{
    return PolyPolygonRgn(pts, counts, polys, fillMode, nullptr);
}

HRGN CreatePolygonRgn(const POINT* pts, int count, int fillMode)
{
    // The address of the count serves as a counts array with one entry.
    return count >= 0 ? CreatePolyPolygonRgn(pts, &count, 1, fillMode) : nullptr;
}

HRGN PlatformCreatePolygonRgnWithin(const POINT* pts, int count, int fillMode, const RECT& within)
{
    return count >= 0 ? PolyPolygonRgn(pts, &count, 1, fillMode, &within) : nullptr;
}

int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode)
{
    CRegion* d = PlatformRegionFromHandle(dst);
    CRegion* a = PlatformRegionFromHandle(src1);
    if (!d || !a)
        return RGN_ERROR;
    // The work is done on a copy and stored at the end, so dst may also be one of the sources, and
    // a failed call leaves it unchanged.
    CRegion result = *a;
    // Handled before src2 is looked up, because a copy does not need one.
    if (mode == RGN_COPY) {
        *d = result;
        return RegionKind(*d);
    }
    CRegion* b = PlatformRegionFromHandle(src2);
    if (!b)
        return RGN_ERROR;
    switch (mode) {
    case RGN_AND: result.Intersect(*b); break;
    case RGN_OR: result.Union(*b); break;
    case RGN_DIFF: result.Subtract(*b); break;
    // Everything in either region minus what is in both: spans 0 to 10 and 5 to 15 leave 0 to 5
    // and 10 to 15.
    case RGN_XOR: {
        CRegion both = *a;
        both.Intersect(*b);
        result.Union(*b);
        result.Subtract(both);
        break;
    }
    default: return RGN_ERROR;
    }
    *d = result;
    return RegionKind(*d);
}

int OffsetRgn(HRGN h, int dx, int dy)
{
    CRegion* r = PlatformRegionFromHandle(h);
    if (!r)
        return RGN_ERROR;
    r->Offset(dx, dy);
    return RegionKind(*r);
}

BOOL SetRectRgn(HRGN h, int l, int t, int r, int b)
{
    CRegion* rgn = PlatformRegionFromHandle(h);
    if (!rgn)
        return FALSE;
    // Replaces the contents behind the handle; the handle itself stays the same.
    rgn->SetRect(Normalized(l, t, r, b));
    return TRUE;
}

BOOL PtInRegion(HRGN h, int x, int y)
{
    CRegion* r = PlatformRegionFromHandle(h);
    // An invalid handle gives FALSE, just like a point outside the region.
    return r && r->Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN h, const RECT* rc)
{
    CRegion* r = PlatformRegionFromHandle(h);
    return r && rc && r->Intersects(Normalized(rc->left, rc->top, rc->right, rc->bottom)) ? TRUE : FALSE;
}

int GetRgnBox(HRGN h, LPRECT rc)
{
    CRegion* r = PlatformRegionFromHandle(h);
    if (!r || !rc)
        return RGN_ERROR;
    *rc = r->GetBox();
    return RegionKind(*r);
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    CRegion* ra = PlatformRegionFromHandle(a);
    CRegion* rb = PlatformRegionFromHandle(b);
    // An invalid handle equals nothing, not even itself.
    return ra && rb && *ra == *rb ? TRUE : FALSE;
}

// ---------------------------------------------------------------- clipping

int ExtSelectClipRgn(HDC hdc, HRGN h, int mode)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return RGN_ERROR;
    CRegion* r = PlatformRegionFromHandle(h);
    // An empty optional means no clip is set, which is not the same as an empty region, where
    // nothing is visible.
    std::optional<CRegion>& clip = dc->m_state.clip;
    if (!r) {
        // Only a null handle with RGN_COPY removes the clip. A handle that is not null but names
        // no region is an error, so a stale one does not remove the clip unnoticed.
        if (mode != RGN_COPY || h)
            return RGN_ERROR;
        clip.reset();
    } else {
        // The clip is combined in a copy, so an unknown mode returns with the old clip intact.
        // Without a clip the start is the whole plane, so RGN_DIFF leaves everything except the
        // region.
        CRegion current = clip ? *clip : CRegion(RECT{-kUniverse, -kUniverse, kUniverse, kUniverse});
        switch (mode) {
        case RGN_COPY: current = *r; break;
        case RGN_AND: current.Intersect(*r); break;
        case RGN_OR: current.Union(*r); break;
        case RGN_DIFF: current.Subtract(*r); break; // the old clip minus the new area
        case RGN_XOR: {
            CRegion both = current;
            both.Intersect(*r);
            current.Union(*r);
            current.Subtract(both);
            break;
        }
        default: return RGN_ERROR;
        }
        clip = current;
    }
    // Each function here that changes the clip calls this before it reads EffectiveClip for the
    // result.
    dc->InvalidateClip();
    return RegionKind(dc->EffectiveClip());
}

int SelectClipRgn(HDC hdc, HRGN h)
{
    return ExtSelectClipRgn(hdc, h, RGN_COPY);
}

int IntersectClipRect(HDC hdc, int l, int t, int r, int b)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return RGN_ERROR;
    // The stored clip is in device units without the DC's origin, so the logical rectangle is
    // converted before it is combined.
    const RECT rc = dc->ToDeviceRect(RECT{l, t, r, b});
    if (dc->m_state.clip)
        dc->m_state.clip->Intersect(rc);
    else
        dc->m_state.clip = CRegion(rc);
    dc->InvalidateClip();
    return RegionKind(dc->EffectiveClip());
}

int ExcludeClipRect(HDC hdc, int l, int t, int r, int b)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return RGN_ERROR;
    const RECT rc = dc->ToDeviceRect(RECT{l, t, r, b});
    // Subtracting needs something to subtract from, so a missing clip first becomes the whole
    // plane.
    if (!dc->m_state.clip)
        dc->m_state.clip = CRegion(RECT{-kUniverse, -kUniverse, kUniverse, kUniverse});
    dc->m_state.clip->Subtract(rc);
    dc->InvalidateClip();
    return RegionKind(dc->EffectiveClip());
}

int OffsetClipRgn(HDC hdc, int dx, int dy)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return RGN_ERROR;
    if (dc->m_state.clip) {
        // The shift is a distance, so it is only scaled and no origin is added: with a scale of 2,
        // a dx of 3 moves the clip by 6. Without a clip there is nothing to move.
        const int ddx = static_cast<int>(std::lround(dx * dc->ScaleX())), ddy = static_cast<int>(std::lround(dy * dc->ScaleY()));
        dc->m_state.clip->Offset(ddx, ddy);
        dc->InvalidateClip();
    }
    return RegionKind(dc->EffectiveClip());
}

int GetClipBox(HDC hdc, LPRECT rc)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || !rc)
        return RGN_ERROR;
    const CRegion& clip = dc->EffectiveClip();
    RECT box = clip.GetBox();
    // The effective clip includes the DC's origin, so it is taken off before the corners go back
    // to logical units. The mapping may flip an axis, hence the minimum and maximum when the
    // result is built.
    const POINT o = dc->DeviceOrigin();
    double x1, y1, x2, y2;
    dc->ToLogical(box.left - o.x, box.top - o.y, x1, y1);
    dc->ToLogical(box.right - o.x, box.bottom - o.y, x2, y2);
    *rc = RECT{static_cast<LONG>(std::lround(std::min(x1, x2))), static_cast<LONG>(std::lround(std::min(y1, y2))),
               static_cast<LONG>(std::lround(std::max(x1, x2))), static_cast<LONG>(std::lround(std::max(y1, y2)))};
    // An empty clip always reports an all-zero box, whatever the conversion made of its corners.
    if (clip.IsEmpty())
        *rc = RECT{};
    return RegionKind(clip);
}

// Returns 1 with a copy of the clip that was set, 0 when none is set, leaving the region
// untouched, and -1 for a bad handle. It is the stored clip, not the effective one.
int GetClipRgn(HDC hdc, HRGN h)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    CRegion* r = PlatformRegionFromHandle(h);
    if (!dc || !r)
        return -1;
    if (!dc->m_state.clip)
        return 0;
    *r = *dc->m_state.clip;
    return 1;
}

BOOL PtVisible(HDC hdc, int x, int y)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return FALSE;
    // The conversion leaves out the DC's origin while EffectiveClip includes it, so the origin is
    // added before the test.
    POINT p = dc->ToDevicePixel(x, y);
    const POINT o = dc->DeviceOrigin();
    return dc->EffectiveClip().Contains(p.x + o.x, p.y + o.y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* rc)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || !rc)
        return FALSE;
    // Needs the same origin shift as PtVisible, here applied to all four edges.
    RECT d = dc->ToDeviceRect(*rc);
    const POINT o = dc->DeviceOrigin();
    d = RECT{d.left + o.x, d.top + o.y, d.right + o.x, d.bottom + o.y};
    return dc->EffectiveClip().Intersects(d) ? TRUE : FALSE;
}

// ---------------------------------------------------------------- region data

DWORD GetRegionData(HRGN h, DWORD size, RGNDATA* data)
{
    CRegion* r = PlatformRegionFromHandle(h);
    if (!r)
        return 0;
    std::vector<RECT> rects = r->Rects();
    // Puts the rectangles in reading order, top to bottom and then left to right, on a copy that
    // leaves the region as it is.
    std::sort(rects.begin(), rects.end(), [](const RECT& a, const RECT& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
    // With a 32-byte header and 16-byte rectangles, three rectangles need 80 bytes. A null buffer
    // asks for this size; one that is too small gets 0 and is not written.
    const DWORD need = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    if (!data)
        return need;
    if (size < need)
        return 0;
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(rects.size());
    data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    data->rdh.rcBound = r->GetBox();
    // An empty region has no rectangles, and memcpy may not take a null source.
    if (!rects.empty())
        std::memcpy(data->Buffer, rects.data(), rects.size() * sizeof(RECT));
    return need;
}

HRGN ExtCreateRegion(const XFORM* xf, DWORD size, const RGNDATA* data)
{
    // The count is checked against the bytes given, so a bad header cannot
    // make the reader run past the buffer.
    if (!data || size < sizeof(RGNDATAHEADER) || data->rdh.dwSize < sizeof(RGNDATAHEADER) || data->rdh.iType != RDH_RECTANGLES)
        return nullptr;
    // The header size is tested first, so the unsigned subtraction cannot wrap. Dividing instead
    // of multiplying keeps a huge count from overflowing: 64 bytes with a 32-byte header allow two
    // 16-byte rectangles.
    if (data->rdh.dwSize > size || data->rdh.nCount > (size - data->rdh.dwSize) / sizeof(RECT))
        return nullptr;
    double m11 = 1, m22 = 1, dx = 0, dy = 0;
    if (xf) {
        // Scaling and moving keep rectangles rectangles; rotations are not taken.
        if (xf->eM12 != 0 || xf->eM21 != 0)
            return nullptr;
        m11 = xf->eM11;
        m22 = xf->eM22;
        dx = xf->eDx;
        dy = xf->eDy;
    }
    // The rectangles start where the header says it ends, so a longer header is accepted too.
    const auto* rects = reinterpret_cast<const RECT*>(reinterpret_cast<const BYTE*>(data) + data->rdh.dwSize);
    CRegion rgn;
    for (DWORD i = 0; i < data->rdh.nCount; ++i) {
        RECT rc;
        // Copied bytewise because the header size can put the rectangles at an unaligned address.
        std::memcpy(&rc, rects + i, sizeof(RECT));
        // Each edge is scaled, moved and then rounded, with halves going away from zero: 3 * 1.5 +
        // 1 = 5.5 gives 6.
        const long l = std::lround(rc.left * m11 + dx), r = std::lround(rc.right * m11 + dx);
        const long t = std::lround(rc.top * m22 + dy), b = std::lround(rc.bottom * m22 + dy);
        // A negative scale swaps the edges, so they are put in order again. The union merges
        // overlaps, and a count of 0 gives a handle to an empty region, not null.
        rgn.Union(Normalized(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)));
    }
    return PlatformCreateRegionHandle(rgn);
}
