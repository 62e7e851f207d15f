#include "VizoBreadcrumb.h"
#include "VizoPopupWindow.h"

IMPLEMENT_DYNAMIC(CVizoPopupWindow, CWnd)
IMPLEMENT_DYNAMIC(CVizoPopupWndButton, CVizoToolbarButton)
IMPLEMENT_DYNAMIC(CVizoBreadcrumb, CWnd)
