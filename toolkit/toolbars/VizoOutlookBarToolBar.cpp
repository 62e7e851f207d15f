#include "VizoOutlookBarToolBar.h"

IMPLEMENT_DYNCREATE(CVizoOutlookBarToolBar, CVizoToolBar)
