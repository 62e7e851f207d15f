// The colour dialog's "Custom" page: the hue/saturation field with its
// luminance bar, and hue, saturation, luminance, red, green and blue fields
// with spin controls.
#pragma once

#include "VizoColorPickerCtrl.h"
#include "VizoPropertyPage.h"
#include "VizoSpinButtonCtrl.h"

class CVizoColorDialog;

class CVizoColorPage2 : public CVizoPropertyPage {
    DECLARE_DYNAMIC(CVizoColorPage2)
public:
    CVizoColorPage2();
    ~CVizoColorPage2() override;

    BOOL OnInitDialog() override;
    // Pickers and the six fields from a colour.
    void Setup(int R, int G, int B);

    CVizoColorDialog* m_pDialog = nullptr;
    CVizoColorPickerCtrl m_wndColorPicker;
    CVizoColorPickerCtrl m_wndLuminance;
    // Red, green, blue, hue, saturation, luminance.
    CVizoSpinButtonCtrl m_wndSpin[6];
    int m_r = 0, m_g = 0, m_b = 0;
    int m_h = 0, m_s = 0, m_l = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The six fields' values; TRUE when they were readable.
    BOOL ReadFields(int values[6]) const;
    void WriteFields();
    BOOL m_bInUpdate = FALSE;
};
