/*
 * Edits one colour in three ways at once: a hue/saturation field, a luminance bar and six numbers.
 * Whichever the user changes, OnCommand calls the matching handler, which works out the other
 * forms, passes the colour to the dialog and the Standard page, and rewrites the edits. Writing an
 * edit sends EN_CHANGE back to this page, so the handlers raise m_bInUpdate around their writes to
 * stop the echo. The pickers hold hue, luminance and saturation as unrounded 0..1 values; m_h, m_l
 * and m_s are whole numbers for the edits.
 */
#include "VizoColorPage2.h"

#include "VizoColorDialog.h"
#include "VizoGlobalData.h"
#include "VizoDrawManager.h"
#include "toolkit_resource.h"

#include "DataExchange.h"

#include <algorithm>
#include <climits>

IMPLEMENT_DYNCREATE(CVizoColorPage2, CVizoPropertyPage)

namespace {

constexpr UINT kSpinIds[6] = {IDC_VIZO_COLOR_HUE_SPIN,  IDC_VIZO_COLOR_SAT_SPIN,   IDC_VIZO_COLOR_LUM_SPIN,
                              IDC_VIZO_COLOR_RED_SPIN,  IDC_VIZO_COLOR_GREEN_SPIN, IDC_VIZO_COLOR_BLUE_SPIN};

// A 0..1 value as its field shows it: times 255, rounded, at most 255.
int ScaledField(double v) { return std::min(static_cast<int>(v * 255 + 0.5), 255); }

// Digits only, at least one, no larger than an int.
BOOL ParseField(const CString& text, int& value)
{
    if (text.IsEmpty())
        return FALSE;
    // Checking after each digit keeps n far below the limit of long long however long the text is:
    // "999999999999" is refused at its tenth digit.
    long long n = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t ch = text[i];
        if (ch < L'0' || ch > L'9')
            return FALSE;
        n = n * 10 + (ch - L'0');
        if (n > INT_MAX)
            return FALSE;
    }
    // Written only on success, so a refused text leaves the caller's number alone.
    value = static_cast<int>(n);
    return TRUE;
}

} // namespace

CVizoColorPage2::CVizoColorPage2() : CVizoPropertyPage(IDD_VIZO_COLOR_PAGE_TWO)
{
    EnableVisualManagerStyle(VIZOGetGlobalData().m_bUseVisualManagerInBuiltInDialogs);
}
CVizoColorPage2::~CVizoColorPage2() = default;

void CVizoColorPage2::DoDataExchange(CDataExchange* pDX)
{
    CVizoPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIZO_COLOR_LUMINANCE, m_wndLuminance);
    DDX_Control(pDX, IDC_VIZO_COLOR_PICKER, m_wndColorPicker);
    for (int i = 0; i < 6; ++i)
        DDX_Control(pDX, static_cast<int>(kSpinIds[i]), m_wndSpin[i]);
    // A field left empty or unreadable keeps its last number; leaving the
    // page is never refused for it.
    if (pDX->m_bSaveAndValidate)
        ReadFields();
    else
        WriteFields();
}

BOOL CVizoColorPage2::OnInitDialog()
{
    // Buddying and the first write fill the edits: no colour comes of that.
    m_bInUpdate = TRUE;
    CVizoPropertyPage::OnInitDialog();
    CPalette* pPalette = m_pDialog != nullptr ? m_pDialog->GetPalette() : nullptr;
    m_wndColorPicker.SetPalette(pPalette);
    m_wndColorPicker.SetType(CVizoColorPickerCtrl::PICKER);
    double hue = 0, lum = 0, sat = 0;
    // The bar starts from the field's hue, luminance and saturation, so both begin with the same
    // colour.
    m_wndColorPicker.GetHLS(&hue, &lum, &sat);
    m_wndLuminance.SetPalette(pPalette);
    m_wndLuminance.SetType(CVizoColorPickerCtrl::LUMINANCE);
    m_wndLuminance.SetHLS(hue, lum, sat, TRUE);
    m_wndLuminance.SetLuminanceBarWidth(14);
    // The low word is the upper limit and the high word the lower one, so each up-down control
    // runs from 0 to 255.
    for (UINT nID : kSpinIds)
        SendDlgItemMessage(static_cast<int>(nID), UDM_SETRANGE, 0, MAKELPARAM(255, 0));
    WriteFields();
    m_bInUpdate = FALSE;
    m_bIsReady = TRUE;
    return TRUE;
}

void CVizoColorPage2::SetRGB(BYTE R, BYTE G, BYTE B)
{
    double hue = 0, sat = 0, lum = 0;
    // Mind the order: RGBtoHSL returns saturation before luminance, while SetHLS and TakeHLSFields
    // take luminance first.
    CVizoDrawManager::RGBtoHSL(RGB(R, G, B), hue, sat, lum);
    m_wndColorPicker.SetHLS(hue, lum, sat, TRUE);
    m_wndLuminance.SetHLS(hue, lum, sat, TRUE);
    m_r = R;
    m_g = G;
    m_b = B;
    TakeHLSFields(hue, lum, sat);
    if (GetSafeHwnd() != nullptr) {
        // The flag is put back, not cleared, so a call made during another update leaves that
        // update's guard up. Before the page has a window only the numbers are kept, and
        // OnInitDialog writes them later.
        const BOOL bWas = m_bInUpdate;
        m_bInUpdate = TRUE;
        WriteFields();
        m_bInUpdate = bWas;
    }
}

void CVizoColorPage2::TakeHLSFields(double hue, double lum, double sat)
{
    // For example 0.5 becomes 128 and 1.0 becomes 255.
    m_h = ScaledField(hue);
    m_l = ScaledField(lum);
    m_s = ScaledField(sat);
}

void CVizoColorPage2::WriteFields()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const std::pair<UINT, int> fields[6] = {{IDC_VIZO_COLOR_RED, m_r}, {IDC_VIZO_COLOR_GREEN, m_g},
                                            {IDC_VIZO_COLOR_BLUE, m_b}, {IDC_VIZO_COLOR_LUM, m_l},
                                            {IDC_VIZO_COLOR_SAT, m_s}, {IDC_VIZO_COLOR_HUE, m_h}};
    for (const auto& [nID, value] : fields) {
        // An edit already showing the number keeps its caret.
        CString text;
        GetDlgItemText(static_cast<int>(nID), text);
        int current = -1;
        // An edit reading "007" is rewritten as "7" although the number matches; a single "0"
        // stays.
        if (!ParseField(text, current) || current != value || (text.GetLength() > 1 && text[0] == L'0'))
            SetDlgItemInt(static_cast<int>(nID), static_cast<UINT>(value), FALSE);
    }
}

BOOL CVizoColorPage2::ReadFields()
{
    const UINT ids[6] = {IDC_VIZO_COLOR_RED, IDC_VIZO_COLOR_GREEN, IDC_VIZO_COLOR_BLUE,
                         IDC_VIZO_COLOR_LUM, IDC_VIZO_COLOR_SAT,   IDC_VIZO_COLOR_HUE};
    // The numbers follow the order of ids, and the six assignments below rely on it.
    int values[6] = {};
    for (int i = 0; i < 6; ++i) {
        CString text;
        GetDlgItemText(static_cast<int>(ids[i]), text);
        if (!ParseField(text, values[i]))
            return FALSE;
    }
    m_r = values[0];
    m_g = values[1];
    m_b = values[2];
    m_l = values[3];
    m_s = values[4];
    m_h = values[5];
    return TRUE;
}

BOOL CVizoColorPage2::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nID == IDC_VIZO_COLOR_PICKER && nCode == BN_DOUBLECLICKED) {
        if (m_pDialog != nullptr)
            m_pDialog->EndDialog(IDOK);
        return TRUE;
    }
    if (nID == IDC_VIZO_COLOR_PICKER && nCode == BN_CLICKED) {
        OnFieldChanged();
        return TRUE;
    }
    if (nID == IDC_VIZO_COLOR_LUMINANCE && nCode == BN_CLICKED) {
        OnLuminanceChanged();
        return TRUE;
    }
    // Changes the page makes itself go to the base class, as do those that arrive before
    // OnInitDialog has finished.
    if (nCode == EN_CHANGE && m_bIsReady && !m_bInUpdate) {
        if (nID == IDC_VIZO_COLOR_RED || nID == IDC_VIZO_COLOR_GREEN || nID == IDC_VIZO_COLOR_BLUE) {
            OnRGBEdited();
            return TRUE;
        }
        if (nID == IDC_VIZO_COLOR_HUE || nID == IDC_VIZO_COLOR_SAT || nID == IDC_VIZO_COLOR_LUM) {
            OnHLSEdited();
            return TRUE;
        }
    }
    return CVizoPropertyPage::OnCommand(wParam, lParam);
}

void CVizoColorPage2::OnFieldChanged()
{
    double hue = 0, lum = 0, sat = 0;
    m_wndColorPicker.GetHLS(&hue, &lum, &sat);
    // -1 leaves the bar's own luminance alone; only the hue and saturation it is drawn in change.
    m_wndLuminance.SetHLS(hue, -1, sat, TRUE);
    const COLORREF clrField = m_wndColorPicker.GetColor();
    m_r = GetRValue(clrField);
    m_g = GetGValue(clrField);
    m_b = GetBValue(clrField);
    m_bInUpdate = TRUE;
    Invalidate();
    TakeHLSFields(hue, lum, sat);
    const COLORREF color = CVizoDrawManager::HLStoRGB(hue, lum, sat);
    if (m_pDialog != nullptr) {
        m_pDialog->SetNewColor(color);
        m_pDialog->SyncStandardPage(GetRValue(color), GetGValue(color), GetBValue(color));
    }
    WriteFields();
    m_bInUpdate = FALSE;
}

void CVizoColorPage2::OnLuminanceChanged()
{
    m_bInUpdate = TRUE;
    double lumBar = 0;
    m_wndLuminance.GetHLS(nullptr, &lumBar, nullptr);
    // The field takes the bar's luminance and keeps its own hue and saturation. Working from these
    // and not from the RGB colour matters at the ends: at luminance 0 the colour is black, which
    // no longer tells its hue, yet moving the bar back up brings the same hue back.
    m_wndColorPicker.SetHLS(-1, lumBar, -1, TRUE);
    double hue = 0, lum = 0, sat = 0;
    m_wndColorPicker.GetHLS(&hue, &lum, &sat);
    TakeHLSFields(hue, lum, sat);
    const COLORREF color = CVizoDrawManager::HLStoRGB(hue, lum, sat);
    m_r = GetRValue(color);
    m_g = GetGValue(color);
    m_b = GetBValue(color);
    if (m_pDialog != nullptr) {
        m_pDialog->SetNewColor(color);
        m_pDialog->SyncStandardPage(GetRValue(color), GetGValue(color), GetBValue(color));
    }
    WriteFields();
    m_bInUpdate = FALSE;
}

void CVizoColorPage2::OnRGBEdited()
{
    // An edit emptied for retyping is left alone until it has text again. ReadFields then needs
    // all six edits to be readable, not just these three.
    for (UINT nID : {IDC_VIZO_COLOR_RED, IDC_VIZO_COLOR_GREEN, IDC_VIZO_COLOR_BLUE})
        if (GetDlgItem(static_cast<int>(nID)) == nullptr ||
            GetDlgItem(static_cast<int>(nID))->GetWindowTextLength() == 0)
            return;
    if (!ReadFields())
        return;
    m_bInUpdate = TRUE;
    // Typing 300 counts as 255, and WriteFields puts 255 into the edit.
    m_r = std::min(m_r, 255);
    m_g = std::min(m_g, 255);
    m_b = std::min(m_b, 255);
    const COLORREF color = RGB(m_r, m_g, m_b);
    if (m_pDialog != nullptr) {
        m_pDialog->SetNewColor(color);
        m_pDialog->SyncStandardPage(GetRValue(color), GetGValue(color), GetBValue(color));
    }
    double hue = 0, sat = 0, lum = 0;
    CVizoDrawManager::RGBtoHSL(color, hue, sat, lum);
    TakeHLSFields(hue, lum, sat);
    WriteFields();
    // The pickers get the unrounded values, not the 0..255 numbers.
    m_wndColorPicker.SetHLS(hue, lum, sat, TRUE);
    m_wndLuminance.SetHLS(hue, lum, sat, TRUE);
    m_bInUpdate = FALSE;
}

void CVizoColorPage2::OnHLSEdited()
{
    for (UINT nID : {IDC_VIZO_COLOR_HUE, IDC_VIZO_COLOR_SAT, IDC_VIZO_COLOR_LUM})
        if (GetDlgItem(static_cast<int>(nID)) == nullptr ||
            GetDlgItem(static_cast<int>(nID))->GetWindowTextLength() == 0)
            return;
    if (!ReadFields())
        return;
    m_bInUpdate = TRUE;
    m_h = std::min(m_h, 255);
    m_s = std::min(m_s, 255);
    m_l = std::min(m_l, 255);
    // Half a step is added before dividing: 127 gives 127.5 / 255 = 0.5, and 255 would give just
    // over 1, hence the limit.
    const double hue = std::min((m_h + 0.5) / 255, 1.0);
    const double lum = std::min((m_l + 0.5) / 255, 1.0);
    const double sat = std::min((m_s + 0.5) / 255, 1.0);
    const COLORREF color = CVizoDrawManager::HLStoRGB(hue, lum, sat);
    m_r = GetRValue(color);
    m_g = GetGValue(color);
    m_b = GetBValue(color);
    // Hue, saturation and luminance keep the typed numbers, apart from the limit of 255; only red,
    // green and blue are worked out anew.
    WriteFields();
    if (m_pDialog != nullptr) {
        m_pDialog->SetNewColor(color);
        m_pDialog->SyncStandardPage(GetRValue(color), GetGValue(color), GetBValue(color));
    }
    m_wndColorPicker.SetHLS(hue, lum, sat, TRUE);
    m_wndLuminance.SetHLS(hue, lum, sat, TRUE);
    m_bInUpdate = FALSE;
}
