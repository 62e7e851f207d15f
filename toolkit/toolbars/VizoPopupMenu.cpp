#include "VizoPopupMenu.h"

IMPLEMENT_DYNCREATE(CVizoPopupMenuBar, CVizoBaseControlBar)
IMPLEMENT_DYNCREATE(CVizoPopupMenu, CVizoWnd)
IMPLEMENT_DYNCREATE(CVizoToolBar, CVizoBaseControlBar)
IMPLEMENT_DYNCREATE(CVizoMenuBar, CVizoToolBar)
IMPLEMENT_DYNCREATE(CVizoColorBar, CVizoToolBar)
IMPLEMENT_DYNCREATE(CVizoCalendarBar, CVizoToolBar)
IMPLEMENT_DYNCREATE(CVizoStatusBar, CVizoBaseControlBar)
