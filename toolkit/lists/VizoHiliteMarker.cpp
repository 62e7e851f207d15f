/*
 * Keeps a highlight over a span of character offsets: it archives and copies the span, tells how
 * it meets a queried range, and trims it when text inside or across it is removed.
 */
#include "VizoHiliteMarker.h"

#include "Archive.h"

IMPLEMENT_SERIAL(CVizoHiliteMarker, CVizoEditMarker, 1)

void CVizoHiliteMarker::Serialize(CArchive& ar)
{
    CVizoEditMarker::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nStartPos << m_nEndPos;
    else
        ar >> m_nStartPos >> m_nEndPos;
}

void CVizoHiliteMarker::CopyFromMarker(const CVizoHiliteMarker& src)
{
    m_nLine = src.m_nLine;
    m_dwMarkerType = src.m_dwMarkerType;
    m_dwOrder = src.m_dwOrder;
    CopyData(src.m_dwData);
    m_nStartPos = src.m_nStartPos;
    m_nEndPos = src.m_nEndPos;
    m_clrForeground = src.m_clrForeground;
    m_clrBackground = src.m_clrBackground;
}

int CVizoHiliteMarker::IsInOffsetRange(int nStart, int nEnd) const
{
    // Touching ends count as meeting; 1 means the highlight lies wholly inside the range, 2 a
    // partial overlap.
    if (nEnd < m_nStartPos || m_nEndPos < nStart)
        return 0;
    return nStart <= m_nStartPos && m_nEndPos <= nEnd ? 1 : 2;
}

void CVizoHiliteMarker::OnRemoveText(int nStart, int nEnd)
{
    // Text before the highlight does not move it: the owner shifts offsets.
    if (nEnd < m_nStartPos || m_nEndPos < nStart || (nStart <= m_nStartPos && m_nEndPos <= nEnd))
        return;
    if (m_nStartPos < nStart) {
        // With 10..20, removing 12..15 leaves 10..17, and removing 15..25 leaves 10..15.
        m_nEndPos = nEnd >= m_nEndPos ? nStart : m_nEndPos + nStart - nEnd;
    } else {
        m_nStartPos = nStart;
        m_nEndPos = m_nEndPos + nStart - nEnd;
    }
}
