/*
 * Builds registry paths from the application's key and profile, and gives the frame base its
 * default ways to store a window placement and to load, set and save a docking layout. The
 * placement and layout methods keep no state: they ask the frame's own virtual getters for its
 * window or dock manager and pass the work on.
 */
#include "VizoFrameServices.h"

#include "VizoDockingServices.h"
#include "VizoWorkspace.h"

#include "AfxWin.h"

IVizoContextMenuManager* g_pContextMenuManager = nullptr;
IVizoKeyboardManager* g_pKeyboardManager = nullptr;

// A given path is the caller's own place and comes back as it is; else
// the path needs both the registry key and the profile, or it is empty and
// opens nothing.
CString CVizoFrameServices::GetRegPath(LPCTSTR lpszSection, LPCTSTR lpszPath)
{
    if (lpszPath != nullptr && lpszPath[0] != 0)
        return CString(lpszPath);
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pApp->m_pszRegistryKey == nullptr || pApp->m_pszProfileName == nullptr ||
        pApp->m_pszProfileName[0] == 0)
        return CString();
    CString strPath = L"SOFTWARE\\";
    if (pApp->m_pszRegistryKey[0] != 0) {
        strPath += pApp->m_pszRegistryKey;
        strPath += L"\\";
    }
    strPath += pApp->m_pszProfileName;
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

BOOL IVizoFrameImpl::LoadDockState(LPCTSTR lpszProfileName)
{
    IVizoDockManager* pDockManager = GetDockManager();
    if (pDockManager == nullptr)
        return FALSE;
    // TRUE says only that a dock manager was there; the result of LoadState is not passed on.
    pDockManager->LoadState(lpszProfileName);
    return TRUE;
}

BOOL IVizoFrameImpl::SetDockState(CDockState& state)
{
    IVizoDockManager* pDockManager = GetDockManager();
    return pDockManager != nullptr && pDockManager->SetDockState(state);
}

BOOL IVizoFrameImpl::SaveDockState(LPCTSTR lpszProfileName)
{
    IVizoDockManager* pDockManager = GetDockManager();
    return pDockManager != nullptr && pDockManager->SaveState(lpszProfileName);
}
