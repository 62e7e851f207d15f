/*
 * Edits a command's name and lets the user choose one image from a strip, shown as one button per
 * image. OnInitDialog builds the buttons and selects the one for m_nImage; a click in the list
 * writes the new choice back there, or -1 when nothing is selected. The caller sets m_strName and
 * m_nImage before the dialog runs and reads them afterwards.
 */
#include "VizoRibbonItemDlg.h"

#include "VizoGlobalData.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarButton.h"

#include "DataExchange.h"
#include "toolkit_resource.h"

CVizoRibbonItemDlg::CVizoRibbonItemDlg(CVizoToolBarImages* pImages, CWnd* pParent)
    : CVizoDialog(IDD_VIZO_RIBBON_ITEM, pParent), m_pImages(pImages)
{
    if (VIZOGetGlobalData().m_bDefaultVisualManagerStyle)
        EnableVisualManagerStyle(TRUE, TRUE);
}

CVizoRibbonItemDlg::~CVizoRibbonItemDlg()
{
    // The list was given raw pointers to buttons that m_arButtons owns, and that vector is
    // destroyed before m_wndImages, so the list lets go of them here first.
    if (m_wndImages.GetSafeHwnd() != nullptr)
        m_wndImages.RemoveButtons();
}

void CVizoRibbonItemDlg::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIZO_RIBBON_IMAGES, m_wndImages);
    DDX_Text(pDX, IDC_VIZO_RIBBON_NAME, m_strName);
}

BOOL CVizoRibbonItemDlg::OnInitDialog()
{
    CVizoDialog::OnInitDialog();
    if (m_pImages != nullptr) {
        m_wndImages.SetImages(m_pImages);
        for (int i = 0; i < m_pImages->GetCount(); ++i) {
            auto pButton = std::make_unique<CVizoToolbarButton>(0, -1, nullptr, TRUE, TRUE);
            pButton->m_bUserButton = TRUE;
            pButton->SetImage(i);
            pButton->m_bImage = TRUE;
            pButton->m_bText = FALSE;
            m_wndImages.AddButton(pButton.get());
            m_arButtons.push_back(std::move(pButton));
        }
        m_wndImages.SelectByImage(m_nImage);
    }
    return TRUE;
}

BOOL CVizoRibbonItemDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_VIZO_RIBBON_IMAGES) {
        const CVizoToolbarButton* pSel = m_wndImages.GetSelectedButton();
        m_nImage = pSel != nullptr ? pSel->GetImage() : -1;
        return TRUE;
    }
    return CVizoDialog::OnCommand(wParam, lParam);
}
