// The gallery's geometry, free of windows: the in-ribbon grid (its size,
// the columns and rows it shows, how far it scrolls, where each item icon
// and the three navigation buttons go) and the popup's gallery form (menu
// rows above and below a flowing grid of icons under group captions, the
// edge flags of the outer cells, the scroll range and the least size).
// Every pixel constant arrives already scaled by the caller.
#pragma once

#include "Rect.h"

#include <vector>

namespace VizoRibbonGalleryGrid {

// ---------------------------------------------------------------- in the ribbon

// Icons no taller than one and a half small images use the tight layout.
bool IsSmallIcons(int itemHeight, int smallImageHeight, bool forced);

// The in-ribbon size of a gallery shown in place; m is the scaled 4.
CSize RegularSize(CSize item, bool smallIcons, int iconsInRow, CSize largeImage, int m, int dropDownWidth);

struct InPlace {
    int columnsShown = 0;
    int rowsShown = 0;
    int lastFirstRow = 0; // may be negative: everything fits
    int margin = 0;       // 0 with small icons, else the scaled 4
    int sideColumn = 0;   // the navigation buttons' column
};

// Columns, rows and scroll limit of a gallery laid into rect; m4 is the
// scaled 4, sideColumn the drop-down image width plus the scaled 6.
InPlace Fit(const CRect& rect, CSize item, bool smallIcons, int itemCount, int m4, int sideColumn);

struct Cell {
    CRect rect; // empty: scrolled out
    bool firstInRow = false;
    bool lastInRow = false;
    bool firstRow = false;
    bool lastRow = false;
};

// Where the item icon at position (counting item icons only) goes when
// the grid shows rows from firstVisibleRow; halfGap is the scaled 4 / 2.
Cell PlaceIcon(int position, const CRect& rect, CSize item, const InPlace& grid, int firstVisibleRow, int halfGap);

// The three stacked navigation cells (scroll up, scroll down, menu) at
// the right of the element; the menu takes what the thirds leave.
void NavigationCells(const CRect& element, int sideColumn, CRect cells[3]);

// Scroll steps, clamped to 0 .. lastFirstRow.
int ScrollDown(int firstVisibleRow, int lastFirstRow);
int ScrollUp(int firstVisibleRow);
// The row that shows the icon at position (one scrolled out of view).
int RowShowing(int position, int columnsShown, int lastFirstRow);

// Reducing: large icons lose a column down to 3; then the gallery
// collapses to a button. Answers whether a column was removed.
bool ReduceColumns(int& iconsInRow, bool smallIcons);

// The popup's preferred width of a grid (not the list look).
int PopupGridWidth(int popupIconsInRow, int initialColumns, int iconsInRow, bool smallIcons, bool buttonMode,
                   int itemWidth, int m);

// The two numbers of a scroll button's "Row ..." tooltip; one number pair
// (first, count) when one row shows, else three (from, to, count).
struct RowTip {
    bool oneRow = true;
    int a = 0;
    int b = 0;
    int c = 0;
};
RowTip ScrollRowTip(int firstVisibleRow, int rowsShown, int lastFirstRow);

// ---------------------------------------------------------------- the popup form

enum class Kind { Icon, Caption, RowAbove, RowBelow };

struct Entry {
    Kind kind = Kind::Icon;
    CSize size;              // measured: icon and caption sizes; a row's size
    int smallImageWidth = 0; // rows: their small image width
    bool emptyText = false;  // captions: an empty group name
    // Out.
    CRect rect;
    int textOffset = -1; // rows: set when the layout gives one
    bool firstInRow = false;
    bool lastInRow = false;
    bool firstRow = false;
    bool lastRow = false;
};

struct PopupInput {
    CRect rect;               // the bar's client rectangle, or (0,0,w,h)
    bool resizing = false;    // the user drags the resize grip
    bool menuResize = false;  // the gallery's popup is resizable
    bool menuLook = false;    // one item per row
    bool undo = false;        // the undo gallery's list
    int scrollBarWidth = 0;   // SM_CXVSCROLL
    int defaultImageWidth = 0; // rows without images: menu image column width
    int groupLabelExtra = 0;
};

struct PopupResult {
    bool unchanged = false; // an all-zero rectangle lays nothing out
    bool measuring = false; // unbounded height
    CRect panel;
    CRect top;    // menu rows above the items; empty without
    CRect bottom; // below; empty without
    int fullWidth = 0;
    int usableRight = 0;
    // Scroll bar: placed unless a measuring pass of a fixed gallery.
    bool placeScrollBar = false;
    CRect scrollBar;
    int content = 0;
    int page = 0;
    bool scrollable = false; // content > page: range set, arrows enabled
    int contentBottom = 0;   // bottom of the last caption or icon placed
};

// The unbounded height a measuring pass lays out to.
constexpr int kUnboundedHeight = 32676;

PopupResult LayoutPopup(const PopupInput& in, std::vector<Entry>& entries);

// Sets each icon's edge flags: an edge is outer when no icon lies 2
// pixels beyond its middle.
void SetEdgeFlags(std::vector<Entry>& entries);

// The area in which the items scroll.
CRect GalleryRect(const CRect& panel, const CRect& top, const CRect& bottom);

// The least size of the popup's content: every menu row, one caption and
// one row of items. Rows are given with their measured widths (widened by
// rowExtra unless undo).
struct SizeInput {
    int scrollBarWidth = 0;
    CSize item;
    int rowExtra = 0; // 4 x scaled 3 + 2 x menu image margin + menu image width
    bool undo = false;
    int groupLabelExtra = 0;
};
CSize GallerySize(const SizeInput& in, const std::vector<Entry>& entries);

// The vertical scroll: how far icons and captions move for an offset.
// Answers dy (0: nothing moves) and updates firstVisible.
int ScrollDelta(int& firstVisible, int offset, bool relative);

} // namespace VizoRibbonGalleryGrid
