// The calendar bar, as far as the visual manager tells it apart.
#pragma once

#include "VizoToolBar.h"

class CVizoCalendarBar : public CVizoToolBar {
    DECLARE_DYNCREATE(CVizoCalendarBar)
};
