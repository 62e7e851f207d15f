// The base of the single-object hosts' class records; other code tests
// owner windows against it.
#pragma once

#include "VizoBaseVisualCtrl.h"

class CVizoVisualCtrl : public CVizoBaseVisualCtrl {
    DECLARE_DYNAMIC(CVizoVisualCtrl)
};
