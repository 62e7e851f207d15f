#include "VizoMenuBar.h"

IMPLEMENT_DYNCREATE(CVizoMenuBar, CVizoToolBar)
