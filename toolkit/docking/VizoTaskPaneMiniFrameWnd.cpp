#include "VizoTaskPaneMiniFrameWnd.h"

IMPLEMENT_DYNCREATE(CVizoTaskPaneMiniFrameWnd, CVizoMiniFrameWnd)
