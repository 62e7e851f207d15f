// A one-field dialog for a new display name. With empty names refused, OK
// stays disabled while the field is empty.
#pragma once

#include "VizoDialog.h"

class CVizoRenameDlg : public CVizoDialog {
public:
    explicit CVizoRenameDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CString m_strName;
    BOOL m_bAllowEmptyName = TRUE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateOK();
};
