// The toolbox's item colour set: twelve colours a theme hands to
// item-based controls, and the shade builder that derives most of them
// from one base colour.
#pragma once

#include "WinTypes.h"

class CVizoItemColorSet {
public:
    static constexpr int kCount = 12;
    COLORREF& operator[](int i) { return m_clr[i]; }
    COLORREF operator[](int i) const { return m_clr[i]; }

    COLORREF m_clr[kCount] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u,
                              0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
};

// Fills entries 1, 2, 3, 5, 6, 7, 8 and 9 from the base colour's hue and
// saturation (lightness at least 0.85); entries 0 and 4 and the rest stay.
void VIZOBuildColorSet(COLORREF clrBase, CVizoItemColorSet& colorSet);
