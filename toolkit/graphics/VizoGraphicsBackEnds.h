// The factory's only way to the back ends: one creator per kind, each defined
// in its back end's own source (a manager with no DC, the double-buffering
// flag and the parameter record). A creator answers NULL when its back end is
// not built.
#pragma once

#include "WinTypes.h"

class CDC;
class CVizoGraphicsManager;
struct CVizoGraphicsCreateParams;

CVizoGraphicsManager* VIZOCreateGraphicsManagerGDI(CDC* pDC, BOOL bDoubleBuffering, CVizoGraphicsCreateParams* pParams);
CVizoGraphicsManager* VIZOCreateGraphicsManagerD2D(CDC* pDC, BOOL bDoubleBuffering, CVizoGraphicsCreateParams* pParams);
CVizoGraphicsManager* VIZOCreateGraphicsManagerGdiPlus(CDC* pDC, BOOL bDoubleBuffering, CVizoGraphicsCreateParams* pParams);

using PFN_VIZO_CREATE_GRAPHICS_MANAGER = CVizoGraphicsManager* (*)(CDC*, BOOL, CVizoGraphicsCreateParams*);

// Tests only: replaces the creator the factory uses for kind 1, 2 or 3 (NULL
// restores the built one) and answers the previous, so that a missing or
// failing back end can be simulated.
PFN_VIZO_CREATE_GRAPHICS_MANAGER VIZOSetGraphicsManagerCreator(int kind, PFN_VIZO_CREATE_GRAPHICS_MANAGER pfn);
