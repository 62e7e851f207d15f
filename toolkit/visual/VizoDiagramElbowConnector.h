// A connector routed at right angles: out of the begin point along one axis,
// across on a middle segment the user can drag, into the end point.
#pragma once

#include "VizoDiagramConnector.h"

// The route is stored as a ratio, not as a fixed point: the middle point and both corners are
// worked out again from the end positions, so the middle segment keeps its relative place when an
// attached item moves. Each value has a committed and a tracking version.
class CVizoDiagramElbowConnector : public CVizoDiagramConnector {
    DECLARE_DYNCREATE(CVizoDiagramElbowConnector)
public:
    // 0 automatic, 1 horizontal (middle segment vertical), 2 vertical.
    explicit CVizoDiagramElbowConnector(int nOrientation = 0);

    BOOL SetEditMode(BOOL bOn = TRUE) override;
    void CopyFrom(const CVizoBaseVisualObject& src) override;
    BOOL OnSetMouseCursor(const CVizoPoint& pt) override;
    BOOL SetTrackingRect(const CVizoRect& rect) override;
    // True only while anchor 1 or 2 is tracked, which stands for dragging the middle segment as a
    // whole.
    BOOL IsElbowRouting() const override;
    BOOL RecalcElbowPoints(const CVizoPoint& pt) override;
    int HitTestAnchor(const CVizoPoint& pt, int& nIndex) const override;
    void BeginTrackAnchor(const CVizoDiagramAnchorPoint& anchor) override;
    void EndTrackAnchor(BOOL bApply) override;
    void RecalcPoints() override;
    void ApplyTrackingPoints(BOOL bApply) override;

    int GetOrientation() const { return m_nOrientation; }
    void SetOrientation(int nOrientation);
    const CVizoPoint& GetMiddlePoint() const { return m_ptMiddle; }
    void SetMiddlePoint(const CVizoPoint& pt);
    double GetMiddleRatio() const { return m_dblMiddleRatio; }
    const CVizoPoint& GetTrackingMiddlePoint() const { return m_ptTrackMiddle; }

    int CalcOrientation(const CVizoPoint& ptBegin, const CVizoPoint& ptEnd) const;
    CVizoPoint CalcMiddlePoint(const CVizoPoint& ptBegin, const CVizoPoint& ptEnd, double dblRatio) const;
    double CalcMiddleRatio(const CVizoPoint& ptBegin, const CVizoPoint& ptEnd, const CVizoPoint& pt) const;
    void RecalcRoute(AnchorArray& anchors, CVizoPoint& ptMiddle, double dblRatio, BOOL bTracking) const;

protected:
    int m_nOrientation;
    // Fraction of the way from begin to end along the routing axis; 0.5 is halfway. It is not
    // clamped, so values below 0 or above 1 place the segment outside the two ends.
    double m_dblMiddleRatio = 0.5;
    // Working copy for a drag; it reaches m_dblMiddleRatio only when the tracking is applied.
    double m_dblTrackMiddleRatio = 0.5;
    // Derived from the ratio by RecalcRoute. All zero counts as not set.
    CVizoPoint m_ptMiddle;
    CVizoPoint m_ptTrackMiddle;
};
