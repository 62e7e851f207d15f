#include "VizoFrameServices.h"

#include "VizoWorkspace.h"

#include "AfxWin.h"

IVizoContextMenuManager* g_pContextMenuManager = nullptr;
IVizoKeyboardManager* g_pKeyboardManager = nullptr;

CString CVizoFrameServices::GetRegPath(LPCTSTR lpszSection, LPCTSTR lpszPath)
{
    CString strPath;
    if (lpszPath != nullptr && lpszPath[0] != 0) {
        strPath = lpszPath;
    } else {
        strPath = L"SOFTWARE\\";
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr) {
            if (pApp->m_pszRegistryKey != nullptr && pApp->m_pszRegistryKey[0] != 0) {
                strPath += pApp->m_pszRegistryKey;
                strPath += L"\\";
            }
            if (pApp->m_pszProfileName != nullptr && pApp->m_pszProfileName[0] != 0) {
                strPath += pApp->m_pszProfileName;
                strPath += L"\\";
            }
        }
    }
    if (!strPath.IsEmpty() && strPath[strPath.GetLength() - 1] != L'\\')
        strPath += L"\\";
    if (lpszSection != nullptr && lpszSection[0] != 0) {
        strPath += lpszSection;
        strPath += L"\\";
    }
    return strPath;
}

CString VIZOGetRegPath(LPCTSTR lpszSection, LPCTSTR lpszPath)
{
    return VizoFrameNeighbour::Get().GetRegPath(lpszSection, lpszPath);
}

void IVizoFrameImpl::StoreWindowPlacement()
{
    if (g_pWorkspace != nullptr)
        g_pWorkspace->StoreFramePlacement(GetFrameWnd());
}
