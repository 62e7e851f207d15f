// What the foundation's file dialog service hands out: the class library's
// CFileDialog whose DoModal shows the toolkit's CVizoFileDialogEx on the
// same record, so callers keep using m_ofn and the result accessors.
#pragma once

#include "FileDialog.h"

class CVizoThemedFileDialog : public CFileDialog {
    DECLARE_DYNAMIC(CVizoThemedFileDialog)

public:
    CVizoThemedFileDialog(BOOL bOpenFileDialog, DWORD dwFlags, CWnd* pParentWnd);

    INT_PTR DoModal() override;
};
