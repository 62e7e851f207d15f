/*
 * Stores the state of a frame's control bars in the application's profile and brings it back.
 * Saving gathers a CDockState from the frame's child windows and writes one summary section plus
 * one section for each bar. Loading reads the same sections, checks counts and ids, and applies
 * the result to the bars that still exist. Values equal to their default are not written, so entry
 * names and defaults must agree between the saving and the loading code.
 */
#include "DockState.h"

#include "FrameWnd.h"
#include "WinApp.h"

#include <string>

IMPLEMENT_DYNCREATE(CDockState, CObject)

namespace {

CString SummarySection(LPCTSTR lpszProfileName)
{
    CString s(lpszProfileName);
    s += L"-Summary";
    return s;
}

// Bars are numbered from 0: profile name "Main" and index 2 give the section "Main-Bar2".
CString BarSection(LPCTSTR lpszProfileName, int nIndex)
{
    CString s(lpszProfileName);
    s += L"-Bar";
    s += std::to_wstring(nIndex).c_str();
    return s;
}

// Profile values with their defaults: only what differs is written, and a
// missing value reads as its default.
class CProfileSection {
public:
    CProfileSection(CWinApp* pApp, const CString& strSection) : m_pApp(pApp), m_strSection(strSection) {}

    BOOL Write(LPCTSTR lpszEntry, int nValue, int nDefault)
    {
        // A value skipped as default counts as success, so the result is false only when the
        // profile write fails.
        return nValue == nDefault || m_pApp->WriteProfileInt(m_strSection, lpszEntry, nValue);
    }
    int Read(LPCTSTR lpszEntry, int nDefault) const
    {
        return static_cast<int>(m_pApp->GetProfileInt(m_strSection, lpszEntry, nDefault));
    }
    // The whole section goes (old values must not mix with new ones).
    void Erase() { m_pApp->WriteProfileString(m_strSection, nullptr, nullptr); }

private:
    CWinApp* m_pApp;
    CString m_strSection;
};

bool IsBarId(int n)
{
    // Excluding 0 also catches a missing section, whose BarID reads as the default 0.
    return n > 0 && n <= 0xFFFF;
}

} // namespace

// ---- one bar ----

BOOL CControlBarInfo::SaveState(LPCTSTR lpszProfileName, int nIndex) const
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !lpszProfileName)
        return FALSE;
    CProfileSection s(pApp, BarSection(lpszProfileName, nIndex));
    // Needed because defaults are not written: an old XPos of 40 would otherwise be read back
    // where -1 was meant.
    s.Erase();
    BOOL bOk = s.Write(L"BarID", static_cast<int>(m_nBarID), 0);
    // Write answers exactly 0 or 1, so &= gathers the results while the later values are still
    // tried after a failure.
    bOk &= s.Write(L"Visible", m_bVisible, TRUE);
    bOk &= s.Write(L"Horz", m_bHorz, TRUE);
    bOk &= s.Write(L"Floating", m_bFloating, FALSE);
    bOk &= s.Write(L"XPos", m_pointPos.x, -1);
    bOk &= s.Write(L"YPos", m_pointPos.y, -1);
    bOk &= s.Write(L"Style", static_cast<int>(m_dwStyle), 0);
    bOk &= s.Write(L"MRUWidth", m_nMRUWidth, 32767);
    bOk &= s.Write(L"Docking", m_bDocking, FALSE);
    // LoadState reads these entries under the same condition, so for a bar that is not docking
    // they are neither stored nor restored.
    if (m_bDocking) {
        bOk &= s.Write(L"MRUDockID", static_cast<int>(m_uMRUDockID), 0);
        bOk &= s.Write(L"MRUDockLeftPos", m_rectMRUDockPos.left, 0);
        bOk &= s.Write(L"MRUDockTopPos", m_rectMRUDockPos.top, 0);
        bOk &= s.Write(L"MRUDockRightPos", m_rectMRUDockPos.right, 0);
        bOk &= s.Write(L"MRUDockBottomPos", m_rectMRUDockPos.bottom, 0);
        bOk &= s.Write(L"MRUFloatStyle", static_cast<int>(m_dwMRUFloatStyle), 0);
        bOk &= s.Write(L"MRUFloatXPos", m_ptMRUFloatPos.x, 0);
        bOk &= s.Write(L"MRUFloatYPos", m_ptMRUFloatPos.y, 0);
    }
    if (m_bDockBar) {
        // A count of 0 equals the default and leaves no entry, so a dock bar without ids loads
        // with m_bDockBar false.
        bOk &= s.Write(L"Bars", static_cast<int>(m_arrBarID.size()), 0);
        for (size_t i = 0; i < m_arrBarID.size(); ++i) {
            CString key(L"Bar#");
            key += std::to_wstring(i).c_str();
            // A row separator of 0 is not written and reads back as 0: the ids 5, 0, 7 store only
            // Bar#0 and Bar#2.
            bOk &= s.Write(key, static_cast<int>(m_arrBarID[i]), 0);
        }
    }
    return bOk;
}

BOOL CControlBarInfo::LoadState(LPCTSTR lpszProfileName, int nIndex)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !lpszProfileName)
        return FALSE;
    const CProfileSection s(pApp, BarSection(lpszProfileName, nIndex));
    const int nBarID = s.Read(L"BarID", 0);
    // Checked before any member changes. The later failures leave this object partly filled, and
    // CDockState::LoadState then discards it.
    if (!IsBarId(nBarID))
        return FALSE;
    m_nBarID = static_cast<UINT>(nBarID);
    m_bVisible = s.Read(L"Visible", TRUE) != 0;
    m_bHorz = s.Read(L"Horz", TRUE) != 0;
    m_bFloating = s.Read(L"Floating", FALSE) != 0;
    m_pointPos = CPoint(s.Read(L"XPos", -1), s.Read(L"YPos", -1));
    m_dwStyle = static_cast<DWORD>(s.Read(L"Style", 0));
    m_nMRUWidth = s.Read(L"MRUWidth", 32767);
    m_bDocking = s.Read(L"Docking", FALSE) != 0;
    if (m_bDocking) {
        m_uMRUDockID = static_cast<UINT>(s.Read(L"MRUDockID", 0));
        m_rectMRUDockPos = CRect(s.Read(L"MRUDockLeftPos", 0), s.Read(L"MRUDockTopPos", 0),
                                 s.Read(L"MRUDockRightPos", 0), s.Read(L"MRUDockBottomPos", 0));
        m_dwMRUFloatStyle = static_cast<DWORD>(s.Read(L"MRUFloatStyle", 0));
        m_ptMRUFloatPos = CPoint(s.Read(L"MRUFloatXPos", 0), s.Read(L"MRUFloatYPos", 0));
    }
    m_arrBarID.clear();
    const int nBars = s.Read(L"Bars", 0);
    // Keeps a damaged count from driving the loop and the growth of the array.
    if (nBars < 0 || nBars > CDockState::kMaxBars)
        return FALSE;
    m_bDockBar = nBars > 0;
    for (int i = 0; i < nBars; ++i) {
        CString key(L"Bar#");
        key += std::to_wstring(i).c_str();
        const int id = s.Read(key, 0);
        if (id < 0 || id > 0xFFFF) // 0 separates rows
            return FALSE;
        m_arrBarID.push_back(static_cast<UINT>(id));
    }
    return TRUE;
}

// ---- the whole state ----

CControlBarInfo* CDockState::Add()
{
    // Each info is a separate heap object, so the pointer answered stays valid when the vector
    // grows, until the entry itself is removed.
    m_arrBarInfo.push_back(std::make_unique<CControlBarInfo>());
    return m_arrBarInfo.back().get();
}

void CDockState::SaveState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !lpszProfileName)
        return;
    CProfileSection summary(pApp, SummarySection(lpszProfileName));
    // Bar sections of an earlier, longer state go first.
    const int nOld = summary.Read(L"Bars", 0);
    // With 5 bars stored and 3 now, sections 3 and 4 are erased; kMaxBars bounds the loop if the
    // stored count is absurd.
    for (int i = GetCount(); i < nOld && i < kMaxBars; ++i)
        CProfileSection(pApp, BarSection(lpszProfileName, i)).Erase();
    summary.Erase();
    // No count equals -1, so even 0 is written, and LoadState can tell a saved empty state from
    // one that was never saved.
    summary.Write(L"Bars", GetCount(), -1);
    summary.Write(L"ScreenCX", m_sizeScreen.cx, 0);
    summary.Write(L"ScreenCY", m_sizeScreen.cy, 0);
    for (int i = 0; i < GetCount(); ++i)
        m_arrBarInfo[static_cast<size_t>(i)]->SaveState(lpszProfileName, i);
}

BOOL CDockState::LoadState(LPCTSTR lpszProfileName)
{
    // Done before the checks, so a failed load leaves an empty state and not the earlier one.
    Clear();
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !lpszProfileName)
        return FALSE;
    const CProfileSection summary(pApp, SummarySection(lpszProfileName));
    const int nBars = summary.Read(L"Bars", -1);
    if (nBars < 0 || nBars > kMaxBars)
        return FALSE;
    m_sizeScreen = CSize(summary.Read(L"ScreenCX", 0), summary.Read(L"ScreenCY", 0));
    for (int i = 0; i < nBars; ++i) {
        // All or nothing: one bad bar section also drops the bars already read.
        if (!Add()->LoadState(lpszProfileName, i)) {
            Clear();
            return FALSE;
        }
    }
    return TRUE;
}

// ---- the frame's bars ----

void CFrameWnd::GetDockState(CDockState& state)
{
    state.Clear();
    state.m_sizeScreen = CSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    if (!m_hWnd)
        return;
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // Children without a permanent CWnd give null, which the cast passes through, so they are
        // skipped like windows that are not control bars.
        auto* pBar = DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(h));
        if (!pBar || !IsBarId(pBar->GetDlgCtrlID()))
            continue;
        CControlBarInfo* pInfo = state.Add();
        pInfo->m_nBarID = static_cast<UINT>(pBar->GetDlgCtrlID());
        pInfo->m_bVisible = pBar->IsVisible();
        pInfo->m_bFloating = pBar->IsFloating();
        pInfo->m_dwStyle = pBar->GetBarStyle();
        pInfo->m_bHorz = (pInfo->m_dwStyle & CBRS_ORIENT_VERT) == 0;
        CRect rc;
        pBar->GetWindowRect(&rc);
        // Positions are kept relative to the frame's client area, so moving the frame does not
        // change them.
        ScreenToClient(&rc);
        pInfo->m_pointPos = rc.TopLeft();
        pInfo->m_pBar = pBar;
    }
}

void CFrameWnd::SetDockState(const CDockState& state)
{
    if (!m_hWnd)
        return;
    // Bars that no longer exist are passed over.
    for (const auto& pInfo : state.m_arrBarInfo) {
        CControlBar* pBar = GetControlBar(pInfo->m_nBarID);
        // Possible on a const state because the constness covers the owning pointer and not the
        // info behind it. Null is stored too, replacing a pointer from an earlier frame.
        pInfo->m_pBar = pBar;
        if (!pBar)
            continue;
        // A style of 0 is also what a missing entry reads as, so the bar then keeps the style it
        // has.
        if (pInfo->m_dwStyle)
            pBar->SetBarStyle(pInfo->m_dwStyle);
        // The last argument asks for the layout to be delayed; RecalcLayout below then does it
        // once for all the bars.
        ShowControlBar(pBar, pInfo->m_bVisible, TRUE);
    }
    RecalcLayout();
}

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName)
{
    CDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
}

BOOL CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CDockState state;
    // The frame is touched only after the whole state has loaded, so a failure leaves its bars as
    // they are.
    if (!state.LoadState(lpszProfileName))
        return FALSE;
    SetDockState(state);
    return TRUE;
}
