/*
 * Keeps one outline block's character range, and the header length before it, in step with edits
 * of the text. OnInsertText and OnRemoveText shift, grow or shrink the block, with Offset as the
 * shared move, and IsInRange tells how a range lies to it. Copying and archiving carry the block's
 * fields, while the owner's m_dwData goes through the virtual CopyData and SerializeData.
 */
#include "VizoOutlineBaseNode.h"

#include "Archive.h"
#include "VizoEditMarker.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVizoOutlineBaseNode, CObject, 1)

CVizoOutlineBaseNode::CVizoOutlineBaseNode(const CVizoOutlineBaseNode& src)
    : CObject()
{
    // During construction the virtual call stops at this class: a derived CopyFrom or CopyData is
    // not reached.
    CopyFrom(src);
}

CVizoOutlineBaseNode::~CVizoOutlineBaseNode()
{
    m_dwData = 0;
}

void CVizoOutlineBaseNode::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nStart << m_nEnd << m_nNameOffset << m_bCollapsed << m_strReplace << m_nBlockType << m_dwFlags;
    } else {
        ar >> m_nStart >> m_nEnd >> m_nNameOffset >> m_bCollapsed >> m_strReplace >> m_nBlockType >> m_dwFlags;
        m_rectTool.SetRectEmpty();
    }
    SerializeData(ar);
}

CVizoOutlineBaseNode& CVizoOutlineBaseNode::Assign(const CVizoOutlineBaseNode& src)
{
    CopyFrom(src);
    return *this;
}

void CVizoOutlineBaseNode::CopyFrom(const CVizoOutlineBaseNode& src)
{
    m_nStart = src.m_nStart;
    m_nEnd = src.m_nEnd;
    m_nNameOffset = src.m_nNameOffset;
    m_bCollapsed = src.m_bCollapsed;
    m_strReplace = src.m_strReplace;
    m_nBlockType = src.m_nBlockType;
    m_dwFlags = src.m_dwFlags;
    m_rectTool.SetRectEmpty();
    CopyData(src.m_dwData);
}

void CVizoOutlineBaseNode::CopyData(DWORD_PTR) {}

void CVizoOutlineBaseNode::DestroyData()
{
    m_dwData = 0;
}

void CVizoOutlineBaseNode::SerializeData(CArchive& ar)
{
    VIZOSerializeOwnerData(ar, m_dwData);
}

void CVizoOutlineBaseNode::Offset(int nDelta)
{
    m_nStart += nDelta;
    m_nEnd += nDelta;
}

// Both ends count: for a node at 10..20, 21..30 gives 0, 20..30 gives 2 and 5..25 gives 1. A range
// inside the node also gives 2.
int CVizoOutlineBaseNode::IsInRange(int nStart, int nEnd) const
{
    if (nEnd < m_nStart || m_nEnd < nStart)
        return 0;
    return nStart <= m_nStart && m_nEnd <= nEnd ? 1 : 2;
}

void CVizoOutlineBaseNode::OnRemoveText(int nStart, int nEnd)
{
    // 1. Empty, or the removal lies after the block.
    if (IsEmpty() || m_nEnd < nStart)
        return;
    // 2. Before the block: the header may lose characters; the block moves.
    if (nEnd < m_nStart) {
        const int nHeader = m_nStart - m_nNameOffset;
        // With start 20 and prefix 5 the header begins at 15; removing 12 to 17 leaves a prefix of
        // 20 - 17 = 3.
        if (nEnd >= nHeader)
            m_nNameOffset = nStart < nHeader ? m_nStart - nEnd : std::max(0, m_nNameOffset + nStart - nEnd);
        Offset(nStart - nEnd);
        return;
    }
    // 3. The whole block goes: its owner removes the node.
    if (nStart <= m_nStart && m_nEnd <= nEnd)
        return;
    if (m_nStart < nStart) {
        // For 10..20, removing 15 to 25 ends the block at 14; removing 12 to 15 ends it at 17.
        m_nEnd = nEnd >= m_nEnd ? nStart - 1 : m_nEnd + nStart - nEnd; // 4.
    } else {
        m_nStart = nStart; // 5.
        m_nEnd = m_nEnd + nStart - nEnd;
    }
}

void CVizoOutlineBaseNode::OnInsertText(int nOffset, int nLength)
{
    if (IsEmpty() || m_nEnd < nOffset)
        return;
    // An insertion exactly at the start pushes the block along; a later one, up to the end,
    // lengthens it.
    if (m_nStart >= nOffset) {
        // Text typed into the header lengthens it.
        if (m_nStart - m_nNameOffset < nOffset)
            m_nNameOffset += nLength;
        Offset(nLength);
    } else {
        m_nEnd += nLength;
    }
}

void CVizoOutlineBaseNode::SetCollapsed(BOOL bCollapsed)
{
    if (m_dwFlags & kCollapsible)
        m_bCollapsed = bCollapsed;
}
