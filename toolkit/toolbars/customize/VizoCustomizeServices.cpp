/*
 * Forwards menu sound requests to the customisation services object registered at the time.
 */
#include "VizoCustomizeServices.h"

int PlayMenuSound(int nSound)
{
    return VizoCustomizeNeighbour::Get().PlayMenuSound(nSound);
}
