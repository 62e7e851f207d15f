#include "VizoColorBar.h"

IMPLEMENT_DYNCREATE(CVizoColorBar, CVizoToolBar)
