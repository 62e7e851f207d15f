// One hexagonal colour cell of the colour picker's hexagon and grey strip:
// its snapped colour, the colour it is drawn in, and its six vertices.
#pragma once

#include "Afx.h"
#include "Object.h"

class CPalette;

class CVizoCellObj : public CObject {
    DECLARE_DYNAMIC(CVizoCellObj)
public:
    // The colour is snapped with the distance nSnap (0: kept as given); on an
    // 8-bit display the cell is drawn in the palette entry nearest to the
    // colour before snapping.
    CVizoCellObj(CPalette* pPalette, COLORREF color, int x, int y, int nSize, int nSnap);

    // One component pulled to 0, 128, 192 or 255 when closer than nSnap.
    static BYTE SnapComponent(int nValue, int nSnap);

    POINT m_Points[6];
    COLORREF m_Color = 0;
    COLORREF m_DrawColor = 0;
    int m_x = 0;
    int m_y = 0;
    int m_nSize = 0;
};

// The vertices of a hexagon with a vertex at the top and bottom and vertical
// sides, centred on (x, y).
void VizoHexagonPoints(POINT (&points)[6], int x, int y, int nSize);
