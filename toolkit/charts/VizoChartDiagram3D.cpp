/*
 * Places a 3D chart's box on the screen: it turns eight model corners with perspective, fits the
 * result into the plot, lays the axes along suitable box edges and draws the flat walls. Setters
 * store clamped values and mostly just raise the dirty flag, and RecalcLayout then rebuilds
 * matrices, bounds, scale and screen corners in that order. Wall drawing and axis placement read
 * those screen corners, so a layout has to come first. Mouse dragging feeds back into SetRotation.
 */
#include "VizoChartDiagram3D.h"

#include "Exception.h"
#include "VizoChartAxis.h"
#include "VizoChartRotationDrag.h"
#include "VizoChartVisualObject.h"
#include "VizoEngine3D.h"
#include "VizoGeometryMath.h"
#include "VizoGlobalData.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>

// Shared starting values that the constructor reads; diagrams already built keep their own
// rotation when these change.
double CVizoChartDiagram3D::s_dblDefaultXRotation = 15;
double CVizoChartDiagram3D::s_dblDefaultYRotation = 15;
double CVizoChartDiagram3D::s_dblDefaultPerspective = 0.5;

namespace {
constexpr double kDiagramPi = 3.14159265358979323846;
constexpr double kDiagramDegree = kDiagramPi / 180.0;
// Scheme brushes the walls fall back to.
enum { SchemeFloor = 22, SchemeGridLine = 16, SchemeBackPlane = 24, SchemeSidePlane = 29 };

// The matrix stores row vectors; the diagram's maths is written for column
// vectors, so element (r, c) lives at m[c][r].
void SetDiagramRC(CVizoMatrix4x4& mat, int r, int c, double v) { mat.m[c][r] = v; }

// A turn about Y in column-vector form: at 90 degrees (0, 0, 1) goes to (1, 0, 0). Elements not
// set here rely on a new matrix being the identity.
CVizoMatrix4x4 DiagramRotationY(double t)
{
    CVizoMatrix4x4 mat;
    SetDiagramRC(mat, 0, 0, std::cos(t));
    SetDiagramRC(mat, 2, 2, std::cos(t));
    SetDiagramRC(mat, 0, 2, std::sin(t));
    SetDiagramRC(mat, 2, 0, -std::sin(t));
    return mat;
}

// A turn about Z built the same way: at 90 degrees (1, 0, 0) goes to (0, 1, 0).
CVizoMatrix4x4 DiagramRotationZ(double t)
{
    CVizoMatrix4x4 mat;
    SetDiagramRC(mat, 0, 0, std::cos(t));
    SetDiagramRC(mat, 1, 1, std::cos(t));
    SetDiagramRC(mat, 1, 0, std::sin(t));
    SetDiagramRC(mat, 0, 1, -std::sin(t));
    return mat;
}

// Infinite or NaN factors (an empty plot, a flat box) never reach a point.
double DiagramFinite(double v, double dflt) { return std::isfinite(v) ? v : dflt; }

// The diagram's own brush wins and an empty one falls back to the chart's scheme. Without a chart
// the empty brush itself comes back. The result is a reference, so the brush passed in must
// outlive its use.
const CVizoBrush& DiagramBrush(const CVizoBrush& own, const CVizoChartVisualObject* pChart, int nScheme)
{
    if (!own.IsEmpty() || pChart == nullptr) return own;
    return const_cast<CVizoChartVisualObject*>(pChart)->GetColors().Brush(nScheme);
}
} // namespace

CVizoChartDiagram3D::CVizoChartDiagram3D(CVizoChartVisualObject* pChart) : m_pChart(pChart)
{
    // Edges must exist before SetEngine and SetRotation, which both assign axes to them by index.
    // SetRotation also marks the chart dirty, so a chart passed in must already accept that call.
    BuildEdges();
    ResetCorners();
    SetEngine(CVizoEngine3D::RenderingSoftware, TRUE);
    SetDepth(0.1);
    // SetDepth skips an unchanged depth: the corners still need it.
    ResetCorners();
    SetRotation(s_dblDefaultXRotation, s_dblDefaultYRotation, s_dblDefaultPerspective);
}

CVizoChartDiagram3D::~CVizoChartDiagram3D() { ReleaseEngine(); }

// Puts x and y at plus or minus 1 and z at plus or minus the depth, so depth 0.1 makes corner 0
// (1, 1, 0.1). BuildEdges and DrawFloor refer to corners by position in this table, so its order
// must not change alone.
void CVizoChartDiagram3D::ResetCorners()
{
    static const CVizoPoint kCorners[8] = {{1, 1, 1}, {1, -1, 1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}};
    m_arCorners.assign(kCorners, kCorners + 8);
    for (CVizoPoint& pt : m_arCorners) pt.z *= m_dblDepth;
}

// An entry gives two corner indices and, for edges that can carry an axis, two companion edges.
// For the X and Z edges the companions bound the opposite face: edge 7 joins corners 5 and 6 at
// negative z, and its companions 1 and 3 enclose the face at positive z.
void CVizoChartDiagram3D::BuildEdges()
{
    m_arEdges = {{1, 0}, {1, 2, 7, 9}, {2, 3, 5, 10}, {3, 0}, {4, 3}, {5, 4, 2, 0}, {5, 2, 8, 11}, {5, 6, 1, 3}, {6, 1, 6, 4}, {4, 7}, {6, 7}, {0, 7}};
}

// An index out of range throws instead of reading past the list; GetCorner does the same.
const CVizoChartEdge3D& CVizoChartDiagram3D::GetEdge(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arEdges.size())) AfxThrowInvalidArgException();
    return m_arEdges[nIndex];
}

const CVizoPoint& CVizoChartDiagram3D::GetCorner(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arCorners.size())) AfxThrowInvalidArgException();
    return m_arCorners[nIndex];
}

void CVizoChartDiagram3D::MarkChartDirty()
{
    if (m_pChart != nullptr) m_pChart->SetDirty();
}

// Takes the X rotation in degrees without the internal offset and stores it 90 higher, wrapped
// into 0 to 360: 15 becomes 105 and -100 becomes 350. Code that reads m_dblXRotation back must
// subtract 90 before calling this again. Y rotation and perspective are clamped, not wrapped.
void CVizoChartDiagram3D::SetRotation(double dblXRotation, double dblYRotation, double dblPerspective)
{
    double x = std::fmod(DiagramFinite(dblXRotation, 0) + 90.0, 360.0);
    if (x < 0) x += 360.0;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which would fall outside
    // the range.
    if (x >= 360.0) x = 0;
    m_dblXRotation = x;
    m_dblYRotation = std::clamp(DiagramFinite(dblYRotation, 0), -90.0, 90.0);
    m_dblPerspective = std::clamp(DiagramFinite(dblPerspective, 0), 0.0, 1.0);
    m_bDirty = TRUE;
    MarkChartDirty();
    AssignWallsAndEdges(FALSE);
}

// Replaces the engine only when type or window mode differ.
void CVizoChartDiagram3D::SetEngine(int nType, BOOL bWindowMode)
{
    // The mode is corrected before the comparison; otherwise a refused window mode would look like
    // a change on each call and rebuild the engine.
    if (!VIZOGetGlobalData().m_bIsWindowsVista) bWindowMode = FALSE;
    if (m_pEngine != nullptr && m_pEngine->GetRenderingType() == nType && m_pEngine->GetWindowMode() == bWindowMode) return;
    ReleaseEngine();
    m_pEngine = CVizoEngine3D::CreateInstance(nType, bWindowMode);
    m_bOwnsEngine = TRUE;
    m_bEngineChanged = TRUE;
    // Forced, because the wall choice depends on whether the new engine needs depth sorting, even
    // at an unchanged rotation.
    AssignWallsAndEdges(TRUE);
}

void CVizoChartDiagram3D::ReleaseEngine()
{
    // An engine the diagram does not own is merely forgotten. The pointer is cleared either way,
    // so a second call does nothing.
    if (m_bOwnsEngine) delete m_pEngine;
    m_pEngine = nullptr;
}

// Clamps the depth to 0.01 to 1, which leaves 0 free to mean that a depth pass is waiting for its
// value. After a real change the corners are reset before the walls are rebuilt.
void CVizoChartDiagram3D::SetDepth(double dblDepth)
{
    const double d = std::clamp(DiagramFinite(dblDepth, 0.1), 0.01, 1.0);
    // The pass set the depth it had before: nothing to rebuild.
    if (m_dblDepth == 0 && m_dblPassDepth > 0 && std::fabs(d - m_dblPassDepth) < 4.4e-16) {
        m_dblDepth = m_dblPassDepth;
        return;
    }
    if (std::fabs(d - m_dblDepth) < 4.4e-16) return;
    m_dblDepth = d;
    ResetCorners();
    RebuildWalls();
    m_bDirty = TRUE;
    MarkChartDirty();
}

// Starts a pass in which the depth may be set again. The old depth is put aside and 0 takes its
// place, so SetDepth can tell a repeated value from a new one: after 0.1, setting 0.1 merely
// restores it, while 0.2 rebuilds the corners and walls.
void CVizoChartDiagram3D::BeginDepthPass()
{
    m_dblPassDepth = m_dblDepth;
    m_dblDepth = 0;
}

void CVizoChartDiagram3D::EndDepthPass()
{
    // If the depth was not set during the pass, the old one returns; the corners were not touched,
    // so they still match it.
    if (m_dblDepth == 0) m_dblDepth = m_dblPassDepth;
    m_dblPassDepth = -1;
}

void CVizoChartDiagram3D::SetXAxisHorizontal(BOOL bHorizontal)
{
    // Compares truth values, since two BOOLs can both mean true and still differ as numbers.
    if (!m_bXAxisHorizontal == !bHorizontal) return;
    m_bXAxisHorizontal = bHorizontal;
    // Forced, because the axis keys swap edges while the rotation stays the same.
    AssignWallsAndEdges(TRUE);
    m_bDirty = TRUE;
    MarkChartDirty();
}

void CVizoChartDiagram3D::SetZoom(double dblZoom)
{
    m_dblZoom = std::clamp(DiagramFinite(dblZoom, 1.0), 0.1, 10.0);
    m_bDirty = TRUE;
    // The new zoom reaches the scale matrices at once, but the stored screen corners keep the old
    // zoom until the next layout.
    RebuildScale();
}

void CVizoChartDiagram3D::SetWallFlags(int nFlags, BOOL bRedraw)
{
    m_dwWallFlags = nFlags;
    if (bRedraw && m_pChart != nullptr) m_pChart->Redraw();
}

// An explicit depth scale wins, with 0 meaning automatic: 2 for 3D area charts, 1 otherwise.
double CVizoChartDiagram3D::GetDepthScale() const
{
    if (m_dblDepthScale != 0) return m_dblDepthScale;
    return m_pChart != nullptr && m_pChart->GetChartCategory() == ChartCategoryArea3D ? 2.0 : 1.0;
}

// Chooses, from the quarter the box is turned to, which walls are hidden and which edges carry the
// axes. Edges without an axis hold -1, which is how FindEdge and the layout loops tell them apart.
void CVizoChartDiagram3D::AssignWallsAndEdges(BOOL bForce)
{
    double q = m_dblXRotation - 90.0;
    // A fixed 10 degrees picks the 0 to 90 row whatever the real rotation, provided the walls are
    // flat and the engine needs no depth sorting.
    if (m_bFixedQuadrant && !m_bThickWalls && m_pEngine != nullptr && !m_pEngine->IsDepthSortRequired()) q = 10;
    if (!bForce && q == m_dblQuadrantRotation) return;
    m_dblQuadrantRotation = q;
    for (CVizoChartEdge3D& edge : m_arEdges) edge.m_nAxisID = -1;
    // The X and Y keys trade places when the X axis is not horizontal; key 4, the Z axis, is
    // unaffected.
    const int nXKey = m_bXAxisHorizontal ? 2 : 0;
    const int nYKey = m_bXAxisHorizontal ? 0 : 2;
    struct Row {
        int hidden1, hidden2, back1, back2, yEdge, yCompanion, xEdge, zEdge;
    };
    // By quarter of the X rotation: the walls facing the viewer are hidden.
    static const Row kRows[4] = {
        {4, 3, 1, 2, 5, 2, 7, 8},   // 0 to 90
        {2, 3, 4, 1, 2, 5, 1, 8},   // 90 to 180
        {2, 1, 3, 4, 5, 10, 1, 6},  // 180 to 270
        {1, 4, 2, 3, 2, 0, 7, 6},   // -90 to 0
    };
    // The offset is already removed, so q runs from -90 up to just under 270. A rotation of 15
    // takes the first row: walls 4 and 3 hidden, Y on edge 5, X on edge 7 and Z on edge 8. Exactly
    // 90 belongs to the second row.
    const Row& row = q < 0 ? kRows[3] : q < 90 ? kRows[0] : q < 180 ? kRows[1] : kRows[2];
    for (BOOL& bVisible : m_bWallVisible) bVisible = TRUE;
    m_bWallVisible[row.hidden1] = m_bWallVisible[row.hidden2] = FALSE;
    m_nBackWall1 = row.back1;
    m_nBackWall2 = row.back2;
    m_arEdges[row.yEdge].m_nAxisID = nYKey;
    // The companion changes with the quarter too, because GetAxisEdgePoint takes the Y axis' point
    // 1 from it.
    m_arEdges[row.yEdge].m_nCompanion1 = row.yCompanion;
    m_arEdges[row.xEdge].m_nAxisID = nXKey;
    // Edge 1 runs from corner 2 to corner 1 once turned; nothing turns it back.
    if (row.xEdge == 1) {
        m_arEdges[1].m_nFirst = 2;
        m_arEdges[1].m_nSecond = 1;
    }
    m_arEdges[row.zEdge].m_nAxisID = 4;
}

void CVizoChartDiagram3D::RebuildWalls()
{
    // Thickness in model units of the longest major tick of the X, Y and Z axes.
    const double L = m_pChart != nullptr ? m_pChart->GetMaxTickMarkLength() : 6;
    CVizoPoint pt(L, 0, 0);
    // The inverse scale must be current here, so the layout calls RebuildScale first. At 100
    // pixels per unit, a tick of 6 pixels gives a thickness of 0.06.
    m_matScaleInv.TransformPoint(pt, pt);
    m_dblWallThickness = DiagramFinite(pt.x, 0);
    AssignWallsAndEdges(TRUE);
    BuildWallSolids();
}

// Combines the three turns, adds perspective and keeps the inverse in step with the result.
void CVizoChartDiagram3D::RebuildRotation()
{
    const double a = m_dblXRotation * kDiagramDegree, b = m_dblYRotation * kDiagramDegree, c = m_dblZRotation * kDiagramDegree;
    // Row-vector storage multiplies in the order the turns apply: Ry(a)
    // first, then Rz(b), then Ry(c).
    const CVizoMatrix4x4 ra = DiagramRotationY(a), rb = DiagramRotationZ(b), rc = DiagramRotationY(c);
    CVizoMatrix4x4 tmp;
    tmp.Multiply(ra, rb);
    m_matRotation.Multiply(tmp, rc);
    const double p = m_dblPerspective / 3.6;
    // The perspective terms go in after the turns are multiplied, as they would otherwise be mixed
    // into the product. At the default 0.5, p is about 0.139; at 0 the terms vanish and the
    // projection is parallel.
    SetDiagramRC(m_matRotation, 3, 0, std::cos(a) * p);
    SetDiagramRC(m_matRotation, 3, 1, -std::sin(b) * p);
    double pz = std::cos(a - 90 * kDiagramDegree) * p * std::cos(b);
    const double depthScale = GetDepthScale();
    // Model z is later multiplied by the same depth scale, so dividing here leaves the perspective
    // as strong as in an unstretched box.
    if (depthScale > 1) pz /= depthScale;
    SetDiagramRC(m_matRotation, 3, 2, pz);
    m_matRotationInv = m_matRotation;
    m_matRotationInv.Invert();
}

// Works out pixels per model unit from the plot size and the box bounds, so both must be set
// first. Zero extents give infinite factors, which fall back to finite ones.
void CVizoChartDiagram3D::RebuildScale()
{
    const double W = m_rectPlot.right - m_rectPlot.left, H = m_rectPlot.bottom - m_rectPlot.top;
    double sy = DiagramFinite(H / (m_dblMaxY - m_dblMinY), 1.0);
    double sx = DiagramFinite(W / (m_dblMaxX - m_dblMinX), 1.0);
    // Height is limited by the tighter direction, while width may stretch further in a wide plot,
    // by W / H at most. For a plot of 400 by 200 and a box of 1 by 2, sy is 100 and sx drops from
    // 400 to 200.
    sy = std::min(sy, sx);
    if (m_bUniformScale || H > W)
        sx = sy;
    else
        sx = std::min(sx, DiagramFinite(W * sy / H, sx));
    m_matScale = CVizoMatrix4x4();
    m_matScale.m[0][0] = sx * m_dblZoom;
    m_matScale.m[1][1] = sy * m_dblZoom;
    m_matScale.m[2][2] = DiagramFinite(2.0 / (m_dblMaxZ - m_dblMinZ), 1.0) * m_dblZoom;
    m_matScaleInv = m_matScale;
    m_matScaleInv.Invert();
}

// Centres the turned box on ptCentre plus the offset. Y is subtracted because the screen's y grows
// downwards; z stays as a scaled depth.
CVizoPoint CVizoChartDiagram3D::ProjectToScreen(const CVizoPoint& ptView, const CVizoPoint& ptCentre) const
{
    CVizoPoint pt(ptView.x - m_ptCentre.x, ptView.y - m_ptCentre.y, ptView.z - m_ptCentre.z);
    m_matScale.TransformPoint(pt, pt);
    return CVizoPoint(m_ptOffset.x + ptCentre.x + pt.x, m_ptOffset.y + ptCentre.y - pt.y, pt.z);
}

// Undoes ProjectToScreen step by step, and needs the same centre to return to the same point. The
// rotation is not undone.
CVizoPoint CVizoChartDiagram3D::ScreenToView(const CVizoPoint& ptScreen, const CVizoPoint& ptCentre) const
{
    CVizoPoint pt(ptScreen.x - m_ptOffset.x - ptCentre.x, -(ptScreen.y - m_ptOffset.y - ptCentre.y), ptScreen.z);
    m_matScaleInv.TransformPoint(pt, pt);
    return CVizoPoint(pt.x + m_ptCentre.x, pt.y + m_ptCentre.y, pt.z + m_ptCentre.z);
}

void CVizoChartDiagram3D::ModelToScreen(CVizoPoint& ptOut, const CVizoPoint& ptModel, const CVizoPoint& ptCentre, BOOL bToScreen) const
{
    ModelToScreenDepth(ptOut, ptModel, GetDepthScale(), ptCentre, bToScreen);
}

// Applies height ratio and depth before the turn, since both belong to the box's own axes. With
// bToScreen FALSE it stops after the turn, which the layout uses to measure the box before a scale
// exists.
void CVizoChartDiagram3D::ModelToScreenDepth(CVizoPoint& ptOut, const CVizoPoint& ptModel, double dblDepth, const CVizoPoint& ptCentre,
                                             BOOL bToScreen) const
{
    CVizoPoint pt(ptModel.x, ptModel.y * m_dblHeightRatio, ptModel.z * dblDepth);
    m_matRotation.TransformPoint(pt, pt);
    if (!bToScreen) {
        ptOut = pt;
        return;
    }
    CVizoPoint c = ptCentre;
    // A centre of (-1, -1) stands for the middle of the plot, so that exact point cannot be asked
    // for as a real centre.
    if (c.x == -1 && c.y == -1) c = CVizoPoint((m_rectPlot.left + m_rectPlot.right) / 2, (m_rectPlot.top + m_rectPlot.bottom) / 2);
    ptOut = ProjectToScreen(pt, c);
}

// Undoes the scale alone. A vector has no position, so centre and offset stay out; y is not
// flipped and the rotation remains.
CVizoPoint CVizoChartDiagram3D::ScreenVectorToModel(const CVizoPoint& vector) const
{
    CVizoPoint pt = vector;
    m_matScaleInv.TransformPoint(pt, pt);
    return pt;
}

// Returns -1 when no edge carries the axis. Unused edges hold -1 themselves, so passing -1 would
// find one of them.
int CVizoChartDiagram3D::FindEdge(int nAxisID) const
{
    for (size_t i = 0; i < m_arEdges.size(); ++i)
        if (m_arEdges[i].m_nAxisID == nAxisID) return static_cast<int>(i);
    return -1;
}

BOOL CVizoChartDiagram3D::GetAxisEdge(int nAxisID, CVizoPoint& pt1, CVizoPoint& pt2) const
{
    const int nEdge = FindEdge(nAxisID);
    // The output points are left as they were, so callers must look at the result first.
    if (nEdge < 0) return FALSE;
    pt1 = m_arCorners[m_arEdges[nEdge].m_nFirst];
    pt2 = m_arCorners[m_arEdges[nEdge].m_nSecond];
    return TRUE;
}

// Point 0 is the start of the axis' own edge, and points 1 and 2 are the starts of its companions.
// A missing edge or companion gives a default point.
CVizoPoint CVizoChartDiagram3D::GetAxisEdgePoint(int nAxisID, int nWhich) const
{
    const int nEdge = FindEdge(nAxisID);
    if (nEdge < 0) return CVizoPoint();
    const CVizoChartEdge3D& edge = m_arEdges[nEdge];
    int nCorner = -1;
    if (nWhich == 0)
        nCorner = edge.m_nFirst;
    else if (nWhich == 1 && edge.m_nCompanion1 >= 0)
        nCorner = m_arEdges[edge.m_nCompanion1].m_nFirst;
    else if (nWhich == 2 && edge.m_nCompanion2 >= 0)
        nCorner = m_arEdges[edge.m_nCompanion2].m_nFirst;
    return nCorner < 0 ? CVizoPoint() : m_arCorners[nCorner];
}

// Hands the axis its place on the box. The screen corners must already be projected, because the
// length that sizes its steps is measured on them: from (100, 300) to (400, 700) is 500.
void CVizoChartDiagram3D::PlaceAxisOnEdge(int nEdge)
{
    const CVizoChartEdge3D& edge = m_arEdges[nEdge];
    CVizoChartAxis* pAxis = m_pChart != nullptr ? m_pChart->GetChartAxis(edge.m_nAxisID) : nullptr;
    if (pAxis == nullptr || nEdge < 0) return;
    const CVizoPoint& a = m_arCorners[edge.m_nFirst];
    const CVizoPoint& b = m_arCorners[edge.m_nSecond];
    // Model ends for the mapping, screen ends for labels and hit tests.
    pAxis->m_pt3DStart = a;
    pAxis->m_pt3DEnd = b;
    // Steps and labels are sized on the screen: the projected length.
    const CVizoPoint& s = m_arScreenCorners[edge.m_nFirst];
    const CVizoPoint& e = m_arScreenCorners[edge.m_nSecond];
    pAxis->m_dbl3DLength = std::hypot(e.x - s.x, e.y - s.y);
    pAxis->SetAxisPoints(s, e);
}

// Repeats layout and text measurement until the margins hold still, then sizes the axes once more
// on the settled box.
void CVizoChartDiagram3D::RecalcLayout(CVizoGraphicsManager* pGM, const CVizoRect& rectGiven)
{
    // The chart hands in its own plot rectangle, which step 1 overwrites:
    // every pass starts from the rectangle given.
    const CVizoRect rectPlot = rectGiven;
    // Each side keeps the room the axis texts stick out of the box there;
    // the box moves and scales, so a few passes settle it.
    for (int pass = 0;; ++pass) {
        RecalcLayoutPass(pGM, rectPlot);
        if (m_pChart == nullptr) return;
        const CVizoRect texts = m_pChart->Place3DAxisTexts(pGM);
        double need[4] = {0, 0, 0, 0};
        if (!texts.IsRectNull() && !m_arScreenCorners.empty()) {
            double l = DBL_MAX, t = DBL_MAX, r = -DBL_MAX, b = -DBL_MAX;
            for (const CVizoPoint& pt : m_arScreenCorners) {
                l = std::min(l, pt.x), r = std::max(r, pt.x);
                t = std::min(t, pt.y), b = std::max(b, pt.y);
            }
            need[0] = std::max(0.0, l - texts.left);
            need[1] = std::max(0.0, t - texts.top);
            need[2] = std::max(0.0, texts.right - r);
            need[3] = std::max(0.0, texts.bottom - b);
            // The box keeps at least two fifths of the plot either way.
            const double W = rectPlot.right - rectPlot.left, H = rectPlot.bottom - rectPlot.top;
            // Scales both sides by one factor. In a plot 500 wide, 200 and 200 exceed the limit of
            // 300, so both are multiplied by 0.75 to 150, leaving 200 for the box.
            const double sx = need[0] + need[2] > 0.6 * W ? 0.6 * W / (need[0] + need[2]) : 1.0;
            const double sy = need[1] + need[3] > 0.6 * H ? 0.6 * H / (need[1] + need[3]) : 1.0;
            need[0] *= std::max(sx, 0.0), need[2] *= std::max(sx, 0.0);
            need[1] *= std::max(sy, 0.0), need[3] *= std::max(sy, 0.0);
        }
        double* margins[4] = {&m_dblMarginLeft, &m_dblMarginTop, &m_dblMarginRight, &m_dblMarginBottom};
        BOOL bChanged = FALSE;
        for (int i = 0; i < 4; ++i)
            if (std::isfinite(need[i]) && std::fabs(need[i] - *margins[i]) > 0.5) bChanged = TRUE;
        // At most four passes run, and changes up to half a pixel count as settled. Leaving before
        // the margins are stored keeps them equal to those the last pass used.
        if (!bChanged || pass >= 3) break;
        for (int i = 0; i < 4; ++i)
            if (std::isfinite(need[i])) *margins[i] = need[i];
        m_dblMarginX = std::max(m_dblMarginLeft, m_dblMarginRight);
        m_dblMarginY = std::max(m_dblMarginTop, m_dblMarginBottom);
        // The margins alter the scale, and the wall thickness follows the scale; without the flag
        // the next pass would keep the old walls.
        m_bDirty = TRUE;
    }
    for (size_t i = 0; i < m_arEdges.size(); ++i) {
        if (m_arEdges[i].m_nAxisID < 0) continue;
        // Unlike the passes, this includes axes that are not shown. The texts are placed again
        // afterwards because their scales have just been recalculated.
        if (CVizoChartAxis* pAxis = m_pChart->GetChartAxis(m_arEdges[i].m_nAxisID)) pAxis->CalcScale(pGM);
    }
    m_pChart->Place3DAxisTexts(pGM);
}

void CVizoChartDiagram3D::RecalcLayoutPass(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot)
{
    // 1. The plot inside the room the axes asked for.
    m_rectPlot = rectPlot;
    m_rectPlot.left += m_dblMarginLeft;
    m_rectPlot.right -= m_dblMarginRight;
    m_rectPlot.top += m_dblMarginTop;
    m_rectPlot.bottom -= m_dblMarginBottom;
    if (m_pChart != nullptr) m_pChart->m_rectPlotArea = m_rectPlot;
    // 2. The projected box and its bounds.
    const BOOL bWasDirty = m_bDirty;
    // The bounds are rebuilt only for a dirty diagram. The flag's old value is kept because it is
    // cleared here, while the walls further down must wait for the new scale.
    if (m_bDirty) {
        RebuildRotation();
        m_dblMinX = m_dblMinY = m_dblMinZ = DBL_MAX;
        m_dblMaxX = m_dblMaxY = m_dblMaxZ = -DBL_MAX;
        for (const CVizoPoint& corner : m_arCorners) {
            CVizoPoint pt;
            // The corners are measured turned but unscaled, as the scale is derived from these
            // very bounds.
            ModelToScreen(pt, corner, CVizoPoint(), FALSE);
            m_dblMinX = std::min(m_dblMinX, pt.x), m_dblMaxX = std::max(m_dblMaxX, pt.x);
            m_dblMinY = std::min(m_dblMinY, pt.y), m_dblMaxY = std::max(m_dblMaxY, pt.y);
            m_dblMinZ = std::min(m_dblMinZ, pt.z), m_dblMaxZ = std::max(m_dblMaxZ, pt.z);
        }
        m_ptCentre = CVizoPoint((m_dblMinX + m_dblMaxX) / 2, (m_dblMinY + m_dblMaxY) / 2, 0);
        m_bDirty = FALSE;
    }
    // 3. The engine's target: the plot area one unit in at the left, top and right.
    if (m_pEngine != nullptr && m_pChart != nullptr) {
        CVizoRect rect;
        m_pChart->OnGetPlotAreaRect(rect);
        rect.left += 1;
        rect.top += 1;
        rect.right -= 1;
        m_pEngine->SetDrawRect(rect, m_dblMinZ, m_dblMaxZ);
    }
    // 4-5. Scale to the plot and the screen corners.
    m_arScreenCorners.clear();
    RebuildScale();
    if (bWasDirty) RebuildWalls();
    for (const CVizoPoint& corner : m_arCorners) {
        CVizoPoint pt;
        ModelToScreen(pt, corner);
        m_arScreenCorners.push_back(pt);
    }
    ProjectWalls();
    if (m_pChart == nullptr) return;
    // 6. Axes on their edges, with their scales and labels sized.
    for (size_t i = 0; i < m_arEdges.size(); ++i) {
        if (m_arEdges[i].m_nAxisID < 0) continue;
        // An axis gets its position before its scale, which needs the projected length, and gets
        // the position even when it is not shown.
        PlaceAxisOnEdge(static_cast<int>(i));
        CVizoChartAxis* pAxis = m_pChart->GetChartAxis(m_arEdges[i].m_nAxisID);
        if (pAxis != nullptr && pAxis->IsShown()) pAxis->CalcScale(pGM);
    }
}

void CVizoChartDiagram3D::BeginDraw(CVizoGraphicsManager* pGM)
{
    if (m_pEngine == nullptr) return;
    m_pEngine->BeginDraw(pGM);
    // The chart's hooks run between the engine's begin and end, here right after the one and in
    // EndDraw just before the other. Without an engine neither is called.
    if (m_pChart != nullptr) m_pChart->OnAfterBegin3DDraw(pGM);
}

void CVizoChartDiagram3D::EndDraw(const CVizoRect& rect, CVizoGraphicsManager* pGM)
{
    if (m_pEngine == nullptr) return;
    if (m_pChart != nullptr) m_pChart->OnBeforeEnd3DDraw(pGM);
    m_pEngine->EndDraw(rect, pGM);
}

// Draws the flat walls, floor first; with thick walls on it draws nothing.
void CVizoChartDiagram3D::DrawWalls(CVizoGraphicsManager* pGM, BOOL, BOOL)
{
    if (m_bThickWalls) return;
    DrawFloor(pGM);
    DrawAxisPlanes(pGM);
}

void CVizoChartDiagram3D::DrawAxisPlanes(CVizoGraphicsManager* pGM)
{
    if ((m_dwWallFlags & WallAxisPlanes) == 0) return;
    const double dblWidth = m_wallFormat.GetStroke(0).GetDrawnWidth();
    DrawPlane(pGM, m_bXAxisHorizontal ? 2 : 0, DiagramBrush(m_wallFormat.GetBrush(0), m_pChart, SchemeBackPlane),
              DiagramBrush(m_wallFormat.GetStroke(0).m_brLine, m_pChart, SchemeGridLine), dblWidth);
    DrawPlane(pGM, 4, DiagramBrush(m_wallFormat.GetBrush(1), m_pChart, SchemeSidePlane), DiagramBrush(m_wallFormat.GetStroke(2).m_brLine, m_pChart, SchemeGridLine),
              dblWidth);
}

void CVizoChartDiagram3D::DrawFloor(CVizoGraphicsManager* pGM)
{
    if ((m_dwWallFlags & (WallFloorPlane | WallFloorPlane2)) == 0 || m_pEngine == nullptr || m_arScreenCorners.size() != 8) return;
    CVizoPointsArray floor;
    // These are the four corners with y at -1, listed around the rim so that the polygon does not
    // cross itself. The size check above skips the floor until a layout has filled the screen
    // corners.
    for (int i : {1, 2, 5, 6}) floor.push_back(m_arScreenCorners[i]);
    if (m_bUseNormals) m_pEngine->SetNormal(0, 1, 0);
    m_pEngine->FillPolygon(floor, DiagramBrush(m_wallFormat.GetBrush(3), m_pChart, SchemeFloor));
    DrawPolygonEdges(floor, DiagramBrush(m_wallFormat.GetStroke(1).m_brLine, m_pChart, SchemeGridLine), m_wallFormat.GetStroke(1).GetDrawnWidth());
}

void CVizoChartDiagram3D::DrawPlane(CVizoGraphicsManager*, int nAxisKey, const CVizoBrush& brFill, const CVizoBrush& brLine, double dblWidth,
                                    BOOL bFill, BOOL bOutline)
{
    const int nEdge = FindEdge(nAxisKey);
    if (nEdge < 0 || m_pEngine == nullptr || m_arScreenCorners.size() != 8) return;
    const CVizoChartEdge3D& edge = m_arEdges[nEdge];
    if (edge.m_nCompanion1 < 0 || edge.m_nCompanion2 < 0) return;
    // The plane between the two parallel companions; the second one is
    // walked from the corner next to the first one's end.
    const CVizoChartEdge3D& c1 = m_arEdges[edge.m_nCompanion1];
    const CVizoChartEdge3D& c2 = m_arEdges[edge.m_nCompanion2];
    auto dist = [this](int a, int b) {
        const CVizoPoint &p = m_arCorners[a], &q = m_arCorners[b];
        return std::hypot(p.x - q.x, p.y - q.y, p.z - q.z);
    };
    // Picks the end of the second companion nearer to the first one's end, or the quad would cross
    // itself. With companions 1 and 3 the corners are 1, 2, 3, 0; once AssignWallsAndEdges has
    // turned edge 1 they become 2, 1, 0, 3. Model corners are compared, so perspective plays no
    // part.
    const BOOL bSwap = dist(c1.m_nSecond, c2.m_nSecond) < dist(c1.m_nSecond, c2.m_nFirst);
    const int quad[4] = {c1.m_nFirst, c1.m_nSecond, bSwap ? c2.m_nSecond : c2.m_nFirst, bSwap ? c2.m_nFirst : c2.m_nSecond};
    CVizoPointsArray polygon;
    for (int i : quad) polygon.push_back(m_arScreenCorners[i]);
    // The line brush is left empty because DrawPolygonEdges draws the outline, where edges under
    // an axis can be left out.
    m_pEngine->DrawSide(polygon[0], polygon[1], polygon[2], polygon[3], brFill, CVizoBrush(), dblWidth, bFill, bOutline);
    if (bOutline) DrawPolygonEdges(polygon, brLine, dblWidth);
}

void CVizoChartDiagram3D::DrawPolygonEdges(const CVizoPointsArray& polygon, const CVizoBrush& brLine, double dblWidth)
{
    if (m_pEngine == nullptr) return;
    // Flat walls lie behind everything: their edges write no depth, so a
    // line drawn later along the same edge (an axis) wins every pixel of it
    // rather than losing some where the two rasterise a hair apart.
    const BOOL bWasNoDepthTest = m_pEngine->m_bNoDepthTest;
    m_pEngine->m_bNoDepthTest = TRUE;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const CVizoPoint& a = polygon[i];
        // The modulo joins the last corner to the first and closes the outline.
        const CVizoPoint& b = polygon[(i + 1) % polygon.size()];
        // An edge under a shown axis line is left to the axis.
        BOOL bUnderAxis = FALSE;
        for (int id : {2, 0, 4}) {
            const CVizoChartAxis* pAxis = m_pChart != nullptr ? m_pChart->GetChartAxis(id) : nullptr;
            if (pAxis == nullptr || !pAxis->IsShown()) continue;
            CVizoPoint s, e;
            pAxis->GetAxisPoints(s, e);
            // Both ends must lie within half a pixel of the axis line; an edge that just meets the
            // axis at one corner is still drawn.
            if (VIZOHitTestLine(s, e, a, 0.5) && VIZOHitTestLine(s, e, b, 0.5)) {
                bUnderAxis = TRUE;
                break;
            }
        }
        if (!bUnderAxis) m_pEngine->DrawLine(a, b, brLine, dblWidth);
    }
    // The flag belongs to the engine and affects later drawing, so its earlier value is put back.
    m_pEngine->m_bNoDepthTest = bWasNoDepthTest;
}

void CVizoChartDiagram3D::BeginMouseRotation(const CVizoPoint& pt)
{
    if ((m_nMouseRotation & (RotateHorizontal | RotateVertical)) == 0) return;
    // The start point stays fixed for the whole drag, while the last point moves on with each step
    // and gives the distance since the previous one.
    m_ptMouseLast = m_ptMouseStart = pt;
    if ((m_nMouseRotation & RotateShowCursor) != 0 && VIZOGetGlobalData().m_hcurChart != nullptr) ::SetCursor(VIZOGetGlobalData().m_hcurChart);
}

void CVizoChartDiagram3D::OnMouseRotation(const CVizoPoint& pt)
{
    if ((m_nMouseRotation & (RotateHorizontal | RotateVertical)) == 0 || !IsMouseRotating() || m_pChart == nullptr) return;
    // The high bit tells whether the button is down now, so the drag also ends when its release
    // was not reported here.
    if ((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0) {
        EndMouseRotation();
        return;
    }
    VIZOChartRotationDrag drag;
    drag.m_ptStart = m_ptMouseStart;
    drag.m_ptLast = m_ptMouseLast;
    drag.m_ptNew = pt;
    drag.m_nFlags = m_nMouseRotation;
    // The chart may use the drag to turn its series; the box then stays still, but the last point
    // must still advance.
    if (m_pChart->RotateSeriesByDrag(drag)) {
        m_ptMouseLast = pt;
        return;
    }
    const double dx = (m_nMouseRotation & RotateHorizontal) != 0 ? pt.x - m_ptMouseLast.x : 0;
    const double dy = (m_nMouseRotation & RotateVertical) != 0 ? pt.y - m_ptMouseLast.y : 0;
    // The stored offset is removed because SetRotation adds it again. One pixel turns one degree:
    // from a stored 105, ten pixels to the right ask for 5 and store 95. Y rotation stops at its
    // clamp.
    SetRotation(m_dblXRotation - 90 - dx, m_dblYRotation + dy, m_dblPerspective);
    m_pChart->SetDirty(TRUE, TRUE);
    m_ptMouseLast = pt;
}

// Resets both points so the finished drag leaves no position behind, and restores the arrow only
// when rotation was allowed to change the cursor.
void CVizoChartDiagram3D::EndMouseRotation()
{
    m_ptMouseLast = m_ptMouseStart = CVizoPoint(-1, -1, 0);
    if ((m_nMouseRotation & RotateShowCursor) != 0) ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}
