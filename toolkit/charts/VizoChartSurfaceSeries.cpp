// Surface series: the grid's row length, model positions, triangles cut at
// the level bounds, level brushes, level texts and the triangle hit test.
#include "VizoChartSurfaceSeries.h"

#include "VizoChartAxis.h"
#include "VizoChartColorScheme.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartHitInfo.h"
#include "VizoChartVisualObject.h"
#include "VizoDrawManager.h"
#include "VizoGeometryMath.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

IMPLEMENT_DYNCREATE(CVizoChartSurfaceSeries, CVizoChartSeries)

namespace {

// A value's place along the axis in the diagram's box, -1 .. 1 (reversed:
// 1 .. -1), through the axes' shared 3D mapping; the box's depth is applied
// when the triangles are projected.
double SurfaceModelCoordinate(const CVizoChartAxis* pAxis, double value)
{
    // Direction 2 is depth, 1 vertical and 0 the remaining one.
    const int nDirection = pAxis->GetDirection() == 2 ? 2 : pAxis->IsVertical() ? 1 : 0;
    // The start and the signed length -2 * start handle both directions. On a linear axis showing
    // 0 to 100, the value 75 lies at -1 + 0.75 * 2 = 0.5, and reversed at 1 - 0.75 * 2 = -0.5.
    const double start = pAxis->m_bReversed ? 1 : -1;
    const CVizoPoint ptStart(start, start, start);
    const double v = pAxis->ValueTo3DCoordinate(value, ptStart, -2 * start, FALSE, nDirection, TRUE);
    // A value far off the axis can give a huge result. The bound keeps the later products finite.
    return std::clamp(v, -1e6, 1e6);
}

// Two projected points closer than this in x, y and z count as one when a piece's outline is
// collected.
constexpr double kSurfaceDupEpsilon = 4.76837158203125e-7;

} // namespace

// Stores each edge as y = slope * x + intercept, edge k running from corner k to the next. From
// (0, 1) to (2, 5) the slope is 2 and the intercept 5 - 2 * 2 = 1. The screen corners must be set
// first, so BuildTriangleLevels calls this last.
void CVizoChartSurfaceTriangle::CalcLines()
{
    if (m_bHidden) return;
    for (int k = 0; k < 3; k++) {
        const CVizoPoint& p = m_ptScreen[k];
        const CVizoPoint& q = m_ptScreen[(k + 1) % 3];
        // A nearly vertical edge has no usable slope. It is marked, and its intercept holds the
        // edge's x instead.
        m_bVertical[k] = std::fabs(q.x - p.x) < 1.1920928955078125e-7;
        if (m_bVertical[k]) {
            m_dblSlope[k] = 0;
            m_dblIntercept[k] = q.x;
        } else {
            m_dblSlope[k] = (q.y - p.y) / (q.x - p.x);
            m_dblIntercept[k] = q.y - m_dblSlope[k] * q.x;
        }
    }
}

CVizoChartSurfaceSeries::CVizoChartSurfaceSeries(CVizoChartVisualObject* pChart) : CVizoChartSeries(pChart, ChartCategorySurface3D, ChartTypeDefault)
{
    SetLevelCount(16);
}

CVizoChartSurfaceSeries::~CVizoChartSurfaceSeries()
{
    RemoveLevelBrushes();
    RemoveTriangles();
}

// The count is kept within 1 to 256: 0 becomes 1 and 500 becomes 256. New brushes are asked for at
// once, but bounds and triangles keep the old division until OnCalcScreenPoints runs.
void CVizoChartSurfaceSeries::SetLevelCount(int n)
{
    if (n == m_nLevelCount) return;
    m_nLevelCount = n <= 0 ? 1 : std::min(n, 256);
    ResetShapeBrushes();
}

// Finds the grid's row length while points arrive row by row with X rising in each row. For X
// values 0, 1, 2, 0 the fourth point falls back, so the length is 4 - 1 = 3. A length other than
// -1 is left alone. Until one is known, BuildTriangles makes nothing.
int CVizoChartSurfaceSeries::AddDataPointObject(CVizoChartDataPoint* pPoint)
{
    const int i = CVizoChartSeries::AddDataPointObject(pPoint);
    if (i < 0 || m_nRowLength != -1) return i;
    // The first row ends before the first X that falls back below the largest so far.
    const CVizoChartValue m = GetMaxValue(1);
    if (m.IsEmpty()) return i;
    const CVizoChartDataPoint* pAdded = GetDataPointAt(i);
    const double x = pAdded != nullptr && pAdded->m_arValues.GetSize() >= 2 ? pAdded->GetStoredValue(1).GetValue() : 0.0;
    if (x < m.GetValue()) m_nRowLength = GetDataPointCount() - 1;
    return i;
}

// Point levels, level bounds and legend texts take their range from here, so colours, cuts and
// labels agree. Mode 1 uses the value axis, mode 2 the fixed limits, and otherwise the series' own
// extremes count, with 0 for an empty one.
void CVizoChartSurfaceSeries::GetLevelRange(double& dblMin, double& dblMax) const
{
    const CVizoChartValue lo = GetMinValue(0), hi = GetMaxValue(0);
    dblMin = lo.IsEmpty() ? 0 : lo.GetValue();
    dblMax = hi.IsEmpty() ? 0 : hi.GetValue();
    // The value axis' shown range, once it has one: the legend is sized
    // before the axes' first scale, when the series' own range stands in.
    if (m_nLevelRangeMode == 1 && m_pYAxis != nullptr && m_pYAxis->GetMaxDisplayedValue() > m_pYAxis->GetMinDisplayedValue()) {
        dblMin = m_pYAxis->GetMinDisplayedValue();
        dblMax = m_pYAxis->GetMaxDisplayedValue();
    } else if (m_nLevelRangeMode == 2) {
        dblMin = m_dblLevelRangeMin;
        dblMax = m_dblLevelRangeMax;
    }
}

int CVizoChartSurfaceSeries::GetPointLevel(int nIndex) const
{
    double lo = 0, hi = 0;
    GetLevelRange(lo, hi);
    const double v = GetDataPointValue(nIndex, 0).GetValue();
    // An empty range (or a value that is no number) falls into level 0.
    if (!(hi != lo) || !std::isfinite(hi - lo) || !std::isfinite(v)) return 0;
    // With 16 levels over 0 to 100, the value 50 gives level 8 and 100 gives 16, one past the last
    // level. BuildLevelBrushes makes one extra brush for that case.
    const double level = (v - lo) / (hi - lo) * m_nLevelCount;
    if (!std::isfinite(level)) return 0;
    // The bound keeps the conversion to int defined. Values outside a fixed or axis range may
    // still give a level below 0 or above the level count.
    return static_cast<int>(std::clamp(level, -1e9, 1e9));
}

// What is stored as screen point 0 is a position in the model box, not a pixel.
// BuildTriangleLevels projects it later. The value order is height, X, Z, so component 0 goes to
// the Y axis.
void CVizoChartSurfaceSeries::OnCalcScreenPoints(CVizoGraphicsManager*, const CVizoRect&)
{
    if (m_pXAxis == nullptr || m_pYAxis == nullptr || m_pZAxis == nullptr || m_pChart == nullptr || m_pChart->GetDiagram3D() == nullptr) return;
    // Points kept as plain value arrays have no point objects: the count
    // of those can pass the objects'.
    for (int i = 0; i < static_cast<int>(m_arDataPoints.size()); i++) {
        CVizoChartDataPoint* pPoint = m_arDataPoints[static_cast<size_t>(i)];
        if (pPoint == nullptr) continue;
        // Cleared before the checks, so a point skipped below has no position and BuildTriangles
        // hides the triangles that use it.
        pPoint->m_arScreenPoints.clear();
        // A position needs the height, X and Z: a point short of them is empty.
        if (pPoint->m_arValues.IsAllEmpty() || pPoint->m_arValues.GetSize() < 3) continue;
        const CVizoChartValueArray& v = pPoint->m_arValues;
        if (!std::isfinite(v[0].GetValue()) || !std::isfinite(v[1].GetValue()) || !std::isfinite(v[2].GetValue())) continue;
        const CVizoPoint model(SurfaceModelCoordinate(m_pXAxis, v[1].GetValue()), SurfaceModelCoordinate(m_pYAxis, v[0].GetValue()),
                               SurfaceModelCoordinate(m_pZAxis, v[2].GetValue()));
        SetDataPointScreenPoint(i, 0, model);
        SetDataPointScreenPoint(i, 1, CVizoPoint());
    }
    const int n = m_nLevelCount;
    double lo = 0, hi = 0;
    GetLevelRange(lo, hi);
    // There are n + 1 bounds for n levels, placed by the same mapping as the points. On a linear
    // axis, 4 levels give -1, -0.5, 0, 0.5 and 1, and a step of 0.5.
    m_arLevelBounds.assign(static_cast<size_t>(n) + 1, 0.0);
    for (int i = 0; i <= n; i++) m_arLevelBounds[static_cast<size_t>(i)] = SurfaceModelCoordinate(m_pYAxis, lo + i * (hi - lo) / n);
    BuildTriangles((m_arLevelBounds[static_cast<size_t>(n)] - m_arLevelBounds[0]) / n);
}

void CVizoChartSurfaceSeries::BuildTriangles(double dblStep)
{
    // The old triangles go before the checks, so an early return leaves none behind for HitTest to
    // find.
    RemoveTriangles();
    if (m_nRowLength < 1 || m_pChart == nullptr || m_pChart->GetDiagram3D() == nullptr) return;
    const int L = m_nRowLength;
    // Whole rows only: 14 points in rows of 4 make 3 rows, and the last two points are not drawn.
    const int rows = GetDataPointCount() / L;
    // The wide type keeps the product from overflowing. Rows of 4 in 3 rows make 3 * 2 = 6 cells
    // and so 12 triangles; a single row or column makes none.
    const long long cells = static_cast<long long>(L - 1) * (rows - 1);
    if (cells < 1) return;
    const CVizoChartDiagram3D& diagram = *m_pChart->GetDiagram3D();
    m_arTriangles.resize(static_cast<size_t>(2 * cells));
    const CVizoRect& plot = diagram.m_rectPlot;
    const CVizoPoint centre((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2, 0);
    const double depthScale = diagram.GetDepthScale();
    double floor = m_pYAxis != nullptr ? SurfaceModelCoordinate(m_pYAxis, m_dblFloorValue) : -1;
    // The floor's height in the model box, used when the surface is drawn flat. Without a Y axis
    // it starts at -1 and is raised to -0.985.
    floor = std::clamp(floor, -0.985, 1.0);
    int k = 0;
    for (int r = 0; r + 1 < rows; r++) {
        for (int c = 0; c + 1 < L; c++, k++) {
            // Both triangles share the diagonal from the cell's first corner to the opposite one.
            // In rows of 4 the first cell gives points 0, 5, 4 and then 0, 1, 5. HitTest turns a
            // corner number back into a point index by this order, so change both together.
            const int corners[2][3] = {{r * L + c, (r + 1) * L + c + 1, (r + 1) * L + c}, {r * L + c, r * L + c + 1, (r + 1) * L + c + 1}};
            for (int t = 0; t < 2; t++) {
                CVizoChartSurfaceTriangle& tri = m_arTriangles[static_cast<size_t>(2 * k + t)];
                tri.m_bFirstInCell = t == 0;
                tri.m_nPointIndex = r * L + c;
                tri.m_nTriangleIndex = 2 * k + t;
                for (int v = 0; v < 3; v++) {
                    // One missing corner hides the triangle. The cell's other triangle is still
                    // built if it does not use that corner.
                    if (IsDataPointScreenEmpty(corners[t][v])) {
                        tri.m_bHidden = TRUE;
                        break;
                    }
                    tri.m_ptModel[v] = GetDataPointScreenPoint(corners[t][v], 0);
                }
                BuildTriangleLevels(tri, dblStep, diagram, depthScale, centre, floor);
            }
        }
    }
    AssignLevelBrushes();
}

// Works in stages: find the levels the triangle spans, project its corners, cut it in model space,
// project the pieces, then derive plane, normal and edge lines. Cutting comes before projection
// because the level bounds are heights in the model box. A hidden triangle gets no pieces.
void CVizoChartSurfaceSeries::BuildTriangleLevels(CVizoChartSurfaceTriangle& t, double step, const CVizoChartDiagram3D& diagram, double depthScale,
                                                  const CVizoPoint& centre, double f)
{
    if (t.m_bHidden || m_arLevelBounds.empty()) return;
    const int n = m_nLevelCount;
    const double b0 = m_arLevelBounds[0];
    // Without bands both heights stay at the first corner's, so the whole triangle becomes one
    // piece in that corner's level.
    double lo = t.m_ptModel[0].y, hi = t.m_ptModel[0].y;
    if (m_bBandedLevels) {
        lo = std::min({t.m_ptModel[0].y, t.m_ptModel[1].y, t.m_ptModel[2].y});
        hi = std::max({t.m_ptModel[0].y, t.m_ptModel[1].y, t.m_ptModel[2].y});
    }
    // With bounds from -1 and a step of 0.5, height 0.2 gives 1.2 / 0.5 = 2.4 and so level 2.
    // Height 1 gives 4, which is held at 3, the last of four levels. A zero step gives level 0.
    auto levelOf = [&](double y) {
        if (!(step != 0) || !std::isfinite((y - b0) / step)) return 0;
        return static_cast<int>(std::clamp(std::trunc((y - b0) / step), 0.0, static_cast<double>(n - 1)));
    };
    const int a = levelOf(lo), z = levelOf(hi);

    // The extents start inside out, so the first point widened sets both ends.
    t.m_dblMinDepth = DBL_MAX;
    t.m_dblMaxDepth = -DBL_MAX;
    t.m_dblMinX = t.m_dblMinY = DBL_MAX;
    t.m_dblMaxX = t.m_dblMaxY = -DBL_MAX;
    auto widen = [&t](const CVizoPoint& p) {
        t.m_dblMinX = std::min(t.m_dblMinX, p.x);
        t.m_dblMaxX = std::max(t.m_dblMaxX, p.x);
        t.m_dblMinY = std::min(t.m_dblMinY, p.y);
        t.m_dblMaxY = std::max(t.m_dblMaxY, p.y);
        t.m_dblMinDepth = std::min(t.m_dblMinDepth, p.z);
        t.m_dblMaxDepth = std::max(t.m_dblMaxDepth, p.z);
    };
    for (int k = 0; k < 3; k++) {
        diagram.ModelToScreen(t.m_ptView[k], t.m_ptModel[k], centre, FALSE);
        // The extents come from the view points, not from the projected ones. When drawing on the
        // floor this waits, since the corners first have to be moved to the floor's height.
        if (!m_bDrawOnFloor) {
            t.m_ptScreen[k] = diagram.ProjectToScreen(t.m_ptView[k], centre);
            widen(t.m_ptView[k]);
        }
    }

    t.m_arLevels.clear();
    // Cuts the triangle from the lowest level up. With bounds -1, -0.5, 0, 0.5, 1 and corner
    // heights -0.8, -0.7 and 0.2, levels 0 to 2 are spanned. Level 0 takes two corners and two
    // crossings, level 1 four crossings, and level 2 two crossings and the top corner.
    if (a != z && m_bBandedLevels) {
        for (int i = a; i <= z; i++) {
            const double u = m_arLevelBounds[static_cast<size_t>(i)] + step;
            CVizoChartSurfaceLevel piece;
            piece.m_nLevel = i;
            if (i == a) {
                for (const CVizoPoint& p : t.m_ptModel)
                    if (p.y < u) piece.m_ptsPolygon.push_back(p);
            } else {
                const double prevUpper = m_arLevelBounds[static_cast<size_t>(i - 1)] + step;
                // The crossings on the lower bound are those the piece below found on its upper
                // one, so neighbours share exact points. A piece is pushed in each pass, even an
                // empty one, so the last entry is the level just below.
                piece.m_ptsPolygon = t.m_arLevels.back().m_ptsCrossing;
                for (const CVizoPoint& p : t.m_ptModel)
                    if (p.y > prevUpper && p.y < u) piece.m_ptsPolygon.push_back(p);
            }
            for (int j = 0; j < 3; j++) {
                const CVizoPoint& p = t.m_ptModel[j];
                const CVizoPoint& q = t.m_ptModel[(j + 1) % 3];
                // An edge wholly above or below the bound does not cross it. One that only touches
                // it goes on, which can add the same corner twice; the repeats are dropped after
                // projection.
                if ((u < p.y && u < q.y) || (u > p.y && u > q.y)) continue;
                // An edge lying on the bound gives both its ends. It must not reach the division
                // below, where its height difference would be 0.
                if (p.y == u && q.y == u) {
                    for (const CVizoPoint& e : {p, q}) {
                        piece.m_ptsPolygon.push_back(e);
                        piece.m_ptsCrossing.push_back(e);
                    }
                    continue;
                }
                // The share of the edge up to the bound: from -0.8 to 0.2 with the bound at -0.5,
                // it is 0.3 / 1.0 = 0.3. The point's height is set to the bound itself, free of
                // rounding.
                const double s = (u - p.y) / (q.y - p.y);
                const CVizoPoint x(p.x + (q.x - p.x) * s, u, p.z + (q.z - p.z) * s);
                piece.m_ptsCrossing.push_back(x);
                piece.m_ptsPolygon.push_back(x);
            }
            t.m_arLevels.push_back(std::move(piece));
        }
    } else {
        CVizoChartSurfaceLevel piece;
        piece.m_nLevel = a;
        piece.m_ptsPolygon.assign(std::begin(t.m_ptModel), std::end(t.m_ptModel));
        t.m_arLevels.push_back(std::move(piece));
    }

    for (CVizoChartSurfaceLevel& piece : t.m_arLevels) {
        // At most ten distinct points per piece; near-duplicates are dropped.
        CVizoPoint kept[10];
        int count = 0;
        for (CVizoPoint p : piece.m_ptsPolygon) {
            if (m_bDrawOnFloor) p.y = f;
            CVizoPoint s;
            // TRUE asks for screen points here; the calls further down pass FALSE for view points.
            // Repeats are looked for after this step, so points that fall together only when
            // projected are merged too.
            diagram.ModelToScreenDepth(s, p, depthScale, centre, TRUE);
            BOOL bDup = FALSE;
            for (int j = 0; j < count && !bDup; j++)
                bDup = std::fabs(kept[j].x - s.x) < kSurfaceDupEpsilon && std::fabs(kept[j].y - s.y) < kSurfaceDupEpsilon &&
                       std::fabs(kept[j].z - s.z) < kSurfaceDupEpsilon;
            if (!bDup && count < 10) kept[count++] = s;
        }
        // Up to three points form the same outline in any order. A longer list holds crossings and
        // corners in the order they were found, which need not follow the outline.
        if (count > 3) {
            double mx = 0, my = 0;
            for (int j = 0; j < count; j++) {
                mx += kept[j].x;
                my += kept[j].y;
            }
            mx /= count;
            my /= count;
            for (int j = 0; j < count; j++) {
                kept[j].x -= mx;
                kept[j].y -= my;
            }
            std::stable_sort(kept, kept + count, [](const CVizoPoint& p, const CVizoPoint& q) { return p.x * q.y - p.y * q.x < 0; });
            for (int j = 0; j < count; j++) {
                kept[j].x += mx;
                kept[j].y += my;
            }
        }
        piece.m_ptsPolygon.assign(kept, kept + count);
    }

    // Flat drawing puts the three corners at the floor's height before projecting them. The view
    // points also supply the extents left out above.
    if (m_bDrawOnFloor) {
        for (int k = 0; k < 3; k++) {
            const CVizoPoint onFloor(t.m_ptModel[k].x, f, t.m_ptModel[k].z);
            diagram.ModelToScreenDepth(t.m_ptView[k], onFloor, depthScale, centre, FALSE);
            diagram.ModelToScreenDepth(t.m_ptScreen[k], onFloor, depthScale, centre, TRUE);
            widen(t.m_ptView[k]);
        }
    }
    // The plane is the cross product of two edges, with the last term chosen so that the corners
    // give 0. For (0, 0, 5), (1, 0, 5) and (0, 1, 5) the normal is (0, 0, 1) and the last term -5.
    const CVizoPoint& q0 = t.m_ptView[0];
    const CVizoPoint u1(t.m_ptView[1].x - q0.x, t.m_ptView[1].y - q0.y, t.m_ptView[1].z - q0.z);
    const CVizoPoint u2(t.m_ptView[2].x - q0.x, t.m_ptView[2].y - q0.y, t.m_ptView[2].z - q0.z);
    t.m_plane[0] = u1.y * u2.z - u1.z * u2.y;
    t.m_plane[1] = u1.z * u2.x - u1.x * u2.z;
    t.m_plane[2] = u1.x * u2.y - u1.y * u2.x;
    t.m_plane[3] = -(t.m_plane[0] * q0.x + t.m_plane[1] * q0.y + t.m_plane[2] * q0.z);
    // A negative z in the normal marks the back. The small tolerance lets an edge-on or collapsed
    // triangle count as front facing.
    t.m_bBackFacing = t.m_plane[2] < -2.220446049250313e-16;
    if (diagram.m_bUseNormals) {
        // A back-facing triangle gives its corners in reverse, which turns its normal round to
        // match the front-facing ones.
        if (t.m_bBackFacing) t.m_vNormal.CalcNormal(t.m_ptScreen[2], t.m_ptScreen[1], t.m_ptScreen[0]);
        else t.m_vNormal.CalcNormal(t.m_ptScreen[0], t.m_ptScreen[1], t.m_ptScreen[2]);
    }
    t.CalcLines();
}

// Must run whenever pieces or brushes are replaced, as the pieces hold plain pointers:
// BuildTriangles calls it for new pieces, ResetShapeBrushes for new brushes.
void CVizoChartSurfaceSeries::AssignLevelBrushes()
{
    for (CVizoChartSurfaceTriangle& t : m_arTriangles)
        for (CVizoChartSurfaceLevel& piece : t.m_arLevels) {
            piece.m_pFillBrush = GetFillBrush(piece.m_nLevel);
            piece.m_pLineBrush = GetLineBrush(piece.m_nLevel);
            piece.m_pBackFillBrush = GetBackFillBrush(piece.m_nLevel);
            piece.m_pBackLineBrush = GetBackLineBrush(piece.m_nLevel);
        }
}

void CVizoChartSurfaceSeries::RemoveLevelBrushes()
{
    for (std::vector<CVizoBrush*>* ar : {&m_arFillBrushes, &m_arLineBrushes, &m_arBackFillBrushes, &m_arBackLineBrushes}) {
        for (CVizoBrush* p : *ar) delete p;
        ar->clear();
    }
    // The pieces must not keep pointing at the freed brushes.
    AssignLevelBrushes();
}

void CVizoChartSurfaceSeries::ResetShapeBrushes()
{
    VIZOChartSeriesBrushes own;
    // Without usable colours of its own the series keeps its present level brushes, because this
    // return comes before they are removed.
    if (CVizoChartSeries::GetColors(own, -1) < 0 || own.m_br[VIZOSeriesColors::Fill] == nullptr || own.m_br[VIZOSeriesColors::Line] == nullptr ||
        own.m_br[VIZOSeriesColors::Fill]->IsEmpty() || own.m_br[VIZOSeriesColors::Line]->IsEmpty())
        return;
    RemoveLevelBrushes();
    std::vector<CVizoColor> fills, lines;
    // Mode 3 takes the custom colours, with lines a little darker, and mode 4 the series' own
    // pair. Otherwise the chart's scheme supplies one colour for mode 0 and five for the rest.
    // Mode 3 with an empty custom list ends up there as well.
    if (m_nColorMode == 3 && !m_arCustomColors.empty()) {
        fills = m_arCustomColors;
        for (CVizoColor c : m_arCustomColors) {
            c.MakeDarker(0.1);
            lines.push_back(c);
        }
    } else if (m_nColorMode == 4) {
        fills.push_back(own.m_br[VIZOSeriesColors::Fill]->GetColor());
        lines.push_back(own.m_br[VIZOSeriesColors::Line]->GetColor());
    } else if (m_pChart != nullptr) {
        const int count = m_nColorMode == 0 ? 1 : 5;
        for (int i = 0; i < count; i++) {
            VIZOSeriesColors colors;
            VIZOChartSeriesBrushes request;
            for (int r = 0; r < VIZOSeriesColors::Count; r++) request.m_br[r] = &colors.m_br[r];
            // An empty brush of the request is pointed at the scheme's own.
            m_pChart->GetColors().GetSeriesBrushes(request, i, 0);
            // Read through the request, not from colors, since the scheme may have redirected the
            // pointer to a brush of its own.
            fills.push_back(request.m_br[VIZOSeriesColors::Fill]->GetColor());
            lines.push_back(request.m_br[VIZOSeriesColors::Line]->GetColor());
        }
    }
    BuildLevelBrushes(fills, m_dblLevelOpacity, TRUE);
    BuildLevelBrushes(lines, m_bTransparentOutlines ? m_dblLevelOpacity : 1.0, FALSE);
    AssignLevelBrushes();
}

// Fills one front list and its back list, index by index. Modes 3 and 4 differ only in where their
// colours came from, so they are treated as 1 and 0. Modes 0 and 1 make nothing without a colour.
void CVizoChartSurfaceSeries::BuildLevelBrushes(const std::vector<CVizoColor>& colors, double dblOpacity, BOOL bFill)
{
    const int n = m_nLevelCount;
    const int d = static_cast<int>(colors.size());
    int mode = m_nColorMode;
    if (mode == 3) mode = 1;
    if (mode == 4) mode = 0;
    if ((mode == 0 || mode == 1) && d == 0) return;
    std::vector<CVizoBrush*>& front = bFill ? m_arFillBrushes : m_arLineBrushes;
    std::vector<CVizoBrush*>& back = bFill ? m_arBackFillBrushes : m_arBackLineBrushes;
    // Runs to n inclusive: the extra brush serves a value at the very top of the range.
    // GetLevelText relies on it when it takes the list size less one as the number of levels.
    for (int i = 0; i <= n; i++) {
        CVizoColor c;
        BOOL bLighten = FALSE;
        if (mode == 0) {
            c = colors[0];
            if (n > 1) {
                double h = 0, s = 0, l = 0;
                CVizoDrawManager::RGBtoHSL(static_cast<COLORREF>(c), h, s, l);
                // The lightness climbs from 0.05 to 0.9 while hue and saturation stay. With 16
                // levels, level 8 gets 8 * 0.85 / 16 + 0.05 = 0.475, and its line half of that.
                // HLStoRGB takes lightness before saturation, the reverse of how RGBtoHSL returns
                // them.
                double light = i * 0.85 / n + 0.05;
                if (!bFill) light /= 2;
                c = CVizoColor(CVizoDrawManager::HLStoRGB(h, light, s), 1.0);
                bLighten = TRUE;
            }
        } else if (mode == 1) {
            // With more colours than levels each brush has its own, and index n is still inside
            // the list.
            if (d > n) {
                c = colors[static_cast<size_t>(i)];
            } else {
                // Fewer colours are spread over groups of levels and shaded within each. Five
                // colours over 16 levels give groups of 3 and a last one of 16 - 3 * 4 = 4.
                // Brushes 0, 1 and 2 are then the first colour darkened once, unchanged and
                // lightened once.
                const int f = std::max(1, n / d);
                const int m = std::min(d - 1, i / f);
                const int s = m == d - 1 ? n - f * (d - 1) : f;
                const int k = i % std::max(1, s);
                const int h = s / 2;
                c = colors[static_cast<size_t>(m)];
                if (k < h) for (int j = 0; j < h - k; j++) c.MakeDarker(0.1);
                else if (h < k && k < s) for (int j = 0; j < s - k; j++) c.MakeLighter(0.1);
            }
        } else {
            // One level has no spread of hues: hue 0.
            const double hue = n > 1 ? static_cast<double>(n - i - 1) / (n - 1) : 0.0;
            // The hue falls from 1 at level 0 to 0 at the last level. The extra brush would go
            // below 0, at -1 / 15 for 16 levels, so it is held at 0.
            c = CVizoColor(CVizoDrawManager::HLStoRGB(std::clamp(hue, 0.0, 1.0), bFill ? 0.5 : 0.4, 0.75), 1.0);
        }
        auto* pBrush = new CVizoBrush(c, dblOpacity);
        if (bLighten) pBrush->MakeLighter(0.1);
        front.push_back(pBrush);
        // Copied after the lightening, so the back is a darker shade of the colour the front
        // really shows.
        auto* pBack = new CVizoBrush(*pBrush);
        pBack->MakeDarker(0.25);
        back.push_back(pBack);
    }
}

// For one point, its own format wins over the level brush, part by part. Index -1 asks for the
// series as a whole and goes straight to the base.
int CVizoChartSurfaceSeries::GetColors(VIZOChartSeriesBrushes& brushes, int nIndex)
{
    if (nIndex == -1) return CVizoChartSeries::GetColors(brushes, nIndex);
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
    const VIZOChartFormatSeries* pOwn = pPoint != nullptr ? pPoint->GetFormat() : nullptr;
    CVizoBrush* chosen[3] = {nullptr, nullptr, nullptr};  // fill, line, darker fill
    if (pOwn != nullptr) {
        auto& f = const_cast<VIZOChartFormatSeries&>(*pOwn).m_elementFormat;
        if (!f.m_brFill.IsEmpty()) chosen[0] = &f.m_brFill;
        if (!f.m_outline.m_brLine.IsEmpty()) chosen[1] = &f.m_outline.m_brLine;
        if (!f.m_brFillDarker.IsEmpty()) chosen[2] = &f.m_brFillDarker;
    }
    const int level = GetPointLevel(nIndex);
    if (chosen[0] == nullptr) chosen[0] = GetFillBrush(level);
    if (chosen[2] == nullptr) chosen[2] = GetBackFillBrush(level);
    if (chosen[1] == nullptr) chosen[1] = GetLineBrush(level);
    // The base fills the request first, then the chosen brushes are copied over its result.
    // Copying the other way round would lose the level colours. Parts the request leaves null are
    // skipped.
    const int result = CVizoChartSeries::GetColors(brushes, nIndex);
    if (chosen[0] != nullptr && brushes.m_br[VIZOSeriesColors::Fill] != nullptr) *brushes.m_br[VIZOSeriesColors::Fill] = *chosen[0];
    if (chosen[1] != nullptr && brushes.m_br[VIZOSeriesColors::Line] != nullptr) *brushes.m_br[VIZOSeriesColors::Line] = *chosen[1];
    if (chosen[2] != nullptr && brushes.m_br[VIZOSeriesColors::FillDarker] != nullptr) *brushes.m_br[VIZOSeriesColors::FillDarker] = *chosen[2];
    return result;
}

void CVizoChartSurfaceSeries::GetLevelText(int nLevel, CString& strText) const
{
    const int count = static_cast<int>(m_arFillBrushes.size());
    if (count <= 1) return;
    double lo = 0, hi = 0;
    GetLevelRange(lo, hi);
    // The list has one brush more than there are levels. Over 0 to 100 with 5 brushes the step is
    // 25, so level 1 runs from 25 to 50.
    const double step = (hi - lo) / (count - 1);
    double from = lo + nLevel * step;
    double to = from + step;
    // Rounding residues such as 1e-17 print as 0.
    auto residue = [step](double v) {
        // Compares orders of magnitude. Against a step of 0.1, 1e-17 is 16 orders away and becomes
        // 0, while 0.05 differs by about 0.3 and stays.
        return v != 0 && step != 0 && std::fabs(std::fabs(std::log10(std::fabs(v))) - std::fabs(std::log10(std::fabs(step)))) > 2;
    };
    if (std::fabs(from) < 1 || std::fabs(to) < 1) {
        if (residue(from)) from = 0;
        if (residue(to)) to = 0;
    }
    // The label format is used only if it takes exactly one number; otherwise two significant
    // digits are shown.
    const CString fmt = AfxCheckFormat(m_strLevelLabelFormat, L"f") ? m_strLevelLabelFormat : CString(L"%.2G");
    if (m_bLevelRangeLabels) {
        CString range;
        // Formats twice: first the number format is doubled into a range format, then the two
        // bounds are filled in. The default turns 25 and 50 into "25 - 50".
        range.Format(L"%s - %s", fmt.GetString(), fmt.GetString());
        strText.Format(range, from, to);
    } else {
        strText.Format(fmt, from);
    }
}

// The three lists run in parallel, one index for each legend level, so they are filled and cleared
// together.
void CVizoChartSurfaceSeries::AddLegendLevel(const CVizoRect& rectKey, const CVizoRect& rectLabel, const CString& strText)
{
    m_arLegendKeyRects.push_back(rectKey);
    m_arLegendLabelRects.push_back(rectLabel);
    m_arLegendTexts.push_back(strText);
}

// An index out of range leaves both rectangles as the caller passed them.
void CVizoChartSurfaceSeries::GetLegendLevelRects(int nIndex, CVizoRect& rectKey, CVizoRect& rectLabel) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arLegendKeyRects.size())) return;
    rectKey = m_arLegendKeyRects[static_cast<size_t>(nIndex)];
    rectLabel = m_arLegendLabelRects[static_cast<size_t>(nIndex)];
}

void CVizoChartSurfaceSeries::SetLegendLevelRects(int nIndex, const CVizoRect& rectKey, const CVizoRect& rectLabel)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arLegendKeyRects.size())) return;
    m_arLegendKeyRects[static_cast<size_t>(nIndex)] = rectKey;
    m_arLegendLabelRects[static_cast<size_t>(nIndex)] = rectLabel;
}

void CVizoChartSurfaceSeries::RemoveLegendLevels()
{
    m_arLegendKeyRects.clear();
    m_arLegendLabelRects.clear();
    m_arLegendTexts.clear();
}

void CVizoChartSurfaceSeries::GetLegendLevelText(int nIndex, CString& strText) const
{
    if (nIndex >= 0 && nIndex < static_cast<int>(m_arLegendTexts.size())) strText = m_arLegendTexts[static_cast<size_t>(nIndex)];
}

// Without level texts the series still takes one legend entry.
int CVizoChartSurfaceSeries::GetLegendEntryCount() const
{
    return m_arLegendTexts.empty() ? 1 : static_cast<int>(m_arLegendTexts.size());
}

// Looks for triangles under the point and keeps the nearest. A zero vertex radius accepts a hit
// anywhere in the triangle and reports the cell's first point. Otherwise the point must also lie
// near a corner, and that corner's point is reported.
BOOL CVizoChartSurfaceSeries::HitTest(const CVizoPoint& pt, VIZOChartHitInfo* pHitInfo) const
{
    if (m_pChart == nullptr || !m_bVisible || m_pChart->GetDiagram3D() == nullptr || m_arTriangles.empty()) return FALSE;
    const CVizoChartSurfaceTriangle* best = nullptr;
    for (const CVizoChartSurfaceTriangle& t : m_arTriangles) {
        if (t.m_bHidden || !VIZOPtInPolygon(t.m_ptScreen, 3, pt)) continue;
        // The smaller depth counts as nearer to the viewer, and on a tie the earlier triangle
        // stays.
        if (best == nullptr || t.m_dblMinDepth < best->m_dblMinDepth) best = &t;
    }
    if (best == nullptr) return FALSE;
    int p = best->m_nPointIndex;
    const int L = m_nRowLength;
    if (m_dblVertexHitRadius != 0 && L > 0) {
        const double r2 = m_dblVertexHitRadius * m_dblVertexHitRadius;
        int nearest = -1;
        double dBest = 0;
        for (int v = 0; v < 3; v++) {
            const double dx = pt.x - best->m_ptScreen[v].x, dy = pt.y - best->m_ptScreen[v].y;
            const double d = dx * dx + dy * dy;
            // Squares are compared, which saves the root. With a radius of 5, an offset of 3 and 4
            // gives 25 and still counts.
            if (d > r2) continue;
            if (nearest < 0 || d < dBest) {
                nearest = v;
                dBest = d;
            }
        }
        if (nearest < 0) return FALSE;
        // Follows the corner order set in BuildTriangles. In rows of 4, corner 1 is 5 points on in
        // a cell's first triangle and 1 in its second; corner 2 is 4 and 5 points on.
        if (nearest == 1) p += best->m_bFirstInCell ? L + 1 : 1;
        else if (nearest == 2) p += best->m_bFirstInCell ? L : L + 1;
    }
    // A caller that only wants a yes or no may pass null. Otherwise it gets the series, the point
    // and the triangle index.
    if (pHitInfo != nullptr) {
        pHitInfo->m_nHitType = VIZOChartHitInfo::HitDataPoint;
        pHitInfo->m_nIndex1 = m_pChart->FindSeriesIndex(this);
        pHitInfo->m_nIndex2 = p;
        pHitInfo->m_nIndex3 = best->m_nTriangleIndex;
    }
    return TRUE;
}
