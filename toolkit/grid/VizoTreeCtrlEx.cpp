/*
 * Registers the tree's run-time class, so it can be created dynamically.
 */
#include "VizoTreeCtrlEx.h"

IMPLEMENT_DYNCREATE(CVizoTreeCtrlEx, CVizoGridCtrl)
