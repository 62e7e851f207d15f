// A marker that colours a run of lines: line .. line + extra lines.
#pragma once

#include "VizoEditMarker.h"

class CVizoLineColorMarker : public CVizoEditMarker {
    DECLARE_SERIAL(CVizoLineColorMarker)
public:
    CVizoLineColorMarker() { m_dwMarkerType = kLineColor; }

    virtual void CopyFromMarker(const CVizoLineColorMarker& src);
    int IsInLineRange(int nFirstLine, int nLastLine) const override;
    void OnRemoveLines(int nFirstLine, int nLastLine) override;

    // Colours, extra lines and the flag are not archived.
    COLORREF m_clrForeground = static_cast<COLORREF>(-1);
    COLORREF m_clrBackground = static_cast<COLORREF>(-1);
    int m_nLineCount = 0;
    DWORD m_dwFlags = 0;
};
