// CNewTypeDlg: File New with several document templates asks which kind of
// document to make: a list of the templates' file-new names, OK and Cancel.
// Templates without a file-new name are not offered.
#pragma once

#include "Dialog.h"

#include <vector>

class CDocTemplate;

#define AFX_IDC_LISTBOX 100

class CNewTypeDlg : public CDialog {
    DECLARE_DYNAMIC(CNewTypeDlg)
public:
    explicit CNewTypeDlg(const std::vector<CDocTemplate*>& templates, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;

    CDocTemplate* m_pSelectedTemplate = nullptr; // after IDOK

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnListDblClk();

    std::vector<CDocTemplate*> m_templates;

    DECLARE_MESSAGE_MAP()
};
