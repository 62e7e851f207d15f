/*
 * Maintains a tree of nested outline blocks and places each new block by its range. Text edits run
 * down the tree, adjusting a node first and then its children. InsertNode may sink into a child,
 * pull children under the new node, or break up blocks that overlap it through RemoveNode, which
 * calls InsertNode again for the freed children. Both write what they did into the caller's change
 * record, which holds nodes taken out of the tree, and then mark the owner modified.
 */
#include "VizoOutlineNode.h"

#include "Archive.h"
#include "VizoEditOutlineChanges.h"
#include "VizoOutlineOwner.h"

IMPLEMENT_SERIAL(CVizoOutlineNode, CVizoOutlineBaseNode, 1)

CVizoOutlineNode::CVizoOutlineNode(const CVizoOutlineBaseNode& src)
    : CVizoOutlineBaseNode(src)
{
}

CVizoOutlineNode::~CVizoOutlineNode()
{
    DeleteChildren();
    m_pParent = nullptr;
    m_dwData = 0;
}

void CVizoOutlineNode::DeleteChildren()
{
    // The node leaves the list before it is deleted, so the list holds no dangling pointer while
    // the child's destructor deletes its own subtree.
    while (!m_lstChildren.IsEmpty())
        delete m_lstChildren.RemoveHead();
}

void CVizoOutlineNode::SetModified() const
{
    if (m_pOwner != nullptr)
        m_pOwner->SetOutlineModified();
}

void CVizoOutlineNode::Serialize(CArchive& ar)
{
    CVizoOutlineBaseNode::Serialize(ar);
    SerializeChildren(ar);
}

void CVizoOutlineNode::SerializeChildren(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_lstChildren.GetCount()));
        for (POSITION pos = m_lstChildren.GetHeadPosition(); pos != nullptr;) {
            auto* pChild = static_cast<CVizoOutlineNode*>(m_lstChildren.GetNext(pos));
            pChild->m_pParent = this;
            ar << pChild;
        }
        return;
    }
    // Loading replaces the present children. Each child reads its own children inside ReadObject,
    // so the recursion follows the depth of the archived tree.
    DeleteChildren();
    const DWORD_PTR nCount = ar.ReadCount();
    // A child takes at least its class or object tag.
    ar.CheckCount(nCount, 2);
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        const size_t nMark = ar.GetLoadMark();
        CObject* pOb = ar.ReadObject(RUNTIME_CLASS(CVizoOutlineNode));
        // Only a node read here, new, can be a child: a null or a reference
        // to a node read before (an ancestor, a sibling) would share it.
        if (pOb == nullptr || ar.GetLoadMark() == nMark)
            AfxThrowArchiveException(CArchiveException::badIndex);
        ar.ForgetLoadedSince(nMark);
        auto* pChild = static_cast<CVizoOutlineNode*>(pOb);
        pChild->m_pParent = this;
        pChild->m_pOwner = m_pOwner;
        m_lstChildren.AddTail(pChild);
    }
}

// An empty node keeps its -1 offsets but still passes the edit on. A node wholly inside the
// removed text stays as it was, so its owner has to take it out.
void CVizoOutlineNode::OnRemoveText(int nStart, int nEnd)
{
    CVizoOutlineBaseNode::OnRemoveText(nStart, nEnd);
    for (POSITION pos = m_lstChildren.GetHeadPosition(); pos != nullptr;)
        static_cast<CVizoOutlineNode*>(m_lstChildren.GetNext(pos))->OnRemoveText(nStart, nEnd);
}

void CVizoOutlineNode::OnInsertText(int nOffset, int nLength)
{
    CVizoOutlineBaseNode::OnInsertText(nOffset, nLength);
    for (POSITION pos = m_lstChildren.GetHeadPosition(); pos != nullptr;)
        static_cast<CVizoOutlineNode*>(m_lstChildren.GetNext(pos))->OnInsertText(nOffset, nLength);
}

void CVizoOutlineNode::SetCollapsed(BOOL bCollapsed)
{
    CVizoOutlineBaseNode::SetCollapsed(bCollapsed);
    SetModified();
}

CVizoOutlineNode* CVizoOutlineNode::AddChild(const CVizoOutlineBaseNode& nodeTemplate,
                                             VIZO_EDIT_OUTLINE_CHANGES& changes)
{
    return InsertNode(new CVizoOutlineNode(nodeTemplate), changes);
}

CVizoOutlineNode* CVizoOutlineNode::InsertNode(CVizoOutlineNode* pNode, VIZO_EDIT_OUTLINE_CHANGES& changes)
{
    if (pNode == nullptr)
        return nullptr;
    pNode->m_pOwner = m_pOwner;
    // Each pass either ends, moves on, or takes one node out of this list
    // for good (into pNode, or removed): the walk is bounded by the tree.
    for (POSITION pos = m_lstChildren.GetHeadPosition(); pos != nullptr;) {
        const POSITION posChild = pos;
        auto* pChild = static_cast<CVizoOutlineNode*>(m_lstChildren.GetNext(pos));
        // The children are ordered by start, so the first one lying wholly after the node marks
        // its place.
        if (pNode->m_nEnd < pChild->m_nStart) {
            m_lstChildren.InsertBefore(posChild, pNode);
            pNode->m_pParent = this;
            changes.m_lstInserted.AddTail(pNode);
            break;
        }
        // This test comes before the opposite one, so for equal ranges the existing child goes
        // below the new node.
        if (pChild->IsInRange(pNode->m_nStart, pNode->m_nEnd) == 1) {
            m_lstChildren.RemoveAt(posChild);
            pChild->m_pParent = nullptr;
            // A node inserted under this same record just stops being reported as inserted. An
            // older one is listed as removed from its place and also as kept, since it lives on
            // below pNode.
            if (POSITION posIns = changes.m_lstInserted.Find(pChild))
                changes.m_lstInserted.RemoveAt(posIns);
            else {
                changes.m_lstRemoved.AddTail(pChild);
                changes.m_lstKept.AddTail(pChild);
            }
            VIZO_EDIT_OUTLINE_CHANGES inner;
            inner.m_bDeleteRemoved = TRUE;
            pNode->InsertNode(pChild, inner);
            // The outer record takes over what the inner one removed: freeing
            // it here would leave the outer record pointing at freed nodes.
            // A node the inner walk removed for good is no longer kept.
            for (POSITION posRem = inner.m_lstRemoved.GetHeadPosition(); posRem != nullptr;) {
                CObject* pRemoved = inner.m_lstRemoved.GetNext(posRem);
                if (inner.m_lstKept.Find(pRemoved) != nullptr)
                    continue;
                while (POSITION posKept = changes.m_lstKept.Find(pRemoved))
                    changes.m_lstKept.RemoveAt(posKept);
            }
            changes.m_lstRemoved.AddTail(&inner.m_lstRemoved);
            changes.m_lstKept.AddTail(&inner.m_lstKept);
            // Emptied so that the inner record, set to delete what was removed, holds none of
            // these nodes when it goes out of scope.
            inner.m_lstRemoved.RemoveAll();
            inner.m_lstKept.RemoveAll();
            continue;
        }
        // The node fits inside this child: the same search goes on one level down, and the node is
        // linked and recorded there.
        if (pNode->IsInRange(pChild->m_nStart, pChild->m_nEnd) == 1) {
            pChild->InsertNode(pNode, changes);
            break;
        }
        // A partial overlap cannot nest, so the old child goes and its children come up to this
        // level. Inserting 15..30 over 10..20 with children 12..14 and 16..18 leaves 12..14 here
        // and takes 16..18 under the new node.
        if (pNode->IsInRange(pChild->m_nStart, pChild->m_nEnd) == 2) {
            RemoveNode(posChild, changes, FALSE);
            // The children just brought up may lie anywhere in the list, and the saved position
            // may be out of date, so the walk starts again.
            pos = m_lstChildren.GetHeadPosition();
        }
    }
    if (pNode->m_pParent == nullptr) {
        m_lstChildren.AddTail(pNode);
        pNode->m_pParent = this;
        changes.m_lstInserted.AddTail(pNode);
    }
    SetModified();
    return pNode;
}

// The node is not deleted here: it stays reachable through the record's removed list, and the
// returned pointer is still valid.
CVizoOutlineNode* CVizoOutlineNode::RemoveNode(POSITION pos, VIZO_EDIT_OUTLINE_CHANGES& changes, BOOL bKeepChildren)
{
    if (pos == nullptr)
        return nullptr;
    auto* pNode = static_cast<CVizoOutlineNode*>(m_lstChildren.GetAt(pos));
    // Out of the list first, so its children, inserted again below, do not meet their former
    // parent and sink back into it.
    m_lstChildren.RemoveAt(pos);
    changes.m_lstRemoved.AddTail(pNode);
    if (!bKeepChildren) {
        CVizoOutlineNode* pTarget = pNode->m_pParent != nullptr ? pNode->m_pParent : this;
        while (!pNode->m_lstChildren.IsEmpty()) {
            auto* pChild = static_cast<CVizoOutlineNode*>(pNode->m_lstChildren.RemoveHead());
            pChild->m_pParent = nullptr;
            pTarget->InsertNode(pChild, changes);
        }
    }
    // Cleared only now because the loop above finds its target through this link.
    pNode->m_pParent = nullptr;
    SetModified();
    return pNode;
}

BOOL CVizoOutlineNode::CheckInvariants() const
{
    const CVizoOutlineNode* pPrev = nullptr;
    for (POSITION pos = m_lstChildren.GetHeadPosition(); pos != nullptr;) {
        const CObject* pOb = m_lstChildren.GetNext(pos);
        if (pOb == nullptr || !pOb->IsKindOf(RUNTIME_CLASS(CVizoOutlineNode)))
            return FALSE;
        const auto* pChild = static_cast<const CVizoOutlineNode*>(pOb);
        if (pChild->m_pParent != this)
            return FALSE;
        // Equal starts pass; only a start before the previous child's fails.
        if (pPrev != nullptr && pPrev->m_nStart > pChild->m_nStart)
            return FALSE;
        // An empty node sets no bounds for its children, and an empty child is not measured.
        if (!IsEmpty() && !pChild->IsEmpty() && pChild->IsInRange(m_nStart, m_nEnd) != 1)
            return FALSE;
        if (!pChild->CheckInvariants())
            return FALSE;
        pPrev = pChild;
    }
    return TRUE;
}
