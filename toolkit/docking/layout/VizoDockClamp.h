// The largest share of a frame's client area a docked group may take.
#pragma once

#include "Rect.h"

class CVizoDockClamp {
public:
    // Cuts a rectangle docked at a side (alignment bit) to nMaxPercent of
    // the client bounds' height (top, bottom) or width (left, right),
    // keeping its edge at the frame side. TRUE when the limit applied.
    static BOOL ClampDockedRect(CRect& rect, DWORD dwSide, const CRect& rectBounds, int nMaxPercent, BOOL bRTL);
};
