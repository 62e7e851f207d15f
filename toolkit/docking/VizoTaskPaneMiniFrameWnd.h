// The floating frame of a tasks pane: the themes give it its own border.
#pragma once

#include "VizoMiniFrameWnd.h"

class CVizoTaskPaneMiniFrameWnd : public CVizoMiniFrameWnd {
    DECLARE_DYNCREATE(CVizoTaskPaneMiniFrameWnd)
public:
    CVizoTaskPaneMiniFrameWnd() = default;
};
