// One point of a diagram connector: either attached to a port of an item
// (its position is asked of the container) or a free point.
#pragma once

#include "VizoDiagramItemID.h"
#include "VizoPoint.h"

struct CVizoDiagramAnchorPoint {
    CVizoDiagramItemID m_idObject;
    int m_nConnectionPort = 0;
    CVizoPoint m_ptNullAnchor;

    CVizoDiagramAnchorPoint() = default;
    CVizoDiagramAnchorPoint(const CVizoDiagramItemID& id, int nPort, const CVizoPoint& pt = CVizoPoint())
        : m_idObject(id), m_nConnectionPort(nPort), m_ptNullAnchor(pt)
    {
    }
    static CVizoDiagramAnchorPoint NullAnchor(const CVizoPoint& pt)
    {
        return CVizoDiagramAnchorPoint(CVizoDiagramItemID(), 0, pt);
    }

    BOOL IsNullAnchor() const { return m_idObject.m_nId == -1; }
    // Free points compare by position too; attached ones by item and port.
    bool operator==(const CVizoDiagramAnchorPoint& other) const
    {
        if (m_idObject != other.m_idObject || m_nConnectionPort != other.m_nConnectionPort)
            return false;
        return !IsNullAnchor() || m_ptNullAnchor == other.m_ptNullAnchor;
    }
    bool operator!=(const CVizoDiagramAnchorPoint& other) const { return !(*this == other); }
};
