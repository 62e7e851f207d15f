#include "VizoDockingControlBar.h"

IMPLEMENT_DYNCREATE(CVizoDockingControlBar, CVizoBaseControlBar)
IMPLEMENT_DYNCREATE(CVizoAutoHideDockBar, CVizoDockBar)
