// The toolbar: every command bar of the toolkit is one.
#pragma once

#include "VizoBaseControlBar.h"

class CVizoToolBar : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoToolBar)
};
