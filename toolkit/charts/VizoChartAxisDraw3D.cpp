// Axis drawing in 3D: grid lines on the diagram's walls, tick marks and
// labels along the axis's box edge. Model space is the box -1..1 in x and y
// and -depth..depth in z (the diagram's corners).
#include "VizoChartAxis.h"

#include "VizoChartDiagram3D.h"
#include "VizoChartThemeColors.h"
#include "VizoChartVisualObject.h"
#include "VizoEngine3D.h"
#include "VizoGeometry.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>

namespace {
// Turns an axis's tick values into points on one edge of the model box, projects them with the
// diagram's ModelToScreen and hands the lines, bands, labels and name to the owner chart for
// drawing. Get3DEdgePoints feeds the grid lines, bands, ticks and labels, while Get3DOutward picks
// the side of the edge for ticks, labels and name. The label and name calculations take the
// rectangles already occupied, so what is placed later gives way to what was placed earlier. A
// major step of zero yields no edge points, so the scale has to be ready before any of this draws.
double& Component3D(CVizoPoint& pt, int n) { return n == 2 ? pt.z : n == 1 ? pt.y : pt.x; }
double Component3D(const CVizoPoint& pt, int n) { return n == 2 ? pt.z : n == 1 ? pt.y : pt.x; }

// The component a wall stands across and the plane of its inner face.
int WallNormal3D(int nWall) { return nWall == 0 ? 1 : (nWall == 1 || nWall == 3) ? 0 : 2; }
// Must agree with WallNormal3D, which names the component this value belongs to: wall 0 is y = -1,
// wall 1 is x = -1, wall 3 is x = 1, wall 2 is z = depth, and other numbers fall to z = -depth.
double WallPlane3D(int nWall, double dblDepth)
{
    switch (nWall) {
    case 0: case 1: return -1;
    case 3: return 1;
    case 2: return dblDepth;
    default: return -dblDepth;
    }
}

// The engine draws these lines over whatever the depth buffer holds: they
// lie on a wall's face or outside the box.
class CNoDepthTest {
public:
    // Remembers the flag before setting it, so nested scopes put back the outer scope's value
    // rather than plain FALSE. A null engine turns the whole object into a no-op.
    explicit CNoDepthTest(CVizoEngine3D* pEngine) : m_pEngine(pEngine), m_bWas(pEngine != nullptr && pEngine->m_bNoDepthTest)
    {
        if (m_pEngine != nullptr) m_pEngine->m_bNoDepthTest = TRUE;
    }
    ~CNoDepthTest()
    {
        if (m_pEngine != nullptr) m_pEngine->m_bNoDepthTest = m_bWas;
    }
    // A copy would restore the flag a second time, at the end of its own lifetime.
    CNoDepthTest(const CNoDepthTest&) = delete;
    CNoDepthTest& operator=(const CNoDepthTest&) = delete;

private:
    CVizoEngine3D* m_pEngine;
    BOOL m_bWas;
};
} // namespace

// The direction is tested first, so a depth axis gives 2 whatever IsVertical says. The result is
// the index that Component3D takes.
int CVizoChartAxis::Get3DComponent() const { return GetDirection() == 2 ? 2 : IsVertical() ? 1 : 0; }

// Pairs each tick value with its model point on the axis's edge. The output is cleared first, so
// an early return leaves it empty and callers simply draw nothing. With bCentre the points are
// meant for labels, which may belong between two ticks.
void CVizoChartAxis::Get3DEdgePoints(std::vector<std::pair<double, CVizoPoint>>& points, BOOL bCentre) const
{
    points.clear();
    CVizoChartDiagram3D* pDiagram = m_pOwnerChart != nullptr ? m_pOwnerChart->GetDiagram3D() : nullptr;
    CVizoPoint a, b;
    if (pDiagram == nullptr || !Is3D() || m_dblMajorStep == 0 || !pDiagram->GetAxisEdge(m_nAxisIndex, a, b)) return;
    const int n = Get3DComponent();
    // The edge's ends may come in either order, hence min and max. The 1e-9 margin keeps an end
    // tick that misses the edge by rounding: on an edge from -1 to 1, 1.0000000005 stays and 1.001
    // is dropped.
    const double lo = std::min(Component3D(a, n), Component3D(b, n)) - 1e-9;
    const double hi = std::max(Component3D(a, n), Component3D(b, n)) + 1e-9;
    const BOOL bBetween = bCentre && IsValueBetweenTicks();
    std::vector<double> values;
    GetTickValues(values);
    points.reserve(values.size());
    for (double v : values) {
        // A category sits between its tick and the next: the last tick has none.
        if (bBetween && v >= m_dblViewMax) continue;
        // The result is used as a model coordinate here: it is compared with the edge's ends and
        // stored in a model point, and projection follows later in the callers.
        const double c = ValueToScreen(v, !bCentre, TRUE);
        if (!std::isfinite(c) || c < lo || c > hi) continue;
        // The two components that do not run along the axis come from end a, which relies on the
        // edge being parallel to component n.
        CVizoPoint pt = a;
        Component3D(pt, n) = c;
        points.emplace_back(v, pt);
    }
}

// Returns a unit step along screen x or y, pointing away from the projected centre of the box.
// Exactly one component is non-zero, and callers test out.x to tell the two cases apart. The owner
// chart and its diagram are used unchecked, so callers must have checked both.
CVizoPoint CVizoChartAxis::Get3DOutward(const CVizoPoint& ptScreen) const
{
    CVizoChartDiagram3D* pDiagram = m_pOwnerChart->GetDiagram3D();
    CVizoPoint centre;
    pDiagram->ModelToScreen(centre, CVizoPoint(0, 0, 0));
    if (IsVertical()) return CVizoPoint(ptScreen.x <= centre.x ? -1 : 1, 0);
    // A steep projected edge takes its labels beside it, else above or below.
    CVizoPoint a, b, sa, sb;
    if (pDiagram->GetAxisEdge(m_nAxisIndex, a, b)) {
        pDiagram->ModelToScreen(sa, a);
        pDiagram->ModelToScreen(sb, b);
        // The absolute values fold the slope into 0 to 90 degrees, whichever way the edge runs. An
        // edge 100 wide and 200 high gives about 63 and takes its labels beside it; 100 by 100
        // gives 45 and takes them above or below.
        const double angle = std::atan2(std::fabs(sb.y - sa.y), std::fabs(sb.x - sa.x)) * 180 / 3.14159265358979323846;
        if (angle >= 55) return CVizoPoint(ptScreen.x <= centre.x ? -1 : 1, 0);
    }
    return CVizoPoint(0, ptScreen.y >= centre.y ? 1 : -1);
}

// Each line fixes two components, the tick's position and the wall's plane, and spans the third
// from one side of the box to the other. Only the two ends are projected.
void CVizoChartAxis::DrawGridLines3D(CVizoGraphicsManager* pGM, int nWall)
{
    CVizoChartDiagram3D* pDiagram = m_pOwnerChart != nullptr ? m_pOwnerChart->GetDiagram3D() : nullptr;
    if (pDiagram == nullptr || !IsShown() || !m_bMajorGrid || nWall < 0 || nWall >= CVizoChartDiagram3D::WallCount) return;
    const int n = Get3DComponent();
    const int normal = WallNormal3D(nWall);
    // Values run across a wall only when the wall does not stand across them.
    if (normal == n) return;
    // The component indexes 0, 1 and 2 add up to 3, so subtracting two leaves the third. An x axis
    // (0) on wall 0 (normal 1) gives 2: its lines run in z, from -depth to depth.
    const int other = 3 - n - normal;
    const double depth = pDiagram->GetDepth();
    const double extent = other == 2 ? depth : 1;
    std::vector<std::pair<double, CVizoPoint>> points;
    Get3DEdgePoints(points, FALSE);
    CNoDepthTest noDepth(pDiagram->GetEngine());
    for (const auto& [v, edge] : points) {
        const double c = Component3D(edge, n);
        // The box's own edges stand at the ends of the range.
        if (std::fabs(c - (n == 2 ? -depth : -1)) < 1e-9 || std::fabs(c - (n == 2 ? depth : 1)) < 1e-9) continue;
        CVizoPoint p1, p2;
        Component3D(p1, n) = Component3D(p2, n) = c;
        Component3D(p1, normal) = Component3D(p2, normal) = WallPlane3D(nWall, depth);
        Component3D(p1, other) = -extent;
        Component3D(p2, other) = extent;
        CVizoPoint s1, s2;
        pDiagram->ModelToScreen(s1, p1);
        pDiagram->ModelToScreen(s2, p2);
        m_pOwnerChart->OnDrawGridLineByEngine(pGM, s1, s2, this, v, m_fmtMajorGrid, TRUE);
    }
}

// Fills strips between neighbouring ticks on one wall, each as a projected four-cornered polygon.
// It shares the wall geometry of DrawGridLines3D, so the strips' edges fall on the grid lines.
void CVizoChartAxis::DrawInterlacing3D(CVizoGraphicsManager* pGM, int nWall)
{
    CVizoChartDiagram3D* pDiagram = m_pOwnerChart != nullptr ? m_pOwnerChart->GetDiagram3D() : nullptr;
    if (pDiagram == nullptr || !IsShown() || !m_bInterlace || nWall < 0 || nWall >= CVizoChartDiagram3D::WallCount) return;
    const BOOL bFront = nWall == CVizoChartDiagram3D::WallFront;
    // The front wall has its own switch; the floor and side walls follow the back-wall one.
    if (bFront ? !m_bInterlaceFrontWalls : !m_bInterlaceBackWalls) return;
    const int n = Get3DComponent();
    const int normal = WallNormal3D(nWall);
    if (normal == n) return;
    const int other = 3 - n - normal;
    const double depth = pDiagram->GetDepth();
    const double extent = other == 2 ? depth : 1;
    const double lo = n == 2 ? -depth : -1, hi = n == 2 ? depth : 1;
    // The back wall takes the axis' band brush, the others its side brush.
    const BOOL bSide = nWall != CVizoChartDiagram3D::WallBack;
    const CVizoBrush& own = bSide ? m_brInterlaceAlt : m_brInterlace;
    const CVizoBrush& brush =
        own.IsEmpty() ? m_pOwnerChart->GetThemeBrush(bSide ? CVizoChartThemeColors::Interlace1Alt : CVizoChartThemeColors::Interlace1) : own;
    std::vector<std::pair<double, CVizoPoint>> points;
    Get3DEdgePoints(points, FALSE);
    CNoDepthTest noDepth(pDiagram->GetEngine());
    const int step = GetInterlaceStep();
    // Starting one short of the step makes the first eligible strip a filled one. With a step of 2
    // the counter goes 1 to 2 and fills strip 0, restarts at 0, skips strip 1 at 1 and fills strip
    // 2.
    int counter = step - 1;
    for (size_t j = 0; j + 1 < points.size(); j++) {
        // Skipped strips do not advance the counter, so the pattern begins exactly at
        // m_nInterlaceFirst. The index counts the points that Get3DEdgePoints kept, not the axis's
        // values.
        if (static_cast<int>(j) < m_nInterlaceFirst) continue;
        if (++counter < step) continue;
        counter = 0;
        // Edge points may overshoot the box by the 1e-9 margin; clamping keeps the strip on the
        // wall.
        const double c1 = std::clamp(Component3D(points[j].second, n), lo, hi);
        const double c2 = std::clamp(Component3D(points[j + 1].second, n), lo, hi);
        if (c1 == c2) continue;
        CVizoPointsArray band;
        // The corners go round the strip. Pairing them in another order, such as both c1 corners
        // first, would make the outline cross itself.
        for (const auto& [c, o] : {std::pair{c1, -extent}, std::pair{c2, -extent}, std::pair{c2, extent}, std::pair{c1, extent}}) {
            CVizoPoint model, screen;
            Component3D(model, n) = c;
            Component3D(model, other) = o;
            Component3D(model, normal) = WallPlane3D(nWall, depth);
            pDiagram->ModelToScreen(screen, model);
            band.push_back(screen);
        }
        m_pOwnerChart->OnFillInterlaceByEngine(pGM, CVizoPolygonGeometry(band, TRUE), brush);
    }
}

void CVizoChartAxis::DrawTickMarks3D(CVizoGraphicsManager* pGM)
{
    CVizoChartDiagram3D* pDiagram = m_pOwnerChart != nullptr ? m_pOwnerChart->GetDiagram3D() : nullptr;
    // Styles outside 1 to 3 draw no ticks.
    if (pDiagram == nullptr || !IsShown() || m_nMajorTickStyle < 1 || m_nMajorTickStyle > 3) return;
    std::vector<std::pair<double, CVizoPoint>> points;
    Get3DEdgePoints(points, FALSE);
    const double len = GetMajorTickLength(TRUE);
    CNoDepthTest noDepth(pDiagram->GetEngine());
    for (const auto& [v, edge] : points) {
        CVizoPoint s;
        pDiagram->ModelToScreen(s, edge);
        const CVizoPoint out = Get3DOutward(s);
        // Inside ticks would lie on the walls: every style points outwards.
        const CVizoPoint e(s.x + out.x * len, s.y + out.y * len, s.z);
        m_pOwnerChart->OnDrawAxisLineByEngine(pGM, s, e, m_fmtAxisLine, v, TRUE);
    }
}

// Places labels greedily in tick order: a label is kept if it is clear of those placed before it,
// otherwise it is dropped, never moved. Kept rectangles are appended to pTaken, so the order in
// which axes are handled decides which labels survive.
void CVizoChartAxis::Calc3DLabelRects(CVizoGraphicsManager* pGM, std::vector<CVizoRect>* pTaken,
                                      std::vector<std::pair<CString, CVizoRect>>& labels) const
{
    labels.clear();
    if (m_pOwnerChart == nullptr || m_pOwnerChart->GetDiagram3D() == nullptr || !IsShown() || !AreLabelsAllowed() ||
        GetLabelPlacement() == 0)
        return;
    CVizoChartDiagram3D* pDiagram = m_pOwnerChart->GetDiagram3D();
    std::vector<std::pair<double, CVizoPoint>> points;
    Get3DEdgePoints(points, TRUE);
    const CVizoSize ratio = m_pOwnerChart->GetScaleRatio();
    const double pad = IsVertical() ? m_fmtLabels.m_sizePadding.cy * ratio.cy : m_fmtLabels.m_sizePadding.cx * ratio.cx;
    const double dist = GetLabelDistance();
    CVizoRect prev;
    BOOL bPrev = FALSE;
    for (const auto& [v, edge] : points) {
        CString text;
        GetLabelText(v, text);
        if (text.IsEmpty()) continue;
        CVizoPoint s;
        pDiagram->ModelToScreen(s, edge);
        const CVizoSize size = m_pOwnerChart->CalcAxisLabelSize(pGM, const_cast<CVizoChartAxis*>(this), text);
        const CVizoPoint out = Get3DOutward(s);
        CVizoRect r;
        // The padding widens the rectangle along the edge, while its near side stays exactly dist
        // away. With s at (100, 50), dist 8, size 30 by 12, pad 2 and out.x = -1, the label spans
        // x 62 to 92 and y 42 to 58.
        if (out.x != 0) {
            const double x = s.x + out.x * dist;
            r = out.x < 0 ? CVizoRect(x - size.cx, s.y - size.cy / 2 - pad, x, s.y + size.cy / 2 + pad)
                          : CVizoRect(x, s.y - size.cy / 2 - pad, x + size.cx, s.y + size.cy / 2 + pad);
        } else {
            const double y = s.y + out.y * dist;
            r = out.y > 0 ? CVizoRect(s.x - size.cx / 2 - pad, y, s.x + size.cx / 2 + pad, y + size.cy)
                          : CVizoRect(s.x - size.cx / 2 - pad, y - size.cy, s.x + size.cx / 2 + pad, y);
        }
        // Labels crowded on a short projected edge: the ones that would
        // overlap the last kept are left out.
        CVizoRect test = r;
        if (bPrev && test.IntersectWith(prev)) continue;
        // With a shared list the label is checked against every rectangle kept so far, this axis's
        // own included. Without one, the previous kept label is the sole check. The test works on
        // a copy so that r stays as computed.
        if (pTaken != nullptr && std::any_of(pTaken->begin(), pTaken->end(), [&](const CVizoRect& t) {
                CVizoRect overlap = r;
                return overlap.IntersectWith(t) != FALSE;
            }))
            continue;
        labels.emplace_back(text, r);
        prev = r;
        bPrev = TRUE;
        if (pTaken != nullptr) pTaken->push_back(r);
    }
}

// The layout is calculated anew on each draw, and pTaken is both read and extended by it.
void CVizoChartAxis::DrawLabels3D(CVizoGraphicsManager* pGM, std::vector<CVizoRect>* pTaken)
{
    std::vector<std::pair<CString, CVizoRect>> labels;
    Calc3DLabelRects(pGM, pTaken, labels);
    for (const auto& [text, r] : labels) m_pOwnerChart->OnDrawAxisLabel(pGM, text, r, this);
}

// Gives the direction and midpoint of the projected edge for the axis name. Both outputs are
// written only when the result is TRUE.
BOOL CVizoChartAxis::Get3DNameAngle(double& dblAngle, CVizoPoint& ptMid) const
{
    CVizoChartDiagram3D* pDiagram = m_pOwnerChart != nullptr ? m_pOwnerChart->GetDiagram3D() : nullptr;
    CVizoPoint a, b, sa, sb;
    if (pDiagram == nullptr || !pDiagram->GetAxisEdge(m_nAxisIndex, a, b)) return FALSE;
    pDiagram->ModelToScreen(sa, a);
    pDiagram->ModelToScreen(sb, b);
    if (!std::isfinite(sa.x) || !std::isfinite(sa.y) || !std::isfinite(sb.x) || !std::isfinite(sb.y)) return FALSE;
    ptMid = CVizoPoint((sa.x + sb.x) / 2, (sa.y + sb.y) / 2);
    // Along the line, read from the left or from below: screen y runs down.
    dblAngle = std::atan2(sa.y - sb.y, sb.x - sa.x) * 180 / 3.14159265358979323846;
    // These two steps fold the angle into the range above -90 up to 90, so the name is never
    // upside down. An edge from (200, 100) to (100, 200) gives -135 and becomes 45; exactly -90
    // becomes 90.
    if (dblAngle > 90) dblAngle -= 180;
    if (dblAngle <= -90) dblAngle += 180;
    return TRUE;
}

// Returns an empty rectangle when there is no name to show. The method is not const because it
// turns the name's text format while measuring.
CVizoRect CVizoChartAxis::Calc3DNameRect(CVizoGraphicsManager* pGM, const std::vector<CVizoRect>& taken)
{
    double angle = 0;
    CVizoPoint mid;
    if (pGM == nullptr || m_pOwnerChart == nullptr || m_bThumbnail || !IsShown() || !m_bShowName || m_strName.IsEmpty() ||
        !Get3DNameAngle(angle, mid))
        return CVizoRect();
    // Outwards as the labels go, past them: the side turns with the diagram.
    const CVizoPoint out = Get3DOutward(mid);
    const double label = out.x != 0 ? m_szMaxLabel.cx : m_szMaxLabel.cy;
    // Leaves room for the labels between edge and name. With a distance of 8, a largest label of
    // 30 in the outward direction and no extra gap, the name's centre lies 16 + 36 = 52 from the
    // edge.
    double shift = 2 * GetLabelDistance() + 1.2 * label + m_dblNameGapExtra;
    CVizoTextFormat& tf = m_fmtName.m_textFormat;
    const double savedAngle = tf.GetDrawingAngle();
    // The format must carry the angle while the name is measured, and gets its own back at once
    // because it is a member that outlives this call.
    tf.SetDrawingAngle(angle);
    const CVizoSize size = m_pOwnerChart->CalcAxisNameSize(pGM, this);
    tf.SetDrawingAngle(savedAngle);
    // Reads shift by reference, so calling it again after shift has grown gives the moved
    // rectangle.
    auto place = [&] {
        const CVizoPoint centre(mid.x + out.x * shift, mid.y + out.y * shift);
        return CVizoRect(centre.x - size.cx / 2, centre.y - size.cy / 2, centre.x + size.cx / 2, centre.y + size.cy / 2);
    };
    CVizoRect r = place();
    // A name that would lie over another axis' name or labels moves further
    // out, past what it met; each move clears one rectangle for good.
    for (size_t n = 0; n <= taken.size(); ++n) {
        const CVizoRect* pHit = nullptr;
        for (const CVizoRect& t : taken) {
            CVizoRect overlap = r;
            if (overlap.IntersectWith(t)) {
                pHit = &t;
                break;
            }
        }
        if (pHit == nullptr) break;
        const double gap = GetLabelDistance() / 2 + 1;
        // The name moves by the overlap plus the gap. Going left with r.right 90, the obstacle's
        // left 60 and a distance of 8, shift grows by 30 + 5 and the new right edge is 55.
        if (out.x < 0) shift += r.right - pHit->left + gap;
        else if (out.x > 0) shift += pHit->right - r.left + gap;
        else if (out.y < 0) shift += r.bottom - pHit->top + gap;
        else shift += pHit->bottom - r.top + gap;
        r = place();
    }
    return r;
}

void CVizoChartAxis::DrawTitle3D(CVizoGraphicsManager* pGM)
{
    double angle = 0;
    CVizoPoint mid;
    if (pGM == nullptr || m_pOwnerChart == nullptr || m_pOwnerChart->GetDiagram3D() == nullptr || m_bThumbnail || !IsShown() ||
        !m_bShowName || m_strName.IsEmpty() || !Get3DNameAngle(angle, mid))
        return;
    // Layout placed the name clear of the other axes' names and labels.
    const CVizoRect r = m_rect3DName.IsRectNull() ? Calc3DNameRect(pGM, {}) : m_rect3DName;
    CVizoTextFormat& tf = m_fmtName.m_textFormat;
    const double savedAngle = tf.GetDrawingAngle();
    // The angle comes from the current projection and is taken back after drawing, as in
    // Calc3DNameRect.
    tf.SetDrawingAngle(angle);
    m_pOwnerChart->DrawAxisNameInRect(pGM, this, r);
    tf.SetDrawingAngle(savedAngle);
}
