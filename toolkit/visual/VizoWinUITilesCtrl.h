// The dedicated host window class of a tiles view (a class record only).
#pragma once

#include "VizoVisualCtrl.h"

class CVizoWinUITilesCtrl : public CVizoVisualCtrl {
    DECLARE_DYNAMIC(CVizoWinUITilesCtrl)
};
