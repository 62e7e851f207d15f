// The navigation look's options: the pages in order with a check for each
// visible one; Move Up / Move Down reorder, Reset brings back the order the
// bar was built in. OK needs at least one page checked.
#pragma once

#include "VizoCheckListBox.h"
#include "VizoDialog.h"

class CVizoOutlookWnd;

class CVizoOutlookOptionsDlg : public CVizoDialog {
public:
    explicit CVizoOutlookOptionsDlg(CVizoOutlookWnd& wndOutlook, CWnd* pParent = nullptr);

    // The order the bar was built in, as tab ids (empty: Reset is off).
    std::vector<int> m_arDefaultOrder;
    CVizoCheckListBox m_wndList;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void UpdateButtons();
    void MoveSelected(int nDelta);
    void Reset();
    void Fill(const std::vector<int>& arTabs, BOOL bAllChecked);

    CVizoOutlookWnd& m_wndOutlook;
};
