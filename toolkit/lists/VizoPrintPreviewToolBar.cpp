#include "VizoPrintPreviewToolBar.h"

IMPLEMENT_DYNCREATE(CVizoPrintPreviewToolBar, CVizoToolBar)
