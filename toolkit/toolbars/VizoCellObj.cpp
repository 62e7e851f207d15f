/*
 * Works out everything a picker cell needs when it is constructed: the snapped colour, the colour
 * to paint with and the six corner points.
 */
#include "VizoCellObj.h"

#include "VizoGlobalData.h"

#include "Palette.h"

IMPLEMENT_DYNAMIC(CVizoCellObj, CObject)

BYTE CVizoCellObj::SnapComponent(int nValue, int nSnap)
{
    if (nSnap == 0)
        return static_cast<BYTE>(nValue);
    if (nValue < nSnap)
        return 0;
    if (nValue > 255 - nSnap)
        return 255;
    // With nSnap 10 this range turns 119 to 137 into 128, while 118 and 138 stay as they are.
    if (nValue > 128 - nSnap && nValue < 128 + nSnap)
        return 128;
    if (nValue > 192 - nSnap && nValue < 192 + nSnap)
        return 192;
    return static_cast<BYTE>(nValue);
}

void VizoHexagonPoints(POINT (&points)[6], int x, int y, int nSize)
{
    // For nSize 14, g is 7 and a is 8 / 2 = 4, so the side edges run from y - 4 to y + 4.
    const int g = nSize / 2;
    const int a = static_cast<int>(nSize * 0.57735026) / 2;
    points[0] = {x - g, y - a};
    points[1] = {x, y - g};
    points[2] = {x + g, y - a};
    points[3] = {x + g, y + a};
    points[4] = {x, y + g};
    points[5] = {x - g, y + a};
}

CVizoCellObj::CVizoCellObj(CPalette* pPalette, COLORREF color, int x, int y, int nSize, int nSnap)
    : m_x(x), m_y(y), m_nSize(nSize)
{
    m_Color = RGB(SnapComponent(GetRValue(color), nSnap), SnapComponent(GetGValue(color), nSnap),
                  SnapComponent(GetBValue(color), nSnap));
    m_DrawColor = m_Color;
    if (pPalette != nullptr && pPalette->GetSafeHandle() != nullptr && VIZOGetGlobalData().m_nBitsPerPixel == 8)
        m_DrawColor = PALETTEINDEX(pPalette->GetNearestPaletteIndex(color));
    VizoHexagonPoints(m_Points, x, y, nSize);
}
