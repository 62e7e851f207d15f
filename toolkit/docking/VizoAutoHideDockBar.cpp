/*
 * Docks auto-hide toolbars into a single row along a frame edge and takes them out again group by
 * group. The first docking creates the row and later toolbars join it; the dock bar is then shown,
 * the frame is laid out anew and RepositionBars lines the toolbars up from the first-button
 * offset. RestoreAutoHidePanes asks the row which toolbars belong together, and has to reckon with
 * toolbars being destroyed while it loops over them.
 */
#include "VizoAutoHideDockBar.h"

#include "VizoAutoHideToolBar.h"
#include "VizoDockBarRow.h"

#include "VizoGlobalData.h"
#include "VizoMemDC.h"
#include "VizoVisualManager.h"

IMPLEMENT_DYNCREATE(CVizoAutoHideDockBar, CVizoDockBar)

BOOL CVizoAutoHideDockBar::CanAcceptBar(const CVizoBaseControlBar* pBar) const
{
    return pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CVizoAutoHideToolBar));
}

BOOL CVizoAutoHideDockBar::DockControlBar(CVizoControlBar* pBar, int /*nDockMethod*/, LPCRECT lpRect)
{
    if (pBar == nullptr || GetSafeHwnd() == nullptr)
        return FALSE;
    const CSize size = pBar->CalcFixedSize(FALSE, IsHorizontal());
    // The row is 2 thicker than the toolbar: a toolbar 22 high on a horizontal strip asks for a
    // row of 24.
    const int nThickness = (IsHorizontal() ? size.cy : size.cx) + 2;
    if (IsBarDocked(pBar))
        return TRUE;
    CVizoDockBarRow* pRow = nullptr;
    if (m_lstDockBarRows.empty()) {
        pRow = AddRow(nullptr, nThickness);
        if (pRow == nullptr)
            return FALSE;
        pRow->SetExtraSpace(2);
        const DWORD dwSide = GetCurrentAlignment();
        pRow->SetExtraAlignment(dwSide == CBRS_ALIGN_RIGHT || dwSide == CBRS_ALIGN_BOTTOM ? 1 : 0);
    } else {
        pRow = m_lstDockBarRows.front();
    }
    pRow->AddControlBar(pBar, VIZO_DM_RECT, lpRect, TRUE);
    ShowWindow(SW_SHOW);
    m_lstControlBars.push_back(pBar);
    AdjustFrameLayout();
    CRect rectClient;
    GetClientRect(&rectClient);
    RepositionBars(rectClient);
    return TRUE;
}

// The rectangle is ignored, so callers may pass an empty one. With an offset of 20 and a margin of
// 4 the first toolbar starts at 24.
void CVizoAutoHideDockBar::RepositionBars(CRect& /*rectNewClientArea*/)
{
    if (m_lstDockBarRows.empty())
        return;
    CVizoDockBarRow* pRow = m_lstDockBarRows.front();
    pRow->ArrangeBarsInLine(m_nOffsetOfFirstButton + VIZOGetGlobalData().m_nAutoHideToolBarMargin,
                            VIZOGetGlobalData().m_nAutoHideToolBarSpacing);
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pManager != nullptr && pManager->IsAutoHideButtonFlat())
        pRow->RedrawBars();
}

void CVizoAutoHideDockBar::RestoreAutoHidePanes(CVizoAutoHideToolBar* pToolBar)
{
    // NULL means every group. The leading toolbars are gathered first, because a restore can
    // destroy toolbars and so change the list being walked.
    if (pToolBar == nullptr) {
        std::vector<CVizoAutoHideToolBar*> firsts;
        for (CVizoBaseControlBar* pBar : m_lstControlBars) {
            auto* pOne = DYNAMIC_DOWNCAST(CVizoAutoHideToolBar, pBar);
            if (pOne != nullptr && pOne->GetOptionWord1())
                firsts.push_back(pOne);
        }
        for (CVizoAutoHideToolBar* pOne : firsts) {
            // An earlier group's restore may have taken this one along.
            if (IsBarDocked(pOne))
                RestoreAutoHidePanes(pOne);
        }
        return;
    }
    std::vector<CVizoControlBar*> group;
    if (CVizoDockBarRow* pRow = FindRowOfBar(pToolBar))
        pRow->CollectGroup(pToolBar, group);
    if (group.empty()) {
        pToolBar->LeaveAutoHideAll(nullptr);
        return;
    }
    // Each toolbar destroys itself with its last button: keep handles.
    std::vector<HWND> handles;
    for (CVizoControlBar* pBar : group)
        handles.push_back(pBar->GetSafeHwnd());
    CVizoDockingControlBar* pFirstPane = nullptr;
    for (size_t i = 0; i < handles.size(); ++i) {
        if (!::IsWindow(handles[i]))
            continue;
        auto* pOne = DYNAMIC_DOWNCAST(CVizoAutoHideToolBar, CWnd::FromHandlePermanent(handles[i]));
        if (pOne == nullptr)
            continue;
        if (i == 0) {
            // Read before the leave, which may destroy this toolbar and its buttons. The later
            // toolbars' panes get it as their target and become tabs beside it.
            pFirstPane = pOne->GetFirstPane();
            pOne->LeaveAutoHideAll(nullptr);
        } else {
            pOne->LeaveAutoHideAll(pFirstPane);
        }
    }
}

void CVizoAutoHideDockBar::OnPaintDockBar()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(&rectClient);
    CVizoMemDC memDC(dc, rectClient);
    if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive())
        pManager->OnFillBarBackground(&memDC.GetDC(), this, rectClient, rectClient, FALSE);
}
