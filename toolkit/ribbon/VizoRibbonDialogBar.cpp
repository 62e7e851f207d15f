#include "VizoRibbonDialogBar.h"

IMPLEMENT_DYNCREATE(CVizoRibbonDialogBar, CVizoDockingControlBar)

CVizoRibbonDialogBar::~CVizoRibbonDialogBar() {}
LRESULT CVizoRibbonDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) { return CVizoDockingControlBar::WindowProc(message, wParam, lParam); }
int CVizoRibbonDialogBar::OnCreateDialogBar(LPCREATESTRUCT lpCreateStruct) { return 0; }
void CVizoRibbonDialogBar::OnSizeDialogBar(UINT nType, int cx, int cy) {}
