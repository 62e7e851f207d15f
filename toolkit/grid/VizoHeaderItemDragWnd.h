// The picture of a dragged column that follows the mouse: the header item
// itself for a header press, a named button for a press in the group-by box
// or the column chooser.
#pragma once

#include "Wnd.h"

class CVizoGridCtrl;

class CVizoHeaderItemDragWnd : public CWnd {
public:
    // Starts at the pressed item's screen rectangle, hidden until moved.
    BOOL Create(CVizoGridCtrl* pGrid, int nColumn);
    // TRUE: the normal cursor over the window; FALSE: no cursor.
    void SetCursorFlag(BOOL bShow);
    BOOL GetCursorFlag() const { return m_bShowCursor; }
    int GetColumn() const { return m_nColumn; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    CVizoGridCtrl* m_pGrid = nullptr;
    int m_nColumn = -1;
    BOOL m_bShowCursor = TRUE;
};
