/*
 * Computes the cells of a toolbox page: CellSize gives both other methods the same cell, Layout
 * places the shown tools row by row, and PageHeight turns a number of tools into a height.
 */
#include "VizoToolBoxCells.h"

#include <algorithm>

CSize CVizoToolBoxCells::CellSize(const VIZO_TOOLBOX_CELLS_PARAMS& p)
{
    if (p.bGrid)
        return CSize(p.nPad * 3 + p.sizeButton.cx, p.nPad * 3 + p.sizeButton.cy);
    return CSize(p.rectClient.Width(), p.nPad + std::max(static_cast<int>(p.sizeButton.cy), p.nTextHeight));
}

int CVizoToolBoxCells::Layout(const VIZO_TOOLBOX_CELLS_PARAMS& p, const std::vector<bool>& shown, std::vector<CRect>& rects)
{
    CRect C(p.rectClient);
    if (p.bGrid)
        C.left += p.nPad;
    const CSize cell = CellSize(p);
    int nRowsBelow = 0;
    int y = C.top + p.nPad - (p.nPixelOffset > 0 ? p.nPixelOffset : cell.cy * p.nFirstRow);
    int x = C.left;
    bool bRowStarted = false;
    rects.assign(shown.size(), CRect());
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!shown[i])
            continue;
        // A row is counted once, at its first shown tool, and only when it starts at or below the
        // bottom.
        if (!bRowStarted) {
            bRowStarted = true;
            if (y >= C.bottom)
                ++nRowsBelow;
        }
        const CRect r(x, y, x + cell.cx, y + cell.cy);
        // Pixel scrolling keeps a row cut by the top edge; row scrolling drops one that starts
        // above it.
        const int nEdge = p.nPixelOffset > 0 ? r.bottom : r.top;
        if (nEdge >= C.top && r.top < C.bottom)
            rects[i] = r;
        x += cell.cx;
        // Tested after placing, so a page narrower than a cell still gets one per row.
        if (x + cell.cx > C.right) {
            x = C.left;
            y += cell.cy;
            bRowStarted = false;
        }
    }
    return nRowsBelow;
}

int CVizoToolBoxCells::PageHeight(const VIZO_TOOLBOX_CELLS_PARAMS& p, int nShown)
{
    if (nShown <= 0)
        return 0;
    const CSize cell = CellSize(p);
    int nRows = nShown;
    if (p.bGrid) {
        const int nColumns = cell.cx > 0 ? p.rectClient.Width() / cell.cx : 0;
        // Rounds up: 7 tools in 3 columns take 3 rows.
        nRows = nColumns <= 0 ? 1 : (nShown + nColumns - 1) / nColumns;
    }
    return nRows * cell.cy + 2 * p.nPad;
}
