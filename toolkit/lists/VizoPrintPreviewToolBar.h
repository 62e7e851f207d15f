// The print-preview toolbar: in print preview only toolbars of this class
// take mnemonics. Its tooltips come from the toolkit's resources, it has no
// customisation menu, and it leaves the frame's dock manager as it goes.
#pragma once

#include "VizoToolBar.h"

class CVizoPrintPreviewToolBar : public CVizoToolBar {
    DECLARE_DYNCREATE(CVizoPrintPreviewToolBar)
public:
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
