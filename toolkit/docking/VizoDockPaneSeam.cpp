#include "VizoDockPaneSeam.h"

#include "VizoAutoHideToolBar.h"
#include "VizoBaseControlBar.h"
#include "VizoSlider.h"

namespace {

BOOL PaneSeamAlive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

} // namespace

namespace VizoDockPaneSeam {

BOOL DockAtSide(CVizoBaseControlBar* pPane, DWORD dwAlignment, LPCRECT /*lpRect*/)
{
    if (!PaneSeamAlive(pPane))
        return FALSE;
    pPane->SetAlignment(dwAlignment);
    return TRUE;
}

CVizoSlider* GetDefaultSlider(CVizoBaseControlBar* /*pPane*/)
{
    return nullptr;
}

void SetDefaultSlider(CVizoBaseControlBar* /*pPane*/, CVizoSlider* /*pSlider*/) {}

CVizoAutoHideToolBar* SetAutoHideMode(CVizoBaseControlBar* /*pPane*/, BOOL /*bMode*/, DWORD /*dwAlignment*/,
                                      CVizoAutoHideToolBar* /*pToolBar*/, BOOL /*bUseTimer*/)
{
    return nullptr;
}

CVizoAutoHideToolBar* GetAutoHideToolBar(CVizoBaseControlBar* /*pPane*/)
{
    return nullptr;
}

void Slide(CVizoBaseControlBar* pPane, BOOL bSlideOut, BOOL /*bUseTimer*/)
{
    if (PaneSeamAlive(pPane))
        pPane->ShowWindow(bSlideOut ? SW_SHOWNOACTIVATE : SW_HIDE);
}

int HitTest(CVizoBaseControlBar* pPane, CPoint pt, int nSensitivity)
{
    if (!PaneSeamAlive(pPane))
        return 0;
    CRect rect;
    pPane->GetWindowRect(&rect);
    if (!rect.PtInRect(pt))
        return 0;
    CRect rectInner = rect;
    rectInner.DeflateRect(nSensitivity, nSensitivity);
    return rectInner.PtInRect(pt) ? 0 : 2;
}

BOOL CanAcceptMiniFrame(CVizoBaseControlBar* pPane, CWnd* /*pMiniFrame*/)
{
    return PaneSeamAlive(pPane);
}

CRect GetFullRect(CVizoBaseControlBar* pPane)
{
    CRect rect;
    if (PaneSeamAlive(pPane))
        pPane->GetWindowRect(&rect);
    return rect;
}

} // namespace VizoDockPaneSeam
