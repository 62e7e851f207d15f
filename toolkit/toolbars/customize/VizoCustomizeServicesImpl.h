// The customisation machinery as the toolbars reach it once it is linked
// in: the customise sheet open now and the button appearance dialog. VIZORegisterToolbarServices registers
// it.
#pragma once

#include "VizoCustomizeServices.h"

class CVizoCustomizeServicesImpl : public CVizoCustomizeServices {
public:
    CVizoToolbarCustomize* GetCustomizeSheet() override;
    INT_PTR RunButtonAppearanceDialog(CVizoToolbarButton* pButton, CVizoToolBarImages* pUserImages, CWnd* pParent,
                                      int iStartImage, BOOL bMenuMode) override;
    // Recorded as the base does, then handed to the sound thread.
    int PlayMenuSound(int nSound) override;
};
