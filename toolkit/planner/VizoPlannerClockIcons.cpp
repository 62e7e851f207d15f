#include "VizoPlannerClockIcons.h"

IMPLEMENT_DYNCREATE(CVizoPlannerClockIcons, CObject)

int CVizoPlannerClockIcons::GetPictureIndex(int nHour, int nMinute)
{
    if (nHour < 0 || nHour > 23 || nMinute < 0 || nMinute > 59)
        return -1;
    return nMinute / 5 + nHour * 12;
}

CVizoPlannerClockIcons::XPicture CVizoPlannerClockIcons::GetPictureParts(int nPicture)
{
    const int i = nPicture / 12, g = nPicture % 12;
    // From the 25th minute on the hour hand stands half-way to the next hour.
    return {2 * i + (g > 4 ? 1 : 0), i > 11 ? g + 12 : g, i < 12 ? kRopMorning : kRopAfternoon};
}
