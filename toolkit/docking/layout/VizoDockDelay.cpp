/*
 * Takes the time for docking waits from the platform's clock.
 */
#include "VizoDockDelay.h"

#include "WindowSystem.h"

ULONGLONG CVizoDockDelay::Now()
{
    return PlatformGetClock();
}
