/*
 * Draws and edits a line that runs through a list of anchors, which are either attached to ports
 * of other items or free points. m_arPoints holds the committed anchors and m_arTrackPoints a
 * working copy used during editing; EndTrackAnchor or SetRect carry the copy back. The container
 * supplies the positions of attached anchors and records the links, so attaching or detaching has
 * to be reported to it. The rectangle follows from the anchors, which is why anchors are moved
 * first and the bounds computed afterwards. When drawing, the arrows come before the line because
 * they determine where it starts and ends.
 */
#include "VizoDiagramConnector.h"

#include "VizoComplexGeometry.h"
#include "VizoDiagramVisualContainer.h"
#include "VizoEllipse.h"
#include "VizoGeometry.h"
#include "VizoGeometryMath.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

IMPLEMENT_DYNCREATE(CVizoDiagramConnector, CVizoDiagramVisualObject)

namespace {

CVizoPoint Minus(const CVizoPoint& a, const CVizoPoint& b)
{
    return CVizoPoint(a.x - b.x, a.y - b.y, a.z - b.z);
}

CVizoPoint Plus(const CVizoPoint& a, const CVizoPoint& b)
{
    return CVizoPoint(a.x + b.x, a.y + b.y, a.z + b.z);
}

} // namespace

// The base gets nullptr and the object is added here, so that Add meets a connector whose own
// members and overrides are in place.
CVizoDiagramConnector::CVizoDiagramConnector(CVizoVisualContainer* pContainer) : CVizoDiagramVisualObject(nullptr)
{
    m_brOutline = CVizoBrush(CVizoColor(128.0 / 255, 128.0 / 255, 128.0 / 255, 1.0), 1.0);
    if (pContainer)
        pContainer->Add(this, TRUE);
}

// The container records links under this item's ID, so they are withdrawn while the anchors still
// exist.
CVizoDiagramConnector::~CVizoDiagramConnector()
{
    if (CVizoDiagramVisualContainer* pContainer = GetDiagramContainer())
        DetachLinks(pContainer);
}

// Without a container an attached anchor cannot be resolved and yields its stored point, which is
// 0,0 unless one was given.
CVizoPoint CVizoDiagramConnector::AnchorPosition(const CVizoDiagramAnchorPoint& anchor, BOOL bTracking) const
{
    if (CVizoDiagramVisualContainer* pContainer = GetDiagramContainer())
        return pContainer->GetAnchorPointPosition(anchor, bTracking);
    return anchor.m_ptNullAnchor;
}

// Uses the equality of anchors: free ones match by position, attached ones by item and port. With
// duplicates the first index is returned, and -1 stands for no match.
int CVizoDiagramConnector::FindAnchor(const CVizoDiagramAnchorPoint& anchor) const
{
    auto it = std::find(m_arPoints.begin(), m_arPoints.end(), anchor);
    return it == m_arPoints.end() ? -1 : static_cast<int>(it - m_arPoints.begin());
}

// Leaves the argument untouched when no anchor is being tracked, so the caller should initialise
// it.
void CVizoDiagramConnector::GetTrackedAnchor(CVizoDiagramAnchorPoint& anchor) const
{
    if (m_nTrackedAnchor >= 0 && m_nTrackedAnchor < static_cast<int>(m_arTrackPoints.size()))
        anchor = m_arTrackPoints[static_cast<size_t>(m_nTrackedAnchor)];
}

BOOL CVizoDiagramConnector::HasAttachedAnchors() const
{
    return std::any_of(m_arPoints.begin(), m_arPoints.end(), [](const auto& a) { return !a.IsNullAnchor(); });
}

BOOL CVizoDiagramConnector::IsLinkedItemSelected() const
{
    CVizoDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (!pContainer)
        return FALSE;
    // An anchor whose item is not found in the container is passed over.
    for (const CVizoDiagramAnchorPoint& a : m_arPoints)
        if (!a.IsNullAnchor())
            if (CVizoDiagramVisualObject* pItem = pContainer->FindItem(a.m_idObject); pItem && pItem->IsSelected())
                return TRUE;
    return FALSE;
}

int CVizoDiagramConnector::GetAnchorPositions(CVizoPointsArray& points) const
{
    points.clear();
    for (const CVizoDiagramAnchorPoint& a : m_arPoints)
        points.Add(AnchorPosition(a, FALSE));
    return points.GetSize();
}

// Asks the container for tracking positions, where items being dragged may differ from their
// committed place. Without a container the list is empty, while GetAnchorPositions falls back to
// the stored points.
int CVizoDiagramConnector::GetTrackingAnchorPositions(CVizoPointsArray& points) const
{
    points.clear();
    CVizoDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (!pContainer)
        return 0;
    for (const CVizoDiagramAnchorPoint& a : m_arTrackPoints)
        points.Add(pContainer->GetAnchorPointPosition(a, TRUE));
    return points.GetSize();
}

// Spans the working copy while the connector is selected and has one, otherwise the committed
// anchors. The scroll offset is not included.
CVizoRect CVizoDiagramConnector::CalcBoundingRect() const
{
    const bool bTracking = m_bIsSelected && !m_arTrackPoints.empty();
    const AnchorArray& arr = bTracking ? m_arTrackPoints : m_arPoints;
    if (arr.empty())
        return CVizoRect();
    // The inverted start values make the first anchor set all four sides.
    CVizoRect r(DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX);
    for (const CVizoDiagramAnchorPoint& a : arr) {
        const CVizoPoint pt = AnchorPosition(a, m_bIsSelected);
        r.left = std::min(r.left, pt.x);
        r.right = std::max(r.right, pt.x);
        r.top = std::min(r.top, pt.y);
        r.bottom = std::max(r.bottom, pt.y);
    }
    // A straight horizontal or vertical line would give an empty rectangle, which the redraw
    // methods ignore. A horizontal line at y 50 therefore gets 49 to 51, and a single anchor at
    // 10,20 gets 9,19,11,21.
    if (r.Height() == 0) {
        r.top -= 1;
        r.bottom += 1;
    }
    if (r.Width() == 0) {
        r.left -= 1;
        r.right += 1;
    }
    return r;
}

void CVizoDiagramConnector::RecalcLayout()
{
    CVizoSize sizeMin;
    GetMinSize(sizeMin);
    if (sizeMin.cx != 0 && sizeMin.cy != 0 && (m_rect.Width() < sizeMin.cx || m_rect.Height() < sizeMin.cy))
        return;
    CVizoDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (!pContainer || m_arPoints.size() < 2)
        return;
    // The two ends of the line are stored as ports under the same codes as their handles: 13 for
    // the first anchor, 17 for the last. A connector with fewer than two anchors leaves its ports
    // as they were.
    m_mapPorts[13] = pContainer->GetAnchorPointPosition(m_arPoints.front(), FALSE);
    m_mapPorts[17] = pContainer->GetAnchorPointPosition(m_arPoints.back(), FALSE);
}

// Returns 0 for no hit, 1 for an anchor that may not be dragged, and otherwise the handle code.
// nIndex receives the anchor's index in both hit cases and -1 if there is none.
int CVizoDiagramConnector::HitTestAnchor(const CVizoPoint& pt, int& nIndex) const
{
    nIndex = -1;
    CVizoDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (!pContainer || m_arPoints.empty())
        return 0;
    const int nLast = static_cast<int>(m_arPoints.size()) - 1;
    // VIZO_EDIT_NOSIZE fixes the anchors only if at least one is attached; a connector made of
    // free points can still be dragged by them.
    const bool bFixed = !pContainer->IsEditMode() || (m_dwEditFlags & VIZO_EDIT_NOMOVE) ||
                        ((m_dwEditFlags & VIZO_EDIT_NOSIZE) && HasAttachedAnchors());
    for (int i = 0; i <= nLast; ++i) {
        const CVizoPoint pos = Minus(pContainer->GetAnchorPointPosition(m_arPoints[static_cast<size_t>(i)], FALSE),
                                     m_ptScrollOffset);
        if (!GetHandleRect(pos).PtInRect(pt))
            continue;
        nIndex = i;
        if (bFixed)
            return 1;
        // Inner anchors use 32 plus their index, clear of the side and corner codes. Four anchors
        // report 13, 33, 34 and 17. A single anchor counts as the first.
        return i == 0 ? 13 : i == nLast ? 17 : 32 + i;
    }
    return 0;
}

int CVizoDiagramConnector::HitTest(const CVizoPoint& pt) const
{
    // The bounding rectangle is a quick filter; a point inside it still has to be near an anchor
    // or a segment.
    if (CVizoBaseVisualObject::HitTest(pt) == 0)
        return 0;
    int nIndex = -1;
    if (const int code = HitTestAnchor(pt, nIndex))
        return code;
    CVizoPointsArray pts;
    if (m_bIsSelected && !m_arTrackPoints.empty())
        GetTrackingAnchorPositions(pts);
    else
        GetAnchorPositions(pts);
    const double tol = GetHitTestTolerance();
    for (int i = 1; i < pts.GetSize(); ++i) {
        const CVizoPoint a = Minus(pts[static_cast<size_t>(i - 1)], m_ptScrollOffset);
        const CVizoPoint b = Minus(pts[static_cast<size_t>(i)], m_ptScrollOffset);
        // The box around one segment avoids the exact line test for distant points. Growing it by
        // the tolerance keeps horizontal and vertical segments from having a box without area when
        // the tolerance is above 0.
        const CVizoRect box(std::min(a.x, b.x) - tol, std::min(a.y, b.y) - tol, std::max(a.x, b.x) + tol,
                            std::max(a.y, b.y) + tol);
        if (!box.PtInRect(pt) || VIZOHitTestLine(a, b, pt, tol) == 0)
            continue;
        if (!IsEditMode())
            return 1;
        // The same rule as in HitTestAnchor, so a line whose anchors are fixed reports the inside
        // code 1 and not the move code 2.
        if ((m_dwEditFlags & VIZO_EDIT_NOMOVE) || ((m_dwEditFlags & VIZO_EDIT_NOSIZE) && HasAttachedAnchors()))
            return 1;
        return 2;
    }
    return 0;
}

BOOL CVizoDiagramConnector::OnSetMouseCursor(const CVizoPoint& pt)
{
    const int code = HitTest(pt);
    if (code == 2) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
        return TRUE;
    }
    // Inner anchors start at 33, because index 0 already has the code 13.
    if (code == 13 || code == 17 || code >= 33) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_CROSS));
        return TRUE;
    }
    return FALSE;
}

void CVizoDiagramConnector::OnMouseMove(const CVizoPoint& pt)
{
    OnSetMouseCursor(pt);
    CVizoDiagramVisualObject::OnMouseMove(pt);
}

// ---- drawing ----

CVizoPointsArray CVizoDiagramConnector::GetPathPoints() const
{
    CVizoPointsArray pts;
    // If a linked item is selected as well, the committed path is used and not the working copy.
    if (m_bIsSelected && !m_arTrackPoints.empty() && !IsLinkedItemSelected())
        GetTrackingAnchorPositions(pts);
    else
        GetAnchorPositions(pts);
    // The points come back with scrolling applied, so the drawing methods must not subtract the
    // offset again.
    for (CVizoPoint& p : pts)
        p = Minus(p, m_ptScrollOffset);
    return pts;
}

// The connector belongs to the static part, so a call for the dynamic part alone draws nothing.
void CVizoDiagramConnector::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, DWORD dwFlags)
{
    if (!pGM || (dwFlags & 1) == 0)
        return;
    const CVizoPointsArray pts = GetPathPoints();
    // Lets the arrows and the line share one set of points without asking the container again. It
    // refers to a local variable and must be reset before this method returns.
    m_pDrawPoints = &pts;
    // Both arrows must precede DrawPath, since DrawArrow stores the offsets by which the line is
    // shortened. An arrow brush that is empty is replaced by the brush of the line.
    DrawBeginArrow(pGM, m_arrowBegin.m_brOutline.IsEmpty() ? m_brOutline : m_arrowBegin.m_brOutline,
                   m_arrowBegin.m_brFill.IsEmpty() ? m_brOutline : m_arrowBegin.m_brFill);
    DrawEndArrow(pGM, m_arrowEnd.m_brOutline.IsEmpty() ? m_brOutline : m_arrowEnd.m_brOutline,
                 m_arrowEnd.m_brFill.IsEmpty() ? m_brOutline : m_arrowEnd.m_brFill);
    DrawPath(pGM, m_brOutline);
    m_pDrawPoints = nullptr;
}

void CVizoDiagramConnector::DrawPath(CVizoGraphicsManager* pGM, const CVizoBrush& brLine)
{
    // Works on a copy, because the ends are shifted below. Outside OnDraw the points are computed
    // afresh.
    CVizoPointsArray pts = m_pDrawPoints ? *m_pDrawPoints : GetPathPoints();
    if (pts.GetSize() >= 2) {
        // Moves the ends back so that the line does not run through the arrow heads. With a begin
        // arrow of length 10 at 100,50 and the next point at 200,50, a triangle makes the line
        // start at 110,50.
        pts.front() = Plus(pts.front(), m_arrowBegin.m_ptLineOffset);
        pts.back() = Plus(pts.back(), m_arrowEnd.m_ptLineOffset);
    }
    // Selection adds 2 before scaling: a thickness of 1 at a ratio of 1.5 is drawn (1 + 2) * 1.5 =
    // 4.5 wide.
    const double width = GetScaleRatioMid() * (m_bIsSelected ? m_dblThickness + 2 : m_dblThickness);
    // Two points form a straight line whatever the curve type is.
    if (pts.GetSize() <= 2) {
        pGM->DrawLines(pts, brLine, width, &m_StrokeStyle);
    } else if (m_nCurveType != 0) {
        CVizoSplineGeometry spline;
        spline.SetPoints(pts, CVizoSplineGeometry::SplineChord, FALSE, 0.0, 0.0, 0.0);
        pGM->DrawGeometry(spline, brLine, width, &m_StrokeStyle);
    } else {
        CVizoComplexGeometry path(CVizoPoint(-1, -1, 0), FALSE);
        path.AddPoints(pts, FALSE);
        pGM->DrawGeometry(path, brLine, width, &m_StrokeStyle);
    }
}

void CVizoDiagramConnector::DrawBeginArrow(CVizoGraphicsManager* pGM, const CVizoBrush& brOutline,
                                           const CVizoBrush& brFill)
{
    DrawArrow(pGM, m_arrowBegin, false, brOutline, brFill);
}

void CVizoDiagramConnector::DrawEndArrow(CVizoGraphicsManager* pGM, const CVizoBrush& brOutline,
                                         const CVizoBrush& brFill)
{
    DrawArrow(pGM, m_arrowEnd, true, brOutline, brFill);
}

void CVizoDiagramConnector::DrawArrow(CVizoGraphicsManager* pGM, Arrow& arrow, bool bEnd, const CVizoBrush& brOutline,
                                      const CVizoBrush& brFill)
{
    // Written as a negation so that NaN is rejected along with zero and negative sizes.
    // m_ptLineOffset is left as it is on this path, which is why the arrow setters reset it.
    if (arrow.m_nShape == 0 || !(arrow.m_dblLength > 0) || !(arrow.m_dblWidth > 0))
        return;
    const CVizoPointsArray pts = m_pDrawPoints ? *m_pDrawPoints : GetPathPoints();
    if (pts.GetSize() < 2)
        return;
    const size_t n = pts.size();
    const CVizoPoint& tip = bEnd ? pts[n - 1] : pts[0];
    // The neighbouring point gives the direction in which the arrow head extends back along the
    // line.
    const CVizoPoint& dir = bEnd ? pts[n - 2] : pts[1];
    ArrowPoints ap;
    CVizoPoint offset;
    std::unique_ptr<CVizoGeometry> pGeometry;
    if (BuildArrowPoints(tip, dir, arrow, ap))
        pGeometry = CreateArrowGeometry(arrow, ap, offset);
    if (pGeometry) {
        const int k = arrow.m_nShape;
        // The filled shapes have even numbers; the others get an outline only.
        if (k == 2 || k == 4 || k == 6 || k == 8)
            pGM->FillGeometry(*pGeometry, brFill);
        pGM->DrawGeometry(*pGeometry, brOutline, GetScaleRatioMid() * m_dblThickness, &m_ArrowStrokeStyle);
    }
    // Stored for DrawPath. If no geometry was made, the offset is zero and the line reaches the
    // anchor.
    arrow.m_ptLineOffset = offset;
}

// Computes ten reference points from which CreateArrowGeometry picks. In the local system x runs
// from the tip along the line and y across it, so the length is used in full while the width
// counts on each side: a width of 4 gives a head 8 across.
BOOL CVizoDiagramConnector::BuildArrowPoints(const CVizoPoint& ptTip, const CVizoPoint& ptDir, const Arrow& arrow,
                                             ArrowPoints& points) const
{
    if (arrow.m_nShape == 0 || !(arrow.m_dblLength > 0) || !(arrow.m_dblWidth > 0))
        return FALSE;
    const double dx = ptDir.x - ptTip.x, dy = ptDir.y - ptTip.y;
    const double dist = std::sqrt(dx * dx + dy * dy);
    // If tip and neighbour coincide there is no direction, and the head is laid out along the
    // positive x axis without dividing by zero.
    double c = 1.0, s = 0.0;
    if (dist > DBL_EPSILON) {
        c = std::clamp(dx / dist, -1.0, 1.0);
        s = std::clamp(dy / dist, -1.0, 1.0);
    }
    const double sx = m_sizeScaleRatio.cx, sy = m_sizeScaleRatio.cy;
    const double L = arrow.m_dblLength, W = arrow.m_dblWidth;
    // For equal scale ratios this rotates the local point to the line's direction and scales it.
    // With ratio 1, tip 100,50 and neighbour 100,150, c is 0 and s is 1, so place(10, -4) gives
    // 104,60.
    auto place = [&](double x, double y) {
        return CVizoPoint(ptTip.x + x * sx * c - y * sy * s, ptTip.y + y * sx * c + x * sy * s, 0);
    };
    points[0] = ptTip;
    points[1] = place(0, -W);
    points[2] = place(0, W);
    points[3] = place(L / 2, 0);
    points[4] = place(L / 2, -W);
    points[5] = place(L / 2, W);
    points[6] = place(L, 0);
    points[7] = place(L, -W);
    points[8] = place(L, W);
    // The notch of the barbed head. It depends on the width and not on the length: a width of 6
    // puts it 4 behind the tip.
    points[9] = place(2 * W / 3, 0);
    return TRUE;
}

std::unique_ptr<CVizoGeometry> CVizoDiagramConnector::CreateArrowGeometry(const Arrow& arrow, const ArrowPoints& p,
                                                                          CVizoPoint& ptLineOffset) const
{
    // By default the line ends at the back of the head, on the side away from the tip. Shapes that
    // need another place override this below.
    ptLineOffset = Minus(p[6], p[0]);
    auto polygon = [&](std::initializer_list<int> idx, BOOL bClosed) {
        CVizoPointsArray pts;
        for (int i : idx)
            pts.Add(p[static_cast<size_t>(i)]);
        return std::make_unique<CVizoPolygonGeometry>(pts, bClosed);
    };
    switch (arrow.m_nShape) {
    case 1:
        // The open head consists of two strokes meeting at the tip, so the line has to run right
        // up to it.
        ptLineOffset = CVizoPoint();
        return polygon({7, 0, 8}, FALSE);
    case 2:
        // The line stops at the notch; at the full length there would be a gap between line and
        // head.
        ptLineOffset = Minus(p[9], p[0]);
        return polygon({0, 7, 9, 8}, TRUE);
    case 3:
    case 4:
        return polygon({0, 7, 8}, TRUE);
    case 5:
    case 6:
        // The circle is centred half a length behind the tip and has the length as its diameter.
        // The width does not affect its size, but it must still be positive to pass the check in
        // DrawArrow.
        return std::make_unique<CVizoEllipseGeometry>(CVizoEllipse(p[3], m_sizeScaleRatio.cx * arrow.m_dblLength / 2,
                                                                   m_sizeScaleRatio.cy * arrow.m_dblLength / 2));
    case 7:
    case 8:
        return polygon({0, 4, 6, 5}, TRUE);
    default:
        // An unknown shape draws nothing and does not shorten the line.
        ptLineOffset = CVizoPoint();
        return nullptr;
    }
}

// ---- anchors, tracking and moves ----

void CVizoDiagramConnector::BeginTrackAnchor(const CVizoDiagramAnchorPoint& anchor)
{
    // The search covers the committed anchors. If the anchor is not among them the index becomes
    // -1, and MoveTrackedAnchor then refuses to move anything.
    m_nTrackedAnchor = FindAnchor(anchor);
    m_arTrackPoints = m_arPoints;
}

// Changes only the working copy. FALSE means that nothing is tracked or that the anchor is already
// there, so the caller can skip a repaint.
BOOL CVizoDiagramConnector::MoveTrackedAnchor(const CVizoDiagramAnchorPoint& anchor)
{
    if (m_nTrackedAnchor < 0 || m_nTrackedAnchor >= static_cast<int>(m_arTrackPoints.size()))
        return FALSE;
    CVizoDiagramAnchorPoint& tracked = m_arTrackPoints[static_cast<size_t>(m_nTrackedAnchor)];
    if (tracked == anchor)
        return FALSE;
    tracked = anchor;
    // Rebuilds the handles at the new position. RecalcPoints, which runs inside, returns early
    // while an anchor is tracked and so does not overwrite the change.
    SetTrackingRect(CalcBoundingRect());
    return TRUE;
}

// Commits or drops the tracked anchor. Calling it without a tracked anchor is harmless.
void CVizoDiagramConnector::EndTrackAnchor(BOOL bApply)
{
    if (m_nTrackedAnchor == -1)
        return;
    const size_t i = static_cast<size_t>(m_nTrackedAnchor);
    if (bApply && i < m_arTrackPoints.size() && i < m_arPoints.size()) {
        if (m_arTrackPoints[i] != m_arPoints[i]) {
            CVizoDiagramVisualContainer* pContainer = GetDiagramContainer();
            // The old link has to be withdrawn while m_arPoints still holds the old anchor; the
            // new one is registered after the assignment.
            if (pContainer)
                pContainer->UpdateItemLink(m_arPoints[i], m_idItem, FALSE);
            m_arPoints[i] = m_arTrackPoints[i];
            if (pContainer)
                pContainer->UpdateItemLink(m_arPoints[i], m_idItem, TRUE);
        }
        // Goes to the parent class directly, because this class's SetRect would move the anchors
        // again.
        if (!m_rectTracking.IsRectEmpty())
            CVizoDiagramVisualObject::SetRect(m_rectTracking, FALSE);
    }
    // Reset last, so that a RecalcPoints call during SetRect still finds tracking active and
    // leaves the anchors alone.
    m_nTrackedAnchor = -1;
}

// Carries the change from m_rect to m_rectTracking over to the free anchors of the working copy.
// It starts from the committed anchors each time, so repeated steps of a drag do not add up.
void CVizoDiagramConnector::RecalcPoints()
{
    if (!m_bIsSelected || m_nTrackedAnchor != -1 || (m_dwEditFlags & VIZO_EDIT_NOMOVE))
        return;
    // With a fixed size, or when the connector follows a selected item, the free anchors are
    // shifted but not stretched.
    MoveFreeAnchors(m_arTrackPoints, m_arPoints, m_rectTracking, m_rect,
                    (m_dwEditFlags & VIZO_EDIT_NOSIZE) || IsLinkedItemSelected());
}

// Maps free anchors from the old rectangle to the new one. Attached anchors are copied but not
// moved, since their position comes from the item. dest may be the same array as src.
void CVizoDiagramConnector::MoveFreeAnchors(AnchorArray& dest, const AnchorArray& src, const CVizoRect& rectNew,
                                            const CVizoRect& rectOld, BOOL bMoveOnly) const
{
    // Zero sizes would lead to a division by zero, and arrays of different length cannot be
    // matched by index.
    if (rectNew == rectOld || rectNew.Width() == 0 || rectNew.Height() == 0 || rectOld.Width() == 0 ||
        rectOld.Height() == 0 || dest.size() != src.size() || src.empty())
        return;
    const bool bSame = &dest == &src;
    const double fx = rectNew.Width() / rectOld.Width(), fy = rectNew.Height() / rectOld.Height();
    for (size_t i = 0; i < src.size(); ++i) {
        if (!bSame)
            dest[i] = src[i];
        CVizoDiagramAnchorPoint& a = dest[i];
        if (!a.IsNullAnchor())
            continue;
        CVizoPoint& p = a.m_ptNullAnchor;
        // Scales around the old top left corner; the shift below then adds the move of that
        // corner. For an old left of 10 and width of 100, and a new left of 30 and width of 200, x
        // 60 becomes 110 and then 130. With bMoveOnly it becomes 80.
        if (!bMoveOnly)
            p = CVizoPoint(rectOld.left + (p.x - rectOld.left) * fx, rectOld.top + (p.y - rectOld.top) * fy, 0);
        p.x += rectNew.left - rectOld.left;
        p.y += rectNew.top - rectOld.top;
    }
}

// Copies the working anchors back without touching the container's links. InsertAnchor changes
// only the committed list, so a working copy made before it has another size and is not applied.
void CVizoDiagramConnector::ApplyTrackingPoints(BOOL bApply)
{
    if (!bApply || m_arTrackPoints.size() != m_arPoints.size())
        return;
    for (size_t i = 0; i < m_arPoints.size(); ++i)
        if (m_arTrackPoints[i] != m_arPoints[i])
            m_arPoints[i] = m_arTrackPoints[i];
}

void CVizoDiagramConnector::SetRect(const CVizoRect& rect, BOOL bRedraw)
{
    // Applies while nothing is attached and nothing is selected. It must run before the parent's
    // SetRect, as m_rect is needed here as the old rectangle.
    if (!m_bIsSelected && !HasAttachedAnchors() && !(m_dwEditFlags & VIZO_EDIT_NOMOVE))
        MoveFreeAnchors(m_arPoints, m_arPoints, rect, m_rect, (m_dwEditFlags & VIZO_EDIT_NOSIZE) != 0);
    // A selected connector takes its move from m_rectTracking and not from the argument.
    RecalcPoints();
    if (m_bIsSelected)
        ApplyTrackingPoints(TRUE);
    // The stored rectangle is the one spanned by the anchors, so it can differ from what the
    // caller asked for. Only a connector without anchors accepts the argument as it is.
    CVizoDiagramVisualObject::SetRect(m_arPoints.empty() ? rect : CalcBoundingRect(), bRedraw);
}

BOOL CVizoDiagramConnector::SetEditMode(BOOL bOn)
{
    // Linked items may have moved since the last layout, so the bounds are refreshed before the
    // tracking rectangle is derived from them.
    if (bOn)
        m_rect = CalcBoundingRect();
    const BOOL bResult = CVizoDiagramVisualObject::SetEditMode(bOn);
    if (!bOn) {
        // The working copy is dropped even if the parent class refused the change, so the next
        // selection starts from the committed anchors.
        m_nTrackedAnchor = -1;
        m_arTrackPoints.clear();
    }
    return bResult;
}

// Replaces the eight sizing handles of the base by one handle for each anchor. A refused size
// leaves the tracking rectangle and the handles as they were.
BOOL CVizoDiagramConnector::SetTrackingRect(const CVizoRect& rect)
{
    CVizoSize sizeMin;
    GetMinSize(sizeMin);
    if (sizeMin.cx != 0 && sizeMin.cy != 0 &&
        (sizeMin.cx > std::fabs(rect.Width()) || sizeMin.cy > std::fabs(rect.Height())))
        return FALSE;
    m_rectTracking = rect;
    m_mapHandles.clear();
    CVizoDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (!pContainer)
        return FALSE;
    // An existing copy is kept, since it may hold an anchor that is just being dragged.
    if (m_arTrackPoints.empty())
        m_arTrackPoints = m_arPoints;
    // When linked items are dragged along, the connector moves by the average shift of its
    // attached anchors and keeps its size. If one of two attached anchors moves by 30 and the
    // other stays, the rectangle moves by 15.
    if (IsLinkedItemSelected() && m_rectTracking != m_rect) {
        double dx = 0, dy = 0;
        int n = 0;
        for (const CVizoDiagramAnchorPoint& a : m_arTrackPoints) {
            if (a.IsNullAnchor())
                continue;
            const CVizoPoint t = pContainer->GetAnchorPointPosition(a, TRUE);
            const CVizoPoint p = pContainer->GetAnchorPointPosition(a, FALSE);
            dx += t.x - p.x;
            dy += t.y - p.y;
            ++n;
        }
        if (n > 0) {
            dx /= n;
            dy /= n;
            m_rectTracking = CVizoRect(m_rect.left + dx, m_rect.top + dy, m_rect.right + dx, m_rect.bottom + dy);
        }
    }
    // Has to follow the correction of m_rectTracking, from which it derives the new places of the
    // free anchors.
    RecalcPoints();
    // The handles use the codes that HitTestAnchor returns, so the map and the hit test must be
    // changed together.
    if (m_arTrackPoints.size() >= 2) {
        CVizoPointsArray pts;
        GetTrackingAnchorPositions(pts);
        const size_t nLast = pts.size() - 1;
        m_mapHandles[13] = GetHandleRect(pts[0]);
        m_mapHandles[17] = GetHandleRect(pts[nLast]);
        for (size_t i = 1; i < nLast; ++i)
            m_mapHandles[static_cast<UINT>(32 + i)] = GetHandleRect(pts[i]);
    }
    return TRUE;
}

// Draws handles only, without a frame, and gives attached anchors the container's brushes so that
// they stand out from free ones.
void CVizoDiagramConnector::OnDrawTrackingRect(CVizoGraphicsManager* pGM, const CVizoBrush& brOutline,
                                               const CVizoBrush& brFill)
{
    CVizoDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (!pContainer || !pGM)
        return;
    const double width = GetScaleRatioMid();
    for (const auto& [code, box] : m_mapHandles) {
        const CVizoRect r = ScrolledRect(box);
        // Turns the code back into an anchor index: 13 is 0, 17 is the last and 33 is 1. Another
        // code below 32 gives a negative index, which the range check treats as not attached.
        int nIndex = code == 13 ? 0 : code == 17 ? static_cast<int>(m_arTrackPoints.size()) - 1 : static_cast<int>(code) - 32;
        const bool bAttached = nIndex >= 0 && nIndex < static_cast<int>(m_arTrackPoints.size()) &&
                               !m_arTrackPoints[static_cast<size_t>(nIndex)].IsNullAnchor();
        const CVizoBrush& fill = bAttached ? pContainer->GetAttachedHandleFillBrush() : brFill;
        const CVizoBrush& outline = bAttached ? pContainer->GetAttachedHandleOutlineBrush() : brOutline;
        // The end handles are round, the inner ones square.
        if (code == 13 || code == 14 || code == 16 || code == 17) {
            const CVizoEllipse e(r.CenterPoint(), r.Width() / 2, r.Height() / 2);
            pGM->FillEllipse(e, fill);
            pGM->DrawEllipse(e, outline, width);
        } else {
            pGM->FillRectangle(r, fill);
            pGM->DrawRectangle(r, outline, width);
        }
    }
}

void CVizoDiagramConnector::OnScaleRatioChanged(const CVizoSize& old)
{
    CVizoDiagramVisualObject::OnScaleRatioChanged(old);
    // The factor is new divided by old, so a former ratio of zero cannot be used and the geometry
    // stays unchanged.
    if (old.cx == 0 || old.cy == 0)
        return;
    const double fx = m_sizeScaleRatio.cx / old.cx, fy = m_sizeScaleRatio.cy / old.cy;
    const CVizoRect r(m_rect.left * fx, m_rect.top * fy, m_rect.right * fx, m_rect.bottom * fy);
    if (!r.IsRectEmpty()) {
        // Free anchors hold absolute positions and are scaled here: from ratio 1.0 to 1.5, the
        // point 100,40 becomes 150,60. Attached anchors get their position from the container.
        for (CVizoDiagramAnchorPoint& a : m_arPoints)
            if (a.IsNullAnchor())
                a.m_ptNullAnchor = CVizoPoint(a.m_ptNullAnchor.x * fx, a.m_ptNullAnchor.y * fy, 0);
        // Without this the working copy would keep unscaled positions and later be written back by
        // SetRect.
        if (m_bIsSelected && m_arTrackPoints.size() == m_arPoints.size())
            m_arTrackPoints = m_arPoints;
    }
    // The parent's version is called because the anchors are already scaled; the override here
    // would move them a second time.
    CVizoDiagramVisualObject::SetRect(r, FALSE);
}

// The new anchor is free, so no link has to be registered. An index equal to the number of anchors
// appends.
BOOL CVizoDiagramConnector::InsertAnchor(int nIndex, const CVizoPoint& pt)
{
    if (nIndex < 0 || nIndex > static_cast<int>(m_arPoints.size()))
        return FALSE;
    m_arPoints.insert(m_arPoints.begin() + nIndex, CVizoDiagramAnchorPoint::NullAnchor(pt));
    CVizoDiagramVisualObject::SetRect(CalcBoundingRect(), FALSE);
    return TRUE;
}

// Registers the anchors with the container under this item's ID; DetachLinks is the counterpart.
void CVizoDiagramConnector::CollectAnchorPoints(CVizoDiagramVisualContainer* pContainer)
{
    if (!pContainer)
        return;
    for (const CVizoDiagramAnchorPoint& a : m_arPoints)
        pContainer->UpdateItemLink(a, m_idItem, TRUE);
}

// Turns the anchors into free points at their current positions, so the line keeps its course when
// its links go.
void CVizoDiagramConnector::DetachLinks(CVizoDiagramVisualContainer* pContainer)
{
    CVizoDiagramVisualObject::DetachLinks(pContainer);
    if (!pContainer)
        return;
    for (CVizoDiagramAnchorPoint& a : m_arPoints) {
        // The position has to be read before the anchor is replaced, because an attached anchor
        // gets it from its item.
        const CVizoPoint pt = pContainer->GetAnchorPointPosition(a, FALSE);
        pContainer->UpdateItemLink(a, m_idItem, FALSE);
        a = CVizoDiagramAnchorPoint::NullAnchor(pt);
    }
}

// The parent part is copied from a source of any type; the rest needs another connector.
void CVizoDiagramConnector::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoDiagramVisualObject::CopyFrom(src);
    const auto* pSrc = dynamic_cast<const CVizoDiagramConnector*>(&src);
    if (!pSrc || pSrc == this)
        return;
    m_nCurveType = pSrc->m_nCurveType;
    for (auto [pDst, pFrom] : {std::pair{&m_arrowBegin, &pSrc->m_arrowBegin}, std::pair{&m_arrowEnd, &pSrc->m_arrowEnd}}) {
        pDst->m_nShape = pFrom->m_nShape;
        pDst->m_dblLength = pFrom->m_dblLength;
        pDst->m_dblWidth = pFrom->m_dblWidth;
        pDst->m_brFill = pFrom->m_brFill;
        pDst->m_brOutline = pFrom->m_brOutline;
        // The offset is a result of drawing, not a setting, and DrawArrow computes it again.
        pDst->m_ptLineOffset = CVizoPoint();
    }
    CVizoPointsArray pts;
    // The anchors are copied as plain positions, so the copy is attached to nothing, even where
    // the source was linked.
    pSrc->GetAnchorPositions(pts);
    m_arPoints.clear();
    m_arTrackPoints.clear();
    m_nTrackedAnchor = -1;
    // Inserting at the end keeps the order and updates the bounding rectangle as the points are
    // added.
    for (int i = 0; i < pts.GetSize(); ++i)
        InsertAnchor(i, pts[static_cast<size_t>(i)]);
}

// ---- arrows ----

int CVizoDiagramConnector::GetBeginArrow(double& dblLength, double& dblWidth) const
{
    dblLength = m_arrowBegin.m_dblLength;
    dblWidth = m_arrowBegin.m_dblWidth;
    return m_arrowBegin.m_nShape;
}

// Shape 0, or a length or width that is not positive, switches the arrow off.
void CVizoDiagramConnector::SetBeginArrow(int nShape, double dblLength, double dblWidth)
{
    m_arrowBegin.m_nShape = nShape;
    m_arrowBegin.m_dblLength = dblLength;
    m_arrowBegin.m_dblWidth = dblWidth;
    // DrawArrow returns early for an arrow that is switched off and would leave the former offset,
    // so the line would stay shortened.
    m_arrowBegin.m_ptLineOffset = CVizoPoint();
    Redraw();
}

// An empty brush makes the arrow use the brush of the line. The change is only marked as dirty;
// the caller has to repaint.
void CVizoDiagramConnector::SetBeginArrowFillBrush(const CVizoBrush& brush)
{
    m_arrowBegin.m_brFill = brush;
    SetDirty(TRUE, FALSE);
}

void CVizoDiagramConnector::SetBeginArrowOutlineBrush(const CVizoBrush& brush)
{
    m_arrowBegin.m_brOutline = brush;
    SetDirty(TRUE, FALSE);
}

int CVizoDiagramConnector::GetEndArrow(double& dblLength, double& dblWidth) const
{
    dblLength = m_arrowEnd.m_dblLength;
    dblWidth = m_arrowEnd.m_dblWidth;
    return m_arrowEnd.m_nShape;
}

void CVizoDiagramConnector::SetEndArrow(int nShape, double dblLength, double dblWidth)
{
    m_arrowEnd.m_nShape = nShape;
    m_arrowEnd.m_dblLength = dblLength;
    m_arrowEnd.m_dblWidth = dblWidth;
    // Reset for the same reason as in SetBeginArrow, here for the last point of the line.
    m_arrowEnd.m_ptLineOffset = CVizoPoint();
    Redraw();
}

// Unlike SetEndArrow, the brush setters do not repaint.
void CVizoDiagramConnector::SetEndArrowFillBrush(const CVizoBrush& brush)
{
    m_arrowEnd.m_brFill = brush;
    SetDirty(TRUE, FALSE);
}

void CVizoDiagramConnector::SetEndArrowOutlineBrush(const CVizoBrush& brush)
{
    m_arrowEnd.m_brOutline = brush;
    SetDirty(TRUE, FALSE);
}

// Type 0 joins the anchors with straight segments and other values draw a spline. The difference
// shows from three points on.
void CVizoDiagramConnector::SetCurveType(int nType)
{
    m_nCurveType = nType;
    Redraw();
}
