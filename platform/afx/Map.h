// CMap: the class library's hash map, reproduced bucket for bucket because
// callers observe its walk order.
//
// - The table has 17 buckets unless InitHashTable sets another size; it is
//   allocated on the first insertion.
// - A key goes to bucket HashKey(key) % size; a new entry is put at the
//   head of its bucket's chain.
// - GetStartPosition/GetNextAssoc walk the buckets from 0 upwards and each
//   chain from its head, i.e. the newest entry of a bucket comes first.
// - The POSITION returned by GetNextAssoc designates the entry after the one
//   just returned, so removing the returned key during a walk is safe.
//
// HashKey: numbers use the minimal-standard (Park-Miller) step on the key
// truncated to a 32-bit integer (floating-point keys toward zero); pointers are shifted right by 4; strings use
// h = h * 33 + ch. A caller may specialise HashKey<ARG_KEY> for its own key
// type (the planner does for dates). The word- and pointer-keyed named maps
// shift the key right by 4.
#pragma once

#include "Archive.h"
#include "Exception.h"
#include "List.h"
#include "Object.h"

#include <cstdint>
#include <memory>
#include <type_traits>

template <typename ARG_KEY>
UINT AFXAPI HashKey(ARG_KEY key)
{
    using K = std::remove_cv_t<std::remove_reference_t<ARG_KEY>>;
    if constexpr (std::is_pointer_v<K>) {
        return static_cast<UINT>(reinterpret_cast<DWORD_PTR>(key) >> 4);
    } else {
        static_assert(std::is_arithmetic_v<K> || std::is_enum_v<K>, "specialise HashKey for this key type");
        long long n;
        if constexpr (std::is_floating_point_v<K>) {
            // Truncated toward zero; a value beyond 32 bits gives the
            // "indefinite" integer, as the original conversion does.
            const double d = static_cast<double>(key);
            n = (d > -2147483649.0 && d < 2147483648.0) ? static_cast<long long>(d) : INT32_MIN;
        } else {
            n = static_cast<std::int32_t>(static_cast<long long>(key));
        }
        const long long q = n / 127773;
        const long long r = n % 127773;
        long long h = 16807 * r - 2836 * q;
        if (h < 0)
            h += 2147483647;
        return static_cast<UINT>(h);
    }
}

namespace afx_detail {
template <typename XCHAR>
UINT HashString(const XCHAR* key)
{
    UINT nHash = 0;
    if (key != nullptr)
        for (; *key != 0; ++key)
            nHash = (nHash << 5) + nHash + static_cast<UINT>(static_cast<std::make_unsigned_t<XCHAR>>(*key));
    return nHash;
}
} // namespace afx_detail

template <>
inline UINT AFXAPI HashKey<LPCWSTR>(LPCWSTR key)
{
    return afx_detail::HashString(key);
}
template <>
inline UINT AFXAPI HashKey<LPCSTR>(LPCSTR key)
{
    return afx_detail::HashString(key);
}
template <>
inline UINT AFXAPI HashKey<const CStringW&>(const CStringW& key)
{
    return afx_detail::HashString(key.GetString());
}
template <>
inline UINT AFXAPI HashKey<const CStringA&>(const CStringA& key)
{
    return afx_detail::HashString(key.GetString());
}
template <>
inline UINT AFXAPI HashKey<CStringW>(CStringW key)
{
    return afx_detail::HashString(key.GetString());
}

// Hash policies: the class library's template map and its named maps.
template <typename ARG_KEY>
struct CMapHashDefault {
    static UINT Hash(ARG_KEY key) { return HashKey<ARG_KEY>(key); }
};
template <typename ARG_KEY>
struct CMapHashShift {
    static UINT Hash(ARG_KEY key)
    {
        if constexpr (std::is_pointer_v<ARG_KEY>)
            return static_cast<UINT>(reinterpret_cast<DWORD_PTR>(key) >> 4);
        else
            return static_cast<UINT>(static_cast<DWORD_PTR>(key) >> 4);
    }
};

template <typename KEY, typename ARG_KEY = const KEY&, typename VALUE = KEY, typename ARG_VALUE = const VALUE&,
          typename HASH = CMapHashDefault<ARG_KEY>>
class CMap : public CObject {
public:
    class CPair {
    public:
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
    };

private:
    class CAssoc : public CPair {
    public:
        explicit CAssoc(ARG_KEY keyval) : CPair(keyval) {}
        CAssoc* pNext = nullptr;
        UINT nHashValue = 0;  // the bucket
    };

public:
    using BASE_KEY = KEY;
    using BASE_ARG_KEY = ARG_KEY;
    using BASE_VALUE = VALUE;
    using BASE_ARG_VALUE = ARG_VALUE;

    explicit CMap(INT_PTR nBlockSize = 10) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        UINT nBucket;
        const CAssoc* p = GetAssocAt(key, nBucket);
        if (p == nullptr)
            return FALSE;
        rValue = p->value;
        return TRUE;
    }
    const CPair* PLookup(ARG_KEY key) const
    {
        UINT nBucket;
        return GetAssocAt(key, nBucket);
    }
    CPair* PLookup(ARG_KEY key)
    {
        UINT nBucket;
        return GetAssocAt(key, nBucket);
    }

    VALUE& operator[](ARG_KEY key)
    {
        UINT nBucket;
        CAssoc* p = GetAssocAt(key, nBucket);
        if (p == nullptr) {
            if (!m_pHashTable)
                InitHashTable(m_nHashTableSize);
            p = new CAssoc(key);
            p->nHashValue = nBucket;
            p->pNext = m_pHashTable[nBucket];
            m_pHashTable[nBucket] = p;
            ++m_nCount;
        }
        return p->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key)
    {
        if (!m_pHashTable)
            return FALSE;
        const UINT nBucket = HASH::Hash(key) % m_nHashTableSize;
        CAssoc** ppPrev = &m_pHashTable[nBucket];
        const KEY k = KeyOf(key);
        for (CAssoc* p = *ppPrev; p != nullptr; p = p->pNext) {
            if (CompareElements<KEY, KEY>(&p->key, &k)) {
                *ppPrev = p->pNext;
                delete p;
                --m_nCount;
                return TRUE;
            }
            ppPrev = &p->pNext;
        }
        return FALSE;
    }
    void RemoveAll()
    {
        if (m_pHashTable) {
            for (UINT i = 0; i < m_nHashTableSize; ++i) {
                CAssoc* p = m_pHashTable[i];
                while (p != nullptr) {
                    CAssoc* pNext = p->pNext;
                    delete p;
                    p = pNext;
                }
            }
        }
        m_pHashTable.reset();
        m_nCount = 0;
    }

    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        const CAssoc* p = Advance(rNextPosition);
        rKey = p->key;
        rValue = p->value;
    }
    const CPair* PGetFirstAssoc() const { return FirstAssoc(); }
    CPair* PGetFirstAssoc() { return FirstAssoc(); }
    const CPair* PGetNextAssoc(const CPair* pAssoc) const { return NextAssoc(static_cast<const CAssoc*>(pAssoc)); }
    CPair* PGetNextAssoc(const CPair* pAssoc) { return NextAssoc(static_cast<const CAssoc*>(pAssoc)); }

    // Sets the bucket count. Entries already present are redistributed in
    // walk order, each at the head of its new bucket.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE)
    {
        if (nHashSize == 0)
            AfxThrowInvalidArgException();
        std::unique_ptr<CAssoc*[]> pOld = std::move(m_pHashTable);
        const UINT nOldSize = m_nHashTableSize;
        m_nHashTableSize = nHashSize;
        if (bAllocNow || pOld)
            m_pHashTable.reset(new CAssoc*[nHashSize]());
        if (!pOld)
            return;
        for (UINT i = 0; i < nOldSize; ++i) {
            for (CAssoc* p = pOld[i]; p != nullptr;) {
                CAssoc* pNext = p->pNext;
                p->nHashValue = HASH::Hash(p->key) % m_nHashTableSize;
                p->pNext = m_pHashTable[p->nHashValue];
                m_pHashTable[p->nHashValue] = p;
                p = pNext;
            }
        }
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
            for (const CPair* p = PGetFirstAssoc(); p != nullptr; p = PGetNextAssoc(p)) {
                KEY key = p->key;
                SerializeElements<KEY>(ar, &key, 1);
                SerializeElements<VALUE>(ar, const_cast<VALUE*>(&p->value), 1);
            }
        } else {
            const DWORD_PTR nCount = ar.ReadCount();
            ar.CheckCount(nCount, afx_detail::MinArchivedSize<KEY>() + afx_detail::MinArchivedSize<VALUE>());
            for (DWORD_PTR i = 0; i < nCount; ++i) {
                KEY key{};
                VALUE value{};
                SerializeElements<KEY>(ar, &key, 1);
                SerializeElements<VALUE>(ar, &value, 1);
                SetAt(key, value);
            }
        }
    }

protected:
    // The key as stored, for comparison with a stored key.
    static KEY KeyOf(ARG_KEY key) { return KEY(key); }

    CAssoc* GetAssocAt(ARG_KEY key, UINT& nBucket) const
    {
        nBucket = HASH::Hash(key) % m_nHashTableSize;
        if (!m_pHashTable)
            return nullptr;
        const KEY k = KeyOf(key);
        for (CAssoc* p = m_pHashTable[nBucket]; p != nullptr; p = p->pNext)
            if (CompareElements<KEY, KEY>(&p->key, &k))
                return p;
        return nullptr;
    }
    CAssoc* FirstAssoc() const
    {
        if (!m_pHashTable || m_nCount == 0)
            return nullptr;
        for (UINT i = 0; i < m_nHashTableSize; ++i)
            if (m_pHashTable[i] != nullptr)
                return m_pHashTable[i];
        return nullptr;
    }
    CAssoc* NextAssoc(const CAssoc* p) const
    {
        if (p == nullptr)
            return nullptr;
        if (p->pNext != nullptr)
            return p->pNext;
        for (UINT i = p->nHashValue + 1; i < m_nHashTableSize; ++i)
            if (m_pHashTable[i] != nullptr)
                return m_pHashTable[i];
        return nullptr;
    }
    const CAssoc* Advance(POSITION& rNextPosition) const
    {
        const CAssoc* p = rNextPosition == BEFORE_START_POSITION ? FirstAssoc()
                                                                 : reinterpret_cast<const CAssoc*>(rNextPosition);
        if (p == nullptr)
            AfxThrowInvalidArgException();
        rNextPosition = reinterpret_cast<POSITION>(NextAssoc(p));
        return p;
    }

    std::unique_ptr<CAssoc*[]> m_pHashTable;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};
