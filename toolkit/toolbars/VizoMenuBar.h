// The frame's menu bar.
#pragma once

#include "VizoToolBar.h"

class CVizoMenuBar : public CVizoToolBar {
    DECLARE_DYNCREATE(CVizoMenuBar)
};
