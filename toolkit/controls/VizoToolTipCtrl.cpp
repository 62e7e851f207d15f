#include "VizoToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CVizoToolTipCtrl, CWnd)
