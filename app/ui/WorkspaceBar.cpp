#include "WorkspaceBar.h"

#include "app_resource.h"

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
    if (m_wndMonitor.GetSafeHwnd() != nullptr)
        m_wndMonitor.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
