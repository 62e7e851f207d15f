/*
 * Colours a run of lines whose last line is m_nLine + m_nLineCount, both ends included, and
 * shortens or moves that run when lines are removed.
 */
#include "VizoLineColorMarker.h"

IMPLEMENT_SERIAL(CVizoLineColorMarker, CVizoEditMarker, 1)

void CVizoLineColorMarker::CopyFromMarker(const CVizoLineColorMarker& src)
{
    m_nLine = src.m_nLine;
    m_dwMarkerType = src.m_dwMarkerType;
    m_dwOrder = src.m_dwOrder;
    CopyData(src.m_dwData);
    m_clrForeground = src.m_clrForeground;
    m_clrBackground = src.m_clrBackground;
    m_nLineCount = src.m_nLineCount;
    m_dwFlags = src.m_dwFlags;
}

int CVizoLineColorMarker::IsInLineRange(int nFirstLine, int nLastLine) const
{
    const int nEnd = m_nLine + m_nLineCount;
    if (nLastLine < m_nLine || nEnd < nFirstLine)
        return 0;
    return nFirstLine <= m_nLine && nEnd <= nLastLine ? 1 : 2;
}

void CVizoLineColorMarker::OnRemoveLines(int nFirstLine, int nLastLine)
{
    const int nEnd = m_nLine + m_nLineCount;
    // Untouched, or wholly removed (the owner drops the marker).
    if (nLastLine < m_nLine || nEnd < nFirstLine || (nFirstLine <= m_nLine && nEnd <= nLastLine))
        return;
    if (m_nLine < nFirstLine && nEnd <= nLastLine) {
        m_nLineCount = nFirstLine - m_nLine - 1; // the tail went
    } else if (nFirstLine <= m_nLine && nLastLine < nEnd) {
        m_nLine = nFirstLine; // the head went
        m_nLineCount = nEnd - nLastLine - 1;
    } else {
        // Removing 5..6 from 3..8 leaves 3 extra, so 3..6.
        m_nLineCount = nFirstLine + m_nLineCount - nLastLine - 1; // lines inside went
    }
}
