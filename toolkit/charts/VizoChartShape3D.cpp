/*
 * Carries the geometry shared by solids: vertices are held in three parallel arrays, and a side is
 * a row of vertex numbers in the subclass's table. Model points come first; the rotated and screen
 * points are then handed in through the setters. CalcSides needs both of those, and derives from
 * them the plane, depth, bounds and facing that CollectSides, the depth ordering and drawing go
 * by. CalcSideOutlines prepares separate enlarged polygons for overlap tests between sides.
 */
#include "VizoChartShape3D.h"

#include "Exception.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartFormatSeries.h"
#include "VizoChartSeries.h"
#include "VizoMatrix.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CVizoChartShape3D, CObject)

void CVizoChartShape3D::CopyFrom(const CVizoChartShape3D& src)
{
    // Copying onto itself would clear m_arSides, which is also the source, and lose the sides.
    if (&src == this) return;
    m_arModelPoints = src.m_arModelPoints;
    m_arRotatedPoints = src.m_arRotatedPoints;
    m_arScreenPoints = src.m_arScreenPoints;
    // Starting from new sides drops the old draw-first links and drawn marks, which the side's own
    // CopyFrom does not carry over.
    m_arSides.clear();
    m_arSides.resize(src.m_arSides.size());
    for (size_t i = 0; i < m_arSides.size(); ++i) {
        m_arSides[i].CopyFrom(src.m_arSides[i]);
        // Cached brushes may point into the source's storage.
        m_arSides[i].m_pShape = this;
        m_arSides[i].ResetBrushes();
    }
    m_arSideOutlines = src.m_arSideOutlines;
    // The series and chart pointers are shared with the source; the solid does not own them.
    m_pSeries = src.m_pSeries;
    m_nDataPointIndex = src.m_nDataPointIndex;
    m_bVisible = src.m_bVisible;
    m_dblMinDepth = src.m_dblMinDepth;
    m_dblMaxDepth = src.m_dblMaxDepth;
    m_pChart = src.m_pChart;
}

CVizoPoint CVizoChartShape3D::GetPoint(int nIndex, int nKind) const
{
    const CVizoPointsArray* pArray = nKind == PointsModel ? &m_arModelPoints : nKind == PointsRotated ? &m_arRotatedPoints
                                     : nKind == PointsScreen ? &m_arScreenPoints : nullptr;
    // Rotated and screen points follow the model points' numbering.
    if (pArray == nullptr || nIndex < 0 || nIndex >= m_arModelPoints.GetSize() || nIndex >= pArray->GetSize()) return CVizoPoint();
    return (*pArray)[static_cast<size_t>(nIndex)];
}

// Yields one point per table column, in the table's order. A vertex without a point in the wanted
// space gives a zero point and not a shorter list; only a solid with no model points gives an
// empty one. nSide must be a row of the table.
void CVizoChartShape3D::GetSidePoints(CVizoPointsArray& points, int nSide, int nKind) const
{
    points.clear();
    if (m_arModelPoints.empty()) return;
    const CVizoMatrix& table = GetSideVertexTable();
    for (int c = 0; c < table.GetColumns(); ++c) points.push_back(GetPoint(static_cast<int>(table.At(nSide, c)), nKind));
}

// The reference points into m_arSides and lasts only until that vector is rebuilt. A bad index
// throws, unlike GetSideOutline, which answers with an empty outline.
CVizoChartSide3D& CVizoChartShape3D::GetSide(int nSide)
{
    if (nSide < 0 || nSide >= static_cast<int>(m_arSides.size())) AfxThrowInvalidArgException();
    return m_arSides[static_cast<size_t>(nSide)];
}

// Until CalcSideOutlines has run there are no outlines, and each index gets the shared empty
// array.
const CVizoPointsArray& CVizoChartShape3D::GetSideOutline(int nSide) const
{
    static const CVizoPointsArray kNone;
    if (nSide < 0 || nSide >= static_cast<int>(m_arSideOutlines.size())) return kNone;
    return m_arSideOutlines[static_cast<size_t>(nSide)];
}

void CVizoChartShape3D::SetSideHidden(int nSide, BOOL bHidden) { GetSide(nSide).m_bHidden = bHidden; }

// Changes model points only, so rotated and screen points stay stale until they are set again.
// Calls add up: factors 2 and 3 leave z six times as deep.
void CVizoChartShape3D::ScaleDepth(double dblFactor)
{
    for (CVizoPoint& pt : m_arModelPoints) pt.z *= dblFactor;
}

void CVizoChartShape3D::CalcSides(const CVizoChartDiagram3D* pDiagram)
{
    // 1.
    m_dblMinDepth = DBL_MAX;
    // An inverted range, so the first side's depths replace both ends. Without a diagram it stays
    // inverted and the sides keep their former values.
    m_dblMaxDepth = -DBL_MAX;
    if (pDiagram == nullptr) return;
    // Chooses the sign test for facing: from -90 to 90 a side is front facing when its plane's z
    // is positive, beyond that when it is negative. At 120 degrees a plane z of -0.5 is front; a z
    // of 0 never is.
    const double r = pDiagram->m_dblYRotation;
    CVizoPointsArray S, R;
    for (int i = 0; i < static_cast<int>(m_arSides.size()); ++i) {
        CVizoChartSide3D& side = m_arSides[static_cast<size_t>(i)];
        // 2. Plane of the view-space side, normal of the screen one.
        GetSidePoints(S, i, PointsScreen);
        GetSidePoints(R, i, PointsRotated);
        side.m_plane.CalcPlaneFromArray(R);
        // With fewer than three points the former normal is kept, as a normal needs two edges.
        if (S.size() > 2) side.m_vNormal.CalcNormal(S[0], S[1], S[2]);
        // 3.
        if (!R.empty() && !S.empty()) {
            // Nearest, farthest and mean z of the corners: 0, 0, 2, 2 give 0, 2 and 1. Dividing by
            // S.size() works because both lists come from the same table row.
            double lo = DBL_MAX, hi = -DBL_MAX, sum = 0;
            for (const CVizoPoint& pt : R) {
                lo = std::min(lo, pt.z);
                hi = std::max(hi, pt.z);
                sum += pt.z;
            }
            side.m_dblMinDepth = lo;
            side.m_dblMaxDepth = hi;
            side.m_dblDepth = sum / static_cast<double>(S.size());
        }
        side.m_rectBounds = S.GetBoundsRect();
        // 4.
        side.m_bFrontFacing = (r >= -90 && r <= 90) ? side.m_plane.z > 0 : side.m_plane.z < 0;
        // 5.
        m_dblMinDepth = std::min(m_dblMinDepth, side.m_dblMinDepth);
        m_dblMaxDepth = std::max(m_dblMaxDepth, side.m_dblMaxDepth);
    }
}

// Needed after a format change, since Draw asks GetSideBrushes again only when a cached pointer is
// null.
void CVizoChartShape3D::ResetSideBrushes()
{
    for (CVizoChartSide3D& side : m_arSides) side.ResetBrushes();
}

void CVizoChartShape3D::ResetSideAxes()
{
    for (CVizoChartSide3D& side : m_arSides) {
        side.m_nAxisID = side.m_nGridAxisID1 = side.m_nGridAxisID2 = -1;
        side.m_nGridPass1 = side.m_nGridPass2 = 0;
    }
}

BOOL CVizoChartShape3D::GetSideBrushes(int, CVizoBrush*& pFill, CVizoBrush*& pLine, VIZOChartFormatStroke*& pLineFormat)
{
    if (m_pSeries == nullptr) return FALSE;
    VIZOChartSeriesBrushes brushes;
    // A negative result alone is tolerated as long as a fill brush was delivered. On each FALSE
    // return here the caller's pointers are left untouched.
    if (m_pSeries->GetColors(brushes, m_nDataPointIndex) < 0 && brushes.m_br[VIZOSeriesColors::Fill] == nullptr) return FALSE;
    const VIZOChartFormatSeries* pFormat = m_pSeries->GetDataPointFormatEx(m_nDataPointIndex, TRUE);
    if (pFormat == nullptr) return FALSE;
    pFill = brushes.m_br[VIZOSeriesColors::Fill];
    pLine = brushes.m_br[VIZOSeriesColors::Line];
    pLineFormat = const_cast<VIZOChartFormatStroke*>(&pFormat->m_elementFormat.m_outline);
    return TRUE;
}

void CVizoChartShape3D::CollectSides(std::vector<CVizoChartSide3D*>& list, BOOL bFrontFacing)
{
    if (!m_bVisible) return;
    // BOOL is an int, so the negations compare truth values and not numbers. Hidden sides are
    // collected too; Draw skips them.
    for (CVizoChartSide3D& side : m_arSides)
        if (!side.m_bFrontFacing == !bFrontFacing) list.push_back(&side);
}

int CVizoChartShape3D::CalcSideOutlines(int nKind)
{
    const int count = GetSideCount();
    // Sized on the first call and refilled afterwards; max keeps a negative count from becoming a
    // huge size_t.
    if (m_arSideOutlines.empty()) m_arSideOutlines.resize(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count && i < static_cast<int>(m_arSideOutlines.size()); ++i) {
        CVizoPointsArray& outline = m_arSideOutlines[static_cast<size_t>(i)];
        GetSidePoints(outline, i, nKind);
        // Hundredths in single precision: overlap tests see no rounding noise.
        for (CVizoPoint& pt : outline)
            pt = CVizoPoint(static_cast<float>(pt.x * 100), static_cast<float>(pt.y * 100), 0);
        CVizoRect r;
        if (!outline.empty()) {
            // Begins at the first point so that the origin does not stretch the bounds.
            r = CVizoRect(outline[0].x, outline[0].y, outline[0].x, outline[0].y);
            for (const CVizoPoint& pt : outline) {
                r.left = std::min(r.left, pt.x), r.right = std::max(r.right, pt.x);
                r.top = std::min(r.top, pt.y), r.bottom = std::max(r.bottom, pt.y);
            }
        }
        outline.StoreBoundsRect(r);
    }
    return count;
}
