#include "VizoCalendarBar.h"

IMPLEMENT_DYNCREATE(CVizoCalendarBar, CVizoToolBar)
