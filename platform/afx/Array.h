// CArray: the class library's growable array. An index outside the array
// throws CInvalidArgException (GetAt, SetAt, ElementAt, operator[],
// RemoveAt, InsertAt); SetAtGrow grows the array to reach the index.
#pragma once

#include "Archive.h"
#include "Exception.h"
#include "Object.h"

#include <utility>
#include <vector>

// Keeps the elements in one std::vector behind the signed sizes and indexes its callers use.
// GetAt, SetAt and ElementAt pass their index through Check, while SetAtGrow and the InsertAt
// overloads have their own rules and pad the array when the index lies past the end. Methods that
// take an element by reference copy it before the storage can move, so the argument may come from
// the array itself. Pointers and references handed out may be void after a call that grows,
// assigns or shrinks the storage.
template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    // Copying is off, so an array cannot be passed by value; Copy and Append duplicate the
    // elements explicitly.
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    // An empty array gives -1, so a loop that runs while i <= GetUpperBound() does nothing.
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nNewSize < 0)
            AfxThrowInvalidArgException();
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        // New slots are value-initialised, so numbers start at zero and pointers at null.
        m_data.resize(static_cast<size_t>(nNewSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    // clear() keeps the vector's capacity; FreeExtra afterwards asks for that memory back.
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_data[Check(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_data[Check(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[Check(nIndex)] = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_data[Check(nIndex)]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_data[Check(nIndex)]; }
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            AfxThrowInvalidArgException();
        // With three elements and nIndex 5 the array grows to six, and slots 3 and 4 hold
        // value-initialised elements.
        if (nIndex >= GetSize()) {
            TYPE copy = newElement;  // newElement may live in this array
            m_data.resize(static_cast<size_t>(nIndex) + 1);
            m_data[static_cast<size_t>(nIndex)] = std::move(copy);
        } else {
            m_data[static_cast<size_t>(nIndex)] = newElement;
        }
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        // The copy stays valid if push_back moves the elements and newElement refers to one of
        // them.
        TYPE copy = newElement;
        m_data.push_back(std::move(copy));
        return GetSize() - 1;
    }
    INT_PTR Append(const CArray& src)
    {
        const INT_PTR nOldSize = GetSize();
        // A vector may not insert a range of itself, so appending to itself goes through a copy:
        // {1, 2} becomes {1, 2, 1, 2} and the result is 2, the index of the first added element.
        if (&src == this) {
            std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return nOldSize;
    }
    void Copy(const CArray& src)
    {
        if (&src != this)
            m_data = src.m_data;
    }

    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0)
            AfxThrowInvalidArgException();
        TYPE copy = newElement;
        // Only a negative index or count throws. With two elements, nIndex 5 and nCount 2, the
        // array is first padded to five and ends with seven.
        if (nIndex >= GetSize())
            m_data.resize(static_cast<size_t>(nIndex));
        m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), copy);
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
    {
        if (pNewArray == nullptr || nStartIndex < 0)
            AfxThrowInvalidArgException();
        // Copied before any resize, because pNewArray may be this array.
        std::vector<TYPE> copy(pNewArray->m_data);
        if (nStartIndex >= GetSize())
            m_data.resize(static_cast<size_t>(nStartIndex));
        m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        // Removing zero elements at nIndex equal to the size passes and changes nothing.
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize())
            AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
            SerializeElements<TYPE>(ar, GetData(), GetSize());
        } else {
            const DWORD_PTR nCount = ar.ReadCount();
            // The count comes from the stream, so it is held against the smallest archived size of
            // an element before SetSize allocates for it.
            ar.CheckCount(nCount, afx_detail::MinArchivedSize<TYPE>());
            SetSize(static_cast<INT_PTR>(nCount));
            SerializeElements<TYPE>(ar, GetData(), GetSize());
        }
    }

protected:
    size_t Check(INT_PTR nIndex) const
    {
        // Rejecting negative values first keeps the cast to size_t from turning -1 into a huge
        // index.
        if (nIndex < 0 || nIndex >= GetSize())
            AfxThrowInvalidArgException();
        return static_cast<size_t>(nIndex);
    }

    std::vector<TYPE> m_data;
    INT_PTR m_nGrowBy = -1;
};
