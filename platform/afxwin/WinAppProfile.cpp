// CWinApp's profile calls on the registry:
// HKEY_CURRENT_USER\Software\<m_pszRegistryKey>\<m_pszProfileName>\<section>.
#include "WinApp.h"

#include "RecentFileList.h"

#include "Registry.h"

#include <cstdlib>
#include <vector>

// Both names are kept as heap copies made with wcsdup, so the caller's string need not outlive the
// call, and a repeated call frees the earlier pair. While either name is null no application key
// can be opened, and reads give their defaults.
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    free(const_cast<LPTSTR>(m_pszRegistryKey));
    m_pszRegistryKey = lpszRegistryKey ? wcsdup(lpszRegistryKey) : nullptr;
    // The profile is named after the application.
    free(const_cast<LPTSTR>(m_pszProfileName));
    m_pszProfileName = wcsdup(m_pszAppName ? m_pszAppName : L"");
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    strKey.LoadString(nIDRegistryKey);
    SetRegistryKey(strKey.GetString());
}

// Opens or creates the three levels from Software down to the profile name, each relative to the
// key above. The two outer handles are closed even when a deeper call fails; the inner one belongs
// to the caller, who must close it.
HKEY CWinApp::GetAppRegistryKey()
{
    if (!m_pszRegistryKey || !m_pszProfileName)
        return nullptr;
    HKEY hSoftKey = nullptr;
    HKEY hCompanyKey = nullptr;
    HKEY hAppKey = nullptr;
    DWORD dw = 0;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                        nullptr, &hSoftKey, &dw) == ERROR_SUCCESS) {
        if (RegCreateKeyExW(hSoftKey, m_pszRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                            nullptr, &hCompanyKey, &dw) == ERROR_SUCCESS) {
            RegCreateKeyExW(hCompanyKey, m_pszProfileName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                            nullptr, &hAppKey, &dw);
        }
    }
    if (hSoftKey)
        RegCloseKey(hSoftKey);
    if (hCompanyKey)
        RegCloseKey(hCompanyKey);
    return hAppKey;
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    return OpenSectionKey(lpszSection, TRUE);
}

// Opens a section's key in one of two ways. With bCreate the whole path is made and samDesired is
// ignored, as read and write access are asked for. Without it nothing is created, samDesired
// applies to the application key and the section key alike, and a missing key gives null. The
// caller closes the returned handle.
HKEY CWinApp::OpenSectionKey(LPCTSTR lpszSection, BOOL bCreate, REGSAM samDesired)
{
    if (!lpszSection)
        return nullptr;
    HKEY hAppKey = nullptr;
    if (bCreate) {
        hAppKey = GetAppRegistryKey();
    } else {
        if (!m_pszRegistryKey || !m_pszProfileName)
            return nullptr;
        // Reading does not make keys.
        std::wstring path = L"Software\\";
        path += m_pszRegistryKey;
        path += L"\\";
        path += m_pszProfileName;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, samDesired, &hAppKey) != ERROR_SUCCESS)
            return nullptr;
    }
    if (!hAppKey)
        return nullptr;
    HKEY hSectionKey = nullptr;
    DWORD dw = 0;
    if (bCreate)
        RegCreateKeyExW(hAppKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, nullptr,
                        &hSectionKey, &dw);
    else
        RegOpenKeyExW(hAppKey, lpszSection, 0, samDesired, &hSectionKey);
    RegCloseKey(hAppKey);
    return hSectionKey;
}

// The default also stands in for a value that is not a four-byte REG_DWORD. Negative numbers keep
// their bits: WriteProfileInt stores -1 as 0xFFFFFFFF, and a cast of the UINT returned here to int
// gives -1 again.
UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    HKEY hSecKey = OpenSectionKey(lpszSection, FALSE);
    if (!hSecKey)
        return static_cast<UINT>(nDefault);
    DWORD dwValue = 0;
    DWORD dwType = 0;
    DWORD dwCount = sizeof(DWORD);
    const LONG lResult = RegQueryValueExW(hSecKey, lpszEntry, nullptr, &dwType, reinterpret_cast<LPBYTE>(&dwValue), &dwCount);
    RegCloseKey(hSecKey);
    if (lResult == ERROR_SUCCESS && dwType == REG_DWORD && dwCount == sizeof(DWORD))
        return static_cast<UINT>(dwValue);
    return static_cast<UINT>(nDefault);
}

// Asks the registry twice, first for the type and byte count, then for the text. A REG_EXPAND_SZ
// value is returned as stored, with its environment variables not expanded.
CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    const CString strDefault(lpszDefault ? lpszDefault : L"");
    HKEY hSecKey = OpenSectionKey(lpszSection, FALSE);
    if (!hSecKey)
        return strDefault;
    DWORD dwType = 0;
    DWORD dwCount = 0;
    LONG lResult = RegQueryValueExW(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
    CString strValue = strDefault;
    if (lResult == ERROR_SUCCESS && (dwType == REG_SZ || dwType == REG_EXPAND_SZ)) {
        // The registry counts bytes and need not hold a closing null, so the buffer gets one
        // character more than the data fills. For "abc" stored with its null, dwCount is 8: the
        // buffer has 4 + 1 = 5 characters, and the second call may fill 8 bytes.
        std::vector<wchar_t> buf(dwCount / sizeof(wchar_t) + 1, L'\0');
        dwCount = static_cast<DWORD>((buf.size() - 1) * sizeof(wchar_t));
        lResult = RegQueryValueExW(hSecKey, lpszEntry, nullptr, &dwType, reinterpret_cast<LPBYTE>(buf.data()), &dwCount);
        if (lResult == ERROR_SUCCESS) {
            buf.back() = L'\0';
            strValue = buf.data();
        }
    }
    RegCloseKey(hSecKey);
    return strValue;
}

// On success the caller owns the array in *ppData and must free it with delete[]. Both outputs are
// cleared before the look-up, so they hold null and 0 after a failure in the registry.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    if (!ppData || !pBytes)
        return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    HKEY hSecKey = OpenSectionKey(lpszSection, FALSE);
    if (!hSecKey)
        return FALSE;
    DWORD dwType = 0;
    DWORD dwCount = 0;
    LONG lResult = RegQueryValueExW(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY) {
        // An empty value still gets an array of one byte, so success comes with a non-null pointer
        // while *pBytes is 0.
        auto* pData = new BYTE[dwCount ? dwCount : 1];
        lResult = RegQueryValueExW(hSecKey, lpszEntry, nullptr, &dwType, pData, &dwCount);
        if (lResult == ERROR_SUCCESS) {
            *ppData = pData;
            *pBytes = dwCount;
        } else {
            delete[] pData;
        }
    } else {
        lResult = ERROR_FILE_NOT_FOUND;
    }
    RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (!hSecKey)
        return FALSE;
    const DWORD dwValue = static_cast<DWORD>(nValue);
    const LONG lResult =
        RegSetValueExW(hSecKey, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue));
    RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

// Which pointer is null decides the job: no entry name deletes the section, no value deletes the
// entry, and with both given the string is written, creating the section if needed.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    LONG lResult;
    if (!lpszEntry) {
        // The whole section goes.
        HKEY hAppKey = GetAppRegistryKey();
        if (!hAppKey)
            return FALSE;
        // RegDeleteKeyW takes a key's values with it but refuses a key that has subkeys.
        lResult = RegDeleteKeyW(hAppKey, lpszSection);
        RegCloseKey(hAppKey);
    } else if (!lpszValue) {
        // Opened without creating, so deleting from a missing section does not make one. KEY_WRITE
        // is asked for because deleting a value needs it.
        HKEY hSecKey = OpenSectionKey(lpszSection, FALSE, KEY_READ | KEY_WRITE);
        if (!hSecKey)
            return m_pszRegistryKey != nullptr; // nothing there to delete
        lResult = RegDeleteValueW(hSecKey, lpszEntry);
        if (lResult == ERROR_FILE_NOT_FOUND)
            lResult = ERROR_SUCCESS;
        RegCloseKey(hSecKey);
    } else {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (!hSecKey)
            return FALSE;
        // The count takes in the closing null, as REG_SZ data should: "abc" gives (3 + 1) * 2 = 8
        // bytes.
        const DWORD dwBytes = static_cast<DWORD>((wcslen(lpszValue) + 1) * sizeof(wchar_t));
        lResult = RegSetValueExW(hSecKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue), dwBytes);
        RegCloseKey(hSecKey);
    }
    return lResult == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (!hSecKey)
        return FALSE;
    const LONG lResult = RegSetValueExW(hSecKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
    RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

// A limit of 0 skips the recent file list; any other replaces an earlier list and reads the stored
// entries. Call it after SetRegistryKey, since without the names the preview page count reads as
// 0.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    if (nMaxMRU != 0) {
        delete m_pRecentFileList;
        m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", static_cast<int>(nMaxMRU));
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(L"Settings", L"PreviewPages", 0);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(L"Settings", L"PreviewPages", static_cast<int>(m_nNumPreviewPages));
}
