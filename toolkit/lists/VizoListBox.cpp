#include "VizoListBox.h"
#include "VizoPropertyListCtrl.h"

IMPLEMENT_DYNAMIC(CVizoListBox, CWnd)
IMPLEMENT_DYNAMIC(CVizoCheckListBox, CVizoListBox)
IMPLEMENT_DYNAMIC(CVizoPropertyListCtrl, CWnd)
