#include "VizoDockManager.h"

#include "VizoBaseControlBar.h"

#include <algorithm>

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
                                     BOOL /*bInsertForOuterEdge*/)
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
                                                           CRuntimeClass* pRTCBarType) const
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

void CVizoDockManager::SendMessageToBars(UINT uMessage, WPARAM wParam, LPARAM lParam)
{
    for (CVizoBaseControlBar* pBar : std::vector<CVizoBaseControlBar*>(m_lstControlBars)) {
        if (!DockMgrBarAlive(pBar))
            continue;
        const HWND hBar = pBar->GetSafeHwnd();
        ::SendMessageW(hBar, uMessage, wParam, lParam);
        if (::IsWindow(hBar))
            DockMgrSendToDescendants(hBar, uMessage, wParam, lParam, 0);
    }
}

BOOL CVizoDockManager::HideForInPlaceActivation(BOOL bShow)
{
    BOOL bChanged = FALSE;
    if (!bShow) {
        for (CVizoBaseControlBar* pBar : m_lstControlBars) {
            if (DockMgrBarAlive(pBar) && pBar->IsVisible()) {
                pBar->ShowWindow(SW_HIDE);
                m_lstHiddenForInPlace.push_back(pBar->GetSafeHwnd());
                bChanged = TRUE;
            }
        }
        return bChanged;
    }
    for (HWND h : m_lstHiddenForInPlace) {
        if (::IsWindow(h)) {
            ::ShowWindow(h, SW_SHOWNOACTIVATE);
            bChanged = TRUE;
        }
    }
    m_lstHiddenForInPlace.clear();
    return bChanged;
}

void CVizoDockManager::SetPrintPreviewMode(BOOL bPreview, CPrintPreviewState* /*pState*/)
{
    m_bIsPrintPreviewMode = bPreview;
}

void CVizoDockManager::EnableBarsContextMenu(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText,
                                             BOOL bToolbarsOnly)
{
    m_bBarsContextMenu = bEnable;
    m_uiCustomizeCmd = uiCustomizeCmd;
    m_strCustomizeText = strCustomizeText;
    m_bBarsContextMenuToolbarsOnly = bToolbarsOnly;
}

void CVizoDockManager::BuildControlBarsMenu(CMenu& menu, BOOL /*bToolbarsOnly*/)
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
