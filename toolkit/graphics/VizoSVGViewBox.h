// Elements that set up their own coordinate system: nested documents,
// symbols and markers.
#pragma once

#include "VizoSVGGroup.h"

class CVizoSVGViewBox : public CVizoSVGGroup {
    DECLARE_DYNCREATE(CVizoSVGViewBox)
public:
    CVizoSVGViewBox() = default;
    // Reads the common attributes only; ReadViewBox reads the rest.
    CVizoSVGViewBox(CVizoSVGBase* parent, CVizoXmlElement& element, LPCWSTR typeName = L"")
        : CVizoSVGGroup(parent, element, FALSE, AttributesOnly, typeName) {}

    BOOL IsPreserveAspectRatio() const override { return m_bPreserveAspect; }
    // Sets up the view box's coordinate system, then draws as a group.
    BOOL OnDraw(CVizoGraphicsManager* pGM) override;
    CVizoRect GetViewBox() const override { return m_rectViewBox; }
    CVizoRect GetBoundingRect() override;
    void CopyFrom(const CVizoSVGBase& source) override;
    BOOL ResolvePercentLength(double& value, BOOL horizontal, BOOL isSize) override;
    virtual double GetScaleX() const { return 1.0; }
    virtual double GetScaleY() const { return 1.0; }

    // View box, position, size, attributes again, "style", children; then the
    // pending class rules when asked (the document root does).
    BOOL ReadViewBox(CVizoXmlElement& element, BOOL applyClassStyles);

    CVizoRect m_rectViewBox;
    BOOL m_bPreserveAspect = FALSE;
    double m_dblWidth = 0;
    double m_dblHeight = 0;
    double m_dblScaleX = 1.0;
    double m_dblScaleY = 1.0;
    BOOL m_bMirror = FALSE;
};

class CVizoSVGSymbol : public CVizoSVGViewBox {
    DECLARE_DYNCREATE(CVizoSVGSymbol)
public:
    CVizoSVGSymbol() = default;
    CVizoSVGSymbol(CVizoSVGBase* parent, CVizoXmlElement& element) : CVizoSVGViewBox(parent, element) {}

    // Drawn only through copies made by "use".
    BOOL OnDraw(CVizoGraphicsManager*) override { return TRUE; }
};

class CVizoSVGMarker : public CVizoSVGViewBox {
    DECLARE_DYNCREATE(CVizoSVGMarker)
public:
    CVizoSVGMarker() { m_strTypeName = L"marker"; }
    CVizoSVGMarker(CVizoSVGBase* parent, CVizoXmlElement& element) : CVizoSVGViewBox(parent, element, L"marker") {}

    void CopyFrom(const CVizoSVGBase& source) override;
    // refX, refY, markerWidth, markerHeight; after ReadViewBox.
    void ReadMarkerAttributes(CVizoXmlElement& element);

    // Markers are drawn only where a shape places them (DrawAt).
    BOOL OnDraw(CVizoGraphicsManager*) override { return TRUE; }
    // Draws the marker at `point`, turned by `angle` degrees. A marker already
    // being drawn is not drawn again inside itself: content that places the
    // marker (or a marker placing this one) would otherwise recurse without end.
    void DrawAt(CVizoGraphicsManager* pGM, const CVizoPoint& point, double angle);

    double m_dblMarkerWidth = 0;
    double m_dblMarkerHeight = 0;
    BOOL m_bDrawing = FALSE;
};
