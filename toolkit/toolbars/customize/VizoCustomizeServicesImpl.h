// The customisation machinery as the toolbars reach it once it is linked
// in: the customise sheet open now. VIZORegisterToolbarServices registers
// it.
#pragma once

#include "VizoCustomizeServices.h"

class CVizoCustomizeServicesImpl : public CVizoCustomizeServices {
public:
    CVizoToolbarCustomize* GetCustomizeSheet() override;
};
