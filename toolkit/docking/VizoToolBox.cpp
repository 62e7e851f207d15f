#include "VizoToolBox.h"

IMPLEMENT_DYNCREATE(CVizoToolBoxPage, CVizoControlBar)
IMPLEMENT_DYNCREATE(CVizoToolBox, CVizoDockingControlBar)
