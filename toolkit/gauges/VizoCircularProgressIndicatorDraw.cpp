// The progress indicator's drawing: the pressed disc, the ring in one of
// six shapes, the value text and caption, and the focus circle.
#include "VizoCircularProgressIndicatorImpl.h"

#include "VizoGlobalUtils.h"
#include "VizoGraphicsManager.h"
#include "VizoStrokeStyle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The machine epsilon of float, used as the tolerance within which a progress share counts as
// exactly 0 or 1.
constexpr double kProgressEpsilon = 1.1920928955078125e-7;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Fully transparent black counts as no colour, just like an empty brush. Opaque black has a
// non-zero alpha and so remains a real colour.
bool HasNoColour(const CVizoBrush& br)
{
    const CVizoColor& c = br.GetColor();
    return br.IsEmpty() || (c.red == 0 && c.green == 0 && c.blue == 0 && c.alpha == 0);
}

double Dpi(double x)
{
    return CVizoGlobalUtils::ScaleDoubleByDPI(x);
}

CVizoBrush LinearBrush(const CVizoColor& c0, const CVizoColor& c1, const CVizoPoint& from, const CVizoPoint& to,
                       double opacity)
{
    CVizoBrush br;
    br.SetLinearGradient({CVizoBrushGradientStop(c0, 0), CVizoBrushGradientStop(c1, 1)}, CVizoPoint(from.x, from.y, 1),
                         CVizoPoint(to.x, to.y, 1), {}, 0);
    br.SetOpacity(opacity);
    return br;
}

} // namespace

BOOL CVizoCircularProgressIndicatorImpl::CreateLevelBarGeometry(const CVizoPoint& ptCenter, double dblRadius,
                                                               BOOL bValuePart, CVizoComplexGeometry& geometry,
                                                               double dblWidth, double dblOffset, int nScale,
                                                               double dblValue)
{
    // Only the turning full ring needs the level bar's own ring; the other
    // shapes are built by the drawing hook itself. No value part: it would
    // clip the ring at the bar's radius, inside the ring's outer edge.
    const int shape = m_Options.m_Shape;
    if (!bValuePart && m_Options.m_bMarqueeStyle && (shape == 0 || shape == 4))
        return CVizoCircularGaugeImpl::CreateLevelBarGeometry(ptCenter, dblRadius, bValuePart, geometry, dblWidth,
                                                              dblOffset, nScale, dblValue);
    // An empty geometry with TRUE loses nothing in the drawing hook, since DrawLevelBarGeometry
    // ignores the geometry it receives.
    geometry.Destroy();
    geometry.Clear();
    return TRUE;
}

// The gauge's value pass (bNoOutline) draws the whole ring in its shape;
// its background pass draws nothing.
void CVizoCircularProgressIndicatorImpl::DrawLevelBarGeometry(CVizoGraphicsManager* pGM, const CVizoComplexGeometry&,
                                                             const CVizoBrush&, const CVizoBrush&, double,
                                                             BOOL bNoOutline)
{
    if (bNoOutline && pGM)
        DrawProgress(pGM);
}

// Builds the done part of the ring (bComplete) or the rest of it; f is the done share in both
// cases. Both parts use the same end angles, and the rest is reached by flipping the direction and
// the large-arc flag. With f = 0.25 the done part is the small arc of 90 degrees and the rest is
// the large arc of 270 degrees the other way. FALSE means the wanted part is empty and there is
// nothing to draw.
BOOL CVizoCircularProgressIndicatorImpl::CreateRingSector(CVizoComplexGeometry& geometry, BOOL bComplete, double f,
                                                          const CVizoPoint& C, double ri, double ro, double a0,
                                                          double a1, BOOL bClockwise, BOOL bLarge) const
{
    geometry.Destroy();
    geometry.Clear();
    geometry.SetClosed(TRUE);
    const bool empty = bComplete ? std::fabs(f) <= kProgressEpsilon : std::fabs(f - 1) <= kProgressEpsilon;
    const bool full = bComplete ? std::fabs(f - 1) <= kProgressEpsilon : std::fabs(f) <= kProgressEpsilon;
    if (empty)
        return FALSE;
    // A whole ring needs two half arcs per circle, because one arc whose start and end coincide
    // does not define a circle. The angles and the large-arc flag are not used here.
    if (full) {
        // The inner circle runs the other way, so the band stays a band
        // under the non-zero fill rule too.
        geometry.SetStart(CVizoPoint(C.x - ri, C.y));
        geometry.AddArc(CVizoPoint(C.x + ri, C.y), ri, ri, FALSE, TRUE);
        geometry.AddArc(CVizoPoint(C.x - ri, C.y), ri, ri, FALSE, TRUE);
        geometry.AddLine(CVizoPoint(C.x - ro, C.y));
        geometry.AddArc(CVizoPoint(C.x + ro, C.y), ro, ro, TRUE, TRUE);
        geometry.AddArc(CVizoPoint(C.x - ro, C.y), ro, ro, TRUE, TRUE);
        return TRUE;
    }
    const BOOL d = bComplete ? bClockwise : !bClockwise;
    const BOOL L = bComplete ? bLarge : !bLarge;
    // Mirroring y for the anticlockwise case lets angles grow in the direction of travel either
    // way, so callers add to a0 without caring about the direction.
    const double sg = bClockwise ? 1.0 : -1.0;
    const auto P = [&](double r, double a) { return CVizoPoint(C.x + r * std::cos(a), C.y + r * sg * std::sin(a)); };
    geometry.SetStart(P(ri, a0));
    geometry.AddArc(P(ri, a1), ri, ri, d, L);
    geometry.AddLine(P(ro, a1));
    // The outer edge is drawn back from a1 to a0, hence the opposite direction to the inner arc.
    geometry.AddArc(P(ro, a0), ro, ro, !d, L);
    return TRUE;
}

// Works out the start angle a0 and the done share f, then the ring's middle radius, and branches
// by shape. Shapes 4 and 0 are continuous rings that return early; 1, 2, 3 and 5 are built from
// separate segments in the loop at the end. In marquee mode the level bar's value is not read and
// the phase sets the start angle.
void CVizoCircularProgressIndicatorImpl::DrawProgress(CVizoGraphicsManager* pGM)
{
    const CVizoCircularProgressIndicatorColors& pc = m_ProgressColors;
    const BOOL marquee = m_Options.m_bMarqueeStyle;
    if (marquee && !m_bMarqueeStarted)
        return;
    const double W = GetRingWidth();
    if (W <= 0)
        return;
    const BOOL cw = m_Options.m_bClockwise;
    const double sg = cw ? 1.0 : -1.0;
    // The phase is a share of a full turn: 0.25 gives a quarter turn. Outside marquee mode this is
    // replaced below by the top of the ring.
    double a0 = m_dblMarqueePhase * kTwoPi;
    double f = 0;
    const bool noncomplete = (!marquee && !pc.m_brProgressFillNoncomplete.IsEmpty()) ||
                             !pc.m_brProgressOutlineNoncomplete.IsEmpty();
    if (!marquee) {
        const CVizoGaugeLevelBarObject* pBar = GetLevelBar(0);
        const double v = pBar ? pBar->GetDisplayValue() : 0.0;
        double start = 0, finish = 0;
        GetRange(start, finish);
        // A range of zero length leaves f at 0 instead of dividing by zero. The absolute values
        // let a range run downwards: from 200 to 0, a value of 50 gives 150 / 200 = 0.75.
        if (finish != start)
            f = std::fabs(v - start) / std::fabs(finish - start);
        // Written as a negation so that NaN returns here too. With brushes for the remainder, a
        // share of 0 goes on, because the unfinished ring still has to be drawn.
        if (!(f > 0) && !noncomplete)
            return;
        if (!std::isfinite(f))
            return;
        // Both angles are the top of the ring, since y is mirrored for the anticlockwise case.
        a0 = cw ? -std::numbers::pi / 2 : std::numbers::pi / 2;
    }
    const CVizoRect rect(m_rect.left - m_ptScrollOffset.x, m_rect.top - m_ptScrollOffset.y,
                         m_rect.right - m_ptScrollOffset.x, m_rect.bottom - m_ptScrollOffset.y);
    const CVizoPoint C = rect.CenterPoint();
    // R is the middle of the band, so its outer edge R + W / 2 just reaches the rectangle. A 100
    // by 100 rectangle with W = 10 gives R = 45 and a band from 40 to 50.
    double R = std::min(rect.Width(), rect.Height()) / 2 - W / 2;
    const int shape = m_Options.m_Shape;
    // Segmented shapes are pulled in by 5 percent of R, at most 5 scaled units: 45 becomes 42.75.
    if (shape != 0 && shape != 4)
        R -= std::min(R / 20, Dpi(5));
    if (R <= 0)
        return;
    const auto P = [&](double r, double a) { return CVizoPoint(C.x + r * std::cos(a), C.y + r * sg * std::sin(a)); };
    // k = 1 is the point on the ring at angle a and k = -1 the one opposite. Together they form a
    // gradient axis through the centre that turns with a0.
    const auto dir = [&](double a, double k) { return CVizoPoint(C.x + k * R * std::cos(a), C.y + k * R * sg * std::sin(a)); };

    if (shape == 4) {
        if (!marquee)
            return;
        CVizoColor c0 = pc.m_brProgressFillGradient.GetColor(), c1 = pc.m_brProgressFill.GetColor();
        // Without a second colour the gradient is made from the fill alone, a very light copy
        // against a darker one. c0 must be copied before c1 is darkened.
        if (HasNoColour(pc.m_brProgressFillGradient)) {
            c0 = c1;
            c0.SetLightness(0.97);
            c1.MakeDarker(0.2);
        }
        const CVizoBrush br = LinearBrush(c0, c1, dir(a0, -1), dir(a0, 1), pc.m_brProgressFill.GetOpacity());
        CVizoComplexGeometry band;
        if (CreateRingSector(band, TRUE, 1, C, R - W / 2, R + W / 2, 0, 0, cw, TRUE)) {
            pGM->FillGeometry(band, br);
            pGM->DrawGeometry(band, pc.m_brProgressOutline, 1);
        }
        return;
    }
    if (shape == 0) {
        CVizoBrush B;
        if (HasNoColour(pc.m_brProgressFillGradient))
            B = CVizoBrush(pc.m_brProgressFill.GetColor(), pc.m_brProgressFill.GetOpacity());
        else
            B = LinearBrush(pc.m_brProgressFill.GetColor(), pc.m_brProgressFillGradient.GetColor(), dir(a0, -1),
                            dir(a0, 1), pc.m_brProgressFill.GetOpacity());
        const double ri = R - W / 2, ro = R + W / 2;
        // The cap keeps the end angle short of the start, so the arc cannot collapse when f is
        // nearly 1 or above it. The marquee shows 0.95 of the ring, an arc of 342 degrees with a
        // gap of 18, and f is set to match for the checks in CreateRingSector.
        double fd = marquee ? 0.95 : std::min(f, 0.99999);
        if (marquee)
            f = 0.95;
        const double a1 = a0 + fd * kTwoPi;
        const BOOL large = f >= 0.5;
        CVizoComplexGeometry g;
        // The remainder goes first, so that the done part's outline lies on top along the edges
        // they share.
        if (noncomplete && CreateRingSector(g, FALSE, f, C, ri, ro, a0, a1, cw, large)) {
            pGM->FillGeometry(g, pc.m_brProgressFillNoncomplete);
            pGM->DrawGeometry(g, pc.m_brProgressOutlineNoncomplete, 1);
        }
        CVizoComplexGeometry done;
        if (CreateRingSector(done, TRUE, f, C, ri, ro, a0, a1, cw, large)) {
            pGM->FillGeometry(done, B);
            pGM->DrawGeometry(done, pc.m_brProgressOutline, 1);
        }
        return;
    }
    if (shape < 1 || shape > 5)
        return;
    // Segmented shapes.
    const double c = kTwoPi * R;
    const double s0 = m_bIsSmall ? Dpi(1) : Dpi(3);
    int n = 0;
    // Adding 0.5 before truncating rounds to the nearest count. With R = 42.75 and W = 10 the
    // circumference is about 268.6, so shape 1 gets 268.6 / 15 = 17.9, that is 18 discs. Shape 2
    // counts lines and gaps together, so 50 steps show 25 lines. Shape 5 takes one disc for each
    // marquee object, and none leaves n at 0.
    switch (shape) {
    case 1: n = static_cast<int>(std::trunc(c / (1.5 * W) + 0.5)); break;
    case 2: n = marquee ? static_cast<int>(std::trunc(c / (2 * s0) - 0.5)) : 50; break;
    case 3: n = std::max(4, static_cast<int>(std::trunc(c / 20 + 0.5))); break;
    case 5: n = static_cast<int>(m_arMarqueeObjects.size()); break;
    default: break;
    }
    if (n < 4)
        return;
    const double step = kTwoPi / n;
    // Leaves out the smallest segment. As angles are counted from i0, the others still start at a0
    // and the free step falls between the last segment and the first.
    const int i0 = marquee && shape == 3 && m_Options.m_bFadeSize ? 1 : 0;
    const int k = static_cast<int>(std::trunc(n * f));
    // Without remainder brushes only the k finished segments are visited: 18 segments at f = 0.25
    // give 4.5, so k = 4 and i runs from 0 to 3. Otherwise the loop goes round the whole ring.
    const int iEnd = !marquee && !noncomplete ? k - 1 : n - 1;
    for (int i = i0; i <= iEnd; ++i) {
        const double alpha = a0 + (i - i0) * step;
        // Runs from 1 / n up to 1 at the last segment and drives colour, opacity and size alike.
        const double t = static_cast<double>(i + 1) / n;
        CVizoBrush F, O;
        if (!marquee && noncomplete && i > k) {
            F = pc.m_brProgressFillNoncomplete;
            O = pc.m_brProgressOutlineNoncomplete;
        } else {
            F = pc.m_brProgressFill;
            if (!pc.m_brProgressFillGradient.IsEmpty())
                F.Interpolate(pc.m_brProgressFillGradient, t);
            O = pc.m_brProgressOutline;
            if (!pc.m_brProgressOutlineGradient.IsEmpty())
                O.Interpolate(pc.m_brProgressOutlineGradient, t);
            if (m_Options.m_bFadeColor) {
                // Keeps a floor of 0.15 so that the first segments stay visible: an opaque brush
                // gets 0.575 at t = 0.5 and 1 at t = 1.
                F.SetOpacity(std::min(0.85 * t * F.GetOpacity() + 0.15, 1.0));
                O.SetOpacity(std::min(0.85 * t * O.GetOpacity() + 0.15, 1.0));
            }
        }
        // Half the segment's size across the band. With W = 10 and fading it is 3.25 at t = 0.5
        // and 5 at t = 1.
        const double s = m_Options.m_bFadeSize ? (0.7 * t + 0.3) * W / 2 : W / 2;
        switch (shape) {
        case 1:
        case 5: {
            // Shape 5 discs sit at their marquee object's own angle, in radians, without a0 or the
            // even step.
            const double beta = shape == 5 ? m_arMarqueeObjects[static_cast<size_t>(i)]->m_dblAngle : alpha;
            const CVizoEllipse e(P(R, beta), s, s);
            pGM->FillEllipse(e, F);
            pGM->DrawEllipse(e, O, 1);
            break;
        }
        case 2:
            // Odd steps are left blank as gaps. In a small indicator the lines start close to the
            // centre instead of at the band's inner edge.
            if (i % 2 == 0)
                pGM->DrawLine(P(m_bIsSmall ? Dpi(3) : R - s, alpha), P(R + s, alpha), F, s0);
            break;
        case 3: {
            // Ends 0.0314 radians, or 1.8 degrees, early to leave a gap before the next segment.
            // At least 4 segments means no more than 90 degrees each, so the large-arc flag can
            // stay FALSE.
            const double a1 = alpha + step - 0.031415926535897934;
            CVizoComplexGeometry g;
            g.SetClosed(TRUE);
            g.SetStart(P(R - s, alpha));
            g.AddArc(P(R - s, a1), R - s, R - s, cw, FALSE);
            g.AddLine(P(R + s, a1));
            g.AddArc(P(R + s, alpha), R + s, R + s, !cw, FALSE);
            pGM->FillGeometry(g, F);
            pGM->DrawGeometry(g, O, 1);
            break;
        }
        default:
            break;
        }
    }
}

void CVizoCircularProgressIndicatorImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags)
{
    if (!pGM)
        return;
    // The base class paints the disc with m_Colors.m_brFill, so the pressed brush is lent to it
    // for this one call. Afterwards the fill is taken from m_ProgressColors, not from a saved
    // copy, so that is where a lasting fill has to be set.
    if (m_bIsPressed)
        m_Colors.m_brFill = m_brPressed;
    CVizoCircularGaugeImpl::OnDraw(pGM, rectClip, dwFlags);
    if (m_bIsPressed)
        m_Colors.m_brFill = m_ProgressColors.m_brFill;
    // The focus circle belongs to the pass selected by bit 2 of the flags, and comes after the
    // base drawing so that it lies on top.
    if (!(dwFlags & 2) || m_rect.Width() <= 0 || m_rect.Height() <= 0)
        return;
    if (m_bIsInteractive && IsFocusShown()) {
        // Moved in by 1 on each side to make room for the line's width: a 102 by 102 rectangle
        // gives a radius of 50.
        const CVizoRect r(m_rect.left + 1, m_rect.top + 1, m_rect.right - 1, m_rect.bottom - 1);
        const double radius = std::min(r.Width(), r.Height()) / 2;
        CVizoStrokeStyle dash(CVizoStrokeStyle::CapFlat, CVizoStrokeStyle::CapFlat, CVizoStrokeStyle::CapFlat,
                              CVizoStrokeStyle::JoinMiter, 10.0f, CVizoStrokeStyle::DashDash);
        pGM->DrawEllipse(CVizoEllipse(r.CenterPoint(), radius, radius), m_brFocus, Dpi(1), &dash);
    }
}
