// Renames a command of a user group and lets the user pick its image from
// the bar's custom images.
#pragma once

#include "ButtonsList.h"
#include "VizoDialog.h"

#include <memory>
#include <vector>

class CVizoToolBarImages;
class CVizoToolbarButton;

class CVizoRibbonItemDlg : public CVizoDialog {
public:
    explicit CVizoRibbonItemDlg(CVizoToolBarImages* pImages, CWnd* pParent = nullptr);
    ~CVizoRibbonItemDlg() override;

    BOOL OnInitDialog() override;

    CButtonsList m_wndImages;
    CString m_strName;
    int m_nImage = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    std::vector<std::unique_ptr<CVizoToolbarButton>> m_arButtons;
    CVizoToolBarImages* m_pImages;
};
