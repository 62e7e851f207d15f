#include "VizoBaseTabWnd.h"
#include "VizoBreadcrumb.h"
#include "VizoPopupWindow.h"

IMPLEMENT_DYNAMIC(CVizoPopupWindow, CWnd)
IMPLEMENT_DYNAMIC(CVizoPopupWndButton, CVizoToolbarButton)
IMPLEMENT_DYNAMIC(CVizoBreadcrumb, CWnd)
IMPLEMENT_DYNAMIC(CVizoBaseTabWnd, CWnd)
IMPLEMENT_DYNAMIC(CVizoTabWnd, CVizoBaseTabWnd)

BOOL CVizoBaseTabWnd::s_bAlwaysShowIcons = FALSE;
