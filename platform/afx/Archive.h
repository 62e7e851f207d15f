// CArchive: the class library's binary serialization over a CFile.
//
// Encoding (all integers little-endian):
// - BYTE/char/bool 1 byte, WORD/short/wchar_t 2 (a wchar_t outside the basic
//   plane is stored as U+FFFD), int/UINT/LONG/DWORD/float 4, long,
//   long long and their unsigned forms 8, double 8.
// - Counts (WriteCount): a WORD below 0xFFFF; else 0xFFFF and a DWORD below
//   0xFFFFFFFF; else 0xFFFFFFFF and a 64-bit count.
// - Strings: length prefix (a BYTE below 0xFF; else 0xFF and a WORD below
//   0xFFFE; else 0xFFFF and a DWORD below 0xFFFFFFFF; else 0xFFFFFFFF and a
//   64-bit length). Wide strings are preceded by the Unicode marker 0xFF,
//   0xFFFE and stored as UTF-16LE, the length counting UTF-16 units; narrow
//   strings are stored as their bytes.
// - Objects: 0x0000 is null. A class seen for the first time is written as
//   0xFFFF, its schema (WORD), the length (WORD) and the ASCII bytes of its
//   name, followed by the object. Classes and objects then share one index
//   space counting from 1: a class already written is 0x8000 | index, an
//   object already written is its index; indexes from 0x7FFF on are written
//   as 0x7FFF followed by a DWORD (0x80000000 | index for classes).
//
// Loading treats the data as outside input: every length and count is
// checked against the bytes left, a class name must name a registered
// serializable class derived from the class asked for, indexes must refer
// to what was read before, and object nesting is bounded. Any fault throws
// CArchiveException; nothing is read past the end.
#pragma once

#include "Exception.h"
#include "Object.h"
#include "String.h"

#include <vector>

class CFile;
class CDocument;

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const { return m_nBufPos >= m_buffer.size(); }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being loaded; reading it resets it to -1.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Reads exactly nCount bytes or throws endOfFile.
    void EnsureRead(void* lpBuf, size_t nCount);
    void Flush();
    void Close();
    void Abort();

    CArchive& operator<<(bool v);
    CArchive& operator<<(char v) { return WriteRaw(&v, 1); }
    CArchive& operator<<(signed char v) { return WriteRaw(&v, 1); }
    CArchive& operator<<(unsigned char v) { return WriteRaw(&v, 1); }
    CArchive& operator<<(short v) { return WriteLE(static_cast<unsigned short>(v), 2); }
    CArchive& operator<<(unsigned short v) { return WriteLE(v, 2); }
    CArchive& operator<<(wchar_t v);
    CArchive& operator<<(int v) { return WriteLE(static_cast<unsigned int>(v), 4); }
    CArchive& operator<<(unsigned int v) { return WriteLE(v, 4); }
    CArchive& operator<<(long v) { return WriteLE(static_cast<unsigned long long>(v), 8); }
    CArchive& operator<<(unsigned long v) { return WriteLE(v, 8); }
    CArchive& operator<<(long long v) { return WriteLE(static_cast<unsigned long long>(v), 8); }
    CArchive& operator<<(unsigned long long v) { return WriteLE(v, 8); }
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const CObject* pOb)
    {
        WriteObject(pOb);
        return *this;
    }
    CArchive& operator<<(const wchar_t* psz);
    CArchive& operator<<(const char* psz);
    CArchive& operator<<(const void*) = delete;  // raw pointers are never archived

    CArchive& operator>>(bool& v);
    CArchive& operator>>(char& v) { return ReadRaw(&v, 1); }
    CArchive& operator>>(signed char& v) { return ReadRaw(&v, 1); }
    CArchive& operator>>(unsigned char& v) { return ReadRaw(&v, 1); }
    CArchive& operator>>(short& v) { v = static_cast<short>(ReadLE(2)); return *this; }
    CArchive& operator>>(unsigned short& v) { v = static_cast<unsigned short>(ReadLE(2)); return *this; }
    CArchive& operator>>(wchar_t& v) { v = static_cast<wchar_t>(ReadLE(2)); return *this; }
    CArchive& operator>>(int& v) { v = static_cast<int>(static_cast<unsigned int>(ReadLE(4))); return *this; }
    CArchive& operator>>(unsigned int& v) { v = static_cast<unsigned int>(ReadLE(4)); return *this; }
    CArchive& operator>>(long& v) { v = static_cast<long>(ReadLE(8)); return *this; }
    CArchive& operator>>(unsigned long& v) { v = static_cast<unsigned long>(ReadLE(8)); return *this; }
    CArchive& operator>>(long long& v) { v = static_cast<long long>(ReadLE(8)); return *this; }
    CArchive& operator>>(unsigned long long& v) { v = ReadLE(8); return *this; }
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(CObject*& pOb)
    {
        pOb = ReadObject(nullptr);
        return *this;
    }
    CArchive& operator>>(const CObject*& pOb)
    {
        pOb = ReadObject(nullptr);
        return *this;
    }

    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);
    // Throws unless nCount items of at least cbMinItem bytes each can still
    // be in the data being loaded; callers check before allocating.
    void CheckCount(ULONGLONG nCount, ULONGLONG cbMinItem) const;
    // Bytes left to load; -1 when the file cannot tell.
    LONGLONG GetBytesLeft() const;

    // pClassRefRequested null means any serializable class.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteObject(const CObject* pOb);
    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    void SerializeClass(const CRuntimeClass* pClassRef);
    // For a writer that writes each object once (the rows of a grid block):
    // objects still take their indexes but are not remembered, so storing
    // hundreds of thousands of them needs no map. An object written twice
    // is then written in full twice.
    void SetObjectsWrittenOnce(BOOL bOnce) { m_bObjectsOnce = bOnce != FALSE; }
    // Makes an object known to the archive without writing it, so that
    // later references resolve to it (called on both sides alike).
    void MapObject(const CObject* pOb);

    // For collections that read objects they do not own: the position before
    // a read, and the freeing, after a failure, of every object made since
    // that no other object made by this archive owns (see ReadObject).
    size_t GetLoadMark() const { return m_loadArray.size(); }
    void FreeLoadedSince(size_t nMark);
    // For a reader that takes what it read and may free or place it: the
    // objects made since the mark are no longer the archive's to hand out,
    // so a later reference to one of them is an error, never the object.
    void ForgetLoadedSince(size_t nMark);

    // Strings as length-prefixed text (see the encoding above).
    void WriteStringData(const CStringW& str);
    void WriteStringData(const CStringA& str);
    void ReadStringData(CStringW& str);
    void ReadStringData(CStringA& str);

    // Text: WriteString writes the characters as UTF-16LE, without a
    // terminator or added line ends; ReadString reads up to "\n" and drops
    // the "\r\n" or "\n".
    void WriteString(LPCTSTR lpsz);
    BOOL ReadString(CString& rString);

    CDocument* m_pDocument = nullptr;

    // Bounds of the object records.
    enum : DWORD { kMaxMapCount = 0x3FFFFFFE, kMaxNesting = 2000, kMaxClassName = 64 };

private:
    CArchive& WriteRaw(const void* p, size_t n);
    CArchive& ReadRaw(void* p, size_t n);
    CArchive& WriteLE(unsigned long long v, int nBytes);
    unsigned long long ReadLE(int nBytes);
    void FillBuffer();
    void CheckLoading() const;
    void CheckStoring() const;
    ULONGLONG ReadStringLength(bool& bUnicode);
    void WriteStringLength(ULONGLONG nLength, bool bUnicode);
    CRuntimeClass* ReadClassRecord(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag);
    DWORD NextMapIndex();
    void GrowLoadArray();

    struct LoadEntry {
        void* p;
        bool bClass;
        UINT nSchema;
        bool bCreated = false; // made by ReadObject, not mapped by a caller
        bool bOwned = false;   // handed to an object that frees it
    };

    CFile* m_pFile;
    UINT m_nMode;
    size_t m_nBufSize;
    std::vector<BYTE> m_buffer;
    size_t m_nBufPos = 0;
    bool m_bClosed = false;
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    DWORD m_nMapCount = 1;
    DWORD m_nNesting = 0;
    bool m_bObjectsOnce = false;
    // Objects and classes written so far and their indexes. Open addressing
    // in one array: a block of rows maps hundreds of thousands of objects,
    // and a node per entry made the map the slowest part of storing.
    class CStoreMap {
    public:
        const DWORD* Find(const void* p) const;
        void Insert(const void* p, DWORD nIndex);

    private:
        struct Slot {
            const void* p;
            DWORD nIndex;
        };
        void Grow();
        std::vector<Slot> m_slots; // size a power of two, at most half full
        size_t m_nCount = 0;
    };
    CStoreMap m_storeMap;
    std::vector<LoadEntry> m_loadArray;
    std::vector<CObject*> m_reading; // objects whose Serialize is running, innermost last
};

CArchive& operator<<(CArchive& ar, const CStringW& str);
CArchive& operator<<(CArchive& ar, const CStringA& str);
CArchive& operator>>(CArchive& ar, CStringW& str);
CArchive& operator>>(CArchive& ar, CStringA& str);

// Derived pointer types read through the checked path of their class.
template <typename T>
CArchive& operator>>(CArchive& ar, T*& pOb)
    requires(std::is_base_of_v<CObject, T> && !std::is_same_v<T, CObject>)
{
    pOb = static_cast<T*>(ar.ReadObject(RUNTIME_CLASS(T)));
    return ar;
}

namespace afx_detail {
// The fewest bytes one archived element of the type takes, to bound counts.
template <typename TYPE>
constexpr ULONGLONG MinArchivedSize()
{
    if constexpr (std::is_same_v<TYPE, wchar_t>)
        return 2;
    else if constexpr (std::is_arithmetic_v<TYPE>)
        return sizeof(TYPE);
    else
        return 1;
}
} // namespace afx_detail

// Element helpers used by the collection templates: values with archive
// operators go through them (CString as a string); other plain structures
// are stored as their bytes, as the class library does; raw pointers are
// never archived (CNotSupportedException), only CObject-derived objects.
template <typename TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if constexpr (std::is_pointer_v<TYPE>) {
        if (nCount > 0)
            AfxThrowNotSupportedException();
    } else if constexpr (std::is_enum_v<TYPE>) {
        for (INT_PTR i = 0; i < nCount; ++i) {
            if (ar.IsStoring()) {
                ar << static_cast<std::underlying_type_t<TYPE>>(pElements[i]);
            } else {
                std::underlying_type_t<TYPE> v{};
                ar >> v;
                pElements[i] = static_cast<TYPE>(v);
            }
        }
    } else if constexpr (requires(CArchive& a, TYPE& t) {
                             a << t;
                             a >> t;
                         }) {
        for (INT_PTR i = 0; i < nCount; ++i) {
            if (ar.IsStoring())
                ar << pElements[i];
            else
                ar >> pElements[i];
        }
    } else if constexpr (std::is_trivially_copyable_v<TYPE>) {
        if (ar.IsStoring())
            ar.Write(pElements, static_cast<UINT>(sizeof(TYPE) * static_cast<size_t>(nCount)));
        else
            ar.EnsureRead(pElements, sizeof(TYPE) * static_cast<size_t>(nCount));
    } else {
        if (nCount > 0)
            AfxThrowNotSupportedException();
    }
}
