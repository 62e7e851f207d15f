// The grid's colour theme: 105 four-byte values in a fixed order, because
// themes and the application's look records address the first 46 by
// position and copy the record as a block. A colour of -1 is not set: the
// drawing falls through to the next source.
#pragma once

#include "WinTypes.h"

class CDC;

struct VIZO_GRID_COLOR_DATA {
    struct ColorData {
        COLORREF m_clrBackground = static_cast<COLORREF>(-1);
        COLORREF m_clrText = static_cast<COLORREF>(-1);
        COLORREF m_clrGradient = static_cast<COLORREF>(-1);
        int m_nGradientAngle = 90;
        COLORREF m_clrBorder = static_cast<COLORREF>(-1);

        bool operator==(const ColorData&) const = default;
        // Fills with the background (or the gradient) and frames with the
        // border; FALSE, drawing nothing, when no background is set.
        BOOL Draw(CDC* pDC, const RECT& rect, BOOL bNoBorder = FALSE) const;
    };

    COLORREF m_clrBackground = static_cast<COLORREF>(-1);
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrHeader = static_cast<COLORREF>(-1); // copied, not drawn
    ColorData m_EvenColors;
    ColorData m_OddColors;
    ColorData m_GroupColors;
    ColorData m_GroupSelColors;
    ColorData m_SelColors;
    ColorData m_HeaderColors;
    ColorData m_HeaderSelColors;
    ColorData m_LeftOffsetColors;
    COLORREF m_clrHorzLine = static_cast<COLORREF>(-1);
    COLORREF m_clrVertLine = static_cast<COLORREF>(-1);
    COLORREF m_clrPreviewText = static_cast<COLORREF>(-1); // copied, not drawn
    ColorData m_InactiveSelColors;
    ColorData m_InactiveGroupSelColors;
    ColorData m_DataBarColors;
    ColorData m_SpareColors[5]; // copied, not drawn
    int m_bThemedLook = 1;
    COLORREF m_clrColorScaleLow = static_cast<COLORREF>(-1);
    COLORREF m_clrColorScaleMiddle = static_cast<COLORREF>(-1);
    COLORREF m_clrColorScaleHigh = static_cast<COLORREF>(-1);
    COLORREF m_clrBorder = static_cast<COLORREF>(-1);
    COLORREF m_clrTreeLine = static_cast<COLORREF>(-1);
    // Handed to both scroll bars as their custom colours; a first value of
    // -1 gives them their own style back.
    struct ScrollBarColors {
        COLORREF m_clr1[4] = {static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1),
                              static_cast<COLORREF>(-1)};
        DWORD m_dw2[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0}; // three colours, a flag
        DWORD m_dw3[4] = {0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}; // a flag, three colours
        COLORREF m_clr4 = static_cast<COLORREF>(-1);
        bool operator==(const ScrollBarColors&) const = default;
    } m_ScrollBarColors;

    bool operator==(const VIZO_GRID_COLOR_DATA&) const = default;
};

static_assert(sizeof(VIZO_GRID_COLOR_DATA) == 105 * 4, "the record is 105 four-byte values");
static_assert(sizeof(VIZO_GRID_COLOR_DATA::ColorData) == 5 * 4);
