#include "VizoCaptionBar.h"

IMPLEMENT_DYNCREATE(CVizoCaptionBar, CVizoBaseControlBar)
IMPLEMENT_DYNCREATE(CVizoDialogBar, CVizoBaseControlBar)
