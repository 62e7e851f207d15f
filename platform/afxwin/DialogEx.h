// CDialogEx: a dialog that can paint its own background colour.
#pragma once

#include "Brush.h"
#include "Dialog.h"

class CDialogEx : public CDialog {
    DECLARE_DYNAMIC(CDialogEx)
public:
    CDialogEx() = default;
    explicit CDialogEx(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) {}
    explicit CDialogEx(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr) : CDialog(lpszTemplateName, pParentWnd) {}

    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    // A null handle means no colour is in force and default painting applies. OnCtlColor hands the
    // handle out but keeps ownership, so the brush must live while controls paint with it.
    CBrush m_brBkgr;

    DECLARE_MESSAGE_MAP()
};
