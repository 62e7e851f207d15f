#include "VizoAutoHideDockBar.h"

#include "VizoAutoHideToolBar.h"

IMPLEMENT_DYNCREATE(CVizoAutoHideDockBar, CVizoDockBar)

BOOL CVizoAutoHideDockBar::CanAcceptBar(const CVizoBaseControlBar* pBar) const
{
    return pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CVizoAutoHideToolBar));
}
BOOL CVizoAutoHideDockBar::DockControlBar(CVizoControlBar* /*pBar*/, int /*nDockMethod*/, LPCRECT /*lpRect*/) { return FALSE; }
void CVizoAutoHideDockBar::RepositionBars(CRect& /*rectNewClientArea*/) {}
void CVizoAutoHideDockBar::RestoreAutoHidePanes(CVizoAutoHideToolBar* /*pToolBar*/) {}
void CVizoAutoHideDockBar::OnPaintDockBar() {}
