#include "VizoNavigatorLayout.h"

#include <algorithm>

bool CVizoNavigatorLayout::Recalc(std::vector<Row>& panes, std::vector<Row>& docs, const CRect& rectPanes,
                                  const CRect& rectDocs, int h, int nFirstPane, int nFirstDoc, int nColumns,
                                  int& nColumnsUsed)
{
    h = std::max(1, h);
    // Panes: one column; the row before the first shown is the up arrow.
    int y = rectPanes.top;
    for (size_t i = 0; i < panes.size(); ++i) {
        Row& r = panes[i];
        r.nMarker = 0;
        r.rect.SetRectEmpty();
        const int n = static_cast<int>(i);
        if (n < nFirstPane - 1)
            continue;
        if (n == nFirstPane - 1)
            r.nMarker = -1;
        if (y + h > rectPanes.bottom) {
            // Everything after is hidden too: the last shown row leads on.
            if (i > 1)
                panes[i - 1].nMarker = 1;
            for (size_t j = i + 1; j < panes.size(); ++j) {
                panes[j].nMarker = 0;
                panes[j].rect.SetRectEmpty();
            }
            break;
        }
        r.rect = CRect(rectPanes.left, y, rectPanes.right, y + h);
        y += h;
    }

    // Documents: columns as wide as the panes area, left to right.
    const int w = rectPanes.Width();
    bool bOverflow = false;
    int nColumn = 0;
    nColumnsUsed = 0;
    int x = rectDocs.left;
    y = rectDocs.top;
    for (size_t i = 0; i < docs.size(); ++i) {
        Row& r = docs[i];
        r.nMarker = 0;
        r.rect.SetRectEmpty();
        const int n = static_cast<int>(i);
        if (bOverflow || n < nFirstDoc - 1)
            continue;
        if (n == nFirstDoc - 1)
            r.nMarker = -1;
        if (y + h > rectDocs.bottom) {
            // The last document moves on like any other: left behind, it
            // could never be seen or reached by scrolling.
            if (nColumn < nColumns - 1) {
                ++nColumn;
                x += w;
                y = rectDocs.top;
            } else {
                if (i > 1)
                    docs[i - 1].nMarker = 1;
                bOverflow = true;
                continue;
            }
        }
        r.rect = CRect(x, y, x + w, y + h);
        nColumnsUsed = nColumn + 1;
        y += h;
    }
    return bOverflow;
}

int CVizoNavigatorLayout::InitialDocument(int n, bool bBackwards, int nActive)
{
    if (n < 1)
        return -1;
    if (n == 1)
        return 0;
    int nIndex = bBackwards ? n - 2 : 1;
    if (nIndex == nActive)
        nIndex = bBackwards ? n - 1 : 0;
    return nIndex;
}

int CVizoNavigatorLayout::FindBeside(const std::vector<CRect>& rows, const CRect& rectFrom, int nDirection,
                                     int nColumnWidth, int nLeft, int nRight, int nTop, int nRowHeight)
{
    if (nColumnWidth <= 0 || nRight <= nLeft)
        return -1;
    CPoint pt = rectFrom.CenterPoint();
    pt.x += nDirection < 0 ? -nColumnWidth : nColumnWidth;
    if (pt.x >= nRight)
        pt.x = nLeft + nColumnWidth / 2;
    else if (pt.x < nLeft)
        pt.x = nRight - nColumnWidth / 2;
    // Bounded: one step per row height up to the top.
    for (; pt.y >= nTop; pt.y -= std::max(1, nRowHeight)) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].IsRectEmpty() && rows[i].PtInRect(pt))
                return static_cast<int>(i);
    }
    return -1;
}
