// A scroll bar's numbers without a window: the SCROLLINFO rules (the page
// is at most the range, the position at most max - page + 1) and the
// geometry of arrows, track and thumb that painting, hit testing and thumb
// dragging share.
#pragma once

#include "ControlDefs.h"

class CScrollBarModel {
public:
    enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };
    struct LAYOUT {
        int length = 0;     // along the bar
        int arrow = 0;      // each arrow's size
        int thumbStart = 0; // from the bar's start; 0 and size 0 when there is no thumb
        int thumbSize = 0;
    };

    int m_min = 0;
    int m_max = 100;
    UINT m_page = 0;
    int m_pos = 0;
    int m_trackPos = 0;
    UINT m_disabledArrows = ESB_ENABLE_BOTH;

    // Applies the fields fMask names and answers the new position.
    int Set(const SCROLLINFO& si);
    void Get(SCROLLINFO& si) const;
    int MaxPos() const;
    // Whether the range lets the thumb move at all.
    bool Scrollable() const;

    LAYOUT Layout(int length, int arrow, int minThumb) const;
    Part HitTest(int at, const LAYOUT& l) const;
    // The position a dragged thumb's start stands for.
    int PosFromThumb(int thumbStart, const LAYOUT& l) const;
};
