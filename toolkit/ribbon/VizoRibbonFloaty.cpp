#include "VizoRibbonFloaty.h"

IMPLEMENT_DYNCREATE(CVizoRibbonFloaty, CVizoPopupMenu)
