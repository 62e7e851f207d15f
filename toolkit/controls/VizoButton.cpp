#include "VizoButton.h"

IMPLEMENT_DYNAMIC(CVizoButton, CWnd)
