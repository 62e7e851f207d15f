// The line of a diagram: a path through anchors, the first and last of which
// may be attached to ports of items, with an optional arrow at each end.
#pragma once

#include "VizoDiagramVisualObject.h"
#include "VizoPointsArray.h"

#include <array>
#include <memory>

// The forward declaration is enough here because the class is only named inside a unique_ptr
// return type. Code that calls CreateArrowGeometry and lets the result be destroyed needs the full
// definition, since the default deleter must see a complete type.
class CVizoGeometry;

// Two anchor arrays run side by side: m_arPoints holds the path as committed, m_arTrackPoints the
// one shown and changed during tracking. Derived connectors shape the path by overriding the
// virtual methods from HitTestAnchor to ApplyTrackingPoints, and mostly call the base version
// first, then adjust its result.
class CVizoDiagramConnector : public CVizoDiagramVisualObject {
    DECLARE_DYNCREATE(CVizoDiagramConnector)
public:
    struct Arrow {
        int m_nShape = 0;
        double m_dblLength = 11.0;
        double m_dblWidth = 3.0;
        CVizoBrush m_brFill;
        CVizoBrush m_brOutline;
        CVizoPoint m_ptLineOffset;
    };
    using AnchorArray = std::vector<CVizoDiagramAnchorPoint>;
    using ArrowPoints = std::array<CVizoPoint, 10>;

    explicit CVizoDiagramConnector(CVizoVisualContainer* pContainer = nullptr);
    ~CVizoDiagramConnector() override;

    void SetRect(const CVizoRect& rect, BOOL bRedraw = FALSE) override;
    BOOL SetEditMode(BOOL bOn = TRUE) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CVizoBaseVisualObject& src) override;
    void OnMouseMove(const CVizoPoint& pt) override;
    BOOL OnSetMouseCursor(const CVizoPoint& pt) override;
    int HitTest(const CVizoPoint& pt) const override;
    double GetHitTestTolerance() const override { return 8.0; }
    void OnDrawTrackingRect(CVizoGraphicsManager* pGM, const CVizoBrush& brOutline, const CVizoBrush& brFill) override;
    void OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld) override;
    BOOL SetTrackingRect(const CVizoRect& rect) override;
    void RecalcLayout() override;
    // A shape hit on a connector is whatever HitTestPort reports, so changing the port test
    // changes this one too.
    int HitTestShape(const CVizoPoint& pt) override { return HitTestPort(pt); }
    void CollectAnchorPoints(CVizoDiagramVisualContainer* pContainer) override;
    void DetachLinks(CVizoDiagramVisualContainer* pContainer) override;

    // Returns a handle code and puts the index of the anchor in nIndex. Routed connectors filter
    // the result: a code above 32 becomes 0 with nIndex set to -1.
    virtual int HitTestAnchor(const CVizoPoint& pt, int& nIndex) const;
    // m_nTrackedAnchor must be set by the time this returns, because the elbow override calls it
    // first and then reads that index through IsElbowRouting.
    virtual void BeginTrackAnchor(const CVizoDiagramAnchorPoint& anchor);
    // Not reached for every drag: when the elbow's middle segment is being moved, its override
    // finishes the work alone and resets m_nTrackedAnchor itself. Cleanup added here must be
    // repeated there.
    virtual void EndTrackAnchor(BOOL bApply);
    virtual void DrawPath(CVizoGraphicsManager* pGM, const CVizoBrush& brLine);
    virtual void DrawBeginArrow(CVizoGraphicsManager* pGM, const CVizoBrush& brOutline, const CVizoBrush& brFill);
    virtual void DrawEndArrow(CVizoGraphicsManager* pGM, const CVizoBrush& brOutline, const CVizoBrush& brFill);
    // Routed connectors call this first and then overwrite anchors 1 and 2, so values given to
    // those two here do not survive in a four-anchor path that has a container.
    virtual void RecalcPoints();
    // The elbow override relies on running after this one: on apply it takes over the tracked
    // ratio and routes m_arPoints again.
    virtual void ApplyTrackingPoints(BOOL bApply);

    int GetAnchorCount() const { return static_cast<int>(m_arPoints.size()); }
    // nIndex must lie in 0 to GetAnchorCount() - 1. The subscript is unchecked, and the cast would
    // turn -1 into a huge index. The reference may dangle after AddAnchor, which can reallocate
    // the vector.
    const CVizoDiagramAnchorPoint& GetAnchor(int nIndex) const { return m_arPoints[static_cast<size_t>(nIndex)]; }
    const AnchorArray& GetAnchors() const { return m_arPoints; }
    const AnchorArray& GetTrackingAnchors() const { return m_arTrackPoints; }
    int FindAnchor(const CVizoDiagramAnchorPoint& anchor) const;
    int GetTrackedAnchorIndex() const { return m_nTrackedAnchor; }
    void GetTrackedAnchor(CVizoDiagramAnchorPoint& anchor) const;
    BOOL MoveTrackedAnchor(const CVizoDiagramAnchorPoint& anchor);
    BOOL InsertAnchor(int nIndex, const CVizoPoint& pt);
    // Appends an anchor as given (attached or free); the container links it
    // when the connector is added.
    void AddAnchor(const CVizoDiagramAnchorPoint& anchor) { m_arPoints.push_back(anchor); }
    // Replaces one anchor as it stands (links are the caller's business).
    void SetAnchor(int nIndex, const CVizoDiagramAnchorPoint& anchor) { m_arPoints[static_cast<size_t>(nIndex)] = anchor; }
    BOOL HasAttachedAnchors() const;
    BOOL IsLinkedItemSelected() const;
    int GetAnchorPositions(CVizoPointsArray& points) const;
    int GetTrackingAnchorPositions(CVizoPointsArray& points) const;
    CVizoRect CalcBoundingRect() const;
    void MoveFreeAnchors(AnchorArray& dest, const AnchorArray& src, const CVizoRect& rectNew, const CVizoRect& rectOld,
                         BOOL bMoveOnly) const;

    int GetBeginArrow(double& dblLength, double& dblWidth) const;
    // The default length and width repeat the initialisers in Arrow; change them together, and in
    // SetEndArrow as well.
    void SetBeginArrow(int nShape, double dblLength = 11.0, double dblWidth = 3.0);
    const CVizoBrush& GetBeginArrowFillBrush() const { return m_arrowBegin.m_brFill; }
    const CVizoBrush& GetBeginArrowOutlineBrush() const { return m_arrowBegin.m_brOutline; }
    void SetBeginArrowFillBrush(const CVizoBrush& brush);
    void SetBeginArrowOutlineBrush(const CVizoBrush& brush);
    int GetEndArrow(double& dblLength, double& dblWidth) const;
    void SetEndArrow(int nShape, double dblLength = 11.0, double dblWidth = 3.0);
    const CVizoBrush& GetEndArrowFillBrush() const { return m_arrowEnd.m_brFill; }
    const CVizoBrush& GetEndArrowOutlineBrush() const { return m_arrowEnd.m_brOutline; }
    void SetEndArrowFillBrush(const CVizoBrush& brush);
    void SetEndArrowOutlineBrush(const CVizoBrush& brush);
    const Arrow& GetBeginArrowRecord() const { return m_arrowBegin; }
    const Arrow& GetEndArrowRecord() const { return m_arrowEnd; }
    int GetCurveType() const { return m_nCurveType; }
    void SetCurveType(int nType);

    // The array has ten slots whatever the shape, so points carries no count of its own. It is the
    // input CreateArrowGeometry expects.
    BOOL BuildArrowPoints(const CVizoPoint& ptTip, const CVizoPoint& ptDir, const Arrow& arrow,
                          ArrowPoints& points) const;
    // The arrow's figure (null for none) and how far the line stops short of the tip.
    std::unique_ptr<CVizoGeometry> CreateArrowGeometry(const Arrow& arrow, const ArrowPoints& points,
                                                       CVizoPoint& ptLineOffset) const;
    // The points the path is drawn through, before line offsets.
    CVizoPointsArray GetPathPoints() const;

protected:
    // The arrow is taken by non-const reference, unlike in the two geometry helpers, so a caller
    // must pass the member itself and not a temporary.
    void DrawArrow(CVizoGraphicsManager* pGM, Arrow& arrow, bool bEnd, const CVizoBrush& brOutline,
                   const CVizoBrush& brFill);
    CVizoPoint AnchorPosition(const CVizoDiagramAnchorPoint& anchor, BOOL bTracking) const;

    // While OnDraw runs: the path's points, worked out once for the arrows
    // and the line.
    const CVizoPointsArray* m_pDrawPoints = nullptr;
    CVizoStrokeStyle m_ArrowStrokeStyle{1, 1, 0, 0, 10.0f, 0, 0.0f};

    // Order matters: the first anchor is the begin and the last the end. Routed connectors need at
    // least four, with the ends at 0 and 3 and computed corners at 1 and 2.
    AnchorArray m_arPoints;
    // -1 while no anchor is tracked. The elbow reads 1 or 2 as a drag of its middle segment.
    int m_nTrackedAnchor = -1;
    AnchorArray m_arTrackPoints;
    // The shelf connector's constructor changes this to 0, so the default holds only for classes
    // that leave it alone.
    int m_nCurveType = 1;
    Arrow m_arrowBegin;
    Arrow m_arrowEnd;
};
