/*
 * Draws a control part by cutting its image into corners, sides and an interior and handing each
 * piece to CVizoToolBarImages with a source rectangle. Create loads the image and completes the
 * margins, which the drawing methods read together with the mirror flag. Draw first tries a kept
 * bitmap of the finished part and goes piece by piece when that is refused, so code that changes
 * the image must drop the kept bitmaps. The shadow class generates its image instead of loading
 * one and fills only small patches of the interior.
 */
#include "VizoControlRenderer.h"

#include "VizoBitmapColorOps.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"

#include <algorithm>
#include <utility>

IMPLEMENT_DYNCREATE(CVizoControlRenderer, CObject)
IMPLEMENT_DYNCREATE(CVizoShadowRenderer, CVizoControlRenderer)

namespace {

constexpr int kLeft = 1, kRight = 2, kTop = 4, kBottom = 8;

BOOL RightToLeft() { return CVizoToolBarImages::IsRTL(); }

// Kept parts per renderer and the largest one kept: toolbar and menu faces
// repeat at a handful of sizes; big areas are drawn piece by piece.
constexpr size_t kMaxComposed = 16;
constexpr int kMaxComposedArea = 128 * 128;

}  // namespace

CVizoControlRendererParams::CVizoControlRendererParams(UINT uiBmpResID, const CRect& rtImage, const CRect& rtCorners,
                                                       const CRect& rtSides, const CRect& rtInner)
    : m_uiBmpResID(uiBmpResID), m_rectImage(rtImage), m_rectCorners(rtCorners), m_rectSides(rtSides),
      m_rectInter(rtInner)
{
}

CVizoControlRendererParams::CVizoControlRendererParams(LPCTSTR lpszBmpResID, const CRect& rtImage,
                                                       const CRect& rtCorners, const CRect& rtSides,
                                                       const CRect& rtInner)
    : m_rectImage(rtImage), m_rectCorners(rtCorners), m_rectSides(rtSides), m_rectInter(rtInner)
{
    // A small integer passed as a pointer must not be read as text, so it goes to the numeric
    // field, and GetResourceID turns it back into a pointer.
    if (IS_INTRESOURCE(lpszBmpResID))
        m_uiBmpResID = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszBmpResID));
    else if (lpszBmpResID)
        m_strBmpResID = lpszBmpResID;
}

CVizoControlRendererParams::CVizoControlRendererParams(HBITMAP hBitmap, COLORREF clrTransparent,
                                                       const CRect& rtImage, const CRect& rtCorners,
                                                       const CRect& rtSides, const CRect& rtInner,
                                                       BOOL bPreMultiplyCheck)
    : m_hBitmap(hBitmap), m_rectImage(rtImage), m_rectCorners(rtCorners), m_rectSides(rtSides),
      m_rectInter(rtInner), m_clrTransparent(clrTransparent), m_bPreMultiplyCheck(bPreMultiplyCheck)
{
}

CVizoControlRenderer::CVizoControlRenderer() = default;

CVizoControlRenderer::~CVizoControlRenderer()
{
    ReleaseComposed();
}

void CVizoControlRenderer::ReleaseComposed()
{
    for (const Composed& c : m_Composed)
        ::DeleteObject(c.bitmap);
    m_Composed.clear();
    m_nNextComposed = 0;
}

BOOL CVizoControlRenderer::DrawComposed(CDC* pDC, const CRect& rect, UINT index, BYTE alphaSrc)
{
    // Composing then blending once gives the pixels the pieces give only
    // where no two pieces overlap: sides as wide as the corners, the part at
    // least as large as its corners, every side drawn, a plain device mapping.
    const CRect& c = m_Params.m_rectCorners;
    const int w = rect.Width(), h = rect.Height();
    // Side masks other than 15 are refused, so a kept part needs no record of its mask. With left
    // and right corners of 4, a width of 7 is refused as too narrow and 8 passes.
    if (!pDC || !pDC->m_hDC || m_Bitmap.GetBitsPerPixel() != 32 || m_Bitmap.GetCount() == 0 || m_nDrawSides != 15 ||
        m_Params.m_rectSides != c || w < c.left + c.right || h < c.top + c.bottom || w <= 0 || h <= 0 ||
        w * h > kMaxComposedArea || m_Params.m_rectInter.IsRectEmpty())
        return FALSE;
    const HDC hdc = pDC->m_hDC;
    CVizoToolBarImages::ALPHABLEND_PROC alphaBlend = CVizoToolBarImages::GetAlphaBlendProc();
    if (!alphaBlend || ::GetLayout(hdc) != 0 || ::GetMapMode(hdc) != MM_TEXT || ::GetGraphicsMode(hdc) != GM_COMPATIBLE)
        return FALSE;
    // The kept parts are looked up by the caller's index. ImageRectFor sets its argument to 0 for
    // a single stacked image, so it gets a copy; otherwise all states would share one entry.
    UINT first = index;
    ImageRectFor(first);
    if (m_Bitmap.IsSVGImage(static_cast<int>(first)))
        return FALSE;

    // OnImagesRewritten only raises a shared counter. Each renderer notices the difference here
    // and drops its own bitmaps before it looks one up.
    if (m_nComposedGeneration != s_nComposedGeneration) {
        ReleaseComposed();
        m_nComposedGeneration = s_nComposedGeneration;
    }
    HDC mem = ::CreateCompatibleDC(hdc);
    if (!mem)
        return FALSE;
    HBITMAP bitmap = nullptr;
    for (const Composed& k : m_Composed)
        if (k.index == index && k.width == w && k.height == h)
            bitmap = k.bitmap;
    if (!bitmap) {
        void* bits = nullptr;
        bitmap = VIZOCreateDib(w, -h, 32, &bits);
        if (!bitmap || !bits) {
            if (bitmap)
                ::DeleteObject(bitmap);
            ::DeleteDC(mem);
            return FALSE;
        }
        std::fill_n(static_cast<DWORD*>(bits), static_cast<size_t>(w) * static_cast<size_t>(h), DWORD{0});
        HGDIOBJ old = ::SelectObject(mem, bitmap);
        CDC dc;
        dc.Attach(mem);
        const CRect part(0, 0, w, h);
        const CRect& s = m_Params.m_rectSides;
        // The pieces are composed at full opacity and alphaSrc is applied once in the final blend,
        // so one kept bitmap serves every alpha value.
        FillInterior(&dc, CRect(s.left, s.top, w - s.right, h - s.bottom), index, 255);
        DrawFramePieces(&dc, part, index, 255, FALSE);
        // Without Detach the CDC destructor would delete mem, which the final blend still uses.
        dc.Detach();
        ::SelectObject(mem, old);
        if (m_Composed.size() < kMaxComposed) {
            m_Composed.push_back({index, w, h, bitmap});
        } else {
            // Once all 16 slots are taken they are reused in turn: the 17th part replaces slot 0,
            // the 18th slot 1. The old bitmap must be deleted before its handle is overwritten, or
            // it would leak.
            Composed& victim = m_Composed[m_nNextComposed];
            ::DeleteObject(victim.bitmap);
            victim = {index, w, h, bitmap};
            m_nNextComposed = (m_nNextComposed + 1) % kMaxComposed;
        }
    }
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    const BLENDFUNCTION bf = {AC_SRC_OVER, 0, alphaSrc, AC_SRC_ALPHA};
    const BOOL done = alphaBlend(hdc, rect.left, rect.top, w, h, mem, 0, 0, w, h, bf);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    return done;
}

// Loads and recolours the image first, then fills in missing margins and turns them for a vertical
// flip. Parameters that name no image are stored as given, with the margins not completed. A
// failed load returns FALSE with the parameters already stored.
BOOL CVizoControlRenderer::Create(const CVizoControlRendererParams& params, BOOL bFlipvert)
{
    CleanUp();
    m_Params = params;
    if (m_Params.m_strBmpResID.IsEmpty() && m_Params.m_uiBmpResID == 0 && !m_Params.m_hBitmap)
        return TRUE;

    m_Bitmap.SetImageSize(m_Params.m_rectImage.Size());
    m_Bitmap.SetAutoCheckPremultiplied(m_Params.m_bPreMultiplyCheck);
    m_Bitmap.SetMapTo3DColors(m_Params.m_bMapTo3DColors);
    if (m_Params.m_hBitmap) {
        if (m_Bitmap.AddImage(m_Params.m_hBitmap, TRUE) < 0)
            return FALSE;
    } else if (!m_Bitmap.LoadStr(m_Params.GetResourceID(), nullptr, FALSE)) {
        return FALSE;
    }
    if (bFlipvert)
        m_Bitmap.MirrorVert();
    if (CVizoControlRendererParams::IsColorSet(m_Params.m_clrTransparent) &&
        m_Params.m_clrTransparent != m_Bitmap.GetTransparentColor())
        m_Bitmap.SetTransparentColor(m_Params.m_clrTransparent);
    if (m_Params.m_clrBase != static_cast<COLORREF>(-1) && m_Params.m_clrTarget != static_cast<COLORREF>(-1))
        m_Bitmap.ShiftImageColors(m_Params.m_clrBase, m_Params.m_clrTarget, TRUE);
    // The margins are not exchanged when the image is mirrored. They keep describing the
    // unmirrored image, and the drawing methods allow for that through m_bMirror.
    if (RightToLeft() && m_Bitmap.GetBitsPerPixel() == 32 &&
        !CVizoControlRendererParams::IsColorSet(m_Params.m_clrTransparent))
        Mirror();

    CRect& corners = m_Params.m_rectCorners;
    CRect& sides = m_Params.m_rectSides;
    CRect& inter = m_Params.m_rectInter;
    if (sides.IsRectNull())
        sides = corners;
    if (inter.IsRectEmpty())
        inter = CRect(corners.left, corners.top, m_Params.m_rectImage.Width() - corners.right,
                      m_Params.m_rectImage.Height() - corners.bottom);
    // Comes after the defaults, so derived margins are flipped along with given ones. In an image
    // 20 high with corner margins 3 at the top and 2 at the bottom, the interior 3 to 18 becomes 2
    // to 17, which agrees with the swapped corners.
    if (bFlipvert) {
        std::swap(corners.top, corners.bottom);
        std::swap(sides.top, sides.bottom);
        const int h = m_Params.m_rectImage.Height();
        const int top = h - inter.bottom, bottom = h - inter.top;
        inter.top = top;
        inter.bottom = bottom;
    }
    return TRUE;
}

// Gives the source rectangle of a state and changes index to the list entry to draw, so callers
// must run it before they pass index on. With one image in the list the states are stacked: at
// height 20, index 2 moves the rectangle down by 40 and index becomes 0. Otherwise index selects
// the cell.
CRect CVizoControlRenderer::ImageRectFor(UINT& index) const
{
    CRect r = m_Params.m_rectImage;
    if (m_Bitmap.GetCount() == 1) {
        r.OffsetRect(0, static_cast<int>(index) * m_Params.m_rectImage.Height());
        index = 0;
    }
    return r;
}

void CVizoControlRenderer::DrawFramePieces(CDC* pDC, const CRect& rect, UINT index, BYTE alphaSrc, BOOL swapSides)
{
    if (!pDC || m_Bitmap.GetCount() == 0)
        return;
    const CRect image = ImageRectFor(index);
    const CRect& c = m_Params.m_rectCorners;
    const CRect& s = m_Params.m_rectSides;
    const CRect inner(rect.left + c.left, rect.top + c.top, rect.right - c.right, rect.bottom - c.bottom);
    const bool innerW = inner.Width() > 0, innerH = inner.Height() > 0;
    // With room between the corners in one direction only, the sides running that way and the
    // corners are still drawn.
    if (!innerW && !innerH)
        return;
    const HDC hdc = pDC->m_hDC;
    const int i = static_cast<int>(index);
    // Columns of the source, the image's own left and right parts (swapped when mirrored).
    const auto leftSrc = [&](int w) {
        return m_bMirror ? std::pair{image.right - w, image.right} : std::pair{image.left, image.left + w};
    };
    const auto rightSrc = [&](int w) {
        return m_bMirror ? std::pair{image.left, image.left + w} : std::pair{image.right - w, image.right};
    };
    const auto midSrc = [&] {
        return m_bMirror ? std::pair{image.left + c.right, image.right - c.left}
                         : std::pair{image.left + c.left, image.right - c.right};
    };
    // With swapSides (a shadow in right-to-left layout) the mask's right bit
    // draws the image's left side at the left edge and the reverse, and each
    // corner takes the opposite corner's source.
    const bool sw = swapSides != FALSE;
    // With swapSides, a mask of 10 (right and bottom) draws the left edge, the bottom edge and
    // three corners. The top right corner is left out, because neither the exchanged left bit nor
    // the top bit is set.
    const int mask = static_cast<int>(m_nDrawSides);
    const int maskLeft = sw ? kRight : kLeft, maskRight = sw ? kLeft : kRight;
    const int sl = s.left, sr = s.right;
    const int cl = sw ? c.right : c.left, cr = sw ? c.left : c.right;
    const auto srcOfLeft = [&](int w) { return sw ? rightSrc(w) : leftSrc(w); };
    const auto srcOfRight = [&](int w) { return sw ? leftSrc(w) : rightSrc(w); };

    // The side margin sets the strip's thickness and the corner margins its length. Alignment 3
    // stretches along the strip, while 0 and 2 hold it at the near or far edge.
    if (innerH && (mask & maskLeft) && sl > 0) {
        const auto [x0, x1] = leftSrc(sl);
        m_Bitmap.DrawEx(hdc, CRect(rect.left, rect.top + c.top, rect.left + sl, rect.bottom - c.bottom), i, 0, 3,
                        CRect(x0, image.top + c.top, x1, image.bottom - c.bottom), alphaSrc);
    }
    if (innerH && (mask & maskRight) && sr > 0) {
        const auto [x0, x1] = rightSrc(sr);
        m_Bitmap.DrawEx(hdc, CRect(rect.right - sr, rect.top + c.top, rect.right, rect.bottom - c.bottom), i, 2, 3,
                        CRect(x0, image.top + c.top, x1, image.bottom - c.bottom), alphaSrc);
    }
    const auto [m0, m1] = midSrc();
    if (innerW && (mask & kTop) && s.top > 0)
        m_Bitmap.DrawEx(hdc, CRect(rect.left + cl, rect.top, rect.right - cr, rect.top + s.top), i, 3, 0,
                        CRect(m0, image.top, m1, image.top + s.top), alphaSrc);
    if (innerW && (mask & kBottom) && s.bottom > 0)
        m_Bitmap.DrawEx(hdc, CRect(rect.left + cl, rect.bottom - s.bottom, rect.right - cr, rect.bottom), i, 3, 2,
                        CRect(m0, image.bottom - s.bottom, m1, image.bottom), alphaSrc);

    // A corner is drawn when either side meeting there is on. It gets the whole rectangle and
    // lands in its place at its own size through the alignment pair, here left and top.
    if (((mask & maskLeft) || (mask & kTop)) && cl > 0 && c.top > 0) {
        const auto [x0, x1] = srcOfLeft(cl);
        m_Bitmap.DrawEx(hdc, rect, i, 0, 0, CRect(x0, image.top, x1, image.top + c.top), alphaSrc);
    }
    if (((mask & maskRight) || (mask & kTop)) && cr > 0 && c.top > 0) {
        const auto [x0, x1] = srcOfRight(cr);
        m_Bitmap.DrawEx(hdc, rect, i, 2, 0, CRect(x0, image.top, x1, image.top + c.top), alphaSrc);
    }
    if (((mask & maskLeft) || (mask & kBottom)) && cl > 0 && c.bottom > 0) {
        const auto [x0, x1] = srcOfLeft(cl);
        m_Bitmap.DrawEx(hdc, rect, i, 0, 2, CRect(x0, image.bottom - c.bottom, x1, image.bottom), alphaSrc);
    }
    if (((mask & maskRight) || (mask & kBottom)) && cr > 0 && c.bottom > 0) {
        const auto [x0, x1] = srcOfRight(cr);
        m_Bitmap.DrawEx(hdc, rect, i, 2, 2, CRect(x0, image.bottom - c.bottom, x1, image.bottom), alphaSrc);
    }
}

void CVizoControlRenderer::DrawFrame(CDC* pDC, CRect rect, UINT index, BYTE alphaSrc)
{
    DrawFramePieces(pDC, rect, index, alphaSrc, FALSE);
}

void CVizoControlRenderer::FillInteriorAligned(CDC* pDC, CRect rect, int horzAlign, int vertAlign, UINT index,
                                               BYTE alphaSrc)
{
    if (!pDC || m_Bitmap.GetCount() == 0 || m_Params.m_rectInter.IsRectEmpty())
        return;
    const CRect image = ImageRectFor(index);
    CRect src = m_Params.m_rectInter;
    // The interior describes the unmirrored image, so it is reflected within the image width: at
    // width 20, columns 3 to 15 become 5 to 17. The offset afterwards moves it into the rectangle
    // of the state.
    if (m_bMirror) {
        const int w = image.Width();
        src = CRect(w - src.right, src.top, w - src.left, src.bottom);
    }
    src.OffsetRect(image.left, image.top);
    m_Bitmap.DrawEx(pDC->m_hDC, rect, static_cast<int>(index), horzAlign, vertAlign, src, alphaSrc);
}

void CVizoControlRenderer::FillInterior(CDC* pDC, CRect rect, UINT index, BYTE alphaSrc)
{
    FillInteriorAligned(pDC, rect, 3, 3, index, alphaSrc);
}

// When no composed part can be used, the interior goes down first and the frame follows, so
// corners larger than the sides lie over it. Only this way goes through the virtual DrawFrame; the
// composed one draws the pieces directly.
void CVizoControlRenderer::Draw(CDC* pDC, CRect rect, UINT index, BYTE alphaSrc)
{
    if (DrawComposed(pDC, rect, index, alphaSrc))
        return;
    const CRect& s = m_Params.m_rectSides;
    FillInterior(pDC, CRect(rect.left + s.left, rect.top + s.top, rect.right - s.right, rect.bottom - s.bottom), index,
                 alphaSrc);
    DrawFrame(pDC, rect, index, alphaSrc);
}

void CVizoControlRenderer::OnSysColorChange()
{
    ReleaseComposed();
    if (m_Bitmap.GetImageWell())
        m_Bitmap.OnSysColorChange();
}

// A second call turns the image back. The flag changes only after the pixels did, because the
// drawing methods use it to find the left and right parts.
BOOL CVizoControlRenderer::Mirror()
{
    ReleaseComposed();
    if (!m_Bitmap.Mirror())
        return FALSE;
    m_bMirror = !m_bMirror;
    return TRUE;
}

BOOL CVizoControlRenderer::Rotate(BOOL bClockWise)
{
    HBITMAP well = m_Bitmap.GetImageWell();
    if (!well)
        return FALSE;
    ReleaseComposed();
    HBITMAP rotated = VIZORotateBitmap(well, bClockWise);
    if (!rotated)
        return FALSE;
    // Margins move with their edges: turned clockwise, left 1, top 2, right 3, bottom 4 become 4,
    // 1, 2, 3, so the old left margin is now at the top.
    const auto turn = [bClockWise](CRect& r) {
        const CRect o = r;
        if (bClockWise)
            r = CRect(o.bottom, o.left, o.top, o.right);
        else
            r = CRect(o.top, o.right, o.bottom, o.left);
    };
    turn(m_Params.m_rectImage);
    turn(m_Params.m_rectCorners);
    turn(m_Params.m_rectSides);
    turn(m_Params.m_rectInter);
    // An image rectangle of 0, 0, 20, 10 turned clockwise is 10, 0, 0, 20 and must be normalised
    // to 0, 0, 10, 20 before its size is used. Corners and sides are separate thicknesses, so
    // normalising would mix them up.
    m_Params.m_rectImage.NormalizeRect();
    m_Params.m_rectInter.NormalizeRect();
    m_Bitmap.Clear();
    m_Bitmap.SetImageSize(m_Params.m_rectImage.Size());
    m_Bitmap.SetAutoCheckPremultiplied(m_Params.m_bPreMultiplyCheck);
    m_Bitmap.SetMapTo3DColors(m_Params.m_bMapTo3DColors);
    const BOOL ok = m_Bitmap.AddImage(rotated, TRUE) >= 0;
    ::DeleteObject(rotated);
    if (CVizoControlRendererParams::IsColorSet(m_Params.m_clrTransparent) &&
        m_Params.m_clrTransparent != m_Bitmap.GetTransparentColor())
        m_Bitmap.SetTransparentColor(m_Params.m_clrTransparent);
    return ok;
}

// The draw-side mask is left alone, so a mask set beforehand, such as the one from the shadow
// constructor, survives Create.
void CVizoControlRenderer::CleanUp()
{
    ReleaseComposed();
    m_Bitmap.Clear();
    if (m_Bitmap.GetTransparentColor() != static_cast<COLORREF>(-1))
        m_Bitmap.SetTransparentColor(static_cast<COLORREF>(-1));
    m_Params = CVizoControlRendererParams();
    m_bMirror = FALSE;
}

BOOL CVizoControlRenderer::CopyTo(CVizoControlRenderer& renderer)
{
    // Copying a renderer onto itself would clear the source before it is read.
    if (&renderer == this)
        return FALSE;
    renderer.CleanUp();
    if (m_Bitmap.GetCount() > 0 && !m_Bitmap.CopyTo(renderer.m_Bitmap))
        return FALSE;
    renderer.m_Params = m_Params;
    renderer.m_bMirror = m_bMirror;
    renderer.m_nDrawSides = m_nDrawSides;
    return TRUE;
}

BOOL CVizoControlRenderer::Scale(double dblScale)
{
    ReleaseComposed();
    if (dblScale <= 1.0 || !m_Bitmap.SmoothResize(dblScale))
        return FALSE;
    // Position and size are rounded separately and the far edge follows from them. At 1.5, columns
    // 3 to 8 get left 5 and width 8, so right becomes 13.
    const auto scale = [dblScale](CRect& r) {
        const int w = static_cast<int>(r.Width() * dblScale + 0.5);
        const int h = static_cast<int>(r.Height() * dblScale + 0.5);
        r.left = static_cast<int>(r.left * dblScale + 0.5);
        r.top = static_cast<int>(r.top * dblScale + 0.5);
        r.right = r.left + w;
        r.bottom = r.top + h;
    };
    scale(m_Params.m_rectImage);
    scale(m_Params.m_rectInter);
    m_bIsScaled = TRUE;
    return TRUE;
}

// ---- shadow renderer ----

CVizoShadowRenderer::CVizoShadowRenderer()
{
    m_nDrawSides = kRight | kBottom;
}

BOOL CVizoShadowRenderer::Create(const CVizoControlRendererParams&, BOOL)
{
    return FALSE;
}

BOOL CVizoShadowRenderer::Create(int nDepth, COLORREF clrBase, int iMinBrightness, int iMaxBrightness,
                                 BOOL bCanMirror, double dSharpness, double dDarkness)
{
    if (m_Bitmap.GetCount() > 0 && nDepth == m_nDepth && clrBase == m_clrBase && iMinBrightness == m_iMinBrightness &&
        iMaxBrightness == m_iMaxBrightness)
        return TRUE;
    CleanUp();
    if (nDepth == 0 || iMaxBrightness == 0)
        return FALSE;
    const COLORREF base = clrBase == static_cast<COLORREF>(-1) ? VIZOGetGlobalData().m_clrBarFace : clrBase;
    HBITMAP bitmap = CVizoDrawManager::CreateShadowBitmap(nDepth, base, iMinBrightness, iMaxBrightness, dSharpness,
                                                          dDarkness);
    if (!bitmap)
        return FALSE;
    // The image is a square with equal margins around one middle pixel. Depth 5 gives a side of
    // 11, margins of 5 and an interior from 5 to 6; depths below 3 count as 3, giving 7 and 3. The
    // side must match the bitmap from CreateShadowBitmap.
    const int side = 2 * std::max(nDepth, 3) + 1;
    const int m = (side - 1) / 2;
    m_nDepth = nDepth;
    m_clrBase = clrBase;
    m_iMinBrightness = iMinBrightness;
    m_iMaxBrightness = iMaxBrightness;
    m_Params.m_rectImage = CRect(0, 0, side, side);
    m_Params.m_rectCorners = CRect(m, m, m, m);
    m_Params.m_rectSides = CRect(m, m, m, m);
    m_Params.m_rectInter = CRect(m, m, m + 1, m + 1);
    m_Bitmap.SetImageSize(CSize(side, side));
    m_Bitmap.SetAutoCheckPremultiplied(m_Params.m_bPreMultiplyCheck);
    m_Bitmap.SetMapTo3DColors(m_Params.m_bMapTo3DColors);
    m_Bitmap.AddImage(bitmap, TRUE);
    ::DeleteObject(bitmap);
    if (bCanMirror && RightToLeft())
        Mirror();
    return m_Bitmap.GetCount() == 1;
}

// Where two drawn sides meet, one patch just inside that corner is filled before the frame is
// drawn. With margins of 5 and a part of 100 by 60 at the origin, right and bottom give the patch
// 90, 50, 95, 55; in right-to-left layout it moves to 5, 50, 10, 55. An alphaSrc below 128 leaves
// the patches out.
void CVizoShadowRenderer::Draw(CDC* pDC, CRect rect, UINT index, BYTE alphaSrc)
{
    if (alphaSrc & 0x80) {
        const CRect& s = m_Params.m_rectSides;
        const int mask = static_cast<int>(m_nDrawSides);
        const UINT i = m_Bitmap.GetCount() == 1 ? 0 : index;
        const bool rtl = RightToLeft() != FALSE;
        if ((mask & kLeft) && (mask & kTop))
            FillInterior(pDC, CRect(rect.left + s.left, rect.top + s.top, rect.left + s.left + s.right, rect.top + 2 * s.top), i, alphaSrc);
        if ((mask & kRight) && (mask & kTop))
            FillInterior(pDC,
                         rtl ? CRect(rect.left + s.left, rect.top + s.top, rect.left + 2 * s.left, rect.top + 2 * s.top)
                             : CRect(rect.right - 2 * s.right, rect.top + s.top, rect.right - s.right, rect.top + 2 * s.top),
                         i, alphaSrc);
        if ((mask & kLeft) && (mask & kBottom))
            FillInterior(pDC, CRect(rect.left + s.left, rect.bottom - 2 * s.bottom, rect.left + s.left + s.right, rect.bottom - s.bottom), i, alphaSrc);
        if ((mask & kRight) && (mask & kBottom))
            FillInterior(pDC,
                         rtl ? CRect(rect.left + s.left, rect.bottom - 2 * s.bottom, rect.left + 2 * s.left, rect.bottom - s.bottom)
                             : CRect(rect.right - 2 * s.right, rect.bottom - 2 * s.bottom, rect.right - s.right, rect.bottom - s.bottom),
                         i, alphaSrc);
    }
    DrawFrame(pDC, rect, index, alphaSrc);
}

// In right-to-left layout the pieces are exchanged only for an unmirrored image. For a mirrored
// one DrawFramePieces already picks the source columns through m_bMirror.
void CVizoShadowRenderer::DrawFrame(CDC* pDC, CRect rect, UINT index, BYTE alphaSrc)
{
    DrawFramePieces(pDC, rect, index, alphaSrc, RightToLeft() && !m_bMirror);
}

BOOL CVizoShadowRenderer::CopyTo(CVizoControlRenderer& renderer)
{
    if (!CVizoControlRenderer::CopyTo(renderer))
        return FALSE;
    // The base part is copied by now, so a target of another class keeps the image and parameters
    // although the result is FALSE.
    auto* shadow = dynamic_cast<CVizoShadowRenderer*>(&renderer);
    if (!shadow)
        return FALSE;
    shadow->m_nDepth = m_nDepth;
    shadow->m_clrBase = m_clrBase;
    shadow->m_iMinBrightness = m_iMinBrightness;
    shadow->m_iMaxBrightness = m_iMaxBrightness;
    return TRUE;
}
