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
    // Brush positions; looks fill the set by position through br.
    enum : int {
        TrackOutline,
        TrackBackground,
        ThumbOutline,
        ThumbFill,
        OnFill,
        OffFill,
        OnLabel,
        OffLabel,
        Focus,
        BrushCount
    };

    CVizoSwitchColors() : CVizoSwitchColors(FALSE) {}
    // With bVisualManager the active manager fills the set at once (bFlag
    // is handed to it); else the fixed defaults. nStyle 1 asks the manager
    // for the highlight-based colours of its own switch glyphs.
    explicit CVizoSwitchColors(BOOL bVisualManager, BOOL bFlag = FALSE, int nStyle = 0);

    CVizoBrush& Brush(int n) { return br[n]; }
    const CVizoBrush& Brush(int n) const { return br[n]; }

    CVizoBrush br[BrushCount];
    BOOL m_bVisualManager = FALSE;
    // The visual-manager style.
    int m_bSystemLook = 0;
};

struct CVizoWinUITilesColors {
    CVizoBrush brFill;                // the view's background
    CVizoBrush brFrame;               // frame of the background
    CVizoBrush brTileFill;            // tiles without a fill of their own
    CVizoColor clrBorder;             // tile borders
    CVizoColor clrBorderHot;
    CVizoColor clrBorderFocused;
    CVizoBrush brTileFillHighlighted; // hot or focused tiles
    CVizoColor clrTileText;
    CVizoColor clrCaptionText;

    // Themes number this record's colours by slot, counting from 1 in
    // colour-sized (32-byte) steps over the record as 32-bit code lays it
    // out: a brush spans twelve slots (384 bytes), so the plain colours are
    // 37-39 (the three border colours) and 52-53 (tile and caption text). A number inside a brush or
    // past the end names no colour and answers null.
    static constexpr int kBrushSlots = 12;
    static constexpr int kColorNumber4 = 3 * kBrushSlots + 1;
    static constexpr int kColorNumber8 = kColorNumber4 + 3 + kBrushSlots;
    CVizoColor* GetNumberedColor(int nNumber)
    {
        switch (nNumber) {
        case kColorNumber4: return &clrBorder;
        case kColorNumber4 + 1: return &clrBorderHot;
        case kColorNumber4 + 2: return &clrBorderFocused;
        case kColorNumber8: return &clrTileText;
        case kColorNumber8 + 1: return &clrCaptionText;
        default: return nullptr;
        }
    }
};

struct CVizoInfoBoxColors {
    // 0xFF000000: not set by the control.
    COLORREF clrBackground = 0xFF000000u;
    COLORREF clrText = 0xFF000000u;
    COLORREF clrFrame = 0xFF000000u;
    COLORREF clrLink = 0xFF000000u;
};
