// Small builders for diagram tests: shapes and connectors in a container.
#pragma once

#include "VizoDiagramConnector.h"
#include "VizoDiagramShape.h"
#include "VizoDiagramTextDataObject.h"
#include "VizoDiagramVisualContainer.h"

#include <gtest/gtest.h>

// Shortens the set-up of diagram tests by creating shapes and connectors on the heap with their
// rectangle, text or anchors in place. Nothing is added to a container here: the caller does that,
// and must add an item before passing it to NewConnector, which copies the item's id. EndPosition
// then reads back where a connector's end lies.
inline CVizoDiagramShape* NewShape(const CVizoRect& rect, const CString& text = CString(), int type = 0)
{
    auto* p = new CVizoDiagramShape;
    p->m_nShapeType = type;
    p->SetRect(rect);
    if (!text.IsEmpty()) {
        auto* pText = new CVizoDiagramTextDataObject(text, CVizoColor(0, 0, 0, 1.0));
        p->AddData(pText);
    }
    return p;
}

// A connector between two ports (or free points where an item is null).
inline CVizoDiagramConnector* NewConnector(CVizoDiagramVisualObject* pFrom, int nFromPort, CVizoDiagramVisualObject* pTo,
                                           int nToPort, CVizoDiagramConnector* p = nullptr)
{
    // A caller can pass a derived connector, such as an elbow, to have it filled in.
    if (!p)
        p = new CVizoDiagramConnector;
    p->AddAnchor(CVizoDiagramAnchorPoint(pFrom->GetItemID(), nFromPort));
    p->AddAnchor(CVizoDiagramAnchorPoint(pTo->GetItemID(), nToPort));
    return p;
}

inline CVizoDiagramConnector* NewFreeConnector(std::initializer_list<CVizoPoint> pts, CVizoDiagramConnector* p = nullptr)
{
    // Points go after the anchors a passed connector already has, so a test can mix attached ends
    // with free points.
    if (!p)
        p = new CVizoDiagramConnector;
    for (const CVizoPoint& pt : pts)
        p->AddAnchor(CVizoDiagramAnchorPoint::NullAnchor(pt));
    return p;
}

inline CVizoPoint EndPosition(const CVizoDiagramVisualContainer& c, const CVizoDiagramConnector* p, int nIndex)
{
    // An attached end stores only an item id and a port, so the container has to work out its
    // position.
    return c.GetAnchorPointPosition(p->GetAnchor(nIndex), FALSE);
}
