// Diagram element descriptions: shapes, tables, images, custom objects and
// the three connector kinds.
#pragma once

#include "VizoVisualInfo.h"

class CVizoVisualInfo::XDiagramTextData : public CVizoVisualInfo::XData {
public:
    XDiagramTextData() : XData(_T("DataDiagramText")) {}
};

class CVizoVisualInfo::XDiagramElement : public CVizoVisualInfo::XElement {
public:
    using XElement::XElement;
};

class CVizoVisualInfo::XElementDiagramShape : public CVizoVisualInfo::XDiagramElement {
public:
    XElementDiagramShape() : XDiagramElement(_T("DiagramShape")) {}
protected:
    using XDiagramElement::XDiagramElement;
};

class CVizoVisualInfo::XElementDiagramTable : public CVizoVisualInfo::XElementDiagramShape {
public:
    XElementDiagramTable() : XElementDiagramShape(_T("DiagramTable")) {}
};

class CVizoVisualInfo::XElementDiagramImage : public CVizoVisualInfo::XDiagramElement {
public:
    XElementDiagramImage() : XDiagramElement(_T("DiagramImage")) {}
};

class CVizoVisualInfo::XElementDiagramCustom : public CVizoVisualInfo::XDiagramElement {
public:
    XElementDiagramCustom() : XDiagramElement(_T("DiagramCustom")) {}
};

class CVizoVisualInfo::XElementDiagramConnector : public CVizoVisualInfo::XDiagramElement {
public:
    XElementDiagramConnector() : XDiagramElement(_T("DiagramConnector")) {}
protected:
    using XDiagramElement::XDiagramElement;
};

class CVizoVisualInfo::XElementDiagramConnectorShelf : public CVizoVisualInfo::XElementDiagramConnector {
public:
    XElementDiagramConnectorShelf() : XElementDiagramConnector(_T("DiagramConnectorShelf")) {}
};

class CVizoVisualInfo::XElementDiagramConnectorElbow : public CVizoVisualInfo::XElementDiagramConnector {
public:
    XElementDiagramConnectorElbow() : XElementDiagramConnector(_T("DiagramConnectorElbow")) {}
};
