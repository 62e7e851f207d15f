/*
 * Defines the two docking state flags, both starting as FALSE.
 */
#include "VizoDockingServices.h"

BOOL g_bVizoSmartDockingStale = FALSE;
BOOL g_bVizoRestoringDockLayout = FALSE;
