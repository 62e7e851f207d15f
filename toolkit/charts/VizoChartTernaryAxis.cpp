// The ternary chart's triangle, its iso-lines, ticks, labels and names.
#include "VizoChartTernaryAxis.h"

#include "VizoChartValueArray.h"
#include "VizoChartVisualObject.h"

#include <algorithm>
#include <cmath>

namespace {
// Fits an equilateral triangle into the plot, converts component triples to points and back, and
// draws the grid, ticks and labels of one side per axis object. AdjustAxisLine must run before any
// conversion or drawing, because it sets the triangle rectangle and the side's slope and
// intercept. Both conversions read the line of axis 8, whichever axis is asked, so that side must
// be laid out too. Names take two passes: CalcTitleRect measures them, AdjustAxisLine reserves
// their room, and a second CalcTitleRect call places them.
constexpr double kTernaryPi = 3.14159265358979323846;
const double kSin60 = std::sqrt(3.0) / 2;
const double kTan60 = std::sqrt(3.0);
// Percent of each component at a full vertex.
constexpr double kTernaryMax = 100;

// A missing, empty or non-finite component counts as 0 and a negative one by its size, so one bad
// value does not spoil the whole point.
double Share(const CVizoChartValueArray& values, int nComponent)
{
    if (nComponent >= values.GetSize()) return 0;
    const CVizoChartValue v = values.GetValue(nComponent);
    return v.IsEmpty() || !std::isfinite(v.GetValue()) ? 0 : std::fabs(v.GetValue());
}
} // namespace

void CVizoChartTernaryAxis::InitDefaults()
{
    // The base defaults go first; the lines below replace some of them.
    CVizoChartAxis::InitDefaults();
    m_nMaxMajorSteps = 100;
    m_bGridAlongCrossAxis = FALSE;
    // The angle is the side's outward direction, clockwise from straight up. Drawing turns it into
    // (sin, -cos) with y growing downwards: pi / 3 gives (0.87, -0.5), right and up, and pi gives
    // (0, 1), straight down.
    switch (m_nPlacement) {
    case KindB:
        m_strName = L"B Component";
        m_dblNormalAngle = -kTernaryPi / 3;
        break;
    case KindC:
        m_strName = L"C Component";
        m_dblNormalAngle = kTernaryPi;
        break;
    default:
        m_strName = L"A Component";
        m_dblNormalAngle = kTernaryPi / 3;
        break;
    }
    m_fmtName.m_textFormat.SetDrawingAngle(0);
    m_bShowName = TRUE;
    m_bMajorGrid = TRUE;
    m_nMinorTickStyle = 2;
    m_nMinorPerMajor = 5;
    SetMajorUnit(25.0, TRUE);
    m_dblLineSlope = m_dblLineIntercept = 0;
    m_nLabelMode = LabelNumber;
    m_bNamesBesideSides = FALSE;
}

CVizoChartTernaryAxis* CVizoChartTernaryAxis::Side(int nID) const
{
    // Null comes back without a chart, without that axis, or when the axis is of another class, so
    // callers test the result.
    return m_pOwnerChart != nullptr ? dynamic_cast<CVizoChartTernaryAxis*>(m_pOwnerChart->GetChartAxis(nID)) : nullptr;
}

CVizoChartAxis* CVizoChartTernaryAxis::GetCrossAxis() const
{
    if (m_pOwnerChart == nullptr) return nullptr;
    // The cross axes form a ring: A points to 9, B to 10 and C to 8.
    switch (m_nPlacement) {
    case KindB: return m_pOwnerChart->GetChartAxis(10);
    case KindC: return m_pOwnerChart->GetChartAxis(8);
    case KindA: return m_pOwnerChart->GetChartAxis(9);
    default: return nullptr;
    }
}

BOOL CVizoChartTernaryAxis::CalcDataRange()
{
    // The range does not depend on the data, because points are placed by their shares of a whole.
    m_dblDataMin = 0;
    m_dblDataMax = kTernaryMax;
    return TRUE;
}

void CVizoChartTernaryAxis::CalcDisplayedRange(BOOL, double)
{
    m_dblViewMin = 0;
    m_dblViewMax = kTernaryMax;
}

void CVizoChartTernaryAxis::GetLabelText(double dblValue, CString& strText) const
{
    // Emptied first, so an unlisted label mode yields no text.
    strText.Empty();
    switch (m_nLabelMode) {
    case LabelNumber: CVizoChartAxis::GetLabelText(dblValue, strText); break;
    // Shows the value and what is left for the other two: 25 gives 25/75.
    case LabelShares: strText.Format(L"%.3G/%.3G", dblValue, kTernaryMax - dblValue); break;
    case LabelFraction: strText.Format(L"%.3G", dblValue / kTernaryMax); break;
    default: break;
    }
}

BOOL CVizoChartTernaryAxis::IsPointOnAxisLine(const CVizoPoint& pt) const
{
    const double line = m_dblLineSlope * pt.x + m_dblLineIntercept;
    return pt.y > line - m_nMajorTickLength && pt.y < line + m_nMajorTickLength;
}

void CVizoChartTernaryAxis::AdjustAxisLine(const CVizoRect& R, BOOL)
{
    // The room at each edge depends on the names and labels of several sides, so every axis works
    // out the triangle for itself from the same three. The results coincide only if
    // m_bNamesBesideSides is the same on all of them. If one side is missing, the earlier layout
    // stays as it was.
    CVizoChartTernaryAxis* pA = Side(8);
    CVizoChartTernaryAxis* pB = Side(9);
    CVizoChartTernaryAxis* pC = Side(10);
    if (pA == nullptr || pB == nullptr || pC == nullptr) return;
    // 1-3. Room for the names and the labels round the triangle.
    double top = R.top + (m_bNamesBesideSides ? 0 : pA->m_rectName.Height()) +
                 std::max(pA->GetLabelDistance() + pA->m_szMaxLabel.cy, pB->GetLabelDistance() + pB->m_szMaxLabel.cy);
    double bottom = R.bottom - std::max(pC->m_rectName.Height(), pB->m_rectName.Height()) - pC->GetLabelDistance() - pC->m_szMaxLabel.cy;
    const double w = std::max(pC->m_rectName.Width(), pB->m_rectName.Width());
    // Names centred under the bottom corners stick out by half their width, so half the wider one
    // is kept free on each side.
    double left = R.left + w / 2, right = R.right - w / 2;
    // 4. The largest square in the rest.
    double h = std::max(0.0, std::min(right - left, bottom - top) / 2);
    // Names centred under the bottom corners overlap once the side is shorter
    // than a name, and reserving half a name on each side then eats most of a
    // narrow plot: the C name goes one row below the B name instead and both
    // keep inside the plot.
    m_rectNamesBounds = R;
    m_bNamesStacked = !m_bNamesBesideSides && w > 0 && 2 * h < w;
    if (m_bNamesStacked) {
        // The taller name's row is already taken off the bottom; the smaller height adds the
        // second row. Left, right and bottom have changed, so the half size is worked out again.
        bottom -= std::min(pC->m_rectName.Height(), pB->m_rectName.Height());
        left = R.left;
        right = R.right;
        h = std::max(0.0, std::min(right - left, bottom - top) / 2);
    }
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    // 5. The triangle stands on the square's bottom, then moves up by half
    // the room left above it.
    double triTop = cy + h - kSin60 * 2 * h;
    double triBottom = cy + h;
    // With cy = 100 and h = 100 the triangle first spans 26.8 to 200. The gap above is 26.8, so it
    // moves up by 13.4 and ends at 13.4 to 186.6.
    const double f = triTop - (cy - h);
    triTop -= f / 2;
    triBottom -= f / 2;
    m_rectTriangle = CVizoRect(cx - h, triTop, cx + h, triBottom);
    // 6. This axis' side.
    const CVizoPoint apex(cx, triTop), bottomLeft(cx - h, triBottom), bottomRight(cx + h, triBottom);
    CVizoPoint start, end;
    // Each side starts where its own component is 0 and ends at the corner where it is 100.
    // GridLineEnds and ValuesToPoint follow the same directions, so they must change together.
    switch (m_nPlacement) {
    case KindB: start = apex, end = bottomLeft; break;
    case KindC: start = bottomLeft, end = bottomRight; break;
    default: start = bottomRight, end = apex; break;
    }
    SetAxisPoints(start, end);
    const double dx = end.x - start.x;
    // A triangle of no size has no side lines.
    m_dblLineSlope = dx != 0 ? (end.y - start.y) / dx : 0;
    m_dblLineIntercept = end.y - m_dblLineSlope * end.x;
}

CVizoPoint CVizoChartTernaryAxis::ValuesToPoint(const CVizoChartValueArray& values) const
{
    // The three components sit in value slots 0, 3 and 4.
    return ValuesToPoint(Share(values, 0), Share(values, 3), Share(values, 4));
}

CVizoPoint CVizoChartTernaryAxis::ValuesToPoint(double a, double b, double c) const
{
    a = std::isfinite(a) ? std::fabs(a) : 0;
    b = std::isfinite(b) ? std::fabs(b) : 0;
    c = std::isfinite(c) ? std::fabs(c) : 0;
    // Only the proportions matter: (2, 1, 1) and (50, 25, 25) land on the same point.
    const double s = a + b + c;
    const CVizoChartTernaryAxis* pA = Side(8);
    // These cases would divide by zero or by an overflowed sum, so a default point is returned
    // instead.
    if (s == 0 || !std::isfinite(s) || pA == nullptr || pA->m_dblLineSlope == 0) return CVizoPoint();
    const CVizoRect& t = m_rectTriangle;
    const double y = t.bottom - (t.bottom - t.top) * a / s;
    // Starts on the right side at height y and moves left by b's share of the width. In a triangle
    // 100 wide, from (0, 0) to (100, 86.6), the shares 50, 25, 25 give y = 43.3 and x = 75 - 25 =
    // 50.
    const double x = (y - pA->m_dblLineIntercept - kTan60 * t.Width() * b / s) / pA->m_dblLineSlope;
    return CVizoPoint(x, y, 0);
}

double CVizoChartTernaryAxis::ScreenToValue(const CVizoPoint& pt, int nRounding) const
{
    const CVizoRect& t = m_rectTriangle;
    const CVizoChartTernaryAxis* pA = Side(8);
    if (t.Width() == 0 || t.Height() == 0 || pA == nullptr) return 0;
    // Inverse of ValuesToPoint, as fractions of 1. In the same 100-wide triangle the point (50,
    // 43.3) gives h = 0.5 and g = 0.25, which leaves 0.25 for C. Points outside the triangle are
    // not clamped and can fall below 0 or above 100.
    const double h = (t.bottom - pt.y) / (t.bottom - t.top);
    double v;
    if (m_nPlacement == KindA) {
        v = h;
    } else {
        const double g = (pt.y - pA->m_dblLineIntercept - pA->m_dblLineSlope * pt.x) / kTan60 / t.Width();
        v = m_nPlacement == KindB ? g : 1 - h - g;
    }
    v *= kTernaryMax;
    const double step = m_dblMajorStep;
    if (step == 0) return v;
    // With a step of 25, 62 becomes 50 in mode 1 and 75 in mode 2, where an exact 50 also moves on
    // to 75. Mode 3 takes the nearest multiple and prefers m_dblMinStep: with 5, 62 becomes 60.
    switch (nRounding) {
    case 1: return std::trunc(v / step) * step;
    case 2: return (std::trunc(v / step) + 1) * step;
    case 3: {
        const double s = m_dblMinStep != 0 ? m_dblMinStep : step;
        return std::round(v / s) * s;
    }
    default: return v;
    }
}

void CVizoChartTernaryAxis::GridLineEnds(double v, CVizoPoint& pt1, CVizoPoint& pt2) const
{
    // One component stays at v while the rest passes from one of the others to the other: A at 25
    // runs from (25, 0, 75) to (25, 75, 0). The first end must lie on this axis' own side, because
    // PointOnSide returns it. At 100 both ends meet in the corner.
    const double rest = m_dblDataMax - v;
    switch (m_nPlacement) {
    case KindA:
        pt1 = ValuesToPoint(v, 0, rest);
        pt2 = ValuesToPoint(v, rest, 0);
        break;
    case KindB:
        pt1 = ValuesToPoint(rest, v, 0);
        pt2 = ValuesToPoint(0, v, rest);
        break;
    default:
        pt1 = ValuesToPoint(0, rest, v);
        pt2 = ValuesToPoint(rest, 0, v);
        break;
    }
}

CVizoPoint CVizoChartTernaryAxis::PointOnSide(double v) const
{
    CVizoPoint pt1, pt2;
    GridLineEnds(v, pt1, pt2);
    return pt1;
}

void CVizoChartTernaryAxis::DrawGridLineAt(CVizoGraphicsManager* pGM, double dblValue, BOOL bMajor)
{
    if (m_pOwnerChart == nullptr) return;
    CVizoPoint pt1, pt2;
    GridLineEnds(dblValue, pt1, pt2);
    m_pOwnerChart->OnDrawGridLineByEngine(pGM, pt1, pt2, this, dblValue, bMajor ? m_fmtMajorGrid : m_fmtMinorGrid, bMajor);
}

double CVizoChartTernaryAxis::DrawnStep(double step) const
{
    // More values than the side has pixels draw nothing more but cost a
    // label or a line each: such a step widens to a multiple of itself.
    return ThinnedStep(m_dblDataMax, step, MostDrawnValues(GetSideLength()));
}

double CVizoChartTernaryAxis::WalkBound(double step) const
{
    // Limits the drawing loops by count, since adding a tiny step may no longer change the value
    // and the loop would not end. A step of 25 needs five passes and gets a bound of 6.
    const double n = (m_dblDataMax - 0) / step + 2;
    return std::isfinite(n) ? std::min(n, 1e6) : 1e6;
}

double CVizoChartTernaryAxis::NextInMajor(double i, double every) const
{
    // Where in its major step the next minor position falls (0: on a major).
    if (m_nMinorPerMajor <= 0) return 0;
    // With five minors per major and every = 1 the count runs 0, 1, 2, 3, 4, 0. With every = 2 it
    // runs 0, 2, 4, 1, 3, 0, so a widened step still recognises the majors it lands on.
    return std::fmod(i + every, static_cast<double>(m_nMinorPerMajor));
}

void CVizoChartTernaryAxis::DrawMajorGridLines(CVizoGraphicsManager* pGM)
{
    // Written as !(step > 0) so that NaN is turned away too.
    if (m_pOwnerChart == nullptr || !IsShown() || !m_bMajorGrid || !(m_dblMajorStep > 0) || !std::isfinite(m_dblMajorStep)) return;
    const double step = DrawnStep(m_dblMajorStep);
    const double bound = WalkBound(step);
    double v = 0;
    for (int i = 0; v <= m_dblDataMax && i < bound; ++i, v += step) DrawGridLineAt(pGM, v, TRUE);
}

void CVizoChartTernaryAxis::DrawMinorGridLines(CVizoGraphicsManager* pGM)
{
    if (m_pOwnerChart == nullptr || !IsShown() || !m_bMinorGrid || !(m_dblMajorStep > 0) || !(m_dblMinorStep > 0) || !std::isfinite(m_dblMinorStep))
        return;
    const double step = DrawnStep(m_dblMinorStep);
    // How many configured minor steps one drawn step covers: 5 widened to 15 gives 3.
    const double every = std::round(step / m_dblMinorStep);
    const double bound = WalkBound(step);
    double i = 0;
    double v = 0;
    for (int n = 0; v <= m_dblDataMax && n < bound; ++n, v += step) {
        // Major positions get a minor line only without major lines.
        if (i != 0 || !m_bMajorGrid) DrawGridLineAt(pGM, v, FALSE);
        if (m_nMinorTickStyle != 0) i = NextInMajor(i, every);
    }
}

void CVizoChartTernaryAxis::DrawAxis(CVizoGraphicsManager* pGM)
{
    if (m_pOwnerChart == nullptr || !IsShown() || m_dblMajorStep == 0 || !std::isfinite(m_dblMajorStep)) return;
    if (m_nMajorTickStyle != 0 || m_nMinorTickStyle != 0) {
        // Without minor ticks the walk goes from major to major and the counter below stays at 0,
        // so each stop counts as a major.
        const double unit = m_nMinorTickStyle != 0 ? m_dblMinorStep : m_dblMajorStep;
        if (!(unit > 0)) return;
        const double step = DrawnStep(unit);
        const double every = std::round(step / unit);
        const double sa = std::sin(m_dblNormalAngle), ca = std::cos(m_dblNormalAngle);
        const double bound = WalkBound(step);
        double i = 0;
        double v = 0;
        for (int n = 0; v <= m_dblDataMax && n < bound; ++n, v += step) {
            // With major ticks off, a major position is drawn with the minor style and length.
            const BOOL bMajor = i == 0 && m_nMajorTickStyle != 0;
            const int style = bMajor ? m_nMajorTickStyle : m_nMinorTickStyle;
            const double len = bMajor ? m_nMajorTickLength : m_nMinorTickLength;
            const CVizoPoint p = PointOnSide(v);
            const CVizoPoint inside(p.x - sa * len, p.y + ca * len), outside(p.x + sa * len, p.y - ca * len);
            // Style 1 points into the triangle, 2 out of it and 3 crosses the side. Other styles
            // pass a line of no length, so the chart still gets a call for that value.
            switch (style) {
            case 1: m_pOwnerChart->OnDrawAxisLineByEngine(pGM, inside, p, m_fmtAxisLine, v, bMajor); break;
            case 2: m_pOwnerChart->OnDrawAxisLineByEngine(pGM, outside, p, m_fmtAxisLine, v, bMajor); break;
            case 3: m_pOwnerChart->OnDrawAxisLineByEngine(pGM, inside, outside, m_fmtAxisLine, v, bMajor); break;
            default: m_pOwnerChart->OnDrawAxisLineByEngine(pGM, p, p, m_fmtAxisLine, v, bMajor); break;
            }
            if (m_nMinorTickStyle != 0) i = NextInMajor(i, every);
        }
    }
    // Handed over after the ticks, and also when both tick styles are off.
    m_pOwnerChart->OnDrawAxisLineByEngine(pGM, m_ptStart, m_ptEnd, m_fmtAxisLine, 0, TRUE);
}

void CVizoChartTernaryAxis::DrawLabels(CVizoGraphicsManager* pGM)
{
    // Cleared before the checks, so an axis that draws no labels keeps no old bounds.
    m_rectLabels.SetRectEmpty();
    if (m_pOwnerChart == nullptr || GetLabelPlacement() == 0 || !IsShown() || !(m_dblMajorStep > 0) || !std::isfinite(m_dblMajorStep)) return;
    const double sa = std::sin(m_dblNormalAngle), ca = std::cos(m_dblNormalAngle);
    const double d = GetLabelDistance();
    const double step = DrawnStep(m_dblMajorStep);
    const double bound = WalkBound(step);
    double v = 0;
    for (int n = 0; v <= m_dblDataMax && n < bound; ++n, v += step) {
        CString text;
        GetLabelText(v, text);
        const CVizoPoint p = PointOnSide(v);
        // The centre moves out by half a label plus the distance. Below the bottom side, a label
        // 20 high at distance 5 is centred 15 down, so its top edge sits 5 from the side.
        const CVizoPoint c(p.x + sa * (m_szMaxLabel.cx / 2 + d), p.y - ca * (m_szMaxLabel.cy / 2 + d));
        const CVizoRect rect(c.x - m_szMaxLabel.cx / 2, c.y - m_szMaxLabel.cy / 2, c.x + m_szMaxLabel.cx / 2, c.y + m_szMaxLabel.cy / 2);
        m_pOwnerChart->OnDrawAxisLabel(pGM, text, rect, this);
        if (m_rectLabels.IsRectEmpty())
            m_rectLabels = rect;
        else
            m_rectLabels.Union(rect);
    }
}

void CVizoChartTernaryAxis::CalcTitleRect(CVizoChartAxis*, CVizoRect&, const CVizoRect&, BOOL bPositionOnly)
{
    // First pass: only the size is stored, at the origin. A hidden name stays empty, so
    // AdjustAxisLine reserves no room for it.
    if (!bPositionOnly) {
        m_rectName.SetRectEmpty();
        if (m_bShowName && IsShown() && m_pOwnerChart != nullptr) {
            const CVizoSize size = m_pOwnerChart->CalcAxisNameSize(m_pOwnerChart->GetLayoutManager(), this);
            m_rectName = CVizoRect(0, 0, size.cx, size.cy);
        }
        return;
    }
    if (!m_bShowName || !IsShown()) return;
    // The second pass reuses the measured size and changes only the position, so it can be
    // repeated after a new layout.
    const double W = m_rectName.Width(), H = m_rectName.Height();
    const CVizoPoint M((m_ptStart.x + m_ptEnd.x) / 2, (m_ptStart.y + m_ptEnd.y) / 2);
    const double d = GetLabelDistance();
    const CVizoRect& t = m_rectTriangle;
    const CVizoChartTernaryAxis* pC = Side(10);
    double left, top;
    switch (m_nPlacement) {
    case KindB:
        if (m_bNamesBesideSides) {
            left = M.x - m_szMaxLabel.cx - d - W;
            top = M.y - H / 2;
        } else {
            left = t.left - W / 2;
            // The labels along the bottom belong to C, so B's name has to clear their height and
            // distance, not its own.
            top = t.bottom + (pC != nullptr ? pC->m_szMaxLabel.cy + pC->GetLabelDistance() : 0);
        }
        break;
    case KindC:
        left = (m_bNamesBesideSides ? M.x : t.right) - W / 2;
        top = t.bottom + m_szMaxLabel.cy + d;
        if (m_bNamesStacked) {
            const CVizoChartTernaryAxis* pB = Side(9);
            // The second row starts below B's name, in the room AdjustAxisLine took off the
            // bottom.
            if (pB != nullptr) top += pB->m_rectName.Height();
        }
        break;
    default:
        if (m_bNamesBesideSides) {
            left = M.x + m_szMaxLabel.cx + d;
            top = M.y - H / 2;
        } else {
            left = (t.left + t.right) / 2 - W / 2;
            top = t.top - m_szMaxLabel.cy - H;
        }
        break;
    }
    // The left limit is applied last, so it wins when a name is wider than the plot: with bounds 0
    // to 80 and a width of 100, the name starts at 0.
    if (m_bNamesStacked) left = std::max(m_rectNamesBounds.left, std::min(left, m_rectNamesBounds.right - W));
    m_rectName = CVizoRect(left, top, left + W, top + H);
}
