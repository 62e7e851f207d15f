/*
 * Offers ready-made colours in a hexagon and a grey strip and passes the picked one to the owning
 * dialog. Both pickers report through WM_COMMAND; OnCommand then gives the colour to the dialog,
 * to the Custom page and to the picker that was not used, so that they stay in step. With
 * m_pDialog null the pickers get no palette and a click changes nothing else.
 */
#include "VizoColorPage1.h"

#include "VizoCellObj.h"
#include "VizoColorDialog.h"
#include "VizoGlobalData.h"
#include "toolkit_resource.h"

#include "DataExchange.h"

IMPLEMENT_DYNCREATE(CVizoColorPage1, CVizoPropertyPage)

CVizoColorPage1::CVizoColorPage1() : CVizoPropertyPage(IDD_VIZO_COLOR_PAGE_ONE)
{
    EnableVisualManagerStyle(VIZOGetGlobalData().m_bUseVisualManagerInBuiltInDialogs);
}
CVizoColorPage1::~CVizoColorPage1() = default;

void CVizoColorPage1::DoDataExchange(CDataExchange* pDX)
{
    CVizoPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIZO_COLOR_HEX, m_hexpicker);
    DDX_Control(pDX, IDC_VIZO_COLOR_GREYSCALE, m_hexpicker_greyscale);
}

BOOL CVizoColorPage1::OnInitDialog()
{
    // The base call has to come first: it runs DoDataExchange, which attaches the two pickers to
    // their controls.
    CVizoPropertyPage::OnInitDialog();
    CPalette* pPalette = m_pDialog != nullptr ? m_pDialog->GetPalette() : nullptr;
    m_hexpicker.SetPalette(pPalette);
    m_hexpicker.SetType(CVizoColorPickerCtrl::HEX);
    m_hexpicker_greyscale.SetPalette(pPalette);
    m_hexpicker_greyscale.SetType(CVizoColorPickerCtrl::HEX_GREYSCALE);

    // A template laid out for a wider font must not reach past the page.
    CRect rectClient;
    GetClientRect(&rectClient);
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        CRect rect;
        pChild->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // Only the width shrinks; the left edge stays. In a page 200 wide, a child from 10 to 230
        // becomes 189 wide and ends at 199.
        if (rect.right > rectClient.right - 1)
            pChild->SetWindowPos(nullptr, 0, 0, rectClient.right - 1 - rect.left, rect.Height(),
                                 SWP_NOMOVE | SWP_NOZORDER);
    }
    return TRUE;
}

BOOL CVizoColorPage1::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nID != IDC_VIZO_COLOR_HEX && nID != IDC_VIZO_COLOR_GREYSCALE)
        return CVizoPropertyPage::OnCommand(wParam, lParam);
    if (nCode == BN_DOUBLECLICKED) {
        // The picker reports the press itself before the double click, so the dialog already has
        // the colour when it closes.
        if (m_pDialog != nullptr)
            m_pDialog->EndDialog(IDOK);
        return TRUE;
    }
    if (nCode != BN_CLICKED || m_pDialog == nullptr)
        return TRUE;
    if (nID == IDC_VIZO_COLOR_HEX) {
        const COLORREF color = m_hexpicker.GetColor();
        m_pDialog->SetNewColor(color);
        m_pDialog->SyncCustomPage(GetRValue(color), GetGValue(color), GetBValue(color));
        m_hexpicker_greyscale.SetRGB(GetRValue(color), GetGValue(color), GetBValue(color));
        m_hexpicker_greyscale.Invalidate();
    } else {
        // The strip's own colour. It is a hexagon colour after Left from
        // the first grey, so it is not rebuilt from its lightness alone.
        const COLORREF color = m_hexpicker_greyscale.GetColor();
        m_pDialog->SetNewColor(color);
        m_pDialog->SyncCustomPage(GetRValue(color), GetGValue(color), GetBValue(color));
        m_hexpicker.SetRGB(GetRValue(color), GetGValue(color), GetBValue(color));
        m_hexpicker.Invalidate();
    }
    return TRUE;
}
