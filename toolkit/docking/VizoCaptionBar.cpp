#include "VizoCaptionBar.h"

IMPLEMENT_DYNCREATE(CVizoCaptionBar, CVizoBaseControlBar)
