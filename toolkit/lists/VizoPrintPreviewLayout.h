// The print preview control's geometry without a window: how large a page
// shows at a zoom, how many fit side by side, which scroll bars the layout
// needs and where the grid sits, and the paging that follows from it.
#pragma once

#include "AfxWin.h"

struct CVizoPrintPreviewLayout {
    // ---- inputs ----
    CRect rectClient;                  // the client area (scroll bars already left out)
    CSize sizePage;                    // the paper in printer pixels
    double dRatioX = 1.0, dRatioY = 1.0; // printer pixels per inch / screen pixels per inch
    CSize sizeMargin{10, 10};
    CSize sizeGap{6, 6};
    int nZoom = 0;                     // 0 whole page, 1 page width, 2 page height, >= 10 percent
    int nMaxZoom = 100;
    int nMaxColumns = 0, nMaxRows = 0; // 0: no limit
    UINT nMinPage = 1, nMaxPage = 1;
    BOOL bHorzShown = FALSE, bVertShown = FALSE; // the bars shown now
    int cxVScroll = 17, cyHScroll = 17;

    // ---- results of Recalc ----
    double dScale = 1.0; // 1.0: the page at its real size on screen
    CRect rectPage;      // the first shown page
    int nColumns = 1, nRows = 1;
    BOOL bHorz = FALSE, bVert = FALSE; // the bars the layout wants

    // The page range is known and holds more than one page.
    BOOL HasSeveralPages() const;
    // Unknown length: the view ends the document while it is paged through.
    BOOL IsPageCountUnknown() const { return nMaxPage - nMinPage > 32767; }
    // The client area less margin and gap.
    CRect GetArea() const;
    void Recalc();
    // Exactly one page shows and it does not fit: scrolling moves pixels,
    // not rows.
    BOOL IsSinglePageScrolling() const;
    int GetPagesShown() const { return nColumns * nRows; }
    // The page's real size on screen (100 %).
    CSize GetRealPageSize() const;
    // The page under a point when the grid starts at nFirstPage; 0 for none.
    UINT HitTest(CPoint point, UINT nFirstPage) const;

    // Ctrl+wheel: one step of 10 % from the scale shown, within 10 .. max.
    static int WheelZoom(double dScale, BOOL bForward, int nMaxZoom);
    // A zoom request held to 0 .. max (values at or under 0 mean whole page).
    static int ClampZoom(int nZoom, int nMaxZoom);
};
