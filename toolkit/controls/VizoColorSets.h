// The colour records that controls own and the visual manager fills: the
// calendar's, the chart's, the gauges', the switch's, the tiles view's and
// the info box's. Members keep the order the manager fills them in; the
// controls that own them name their roles.
#pragma once

#include "VizoBrush.h"
#include "VizoColor.h"

#include "WinTypes.h"

// The month calendar's colours; -1 leaves an entry to the system colour.
struct VIZO_CALENDAR_COLORS {
    COLORREF clrCaption = static_cast<COLORREF>(-1);
    COLORREF clrCaptionText = static_cast<COLORREF>(-1);
    COLORREF clrSelected = static_cast<COLORREF>(-1);
    COLORREF clrSelectedText = static_cast<COLORREF>(-1);
    COLORREF clrTodayBorder = static_cast<COLORREF>(-1);
    COLORREF clrBackground = static_cast<COLORREF>(-1);
    COLORREF clrText = static_cast<COLORREF>(-1);
    COLORREF clrInactiveText = static_cast<COLORREF>(-1);
    COLORREF clrLine = static_cast<COLORREF>(-1);

    // The entries in the order above, for walking them.
    COLORREF Entry(int i) const
    {
        constexpr COLORREF VIZO_CALENDAR_COLORS::*kEntries[9] = {
            &VIZO_CALENDAR_COLORS::clrCaption,     &VIZO_CALENDAR_COLORS::clrCaptionText,
            &VIZO_CALENDAR_COLORS::clrSelected,    &VIZO_CALENDAR_COLORS::clrSelectedText,
            &VIZO_CALENDAR_COLORS::clrTodayBorder, &VIZO_CALENDAR_COLORS::clrBackground,
            &VIZO_CALENDAR_COLORS::clrText,        &VIZO_CALENDAR_COLORS::clrInactiveText,
            &VIZO_CALENDAR_COLORS::clrLine};
        return this->*kEntries[i];
    }
};

struct CVizoChartColors {
    CVizoColor clr[7];
    // Of the chart's fills over its background.
    double dblOpacity = 1.0;
};

// The circular gauge's colours (also the knob's and the clock's). Themes
// 0-4 are built in; theme 5 asks the active visual manager, which fills the
// set by position through Brush.
struct CVizoCircularGaugeColors {
    static constexpr int BrushCount = 13;

    explicit CVizoCircularGaugeColors(int nTheme = 0) { SetTheme(nTheme); }
    // Any other number clears only m_brFrameBrushInv and the flag.
    void SetTheme(int nTheme);

    CVizoBrush& Brush(int n) { return this->*kBrushes[n]; }
    const CVizoBrush& Brush(int n) const { return this->*kBrushes[n]; }

    CVizoBrush m_brPointer;
    CVizoBrush m_brPointerOutline;
    CVizoBrush m_brScale;
    CVizoBrush m_brScaleOutline;
    CVizoBrush m_brText;
    CVizoBrush m_brFrame;
    CVizoBrush m_brFrameBrushInv;
    CVizoBrush m_brFrameOutline;
    CVizoBrush m_brFill;
    CVizoBrush m_brCap;
    CVizoBrush m_brCapOutline;
    CVizoBrush m_brTickmark;
    CVizoBrush m_brTickmarkOutline;
    BOOL m_bIsVisualManagerTheme = FALSE;

    static constexpr CVizoBrush CVizoCircularGaugeColors::* kBrushes[BrushCount] = {
        &CVizoCircularGaugeColors::m_brPointer,       &CVizoCircularGaugeColors::m_brPointerOutline,
        &CVizoCircularGaugeColors::m_brScale,         &CVizoCircularGaugeColors::m_brScaleOutline,
        &CVizoCircularGaugeColors::m_brText,          &CVizoCircularGaugeColors::m_brFrame,
        &CVizoCircularGaugeColors::m_brFrameBrushInv, &CVizoCircularGaugeColors::m_brFrameOutline,
        &CVizoCircularGaugeColors::m_brFill,          &CVizoCircularGaugeColors::m_brCap,
        &CVizoCircularGaugeColors::m_brCapOutline,    &CVizoCircularGaugeColors::m_brTickmark,
        &CVizoCircularGaugeColors::m_brTickmarkOutline};
};

// The linear gauge's colours; themes as the circular set's.
struct CVizoLinearGaugeColors {
    static constexpr int BrushCount = 10;

    explicit CVizoLinearGaugeColors(int nTheme = 0) { SetTheme(nTheme); }
    void SetTheme(int nTheme);

    CVizoBrush& Brush(int n) { return this->*kBrushes[n]; }
    const CVizoBrush& Brush(int n) const { return this->*kBrushes[n]; }

    CVizoBrush m_brPointer;
    CVizoBrush m_brPointerOutline;
    CVizoBrush m_brScale;
    CVizoBrush m_brScaleOutline;
    CVizoBrush m_brText;
    CVizoBrush m_brFrame;
    CVizoBrush m_brFrameOutline;
    CVizoBrush m_brFill;
    CVizoBrush m_brTickmark;
    CVizoBrush m_brTickmarkOutline;
    BOOL m_bIsVisualManagerTheme = FALSE;

    static constexpr CVizoBrush CVizoLinearGaugeColors::* kBrushes[BrushCount] = {
        &CVizoLinearGaugeColors::m_brPointer,     &CVizoLinearGaugeColors::m_brPointerOutline,
        &CVizoLinearGaugeColors::m_brScale,       &CVizoLinearGaugeColors::m_brScaleOutline,
        &CVizoLinearGaugeColors::m_brText,        &CVizoLinearGaugeColors::m_brFrame,
        &CVizoLinearGaugeColors::m_brFrameOutline, &CVizoLinearGaugeColors::m_brFill,
        &CVizoLinearGaugeColors::m_brTickmark,    &CVizoLinearGaugeColors::m_brTickmarkOutline};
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
