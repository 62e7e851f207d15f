// The circular gauge's drawing: layout, scales, frame, ranges, level bars,
// pointers and cap, with the static part kept in an image.
#include "VizoCircularGaugeImpl.h"

#include "VizoGeometryMath.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// Scale values closer than this count as equal when level bars are built.
constexpr double kEpsilon = 1.1920928955078125e-7;

double Rad(double degrees)
{
    return degrees * kPi / 180.0;
}

// The sine is subtracted because screen y grows downwards while angles grow counter-clockwise.
// Around (100, 100) with radius 50, a quarter turn gives (100, 50), straight above the centre.
CVizoPoint OnCircle(const CVizoPoint& c, double r, double radians)
{
    return CVizoPoint(c.x + r * std::cos(radians), c.y - r * std::sin(radians));
}

// Moves a by k times d; a negative k goes the opposite way, which the pointer and tick mark code
// uses to reach both sides of an axis.
CVizoPoint Add(const CVizoPoint& a, const CVizoPoint& d, double k)
{
    return CVizoPoint(a.x + d.x * k, a.y + d.y * k);
}

// The margins come off each side, so the width falls by twice dx and the centre stays where it
// was.
CVizoRect Shrink(const CVizoRect& r, double dx, double dy)
{
    return CVizoRect(r.left + dx, r.top + dy, r.right - dx, r.bottom - dy);
}

CVizoEllipse Inscribed(const CVizoRect& r)
{
    return CVizoEllipse(r.CenterPoint(), r.Width() / 2, r.Height() / 2);
}

bool ShadowsAllowed(const CVizoGraphicsManager* pGM)
{
    return (pGM->GetFeatureMask() & 1) != 0;
}

bool BevelAllowed(const CVizoGraphicsManager* pGM)
{
    return (pGM->GetFeatureMask() & 8) != 0;
}

// The geometry builders take a path that is not empty as already built, so a shape has to be reset
// here before changed values can show.
void ResetGeometry(CVizoComplexGeometry& g)
{
    g.Destroy();
    g.Clear();
}

} // namespace

// Layout

CVizoRect CVizoCircularGaugeImpl::DrawingRect() const
{
    CVizoRect r = m_rect;
    // A sub-gauge is placed in the scrolled content, so its offset is taken off here; m_rect
    // itself stays unscrolled.
    if (m_bIsSubGauge) {
        r.left -= m_ptScrollOffset.x;
        r.right -= m_ptScrollOffset.x;
        r.top -= m_ptScrollOffset.y;
        r.bottom -= m_ptScrollOffset.y;
    }
    return r;
}

// Finds the dial's centre, the radius from which scales are laid out and the radius that limits
// the pointers. With the scale outside the frame the last depends on m_dblOutsideScaleWidth, which
// DrawStatic measures, so it is current only after a static pass.
void CVizoCircularGaugeImpl::GetLayout(CVizoPoint& ptCenter, double& dblRadius, double& dblPointerRadius) const
{
    const double h = Ratio();
    const double w = m_nFrameSize * h;
    CVizoRect sq = GetDialSquare(DrawingRect());
    sq = Shrink(sq, m_sizeScaleRatio.cx, m_sizeScaleRatio.cx);
    // The shaped frame's outer outline lies one frame width beyond the radius, so that room is
    // reserved here.
    if (m_bShapeArea)
        sq = Shrink(sq, w, w);
    ptCenter = sq.CenterPoint();
    const double R = sq.Height() / 2;
    dblRadius = m_bScaleOutsideFrame ? R : R - w;
    dblPointerRadius = dblRadius;
    if (m_bScaleOutsideFrame) {
        const CVizoGaugeScaleObject* p0 = CVizoGaugeImpl::GetScale(0);
        // With a radius of 100, an outside width of 30, a frame of 6 and major marks of 10,
        // pointers get 100 - (30 + 6 - 10) = 74.
        dblPointerRadius -= m_dblOutsideScaleWidth + w - (p0 ? p0->m_dblMajorTickMarkSize * h : 0.0);
    }
}

// Lists the marks of a scale from start to finish, with value, angle and role. Drawing and label
// measuring both use this list, so they agree on which marks are major. An unknown scale, a zero
// or non-finite step, or too many marks gives an empty list.
std::vector<CVizoCircularTickMark> CVizoCircularGaugeImpl::GetTickMarks(int nScale) const
{
    std::vector<CVizoCircularTickMark> marks;
    const CVizoCircularGaugeScale* p = GetScale(nScale);
    if (!p)
        return marks;
    const double range = p->m_dblFinish - p->m_dblStart;
    double step = std::fabs(p->m_dblStep);
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(range))
        return marks;
    // The step takes the direction of the range, so the quotient below is not negative. When start
    // equals finish the range is 0 and a single mark remains.
    if (p->m_dblFinish <= p->m_dblStart)
        step = -step;
    // Counted, not accumulated: 0..12 by 0.2 has 61 marks.
    const double steps = range / step;
    // Written as a negated test so that a NaN is refused too; the upper bound also keeps the
    // conversion to int in range.
    if (!(steps >= 0) || steps + 1 > kMaxTickMarks)
        return marks;
    // The small addition keeps a quotient such as 59.9999999999 from losing its last mark. A step
    // that does not fit stops short: 0 to 10 by 3 gives marks at 0, 3, 6 and 9.
    const int count = static_cast<int>(std::floor(steps + 1e-9)) + 1;
    // The nearest whole number, halves up; one that rounds to 0 marks only
    // the ends (a multiple of 0 would divide by zero).
    const double majorStep = p->m_dblMajorTickMarkStep;
    // Bounded before the conversion (undefined past the integer range): any
    // step beyond the mark count leaves only the ends major.
    const double rounded = std::isfinite(majorStep) ? std::fabs(std::floor(majorStep + 0.5)) : 0.0;
    const long long every = static_cast<long long>(std::min(rounded, static_cast<double>(kMaxTickMarks) + 1));
    // The angle between neighbouring marks: a sweep of 360 degrees over 60 steps gives 6 degrees,
    // held in radians.
    const double dTheta = range == 0 ? 0 : Rad(p->m_dblStartAngle - p->m_dblFinishAngle) / steps;
    marks.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        CVizoCircularTickMark m;
        m.dblValue = p->m_dblStart + i * step;
        m.dblAngle = Rad(p->m_dblStartAngle) - i * dTheta;
        m.bLast = p->m_dblFinish > p->m_dblStart && i == count - 1;
        // The first and last marks are major whatever the major step is. With a step of 5 and 61
        // marks, indices 0, 5, 10 and so on up to 60 are major.
        m.bMajor = i == 0 || m.bLast || (majorStep != 0 && every != 0 && i % every == 0);
        // On a closed scale the first and last marks fall on the same spot, so one of them is
        // skipped: the first when the last is to be drawn, otherwise the last.
        m.bSkip = p->m_bIsClosed && ((i == 0 && p->m_bDrawLastTickMark) || (m.bLast && !p->m_bDrawLastTickMark));
        marks.push_back(m);
    }
    return marks;
}

// Drops the stored shapes and positions. They hold finished coordinates and do not record the size
// or place they were built for, so this must run before drawing whenever either changes.
void CVizoCircularGaugeImpl::ResetCaches()
{
    ResetGeometry(m_geomFrame);
    ResetGeometry(m_geomFrameInner);
    for (CVizoGaugeColoredRangeObject* p : m_arRanges)
        p->ResetCache();
    for (CVizoGaugeLevelBarObject* p : m_arLevelBars)
        p->ResetCache();
    for (CVizoGaugeScaleObject* p : m_arScales)
        p->ResetCache();
}

// Geometries

BOOL CVizoCircularGaugeImpl::CreateRangeGeometry(const CVizoPoint& c, double x, CVizoComplexGeometry& geometry,
                                                 double va, double vb, double d1, double d2, double off, int nScale)
{
    // A path that exists is kept without looking at the arguments; callers must reset it when
    // values, widths or layout change.
    if (!geometry.IsPathEmpty())
        return TRUE;
    double a1 = 0, a2 = 0;
    const CVizoCircularGaugeScale* p = GetScale(nScale);
    if (!p || !ValueToAngle(va, a1, nScale) || !ValueToAngle(vb, a2, nScale))
        return FALSE;
    const double h = Ratio();
    // The inner edge stops half a unit outside the cap, however wide the range is.
    const double r = m_dblCapSize * h + 0.5;
    // A start width of 0 means as deep as the major marks with their offset, and a finish width of
    // 0 means the same as the start.
    if (d1 == 0)
        d1 = p->m_dblMajorTickMarkSize + p->m_dblOffsetFromFrame;
    if (d2 == 0)
        d2 = d1;
    double ro = x;
    if (m_bScaleOutsideFrame)
        ro -= m_dblOutsideScaleWidth;
    ro -= (off + 1) * h;
    // The band may taper. With an outer radius of 99 and widths of 10 and 20, the inner edge runs
    // from 89 at the start to 79 at the finish.
    const double r2 = std::max(r, ro - d2 * h), r1 = std::max(r, ro - d1 * h);
    const BOOL large = std::fabs(a2 - a1) >= 175;
    // The outline runs along the outer edge to the finish, steps inwards and comes back along the
    // inner edge, so the second arc's direction flag is the reverse of the first.
    geometry.SetStart(OnCircle(c, ro, Rad(a1)));
    geometry.AddArc(OnCircle(c, ro, Rad(a2)), ro, ro, a2 < a1, large);
    geometry.AddLine(OnCircle(c, r2, Rad(a2)));
    // The inner arc joins two points at different distances from the centre, so it takes their
    // mean radius, 84 for 89 and 79.
    const double rm = (r1 + r2) / 2;
    geometry.AddArc(OnCircle(c, r1, Rad(a1)), rm, rm, a2 > a1, large);
    geometry.SetClosed(TRUE);
    return TRUE;
}

// Builds the outline of a frame that follows the scales' sweep instead of a full circle. The inner
// outline has radius x and the outer one lies a frame width beyond it; each is kept in its own
// geometry.
BOOL CVizoCircularGaugeImpl::CreateFrameShapeGeometry(const CVizoPoint& c, double x, CVizoComplexGeometry& geometry,
                                                      BOOL bInner)
{
    if (!geometry.IsPathEmpty())
        return TRUE;
    if (m_arScales.empty() || x <= 0)
        return FALSE;
    // Start values beyond any angle, so that the first scale sets both; the frame then spans the
    // sweep of all scales together.
    double A = 1e300, B = -1e300;
    for (int i = 0; i < GetScaleCount(); ++i) {
        A = std::min(A, GetFinishAngle(i));
        B = std::max(B, GetStartAngle(i));
    }
    const double lo = std::min(A, B), hi = std::max(A, B), sweep = hi - lo;
    const double h = Ratio(), w = m_nFrameSize * h;
    double d = m_dblCapSize * h + w / 2;
    if (!bInner)
        d += w;
    // An arc length divided by the radius is an angle in radians, so this widens the sweep at each
    // end by the cap radius and half a frame.
    const double delta = (m_dblCapSize * h + w / 2) / x;
    double from = Rad(lo) - delta, to = Rad(hi) + delta;
    // Decided before the outer outline is widened, so the inner and outer outlines always take the
    // same form.
    const BOOL large = (to - from) * 180 / kPi >= 175;
    double radius = x;
    if (!bInner) {
        from -= w / x;
        to += w / x;
        radius = x + w;
    }
    geometry.SetStart(OnCircle(c, radius, from));
    geometry.AddArc(OnCircle(c, radius, to), radius, radius, FALSE, large);
    const double half = Rad(sweep) / 2;
    // A narrow sweep gets a corner behind the centre, opposite the middle of the arc. Dividing by
    // the sine keeps both sides about d away from the centre: for a sweep of 90 degrees and d of
    // 10 the corner is 14.1 away. A wide sweep is closed by a straight line instead.
    if (!large && std::sin(half) > 0)
        geometry.AddLine(OnCircle(c, d / std::sin(half), Rad((lo + hi) / 2 + 180)));
    geometry.SetClosed(TRUE);
    return TRUE;
}

// Builds one of two shapes for a level bar: the whole band, which is cached, or the value part, a
// sector from the centre that OnDraw uses as a clip over the band. FALSE means there is nothing to
// draw.
BOOL CVizoCircularGaugeImpl::CreateLevelBarGeometry(const CVizoPoint& c, double x, BOOL bValuePart,
                                                    CVizoComplexGeometry& geometry, double dblWidth, double off,
                                                    int nScale, double dblValue)
{
    const CVizoCircularGaugeScale* p = GetScale(nScale);
    if (!p)
        return FALSE;
    // Only the band is reused; the value part follows the value and is built on each call.
    if (!bValuePart && !geometry.IsPathEmpty())
        return TRUE;
    if (dblWidth == 0)
        dblWidth = std::max(p->m_dblMajorTickMarkSize, p->m_dblMinorTickMarkSize);
    const double v1 = p->m_dblStart, v2 = bValuePart ? dblValue : p->m_dblFinish;
    double a1 = 0, a2 = 0;
    // A value at the scale's start covers nothing, so no sector is made and OnDraw passes over the
    // bar.
    if (std::fabs(v2 - v1) <= kEpsilon || !ValueToAngle(v1, a1, nScale) || !ValueToAngle(v2, a2, nScale))
        return FALSE;
    const BOOL large = std::fabs(a2 - a1) >= 175;
    const double h = Ratio();
    if (bValuePart) {
        // At the full value of a closed scale both ends of the arc coincide, and a single arc
        // would vanish. Two half circles make the full disc.
        if (p->m_bIsClosed && std::fabs(v2 - p->m_dblFinish) <= kEpsilon) {
            geometry.SetStart(CVizoPoint(c.x - x, c.y));
            geometry.AddArc(CVizoPoint(c.x + x, c.y), x, x, TRUE, TRUE);
            geometry.AddArc(CVizoPoint(c.x - x, c.y), x, x, TRUE, TRUE);
        } else {
            // The sector reaches out to x, beyond the band's outer edge, so the clip cuts the band
            // only at its two ends and not along its rim.
            geometry.SetStart(c);
            geometry.AddLine(OnCircle(c, x, Rad(a1)));
            geometry.AddArc(OnCircle(c, x, Rad(a2)), x, x, a1 > a2, large);
        }
        geometry.SetClosed(TRUE);
        return TRUE;
    }
    double ro = x;
    if (m_bScaleOutsideFrame)
        ro -= m_dblOutsideScaleWidth;
    ro -= (off + 1) * h;
    // The band's inner edge does not go below the cap's radius, whatever width is asked for.
    const double ri = std::max(m_dblCapSize * h, ro - dblWidth * h);
    // A closed band is a ring, with each of its circles made of two halves for the same reason as
    // above.
    if (p->m_bIsClosed) {
        geometry.Destroy();
        geometry.SetStart(CVizoPoint(c.x - ro, c.y));
        geometry.AddArc(CVizoPoint(c.x + ro, c.y), ro, ro, TRUE, TRUE);
        geometry.AddArc(CVizoPoint(c.x - ro, c.y), ro, ro, TRUE, TRUE);
        geometry.AddLine(CVizoPoint(c.x - ri, c.y));
        geometry.AddArc(CVizoPoint(c.x + ri, c.y), ri, ri, TRUE, TRUE);
        geometry.AddArc(CVizoPoint(c.x - ri, c.y), ri, ri, TRUE, TRUE);
    } else {
        geometry.SetStart(OnCircle(c, ro, Rad(a1)));
        geometry.AddArc(OnCircle(c, ro, Rad(a2)), ro, ro, a1 > a2, large);
        geometry.AddLine(OnCircle(c, ri, Rad(a2)));
        geometry.AddArc(OnCircle(c, ri, Rad(a1)), ri, ri, a2 > a1, large);
    }
    geometry.SetClosed(TRUE);
    return TRUE;
}

// Turns a pointer's animated value into the points of its shape. Polygon styles yield corners,
// thin ones two line ends, and the circle marker a centre and radii. On bad input it returns
// before touching the array, so the caller's empty array stays empty.
void CVizoCircularGaugeImpl::CreatePointerPoints(double x, CVizoPointsArray& arPoints, int nPointer, BOOL bShadow)
{
    if (m_rect.Width() == 0 || m_rect.Height() == 0)
        return;
    const CVizoCircularGaugePointer* pPointer = GetPointer(nPointer);
    const CVizoCircularGaugeScale* p = pPointer ? GetScale(pPointer->m_nScale) : nullptr;
    // A scale with no extent would divide by zero when the value is turned into an angle.
    if (!p || p->m_dblFinish == p->m_dblStart)
        return;
    const double h = Ratio();
    const double v = pPointer->GetAnimatedValue();
    const double s = pPointer->m_dblSize;
    // A size of 0 or less reaches the inner end of outward-aligned minor marks, sizes below 0.5
    // give half the radius, and sizes up to 1 are a share of it. At a radius of 100, 0.6 gives 60
    // and 0.3 gives 50.
    double L = s <= 0 ? x - (p->m_dblMinorTickMarkSize + p->m_dblOffsetFromFrame) * h
                      : (s < 0.5 ? x / 2 : (s <= 1 ? s * x : x));
    double e = 0;
    // The tail behind the centre is one and a half cap radii, or a quarter of the length without a
    // cap, and at most half the length.
    if (pPointer->m_bExtraLen)
        e = std::clamp(m_dblCapSize > 0 ? m_dblCapSize * 1.5 * h : L / 4, 0.0, std::max(0.0, L / 2));
    // Interpolates between the scale's end angles. On a scale of 0 to 12 from 90 to -270 degrees,
    // the value 3 gives 90 - 3 * 360 / 12 = 0, pointing right.
    double theta = Rad(p->m_dblStartAngle - (v - p->m_dblStart) * (p->m_dblStartAngle - p->m_dblFinishAngle) /
                                                 (p->m_dblFinish - p->m_dblStart));
    if (!std::isfinite(theta) || !std::isfinite(L))
        return;
    // Brought into 0 to a full turn, because the shadow test below compares against quarter turns
    // in that range.
    theta = std::fmod(theta, 2 * kPi);
    if (theta < 0)
        theta += 2 * kPi;
    // The shadow is the pointer turned slightly towards the bottom: clockwise on the right half,
    // counter-clockwise on the left. An exactly vertical pointer is not turned.
    if (bShadow && theta != kPi / 2 && theta != 3 * kPi / 2)
        theta += (theta < kPi / 2 || theta > 3 * kPi / 2) ? -0.05 : 0.05;
    // The unit vector u points along the pointer and n across it; all shapes below are built from
    // these two, so they need no trigonometry of their own.
    const CVizoPoint u(std::cos(theta), -std::sin(theta));
    const CVizoPoint n(std::cos(theta - kPi / 2), -std::sin(theta - kPi / 2));
    CVizoPoint B = DrawingRect().CenterPoint();
    // The base moves back by the tail and the length grows by the same amount, so the tip stays
    // put: 60 with a tail of 15 becomes 75 from a base 15 behind the centre.
    if (e > 0) {
        B = Add(B, u, -e);
        L += e;
    }
    const CVizoPoint T = Add(B, u, L);
    // Limited to a tenth of the radius. A width of 0 survives this and picks the style's default
    // below.
    double W = std::clamp(pPointer->m_dblWidth * h, 0.0, std::max(0.0, x / 10));
    arPoints.RemoveAll();
    const auto line = [&] {
        arPoints.Add(B);
        arPoints.Add(T);
    };
    // Half the size of a marker, which is set around the pointer's end at distance L and not drawn
    // from the centre.
    const double H = W == 0 ? 5 * h : W;
    switch (pPointer->m_Style) {
    case Needle:
        if (W == 0)
            W = 9 * h;
        arPoints.Add(Add(B, n, W / 2));
        arPoints.Add(Add(B, n, -W / 2));
        arPoints.Add(T);
        break;
    case Rect:
        if (W == 0)
            W = 5 * h;
        // Too narrow to fill as a shape, so it becomes a line. The clock's second hand, with a
        // width of 1, takes this path.
        if (W / 2 < h) {
            line();
            break;
        }
        arPoints.Add(Add(B, n, W / 2));
        arPoints.Add(Add(B, n, -W / 2));
        arPoints.Add(Add(T, n, -W / 2));
        arPoints.Add(Add(T, n, W / 2));
        break;
    case Arrow:
    case WideArrow: {
        if (W == 0)
            W = 5 * h;
        if (W / 2 < h) {
            line();
            break;
        }
        // The head is at least 10 units long, and E is the point on the axis where it begins.
        const double K = std::max(W, 10 * h);
        const CVizoPoint E = Add(B, u, L - K);
        arPoints.Add(Add(B, n, W / 2));
        arPoints.Add(Add(B, n, -W / 2));
        arPoints.Add(Add(E, n, -W / 2));
        // The wide arrow's barbs stand out by the full width, twice as far as the shaft's edge;
        // the plain arrow narrows straight from the shaft to the tip.
        if (pPointer->m_Style == WideArrow)
            arPoints.Add(Add(E, n, -W));
        arPoints.Add(T);
        if (pPointer->m_Style == WideArrow)
            arPoints.Add(Add(E, n, W));
        arPoints.Add(Add(E, n, W / 2));
        break;
    }
    case TriangleMarker:
        // The marker's tip lies on the inner side and its base on the outer, so it points at the
        // centre.
        arPoints.Add(Add(B, u, L - H));
        arPoints.Add(Add(Add(B, u, L + H), n, H));
        arPoints.Add(Add(Add(B, u, L + H), n, -H));
        break;
    case SquareMarker:
        arPoints.Add(Add(Add(B, u, L - H), n, -H));
        arPoints.Add(Add(Add(B, u, L - H), n, H));
        arPoints.Add(Add(Add(B, u, L + H), n, H));
        arPoints.Add(Add(Add(B, u, L + H), n, -H));
        break;
    case CircleMarker:
        // Not corners: the first entry is the centre and the second holds the two radii, which is
        // how DrawPointer reads them for special styles.
        arPoints.Add(Add(B, u, L - 2 * h));
        arPoints.Add(CVizoPoint(H, H));
        break;
    case DiamondMarker:
        arPoints.Add(Add(B, u, L - H));
        arPoints.Add(Add(Add(B, u, L), n, -H));
        arPoints.Add(Add(B, u, L + H));
        arPoints.Add(Add(Add(B, u, L), n, H));
        break;
    default:
        line();
        break;
    }
}

// Drawing

void CVizoCircularGaugeImpl::DrawLevelBarGeometry(CVizoGraphicsManager* pGM, const CVizoComplexGeometry& geometry,
                                                  const CVizoBrush& brFill, const CVizoBrush& brOutline,
                                                  double dblLineWidth, BOOL bNoOutline)
{
    pGM->FillGeometry(geometry, brFill);
    // The value part of a level bar is drawn with this flag set, so the empty outline brush it
    // passes is not used.
    if (!bNoOutline)
        pGM->DrawGeometry(geometry, brOutline, dblLineWidth);
}

void CVizoCircularGaugeImpl::DrawPointer(CVizoGraphicsManager* pGM, const CVizoPointsArray& arPoints,
                                         const CVizoPointsArray& arShadowPoints, int nPointer)
{
    const CVizoGaugeDataObject* pData = GetGaugeData(nPointer);
    if (!pData)
        return;
    // A brush set on the pointer wins over the colour theme, separately for outline and fill.
    const CVizoBrush& brOutline = pData->m_brFillOutline.IsEmpty() ? m_Colors.m_brPointerOutline : pData->m_brFillOutline;
    const CVizoBrush& brFill = pData->m_brFill.IsEmpty() ? m_Colors.m_brPointer : pData->m_brFill;
    if (brOutline.IsEmpty() && brFill.IsEmpty())
        return;
    const double h = Ratio();
    const bool shadows = ShadowsAllowed(pGM);
    if (pData->IsSpecialStyle()) {
        // Fewer than two entries means CreatePointerPoints found nothing to draw.
        if (arPoints.GetSize() < 2)
            return;
        // The shadow goes first, so that the marker covers it.
        if (shadows && arShadowPoints.GetSize() >= 2)
            pGM->FillEllipse(CVizoEllipse(arShadowPoints[0], arShadowPoints[1].x, arShadowPoints[1].y), m_brShadow);
        const CVizoEllipse ellipse(arPoints[0], arPoints[1].x, arPoints[1].y);
        pGM->FillEllipse(ellipse, brFill);
        pGM->DrawEllipse(ellipse, brOutline, h);
        return;
    }
    DrawPolygonPointer(pGM, arPoints, shadows ? &arShadowPoints : nullptr, brFill, brOutline);
}

void CVizoCircularGaugeImpl::DrawCap(CVizoGraphicsManager* pGM, const CVizoRect& rectCap)
{
    const double h = Ratio();
    const CVizoEllipse cap = Inscribed(rectCap);
    pGM->FillEllipse(cap, m_Colors.m_brCap);
    pGM->DrawEllipse(cap, m_Colors.m_brCapOutline, h);
    // At a ratio of exactly 1 and without bevels, a second outline one unit further in thickens
    // the rim.
    if (h == 1 && !BevelAllowed(pGM))
        pGM->DrawEllipse(Inscribed(Shrink(rectCap, 1, 1)), m_Colors.m_brCapOutline, 1);
}

void CVizoCircularGaugeImpl::DrawTickMark(CVizoGraphicsManager* pGM, const CVizoPoint& O, const CVizoPoint& I,
                                          int nStyle, BOOL bMajor, double dblValue, double dblAngle, int nScale,
                                          const CVizoBrush& brFillIn, const CVizoBrush& brOutlineIn)
{
    const CVizoCircularGaugeScale* p = GetScale(nScale);
    if (!p || nStyle < 0 || nStyle > 4)
        return;
    const double h = Ratio();
    // Taken from the major mark size for minor marks as well; their shapes are scaled down from it
    // below.
    const double q = p->m_dblMajorTickMarkSize * h;
    const auto [brFill, brOutline] = GetTickMarkBrushes(dblValue, nScale, brFillIn, brOutlineIn,
                                                        m_Colors.m_brTickmark, m_Colors.m_brTickmarkOutline);
    switch (nStyle) {
    case Line:
        pGM->DrawLine(O, I, brOutline, h);
        return;
    case Circle:
        DrawRoundTickMark(pGM, O, I, bMajor ? q / 2 : q / 4, brFill, brOutline);
        return;
    default:
        break;
    }
    // Width across the mark: with a major size of 12, a box is 3 wide, a major triangle 8 and a
    // minor one 6. The vector n holds half of that, so adding it both ways gives the full width.
    const double qw = nStyle == Box ? q / 4 : (bMajor ? 2 * q / 3 : q / 2);
    const CVizoPoint n(std::cos(dblAngle - kPi / 2) * qw / 2, -std::sin(dblAngle - kPi / 2) * qw / 2);
    CVizoPointsArray pts;
    if (nStyle == TriangleOutward) {
        // The base sits at the inner end and the tip at the outer; the last branch below is the
        // reverse.
        pts.Add(Add(I, n, -1));
        pts.Add(Add(I, n, 1));
        pts.Add(O);
    } else if (nStyle == Box) {
        pts.Add(Add(I, n, 1));
        pts.Add(Add(I, n, -1));
        pts.Add(Add(O, n, -1));
        pts.Add(Add(O, n, 1));
    } else {
        pts.Add(I);
        pts.Add(Add(O, n, -1));
        pts.Add(Add(O, n, 1));
    }
    CVizoComplexGeometry poly;
    poly.AddPoints(pts);
    pGM->FillGeometry(poly, brFill);
    pGM->DrawGeometry(poly, brOutline, h);
}

// Returns the largest width or height among the labels of the major marks. DrawStatic reserves
// room outside the frame with it, and DrawScale uses it for the label ring.
double CVizoCircularGaugeImpl::GetMaxLabelSize(CVizoGraphicsManager* pGM, int nScale)
{
    const CVizoCircularGaugeScale* p = GetScale(nScale);
    if (!p || p->m_dblMajorTickMarkStep == 0)
        return 0;
    double ext = 0;
    CString label;
    for (const CVizoCircularTickMark& m : GetTickMarks(nScale)) {
        if (!m.bMajor)
            continue;
        FormatLabel(label, p->m_strLabelFormat, m.dblValue, nScale);
        const CVizoSize size = GetTextLabelSize(pGM, label, m_textFormat);
        // Both dimensions count, because a label may stand beside the dial or above it: one 30
        // wide and 12 high reserves 30.
        ext = std::max({ext, size.cx, size.cy});
    }
    return ext;
}

// Draws a scale's band, marks and labels from the outside in. The first pass stores mark points
// and label rectangles in the scale; later passes reuse them until the caches are reset or the
// number of marks changes.
void CVizoCircularGaugeImpl::DrawScale(CVizoGraphicsManager* pGM, int nScale, const CVizoPoint& C, double x)
{
    CVizoCircularGaugeScale* p = GetScale(nScale);
    if (!p)
        return;
    const double h = Ratio();
    const CVizoBrush& brBand = p->m_brFill.IsEmpty() ? m_Colors.m_brScale : p->m_brFill;
    const CVizoBrush& brBandOutline = p->m_brFillOutline.IsEmpty() ? m_Colors.m_brScaleOutline : p->m_brFillOutline;
    // Must get x before it is reduced below, since CreateRangeGeometry takes off the offset
    // itself.
    if ((!brBand.IsEmpty() || !brBandOutline.IsEmpty()) &&
        CreateRangeGeometry(C, x, p->m_Shape, p->m_dblStart, p->m_dblFinish, p->m_dblMajorTickMarkSize,
                            p->m_dblMajorTickMarkSize, p->m_dblOffsetFromFrame, nScale)) {
        if (!brBand.IsEmpty())
            pGM->FillGeometry(p->m_Shape, brBand);
        if (!brBandOutline.IsEmpty())
            pGM->DrawGeometry(p->m_Shape, brBandOutline, h);
    }
    // Counts major marks during the pass and doubles as the index into the stored label
    // rectangles.
    m_nCurrLabel = 0;
    x -= (p->m_dblOffsetFromFrame + 1) * h;
    const BOOL bSpecialLabels = p->m_bRotateLabels || p->m_bEquidistantLabels;
    double ext = 0;
    if (m_bLabelsOutside || bSpecialLabels) {
        ext = GetMaxLabelSize(pGM, nScale);
        // Labels outside the marks need room, so the marks move inwards by the frame, one unit and
        // the largest label.
        if (m_bLabelsOutside)
            x -= (m_nFrameSize + 1.0) * h + ext;
    }
    const double minor = p->m_dblMinorTickMarkSize * h, major = p->m_dblMajorTickMarkSize * h;
    CVizoTextFormat tf(m_textFormat);
    if (bSpecialLabels || tf.GetDrawingAngle() != 0) {
        // These labels are placed by their middle, so the text must be centred in its rectangle
        // both ways.
        tf.SetTextAlignment(CVizoTextFormat::AlignCenter);
        tf.SetTextVerticalAlignment(CVizoTextFormat::AlignVCenter);
    }
    const std::vector<CVizoCircularTickMark> marks = GetTickMarks(nScale);
    // Points and rectangles are dropped together, because they are matched to the marks by
    // position alone.
    const bool firstPass = p->m_arTickMarkOuterPoints.empty() ||
                           p->m_arTickMarkOuterPoints.size() != marks.size();
    if (firstPass) {
        p->m_arTickMarkOuterPoints.RemoveAll();
        p->m_arTickMarkInnerPoints.RemoveAll();
        p->m_arLabelRects.clear();
    }
    const CVizoBrush& brText = p->m_brText.IsEmpty() ? m_Colors.m_brText : p->m_brText;
    CString label;
    for (size_t i = 0; i < marks.size(); ++i) {
        const CVizoCircularTickMark& m = marks[i];
        const double len = m.bMajor ? major : minor;
        CVizoPoint O, I;
        if (firstPass) {
            double E = x;
            // Places shorter minor marks against the major ones. With sizes 10 and 4 inside the
            // frame, position 0 lines up the outer ends, 1 moves the mark in by 3 to the middle,
            // and others by 6 to the inner ends. Outside the frame the order is reversed, starting
            // from the inner ends.
            if (!m.bMajor) {
                const double D = major - minor;
                if (m_bScaleOutsideFrame)
                    E = x - D;
                if (p->m_MinorTickMarkPosition != 0 && D > 0)
                    E -= (m_bScaleOutsideFrame ? -D : D) * (p->m_MinorTickMarkPosition == 1 ? 0.5 : 1.0);
            }
            O = OnCircle(C, E, m.dblAngle);
            I = OnCircle(C, E - len, m.dblAngle);
            p->m_arTickMarkOuterPoints.Add(O);
            p->m_arTickMarkInnerPoints.Add(I);
        } else {
            O = p->m_arTickMarkOuterPoints[i];
            I = p->m_arTickMarkInnerPoints[i];
        }
        // A skipped or zero-length mark is not drawn, but its points were stored above to keep
        // later indices in step.
        if (len > 0 && !m.bSkip)
            DrawTickMark(pGM, O, I, m.bMajor ? p->m_MajorTickMarkStyle : p->m_MinorTickMarkStyle, m.bMajor, m.dblValue,
                         m.dblAngle, nScale, m.bMajor ? p->m_brTickmarkMajor : p->m_brTickmarkMinor,
                         m.bMajor ? p->m_brTickmarkMajorOutline : p->m_brTickmarkMinorOutline);
        if (!m.bMajor)
            continue;
        FormatLabel(label, p->m_strLabelFormat, m.dblValue, nScale);
        // Subtracting 90 keeps the label at the top of the dial upright and turns the others with
        // their angle.
        if (p->m_bRotateLabels)
            tf.SetDrawingAngle(m.dblAngle * 180 / kPi - 90);
        CVizoRect rect;
        if (!firstPass && static_cast<size_t>(m_nCurrLabel) < p->m_arLabelRects.size()) {
            rect = p->m_arLabelRects[static_cast<size_t>(m_nCurrLabel)];
        } else if (!label.IsEmpty()) {
            const CVizoSize size = GetTextLabelSize(pGM, label, tf);
            // The label starts out centred on the end of the mark and is then pushed along the
            // radius by d.
            const CVizoPoint P = m_bLabelsOutside ? O : I;
            rect = CVizoRect(P.x - size.cx / 2, P.y - size.cy / 2, P.x + size.cx / 2, P.y + size.cy / 2);
            double d;
            // The push is the label's own half depth along the radius plus 5 units, so the gap
            // looks even. A label 30 by 12 moves 20 at the side of the dial, but 11 at the top.
            if (!bSpecialLabels && m_bLabelsOutside == m_bScaleOutsideFrame) {
                CVizoPoint cross;
                // If the label covers the centre, or no crossing is found, the whole distance from
                // the centre to the mark is used.
                d = rect.PtInRect(C) || !VIZOGetRectBorderCrossing(rect, C, P, cross)
                        ? std::hypot(P.x - C.x, P.y - C.y)
                        : std::hypot(P.x - cross.x, P.y - cross.y);
                d += 5 * h;
                if (!m_bLabelsOutside)
                    d = -d;
            } else {
                // One distance for all labels puts their centres on a common circle: a frame of 6
                // and a largest label of 13 at ratio 1 give (7 + 13) / 2 = 10.
                d = std::fabs((m_nFrameSize + 1.0) * h + ext) / 2;
                if ((m_bScaleOutsideFrame && !m_bLabelsOutside) ||
                    (bSpecialLabels && !m_bLabelsOutside && !m_bScaleOutsideFrame))
                    d = -d;
            }
            const double dx = d * std::cos(m.dblAngle), dy = -d * std::sin(m.dblAngle);
            rect = CVizoRect(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
            p->m_arLabelRects.push_back(rect);
        } else {
            // An empty label still takes a slot, or later labels would pick up the wrong rectangle
            // on the next pass.
            p->m_arLabelRects.push_back(CVizoRect());
        }
        if (!label.IsEmpty() && !m.bSkip)
            DrawTextLabel(pGM, tf, rect, label, m.dblValue, nScale, brText);
        ++m_nCurrLabel;
    }
}

// Paints what does not depend on the pointers, from back to front: frame, face, ranges, scales,
// level bar bands and, on request, the static part of the sub-gauges. It also sets the outside
// scale width and the level bar radius that the later steps read.
void CVizoCircularGaugeImpl::DrawStatic(CVizoGraphicsManager* pGM, const CVizoRect& rectSquare, const CVizoPoint& C,
                                        double R, BOOL bSubGauges, const CVizoPoint& ptImageOrigin)
{
    const double h = Ratio();
    const double w = m_nFrameSize * h;
    const BOOL bevel = m_nFrameSize >= 3 && !m_bShapeArea && BevelAllowed(pGM);
    CVizoRect frame = rectSquare;
    if (m_bScaleOutsideFrame) {
        const CVizoGaugeScaleObject* p0 = CVizoGaugeImpl::GetScale(0);
        double S = p0 ? p0->m_dblMajorTickMarkSize : 0;
        for (const CVizoGaugeColoredRangeObject* r : m_arRanges)
            S = std::max({S, r->m_dblStartWidth, r->m_dblFinishWidth});
        // Set before any range, scale or level bar is built, as their radii use it. Marks of 10, a
        // range 14 wide and labels of 20 at ratio 1 give 34.
        m_dblOutsideScaleWidth = S * h + GetMaxLabelSize(pGM, 0);
        frame = Shrink(frame, 10 * m_sizeScaleRatio.cx + m_dblOutsideScaleWidth,
                       10 * m_sizeScaleRatio.cy + m_dblOutsideScaleWidth);
    }
    // A frame thinner than 3 has no separate face, so the outer shape is filled with the face
    // brush at once.
    const CVizoBrush& brOuter = m_nFrameSize < 3 ? m_Colors.m_brFill : m_Colors.m_brFrame;
    const bool thin = h == 1 && !BevelAllowed(pGM);
    if (m_bShapeArea) {
        if (CreateFrameShapeGeometry(C, R, m_geomFrame, FALSE)) {
            pGM->FillGeometry(m_geomFrame, brOuter);
            pGM->DrawGeometry(m_geomFrame, m_Colors.m_brFrameOutline, h);
        }
    } else {
        pGM->FillEllipse(Inscribed(frame), brOuter);
        pGM->DrawEllipse(Inscribed(frame), m_Colors.m_brFrameOutline, h);
        if (thin)
            pGM->DrawEllipse(Inscribed(Shrink(frame, 1, 1)), m_Colors.m_brFrameOutline, 1);
    }
    if (m_nFrameSize >= 3) {
        if (m_bShapeArea) {
            if (CreateFrameShapeGeometry(C, R, m_geomFrameInner, TRUE)) {
                pGM->FillGeometry(m_geomFrameInner, m_Colors.m_brFill);
                pGM->DrawGeometry(m_geomFrameInner, m_Colors.m_brFrameOutline, h);
            }
        } else {
            // The frame is not a ring but what remains visible of the outer ellipse once smaller
            // ones are painted over it. With a bevel, a second band of the same width is drawn in
            // the reversed brush.
            frame = Shrink(frame, w, w);
            if (bevel) {
                pGM->FillEllipse(Inscribed(frame), m_Colors.m_brFrameBrushInv);
                frame = Shrink(frame, w, w);
                pGM->DrawEllipse(Inscribed(frame), m_Colors.m_brFrameOutline, 1);
            }
            pGM->FillEllipse(Inscribed(frame), m_Colors.m_brFill);
            if (thin) {
                pGM->DrawEllipse(Inscribed(frame), m_Colors.m_brFill, 1);
                pGM->DrawEllipse(Inscribed(Shrink(frame, 1, 1)), m_Colors.m_brFrameOutline, 1);
            }
        }
    }
    const double radius = m_bScaleOutsideFrame ? R : R - w;
    for (CVizoGaugeColoredRangeObject* r : m_arRanges) {
        if (CreateRangeGeometry(C, radius, r->m_Shape, r->m_dblStartValue, r->m_dblFinishValue, r->m_dblStartWidth,
                                r->m_dblFinishWidth, r->m_dblOffsetFromFrame, r->m_nScale)) {
            pGM->FillGeometry(r->m_Shape, r->m_brFill);
            pGM->DrawGeometry(r->m_Shape, r->m_brFillOutline, h);
        }
    }
    for (int i = 0; i < GetScaleCount(); ++i)
        DrawScale(pGM, i, C, radius);
    // Kept for the pass that draws the values, so that its clip and the band share one radius.
    m_dblLevelBarRadius = radius;
    for (CVizoGaugeLevelBarObject* b : m_arLevelBars)
        if (CreateLevelBarGeometry(C, m_dblLevelBarRadius, FALSE, b->m_Shape, b->m_dblWidth, b->m_dblOffsetFromFrame,
                                   b->m_nScale, 0))
            DrawLevelBarGeometry(pGM, b->m_Shape, b->m_brFill, b->m_brFillOutline, h, FALSE);
    if (!bSubGauges)
        return;
    for (CVizoGaugeImpl* g : m_arSubGauges) {
        if (!g || !g->IsVisible() || g->GetRect().IsRectEmpty())
            continue;
        const CVizoRect r = g->GetRect();
        // The image starts at the gauge's own corner: with the gauge at (200, 100), a sub-gauge at
        // (240, 150) is drawn at (40, 50). Without an image the origin is zero and nothing moves.
        const CVizoRect moved(r.left - ptImageOrigin.x, r.top - ptImageOrigin.y, r.right - ptImageOrigin.x,
                              r.bottom - ptImageOrigin.y);
        g->SetRect(moved, FALSE);
        g->OnDraw(pGM, moved, 1);
        g->SetRect(r, FALSE);
        // Drawn just now: the move back is no change that needs a redraw.
        g->SetDirty(FALSE, FALSE);
    }
}

// Draws in two parts chosen by dwFlags: bit 1 is the static dial, bit 2 the values, pointers and
// cap. With caching the static part is painted into an image and copied until the gauge is dirty;
// the moving part is drawn anew on each call.
void CVizoCircularGaugeImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, DWORD dwFlags)
{
    if (!pGM || m_rect.Width() <= 0 || m_rect.Height() <= 0)
        return;
    // A manager that has a parent gets no image of this gauge; the static part is then drawn
    // straight into it.
    const BOOL bCaching = m_bCacheImage && pGM->GetParentManager() == nullptr;
    // The static part of the sub-gauges is inside the image, so a change in one of them makes the
    // image stale.
    if (UpdateSubGauges(pGM) && bCaching)
        SetDirty(TRUE, FALSE);
    // Derived once from the frame brush with its two colours swapped, which gives the bevel its
    // opposite shading.
    if (m_Colors.m_brFrameBrushInv.IsEmpty())
        m_Colors.m_brFrameBrushInv.SetColors(m_Colors.m_brFrame.GetGradientColor(), m_Colors.m_brFrame.GetColor(),
                                              m_Colors.m_brFrame.GetGradientType(), m_Colors.m_brFrame.GetOpacity());
    const double h = Ratio();
    CVizoGraphicsManager* pStatic = pGM;
    CVizoGraphicsManager* pOff = nullptr;
    const CVizoRect saved = m_rect;
    if (bCaching) {
        if (m_ImageCache.IsEmpty())
            SetDirty(TRUE, FALSE);
        if (!m_ImageCache.IsEmpty() && !m_bIsDirty && (dwFlags & 1)) {
            pGM->DrawImage(m_ImageCache, m_rect.TopLeft());
            // The image stands in for the static part, so only the moving part is left to draw.
            dwFlags &= ~1u;
        }
        if (dwFlags & 1) {
            m_ImageCache.Destroy();
            pOff = pGM->CreateOffScreenManager(m_rect, &m_ImageCache);
        }
    }
    // Cleared only after the image was checked above, because that check needs the flag to tell
    // whether the image is stale.
    if (m_bIsDirty) {
        ResetCaches();
        m_bIsDirty = FALSE;
    }
    if (dwFlags & 1) {
        if (pOff) {
            // The image has its origin at the gauge's corner, so the gauge is moved to (0, 0)
            // while it is painted; the rectangle must be put back before anything is drawn to the
            // target.
            m_rect = CVizoRect(0, 0, saved.Width(), saved.Height());
            pStatic = pOff;
        }
        // Caches built for one origin do not fit another.
        const CVizoPoint origin = DrawingRect().TopLeft();
        if (!(origin == m_ptLayoutOrigin)) {
            ResetCaches();
            m_ptLayoutOrigin = origin;
        }
        CVizoPoint C;
        double radius = 0, pointerRadius = 0;
        GetLayout(C, radius, pointerRadius);
        CVizoRect sq = Shrink(GetDialSquare(DrawingRect()), m_sizeScaleRatio.cx, m_sizeScaleRatio.cx);
        if (m_bShapeArea)
            sq = Shrink(sq, m_nFrameSize * h, m_nFrameSize * h);
        // Some back ends begin an off-screen manager when they make it.
        if (pOff)
            pOff->BeginDraw();
        DrawStatic(pStatic, sq, C, sq.Height() / 2, pOff != nullptr || !bCaching,
                   pOff ? saved.TopLeft() : CVizoPoint());
        if (pOff)
            pOff->EndDraw();
        if (pOff) {
            delete pOff;
            m_rect = saved;
            // These bands were built in image coordinates. The value pass below draws in the
            // target's coordinates and has to build them again.
            for (CVizoGaugeLevelBarObject* b : m_arLevelBars)
                b->ResetCache();
            // An origin no layout can have, so the next static pass finds a difference and
            // rebuilds every shape.
            m_ptLayoutOrigin = CVizoPoint(-1e300, -1e300, 0);
            pGM->DrawImage(m_ImageCache, m_rect.TopLeft());
        }
    }
    if (!(dwFlags & 2))
        return;
    for (CVizoGaugeImpl* g : m_arSubGauges) {
        if (!g || !g->IsVisible() || g->GetRect().IsRectEmpty())
            continue;
        CVizoRect clip = g->GetRect();
        clip.left -= m_ptScrollOffset.x;
        clip.right -= m_ptScrollOffset.x;
        clip.top -= m_ptScrollOffset.y;
        clip.bottom -= m_ptScrollOffset.y;
        // Sub-gauges draw only their moving part here, beneath this gauge's own level bars,
        // pointers and cap.
        g->OnDraw(pGM, clip, 2);
    }
    // One centre and one radius for every pass: the needles keep their
    // length whether or not the static part was drawn in the same call.
    CVizoPoint C;
    double radius = 0, pointerRadius = 0;
    GetLayout(C, radius, pointerRadius);
    // Needed when no static pass has set the radius yet.
    if (m_dblLevelBarRadius <= 0)
        m_dblLevelBarRadius = radius;
    for (CVizoGaugeLevelBarObject* b : m_arLevelBars) {
        // A derived gauge may build no value part and draw the value itself:
        // it is then called without a clip.
        CVizoComplexGeometry clip;
        if (!CreateLevelBarGeometry(C, m_dblLevelBarRadius, TRUE, clip, b->m_dblWidth, b->m_dblOffsetFromFrame,
                                    b->m_nScale, b->GetDisplayValue()))
            continue;
        // Rebuilds the band if it was reset, either after painting the image or because the gauge
        // was dirty.
        if (b->m_Shape.IsPathEmpty() && !CreateLevelBarGeometry(C, m_dblLevelBarRadius, FALSE, b->m_Shape, b->m_dblWidth,
                                                                b->m_dblOffsetFromFrame, b->m_nScale, 0))
            continue;
        const bool bClip = !clip.IsPathEmpty();
        if (bClip)
            pGM->SetClipArea(clip, CVizoGraphicsManager::ClipReplace);
        // The full band is painted in the value brush, but the clip lets only the sector up to the
        // value through.
        DrawLevelBarGeometry(pGM, b->m_Shape, b->m_brValue.IsEmpty() ? m_Colors.m_brText : b->m_brValue, CVizoBrush(),
                             0, TRUE);
        if (bClip)
            pGM->ReleaseClipArea();
    }
    // Pointers are drawn in index order, so a later one lies over an earlier one.
    for (int i = 0; i < GetDataCount(); ++i) {
        CVizoPointsArray points, shadow;
        CreatePointerPoints(pointerRadius, points, i, FALSE);
        if (ShadowsAllowed(pGM))
            CreatePointerPoints(pointerRadius, shadow, i, TRUE);
        DrawPointer(pGM, points, shadow, i);
    }
    // Drawn last, to cover the point where the pointers meet. The cap size is a radius, and one of
    // 2 or less draws no cap.
    if (m_dblCapSize > 2) {
        const CVizoPoint c = DrawingRect().CenterPoint();
        const double half = m_dblCapSize * h;
        DrawCap(pGM, CVizoRect(c.x - half, c.y - half, c.x + half, c.y + half));
    }
}
