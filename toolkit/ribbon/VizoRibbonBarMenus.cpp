// The ribbon bar's menus: the right-click menu and its quick-access form,
// the edit menu of hosted edits and the frame's system menu.
#include "VizoRibbonBar.h"

BOOL CVizoRibbonBar::OnShowContextMenu(CWnd*, int, int, CVizoBaseRibbonElement*) { return FALSE; }
BOOL CVizoRibbonBar::ShowQATCustomizeMenu(CWnd*, int, int, CVizoBaseRibbonElement*) { return FALSE; }
BOOL CVizoRibbonBar::OnBeforeShowPaletteContextMenu(CVizoBaseRibbonElement*, HMENU) { return TRUE; }
void CVizoRibbonBar::ShowEditContextMenu(CWnd*, int, int) {}
LRESULT CVizoRibbonBar::ShowSysMenu(const CPoint&) { return 0; }
BOOL CVizoRibbonBar::CanShowContextMenu() const { return FALSE; }
