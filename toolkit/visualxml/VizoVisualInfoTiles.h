// WinUI tiles description: tiles, caption buttons and group captions.
#pragma once

#include "VizoVisualInfo.h"

class CVizoVisualInfo::XElementWinUITiles : public CVizoVisualInfo::XElement {
public:
    XElementWinUITiles() : XElement(_T("WinUITiles")) {}
};
