// The modal "Button Appearance" dialog: image only, text only or both; the
// command's default image or a user image picked from a grid; new and
// edited user images; the button's text (its shortcut part is kept).
#pragma once

#include "ButtonsList.h"
#include "VizoDialog.h"

#include <memory>
#include <vector>

class CVizoToolbarButton;
class CVizoToolBarImages;
class CVizoUserTool;

class CButtonAppearanceDlg : public CVizoDialog {
public:
    CButtonAppearanceDlg(CVizoToolbarButton* pButton, CVizoToolBarImages* pImages, CWnd* pParent, int iStartImage,
                         BOOL bMenuMode);
    ~CButtonAppearanceDlg() override;

    void UpdateControls();
    void FillImageList();

    CButtonsList& GetImageList() { return m_wndButtonList; }
    int GetImage() const { return m_iImage; }
    BOOL IsUserImage() const { return m_bUserImage; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void Enable(UINT nId, BOOL bEnable);
    void ShowMessage(UINT nId);
    void OnEditImage(BOOL bNew);

    CButtonsList m_wndButtonList;
    CString m_strButtonText;
    CString m_strButtonDescr;
    CVizoToolbarButton* m_pButton = nullptr;
    CVizoToolBarImages* m_pImages = nullptr;
    int m_iStartImage = 0;
    std::vector<std::unique_ptr<CVizoToolbarButton>> m_Buttons;
    int m_iImage = -1;
    BOOL m_bImage = FALSE;
    BOOL m_bText = FALSE;
    BOOL m_bMenuMode = FALSE;
    BOOL m_bUserImage = FALSE;
    CString m_strAccel;
    CVizoUserTool* m_pUserTool = nullptr;
};
