#include "VizoBaseControlBar.h"

IMPLEMENT_DYNCREATE(CVizoBaseControlBar, CVizoWnd)
IMPLEMENT_DYNCREATE(CVizoDockBar, CVizoBaseControlBar)
