// CDlg_About: the about box (ribbon command 3005): icon, product name,
// version, a link to the web site and a mail link to support.
#pragma once

#include "VizoDialogEx.h"
#include "VizoLinkButton.h"

#include "Static.h"

class CDlg_About : public CVizoDialogEx {
public:
    explicit CDlg_About(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CStatic m_stIcon;
    CString m_strName;
    CString m_strVersion;
    CVizoURLLinkButton m_btnWebSite;
    CVizoURLLinkButton m_btnSupport;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The toolkit dialog sizes itself without its message map: the lay-out
    // runs after that sizing.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Layout();
    afx_msg void OnWebSite();

    DECLARE_MESSAGE_MAP()
};
