// The toolkit's modal colour dialog: two pages ("Standard", "Custom") in an
// embedded sheet, a sample of the new colour beside the current one, an
// eyedropper that reads any pixel of the screen, and Ctrl+C / Ctrl+Insert
// copying the new colour as text. Below 8 bits per pixel it hands over to
// the platform's common colour dialog.
#pragma once

#include "VizoButton.h"
#include "VizoColorPickerCtrl.h"
#include "VizoDialog.h"

#include "Static.h"

class CVizoColorPage1;
class CVizoColorPage2;
class CVizoPropertySheetCtrl;
class CVizoScreenWnd;

class CVizoColorDialog : public CVizoDialog {
    DECLARE_DYNAMIC(CVizoColorDialog)
public:
    CVizoColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr, HPALETTE hPal = nullptr);
    ~CVizoColorDialog() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

    // A hook run after every change of the new colour.
    virtual void OnNewColorChanged(COLORREF /*clrOld*/, COLORREF /*clrNew*/) {}

    void SetCurrentColor(COLORREF rgb) { m_CurrentColor = rgb; }
    void SetNewColor(COLORREF rgb);
    COLORREF GetColor() const { return m_NewColor; }
    COLORREF GetCurrentColor() const { return m_CurrentColor; }
    void SetPageOne(BYTE R, BYTE G, BYTE B) { SyncStandardPage(R, G, B); }
    void SetPageTwo(BYTE R, BYTE G, BYTE B) { SyncCustomPage(R, G, B); }
    void SyncStandardPage(BYTE R, BYTE G, BYTE B);
    void SyncCustomPage(BYTE R, BYTE G, BYTE B);
    BOOL IsPicking() const { return m_bPickerMode; }
    CVizoColorPickerCtrl& GetSample() { return m_wndColors; }
    CVizoColorPage1* GetStandardPage() const { return m_pColourSheetOne; }
    CVizoColorPage2* GetCustomPage() const { return m_pColourSheetTwo; }
    CVizoPropertySheetCtrl* GetSheet() const { return m_pPropSheet; }
    CPalette* GetPalette() const { return m_pPalette; }

    // Puts "RGB(r, g, b)" of the new colour on the clipboard; FALSE when it
    // cannot be opened.
    BOOL CopyColorToClipboard();
    // Starts the eyedropper and runs its loop until Enter, Escape, a click,
    // a right or middle press or an application switch.
    void StartPicking();
    // The modal loop's observer (tests): called once per pumped message
    // while picking.
    static void (*s_pfnPickIdle)(CVizoColorDialog* pDlg);

    // The platform's common colour dialog with the flags full-open and
    // any-colour; TRUE with the colour on OK.
    static BOOL RunSystemColorDialog(CWnd* pParent, COLORREF clrInit, COLORREF& clrResult);

    // ---- members and fields, in declared order ----
    CVizoButton m_btnColorSelect;
    CStatic m_wndStaticPlaceHolder;
    CVizoColorPickerCtrl m_wndColors;
    CVizoPropertySheetCtrl* m_pPropSheet = nullptr;
    CVizoColorPage1* m_pColourSheetOne = nullptr;
    CVizoColorPage2* m_pColourSheetTwo = nullptr;
    COLORREF m_CurrentColor = 0;
    COLORREF m_NewColor = 0;
    CPalette* m_pPalette = nullptr;
    BOOL m_bIsMyPalette = TRUE;
    BOOL m_bPickerMode = FALSE;
    HCURSOR m_hcurPicker = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnColorSelect();
    void RebuildPalette();
    // The colour of the screen pixel at a screen point.
    static COLORREF ReadScreenPixel(CPoint ptScreen);
    friend class CVizoScreenWnd;
};
