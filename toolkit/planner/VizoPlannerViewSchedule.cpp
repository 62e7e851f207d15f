#include "VizoPlannerViewSchedule.h"

IMPLEMENT_DYNCREATE(CVizoPlannerViewSchedule, CVizoPlannerViewDay)
