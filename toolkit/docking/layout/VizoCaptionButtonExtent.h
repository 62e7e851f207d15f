// The size of a caption button: the menu glyph, the visual manager's
// extra and a margin on each side.
#pragma once

#include "Rect.h"

class CVizoCaptionButtonExtent {
public:
    static CSize Size(const CSize& sizeImage, const CSize& sizeExtra, int nMarginHorz, int nMarginVert)
    {
        return CSize(sizeImage.cx + 2 * nMarginHorz + sizeExtra.cx, sizeImage.cy + 2 * nMarginVert + sizeExtra.cy);
    }
    // The button's rectangle at its origin; empty when hidden.
    static CRect Rect(const CPoint& ptOrg, const CSize& size, BOOL bHidden)
    {
        return bHidden ? CRect(ptOrg, CSize(0, 0)) : CRect(ptOrg, size);
    }
};
