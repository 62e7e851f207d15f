// One element of an SVG document tree. Every element reads its own
// attributes in its reading constructor; groups own their children.
#pragma once

#include "Object.h"
#include "String.h"
#include "VizoPoint.h"
#include "VizoRect.h"
#include "VizoSVGBrush.h"
#include "VizoSVGStyle.h"
#include "VizoStrokeStyle.h"
#include "VizoTextFormat.h"
#include "VizoTransformMatrix.h"

#include <memory>
#include <vector>

class CVizoGeometry;
class CVizoGraphicsManager;
class CVizoXmlElement;

using CSVGErrorLog = std::vector<CString>;

class CVizoSVGBase : public CObject {
    DECLARE_DYNAMIC(CVizoSVGBase)
public:
    CVizoSVGBase();
    // Reading constructor: defaults, then the common attributes of the element.
    CVizoSVGBase(CVizoSVGBase* parent, CVizoXmlElement& element, LPCWSTR typeName = L"");
    ~CVizoSVGBase() override = default;
    CVizoSVGBase(const CVizoSVGBase&) = delete;
    CVizoSVGBase& operator=(const CVizoSVGBase&) = delete;

    // The root's log; null when the tree has no root log.
    virtual CSVGErrorLog* GetErrorLog();
    virtual BOOL GetRenderPass() const;
    virtual BOOL IsPreserveAspectRatio() const { return FALSE; }
    // Draws this element and what it holds; elements that only serve through
    // references (symbols, masks, clip paths, gradients) draw nothing here.
    virtual BOOL OnDraw(CVizoGraphicsManager* pGM);
    virtual void ApplyClassStyles();
    virtual void ReplaceHue(COLORREF from, COLORREF to, BOOL keepLightness);
    virtual void ReplaceColor(COLORREF from, COLORREF to);
    virtual void InvertColors();
    virtual void ConvertToGray(double factor);
    virtual void MakeLighter(double ratio);
    virtual void MakeDarker(double ratio);
    virtual void MakeMonochrome();
    virtual CVizoRect GetBoundingRect();
    // Called on the root before an export draws.
    virtual void PrepareDraw(CVizoGraphicsManager* pGM);
    virtual CVizoSVGBase* FindById(const CString& id);
    virtual BOOL FindStyle(const CString& selector, CVizoSVGStyle& style) const;
    virtual CVizoRect GetViewBox() const { return CVizoRect(); }
    virtual void CopyFrom(const CVizoSVGBase& source);
    virtual BOOL ResolvePercentLength(double& value, BOOL horizontal, BOOL isSize);
    // A new geometry the caller owns, or null.
    virtual CVizoGeometry* CreateGeometry() { return nullptr; }
    virtual CVizoGeometry* GetGeometry() { return nullptr; }
    // How many elements this one stands for (itself and everything it owns).
    virtual int CountElements() const { return 1; }

    CVizoSVGBase* GetParent() const { return m_pParent; }
    void SetParent(CVizoSVGBase* parent) { m_pParent = parent; }
    CVizoSVGBase* GetRoot();
    CVizoSVGBase* CreateCopy(CVizoSVGBase* newParent) const;
    void AddError(const CString& message);
    // Takes `count` elements from the document's budget; FALSE (logged once) when
    // the document is full. Trees without a document root are not limited.
    BOOL ReserveElements(int count);

    // Values inherited up the parent chain. The fill and stroke opacities are
    // those properties times the opacity of the element and of each ancestor
    // that is not being drawn as a faded layer of its own; -1 when nothing
    // along the chain sets either.
    double GetFillOpacity() const;
    double GetStrokeOpacity() const;
    double GetStrokeWidth(BOOL defaultToOne) const;
    const CVizoStrokeStyle* GetStrokeStyle() const;
    const CVizoTextFormat* GetTextFormat() const;
    // TRUE for non-zero winding, FALSE for "evenodd".
    BOOL GetFillRule() const;

    void ReadAttributes(CVizoXmlElement& element, BOOL keepTransforms);
    double ReadLength(CVizoXmlElement& element, LPCWSTR name, BOOL horizontal, BOOL isSize, double defaultValue);
    void ApplyStyle(const CVizoSVGStyle& style);

    // Drawing (VizoSVGRender.cpp).
    // The brush to paint the fill or the stroke with; an empty brush draws nothing.
    // For drawing, its opacity is switched to the element's until RestoreBrushOpacities.
    CVizoSVGBrush& GetDrawBrush(BOOL fill, BOOL forDrawing);
    // TRUE when a transform state was pushed that the caller pops.
    BOOL PushTransforms(CVizoGraphicsManager* pGM);
    BOOL DrawMarkers(CVizoGraphicsManager* pGM);
    // Puts back the opacities GetDrawBrush replaced for this element's drawing.
    void RestoreBrushOpacities();
    // Set while a group fetches the brush of a mask shape: that brush keeps its colours.
    static BOOL s_bMaskBrush;
    BOOL ApplyStyleAttribute(CVizoXmlElement& element, LPCWSTR name);
    BOOL ReadTransform(CVizoXmlElement& element, LPCWSTR name, BOOL keepExisting);
    BOOL ReadTransformText(const CString& text, BOOL keepExisting);
    void ClearTransforms() { m_transforms.clear(); }
    // The copy that replaces a "use" element, or null.
    static CVizoSVGBase* CreateUsedElement(CVizoSVGBase* parent, CVizoXmlElement& use, CString& href);
    // The element an id names, for an element being read under `parent`:
    // searched from the root, then in each ancestor from the parent up.
    static CVizoSVGBase* FindReferencedElement(CVizoSVGBase* parent, const CString& id);
    // Drops the document's id index when this element is in it (before its id
    // or what it holds changes).
    void IdIndexChanged();

    CVizoSVGBase* m_pParent = nullptr;
    CString m_strId;
    CString m_strPendingSelector;
    CString m_strTypeName;
    double m_dblOpacity = -1;
    // Set while the element is drawn inside a layer that applies its opacity.
    BOOL m_bOpacityLayer = FALSE;
    double m_dblStrokeOpacity = -1;
    CVizoSVGBrush m_brStroke;
    double m_dblStrokeWidth = -1;
    CVizoStrokeStyle m_strokeStyle;
    double m_dblFillOpacity = -1;
    CVizoSVGBrush m_brFill;
    CString m_strFillRule;
    CVizoSVGBrush m_brColor;
    CVizoPoint m_ptPosition;
    CVizoTextFormat m_textFormat;
    BOOL m_bOwnTextFormat = FALSE;
    BOOL m_bVisible = TRUE;
    std::vector<CVizoTransformMatrix> m_transforms;
    CString m_strClipPathId;
    CString m_strMaskId;
    CString m_strMarkerStartId;
    CVizoPoint m_ptMarkerStart;
    double m_dblMarkerStartAngle = 0;
    CString m_strMarkerEndId;
    CVizoPoint m_ptMarkerEnd;
    double m_dblMarkerEndAngle = 0;
    // Set while the element is in its document's id index (never copied).
    BOOL m_bIdIndexed = FALSE;

protected:
    // Brushes whose opacity GetDrawBrush replaced during this element's drawing.
    CVizoSVGBrush* m_pOpacityChanged[2] = {nullptr, nullptr};
    // The white copies of the fill and the stroke a coverage pass paints,
    // made when first needed: most exports have no such pass.
    std::unique_ptr<CVizoSVGBrush> m_pCoverageBrush[2];

    // Applies the pending class rules of the ancestors (outermost first), then this element's.
    void ApplyOwnClassStyles();
    void EnsureOwnTextFormat();
    // The fill-opacity or stroke-opacity in force (the nearest one set), times the opacities GetFillOpacity names.
    double CombinedOpacity(double CVizoSVGBase::*property) const;
    // Gives an unset fill the colour the root would draw it in.
    void MakeImplicitFillExplicit();
    CVizoColor GetRootDefaultColor();
    // Marker positions of an outline given by its points in order.
    void SetMarkerData(const CVizoPoint& start, const CVizoPoint& startToward, const CVizoPoint& endFrom, const CVizoPoint& end);
};

// Degrees of the direction from a to b; a zero dy gives 0 or -180.
double SVGDirectionAngle(const CVizoPoint& a, const CVizoPoint& b);
