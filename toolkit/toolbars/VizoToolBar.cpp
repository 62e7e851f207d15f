#include "VizoToolBar.h"

IMPLEMENT_DYNCREATE(CVizoToolBar, CVizoBaseControlBar)
