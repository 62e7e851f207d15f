// What the dock manager asks of a docking pane while the pane's own
// operations grow: docking at a side, its default slider, auto-hide mode
// and sliding. One place, so the manager's algorithms read as they are.
#pragma once

#include "AfxWin.h"

class CVizoAutoHideToolBar;
class CVizoBaseControlBar;
class CVizoSlider;

namespace VizoDockPaneSeam {

BOOL DockAtSide(CVizoBaseControlBar* pPane, DWORD dwAlignment, LPCRECT lpRect);
CVizoSlider* GetDefaultSlider(CVizoBaseControlBar* pPane);
void SetDefaultSlider(CVizoBaseControlBar* pPane, CVizoSlider* pSlider);
CVizoAutoHideToolBar* SetAutoHideMode(CVizoBaseControlBar* pPane, BOOL bMode, DWORD dwAlignment,
                                      CVizoAutoHideToolBar* pToolBar, BOOL bUseTimer);
CVizoAutoHideToolBar* GetAutoHideToolBar(CVizoBaseControlBar* pPane);
void Slide(CVizoBaseControlBar* pPane, BOOL bSlideOut, BOOL bUseTimer);
// The pane's own hit test while something is dragged over it: 0 none,
// 2 a side, 3 its caption or tabs.
int HitTest(CVizoBaseControlBar* pPane, CPoint pt, int nSensitivity);
BOOL CanAcceptMiniFrame(CVizoBaseControlBar* pPane, CWnd* pMiniFrame);
// The pane's rectangle when fully slid out (its window rectangle else).
CRect GetFullRect(CVizoBaseControlBar* pPane);

} // namespace VizoDockPaneSeam
