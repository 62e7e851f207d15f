// The colour records that controls own and the visual manager fills: the
// calendar's, the chart's, the gauges', the switch's, the tiles view's and
// the info box's. Members keep the order the manager fills them in; the
// controls that own them name their roles.
#pragma once

#include "VizoBrush.h"
#include "VizoColor.h"

#include "WinTypes.h"

struct VIZO_CALENDAR_COLORS {
    COLORREF clr[9] = {static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1),
                       static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1),
                       static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1)};
};

struct CVizoChartColors {
    CVizoColor clr[7];
    // Of the chart's fills over its background.
    double dblOpacity = 1.0;
};

struct CVizoCircularGaugeColors {
    CVizoBrush br[13];
};

struct CVizoLinearGaugeColors {
    CVizoBrush br[10];
};

struct CVizoSwitchColors {
    CVizoSwitchColors() = default;
    // With bVisualManager the active manager fills the set at once.
    CVizoSwitchColors(BOOL bVisualManager, BOOL bSystemLook);
    CVizoBrush br[9];
    BOOL m_bVisualManager = FALSE;
    BOOL m_bSystemLook = FALSE;
};

struct CVizoWinUITilesColors {
    CVizoBrush br1, br2, br3;
    CVizoColor clr4, clr5, clr6;
    CVizoBrush br7;
    CVizoColor clr8, clr9;
};

struct CVizoInfoBoxColors {
    // 0xFF000000: not set by the control.
    COLORREF clrBackground = 0xFF000000u;
    COLORREF clrText = 0xFF000000u;
    COLORREF clrFrame = 0xFF000000u;
    COLORREF clrLink = 0xFF000000u;
};
