// The drop marker of a column drag: a red down arrow above the header and
// an up arrow below it, in one shaped pop-up that the grid centres on the
// place the column would go.
#pragma once

#include "Wnd.h"

class CVizoHeaderItemDropWnd : public CWnd {
public:
    // nHeaderHeight: the gap between the two arrows.
    BOOL Create(int nHeaderHeight, CWnd* pOwner);
    // Centres the marker on a screen point, shown, without activation.
    void Show(int x, int y);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
