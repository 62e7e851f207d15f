#include "VizoProgressCtrl.h"

IMPLEMENT_DYNAMIC(CVizoProgressCtrl, CWnd)
