/*
 * Keeps one brush and answers the erase and control-colour messages with it, so the colour fills
 * the client area and the backs of statics; while no brush exists, both handlers fall back to
 * CDialog.
 */
#include "DialogEx.h"

#include "DC.h"

IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

BEGIN_MESSAGE_MAP(CDialogEx, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL bRepaint)
{
    m_brBkgr.DeleteObject();
    m_brBkgr.CreateSolidBrush(color);
    if (bRepaint && m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

BOOL CDialogEx::OnEraseBkgnd(CDC* pDC)
{
    if (!m_brBkgr.m_hObject)
        return CDialog::OnEraseBkgnd(pDC);
    CRect rc;
    GetClientRect(&rc);
    pDC->FillRect(&rc, &m_brBkgr);
    return TRUE;
}

HBRUSH CDialogEx::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Statics and the dialog itself share the background colour.
    if (m_brBkgr.m_hObject && (nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_STATIC)) {
        LOGBRUSH lb{};
        m_brBkgr.GetLogBrush(&lb);
        // Text is drawn over the DC's own background colour, so without this the letters would sit
        // in boxes of another colour.
        pDC->SetBkColor(lb.lbColor);
        return static_cast<HBRUSH>(m_brBkgr.m_hObject);
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
