/*
 * Keeps the monitor panel stretched over the pane and, when the pane floats, sizes the floating
 * frame to the panel's content. OnCreate makes the panel, OnSize follows the pane, and
 * OnAfterFloat measures the frame and the client area to work out the new size.
 */
#include "WorkspaceBar.h"

#include "app_resource.h"

#include "VizoFloatRect.h"
#include "VizoMiniFrameWnd.h"

#include "DC.h"

BEGIN_MESSAGE_MAP(CWorkspaceBar, CVizoDockingControlBar)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

int CWorkspaceBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CVizoDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_wndMonitor.Create(IDD_MONITOR, this);
    m_wndMonitor.ShowWindow(SW_SHOW);
    return 0;
}

void CWorkspaceBar::OnPaint()
{
    // The panel covers the client area: only validate.
    CPaintDC dc(this);
}

void CWorkspaceBar::OnSize(UINT nType, int cx, int cy)
{
    CVizoDockingControlBar::OnSize(nType, cx, cy);
    // A size message can come before OnCreate has made the panel, hence the check.
    if (m_wndMonitor.GetSafeHwnd() != nullptr)
        m_wndMonitor.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWorkspaceBar::OnAfterFloat()
{
    CVizoDockingControlBar::OnAfterFloat();
    CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    const CSize sizeContent = m_wndMonitor.GetSafeHwnd() != nullptr ? m_wndMonitor.GetContentSize() : CSize(0, 0);
    if (pMiniFrame == nullptr || sizeContent.cx <= 0 || sizeContent.cy <= 0)
        return;
    // The frame's borders and caption, and the pane's own, stay as they are.
    CRect rectFrame, rectClient;
    pMiniFrame->GetWindowRect(&rectFrame);
    GetClientRect(&rectClient);
    // Frame minus client is what the borders take: a frame 300 wide around a client of 280, with
    // content of 200, becomes 220.
    const CSize sizeFrame(rectFrame.Width() - rectClient.Width() + sizeContent.cx,
                          rectFrame.Height() - rectClient.Height() + sizeContent.cy);
    CRect rectWanted(rectFrame.TopLeft(), sizeFrame);
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    // If the screen cannot be queried, the wanted rectangle is used as it is.
    if (::GetMonitorInfo(::MonitorFromRect(&rectWanted, MONITOR_DEFAULTTONEAREST), &mi))
        rectWanted = CVizoFloatRect::FitWorkArea(rectWanted, CRect(mi.rcWork));
    pMiniFrame->SetWindowPos(nullptr, rectWanted.left, rectWanted.top, rectWanted.Width(), rectWanted.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
}
