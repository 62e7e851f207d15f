#include "VizoColorPage2.h"

#include "VizoColorDialog.h"
#include "VizoDrawManager.h"
#include "toolkit_resource.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

IMPLEMENT_DYNAMIC(CVizoColorPage2, CVizoPropertyPage)

namespace {

constexpr UINT kPage2Fields[6] = {IDC_VIZO_COLOR_RED, IDC_VIZO_COLOR_GREEN, IDC_VIZO_COLOR_BLUE,
                                  IDC_VIZO_COLOR_HUE, IDC_VIZO_COLOR_SAT,   IDC_VIZO_COLOR_LUM};

} // namespace

CVizoColorPage2::CVizoColorPage2() : CVizoPropertyPage(IDD_VIZO_COLOR_PAGE_TWO) {}
CVizoColorPage2::~CVizoColorPage2() = default;

BOOL CVizoColorPage2::OnInitDialog()
{
    CVizoPropertyPage::OnInitDialog();
    m_wndColorPicker.SubclassDlgItem(IDC_VIZO_COLOR_PICKER, this);
    m_wndLuminance.SubclassDlgItem(IDC_VIZO_COLOR_LUMINANCE, this);
    m_wndColorPicker.SetType(CVizoColorPickerCtrl::PICKER);
    m_wndLuminance.SetType(CVizoColorPickerCtrl::LUMINANCE);
    // Each field steps through 0..255 with a spin at its right; the spin
    // writes the field, whose change then sets the colour. A new buddy
    // takes the spin's number: no colour comes of that.
    m_bInUpdate = TRUE;
    for (int i = 0; i < 6; ++i) {
        CWnd* pEdit = GetDlgItem(static_cast<int>(kPage2Fields[i]));
        if (pEdit == nullptr)
            continue;
        pEdit->SendMessage(EM_LIMITTEXT, 3);
        if (m_wndSpin[i].GetSafeHwnd() == nullptr &&
            m_wndSpin[i].Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                                CRect(0, 0, 0, 0), this, 0)) {
            m_wndSpin[i].SetRange32(0, 255);
            m_wndSpin[i].SetBuddy(pEdit);
        }
    }
    m_bInUpdate = FALSE;
    const COLORREF color = m_pDialog != nullptr ? m_pDialog->GetColor() : RGB(m_r, m_g, m_b);
    Setup(GetRValue(color), GetGValue(color), GetBValue(color));
    return TRUE;
}

void CVizoColorPage2::Setup(int R, int G, int B)
{
    m_r = std::clamp(R, 0, 255);
    m_g = std::clamp(G, 0, 255);
    m_b = std::clamp(B, 0, 255);
    double h = 0, s = 0, l = 0;
    CVizoDrawManager::RGBtoHSL(RGB(m_r, m_g, m_b), h, s, l);
    m_h = static_cast<int>(std::lround(h * 255));
    m_s = static_cast<int>(std::lround(s * 255));
    m_l = static_cast<int>(std::lround(l * 255));
    m_wndColorPicker.SetColor(RGB(m_r, m_g, m_b));
    m_wndLuminance.SetColor(RGB(m_r, m_g, m_b));
    WriteFields();
}

void CVizoColorPage2::WriteFields()
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_bInUpdate = TRUE;
    const int values[6] = {m_r, m_g, m_b, m_h, m_s, m_l};
    for (int i = 0; i < 6; ++i)
        SetDlgItemInt(kPage2Fields[i], static_cast<UINT>(values[i]), FALSE);
    m_bInUpdate = FALSE;
}

BOOL CVizoColorPage2::ReadFields(int values[6]) const
{
    for (int i = 0; i < 6; ++i) {
        BOOL bOK = FALSE;
        const UINT n = GetDlgItemInt(kPage2Fields[i], &bOK, FALSE);
        if (!bOK)
            return FALSE;
        values[i] = static_cast<int>(std::min<UINT>(n, 255));
    }
    return TRUE;
}

BOOL CVizoColorPage2::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    COLORREF color = RGB(m_r, m_g, m_b);
    BOOL bChanged = FALSE;
    if ((nID == IDC_VIZO_COLOR_PICKER || nID == IDC_VIZO_COLOR_LUMINANCE) && HIWORD(wParam) == BN_CLICKED) {
        double h = 0, l = 0, s = 0;
        (nID == IDC_VIZO_COLOR_PICKER ? m_wndColorPicker : m_wndLuminance).GetHLS(&h, &l, &s);
        color = CVizoDrawManager::HLStoRGB(h, l, s);
        bChanged = TRUE;
    } else if (HIWORD(wParam) == EN_CHANGE && !m_bInUpdate &&
               std::find(std::begin(kPage2Fields), std::end(kPage2Fields), nID) != std::end(kPage2Fields)) {
        int v[6] = {};
        if (!ReadFields(v))
            return TRUE;
        if (nID == IDC_VIZO_COLOR_RED || nID == IDC_VIZO_COLOR_GREEN || nID == IDC_VIZO_COLOR_BLUE)
            color = RGB(v[0], v[1], v[2]);
        else
            color = CVizoDrawManager::HLStoRGB(v[3] / 255.0, v[5] / 255.0, v[4] / 255.0);
        bChanged = TRUE;
    }
    if (!bChanged)
        return CVizoPropertyPage::OnCommand(wParam, lParam);
    Setup(GetRValue(color), GetGValue(color), GetBValue(color));
    if (m_pDialog != nullptr) {
        m_pDialog->SetNewColor(color);
        m_pDialog->SyncStandardPage(GetRValue(color), GetGValue(color), GetBValue(color));
    }
    return TRUE;
}
