// The rules a floating rectangle obeys before a bar floats in it: a saved
// or requested rectangle that is inverted, empty or beyond the 16-bit
// coordinate range is replaced by a default, and one that lies (partly)
// off the work area is moved back until a margin of it shows. A bar being
// floated fits the work area whole.
#pragma once

#include "Rect.h"

class CVizoFloatRect {
public:
    enum { Margin = 16, CoordLimit = 32767 };

    // Not inverted, not empty, every coordinate within +-32767.
    static BOOL IsSane(const RECT& rect);
    // Moves the rectangle (its size kept) so that at least nMargin pixels
    // of it lie inside the work area on every side.
    static CRect KeepVisible(const CRect& rect, const CRect& rectWork, int nMargin = Margin);
    // The sane rectangle kept visible, or the default kept visible.
    static CRect Sanitize(const CRect& rect, const CRect& rectDefault, const CRect& rectWork, int nMargin = Margin);
    // No larger than the work area, and moved (its top-left kept where it
    // can be) so that all of it lies on the work area.
    static CRect FitWorkArea(const CRect& rect, const CRect& rectWork);
};
