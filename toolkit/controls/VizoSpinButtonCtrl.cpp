#include "VizoSpinButtonCtrl.h"

IMPLEMENT_DYNAMIC(CVizoSpinButtonCtrl, CWnd)
