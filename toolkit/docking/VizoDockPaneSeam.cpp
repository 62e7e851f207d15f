/*
 * Forwards docking, sliding and auto-hide calls from a generic control bar to the docking pane it
 * may really be. Each call first narrows the bar through PaneSeamPane, then hands its arguments to
 * the pane's own method. A bar that does not qualify makes the call a quiet no-op or yields FALSE,
 * null or zero, so callers need no type test first. No state is kept here.
 */
#include "VizoDockPaneSeam.h"

#include "VizoAutoHideToolBar.h"
#include "VizoBaseControlBar.h"
#include "VizoDockingControlBar.h"
#include "VizoSlider.h"

namespace {

// Gives null for a null pointer, another window class, or a pane whose window is not yet created
// or already destroyed.
CVizoDockingControlBar* PaneSeamPane(CWnd* pWnd)
{
    auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pWnd);
    return pPane != nullptr && pPane->GetSafeHwnd() != nullptr && ::IsWindow(pPane->GetSafeHwnd()) ? pPane : nullptr;
}

} // namespace

namespace VizoDockPaneSeam {

BOOL DockAtSide(CVizoBaseControlBar* pBar, DWORD dwAlignment, LPCRECT lpRect)
{
    CVizoDockingControlBar* pPane = PaneSeamPane(pBar);
    return pPane != nullptr && pPane->DockControlBar(dwAlignment, lpRect);
}

CVizoSlider* GetDefaultSlider(CVizoBaseControlBar* pBar)
{
    CVizoDockingControlBar* pPane = PaneSeamPane(pBar);
    return pPane != nullptr ? pPane->GetDefaultSlider() : nullptr;
}

void SetDefaultSlider(CVizoBaseControlBar* pBar, CVizoSlider* pSlider)
{
    // The pane takes a window handle, not the object, so a null slider, or one without a window,
    // passes a null handle.
    if (CVizoDockingControlBar* pPane = PaneSeamPane(pBar))
        pPane->SetDefaultSlider(pSlider != nullptr ? pSlider->GetSafeHwnd() : nullptr);
}

CVizoAutoHideToolBar* SetAutoHideMode(CVizoBaseControlBar* pBar, BOOL bMode, DWORD dwAlignment,
                                      CVizoAutoHideToolBar* pToolBar, BOOL bUseTimer)
{
    CVizoDockingControlBar* pPane = PaneSeamPane(pBar);
    return pPane != nullptr ? pPane->SetAutoHideMode(bMode, dwAlignment, pToolBar, bUseTimer) : nullptr;
}

CVizoAutoHideToolBar* GetAutoHideToolBar(CVizoBaseControlBar* pBar)
{
    CVizoDockingControlBar* pPane = PaneSeamPane(pBar);
    return pPane != nullptr ? pPane->GetAutoHideToolBar() : nullptr;
}

void Slide(CVizoBaseControlBar* pBar, BOOL bSlideOut, BOOL bUseTimer)
{
    if (CVizoDockingControlBar* pPane = PaneSeamPane(pBar))
        pPane->Slide(bSlideOut, bUseTimer);
}

int HitTest(CVizoBaseControlBar* pBar, CPoint pt, int nSensitivity)
{
    CVizoDockingControlBar* pPane = PaneSeamPane(pBar);
    // Zero doubles as "no hit", so an unqualified bar is never a drop target.
    return pPane != nullptr ? pPane->HitTest(pt, nSensitivity) : 0;
}

BOOL CanAcceptMiniFrame(CVizoBaseControlBar* pBar, CWnd* pMiniFrame)
{
    CVizoDockingControlBar* pPane = PaneSeamPane(pBar);
    return pPane != nullptr && pPane->CanAcceptMiniFrame(pMiniFrame);
}

CRect GetFullRect(CVizoBaseControlBar* pBar)
{
    // Returned as default-constructed when the bar does not qualify.
    CRect rect;
    if (CVizoDockingControlBar* pPane = PaneSeamPane(pBar))
        rect = pPane->GetAutoHideFullRect();
    return rect;
}

} // namespace VizoDockPaneSeam
