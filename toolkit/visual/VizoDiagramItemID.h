// The id of a diagram item: a number and whether it names a connector
// (items and connectors are looked up in tables of their own).
#pragma once

#include "AfxWin.h"

struct CVizoDiagramItemID {
    int m_nId = -1;
    BOOL m_bConnector = FALSE;

    CVizoDiagramItemID() = default;
    CVizoDiagramItemID(int nId, BOOL bConnector) : m_nId(nId), m_bConnector(bConnector) {}

    BOOL IsNull() const { return m_nId == -1; }
    bool operator==(const CVizoDiagramItemID& other) const
    {
        return m_nId == other.m_nId && (m_bConnector != FALSE) == (other.m_bConnector != FALSE);
    }
    bool operator!=(const CVizoDiagramItemID& other) const { return !(*this == other); }
};
