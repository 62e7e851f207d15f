// The common colour dialog: a grid of basic colours over the custom ones, a
// sample of the chosen colour, OK and Cancel. Built from a template in
// memory; a click chooses a cell, a double click chooses and ends with OK.
#include "CommDlg.h"

#include "DC.h"
#include "Dialog.h"
#include "DialogIndirect.h"

#include <array>

namespace {

// Runs the colour choice as a modal dialog. ChooseColorW checks the caller's structure, sizes a
// template from the constants below, runs CChooseColorDlg and copies the colour back only after
// OK. Painting, hit testing and AfxChooseColorCellRect share the geometry of ChooseColorCell, with
// cells 0 to 47 basic and 48 upwards custom. The custom colours are read through the caller's
// pointer while the dialog runs. The hook pointer is shared by every dialog in the process.
void (*g_pfnChooseColorHook)(HWND) = nullptr;

constexpr int kCcColumns = 8;
constexpr int kCcBasicRows = 6;
constexpr int kCcCustomRows = 2;
constexpr int kCcCell = 18; // pixels
constexpr int kCcMargin = 8;

// Colours are listed row by row, so the index is the cell number. The array size comes from the
// grid constants: if they grow, the missing entries become black.
const std::array<COLORREF, kCcColumns * kCcBasicRows>& ChooseColorBasic()
{
    static const std::array<COLORREF, kCcColumns * kCcBasicRows> colors = {
        RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
        RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
        RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
        RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
        RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
        RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
        RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
        RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
        RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
        RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
        RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
        RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
    };
    return colors;
}

// Client rectangle of a cell in pixels. Cell 0 gives (8, 8, 26, 26); cell 48, the first custom
// one, lands in row 6 + 1 = 7 and starts at y = 8 + 7 * 18 = 134.
RECT ChooseColorCell(int nCell)
{
    // The extra 1 leaves an empty row between the basic and the custom colours.
    const int nRow = nCell / kCcColumns + (nCell >= kCcColumns * kCcBasicRows ? 1 : 0);
    const int nCol = nCell % kCcColumns;
    const int x = kCcMargin + nCol * kCcCell, y = kCcMargin + nRow * kCcCell;
    return RECT{x, y, x + kCcCell, y + kCcCell};
}

class CChooseColorDlg : public CDialog {
public:
    // pcc is borrowed and must outlive the dialog. Its rgbResult is the starting colour, so it has
    // to be set before construction.
    explicit CChooseColorDlg(CHOOSECOLORW* pcc) : m_color(pcc->rgbResult), m_pcc(pcc) {}

    // 48 cells without custom colours, 64 with them.
    int CellCount() const { return kCcColumns * (kCcBasicRows + (m_pcc->lpCustColors != nullptr ? kCcCustomRows : 0)); }
    COLORREF CellColor(int i) const
    {
        const int nBasic = kCcColumns * kCcBasicRows;
        // The index must stay below CellCount(): without custom colours, 48 or more would go
        // through a null pointer.
        return i < nBasic ? ChooseColorBasic()[static_cast<size_t>(i)] : m_pcc->lpCustColors[i - nBasic];
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_nSelected = -1;
        for (int i = 0; i < CellCount(); ++i)
            if (CellColor(i) == m_color) {
                // The first match wins, which matters for duplicates: RGB(64, 0, 64) is both cell
                // 38 and cell 46, and 38 gets the frame. With no match the index stays -1 and no
                // cell is framed, though the sample still shows the colour.
                m_nSelected = i;
                break;
            }
        // Called last, so the hook finds the window with its initial selection already made.
        if (g_pfnChooseColorHook != nullptr)
            g_pfnChooseColorHook(m_hWnd);
        return TRUE;
    }

    COLORREF m_color;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The casts through short keep the sign of the coordinates. The point has meaning only for
        // the mouse messages below.
        const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        switch (message) {
        case WM_PAINT: {
            CPaintDC dc(this);
            for (int i = 0; i < CellCount(); ++i) {
                CRect rect(ChooseColorCell(i));
                // The inset leaves a 14 pixel swatch in the 18 pixel cell, so the black selection
                // frame on the cell's edge does not cover it.
                rect.DeflateRect(2, 2);
                dc.FillSolidRect(rect, CellColor(i));
                dc.Draw3dRect(rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
                if (i == m_nSelected) {
                    CRect rectSel(ChooseColorCell(i));
                    dc.Draw3dRect(rectSel, RGB(0, 0, 0), RGB(0, 0, 0));
                }
            }
            // The sample of the chosen colour under the grid.
            const RECT last = ChooseColorCell(CellCount() - 1);
            dc.FillSolidRect(CRect(kCcMargin, last.bottom + 6, kCcMargin + kCcColumns * kCcCell, last.bottom + 26),
                             m_color);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            for (int i = 0; i < CellCount(); ++i) {
                const RECT rectCell = ChooseColorCell(i);
                if (CRect(rectCell).PtInRect(pt)) {
                    m_nSelected = i;
                    m_color = CellColor(i);
                    Invalidate();
                    // The colour is stored before OnOK ends the dialog, because ChooseColorW reads
                    // m_color once the modal loop returns.
                    if (message == WM_LBUTTONDBLCLK)
                        OnOK();
                    return 0;
                }
            }
            break;
        default:
            break;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

    CHOOSECOLORW* m_pcc;
    int m_nSelected = -1;
};

} // namespace

void AfxSetChooseColorHook(void (*pfnHook)(HWND hDlg))
{
    g_pfnChooseColorHook = pfnHook;
}

// Cells have the same place in every dialog, so the window is not consulted; the result is in
// client pixels.
RECT AfxChooseColorCellRect(HWND /*hDlg*/, int nCell)
{
    return ChooseColorCell(nCell);
}

BOOL ChooseColorW(LPCHOOSECOLORW lpcc)
{
    // Cleared first, so that FALSE with an error of zero means the user cancelled.
    AfxSetCommDlgError(0);
    if (lpcc == nullptr || lpcc->lStructSize != sizeof(CHOOSECOLORW)) {
        AfxSetCommDlgError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    // Without CC_RGBINIT the choice starts from black, and the caller's structure is changed
    // before the dialog opens.
    if ((lpcc->Flags & CC_RGBINIT) == 0)
        lpcc->rgbResult = RGB(0, 0, 0);
    // Dialog units are about twice the pixels in width: 8 columns of cells,
    // the sample and the buttons below.
    const int nRows = kCcBasicRows + (lpcc->lpCustColors != nullptr ? kCcCustomRows + 1 : 0);
    const int cxPixels = 2 * kCcMargin + kCcColumns * kCcCell;
    // The 34 pixels hold the sample, which ends 26 below the last cell, and the 24 hold the
    // buttons. That makes 182 without custom colours and 236 with them.
    const int cyPixels = 2 * kCcMargin + nRows * kCcCell + 34 + 24;
    // Converts pixels to dialog units for a font cell of 7 by 13 pixels: the 160 pixel width
    // becomes 91 units, the 182 pixel height 112.
    RES_DIALOG_TEMPLATE t = AfxMakeDialogTemplate(L"Color", cxPixels * 4 / 7, cyPixels * 8 / 13);
    const int yButtons = (cyPixels - 24) * 8 / 13;
    AfxAddDialogItem(t, 0x80, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 4, yButtons, 40, 14, IDOK);
    AfxAddDialogItem(t, 0x80, L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 48, yButtons, 40, 14, IDCANCEL);
    CChooseColorDlg dlg(lpcc);
    const INT_PTR nResult = AfxDoModalIndirect(&dlg, t, lpcc->hwndOwner);
    // -1 reports that the dialog could not run, which is kept apart from Cancel through the error
    // code.
    if (nResult == -1) {
        AfxSetCommDlgError(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    if (nResult != IDOK)
        return FALSE;
    lpcc->rgbResult = dlg.m_color;
    return TRUE;
}
