// The GDI back end's fills, gradients and images. Plain GDI has no alpha and
// no gradients: two-colour gradients go through the draw manager, translucent
// and multi-stop ones through a premultiplied 32-bpp image cached on the
// brush and stretched with a constant alpha.
#include "VizoGraphicsManagerGDI.h"
#include "VizoGraphicsManagerGDIShared.h"

#include "VizoBrush.h"
#include "VizoColorTableBuilder.h"
#include "VizoDrawManager.h"
#include "VizoDrawingHelpers.h"
#include "VizoGeometry.h"
#include "VizoGeometryMath.h"
#include "VizoGlobalData.h"
#include "VizoImage.h"
#include "VizoSVGImageList.h"
#include "VizoToolBarImages.h"

#include "AfxWin.h"
#include "WinGdi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

using namespace vizo_gdi;

namespace {

// Truncates rather than rounds, so 254.9 gives 254. The negated test also sends NaN to 0, which a
// plain `v <= 0` would let through to the cast.
int ClampByte(double v)
{
    if (!(v > 0))
        return 0;
    return v >= 255 ? 255 : static_cast<int>(v);
}

// The angle of (dx, dy) in whole degrees, in [0, 360).
int VectorAngle(double dx, double dy)
{
    // SafeAtan2 here takes (y, x).
    return static_cast<int>(VIZONormalizeAngle(SafeAtan2(dy, dx) * 180.0 / std::numbers::pi));
}

// The colour 17 and 18 put in their middle: colour 2, or colour 1 lightened
// by half when colour 2 is white.
CVizoColor MiddleColor(const CVizoBrush& brush)
{
    CVizoColor c2 = brush.GetGradientColor();
    if (static_cast<COLORREF>(c2) == RGB(255, 255, 255)) {
        c2 = brush.GetColor();
        c2.MakeLighter(0.5);
    }
    return c2;
}

BOOL IsTranslucentBrush(const CVizoBrush& brush) { return brush.IsTranslucent(); }

// An "SVG" resource of that id rendered at the scale into the list as one
// 32-bpp image; FALSE when there is none (the list then loads PNG or bitmap).
BOOL LoadSvgResource(UINT id, double scale, CVizoToolBarImages& list)
{
    // Returning FALSE leaves the list untouched, so the caller can still load the same id in
    // another format.
    CVizoSVGImageList svg;
    if (!svg.Load(id))
        return FALSE;
    HBITMAP hbm = svg.ExportToBitmap(scale);
    if (!hbm)
        return FALSE;
    BITMAP bm{};
    ::GetObjectW(hbm, sizeof(bm), &bm);
    list.SetMapTo3DColors(FALSE);
    // The image size is the whole bitmap, so the list counts it as one picture and not as a strip
    // of several.
    list.SetImageSize(SIZE{bm.bmWidth, bm.bmHeight});
    list.AddImage(hbm, TRUE, FALSE, FALSE); // rendered premultiplied
    ::DeleteObject(hbm);
    return list.GetCount() > 0;
}

} // namespace

// ---- fills ---------------------------------------------------------------------------

CRect CVizoGraphicsManagerGDI::GradientRect(const CRect& shapeRect) const
{
    // Empty bounds mean that no caller set a common gradient area, so each shape spans its own
    // gradient.
    if (m_rectGradientBounds.IsRectEmpty())
        return shapeRect;
    return CRect(GdiRect(m_rectGradientBounds));
}

void CVizoGraphicsManagerGDI::FillRectangle(const CVizoRect& rect, const CVizoBrush& brushIn)
{
    CShadowPass shadow(*this, &brushIn);
    // From here on only `shadow.Brush()` may be used: in shadow mode it is the shadow brush, not
    // `brushIn`. The nested calls below open passes of their own, but only the outermost one
    // shifts the viewport.
    const CVizoBrush& brush = shadow.Brush();
    if (brush.GetGradientType() == CVizoBrush::Bevel) {
        DrawBeveledRectangle(rect, brush, brush.GetBevelSize(), FALSE);
        return;
    }
    FillRectWithBrush(CRect(GdiRect(rect)), brush);
}

// The brush is const to callers, yet filling may create and cache GDI objects or a gradient image
// on it, hence the cast.
void CVizoGraphicsManagerGDI::FillRectWithBrush(const CRect& rect, const CVizoBrush& brush)
{
    FillRectWithBrushImpl(rect, const_cast<CVizoBrush&>(brush));
}

void CVizoGraphicsManagerGDI::FillRectWithBrushImpl(const CRect& rectIn, CVizoBrush& brush)
{
    CRect rect = rectIn;
    // Normalizing comes first, so a rectangle given with swapped edges is still filled and not
    // taken for an empty one.
    rect.NormalizeRect();
    // The opacity test is negated so that NaN stops here as well as zero and negative values.
    if (rect.IsRectEmpty() || !HasPass() || brush.IsEmpty() || !(brush.GetOpacity() > 0))
        return;
    CDC& dc = *m_pTargetDC;

    // 1. An image brush tiles its picture from the top-left corner.
    const CVizoImage& texture = brush.GetImage();
    if (!texture.IsSourceEmpty()) {
        CVizoImage& image = const_cast<CVizoImage&>(texture);
        const CVizoSize size = GetImageSize(image);
        const int w = GdiTrunc(size.cx), h = GdiTrunc(size.cy);
        // A picture that failed to load reports a zero size. Stopping here also keeps the loops
        // below from stepping by 0 forever.
        if (w <= 0 || h <= 0)
            return;
        for (int y = rect.top; y <= rect.bottom; y += h)
            for (int x = rect.left; x <= rect.right; x += w) {
                // The last column and row are cut to what is left: 100 pixels filled with 40-pixel
                // tiles give widths 40, 40 and 20. At 80 pixels the `<=` loop makes a third step
                // with width 0, which is skipped.
                const int tw = std::min(w, rect.right - x), th = std::min(h, rect.bottom - y);
                if (tw <= 0 || th <= 0)
                    continue;
                // Source and destination parts have equal size, so an edge tile is cropped, not
                // squeezed.
                DrawImage(image, CVizoPoint(x, y), CVizoSize(tw, th), brush.GetOpacity(), 0, CVizoRect(0, 0, tw, th));
            }
        return;
    }

    const int type = brush.GetGradientType();
    // The gradient spans the bounds a caller set, but the fill covers the
    // whole shape: a 3D pie's rim reaches below the bounds its walls give,
    // and the gradient image drawn over those bounds alone left it white.
    CRect rectGradient = GradientRect(rect);
    // If the bounds don't contain the shape, they grow to the union of both. Bounds of 100x50 and
    // a shape of 100x80 from the same corner give 100x80, which needs no clip. Bounds of 200x50
    // give 200x80, and the clip below then keeps the fill inside the shape.
    if ((rectGradient & rect) != rect) rectGradient |= rect;
    const BOOL clipToShape = rectGradient != rect;
    int savedDC = 0;
    if (clipToShape) {
        savedDC = ::SaveDC(dc.m_hDC);
        ::IntersectClipRect(dc.m_hDC, rect.left, rect.top, rect.right, rect.bottom);
    }
    // Undoes the clip on every return below. A saved value of 0 means that no state was saved, so
    // there is nothing to restore.
    struct Restore {
        CDC& dc;
        int saved;
        ~Restore()
        {
            if (saved)
                ::RestoreDC(dc.m_hDC, saved);
        }
    } restore{dc, savedDC};

    // 2. Translucent brushes (or every brush, when asked) go through the cached image.
    if ((m_bAlphaFill || (IsTransparencyEnabled() && IsTranslucentBrush(brush))) &&
        FitsDrawManager(rectGradient.left, rectGradient.top, rectGradient.right, rectGradient.bottom) &&
        FillRectTranslucent(rectGradient, brush))
        return;

    // 3. Gradients through the draw manager.
    COLORREF first = brush.GetColor();
    COLORREF second = brush.GetGradientColor();
    const BOOL fits = FitsDrawManager(rectGradient.left, rectGradient.top, rectGradient.right, rectGradient.bottom);
    // The solid fallback takes equal colours, types without a gradient primitive and areas too
    // large for the draw manager's buffer. It fills `rect`, not the gradient area, since a flat
    // colour has no span to respect.
    if (first == second || type == 0 || type == CVizoBrush::Bevel || type > 18 || type < 0 || !fits) {
        HBRUSH hbr = static_cast<HBRUSH>(CreateBrush(brush));
        if (hbr)
            ::FillRect(dc.m_hDC, &rect, hbr);
        return;
    }
    int baseType = type;
    // Types 17 and 18 use colour 1 and a derived middle colour. Colour 2 itself may not appear, so
    // both variables are reassigned before the mapping below.
    if (type == 17 || type == 18) {
        const COLORREF middle = MiddleColor(brush);
        second = first;
        first = middle;
    }
    // The draw manager has no primitive for types 7 to 15, so each is approximated by base type 2,
    // 3, 4 or 5, with the colours swapped where the direction has to turn. Type 14, for example,
    // becomes base 4 with swapped colours. The cached image draws these types as real glows
    // instead.
    switch (type) {
    case 7:
    case 12:
        baseType = 3;
        break;
    case 8:
        baseType = 5;
        std::swap(first, second);
        break;
    case 9:
    case 15:
        baseType = 3;
        std::swap(first, second);
        break;
    case 10:
        baseType = 2;
        std::swap(first, second);
        break;
    case 11:
        baseType = 2;
        break;
    case 13:
        baseType = 4;
        break;
    case 14:
        baseType = 4;
        std::swap(first, second);
        break;
    default:
        break;
    }
    const CRect& r = rectGradient;
    switch (baseType) {
    case 1:
    case 2:
        m_pDrawManager->FillGradient(r, first, second, baseType == 1, 0, 0);
        break;
    // The angle follows the rectangle's diagonal, not a fixed 45 degrees. A 200x100 area gives the
    // vector (200, -100), which is -26.57 degrees, normalized to 333 after truncation. Case 4 uses
    // the opposite vector and gets 153.
    case 3:
        m_pDrawManager->FillAngleGradient(r, second, first, VectorAngle(r.right - r.left, r.top - r.bottom));
        break;
    case 4:
        m_pDrawManager->FillAngleGradient(r, first, second, VectorAngle(r.left - r.right, r.bottom - r.top));
        break;
    case 5:
    case 18:
        m_pDrawManager->Fill4ColorsGradient(r, first, second, second, first, TRUE, 50);
        break;
    case 6:
    case 17:
        m_pDrawManager->Fill4ColorsGradient(r, second, first, first, second, FALSE, 50);
        break;
    default:
        break;
    }
}

// Fills the bounding box with the shape as the clip, so rectangle-only fills (tiles, gradients,
// translucent images) work for other shapes too. The target DC is used unchecked: callers must
// test `HasPass()` first.
void CVizoGraphicsManagerGDI::FillClipped(const CVizoGeometry& clip, const CVizoRect& bounds, const CVizoBrush& brush)
{
    CDC& dc = *m_pTargetDC;
    // The saved state brings back the clip that was active before, which has to survive because
    // `SetClipArea` only narrows it.
    const int saved = ::SaveDC(dc.m_hDC);
    SetClipArea(clip, RGN_AND);
    FillRectWithBrush(CRect(GdiRect(bounds)), brush);
    ReleaseClipArea();
    ::RestoreDC(dc.m_hDC, saved);
}

// Draws the bevel as two fills: the rim over the full shape, then the inner one inset by `width`,
// which leaves a band visible around it. Both go back through the public fill methods with brushes
// of their own. An ellipse with radii 50 and 30 and a width of 2 gets an inner ellipse of 48 and
// 28.
void CVizoGraphicsManagerGDI::FillBevelShape(BOOL bEllipse, const CVizoEllipse& ellipse, const CVizoRoundedRect& rrect,
                                             const CVizoBrush& brush)
{
    CVizoColor light, dark;
    const double width = CVizoColor::GetBevelColors(brush.GetColor(), light, dark);
    CVizoBrush rim(dark, light, 3, brush.GetOpacity());
    CVizoBrush inner(brush.GetColor(), light, 1, brush.GetOpacity());
    if (bEllipse) {
        FillEllipse(ellipse, rim);
        FillEllipse(CVizoEllipse(ellipse.point, ellipse.radiusX - width, ellipse.radiusY - width), inner);
    } else {
        FillRoundedRectangle(rrect, rim);
        CVizoRect r = rrect.rect;
        r.left += width;
        r.top += width;
        r.right -= width;
        r.bottom -= width;
        // The corner radius shrinks by half the band width only: radius 8 with width 2 becomes 7.
        FillRoundedRectangle(CVizoRoundedRect(r, rrect.radiusX - width / 2, rrect.radiusY - width / 2), inner);
    }
    // The fills may have attached GDI objects or a gradient image to these local brushes, so both
    // are released before they go out of scope.
    rim.Destroy(TRUE);
    inner.Destroy(TRUE);
}

void CVizoGraphicsManagerGDI::FillRoundedRectangle(const CVizoRoundedRect& rect, const CVizoBrush& brushIn)
{
    CShadowPass shadow(*this, &brushIn);
    const CVizoBrush& brush = shadow.Brush();
    if (!HasPass() || brush.IsEmpty())
        return;
    if (brush.GetGradientType() == CVizoBrush::Bevel) {
        FillBevelShape(FALSE, CVizoEllipse(), rect, brush);
        return;
    }
    // `clip` lives only for this fill. The region made for it is released by the `Destroy` call
    // after the DC has been restored.
    CVizoRoundedRectangleGeometry clip(rect);
    FillClipped(clip, rect.rect, brush);
    clip.Destroy(TRUE);
}

void CVizoGraphicsManagerGDI::FillEllipse(const CVizoEllipse& ellipse, const CVizoBrush& brushIn)
{
    CShadowPass shadow(*this, &brushIn);
    const CVizoBrush& brush = shadow.Brush();
    if (!HasPass() || brush.IsEmpty())
        return;
    // An image brush skips both shortcuts below, because only `FillRectWithBrush` knows how to
    // tile it.
    const BOOL textured = !brush.GetImage().IsSourceEmpty();
    const CVizoRect bounds(ellipse.point.x - ellipse.radiusX, ellipse.point.y - ellipse.radiusY,
                           ellipse.point.x + ellipse.radiusX, ellipse.point.y + ellipse.radiusY);
    // A plain colour goes straight to the draw manager. With transparency off, an opacity such as
    // 0.5 is ignored here and the ellipse comes out solid. With transparency on, the same brush
    // takes the clipped path and its cached image.
    if (!textured && brush.GetGradientType() == 0 && (brush.GetOpacity() == 1.0 || !IsTransparencyEnabled()) &&
        FitsDrawManager(bounds.left, bounds.top, bounds.right, bounds.bottom)) {
        m_pDrawManager->DrawEllipse(CRect(GdiRect(bounds)), static_cast<COLORREF>(brush.GetColor()),
                                    static_cast<COLORREF>(-1));
        return;
    }
    if (!textured && brush.GetGradientType() == CVizoBrush::Bevel) {
        FillBevelShape(TRUE, ellipse, CVizoRoundedRect(), brush);
        return;
    }
    CVizoEllipseGeometry clip(ellipse);
    FillClipped(clip, bounds, brush);
    clip.Destroy(TRUE);
}

void CVizoGraphicsManagerGDI::FillGeometry(const CVizoGeometry& geometryIn, const CVizoBrush& brushIn)
{
    CShadowPass shadow(*this, &brushIn);
    const CVizoBrush& brush = shadow.Brush();
    if (!HasPass() || brush.IsEmpty() || !(brush.GetOpacity() > 0))
        return;
    CVizoGeometry& geometry = const_cast<CVizoGeometry&>(geometryIn);
    // An open polygon has no interior, so it is left unfilled rather than closed implicitly.
    if (auto* pPolygon = dynamic_cast<CVizoPolygonGeometry*>(&geometry); pPolygon && !pPolygon->IsClosed())
        return;
    HRGN hrgn = static_cast<HRGN>(CreateGeometry(geometry));
    if (!hrgn)
        return;
    // The region's bounding box is what gets filled. The clip set below cuts it to the real shape,
    // and a gradient without caller bounds spans this box.
    RECT box{};
    ::GetRgnBox(hrgn, &box);
    CDC& dc = *m_pTargetDC;
    const int saved = ::SaveDC(dc.m_hDC);
    SetClipArea(geometry, RGN_AND);
    // `FillRectangle` would draw a bevelled box along the region's bounds, most of it cut off by
    // the clip. Going to `FillRectWithBrush` directly avoids that and fills the shape without
    // bevel edges.
    if (brush.GetGradientType() == CVizoBrush::Bevel)
        FillRectWithBrush(CRect(box), brush);
    else
        FillRectangle(CVizoRect(box), brush);
    ReleaseClipArea();
    ::RestoreDC(dc.m_hDC, saved);
}

// ---- the translucent gradient image ------------------------------------------------

BOOL CVizoGraphicsManagerGDI::FillRectTranslucent(const CRect& rect, const CVizoBrush& brushIn)
{
    CVizoBrush& brush = const_cast<CVizoBrush&>(brushIn);
    if (!(brush.GetOpacity() > 0) || !m_pTargetDC)
        return FALSE;
    // The image is built on first use and kept on the brush. It doesn't depend on the target
    // rectangle, since it is stretched at draw time, so one image serves shapes of any size.
    CVizoToolBarImages* pImages = brush.GetGradientImage();
    if (!pImages || !pImages->GetImageWell()) {
        BuildGradientImage(brush);
        pImages = brush.GetGradientImage();
    }
    // No image means an unsupported type or a failed bitmap. FALSE tells the caller to go on with
    // the opaque ways of filling.
    if (!pImages || !pImages->GetImageWell())
        return FALSE;
    CDC& dc = *m_pTargetDC;
    const int oldMode = ::SetStretchBltMode(dc.m_hDC, HALFTONE);
    const SIZE size = pImages->GetImageSize();
    // Opacity is applied at draw time and is not part of the cached image, so changing it needs no
    // rebuild. A negative global opacity means that none is set. A brush at 0.5 under a global 0.5
    // gives 0.25, and so an alpha of 63.
    double opacity = brush.GetOpacity();
    if (m_dblGlobalOpacity >= 0)
        opacity *= m_dblGlobalOpacity;
    const BYTE alpha = static_cast<BYTE>(ClampByte(opacity * 255));
    pImages->DrawEx(dc.m_hDC, rect, 0, CVizoToolBarImages::ImageAlignHorzStretch, CVizoToolBarImages::ImageAlignVertStretch,
                    RECT{0, 0, size.cx, size.cy}, alpha);
    ::SetStretchBltMode(dc.m_hDC, oldMode);
    return TRUE;
}

HBITMAP CVizoGraphicsManagerGDI::CreatePaletteDIB(const CSize& size, BYTE** ppBits)
{
    // `BITMAPINFO` declares room for one colour only, so the header is followed by a full table of
    // 256 and cast when passed on.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } bmi{};
    bmi.header.biSize = sizeof(BITMAPINFOHEADER);
    bmi.header.biWidth = size.cx;
    bmi.header.biHeight = size.cy; // bottom-up
    bmi.header.biPlanes = 1;
    bmi.header.biBitCount = 8;
    bmi.header.biCompression = BI_RGB;
    bmi.header.biClrUsed = 256;
    // A grey ramp maps each index to itself, so the bitmap's colours read back as the index
    // values.
    for (int i = 0; i < 256; ++i)
        bmi.colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    void* bits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&bmi), DIB_RGB_COLORS, &bits, nullptr, 0);
    // If the section can't be created, the caller gets a null pointer here as well as a null
    // handle. A valid handle is the caller's to delete.
    if (ppBits)
        *ppBits = static_cast<BYTE*>(bits);
    return hbm;
}

// Works in two independent halves: a mask that gives each pixel a position from 0 to 255 along the
// gradient, and a table that turns this position into a premultiplied colour. Joining them gives a
// small image that is stretched over the target.
void CVizoGraphicsManagerGDI::BuildGradientImage(const CVizoBrush& brushIn)
{
    CVizoBrush& brush = const_cast<CVizoBrush&>(brushIn);
    CVizoToolBarImages* pImages = brush.GetGradientImage();
    if (!pImages)
        return;
    // Clearing comes before the type check, so an unsupported type leaves an empty image and not
    // the one of an earlier gradient.
    pImages->Clear();
    const int type = brush.GetGradientType();

    // 1. The index mask, rows top to bottom.
    int w = 0, h = 0;
    if (type == 0) {
        w = h = 1;
    } else if (type == 2 || type == 6 || type == 17) {
        // A straight gradient varies along one axis only, so one row or column of 256 pixels is
        // enough. The diagonal and glow types need a square.
        w = 256;
        h = 1;
    } else if (type == 1 || type == 5 || type == 18) {
        w = 1;
        h = 256;
    } else if (type >= 3 && type <= 15) {
        w = h = 255;
    } else {
        return;
    }
    std::vector<BYTE> mask(static_cast<size_t>(w) * h);
    const auto at = [&](int col, int row) -> BYTE& { return mask[static_cast<size_t>(row) * w + col]; };
    if (type == 0) {
        at(0, 0) = 0;
    } else if (w == 256 && h == 1) {
        // Runs from 255 at the left to 0 at the right, while the column below runs from 0 at the
        // top to 255 at the bottom. With two colours, index 0 is colour 2, so colour 1 is at the
        // left or at the bottom.
        for (int i = 0; i < w; ++i)
            at(i, 0) = static_cast<BYTE>(255 - ClampByte(255.0 * i / (w - 1)));
    } else if (w == 1) {
        for (int r = 0; r < h; ++r)
            at(0, r) = static_cast<BYTE>(ClampByte(255.0 * r / (h - 1)));
    } else if (type == 3 || type == 4) {
        // The ramp is indexed by row plus column, at most 254 + 254 = 508. The integer `k / 2`
        // makes neighbours share a value: 100 and 101 both give 50, and 508 gives 254.
        std::array<int, 510> ramp{};
        for (int k = 0; k < 510; ++k)
            ramp[k] = ClampByte(2.0 * (k / 2) * 255.0 / 509.0);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                // Type 3 runs from 0 at the top left to 254 at the bottom right. Type 4 is
                // mirrored vertically and inverted, so it runs from 255 at the bottom left to 1 at
                // the top right.
                if (type == 3)
                    at(c, r) = static_cast<BYTE>(ramp[r + c]);
                else
                    at(c, h - 1 - r) = static_cast<BYTE>(255 - ramp[r + c]);
            }
    } else {
        // The glow's centre moves by a quarter of the square, 63.75 pixels, up or left for
        // negative values. Types 12 to 15 move it on both axes, and type 8 keeps it in the middle.
        const double my = (type == 7 || type == 12 || type == 13) ? -0.25 : (type == 9 || type == 14 || type == 15) ? 0.25 : 0;
        const double mx = (type == 10 || type == 12 || type == 14) ? -0.25 : (type == 11 || type == 13 || type == 15) ? 0.25 : 0;
        const double X = 255 * mx, Y = 255 * my;
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                const double x = c - 127, y = r - 127;
                // A bell curve whose peak is index 0, so the glow's centre shows the first stop.
                // For type 8 the centre pixel gives 0, and the corner at (0, 0) gives 255 - 27 =
                // 228.
                const double d2 = std::pow(1.5 * (x - X), 2) + std::pow(1.5 * (y - Y), 2);
                at(c, r) = static_cast<BYTE>(255 - ClampByte(255.0 * std::exp(-0.5 * d2 / (255.0 * 255.0 * 0.25))));
            }
    }

    // 2. The stops.
    std::vector<std::pair<double, CVizoColor>> stops;
    const CVizoColor c1 = brush.GetColor(), c2 = brush.GetGradientColor();
    if (type == 0) {
        stops = {{0, c1}};
    } else if (type == 5 || type == 6) {
        stops = {{0, c2}, {0.5, c1}, {1, c2}};
    } else if (type == 17 || type == 18) {
        // The offsets differ because the masks run in opposite directions. For 17, index 178 is
        // column 77 of 256, and for 18, index 76 is row 76, so the middle colour sits about 30
        // percent in from the left or the top.
        stops = {{0, c1}, {type == 17 ? 0.7 : 0.3, MiddleColor(brush)}, {1, c1}};
    } else if (!brush.GetGradientStops().empty()) {
        for (const auto& stop : brush.GetGradientStops())
            stops.emplace_back(stop.m_dblOffset, stop.m_color);
    } else {
        stops = {{0, c2}, {1, c1}};
    }

    // 3. Premultiplied key points, interpolated over the 256 indices.
    CVizoColorTableBuilder builder;
    // Colour parts run from 0 to 1, and each is scaled by the alpha byte, in the blue, green, red,
    // alpha order of a 32-bpp pixel. Pure red at alpha 0.5 becomes {0, 0, 127, 127}.
    for (const auto& [offset, color] : stops) {
        const int index = ClampByte(offset * 255);
        const int a = ClampByte(color.alpha * 255);
        builder.AddKey(index, {ClampByte(color.blue * a), ClampByte(color.green * a), ClampByte(color.red * a), a});
    }
    const auto table = builder.Build();

    // 4. The 32-bpp image: each pixel takes its index's colour and alpha. The
    // mask lives in an 8-bpp section as the palette fill would read it.
    BYTE* maskBits = nullptr;
    HBITMAP hMask = CreatePaletteDIB(CSize(w, h), &maskBits);
    void* bits = nullptr;
    HBITMAP hbm = CVizoDrawManager::CreateBitmap32(CSize(w, h), &bits);
    // If either bitmap is missing, the brush's image stays empty and `FillRectTranslucent` reports
    // failure. The clean-up below runs either way.
    if (hMask && maskBits && hbm && bits) {
        // DIB rows are padded to four bytes: a width of 255 takes 256 bytes and a width of 1 takes
        // 4. The vector's rows are unpadded, so they are copied one by one, the top row to the end
        // of the buffer.
        const int stride = (w + 3) & ~3;
        for (int r = 0; r < h; ++r)
            std::memcpy(maskBits + static_cast<size_t>(h - 1 - r) * stride, &mask[static_cast<size_t>(r) * w], w);
        DIBSECTION ds{};
        ::GetObjectW(hbm, sizeof(ds), &ds);
        // The sign of the height tells the row order. It is asked from the bitmap itself, so the
        // image isn't turned upside down whichever way `CreateBitmap32` lays out its rows.
        const bool bottomUp = ds.dsBmih.biHeight > 0;
        auto* out = static_cast<BYTE*>(bits);
        for (int r = 0; r < h; ++r) {
            BYTE* row = out + static_cast<size_t>(bottomUp ? h - 1 - r : r) * w * 4;
            for (int c = 0; c < w; ++c)
                std::memcpy(row + static_cast<size_t>(c) * 4, table[maskBits[static_cast<size_t>(h - 1 - r) * stride + c]].data(), 4);
        }
        pImages->SetImageSize(SIZE{w, h});
        pImages->AddImage(hbm, TRUE, FALSE, FALSE);
        pImages->SetSingleImage();
    }
    if (hMask)
        ::DeleteObject(hMask);
    if (hbm)
        ::DeleteObject(hbm);

    // 5. The brush belongs to this manager now, so the image goes with it;
    // a pen or brush it held is dropped.
    for (void* handle : ResourceNatives(brush))
        if (handle)
            ::DeleteObject(static_cast<HGDIOBJ>(handle));
    // The handles deleted above must not stay on the brush, or a later use would reach dead GDI
    // objects. The null native with this owner leaves the pen or brush to be made again on demand.
    brush.SetBackEndData(0, 0);
    brush.SetNative(this, nullptr);
}

// ---- images --------------------------------------------------------------------------

LPVOID CVizoGraphicsManagerGDI::CreateImage(const CVizoImage& image)
{
    // An image already loaded is returned as it is, and any GDI manager may share it. One that
    // belongs to another kind of manager is refused, because its native isn't a
    // `CVizoToolBarImages`.
    if (image.GetNative())
        return IsGdiManager(image.GetOwner()) ? image.GetNative() : nullptr;
    if (image.GetOwner() && !IsGdiManager(image.GetOwner()))
        return nullptr;
    auto* pList = new CVizoToolBarImages;
    pList->SetMapTo3DColors(image.IsMapTo3DColors());
    double scale = image.IsScaleByDPI() ? VIZOGetDPIScale() : 1.0;
    HBITMAP hbmForEffects = nullptr;

    // The first source present wins: resource, icon, bitmap, then path.
    if (const UINT id = image.GetResourceId() & 0xFFFF) {
        // The SVG was rendered at the scale already, so the resize below must not apply it again:
        // a 16-pixel icon at 1.5 is rendered at 24 and would otherwise grow to 36.
        if (LoadSvgResource(id, scale, *pList))
            scale = 1.0;
        if (pList->GetCount() == 0)
            pList->Load(id);
    } else if (HICON hIcon = image.GetIcon()) {
        pList->SetImageSize(SIZE{image.GetIconWidth(), image.GetIconHeight()});
        pList->AddIcon(hIcon, image.GetIconFlags());
    } else if (HBITMAP hbm = image.GetBitmap()) {
        pList->SetMapTo3DColors(FALSE);
        pList->AddImage(hbm, TRUE, FALSE, FALSE);
    } else if (!image.GetPath().IsEmpty()) {
        pList->LoadStr(image.GetPath().GetString());
    }
    pList->SetSingleImage();
    hbmForEffects = pList->GetImageWell();
    // The effects change the bitmap in place. They have to come before `ResizeImage`, which may
    // replace the list's bitmap and leave this handle stale.
    if (hbmForEffects && (image.GetLightRatio() != 1.0 || !image.GetColorTheme().IsNull()))
        ApplyImageEffects(image, hbmForEffects);
    const CVizoSize requested = image.GetRequestedSize();
    ResizeImage(*pList, GdiTrunc(requested.cx), GdiTrunc(requested.cy), scale);
    // The image owns the list from here on, until `DestroyImage`. A list left empty by a failed
    // load is attached too, so loading isn't tried again at every draw, and users of the list must
    // check `GetImageWell()`.
    image.SetNative(this, pList);
    return pList;
}

BOOL CVizoGraphicsManagerGDI::DestroyImage(const CVizoImage& image)
{
    // Only a native made by a GDI manager has the type this cast assumes. Any other is just
    // detached.
    if (image.GetNative() && IsGdiManager(image.GetOwner()))
        delete static_cast<CVizoToolBarImages*>(image.GetNative());
    image.SetNative(nullptr, nullptr);
    return TRUE;
}

// Asking for the size loads the image if needed. The answer is in pixels after DPI scaling or
// resizing, and zero if the image can't be created.
CVizoSize CVizoGraphicsManagerGDI::GetImageSize(const CVizoImage& image)
{
    auto* pList = static_cast<CVizoToolBarImages*>(CreateImage(image));
    if (!pList)
        return CVizoSize();
    const SIZE size = pList->GetImageSize();
    return CVizoSize(size.cx, size.cy);
}

BOOL CVizoGraphicsManagerGDI::ResizeImage(CVizoToolBarImages& images, int nWidth, int nHeight, double dblScale)
{
    // A zero width or height means that no size was requested, and then only the scale counts.
    // When both are given, the scale is ignored.
    if ((nWidth == 0 || nHeight == 0) && dblScale == 1.0)
        return TRUE;
    const SIZE current = images.GetImageSize();
    if (current.cx == 0 && current.cy == 0)
        return FALSE;
    if (nWidth == 0 || nHeight == 0) {
        // Rounds to the nearest pixel: 17 pixels at 1.25 give 21.25 and become 21.
        nWidth = GdiTrunc(current.cx * dblScale + 0.5);
        nHeight = GdiTrunc(current.cy * dblScale + 0.5);
    }
    if (nWidth == current.cx && nHeight == current.cy)
        return TRUE;
    // Sizes come from callers' descriptions: keep one image within what a
    // bitmap can hold.
    if (nWidth <= 0 || nHeight <= 0 || nWidth > 16384 || nHeight > 16384)
        return FALSE;
    // A 32-bpp source keeps its alpha channel only if the new bitmap has one as well.
    const BOOL b32 = images.GetBitsPerPixel() == 32;
    HBITMAP hbm = b32 ? CVizoDrawManager::CreateBitmap32(CSize(nWidth, nHeight), nullptr)
                      : CVizoDrawManager::CreateBitmap24(CSize(nWidth, nHeight), nullptr);
    if (!hbm)
        return FALSE;
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(hdc, hbm);
    // Black writes zero to all four bytes of a 32-bpp pixel, so the picture is drawn onto a fully
    // transparent ground.
    const RECT all{0, 0, nWidth, nHeight};
    ::FillRect(hdc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    const int oldMode = ::SetStretchBltMode(hdc, HALFTONE);
    images.DrawEx(hdc, all, 0, CVizoToolBarImages::ImageAlignHorzStretch, CVizoToolBarImages::ImageAlignVertStretch,
                  RECT{0, 0, 0, 0}, 255);
    ::SetStretchBltMode(hdc, oldMode);
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    // The old content may go only now, since it was the source of the drawing above. Every failure
    // before this point leaves the list as it was.
    images.Clear();
    images.SetImageSize(SIZE{nWidth, nHeight});
    images.AddImage(hbm, TRUE, FALSE, FALSE);
    images.SetSingleImage();
    ::DeleteObject(hbm);
    return TRUE;
}

void CVizoGraphicsManagerGDI::DrawImage(const CVizoImage& imageIn, const CVizoPoint& ptDest, const CVizoSize& sizeDest,
                                        double opacity, int /*interpolationMode*/, const CVizoRect& rectSrc)
{
    // There is no brush to replace here, so the pass only shifts the picture. `shadow.Brush()`
    // must not be called in this method, as it dereferences a pointer that may be null.
    CShadowPass shadow(*this, nullptr);
    if (!m_pTargetDC || sizeDest.cx < 0 || sizeDest.cy < 0)
        return;
    CVizoImage& image = const_cast<CVizoImage&>(imageIn);
    auto* pList = static_cast<CVizoToolBarImages*>(CreateImage(image));
    if (!pList || !pList->GetImageWell())
        return;
    CVizoSize size = sizeDest;
    // A zero in either dimension selects the picture's own size for both. Negative sizes were
    // refused above.
    if (size.cx == 0 || size.cy == 0) {
        const SIZE own = pList->GetImageSize();
        size = CVizoSize(own.cx, own.cy);
    }
    if (m_dblGlobalOpacity >= 0)
        opacity *= m_dblGlobalOpacity;
    // Clamped after the global opacity is multiplied in, so the alpha below stays within a byte:
    // 0.5 gives 127.
    opacity = std::clamp(opacity, 0.0, 1.0);
    CDC& dc = *m_pTargetDC;
    const int oldMode = ::SetStretchBltMode(dc.m_hDC, HALFTONE);
    const RECT dest = GdiRect(CVizoRect(ptDest, size));
    const BYTE alpha = static_cast<BYTE>(opacity * 255);
    const BOOL ignoreAlpha = image.IsIgnoreAlpha();
    // Without a source rectangle the picture is anchored at the top left of the destination. With
    // one, that part is stretched to fill it.
    if (rectSrc.IsRectEmpty())
        pList->DrawEx(dc.m_hDC, dest, 0, CVizoToolBarImages::ImageAlignHorzLeft, CVizoToolBarImages::ImageAlignVertTop,
                      RECT{0, 0, 0, 0}, alpha, ignoreAlpha);
    else
        pList->DrawEx(dc.m_hDC, dest, 0, CVizoToolBarImages::ImageAlignHorzStretch, CVizoToolBarImages::ImageAlignVertStretch,
                      GdiRect(rectSrc), alpha, ignoreAlpha);
    ::SetStretchBltMode(dc.m_hDC, oldMode);
}

BOOL CVizoGraphicsManagerGDI::CopyImage(const CVizoImage& imageSrc, CVizoImage& imageDest, const CVizoRect& rectSrc)
{
    auto* pSource = static_cast<CVizoToolBarImages*>(CreateImage(imageSrc));
    if (!pSource)
        return FALSE;
    // The old content goes before the copy is made, so `imageDest` must not be the same object as
    // `imageSrc`, and it stays empty if a later step fails.
    if (imageDest.GetOwner())
        imageDest.Destroy(TRUE);
    auto pList = std::make_unique<CVizoToolBarImages>();
    if (rectSrc.IsRectEmpty()) {
        pSource->CopyTo(*pList);
    } else {
        const SIZE size = pSource->GetImageSize();
        CRect r(GdiRect(rectSrc));
        r.NormalizeRect();
        CRect part;
        // Only the part inside the source is copied: (24, 24, 40, 40) of a 32x32 picture gives an
        // 8x8 copy. No overlap is a failure.
        if (!part.IntersectRect(&r, CRect(0, 0, size.cx, size.cy)))
            return FALSE;
        // The bitmap is made compatible with the screen because a fresh memory DC holds a
        // monochrome bitmap and would give a monochrome copy.
        HDC hdcScreen = ::GetDC(nullptr);
        HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, part.Width(), part.Height());
        ::ReleaseDC(nullptr, hdcScreen);
        if (!hbm)
            return FALSE;
        HDC hdc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(hdc, hbm);
        const RECT all{0, 0, part.Width(), part.Height()};
        ::FillRect(hdc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        pSource->DrawEx(hdc, all, 0, CVizoToolBarImages::ImageAlignHorzLeft, CVizoToolBarImages::ImageAlignVertTop, part, 255);
        ::SelectObject(hdc, old);
        ::DeleteDC(hdc);
        pList->SetImageSize(SIZE{part.Width(), part.Height()});
        pList->AddImage(hbm, TRUE, FALSE, FALSE);
        pList->SetSingleImage();
        ::DeleteObject(hbm);
    }
    // `release()` passes the list to the image, which frees it through `DestroyImage`. Until here
    // the smart pointer frees it on the early returns.
    imageDest.SetNative(this, pList.release());
    return TRUE;
}
