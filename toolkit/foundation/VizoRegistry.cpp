/*
 * Reads and writes registry values under one current key, m_hKey, which starts as a root key and
 * moves when Open or CreateKey succeeds. Numbers, strings and raw bytes are stored directly.
 * Objects, collections, points and rectangles travel as archive images: a write serializes into a
 * memory file and stores the bytes as a binary value, and a read runs an archive over the bytes
 * fetched. Exceptions raised while an image is built or read are caught and answered as FALSE.
 */
#include "VizoRegistry.h"

#include "Archive.h"
#include "Collections.h"
#include "MemFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <vector>

IMPLEMENT_DYNCREATE(CVizoRegistry, CObject)

BOOL CVizoRegistry::m_bAutoClose = FALSE;

namespace {

// Query value, enumerate sub-keys, notify: not the full KEY_READ.
constexpr REGSAM kReadOnlyAccess = 0x19;
// In characters and with the terminator, so names of up to 1023 characters fit.
constexpr UINT kValueNameBuffer = 1024;

// Null becomes an empty path, and one trailing backslash is dropped, so "A\B\" is looked up as
// "A\B".
CString WithoutTrailingBackslash(LPCTSTR lpszPath)
{
    CString path(lpszPath == nullptr ? L"" : lpszPath);
    if (!path.IsEmpty() && path[path.GetLength() - 1] == L'\\')
        path.Truncate(path.GetLength() - 1);
    return path;
}

// Writes the lowest byte first whatever the machine's own order: 0x12345678 in four bytes becomes
// 78 56 34 12.
void PutLE(BYTE* p, ULONGLONG v, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        p[i] = static_cast<BYTE>(v >> (8 * i));
}

ULONGLONG GetLE(const BYTE* p, int nBytes)
{
    ULONGLONG v = 0;
    // The cast must come before the shift: a BYTE is promoted to int, which cannot be shifted by
    // the 32 to 56 bits that an 8-byte value needs.
    for (int i = 0; i < nBytes; ++i)
        v |= static_cast<ULONGLONG>(p[i]) << (8 * i);
    return v;
}

// Deletes the objects of a list that a failed read left, each once, with
// whatever the class library's own object collections among them hold: all
// of it came from the image, so nothing else owns it. The objects are
// bounded by the image's size.
void DeleteObjects(CObList& list)
{
    // Walks with a work list instead of recursion, so deep nesting in an image cannot exhaust the
    // stack. The set holds each object found and decides what is deleted.
    std::set<CObject*> seen;
    std::vector<CObject*> pending;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        pending.push_back(list.GetNext(pos));
    list.RemoveAll();
    while (!pending.empty()) {
        CObject* p = pending.back();
        pending.pop_back();
        // An object reached a second time is skipped. This gives one delete for each object and
        // also ends the walk when containers refer to each other.
        if (p == nullptr || !seen.insert(p).second)
            continue;
        if (auto* pList = DYNAMIC_DOWNCAST(CObList, p)) {
            for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
                pending.push_back(pList->GetNext(pos));
            // The members are on the work list now; the container is emptied so that it keeps no
            // pointer to objects deleted on their own below.
            pList->RemoveAll();
        } else if (auto* pArray = DYNAMIC_DOWNCAST(CObArray, p)) {
            for (INT_PTR i = 0; i < pArray->GetSize(); ++i)
                pending.push_back(pArray->GetAt(i));
            pArray->RemoveAll();
        } else if (auto* pMap = DYNAMIC_DOWNCAST(CMapStringToOb, p)) {
            for (auto* a = pMap->PGetFirstAssoc(); a != nullptr; a = pMap->PGetNextAssoc(a))
                pending.push_back(a->value);
            pMap->RemoveAll();
        } else if (auto* pWordMap = DYNAMIC_DOWNCAST(CMapWordToOb, p)) {
            for (auto* a = pWordMap->PGetFirstAssoc(); a != nullptr; a = pWordMap->PGetNextAssoc(a))
                pending.push_back(a->value);
            pWordMap->RemoveAll();
        }
    }
    // Deletion waits until the walk is over, since a container must be alive to be searched.
    for (CObject* p : seen)
        delete p;
}

} // namespace

// No key is opened yet: the first path given to Open or CreateKey is resolved from the chosen
// root.
CVizoRegistry::CVizoRegistry(BOOL bAdmin, BOOL bReadOnly)
    : m_hKey(bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER), m_bAdmin(bAdmin), m_bReadOnly(bReadOnly)
{
}

CVizoRegistry::~CVizoRegistry()
{
    Close();
}

// The unit of dwSize depends on the caller: writing a string records characters with the
// terminator, writing bytes records the byte count.
void CVizoRegistry::Record(LONG nResult, DWORD dwType, DWORD dwSize)
{
    m_nLastError = nResult;
    m_dwLastType = dwType;
    m_dwLastSize = dwSize;
}

REGSAM CVizoRegistry::Access() const
{
    return m_bReadOnly ? kReadOnlyAccess : KEY_ALL_ACCESS;
}

BOOL CVizoRegistry::GetValueNames(CStringArray& names)
{
    for (DWORD index = 0;; ++index) {
        wchar_t name[kValueNameBuffer];
        // Set again on each round, because the call replaces it with the length of the name it
        // found.
        DWORD length = kValueNameBuffer;
        if (RegEnumValueW(m_hKey, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return index > 0;
        // Names are appended; whatever the caller's array held before stays in it.
        names.Add(CString(name, static_cast<int>(length)));
    }
}

BOOL CVizoRegistry::GetSubKeyNames(CStringArray& names)
{
    for (DWORD index = 0;; ++index) {
        wchar_t name[kValueNameBuffer];
        DWORD length = kValueNameBuffer;
        const LONG result = RegEnumKeyExW(m_hKey, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS)
            return index > 0 || result != ERROR_NO_MORE_ITEMS;
        names.Add(CString(name, static_cast<int>(length)));
    }
}

BOOL CVizoRegistry::KeyExists(LPCTSTR lpszPath)
{
    const CString path = WithoutTrailingBackslash(lpszPath);
    HKEY hKey = nullptr;
    // The answer is whether the key opens with this object's own access: full access, or the
    // narrower read set when read-only.
    const LONG result = RegOpenKeyExW(m_hKey, path, 0, Access(), &hKey);
    if (result == ERROR_SUCCESS)
        RegCloseKey(hKey);
    Record(result, 0, 0);
    return result == ERROR_SUCCESS;
}

BOOL CVizoRegistry::ValueExists(LPCTSTR lpszValueName)
{
    // Neither data nor size is asked for, so a value of any type and length is found without
    // copying it.
    const LONG result = RegQueryValueExW(m_hKey, lpszValueName, nullptr, nullptr, nullptr, nullptr);
    Record(result, 0, 0);
    return result == ERROR_SUCCESS;
}

// The one place where the current key moves. The path is relative to the current key, so opening
// "A" and then "B" leads to "A\B".
BOOL CVizoRegistry::ReplaceKey(LPCTSTR lpszPath, BOOL bCreate)
{
    const CString path = WithoutTrailingBackslash(lpszPath);
    HKEY hPrevious = m_hKey;
    HKEY hKey = nullptr;
    LONG result;
    if (bCreate) {
        DWORD disposition = 0;
        // Creates the key or opens an existing one. Full access is right here because CreateKey
        // has already turned read-only objects away.
        result = RegCreateKeyExW(hPrevious, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hKey,
                                 &disposition);
    } else {
        result = RegOpenKeyExW(hPrevious, path, 0, Access(), &hKey);
    }
    Record(result, 0, 0);
    // On failure m_hKey has not changed, so the object goes on working with the previous key.
    if (result != ERROR_SUCCESS)
        return FALSE;
    m_hKey = hKey;
    // The old key can be closed only now, since the path was resolved from it. The last test
    // covers a call that hands back the same handle, where closing it would close the new current
    // key too.
    if (m_bAutoClose && hPrevious != nullptr && hPrevious != hKey)
        RegCloseKey(hPrevious);
    return TRUE;
}

BOOL CVizoRegistry::CreateKey(LPCTSTR lpszPath)
{
    if (m_bReadOnly)
        return FALSE;
    return ReplaceKey(lpszPath, TRUE);
}

BOOL CVizoRegistry::Open(LPCTSTR lpszPath)
{
    m_strPath = lpszPath == nullptr ? L"" : lpszPath;
    return ReplaceKey(lpszPath, FALSE);
}

void CVizoRegistry::Close()
{
    if (m_hKey != nullptr) {
        RegCloseKey(m_hKey);
        // Makes a second Close, and the one in the destructor, do nothing.
        m_hKey = nullptr;
    }
}

BOOL CVizoRegistry::DeleteValue(LPCTSTR lpszValueName)
{
    const LONG result = RegDeleteValueW(m_hKey, lpszValueName);
    Record(result, 0, 0);
    return result == ERROR_SUCCESS;
}

BOOL CVizoRegistry::DeleteKey(LPCTSTR lpszPath, BOOL bAdmin)
{
    if (m_bReadOnly)
        return FALSE;
    const CString path = WithoutTrailingBackslash(lpszPath);
    // The path starts at a root chosen by bAdmin, not at the current key, and m_hKey is neither
    // used nor moved.
    HKEY hRoot = bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    HKEY hKey = nullptr;
    if (RegOpenKeyExW(hRoot, path, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return FALSE;

    // Sub-keys first, always the first one, through the virtual call so that
    // an override takes part. Each round must leave one sub-key fewer, so the
    // loop ends even when an override reports success without deleting.
    DWORD previousCount = 0xFFFFFFFFu;
    // With three sub-keys the counts run 3, 2, 1, 0 and the loop ends. If an override deletes
    // nothing, the second round sees 3 again, which is not below the previous 3, and the method
    // gives up. The start value lets any first count through.
    for (;;) {
        DWORD subKeys = 0, maxLength = 0;
        if (RegQueryInfoKeyW(hKey, nullptr, nullptr, nullptr, &subKeys, &maxLength, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr) != ERROR_SUCCESS ||
            subKeys >= previousCount) {
            RegCloseKey(hKey);
            return FALSE;
        }
        if (subKeys == 0)
            break;
        previousCount = subKeys;
        // The reported maximum leaves out the terminator, hence the extra character here and in
        // the length.
        std::vector<wchar_t> name(static_cast<size_t>(maxLength) + 1, L'\0');
        DWORD length = maxLength + 1;
        if (RegEnumKeyExW(hKey, 0, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
            !DeleteKey(path + L"\\" + CString(name.data(), static_cast<int>(length)), bAdmin)) {
            RegCloseKey(hKey);
            return FALSE;
        }
    }
    RegCloseKey(hKey);
    // RegDeleteKeyW refuses a key that still has sub-keys, which is why the loop had to empty it
    // first.
    const LONG result = RegDeleteKeyW(hRoot, path);
    Record(result, 0, 0);
    return result == ERROR_SUCCESS;
}

// Lets fn store into an archive over a growing memory file, then writes the finished bytes as one
// binary value. The registry is touched only after the whole image exists, so a failure in fn
// leaves the earlier value in place.
template <typename Fn>
BOOL CVizoRegistry::WriteImage(LPCTSTR lpszValueName, Fn&& fn)
{
    if (m_bReadOnly)
        return FALSE;
    BYTE* pImage = nullptr;
    ULONGLONG nLength = 0;
    try {
        CMemFile file(1024);
        {
            // The archive has its own scope because it must be finished with the file before the
            // file's buffer is taken away.
            CArchive ar(&file, CArchive::store, 4096);
            fn(ar);
            // Pushes the last buffered bytes into the file; a failure there is thrown to the catch
            // below.
            ar.Close();
        }
        nLength = file.GetLength();
        // After Detach the block belongs to this method, which releases it with free, as the
        // holder below does.
        pImage = file.Detach();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    std::unique_ptr<BYTE, decltype(&std::free)> hold(pImage, &std::free);
    // A registry value's size is a DWORD, so a longer image is refused rather than cut by the
    // cast.
    if (pImage == nullptr || nLength == 0 || nLength > 0xFFFFFFFFu)
        return FALSE;
    return Write(lpszValueName, pImage, static_cast<UINT>(nLength));
}

// Fetches the value and runs fn over it. fn answers whether the content was acceptable. It may
// have filled part of its target before an exception, so callers that need all or nothing clean up
// when this answers FALSE.
template <typename Fn>
BOOL CVizoRegistry::ReadImage(LPCTSTR lpszValueName, Fn&& fn)
{
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (!Read(lpszValueName, &pData, &nBytes))
        return FALSE;
    // The raw Read allocates with new[], unlike the block in WriteImage. The holder is declared
    // before the file and the archive, so the bytes outlive both.
    std::unique_ptr<BYTE[]> hold(pData);
    if (pData == nullptr || nBytes == 0)
        return FALSE;
    try {
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load, 4096);
        return fn(ar) ? TRUE : FALSE;
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return FALSE;
}

// Stores the object through its pointer, class information included, so that the matching Read can
// create it anew. The reference form below stores only the content, and reading that needs an
// existing object of the right class.
BOOL CVizoRegistry::Write(LPCTSTR lpszValueName, CObject* pObj)
{
    return WriteImage(lpszValueName, [pObj](CArchive& ar) { ar << pObj; });
}

BOOL CVizoRegistry::Write(LPCTSTR lpszValueName, CObject& obj)
{
    return WriteImage(lpszValueName, [&obj](CArchive& ar) { obj.Serialize(ar); });
}

BOOL CVizoRegistry::Write(LPCTSTR lpszValueName, CObList& list)
{
    // The cast picks the CObject& form; without it the call would resolve to this same method and
    // never end. The four collection forms below do the same.
    return Write(lpszValueName, static_cast<CObject&>(list));
}

BOOL CVizoRegistry::Write(LPCTSTR lpszValueName, CByteArray& bytes)
{
    return Write(lpszValueName, static_cast<CObject&>(bytes));
}

BOOL CVizoRegistry::Write(LPCTSTR lpszValueName, CDWordArray& dwords)
{
    return Write(lpszValueName, static_cast<CObject&>(dwords));
}

BOOL CVizoRegistry::Write(LPCTSTR lpszValueName, CStringArray& strings)
{
    return Write(lpszValueName, static_cast<CObject&>(strings));
}

BOOL CVizoRegistry::Write(LPCTSTR lpszValueName, CStringList& strings)
{
    return Write(lpszValueName, static_cast<CObject&>(strings));
}

// The images built by WriteImage end up here as well as raw bytes from callers.
BOOL CVizoRegistry::Write(LPCTSTR lpszValueName, const BYTE* pData, UINT nBytes)
{
    if (m_bReadOnly)
        return FALSE;
    const LONG result = RegSetValueExW(m_hKey, lpszValueName, 0, REG_BINARY, pData, nBytes);
    Record(result, REG_BINARY, nBytes);
    return result == ERROR_SUCCESS;
}

BOOL CVizoRegistry::Write(LPCTSTR lpszValueName, const POINT& point)
{
    if (m_bReadOnly)
        return FALSE;
    BYTE* pImage = nullptr;
    ULONGLONG nLength = 0;
    try {
        CDWordArray pair;
        // Negative coordinates keep their bits: -5 is stored as 0xFFFFFFFB and becomes -5 again
        // when Read casts it to LONG.
        pair.Add(static_cast<DWORD>(point.x));
        pair.Add(static_cast<DWORD>(point.y));
        CMemFile file(32);
        {
            CArchive ar(&file, CArchive::store, 4096);
            pair.Serialize(ar);
            ar.Close();
        }
        nLength = file.GetLength();
        pImage = file.Detach();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    std::unique_ptr<BYTE, decltype(&std::free)> hold(pImage, &std::free);
    if (pImage == nullptr || nLength == 0)
        return FALSE;
    const LONG result = RegSetValueExW(m_hKey, lpszValueName, 0, REG_BINARY, pImage, static_cast<DWORD>(nLength));
    Record(result, 2, static_cast<DWORD>(nLength));
    return result == ERROR_SUCCESS;
}

BOOL CVizoRegistry::Write(LPCTSTR lpszValueName, const SIZE& size)
{
    // A size has the same stored form as a point, width first, and Read mirrors this by going
    // through a POINT.
    return Write(lpszValueName, POINT{size.cx, size.cy});
}

BOOL CVizoRegistry::Write(LPCTSTR lpszValueName, const RECT& rect)
{
    return WriteImage(lpszValueName, [&rect](CArchive& ar) {
        // Sixteen plain bytes without a count: left at 0, top at 4, right at 8 and bottom at 12.
        // Read for a RECT depends on this order.
        BYTE raw[16];
        PutLE(raw, static_cast<DWORD>(rect.left), 4);
        PutLE(raw + 4, static_cast<DWORD>(rect.top), 4);
        PutLE(raw + 8, static_cast<DWORD>(rect.right), 4);
        PutLE(raw + 12, static_cast<DWORD>(rect.bottom), 4);
        ar.Write(raw, sizeof(raw));
    });
}

BOOL CVizoRegistry::Write(LPCTSTR lpszValueName, CWordArray& words)
{
    return WriteImage(lpszValueName, [&words](CArchive& ar) {
        // A count followed by the words, which Read for a CWordArray takes apart by hand in the
        // same order. An empty array still writes its count, so its image is not empty and is
        // stored.
        ar.WriteCount(static_cast<DWORD_PTR>(words.GetSize()));
        for (INT_PTR i = 0; i < words.GetSize(); ++i)
            ar << static_cast<WORD>(words[i]);
    });
}

BOOL CVizoRegistry::Write(LPCTSTR lpszValueName, LPCTSTR lpszValue)
{
    if (m_bReadOnly)
        return FALSE;
    const CString value(lpszValue == nullptr ? L"" : lpszValue);
    // The terminator is stored too: "abc" counts 4 characters, and the byte size is 4 times the
    // width of wchar_t.
    const DWORD nChars = static_cast<DWORD>(value.GetLength()) + 1;
    const LONG result = RegSetValueExW(m_hKey, lpszValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                                       nChars * static_cast<DWORD>(sizeof(wchar_t)));
    Record(result, REG_SZ, nChars);
    return result == ERROR_SUCCESS;
}

BOOL CVizoRegistry::Write(LPCTSTR lpszValueName, ULONGLONG nValue)
{
    if (m_bReadOnly)
        return FALSE;
    // There is no 64-bit number type in use here: the value is stored as 8 binary bytes, and Read
    // insists on that length.
    BYTE raw[8];
    PutLE(raw, nValue, 8);
    return RegSetValueExW(m_hKey, lpszValueName, 0, REG_BINARY, raw, sizeof(raw)) == ERROR_SUCCESS;
}

BOOL CVizoRegistry::Write(LPCTSTR lpszValueName, DWORD dwValue)
{
    if (m_bReadOnly)
        return FALSE;
    BYTE raw[4];
    PutLE(raw, dwValue, 4);
    return RegSetValueExW(m_hKey, lpszValueName, 0, REG_DWORD, raw, sizeof(raw)) == ERROR_SUCCESS;
}

BOOL CVizoRegistry::Write(LPCTSTR lpszValueName, int nValue)
{
    if (m_bReadOnly)
        return FALSE;
    BYTE raw[4];
    // Keeps the bits of a negative number: -1 is stored as FF FF FF FF, and Read for an int casts
    // it back.
    PutLE(raw, static_cast<DWORD>(nValue), 4);
    const LONG result = RegSetValueExW(m_hKey, lpszValueName, 0, REG_DWORD, raw, sizeof(raw));
    Record(result, REG_DWORD, 4);
    return result == ERROR_SUCCESS;
}

// Creates the object from the image and passes it to the caller. pObj is changed only on success,
// so a failed read leaves the caller's pointer as it was.
BOOL CVizoRegistry::Read(LPCTSTR lpszValueName, CObject*& pObj, const CRuntimeClass* pExpectedClass)
{
    CObject* pRead = nullptr;
    const BOOL ok = ReadImage(lpszValueName, [&](CArchive& ar) {
        pRead = ar.ReadObject(pExpectedClass);
        return true;
    });
    if (ok)
        pObj = pRead;
    return ok;
}

BOOL CVizoRegistry::Read(LPCTSTR lpszValueName, CObject& obj)
{
    return ReadImage(lpszValueName, [&obj](CArchive& ar) {
        obj.Serialize(ar);
        return true;
    });
}

BOOL CVizoRegistry::Read(LPCTSTR lpszValueName, CObList& list)
{
    {
        // The list's old objects are deleted before the read, each once even if the list names one
        // twice, so the caller must hold no other pointers to them.
        std::set<CObject*> seen;
        while (!list.IsEmpty()) {
            CObject* p = list.RemoveHead();
            if (seen.insert(p).second)
                delete p;
        }
    }
    // The cast again avoids a call to this same method.
    const BOOL ok = Read(lpszValueName, static_cast<CObject&>(list));
    // A failed read can leave the objects read so far; an image can also name
    // one object twice, which the caller's clean-up would delete twice.
    bool duplicates = false;
    std::set<CObject*> seen;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr && !duplicates;)
        duplicates = !seen.insert(list.GetNext(pos)).second;
    if (!ok || duplicates) {
        // For an image naming A, B, A the third entry sets duplicates; A and B are then deleted
        // once each, and the caller gets FALSE with an empty list.
        DeleteObjects(list);
        return FALSE;
    }
    return TRUE;
}

BOOL CVizoRegistry::Read(LPCTSTR lpszValueName, CObList& list, const CRuntimeClass* pExpectedBase)
{
    DeleteObjects(list);
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (!Read(lpszValueName, &pData, &nBytes))
        return FALSE;
    std::unique_ptr<BYTE[]> hold(pData);
    // An empty value reads as null with length 0, which ReadObjectList answers with FALSE.
    return ReadObjectList(pData, nBytes, list, pExpectedBase);
}

// Reads a list whose entries must be of the expected class, from bytes that the caller keeps. The
// outcome is whole or nothing: either the list holds each object once, or it is empty and FALSE is
// returned.
BOOL CVizoRegistry::ReadObjectList(const BYTE* pData, UINT nBytes, CObList& list, const CRuntimeClass* pExpectedBase)
{
    DeleteObjects(list);
    if (pData == nullptr || nBytes == 0)
        return FALSE;
    BOOL ok = FALSE;
    try {
        // The cast is needed because the file takes a writable pointer; the archive over it only
        // loads.
        CMemFile file(const_cast<BYTE*>(pData), nBytes);
        CArchive ar(&file, CArchive::load, 4096);
        // CObList's own form, read with the class check.
        const DWORD_PTR nCount = ar.ReadCount();
        // Bounds the count by the data, taking at least two bytes for each entry, before the loop
        // trusts it.
        ar.CheckCount(nCount, 2);
        const size_t nMark = ar.GetLoadMark();
        try {
            for (DWORD_PTR i = 0; i < nCount; ++i) {
                CObject* pObject = ar.ReadObject(pExpectedBase);
                // A null entry is treated as a bad class, so a list that was read holds no null
                // pointers.
                if (pObject == nullptr)
                    AfxThrowArchiveException(CArchiveException::badClass);
                list.AddTail(pObject);
            }
        } catch (...) {
            // The pointers leave the list before FreeLoadedSince deals with the objects; otherwise
            // DeleteObjects below would delete them a second time.
            list.RemoveAll();
            ar.FreeLoadedSince(nMark);
            // Passed on to the outer handlers, which turn it into FALSE.
            throw;
        }
        ok = TRUE;
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    bool duplicates = false;
    std::set<CObject*> seen;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr && !duplicates;)
        duplicates = !seen.insert(list.GetNext(pos)).second;
    if (!ok || duplicates) {
        DeleteObjects(list);
        return FALSE;
    }
    return TRUE;
}

// Asks for the size, then for the data. On success the caller owns a new[] block, or gets null and
// 0 for an empty value, which still answers TRUE. On failure the outputs are null and 0.
BOOL CVizoRegistry::Read(LPCTSTR lpszValueName, BYTE** ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    DWORD type = 0;
    DWORD size = 0;
    LONG result = RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type, nullptr, &size);
    if (result == ERROR_SUCCESS && size != 0) {
        BYTE* pData = new (std::nothrow) BYTE[size];
        if (pData == nullptr) {
            result = ERROR_NOT_ENOUGH_MEMORY;
        } else {
            DWORD got = size;
            result = RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type, pData, &got);
            if (result == ERROR_SUCCESS && got == size) {
                *ppData = pData;
                *pBytes = size;
            } else {
                // The value changed between the two queries.
                if (result == ERROR_SUCCESS)
                    result = ERROR_MORE_DATA;
                delete[] pData;
            }
        }
    }
    Record(result, REG_BINARY, *pBytes);
    return result == ERROR_SUCCESS;
}

BOOL CVizoRegistry::Read(LPCTSTR lpszValueName, RECT& rect)
{
    return ReadImage(lpszValueName, [&rect](CArchive& ar) {
        BYTE raw[16];
        // Short data is refused before rect is touched, so the caller's rectangle keeps its old
        // values.
        if (ar.Read(raw, sizeof(raw)) != sizeof(raw))
            return false;
        rect.left = static_cast<LONG>(GetLE(raw, 4));
        rect.top = static_cast<LONG>(GetLE(raw + 4, 4));
        rect.right = static_cast<LONG>(GetLE(raw + 8, 4));
        rect.bottom = static_cast<LONG>(GetLE(raw + 12, 4));
        return true;
    });
}

BOOL CVizoRegistry::Read(LPCTSTR lpszValueName, POINT& point)
{
    CDWordArray pair;
    if (!ReadImage(lpszValueName, [&pair](CArchive& ar) {
            pair.Serialize(ar);
            // A point is exactly two numbers; an array of any other length is refused, and point
            // is left alone.
            return pair.GetSize() == 2;
        }))
        return FALSE;
    point.x = static_cast<LONG>(pair[0]);
    point.y = static_cast<LONG>(pair[1]);
    Record(m_nLastError, 2, 8);
    return TRUE;
}

BOOL CVizoRegistry::Read(LPCTSTR lpszValueName, SIZE& size)
{
    POINT pair{};
    if (!Read(lpszValueName, pair))
        return FALSE;
    size = SIZE{pair.x, pair.y};
    return TRUE;
}

BOOL CVizoRegistry::Read(LPCTSTR lpszValueName, CByteArray& bytes)
{
    bytes.RemoveAll();
    if (Read(lpszValueName, static_cast<CObject&>(bytes)))
        return TRUE;
    bytes.RemoveAll();  // no half-read collection
    return FALSE;
}

BOOL CVizoRegistry::Read(LPCTSTR lpszValueName, CWordArray& words)
{
    words.RemoveAll();
    if (ReadImage(lpszValueName, [&words](CArchive& ar) {
        const DWORD_PTR nCount = ar.ReadCount();
        ar.CheckCount(nCount, sizeof(WORD));  // never size the array past the data
        words.SetSize(static_cast<INT_PTR>(nCount));
        for (DWORD_PTR i = 0; i < nCount; ++i) {
            WORD w = 0;
            ar >> w;
            words[static_cast<INT_PTR>(i)] = w;
        }
        return true;
    }))
        return TRUE;
    // An exception inside the loop can leave the array sized but partly filled, so it is emptied
    // here.
    words.RemoveAll();
    return FALSE;
}

// A collection read from its archive image either whole or not at all: a
// failed read never leaves a half-read collection behind.
template <class TCollection>
BOOL CVizoRegistry::ReadWholeCollection(LPCTSTR lpszValueName, TCollection& collection)
{
    collection.RemoveAll();
    if (Read(lpszValueName, static_cast<CObject&>(collection)))
        return TRUE;
    collection.RemoveAll();
    return FALSE;
}

BOOL CVizoRegistry::Read(LPCTSTR lpszValueName, CDWordArray& dwords)
{
    return ReadWholeCollection(lpszValueName, dwords);
}

BOOL CVizoRegistry::Read(LPCTSTR lpszValueName, CStringArray& strings)
{
    return ReadWholeCollection(lpszValueName, strings);
}

BOOL CVizoRegistry::Read(LPCTSTR lpszValueName, CStringList& strings)
{
    return ReadWholeCollection(lpszValueName, strings);
}

BOOL CVizoRegistry::Read(LPCTSTR lpszValueName, CString& str)
{
    DWORD type = 0;
    DWORD size = 0;
    LONG result = RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type, nullptr, &size);
    const DWORD querySize = size;
    // Emptied before the data is read, so a failure leaves an empty string and not the old one.
    str.Empty();
    if (result == ERROR_SUCCESS && size != 0) {
        // Whole characters plus a terminator, whatever the value's type.
        const size_t nChars = (size + sizeof(wchar_t) - 1) / sizeof(wchar_t);
        // With 4-byte characters, a 10-byte value gives nChars = 3 and a zeroed buffer of 4. Later
        // nGot = 10 / 4 = 2, so the incomplete third character is dropped.
        std::vector<wchar_t> text(nChars + 1, L'\0');
        DWORD got = size;
        result = RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &got);
        if (result == ERROR_SUCCESS && got != 0) {
            const size_t nGot = std::min<size_t>(got / sizeof(wchar_t), nChars);
            size_t n = 0;
            // Stops at the first zero, so neither a stored terminator nor what follows it gets
            // into the string.
            while (n < nGot && text[n] != L'\0')
                ++n;
            // Bytes of another type hold any unit: one that is no character
            // could not be written back as read.
            for (size_t i = 0; i < n; ++i) {
                const auto c = static_cast<std::uint32_t>(text[i]);
                if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                    text[i] = static_cast<wchar_t>(0xFFFD);
            }
            // The length is passed on, so the string takes exactly the n characters checked above.
            str = CString(text.data(), static_cast<int>(n));
        }
    }
    Record(result, type, querySize);
    return result == ERROR_SUCCESS;
}

BOOL CVizoRegistry::Read(LPCTSTR lpszValueName, ULONGLONG& nValue)
{
    BYTE raw[8] = {};
    DWORD type = 0;
    DWORD size = sizeof(raw);
    // A value longer than 8 bytes does not fit and fails here; a shorter one is caught by the size
    // test. nValue keeps its old content in both cases.
    const LONG result = RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type, raw, &size);
    Record(result, type, size);
    if (result != ERROR_SUCCESS || size != sizeof(raw))
        return FALSE;  // a shorter value is not a 64-bit number
    nValue = GetLE(raw, 8);
    return TRUE;
}

BOOL CVizoRegistry::Read(LPCTSTR lpszValueName, int& nValue)
{
    DWORD dw = 0;
    if (!Read(lpszValueName, dw))
        return FALSE;
    // Goes through the DWORD form, so a stored 0xFFFFFFFF comes back as -1.
    nValue = static_cast<int>(dw);
    return TRUE;
}

BOOL CVizoRegistry::Read(LPCTSTR lpszValueName, DWORD& dwValue)
{
    BYTE raw[4] = {};
    DWORD type = 0;
    DWORD size = sizeof(raw);
    const LONG result = RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type, raw, &size);
    Record(result, type, size);
    // Only the length decides: four bytes of any value type are taken as a number, while the type
    // is merely recorded. dwValue is untouched on failure.
    if (result != ERROR_SUCCESS || size != sizeof(raw))
        return FALSE;
    dwValue = static_cast<DWORD>(GetLE(raw, 4));
    return TRUE;
}
