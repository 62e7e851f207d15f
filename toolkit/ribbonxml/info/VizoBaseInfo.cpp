// The description framework: element base, ids, loading from resources,
// files and buffers, saving, and the whole-file writers.
#include "VizoBaseInfo.h"
#include "FileWriter.h"
#include "VizoBaseInfoLoader.h"
#include "VizoBaseInfoWriter.h"

#include "Collections.h"
#include "Exception.h"
#include "File.h"
#include "FileApi.h"
#include "Resources.h"
#include "VizoTagManager.h"

#include <memory>

// ---------------------------------------------------------------- elements

void CVizoBaseInfo::XBase::ToTag(CString& strTag) const
{
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteTag(L"ELEMENT_NAME", m_strElementName));
}

// A derived class has to override this or ReadFrom: each default calls the other, so with neither
// replaced the two would recurse without end.
BOOL CVizoBaseInfo::XBase::FromTag(const CString& strTag)
{
    CVizoTagManager tm(strTag);
    return ReadFrom(tm);
}

BOOL CVizoBaseInfo::XBase::ReadFrom(CVizoTagManager& tm)
{
    // The copy is taken before the manager is emptied, as it is the only text left for FromTag to
    // read.
    const CString strTag(tm.GetBuffer());
    tm.SetBuffer(CString());
    return FromTag(strTag);
}

CVizoBaseInfo::XBase* CVizoBaseInfo::XBase::CreateFromTag(const CString& strTag, Factory pfnFactory)
{
    if (pfnFactory == nullptr)
        return nullptr;
    CVizoTagManager tm(strTag);
    CString strName;
    if (!tm.ReadTag(L"ELEMENT_NAME", strName) || strName.IsEmpty())
        return nullptr;
    XBase* pElement = pfnFactory(strName);
    // The result of FromTag is not looked at, so a known element comes back even when its text
    // could not be read. Nothing here keeps the pointer; deleting it falls to the caller.
    if (pElement != nullptr)
        pElement->FromTag(strTag);
    return pElement;
}

void CVizoBaseInfo::KeepRawText(CString& str)
{
    str.Remove(L'\r');
    str.Remove(L'\n');
    str.Remove(L'<');
    str.Remove(L'>');
    // Read values are trimmed: what the removal bared at an end goes too.
    str.Trim();
}

BOOL CVizoBaseInfo::XID::FromTag(const CString& strTag)
{
    CVizoTagManager tm(strTag);
    // Both tags are read before the results are combined, so a missing NAME does not keep VALUE
    // from being read.
    const BOOL bName = tm.ReadTag(L"NAME", m_strName);
    const BOOL bValue = tm.ReadUInt(L"VALUE", m_nValue);
    KeepRawText(m_strName);
    return bName || bValue;
}

BOOL CVizoBaseInfo::XID::FromTagOrName(const CString& strTag)
{
    // Plain text such as ID_OPEN, with neither tag in it, makes FromTag return FALSE and becomes
    // the name itself.
    if (!FromTag(strTag)) {
        m_strName = strTag;
        KeepRawText(m_strName);
        m_strName.Trim();
    }
    return TRUE;
}

void CVizoBaseInfo::XID::ToTag(CString& strTag) const
{
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteTag(L"NAME", m_strName));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteUInt(L"VALUE", m_nValue, 0));
}

// ---------------------------------------------------------------- loading

CVizoBaseInfoLoader::CVizoBaseInfoLoader(CVizoBaseInfo& info, LPCTSTR lpszResType, DWORD dwFlags)
    : m_pInfo(&info), m_lpszResType(lpszResType)
{
    info.m_dwFlags = dwFlags;
}

// The caller owns the returned array and must release it with delete[]; both loaders here hand it
// to a unique_ptr.
LPWSTR CVizoBaseInfoLoader::TextFromUTF8(const char* pData, ULONGLONG nSize)
{
    // The limit is 67,108,864 bytes, so a size that passes this test also fits the int cast below.
    // Exactly that size still passes.
    if (pData == nullptr || nSize == 0 || nSize > kMaxSize)
        return nullptr;
    LPWSTR lpszText = nullptr;
    const int nLength = CVizoTagManager::ConvertFromUTF8(pData, lpszText, static_cast<int>(nSize));
    if (nLength < 2) {
        delete[] lpszText;
        return nullptr;
    }
    return lpszText;
}

BOOL CVizoBaseInfoLoader::LoadFromResource(LPCTSTR lpszResID, LPCTSTR lpszResType, HINSTANCE hInstance)
{
    if (lpszResID == nullptr)
        return FALSE;
    if (lpszResType == nullptr)
        lpszResType = m_lpszResType;
    if (lpszResType == nullptr)
        return FALSE;
    // The type must be settled by now, because the search for the module uses it together with the
    // id.
    if (hInstance == nullptr)
        hInstance = PlatformFindResourceHandle(lpszResID, lpszResType);
    if (hInstance == nullptr)
        return FALSE;
    // Set before the lookup, so GetInstance returns this module even when the resource turns out
    // to be missing.
    m_hInstance = hInstance;
    HRSRC hRsrc = FindResourceW(hInstance, lpszResID, lpszResType);
    if (hRsrc == nullptr)
        return FALSE;
    const DWORD dwSize = SizeofResource(hInstance, hRsrc);
    // A zero size leaves both pointers null, which TextFromUTF8 turns into a null text, so an
    // empty resource ends in FALSE.
    HGLOBAL hGlobal = dwSize == 0 ? nullptr : LoadResource(hInstance, hRsrc);
    const char* pData = hGlobal == nullptr ? nullptr : static_cast<const char*>(LockResource(hGlobal));
    std::unique_ptr<wchar_t[]> text(TextFromUTF8(pData, dwSize));
    return text != nullptr && LoadFromBuffer(text.get());
}

BOOL CVizoBaseInfoLoader::LoadFromResourceID(UINT uiResID, LPCTSTR lpszResType, HINSTANCE hInstance)
{
    // Integer resource ids are 16 bits wide, so higher bits are dropped: 0x10065 becomes 0x65,
    // which is 101.
    return LoadFromResource(MAKEINTRESOURCEW(uiResID & 0xFFFFu), lpszResType, hInstance);
}

BOOL CVizoBaseInfoLoader::LoadFromFile(LPCTSTR lpszFileName)
{
    if (lpszFileName == nullptr)
        return FALSE;
    m_hInstance = nullptr; // images come from whichever module holds them
    CFile file;
    CFileException error;
    if (!file.Open(lpszFileName, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite, &error))
        return FALSE;
    std::unique_ptr<wchar_t[]> text;
    try {
        const ULONGLONG nLength = file.GetLength();
        // Refused before anything is read or allocated.
        if (nLength == 0 || nLength > kMaxSize) {
            file.Close();
            return FALSE;
        }
        std::unique_ptr<char[]> bytes(new char[static_cast<size_t>(nLength)]);
        const UINT nRead = file.Read(bytes.get(), static_cast<UINT>(nLength));
        file.Close();
        // The count really read is used, not the file's length, so after a short read the unfilled
        // end of the array is not converted.
        text.reset(TextFromUTF8(bytes.get(), nRead));
    } catch (CException* e) {
        // MFC exceptions are caught by pointer and have to be deleted by the handler. Abort closes
        // the file without throwing, which Close could do again.
        e->Delete();
        file.Abort();
        return FALSE;
    }
    return text != nullptr && LoadFromBuffer(text.get());
}

BOOL CVizoBaseInfoLoader::LoadFromBuffer(LPCTSTR lpszBuffer)
{
    if (lpszBuffer == nullptr)
        return FALSE;
    return m_pInfo->FromTag(CString(lpszBuffer));
}

// ---------------------------------------------------------------- saving

BOOL CVizoBaseInfoWriter::CheckFiles(const CStringArray& arFiles) const
{
    for (INT_PTR i = 0; i < arFiles.GetSize(); ++i) {
        const DWORD dwAttributes = ::GetFileAttributesW(arFiles[i]);
        // INVALID_FILE_ATTRIBUTES has every bit set, the read-only one included, so without the
        // first test a file that does not exist yet would count as read-only.
        if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
            OnReadOnlyFile(arFiles[i]);
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CVizoBaseInfoWriter::SaveTextFile(const CString& strFileName, const CStringArray& arText)
{
    CFileWriterText writer(arText);
    return writer.Write(strFileName);
}

BOOL CVizoBaseInfoWriter::SaveBinaryFile(const CString& strFileName, const LPBYTE lpBuffer, DWORD dwSize)
{
    CFileWriterBinary writer(lpBuffer, dwSize);
    return writer.Write(strFileName);
}

BOOL CVizoBaseInfoWriter::Save(const CString& strFileName)
{
    if (strFileName.IsEmpty())
        return FALSE;
    CString strText = L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
    // ToTag has to append to the string, not assign it, since the declaration already stands there
    // and must come first in the file.
    m_pInfo->ToTag(strText);
    LPSTR lpszBytes = nullptr;
    const int nBytes = CVizoTagManager::ConvertToUTF8(strText, lpszBytes, strText.GetLength());
    std::unique_ptr<char[]> bytes(lpszBytes);
    return SaveBinaryFile(strFileName, reinterpret_cast<LPBYTE>(bytes.get()), static_cast<DWORD>(nBytes));
}

// ---------------------------------------------------------------- file writers

UINT CFileWriter::GetOpenFlags() const
{
    return CFile::modeWrite | CFile::modeCreate | CFile::shareExclusive | CFile::typeBinary;
}

BOOL CFileWriter::Write(const CString& strFileName)
{
    if (strFileName.IsEmpty())
        return FALSE;
    const DWORD dwAttributes = ::GetFileAttributesW(strFileName);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0)
        return FALSE;

    // The new content goes beside the target (same file system, so the
    // replace is one rename) in a file made here and nowhere else.
    CString strFolder = L".";
    // The folder is what precedes the last slash: "docs/a.xml" finds it at 4 and gives "docs",
    // "/a.xml" finds it at 0 and gives the root, and "a.xml" finds none (-1) and stays with the
    // current folder.
    const int nSlash = strFileName.ReverseFind(L'/');
    if (nSlash == 0)
        strFolder = L"/";
    else if (nSlash > 0)
        strFolder = strFileName.Left(nSlash);
    wchar_t szTemp[MAX_PATH + 1] = {};
    // With 0 as its number GetTempFileNameW creates the file itself to reserve the name, so each
    // failure from here on has to delete it.
    if (::GetTempFileNameW(strFolder, L"viz", 0, szTemp) == 0)
        return FALSE;

    auto file = std::make_unique<CFile>();
    CFileException error;
    if (!file->Open(szTemp, GetOpenFlags(), &error)) {
        ::DeleteFileW(szTemp);
        return FALSE;
    }
    BOOL bWritten = FALSE;
    try {
        bWritten = WriteContent(file.get());
        // Close belongs inside the try because flushing can throw, and it must come before the
        // rename, as the file is open for exclusive use.
        file->Close();
    } catch (CException* e) {
        e->Delete();
        file->Abort();
        // WriteContent may already have set this to TRUE before Close threw, so it is reset to
        // stop the rename.
        bWritten = FALSE;
    }
    if (!bWritten || !::MoveFileExW(szTemp, strFileName, MOVEFILE_REPLACE_EXISTING)) {
        ::DeleteFileW(szTemp);
        return FALSE;
    }
    return TRUE;
}

UINT CFileWriterText::GetOpenFlags() const
{
    return CFile::modeWrite | CFile::modeCreate | CFile::shareExclusive | CFile::typeText;
}

BOOL CFileWriterText::WriteContent(CFile* pFile)
{
    CString strText;
    for (INT_PTR i = 0; i < m_pText->GetSize(); ++i) {
        // Two lines "a" and "b" give "a", CR LF, "b". A single empty line gives no text at all,
        // the same empty file as an array without lines.
        if (i > 0)
            strText += L"\r\n";
        strText += m_pText->GetAt(i);
    }
    if (strText.IsEmpty())
        return TRUE;
    LPSTR lpszBytes = nullptr;
    const int nBytes = CVizoTagManager::ConvertToUTF8(strText, lpszBytes, strText.GetLength());
    std::unique_ptr<char[]> bytes(lpszBytes);
    if (nBytes > 0)
        pFile->Write(bytes.get(), static_cast<UINT>(nBytes));
    return TRUE;
}

BOOL CFileWriterBinary::WriteContent(CFile* pFile)
{
    // A zero size is valid even with a null buffer and gives an empty file. A null buffer with a
    // size returns FALSE, upon which Write drops the new file and keeps the target.
    if (m_dwSize != 0) {
        if (m_lpBuffer == nullptr)
            return FALSE;
        pFile->Write(m_lpBuffer, m_dwSize);
    }
    return TRUE;
}
