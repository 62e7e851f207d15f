// The toolkit's splitter: the class library's splitter drawn by the visual
// manager, with the pane stepping the frames' focus cycling asks for (it
// walks the panes itself before the focus leaves for the docking panes).
#pragma once

#include "SplitterWnd.h"

class CVizoSplitterWnd : public CSplitterWnd {
    DECLARE_DYNAMIC(CVizoSplitterWnd)
public:
    // TRUE when the focus can move to the next (previous) pane without
    // wrapping round: the active pane is not the last (first) one shown.
    virtual BOOL CanFocusNextPane(BOOL bPrev = FALSE);
    // Activates the first (top-left) or the last (bottom-right) pane.
    void ActivateFirstPane();
    void ActivateLastPane();

    void DrawSplitterPart(CDC* pDC, ESplitType nType, const CRect& rect) override;

protected:
    // The panes in reading order (rows, then columns), as (row, col).
    int PaneCount() const { return GetRowCount() * GetColumnCount(); }
};
