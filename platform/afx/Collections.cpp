/*
 * Gives the named collections their runtime classes and their archive form. Arrays, lists and maps
 * of plain values hand over to the template's Serialize, while the object collections write a
 * count followed by object records. Loading objects takes a mark from the archive first; if a read
 * throws, the container drops the new pointers, the archive frees the objects loaded since the
 * mark, and the same exception goes on to the caller.
 */
#include "Collections.h"

#include <vector>

namespace {

// Reads a stored object map. A damaged stream leaves the map as it was: keys
// the read added are taken out again and the objects it read are freed.
template <class MAP, class KEY>
void ReadObjectMap(CArchive& ar, MAP& map, ULONGLONG nMinBytesPerEntry)
{
    // The count is checked before the mark is taken and before the map is touched, so a rejected
    // count changes nothing.
    const DWORD_PTR nCount = ar.ReadCount();
    ar.CheckCount(nCount, nMinBytesPerEntry);
    const size_t nMark = ar.GetLoadMark();
    std::vector<KEY> added;
    try {
        for (DWORD_PTR i = 0; i < nCount; ++i) {
            KEY key;
            ar >> key;
            CObject* pOb = ar.ReadObject(nullptr);
            CObject* pOld = nullptr;
            // Only keys the map did not hold yet are noted. A key that occurs twice in the stream
            // is found the second time and so is listed once.
            if (!map.Lookup(key, pOld))
                added.push_back(key);
            map.SetAt(key, pOb);
        }
    } catch (...) {
        // The keys go before the objects are freed, so the added entries do not point at freed
        // memory.
        for (const KEY& key : added)
            map.RemoveKey(key);
        ar.FreeLoadedSince(nMark);
        throw;
    }
}

} // namespace

// The serial classes can be created by name when an archive is read; the pointer classes further
// down get only a runtime class, since a bare address means nothing in another run.
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CUIntArray, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)

void CByteArray::Serialize(CArchive& ar)
{
    Base::Serialize(ar);
}

void CWordArray::Serialize(CArchive& ar)
{
    Base::Serialize(ar);
}

void CDWordArray::Serialize(CArchive& ar)
{
    Base::Serialize(ar);
}

void CUIntArray::Serialize(CArchive& ar)
{
    Base::Serialize(ar);
}

void CStringArray::Serialize(CArchive& ar)
{
    Base::Serialize(ar);
}

void CStringList::Serialize(CArchive& ar)
{
    Base::Serialize(ar);
}

void CMapStringToString::Serialize(CArchive& ar)
{
    Base::Serialize(ar);
}

// An object record takes at least two bytes (a WORD tag).
void CObArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
        for (INT_PTR i = 0; i < GetSize(); ++i)
            ar << GetAt(i);
    } else {
        const DWORD_PTR nCount = ar.ReadCount();
        ar.CheckCount(nCount, 2);
        // Loading replaces the contents. The old pointers are dropped without deleting their
        // objects, so a caller that still needs them must keep them elsewhere.
        RemoveAll();
        const size_t nMark = ar.GetLoadMark();
        try {
            for (DWORD_PTR i = 0; i < nCount; ++i)
                Add(ar.ReadObject(nullptr));
        } catch (...) {
            // What a damaged list read so far is freed, not left behind.
            RemoveAll();
            ar.FreeLoadedSince(nMark);
            throw;
        }
    }
}

void CObList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos != nullptr;)
            ar << GetNext(pos);
    } else {
        const DWORD_PTR nCount = ar.ReadCount();
        ar.CheckCount(nCount, 2);
        const size_t nMark = ar.GetLoadMark();
        // Loading appends to the list. With five elements present and a failure after two reads,
        // the count is 7 and the handler removes tails until it is 5 again.
        const INT_PTR nBefore = GetCount();
        try {
            for (DWORD_PTR i = 0; i < nCount; ++i)
                AddTail(ar.ReadObject(nullptr));
        } catch (...) {
            while (GetCount() > nBefore)
                RemoveTail();
            // Runs after the tails are gone, so the list does not keep pointers to the freed
            // objects.
            ar.FreeLoadedSince(nMark);
            throw;
        }
    }
}

void CMapStringToOb::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetCount()));
        for (const CPair* p = PGetFirstAssoc(); p != nullptr; p = PGetNextAssoc(p)) {
            ar << p->key;
            ar << p->value;
        }
    } else {
        // Three bytes is the least an entry can take: one for the string key and two for the
        // object's tag.
        ReadObjectMap<CMapStringToOb, CString>(ar, *this, 3);
    }
}

void CMapWordToOb::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetCount()));
        for (const CPair* p = PGetFirstAssoc(); p != nullptr; p = PGetNextAssoc(p)) {
            ar << p->key;
            ar << p->value;
        }
    } else {
        // Four bytes at least: a two-byte WORD key and the object's two-byte tag.
        ReadObjectMap<CMapWordToOb, WORD>(ar, *this, 4);
    }
}
