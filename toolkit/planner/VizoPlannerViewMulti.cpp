#include "VizoPlannerViewMulti.h"

IMPLEMENT_DYNCREATE(CVizoPlannerViewMulti, CVizoPlannerViewDay)
