/*
 * Provides the run-time class data for creating this frame dynamically.
 */
#include "VizoOleDocIPFrameWnd.h"

IMPLEMENT_DYNCREATE(CVizoOleDocIPFrameWnd, COleDocIPFrameWnd)
