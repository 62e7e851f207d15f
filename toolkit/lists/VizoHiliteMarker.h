// A marker that highlights the characters from a start to an end offset.
#pragma once

#include "VizoEditMarker.h"

class CVizoHiliteMarker : public CVizoEditMarker {
    DECLARE_SERIAL(CVizoHiliteMarker)
public:
    CVizoHiliteMarker() { m_dwMarkerType = kHilite; }

    void Serialize(CArchive& ar) override;
    virtual void CopyFromMarker(const CVizoHiliteMarker& src);
    int IsInOffsetRange(int nStart, int nEnd) const override;
    void OnRemoveText(int nStart, int nEnd) override;

    int m_nStartPos = -1;
    int m_nEndPos = -1;
    // Not archived.
    COLORREF m_clrForeground = static_cast<COLORREF>(-1);
    COLORREF m_clrBackground = static_cast<COLORREF>(-1);
};
