/*
 * Paints a rectangle from one colour set, giving up before any drawing when the background is
 * unset.
 */
#include "VizoGridColorData.h"

#include "VizoDrawManager.h"

#include "DC.h"

BOOL VIZO_GRID_COLOR_DATA::ColorData::Draw(CDC* pDC, const RECT& rect, BOOL bNoBorder) const
{
    if (m_clrBackground == static_cast<COLORREF>(-1) || !pDC)
        return FALSE;
    const CRect r(rect);
    // A gradient runs from the background colour, so it never applies alone.
    if (m_clrGradient == static_cast<COLORREF>(-1)) {
        pDC->FillSolidRect(r, m_clrBackground);
    } else {
        CVizoDrawManager dm(*pDC);
        dm.FillAngleGradient(r, m_clrBackground, m_clrGradient, m_nGradientAngle);
    }
    // Drawn last, since the fill covers the edge pixels too.
    if (m_clrBorder != static_cast<COLORREF>(-1) && !bNoBorder)
        pDC->Draw3dRect(r, m_clrBorder, m_clrBorder);
    return TRUE;
}
