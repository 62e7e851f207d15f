#include "VizoEdit.h"

IMPLEMENT_DYNAMIC(CVizoEdit, CWnd)
