// The GDI+ back end's native objects: brushes and how they are fitted to a
// shape, paths and regions of geometries, bitmaps of images, fonts and
// string formats of text formats.
#include "VizoGraphicsManagerGdiPlus.h"

#include "VizoComplexGeometry.h"
#include "VizoDrawingHelpers.h"
#include "VizoGeometry.h"
#include "VizoGeometryMath.h"
#include "VizoTextFormat.h"

#include "VizoDrawManager.h"
#include "VizoGdiPlus.h"
#include "VizoGlobalData.h"
#include "VizoToolBarImages.h"
#include "VizoVectorImage.h"

#include "AfxWin.h"
#include "Gdiplus.h"
#include "Resources.h"
#include "WinGdi.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cwctype>
#include <numbers>

namespace {

// SafeAtan2 results are turned from radians into degrees with this, since GDI+ arcs and rotations
// take degrees.
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// Groups inside groups: deeper nesting than any drawing needs is cut off,
// so a group that holds itself cannot recurse without end.
constexpr int kMaxGroupDepth = 32;

// Geometry is worked out in double and narrowed to GDI+'s float here, at the call, so rounding
// does not pile up between steps.
Gdiplus::REAL ToReal(double v)
{
    return static_cast<Gdiplus::REAL>(v);
}

// Path building asks this before it hands points to GDI+. One NaN or infinite coordinate leaves a
// polygon or spline without an outline, and cuts a complex geometry short at that segment.
bool FiniteXY(const CVizoPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// A point taken as absolute when its z mark is set, else as percentages of
// the rectangle.
CVizoPoint Resolve(const CVizoPoint& p, const CVizoRect& rect)
{
    // The z mark is a flag here, not a depth. For a rectangle from 10 to 210 an unmarked x of 25
    // gives 10 + 200 * 25 / 100 = 60, while a marked 25 stays 25.
    if (p.z != 0)
        return CVizoPoint(p.x, p.y);
    return CVizoPoint(rect.left + rect.Width() * p.x / 100.0, rect.top + rect.Height() * p.y / 100.0);
}

// Vector images side by side, each at its size x scale rounded up, as one
// new 32-bit bitmap; NULL when nothing can be drawn.
HBITMAP ExportVectorImages(CVizoVectorImageArray& images, double scale)
{
    // Written as a negated comparison so that a NaN scale is refused along with zero and negative
    // ones.
    if (images.empty() || !(scale > 0))
        return nullptr;
    std::vector<SIZE> sizes;
    long total = 0, height = 0;
    for (const auto& image : images) {
        const SIZE own = image->GetSize();
        // Rounding up keeps the last partly covered pixel: 15 at a scale of 1.25 is 18.75 and
        // becomes 19.
        const double cx = std::ceil(own.cx * scale), cy = std::ceil(own.cy * scale);
        // Sizes come from documents: the same bounds as the image strips keep.
        if (!(cx >= 1 && cy >= 1 && cx <= 16384 && cy <= 16384))
            return nullptr;
        sizes.push_back(SIZE{static_cast<LONG>(cx), static_cast<LONG>(cy)});
        total += sizes.back().cx;
        height = std::max<long>(height, sizes.back().cy);
    }
    // The width test comes first and short-circuits, so the product is at most 16384 * 16384 =
    // 2^28 and fits a 32-bit long. The area limit is 2^26 pixels: 16384 by 4096 just passes, which
    // is 256 MB at four bytes a pixel.
    if (total > 16384 || total * height > (1L << 26))
        return nullptr;
    void* bits = nullptr;
    HBITMAP strip = CVizoDrawManager::CreateBitmap32(CSize(static_cast<int>(total), static_cast<int>(height)), &bits);
    if (!strip)
        return nullptr;
    HDC dst = CreateCompatibleDC(nullptr), src = CreateCompatibleDC(nullptr);
    HGDIOBJ oldDst = SelectObject(dst, strip);
    long x = 0;
    for (size_t i = 0; i < images.size(); ++i) {
        // An image that fails to export leaves its slot undrawn, but x still moves on by its
        // width, so the images after it keep their places in the strip.
        HBITMAP one = images[i]->ExportToBitmap(sizes[i]);
        if (one) {
            HGDIOBJ oldSrc = SelectObject(src, one);
            BitBlt(dst, static_cast<int>(x), 0, sizes[i].cx, sizes[i].cy, src, 0, 0, SRCCOPY);
            // GDI does not delete a bitmap that is still selected into a DC, so the old one goes
            // back in before DeleteObject.
            SelectObject(src, oldSrc);
            DeleteObject(one);
        }
        x += sizes[i].cx;
    }
    // The strip is taken out of the DC before the DC goes, so the caller receives a bitmap that
    // can be selected elsewhere. The caller owns it.
    SelectObject(dst, oldDst);
    DeleteDC(dst);
    DeleteDC(src);
    return strip;
}

// Takes over the handle: it is deleted here whether or not the conversion succeeded, so the caller
// must not use it again. The returned bitmap belongs to the caller.
Gdiplus::Bitmap* BitmapOf(HBITMAP hbm)
{
    if (!hbm)
        return nullptr;
    Gdiplus::Bitmap* bitmap = VIZOGdiPlusBitmapFromHBITMAP(hbm, FALSE);
    DeleteObject(hbm);
    return bitmap;
}

} // namespace

// ---- brushes ------------------------------------------------------------------------

namespace {

Gdiplus::Brush* BuildBrush(CVizoGraphicsManagerGdiPlus& manager, const CVizoBrush& brush);

// The count comes from the colours, so both lists must have the same length. GDI+ wants the
// positions to begin at 0 and end at 1.
void SetBlend(Gdiplus::LinearGradientBrush* b, std::vector<Gdiplus::Color> colors, std::vector<Gdiplus::REAL> positions)
{
    b->SetInterpolationColors(colors.data(), positions.data(), static_cast<INT>(colors.size()));
}

// Builds a native brush in unit space, with no knowledge of the shape: a solid one for type 0, a
// line from (0,0) to (1,0) for the linear types, a circle of radius 1 for the radial ones. Nothing
// is stored on the brush, so the caller owns the result. The opacity is multiplied into the
// colours, which is why a later change of opacity needs a new native.
Gdiplus::Brush* BuildGradient(const CVizoBrush& brush)
{
    const int type = brush.GetGradientType();
    const double opacity = brush.GetOpacity();
    const Gdiplus::ARGB c1 = CVizoGraphicsManagerGdiPlus::ToARGB(brush.GetColor(), opacity);
    const Gdiplus::ARGB c2 = CVizoGraphicsManagerGdiPlus::ToARGB(brush.GetGradientColor(), opacity);
    const auto& stops = brush.GetGradientStops();
    if (type == 0)
        return VIZOGdiPlusCreateSolidBrush(c1);
    if ((type >= 1 && type <= 6) || type == 17 || type == 18) {
        // On the unit line; PrepareBrush lays it over the shape.
        const Gdiplus::ARGB first =
            stops.empty() ? c2 : CVizoGraphicsManagerGdiPlus::ToARGB(stops.front().m_color, opacity);
        // Without stops the line runs from the gradient colour to the brush's main colour. For
        // type 1, which PrepareBrush lays from top to bottom, the gradient colour is therefore at
        // the top.
        const Gdiplus::ARGB last =
            stops.empty() ? c1 : CVizoGraphicsManagerGdiPlus::ToARGB(stops.back().m_color, opacity);
        Gdiplus::LinearGradientBrush* b =
            VIZOGdiPlusCreateLinearBrush(Gdiplus::PointF(0, 0), Gdiplus::PointF(1, 0), first, last);
        if (!b)
            return nullptr;
        if (!stops.empty()) {
            std::vector<Gdiplus::Color> colors;
            std::vector<Gdiplus::REAL> positions;
            // The stops are passed in their own order with their own offsets; SetBlend then
            // replaces the two end colours given at creation.
            for (const auto& stop : stops) {
                colors.emplace_back(CVizoGraphicsManagerGdiPlus::ToARGB(stop.m_color, opacity));
                positions.push_back(ToReal(stop.m_dblOffset));
            }
            SetBlend(b, colors, positions);
        } else if (type == 5 || type == 6) {
            // A symmetric blend: the gradient colour at both ends and the main colour halfway.
            SetBlend(b, {Gdiplus::Color(c2), Gdiplus::Color(c1), Gdiplus::Color(c2)}, {0.0f, 0.5f, 1.0f});
        } else if (type == 17 || type == 18) {
            CVizoColor second = brush.GetGradientColor();
            // An exactly white gradient colour counts as not chosen, and a lighter version of the
            // main colour takes its place as the highlight.
            if (second.red == 1 && second.green == 1 && second.blue == 1) {
                second = brush.GetColor();
                second.MakeLighter(0.5);
            }
            const Gdiplus::Color middle(CVizoGraphicsManagerGdiPlus::ToARGB(second, opacity));
            // The highlight lies 30% from the left or the top. PrepareBrush runs type 17 from
            // right to left, so on a width of 100 position 0.7 falls at x = 30; type 18 runs from
            // top to bottom, so 0.3 falls at y = 30 on a height of 100.
            SetBlend(b, {Gdiplus::Color(c1), middle, Gdiplus::Color(c1)}, {0.0f, type == 17 ? 0.7f : 0.3f, 1.0f});
        }
        // Decides what is painted beyond the ends of the gradient line: the blend mirrored, or the
        // blend started afresh.
        b->SetWrapMode(brush.GetExtendMode() == CVizoBrush::ExtendMirror ? Gdiplus::WrapModeTileFlipXY
                                                                         : Gdiplus::WrapModeTile);
        return b;
    }
    if (type >= 7 && type <= 15) {
        Gdiplus::GraphicsPath circle;
        // Radius 1 about the origin, so that PrepareBrush can use the radii directly as scale
        // factors and the centre as the offset.
        circle.AddEllipse(-1.0f, -1.0f, 2.0f, 2.0f);
        Gdiplus::PathGradientBrush* b = VIZOGdiPlusCreatePathGradientBrush(&circle);
        if (!b)
            return nullptr;
        if (stops.empty()) {
            b->SetCenterColor(Gdiplus::Color(c2));
            Gdiplus::Color surround(c1);
            // GDI+ takes the count by pointer and writes back how many colours it used, hence a
            // variable. A single colour serves the whole outline.
            INT count = 1;
            b->SetSurroundColors(&surround, &count);
        } else {
            // Outline first: the stop at offset 0 is the centre colour.
            std::vector<Gdiplus::Color> colors;
            std::vector<Gdiplus::REAL> positions;
            // A path gradient counts from the outline (0) to the centre (1), the reverse of the
            // stops. Walking backwards with 1 - offset keeps the positions ascending: stops at 0,
            // 0.25 and 1 become 0, 0.75 and 1.
            for (auto it = stops.rbegin(); it != stops.rend(); ++it) {
                colors.emplace_back(CVizoGraphicsManagerGdiPlus::ToARGB(it->m_color, opacity));
                positions.push_back(ToReal(1.0 - it->m_dblOffset));
            }
            b->SetCenterColor(colors.back());
            INT count = 1;
            b->SetSurroundColors(&colors.front(), &count);
            b->SetInterpolationColors(colors.data(), positions.data(), static_cast<INT>(colors.size()));
        }
        // Indexed by type - 7, so types 7 to 15 use the nine entries exactly; a new radial type
        // needs a new entry. Values are in unit-circle terms: type 12 gives (-0.5, -0.5), half a
        // radius left of and above the middle. With stops, PrepareBrush may replace this point by
        // the brush's own focus.
        static const Gdiplus::PointF kCentres[9] = {
            Gdiplus::PointF(0, -0.5f),    Gdiplus::PointF(0, 0),        Gdiplus::PointF(0, 0.5f),
            Gdiplus::PointF(-0.5f, 0),    Gdiplus::PointF(0.5f, 0),     Gdiplus::PointF(-0.5f, -0.5f),
            Gdiplus::PointF(0.5f, -0.5f), Gdiplus::PointF(-0.5f, 0.5f), Gdiplus::PointF(0.5f, 0.5f)};
        b->SetCenterPoint(kCentres[type - 7]);
        // Clamped, the brush paints nothing outside its circle, so the radii chosen in
        // PrepareBrush decide whether the corners of the shape are covered.
        b->SetWrapMode(Gdiplus::WrapModeClamp);
        return b;
    }
    // Types outside the ranges above have no native here. The bevel type is taken apart by
    // CreateBrush before it gets this far.
    return nullptr;
}

// An image takes precedence over the gradient. The gradient steps in when the image has no native
// bitmap, but not when the bitmap exists and the texture brush fails: that gives null.
Gdiplus::Brush* BuildBrush(CVizoGraphicsManagerGdiPlus& manager, const CVizoBrush& brush)
{
    if (brush.HasImage()) {
        // This bitmap is stored on the image resource and freed through DestroyImage, so it must
        // not be deleted here.
        auto* bitmap = static_cast<Gdiplus::Image*>(manager.CreateImage(brush.GetImage()));
        if (bitmap) {
            Gdiplus::TextureBrush* texture =
                VIZOGdiPlusCreateTextureBrush(bitmap, Gdiplus::WrapModeTile, brush.GetOpacity());
            // GDI+ reports a failed construction through the status and not through a null
            // pointer. Turning it into null lets callers test the pointer alone.
            if (texture && texture->GetLastStatus() != Gdiplus::Ok) {
                delete texture;
                texture = nullptr;
            }
            return texture;
        }
    }
    return BuildGradient(brush);
}

} // namespace

LPVOID CVizoGraphicsManagerGdiPlus::CreateBrush(const CVizoBrush& brush)
{
    // Off-screen managers pass the request up, so the native is stored with the topmost manager as
    // its owner and can outlive the off-screen one.
    if (m_pParentManager)
        return m_pParentManager->CreateBrush(brush);
    // In shadow mode the shadow brush is built and cached in place of the caller's, whose own
    // native is left alone.
    const CVizoBrush& used = m_bIsShadowMode ? m_brShadow : brush;
    // A native that may not be reused gives null. It is not replaced, because it belongs to
    // another manager and overwriting the pointer would lose it.
    if (used.GetNative())
        return CanReuse(used) ? used.GetNative() : nullptr;
    if (used.GetGradientType() == CVizoBrush::Bevel && !used.HasImage()) {
        CVizoColor light, dark;
        CVizoColor::GetBevelColors(used.GetColor(), light, dark);
        const double opacity = used.GetOpacity();
        // These three brushes merely carry parameters into BuildGradient, which returns bare
        // pointers without storing them on its argument. The locals can therefore go out of scope
        // without taking the natives with them.
        const CVizoBrush face(used.GetColor(), CVizoColor(1, 1, 1), 1, opacity);
        const CVizoBrush edge(dark, used.GetColor(), 1, opacity);
        const CVizoBrush rim(dark, light, 3, opacity);
        Gdiplus::Brush* natives[3] = {BuildGradient(face), BuildGradient(edge), BuildGradient(rim)};
        // The face is the one part that must exist. Without it the other two are freed at once, as
        // nothing else refers to them; if just an edge or rim fails, its slot is stored as null.
        if (!natives[0]) {
            delete natives[1];
            delete natives[2];
            return nullptr;
        }
        used.SetNative(this, natives[0], natives[1], natives[2]);
        return natives[0];
    }
    Gdiplus::Brush* native = BuildBrush(*this, used);
    // A failure is not recorded, so the next call tries again.
    if (native)
        used.SetNative(this, native);
    return native;
}

// Frees up to three natives; unused slots are null and deleting null does nothing. The pointers
// are read from the brush, so they must be deleted before SetNative clears them, and clearing them
// prevents a second delete.
BOOL CVizoGraphicsManagerGdiPlus::DestroyBrush(const CVizoBrush& brush)
{
    delete static_cast<Gdiplus::Brush*>(brush.GetNative());
    delete static_cast<Gdiplus::Brush*>(brush.GetNative2());
    delete static_cast<Gdiplus::Brush*>(brush.GetNative3());
    brush.SetNative(nullptr, nullptr);
    return TRUE;
}

// Opacity is part of the native's colours or texture, so the native is dropped and built again. A
// brush without a native needs nothing: CreateBrush will read the new opacity when it is first
// used.
BOOL CVizoGraphicsManagerGdiPlus::UpdateBrushOpacity(const CVizoBrush& brush)
{
    if (brush.GetNative()) {
        DestroyBrush(brush);
        CreateBrush(brush);
    }
    return TRUE;
}

// Changes the transform of the cached native itself, appending to what is there. Two calls without
// a restore in between would therefore add up.
void CVizoGraphicsManagerGdiPlus::PrepareBrush(const CVizoBrush& brush, Gdiplus::Brush* pNative,
                                               const CVizoRect& rectShape) const
{
    const int type = brush.GetGradientType();
    // Solid colours do not depend on position, and the same holds for the shadow brush as treated
    // here, so they leave before any geometry is worked out. An image brush goes on whatever its
    // gradient type says.
    if (!pNative || m_bIsShadowMode || (!brush.HasImage() && (type == 0 || type == CVizoBrush::Bevel)))
        return;
    // With gradient bounds set, several shapes can share one continuous gradient instead of each
    // starting its own.
    const CVizoRect rect = m_rectGradientBounds.IsRectEmpty() ? rectShape : m_rectGradientBounds;
    const double w = rect.Width(), h = rect.Height();
    const double cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;

    // 1. A texture starts at the shape's corner.
    if (pNative->GetType() == Gdiplus::BrushTypeTextureFill) {
        static_cast<Gdiplus::TextureBrush*>(pNative)->TranslateTransform(ToReal(rect.left), ToReal(rect.top),
                                                                         Gdiplus::MatrixOrderAppend);
        return;
    }

    // 2. The gradient line, or the radial centre, radii and focus.
    const bool hasStops = !brush.GetGradientStops().empty();
    CVizoPoint start, end;
    // Half the side times the square root of 2 makes the ellipse pass through the corners. For 200
    // by 100 the radii are 141.4 and 70.7, and the corner at (100, 50) gives 0.5 + 0.5 = 1.
    // Smaller radii would leave the corners unpainted, as the brush is clamped.
    double rx = w * 0.7071067811865476, ry = h * 0.7071067811865476;
    CVizoPoint centre(cx, cy);
    // DBL_MAX stands for no focus, in which case the centre point set by BuildGradient stays.
    double focusX = DBL_MAX, focusY = DBL_MAX;
    if (pNative->GetType() == Gdiplus::BrushTypeLinearGradient) {
        if (hasStops) {
            start = Resolve(brush.GetPoint(0), rect);
            end = Resolve(brush.GetPoint(1), rect);
        } else {
            // The direction decides where each colour lands, since BuildGradient puts the gradient
            // colour at the start when there are no stops. Type 2 starts at the right, so the
            // gradient colour is there and the main colour at the left.
            switch (type) {
            case 1: case 5: case 18: start = CVizoPoint(cx, rect.top); end = CVizoPoint(cx, rect.bottom); break;
            case 2: case 6: case 17: start = CVizoPoint(rect.right, cy); end = CVizoPoint(rect.left, cy); break;
            case 3: start = CVizoPoint(rect.left, rect.top); end = CVizoPoint(rect.right, rect.bottom); break;
            default: start = CVizoPoint(rect.right, rect.top); end = CVizoPoint(rect.left, rect.bottom); break;
            }
        }
    } else if (hasStops) {
        // The third point holds the two radii, absolute with the z mark and otherwise percentages
        // of the width and height: 50 on a width of 200 gives 100.
        const CVizoPoint radii = brush.GetPoint(2);
        rx = radii.z != 0 ? radii.x : w * radii.x / 100.0;
        ry = radii.z != 0 ? radii.y : h * radii.y / 100.0;
        // A radius left at 0 falls back to half the side. It can still be 0 for a rectangle
        // without extent, which is why the division below is guarded.
        if (rx == 0)
            rx = w / 2;
        if (ry == 0)
            ry = h / 2;
        centre = Resolve(brush.GetPoint(0), rect);
        const CVizoPoint origin = Resolve(brush.GetPoint(1), rect);
        if (rx != 0 && ry != 0) {
            // The focus is expressed in unit-circle terms because the centre point is set before
            // scaling: an origin at 75 with the centre at 100 and a radius of 50 gives -0.5.
            focusX = (origin.x - centre.x) / rx;
            focusY = (origin.y - centre.y) / ry;
        }
    }

    // 3. The brush's own transforms, each about its origin.
    Gdiplus::Matrix m;
    // The entries are gathered in one matrix in list order, later ones acting on the result of
    // earlier ones. The order matters as soon as turns, scales and moves are mixed.
    for (const CVizoTransformMatrix& t : brush.GetTransforms()) {
        if (t.IsEmpty())
            continue;
        double ox = t.GetCenterX(), oy = t.GetCenterY();
        // The origin has several forms. DBL_MAX in both coordinates means the middle of the
        // rectangle; two non-zero values between -1 and 1 are fractions of its size, so 0.25 on a
        // width of 200 becomes 50; -DBL_MAX in both means no origin, and the matrix is used as it
        // is. Other values are plain coordinates.
        if (ox == DBL_MAX && oy == DBL_MAX) {
            ox = cx;
            oy = cy;
        } else if (ox > -1 && ox < 1 && oy > -1 && oy < 1 && ox != 0 && oy != 0) {
            ox *= w;
            oy *= h;
        }
        const bool hasOrigin = !(ox == -DBL_MAX && oy == -DBL_MAX);
        double e[6] = {0, 0, 0, 0, 0, 0};
        const std::vector<double>& values = t.GetValues();
        // A short list leaves the remaining elements at 0 and values past the sixth are ignored,
        // so the array is never overrun.
        for (size_t i = 0; i < values.size() && i < 6; ++i)
            e[i] = values[i];
        // With this mark an offset of at most 1 in size is a fraction of the rectangle: 0.5 on a
        // width of 200 moves by 100, while 3 still moves by 3.
        if (t.IsFineOffset()) {
            if (std::fabs(e[4]) > 0 && std::fabs(e[4]) <= 1)
                e[4] *= w;
            if (std::fabs(e[5]) > 0 && std::fabs(e[5]) <= 1)
                e[5] *= h;
        }
        // The origin is moved to (0,0), the entry applied, and the origin moved back. Appending in
        // this order is what makes a rotation or scale turn about that point.
        if (hasOrigin)
            m.Translate(ToReal(-ox), ToReal(-oy), Gdiplus::MatrixOrderAppend);
        const Gdiplus::Matrix entry(ToReal(e[0]), ToReal(e[1]), ToReal(e[2]), ToReal(e[3]), ToReal(e[4]), ToReal(e[5]));
        m.Multiply(&entry, Gdiplus::MatrixOrderAppend);
        if (hasOrigin)
            m.Translate(ToReal(ox), ToReal(oy), Gdiplus::MatrixOrderAppend);
    }

    // 4. The unit line turned, stretched and moved onto the gradient line.
    if (pNative->GetType() == Gdiplus::BrushTypeLinearGradient) {
        auto* b = static_cast<Gdiplus::LinearGradientBrush*>(pNative);
        const double dx = end.x - start.x, dy = end.y - start.y;
        // Turn, stretch, then move, each appended. For a line from (20,0) to (20,100) the angle is
        // 90 and the length 100, so the unit end (1,0) goes to (0,1), then (0,100), then (20,100).
        // Moving first would turn and stretch the offset as well.
        b->RotateTransform(ToReal(SafeAtan2(dy, dx) * kDegreesPerRadian), Gdiplus::MatrixOrderAppend);
        const Gdiplus::REAL length = ToReal(std::hypot(dx, dy));
        b->ScaleTransform(length, length, Gdiplus::MatrixOrderAppend);
        b->TranslateTransform(ToReal(start.x), ToReal(start.y), Gdiplus::MatrixOrderAppend);
        // The brush's own transforms come last because their origins and offsets are given in the
        // shape's coordinates, not on the unit line.
        if (!m.IsIdentity())
            b->MultiplyTransform(&m, Gdiplus::MatrixOrderAppend);
        return;
    }

    // 5. The unit circle scaled to the radii about the centre.
    if (pNative->GetType() == Gdiplus::BrushTypePathGradient) {
        auto* b = static_cast<Gdiplus::PathGradientBrush*>(pNative);
        if (focusX != DBL_MAX && focusY != DBL_MAX)
            b->SetCenterPoint(Gdiplus::PointF(ToReal(focusX), ToReal(focusY)));
        double fx = 1, fy = 1;
        if (m_pGraphics) {
            Gdiplus::Matrix world;
            m_pGraphics->GetTransform(&world);
            Gdiplus::PointF p[3] = {Gdiplus::PointF(0, 0), Gdiplus::PointF(1, 0), Gdiplus::PointF(0, 1)};
            world.TransformPoints(p, 3);
            // The length of the transformed unit vector is the world scale along that axis,
            // whatever the rotation. It is capped at 1: at a world scale of 0.5 a centre of 100 is
            // moved by 50, while at 2 it is still moved by 100. The radii are not adjusted.
            fx = std::min(1.0, std::hypot(static_cast<double>(p[1].X) - p[0].X, static_cast<double>(p[1].Y) - p[0].Y));
            fy = std::min(1.0, std::hypot(static_cast<double>(p[2].X) - p[0].X, static_cast<double>(p[2].Y) - p[0].Y));
        }
        b->ScaleTransform(ToReal(rx), ToReal(ry), Gdiplus::MatrixOrderAppend);
        b->TranslateTransform(ToReal(centre.x * fx), ToReal(centre.y * fy), Gdiplus::MatrixOrderAppend);
        Gdiplus::REAL e[6];
        m.GetElements(e);
        // The offsets of the gathered transforms get the same factors as the centre; the scale and
        // rotation part is taken unchanged.
        const Gdiplus::Matrix scaled(e[0], e[1], e[2], e[3], ToReal(e[4] * fx), ToReal(e[5] * fy));
        b->MultiplyTransform(&scaled, Gdiplus::MatrixOrderAppend);
    }
}

// ---- geometries ---------------------------------------------------------------------

namespace {

Gdiplus::GraphicsPath* BuildPath(const CVizoGeometry& geometry, double ox, double oy, int depth);

// Walks the segments with `current` as the pen position, since a segment stores its end but not
// its start. The shift (ox, oy) is added when a point is converted, so `current` stays in the
// geometry's own coordinates and is not shifted twice.
void AddComplex(Gdiplus::GraphicsPath& path, const CVizoComplexGeometry& complex, double ox, double oy)
{
    CVizoPoint current = complex.GetStart();
    if (!FiniteXY(current))
        return;
    // Starts a new figure so that no line joins it to whatever the path already holds.
    path.StartFigure();
    auto at = [&](const CVizoPoint& p) { return Gdiplus::PointF(ToReal(p.x + ox), ToReal(p.y + oy)); };
    for (CObject* segment : complex.GetSegments()) {
        if (auto* line = dynamic_cast<const CVizoLineSegment*>(segment)) {
            // An unusable point ends the walk but keeps the segments added so far. Going on would
            // need a valid starting point for the next segment.
            if (!FiniteXY(line->m_point))
                break;
            path.AddLine(at(current), at(line->m_point));
            current = line->m_point;
        } else if (auto* bezier = dynamic_cast<const CVizoBezierSegment*>(segment)) {
            if (!FiniteXY(bezier->m_point1) || !FiniteXY(bezier->m_point2) || !FiniteXY(bezier->m_point3))
                break;
            path.AddBezier(at(current), at(bezier->m_point1), at(bezier->m_point2), at(bezier->m_point3));
            current = bezier->m_point3;
        } else if (auto* arc = dynamic_cast<const CVizoArcSegment*>(segment)) {
            CVizoPoint centre;
            BOOL largeArc = arc->m_bIsLargeArc;
            double rx = 0, ry = 0;
            arc->GetArcCenter(current, centre, largeArc, rx, ry);
            // A radius of 0 ends the walk.
            if (rx == 0 || ry == 0)
                break;
            // Screen y grows downwards, so the y difference is taken as centre minus point to get
            // angles that grow anticlockwise. A point straight above the centre comes out as 90.
            const double start =
                VIZONormalizeAngle(SafeAtan2(centre.y - current.y, current.x - centre.x) * kDegreesPerRadian);
            const double finish =
                VIZONormalizeAngle(SafeAtan2(centre.y - arc->m_point.y, arc->m_point.x - centre.x) * kDegreesPerRadian);
            // The sign of the sweep carries the direction: negative for clockwise, positive for
            // anticlockwise. From 30 to 350 the raw difference is 320; an anticlockwise arc keeps
            // it, a clockwise one becomes 320 - 360 = -40.
            double sweep = finish - start;
            if (arc->m_bIsClockwise && sweep > 0)
                sweep -= 360;
            else if (!arc->m_bIsClockwise && sweep < 0)
                sweep += 360;
            const double r = arc->m_dblRotationAngle;
            if (r == 0) {
                // GDI+ measures angles clockwise, so both are mirrored: a start of 90 becomes 270,
                // which is the top, and a sweep of -40 becomes 40.
                path.AddArc(ToReal(centre.x - rx + ox), ToReal(centre.y - ry + oy), ToReal(2 * rx), ToReal(2 * ry),
                            ToReal(360 - start), ToReal(-sweep));
            } else {
                Gdiplus::GraphicsPath turned;
                // AddArc cannot draw a tilted ellipse, so the arc is made about the origin and
                // turned afterwards. The start angle has the rotation taken off beforehand: with a
                // start of 90 and a rotation of 30 the arc begins at 240, and the turn brings it
                // back to 270.
                turned.AddArc(ToReal(-rx), ToReal(-ry), ToReal(2 * rx), ToReal(2 * ry), ToReal(360 - (r + start)),
                              ToReal(-sweep));
                Gdiplus::Matrix m;
                m.Rotate(ToReal(r));
                // Appended after the rotation, so the turn happens about the ellipse's centre
                // while that is still at the origin.
                m.Translate(ToReal(centre.x + ox), ToReal(centre.y + oy), Gdiplus::MatrixOrderAppend);
                turned.Transform(&m);
                // TRUE connects the arc to the figure in progress. As a separate figure it would
                // break the outline for filling and closing.
                path.AddPath(&turned, TRUE);
            }
            current = arc->m_point;
        }
    }
    // Also reached after an early end of the walk, so a closed geometry that was cut short is
    // closed from its last good point.
    if (complex.IsClosed())
        path.CloseFigure();
}

// Picks the outline by the geometry's dynamic type; the first match wins. An unknown type, or
// points that fail the checks, gives an empty path and not null. The caller owns the path.
Gdiplus::GraphicsPath* BuildPath(const CVizoGeometry& geometry, double ox, double oy, int depth)
{
    // The geometry's fill rule matters where outlines overlap, so polygons, splines, complex
    // geometries and groups set it; the simple shapes keep the alternate mode.
    auto fill = [&]() { return geometry.IsWinding() ? Gdiplus::FillModeWinding : Gdiplus::FillModeAlternate; };
    auto* path = new Gdiplus::GraphicsPath(Gdiplus::FillModeAlternate);
    if (!path)
        return nullptr;
    if (auto* rect = dynamic_cast<const CVizoRectangleGeometry*>(&geometry)) {
        const CVizoRect& r = rect->GetRectangle();
        path->AddRectangle(
            Gdiplus::RectF(ToReal(r.left + ox), ToReal(r.top + oy), ToReal(r.Width()), ToReal(r.Height())));
    } else if (auto* ellipse = dynamic_cast<const CVizoEllipseGeometry*>(&geometry)) {
        const CVizoEllipse& e = ellipse->GetEllipse();
        path->AddEllipse(ToReal(e.point.x - e.radiusX + ox), ToReal(e.point.y - e.radiusY + oy), ToReal(2 * e.radiusX),
                         ToReal(2 * e.radiusY));
    } else if (auto* rounded = dynamic_cast<const CVizoRoundedRectangleGeometry*>(&geometry)) {
        const CVizoRoundedRect& r = rounded->GetRoundedRect();
        Gdiplus::GraphicsPath* part =
            VIZOGdiPlusCreateRoundedRectPath(Gdiplus::RectF(ToReal(r.rect.left + ox), ToReal(r.rect.top + oy),
                                                            ToReal(r.rect.Width()), ToReal(r.rect.Height())),
                                             ToReal(r.radiusX), ToReal(r.radiusY));
        // AddPath copies the points, so the helper's path is still ours to delete afterwards.
        if (part)
            path->AddPath(part, FALSE);
        VIZOGdiPlusDeletePath(part);
    } else if (auto* polygon = dynamic_cast<const CVizoPolygonGeometry*>(&geometry)) {
        path->SetFillMode(fill());
        const CVizoPointsArray& points = polygon->GetPoints();
        const int n = points.GetSize();
        if (n > 0 && std::all_of(points.begin(), points.end(), FiniteXY)) {
            // The index is held at the last point, which lets a curve whose point count is not 3k
            // + 1 finish. With six points the second Bezier asks for 4, 5 and 6 and gets 4, 5 and
            // 5.
            auto at = [&](int i) {
                return Gdiplus::PointF(ToReal(points[std::min(i, n - 1)].x + ox),
                                       ToReal(points[std::min(i, n - 1)].y + oy));
            };
            if (polygon->IsCurve()) {
                Gdiplus::PointF current = at(0);
                path->StartFigure();
                for (int i = 1; i < n; i += 3) {
                    path->AddBezier(current, at(i), at(i + 1), at(i + 2));
                    current = at(i + 2);
                }
            } else {
                std::vector<Gdiplus::PointF> strip;
                for (int i = 0; i < n; ++i)
                    strip.push_back(at(i));
                path->AddLines(strip.data(), n);
            }
            if (polygon->IsClosed())
                path->CloseFigure();
        }
    } else if (auto* spline = dynamic_cast<const CVizoSplineGeometry*>(&geometry)) {
        path->SetFillMode(fill());
        const CVizoPointsArray& points = spline->GetPoints();
        const int n = points.GetSize();
        // One Bezier needs four points, and fewer give an empty path.
        if (n >= 4 && std::all_of(points.begin(), points.end(), FiniteXY)) {
            auto at = [&](int i) { return Gdiplus::PointF(ToReal(points[i].x + ox), ToReal(points[i].y + oy)); };
            path->StartFigure();
            // Neighbouring Beziers share an end point. Seven points give 0-3 and 3-6; with eight,
            // the last point is left out, unlike the polygon curve above, which repeats its last
            // point.
            for (int k = 0; 3 * k + 3 < n; ++k)
                path->AddBezier(at(3 * k), at(3 * k + 1), at(3 * k + 2), at(3 * k + 3));
            if (spline->IsClosed())
                path->CloseFigure();
        }
    } else if (auto* complex = dynamic_cast<const CVizoComplexGeometry*>(&geometry)) {
        // A shape geometry makes its segments on request, so this must run before AddComplex reads
        // them.
        if (auto* shape = dynamic_cast<const CVizoShapeGeometry*>(&geometry))
            shape->BuildSegments();
        path->SetFillMode(fill());
        AddComplex(*path, *complex, ox, oy);
    } else if (auto* group = dynamic_cast<const CVizoGeometryGroup*>(&geometry)) {
        path->SetFillMode(fill());
        // The outermost group has depth 0, and a group reached at depth 32 adds nothing. The count
        // rises with nesting, not with the number of members.
        if (depth < kMaxGroupDepth)
            for (const CVizoGeometry* member : group->GetGeometries()) {
                if (!member)
                    continue;
                // Members receive the same shift and are then added as they are; shifting the
                // group's path as well would move them twice. Their own fill modes do not survive
                // AddPath, so the group's mode rules the whole.
                Gdiplus::GraphicsPath* part = BuildPath(*member, ox, oy, depth + 1);
                if (part)
                    path->AddPath(part, FALSE);
                VIZOGdiPlusDeletePath(part);
            }
    }
    return path;
}

} // namespace

// The shadow shift becomes part of the points, so a path made in shadow mode does not fit normal
// drawing of the same geometry. Outside shadow mode the shift is 0.
Gdiplus::GraphicsPath* CVizoGraphicsManagerGdiPlus::CreatePath(const CVizoGeometry& geometry)
{
    return BuildPath(geometry, ShadowX(), ShadowY(), 0);
}

LPVOID CVizoGraphicsManagerGdiPlus::CreateGeometry(const CVizoGeometry& geometry)
{
    if (m_pParentManager)
        return m_pParentManager->CreateGeometry(geometry);
    // An existing native is handed out or refused, never rebuilt here. After a change to the
    // geometry the old native has to be destroyed before a new outline can appear.
    if (geometry.GetNative())
        return CanReuse(geometry) ? geometry.GetNative() : nullptr;
    Gdiplus::GraphicsPath* path = CreatePath(geometry);
    if (!path)
        return nullptr;
    // The geometry holds this pointer from now on, and DestroyGeometry frees both the holder and
    // what is in it.
    auto* holder = new PathOrRegion{path, nullptr};
    geometry.SetNative(this, holder);
    return holder;
}

// The native is read as a PathOrRegion, so whatever is stored on a geometry for this back end must
// be such a holder and not a bare path.
BOOL CVizoGraphicsManagerGdiPlus::DestroyGeometry(const CVizoGeometry& geometry)
{
    auto* holder = static_cast<PathOrRegion*>(geometry.GetNative());
    if (holder) {
        VIZOGdiPlusDeletePath(holder->pPath);
        VIZOGdiPlusDeleteRegion(holder->pRegion);
        delete holder;
    }
    geometry.SetNative(nullptr, nullptr);
    return TRUE;
}

// The result is a region even when both sources are paths. Sources without a native get one on the
// way, and it stays cached on them.
void CVizoGraphicsManagerGdiPlus::CombineGeometry(CVizoGeometry& geometryDest, const CVizoGeometry& geometrySrc1,
                                                  const CVizoGeometry& geometrySrc2, int nCombineMode)
{
    auto* first = static_cast<PathOrRegion*>(CreateGeometry(geometrySrc1));
    auto* second = static_cast<PathOrRegion*>(CreateGeometry(geometrySrc2));
    Gdiplus::Region* region = nullptr;
    if (first)
        region = first->pRegion ? first->pRegion->Clone() : VIZOGdiPlusCreateRegion(first->pPath);
    // Modes 1 to 4 match GDI+'s intersect, union, xor and exclude, which makes the cast valid and
    // leaves exclude as the default case below. With another mode or no second native the result
    // is a plain copy of the first source.
    if (region && second && nCombineMode >= 1 && nCombineMode <= 4) {
        const Gdiplus::CombineMode mode = static_cast<Gdiplus::CombineMode>(nCombineMode);
        if (second->pRegion) {
            switch (mode) {
            case Gdiplus::CombineModeIntersect: region->Intersect(second->pRegion); break;
            case Gdiplus::CombineModeUnion: region->Union(second->pRegion); break;
            case Gdiplus::CombineModeXor: region->Xor(second->pRegion); break;
            default: region->Exclude(second->pRegion); break;
            }
        } else if (second->pPath) {
            switch (mode) {
            case Gdiplus::CombineModeIntersect: region->Intersect(second->pPath); break;
            case Gdiplus::CombineModeUnion: region->Union(second->pPath); break;
            case Gdiplus::CombineModeXor: region->Xor(second->pPath); break;
            default: region->Exclude(second->pPath); break;
            }
        }
    }
    // Emptied after the region is complete, so the destination may also be one of the sources. If
    // the first source had no native, the destination ends up without one.
    geometryDest.Destroy(TRUE);
    if (region)
        geometryDest.SetNative(this, new PathOrRegion{nullptr, region});
}

CVizoRect CVizoGraphicsManagerGdiPlus::GetGeometryBoundingRect(const CVizoGeometry& geometry)
{
    auto* holder = static_cast<PathOrRegion*>(CreateGeometry(geometry));
    // Needs a current graphics object, so outside a drawing pass the answer is an empty rectangle,
    // for paths too.
    if (!holder || !m_pGraphics)
        return CVizoRect();
    if (holder->pRegion) {
        // The region is measured as a GDI region, so the box is in whole device pixels; a path
        // below gives fractional bounds in its own coordinates. The HRGN is ours to delete.
        HRGN rgn = holder->pRegion->GetHRGN(m_pGraphics);
        if (!rgn)
            return CVizoRect();
        RECT box{};
        GetRgnBox(rgn, &box);
        DeleteObject(rgn);
        return CVizoRect(box.left, box.top, box.right, box.bottom);
    }
    Gdiplus::RectF bounds;
    if (!holder->pPath || holder->pPath->GetPointCount() == 0 || holder->pPath->GetBounds(&bounds) != Gdiplus::Ok)
        return CVizoRect();
    return CVizoRect(bounds.X, bounds.Y, bounds.X + bounds.Width, bounds.Y + bounds.Height);
}

// ---- images -------------------------------------------------------------------------

Gdiplus::Image* CVizoGraphicsManagerGdiPlus::NativeBitmap(const CVizoImage& image)
{
    return static_cast<Gdiplus::Image*>(CreateImage(image));
}

// Sources are tried in the order path, icon, bitmap handle, resource, and the first one set is
// used: a path that fails to load does not fall through to the others. The result is cached on the
// image at its final size with its effects applied.
LPVOID CVizoGraphicsManagerGdiPlus::CreateImage(const CVizoImage& image)
{
    if (m_pParentManager)
        return m_pParentManager->CreateImage(image);
    if (image.GetNative())
        return CanReuse(image) ? image.GetNative() : nullptr;
    double scale = image.IsScaleByDPI() ? VIZOGetDPIScale() : 1.0;
    Gdiplus::Bitmap* bitmap = nullptr;
    if (!image.GetPath().IsEmpty()) {
        CString path = image.GetPath();
        const int dot = path.ReverseFind(L'.');
        CString ext = dot >= 0 ? path.Mid(dot) : CString();
        ext.MakeLower();
        if (ext == L".svg") {
            CVizoVectorImageArray images;
            if (VIZOGetVectorImageSource().LoadListFromFile(path, images) && !images.empty()) {
                // A file stands for one image, so just its first picture is exported. The resource
                // branch below exports the whole list as a strip.
                images.resize(1);
                bitmap = BitmapOf(ExportVectorImages(images, scale));
            }
            // Vector images are already drawn at the DPI scale, so it is reset; otherwise the
            // resize step below would apply it a second time.
            scale = 1.0;
        } else {
            // GDI+ keeps the file open for as long as the bitmap lives, unless the redraw below
            // replaces the bitmap with a copy.
            bitmap = Gdiplus::Bitmap::FromFile(path, FALSE);
        }
    } else if (image.GetIcon()) {
        bitmap = VIZOGdiPlusBitmapFromHICON(image.GetIcon());
    } else if (image.GetBitmap()) {
        // Unlike BitmapOf, this leaves the handle alone, because it belongs to the image.
        bitmap = VIZOGdiPlusBitmapFromHBITMAP(image.GetBitmap(), image.IsIgnoreAlpha());
    } else if (image.GetResourceId() != 0) {
        LPCWSTR name = MAKEINTRESOURCEW(image.GetResourceId() & 0xFFFF);
        LPCWSTR type = image.GetResourceType();
        HINSTANCE module = nullptr;
        CString found;
        if (type) {
            module = AfxFindResourceHandle(name, type);
            found = type;
        } else {
            for (LPCWSTR candidate : {L"SVG", L"PNG"}) {
                HINSTANCE m = AfxFindResourceHandle(name, candidate);
                // AfxFindResourceHandle falls back to the default module when it finds nothing, so
                // its result proves nothing by itself. The resource is looked up once more before
                // the type is accepted, with SVG ahead of PNG.
                if (FindResourceW(m, name, candidate)) {
                    module = m;
                    found = candidate;
                    break;
                }
            }
        }
        if (found == L"SVG") {
            CVizoVectorImageArray images;
            if (VIZOGetVectorImageSource().LoadList(name, module, images))
                bitmap = BitmapOf(ExportVectorImages(images, scale));
            scale = 1.0;
        } else {
            CVizoToolBarImages list;
            if (list.LoadStr(name, module) && list.GetImageWell())
                bitmap = VIZOGdiPlusBitmapFromHBITMAP(list.GetImageWell(), FALSE);
        }
    }
    // A failed load can come back as an object with an error status, so status and width are
    // checked as well as the pointer. Nothing is cached then, and a later call tries again.
    if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok || bitmap->GetWidth() == 0) {
        delete bitmap;
        return nullptr;
    }

    // Redrawn at the wanted size, and with the image's colour effects.
    const int bw = static_cast<int>(bitmap->GetWidth()), bh = static_cast<int>(bitmap->GetHeight());
    CVizoSize wanted = image.GetRequestedSize();
    // A requested size wins over the DPI scale. Without one, a 16 by 16 image at a scale of 1.5
    // becomes 24 by 24; with 32 by 32 requested it is 32 by 32 at every scale.
    if ((wanted.cx == 0 || wanted.cy == 0) && scale != 1.0)
        wanted = CVizoSize(bw * scale, bh * scale);
    const bool sized = wanted.cx != 0 && wanted.cy != 0;
    const int cx = sized ? VIZORoundInt(wanted.cx) : bw, cy = sized ? VIZORoundInt(wanted.cy) : bh;
    // A redraw is needed for colour effects or a real change of size. If the target is empty or
    // larger than 16384 on a side, the bitmap is kept as loaded, without resizing or effects.
    if ((image.HasColorEffects() || (sized && (cx != bw || cy != bh))) && cx > 0 && cy > 0 && cx <= 16384 && cy <= 16384) {
        void* bits = nullptr;
        HBITMAP dib = CVizoDrawManager::CreateBitmap32(CSize(cx, cy), &bits);
        if (dib) {
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), dib);
            {
                // Lives in its own block so that the manager is gone, and its drawing finished,
                // before the bitmap is taken out of the DC and its pixels are changed.
                CVizoGraphicsManagerGdiPlus redraw(&dc, FALSE);
                if (Gdiplus::Graphics* g = redraw.GetGraphics()) {
                    // Starts from full transparency, so the source's own alpha survives the
                    // redraw.
                    g->Clear(Gdiplus::Color(0, 0, 0, 0));
                    // Smoothing serves a change of size; for effects alone the copy is one to one
                    // and nearest neighbour keeps the pixels exact.
                    g->SetInterpolationMode(sized ? Gdiplus::InterpolationModeHighQualityBilinear
                                                  : Gdiplus::InterpolationModeNearestNeighbor);
                    // Source and target rectangles are both given, so the resolution stored in the
                    // image file has no say in the size.
                    g->DrawImage(bitmap, Gdiplus::RectF(0, 0, ToReal(cx), ToReal(cy)), 0, 0, ToReal(bw), ToReal(bh),
                                 Gdiplus::UnitPixel);
                }
            }
            ::SelectObject(dc.GetSafeHdc(), old);
            ApplyImageEffects(image, dib);
            Gdiplus::Bitmap* redrawn = VIZOGdiPlusBitmapFromHBITMAP(dib, FALSE);
            DeleteObject(dib);
            // If the redrawn bitmap is unusable, the one first loaded is returned, so a failure
            // here costs the size and effects but not the image.
            if (redrawn && redrawn->GetLastStatus() == Gdiplus::Ok) {
                delete bitmap;
                bitmap = redrawn;
            } else {
                delete redrawn;
            }
        }
    }
    image.SetNative(this, bitmap);
    return bitmap;
}

BOOL CVizoGraphicsManagerGdiPlus::DestroyImage(const CVizoImage& image)
{
    delete static_cast<Gdiplus::Image*>(image.GetNative());
    image.SetNative(nullptr, nullptr);
    return TRUE;
}

// Creates the native if need be and reports its pixels, so the size includes DPI scaling or a
// requested size. An image that cannot be made has size 0 by 0.
CVizoSize CVizoGraphicsManagerGdiPlus::GetImageSize(const CVizoImage& image)
{
    Gdiplus::Image* bitmap = NativeBitmap(image);
    return bitmap ? CVizoSize(bitmap->GetWidth(), bitmap->GetHeight()) : CVizoSize();
}

BOOL CVizoGraphicsManagerGdiPlus::CopyImage(const CVizoImage& imageSrc, CVizoImage& imageDest, const CVizoRect& rectSrc)
{
    auto* bitmap = static_cast<Gdiplus::Bitmap*>(NativeBitmap(imageSrc));
    if (!bitmap)
        return FALSE;
    const double cx = bitmap->GetWidth(), cy = bitmap->GetHeight();
    CVizoRect rect(0, 0, cx, cy);
    // The wanted part is clipped to the bitmap, as Clone fails for an area outside it: -10 to 50
    // on a width of 40 becomes 0 to 40.
    if (!rectSrc.IsRectEmpty())
        rect = CVizoRect(std::max(0.0, rectSrc.left), std::max(0.0, rectSrc.top), std::min(cx, rectSrc.right), std::min(cy, rectSrc.bottom));
    // A part wholly outside the bitmap has no positive width or height after clipping. Negating
    // the comparison also catches NaN.
    if (!(rect.Width() > 0) || !(rect.Height() > 0))
        return FALSE;
    Gdiplus::Bitmap* part = bitmap->Clone(Gdiplus::RectF(ToReal(rect.left + ShadowX()), ToReal(rect.top + ShadowY()),
                                                         ToReal(rect.Width()), ToReal(rect.Height())),
                                          bitmap->GetPixelFormat());
    if (!part || part->GetLastStatus() != Gdiplus::Ok) {
        delete part;
        return FALSE;
    }
    // Reached once the copy has succeeded, so the failures above leave the destination as it was.
    imageDest.Destroy(TRUE);
    imageDest.SetNative(this, part);
    return TRUE;
}

// ---- text formats -------------------------------------------------------------------

LPVOID CVizoGraphicsManagerGdiPlus::CreateTextFormat(const CVizoTextFormat& textFormat)
{
    if (m_pParentManager)
        return m_pParentManager->CreateTextFormat(textFormat);
    // The first slot holds the string format and the second the font; drawing needs both, so a
    // half-filled pair is reset below and built anew.
    if (textFormat.GetNative() && textFormat.GetNative2())
        return CanReuse(textFormat) ? textFormat.GetNative() : nullptr;
    if (textFormat.GetNative() || textFormat.GetNative2())
        const_cast<CVizoTextFormat&>(textFormat).ResetNative();
    if (textFormat.IsDefaultFont()) {
        // The format takes the system's regular font as its own.
        LOGFONTW lf{};
        const_cast<CFont&>(VIZOGetGlobalData().m_fontRegular).GetLogFont(&lf);
        // This changes the caller's format despite the const reference, and it has to come first
        // because the style, family and size are read from it below.
        const_cast<CVizoTextFormat&>(textFormat).CreateFromLogFont(lf);
    }
    // Weights of 700 and above become bold and the rest regular, as GDI+ font styles have no steps
    // in between.
    INT style = textFormat.GetFontWeight() > 699 ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular;
    if (textFormat.GetFontStyle() != CVizoTextFormat::StyleNormal)
        style |= Gdiplus::FontStyleItalic;
    if (textFormat.IsUnderline())
        style |= Gdiplus::FontStyleUnderline;
    if (textFormat.IsStrikethrough())
        style |= Gdiplus::FontStyleStrikeout;
    // A font height taken from a LOGFONT can be negative, so the magnitude is used: -12 gives 12.
    // World units make the text follow the world transform like the shapes do.
    Gdiplus::Font* font = VIZOGdiPlusCreateFont(textFormat.GetFontFamily(), ToReal(std::fabs(textFormat.GetFontSize())),
                                                style, Gdiplus::UnitWorld);
    // The GDI+ flags are negative ones, so each is set when the format's property is off.
    const INT flags = (textFormat.IsClipText() ? 0 : Gdiplus::StringFormatFlagsNoClip) |
                      (textFormat.IsWordWrap() ? 0 : Gdiplus::StringFormatFlagsNoWrap);
    Gdiplus::StringFormat* format = VIZOGdiPlusCreateStringFormat(flags, 0);
    // Both objects or neither: if one fails the other is freed, and the format is left without
    // natives.
    if (!font || font->GetLastStatus() != Gdiplus::Ok || !format) {
        VIZOGdiPlusDeleteFont(font);
        VIZOGdiPlusDeleteStringFormat(format);
        return nullptr;
    }
    // Must come before SetStringFormat, which finds the string format through the text format.
    textFormat.SetNative(this, format, font);
    SetStringFormat(textFormat);
    return format;
}

void CVizoGraphicsManagerGdiPlus::SetStringFormat(const CVizoTextFormat& textFormat)
{
    auto* format = static_cast<Gdiplus::StringFormat*>(textFormat.GetNative());
    if (!format)
        return;
    INT flags = format->GetFormatFlags();
    if (textFormat.IsWordWrap())
        flags &= ~Gdiplus::StringFormatFlagsNoWrap;
    if (textFormat.IsClipText())
        flags &= ~Gdiplus::StringFormatFlagsNoClip;
    format->SetFormatFlags(flags);
    // The toolkit's order is near, far, centre and GDI+'s is near, centre, far, so a cast would
    // swap 1 and 2. An unknown value returns false and leaves the alignment as it was.
    auto align = [](int value, Gdiplus::StringAlignment& out) {
        switch (value) {
        case 0: out = Gdiplus::StringAlignmentNear; return true;
        case 1: out = Gdiplus::StringAlignmentFar; return true;
        case 2: out = Gdiplus::StringAlignmentCenter; return true;
        default: return false;
        }
    };
    Gdiplus::StringAlignment a;
    if (align(textFormat.GetTextAlignment(), a))
        format->SetAlignment(a);
    if (align(textFormat.GetTextVerticalAlignment(), a))
        format->SetLineAlignment(a);
}

// Frees both halves of the pair before the slots are cleared, so the next CreateTextFormat starts
// from nothing.
BOOL CVizoGraphicsManagerGdiPlus::DestroyTextFormat(const CVizoTextFormat& textFormat)
{
    VIZOGdiPlusDeleteStringFormat(static_cast<Gdiplus::StringFormat*>(textFormat.GetNative()));
    VIZOGdiPlusDeleteFont(static_cast<Gdiplus::Font*>(textFormat.GetNative2()));
    textFormat.SetNative(nullptr, nullptr);
    return TRUE;
}
