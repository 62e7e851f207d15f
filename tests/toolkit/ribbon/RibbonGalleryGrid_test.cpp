// The gallery's window-free geometry: the in-ribbon grid (size, columns and
// rows shown, scroll limit, cells, reduction, row tooltips) and the popup's
// gallery form (flowing rows under captions, menu rows, edge flags, scroll
// range, least size).
#include "RibbonGalleryGrid.h"

#include <gtest/gtest.h>

namespace {

using namespace VizoRibbonGalleryGrid;

// ---------------------------------------------------------------- in the ribbon

TEST(RibbonGalleryGrid, FitCountsColumnsRowsAndTheLastFirstRow)
{
    struct Case {
        const char* name;
        CRect rect;
        CSize item;
        bool small;
        int count;
        int columns;
        int rows;
        int lastFirstRow;
    } cases[] = {
        // 32x32 large icons, m 4: 74 high leaves 66, one row of 40.
        {"74 px high, one row", CRect(0, 0, 200, 74), CSize(32, 32), false, 10, 4, 1, 2},
        // 10 items in 4 columns and 2 rows: 10 / 4 - 2 + 1.
        {"10 items, 4 x 2", CRect(0, 0, 160 + 20, 88), CSize(32, 32), false, 10, 4, 2, 1},
        // Everything fits: negative, the scroll-down button is disabled.
        {"all fit", CRect(0, 0, 180, 88), CSize(32, 32), false, 3, 4, 2, -1},
        // Small icons have no margin.
        {"small icons", CRect(0, 0, 100, 66), CSize(16, 16), true, 20, 5, 4, 0},
        // Too narrow: no columns, no rows beyond, no scrolling.
        {"no room", CRect(0, 0, 30, 74), CSize(32, 32), false, 10, 0, 1, 0},
        // A flat element still shows one row when a column fits.
        {"flat", CRect(0, 0, 180, 20), CSize(32, 32), false, 8, 4, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InPlace grid = Fit(c.rect, c.item, c.small, c.count, 4, 20);
        EXPECT_EQ(grid.columnsShown, c.columns);
        EXPECT_EQ(grid.rowsShown, c.rows);
        EXPECT_EQ(grid.lastFirstRow, c.lastFirstRow);
    }
    // A zero item size shows nothing at all.
    const InPlace none = Fit(CRect(0, 0, 200, 74), CSize(0, 32), false, 10, 4, 20);
    EXPECT_EQ(none.columnsShown, 0);
    EXPECT_EQ(none.rowsShown, 0);
}

TEST(RibbonGalleryGrid, RegularSizeOfLargeAndSmallIcons)
{
    // Large: icons in row x (w + 2m) + 3m + drop-down; h + 3 (m + 2).
    EXPECT_EQ(RegularSize(CSize(32, 32), false, 6, CSize(32, 32), 4, 7), CSize(6 * 40 + 12 + 7, 32 + 18));
    // Small: three rows at least, or 2 H / h when more; rows x h + 6.
    EXPECT_EQ(RegularSize(CSize(16, 16), true, 5, CSize(32, 32), 4, 7), CSize(80 + 12 + 7, 4 * 16 + 6));
    EXPECT_EQ(RegularSize(CSize(16, 20), true, 5, CSize(32, 32), 4, 7), CSize(80 + 12 + 7, 3 * 20 + 6));
    EXPECT_TRUE(IsSmallIcons(24, 16, false));
    EXPECT_FALSE(IsSmallIcons(25, 16, false));
    EXPECT_TRUE(IsSmallIcons(48, 16, true));
}

TEST(RibbonGalleryGrid, IconCellsAndTheirEdgeFlags)
{
    const CRect rect(10, 0, 190, 88);
    const InPlace grid = Fit(rect, CSize(32, 32), false, 10, 4, 20);
    ASSERT_EQ(grid.columnsShown, 4);
    ASSERT_EQ(grid.rowsShown, 2);
    // Row 0 is shown from the top; position 5 is row 1, column 1.
    const Cell first = PlaceIcon(0, rect, CSize(32, 32), grid, 0, 2);
    EXPECT_EQ(first.rect, CRect(12, 4, 52, 44));
    EXPECT_TRUE(first.firstInRow && first.firstRow);
    EXPECT_FALSE(first.lastInRow || first.lastRow);
    const Cell c5 = PlaceIcon(5, rect, CSize(32, 32), grid, 0, 2);
    EXPECT_EQ(c5.rect, CRect(52, 44, 92, 84));
    EXPECT_TRUE(c5.lastRow);
    EXPECT_TRUE(PlaceIcon(3, rect, CSize(32, 32), grid, 0, 2).lastInRow);
    // Scrolled one row down: row 0 is out, row 2 shows last.
    EXPECT_TRUE(PlaceIcon(0, rect, CSize(32, 32), grid, 1, 2).rect.IsRectEmpty());
    const Cell c9 = PlaceIcon(9, rect, CSize(32, 32), grid, 1, 2);
    EXPECT_EQ(c9.rect.top, 44);
    EXPECT_TRUE(c9.lastRow);
    EXPECT_TRUE(PlaceIcon(4, rect, CSize(32, 32), grid, 1, 2).firstRow);
}

TEST(RibbonGalleryGrid, NavigationCellsSplitTheSideColumnInThirds)
{
    CRect cells[3];
    NavigationCells(CRect(0, 0, 200, 74), 20, cells);
    // Shrunk by 1 and 3, right 2 further in: (1, 3, 197, 71), 68 high.
    EXPECT_EQ(cells[0], CRect(177, 3, 197, 25));
    EXPECT_EQ(cells[1], CRect(177, 25, 197, 47));
    EXPECT_EQ(cells[2], CRect(177, 47, 197, 71)); // the menu takes the rest
}

TEST(RibbonGalleryGrid, ScrollingStaysInsideItsLimits)
{
    EXPECT_EQ(ScrollDown(0, 2), 1);
    EXPECT_EQ(ScrollDown(2, 2), 2);
    EXPECT_EQ(ScrollDown(0, -1), 0); // nothing to scroll
    EXPECT_EQ(ScrollUp(0), 0);
    EXPECT_EQ(ScrollUp(3), 2);
    EXPECT_EQ(RowShowing(9, 4, 1), 1);
    EXPECT_EQ(RowShowing(9, 4, 5), 2);
    EXPECT_EQ(RowShowing(9, 0, 5), 0);
}

TEST(RibbonGalleryGrid, ReducingTakesColumnsDownToThreeThenCollapses)
{
    int columns = 4;
    EXPECT_TRUE(ReduceColumns(columns, false));
    EXPECT_EQ(columns, 3);
    EXPECT_FALSE(ReduceColumns(columns, false));
    EXPECT_EQ(columns, 3);
    columns = 6;
    EXPECT_FALSE(ReduceColumns(columns, true)); // small icons collapse at once
}

TEST(RibbonGalleryGrid, RowTooltipNumbers)
{
    // One row shown, first visible row 1 of 0..4: "Row 2 of 5".
    const RowTip one = ScrollRowTip(1, 1, 4);
    EXPECT_TRUE(one.oneRow);
    EXPECT_EQ(one.a, 2);
    EXPECT_EQ(one.b, 5);
    // Two rows from row 1, last first row 3: "Row 2-3 of 5".
    const RowTip two = ScrollRowTip(1, 2, 3);
    EXPECT_FALSE(two.oneRow);
    EXPECT_EQ(two.a, 2);
    EXPECT_EQ(two.b, 3);
    EXPECT_EQ(two.c, 5);
}

TEST(RibbonGalleryGrid, PopupGridWidthPicksItsColumns)
{
    struct Case {
        int popupIcons, initial, inRow;
        bool small, button;
        int width;
    } cases[] = {
        {3, 0, 6, false, false, 3 * 40},  // asked for
        {-1, 0, 6, true, false, 10 * 40}, // small: initial columns, else 10
        {-1, 7, 6, true, false, 7 * 40},
        {-1, 0, 6, false, false, 6 * 40}, // large: icons in row, at least 4
        {-1, 0, 2, false, false, 4 * 40},
        {-1, 0, 8, false, true, 4 * 40}, // button mode counts 4
    };
    for (const Case& c : cases)
        EXPECT_EQ(PopupGridWidth(c.popupIcons, c.initial, c.inRow, c.small, c.button, 32, 4), c.width);
}

// ---------------------------------------------------------------- the popup form

Entry MakeIcon(int cx, int cy)
{
    Entry e;
    e.kind = Kind::Icon;
    e.size = CSize(cx, cy);
    return e;
}

Entry MakeCaption(int cy, bool empty = false)
{
    Entry e;
    e.kind = Kind::Caption;
    e.size = empty ? CSize(0, 0) : CSize(80, cy);
    e.emptyText = empty;
    return e;
}

Entry MakeRow(Kind kind, int cx, int cy, int imageWidth = 0)
{
    Entry e;
    e.kind = kind;
    e.size = CSize(cx, cy);
    e.smallImageWidth = imageWidth;
    return e;
}

TEST(RibbonGalleryPopup, IconsFlowIntoRowsOfTheUsableWidth)
{
    // Icons 50 wide in 120: two a row; the third one icon height lower.
    std::vector<Entry> entries = {MakeIcon(50, 40), MakeIcon(50, 40), MakeIcon(50, 40)};
    PopupInput in;
    in.rect = CRect(0, 0, 120, 400);
    in.scrollBarWidth = 17;
    const PopupResult res = LayoutPopup(in, entries);
    EXPECT_EQ(entries[0].rect, CRect(0, 0, 50, 40));
    EXPECT_EQ(entries[1].rect, CRect(50, 0, 100, 40));
    EXPECT_EQ(entries[2].rect, CRect(0, 40, 50, 80));
    // The panel grows by the scroll bar; its height follows the content.
    EXPECT_EQ(res.panel, CRect(0, 0, 137, 80));
    EXPECT_EQ(res.fullWidth, 137);
    EXPECT_TRUE(res.top.IsRectEmpty());
    EXPECT_TRUE(res.bottom.IsRectEmpty());
    // Edge flags by what lies beyond each edge, whatever the wrapping.
    EXPECT_TRUE(entries[0].firstInRow && entries[0].firstRow);
    EXPECT_FALSE(entries[0].lastInRow || entries[0].lastRow);
    EXPECT_TRUE(entries[1].lastInRow && entries[1].lastRow); // above the first empty cell
    EXPECT_TRUE(entries[2].lastRow && entries[2].lastInRow && entries[2].firstInRow);
    // Everything fits the page: a scroll bar with disabled arrows.
    EXPECT_TRUE(res.placeScrollBar);
    EXPECT_FALSE(res.scrollable);
    EXPECT_EQ(res.scrollBar, CRect(120, 0, 137, 79));
}

TEST(RibbonGalleryPopup, CaptionsStartGroupsBelowTheRowBefore)
{
    std::vector<Entry> entries = {MakeCaption(20), MakeIcon(50, 40), MakeIcon(50, 40), MakeIcon(50, 40),
                                  MakeCaption(20), MakeIcon(50, 40), MakeCaption(20, true), MakeIcon(50, 40)};
    PopupInput in;
    in.rect = CRect(0, 0, 120, 0); // measuring
    in.groupLabelExtra = 2;
    const PopupResult res = LayoutPopup(in, entries);
    // The first caption starts at the top with no gap, across the usable width.
    EXPECT_EQ(entries[0].rect, CRect(0, 0, 120, 20));
    EXPECT_EQ(entries[1].rect.top, 22);
    EXPECT_EQ(entries[3].rect, CRect(0, 62, 50, 102));
    // After a partly filled row: that row's bottom plus 1.
    EXPECT_EQ(entries[4].rect.top, 103);
    EXPECT_EQ(entries[5].rect.top, 125);
    // An empty caption takes no room beyond the gap and its extra height.
    EXPECT_TRUE(entries[6].rect.IsRectEmpty());
    EXPECT_EQ(entries[7].rect.top, 165 + 1 + 2);
    EXPECT_EQ(res.panel.bottom, entries[7].rect.bottom);
    // A measuring pass of a fixed gallery leaves the scroll bar alone.
    EXPECT_TRUE(res.measuring);
    EXPECT_FALSE(res.placeScrollBar);
    EXPECT_EQ(res.panel.right, 120); // no scroll bar width either
}

TEST(RibbonGalleryPopup, BottomZeroLaysOutWithoutAHeightLimit)
{
    std::vector<Entry> entries;
    for (int i = 0; i < 1000; ++i)
        entries.push_back(MakeIcon(50, 40));
    PopupInput in;
    in.rect = CRect(0, 0, 100, 0);
    in.menuResize = true;
    in.scrollBarWidth = 17;
    const PopupResult res = LayoutPopup(in, entries);
    EXPECT_TRUE(res.measuring);
    // 500 rows of 40 would be 20000; the page is the unbounded 32676.
    EXPECT_EQ(entries.back().rect.bottom, 20000);
    EXPECT_EQ(res.page, kUnboundedHeight);
    EXPECT_TRUE(res.placeScrollBar); // a resizable gallery sets it up
    EXPECT_FALSE(res.scrollable);
    // Past the unbounded height the panel's bottom is cut there.
    for (int i = 0; i < 1000; ++i)
        entries.push_back(MakeIcon(50, 40));
    const PopupResult big = LayoutPopup(in, entries);
    EXPECT_EQ(big.panel.bottom, kUnboundedHeight);
    EXPECT_TRUE(big.scrollable);
    EXPECT_EQ(big.content, 40000);
}

TEST(RibbonGalleryPopup, AllZeroRectangleChangesNothing)
{
    std::vector<Entry> entries = {MakeIcon(50, 40)};
    entries[0].rect = CRect(1, 2, 3, 4);
    PopupInput in;
    EXPECT_TRUE(LayoutPopup(in, entries).unchanged);
    EXPECT_EQ(entries[0].rect, CRect(1, 2, 3, 4));
}

TEST(RibbonGalleryPopup, MenuRowsStandAboveAndBelowTheItems)
{
    std::vector<Entry> entries = {MakeRow(Kind::RowAbove, 60, 22, 16), MakeRow(Kind::RowBelow, 70, 24),
                                  MakeIcon(50, 40), MakeIcon(50, 40), MakeIcon(50, 40),
                                  MakeRow(Kind::RowBelow, 0, 0)};
    PopupInput in;
    in.rect = CRect(0, 0, 100, 300);
    in.scrollBarWidth = 17;
    in.defaultImageWidth = 30;
    const PopupResult res = LayoutPopup(in, entries);
    // Rows share the tallest height and the widest small image as offset.
    EXPECT_EQ(entries[0].rect, CRect(0, 0, 117, 24));
    EXPECT_EQ(entries[0].textOffset, 16);
    EXPECT_EQ(res.top, CRect(0, 0, 117, 24));
    EXPECT_EQ(entries[2].rect.top, 24);
    EXPECT_EQ(entries[4].rect.bottom, 104);
    // Below: 4 pixels under the items; a (0, 0) row takes no place.
    EXPECT_EQ(res.bottom.top, 108);
    EXPECT_EQ(entries[1].rect, CRect(0, 108, 117, 132));
    EXPECT_TRUE(entries[5].rect.IsRectEmpty());
    EXPECT_EQ(res.panel.bottom, 132);
    EXPECT_EQ(GalleryRect(res.panel, res.top, res.bottom), CRect(0, 24, 117, 108));
    // The scroll bar stands between the two areas.
    EXPECT_EQ(res.scrollBar.top, 25);
    EXPECT_EQ(res.scrollBar.bottom, 25 + (107 - 25 - 1));
}

TEST(RibbonGalleryPopup, MenuLookGivesEveryItemARow)
{
    std::vector<Entry> entries = {MakeIcon(40, 30), MakeIcon(40, 30)};
    PopupInput in;
    in.rect = CRect(0, 0, 200, 300);
    in.menuLook = true;
    LayoutPopup(in, entries);
    EXPECT_EQ(entries[0].rect, CRect(0, 0, 200, 30));
    EXPECT_EQ(entries[1].rect, CRect(0, 30, 200, 60));
}

TEST(RibbonGalleryPopup, ResizingKeepsTheBottomRowsAtTheBottom)
{
    std::vector<Entry> entries = {MakeIcon(50, 40), MakeIcon(50, 40), MakeIcon(50, 40), MakeIcon(50, 40),
                                  MakeRow(Kind::RowBelow, 70, 24)};
    PopupInput in;
    in.rect = CRect(0, 0, 117, 100);
    in.resizing = true;
    in.menuResize = true;
    in.scrollBarWidth = 17;
    const PopupResult res = LayoutPopup(in, entries);
    EXPECT_EQ(res.panel, CRect(0, 0, 117, 100)); // the panel keeps the size
    EXPECT_EQ(entries[4].rect, CRect(0, 76, 117, 100));
    EXPECT_EQ(res.bottom.top, 76);
    // The scroll bar lies inside; items wrap before it.
    EXPECT_EQ(entries[1].rect, CRect(50, 0, 100, 40));
    EXPECT_EQ(entries[2].rect.top, 40);
    // Content 80 against a page of 76 - 4.
    EXPECT_EQ(res.page, 72);
    EXPECT_TRUE(res.scrollable);
}

TEST(RibbonGalleryPopup, LeastSizeHoldsRowsOneCaptionAndOneRowOfItems)
{
    SizeInput in;
    in.scrollBarWidth = 17;
    in.item = CSize(48, 48);
    in.rowExtra = 30;
    in.groupLabelExtra = 3;
    const std::vector<Entry> entries = {MakeRow(Kind::RowAbove, 40, 22), MakeCaption(18), MakeIcon(56, 56),
                                        MakeRow(Kind::RowBelow, 120, 24)};
    // Width: the row 120 + 30 beats 17 + max(48, caption 80).
    EXPECT_EQ(GallerySize(in, entries), CSize(150, 22 + 24 + 48 + 18 + 3));
    in.undo = true; // the undo list's rows get no extra
    EXPECT_EQ(GallerySize(in, entries).cx, 120);
}

TEST(RibbonGalleryPopup, ScrollDeltaMovesByOffsetOrToPosition)
{
    int first = 0;
    EXPECT_EQ(ScrollDelta(first, 100, false), -100); // to 100: icons move up
    EXPECT_EQ(first, 100);
    EXPECT_EQ(ScrollDelta(first, 100, false), 0);
    EXPECT_EQ(ScrollDelta(first, 40, true), 40); // relative: 40 down
    EXPECT_EQ(first, 60);
    EXPECT_EQ(ScrollDelta(first, 0, true), 0);
}

} // namespace
