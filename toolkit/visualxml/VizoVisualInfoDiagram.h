// Diagram element descriptions: shapes, tables, images, custom objects and
// the three connector kinds, with their ids, anchor points and arrows.
#pragma once

#include "VizoVisualInfo.h"

#include "VizoPoint.h"
#include "VizoStrokeStyle.h"
#include "VizoTextFormat.h"

// An item id paired with a flag saying whether it belongs to a connector, so the number alone does
// not identify an item.
class CVizoVisualInfo::XDiagramID {
public:
    XDiagramID() = default;
    XDiagramID(int nId, BOOL bConnector) : m_nId(nId), m_bConnector(bConnector) {}
    virtual ~XDiagramID() = default;
    virtual BOOL FromTag(const CString& strTag);
    virtual void ToTag(CString& strTag) const;

    // Both parts have to be at their defaults. XDiagramID(-1, TRUE) counts as set because of its
    // flag, and XDiagramID(0, FALSE) because 0 is an ordinary id here.
    BOOL IsUnset() const { return m_nId == -1 && !m_bConnector; }

    int m_nId = -1;
    BOOL m_bConnector = FALSE;
};

// Ties a position to a port of another item through that item's id instead of a pointer, so an
// anchor can be read before its target exists.
class CVizoVisualInfo::XDiagramAnchorPoint {
public:
    XDiagramAnchorPoint() = default;
    XDiagramAnchorPoint(const XDiagramAnchorPoint&) = delete;
    XDiagramAnchorPoint& operator=(const XDiagramAnchorPoint&) = delete;
    virtual ~XDiagramAnchorPoint() = default;
    virtual BOOL FromTag(const CString& strTag);
    virtual void ToTag(CString& strTag) const;

    XDiagramID m_idObject;
    UINT m_nConnectionPort = 0;
    POINT m_ptAnchor{0, 0};
};

// Copying is deleted and connectors hold two of these by value, so a connector cannot be copied
// either.
class CVizoVisualInfo::XDiagramArrow {
public:
    XDiagramArrow() = default;
    XDiagramArrow(const XDiagramArrow&) = delete;
    XDiagramArrow& operator=(const XDiagramArrow&) = delete;
    virtual ~XDiagramArrow() = default;
    virtual BOOL FromTag(const CString& strTag);
    virtual void ToTag(CString& strTag) const;

    int m_nArrowType = 0;
    double m_dblLength = 11.0;
    double m_dblWidth = 3.0;
    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
};

class CVizoVisualInfo::XDiagramTextData : public CVizoVisualInfo::XData {
public:
    // This name has to equal the one XData::CreateFromName compares with, or saved text data would
    // no longer be recreated when read.
    XDiagramTextData() : XData(_T("DataDiagramText")) {}
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    CString m_strText;
    CVizoBrush m_brText;
    CVizoTextFormat m_textFormat;
};

class CVizoVisualInfo::XDiagramElement : public CVizoVisualInfo::XElement {
public:
    explicit XDiagramElement(const CString& strElementName) : XElement(strElementName) {}
    ~XDiagramElement() override;
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    XDiagramID m_idItem;
    // Base pointers let one list hold different kinds of data, XDiagramTextData being one of them.
    std::vector<XData*> m_arDataObjects; // owned
    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
    CVizoBrush m_brShadow;
    double m_dblThickness = 1.0;
    CVizoStrokeStyle m_strokeStyle;
    CString m_strCustomName;
    CString m_strCustomProps;
};

class CVizoVisualInfo::XDiagramElementConnector : public CVizoVisualInfo::XDiagramElement {
public:
    explicit XDiagramElementConnector(const CString& strElementName);
    ~XDiagramElementConnector() override;
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    // The anchor type can be neither copied nor moved, so a vector of values could not grow.
    // Separate allocations avoid that and keep each anchor's address when the vector reallocates.
    std::vector<XDiagramAnchorPoint*> m_arAnchors; // owned
    int m_nCurveType = 1;
    XDiagramArrow m_arrowStart;
    XDiagramArrow m_arrowFinish;
};

// Adds nothing but the name, so its text is handled entirely by XDiagramElementConnector.
class CVizoVisualInfo::XElementDiagramConnector : public CVizoVisualInfo::XDiagramElementConnector {
public:
    XElementDiagramConnector() : XDiagramElementConnector(_T("DiagramConnector")) {}
};

class CVizoVisualInfo::XElementDiagramConnectorShelf : public CVizoVisualInfo::XDiagramElementConnector {
public:
    XElementDiagramConnectorShelf() : XDiagramElementConnector(_T("DiagramConnectorShelf")) {}
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    double m_dblShelfOffset = 10.0;
};

class CVizoVisualInfo::XElementDiagramConnectorElbow : public CVizoVisualInfo::XDiagramElementConnector {
public:
    XElementDiagramConnectorElbow() : XDiagramElementConnector(_T("DiagramConnectorElbow")) {}
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    int m_nOrientation = 0;
    CVizoPoint m_ptResizeHandle;
};

class CVizoVisualInfo::XElementDiagramShape : public CVizoVisualInfo::XDiagramElement {
public:
    XElementDiagramShape() : XDiagramElement(_T("DiagramShape")) {}
    // Lets a derived kind build on the shape while giving its own element name, as
    // XElementDiagramTable does.
    explicit XElementDiagramShape(const CString& strElementName) : XDiagramElement(strElementName) {}
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    int m_nShapeType = 0;
};

class CVizoVisualInfo::XElementDiagramTable : public CVizoVisualInfo::XElementDiagramShape {
public:
    XElementDiagramTable() : XElementDiagramShape(_T("DiagramTable")) {}
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    // A member of the table, not an entry of m_arDataObjects. That list owns its entries, so
    // adding this address to it would hand over something that was never allocated on its own.
    XDiagramTextData m_dataCaption;
    CVizoBrush m_brCaption;
    BOOL m_bCaption = FALSE;
};

class CVizoVisualInfo::XElementDiagramImage : public CVizoVisualInfo::XDiagramElement {
public:
    XElementDiagramImage() : XDiagramElement(_T("DiagramImage")) {}
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    XImage m_Image;
    double m_dblImageOpacity = 1.0;
    int m_nAlignHorz = 0;
    int m_nAlignVert = 0;
    BOOL m_bLockAspectRatio = TRUE;
};

// Reading and writing come from XDiagramElement unchanged. The custom name and properties sit in
// that base, so shapes, images and connectors have them too.
class CVizoVisualInfo::XElementDiagramCustom : public CVizoVisualInfo::XDiagramElement {
public:
    XElementDiagramCustom() : XDiagramElement(_T("DiagramCustom")) {}
};
