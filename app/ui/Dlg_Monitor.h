// CDlg_Monitor: the monitor panel inside the "Monitor panel" pane. Shows how
// many stored addresses the browser's current query matched, refreshed every
// second, and the maker's product links.
#pragma once

#include "VizoDialogEx.h"
#include "VizoLinkButton.h"
#include "VizoStatic.h"

class CDlg_Monitor : public CVizoDialogEx {
public:
    static constexpr int kLinkCount = 5;

    CDlg_Monitor();

    BOOL OnInitDialog() override;
    // Enter and Escape never close the child panel.
    void OnOK() override {}
    void OnCancel() override {}
    // The room the laid-out controls take, with the margin they keep on the
    // left repeated right and below; empty before the first lay-out.
    CSize GetContentSize() const { return m_sizeContent; }

    CVizoStatic m_stCount;
    CVizoURLLinkButton m_btnLinks[kLinkCount];

protected:
    CSize m_sizeContent{0, 0};

    void DoDataExchange(CDataExchange* pDX) override;
    // The toolkit dialog sizes itself without its message map: the lay-out
    // runs after that sizing.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Layout();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLink(UINT nID);

    DECLARE_MESSAGE_MAP()
};
