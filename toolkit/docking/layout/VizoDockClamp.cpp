/*
 * Limits a docked rectangle to a percentage of the bounds. The side bit picks the dimension and
 * the edge that moves; no bit, or several at once, changes nothing and gives FALSE.
 */
#include "VizoDockClamp.h"

BOOL CVizoDockClamp::ClampDockedRect(CRect& rect, DWORD dwSide, const CRect& rectBounds, int nMaxPercent, BOOL bRTL)
{
    switch (dwSide & 0xF000) {
    case 0x2000:
    case 0x8000: {
        // Rounds down: 50 percent of 601 is 300. A height equal to the limit already returns TRUE.
        const int limit = rectBounds.Height() * nMaxPercent / 100;
        if (rect.Height() < limit)
            return FALSE;
        if (dwSide & 0x2000)
            rect.bottom = rect.top + limit;
        else
            rect.top = rect.bottom - limit;
        return TRUE;
    }
    case 0x1000:
    case 0x4000: {
        const int limit = rectBounds.Width() * nMaxPercent / 100;
        if (rect.Width() < limit)
            return FALSE;
        // The edge at the frame side stays; right-to-left mirrors the sides.
        const BOOL bAtLeft = ((dwSide & 0x1000) != 0) != (bRTL != FALSE);
        if (bAtLeft)
            rect.right = rect.left + limit;
        else
            rect.left = rect.right - limit;
        return TRUE;
    }
    default:
        return FALSE;
    }
}
