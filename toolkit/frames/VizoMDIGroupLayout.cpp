/*
 * Pure geometry for tab groups: each result depends only on the arguments, so no window is touched
 * and no state is kept between calls. The orientation picks which pair of edges the rectangle
 * functions move.
 */
#include "VizoMDIGroupLayout.h"

#include <cmath>

std::vector<int> CVizoMDIGroupLayout::DistributeExtents(const std::vector<int>& extents, int nExtent, int nMinSize)
{
    std::vector<int> result(extents.size(), 0);
    if (extents.empty())
        return result;
    long long nTotal = 0;
    for (int e : extents)
        nTotal += e > 0 ? e : 0;

    const int nGroups = static_cast<int>(extents.size());
    int nOffset = 0;
    for (int i = 0; i < nGroups; ++i) {
        int nNew;
        if (i == nGroups - 1)
            nNew = nExtent - nOffset;
        else if (nTotal <= 0)
            // Every group collapsed: nothing to be proportional to, so the
            // groups share equally (the last takes the remainder above).
            nNew = nExtent / nGroups;
        else {
            const int nOwn = extents[i] > 0 ? extents[i] : 0;
            // With extents 100 and 200 sharing 600, the first share is ceil(3333.3) = 3334, which
            // gives 200 pixels and leaves 400 to the last group.
            const double dShare = std::ceil(static_cast<double>(nOwn) / static_cast<double>(nTotal) * 10000.0);
            nNew = static_cast<int>(dShare * nExtent / 10000.0);
        }
        // The last group is raised too, so the sum can exceed nExtent: three equal groups in 100
        // pixels with a minimum of 40 become 40, 40 and 40.
        if (nNew < nMinSize)
            nNew = nMinSize;
        result[i] = nNew;
        nOffset += nNew;
    }
    return result;
}

CRect CVizoMDIGroupLayout::DragBounds(const CRect& rectGroup, const CRect& rectNext, int nOrientation, int nMinSize)
{
    CRect rect;
    rect.UnionRect(&rectGroup, &rectNext);
    if (nOrientation == ORIENT_HORZ) {
        rect.top += nMinSize;
        rect.bottom -= nMinSize;
    } else {
        rect.left += nMinSize;
        rect.right -= nMinSize;
    }
    return rect;
}

CVizoMDIGroupLayout::DropZone CVizoMDIGroupLayout::ComputeDropZone(const CRect& g, CPoint pt, int nOrientation,
                                                                  BOOL bOverSource, int nSourceTabs,
                                                                  BOOL bOnTabArea, const CRect& rectDocArea,
                                                                  int nBand)
{
    DropZone zone;
    // Without an orientation the nearer far edge decides, and a tie stacks. In a 400 by 300 group
    // at the origin, a cursor at (380, 200) is 20 from the right and 100 from the bottom, so the
    // new group goes side by side.
    if (nOrientation == ORIENT_NONE)
        zone.m_bVertical = (g.right - pt.x) < (g.bottom - pt.y);
    else
        zone.m_bVertical = nOrientation == ORIENT_VERT;

    CRect rectBand = g;
    CRect rectNew = g;
    if (zone.m_bVertical) {
        rectBand.left = g.right - nBand;
        rectNew.left = g.right - (g.right - g.left) / 2;
    } else {
        rectBand.top = g.bottom - nBand;
        rectNew.top = g.bottom - (g.bottom - g.top) / 2;
    }

    // This can be TRUE while m_rect is empty, so the flag alone does not mean a drop is proposed.
    zone.m_bInBand = rectBand.PtInRect(pt);
    if (zone.m_bInBand)
        // A lone tab split off its own group would leave that group empty.
        zone.m_rect = (bOverSource && nSourceTabs == 1) ? CRect() : rectNew;
    else if (!bOverSource && bOnTabArea)
        zone.m_rect = rectDocArea;
    else
        zone.m_rect = CRect();
    return zone;
}
