// The colour dialog's "Standard" page: the hexagon of standard colours and
// the grey strip.
#pragma once

#include "VizoColorPickerCtrl.h"
#include "VizoPropertyPage.h"

class CVizoColorDialog;

class CVizoColorPage1 : public CVizoPropertyPage {
    DECLARE_DYNCREATE(CVizoColorPage1)
public:
    CVizoColorPage1();
    ~CVizoColorPage1() override;

    BOOL OnInitDialog() override;

    CVizoColorDialog* m_pDialog = nullptr;
    CVizoColorPickerCtrl m_hexpicker;
    CVizoColorPickerCtrl m_hexpicker_greyscale;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
