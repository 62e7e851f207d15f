// The tree on the grid: a grid whose rows read as a tree (one column, the
// rows' own expand boxes). Themes ask for its kind: its selection keeps a
// single fill where the grid's takes a gradient.
#pragma once

#include "VizoGridCtrl.h"

class CVizoTreeCtrlEx : public CVizoGridCtrl {
    DECLARE_DYNCREATE(CVizoTreeCtrlEx)
public:
    CVizoTreeCtrlEx() = default;
    ~CVizoTreeCtrlEx() override = default;
};
