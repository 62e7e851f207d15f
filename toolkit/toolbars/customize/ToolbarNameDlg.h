// Asks for a toolbar's name; OK only while the name is not empty.
#pragma once

#include "VizoButton.h"
#include "VizoDialog.h"

class CToolbarNameDlg : public CVizoDialog {
public:
    explicit CToolbarNameDlg(CWnd* pParent = nullptr);
    ~CToolbarNameDlg() override;

    CVizoButton m_btnOk;
    CString m_strToolbarName;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
