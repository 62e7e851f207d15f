// CDlg_SelectUI: the look chooser. Each radio switches the whole application
// at once; "Ok" keeps the last look clicked.
#pragma once

#include "VizoButton.h"
#include "VizoDialogEx.h"
#include "VizoStatic.h"

class CDlg_SelectUI : public CVizoDialogEx {
public:
    explicit CDlg_SelectUI(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CVizoStatic m_stPrompt;
    CVizoButton m_btnBlue;
    CVizoButton m_btnBlack;
    CVizoButton m_btnGray;
    CVizoButton m_btnWhite;
    CVizoButton m_btnOk;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The toolkit dialog sizes itself without its message map: the lay-out
    // runs after that sizing.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Layout();
    afx_msg void OnLookRadio(UINT nID);

    DECLARE_MESSAGE_MAP()
};
