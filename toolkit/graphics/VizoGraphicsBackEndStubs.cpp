// Creators of the back ends not built yet; each back end deletes its line
// here when it defines its own.
#include "VizoGraphicsBackEnds.h"

CVizoGraphicsManager* VIZOCreateGraphicsManagerGDI(CDC*, BOOL, CVizoGraphicsCreateParams*) { return nullptr; }
CVizoGraphicsManager* VIZOCreateGraphicsManagerD2D(CDC*, BOOL, CVizoGraphicsCreateParams*) { return nullptr; }
