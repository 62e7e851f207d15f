// The colour dialog's "Custom" page: the hue/saturation field with its
// luminance bar, and hue, saturation, luminance, red, green and blue fields
// (0..255) with their up-down controls.
#pragma once

#include "VizoColorPickerCtrl.h"
#include "VizoPropertyPage.h"
#include "VizoSpinButtonCtrl.h"

class CVizoColorDialog;

class CVizoColorPage2 : public CVizoPropertyPage {
    DECLARE_DYNCREATE(CVizoColorPage2)
public:
    CVizoColorPage2();
    ~CVizoColorPage2() override;

    BOOL OnInitDialog() override;
    // Both pickers and the six fields from a colour (from the dialog).
    void SetRGB(BYTE R, BYTE G, BYTE B);

    // The six edits as integers: FALSE unless each holds only digits and
    // fits an int ("-5", "1e3", "" and "999999999999" are refused); the
    // fields are left as they were then.
    BOOL ReadFields();

    CVizoColorDialog* m_pDialog = nullptr;
    CVizoColorPickerCtrl m_wndLuminance;
    CVizoColorPickerCtrl m_wndColorPicker;
    int m_r = 0;
    int m_b = 0;
    int m_g = 0;
    int m_l = 0;
    int m_h = 0;
    int m_s = 0;
    BOOL m_bIsReady = FALSE;
    BOOL m_bInUpdate = FALSE;
    // Hue, saturation, luminance, red, green, blue, as the template has them.
    CVizoSpinButtonCtrl m_wndSpin[6];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void WriteFields();
    void OnFieldChanged();
    void OnLuminanceChanged();
    void OnRGBEdited();
    void OnHLSEdited();
    // The field picker's hue, lightness and saturation into the three fields.
    void TakeHLSFields(double hue, double lum, double sat);
};
