// The base of every diagram item: an id handed out by the diagram
// container, connection ports, the list of connector ends attached to it,
// drawing brushes, text parts and the state of the in-place text editor.
#pragma once

#include "VizoBaseVisualObject.h"
#include "VizoDiagramAnchorPoint.h"
#include "VizoStrokeStyle.h"

#include <map>
#include <vector>

class CEdit;
class CFont;
class CVizoDiagramTextDataObject;
class CVizoDiagramVisualContainer;

// A derived item with several texts has to override HitTestTextPart, GetTextData and GetTextRect
// together, since the part number from the first is passed to the other two. One with further
// ports adds them in RecalcLayout.
class CVizoDiagramVisualObject : public CVizoBaseVisualObject {
    DECLARE_DYNCREATE(CVizoDiagramVisualObject)
public:
    // One connector end attached to this item. The connector is named by id rather than by
    // pointer, so an entry stays harmless after the connector is deleted; the container looks it
    // up when needed.
    struct IncidentEdge {
        int m_nPort = 0;
        CVizoDiagramItemID m_idConnector;
        // Port and id both count, because AddLink and RemoveLink use this to find one end of a
        // connector that may have two here.
        bool operator==(const IncidentEdge& o) const { return m_nPort == o.m_nPort && m_idConnector == o.m_idConnector; }
    };

    // The default argument supplies the parameterless constructor that DECLARE_DYNCREATE and so
    // CreateCopy need.
    explicit CVizoDiagramVisualObject(CVizoVisualContainer* pContainer = nullptr);
    ~CVizoDiagramVisualObject() override;

    void SetRect(const CVizoRect& rect, BOOL bRedraw = FALSE) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    CVizoBaseVisualObject* CreateCopy() const override;
    void CopyFrom(const CVizoBaseVisualObject& src) override;
    void OnMouseMove(const CVizoPoint& pt) override;
    void OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld) override;

    // Called from SetRect before the connectors are updated; an override must leave m_mapPorts
    // current when it returns.
    virtual void RecalcLayout();
    // Returns 0 for a miss and otherwise a port number, with 1 standing for the body as well as
    // the centre.
    virtual int HitTestShape(const CVizoPoint& pt);
    virtual void DrawLinkMarkers(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags);
    virtual void AddLink(int nPort, const CVizoDiagramItemID& idConnector);
    virtual void RemoveLink(int nPort, const CVizoDiagramItemID& idConnector);
    virtual void UpdateLinkedItems(BOOL bRedraw);
    virtual void CollectAnchorPoints(CVizoDiagramVisualContainer* pContainer) {}
    virtual void DetachLinks(CVizoDiagramVisualContainer* pContainer);
    // Takes view coordinates, without the scroll offset. FALSE means no text at that point or no
    // editor created.
    virtual BOOL BeginEditText(const CVizoPoint& pt);
    virtual BOOL CancelEditText();
    // The returned window must be allocated with new and must not delete itself when destroyed,
    // because DestroyInPlaceEdit deletes it.
    virtual CWnd* CreateInPlaceEdit(const CRect& rect, CVizoDiagramTextDataObject* pData, BOOL& bSetText);
    virtual void DestroyInPlaceEdit();
    virtual void AdjustEditRect(CVizoRect& rect);
    virtual void SetInPlaceEditFont();
    // Checks the typed text against the text object without storing it; FALSE also when no editor
    // is open.
    virtual BOOL ValidateEditText();
    virtual BOOL EndEditText();
    // Part 2 stands for the whole item here, which works because the default GetTextData and
    // GetTextRect ignore the number.
    virtual int HitTestTextPart(const CVizoPoint& pt) { return 2; }
    virtual BOOL GetTextRect(int nPart, CVizoRect& rect);
    virtual CVizoDiagramTextDataObject* GetTextData(int nPart);
    virtual BOOL IsElbowRouting() const { return FALSE; }
    virtual BOOL RecalcElbowPoints(const CVizoPoint& pt) { return FALSE; }
    // Properties of a derived item kept in a description as text; a plain
    // item takes any text and has none.
    virtual BOOL SetCustomProperties(const CString& strProperties) { return TRUE; }
    virtual void GetCustomProperties(CString& strProperties) const { strProperties.Empty(); }
    virtual BOOL AcceptsPartType(int nPort) const { return nPort != 1 && nPort != 2; }

    const CVizoDiagramItemID& GetItemID() const { return m_idItem; }
    // Anchors and connector entries carry the id by value, so a later change does not reach those
    // already made.
    void SetItemID(const CVizoDiagramItemID& id) { m_idItem = id; }
    CVizoDiagramVisualContainer* GetDiagramContainer() const;
    BOOL GetPortPosition(int nPort, CVizoPoint& pt, BOOL bUseTrackingRect = FALSE) const;
    int HitTestPort(const CVizoPoint& pt) const;
    CVizoDiagramAnchorPoint& MakePortAnchor(CVizoDiagramAnchorPoint& anchor, int nPort,
                                            const CVizoPoint* pptDefault = nullptr) const;
    BOOL HasLinksAtPort(int nPort) const;
    BOOL GetLinksAtPort(int nPort, std::vector<CVizoDiagramItemID>& lst) const;
    void GetLinks(std::vector<CVizoDiagramItemID>& lst) const;
    // Refers to the live list: AddLink, RemoveLink and DetachLinks can invalidate iterators into
    // it, so copy it before calling anything that changes links.
    const std::vector<IncidentEdge>& GetLinkEntries() const { return m_lstLinks; }
    const std::map<UINT, CVizoPoint>& GetPorts() const { return m_mapPorts; }
    CVizoDiagramTextDataObject* GetTextPart(int nIndex) const;
    void SetFillBrush(const CVizoBrush& brush);
    void SetOutlineBrush(const CVizoBrush& brush);
    void SetShadowBrush(const CVizoBrush& brush) { m_brShadow = brush; }
    const CVizoBrush& GetFillBrush() const { return m_brFill; }
    const CVizoBrush& GetOutlineBrush() const { return m_brOutline; }
    const CVizoBrush& GetShadowBrush() const { return m_brShadow; }
    void SetThickness(double dbl) { m_dblThickness = dbl; }
    double GetThickness() const { return m_dblThickness; }
    void SetStrokeStyle(const CVizoStrokeStyle& style) { m_StrokeStyle.CopyFrom(style); }
    const CVizoStrokeStyle& GetStrokeStyle() const { return m_StrokeStyle; }
    int GetEditedTextPart() const { return m_nEditedTextPart; }
    CWnd* GetInPlaceEdit() const { return m_pWndInPlace; }

protected:
    // The rectangle as drawn: moved by minus the draw offset.
    CVizoRect DrawRect() const;

    CVizoDiagramItemID m_idItem;
    // Port number to position, in the coordinates of DrawRect, that is with the draw offset taken
    // off. Valid as of the last RecalcLayout that was not refused for size.
    std::map<UINT, CVizoPoint> m_mapPorts;
    std::vector<IncidentEdge> m_lstLinks;
    // -1 while no text is being edited; EndEditText relies on that.
    int m_nEditedTextPart = -1;
    // Owned by this item, as is the font below, and null when no editor is open.
    CWnd* m_pWndInPlace = nullptr;
    CFont* m_pFontInPlace = nullptr;
    CVizoBrush m_brOutline;
    CVizoBrush m_brFill;
    CVizoBrush m_brShadow;
    // Unscaled; OnDraw multiplies it by the scale ratio.
    double m_dblThickness = 1.0;
    CVizoStrokeStyle m_StrokeStyle;
};
