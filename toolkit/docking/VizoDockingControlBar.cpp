#include "VizoDockingControlBar.h"

IMPLEMENT_DYNCREATE(CVizoDockingControlBar, CVizoBaseControlBar)
