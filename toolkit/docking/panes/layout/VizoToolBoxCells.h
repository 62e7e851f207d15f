// The cells of a toolbox page without a window: a grid of icons or one row
// per tool, a row offset or a pixel offset for scrolling, and the height the
// page needs for its shown tools.
#pragma once

#include "AfxWin.h"

#include <vector>

struct VIZO_TOOLBOX_CELLS_PARAMS {
    CRect rectClient;
    CSize sizeButton;
    BOOL bGrid = FALSE;   // mode 1
    int nTextHeight = 0;  // the regular font's height (list rows)
    int nPad = 4;         // scaled
    int nFirstRow = 0;
    int nPixelOffset = 0; // used instead of the first row when above 0
};

class CVizoToolBoxCells {
public:
    static CSize CellSize(const VIZO_TOOLBOX_CELLS_PARAMS& p);
    // One rectangle per tool (empty when not shown or off the page);
    // answers the rows that do not fit below the bottom.
    static int Layout(const VIZO_TOOLBOX_CELLS_PARAMS& p, const std::vector<bool>& shown, std::vector<CRect>& rects);
    // The height for nShown tools at the client width; 0 for none (the
    // caller decides on the empty text).
    static int PageHeight(const VIZO_TOOLBOX_CELLS_PARAMS& p, int nShown);
};
