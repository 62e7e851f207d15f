// Direct2D back end: lines, rectangles, ellipses, arcs, geometries, images
// and text on the current render target.
#include "VizoGraphicsManagerD2DInternal.h"

#include "VizoDrawingHelpers.h"
#include "VizoGeometryMath.h"

#include <cfloat>
#include <cmath>
#include <numbers>

namespace {

// Paints lines, rectangles, ellipses, arcs, geometries, images and text on the current Direct2D
// render target, and measures text and geometry bounds. In outline, a brush-based painter returns
// early on a missing target or empty brush, opens an opacity scope, gets a native brush laid out
// for the shape, and then issues the draw call. Native brushes, geometries, text formats and
// bitmaps come from the Create calls and are not released here after use. A painter that cannot
// finish returns silently, so callers get no sign of a skipped shape. As usual in Direct2D,
// drawing belongs between the target's BeginDraw and EndDraw.
CVizoRect ToVizoRect(const D2D1_RECT_F& r)
{
    return CVizoRect(r.left, r.top, r.right, r.bottom);
}

}  // namespace

// ---------------------------------------------------------------------------
// Lines

void CVizoGraphicsManagerD2D::DrawLine(const CVizoPoint& pt1, const CVizoPoint& pt2, const CVizoBrush& brush, double lineWidth,
                                       const CVizoStrokeStyle* pStrokeStyle)
{
    if (m_pRenderTarget == nullptr || brush.IsEmpty())
        return;
    // The scope object lives until the function returns, so it spans both the brush lookup and the
    // draw call. The other brush-based painters keep the same order, with the scope opened before
    // the brush is requested.
    COpacityScope opacity(*this, brush);
    // Both end points go along so that a gradient can be laid out for this one line. DrawLines
    // asks for a plain brush instead and shares it over the whole run.
    ID2D1Brush* pBrush = CreateBrushForLine(const_cast<CVizoBrush&>(brush), pt1, pt2, brush.GetGradientType());
    if (pBrush == nullptr)
        return;
    // Only straight lines gain crispness from pixel centres.
    const BOOL bSnap = m_bSnapLines && (std::fabs(pt1.x - pt2.x) < 0.1 || std::fabs(pt1.y - pt2.y) < 0.1);
    // A line from (10, 5) to (10.05, 80) counts as vertical because its x values differ by less
    // than 0.1, so both ends are snapped when m_bSnapLines is set. From (10, 5) to (12, 80) the
    // differences are 2 and 75, so the ends are passed on unsnapped and the slope is kept.
    const D2D1_POINT_2F p1 = ToD2DPoint(pt1, bSnap), p2 = ToD2DPoint(pt2, bSnap);
    const float width = static_cast<float>(lineWidth);
    // The checks run on the converted values, because those are what Direct2D receives.
    if (VizoD2D::IsSane(p1) && VizoD2D::IsSane(p2) && VizoD2D::IsSane(width))
        m_pRenderTarget->DrawLine(p1, p2, pBrush, width, GetNativeStrokeStyle(pStrokeStyle));
}

// Strokes the run as separate segments, n points giving up to n - 1 calls. Neighbouring segments
// are therefore not joined: a line join in the stroke style has no effect at the corners, dashes
// start afresh at each point, and a translucent brush can cover a corner twice. Fewer than two
// points draw nothing.
void CVizoGraphicsManagerD2D::DrawLines(const CVizoPointsArray& points, const CVizoBrush& brush, double lineWidth,
                                        const CVizoStrokeStyle* pStrokeStyle)
{
    if (m_pRenderTarget == nullptr || brush.IsEmpty() || points.size() < 2)
        return;
    COpacityScope opacity(*this, brush);
    auto* pBrush = static_cast<ID2D1Brush*>(CreateBrush(const_cast<CVizoBrush&>(brush)));
    if (pBrush == nullptr)
        return;
    // Style and width are the same for the whole run, so they are resolved and checked once,
    // before the loop.
    ID2D1StrokeStyle* pStyle = GetNativeStrokeStyle(pStrokeStyle);
    const float width = static_cast<float>(lineWidth);
    if (!VizoD2D::IsSane(width))
        return;
    // Written as i + 1 < size() so that the unsigned arithmetic cannot wrap below zero, whatever
    // the array holds.
    for (size_t i = 0; i + 1 < points.size(); i++) {
        const D2D1_POINT_2F p1 = ToD2DPoint(points[i]), p2 = ToD2DPoint(points[i + 1]);
        // An unusable point costs just the segments that touch it; the rest of the run is still
        // drawn.
        if (VizoD2D::IsSane(p1) && VizoD2D::IsSane(p2))
            m_pRenderTarget->DrawLine(p1, p2, pBrush, width, pStyle);
    }
}

// Draws a plus centred on each point from one horizontal and one vertical stroke. An arm reaches
// halfSize from the centre, so the marker spans twice that value.
void CVizoGraphicsManagerD2D::DrawPlusMarkers(const CVizoPointsArray& points, const CVizoBrush& brush, double halfSize, const void*)
{
    if (m_pRenderTarget == nullptr || brush.IsEmpty() || points.empty())
        return;
    COpacityScope opacity(*this, brush);
    auto* pBrush = static_cast<ID2D1Brush*>(CreateBrush(const_cast<CVizoBrush&>(brush)));
    if (pBrush == nullptr)
        return;
    // The stroke is a quarter of the half size but not thinner than 1: a half size of 12 gives 3,
    // while 2 would give 0.5 and is raised to 1.
    const float width = static_cast<float>(std::max(1.0, halfSize / 4));
    if (!VizoD2D::IsSane(width))
        return;
    for (const CVizoPoint& pt : points) {
        // Two opposite corners of the marker's box are enough to test, since the four stroke ends
        // use the same extremes or the centre between them. A marker that fails is skipped and the
        // loop goes on.
        if (!VizoD2D::IsSane(ToD2DPoint(CVizoPoint(pt.x - halfSize, pt.y - halfSize))) ||
            !VizoD2D::IsSane(ToD2DPoint(CVizoPoint(pt.x + halfSize, pt.y + halfSize))))
            continue;
        m_pRenderTarget->DrawLine(ToD2DPoint(CVizoPoint(pt.x - halfSize, pt.y)), ToD2DPoint(CVizoPoint(pt.x + halfSize, pt.y)), pBrush,
                                  width, nullptr);
        m_pRenderTarget->DrawLine(ToD2DPoint(CVizoPoint(pt.x, pt.y - halfSize)), ToD2DPoint(CVizoPoint(pt.x, pt.y + halfSize)), pBrush,
                                  width, nullptr);
    }
}

// ---------------------------------------------------------------------------
// Rectangles

void CVizoGraphicsManagerD2D::DrawRectangle(const CVizoRect& rect, const CVizoBrush& brush, double lineWidth,
                                            const CVizoStrokeStyle* pStrokeStyle)
{
    if (m_pRenderTarget == nullptr || brush.IsEmpty())
        return;
    COpacityScope opacity(*this, brush);
    ID2D1Brush* pBrush = CreateBrushForRect(const_cast<CVizoBrush&>(brush), rect, brush.GetGradientType());
    if (pBrush == nullptr)
        return;
    // Snapping concerns the outline alone. The brush was laid out over the unsnapped rectangle,
    // and FillRectangle converts its rectangle without passing the snap flag.
    const D2D1_RECT_F r = ToD2DRect(rect, m_bSnapRects);
    if (VizoD2D::IsSane(r) && VizoD2D::IsSane(static_cast<float>(lineWidth)))
        m_pRenderTarget->DrawRectangle(&r, pBrush, static_cast<float>(lineWidth), GetNativeStrokeStyle(pStrokeStyle));
}

void CVizoGraphicsManagerD2D::FillRectangle(const CVizoRect& rect, const CVizoBrush& brush)
{
    if (m_pRenderTarget == nullptr || brush.IsEmpty())
        return;
    // A bevel brush is handed over whole to DrawBeveledRectangle, with the bevel size taken from
    // the brush. This branch leaves before the opacity scope below is opened, so that scope does
    // not surround the delegated call.
    if (brush.GetGradientType() == CVizoBrush::Bevel) {
        DrawBeveledRectangle(rect, brush, brush.GetBevelSize(), FALSE);
        return;
    }
    COpacityScope opacity(*this, brush);
    ID2D1Brush* pBrush = CreateBrushForRect(const_cast<CVizoBrush&>(brush), rect, brush.GetGradientType());
    if (pBrush == nullptr)
        return;
    const D2D1_RECT_F r = ToD2DRect(rect);
    if (VizoD2D::IsSane(r))
        m_pRenderTarget->FillRectangle(&r, pBrush);
}

void CVizoGraphicsManagerD2D::DrawRoundedRectangle(const CVizoRoundedRect& rect, const CVizoBrush& brush, double lineWidth,
                                                   const CVizoStrokeStyle* pStrokeStyle)
{
    if (m_pRenderTarget == nullptr || brush.IsEmpty())
        return;
    COpacityScope opacity(*this, brush);
    // The brush is laid out over the plain bounding rectangle; the corner radii affect the shape
    // but not the gradient.
    ID2D1Brush* pBrush = CreateBrushForRect(const_cast<CVizoBrush&>(brush), rect.rect, brush.GetGradientType());
    if (pBrush == nullptr)
        return;
    const D2D1_ROUNDED_RECT r = ToD2DRoundedRect(rect);
    if (VizoD2D::IsSane(r) && VizoD2D::IsSane(static_cast<float>(lineWidth)))
        m_pRenderTarget->DrawRoundedRectangle(&r, pBrush, static_cast<float>(lineWidth), GetNativeStrokeStyle(pStrokeStyle));
}

void CVizoGraphicsManagerD2D::FillRoundedRectangle(const CVizoRoundedRect& rect, const CVizoBrush& brush)
{
    if (m_pRenderTarget == nullptr || brush.IsEmpty())
        return;
    COpacityScope opacity(*this, brush);
    ID2D1Brush* pBrush = CreateBrushForRect(const_cast<CVizoBrush&>(brush), rect.rect, brush.GetGradientType());
    if (pBrush == nullptr)
        return;
    const D2D1_ROUNDED_RECT r = ToD2DRoundedRect(rect);
    if (!VizoD2D::IsSane(r))
        return;
    m_pRenderTarget->FillRoundedRectangle(&r, pBrush);

    // The inner face is painted over the first fill, so this step has to come second. In shadow
    // mode it is left out and the shape is covered a single time. The third native brush is read
    // after CreateBrushForRect, which prepares the brush; if it is null, the first fill stands
    // alone.
    if (brush.GetGradientType() == CVizoBrush::Bevel && !m_bIsShadowMode) {
        auto* pInner = static_cast<ID2D1Brush*>(brush.GetNative3());
        if (pInner == nullptr)
            return;
        // The inner face is inset by 3 on each side and its radii shrink by 1.5. A 100 by 40
        // rectangle at the origin with radius 8 gets an inner face from (3, 3) to (97, 37) with
        // radius 6.5.
        CVizoRoundedRect inner(CVizoRect(rect.rect.left + 3, rect.rect.top + 3, rect.rect.right - 3, rect.rect.bottom - 3),
                               rect.radiusX - 1.5, rect.radiusY - 1.5);
        SetGradientRect(pInner, inner.rect, 1);
        const D2D1_ROUNDED_RECT ri = ToD2DRoundedRect(inner);
        m_pRenderTarget->FillRoundedRectangle(&ri, pInner);
    }
}

// ---------------------------------------------------------------------------
// Ellipses and arcs

void CVizoGraphicsManagerD2D::DrawEllipse(const CVizoEllipse& ellipse, const CVizoBrush& brush, double lineWidth,
                                          const CVizoStrokeStyle* pStrokeStyle)
{
    if (m_pRenderTarget == nullptr || brush.IsEmpty() || ellipse.radiusX <= 0 || ellipse.radiusY <= 0)
        return;
    COpacityScope opacity(*this, brush);
    // The circumscribed box is what the brush is laid out over: centre (50, 40) with radii 30 and
    // 20 gives left 20, top 20, right 80, bottom 60.
    const CVizoRect bounds(ellipse.point.x - ellipse.radiusX, ellipse.point.y - ellipse.radiusY, ellipse.point.x + ellipse.radiusX,
                           ellipse.point.y + ellipse.radiusY);
    ID2D1Brush* pBrush = CreateBrushForRect(const_cast<CVizoBrush&>(brush), bounds, brush.GetGradientType());
    if (pBrush == nullptr)
        return;
    const D2D1_ELLIPSE e = ToD2DEllipse(ellipse);
    if (VizoD2D::IsSane(e) && VizoD2D::IsSane(static_cast<float>(lineWidth)))
        m_pRenderTarget->DrawEllipse(&e, pBrush, static_cast<float>(lineWidth), GetNativeStrokeStyle(pStrokeStyle));
}

// Fills in one pass for an ordinary brush and in two for a bevel brush. Shadow mode takes the
// single pass even for a bevel, so a translucent shadow is not laid twice over the middle. Zero or
// negative radii draw nothing.
void CVizoGraphicsManagerD2D::FillEllipse(const CVizoEllipse& ellipse, const CVizoBrush& brush)
{
    if (m_pRenderTarget == nullptr || brush.IsEmpty() || ellipse.radiusX <= 0 || ellipse.radiusY <= 0 ||
        !VizoD2D::IsSane(ToD2DEllipse(ellipse)))
        return;
    COpacityScope opacity(*this, brush);
    auto bounds = [](const CVizoEllipse& e) {
        return CVizoRect(e.point.x - e.radiusX, e.point.y - e.radiusY, e.point.x + e.radiusX, e.point.y + e.radiusY);
    };

    if (brush.GetGradientType() == CVizoBrush::Bevel && !m_bIsShadowMode) {
        // Called for its effect on the brush: the natives read just below have to exist first. The
        // returned pointer serves merely as a test for failure.
        if (CreateBrush(const_cast<CVizoBrush&>(brush)) == nullptr)
            return;
        auto* pOuter = static_cast<ID2D1Brush*>(brush.GetNative3());
        auto* pInner = static_cast<ID2D1Brush*>(brush.GetNative());
        if (pOuter == nullptr || pInner == nullptr)
            return;
        SetGradientRect(pOuter, bounds(ellipse), 1);
        const D2D1_ELLIPSE outer = ToD2DEllipse(ellipse);
        m_pRenderTarget->FillEllipse(&outer, pOuter);

        // The rim is 5% of the smaller radius and equally wide on both axes. Radii of 100 and 40
        // give a shrink of 2, hence an inner ellipse of 98 by 38 painted on top of the outer one.
        const double shrink = 0.05 * std::min(ellipse.radiusX, ellipse.radiusY);
        const CVizoEllipse innerEllipse(ellipse.point, ellipse.radiusX - shrink, ellipse.radiusY - shrink);
        SetGradientRect(pInner, bounds(innerEllipse), 1);
        const D2D1_ELLIPSE inner = ToD2DEllipse(innerEllipse);
        m_pRenderTarget->FillEllipse(&inner, pInner);
        return;
    }

    ID2D1Brush* pBrush = CreateBrushForRect(const_cast<CVizoBrush&>(brush), bounds(ellipse), brush.GetGradientType());
    if (pBrush == nullptr)
        return;
    const D2D1_ELLIPSE e = ToD2DEllipse(ellipse);
    m_pRenderTarget->FillEllipse(&e, pBrush);
}

// Turns two angles into end points on the ellipse, works out which of the two possible arcs is
// meant, and leaves the path building to DrawArcPath. Angles are in degrees.
void CVizoGraphicsManagerD2D::DrawArc(const CVizoEllipse& ellipse, double dblStartAngle, double dblFinishAngle, BOOL bIsClockwise,
                                      const CVizoBrush& brush, double lineWidth, const CVizoStrokeStyle* pStrokeStyle)
{
    if (m_pRenderTarget == nullptr || brush.IsEmpty() || ellipse.radiusX <= 0 || ellipse.radiusY <= 0)
        return;

    const double start = VIZONormalizeAngle(dblStartAngle);
    const double finish = VIZONormalizeAngle(dblFinishAngle);
    const double rx = ellipse.radiusX;
    const double ry = ellipse.radiusY;
    // Where the ray at the angle meets the ellipse; angles grow counter-clockwise on screen.
    auto pointAt = [&](double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        // This is the polar form of the ellipse, so the angle is that of the ray seen from the
        // centre and not the parametric angle. With radii 10 and 5, an angle of 90 gives 50 / 10 =
        // 5, which is the vertical radius. The y term is subtracted below because y grows
        // downwards on the target.
        const double r = rx * ry / std::sqrt((ry * std::cos(a)) * (ry * std::cos(a)) + (rx * std::sin(a)) * (rx * std::sin(a)));
        return CVizoPoint(ellipse.point.x + r * std::cos(a), ellipse.point.y - r * std::sin(a));
    };
    const CVizoPoint ptStart = pointAt(start);
    const CVizoPoint ptFinish = pointAt(finish);
    // Two points that coincide do not determine an ellipse through them, so a sweep whose ends
    // meet exactly draws nothing. Use DrawEllipse for a full outline.
    if (ptStart.x == ptFinish.x && ptStart.y == ptFinish.y)
        return;

    // The extent is measured in the direction of travel. Clockwise from 90 to 0 gives 90, a small
    // arc; clockwise from 0 to 90 gives -90, which becomes 270 and selects the large arc.
    double extent = bIsClockwise ? start - finish : finish - start;
    if (extent < 0)
        extent += 360;
    DrawArcPath(ptStart, ptFinish, CVizoSize(rx, ry), bIsClockwise, extent > 180, brush, lineWidth, pStrokeStyle);
}

// Unlike DrawArc, this takes the choice between the small and the large arc from the caller
// instead of deriving it from angles.
void CVizoGraphicsManagerD2D::DrawArcBetweenPoints(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, const CVizoSize radius, BOOL bIsClockwise,
                                                   BOOL bIsLargeArc, const CVizoBrush& brush, double lineWidth,
                                                   const CVizoStrokeStyle* pStrokeStyle)
{
    if (m_pRenderTarget == nullptr || brush.IsEmpty())
        return;
    DrawArcPath(ptFrom, ptTo, radius, bIsClockwise, bIsLargeArc, brush, lineWidth, pStrokeStyle);
}

// Shared end of both arc methods: builds a temporary path holding one arc segment and strokes it.
// It tests the factory but not the target, so callers must have checked m_pRenderTarget already.
// The path is released on return.
void CVizoGraphicsManagerD2D::DrawArcPath(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, const CVizoSize& radius, BOOL bClockwise,
                                          BOOL bLargeArc, const CVizoBrush& brush, double lineWidth,
                                          const CVizoStrokeStyle* pStrokeStyle)
{
    if (m_pD2DFactory == nullptr)
        return;
    const D2D1_SIZE_F size = ToD2DSize(radius);
    if (!VizoD2D::IsSane(ToD2DPoint(ptFrom)) || !VizoD2D::IsSane(ToD2DPoint(ptTo)) || !VizoD2D::IsSane(size.width) ||
        !VizoD2D::IsSane(size.height))
        return;
    CVizoComRef<ID2D1PathGeometry> path;
    if (FAILED(m_pD2DFactory->CreatePathGeometry(&path)) || path.Get() == nullptr)
        return;
    {
        // The inner block releases the sink before the path is used. A path geometry can be
        // measured or drawn only after its sink has been closed successfully, which is why a
        // failing Close ends the call.
        CVizoComRef<ID2D1GeometrySink> sink;
        if (FAILED(path->Open(&sink)) || sink.Get() == nullptr)
            return;
        sink->BeginFigure(ToD2DPoint(ptFrom), D2D1_FIGURE_BEGIN_FILLED);
        D2D1_ARC_SEGMENT arc;
        arc.point = ToD2DPoint(ptTo);
        arc.size = size;
        arc.rotationAngle = 0;
        arc.sweepDirection = bClockwise ? D2D1_SWEEP_DIRECTION_CLOCKWISE : D2D1_SWEEP_DIRECTION_COUNTER_CLOCKWISE;
        arc.arcSize = bLargeArc ? D2D1_ARC_SIZE_LARGE : D2D1_ARC_SIZE_SMALL;
        sink->AddArc(&arc);
        // Ending the figure open keeps the stroke on the arc; a closed end would add the straight
        // chord between the two points.
        sink->EndFigure(D2D1_FIGURE_END_OPEN);
        if (FAILED(sink->Close()))
            return;
    }
    COpacityScope opacity(*this, brush);
    // The brush is laid out over the bounds of the arc itself, not of the full ellipse, so a
    // gradient spreads over the part that is visible. These bounds do not include the stroke
    // width.
    D2D1_RECT_F bounds;
    if (FAILED(path->GetBounds(nullptr, &bounds)))
        return;
    ID2D1Brush* pBrush = CreateBrushForRect(const_cast<CVizoBrush&>(brush), ToVizoRect(bounds), brush.GetGradientType());
    if (pBrush == nullptr)
        return;
    if (VizoD2D::IsSane(static_cast<float>(lineWidth)))
        m_pRenderTarget->DrawGeometry(path, pBrush, static_cast<float>(lineWidth), GetNativeStrokeStyle(pStrokeStyle));
}

// ---------------------------------------------------------------------------
// Geometries

void CVizoGraphicsManagerD2D::DropShadowGeometry(const CVizoGeometry& geometry)
{
    // Built with the shadow offset: rebuilt without it on the next use.
    if (geometry.GetNative() != nullptr)
        DestroyGeometry(const_cast<CVizoGeometry&>(geometry));
}

// Common preparation for DrawGeometry and FillGeometry. FALSE means there is no native geometry.
// TRUE promises the geometry but not the brush, so callers must still test pBrush for null. Both
// pointers are borrowed and must not be released by the caller.
BOOL CVizoGraphicsManagerD2D::PrepareGeometryPaint(const CVizoGeometry& geometry, const CVizoBrush& brush, ID2D1Geometry*& pGeometry,
                                                   ID2D1Brush*& pBrush)
{
    pBrush = nullptr;
    pGeometry = static_cast<ID2D1Geometry*>(CreateGeometry(const_cast<CVizoGeometry&>(geometry)));
    if (pGeometry == nullptr)
        return FALSE;
    // Bounds set on the manager take precedence, which lets several geometries share one gradient
    // box. The geometry's own bounds are measured if that rectangle is empty and the brush has
    // gradient stops, an image or a type from 1 to 18. If measuring fails, the empty box is passed
    // on.
    CVizoRect layout = m_rectGradientBounds;
    // A plain colour needs no box to lay out in: measuring the geometry for
    // it was a good part of a small fill.
    const int type = brush.GetGradientType();
    const bool bLaidOut = !brush.GetGradientStops().empty() || !brush.GetImage().IsSourceEmpty() || (type >= 1 && type <= 18);
    if (layout.IsRectEmpty() && bLaidOut) {
        D2D1_RECT_F bounds;
        if (SUCCEEDED(pGeometry->GetBounds(nullptr, &bounds)))
            layout = ToVizoRect(bounds);
    }
    pBrush = CreateBrushForRect(const_cast<CVizoBrush&>(brush), layout, brush.GetGradientType());
    return TRUE;
}

void CVizoGraphicsManagerD2D::DrawGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush, double lineWidth,
                                           const CVizoStrokeStyle* pStrokeStyle)
{
    if (m_pRenderTarget == nullptr || brush.IsEmpty())
        return;
    // A native made before shadow mode has no offset in it.
    if (m_bIsShadowMode)
        DropShadowGeometry(geometry);
    // In shadow mode the native geometry is dropped before this point and again after drawing. The
    // first drop forces a rebuild with the offset, the second keeps the shifted shape from being
    // reused by a later normal draw.
    COpacityScope opacity(*this, brush);
    ID2D1Geometry* pGeometry = nullptr;
    ID2D1Brush* pBrush = nullptr;
    if (!PrepareGeometryPaint(geometry, brush, pGeometry, pBrush))
        return;
    if (pBrush != nullptr && VizoD2D::IsSane(static_cast<float>(lineWidth)))
        m_pRenderTarget->DrawGeometry(pGeometry, pBrush, static_cast<float>(lineWidth), GetNativeStrokeStyle(pStrokeStyle));
    if (m_bIsShadowMode)
        DropShadowGeometry(geometry);
}

void CVizoGraphicsManagerD2D::FillGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush)
{
    if (m_pRenderTarget == nullptr || brush.IsEmpty())
        return;
    // Same bracket as in DrawGeometry: the cached native has to go before PrepareGeometryPaint
    // fetches it, because an existing one would otherwise be painted at its old place.
    if (m_bIsShadowMode)
        DropShadowGeometry(geometry);
    COpacityScope opacity(*this, brush);
    ID2D1Geometry* pGeometry = nullptr;
    ID2D1Brush* pBrush = nullptr;
    if (!PrepareGeometryPaint(geometry, brush, pGeometry, pBrush))
        return;
    if (pBrush != nullptr)
        m_pRenderTarget->FillGeometry(pGeometry, pBrush, nullptr);
    if (m_bIsShadowMode)
        DropShadowGeometry(geometry);
}

// Paints a bevel from two ready-made geometries, the rim first and the inner face over it. The
// third native brush serves the rim and the main one the inner face, the same roles as in the
// bevel branch of FillEllipse.
void CVizoGraphicsManagerD2D::FillBevelGeometries(const CVizoBrush& brush, const CVizoGeometry& geometryRim, const CVizoGeometry& geometryInner)
{
    if (m_pRenderTarget == nullptr || brush.IsEmpty())
        return;
    COpacityScope opacity(*this, brush);
    if (CreateBrush(const_cast<CVizoBrush&>(brush)) == nullptr)
        return;
    auto* pRimBrush = static_cast<ID2D1Brush*>(brush.GetNative3());
    auto* pInnerBrush = static_cast<ID2D1Brush*>(brush.GetNative());
    if (pRimBrush == nullptr || pInnerBrush == nullptr)
        return;

    // Each geometry gets its brush laid out over its own bounds just before the fill. If one
    // cannot be created or measured, it is skipped and the other is still attempted.
    auto fill = [&](const CVizoGeometry& geometry, ID2D1Brush* pBrush) {
        auto* pGeometry = static_cast<ID2D1Geometry*>(CreateGeometry(const_cast<CVizoGeometry&>(geometry)));
        if (pGeometry == nullptr)
            return;
        D2D1_RECT_F bounds;
        if (FAILED(pGeometry->GetBounds(nullptr, &bounds)))
            return;
        SetGradientRect(pBrush, ToVizoRect(bounds), 1);
        m_pRenderTarget->FillGeometry(pGeometry, pBrush, nullptr);
    };
    fill(geometryRim, pRimBrush);
    fill(geometryInner, pInnerBrush);
}

// Stores the combination of two geometries in the destination as a new path. On failure up to and
// including the combining step, the destination keeps what it had.
void CVizoGraphicsManagerD2D::CombineGeometry(CVizoGeometry& geometryDest, const CVizoGeometry& geometrySrc1,
                                              const CVizoGeometry& geometrySrc2, int nFlags)
{
    if (m_pRenderTarget == nullptr || m_pD2DFactory == nullptr)
        return;
    auto* pFirst = static_cast<ID2D1Geometry*>(CreateGeometry(const_cast<CVizoGeometry&>(geometrySrc1)));
    auto* pSecond = static_cast<ID2D1Geometry*>(CreateGeometry(const_cast<CVizoGeometry&>(geometrySrc2)));
    if (pFirst == nullptr || pSecond == nullptr)
        return;

    // The codes 1, 3 and 4 select intersection, exclusive-or and exclusion; any other value gives
    // the union. Exclusion depends on the order: it keeps the part of the first geometry that lies
    // outside the second.
    D2D1_COMBINE_MODE mode = D2D1_COMBINE_MODE_UNION;
    if (nFlags == 1)
        mode = D2D1_COMBINE_MODE_INTERSECT;
    else if (nFlags == 3)
        mode = D2D1_COMBINE_MODE_XOR;
    else if (nFlags == 4)
        mode = D2D1_COMBINE_MODE_EXCLUDE;

    CVizoComRef<ID2D1PathGeometry> path;
    if (FAILED(m_pD2DFactory->CreatePathGeometry(&path)) || path.Get() == nullptr)
        return;
    {
        CVizoComRef<ID2D1GeometrySink> sink;
        if (FAILED(path->Open(&sink)) || sink.Get() == nullptr)
            return;
        // The sink is closed even if combining failed, and both results are tested afterwards. The
        // value 0.25 is the flattening tolerance: curves may deviate by that much when they are
        // approximated.
        const HRESULT hr = pFirst->CombineWithGeometry(pSecond, mode, nullptr, 0.25f, sink);
        if (FAILED(sink->Close()) || FAILED(hr))
            return;
    }

    // The old native is destroyed only now, when both sources have been read, so the destination
    // may be one of the sources. Detach then gives up the local reference, which passes to the
    // destination instead of being released with the local variable.
    if (geometryDest.GetNative() != nullptr)
        geometryDest.Destroy(TRUE);
    geometryDest.SetNative(this, path.Detach());
}

// Builds the native geometry if needed and returns its untransformed bounds, without stroke width.
// An empty rectangle stands for failure.
CVizoRect CVizoGraphicsManagerD2D::GetGeometryBoundingRect(const CVizoGeometry& geometry)
{
    auto* pGeometry = static_cast<ID2D1Geometry*>(CreateGeometry(const_cast<CVizoGeometry&>(geometry)));
    if (pGeometry == nullptr)
        return CVizoRect();
    D2D1_RECT_F bounds;
    if (FAILED(pGeometry->GetBounds(nullptr, &bounds)))
        return CVizoRect();
    return ToVizoRect(bounds);
}

// ---------------------------------------------------------------------------
// Images

void CVizoGraphicsManagerD2D::DrawImage(const CVizoImage& image, const CVizoPoint& ptDest, const CVizoSize& sizeDest, double opacity,
                                        BOOL bLinear, const CVizoRect& rectSrc)
{
    if (m_pRenderTarget == nullptr || sizeDest.cx < 0 || sizeDest.cy < 0)
        return;
    auto& img = const_cast<CVizoImage&>(image);
    auto* pBitmap = static_cast<ID2D1Bitmap*>(CreateImage(img));
    if (pBitmap == nullptr)
        return;

    // If either side is zero, both sides come from the image: a request of 50 by 0 draws at
    // natural size, not scaled to a width of 50. Negative sizes were turned away above.
    const CVizoSize size = (sizeDest.cx != 0 && sizeDest.cy != 0) ? sizeDest : img.GetSize(this);
    const D2D1_RECT_F dest = ToD2DRect(CVizoRect(ptDest, size));
    // A global opacity of -1 means that none is set. Otherwise the two are multiplied, 0.5 and 0.8
    // giving 0.4, and the result is clamped to the range 0 to 1.
    double op = m_dblGlobalOpacity == -1 ? opacity : m_dblGlobalOpacity * opacity;
    op = std::min(1.0, std::max(0.0, op));
    // A source rectangle without width or height stands for the whole bitmap, passed to Direct2D
    // as a null pointer. Its coordinates are then irrelevant, so the check below skips them.
    const BOOL bWhole = rectSrc.left == rectSrc.right || rectSrc.top == rectSrc.bottom;
    const D2D1_RECT_F src = ToD2DRect(rectSrc);
    if (!VizoD2D::IsSane(dest) || (!bWhole && !VizoD2D::IsSane(src)))
        return;
    m_pRenderTarget->DrawBitmap(pBitmap, &dest, static_cast<float>(op),
                                bLinear ? D2D1_BITMAP_INTERPOLATION_MODE_LINEAR : D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR,
                                bWhole ? nullptr : &src);
}

// ---------------------------------------------------------------------------
// Text

void CVizoGraphicsManagerD2D::DrawText(const CString& strText, const CVizoRect& rect, const CVizoTextFormat& textFormat,
                                       const CVizoBrush& foregroundBrush)
{
    if (m_pRenderTarget == nullptr || strText.IsEmpty() || foregroundBrush.IsEmpty())
        return;
    auto& tf = const_cast<CVizoTextFormat&>(textFormat);
    auto* pFormat = static_cast<IDWriteTextFormat*>(CreateTextFormat(tf));
    if (pFormat == nullptr)
        return;
    COpacityScope opacity(*this, foregroundBrush);

    const D2D1_RECT_F r = ToD2DRect(rect);
    if (!VizoD2D::IsSane(r))
        return;
    // The alignment codes choose both the DirectWrite setting and the pivot for rotated text. In a
    // rectangle from x = 10 to 110, code 1 puts the pivot at 110, code 2 at 60 and other codes at
    // 10. The settings are written on every call that gets this far, so nothing depends on what an
    // earlier call left in the format.
    D2D1_POINT_2F pivot;
    switch (tf.GetTextAlignment()) {
    case 1:
        pFormat->SetTextAlignment(DWRITE_TEXT_ALIGNMENT_TRAILING);
        pivot.x = r.right;
        break;
    case 2:
        pFormat->SetTextAlignment(DWRITE_TEXT_ALIGNMENT_CENTER);
        pivot.x = (r.left + r.right) / 2;
        break;
    default:
        pFormat->SetTextAlignment(DWRITE_TEXT_ALIGNMENT_LEADING);
        pivot.x = r.left;
        break;
    }
    switch (tf.GetTextVerticalAlignment()) {
    case 1:
        pFormat->SetParagraphAlignment(DWRITE_PARAGRAPH_ALIGNMENT_FAR);
        pivot.y = r.bottom;
        break;
    case 2:
        pFormat->SetParagraphAlignment(DWRITE_PARAGRAPH_ALIGNMENT_CENTER);
        pivot.y = (r.top + r.bottom) / 2;
        break;
    default:
        pFormat->SetParagraphAlignment(DWRITE_PARAGRAPH_ALIGNMENT_NEAR);
        pivot.y = r.top;
        break;
    }

    const double angle = tf.GetDrawingAngle();
    // Bottom-aligned single lines sit on their baseline.
    BOOL bRestoreSpacing = FALSE;
    DWRITE_LINE_SPACING_METHOD savedMethod = DWRITE_LINE_SPACING_METHOD_DEFAULT;
    FLOAT savedSpacing = 0, savedBaseline = 0;
    // The line spacing is changed on the format object itself, so the old values are saved first
    // and put back at the end. Wrapped or rotated text keeps its normal spacing.
    if (tf.GetTextVerticalAlignment() == 1 && !tf.IsWordWrap() && angle == 0 && tf.IsDescentOffset()) {
        if (SUCCEEDED(pFormat->GetLineSpacing(&savedMethod, &savedSpacing, &savedBaseline))) {
            pFormat->SetLineSpacing(DWRITE_LINE_SPACING_METHOD_UNIFORM, 0, savedBaseline);
            bRestoreSpacing = TRUE;
        }
    }
    pFormat->SetWordWrapping(tf.IsWordWrap() ? DWRITE_WORD_WRAPPING_WRAP : DWRITE_WORD_WRAPPING_NO_WRAP);

    ID2D1Brush* pBrush = CreateBrushForRect(const_cast<CVizoBrush&>(foregroundBrush), rect, foregroundBrush.GetGradientType());
    if (pBrush != nullptr) {
        D2D1_DRAW_TEXT_OPTIONS options = tf.IsClipText() ? D2D1_DRAW_TEXT_OPTIONS_CLIP : D2D1_DRAW_TEXT_OPTIONS_NONE;
        D2D1_MATRIX_3X2_F saved;
        if (angle != 0) {
            // Replaced, not composed: rotated text turns about its own pivot.
            m_pRenderTarget->GetTransform(&saved);
            // The angle is converted from degrees to radians with its sign reversed, so 90 becomes
            // minus pi / 2.
            const D2D1_MATRIX_3X2_F rotation =
                MakeRotation(static_cast<float>(-angle * std::numbers::pi / 180), pivot.x, pivot.y);
            m_pRenderTarget->SetTransform(&rotation);
            // Clipping is switched off for rotated text, because the layout rectangle turns with
            // the text and would cut it along slanted edges.
            options = D2D1_DRAW_TEXT_OPTIONS_NONE;
        }

        const UINT32 length = static_cast<UINT32>(strText.GetLength());
        // Underline, strikethrough and trimming are properties of a text layout, so these cases
        // need one; the plain DrawText call has no way to express them. The layout takes over
        // alignment, wrapping and spacing from the format when it is created, so those must be set
        // before this point.
        if (tf.IsUnderline() || tf.IsStrikethrough() || tf.IsEndEllipsis()) {
            CVizoComRef<IDWriteTextLayout> layout;
            if (SUCCEEDED(m_pDWriteFactory->CreateTextLayout(strText, length, pFormat, std::max(0.0f, r.right - r.left),
                                                             std::max(0.0f, r.bottom - r.top), &layout)) &&
                layout.Get() != nullptr) {
                DWRITE_TEXT_RANGE range;
                range.startPosition = 0;
                range.length = length;
                if (tf.IsUnderline())
                    layout->SetUnderline(TRUE, range);
                if (tf.IsStrikethrough())
                    layout->SetStrikethrough(TRUE, range);
                CVizoComRef<IDWriteInlineObject> sign;
                // Text that overflows the layout box is cut at a character and ends in the
                // ellipsis sign. If the sign cannot be created, the text is still drawn, without
                // trimming.
                if (tf.IsEndEllipsis() && SUCCEEDED(m_pDWriteFactory->CreateEllipsisTrimmingSign(pFormat, &sign))) {
                    DWRITE_TRIMMING trimming;
                    trimming.granularity = DWRITE_TRIMMING_GRANULARITY_CHARACTER;
                    trimming.delimiter = 0;
                    trimming.delimiterCount = 0;
                    layout->SetTrimming(&trimming, sign);
                }
                D2D1_POINT_2F origin;
                origin.x = r.left;
                origin.y = r.top;
                m_pRenderTarget->DrawTextLayout(origin, layout, pBrush, options);
            }
        } else {
            m_pRenderTarget->DrawText(strText, length, pFormat, &r, pBrush, options, DWRITE_MEASURING_MODE_NATURAL);
        }

        // The same condition as above guards the restore, because the saved matrix is filled in
        // only for rotated text.
        if (angle != 0)
            m_pRenderTarget->SetTransform(&saved);
    }
    // Placed outside the brush test so that the format gets its spacing back even when no brush
    // could be created.
    if (bRestoreSpacing)
        pFormat->SetLineSpacing(savedMethod, savedSpacing, savedBaseline);
}

// Measures text through a temporary layout. It needs the DirectWrite factory but does not itself
// test for a render target. Empty text and failures give a zero size.
CVizoSize CVizoGraphicsManagerD2D::GetTextSize(const CString& strText, const CVizoTextFormat& textFormat, double dblWidth,
                                               BOOL bIgnoreTextRotation)
{
    if (m_pDWriteFactory == nullptr || strText.IsEmpty())
        return CVizoSize();
    auto& tf = const_cast<CVizoTextFormat&>(textFormat);
    // Wrapped text has no meaningful height without a width, so a width of zero yields an empty
    // size.
    if (tf.IsWordWrap() && dblWidth == 0)
        return CVizoSize();
    auto* pFormat = static_cast<IDWriteTextFormat*>(CreateTextFormat(tf));
    if (pFormat == nullptr)
        return CVizoSize();

    pFormat->SetWordWrapping(tf.IsWordWrap() ? DWRITE_WORD_WRAPPING_WRAP : DWRITE_WORD_WRAPPING_NO_WRAP);
    CVizoComRef<IDWriteTextLayout> layout;
    // Unwrapped text gets a practically unlimited width, so dblWidth has no influence on it. For
    // wrapped text a negative width is raised to zero, since a layout refuses negative sizes.
    const float maxWidth = tf.IsWordWrap() ? static_cast<float>(std::max(0.0, dblWidth)) : FLT_MAX;
    if (FAILED(m_pDWriteFactory->CreateTextLayout(strText, static_cast<UINT32>(strText.GetLength()), pFormat, maxWidth, FLT_MAX, &layout)) ||
        layout.Get() == nullptr)
        return CVizoSize();
    DWRITE_TEXT_METRICS metrics{};
    if (FAILED(layout->GetMetrics(&metrics)))
        return CVizoSize();
    CVizoSize size(metrics.width, metrics.height);
    // By default the size is adjusted for the drawing angle of the format. Callers that want the
    // extent along the text itself pass TRUE for bIgnoreTextRotation.
    if (!bIgnoreTextRotation)
        VIZORotateSize(tf.GetDrawingAngle(), size);
    return size;
}
