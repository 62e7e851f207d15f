#include "VizoShellManager.h"

#include "VizoBrowseForFolderDlg.h"
#include "VizoListServices.h"
#include "VizoRegistry.h"

#include "FileApi.h"
#include "FolderBrowser.h"
#include "GlobalMemory.h"
#include "Modules.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CVizoShellManager, CObject)

CVizoShellManager* VIZOGetShellManager()
{
    return dynamic_cast<CVizoShellManager*>(g_pShellManager);
}

CVizoShellManager::CVizoShellManager()
{
    // Only the allocator: the application makes one at every start.
    ::SHGetMalloc(&m_pMalloc);
    g_pShellManager = this;
}

CVizoShellManager::~CVizoShellManager()
{
    if (m_pMalloc != nullptr)
        m_pMalloc->Release();
    if (m_hShell32 != nullptr)
        ::FreeLibrary(m_hShell32);
    if (g_pShellManager == this)
        g_pShellManager = nullptr;
}

void CVizoShellManager::LoadShellEntryPoints()
{
    if (m_hShell32 != nullptr)
        return;
    m_hShell32 = ::LoadLibraryW(L"Shell32.DLL");
    if (m_hShell32 == nullptr)
        return;
    auto find = [this](auto& pfn, const char* name) {
        pfn = reinterpret_cast<std::remove_reference_t<decltype(pfn)>>(::GetProcAddress(m_hShell32, name));
    };
    find(m_pfnILFindLastID, "ILFindLastID");
    find(m_pfnSHChangeNotifyRegister, "SHChangeNotifyRegister");
    find(m_pfnSHChangeNotifyDeregister, "SHChangeNotifyDeregister");
    find(m_pfnSHChangeNotification_Lock, "SHChangeNotification_Lock");
    find(m_pfnSHChangeNotification_Unlock, "SHChangeNotification_Unlock");
    find(m_pfnSHCreateItemFromIDList, "SHCreateItemFromIDList");
}

// ---- item lists ----

LPITEMIDLIST CVizoShellManager::CreateItem(UINT cbSize)
{
    if (m_pMalloc == nullptr || cbSize == 0)
        return nullptr;
    auto* pidl = static_cast<LPITEMIDLIST>(m_pMalloc->Alloc(cbSize));
    if (pidl != nullptr)
        std::memset(pidl, 0, cbSize);
    return pidl;
}

void CVizoShellManager::FreeItem(LPITEMIDLIST pidl)
{
    if (pidl != nullptr && m_pMalloc != nullptr)
        m_pMalloc->Free(pidl);
}

USHORT CVizoShellManager::GetIdSize(LPCITEMIDLIST pidl)
{
    USHORT cb = 0;
    if (pidl != nullptr)
        std::memcpy(&cb, pidl, sizeof(cb));
    return cb;
}

LPITEMIDLIST CVizoShellManager::GetNextItem(LPCITEMIDLIST pidl)
{
    if (pidl == nullptr)
        return nullptr;
    return reinterpret_cast<LPITEMIDLIST>(const_cast<BYTE*>(reinterpret_cast<const BYTE*>(pidl)) + GetIdSize(pidl));
}

int CVizoShellManager::GetItemCount(LPCITEMIDLIST pidl)
{
    if (pidl == nullptr)
        return 0;
    size_t count = 0;
    // Our lists are bounded by kPlatformMaxItemIds; a malformed one counts 0.
    if (PlatformItemListMeasure(pidl, SIZE_MAX, &count) == 0)
        return 0;
    return static_cast<int>(count);
}

UINT CVizoShellManager::GetItemSize(LPCITEMIDLIST pidl)
{
    if (pidl == nullptr)
        return 0;
    return static_cast<UINT>(PlatformItemListMeasure(pidl, SIZE_MAX));
}

LPITEMIDLIST CVizoShellManager::CopyItem(LPCITEMIDLIST pidlSource, BOOL bLastOnly)
{
    if (pidlSource == nullptr || m_pMalloc == nullptr)
        return nullptr;
    if (bLastOnly) {
        LoadShellEntryPoints();
        if (m_pfnILFindLastID == nullptr)
            return nullptr;
        pidlSource = m_pfnILFindLastID(pidlSource);
        if (pidlSource == nullptr)
            return nullptr;
    }
    UINT cb = GetItemSize(pidlSource);
    if (cb == 0)
        return nullptr;
    auto* copy = static_cast<LPITEMIDLIST>(m_pMalloc->Alloc(cb));
    if (copy != nullptr)
        std::memcpy(copy, pidlSource, cb);
    return copy;
}

LPITEMIDLIST CVizoShellManager::ConcatenateItem(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2)
{
    if (pidl2 == nullptr)
        return nullptr;
    UINT cb1 = pidl1 != nullptr ? GetItemSize(pidl1) : 0;
    UINT cb2 = GetItemSize(pidl2);
    if (cb2 == 0 || (pidl1 != nullptr && cb1 == 0))
        return nullptr;
    UINT head = cb1 >= sizeof(USHORT) ? cb1 - sizeof(USHORT) : 0;
    LPITEMIDLIST pidl = CreateItem(head + cb2);
    if (pidl == nullptr)
        return nullptr;
    if (head != 0)
        std::memcpy(pidl, pidl1, head);
    std::memcpy(reinterpret_cast<BYTE*>(pidl) + head, pidl2, cb2);
    return pidl;
}

int CVizoShellManager::GetParentItem(LPCITEMIDLIST pidl, LPITEMIDLIST& pidlParent)
{
    int n = GetItemCount(pidl);
    if (n == 0)
        return -1;
    if (n == 1) {
        ::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &pidlParent);
        return 0;
    }
    UINT cb = 0;
    LPCITEMIDLIST p = pidl;
    for (int i = 0; i < n - 1; ++i) {
        cb += GetIdSize(p);
        p = GetNextItem(p);
    }
    pidlParent = CreateItem(cb + sizeof(USHORT));
    if (pidlParent != nullptr)
        std::memcpy(pidlParent, pidl, cb);
    return n - 1;
}

HRESULT CVizoShellManager::ItemFromPath(LPCTSTR lpszPath, LPITEMIDLIST& pidl)
{
    // SHGetPathFromIDListW answers within MAX_PATH: a longer path could not
    // come back out of the list.
    if (lpszPath == nullptr || ::wcslen(lpszPath) >= MAX_PATH)
        return E_INVALIDARG;
    IShellFolder* pDesktop = nullptr;
    HRESULT hr = ::SHGetDesktopFolder(&pDesktop);
    if (FAILED(hr))
        return hr;
    WCHAR szPath[MAX_PATH] = {};
    ::wcsncpy(szPath, lpszPath, MAX_PATH - 1);
    LPITEMIDLIST pidlOut = nullptr;
    hr = pDesktop->ParseDisplayName(nullptr, nullptr, szPath, nullptr, &pidlOut, nullptr);
    pDesktop->Release();
    if (SUCCEEDED(hr))
        pidl = pidlOut;
    return hr;
}

namespace {

// The class ids a folder's description of an item may carry.
constexpr CLSID kCompressedFolderAlt = {0x80213E82, 0xBCFD, 0x4C4F, {0x88, 0x17, 0xBB, 0x27, 0x60, 0x12, 0x67, 0xA9}};
constexpr CLSID kLibraries = {0x031E4825, 0x7B94, 0x4DC3, {0xB1, 0x31, 0xE9, 0x46, 0xB4, 0x4C, 0x8D, 0xD5}};
constexpr CLSID kLibrariesAlt = {0xA302545D, 0xDEFF, 0x464B, {0xAB, 0xE8, 0x61, 0xC8, 0x64, 0x8D, 0x93, 0x9B}};
constexpr CLSID kRecycleBin = {0x645FF040, 0x5081, 0x101B, {0x9F, 0x08, 0x00, 0xAA, 0x00, 0x2F, 0x95, 0x4E}};

BOOL ItemClassIs(IShellFolder* pParentFolder, LPCITEMIDLIST pidlRel, const CLSID& a, const CLSID* b = nullptr)
{
    if (pParentFolder == nullptr || pidlRel == nullptr)
        return FALSE;
    SHDESCRIPTIONID desc{};
    if (FAILED(::SHGetDataFromIDListW(pParentFolder, pidlRel, SHGDFIL_DESCRIPTIONID, &desc, sizeof(desc))))
        return FALSE;
    return IsEqualGUID(desc.clsid, a) || (b != nullptr && IsEqualGUID(desc.clsid, *b));
}

} // namespace

BOOL CVizoShellManager::IsCompressedFolder(IShellFolder* pParentFolder, LPCITEMIDLIST pidlRel) const
{
    return ItemClassIs(pParentFolder, pidlRel, CLSID_CompressedFolder, &kCompressedFolderAlt);
}

BOOL CVizoShellManager::IsLibraries(IShellFolder* pParentFolder, LPCITEMIDLIST pidlRel) const
{
    return ItemClassIs(pParentFolder, pidlRel, kLibraries, &kLibrariesAlt);
}

BOOL CVizoShellManager::IsRecycleBin(IShellFolder* pParentFolder, LPCITEMIDLIST pidlRel) const
{
    return ItemClassIs(pParentFolder, pidlRel, kRecycleBin);
}

BOOL CVizoShellManager::IsMyComputer(LPCITEMIDLIST pidl) const
{
    BYTE kind = 0;
    std::string_view name;
    return GetItemCount(pidl) == 1 && PlatformItemIdRead(pidl, kind, name) && kind == PLATFORM_ITEM_COMPUTER;
}

ULONG CVizoShellManager::GetItemAttributes(LPCITEMIDLIST pidl)
{
    ULONG attributes = 0;
    if (pidl == nullptr || GetItemCount(pidl) == 0)
        return SFGAO_FOLDER | SFGAO_HASSUBFOLDER; // the Desktop
    LPITEMIDLIST pidlParent = nullptr;
    if (GetParentItem(pidl, pidlParent) < 0)
        return 0;
    IShellFolder* pDesktop = nullptr;
    IShellFolder* pParent = nullptr;
    if (SUCCEEDED(::SHGetDesktopFolder(&pDesktop))) {
        if (GetItemCount(pidlParent) == 0) {
            pParent = pDesktop;
            pParent->AddRef();
        } else {
            pDesktop->BindToObject(pidlParent, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&pParent));
        }
        pDesktop->Release();
    }
    if (pParent != nullptr) {
        PCUITEMID_CHILD last = ::ILFindLastID(pidl);
        attributes = 0xFFFFFFFFu;
        if (FAILED(pParent->GetAttributesOf(1, &last, &attributes)))
            attributes = 0;
        pParent->Release();
    }
    FreeItem(pidlParent);
    return attributes;
}

void CVizoShellManager::FreeShellItemInfo(VIZOShellItemInfo* pInfo)
{
    if (pInfo == nullptr)
        return;
    FreeItem(pInfo->pidlFQ);
    FreeItem(pInfo->pidlRel);
    if (pInfo->pParentFolder != nullptr)
        pInfo->pParentFolder->Release();
    ::GlobalFree(pInfo);
}

// ---- asking for a folder ----

int CALLBACK CVizoShellManager::BrowseCallback(HWND hwnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    auto* pThis = reinterpret_cast<CVizoShellManager*>(lpData);
    if (uMsg == BFFM_INITIALIZED && pThis != nullptr && pThis->m_lpszInitialPath != nullptr)
        ::SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(pThis->m_lpszInitialPath));
    return 0;
}

BOOL CVizoShellManager::BrowseForFolder(CString& strOutFolder, CWnd* pWndParent, LPCTSTR lplszInitialFolder,
                                        LPCTSTR lpszTitle, UINT ulFlags, LPINT piFolderImage, BOOL bUseToolkitDialog)
{
    if (bUseToolkitDialog) {
        CVizoBrowseForFolderDlg dlg(pWndParent, lplszInitialFolder, lpszTitle, ulFlags);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        strOutFolder = dlg.GetFolder();
        if (piFolderImage != nullptr)
            *piFolderImage = dlg.GetImage();
        return TRUE;
    }
    WCHAR szDisplayName[MAX_PATH] = {};
    BROWSEINFOW bi = {};
    bi.hwndOwner = pWndParent != nullptr ? pWndParent->GetSafeHwnd() : nullptr;
    bi.pszDisplayName = szDisplayName;
    bi.lpszTitle = lpszTitle != nullptr ? lpszTitle : L"";
    bi.ulFlags = ulFlags;
    bi.lpfn = &CVizoShellManager::BrowseCallback;
    bi.lParam = reinterpret_cast<LPARAM>(this);
    bi.iImage = -1;
    m_lpszInitialPath = lplszInitialFolder;
    BOOL bResult = FALSE;
    if (LPITEMIDLIST pidl = ::SHBrowseForFolderW(&bi)) {
        WCHAR szPath[MAX_PATH] = {};
        if (::SHGetPathFromIDListW(pidl, szPath)) {
            strOutFolder = szPath;
            if (piFolderImage != nullptr)
                *piFolderImage = bi.iImage;
            bResult = TRUE;
        }
        ::ILFree(pidl);
    }
    m_lpszInitialPath = nullptr;
    return bResult;
}

// ---- stateless helpers ----

BOOL CVizoShellManager::IsValidFileName(const CString& strName)
{
    if (strName.FindOneOf(L"<>:\"/\\|?*") >= 0)
        return FALSE;
    static const LPCWSTR kReserved[] = {L"CON",  L"PRN",  L"AUX",  L"NUL",  L"COM1", L"COM2", L"COM3", L"COM4",
                                        L"COM5", L"COM6", L"COM7", L"COM8", L"COM9", L"LPT1", L"LPT2", L"LPT3",
                                        L"LPT4", L"LPT5", L"LPT6", L"LPT7", L"LPT8", L"LPT9"};
    for (LPCWSTR reserved : kReserved) {
        if (strName.CompareNoCase(reserved) == 0)
            return FALSE;
    }
    for (int i = 0; i < strName.GetLength(); ++i) {
        if (strName[i] >= 1 && strName[i] <= 31)
            return FALSE;
    }
    return TRUE;
}

BOOL CVizoShellManager::GetExplorerAdvancedOption(int nOption)
{
    static const LPCWSTR kNames[] = {L"IconsOnly", L"NavPaneExpandToCurrentFolder", L"NavPaneShowAllFolders", L"Hidden"};
    if (nOption < 0 || nOption > 3)
        return FALSE;
    CVizoRegistry reg(FALSE, TRUE);
    if (!reg.Open(L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced"))
        return FALSE;
    DWORD dwValue = 0;
    if (!reg.Read(kNames[nOption], dwValue))
        return FALSE;
    if (nOption == 3 && dwValue == 2)
        dwValue = 0; // "Hidden" 2 means do not show
    return dwValue != 0;
}

namespace {

CString Slashed(CString s)
{
    s.Replace(L'\\', L'/');
    return s;
}

// The path of a special folder, or empty.
CString SpecialFolderPath(int csidl)
{
    LPITEMIDLIST pidl = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, &pidl)) || pidl == nullptr)
        return CString();
    WCHAR szPath[MAX_PATH] = {};
    BOOL ok = ::SHGetPathFromIDListW(pidl, szPath);
    ::ILFree(pidl);
    return ok ? CString(szPath) : CString();
}

// TRUE when `path` is `folder` or lies under it (names compare exactly).
BOOL StartsWithFolder(const CString& path, const CString& folder)
{
    int n = folder.GetLength();
    return path.GetLength() >= n && path.Left(n) == folder && (path.GetLength() == n || path[n] == L'/');
}

} // namespace

BOOL CVizoShellManager::GetDesktopRelativePath(CString strPath, CString& strResult)
{
    strResult.Empty();
    // The Desktop is home's XDG desktop folder; one elsewhere has no
    // relative form.
    CString strDesktop = Slashed(SpecialFolderPath(CSIDL_DESKTOPDIRECTORY));
    CString strProfile = Slashed(SpecialFolderPath(CSIDL_PROFILE));
    strDesktop.TrimRight(L'/');
    strProfile.TrimRight(L'/');
    int nSlash = strDesktop.ReverseFind(L'/');
    if (strDesktop.IsEmpty() || strProfile.IsEmpty() || nSlash < 0 || strDesktop.Left(nSlash) != strProfile)
        return FALSE;
    CString strDesktopName = strDesktop.Mid(nSlash); // "/Desktop"
    strPath = Slashed(strPath);
    if (strPath.GetLength() > 1)
        strPath.TrimRight(L'/');
    if (!StartsWithFolder(strPath, strProfile))
        return FALSE;
    CString strRest = strPath.Mid(strProfile.GetLength());
    if (StartsWithFolder(strRest, strDesktopName)) {
        strResult = strRest.Mid(strDesktopName.GetLength());
    } else {
        int nLast = strProfile.ReverseFind(L'/');
        strResult = L"/" + strProfile.Mid(nLast + 1) + strRest;
    }
    if (strResult.GetLength() <= 1)
        strResult.Empty();
    return TRUE;
}

BOOL CVizoShellManager::MakeFullPath(CString& strPath, CString strBaseFolder, BOOL bMustExist)
{
    if (strPath.IsEmpty())
        return FALSE;
    CString strIn = Slashed(strPath);
    strBaseFolder = Slashed(strBaseFolder);
    if (!strBaseFolder.IsEmpty() && strBaseFolder.Right(1) != L"/")
        strBaseFolder += L'/';

    CString strResult;
    if (strIn[0] == L'/') {
        strResult = strIn; // absolute: no drives here
    } else if (strIn[0] == L'.') {
        // Lexical, as the base may not exist yet; kept whole however long.
        CString strJoined = strBaseFolder + strIn;
        DWORD cch = ::GetFullPathNameW(strJoined, 0, nullptr, nullptr);
        if (cch != 0) {
            CString strFull;
            DWORD got = ::GetFullPathNameW(strJoined, cch, strFull.GetBuffer(static_cast<int>(cch)), nullptr);
            strFull.ReleaseBuffer(got < cch ? static_cast<int>(got) : 0);
            strResult = strFull;
        }
    } else {
        strResult = strBaseFolder + strIn;
    }
    if (strResult.IsEmpty() || (bMustExist && ::_waccess(strResult, 0) != 0))
        return FALSE;
    strPath = strResult;
    return TRUE;
}

BOOL CVizoShellManager::ResolveShortcut(LPCTSTR lpszLinkPath, CString& strTarget, BOOL bResolve, CWnd* pWndOwner)
{
    strTarget.Empty();
    if (lpszLinkPath == nullptr || ::wcslen(lpszLinkPath) >= MAX_PATH)
        return FALSE;
    IShellLinkW* pLink = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&pLink))) ||
        pLink == nullptr)
        return FALSE;
    IPersistFile* pFile = nullptr;
    if (SUCCEEDED(pLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pFile))) && pFile != nullptr) {
        if (SUCCEEDED(pFile->Load(lpszLinkPath, STGM_READ))) {
            if (bResolve)
                pLink->Resolve(pWndOwner != nullptr ? pWndOwner->GetSafeHwnd() : nullptr, 0);
            WCHAR szTarget[MAX_PATH] = {};
            if (SUCCEEDED(pLink->GetPath(szTarget, MAX_PATH, nullptr, 0)))
                strTarget = szTarget;
        }
        pFile->Release();
    }
    pLink->Release();
    return !strTarget.IsEmpty();
}
