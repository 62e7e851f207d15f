#include "VizoDockManager.h"

#include "VizoBaseControlBar.h"
#include "VizoAutoHideToolBar.h"

#include <algorithm>
#include <chrono>

IMPLEMENT_DYNAMIC(CVizoDockManager, CObject)

int CVizoDockManager::m_nDockMode = 2;
int CVizoDockManager::m_nMarkerTheme = 0;
int CVizoDockManager::m_nDockSensitivity = 15;
int CVizoDockManager::m_nTimeOutBeforeToolBarDock = 200;
int CVizoDockManager::m_nTimeOutBeforeDockingBarDock = 220;
CRuntimeClass* CVizoDockManager::m_pAutoHideToolbarRTC = RUNTIME_CLASS(CVizoAutoHideToolBar);
CString CVizoDockManager::m_strDockManagerSectionName = L"VIZODockManagers";
BOOL CVizoDockManager::m_bDisableRecalcLayout = FALSE;
BOOL CVizoDockManager::m_bRestoringDockState = FALSE;
BOOL CVizoDockManager::m_bSavingState = FALSE;
BOOL CVizoDockManager::m_bHideDockingBarsInContainerMode = TRUE;

namespace {

BOOL DockMgrBarAlive(const CVizoBaseControlBar* pBar)
{
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr && ::IsWindow(pBar->GetSafeHwnd());
}

DWORD DockMgrAlignmentOfDockBar(UINT nDockBarID)
{
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP:
        return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_LEFT:
        return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT:
        return CBRS_ALIGN_RIGHT;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return CBRS_ALIGN_BOTTOM;
    default:
        return 0;
    }
}

void DockMgrSendToDescendants(HWND hWnd, UINT uMessage, WPARAM wParam, LPARAM lParam, int nDepth)
{
    // Window trees are shallow; the bound only guards a pathological chain.
    if (nDepth > 64)
        return;
    for (HWND h = ::GetWindow(hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        ::SendMessageW(h, uMessage, wParam, lParam);
        DockMgrSendToDescendants(h, uMessage, wParam, lParam, nDepth + 1);
    }
}

} // namespace

BOOL CVizoDockManager::AddControlBar(CVizoBaseControlBar* pBar, BOOL bTail, BOOL /*bAutoHide*/,
                                     BOOL /*bInsertBeforeDetachable*/)
{
    if (pBar == nullptr)
        return FALSE;
    if (IsBarListed(pBar))
        return TRUE;
    if (bTail)
        m_lstControlBars.push_back(pBar);
    else
        m_lstControlBars.insert(m_lstControlBars.begin(), pBar);
    return TRUE;
}

BOOL CVizoDockManager::InsertControlBar(CVizoBaseControlBar* pBar, CVizoBaseControlBar* pTarget, BOOL bAfter)
{
    if (pBar == nullptr)
        return FALSE;
    if (IsBarListed(pBar))
        return TRUE;
    auto it = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pTarget);
    if (it == m_lstControlBars.end()) {
        m_lstControlBars.push_back(pBar);
        return TRUE;
    }
    m_lstControlBars.insert(bAfter ? it + 1 : it, pBar);
    return TRUE;
}

BOOL CVizoDockManager::RemoveControlBar(CVizoBaseControlBar* pBar)
{
    auto it = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar);
    if (it == m_lstControlBars.end())
        return FALSE;
    m_lstControlBars.erase(it);
    return TRUE;
}

void CVizoDockManager::RemoveControlBarFromDockManager(CVizoBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                                       BOOL /*bAutoHide*/, CVizoBaseControlBar* pBarReplacement)
{
    auto it = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar);
    if (it == m_lstControlBars.end())
        return;
    if (pBarReplacement != nullptr && !IsBarListed(pBarReplacement))
        *it = pBarReplacement;
    else
        m_lstControlBars.erase(it);
    if (bDestroy && DockMgrBarAlive(pBar))
        pBar->DestroyWindow();
    if (bAdjustLayout)
        AdjustDockingLayout(nullptr);
}

BOOL CVizoDockManager::IsBarListed(const CVizoBaseControlBar* pBar) const
{
    return std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar) != m_lstControlBars.end();
}

CVizoBaseControlBar* CVizoDockManager::FindBarByID(UINT uiBarID, BOOL /*bSearchMiniFrames*/)
{
    for (CVizoBaseControlBar* pBar : m_lstControlBars)
        if (DockMgrBarAlive(pBar) && static_cast<UINT>(pBar->GetDlgCtrlID()) == uiBarID)
            return pBar;
    return nullptr;
}

CVizoBaseControlBar* CVizoDockManager::ControlBarFromPoint(CPoint pt, int nSensitivity, BOOL bExactBar,
                                                           CRuntimeClass* pRTCBarType, BOOL /*bCheckVisibility*/,
                                                           const CVizoBaseControlBar* /*pBarToIgnore*/) const
{
    for (CVizoBaseControlBar* pBar : m_lstControlBars) {
        if (!DockMgrBarAlive(pBar) || !pBar->IsVisible())
            continue;
        if (pRTCBarType != nullptr && !pBar->IsKindOf(pRTCBarType))
            continue;
        CRect rect;
        pBar->GetWindowRect(&rect);
        if (!bExactBar)
            rect.InflateRect(nSensitivity, nSensitivity);
        if (rect.PtInRect(pt))
            return pBar;
    }
    return nullptr;
}

BOOL CVizoDockManager::IsPointNearDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const
{
    dwBarAlignment = 0;
    bOuterEdge = FALSE;
    if (m_pParentWnd == nullptr || m_pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rect = m_rectClientAreaBounds;
    m_pParentWnd->ClientToScreen(&rect);
    const int nSensitivity = VizoDockingNeighbour::Get().GetDockSensitivity();
    CRect rectOuter = rect;
    rectOuter.InflateRect(nSensitivity, nSensitivity);
    if (!rectOuter.PtInRect(point))
        return FALSE;
    if (point.y < rect.top + nSensitivity)
        dwBarAlignment = CBRS_ALIGN_TOP;
    else if (point.x < rect.left + nSensitivity)
        dwBarAlignment = CBRS_ALIGN_LEFT;
    else if (point.y >= rect.bottom - nSensitivity)
        dwBarAlignment = CBRS_ALIGN_BOTTOM;
    else if (point.x >= rect.right - nSensitivity)
        dwBarAlignment = CBRS_ALIGN_RIGHT;
    bOuterEdge = dwBarAlignment != 0 && !rect.PtInRect(point);
    return dwBarAlignment != 0;
}

BOOL CVizoDockManager::EnableDocking(DWORD dwDockStyle)
{
    m_dwEnabledDockBars |= dwDockStyle & CBRS_ALIGN_ANY;
    return TRUE;
}

BOOL CVizoDockManager::EnableAutoHideBars(DWORD dwStyle, BOOL bActivateOnMouseClick)
{
    m_dwEnabledAutoHideBars |= dwStyle & CBRS_ALIGN_ANY;
    m_bActivateAutoHideOnMouseClick = bActivateOnMouseClick;
    return TRUE;
}

void CVizoDockManager::DockControlBar(CVizoBaseControlBar* pBar, UINT nDockBarID, LPCRECT /*lpRect*/)
{
    if (pBar == nullptr)
        return;
    DWORD dwAlign = DockMgrAlignmentOfDockBar(nDockBarID);
    if (dwAlign == 0) {
        DWORD dwAllowed = pBar->GetEnabledAlignment();
        if (m_dwEnabledDockBars != 0)
            dwAllowed &= m_dwEnabledDockBars;
        for (DWORD dwTry : {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM}) {
            if ((dwAllowed & dwTry) != 0) {
                dwAlign = dwTry;
                break;
            }
        }
        if (dwAlign == 0)
            dwAlign = pBar->GetCurrentAlignment() != 0 ? pBar->GetCurrentAlignment() : CBRS_ALIGN_TOP;
    }
    pBar->SetCurrentAlignment(dwAlign);
    pBar->m_bFloating = FALSE;
    pBar->m_dwBarStyle &= ~1u;
    AddControlBar(pBar);
    if (DockMgrBarAlive(pBar) && !pBar->IsVisible())
        pBar->ShowWindow(SW_SHOWNOACTIVATE);
    AdjustDockingLayout(nullptr);
}

void CVizoDockManager::UndockControlBar(CVizoBaseControlBar* pBar)
{
    RemoveControlBar(pBar);
    AdjustDockingLayout(nullptr);
}

// Bars in list order, each a strip of its fixed size along its edge; the
// rest is the client area.
void CVizoDockManager::AdjustDockingLayout(HDWP /*hdwp*/)
{
    if (!m_bEnableAdjustLayout || m_bAdjustingBarLayout)
        return;
    if (m_pParentWnd == nullptr || m_pParentWnd->GetSafeHwnd() == nullptr)
        return;
    m_bAdjustingBarLayout = TRUE;
    CRect rect;
    m_pParentWnd->GetClientRect(&rect);
    for (CVizoBaseControlBar* pBar : std::vector<CVizoBaseControlBar*>(m_lstControlBars)) {
        if (!DockMgrBarAlive(pBar) || !pBar->IsVisible() || pBar->IsFloating())
            continue;
        if (pBar->GetParent() != m_pParentWnd)
            continue;
        DWORD dwAlign = pBar->GetCurrentAlignment();
        if (dwAlign == 0)
            dwAlign = CBRS_ALIGN_TOP;
        const BOOL bHorz = (dwAlign & CBRS_ORIENT_HORZ) != 0;
        const CSize size = pBar->CalcFixedLayout(FALSE, bHorz);
        CRect rectBar = rect;
        if (dwAlign & CBRS_ALIGN_TOP) {
            rectBar.bottom = rect.top + std::clamp<int>(size.cy, 0, rect.Height());
            rect.top = rectBar.bottom;
        } else if (dwAlign & CBRS_ALIGN_BOTTOM) {
            rectBar.top = rect.bottom - std::clamp<int>(size.cy, 0, rect.Height());
            rect.bottom = rectBar.top;
        } else if (dwAlign & CBRS_ALIGN_LEFT) {
            rectBar.right = rect.left + std::clamp<int>(size.cx, 0, rect.Width());
            rect.left = rectBar.right;
        } else {
            rectBar.left = rect.right - std::clamp<int>(size.cx, 0, rect.Width());
            rect.right = rectBar.left;
        }
        pBar->SetWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_rectClientAreaBounds = rect;
    m_bAdjustingBarLayout = FALSE;
}

void CVizoDockManager::RecalcLayout(BOOL /*bNotify*/)
{
    AdjustDockingLayout(nullptr);
}

BOOL CVizoDockManager::SendMessageToBars(UINT uMessage, WPARAM wParam, LPARAM lParam)
{
    for (CVizoBaseControlBar* pBar : std::vector<CVizoBaseControlBar*>(m_lstControlBars)) {
        if (!DockMgrBarAlive(pBar))
            continue;
        const HWND hBar = pBar->GetSafeHwnd();
        ::SendMessageW(hBar, uMessage, wParam, lParam);
        if (::IsWindow(hBar))
            DockMgrSendToDescendants(hBar, uMessage, wParam, lParam, 0);
    }
    return TRUE;
}

BOOL CVizoDockManager::HideForInPlaceActivation(BOOL bShow)
{
    BOOL bChanged = FALSE;
    if (!bShow) {
        for (CVizoBaseControlBar* pBar : m_lstControlBars) {
            if (DockMgrBarAlive(pBar) && pBar->IsVisible()) {
                pBar->ShowWindow(SW_HIDE);
                m_lstBarsHiddenInPlace.push_back(pBar->GetSafeHwnd());
                bChanged = TRUE;
            }
        }
        return bChanged;
    }
    for (HWND h : m_lstBarsHiddenInPlace) {
        if (::IsWindow(h)) {
            ::ShowWindow(h, SW_SHOWNOACTIVATE);
            bChanged = TRUE;
        }
    }
    m_lstBarsHiddenInPlace.clear();
    return bChanged;
}

void CVizoDockManager::SetPrintPreviewMode(BOOL bPreview, CPrintPreviewState* /*pState*/)
{
    m_bIsPrintPreviewMode = bPreview;
}

void CVizoDockManager::EnableBarsContextMenu(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText,
                                             BOOL bToolbarsOnly, BOOL bIncludeRebarPanes)
{
    m_bBarsContextMenu = bEnable;
    m_uiCustomizeCmd = uiCustomizeCmd;
    m_strCustomizeText = strCustomizeText;
    m_bBarsContextMenuToolbarsOnly = bToolbarsOnly;
    m_bIncludeRebarPanes = bIncludeRebarPanes;
}

void CVizoDockManager::BuildBarsMenu(CMenu& menu, BOOL /*bToolbarsOnly*/)
{
    for (CVizoBaseControlBar* pBar : m_lstControlBars) {
        if (!DockMgrBarAlive(pBar))
            continue;
        CString strName;
        pBar->GetWindowText(strName);
        if (strName.IsEmpty())
            continue;
        menu.AppendMenu(MF_STRING | (pBar->IsVisible() ? MF_CHECKED : 0), pBar->GetDlgCtrlID(), strName);
    }
}

CVizoDockManager::CVizoDockManager() = default;
CVizoDockManager::~CVizoDockManager() = default;

void CVizoDockManager::SetDockMode(int nMode, int nMarkerTheme)
{
    if (nMode == 0x80)
        nMode = 0x81;
    m_nDockMode = nMode;
    if (nMode & 0x80)
        m_nMarkerTheme = nMarkerTheme;
}

DWORD CVizoDockManager::DockClockNow()
{
    using namespace std::chrono;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

BOOL CVizoDockManager::SetFrame(CFrameWnd* pFrame)
{
    m_pParentWnd = pFrame;
    return TRUE;
}

BOOL CVizoDockManager::AddDockBar(DWORD, CRuntimeClass*, CVizoDockBar**) { return FALSE; }
BOOL CVizoDockManager::IsAutoHideListed(const CVizoBaseControlBar* pBar) const
{
    return std::find(m_lstAutoHideBars.begin(), m_lstAutoHideBars.end(), pBar) != m_lstAutoHideBars.end();
}
BOOL CVizoDockManager::AddMiniFrame(CVizoMiniFrameWnd*) { return FALSE; }
BOOL CVizoDockManager::RemoveMiniFrame(CVizoMiniFrameWnd*) { return FALSE; }
CVizoDockBar* CVizoDockManager::FindDockBar(DWORD, BOOL) { return nullptr; }
CVizoDockBar* CVizoDockManager::FindDockBarOfBar(CVizoBaseControlBar*) { return nullptr; }
void CVizoDockManager::GetControlBarList(std::vector<CVizoBaseControlBar*>& lstBars, BOOL, CRuntimeClass*, BOOL)
{
    lstBars.insert(lstBars.end(), m_lstControlBars.begin(), m_lstControlBars.end());
}
void CVizoDockManager::StoreBarRectsAndAdjust() { AdjustDockingLayout(nullptr); }
void CVizoDockManager::RedrawAllBarFrames() {}
void CVizoDockManager::LockUpdate(BOOL) {}
void CVizoDockManager::AlignRectToClient(const CRect&, CRect&, DWORD, BOOL, BOOL) {}
void CVizoDockManager::CalcAutoHideCornerOffsets(CVizoAutoHideDockBar*) {}
void CVizoDockManager::ShowMiniFrames(BOOL) {}
void CVizoDockManager::ShowAllMiniFrames(BOOL) {}
BOOL CVizoDockManager::SendMessageToMiniFrames(UINT, WPARAM, LPARAM) { return TRUE; }
void CVizoDockManager::RedrawMiniFrames() {}
void CVizoDockManager::SortMiniFramesByZOrder() {}
void CVizoDockManager::ShowBarsContextMenu(CPoint) {}
BOOL CVizoDockManager::ProcessBarsMenuCommand(UINT, int, void*, AFX_CMDHANDLERINFO*) { return FALSE; }
void CVizoDockManager::AddMDITabbedBar(CVizoDockingControlBar*) {}
void CVizoDockManager::RemoveMDITabbedBar(CVizoDockingControlBar*) {}
CVizoBaseControlBar* CVizoDockManager::FindBarAndSideAtPoint(CPoint, int, DWORD& dwAlignment, CRuntimeClass*,
                                                             const CVizoBaseControlBar*)
{
    dwAlignment = 0;
    return nullptr;
}
CVizoMiniFrameWnd* CVizoDockManager::MiniFrameFromPoint(CPoint, const CVizoMiniFrameWnd*, BOOL) const { return nullptr; }
int CVizoDockManager::DetermineDockTarget(int, int, int, DWORD, CVizoBaseControlBar*& pTargetBar,
                                          const CVizoBaseControlBar*, CVizoBaseControlBar*)
{
    pTargetBar = nullptr;
    return 0;
}
void CVizoDockManager::CalcExpectedDockedRect(CWnd*, CPoint, CRect& rectResult, BOOL& bDrawTab,
                                              CVizoDockingControlBar** ppTargetBar)
{
    rectResult.SetRectEmpty();
    bDrawTab = FALSE;
    if (ppTargetBar != nullptr)
        *ppTargetBar = nullptr;
}
BOOL CVizoDockManager::ClampDockedRect(CRect&, DWORD) { return FALSE; }
BOOL CVizoDockManager::OnMoveMiniFrame(CWnd*) { return TRUE; }
CVizoAutoHideToolBar* CVizoDockManager::AutoHideBar(CVizoDockingControlBar*, CVizoAutoHideToolBar*) { return nullptr; }
void CVizoDockManager::AlignAutoHideSlider(CVizoSlider*, BOOL) {}
void CVizoDockManager::HideAutoHideBars(CVizoDockingControlBar*, BOOL) {}
void CVizoDockManager::BringBarsToTop(DWORD, BOOL) {}
BOOL CVizoDockManager::IsSmartDockingStarted() { return FALSE; }
int CVizoDockManager::GetHighlightedSmartMarker() { return -1; }
BOOL CVizoDockManager::LoadState(LPCTSTR, UINT) { return FALSE; }
BOOL CVizoDockManager::SaveState(LPCTSTR, UINT) { return FALSE; }
void CVizoDockManager::SetDockState() {}
void CVizoDockManager::Serialize(CArchive&) {}
BOOL CVizoDockManager::LoadStateFromBytes(const BYTE*, UINT) { return FALSE; }
BOOL CVizoDockManager::SaveStateToBytes(std::vector<BYTE>&) { return FALSE; }
std::string CVizoDockManager::CheckInvariants() const { return std::string(); }
void CVizoDockManager::HideBarsForPreview(const std::vector<CVizoBaseControlBar*>&) {}
BOOL CVizoDockManager::IsFrameMinimized() const { return FALSE; }
void CVizoDockManager::UndoLoadedBars() {}
void CVizoDockManager::ClearLoadedLists() {}
void VIZO_AUTOHIDEBAR_SAVE_INFO::Serialize(CArchive&) {}
