// Direct2D back end: native brushes, geometries, text formats, stroke styles
// and images, made on first use and cached on the resource; the per-draw
// layout of gradient brushes.
#include "VizoGraphicsManagerD2DInternal.h"

#include "DC.h"
#include "VizoComplexGeometry.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"

#include <cfloat>
#include <cmath>

namespace {

// The brush opacity is not mixed into the stop colours. It goes into the native brush's
// properties, so UpdateBrushOpacity can change it later without rebuilding the stop collection.
D2D1_GRADIENT_STOP MakeStop(float position, const CVizoColor& color)
{
    D2D1_GRADIENT_STOP stop;
    stop.position = position;
    stop.color = CVizoGraphicsManagerD2D::ToD2DColor(color);
    return stop;
}

// This list must agree with the linear cases in SetGradientRect. A type added here without a case
// there would keep the zero-length axis it is created with. Gradient types not listed here get a
// radial native.
BOOL IsLinearType(int type)
{
    return (type >= 1 && type <= 6) || type == 17 || type == 18;
}

}  // namespace

// ---------------------------------------------------------------------------
// Brushes

LPVOID CVizoGraphicsManagerD2D::CreateBrush(const CVizoBrush& brush)
{
    // In shadow mode any other brush is swapped for m_brShadow, and the address test lets
    // m_brShadow itself through on the second pass. The swap comes before the hand-off to the
    // parent, so a child manager in shadow mode passes on its own shadow brush.
    if (m_bIsShadowMode && &brush != &m_brShadow)
        return CreateBrush(m_brShadow);
    // The call climbs to the manager that has no parent, and that one is recorded as the owner.
    // Managers under one root can therefore share a cached native.
    if (m_pParentManager != nullptr)
        return m_pParentManager->CreateBrush(brush);

    // The pointer returned is borrowed: the brush keeps the reference until DestroyBrush, so
    // callers must not release it. A brush already cached under another root yields null, because
    // its native was made for a different root manager.
    if (brush.GetNative() != nullptr)
        return IsSameRoot(brush.GetOwner()) ? brush.GetNative() : nullptr;

    // Brushes come from a render target, while geometries and stroke styles need just the factory.
    // With no target nothing is cached, so a later call can still succeed.
    ID2D1RenderTarget* pTarget = GetRenderTarget();
    if (pTarget == nullptr || m_pD2DFactory == nullptr)
        return nullptr;

    D2D1_BRUSH_PROPERTIES props;
    // This opacity applies at creation. A change to a brush that already has a native must go
    // through UpdateBrushOpacity, because the cached path above does not look at it again.
    props.opacity = static_cast<float>(brush.GetOpacity());
    props.transform = VizoD2D::Identity();

    if (!brush.GetImage().IsSourceEmpty()) {
        auto* pBitmap = static_cast<ID2D1Bitmap*>(CreateImage(brush.GetImage()));
        if (pBitmap != nullptr) {
            D2D1_BITMAP_BRUSH_PROPERTIES bitmapProps;
            // Wrapping on both axes tiles the image over shapes larger than the bitmap.
            // CreateBrushForRect and CreateBrushForLine move the origin of the tiling.
            bitmapProps.extendModeX = D2D1_EXTEND_MODE_WRAP;
            bitmapProps.extendModeY = D2D1_EXTEND_MODE_WRAP;
            bitmapProps.interpolationMode = D2D1_BITMAP_INTERPOLATION_MODE_LINEAR;
            ID2D1BitmapBrush* pBitmapBrush = nullptr;
            if (SUCCEEDED(pTarget->CreateBitmapBrush(pBitmap, &bitmapProps, &props, &pBitmapBrush)) && pBitmapBrush != nullptr) {
                brush.SetNative(this, pBitmapBrush);
                return pBitmapBrush;
            }
        }
        // An image that cannot be loaded leaves the colours.
    }

    const int type = brush.GetGradientType();
    const CVizoColor& color1 = brush.GetColor();
    const CVizoColor& color2 = brush.GetGradientColor();

    if (type == 0) {
        const D2D1_COLOR_F c = ToD2DColor(color1);
        ID2D1SolidColorBrush* pSolid = nullptr;
        if (FAILED(pTarget->CreateSolidColorBrush(&c, &props, &pSolid)) || pSolid == nullptr)
            return nullptr;
        brush.SetNative(this, pSolid);
        return pSolid;
    }

    if (type == CVizoBrush::Bevel) {
        CVizoColor dark = color1;
        dark.MakeDarker(0.1);
        CVizoColor light = color1;
        light.SetLightness(0.97);
        // A bevel needs three natives, each built by recursion as an ordinary two-stop gradient.
        // The second constructor colour lands at offset 0 and the first at offset 1, so the third
        // part runs from light to dark.
        CVizoBrush parts[3] = {CVizoBrush(color1, CVizoColor(1, 1, 1, 1), 1, brush.GetOpacity()),
                               CVizoBrush(dark, color1, 1, brush.GetOpacity()),
                               CVizoBrush(dark, light, 3, brush.GetOpacity())};
        void* natives[3] = {nullptr, nullptr, nullptr};
        for (int i = 0; i < 3; i++) {
            parts[i].SetUnregistered(TRUE);
            natives[i] = CreateBrush(parts[i]);
            // The bevel brush takes the native over; the temporary keeps nothing.
            parts[i].SetNative(nullptr, nullptr, nullptr, nullptr);
        }
        // All three parts or none: if one failed, the others have no owner any more, since the
        // temporaries were cleared in the loop, and must be released here.
        if (natives[0] == nullptr || natives[1] == nullptr || natives[2] == nullptr) {
            for (void* p : natives)
                if (p != nullptr)
                    static_cast<ID2D1Brush*>(p)->Release();
            return nullptr;
        }
        // The brush now owns all three references, which is why DestroyBrush and
        // UpdateBrushOpacity walk three pointers. The caller gets just the first one back.
        brush.SetNative(this, natives[0], natives[1], natives[2]);
        return natives[0];
    }

    std::vector<D2D1_GRADIENT_STOP> stops;
    const auto& ownStops = brush.GetGradientStops();
    // Explicit stops take precedence over the two brush colours, whatever the gradient type. The
    // type still decides below whether the native is linear or radial.
    if (!ownStops.empty()) {
        for (const auto& stop : ownStops)
            stops.push_back(MakeStop(static_cast<float>(stop.m_dblOffset), stop.m_color));
    } else if (type == 5 || type == 6) {
        // The first colour sits in the middle and the second at both ends, so the gradient is
        // symmetrical.
        stops = {MakeStop(0, color2), MakeStop(0.5f, color1), MakeStop(1, color2)};
    } else if (type == 17 || type == 18) {
        CVizoColor band = color2;
        // A white second colour is replaced by a lighter shade of the first, so the band keeps the
        // brush's hue.
        if (static_cast<COLORREF>(color2) == RGB(255, 255, 255)) {
            band = color1;
            band.MakeLighter(0.5);
        }
        // The two positions mirror each other because SetGradientRect lays type 17 from right to
        // left and type 18 from top to bottom. In a rectangle from 0 to 100, offset 0.7 measured
        // from the right edge is x = 30, and offset 0.3 from the top is y = 30.
        stops = {MakeStop(0, color1), MakeStop(type == 17 ? 0.7f : 0.3f, band), MakeStop(1, color1)};
    } else {
        stops = {MakeStop(0, color2), MakeStop(1, color1)};
    }

    ID2D1GradientStopCollection* pStops = nullptr;
    // The extend mode is cast without translation, so the values stored in the brush must equal
    // the D2D1_EXTEND_MODE values.
    if (FAILED(pTarget->CreateGradientStopCollection(stops.data(), static_cast<UINT32>(stops.size()), D2D1_GAMMA_2_2,
                                                     static_cast<D2D1_EXTEND_MODE>(brush.GetExtendMode()), &pStops)) ||
        pStops == nullptr)
        return nullptr;

    ID2D1Brush* pResult = nullptr;
    if (IsLinearType(type)) {
        // The axis starts with both ends at the origin. The real points depend on the shape being
        // drawn and are set per draw by the layout methods below.
        D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES linearProps{};
        ID2D1LinearGradientBrush* pLinear = nullptr;
        if (SUCCEEDED(pTarget->CreateLinearGradientBrush(&linearProps, &props, pStops, &pLinear)))
            pResult = pLinear;
    } else {
        D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES radialProps{};
        // Placeholder radii until a layout method sets the real ones.
        radialProps.radiusX = 10;
        radialProps.radiusY = 10;
        ID2D1RadialGradientBrush* pRadial = nullptr;
        if (SUCCEEDED(pTarget->CreateRadialGradientBrush(&radialProps, &props, pStops, &pRadial)))
            pResult = pRadial;
    }
    // The gradient brush holds its own reference to the stop collection, so the local one is
    // dropped whether or not the brush was created.
    pStops->Release();
    if (pResult == nullptr)
        return nullptr;
    brush.SetNative(this, pResult);
    return pResult;
}

BOOL CVizoGraphicsManagerD2D::DestroyBrush(const CVizoBrush& brush)
{
    // The second and third pointers are null except for a bevel brush. If the factory is already
    // gone, the pointers are cleared without a Release.
    if (m_pD2DFactory != nullptr) {
        for (void* p : {brush.GetNative(), brush.GetNative2(), brush.GetNative3()})
            if (p != nullptr)
                static_cast<ID2D1Brush*>(p)->Release();
    }
    // Clearing the cache matters as much as the release: CreateBrush would otherwise hand out the
    // stale pointer.
    brush.SetNative(nullptr, nullptr, nullptr, nullptr);
    return TRUE;
}

// Changes the cached natives in place, all three for a bevel. A brush with no native yet needs
// nothing here, since CreateBrush reads the opacity itself.
BOOL CVizoGraphicsManagerD2D::UpdateBrushOpacity(const CVizoBrush& brush)
{
    if (m_pD2DFactory != nullptr) {
        for (void* p : {brush.GetNative(), brush.GetNative2(), brush.GetNative3()})
            if (p != nullptr)
                static_cast<ID2D1Brush*>(p)->SetOpacity(static_cast<float>(brush.GetOpacity()));
    }
    return TRUE;
}

// Returns the cached native after laying it out for this rectangle. The layout is written into the
// shared object, so a second call for the same brush with another rectangle moves the gradient for
// whoever still holds the pointer; lay out, draw, then lay out again.
ID2D1Brush* CVizoGraphicsManagerD2D::CreateBrushForRect(const CVizoBrush& brush, const CVizoRect& rect, int type)
{
    auto* pBrush = static_cast<ID2D1Brush*>(CreateBrush(brush));
    // The shadow brush stands in for every brush and is not laid out.
    if (pBrush == nullptr || m_bIsShadowMode)
        return pBrush;

    // Non-empty gradient bounds replace the shape's own rectangle, so several shapes drawn in turn
    // show parts of one continuous gradient.
    const CVizoRect& r = m_rectGradientBounds.IsRectEmpty() ? rect : m_rectGradientBounds;
    if (!brush.GetGradientStops().empty())
        SetGradientStopsLayout(brush, pBrush, r);
    else if (brush.GetImage().IsSourceEmpty())
        SetGradientRect(pBrush, r, type);
    else if (brush.GetImageMode() == 0)
        pBrush->SetTransform(VizoD2D::Translation(static_cast<float>(r.left), static_cast<float>(r.top)));
    return pBrush;
}

// Works like CreateBrushForRect, but the gradient axis follows the two points. Once gradient
// bounds are set they win, and the points no longer matter.
ID2D1Brush* CVizoGraphicsManagerD2D::CreateBrushForLine(const CVizoBrush& brush, const CVizoPoint& pt1, const CVizoPoint& pt2, int type)
{
    if (!m_rectGradientBounds.IsRectEmpty())
        return CreateBrushForRect(brush, m_rectGradientBounds, type);

    auto* pBrush = static_cast<ID2D1Brush*>(CreateBrush(brush));
    if (pBrush == nullptr || m_bIsShadowMode)
        return pBrush;

    if (!brush.GetGradientStops().empty())
        SetGradientStopsLayout(brush, pBrush, CVizoRect(pt1.x, pt1.y, pt2.x, pt2.y));
    else if (brush.GetImage().IsSourceEmpty())
        SetGradientLine(pBrush, pt1, pt2, type);
    else if (brush.GetImageMode() == 0)
        pBrush->SetTransform(VizoD2D::Translation(static_cast<float>(pt1.x), static_cast<float>(pt1.y)));
    return pBrush;
}

void CVizoGraphicsManagerD2D::SetGradientRect(ID2D1Brush* pBrush, const CVizoRect& rect, int type)
{
    // Only types 1-18 lay a gradient out; solid brushes ask on every fill.
    if (m_bIsShadowMode || pBrush == nullptr || type < 1 || type > 18)
        return;

    // Computed in double and narrowed to float when handed to Direct2D.
    const double cx = (rect.left + rect.right) / 2;
    const double cy = (rect.top + rect.bottom) / 2;
    const double w = rect.Width();
    const double h = rect.Height();

    if (auto* pLinear = dynamic_cast<ID2D1LinearGradientBrush*>(pBrush)) {
        CVizoPoint start, end;
        // The start point receives the stop at offset 0, which is the second colour for types 1 to
        // 4. Type 1 thus has the second colour at the top and the first at the bottom, and type 2
        // has the second colour at the right.
        switch (type) {
        case 1: case 5: case 18:
            start = CVizoPoint(cx, rect.top);
            end = CVizoPoint(cx, rect.bottom);
            break;
        case 2: case 6: case 17:
            start = CVizoPoint(rect.right, cy);
            end = CVizoPoint(rect.left, cy);
            break;
        case 3:
            start = CVizoPoint(rect.left, rect.top);
            end = CVizoPoint(rect.right, rect.bottom);
            break;
        case 4:
            start = CVizoPoint(rect.right, rect.top);
            end = CVizoPoint(rect.left, rect.bottom);
            break;
        default:
            return;
        }
        pLinear->SetStartPoint(ToD2DPoint(start));
        pLinear->SetEndPoint(ToD2DPoint(end));
        return;
    }

    if (auto* pRadial = dynamic_cast<ID2D1RadialGradientBrush*>(pBrush)) {
        // The range keeps type - 7 inside the nine rows of kOffsets.
        if (type < 7 || type > 15)
            return;
        // Shifts of the gradient origin from the centre, as fractions of width and height, indexed
        // by type - 7. For type 7 in a 300 by 200 rectangle the shift is (0, -50), which puts the
        // origin halfway between the centre and the top edge.
        static const double kOffsets[9][2] = {{0, -0.25}, {0, 0},     {0, 0.25},   {-0.25, 0},  {0.25, 0},
                                              {-0.25, -0.25}, {0.25, -0.25}, {-0.25, 0.25}, {0.25, 0.25}};
        D2D1_POINT_2F center;
        center.x = static_cast<float>(cx);
        center.y = static_cast<float>(cy);
        D2D1_POINT_2F offset;
        offset.x = static_cast<float>(kOffsets[type - 7][0] * w);
        offset.y = static_cast<float>(kOffsets[type - 7][1] * h);
        pRadial->SetCenter(center);
        // The radii are two thirds of the full size, not of half of it, so the ellipse reaches
        // past the edges. At 300 by 200 they are 200 and about 133: the middle of each side lies
        // at 75% of the radius, while the corners fall slightly outside it and are coloured by the
        // extend mode.
        pRadial->SetRadiusX(static_cast<float>(w * 2 / 3));
        pRadial->SetRadiusY(static_cast<float>(h * 2 / 3));
        pRadial->SetGradientOriginOffset(offset);
    }
}

// Puts offset 0 at pt1 and offset 1 at pt2, so swapping the points reverses the colours. A brush
// whose native is radial keeps the layout it already has.
void CVizoGraphicsManagerD2D::SetGradientLine(ID2D1Brush* pBrush, const CVizoPoint& pt1, const CVizoPoint& pt2, int type)
{
    if (m_bIsShadowMode || pBrush == nullptr)
        return;
    if ((type >= 1 && type <= 6) || (type >= 16 && type <= 18)) {
        if (auto* pLinear = dynamic_cast<ID2D1LinearGradientBrush*>(pBrush)) {
            pLinear->SetStartPoint(ToD2DPoint(pt1));
            pLinear->SetEndPoint(ToD2DPoint(pt2));
        }
    }
}

// Lays out a brush with explicit stops from the points stored in the brush itself: point 0 is the
// start or centre, point 1 the end or gradient origin, and point 2 the radii.
void CVizoGraphicsManagerD2D::SetGradientStopsLayout(const CVizoBrush& brush, ID2D1Brush* pBrush, const CVizoRect& rect)
{
    if (pBrush == nullptr)
        return;
    const double w = rect.Width();
    const double h = rect.Height();
    const int type = brush.GetGradientType();

    // z marks an absolute point; otherwise x and y are percentages of the rectangle.
    auto resolve = [&](const CVizoPoint& pt) {
        if (pt.z != 0)
            return CVizoPoint(pt.x, pt.y);
        // With left = 50 and a width of 200, x = 25 gives 50 + 200 * 25 / 100 = 100.
        return CVizoPoint(rect.left + w * pt.x / 100, rect.top + h * pt.y / 100);
    };
    const CVizoPoint start = resolve(brush.GetPoint(0));
    const CVizoPoint end = resolve(brush.GetPoint(1));

    if (type == CVizoBrush::RadialStops) {
        if (auto* pRadial = dynamic_cast<ID2D1RadialGradientBrush*>(pBrush)) {
            // The radii follow the same rule as the points: a non-zero z means absolute lengths,
            // otherwise percentages of the size, without the rectangle's origin. With a width of
            // 200, a value of 50 gives a radius of 100.
            const CVizoPoint& radii = brush.GetPoint(2);
            double rx = radii.z != 0 ? radii.x : w / 100 * radii.x;
            double ry = radii.z != 0 ? radii.y : h / 100 * radii.y;
            // A zero radius, absolute or relative, falls back to half the rectangle, so the
            // ellipse touches its sides when centred.
            if (rx == 0)
                rx = w / 2;
            if (ry == 0)
                ry = h / 2;
            pRadial->SetCenter(ToD2DPoint(start));
            pRadial->SetRadiusX(static_cast<float>(rx));
            pRadial->SetRadiusY(static_cast<float>(ry));
            D2D1_POINT_2F offset;
            // Direct2D wants the gradient origin relative to the centre, while the brush stores it
            // as a point, hence the subtraction.
            offset.x = static_cast<float>(end.x - start.x);
            offset.y = static_cast<float>(end.y - start.y);
            pRadial->SetGradientOriginOffset(offset);
        }
    } else if (type != 0) {
        if (auto* pLinear = dynamic_cast<ID2D1LinearGradientBrush*>(pBrush)) {
            pLinear->SetStartPoint(ToD2DPoint(start));
            pLinear->SetEndPoint(ToD2DPoint(end));
        } else if (auto* pRadial = dynamic_cast<ID2D1RadialGradientBrush*>(pBrush)) {
            pRadial->SetCenter(ToD2DPoint(start));
            D2D1_POINT_2F offset;
            offset.x = static_cast<float>(end.x);
            offset.y = static_cast<float>(end.y);
            pRadial->SetGradientOriginOffset(offset);
        }
    }

    const auto& transforms = brush.GetTransforms();
    // The transforms are multiplied into whatever matrix the native already has. The flag stops
    // the next layout of the cached brush from multiplying them in a second time.
    if (transforms.empty() || brush.AreTransformsApplied())
        return;

    D2D1_MATRIX_3X2_F current;
    pBrush->GetTransform(&current);
    for (const CVizoTransformMatrix& element : transforms) {
        const CVizoSize size = element.IsFineOffset() ? CVizoSize(w, h) : CVizoSize();
        D2D1_MATRIX_3X2_F m = MakeMatrix(element.GetValues(), size);

        double px = element.GetCenterX();
        double py = element.GetCenterY();
        // -DBL_MAX in both coordinates with no rotation mark means that no centre was given, and
        // the matrix is used about the origin as it stands. DBL_MAX in both stands for the centre
        // of the rectangle.
        const BOOL bUnset = px == -DBL_MAX && py == -DBL_MAX && element.GetRotationMark() == 0;
        if (!bUnset) {
            if (px == DBL_MAX && py == DBL_MAX) {
                px = (rect.left + rect.right) / 2;
                py = (rect.top + rect.bottom) / 2;
            } else if (std::fabs(px) > 0 && std::fabs(px) < 1 && std::fabs(py) > 0 && std::fabs(py) < 1) {
                px *= w;
                py *= h;
            }
            // Moves the centre to the origin, applies the matrix and moves back. Scaling by 2
            // about (10, 0) takes x = 15 to 5, then 10, then 20.
            m = VizoD2D::Multiply(VizoD2D::Multiply(VizoD2D::Translation(static_cast<float>(-px), static_cast<float>(-py)), m),
                                  VizoD2D::Translation(static_cast<float>(px), static_cast<float>(py)));
        }
        // The left operand acts first, so the last element in the list is the first to act on a
        // point, and the matrix the brush already had acts last.
        current = VizoD2D::Multiply(m, current);
    }
    pBrush->SetTransform(current);
    brush.SetTransformsApplied(TRUE);
}

// ---------------------------------------------------------------------------
// Geometries

LPVOID CVizoGraphicsManagerD2D::CreateGeometry(const CVizoGeometry& geometry)
{
    if (m_pParentManager != nullptr)
        return m_pParentManager->CreateGeometry(geometry);
    // Ownership is the same as for brushes: the geometry keeps the reference, callers borrow it,
    // and a native from another root yields null.
    if (geometry.GetNative() != nullptr)
        return IsSameRoot(geometry.GetOwner()) ? geometry.GetNative() : nullptr;
    if (m_pD2DFactory == nullptr)
        return nullptr;

    // The segments must exist before the branches below read them.
    if (auto* pShape = VIZO_KIND_OF(CVizoShapeGeometry, &geometry))
        pShape->BuildSegments();

    ID2D1Geometry* pResult = nullptr;
    if (auto* pRect = VIZO_KIND_OF(CVizoRectangleGeometry, &geometry)) {
        const D2D1_RECT_F r = ToD2DRect(pRect->GetRectangle());
        ID2D1RectangleGeometry* p = nullptr;
        // A rejected or failed shape leaves pResult null, and the method returns without caching
        // anything, so a later call tries again.
        if (VizoD2D::IsSane(r) && SUCCEEDED(m_pD2DFactory->CreateRectangleGeometry(&r, &p)))
            pResult = p;
    } else if (auto* pEllipse = VIZO_KIND_OF(CVizoEllipseGeometry, &geometry)) {
        const D2D1_ELLIPSE e = ToD2DEllipse(pEllipse->GetEllipse());
        ID2D1EllipseGeometry* p = nullptr;
        if (VizoD2D::IsSane(e) && SUCCEEDED(m_pD2DFactory->CreateEllipseGeometry(&e, &p)))
            pResult = p;
    } else if (auto* pRounded = VIZO_KIND_OF(CVizoRoundedRectangleGeometry, &geometry)) {
        const D2D1_ROUNDED_RECT r = ToD2DRoundedRect(pRounded->GetRoundedRect());
        ID2D1RoundedRectangleGeometry* p = nullptr;
        if (VizoD2D::IsSane(r) && SUCCEEDED(m_pD2DFactory->CreateRoundedRectangleGeometry(&r, &p)))
            pResult = p;
    } else if (geometry.IsKindOf(RUNTIME_CLASS(CVizoPolygonGeometry)) || geometry.IsKindOf(RUNTIME_CLASS(CVizoSplineGeometry)) ||
               geometry.IsKindOf(RUNTIME_CLASS(CVizoComplexGeometry))) {
        // Both holders release on the early returns. The path gives up its reference through
        // Detach once the figure has been closed successfully.
        CVizoComRef<ID2D1PathGeometry> path;
        if (FAILED(m_pD2DFactory->CreatePathGeometry(&path)) || path.Get() == nullptr)
            return nullptr;
        CVizoComRef<ID2D1GeometrySink> sink;
        if (FAILED(path->Open(&sink)) || sink.Get() == nullptr)
            return nullptr;
        // The fill mode has to be set before the first BeginFigure; afterwards the sink treats it
        // as an error.
        sink->SetFillMode(geometry.IsWinding() ? D2D1_FILL_MODE_WINDING : D2D1_FILL_MODE_ALTERNATE);

        // Coordinates the rasteriser cannot take leave the geometry empty.
        bool bSane = true;
        // Converts a point and remembers whether any was out of range. The figure is still
        // completed, and the result is thrown away after Close, which saves a check at each call.
        auto P = [&](const CVizoPoint& pt) {
            const D2D1_POINT_2F p = ToD2DPoint(pt);
            bSane = bSane && VizoD2D::IsSane(p);
            return p;
        };
        BOOL bClosed = TRUE;
        if (auto* pPolygon = VIZO_KIND_OF(CVizoPolygonGeometry, &geometry)) {
            const CVizoPointsArray& pts = pPolygon->GetPoints();
            const int n = static_cast<int>(pts.size());
            // An empty array still begins a figure, at a default point, so that EndFigure below
            // always has a figure to end.
            sink->BeginFigure(P(n > 0 ? pts[0] : CVizoPoint()), D2D1_FIGURE_BEGIN_FILLED);
            if (pPolygon->IsCurve()) {
                // After the start point, each group of three is two control points and an end
                // point. An incomplete last group repeats the final point: with 6 points the
                // second curve uses indices 4, 5 and 5.
                for (int i = 1; i < n; i += 3) {
                    D2D1_BEZIER_SEGMENT bezier;
                    bezier.point1 = P(pts[std::min(i, n - 1)]);
                    bezier.point2 = P(pts[std::min(i + 1, n - 1)]);
                    bezier.point3 = P(pts[std::min(i + 2, n - 1)]);
                    sink->AddBezier(&bezier);
                }
            } else {
                for (int i = 1; i < n; i++)
                    sink->AddLine(P(pts[i]));
            }
            bClosed = pPolygon->IsClosed();
        } else if (auto* pSpline = VIZO_KIND_OF(CVizoSplineGeometry, &geometry)) {
            const CVizoPointsArray& pts = pSpline->GetPoints();
            const int n = static_cast<int>(pts.size());
            sink->BeginFigure(P(n > 0 ? pts[0] : CVizoPoint()), D2D1_FIGURE_BEGIN_FILLED);
            // Unlike the polygon curve, whole groups alone are drawn: 6 points give (6 - 1) / 3 =
            // 1 curve, and points 4 and 5 are ignored. For an empty array, -1 / 3 truncates to 0,
            // so the loop does not run.
            for (int k = 0; k < (n - 1) / 3; k++) {
                D2D1_BEZIER_SEGMENT bezier;
                bezier.point1 = P(pts[3 * k + 1]);
                bezier.point2 = P(pts[3 * k + 2]);
                bezier.point3 = P(pts[3 * k + 3]);
                sink->AddBezier(&bezier);
            }
            bClosed = pSpline->IsClosed();
        } else {
            const auto& complex = static_cast<const CVizoComplexGeometry&>(geometry);
            sink->BeginFigure(P(complex.GetStart()), D2D1_FIGURE_BEGIN_FILLED);
            // Each segment continues from the end of the one before, so their order is the shape.
            // Null entries and unknown segment kinds are skipped.
            for (CObject* pSegment : complex.GetSegments()) {
                if (auto* pLine = VIZO_KIND_OF(CVizoLineSegment, pSegment)) {
                    sink->AddLine(P(pLine->m_point));
                } else if (auto* pBezier = VIZO_KIND_OF(CVizoBezierSegment, pSegment)) {
                    D2D1_BEZIER_SEGMENT bezier;
                    bezier.point1 = P(pBezier->m_point1);
                    bezier.point2 = P(pBezier->m_point2);
                    bezier.point3 = P(pBezier->m_point3);
                    sink->AddBezier(&bezier);
                } else if (auto* pArc = VIZO_KIND_OF(CVizoArcSegment, pSegment)) {
                    D2D1_ARC_SEGMENT arc;
                    arc.point = P(pArc->m_point);
                    arc.size = ToD2DSize(pArc->m_radius);
                    // The radii bypass P, so they need their own range check.
                    bSane = bSane && VizoD2D::IsSane(arc.size.width) && VizoD2D::IsSane(arc.size.height);
                    arc.rotationAngle = static_cast<float>(pArc->m_dblRotationAngle);
                    arc.sweepDirection = pArc->m_bIsClockwise ? D2D1_SWEEP_DIRECTION_CLOCKWISE : D2D1_SWEEP_DIRECTION_COUNTER_CLOCKWISE;
                    arc.arcSize = pArc->m_bIsLargeArc ? D2D1_ARC_SIZE_LARGE : D2D1_ARC_SIZE_SMALL;
                    sink->AddArc(&arc);
                }
            }
            bClosed = complex.IsClosed();
        }
        sink->EndFigure(bClosed ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
        // The sink's drawing calls return nothing; an error in one of them is kept and reported by
        // Close, which makes this the place where the whole figure is checked.
        if (FAILED(sink->Close()) || !bSane)
            return nullptr;
        pResult = path.Detach();
    } else if (auto* pGroup = VIZO_KIND_OF(CVizoGeometryGroup, &geometry)) {
        // Members are created, or taken from their cache, by recursion, so each brings its own
        // transform with it. Those that yield null are left out and the group is built from the
        // rest. The group holds its own references, and the members keep theirs.
        std::vector<ID2D1Geometry*> members;
        for (CVizoGeometry* pMember : pGroup->GetGeometries())
            if (auto* p = static_cast<ID2D1Geometry*>(CreateGeometry(*pMember)))
                members.push_back(p);
        ID2D1GeometryGroup* p = nullptr;
        if (SUCCEEDED(m_pD2DFactory->CreateGeometryGroup(geometry.IsWinding() ? D2D1_FILL_MODE_WINDING : D2D1_FILL_MODE_ALTERNATE,
                                                         members.data(), static_cast<UINT32>(members.size()), &p)))
            pResult = p;
    }

    if (pResult == nullptr)
        return nullptr;

    if (!geometry.GetTransform().IsEmpty()) {
        const D2D1_MATRIX_3X2_F m = MakeMatrix(geometry.GetTransform(), CVizoSize());
        ID2D1TransformedGeometry* pTransformed = nullptr;
        // The transformed geometry refers to its source and keeps it alive, so the local reference
        // to the source is released and the wrapper takes its place in the cache.
        if (SUCCEEDED(m_pD2DFactory->CreateTransformedGeometry(pResult, &m, &pTransformed)) && pTransformed != nullptr) {
            pResult->Release();
            pResult = pTransformed;
        }
    }

    geometry.SetNative(this, pResult);
    return pResult;
}

BOOL CVizoGraphicsManagerD2D::DestroyGeometry(const CVizoGeometry& geometry)
{
    if (m_pD2DFactory != nullptr && geometry.GetNative() != nullptr)
        static_cast<IUnknown*>(geometry.GetNative())->Release();
    // With the cache cleared, the next CreateGeometry builds from the current data. Changed points
    // or transforms have no effect on a cached native.
    geometry.SetNative(nullptr, nullptr, nullptr, nullptr);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Text formats and stroke styles

LPVOID CVizoGraphicsManagerD2D::CreateTextFormat(const CVizoTextFormat& textFormat)
{
    if (m_pParentManager != nullptr)
        return m_pParentManager->CreateTextFormat(textFormat);
    if (textFormat.GetNative() != nullptr)
        return IsSameRoot(textFormat.GetOwner()) ? textFormat.GetNative() : nullptr;
    if (m_pDWriteFactory == nullptr)
        return nullptr;

    // A format with neither size nor family takes the global regular font. This writes into the
    // caller's object despite the const, so its getters report that font from here on.
    if (textFormat.GetFontSize() == 0 && textFormat.GetFontFamily().IsEmpty()) {
        LOGFONTW lf{};
        VIZOGetGlobalData().m_fontRegular.GetLogFont(&lf);
        const_cast<CVizoTextFormat&>(textFormat).CreateFromLogFont(lf);
    }

    DWRITE_FONT_STYLE style = DWRITE_FONT_STYLE_NORMAL;
    if (textFormat.GetFontStyle() == 1)
        style = DWRITE_FONT_STYLE_OBLIQUE;
    else if (textFormat.GetFontStyle() == 2)
        style = DWRITE_FONT_STYLE_ITALIC;

    // The sign is dropped, so a negative size such as -12 is used as 12. The range check also
    // turns away NaN.
    const float size = std::fabs(textFormat.GetFontSize());
    if (!VizoD2D::IsSane(size))
        return nullptr;
    const CString locale = textFormat.GetFontLocale();
    IDWriteTextFormat* pFormat = nullptr;
    // The null collection selects the system's installed fonts.
    if (FAILED(m_pDWriteFactory->CreateTextFormat(textFormat.GetFontFamily(), nullptr,
                                                  static_cast<DWRITE_FONT_WEIGHT>(textFormat.GetFontWeight()), style,
                                                  DWRITE_FONT_STRETCH_NORMAL, size, locale,
                                                  &pFormat)) ||
        pFormat == nullptr)
        return nullptr;
    textFormat.SetNative(this, pFormat);
    return pFormat;
}

BOOL CVizoGraphicsManagerD2D::DestroyTextFormat(const CVizoTextFormat& textFormat)
{
    // Text formats come from DirectWrite, so the guard is on that factory and not on the Direct2D
    // one.
    if (m_pDWriteFactory != nullptr && textFormat.GetNative() != nullptr)
        static_cast<IDWriteTextFormat*>(textFormat.GetNative())->Release();
    textFormat.SetNative(nullptr, nullptr, nullptr, nullptr);
    return TRUE;
}

LPVOID CVizoGraphicsManagerD2D::CreateStrokeStyle(const CVizoStrokeStyle& style)
{
    if (m_pParentManager != nullptr)
        return m_pParentManager->CreateStrokeStyle(style);
    if (style.GetNative() != nullptr)
        return IsSameRoot(style.GetOwner()) ? style.GetNative() : nullptr;
    if (m_pD2DFactory == nullptr)
        return nullptr;

    D2D1_STROKE_STYLE_PROPERTIES props;
    // The caps, join and dash style are cast unchanged, so the stored numbers must match the
    // Direct2D enumerations.
    props.startCap = static_cast<D2D1_CAP_STYLE>(style.GetStartCap());
    props.endCap = static_cast<D2D1_CAP_STYLE>(style.GetEndCap());
    props.dashCap = static_cast<D2D1_CAP_STYLE>(style.GetDashCap());
    props.lineJoin = static_cast<D2D1_LINE_JOIN>(style.GetLineJoin());
    props.miterLimit = style.GetMiterLimit();
    props.dashStyle = static_cast<D2D1_DASH_STYLE>(style.GetDashStyle());
    props.dashOffset = style.GetDashOffset();
    const std::vector<float>& dashes = style.GetDashes();
    // Direct2D accepts a dash array just with the custom style, so dashes left over in an object
    // that uses a predefined style are not passed on.
    const BOOL bCustom = props.dashStyle == D2D1_DASH_STYLE_CUSTOM && !dashes.empty();

    ID2D1StrokeStyle* pStyle = nullptr;
    if (FAILED(m_pD2DFactory->CreateStrokeStyle(&props, bCustom ? dashes.data() : nullptr,
                                                bCustom ? static_cast<UINT32>(dashes.size()) : 0, &pStyle)) ||
        pStyle == nullptr)
        return nullptr;
    style.SetNative(this, pStyle);
    return pStyle;
}

BOOL CVizoGraphicsManagerD2D::DestroyStrokeStyle(const CVizoStrokeStyle& style)
{
    if (m_pD2DFactory != nullptr && style.GetNative() != nullptr)
        static_cast<IUnknown*>(style.GetNative())->Release();
    style.SetNative(nullptr, nullptr, nullptr, nullptr);
    return TRUE;
}

// Null is a valid result: Direct2D then draws a plain solid stroke. Default styles therefore
// create no native, and a style that cannot be created is drawn as a solid line.
ID2D1StrokeStyle* CVizoGraphicsManagerD2D::GetNativeStrokeStyle(const CVizoStrokeStyle* pStyle)
{
    if (pStyle == nullptr || pStyle->IsDefault())
        return nullptr;
    return static_cast<ID2D1StrokeStyle*>(CreateStrokeStyle(*pStyle));
}
