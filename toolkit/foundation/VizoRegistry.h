// The toolkit's one way to the registry: typed values on one open key, and
// any serializable object or collection stored as a REG_BINARY value that
// holds its archive image. Create it through CVizoRegistrySP.
//
// Values read back are outside input: archive images are read through the
// class library's checked archive (lengths, counts and class names are
// verified), a number must have exactly its size, and any failure is a
// plain FALSE; nothing throws out of this class.
#pragma once

#include "Object.h"
#include "Registry.h"
#include "String.h"

class CArchive;
class CByteArray;
class CWordArray;
class CDWordArray;
class CStringArray;
class CStringList;
class CObList;

class CVizoRegistry : public CObject {
    DECLARE_DYNCREATE(CVizoRegistry)
    friend class CVizoRegistrySP;

public:
    CVizoRegistry() = default;
    CVizoRegistry(BOOL bAdmin, BOOL bReadOnly);
    ~CVizoRegistry() override;

    virtual BOOL GetValueNames(CStringArray& names);
    virtual BOOL KeyExists(LPCTSTR lpszPath);
    virtual BOOL ValueExists(LPCTSTR lpszValueName);
    virtual BOOL CreateKey(LPCTSTR lpszPath);
    virtual BOOL Open(LPCTSTR lpszPath);
    virtual void Close();
    virtual BOOL DeleteValue(LPCTSTR lpszValueName);
    virtual BOOL DeleteKey(LPCTSTR lpszPath, BOOL bAdmin = FALSE);

    // Archive images of objects: with its class record, or through Serialize.
    virtual BOOL Write(LPCTSTR lpszValueName, CObject* pObj);
    virtual BOOL Write(LPCTSTR lpszValueName, CObject& obj);
    virtual BOOL Write(LPCTSTR lpszValueName, CObList& list);
    virtual BOOL Write(LPCTSTR lpszValueName, const BYTE* pData, UINT nBytes);
    virtual BOOL Write(LPCTSTR lpszValueName, const POINT& point);
    virtual BOOL Write(LPCTSTR lpszValueName, const SIZE& size);
    virtual BOOL Write(LPCTSTR lpszValueName, const RECT& rect);
    virtual BOOL Write(LPCTSTR lpszValueName, CWordArray& words);
    virtual BOOL Write(LPCTSTR lpszValueName, CByteArray& bytes);
    virtual BOOL Write(LPCTSTR lpszValueName, CDWordArray& dwords);
    virtual BOOL Write(LPCTSTR lpszValueName, CStringArray& strings);
    virtual BOOL Write(LPCTSTR lpszValueName, CStringList& strings);
    virtual BOOL Write(LPCTSTR lpszValueName, LPCTSTR lpszValue);
    virtual BOOL Write(LPCTSTR lpszValueName, ULONGLONG nValue);
    virtual BOOL Write(LPCTSTR lpszValueName, DWORD dwValue);  // records nothing
    virtual BOOL Write(LPCTSTR lpszValueName, int nValue);     // records result, type 4, size 4

    // Creates the object the image describes. With pExpectedClass, an image
    // of any other class (or of none) fails.
    virtual BOOL Read(LPCTSTR lpszValueName, CObject*& pObj, const CRuntimeClass* pExpectedClass = nullptr);
    virtual BOOL Read(LPCTSTR lpszValueName, CObject& obj);
    // Deletes the list's objects first; on failure the list is left empty.
    virtual BOOL Read(LPCTSTR lpszValueName, CObList& list);
    // The same, every element an object of pExpectedBase or a class derived
    // from it (a null element fails too).
    virtual BOOL Read(LPCTSTR lpszValueName, CObList& list, const CRuntimeClass* pExpectedBase);
    // That read over a value's bytes (also for fuzzing without a registry).
    static BOOL ReadObjectList(const BYTE* pData, UINT nBytes, CObList& list, const CRuntimeClass* pExpectedBase);
    // The caller frees *ppData with delete[]; a value of zero bytes gives
    // TRUE with a null buffer.
    virtual BOOL Read(LPCTSTR lpszValueName, BYTE** ppData, UINT* pBytes);
    virtual BOOL Read(LPCTSTR lpszValueName, RECT& rect);
    virtual BOOL Read(LPCTSTR lpszValueName, POINT& point);
    virtual BOOL Read(LPCTSTR lpszValueName, SIZE& size);
    virtual BOOL Read(LPCTSTR lpszValueName, CByteArray& bytes);
    virtual BOOL Read(LPCTSTR lpszValueName, CWordArray& words);
    virtual BOOL Read(LPCTSTR lpszValueName, CDWordArray& dwords);
    virtual BOOL Read(LPCTSTR lpszValueName, CStringArray& strings);
    virtual BOOL Read(LPCTSTR lpszValueName, CStringList& strings);
    virtual BOOL Read(LPCTSTR lpszValueName, CString& str);
    virtual BOOL Read(LPCTSTR lpszValueName, ULONGLONG& nValue);
    virtual BOOL Read(LPCTSTR lpszValueName, int& nValue);
    virtual BOOL Read(LPCTSTR lpszValueName, DWORD& dwValue);
    virtual BOOL GetSubKeyNames(CStringArray& names);

    LONG GetLastResult() const { return m_nLastError; }
    DWORD GetLastType() const { return m_dwLastType; }
    DWORD GetLastSize() const { return m_dwLastSize; }
    HKEY GetCurrentKey() const { return m_hKey; }
    const CString& GetPath() const { return m_strPath; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    BOOL IsAdmin() const { return m_bAdmin; }

    // Off by default: Open and CreateKey then drop the key they replace.
    static BOOL m_bAutoClose;

protected:
    void Record(LONG nResult, DWORD dwType, DWORD dwSize);
    BOOL ReplaceKey(LPCTSTR lpszPath, BOOL bCreate);
    REGSAM Access() const;
    // Reads a collection from its archive image whole or leaves it empty.
    template <class TCollection>
    BOOL ReadWholeCollection(LPCTSTR lpszValueName, TCollection& collection);
    // Runs fn on a storing archive over a memory file and stores the image.
    template <typename Fn>
    BOOL WriteImage(LPCTSTR lpszValueName, Fn&& fn);
    // Reads the value's bytes and runs fn on a loading archive over them;
    // any archive or memory error is FALSE.
    template <typename Fn>
    BOOL ReadImage(LPCTSTR lpszValueName, Fn&& fn);

    LONG m_nLastError = 0;
    DWORD m_dwLastType = 0;
    DWORD m_dwLastSize = 0;
    HKEY m_hKey = HKEY_CURRENT_USER;
    BOOL m_bAdmin = FALSE;
    CString m_strPath;
    BOOL m_bReadOnly = FALSE;
    DWORD m_dwUserData = 0;
};
