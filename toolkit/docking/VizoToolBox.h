// The tool box and its pages, as far as the themes read them: a page's bar
// and the box holding the pages take the tool-box background.
#pragma once

#include "VizoControlBar.h"
#include "VizoDockingControlBar.h"

class CVizoToolBoxPage : public CVizoControlBar {
    DECLARE_DYNCREATE(CVizoToolBoxPage)
public:
    CVizoToolBoxPage() = default;
};

class CVizoToolBox : public CVizoDockingControlBar {
    DECLARE_DYNCREATE(CVizoToolBox)
public:
    CVizoToolBox() = default;
};
