// Creators of the back ends not built yet; each back end deletes its line
// here when it defines its own.
#include "VizoGraphicsBackEnds.h"

CVizoGraphicsManager* VIZOCreateGraphicsManagerD2D(CDC*, BOOL, CVizoGraphicsCreateParams*) { return nullptr; }
