/*
 * Routes two kinds of four-anchor connector by computing anchors 1 and 2 from the positions of the
 * ends, 0 and 3. The container supplies those positions, so without one the corners stay as they
 * are. RecalcPoints is the common path: it runs the base version, then routes the committed and
 * the tracking anchors separately. The elbow places its corners by a ratio that the user can drag,
 * while the shelf uses a fixed offset from each end. Both hide corner handles, because the
 * bounding rectangle follows from the route.
 */
#include "VizoDiagramElbowConnector.h"
#include "VizoDiagramShelfConnector.h"

#include "VizoDiagramVisualContainer.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CVizoDiagramElbowConnector, CVizoDiagramConnector)
IMPLEMENT_DYNCREATE(CVizoDiagramShelfConnector, CVizoDiagramConnector)

namespace {

// Zero in all three coordinates serves as the mark for a point not set, so a point exactly at the
// origin is treated the same way.
bool IsZero(const CVizoPoint& pt)
{
    return pt.x == 0 && pt.y == 0 && pt.z == 0;
}

// Corners are never handles of a routed connector.
void DropCornerHandles(std::map<UINT, CVizoRect>& handles)
{
    // Erasing invalidates the iterator, so the loop steps through the return value of erase and
    // has no increment of its own. Keys up to 32 stay, among them 23, used for the elbow's middle
    // handle.
    for (auto it = handles.begin(); it != handles.end();)
        it = it->first > 32 ? handles.erase(it) : std::next(it);
}

} // namespace

// ---- elbow ----

CVizoDiagramElbowConnector::CVizoDiagramElbowConnector(int nOrientation) : m_nOrientation(nOrientation)
{
}

// A fixed orientation wins; otherwise the longer span decides, and a tie goes to horizontal. From
// (0,0) to (200,80) the spans are 200 and 80, giving 1.
int CVizoDiagramElbowConnector::CalcOrientation(const CVizoPoint& b, const CVizoPoint& e) const
{
    if (m_nOrientation != 0)
        return m_nOrientation;
    return std::fabs(b.x - e.x) >= std::fabs(b.y - e.y) ? 1 : 2;
}

// Only the coordinate on the routing axis follows the ratio; the others stay halfway. From (0,0)
// to (200,80) with ratio 0.25 the result is (50,40).
CVizoPoint CVizoDiagramElbowConnector::CalcMiddlePoint(const CVizoPoint& b, const CVizoPoint& e, double dblRatio) const
{
    CVizoPoint m((b.x + e.x) / 2, (b.y + e.y) / 2, (b.z + e.z) / 2);
    if (CalcOrientation(b, e) == 1)
        m.x = b.x + (e.x - b.x) * dblRatio;
    else
        m.y = b.y + (e.y - b.y) * dblRatio;
    return m;
}

// Inverse of CalcMiddlePoint on the routing axis: from (0,0) to (200,80), x = 50 gives 50 / 200 =
// 0.25, and x = 250 gives 1.25, as nothing is clamped. A zero span would divide by zero, so it
// yields 0.5, as does a coordinate of 0.
double CVizoDiagramElbowConnector::CalcMiddleRatio(const CVizoPoint& b, const CVizoPoint& e, const CVizoPoint& pt) const
{
    const bool bHorz = CalcOrientation(b, e) == 1;
    const double p = bHorz ? pt.x : pt.y;
    const double d = bHorz ? e.x - b.x : e.y - b.y;
    if (p == 0 || d == 0)
        return 0.5;
    return (p - (bHorz ? b.x : b.y)) / d;
}

// Both corners share the middle coordinate on the routing axis and take the other one from their
// own end, which keeps every segment at a right angle. From (0,0) to (200,80) with ratio 0.25 they
// are (50,0) and (50,80). The end anchors are only read, so their links survive.
void CVizoDiagramElbowConnector::RecalcRoute(AnchorArray& anchors, CVizoPoint& ptMiddle, double dblRatio,
                                             BOOL bTracking) const
{
    CVizoDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (!pContainer || anchors.size() < 4)
        return;
    const CVizoPoint b = pContainer->GetAnchorPointPosition(anchors[0], bTracking);
    const CVizoPoint e = pContainer->GetAnchorPointPosition(anchors[3], bTracking);
    ptMiddle = CalcMiddlePoint(b, e, dblRatio);
    if (CalcOrientation(b, e) == 1) {
        anchors[1] = CVizoDiagramAnchorPoint::NullAnchor(CVizoPoint(ptMiddle.x, b.y, 0));
        anchors[2] = CVizoDiagramAnchorPoint::NullAnchor(CVizoPoint(ptMiddle.x, e.y, 0));
    } else {
        anchors[1] = CVizoDiagramAnchorPoint::NullAnchor(CVizoPoint(b.x, ptMiddle.y, 0));
        anchors[2] = CVizoDiagramAnchorPoint::NullAnchor(CVizoPoint(e.x, ptMiddle.y, 0));
    }
}

void CVizoDiagramElbowConnector::RecalcPoints()
{
    // The base must run first, or it could overwrite the corners placed below.
    CVizoDiagramConnector::RecalcPoints();
    RecalcRoute(m_arPoints, m_ptMiddle, m_dblMiddleRatio, FALSE);
    RecalcRoute(m_arTrackPoints, m_ptTrackMiddle, m_dblTrackMiddleRatio, TRUE);
}

void CVizoDiagramElbowConnector::SetOrientation(int nOrientation)
{
    m_nOrientation = nOrientation;
    RecalcPoints();
    SetDirty(TRUE, FALSE);
}

// An all-zero point resets the segment to halfway. Otherwise only the coordinate on the routing
// axis counts: between (0,0) and (200,80), the point (50,70) is stored as ratio 0.25 and middle
// (50,40).
void CVizoDiagramElbowConnector::SetMiddlePoint(const CVizoPoint& pt)
{
    if (IsZero(pt) || m_arPoints.size() != 4) {
        m_dblMiddleRatio = m_dblTrackMiddleRatio = 0.5;
        m_ptMiddle = CVizoPoint();
    } else {
        // Without a container attached anchors cannot be resolved, so the anchors' own stored
        // coordinates stand in.
        CVizoPoint b = m_arPoints[0].m_ptNullAnchor, e = m_arPoints[3].m_ptNullAnchor;
        if (CVizoDiagramVisualContainer* pContainer = GetDiagramContainer()) {
            b = pContainer->GetAnchorPointPosition(m_arPoints[0], FALSE);
            e = pContainer->GetAnchorPointPosition(m_arPoints[3], FALSE);
        }
        m_dblMiddleRatio = m_dblTrackMiddleRatio = CalcMiddleRatio(b, e, pt);
        // Set here as well, because RecalcRoute returns before touching it when there is no
        // container.
        m_ptMiddle = CalcMiddlePoint(b, e, m_dblMiddleRatio);
    }
    RecalcPoints();
    SetDirty(TRUE, FALSE);
}

BOOL CVizoDiagramElbowConnector::SetEditMode(BOOL bOn)
{
    // Done before the base call, so that any routing it triggers already starts from the committed
    // ratio.
    if (bOn)
        m_dblTrackMiddleRatio = m_dblMiddleRatio;
    return CVizoDiagramConnector::SetEditMode(bOn);
}

void CVizoDiagramElbowConnector::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoDiagramConnector::CopyFrom(src);
    const auto* pSrc = dynamic_cast<const CVizoDiagramElbowConnector*>(&src);
    if (!pSrc || pSrc == this)
        return;
    // The tracking ratio is not copied; SetEditMode and BeginTrackAnchor load it from the
    // committed one. A source of another connector type has given only its base part by now.
    m_nOrientation = pSrc->m_nOrientation;
    m_ptMiddle = pSrc->m_ptMiddle;
    m_dblMiddleRatio = pSrc->m_dblMiddleRatio;
}

BOOL CVizoDiagramElbowConnector::IsElbowRouting() const
{
    return m_nTrackedAnchor == 1 || m_nTrackedAnchor == 2;
}

BOOL CVizoDiagramElbowConnector::RecalcElbowPoints(const CVizoPoint& pt)
{
    CVizoDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (!pContainer || !IsElbowRouting() || m_arTrackPoints.size() < 4)
        return FALSE;
    const CVizoPoint b = pContainer->GetAnchorPointPosition(m_arTrackPoints[0], TRUE);
    const CVizoPoint e = pContainer->GetAnchorPointPosition(m_arTrackPoints[3], TRUE);
    // Only the tracking ratio changes, so the committed route keeps its shape until the drag is
    // applied.
    m_dblTrackMiddleRatio = CalcMiddleRatio(b, e, pt);
    m_ptTrackMiddle = CalcMiddlePoint(b, e, m_dblTrackMiddleRatio);
    // Moves the tracked corners to the new ratio; the handle is then placed again to follow the
    // segment.
    RecalcPoints();
    if (!IsZero(m_ptTrackMiddle))
        m_mapHandles[23] = GetHandleRect(m_ptTrackMiddle);
    return TRUE;
}

void CVizoDiagramElbowConnector::BeginTrackAnchor(const CVizoDiagramAnchorPoint& anchor)
{
    CVizoDiagramConnector::BeginTrackAnchor(anchor);
    // Starts each middle drag from the committed ratio, so a value left by a cancelled drag is not
    // carried over. The test works only after the base call has set the tracked index.
    if (IsElbowRouting())
        m_dblTrackMiddleRatio = m_dblMiddleRatio;
}

void CVizoDiagramElbowConnector::EndTrackAnchor(BOOL bApply)
{
    if (!IsElbowRouting()) {
        CVizoDiagramConnector::EndTrackAnchor(bApply);
        return;
    }
    if (bApply) {
        m_dblMiddleRatio = m_dblTrackMiddleRatio;
        RecalcRoute(m_arPoints, m_ptMiddle, m_dblMiddleRatio, FALSE);
        // A tracking rectangle with no width or height is not taken over. The qualified call skips
        // the connector's own SetRect override, so only the stored rectangle handling of the item
        // base runs on the route just computed.
        if (m_rectTracking.left != m_rectTracking.right && m_rectTracking.top != m_rectTracking.bottom)
            CVizoDiagramVisualObject::SetRect(m_rectTracking, FALSE);
    }
    m_nTrackedAnchor = -1;
}

void CVizoDiagramElbowConnector::ApplyTrackingPoints(BOOL bApply)
{
    CVizoDiagramConnector::ApplyTrackingPoints(bApply);
    // The ratio must be committed before routing, or the new anchors would be laid out with the
    // old middle segment.
    if (bApply) {
        m_dblMiddleRatio = m_dblTrackMiddleRatio;
        RecalcRoute(m_arPoints, m_ptMiddle, m_dblMiddleRatio, FALSE);
    }
}

int CVizoDiagramElbowConnector::HitTestAnchor(const CVizoPoint& pt, int& nIndex) const
{
    const int code = CVizoDiagramConnector::HitTestAnchor(pt, nIndex);
    CVizoDiagramVisualContainer* pContainer = GetDiagramContainer();
    const AnchorArray& arr = m_bIsSelected ? m_arTrackPoints : m_arPoints;
    if (pContainer && arr.size() >= 4) {
        const CVizoPoint& m = m_bIsSelected ? m_ptTrackMiddle : m_ptMiddle;
        // The middle point is kept without scrolling, so the offset is taken off before comparing
        // it with pt.
        const CVizoPoint mv(m.x - m_ptScrollOffset.x, m.y - m_ptScrollOffset.y);
        // Tested after the base call so that the middle handle wins over any code found there.
        // Horizontal routing reports anchor 1 with code 10, vertical anchor 2 with code 12; either
        // index makes IsElbowRouting true once tracking begins.
        if (GetHandleRect(mv).PtInRect(pt)) {
            const CVizoPoint b = pContainer->GetAnchorPointPosition(arr[0], m_bIsSelected);
            const CVizoPoint e = pContainer->GetAnchorPointPosition(arr[3], m_bIsSelected);
            if (CalcOrientation(b, e) == 1) {
                nIndex = 1;
                return 10;
            }
            nIndex = 2;
            return 12;
        }
    }
    if (code > 32) {
        nIndex = -1;
        return 0;
    }
    return code;
}

BOOL CVizoDiagramElbowConnector::OnSetMouseCursor(const CVizoPoint& pt)
{
    const int code = HitTest(pt);
    // Code 10 means the segment moves left and right, 12 up and down, and the cursor shows that
    // direction.
    if (code == 10 || code == 12) {
        ::SetCursor(::LoadCursorW(nullptr, code == 10 ? IDC_SIZEWE : IDC_SIZENS));
        return TRUE;
    }
    return CVizoDiagramConnector::OnSetMouseCursor(pt);
}

BOOL CVizoDiagramElbowConnector::SetTrackingRect(const CVizoRect& rect)
{
    CVizoSize sizeMin;
    GetMinSize(sizeMin);
    // The minimum applies only if both of its sides are set. Absolute values are used because a
    // rectangle dragged past its opposite edge has a negative size: with a minimum of 20 by 20,
    // -30 by 40 passes and -30 by 10 is refused.
    if (sizeMin.cx != 0 && sizeMin.cy != 0 &&
        (sizeMin.cx > std::fabs(rect.Width()) || sizeMin.cy > std::fabs(rect.Height())))
        return FALSE;
    const BOOL bResult = CVizoDiagramConnector::SetTrackingRect(rect);
    // Must follow the base call, which may have put corner handles in the map.
    DropCornerHandles(m_mapHandles);
    if (!IsZero(m_ptTrackMiddle))
        m_mapHandles[23] = GetHandleRect(m_ptTrackMiddle);
    return bResult;
}

// ---- shelf ----

CVizoDiagramShelfConnector::CVizoDiagramShelfConnector(double dblShelfOffset) : m_dblShelfOffset(dblShelfOffset)
{
    // Set in the body because a base class member cannot appear in this initialiser list.
    m_nCurveType = 0;
}

// The shelves always run along x, so only the horizontal scale applies. With offset 20 and scale
// 1, ends (10,0) and (200,80) give corners (30,0) and (180,80). When the end lies left of the
// begin, the sign flips so that both shelves still point towards each other.
void CVizoDiagramShelfConnector::RecalcRoute(AnchorArray& anchors, double dblOffset, BOOL bTracking) const
{
    CVizoDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (!pContainer || anchors.size() < 4)
        return;
    const CVizoPoint b = pContainer->GetAnchorPointPosition(anchors[0], bTracking);
    const CVizoPoint e = pContainer->GetAnchorPointPosition(anchors[3], bTracking);
    double d = dblOffset * m_sizeScaleRatio.cx;
    if (e.x < b.x)
        d = -d;
    anchors[1] = CVizoDiagramAnchorPoint::NullAnchor(CVizoPoint(b.x + d, b.y, 0));
    anchors[2] = CVizoDiagramAnchorPoint::NullAnchor(CVizoPoint(e.x - d, e.y, 0));
}

void CVizoDiagramShelfConnector::RecalcPoints()
{
    CVizoDiagramConnector::RecalcPoints();
    RecalcRoute(m_arPoints, m_dblShelfOffset, FALSE);
    // Both arrays use the same offset, since the shelf has no tracking version of it.
    RecalcRoute(m_arTrackPoints, m_dblShelfOffset, TRUE);
}

void CVizoDiagramShelfConnector::SetShelfOffset(double dblOffset)
{
    m_dblShelfOffset = dblOffset;
    RecalcPoints();
    SetDirty(TRUE, FALSE);
}

void CVizoDiagramShelfConnector::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoDiagramConnector::CopyFrom(src);
    if (const auto* pSrc = dynamic_cast<const CVizoDiagramShelfConnector*>(&src); pSrc && pSrc != this)
        m_dblShelfOffset = pSrc->m_dblShelfOffset;
}

int CVizoDiagramShelfConnector::HitTestAnchor(const CVizoPoint& pt, int& nIndex) const
{
    const int code = CVizoDiagramConnector::HitTestAnchor(pt, nIndex);
    // Corner hits are turned into a miss, with the index cleared so that no caller picks up an
    // anchor from it.
    if (code > 32) {
        nIndex = -1;
        return 0;
    }
    return code;
}

BOOL CVizoDiagramShelfConnector::SetTrackingRect(const CVizoRect& rect)
{
    CVizoSize sizeMin;
    GetMinSize(sizeMin);
    if (sizeMin.cx != 0 && sizeMin.cy != 0 &&
        (sizeMin.cx > std::fabs(rect.Width()) || sizeMin.cy > std::fabs(rect.Height())))
        return FALSE;
    const BOOL bResult = CVizoDiagramConnector::SetTrackingRect(rect);
    // No middle handle is added afterwards, unlike in the elbow: the shelf has no segment to drag.
    DropCornerHandles(m_mapHandles);
    return bResult;
}
