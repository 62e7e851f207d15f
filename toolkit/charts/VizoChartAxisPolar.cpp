// Polar axes: the radius axis places the centre and the radius, the angle
// axis maps values to directions round it; their grids, ticks and labels.
#include "VizoChartAxisPolarX.h"
#include "VizoChartAxisPolarY.h"
#include "VizoChartHitInfo.h"
#include "VizoChartVisualObject.h"
#include "VizoComplexGeometry.h"
#include "VizoEllipse.h"
#include "VizoGeometry.h"
#include "VizoGeometryMath.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPolarPi = 3.14159265358979323846;
constexpr double kPolarDegree = kPolarPi / 180.0;
// Labels stop just short of a full turn so that 360 does not repeat 0.
constexpr double kLastLabelAngle = 359.9999998807907;
// Arcs of interlaced sectors are drawn as chords of at most this many degrees.
constexpr double kPolarArcStep = 2.0;

double PolarDistance(const CVizoPoint& a, const CVizoPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Bound of a walk of step s over a range: every walk ends after
// range / s + 2 steps, and a step that does not move the value ends it.
double PolarWalkBound(double range, double step)
{
    // A range of 360 with a step of 15 gives 26. A zero step makes the quotient infinite or NaN,
    // and the walk is then held to a million steps.
    const double n = range / step + 2;
    return std::isfinite(n) ? std::min(n, 1e6) : 1e6;
}
} // namespace

// ---- angle axis -------------------------------------------------------

void CVizoChartAxisPolarX::InitDefaults()
{
    // The base class goes first, since the assignments below replace defaults that it may have
    // set.
    CVizoChartAxisX::InitDefaults();
    m_dblMajorStep = 15.0;
    m_dblMinorStep = 3.0;
    m_nMinorPerMajor = 5;
    m_dblViewMin = 0;
    m_dblViewMax = 360;
    m_bRotateLabels = FALSE;
    m_bCircleAsGrid = FALSE;
    m_nStartPosition = StartTop;
    // Directions have no zoom or scroll.
    m_bZoomEnabled = FALSE;
    m_bScrollEnabled = FALSE;
}

// The two polar axes find each other through the chart, the radius axis at index 6 and the angle
// axis at index 7. Without a chart the result is null, so callers test it.
CVizoChartAxis* CVizoChartAxisPolarX::GetCrossAxis() const { return m_pOwnerChart != nullptr ? m_pOwnerChart->GetChartAxis(6) : nullptr; }

void CVizoChartAxisPolarX::CalcScale(CVizoGraphicsManager*, int)
{
    // The value mode is updated before CalcDisplayedRange, which chooses between degrees and
    // categories by it. No fitting to data or to the available room takes place.
    UpdateValueMode();
    CalcDisplayedRange(FALSE, 0);
    m_bScaleReady = TRUE;
}

void CVizoChartAxisPolarX::CalcDisplayedRange(BOOL, double)
{
    if (IsValueScale()) {
        m_dblMajorStep = 15;
        m_dblViewMin = 0;
        m_dblViewMax = 360;
    } else {
        m_dblMajorStep = 1;
        m_dblViewMin = 0;
        // Categories are numbered from 0, so 8 of them give a view of 0 to 7. GetVertexCount adds
        // the one that this upper bound leaves out.
        m_dblViewMax = m_nCategoryCount - 1;
    }
    m_dblMinorStep = m_dblMajorStep / std::max(1, m_nMinorPerMajor);
}

void CVizoChartAxisPolarX::SetMajorUnit(double dblStep, BOOL bFixed)
{
    UpdateValueMode();
    if (!IsValueScale()) return;
    // A step that is not fixed or not finite falls back to 15 degrees, and others are held between
    // 1 and 360. Category scales return earlier and keep their step of 1.
    const double step = !bFixed || !std::isfinite(dblStep) ? 15.0 : std::clamp(dblStep, 1.0, 360.0);
    m_dblMajorStep = step;
    m_dblMinorStep = step / std::max(1, m_nMinorPerMajor);
}

// Turns a value in degrees, running clockwise from the start position, into an angle running
// counterclockwise from the right, as used for label rotation. With the start at the top, 0
// becomes 90 and 90 becomes 0. Reversal mirrors the value first.
double CVizoChartAxisPolarX::ValueToAngle(double dblValue) const
{
    const double v = m_bReversed ? 360 - dblValue : dblValue;
    switch (m_nStartPosition) {
    case StartTop: return 90 - v;
    case StartLeft: return 180 - v;
    case StartBottom: return -v - 90;
    default: return -v;
    }
}

// Returns the radius and stores the centre. A reversed radius axis runs from the rim inward, so
// its end point is the centre. Without a radius axis it returns 0 and leaves ptCentre as it was.
double CVizoChartAxisPolarX::GetPolarCenter(CVizoPoint& ptCentre) const
{
    const CVizoChartAxis* pY = GetCrossAxis();
    if (pY == nullptr) return 0;
    CVizoPoint start, end;
    pY->GetAxisPoints(start, end);
    ptCentre = pY->m_bReversed ? end : start;
    return std::fabs(pY->GetLength());
}

// On entry pt holds the centre and on return the point on the ellipse. The angle is in radians,
// clockwise from the start position. Sine for x and a subtracted cosine for y put angle 0 at the
// top on a screen whose y grows downward, and the switch then turns that origin to the chosen
// side.
void CVizoChartAxisPolarX::PointOnCircle(CVizoPoint& pt, double rx, double ry, double dblAngle) const
{
    double a = m_bReversed ? 2 * kPolarPi - dblAngle : dblAngle;
    switch (m_nStartPosition) {
    case StartRight: a += kPolarPi / 2; break;
    case StartLeft: a -= kPolarPi / 2; break;
    case StartBottom: a += kPolarPi; break;
    default: break;
    }
    pt.x += std::sin(a) * rx;
    pt.y -= std::cos(a) * ry;
}

// The angle is in degrees and must be converted for PointOnCircle. With 8 categories the vertices
// are 45 degrees apart, and index 8 gives 360, which closes the ring.
double CVizoChartAxisPolarX::GetVertexAngle(int i) const
{
    if (IsValueScale()) return i * m_dblMajorStep;
    return m_nCategoryCount > 0 ? i * 360.0 / m_nCategoryCount : 0;
}

int CVizoChartAxisPolarX::GetVertexCount() const
{
    const int step = static_cast<int>(m_dblMajorStep);
    if (step <= 0) return 0;
    // The limits are clamped before the conversion because a double outside the range of int has
    // no defined result.
    const int lo = static_cast<int>(std::clamp(m_dblViewMin, -1e6, 1e6)), hi = static_cast<int>(std::clamp(m_dblViewMax, -1e6, 1e6));
    int k = 0;
    for (int v = lo; v < hi && k < kMaxSteps; v += step) ++k;
    // Counting stops before the upper bound. Degrees from 0 to 360 in steps of 15 give 24, as 360
    // repeats 0, while categories 0 to 7 give 7 and need one more.
    return IsValueScale() ? k : k + 1;
}

double CVizoChartAxisPolarX::GetCircumference() const
{
    CVizoPoint centre;
    return 2 * kPolarPi * GetPolarCenter(centre);
}

// The reverse of PointOnCircle; the distance from the centre does not matter. Subtracting the
// point from the centre gives an angle that is 0 on the left and grows clockwise on the screen, so
// a start on the left needs no correction and the others are turned to it.
double CVizoChartAxisPolarX::ScreenToValue(const CVizoPoint& pt, int) const
{
    CVizoPoint centre;
    GetPolarCenter(centre);
    const double dx = centre.x - pt.x, dy = centre.y - pt.y;
    double a = dy == 0 ? (dx >= 0 ? 0 : -kPolarPi) : std::atan2(dy, dx);
    switch (m_nStartPosition) {
    case StartRight: a += kPolarPi; break;
    case StartTop: a -= kPolarPi / 2; break;
    case StartBottom: a += kPolarPi / 2; break;
    default: break;
    }
    // The angle is normalised before it is mirrored, since the mirroring subtracts it from a full
    // turn.
    a = VIZONormalizeAngleRadians(a);
    if (m_bReversed) a = 2 * kPolarPi - a;
    const double d = a / kPolarDegree;
    if (IsValueScale()) return d;
    // Truncation yields the index of the sector that contains the direction: with 8 categories,
    // 100 degrees gives 2.2 and so index 2.
    return static_cast<int>(m_nCategoryCount * d / 360);
}

BOOL CVizoChartAxisPolarX::HitTest(const CVizoPoint& pt, DWORD dwFlags, VIZOChartHitInfo& hitInfo) const
{
    if (!IsShown() || (dwFlags & VIZOChartHitInfo::HitAxis) == 0) return FALSE;
    CVizoPoint centre;
    const double radius = GetPolarCenter(centre);
    const double tick = m_nMajorTickLength * (m_pOwnerChart != nullptr ? std::max(m_pOwnerChart->GetScaleRatio().cx, m_pOwnerChart->GetScaleRatio().cy) : 1.0);
    // A hit is a point closer to the rim than one scaled major tick length, inside or outside. A
    // tick length of 0 therefore gives no hits. On a miss hitInfo is left untouched.
    if (std::fabs(PolarDistance(pt, centre) - radius) >= tick) return FALSE;
    hitInfo.m_nHitType = VIZOChartHitInfo::HitAxis;
    hitInfo.m_nIndex1 = m_nAxisIndex;
    return TRUE;
}

void CVizoChartAxisPolarX::GetPlotRect(CVizoRect& rect) const
{
    rect.SetRectEmpty();
    // Both axes share the square round the circle, so the radius axis is asked first and the
    // chart's plot area serves when there is none.
    if (const CVizoChartAxis* pY = GetCrossAxis()) {
        pY->GetPlotRect(rect);
        return;
    }
    if (m_pOwnerChart != nullptr) m_pOwnerChart->OnGetPlotAreaRect(rect);
}

void CVizoChartAxisPolarX::GetCombinedPlotRect(CVizoRect& rect, std::vector<CVizoRect>* pRects) const
{
    GetPlotRect(rect);
    if (pRects != nullptr) pRects->push_back(rect);
}

// The owner chart is used without a test, so the caller must have checked it. For radius 100 and
// length 5, style 1 draws inward from 95 to 100, style 2 outward from 100 to 105, style 0 nothing,
// and other styles both ways from 95 to 105.
void CVizoChartAxisPolarX::DrawPolarTick(CVizoGraphicsManager* pGM, double dblValue, const CVizoPoint& ptCentre, double dblRadius, BOOL bMajor)
{
    const int style = bMajor ? m_nMajorTickStyle : m_nMinorTickStyle;
    const double ratio = std::max(m_pOwnerChart->GetScaleRatio().cx, m_pOwnerChart->GetScaleRatio().cy);
    const double len = (bMajor ? m_nMajorTickLength : m_nMinorTickLength) * ratio;
    const double a = dblValue * kPolarDegree;
    CVizoPoint inner = ptCentre, outer = ptCentre;
    const double rIn = style == 2 ? dblRadius : dblRadius - len;
    const double rOut = style == 1 ? dblRadius : dblRadius + len;
    if (style == 0) return;
    PointOnCircle(inner, rIn, rIn, a);
    PointOnCircle(outer, rOut, rOut, a);
    m_pOwnerChart->OnDrawAxisLineByEngine(pGM, inner, outer, m_bCircleAsGrid ? m_fmtMajorGrid : m_fmtAxisLine, dblValue, bMajor);
}

void CVizoChartAxisPolarX::DrawAxis(CVizoGraphicsManager* pGM)
{
    if (m_pOwnerChart == nullptr || !IsShown() || !IsValueScale() || m_dblMajorStep == 0) return;
    const auto* pY = dynamic_cast<const CVizoChartAxisPolarY*>(GetCrossAxis());
    // The round axis line suits a circular grid alone; with a polygon grid neither the circle nor
    // its ticks are drawn.
    if (pY == nullptr || !pY->m_bCircularGrid) return;
    CVizoPoint centre;
    const double radius = GetPolarCenter(centre);
    if (m_nMajorTickStyle != 0 || m_nMinorTickStyle != 0) {
        const double bound = PolarWalkBound(m_dblViewMax - m_dblViewMin, m_dblMajorStep);
        double v = m_dblViewMin;
        for (int i = 0; v < m_dblViewMax && i < bound; ++i) {
            // When major ticks are switched off but minor ones are not, the major positions still
            // get a minor tick, so the row has no holes.
            DrawPolarTick(pGM, v, centre, radius, m_nMajorTickStyle != 0);
            if (m_nMinorTickStyle != 0)
                for (int k = 1; k < m_nMinorPerMajor; ++k) DrawPolarTick(pGM, v + k * m_dblMinorStep, centre, radius, FALSE);
            // A step too small to change v in double precision would repeat the same tick until
            // the bound is reached.
            if (v + m_dblMajorStep == v) break;
            v += m_dblMajorStep;
        }
    }
    const VIZOChartFormatStroke& format = m_bCircleAsGrid ? m_fmtMajorGrid : m_fmtAxisLine;
    // The format's own brush wins. Otherwise the theme supplies the major grid colour or the frame
    // colour, depending on whether the circle counts as part of the grid.
    const CVizoBrush& brush = !format.m_brLine.IsEmpty()  ? format.m_brLine
                              : m_bCircleAsGrid           ? m_pOwnerChart->GetColors().Brush(CVizoChartThemeColors::GridLineMajor)
                                                          : m_pOwnerChart->GetColors().Brush(CVizoChartThemeColors::FrameLine);
    if (pGM != nullptr && radius > 0 && std::isfinite(radius))
        pGM->DrawEllipse(CVizoEllipse(centre, radius, radius), brush, format.GetDrawnWidth(), &format.m_strokeStyle);
}

void CVizoChartAxisPolarX::DrawRadialGridLines(CVizoGraphicsManager* pGM, BOOL bMajor)
{
    if (m_pOwnerChart == nullptr || !IsShown() || !(bMajor ? m_bMajorGrid : m_bMinorGrid)) return;
    CVizoPoint centre;
    const double radius = GetPolarCenter(centre);
    if (radius == 0 || !std::isfinite(radius)) return;
    const BOOL bValues = IsValueScale();
    if (!bValues && m_nCategoryCount <= 0) return;
    if (bValues && m_dblMajorStep == 0) return;
    // Categories have no subdivision, so they get major lines and no minor ones.
    if (!bMajor && !bValues) return;
    const double step = bValues ? (bMajor ? m_dblMajorStep : m_dblMinorStep) : 360.0 / m_nCategoryCount;
    // The walk is in degrees for both scales. The view maximum of a category scale is an index, so
    // a full turn is used as the end: 8 categories give lines at 0, 45 and so on up to 315.
    const double end = bValues ? m_dblViewMax : 360.0;
    if (!(step > 0)) return;
    const double bound = PolarWalkBound(end - m_dblViewMin, step);
    double v = m_dblViewMin;
    for (int i = 0; v < end && i < bound; ++i) {
        CVizoPoint pt = centre;
        PointOnCircle(pt, radius, radius, v * kPolarDegree);
        m_pOwnerChart->OnDrawGridLineByEngine(pGM, centre, pt, this, v, bMajor ? m_fmtMajorGrid : m_fmtMinorGrid, bMajor);
        if (v + step == v) break;
        v += step;
    }
}

void CVizoChartAxisPolarX::DrawLabels(CVizoGraphicsManager* pGM)
{
    // Emptied before the early returns, so an axis that draws no labels does not keep the area of
    // an earlier drawing.
    m_rectLabels.SetRectEmpty();
    if (m_pOwnerChart == nullptr || !IsShown() || GetLabelPlacement() == 0) return;
    CVizoPoint centre;
    const double radius = GetPolarCenter(centre);
    const BOOL bValues = IsValueScale();
    if (radius == 0 || (!bValues && m_nCategoryCount <= 0) || (bValues && m_dblMajorStep == 0)) return;
    const double step = bValues ? m_dblMajorStep : 360.0 / m_nCategoryCount;
    if (!(step > 0) || !std::isfinite(step)) return;
    const CVizoSize& ratio = m_pOwnerChart->GetScaleRatio();
    const double bound = PolarWalkBound(kLastLabelAngle - m_dblViewMin, step);
    // The label format is shared state that rotation changes for each label, so its angle is kept
    // here and put back after the loop.
    const double savedRotation = m_fmtLabels.m_textFormat.GetDrawingAngle();
    double x = m_dblViewMin;
    for (int n = 1; x < kLastLabelAngle && n <= bound; ++n) {
        // On a category scale x is a direction in degrees, so the label text is asked for by the
        // running number, which begins at 1.
        const double shown = bValues ? x : n;
        if (m_bRotateLabels) m_fmtLabels.m_textFormat.SetDrawingAngle(ValueToAngle(x));
        CString text;
        GetLabelText(shown, text);
        const CVizoSize size = m_pOwnerChart->CalcAxisLabelSize(pGM, this, text);
        // The label centre lies on an ellipse widened by half the label size, which keeps the box
        // outside the circle at the top and at the sides. A label of 30 by 12 with radius 100,
        // distance 5 and no padding is centred 120 away horizontally and 111 vertically.
        CVizoPoint c = centre;
        PointOnCircle(c, size.cx / 2 + radius + m_fmtLabels.m_sizePadding.cx * ratio.cx + GetLabelDistance(),
                      size.cy / 2 + radius + m_fmtLabels.m_sizePadding.cy * ratio.cy + GetLabelDistance(), x * kPolarDegree);
        const CVizoRect rect(c.x - size.cx / 2, c.y - size.cy / 2, c.x + size.cx / 2, c.y + size.cy / 2);
        m_pOwnerChart->OnDrawAxisLabel(pGM, text, rect, this);
        // The first rectangle replaces the empty one, so its zero corner is not drawn into the
        // union.
        if (m_rectLabels.IsRectEmpty())
            m_rectLabels = rect;
        else
            m_rectLabels.Union(rect);
        if (x + step == x) break;
        x += step;
    }
    if (m_bRotateLabels) m_fmtLabels.m_textFormat.SetDrawingAngle(savedRotation);
}

void CVizoChartAxisPolarX::DrawInterlacing(CVizoGraphicsManager* pGM)
{
    const auto* pY = dynamic_cast<const CVizoChartAxisPolarY*>(GetCrossAxis());
    if (m_pOwnerChart == nullptr || !m_bMajorGrid || !IsShown() || pY == nullptr) return;
    CVizoPoint centre;
    const double radius = GetPolarCenter(centre);
    const BOOL bValues = IsValueScale();
    if (radius == 0 || (!bValues && m_nCategoryCount <= 0) || (bValues && m_dblMajorStep == 0)) return;
    const CVizoBrush& brush = !m_brInterlace.IsEmpty() ? m_brInterlace : m_pOwnerChart->GetColors().Brush(CVizoChartThemeColors::Interlace1);
    const double s = bValues ? m_dblMajorStep : 360.0 / m_nCategoryCount;
    const double end = bValues ? m_dblViewMax : 360.0;
    if (!(s > 0) || !std::isfinite(s)) return;
    // Every this-many-th sector; below 1 counts as 1 so the walk moves.
    const double every = s * GetInterlaceStep();
    const double bound = PolarWalkBound(end - m_dblViewMin, every);
    // The walk begins at the first sector chosen for filling, not necessarily at the start
    // position.
    double a = m_dblViewMin + s * m_nInterlaceFirst;
    for (int i = 0; a < end && i < bound; ++i) {
        CVizoPointsArray pts;
        pts.push_back(centre);
        // A last sector that would pass the end of the range is cut there and does not overlap the
        // first.
        const double b = std::min(a + s, end);
        // A sector of 15 degrees takes 8 chords, as 7.5 is rounded up. In a polygon grid the edge
        // is straight, so a single chord matches it. The loop includes both ends and therefore
        // adds one point more than there are chords.
        const int parts = pY->m_bCircularGrid ? std::max(1, static_cast<int>(std::ceil((b - a) / kPolarArcStep))) : 1;
        for (int k = 0; k <= parts; ++k) {
            CVizoPoint pt = centre;
            PointOnCircle(pt, radius, radius, (a + (b - a) * k / parts) * kPolarDegree);
            pts.push_back(pt);
        }
        m_pOwnerChart->OnFillInterlaceByEngine(pGM, CVizoPolygonGeometry(pts, TRUE), brush);
        if (a + every == a) break;
        a += every;
    }
}

// ---- radius axis ------------------------------------------------------

void CVizoChartAxisPolarY::InitDefaults()
{
    CVizoChartAxisY::InitDefaults();
    m_bCircularGrid = TRUE;
    m_bAlignToMajorStep = FALSE;
    m_bZoomEnabled = FALSE;
    m_bScrollEnabled = FALSE;
}

// The cast gives null when the axis at that index is of another kind, so callers test for it as
// they do for a missing chart.
CVizoChartAxisPolarX* CVizoChartAxisPolarY::GetPolarX() const { return dynamic_cast<CVizoChartAxisPolarX*>(GetCrossAxis()); }

CVizoChartAxis* CVizoChartAxisPolarY::GetCrossAxis() const { return m_pOwnerChart != nullptr ? m_pOwnerChart->GetChartAxis(7) : nullptr; }

// The radius line follows the start direction of the angle axis, so a start on the left or right
// makes it horizontal. Without an angle axis it counts as vertical.
BOOL CVizoChartAxisPolarY::IsVertical() const
{
    const CVizoChartAxisPolarX* pX = GetPolarX();
    return !(pX != nullptr && (pX->m_nStartPosition == CVizoChartAxisPolarX::StartRight || pX->m_nStartPosition == CVizoChartAxisPolarX::StartLeft));
}

// Places the radius axis inside the plot: the centre, and an outer point in the start direction.
// Half the smaller side is the largest radius, and room for labels or ticks is taken off it.
void CVizoChartAxisPolarY::AdjustAxisLine(const CVizoRect& R, BOOL)
{
    CVizoChartAxisPolarX* pX = GetPolarX();
    if (pX == nullptr || m_pOwnerChart == nullptr) return;
    const double W = R.Width(), H = R.Height();
    const BOOL bLabels = pX->AreLabelsAllowed() && pX->GetLabelPlacement() != 0;
    const int m = pX->m_nStartPosition;
    const CVizoSize& ratio = m_pOwnerChart->GetScaleRatio();
    double c = GetLabelDistance();
    if (bLabels) c += pX->m_szMaxLabel.cy;
    // With neither labels nor a label distance, room is left for the ticks so that they do not
    // touch the edge of the plot.
    if (c == 0) c = (pX->m_nMajorTickLength * std::max(ratio.cx, ratio.cy) + 1) * 2;
    double d = 2 * ratio.cy;
    double e = std::min(W, H) / 2;
    double f = 0;
    if (!m_bCircularGrid && pX->m_dblMajorStep != 0) {
        const int k = pX->GetVertexCount();
        if (k % 2 == 1) {
            // An odd polygon: its flat side would leave room, so it grows
            // and its centre moves toward that side.
            const double l = e / std::cos(90.0 * kPolarDegree / k);
            // For 5 vertices and a half side of 100, l is 100 / cos 18, about 105.1, so the centre
            // moves by about 5.1. The sign makes it move away from the first vertex.
            f = l - e;
            if (m == CVizoChartAxisPolarX::StartRight || m == CVizoChartAxisPolarX::StartBottom) f = -f;
            e = l;
        }
    }
    if (bLabels) {
        const double g = pX->m_szMaxLabel.cx;
        if (H <= W) {
            // In a wide plot the spare width takes up the labels first, and the radius shrinks by
            // what is left over. A plot of 300 by 250 with labels 80 wide has 50 to spare, so 30
            // is added to d.
            if (g > W - H) d += std::max(0.0, g - (W - H));
        } else {
            d = g;
        }
    }
    const BOOL bVertical = IsVertical();
    CVizoPoint centre = R.CenterPoint();
    centre.z = 0;
    if (bVertical)
        centre.y += f;
    else
        centre.x += f;
    d += c;
    CVizoPoint outer = centre;
    switch (m) {
    // The outer point stays at least one pixel from the centre, so the axis keeps a direction and
    // a length other than zero however small the plot is.
    case CVizoChartAxisPolarX::StartTop: outer.y = std::min(centre.y - e + d, centre.y - 1); break;
    case CVizoChartAxisPolarX::StartLeft: outer.x = std::min(centre.x - e + d, centre.x - 1); break;
    case CVizoChartAxisPolarX::StartRight: outer.x = std::max(centre.x + e - d, centre.x + 1); break;
    default: outer.y = std::max(centre.y + e - d, centre.y + 1); break;
    }
    // Reversal swaps the points so that the view minimum lies on the rim. Code that needs the
    // centre must therefore pick the end point when m_bReversed is set.
    if (m_bReversed)
        SetAxisPoints(outer, centre);
    else
        SetAxisPoints(centre, outer);
}

void CVizoChartAxisPolarY::CalcLabelArea(const CVizoRect& rectPlot)
{
    // The axis line is placed first because the label area is derived from its end points.
    AdjustAxisLine(rectPlot);
    m_rectLabels.SetRectEmpty();
    const int placement = GetLabelPlacement();
    if (!IsShown() || placement == 0) return;
    const double g = GetLabelDistance();
    const BOOL bVertical = IsVertical();
    const double a = bVertical ? m_szMaxLabel.cx : m_szMaxLabel.cy;
    const double lo = bVertical ? std::min(m_ptStart.y, m_ptEnd.y) : std::min(m_ptStart.x, m_ptEnd.x);
    const double hi = bVertical ? std::max(m_ptStart.y, m_ptEnd.y) : std::max(m_ptStart.x, m_ptEnd.x);
    // Placement 2 puts the labels beyond the plot, at its right or top edge; the other placements
    // put them next to the axis line itself.
    if (placement == 2) {
        if (bVertical)
            m_rectLabels = CVizoRect(rectPlot.right + g, lo, rectPlot.right + g + a, hi);
        else
            m_rectLabels = CVizoRect(lo, rectPlot.top - g - a, hi, rectPlot.top - g);
    } else {
        if (bVertical)
            m_rectLabels = CVizoRect(m_ptStart.x - g - a, lo, m_ptStart.x - g, hi);
        else
            m_rectLabels = CVizoRect(lo, m_ptStart.y + g, hi, m_ptStart.y + g + a);
    }
}

// A point in any direction is reduced to its distance from the centre, laid along the axis line
// and given to the base class. With radius 100 and a view of 0 to 50, a distance of 40 gives 20,
// or 30 when reversed, as the offset then counts from the rim. Beyond the rim the result is 0.
double CVizoChartAxisPolarY::ScreenToValue(const CVizoPoint& pt, int nRounding) const
{
    const double L = std::fabs(GetLength());
    const CVizoPoint& centre = m_bReversed ? m_ptEnd : m_ptStart;
    double f = PolarDistance(pt, centre);
    if (f > L) return 0;
    if (m_bReversed) f -= L;
    CVizoPoint along = m_ptStart;
    if (IsVertical())
        along.y -= f;
    else
        along.x += f;
    return CVizoChartAxisY::ScreenToValue(along, nRounding);
}

void CVizoChartAxisPolarY::GetPlotRect(CVizoRect& rect) const
{
    // The axis is a single radius, but the plot is the square round the whole circle.
    const CVizoPoint& c = m_bReversed ? m_ptEnd : m_ptStart;
    const double r = std::fabs(GetLength());
    rect = CVizoRect(c.x - r, c.y - r, c.x + r, c.y + r);
}

void CVizoChartAxisPolarY::GetCombinedPlotRect(CVizoRect& rect, std::vector<CVizoRect>* pRects) const
{
    GetPlotRect(rect);
    if (pRects != nullptr) pRects->push_back(rect);
}

// Allocates the outline and hands it over through pGeometry; the caller must delete it. An earlier
// pointer in that argument is overwritten without being freed.
void CVizoChartAxisPolarY::AddRing(CVizoGeometry*& pGeometry, const CVizoPoint& ptCentre, double dblRadius) const
{
    const CVizoChartAxisPolarX* pX = GetPolarX();
    if (m_bCircularGrid || pX == nullptr) {
        pGeometry = new CVizoEllipseGeometry(CVizoEllipse(ptCentre, dblRadius, dblRadius));
        return;
    }
    CVizoPointsArray pts;
    const int n = pX->GetVertexCount();
    for (int i = 0; i < n; ++i) {
        CVizoPoint pt = ptCentre;
        pX->PointOnCircle(pt, dblRadius, dblRadius, pX->GetVertexAngle(i) * kPolarDegree);
        pts.push_back(pt);
    }
    pGeometry = new CVizoPolygonGeometry(pts, TRUE);
}

void CVizoChartAxisPolarY::DrawCircularGridLines(CVizoGraphicsManager* pGM, BOOL bMajor)
{
    const CVizoChartAxisPolarX* pX = GetPolarX();
    if (m_nMajorSteps == 0 || m_pOwnerChart == nullptr || pX == nullptr || !IsShown()) return;
    if (!(bMajor ? m_bMajorGrid : m_bMinorGrid)) return;
    const BOOL bLog = IsLogarithmic();
    const double step = bMajor ? m_dblMajorStep : m_dblMinorStep;
    if (!bLog && (!(step > 0) || !std::isfinite(step))) return;
    const CVizoPoint& centre = m_bReversed ? m_ptEnd : m_ptStart;
    double v = m_dblViewMin;
    // The tolerance keeps the ring at the view maximum, which accumulated rounding could otherwise
    // push just past the limit.
    double hi = m_dblViewMax + GetTickTolerance();
    if (bLog) {
        // On a logarithmic scale v walks over exponents, one per ring. A minimum of 30 in base 10
        // has the exponent 1.48, which drops to 1 unless the minimum is fixed, so the rings fall
        // on whole powers.
        v = LogInBase(m_dblViewMin > 0 ? m_dblViewMin : 1);
        if (!m_bFixedMin) v = std::floor(v);
        hi = LogInBase(m_dblViewMax) + GetTickTolerance();
    }
    // Rings finer than the radius has pixels draw nothing more but cost a
    // call each: such a step (a decade of a log scale too) widens to a
    // multiple of itself.
    const double walk = ThinnedStep(hi - v, bLog ? 1.0 : step, MostDrawnValues(GetLength()));
    const double bound = PolarWalkBound(hi - v, walk);
    BOOL bFirst = TRUE;
    const VIZOChartFormatStroke& format = bMajor ? m_fmtMajorGrid : m_fmtMinorGrid;
    for (int i = 0; v <= hi && i < bound; ++i, bFirst = FALSE) {
        const double value = bLog ? PowerOfBase(v) : v;
        // The circle at the centre is a point.
        if (!(bFirst && !bLog && !m_bReversed)) {
            CVizoPoint at = centre;
            // The value is mapped along the axis line and the distance to the centre taken as the
            // radius, so the rings follow the scale of the axis, logarithmic or not.
            const double s = ValueToScreen(value);
            if (IsVertical())
                at.y = s;
            else
                at.x = s;
            const double r = PolarDistance(at, centre);
            if (m_bCircularGrid) {
                m_pOwnerChart->OnDrawGridEllipse(pGM, CVizoEllipse(centre, r, r), format, bMajor);
            } else {
                const int n = pX->GetVertexCount();
                // A polygon ring is drawn edge by edge from vertex k to k + 1. With 8 categories
                // the last edge ends at 360 degrees, back at the first vertex.
                for (int k = 0; k < n; ++k) {
                    CVizoPoint a = centre, b = centre;
                    pX->PointOnCircle(a, r, r, pX->GetVertexAngle(k) * kPolarDegree);
                    pX->PointOnCircle(b, r, r, pX->GetVertexAngle(k + 1) * kPolarDegree);
                    m_pOwnerChart->OnDrawGridLineByEngine(pGM, a, b, this, value, format, bMajor);
                }
            }
        }
        const double next = v + walk;
        if (next == v) break;
        v = next;
    }
}

void CVizoChartAxisPolarY::DrawInterlacing(CVizoGraphicsManager* pGM)
{
    const CVizoChartAxisPolarX* pX = GetPolarX();
    if (m_nMajorSteps == 0 || !m_bInterlace || m_pOwnerChart == nullptr || pX == nullptr || !IsShown() || !m_bMajorGrid || IsLogarithmic()) return;
    const double step = m_dblMajorStep;
    if (!(step > 0) || !std::isfinite(step) || pGM == nullptr) return;
    const CVizoBrush& brush = !m_brInterlace.IsEmpty() ? m_brInterlace : m_pOwnerChart->GetColors().Brush(CVizoChartThemeColors::Interlace1);
    const CVizoPoint& centre = m_bReversed ? m_ptEnd : m_ptStart;
    const double every = step * GetInterlaceStep();
    // One step is taken off because each band reaches from v to v + step. With a view of 0 to 10
    // and a step of 2, the last band may begin at 8.
    const double hi = m_dblViewMax + GetTickTolerance() - step;
    const double bound = PolarWalkBound(hi - m_dblViewMin, every);
    // Finds the radius of a value in the same way as the grid rings do, so that the band edges
    // meet the grid lines.
    auto radius = [&](double value) {
        CVizoPoint at = centre;
        const double s = ValueToScreen(value);
        if (IsVertical())
            at.y = s;
        else
            at.x = s;
        return PolarDistance(at, centre);
    };
    double v = m_dblViewMin + step * m_nInterlaceFirst;
    for (int i = 0; v <= hi && i < bound; ++i) {
        CVizoGeometry* pOuter = nullptr;
        CVizoGeometry* pInner = nullptr;
        // Both outlines belong to this loop. AddRing sets the two pointers on either of its paths,
        // and they are deleted in the same pass once the band has been filled.
        AddRing(pOuter, centre, radius(v + step));
        AddRing(pInner, centre, radius(v));
        CVizoComplexGeometry ring;
        pGM->CombineGeometry(ring, *pOuter, *pInner, CVizoGraphicsManager::ClipDiff);
        m_pOwnerChart->OnFillInterlaceByEngine(pGM, ring, brush);
        delete pOuter;
        delete pInner;
        // As in the other walks, a step lost in double precision ends the loop instead of filling
        // the same band again.
        if (v + every == v) break;
        v += every;
    }
}
