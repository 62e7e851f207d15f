// The grid control, as far as the visual manager reads it: the state its
// themes paint from. The grid issue grows this class into the control.
#pragma once

#include "Wnd.h"

class CVizoGridCtrl : public CWnd {
public:
    // TRUE: rows ignore their line counts and item borders are not printed.
    virtual BOOL IsFixedRowHeightMode() const { return FALSE; }

    BOOL m_bFocused = FALSE;   // the grid has the input focus
    BOOL m_bGrayedOut = FALSE; // all item text in the shadow colour
    // The bar colours instead of the system button colours; FALSE only under
    // a plain platform dialog.
    BOOL m_bControlBarColors = TRUE;
    COLORREF m_clrSortedColumn = static_cast<COLORREF>(-1);
    COLORREF m_clrCaptionRowTopLine = static_cast<COLORREF>(-1);
    COLORREF m_clrCaptionRowBottomLine = static_cast<COLORREF>(-1);
    // Rebuilt with the grid's brushes.
    COLORREF m_clrCustomItemBackground = static_cast<COLORREF>(-1);
};
