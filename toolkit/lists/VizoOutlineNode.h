// A block of the outline with its nested blocks. The children are ordered
// by start offset, each inside its parent's range; a node owns and deletes
// its children.
#pragma once

#include "Collections.h"
#include "VizoOutlineBaseNode.h"

class CVizoOutlineOwner;
struct VIZO_EDIT_OUTLINE_CHANGES;

class CVizoOutlineNode : public CVizoOutlineBaseNode {
    DECLARE_SERIAL(CVizoOutlineNode)
public:
    CVizoOutlineNode() = default;
    // The block only: no children, parent or owner.
    explicit CVizoOutlineNode(const CVizoOutlineBaseNode& src);
    ~CVizoOutlineNode() override;

    void Serialize(CArchive& ar) override;
    void OnRemoveText(int nStart, int nEnd) override;
    void OnInsertText(int nOffset, int nLength) override;
    void SetCollapsed(BOOL bCollapsed) override;

    // Inserts a copy of the template; returns the new node.
    virtual CVizoOutlineNode* AddChild(const CVizoOutlineBaseNode& nodeTemplate, VIZO_EDIT_OUTLINE_CHANGES& changes);
    virtual void SerializeChildren(CArchive& ar);
    // Takes the node into the tree below this one; returns it.
    virtual CVizoOutlineNode* InsertNode(CVizoOutlineNode* pNode, VIZO_EDIT_OUTLINE_CHANGES& changes);
    // Takes the child at the position out (into the changes' removed list)
    // and, unless its children are kept, inserts them again at its level.
    virtual CVizoOutlineNode* RemoveNode(POSITION pos, VIZO_EDIT_OUTLINE_CHANGES& changes, BOOL bKeepChildren);

    CObList& GetChildren() { return m_lstChildren; }
    const CObList& GetChildren() const { return m_lstChildren; }
    CVizoOutlineNode* GetParent() const { return m_pParent; }
    CVizoOutlineOwner* GetOwner() const { return m_pOwner; }
    void SetOwner(CVizoOutlineOwner* pOwner) { m_pOwner = pOwner; }
    // Every node holds only nodes, ordered, inside its range, linked back.
    BOOL CheckInvariants() const;

protected:
    void SetModified() const;
    void DeleteChildren();

    CObList m_lstChildren{10};
    CVizoOutlineNode* m_pParent = nullptr;
    CVizoOutlineOwner* m_pOwner = nullptr;
};
