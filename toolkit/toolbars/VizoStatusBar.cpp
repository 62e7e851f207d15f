/*
 * Supplies the runtime class data that lets CVizoStatusBar be created dynamically.
 */
#include "VizoStatusBar.h"

IMPLEMENT_DYNCREATE(CVizoStatusBar, CVizoBaseControlBar)
