// CList: the class library's doubly linked list. A POSITION is a node;
// it stays valid until that node is removed, so removing the element just
// passed by GetNext/GetPrev is safe during a walk.
#pragma once

#include "Archive.h"
#include "Exception.h"
#include "Object.h"

// Equality used by Find and by the map's key search; TYPE needs an operator==, or a specialisation
// of this template.
template <typename TYPE, typename ARG_TYPE>
BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// Nodes are chained both ways with null at each end, and the list owns them. InsertNode and Unlink
// do the relinking for single elements, so head, tail and count change together there; an empty
// list has both ends null and a count of 0.
template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CList : public CObject {
    // InsertNode fills this by position, so the order of the members matters.
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // nBlockSize has no effect: each node is allocated on its own.
    explicit CList(INT_PTR nBlockSize = 10) {}
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // On an empty list the end pointer is null and Node throws, here as in the other head and tail
    // accessors.
    TYPE& GetHead() { return Node(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return Node(m_pNodeHead)->data; }
    TYPE& GetTail() { return Node(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return Node(m_pNodeTail)->data; }

    TYPE RemoveHead()
    {
        CNode* p = Node(m_pNodeHead);
        // The value is moved out first because Unlink deletes the node.
        TYPE value = std::move(p->data);
        Unlink(p);
        return value;
    }
    TYPE RemoveTail()
    {
        CNode* p = Node(m_pNodeTail);
        TYPE value = std::move(p->data);
        Unlink(p);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return InsertNode(nullptr, m_pNodeHead, newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertNode(m_pNodeTail, nullptr, newElement); }
    void AddHead(const CList* pNewList)
    {
        if (pNewList == nullptr)
            AfxThrowInvalidArgException();
        // Walk backwards so the order is kept; a list added to itself is
        // copied first.
        CList copy;
        for (CNode* p = pNewList->m_pNodeHead; p != nullptr; p = p->pNext)
            copy.AddTail(p->data);
        // Adding {1, 2} to {3} puts 2 in front, then 1, which gives {1, 2, 3}.
        for (CNode* p = copy.m_pNodeTail; p != nullptr; p = p->pPrev)
            AddHead(p->data);
    }
    void AddTail(const CList* pNewList)
    {
        if (pNewList == nullptr)
            AfxThrowInvalidArgException();
        // The last node is noted before anything is added. When {1, 2} is added to itself, the
        // walk stops at the old 2 and yields {1, 2, 1, 2}; without this it would chase its own new
        // nodes forever.
        CNode* const pLast = pNewList->m_pNodeTail;
        for (CNode* p = pNewList->m_pNodeHead; p != nullptr; p = p->pNext) {
            AddTail(p->data);
            if (p == pLast)
                break;
        }
    }
    void RemoveAll()
    {
        CNode* p = m_pNodeHead;
        while (p != nullptr) {
            // The link must be read before the node is deleted.
            CNode* pNext = p->pNext;
            delete p;
            p = pNext;
        }
        m_pNodeHead = m_pNodeTail = nullptr;
        m_nCount = 0;
    }

    // Null for an empty list, so a loop that runs while the position is not null does not start.
    POSITION GetHeadPosition() const { return reinterpret_cast<POSITION>(m_pNodeHead); }
    POSITION GetTailPosition() const { return reinterpret_cast<POSITION>(m_pNodeTail); }
    // Returns the element at rPosition and moves rPosition on, to null after the tail. Calling it
    // with null throws, so test the position before each call.
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* p = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(p->pNext);
        return p->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* p = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(p->pNext);
        return p->data;
    }
    // The mirror of GetNext: start from GetTailPosition, and rPosition becomes null after the
    // head.
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* p = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(p->pPrev);
        return p->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* p = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(p->pPrev);
        return p->data;
    }
    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
    // Ends the life of the node, so the caller's position must not be used again.
    void RemoveAt(POSITION position) { Unlink(Node(position)); }

    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        // Null means "before everything" here, while InsertAfter takes it as "after everything".
        if (position == nullptr)
            return AddHead(newElement);
        CNode* p = Node(position);
        return InsertNode(p->pPrev, p, newElement);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddTail(newElement);
        CNode* p = Node(position);
        return InsertNode(p, p->pNext, newElement);
    }

    // Walks from the head, so the cost grows with nIndex. With three elements, index 2 takes two
    // steps and index 3 gives null.
    POSITION FindIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* p = m_pNodeHead;
        while (nIndex-- > 0)
            p = p->pNext;
        return reinterpret_cast<POSITION>(p);
    }
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        // The search begins behind startAfter, so passing in the last hit finds the next
        // duplicate. Passing null starts again at the head.
        CNode* p = startAfter == nullptr ? m_pNodeHead : Node(startAfter)->pNext;
        for (; p != nullptr; p = p->pNext)
            if (CompareElements<TYPE, TYPE>(&p->data, &searchValue))
                return reinterpret_cast<POSITION>(p);
        return nullptr;
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
            for (CNode* p = m_pNodeHead; p != nullptr; p = p->pNext)
                SerializeElements<TYPE>(ar, &p->data, 1);
        } else {
            const DWORD_PTR nCount = ar.ReadCount();
            // The count comes from the archive, so it is checked against the smallest size an
            // element can take before any element is read.
            ar.CheckCount(nCount, afx_detail::MinArchivedSize<TYPE>());
            for (DWORD_PTR i = 0; i < nCount; ++i) {
                TYPE value{};
                SerializeElements<TYPE>(ar, &value, 1);
                // Loaded elements go behind those already present; the list is not emptied first.
                AddTail(value);
            }
        }
    }

private:
    // Turns a null node into an exception, so callers can use the result without a test.
    static CNode* Node(CNode* p)
    {
        if (p == nullptr)
            AfxThrowInvalidArgException();
        return p;
    }
    static CNode* Node(POSITION pos)
    {
        // BEFORE_START_POSITION is a marker that a map walk starts with and not a node, so it must
        // never be dereferenced. Any other value has to be a live node of this list.
        if (pos == nullptr || pos == BEFORE_START_POSITION)
            AfxThrowInvalidArgException();
        return reinterpret_cast<CNode*>(pos);
    }
    // pPrev and pNext must be neighbours, with null standing for the end of the list. In an empty
    // list both are null, so the new node becomes head and tail.
    POSITION InsertNode(CNode* pPrev, CNode* pNext, ARG_TYPE newElement)
    {
        // Created before any link changes, so if the allocation or the copy throws, the list is as
        // it was.
        CNode* p = new CNode{pNext, pPrev, newElement};
        if (pPrev != nullptr)
            pPrev->pNext = p;
        else
            m_pNodeHead = p;
        if (pNext != nullptr)
            pNext->pPrev = p;
        else
            m_pNodeTail = p;
        ++m_nCount;
        return reinterpret_cast<POSITION>(p);
    }
    // Closes the gap around p and deletes it; p must belong to this list. Removing the only node
    // sets both ends to null.
    void Unlink(CNode* p)
    {
        if (p->pPrev != nullptr)
            p->pPrev->pNext = p->pNext;
        else
            m_pNodeHead = p->pNext;
        if (p->pNext != nullptr)
            p->pNext->pPrev = p->pPrev;
        else
            m_pNodeTail = p->pPrev;
        --m_nCount;
        delete p;
    }

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
};
