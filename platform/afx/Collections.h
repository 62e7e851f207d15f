// The class library's named collections, each a thin class over the
// templates so that it has a runtime class and its archive form.
// Object collections archive their elements as object records (see
// CArchive); they do not own the objects, so the caller deletes them.
#pragma once

#include "Array.h"
#include "List.h"
#include "Map.h"

#define LUMBR_NAMED_COLLECTION(name, ...) \
    class name : public __VA_ARGS__ { \
        using Base = __VA_ARGS__; \
        DECLARE_SERIAL(name) \
    public: \
        using Base::Base; \
        void Serialize(CArchive& ar) override; \
    };

LUMBR_NAMED_COLLECTION(CByteArray, CArray<BYTE, BYTE>)
LUMBR_NAMED_COLLECTION(CWordArray, CArray<WORD, WORD>)
LUMBR_NAMED_COLLECTION(CDWordArray, CArray<DWORD, DWORD>)
LUMBR_NAMED_COLLECTION(CUIntArray, CArray<UINT, UINT>)
LUMBR_NAMED_COLLECTION(CStringArray, CArray<CString, const CString&>)
LUMBR_NAMED_COLLECTION(CObArray, CArray<CObject*, CObject*>)
LUMBR_NAMED_COLLECTION(CStringList, CList<CString, const CString&>)
LUMBR_NAMED_COLLECTION(CObList, CList<CObject*, CObject*>)
LUMBR_NAMED_COLLECTION(CMapStringToOb, CMap<CString, LPCTSTR, CObject*, CObject*>)
LUMBR_NAMED_COLLECTION(CMapStringToString, CMap<CString, LPCTSTR, CString, LPCTSTR>)
LUMBR_NAMED_COLLECTION(CMapWordToOb, CMap<WORD, WORD, CObject*, CObject*, CMapHashShift<WORD>>)

// Pointer collections cannot be archived.
#define LUMBR_POINTER_COLLECTION(name, ...) \
    class name : public __VA_ARGS__ { \
        using Base = __VA_ARGS__; \
        DECLARE_DYNAMIC(name) \
    public: \
        using Base::Base; \
    };

LUMBR_POINTER_COLLECTION(CPtrArray, CArray<void*, void*>)
LUMBR_POINTER_COLLECTION(CPtrList, CList<void*, void*>)
LUMBR_POINTER_COLLECTION(CMapStringToPtr, CMap<CString, LPCTSTR, void*, void*>)
LUMBR_POINTER_COLLECTION(CMapPtrToPtr, CMap<void*, void*, void*, void*, CMapHashShift<void*>>)
LUMBR_POINTER_COLLECTION(CMapPtrToWord, CMap<void*, void*, WORD, WORD, CMapHashShift<void*>>)
LUMBR_POINTER_COLLECTION(CMapWordToPtr, CMap<WORD, WORD, void*, void*, CMapHashShift<WORD>>)

#undef LUMBR_NAMED_COLLECTION
#undef LUMBR_POINTER_COLLECTION
