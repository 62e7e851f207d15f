#include "VizoScrollBar.h"

IMPLEMENT_DYNAMIC(CVizoScrollBar, CWnd)
