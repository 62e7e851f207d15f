// The status bar and its pane record, as far as the visual manager reads them.
#pragma once

#include "VizoBaseControlBar.h"

// The status bar's pane record.
struct VIZO_STATUSPANE_INFO {
    UINT nID = 0;
    UINT nStyle = 0;
    COLORREF clrText = static_cast<COLORREF>(-1);
    COLORREF clrTextDisabled = static_cast<COLORREF>(-1);
    COLORREF clrBackground = static_cast<COLORREF>(-1);
};

// Pane style bits.
#define SBPS_VIZO_NOBORDERS 0x0100u
#define SBPS_VIZO_POPOUT 0x0200u
#define SBPS_VIZO_DISABLED 0x04000000u

class CVizoStatusBar : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoStatusBar)
};
