// The theme sheet: the chrome the visual manager draws, each piece in its
// states, painted through the active manager. The golden-render test
// compares it with reference PNGs, the demo shows it in a real window and
// the benchmarks paint the large chrome sheet many times.
#pragma once

#include "Rect.h"

#include <memory>
#include <vector>

class CDC;

namespace vizo_sheet {

// The reference sheet, in pixels (the same at every DPI: only the glyphs and
// fonts inside it scale).
constexpr int kSheetWidth = 760;
constexpr int kSheetHeight = 560;

// The main window's band: the caption band with its buttons and ribbon tabs,
// the open category with panels, an inactive caption and grid headers. The
// themes with an own frame add it below the reference sheet.
constexpr int kBandHeight = 200;

// The benchmark's chrome sheet.
constexpr int kChromeWidth = 1920;
constexpr int kChromeHeight = 1080;

enum class PieceKind {
    ToolbarButton, CheckBox, RadioButton, Tab, GridCell, ProgressPane, MenuFrame, MenuLabel, MenuItem,
    DockArea, PaneCaption, TabStrip, AutoHideButton, TasksGroup, CaptionBand, RibbonCategory, RibbonPanel, GridHeader
};

// One piece of the chrome sheet. state: toolbar buttons 0 idle, 1 pressed,
// 2 hot, 3 checked, 4 checked and hot, 5 pressed style; check boxes the
// check state (0-2) with 4 added when hot; menu items 0 plain, 1 highlighted,
// 2 checked, 3 highlighted and checked; grid cells 0 even, 1 odd, 2 selected;
// tabs 1 when active; progress panes the percentage; pane captions 1 when
// active; tab strips the active tab; auto-hide buttons 1 when hot plus 2 on
// the left edge; task groups 1 hot, 2 special.
struct Piece {
    PieceKind kind;
    int index;
    CRect rect;
    int state;
};

// The layout, in painting order (menus last: popups open over the rest).
// 1,500 toolbar buttons, 300 check boxes and radios, 60 labelled tabs, 1,500
// grid cells, 20 progress panes with percent text, and 500 menu items (200
// of them labels) in ten popup menus; under them all the dock area over the
// whole frame, and 40 pane captions, 20 pane tab strips, 60 auto-hide buttons
// and 30 task-pane groups; over the toolbars a frame caption band with
// eight ribbon tabs, the category area and 12 panels of four large buttons;
// 60 grid header items over the cells.
const std::vector<Piece>& ChromePieces();

class CSheetObjects;

class CThemeSheet {
public:
    CThemeSheet();
    ~CThemeSheet();
    CThemeSheet(const CThemeSheet&) = delete;
    CThemeSheet& operator=(const CThemeSheet&) = delete;

    // The reference sheet with its top-left corner at (x, y).
    void Paint(CDC* pDC, int x = 0, int y = 0);

    // The main window's band (kSheetWidth x kBandHeight) at (x, y).
    void PaintFrameBand(CDC* pDC, int x = 0, int y = 0);

    // The chrome sheet; only pieces that meet rectClip (sheet coordinates) are
    // painted, so a child window can paint its own part; kindMask (bits by
    // PieceKind) picks kinds. Answers the count painted.
    int PaintChrome(CDC* pDC, const CRect& rectClip = CRect(0, 0, kChromeWidth, kChromeHeight), unsigned kindMask = ~0u);

private:
    std::unique_ptr<CSheetObjects> m_objects;
};

} // namespace vizo_sheet
