#include "VizoTabCtrl.h"

IMPLEMENT_DYNAMIC(CVizoTabCtrl, CTabCtrl)
