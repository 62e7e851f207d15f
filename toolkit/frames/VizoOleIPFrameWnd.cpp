/*
 * Provides the run-time class data for creating this frame dynamically.
 */
#include "VizoOleIPFrameWnd.h"

IMPLEMENT_DYNCREATE(CVizoOleIPFrameWnd, COleIPFrameWnd)
