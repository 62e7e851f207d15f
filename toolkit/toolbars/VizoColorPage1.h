// The colour dialog's "Standard" page: the hexagon of standard colours and
// the grey scale.
#pragma once

#include "VizoColorPickerCtrl.h"
#include "VizoPropertyPage.h"

class CVizoColorDialog;

class CVizoColorPage1 : public CVizoPropertyPage {
    DECLARE_DYNAMIC(CVizoColorPage1)
public:
    CVizoColorPage1();
    ~CVizoColorPage1() override;

    BOOL OnInitDialog() override;

    CVizoColorDialog* m_pDialog = nullptr;
    CVizoColorPickerCtrl m_hexpicker;
    CVizoColorPickerCtrl m_hexpicker_greyscale;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
