// The application bar's saved values and how they are made sane after a
// read: whatever was stored, the bar docks at a real side with sizes that
// leave room, and floats where it can be seen.
#pragma once

#include "AfxWin.h"

class CVizoAppBarSettings {
public:
    static constexpr int kFloating = -2;
    static constexpr int kDefaultDims[4] = {80, 60, 80, 60};
    static constexpr int kVisible = 16; // pixels of a floating bar kept in the work area

    BOOL m_bAutoHide = FALSE;
    BOOL m_bAlwaysOnTop = FALSE;
    int m_nSide = 1; // ABE_* or kFloating
    int m_nDockDims[4] = {80, 60, 80, 60};
    RECT m_rectFloat{};

    // A side outside 0-3 and -2 becomes the top; a docked size of 0 or
    // less, or above half the screen, its default; the float rectangle
    // is put upright, given a size when empty, cut to the work area's
    // size and moved so that kVisible pixels and its top lie inside it.
    // Applying it twice changes nothing.
    void Sanitize(const RECT& rcScreen, const RECT& rcWork);
    bool operator==(const CVizoAppBarSettings& o) const;
};
