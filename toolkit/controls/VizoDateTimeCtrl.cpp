#include "VizoDateTimeCtrl.h"

IMPLEMENT_DYNAMIC(CVizoDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CVizoCalendar, CWnd)
