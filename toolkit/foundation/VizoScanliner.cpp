/*
 * Turns a DIB section into a start address and a signed row step, so that walking down the picture
 * is the same addition for either storage order.
 */
#include "VizoScanliner.h"

#include <algorithm>

BOOL CVizoScanliner::Attach(HBITMAP hbm, POINT offset)
{
    Detach();
    DIBSECTION ds = {};
    const int got = hbm ? ::GetObjectW(hbm, sizeof ds, &ds) : 0;
    if (got < static_cast<int>(sizeof(BITMAP)) || !ds.dsBm.bmBits || ds.dsBm.bmBitsPixel < 8)
        return FALSE;
    const int width = ds.dsBm.bmWidth;
    const int height = ds.dsBm.bmHeight < 0 ? -ds.dsBm.bmHeight : ds.dsBm.bmHeight;
    // A section reports its row order in its header; a plain description is bottom-up.
    const bool topDown = got >= static_cast<int>(sizeof(DIBSECTION)) ? ds.dsBmih.biHeight < 0 : false;
    m_nBytesPerPixel = ds.dsBm.bmBitsPixel / 8;
    m_nPitch = (width * ds.dsBm.bmBitsPixel / 8 + 3) & ~3;
    m_nLeft = std::max(0, static_cast<int>(offset.x));
    m_nTop = std::max(0, static_cast<int>(offset.y));
    // For a width of 100, an offset of 10 gives left 10 and width 90; an offset of -10 gives left
    // 0 and again width 90.
    m_nWidth = std::min(width, width + static_cast<int>(offset.x)) - m_nLeft;
    m_nHeight = std::min(height, height + static_cast<int>(offset.y)) - m_nTop;
    m_nBitmapHeight = height;
    if (m_nWidth <= 0 || m_nHeight <= 0) {
        Detach();
        return FALSE;
    }
    BYTE* base = static_cast<BYTE*>(ds.dsBm.bmBits);
    // Bottom-up storage keeps the top row last: with height 50 and top 0 the walk starts at stored
    // row 49 and steps back one pitch.
    const int firstStored = topDown ? m_nTop : height - 1 - m_nTop;
    m_nStep = topDown ? m_nPitch : -m_nPitch;
    m_pFirst = base + static_cast<std::ptrdiff_t>(firstStored) * m_nPitch + m_nLeft * m_nBytesPerPixel;
    m_pLast = m_pFirst + static_cast<std::ptrdiff_t>(m_nHeight - 1) * m_nStep;
    m_pCurrent = m_pFirst;
    return TRUE;
}
