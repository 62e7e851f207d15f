// Gradient fills, drop shadows, pixel effects and 32-bit work bitmaps of the
// draw manager.
#include "VizoDrawManager.h"
#include "VizoDrawManagerWork.h"
#include "VizoDrawManagerEnv.h"
#include "VizoToolBarImages.h"
#include "VizoControlRenderer.h"

#include "AfxWin.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

using namespace vizo_draw;

namespace vizo_draw {

// Ends with bitmap and DC both made, or with neither: a size of zero or less, a failed bitmap or a
// failed DC leaves nothing to free. Callers test Ok() before they touch pixels.
CWorkBitmap::CWorkBitmap(HDC compatible, int cx, int cy) : m_cx(cx), m_cy(cy)
{
    if (cx <= 0 || cy <= 0)
        return;
    void* bits = nullptr;
    // The height passed is positive, so the section is stored bottom up: the first row in memory
    // is the lowest one.
    m_hbm = CVizoDrawManager::CreateBitmap32(CSize(cx, cy), &bits);
    if (!m_hbm)
        return;
    m_hdc = ::CreateCompatibleDC(compatible);
    if (!m_hdc) {
        ::DeleteObject(m_hbm);
        m_hbm = nullptr;
        return;
    }
    // The DC's original bitmap is remembered because the destructor must put it back before the
    // work bitmap can be deleted.
    m_old = ::SelectObject(m_hdc, m_hbm);
    m_bits = static_cast<DWORD*>(bits);
}

CWorkBitmap::~CWorkBitmap()
{
    // The order matters: GDI does not delete a bitmap that is still selected into a DC, so the old
    // one goes back in first and the DC goes before the bitmap.
    if (m_hdc) {
        ::SelectObject(m_hdc, m_old);
        ::DeleteDC(m_hdc);
    }
    if (m_hbm)
        ::DeleteObject(m_hbm);
}

// Needs a bitmap that was really made: m_cx and m_cy keep the requested size after a failed
// construction, so the range would then start at no valid memory.
void CWorkBitmap::Fill(DWORD px)
{
    std::fill(m_bits, m_bits + static_cast<size_t>(m_cx) * m_cy, px);
}

namespace {

// The work bitmap canvases are put through, kept per thread: a paint puts
// hundreds of small boxes (each side of an outline is one), and a DC and a
// bitmap made and deleted for each cost more than the blend. Grown to the
// largest box asked for, up to a bound; the box sits at its top-left.
class CCanvasScratch {
public:
    // The bound is on the area, not on the sides: a 1000 x 60 box (60000 pixels) fits, a 300 x 300
    // one (90000) does not. At four bytes a pixel the kept bitmap stays within 256 KB.
    static constexpr int kMaxPixels = 256 * 256;

    ~CCanvasScratch() { Reset(); }

    // The scratch for a cx x cy box, or null when it is in use or too large.
    CWorkBitmap* Acquire(int cx, int cy)
    {
        // The product is widened first so that two large sides cannot overflow int and pass the
        // test.
        if (m_busy || static_cast<long long>(cx) * cy > kMaxPixels)
            return nullptr;
        // Each side grows on its own and does not shrink. With 200 x 100 kept, a request for 100 x
        // 300 makes 200 x 300, which then serves both shapes.
        if (!m_work || m_work->Width() < cx || m_work->Height() < cy) {
            const int w = std::max(cx, m_work ? m_work->Width() : 0);
            const int h = std::max(cy, m_work ? m_work->Height() : 0);
            // The grown size can exceed the bound although the box does not: 1000 x 10 kept and 10
            // x 1000 asked would need 1000 x 1000. The caller then makes its own bitmap.
            if (static_cast<long long>(w) * h > kMaxPixels)
                return nullptr; // the kept one stays for the boxes it fits
            Reset();
            // The null DC asks for a memory DC compatible with the screen, which is why Put uses
            // the scratch for display targets only.
            m_work = std::make_unique<CWorkBitmap>(nullptr, w, h);
            if (!m_work->Ok()) {
                Reset();
                return nullptr;
            }
        }
        // Set only on success, so a null result needs no Release, while a non-null one must be
        // released or this thread gets no scratch again.
        m_busy = true;
        return m_work.get();
    }
    void Release() { m_busy = false; }

private:
    void Reset() { m_work.reset(); }

    std::unique_ptr<CWorkBitmap> m_work;
    bool m_busy = false;
};

// One per thread, so the busy flag needs no lock; the kept bitmap is freed when the thread ends.
thread_local CCanvasScratch t_canvasScratch;

} // namespace

// Copies the canvas pixels into a work bitmap and puts that on the target at the canvas origin,
// either replacing what is there or blending by pixel alpha. False means an empty canvas, no work
// bitmap or a failed copy; the blend reports no result, so it counts as done.
bool CPixelCanvas::Put(HDC target, bool copy) const
{
    if (m_cx == 0 || m_cy == 0)
        return false;
    // Printer DCs keep a work bitmap compatible with them.
    CWorkBitmap* work = ::GetDeviceCaps(target, TECHNOLOGY) == DT_RASDISPLAY ? t_canvasScratch.Acquire(m_cx, m_cy) : nullptr;
    // Declared outside the branch because work points into it until the pixels are on the target.
    std::unique_ptr<CWorkBitmap> own;
    if (!work) {
        own = std::make_unique<CWorkBitmap>(target, m_cx, m_cy);
        if (!own->Ok())
            return false;
        work = own.get();
    }
    // Copied row by row because the scratch can be wider than the canvas, so the two do not share
    // a row length.
    for (int y = 0; y < m_cy; ++y)
        std::memcpy(&work->At(0, y), &m_px[static_cast<size_t>(y) * m_cx], sizeof(DWORD) * m_cx);
    bool ok = true;
    if (copy) {
        ok = ::BitBlt(target, m_x0, m_y0, m_cx, m_cy, work->Dc(), 0, 0, SRCCOPY) != FALSE;
    } else {
        CDC* dst = CDC::FromHandle(target);
        CDC* src = CDC::FromHandle(work->Dc());
        // The constant opacity of 255 leaves the blending to the alpha of each pixel, and
        // AC_SRC_ALPHA expects colours already multiplied by it.
        CVizoDrawManager::AlphaBlendRect(dst, CRect(m_x0, m_y0, m_x0 + m_cx, m_y0 + m_cy), src, CRect(0, 0, m_cx, m_cy),
                                         255);
    }
    // No own bitmap means the scratch was taken, and it has to be given back for the next Put on
    // this thread.
    if (!own)
        t_canvasScratch.Release();
    return ok;
}

}  // namespace vizo_draw

namespace {

// Mixes two colours in 64ths, as the gradient bands do.
COLORREF BandColor(COLORREF a, COLORREF b, int r)
{
    // r = 0 gives the first colour exactly, while r = 63, the last band, stops just short of the
    // second: from 0 to 255 it yields (255 * 63) >> 6 = 251.
    const auto mix = [r](int x, int y) { return static_cast<BYTE>((x * (64 - r) + y * r) >> 6); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

void FillSolid(HDC dc, const RECT& rc, COLORREF c)
{
    // Empty and inverted rectangles are dropped here, so callers can pass computed edges that have
    // met or crossed.
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    HBRUSH brush = ::CreateSolidBrush(c);
    ::FillRect(dc, &rc, brush);
    ::DeleteObject(brush);
}

// Paints flat parts at the two ends, then 64 bands between them. With horz the colours run from
// start at the bottom to finish at the top; without it, from start at the left to finish at the
// right. p1 is the flat share at the top or left, p2 the one at the bottom or right.
void GradientDirect(HDC dc, CRect rect, COLORREF start, COLORREF finish, BOOL horz, int p1, int p2)
{
    if (rect.IsRectEmpty())
        return;
    // Only the colour bytes are compared. Equal colours need one fill, whatever the flat shares
    // are.
    if ((start & 0xFFFFFF) == (finish & 0xFFFFFF)) {
        FillSolid(dc, rect, start);
        return;
    }
    p1 = std::min(p1, 100);
    p2 = std::min(p2, 100);
    if (p1 > 0) {
        if (horz) {
            // The top takes the finish colour because the horz gradient ends there.
            const int edge = rect.top + p1 * rect.Height() / 100;
            FillSolid(dc, CRect(rect.left, rect.top, rect.right, edge), finish);
            rect.top = edge;
        } else {
            const int edge = rect.left + p1 * rect.Width() / 100;
            FillSolid(dc, CRect(rect.left, rect.top, edge, rect.bottom), start);
            rect.left = edge;
        }
    }
    if (p2 > 0) {
        if (horz) {
            // The share is taken from what the first flat part left: with 100 rows, p1 = 20 and p2
            // = 25, the top takes 20 rows and the bottom 25 percent of the remaining 80, again 20.
            const int edge = rect.bottom - p2 * rect.Height() / 100;
            FillSolid(dc, CRect(rect.left, edge, rect.right, rect.bottom), start);
            rect.bottom = edge;
        } else {
            const int edge = rect.right - p2 * rect.Width() / 100;
            FillSolid(dc, CRect(edge, rect.top, rect.right, rect.bottom), finish);
            rect.right = edge;
        }
    }
    if (std::max(p1, 0) + std::max(p2, 0) > 100)
        return;
    for (int r = 0; r < 64; ++r) {
        CRect band = rect;
        if (horz) {
            // Widened so that multiplying by up to 64 cannot overflow.
            const long long h = rect.bottom - rect.top;
            // Both edges come from the same formula for neighbouring r, so the bands join without
            // gaps or overlaps. For 100 rows, band 0 covers 100 >> 6 = 1 row and band 1 reaches
            // 200 >> 6 = 3, so it covers two.
            band.top = rect.bottom - static_cast<int>((h * (r + 1)) >> 6);
            band.bottom = rect.bottom - static_cast<int>((h * r) >> 6);
        } else {
            const long long w = rect.right - rect.left;
            band.left = rect.left + static_cast<int>((w * r) >> 6);
            band.right = rect.left + static_cast<int>((w * (r + 1)) >> 6);
        }
        // Below 64 rows or columns some bands are empty: for 10 rows, bands 0 to 5 round to
        // nothing and band 6 paints the lowest row.
        if (!band.IsRectEmpty())
            FillSolid(dc, band, BandColor(start, finish, r));
    }
}

// Tells whether a pixel is to be processed, that is, whether it is not the transparent colour.
bool DiffersFrom(DWORD px, COLORREF transparent, int tolerance)
{
    // With -1 there is no transparent colour, so each pixel counts as different.
    if (transparent == static_cast<COLORREF>(-1))
        return true;
    const COLORREF c = ToColor(px);
    if (tolerance <= 0)
        return (c & 0xFFFFFF) != (transparent & 0xFFFFFF);
    // One channel at or beyond the tolerance is enough. With a tolerance of 10, a pixel off by 9
    // in all three channels still counts as transparent.
    return std::abs(GetRValue(c) - GetRValue(transparent)) >= tolerance ||
           std::abs(GetGValue(c) - GetGValue(transparent)) >= tolerance ||
           std::abs(GetBValue(c) - GetBValue(transparent)) >= tolerance;
}

// The DIB section behind a bitmap handle, or false.
bool DibOf(HBITMAP hbm, DIBSECTION& ds)
{
    std::memset(&ds, 0, sizeof(ds));
    // GetObject fills a whole DIBSECTION only for a DIB section; for a device-dependent bitmap it
    // returns the smaller BITMAP size, so the size test tells them apart.
    return hbm && ::GetObjectW(hbm, sizeof(ds), &ds) == static_cast<int>(sizeof(ds)) && ds.dsBm.bmBits != nullptr;
}

// Pixel (x, y) counted from the top of a 32-bit DIB section.
DWORD* DibPixel(const DIBSECTION& ds, int x, int y)
{
    const int h = ds.dsBm.bmHeight;
    const bool bottomUp = ds.dsBmih.biHeight > 0;
    // A positive biHeight is taken as rows stored bottom up: in a bitmap 10 rows high, y = 0 is
    // then memory row 9.
    const int row = bottomUp ? h - 1 - y : y;
    return reinterpret_cast<DWORD*>(static_cast<BYTE*>(ds.dsBm.bmBits) + static_cast<size_t>(row) * ds.dsBm.bmWidthBytes) + x;
}

// Calls fn on each pixel of the rectangle, given in bitmap coordinates from the top and clipped to
// the bitmap. fn is a plain function pointer, so lambdas passed here cannot capture and get their
// value through arg. Bitmaps that are not 32-bit DIB sections are left unchanged without notice.
void ForEachDibPixel(const CRect& rect, HBITMAP hbm, void (*fn)(DWORD&, DWORD), DWORD arg)
{
    DIBSECTION ds;
    if (!DibOf(hbm, ds) || ds.dsBm.bmBitsPixel != 32)
        return;
    CRect r;
    r.IntersectRect(rect, CRect(0, 0, ds.dsBm.bmWidth, ds.dsBm.bmHeight));
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            fn(*DibPixel(ds, x, y), arg);
}

// The soft shadow of the shadow renderer in the work bitmap (W x H, the
// rectangle plus the depth); false when layered windows are not usable or no
// renderer can be made (the manual shadow follows). A left-side shadow takes
// the left and bottom sides of the rectangle moved left, so it lands beside
// the rectangle rather than inside its right edge.
bool DrawShadowWithRenderer(HDC work, int depth, COLORREF color, int minPercent, int maxPercent, int W, int H,
                            bool rightShadow, bool& onlyStrip)
{
    // Stays false until the rectangle's own pixels are known to be restored; DrawShadow keeps a
    // result only when this comes back true.
    onlyStrip = false;
    if (!vizo_env::LayeredWindowsUsable())
        return false;
    CVizoShadowRenderer renderer;
    if (!renderer.Create(depth, color, minPercent, maxPercent, CVizoToolBarImages::IsRTL(), 1.0, 0.25))
        return false;
    // The renderer fills the corner gaps of its frame, which lie under the
    // rectangle: keep the rectangle's own pixels as they were.
    CWorkBitmap keep(work, W - depth, H - depth);
    // In the work bitmap the rectangle starts at 0 when the shadow is on the right, and after the
    // shadow column when it is on the left.
    const int keepX = rightShadow ? 0 : depth;
    if (keep.Ok())
        ::BitBlt(keep.Dc(), 0, 0, W - depth, H - depth, work, keepX, 0, SRCCOPY);
    if (rightShadow) {
        // The frame is the rectangle moved right and down by the depth: with W = 110, H = 60 and
        // depth 10, the rectangle is 0..100 by 0..50 and the frame 10..110 by 10..60.
        renderer.Draw(CDC::FromHandle(work), CRect(depth, depth, W, H), 0, 255);
    } else {
        renderer.SetDrawSides(1 | 8);
        renderer.Draw(CDC::FromHandle(work), CRect(0, depth, W - depth, H), 0, 255);
    }
    // Must come after Draw, which also paints under the rectangle.
    if (keep.Ok())
        ::BitBlt(work, keepX, 0, W - depth, H - depth, keep.Dc(), 0, 0, SRCCOPY);
    // Without the saved pixels the shadow is still drawn, but pixels outside the strip may have
    // changed, so the strip alone would not describe the result.
    onlyStrip = keep.Ok();
    return true;
}

// Kept shadows. The ribbon category draws the same shadow over the same
// background on every paint, and the full drawing copies the whole area
// through two work bitmaps to change a strip `depth` wide. The renderer's
// shadow blends each pixel of that strip with the pixel itself only, so a
// strip whose pixels before are those of a kept shadow gets that shadow's
// pixels after: the same result, without the work bitmaps.
struct ShadowKey {
    // W and H include the depth. The position is left out: the comparison of the pixels before
    // decides, so a shadow that moves over an equal background is still found. DrawShadow fills
    // the members by position, so their order must match there, and a new setting that alters the
    // shadow has to become a member.
    int W = 0, H = 0, depth = 0, outer = 0, inner = 0;
    COLORREF base = 0;
    bool right = true, rtl = false, layered = true;
    bool operator==(const ShadowKey&) const = default;
};

// Both vectors hold the strip's pixels in the order of Gather, the side column first and then the
// bottom row, so equal indexes mean the same pixel.
struct KeptShadow {
    ShadowKey key;
    std::vector<DWORD> before, after;
};

// A few entries (the category of each open ribbon, a menu or two), each a
// thin strip: at most 8 x 2 x 64K pixels, 4 MB.
constexpr size_t kMaxKeptShadows = 8;
// A strip for W = 1925, H = 155 and depth 5 has 5 * 155 + 1920 * 5 = 10375 pixels, well below this
// limit; larger strips are drawn in full each time.
constexpr size_t kMaxKeptShadowPixels = 64 * 1024;

// Never destroyed: a visual manager deleted late at exit still lets its
// shadows go.
struct KeptShadows {
    // The list is shared by all threads, unlike the canvas scratch, so it is read and changed only
    // with this mutex held.
    std::mutex mutex;
    std::list<KeptShadow> list; // most recently used first
};
KeptShadows& Kept()
{
    // The language makes the first call initialise this once, even when several threads arrive
    // together.
    static KeptShadows* kept = new KeptShadows;
    return *kept;
}

// The strip a shadow changes, in work-bitmap coordinates: the side column
// the whole height, and the bottom row under the rectangle.
struct ShadowStrip {
    // The two parts do not overlap: the corner belongs to the side column, so Pixels() counts each
    // pixel once.
    CRect side, bottom;
    size_t Pixels() const
    {
        return static_cast<size_t>(side.Width()) * side.Height() + static_cast<size_t>(bottom.Width()) * bottom.Height();
    }
};

ShadowStrip StripOf(int W, int H, int depth, bool right)
{
    // With W = 110, H = 60 and depth 10 the side is 100..110 by 0..60 (600 pixels) and the bottom
    // 0..100 by 50..60 (1000 pixels).
    if (right)
        return {CRect(W - depth, 0, W, H), CRect(0, H - depth, W - depth, H)};
    return {CRect(0, 0, depth, H), CRect(depth, H - depth, W, H)};
}

// Reads (or writes) the strip's pixels, side column first, row by row.
template <class Fn>
void ForEachStripPixel(const CRect& r, Fn&& fn)
{
    // This visiting order is the storage order of the kept pixels; the comparison in
    // DrawKeptShadow has to walk the same way.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            fn(x, y);
}

std::vector<DWORD> Gather(vizo_draw::CWorkBitmap& work, const ShadowStrip& strip)
{
    std::vector<DWORD> px;
    px.reserve(strip.Pixels());
    // The side goes first, as the readers of the kept vectors expect.
    ForEachStripPixel(strip.side, [&](int x, int y) { px.push_back(work.At(x, y)); });
    ForEachStripPixel(strip.bottom, [&](int x, int y) { px.push_back(work.At(x, y)); });
    return px;
}

// Only where a logical pixel is a device pixel: a scaled DC would sample
// the strip differently from the whole area.
bool KeepableDc(HDC dc)
{
    // MM_TEXT maps units to pixels one to one, and the compatible graphics mode rules out a world
    // transform.
    return ::GetMapMode(dc) == MM_TEXT && ::GetGraphicsMode(dc) == GM_COMPATIBLE;
}

// Draws a kept shadow over the strip when its pixels are those it was kept
// over; false (nothing drawn) otherwise.
bool DrawKeptShadow(HDC dc, const ShadowKey& key, int originX, int top)
{
    // Looks the key up, reads the strip from the DC into two small bitmaps and compares it with
    // the pixels kept from before the shadow. On a match it writes the kept result back; on a
    // mismatch the caller draws the shadow in full.
    const ShadowStrip strip = StripOf(key.W, key.H, key.depth, key.right);
    KeptShadows& kept = Kept();
    // Held to the end, because the iterator and the pixel vectors it leads to must not be removed
    // by another thread meanwhile.
    std::lock_guard<std::mutex> lock(kept.mutex);
    auto it = std::find_if(kept.list.begin(), kept.list.end(), [&](const KeptShadow& k) { return k.key == key; });
    if (it == kept.list.end())
        return false;
    CWorkBitmap side(dc, strip.side.Width(), strip.side.Height());
    CWorkBitmap bottom(dc, strip.bottom.Width(), strip.bottom.Height());
    // Failing here is harmless to the result: the caller goes on to the full drawing.
    if (!side.Ok() || !bottom.Ok())
        return false;
    side.CopyFrom(dc, originX + strip.side.left, top + strip.side.top);
    bottom.CopyFrom(dc, originX + strip.bottom.left, top + strip.bottom.top);
    // One index runs through both parts, since the vectors hold the side and the bottom one after
    // the other.
    size_t i = 0;
    bool same = true;
    const auto compare = [&](CWorkBitmap& w, const CRect& r) {
        for (int y = 0; y < r.Height() && same; ++y)
            for (int x = 0; x < r.Width(); ++x)
                if (w.At(x, y) != it->before[i++]) {
                    same = false;
                    break;
                }
    };
    compare(side, strip.side);
    // After a mismatch in the side this call does nothing, because its outer loop also tests same;
    // the index, then out of step, is not used.
    compare(bottom, strip.bottom);
    if (!same)
        return false;
    // Starts again for the second walk, now over the pixels after the shadow.
    i = 0;
    ForEachStripPixel(CRect(CPoint(0, 0), strip.side.Size()), [&](int x, int y) { side.At(x, y) = it->after[i++]; });
    ForEachStripPixel(CRect(CPoint(0, 0), strip.bottom.Size()), [&](int x, int y) { bottom.At(x, y) = it->after[i++]; });
    side.CopyTo(dc, originX + strip.side.left, top + strip.side.top);
    bottom.CopyTo(dc, originX + strip.bottom.left, top + strip.bottom.top);
    // Moves the entry to the front without copying it, which keeps the list in order of last use.
    kept.list.splice(kept.list.begin(), kept.list, it);
    return true;
}

void KeepShadow(const ShadowKey& key, std::vector<DWORD> before, std::vector<DWORD> after)
{
    KeptShadows& kept = Kept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    // Leaves one entry per key: when the background under a shadow has changed, the new pixels
    // replace those kept for the old one.
    kept.list.remove_if([&](const KeptShadow& k) { return k.key == key; });
    kept.list.push_front({key, std::move(before), std::move(after)});
    // One entry is added per call, so removing one is enough; the back holds the entry unused for
    // longest.
    if (kept.list.size() > kMaxKeptShadows)
        kept.list.pop_back();
}

// Moves one colour by the given hue, saturation and lightness differences, but only if its hue is
// near the base hue, so other colours in an image stay as they are.
COLORREF ShiftColor(COLORREF c, double baseHue, double dH, double dS, double dL, bool keepL)
{
    double h, s, l;
    CVizoDrawManager::RGBtoHSL(c, h, s, l);
    // With a base hue of 0.6, a colour at 0.75 is shifted and one at 0.85 is returned unchanged.
    if (std::fabs(h - baseHue) > 0.2)
        return c;
    h = CVizoDrawManager::WrapHue(h + dH);
    s = std::clamp(s + dS, 0.0, 1.0);
    if (!keepL)
        l = std::clamp(l + dL, 0.0, 1.0);
    // Lightness comes before saturation here, the reverse of the order in which RGBtoHSL returns
    // them.
    return CVizoDrawManager::HLStoRGB(h, l, s);
}

}  // namespace

// Blends a source with premultiplied pixel alpha, further scaled by nOpacity, and stretches it
// when the sizes differ. The fallback copies are opaque: they ignore both the pixel alpha and
// nOpacity.
void CVizoDrawManager::AlphaBlendRect(CDC* pDstDC, const CRect& rectDst, CDC* pSrcDC, const CRect& rectSrc, BYTE nOpacity)
{
    if (!pDstDC || !pSrcDC)
        return;
    // The blend entry point always exists on this system; the copies stay as
    // the fallback for a blend the surface refuses.
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, nOpacity, AC_SRC_ALPHA};
    if (::AlphaBlend(pDstDC->m_hDC, rectDst.left, rectDst.top, rectDst.Width(), rectDst.Height(), pSrcDC->m_hDC,
                     rectSrc.left, rectSrc.top, rectSrc.Width(), rectSrc.Height(), bf))
        return;
    if (rectDst.Width() == rectSrc.Width() && rectDst.Height() == rectSrc.Height())
        ::BitBlt(pDstDC->m_hDC, rectDst.left, rectDst.top, rectDst.Width(), rectDst.Height(), pSrcDC->m_hDC,
                 rectSrc.left, rectSrc.top, SRCCOPY);
    else
        ::StretchBlt(pDstDC->m_hDC, rectDst.left, rectDst.top, rectDst.Width(), rectDst.Height(), pSrcDC->m_hDC,
                     rectSrc.left, rectSrc.top, rectSrc.Width(), rectSrc.Height(), SRCCOPY);
}

void CVizoDrawManager::FillGradient(CRect rect, COLORREF colorStart, COLORREF colorFinish, BOOL bHorz,
                                    int nStartFlatPercentage, int nEndFlatPercentage)
{
    // Off glass the bands go straight to the target, without the cost of a work bitmap.
    if (!IsDrawingOnGlass()) {
        GradientDirect(m_dc.m_hDC, rect, colorStart, colorFinish, bHorz, nStartFlatPercentage, nEndFlatPercentage);
        return;
    }
    // On glass plain GDI leaves alpha 0 (transparent): draw into a work
    // bitmap, make it opaque, copy it over.
    rect.NormalizeRect();
    // The rectangle is normalized first because the work bitmap needs positive sides; an empty
    // rectangle fails the Ok() test and draws nothing.
    CWorkBitmap work(m_dc.m_hDC, rect.Width(), rect.Height());
    if (!work.Ok())
        return;
    // The work bitmap has its own origin, so the rectangle is moved to 0, 0 here and put back in
    // place by CopyTo.
    GradientDirect(work.Dc(), CRect(0, 0, rect.Width(), rect.Height()), colorStart, colorFinish, bHorz,
                   nStartFlatPercentage, nEndFlatPercentage);
    for (int y = 0; y < work.Height(); ++y)
        for (int x = 0; x < work.Width(); ++x)
            work.At(x, y) |= 0xFF000000u;
    work.CopyTo(m_dc.m_hDC, rect.left, rect.top);
}

// Quarter turns go to FillGradient; other angles are drawn as 64 slanted bands in a work bitmap,
// which also cuts off the band ends that reach past the rectangle.
void CVizoDrawManager::FillAngleGradient(CRect rect, COLORREF colorStart, COLORREF colorFinish, int nAngle)
{
    if (rect.IsRectEmpty())
        return;
    if ((colorStart & 0xFFFFFF) == (colorFinish & 0xFFFFFF)) {
        FillSolid(m_dc.m_hDC, rect, colorStart);
        return;
    }
    switch (nAngle) {
    case 0:
    // Angle 0 runs from start at the left to finish at the right, and angles turn
    // counterclockwise: at 90 the start is at the bottom. 180 and 270 are the same fills with the
    // colours exchanged.
    case 360: FillGradient(rect, colorStart, colorFinish, FALSE); return;
    case 90: FillGradient(rect, colorStart, colorFinish, TRUE); return;
    case 180: FillGradient(rect, colorFinish, colorStart, FALSE); return;
    case 270: FillGradient(rect, colorFinish, colorStart, TRUE); return;
    default: break;
    }
    const int width = rect.Width();
    const int height = rect.Height();
    CWorkBitmap work(m_dc.m_hDC, width, height);
    if (!work.Ok())
        return;
    const double pi = 3.14159265358979323846;
    // How far the bottom end of a band lies to the right of its top end, negative for left. At 45
    // degrees and height 100 it is cos(225) * 100, cut to -70.
    const int skew = static_cast<int>(std::cos((nAngle + 180) * pi / 180) * height);
    // The bands must cover the width plus the slant, or one corner would stay unpainted: for width
    // 200 and skew -70 the span is 270.
    const long long span = std::abs(skew) + static_cast<long long>(width);
    // With a skew of -70 the top ends run over 0..270 and the bottom ends over -70..200; with +70
    // the start moves to -70, so the top covers -70..200 and the bottom 0..270. Both contain
    // 0..200.
    const int offset = skew < 1 ? 0 : -skew;
    // Without a pen no outline is drawn around the bands, which would otherwise show as lines
    // between them.
    HGDIOBJ oldPen = ::SelectObject(work.Dc(), ::GetStockObject(NULL_PEN));
    for (int n = 0; n < 64; ++n) {
        const int x0 = static_cast<int>((n * span) >> 6) + offset;
        const int x1 = static_cast<int>(((n + 1) * span) >> 6) + offset;
        // Spans below 64 pixels round some bands to zero width; the next band carries on from the
        // same x.
        if (x0 == x1)
            continue;
        HBRUSH brush = ::CreateSolidBrush(BandColor(colorStart, colorFinish, n));
        // The brush has to leave the DC again before it is deleted, so the old one is kept for
        // each band.
        HGDIOBJ oldBrush = ::SelectObject(work.Dc(), brush);
        const POINT pts[4] = {{x0, 0}, {x1, 0}, {x1 + skew, height}, {x0 + skew, height}};
        ::Polygon(work.Dc(), pts, 4);
        ::SelectObject(work.Dc(), oldBrush);
        ::DeleteObject(brush);
    }
    ::SelectObject(work.Dc(), oldPen);
    work.CopyTo(m_dc.m_hDC, rect.left, rect.top);
}

void CVizoDrawManager::Fill4ColorsGradient(CRect rect, COLORREF colorStart1, COLORREF colorFinish1,
                                           COLORREF colorStart2, COLORREF colorFinish2, BOOL bHorz, int nPercentage)
{
    // Clamping keeps the dividing edge inside the rectangle; at 0 or 100 one part is empty.
    nPercentage = std::clamp(nPercentage, 0, 100);
    CRect first = rect, second = rect;
    if (bHorz) {
        const int offset = rect.Height() * nPercentage / 100;
        // Both parts share this edge, so they join exactly: 30 percent of 50 rows puts it 15 rows
        // below the top. Each part then runs its own start colour from its bottom to its top.
        first.bottom = second.top = rect.top + offset;
    } else {
        const int offset = rect.Width() * nPercentage / 100;
        first.right = second.left = rect.left + offset;
    }
    FillGradient(first, colorStart1, colorFinish1, bHorz);
    FillGradient(second, colorStart2, colorFinish2, bHorz);
}

// Paints row by row, the upper half from color1 towards color2 and the lower from color3 towards
// color4.
void CVizoDrawManager::FillTwoPartGradient(CDC& dc, int left, int top, int right, int bottom, COLORREF color1,
                                           COLORREF color2, COLORREF color3, COLORREF color4)
{
    const int length = bottom - top;
    if (length <= 0)
        return;
    const int middle = (top + bottom) / 2;
    for (int y = top; y < bottom; ++y) {
        // The factor 2 makes the fraction cover a half, not the full height. For rows 0 to 9 the
        // middle is 5: row 4 gets 0.8, row 5 starts again at 0 with color3, and row 9 gets 0.8.
        const COLORREF c = y < middle ? InterpolateColor(color1, color2, (y - top) * 2.0 / length)
                                      : InterpolateColor(color3, color4, (y - middle) * 2.0 / length);
        FillSolid(dc.m_hDC, CRect(left, y, right, y + 1), c);
    }
}

void CVizoDrawManager::DrawTwoPartGradientBorder(CDC& dc, int left, int top, int right, int bottom, COLORREF color1,
                                                 COLORREF color2, COLORREF color3, COLORREF color4)
{
    const int length = bottom - top;
    if (length <= 0)
        return;
    const int middle = (top + bottom) / 2;
    // The first and last rows take the outer colours whole, so the loop below leaves them out and
    // paints only the two side pixels of each row between.
    FillSolid(dc.m_hDC, CRect(left, top, right, top + 1), color1);
    FillSolid(dc.m_hDC, CRect(left, bottom - 1, right, bottom), color4);
    for (int y = top + 1; y < bottom - 1; ++y) {
        // Uses the same fractions as FillTwoPartGradient, so with equal colours and edges the
        // sides match a fill row for row.
        const COLORREF c = y < middle ? InterpolateColor(color1, color2, (y - top) * 2.0 / length)
                                      : InterpolateColor(color3, color4, (y - middle) * 2.0 / length);
        ::SetPixel(dc.m_hDC, left, y, c);
        ::SetPixel(dc.m_hDC, right - 1, y, c);
    }
}

// Tries the cheapest way first: saved bitmaps from the caller, then a kept shadow, then a full
// drawing in a work bitmap by the renderer or, if that is not possible, by hand. The result can
// then be saved for the caller or kept for later calls. FALSE is returned only when the work
// bitmap cannot be made.
BOOL CVizoDrawManager::DrawShadow(CRect rect, int nDepth, int iMinBrightness, int iMaxBrightness,
                                  CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, COLORREF clrBase, BOOL bRightShadow)
{
    // iMinBrightness is the outer percentage, iMaxBrightness the inner one.
    const int outer = iMinBrightness;
    const int inner = iMaxBrightness;
    const int width = rect.Width();
    const int height = rect.Height();
    // A depth that reaches the width or height counts as nothing to draw, not as a failure; the
    // manual loops and the strip rely on a rectangle larger than the shadow.
    if (nDepth <= 0 || rect.IsRectEmpty() || nDepth >= width || nDepth >= height)
        return TRUE;
    if (clrBase == static_cast<COLORREF>(-1))
        clrBase = RGB(192, 192, 192);
    const HDC dc = m_dc.m_hDC;
    // The left edge of the area worked on, rectangle and shadow together. For a rectangle from 100
    // to 200 and depth 5 it is 100 with the shadow on the right and 95 on the left; the side
    // column starts at 200 or 95.
    const int originX = bRightShadow ? rect.left : rect.left - nDepth;
    const int sideX = bRightShadow ? rect.right : rect.left - nDepth;

    // The saved images are drawn as they are, without checking that size, colours or background
    // still match, so the caller must empty the bitmaps when one of these changes.
    if (pBmpSaveBottom && pBmpSaveRight && pBmpSaveBottom->GetSafeHandle() && pBmpSaveRight->GetSafeHandle()) {
        ::DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(pBmpSaveRight->GetSafeHandle()), 0, sideX, rect.top,
                     nDepth, height + nDepth, DST_BITMAP);
        ::DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(pBmpSaveBottom->GetSafeHandle()), 0, originX,
                     rect.bottom, width + nDepth, nDepth, DST_BITMAP);
        return TRUE;
    }

    const int W = width + nDepth;
    const int H = height + nDepth;
    // Built after -1 has been replaced by the default colour, so both ways of asking for that
    // colour share one entry.
    const ShadowKey key{W, H, nDepth, outer, inner, clrBase, bRightShadow != FALSE, CVizoToolBarImages::IsRTL() != FALSE,
                       vizo_env::LayeredWindowsUsable() != FALSE};
    const ShadowStrip strip = StripOf(W, H, nDepth, key.right);
    // A caller that passes its own bitmaps does its own saving, so the shared list is then left
    // alone.
    const bool keepable = !pBmpSaveBottom && !pBmpSaveRight && strip.Pixels() <= kMaxKeptShadowPixels && KeepableDc(dc);
    if (keepable && DrawKeptShadow(dc, key, originX, rect.top))
        return TRUE;
    CWorkBitmap work(dc, W, H);
    if (!work.Ok())
        return FALSE;
    work.CopyFrom(dc, originX, rect.top);
    std::vector<DWORD> before;
    // Has to be read before the shadow is drawn into the work bitmap; these pixels are what later
    // paints are compared with.
    if (keepable)
        before = Gather(work, strip);

    bool onlyStrip = false;
    // The parameters here are brightness, and the renderer gets their complements: 95 outside and
    // 60 inside become 5 and 40.
    if (DrawShadowWithRenderer(work.Dc(), nDepth, clrBase, 100 - outer, 100 - inner, W, H, bRightShadow != FALSE,
                               onlyStrip)) {
        if (keepable && onlyStrip)
            KeepShadow(key, std::move(before), Gather(work, strip));
    } else {
        // Whole percents per pixel of depth. With inner 50, outer 100 and depth 5 the step is -10,
        // so main runs 50, 60, 70, 80, 90 outwards.
        const int step = (inner - outer) / nDepth;
        const auto darken = [&](int x, int y, int percent) {
            // The loops below are written for a shadow on the right; for one on the left the
            // column is mirrored here.
            if (!bRightShadow)
                x = W - x;
            // Keeps the write inside the bitmap whatever column the mirroring gives.
            if (x < 0 || y < 0 || x >= W || y >= H)
                return;
            DWORD& px = work.At(x, y);
            const COLORREF c = ScaleColorPercent(ToColor(px), percent);
            // Three parts of the darkened pixel and one of the base colour: 100 with a base of 192
            // gives (300 + 192) / 4 = 123.
            const auto mix = [](int ch, int base) { return static_cast<BYTE>(std::min(255, (3 * ch + base) / 4)); };
            const COLORREF d = RGB(mix(GetRValue(c), GetRValue(clrBase)), mix(GetGValue(c), GetGValue(clrBase)),
                                   mix(GetBValue(c), GetBValue(clrBase)));
            // Only the colour changes; the top byte of the pixel stays as it was read.
            px = (px & 0xFF000000u) | (ToPixel(d) & 0xFFFFFFu);
        };
        for (int t = 0; t < nDepth; ++t) {
            const int main = inner - t * step;
            // Runs the other way from main: in the example above it goes 100, 90, 80, 70, 60, so
            // the ends of the shadow start faint.
            const int fade = inner - (nDepth - t) * step;
            // The first two loops draw the side column and the bottom row at t pixels from the
            // rectangle; the last two taper the top end of the side and the far end of the bottom.
            for (int y = 2 * nDepth - t - 1; y <= height + t - 1; ++y)
                darken(width + t, y, main);
            for (int x = 2 * nDepth - t; x <= width + t - 1; ++x)
                darken(x, height + t - 1, main);
            for (int y = height - 1; y <= height + nDepth - t - 2; ++y)
                darken(nDepth + t, y, fade);
            for (int x = width; x <= W - t - 1; ++x)
                darken(x, nDepth + t - 1, fade);
        }
    }
    work.CopyTo(dc, originX, rect.top);

    if (pBmpSaveBottom && pBmpSaveRight) {
        const auto save = [&](CBitmap* bmp, int cx, int cy, int srcX, int srcY, int copyCx, int copyCy) {
            // The CBitmap must be empty before a new bitmap can be attached to it. If creation
            // fails it stays empty, and the next call draws the shadow anew.
            bmp->DeleteObject();
            if (!bmp->CreateCompatibleBitmap(&m_dc, cx, cy))
                return;
            HDC mem = ::CreateCompatibleDC(dc);
            HGDIOBJ old = ::SelectObject(mem, bmp->GetSafeHandle());
            ::BitBlt(mem, 0, 0, copyCx, copyCy, dc, srcX, srcY, SRCCOPY);
            ::SelectObject(mem, old);
            ::DeleteDC(mem);
        };
        // Read from the DC after the work bitmap has been copied there, so the saved images
        // contain the finished shadow. Each bitmap is one pixel larger than the part copied in its
        // narrow direction.
        save(pBmpSaveRight, nDepth + 1, H, sideX, rect.top, nDepth, H);
        save(pBmpSaveBottom, W, nDepth + 1, originX, rect.bottom, W, nDepth);
    }
    return TRUE;
}

// Frees the pixels but not the list object, so shadows drawn later are simply kept again.
void CVizoDrawManager::ReleaseKeptShadows()
{
    KeptShadows& kept = Kept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    kept.list.clear();
}

// Recolours the pixels that are not transparent in one of three ways: mixed with the system
// highlight colour at -1, scaled in brightness without a blend colour, or moved towards clrBlend
// by the percentage.
BOOL CVizoDrawManager::HighlightRect(CRect rect, int nPercentage, COLORREF clrTransparent, int nTolerance,
                                     COLORREF clrBlend)
{
    // 100 percent is treated as no change, before a blend colour is looked at.
    if (nPercentage == 100 || rect.IsRectEmpty())
        return TRUE;
    // With 256 colours or fewer mixed shades are not available, so a dither pattern stands in for
    // them.
    if (vizo_env::ScreenBitsPerPixel() <= 8) {
        CVizoToolBarImages::FillDitheredRect(m_dc.m_hDC, rect);
        return TRUE;
    }
    if (clrBlend != static_cast<COLORREF>(-1) && nPercentage > 100)
        return FALSE;
    CWorkBitmap work(m_dc.m_hDC, rect.Width(), rect.Height());
    if (!work.Ok())
        return FALSE;
    work.CopyFrom(m_dc.m_hDC, rect.left, rect.top);
    const COLORREF highlight = vizo_env::ButtonHighlightColor();
    for (int y = 0; y < work.Height(); ++y) {
        for (int x = 0; x < work.Width(); ++x) {
            DWORD& px = work.At(x, y);
            // Skipped pixels are not written, so they keep their top byte too, while changed ones
            // become opaque.
            if (!DiffersFrom(px, clrTransparent, nTolerance))
                continue;
            const COLORREF c = ToColor(px);
            COLORREF out;
            // Tested first, so -1 wins over a blend colour. One part highlight to two parts pixel:
            // 255 over 100 gives (255 + 200) / 3 = 151.
            if (nPercentage == -1) {
                const auto mix = [](int h, int ch) { return static_cast<BYTE>((h + 2 * ch) / 3); };
                out = RGB(mix(GetRValue(highlight), GetRValue(c)), mix(GetGValue(highlight), GetGValue(c)),
                          mix(GetBValue(highlight), GetBValue(c)));
            } else if (clrBlend == static_cast<COLORREF>(-1)) {
                // 120 brightens by a factor of 1.2 and 80 darkens by 0.8.
                const double f = nPercentage / 100.0;
                out = ScaleColorChannels(c, f, f, f);
            } else {
                const auto mix = [nPercentage](int ch, int b) {
                    // At 30 percent a channel of 100 moves towards 200 by 30, to 130.
                    return static_cast<BYTE>(std::clamp(ch + MulDiv(b - ch, nPercentage, 100), 0, 255));
                };
                out = RGB(mix(GetRValue(c), GetRValue(clrBlend)), mix(GetGValue(c), GetGValue(clrBlend)),
                          mix(GetBValue(c), GetBValue(clrBlend)));
            }
            px = ToPixel(out, 255);
        }
    }
    work.CopyTo(m_dc.m_hDC, rect.left, rect.top);
    return TRUE;
}

BOOL CVizoDrawManager::GrayRect(CRect rect, int nPercentage, COLORREF clrTransparent, COLORREF clrDisabled)
{
    if (rect.IsRectEmpty())
        return TRUE;
    if (vizo_env::ScreenBitsPerPixel() <= 8) {
        CVizoToolBarImages::FillDitheredRect(m_dc.m_hDC, rect);
        return TRUE;
    }
    CWorkBitmap work(m_dc.m_hDC, rect.Width(), rect.Height());
    if (!work.Ok())
        return FALSE;
    work.CopyFrom(m_dc.m_hDC, rect.left, rect.top);
    // The disabled colour is used only when nPercentage is -1; other percentages scale the grey
    // itself.
    if (clrDisabled == static_cast<COLORREF>(-1))
        clrDisabled = vizo_env::ButtonHighlightColor();
    for (int y = 0; y < work.Height(); ++y) {
        for (int x = 0; x < work.Width(); ++x) {
            DWORD& px = work.At(x, y);
            if (!DiffersFrom(px, clrTransparent, 0))
                continue;
            double h, s, l;
            RGBtoHSL(ToColor(px), h, s, l);
            // Zero saturation with the lightness kept turns the pixel into the grey of equal
            // lightness.
            COLORREF grey = HLStoRGB(h, l, 0);
            if (nPercentage == -1) {
                // Goes half of the way to the disabled colour: 100 towards 240 gives 100 + 70 =
                // 170.
                const auto mix = [](int ch, int t) { return static_cast<BYTE>(std::min(255, ch + (t - ch) / 2)); };
                grey = RGB(mix(GetRValue(grey), GetRValue(clrDisabled)), mix(GetGValue(grey), GetGValue(clrDisabled)),
                           mix(GetBValue(grey), GetBValue(clrDisabled)));
            } else {
                const double f = nPercentage / 100.0;
                grey = ScaleColorChannels(grey, f, f, f);
            }
            px = ToPixel(grey, 255);
        }
    }
    work.CopyTo(m_dc.m_hDC, rect.left, rect.top);
    return TRUE;
}

// Flips the pixels in place, left to right with bHorz, otherwise top to bottom.
void CVizoDrawManager::MirrorRect(CRect rect, BOOL bHorz)
{
    CRect clip;
    m_dc.GetClipBox(clip);
    // The rectangle must lie wholly within the clip box, because pixels outside it cannot be read
    // back and would be mirrored into the visible part. Otherwise nothing is drawn.
    if (rect.IsRectEmpty() || rect.left < clip.left || rect.top < clip.top || rect.right > clip.right ||
        rect.bottom > clip.bottom)
        return;
    CWorkBitmap work(m_dc.m_hDC, rect.Width(), rect.Height());
    if (!work.Ok())
        return;
    work.CopyFrom(m_dc.m_hDC, rect.left, rect.top);
    const int w = work.Width(), h = work.Height();
    if (bHorz) {
        for (int y = 0; y < h; ++y)
            std::reverse(&work.At(0, y), &work.At(0, y) + w);
    } else {
        // Half of the rows are enough, as each swap settles two; with 5 rows, 0 and 4 then 1 and 3
        // change places and row 2 stays.
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(&work.At(0, y), &work.At(0, y) + w, &work.At(0, h - 1 - y));
    }
    work.CopyTo(m_dc.m_hDC, rect.left, rect.top);
}

// Draws the source turned by a quarter. The source is read from its origin and has the sides
// exchanged: as wide as the target is high.
void CVizoDrawManager::DrawRotated(int left, int top, int right, int bottom, CDC& dcSrc, BOOL bClockWise)
{
    const int width = right - left;
    const int height = bottom - top;
    // Clockwise, the source's bottom row becomes the target's left column: for width 3, column j =
    // 0 reads source row 2 and j = 2 reads row 0.
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j)
            ::SetPixel(m_dc.m_hDC, left + j, top + i, ::GetPixel(dcSrc.m_hDC, i, bClockWise ? width - j - 1 : j));
}

void CVizoDrawManager::FillAlpha(const CRect& rect, BYTE bValue)
{
    CWorkBitmap work(m_dc.m_hDC, rect.Width(), rect.Height());
    if (!work.Ok())
        return;
    work.CopyFrom(m_dc.m_hDC, rect.left, rect.top);
    const DWORD alpha = static_cast<DWORD>(bValue) << 24;
    for (int y = 0; y < work.Height(); ++y)
        for (int x = 0; x < work.Width(); ++x)
            work.At(x, y) |= alpha;
    work.CopyTo(m_dc.m_hDC, rect.left, rect.top);
}

void CVizoDrawManager::FillBitmapAlpha(const CRect& rect, HBITMAP hBitmap, BYTE bValue)
{
    // Replaces the alpha whatever it was, unlike FillAlpha, and does not rescale the colour
    // channels to the new value.
    ForEachDibPixel(rect, hBitmap, [](DWORD& px, DWORD a) { px = (px & 0x00FFFFFFu) | (a << 24); }, bValue);
}

void CVizoDrawManager::MakeColorTransparent(const CRect& rect, HBITMAP hBitmap, COLORREF color)
{
    ForEachDibPixel(
        rect, hBitmap,
        [](DWORD& px, DWORD c) {
            // Alpha is left out of the match. The whole pixel is cleared, since a transparent
            // premultiplied pixel must have no colour left either.
            if ((px & 0x00FFFFFFu) == c)
                px = 0;
        },
        ToPixel(color) & 0x00FFFFFFu);
}

namespace {
// A positive height stores rows bottom up and a negative one top down, so only zero is refused;
// the width must be positive. The caller owns the bitmap, and the pixel pointer is valid only
// until it is deleted.
HBITMAP CreateDib(const CSize& size, int bits, void** pBits)
{
    // Cleared first so that the caller sees null on each failure path below.
    if (pBits)
        *pBits = nullptr;
    if (size.cx <= 0 || size.cy == 0)
        return nullptr;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = size.cx;
    bmi.bmiHeader.biHeight = size.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = static_cast<WORD>(bits);
    bmi.bmiHeader.biCompression = BI_RGB;
    bmi.bmiHeader.biSizeImage = static_cast<DWORD>(size.cx) * static_cast<DWORD>(std::abs(size.cy));
    void* p = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &p, nullptr, 0);
    if (!hbm || !p) {
        if (hbm)
            ::DeleteObject(hbm);
        return nullptr;
    }
    if (pBits)
        *pBits = p;
    return hbm;
}
}  // namespace

HBITMAP CVizoDrawManager::CreateBitmap32(const CSize& size, void** pBits)
{
    return CreateDib(size, 32, pBits);
}

HBITMAP CVizoDrawManager::CreateBitmap24(const CSize& size, void** pBits)
{
    return CreateDib(size, 24, pBits);
}

// Makes a new 32-bit copy and leaves the source alone; the caller deletes the result. A 32-bit DIB
// section keeps its own alpha and ignores clrTransparent; other bitmaps get alpha from the colour
// comparison.
HBITMAP CVizoDrawManager::CreateBitmap32(HBITMAP bitmap, COLORREF clrTransparent)
{
    BITMAP bm{};
    if (!bitmap || ::GetObjectW(bitmap, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return nullptr;
    void* bits = nullptr;
    HBITMAP result = CreateBitmap32(CSize(bm.bmWidth, bm.bmHeight), &bits);
    if (!result)
        return nullptr;
    DIBSECTION ds;
    if (bm.bmBitsPixel == 32 && DibOf(bitmap, ds)) {
        // Copied as it is, alpha included, whichever way its rows run.
        DWORD* px = static_cast<DWORD*>(bits);
        // The result is stored bottom up while DibPixel counts from the top, so row 0 of the
        // source goes to the last row in memory.
        for (int y = 0; y < bm.bmHeight; ++y)
            std::memcpy(px + static_cast<size_t>(bm.bmHeight - 1 - y) * bm.bmWidth, DibPixel(ds, 0, y),
                        sizeof(DWORD) * bm.bmWidth);
        return result;
    }
    HDC src = ::CreateCompatibleDC(nullptr);
    HDC dst = ::CreateCompatibleDC(nullptr);
    HGDIOBJ oldSrc = ::SelectObject(src, bitmap);
    HGDIOBJ oldDst = ::SelectObject(dst, result);
    ::BitBlt(dst, 0, 0, bm.bmWidth, bm.bmHeight, src, 0, 0, SRCCOPY);
    ::SelectObject(src, oldSrc);
    ::SelectObject(dst, oldDst);
    ::DeleteDC(src);
    ::DeleteDC(dst);
    {
        DWORD* px = static_cast<DWORD*>(bits);
        // The colour is brought into the pixel layout once, so the loop can compare the raw
        // values.
        const DWORD key = ToPixel(clrTransparent) & 0x00FFFFFFu;
        for (size_t i = 0, n = static_cast<size_t>(bm.bmWidth) * bm.bmHeight; i < n; ++i) {
            // A match becomes fully transparent and anything else opaque; with -1 nothing matches
            // and the whole image is opaque.
            if (clrTransparent != static_cast<COLORREF>(-1) && (px[i] & 0x00FFFFFFu) == key)
                px[i] = 0;
            else
                px[i] |= 0xFF000000u;
        }
    }
    return result;
}

// Moves the colours near the base hue by the difference between base and target. High-colour DIB
// sections are changed in place and keep their handle; other bitmaps are replaced by a new one
// through hbmp.
BOOL CVizoDrawManager::ShiftBitmapColors(HBITMAP& hbmp, COLORREF clrBase, COLORREF clrTarget, BOOL bKeepLightness,
                                         COLORREF clrTransparent, int nBitsPerPixel)
{
    if (!hbmp)
        return FALSE;
    if (clrTransparent == static_cast<COLORREF>(-1))
        clrTransparent = vizo_env::ButtonFaceColor();
    double hb, sb, lb, ht, st, lt;
    RGBtoHSL(clrBase, hb, sb, lb);
    RGBtoHSL(clrTarget, ht, st, lt);
    const double dH = ht - hb, dS = st - sb, dL = lt - lb;
    // The request to keep the lightness counts only when the target hue is above 0.5.
    const bool keepL = bKeepLightness && ht > 0.5;
    const auto shift = [&](COLORREF c) { return ShiftColor(c, hb, dH, dS, dL, keepL); };

    DIBSECTION ds;
    const bool dib = DibOf(hbmp, ds);
    const int ownBits = dib ? ds.dsBm.bmBitsPixel : 0;
    // Zero asks for the bitmap's own depth.
    if (nBitsPerPixel == 0) {
        BITMAP bm{};
        ::GetObjectW(hbmp, sizeof(bm), &bm);
        nBitsPerPixel = bm.bmBitsPixel;
    }
    if (nBitsPerPixel > 23 && dib) {
        // The caller may name a higher depth than the bitmap has; the loops below can only walk 24
        // and 32-bit pixels.
        if (ownBits < 24)
            return FALSE;
        const int w = ds.dsBm.bmWidth, h = ds.dsBm.bmHeight;
        BYTE* base = static_cast<BYTE*>(ds.dsBm.bmBits);
        if (ownBits == 24) {
            // Rows of 24-bit pixels are padded to four bytes: width 5 needs 15 bytes and takes 16.
            const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~static_cast<size_t>(3);
            for (int y = 0; y < h; ++y) {
                BYTE* p = base + y * stride;
                for (int x = 0; x < w; ++x, p += 3) {
                    // The bytes lie in memory as blue, green, red. Which way the rows run does not
                    // matter, since each pixel is changed by itself.
                    const COLORREF c = RGB(p[2], p[1], p[0]);
                    if ((c & 0xFFFFFF) == (clrTransparent & 0xFFFFFF))
                        continue;
                    const COLORREF n = shift(c);
                    p[0] = GetBValue(n);
                    p[1] = GetGValue(n);
                    p[2] = GetRValue(n);
                }
            }
        } else {
            for (int y = 0; y < h; ++y) {
                DWORD* row = reinterpret_cast<DWORD*>(base + static_cast<size_t>(y) * ds.dsBm.bmWidthBytes);
                for (int x = 0; x < w; ++x) {
                    const int a = static_cast<int>(row[x] >> 24);
                    // A fully transparent pixel has no colour to shift, and the division by alpha
                    // below needs a non-zero value. In this branch alpha decides, not
                    // clrTransparent.
                    if (a == 0)
                        continue;
                    // Undoes the premultiplication so that the hue is that of the real colour: 64
                    // at alpha 128 becomes 127. The limit covers channels larger than their alpha.
                    const auto un = [a](DWORD v) { return static_cast<BYTE>(std::min(255, static_cast<int>(v & 0xFF) * 255 / a)); };
                    const COLORREF c = RGB(un(row[x] >> 16), un(row[x] >> 8), un(row[x]));
                    const COLORREF n = shift(c);
                    // Multiplies by the unchanged alpha again; both divisions cut off, so an
                    // unshifted 64 at alpha 128 would return as 63.
                    const auto pre = [a](int v) { return static_cast<DWORD>(v * a / 255); };
                    row[x] = (static_cast<DWORD>(a) << 24) | (pre(GetRValue(n)) << 16) | (pre(GetGValue(n)) << 8) |
                             pre(GetBValue(n));
                }
            }
        }
        return TRUE;
    }
    BITMAP bm{};
    if (::GetObjectW(hbmp, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return FALSE;
    HDC screen = ::CreateCompatibleDC(nullptr);
    HBITMAP copy = ::CreateCompatibleBitmap(screen, bm.bmWidth, bm.bmHeight);
    if (!copy) {
        ::DeleteDC(screen);
        return FALSE;
    }
    HDC src = ::CreateCompatibleDC(nullptr);
    HGDIOBJ oldSrc = ::SelectObject(src, hbmp);
    HGDIOBJ oldDst = ::SelectObject(screen, copy);
    ::BitBlt(screen, 0, 0, bm.bmWidth, bm.bmHeight, src, 0, 0, SRCCOPY);
    for (int y = 0; y < bm.bmHeight; ++y) {
        for (int x = 0; x < bm.bmWidth; ++x) {
            const COLORREF c = ::GetPixel(screen, x, y);
            if ((c & 0xFFFFFF) == (clrTransparent & 0xFFFFFF))
                continue;
            const COLORREF n = shift(c);
            if (n != c)
                ::SetPixel(screen, x, y, n);
        }
    }
    ::SelectObject(src, oldSrc);
    ::SelectObject(screen, oldDst);
    ::DeleteDC(src);
    ::DeleteDC(screen);
    ::DeleteObject(hbmp);
    // The old bitmap is gone at this point, so other copies of the previous handle must not be
    // used any more.
    hbmp = copy;
    return TRUE;
}

// Makes a round, premultiplied spot that is strongest in the centre, with transparent corners. The
// caller deletes the bitmap.
HBITMAP CVizoDrawManager::CreateShadowBitmap(int nRadius, COLORREF clrBase, int nMinPercentage, int nMaxPercentage,
                                             double dSharpness, double dBrightness)
{
    if (nRadius == 0)
        return nullptr;
    // Smaller and negative radii are raised to 3; only 0 means no bitmap.
    nRadius = std::max(nRadius, 3);
    if (clrBase == static_cast<COLORREF>(-1))
        clrBase = RGB(192, 192, 192);
    if (dSharpness <= 0)
        dSharpness = 1.0;
    // An odd side gives one centre pixel at (nRadius, nRadius): radius 3 makes 7 x 7.
    const int n = 2 * nRadius + 1;
    void* bits = nullptr;
    HBITMAP hbm = CreateBitmap32(CSize(n, n), &bits);
    if (!hbm)
        return nullptr;
    DWORD* px = static_cast<DWORD*>(bits);
    // Pixels outside the circle are skipped below and keep this zero.
    std::fill(px, px + static_cast<size_t>(n) * n, 0u);
    // The squared radius of the circle, half the side squared. For side 7 it is 12.25, rounded to
    // 12: the offset (3, 1) with 10 is inside, (3, 2) with 13 is not.
    const double q = n * static_cast<double>(n) / 4.0;
    const long long qRounded = std::llround(q);
    const double lo = std::min(nMinPercentage, nMaxPercentage) / 100.0;
    const double hi = std::max(nMinPercentage, nMaxPercentage) / 100.0;
    const int c = nRadius;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const long long d = static_cast<long long>(x - c) * (x - c) + static_cast<long long>(y - c) * (y - c);
            if (d > qRounded)
                continue;
            // Falls from 1 in the centre to about exp(-2) = 0.14 at the rim with sharpness 1; a
            // higher sharpness makes it fall faster.
            const double t = std::exp(-2.0 * dSharpness * static_cast<double>(d) / q);
            // The centre gets nMaxPercentage and the rim comes near nMinPercentage. The limits are
            // sorted beforehand because clamp needs them in order even when the two are exchanged.
            const double u = std::clamp(nMinPercentage / 100.0 + t * (nMaxPercentage - nMinPercentage) / 100.0, lo, hi);
            // Scaling by u, which is also the alpha, premultiplies the colour: 192 with brightness
            // 0.25 at u = 0.5 gives 24 beside an alpha of 127.
            const auto ch = [&](int v) { return static_cast<DWORD>(std::clamp(static_cast<int>(v * dBrightness * u), 0, 255)); };
            const DWORD a = static_cast<DWORD>(std::clamp(static_cast<int>(u * 255), 0, 255));
            px[static_cast<size_t>(y) * n + x] = (a << 24) | (ch(GetRValue(clrBase)) << 16) |
                                                 (ch(GetGValue(clrBase)) << 8) | ch(GetBValue(clrBase));
        }
    }
    return hbm;
}
