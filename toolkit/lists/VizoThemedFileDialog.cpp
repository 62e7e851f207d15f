/*
 * Shows the toolkit's file dialog behind the class library's interface: DoModal runs a
 * CVizoFileDialogEx on a copy of the caller's m_ofn, copies the result fields back and turns
 * failures into common dialog error codes plus IDCANCEL.
 */
#include "VizoThemedFileDialog.h"

#include "VizoFileDialogEx.h"

#include "CommDlg.h"

IMPLEMENT_DYNAMIC(CVizoThemedFileDialog, CFileDialog)

CVizoThemedFileDialog::CVizoThemedFileDialog(BOOL bOpenFileDialog, DWORD dwFlags, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, nullptr, nullptr, dwFlags, nullptr, pParentWnd)
{
}

INT_PTR CVizoThemedFileDialog::DoModal()
{
    AfxSetCommDlgError(0);
    if (m_ofn.lStructSize != sizeof(OPENFILENAMEW)) {
        AfxSetCommDlgError(CDERR_STRUCTSIZE);
        return IDCANCEL;
    }
    CWnd* pParent = m_pParentWnd;
    if (pParent == nullptr && m_ofn.hwndOwner != nullptr)
        pParent = CWnd::FromHandle(m_ofn.hwndOwner);
    CVizoFileDialogEx dlg(m_bOpenFileDialog, m_ofn.lpstrDefExt, nullptr, m_ofn.Flags, nullptr, pParent);
    // The caller's record as it stands: its buffers take the result.
    dlg.m_ofn = m_ofn;
    const INT_PTR nResult = dlg.DoModal();
    if (nResult == IDOK) {
        // These three are values inside the record, not behind its pointers, so the copy's changes
        // must be brought back by hand; after a cancel the caller's stay.
        m_ofn.nFileOffset = dlg.m_ofn.nFileOffset;
        m_ofn.nFileExtension = dlg.m_ofn.nFileExtension;
        m_ofn.nFilterIndex = dlg.m_ofn.nFilterIndex;
    } else if (dlg.IsBufferTooSmall()) {
        AfxSetCommDlgError(FNERR_BUFFERTOOSMALL);
    } else if (nResult == -1) {
        AfxSetCommDlgError(CDERR_DIALOGFAILURE);
    }
    return nResult == IDOK ? IDOK : IDCANCEL;
}
