#include "VizoCaptionBar.h"

IMPLEMENT_DYNCREATE(CVizoCaptionBar, CVizoBaseControlBar)
IMPLEMENT_DYNCREATE(CVizoOutlookBarPane, CVizoBaseControlBar)
IMPLEMENT_DYNCREATE(CVizoDialogBar, CVizoBaseControlBar)
