// A connector that leaves and enters its ends through short horizontal
// stubs (shelves) joined by one straight segment.
#pragma once

#include "VizoDiagramConnector.h"

class CVizoDiagramShelfConnector : public CVizoDiagramConnector {
    DECLARE_DYNCREATE(CVizoDiagramShelfConnector)
public:
    explicit CVizoDiagramShelfConnector(double dblShelfOffset = 10.0);

    void CopyFrom(const CVizoBaseVisualObject& src) override;
    BOOL SetTrackingRect(const CVizoRect& rect) override;
    int HitTestAnchor(const CVizoPoint& pt, int& nIndex) const override;
    void RecalcPoints() override;

    double GetShelfOffset() const { return m_dblShelfOffset; }
    void SetShelfOffset(double dblOffset);
    void RecalcRoute(AnchorArray& anchors, double dblOffset, BOOL bTracking) const;

protected:
    double m_dblShelfOffset;
};
