// One block of an editing control's outline: a collapsible range of
// character offsets with its header (prefix) before the start.
#pragma once

#include "Object.h"
#include "String.h"
#include "Rect.h"

class CArchive;

class CVizoOutlineBaseNode : public CObject {
    DECLARE_SERIAL(CVizoOutlineBaseNode)
public:
    enum : DWORD { kCollapsible = 1 };

    CVizoOutlineBaseNode() = default;
    // Copies the block but not the owner's data (the copy starts with 0).
    CVizoOutlineBaseNode(const CVizoOutlineBaseNode& src);
    CVizoOutlineBaseNode& operator=(const CVizoOutlineBaseNode&) = delete;
    ~CVizoOutlineBaseNode() override;

    void Serialize(CArchive& ar) override;

    virtual CVizoOutlineBaseNode& Assign(const CVizoOutlineBaseNode& src);
    virtual void CopyFrom(const CVizoOutlineBaseNode& src);
    virtual void CopyData(DWORD_PTR dwData);
    virtual void DestroyData();
    virtual void SerializeData(CArchive& ar);
    virtual void Offset(int nDelta);
    // 0 disjoint, 1 the node lies inside [nStart, nEnd], 2 overlapping.
    virtual int IsInRange(int nStart, int nEnd) const;
    virtual void OnRemoveText(int nStart, int nEnd);
    virtual void OnInsertText(int nOffset, int nLength);
    virtual void SetCollapsed(BOOL bCollapsed);

    BOOL IsEmpty() const { return m_nStart == -1 && m_nEnd == -1; }

    int m_nStart = -1;
    int m_nEnd = -1; // inclusive
    int m_nNameOffset = 0; // the prefix length
    BOOL m_bCollapsed = FALSE;
    CString m_strReplace = L"...";
    CRect m_rectTool; // where the collapsed text was shown; not archived
    int m_nBlockType = -2;
    DWORD m_dwFlags = kCollapsible;
    DWORD_PTR m_dwData = 0;
};
