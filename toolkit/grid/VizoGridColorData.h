// The grid's colour record: the grid's own colours are -1, and a theme
// change lets the visual manager fill what its look defines.
#pragma once

#include "WinTypes.h"

struct VIZO_GRID_COLOR_DATA {
    struct ColorData {
        COLORREF m_clrBackground = static_cast<COLORREF>(-1);
        COLORREF m_clrText = static_cast<COLORREF>(-1);
        COLORREF m_clrGradient = static_cast<COLORREF>(-1);
        int m_nGradientAngle = 90;
        COLORREF m_clrBorder = static_cast<COLORREF>(-1);

        bool operator==(const ColorData&) const = default;
    };

    COLORREF m_clrBackground = static_cast<COLORREF>(-1);
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrHorzLine = static_cast<COLORREF>(-1);
    // Even rows, odd rows, group rows, the selected group and the selection.
    ColorData m_EvenColors;
    ColorData m_OddColors;
    ColorData m_GroupColors;
    ColorData m_GroupSelColors;
    ColorData m_SelColors;
    // Further entries the grid owns.
    ColorData m_HeaderColors;
    ColorData m_HeaderSelColors;
    ColorData m_LeftOffsetColors;
    COLORREF m_clrVertLine = static_cast<COLORREF>(-1);
    COLORREF m_clrPreviewText = static_cast<COLORREF>(-1);

    bool operator==(const VIZO_GRID_COLOR_DATA&) const = default;
};
