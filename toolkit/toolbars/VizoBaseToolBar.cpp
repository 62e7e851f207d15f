/*
 * Repaints the bar when its client width differs from the m_rectBar width, and reports immediate
 * docking whenever the base class's mode has the standard bit.
 */
#include "VizoBaseToolBar.h"

IMPLEMENT_DYNCREATE(CVizoBaseToolBar, CVizoControlBar)

BEGIN_MESSAGE_MAP(CVizoBaseToolBar, CVizoControlBar)
END_MESSAGE_MAP()

void CVizoBaseToolBar::OnAfterStretch(int /*nLength*/)
{
    // With no window there is nothing to measure or repaint.
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    if (rectClient.Width() != m_rectBar.Width())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CVizoBaseToolBar::GetDockingMode() const
{
    const int nMode = CVizoControlBar::GetDockingMode();
    return (nMode & VIZO_DT_STANDARD) != 0 ? VIZO_DT_IMMEDIATE : nMode;
}
