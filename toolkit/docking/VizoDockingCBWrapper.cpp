/*
 * Keeps an ordinary window filling a docking pane and saves the pane's caption in the registry.
 * SetWrappedWnd adopts the window, OnSize then stretches it with the pane, and LoadState and
 * SaveState handle the caption before they pass on to the base class. Both build their key in
 * GetWrapperStateKey, so a caption is found again only under the same profile, index and id.
 */
#include "VizoDockingCBWrapper.h"

#include "VizoFrameServices.h"
#include "VizoRegistry.h"
#include "VizoRegistrySP.h"

IMPLEMENT_DYNCREATE(CVizoDockingCBWrapper, CVizoDockingControlBar)

BEGIN_MESSAGE_MAP(CVizoDockingCBWrapper, CVizoDockingControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

void CVizoDockingCBWrapper::OnSize(UINT nType, int cx, int cy)
{
    CVizoDockingControlBar::OnSize(nType, cx, cy);
    if (m_pWnd != nullptr && ::IsWindow(m_pWnd->GetSafeHwnd()))
        m_pWnd->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CVizoDockingCBWrapper::SetWrappedWnd(CWnd* pWnd)
{
    // Stored even when the window has no handle yet; such a window is not re-parented and the
    // alignment stays as it was.
    m_pWnd = pWnd;
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return TRUE;
    pWnd->SetParent(this);
    if (auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pWnd)) {
        SetEnabledAlignment(pBar->GetEnabledAlignment());
        m_bRecentVisibleState = pBar->GetRecentVisibleState();
        SetRestoredFromRegistry(pBar->IsRestoredFromRegistry());
        if (auto* pControlBar = DYNAMIC_DOWNCAST(CVizoControlBar, pBar))
            m_rectRecentDocked = pControlBar->m_rectRecentDocked;
    } else {
        SetEnabledAlignment(m_dwDefaultAlignment);
    }
    return TRUE;
}

CString CVizoDockingCBWrapper::GetWrapperStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    const CString strPath = VIZOGetRegPath(L"ZUZControlBars", lpszProfileName);
    // An index of -1 stands for the pane's control id, or 0 before the window exists.
    if (nIndex == -1)
        nIndex = GetSafeHwnd() != nullptr ? GetDlgCtrlID() : 0;
    CString strKey;
    // The id follows the index in hex with nothing between: index 5 and id 0x1F end in "-51f",
    // index 5 alone in "-5".
    if (uiID == static_cast<UINT>(-1))
        strKey.Format(L"%sVIZODockingCBWrapper-%d", static_cast<LPCTSTR>(strPath), nIndex);
    else
        strKey.Format(L"%sVIZODockingCBWrapper-%d%x", static_cast<LPCTSTR>(strPath), nIndex, uiID);
    return strKey;
}

BOOL CVizoDockingCBWrapper::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = GetWrapperStateKey(lpszProfileName, nIndex, uiID);
    {
        // The block ends the registry object's life before the base class reads its own state.
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
        if (!reg.Open(strKey))
            return FALSE;
        CString strName;
        if (reg.Read(L"BarName", strName) && !strName.IsEmpty()) {
            // Saved state is outside input: a caption is a line of text.
            if (strName.GetLength() > kMaxBarName)
                strName = strName.Left(kMaxBarName);
            if (GetSafeHwnd() != nullptr)
                SetWindowText(strName);
        }
    }
    return CVizoDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
}

BOOL CVizoDockingCBWrapper::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = GetWrapperStateKey(lpszProfileName, nIndex, uiID);
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        if (reg.CreateKey(strKey)) {
            CString strName;
            if (GetSafeHwnd() != nullptr)
                GetWindowText(strName);
            reg.Write(L"BarName", static_cast<LPCTSTR>(strName));
        }
    }
    return CVizoDockingControlBar::SaveState(lpszProfileName, nIndex, uiID);
}
