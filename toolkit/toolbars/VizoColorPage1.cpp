#include "VizoColorPage1.h"

#include "VizoColorDialog.h"
#include "toolkit_resource.h"

IMPLEMENT_DYNAMIC(CVizoColorPage1, CVizoPropertyPage)

CVizoColorPage1::CVizoColorPage1() : CVizoPropertyPage(IDD_VIZO_COLOR_PAGE_ONE) {}
CVizoColorPage1::~CVizoColorPage1() = default;

BOOL CVizoColorPage1::OnInitDialog()
{
    CVizoPropertyPage::OnInitDialog();
    m_hexpicker.SubclassDlgItem(IDC_VIZO_COLOR_HEX, this);
    m_hexpicker_greyscale.SubclassDlgItem(IDC_VIZO_COLOR_GREYSCALE, this);
    m_hexpicker.SetType(CVizoColorPickerCtrl::HEX);
    m_hexpicker_greyscale.SetType(CVizoColorPickerCtrl::HEX_GREYSCALE);
    if (m_pDialog != nullptr) {
        m_hexpicker.SetPalette(m_pDialog->GetPalette());
        m_hexpicker_greyscale.SetPalette(m_pDialog->GetPalette());
        m_hexpicker.SetColor(m_pDialog->GetColor());
        m_hexpicker_greyscale.SetColor(m_pDialog->GetColor());
    }
    return TRUE;
}

BOOL CVizoColorPage1::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if ((nID == IDC_VIZO_COLOR_HEX || nID == IDC_VIZO_COLOR_GREYSCALE) && HIWORD(wParam) == BN_CLICKED &&
        m_pDialog != nullptr) {
        const COLORREF color =
            nID == IDC_VIZO_COLOR_HEX ? m_hexpicker.GetColor() : m_hexpicker_greyscale.GetColor();
        // Only one of the two shows a selection.
        (nID == IDC_VIZO_COLOR_HEX ? m_hexpicker_greyscale : m_hexpicker).SetColor(color);
        m_pDialog->SetNewColor(color);
        m_pDialog->SyncCustomPage(GetRValue(color), GetGValue(color), GetBValue(color));
        return TRUE;
    }
    return CVizoPropertyPage::OnCommand(wParam, lParam);
}
