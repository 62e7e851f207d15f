/*
 * Computes the geometry of a gallery without touching a window. In the ribbon, Fit works out the
 * columns, rows and scroll limit, and PlaceIcon and the scroll helpers build on those numbers. For
 * the popup, LayoutPopup writes rectangles into the entries in list order, has SetEdgeFlags derive
 * the edge flags from them, and then places the scroll bar; a popup too tall for its height is
 * laid out a second time as a resized one. Rows and positions count from 0, except in the scroll
 * tip.
 */
#include "RibbonGalleryGrid.h"

#include <algorithm>
#include <climits>
#include <map>

namespace VizoRibbonGalleryGrid {

// ---------------------------------------------------------------- in the ribbon

bool IsSmallIcons(int itemHeight, int smallImageHeight, bool forced)
{
    return forced || itemHeight <= smallImageHeight * 3 / 2;
}

CSize RegularSize(CSize item, bool smallIcons, int iconsInRow, CSize largeImage, int m, int dropDownWidth)
{
    int cx = 0;
    int cy = 0;
    if (smallIcons) {
        cx = iconsInRow * item.cx;
        // At least three rows, and more when two large images are higher: image 32 and item 16
        // give 64 / 16 = 4 rows and a height of 4 * 16 + 6 = 70.
        int rows = 3;
        if (largeImage.cy != 0 && item.cy != 0)
            rows = std::max(rows, 2 * largeImage.cy / item.cy);
        cy = rows * item.cy + 6;
    } else {
        cx = iconsInRow * (item.cx + 2 * m);
        cy = item.cy + 3 * (m + 2);
    }
    return CSize(cx + 3 * m + dropDownWidth, cy);
}

InPlace Fit(const CRect& rect, CSize item, bool smallIcons, int itemCount, int m4, int sideColumn)
{
    InPlace grid;
    grid.margin = smallIcons ? 0 : m4;
    grid.sideColumn = sideColumn;
    if (item.cx <= 0 || item.cy <= 0)
        return grid;
    const int m = grid.margin;
    CRect r = rect;
    r.DeflateRect(0, m);
    r.right -= sideColumn;
    grid.columnsShown = std::max(0, r.Width() / (item.cx + 2 * m));
    grid.rowsShown = std::max(0, r.Height() / (item.cy + 2 * m));
    if (grid.columnsShown > 0)
        grid.rowsShown = std::max(grid.rowsShown, 1);
    if (grid.columnsShown == 0) {
        grid.lastFirstRow = 0;
        return grid;
    }
    // Rows needed, rounded up, less the rows shown: 10 items in 4 columns with 2 rows shown give 2
    // - 2 + 1 = 1. It goes negative when shown rows stay empty, which ScrollDown and RowShowing
    // bring back to 0.
    grid.lastFirstRow = itemCount / grid.columnsShown - grid.rowsShown;
    if (itemCount % grid.columnsShown != 0)
        ++grid.lastFirstRow;
    return grid;
}

Cell PlaceIcon(int position, const CRect& rect, CSize item, const InPlace& grid, int firstVisibleRow, int halfGap)
{
    Cell cell;
    if (grid.columnsShown <= 0 || position < 0)
        return cell;
    const int m = grid.margin;
    CRect r = rect;
    r.DeflateRect(0, m);
    const CSize sizeCell(item.cx + 2 * m, item.cy + 2 * m);
    // Height left over is split evenly above and below: 70 with two rows of 30 starts 5 lower. The
    // clamp covers the one row Fit grants even to a rectangle too low for it.
    const int vertOffset = std::max(0, (r.Height() - grid.rowsShown * sizeCell.cy) / 2);
    const int row = position / grid.columnsShown;
    const int col = position % grid.columnsShown;
    if (row < firstVisibleRow || row >= firstVisibleRow + grid.rowsShown)
        return cell;
    const int left = r.left + halfGap + col * sizeCell.cx;
    const int top = r.top + vertOffset + (row - firstVisibleRow) * sizeCell.cy;
    cell.rect = CRect(left, top, left + sizeCell.cx, top + sizeCell.cy);
    cell.firstInRow = col == 0;
    // Goes by the grid's edge, not by the last item, so a short final row has no lastInRow cell.
    cell.lastInRow = col == grid.columnsShown - 1;
    cell.firstRow = row == firstVisibleRow;
    cell.lastRow = row - firstVisibleRow == grid.rowsShown - 1;
    return cell;
}

void NavigationCells(const CRect& element, int sideColumn, CRect cells[3])
{
    CRect r = element;
    r.DeflateRect(1, 3);
    r.right -= 2;
    const int left = r.right - sideColumn;
    const int third = r.Height() / 3;
    int top = r.top;
    for (int i = 0; i < 3; ++i) {
        // The last cell takes the rounding rest: a height of 40 leaves 34 after deflating, split
        // into 11, 11 and 12.
        const int bottom = i == 2 ? r.bottom : top + third;
        cells[i] = CRect(left, top, r.right, bottom);
        top = bottom;
    }
}

int ScrollDown(int firstVisibleRow, int lastFirstRow)
{
    return std::max(0, std::min(lastFirstRow, firstVisibleRow + 1));
}

int ScrollUp(int firstVisibleRow)
{
    return std::max(0, firstVisibleRow - 1);
}

int RowShowing(int position, int columnsShown, int lastFirstRow)
{
    if (columnsShown <= 0 || position < 0)
        return 0;
    // Brings the item's row to the top as far as the limit allows: position 9 in 4 columns is row
    // 2, but a limit of 1 gives 1, and row 2 then shows second.
    return std::max(0, std::min(lastFirstRow, position / columnsShown));
}

bool ReduceColumns(int& iconsInRow, bool smallIcons)
{
    // One column goes per call and never below 3; false tells that nothing changed.
    if (!smallIcons && iconsInRow > 3) {
        --iconsInRow;
        return true;
    }
    return false;
}

int PopupGridWidth(int popupIconsInRow, int initialColumns, int iconsInRow, bool smallIcons, bool buttonMode,
                   int itemWidth, int m)
{
    int columns = 0;
    // An explicit count wins. Otherwise small icons take the initial columns or 10, and large ones
    // at least 4: a ribbon row of 3 still gives 4, and button mode ignores that row's count.
    if (popupIconsInRow > 0)
        columns = popupIconsInRow;
    else if (smallIcons)
        columns = initialColumns > 0 ? initialColumns : 10;
    else
        columns = std::max(4, buttonMode ? 4 : iconsInRow);
    return columns * (itemWidth + 2 * m);
}

RowTip ScrollRowTip(int firstVisibleRow, int rowsShown, int lastFirstRow)
{
    // Rows are told from 1. First row 2, 3 rows shown and a limit of 4 give 3, 5 and 7, the last
    // being the total, as shown rows plus limit make all rows.
    RowTip tip;
    if (rowsShown == 1) {
        tip.oneRow = true;
        tip.a = firstVisibleRow + 1;
        tip.b = lastFirstRow + 1;
    } else {
        tip.oneRow = false;
        tip.a = firstVisibleRow + 1;
        tip.b = rowsShown + firstVisibleRow;
        tip.c = rowsShown + lastFirstRow;
    }
    return tip;
}

// ---------------------------------------------------------------- the popup form

namespace {

bool GalleryGridIsRow(const Entry& e)
{
    return e.kind == Kind::RowAbove || e.kind == Kind::RowBelow;
}

// The icons' rectangles by row top, each row sorted by left, so that a
// point finds its icon in logarithmic time (a gallery may hold thousands).
class GalleryGridIndex {
public:
    explicit GalleryGridIndex(const std::vector<Entry>& entries)
    {
        for (const Entry& e : entries) {
            if (e.kind != Kind::Icon || e.rect.IsRectEmpty())
                continue;
            m_rows[e.rect.top].push_back(e.rect);
            m_maxHeight = std::max(m_maxHeight, static_cast<int>(e.rect.Height()));
        }
        for (auto& [top, row] : m_rows)
            std::sort(row.begin(), row.end(), [](const CRect& a, const CRect& b) { return a.left < b.left; });
    }
    bool IconAt(CPoint pt) const
    {
        auto it = m_rows.upper_bound(pt.y);
        while (it != m_rows.begin()) {
            --it;
            // PtInRect leaves out the bottom edge, so with a greatest height of 20 and y at 50, a
            // row starting at 30 or less has ended, and so have all rows before it.
            if (it->first <= pt.y - m_maxHeight)
                break;
            const std::vector<CRect>& row = it->second;
            auto r = std::upper_bound(row.begin(), row.end(), pt.x,
                                      [](int x, const CRect& rect) { return x < rect.left; });
            // Icons of a row do not overlap: only the last one starting at
            // or before x can hold the point; look one further for safety.
            for (int k = 0; k < 2 && r != row.begin(); ++k) {
                --r;
                if (r->PtInRect(pt))
                    return true;
            }
        }
        return false;
    }

private:
    std::map<int, std::vector<CRect>> m_rows;
    int m_maxHeight = 0;
};

} // namespace

PopupResult LayoutPopup(const PopupInput& in, std::vector<Entry>& entries)
{
    PopupResult res;
    if (in.rect == CRect(0, 0, 0, 0)) {
        res.unchanged = true;
        return res;
    }
    CRect r = in.rect;
    // A bottom of 0 or less asks for a measurement: kUnboundedHeight stands in for the height, and
    // scroll values are left out unless menuResize is set.
    if (r.bottom <= 0) {
        r.bottom = r.top + kUnboundedHeight;
        res.measuring = true;
    }
    const int sb = res.measuring && !in.menuResize ? 0 : in.scrollBarWidth;
    res.panel = r;
    const int x0 = r.left;
    int usableRight = r.right;
    // When resizing, the bar is taken out of the given width; otherwise the panel grows by it.
    // With width 200 and a bar of 16, items flow within 184 of 200, or within 200 of 216.
    if (in.resizing)
        usableRight = r.right - sb;
    else
        res.panel.right = r.right + sb;
    res.usableRight = usableRight;
    const int panelWidth = res.panel.Width();

    bool rowsAbove = false;
    bool rowsBelow = false;
    for (const Entry& e : entries) {
        rowsAbove = rowsAbove || e.kind == Kind::RowAbove;
        rowsBelow = rowsBelow || e.kind == Kind::RowBelow;
    }

    int y = r.top;
    int itemsLimit = r.bottom;
    int bottomStart = r.bottom;
    int rowHeight = 0;
    int imageWidth = 0;
    // Here each row keeps its own height, and the rows below are summed first to pin them to the
    // bottom. textOffset is not touched, so it stays as an earlier layout left it.
    if (in.resizing) {
        int below = 0;
        for (const Entry& e : entries)
            if (e.kind == Kind::RowBelow)
                below += e.size.cy;
        bottomStart = r.bottom - below;
        itemsLimit = bottomStart - 4;
        res.bottom = res.panel;
        res.bottom.top = bottomStart;
        res.top = res.panel;
        int yb = bottomStart;
        for (Entry& e : entries) {
            if (e.kind == Kind::RowAbove) {
                e.rect = CRect(x0, y, x0 + panelWidth, y + e.size.cy);
                y += e.size.cy;
                res.top.bottom = y;
            } else if (e.kind == Kind::RowBelow) {
                e.rect = CRect(x0, yb, x0 + panelWidth, yb + e.size.cy);
                yb += e.size.cy;
            }
        }
    } else {
        // Otherwise the rows share the greatest height, and the widest small image sets one text
        // offset, so that their texts line up.
        res.top = res.panel;
        for (const Entry& e : entries) {
            if (!GalleryGridIsRow(e))
                continue;
            rowHeight = std::max(rowHeight, static_cast<int>(e.size.cy));
            imageWidth = std::max(imageWidth, e.smallImageWidth);
        }
        if (imageWidth == 0 && !in.undo)
            imageWidth = in.defaultImageWidth;
        for (Entry& e : entries) {
            if (e.kind != Kind::RowAbove)
                continue;
            if (e.size.cx == 0 && !in.undo) {
                e.rect.SetRectEmpty();
                continue;
            }
            e.textOffset = imageWidth;
            e.rect = CRect(x0, y, x0 + panelWidth, y + rowHeight);
            y += rowHeight;
        }
        res.top.bottom = y;
        res.panel.bottom = y;
    }

    // Items and captions flow in rows under their captions.
    int x = x0;
    bool first = true;
    int rowBottom = 0;
    bool anyPlaced = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (e.kind == Kind::Caption) {
            // An unfinished icon row lies between y and rowBottom; step past it first.
            if (x > x0)
                y = rowBottom;
            if (i != 0)
                y += 1;
            // A caption without text gets no rectangle; it only breaks the row and adds the group
            // gap once something stands above it.
            if (e.emptyText) {
                e.rect.SetRectEmpty();
                if (!first)
                    y += in.groupLabelExtra;
                rowBottom = 0;
            } else {
                e.rect = CRect(x0, y, usableRight, y + e.size.cy);
                y += e.size.cy + in.groupLabelExtra;
                first = false;
                rowBottom = e.rect.bottom;
            }
            x = x0;
        } else if (e.kind == Kind::Icon) {
            first = false;
            const int width = in.menuLook ? panelWidth : e.size.cx;
            const int height = e.size.cy;
            // An icon wider than the line stays at its start instead of wrapping again. At width
            // 60 within 200, icons stand at 0, 60 and 120, and the fourth wraps because 240
            // exceeds 200.
            if (x + width > usableRight && x != x0) {
                x = x0;
                y += height;
            }
            e.rect = CRect(x, y, x + width, y + height);
            x += width;
            rowBottom = e.rect.bottom;
        } else {
            continue;
        }
        anyPlaced = true;
        res.contentBottom = e.kind == Kind::Caption && e.emptyText ? res.contentBottom : e.rect.bottom;
        if (!in.resizing && !(e.kind == Kind::Caption && e.emptyText))
            res.panel.bottom = e.rect.bottom;
    }
    (void)anyPlaced;
    // Capped before the rows below are added; those may then reach past r.bottom, which leads to
    // the second layout.
    if (!in.resizing)
        res.panel.bottom = std::min(res.panel.bottom, r.bottom);
    res.fullWidth = res.panel.Width();

    if (!rowsBelow) {
        res.bottom.SetRectEmpty();
    } else if (!in.resizing) {
        res.bottom = res.panel;
        res.bottom.top = res.panel.bottom + 4;
        int yb = res.bottom.top;
        for (Entry& e : entries) {
            if (e.kind != Kind::RowBelow)
                continue;
            if (e.size.cx == 0 && e.size.cy == 0) {
                e.rect.SetRectEmpty();
                continue;
            }
            e.textOffset = imageWidth;
            e.rect = CRect(x0, yb, x0 + panelWidth, yb + rowHeight);
            res.panel.bottom = e.rect.bottom;
            yb += rowHeight;
        }
        res.bottom.bottom = yb;
    }
    if (!rowsAbove)
        res.top.SetRectEmpty();

    // Needs the final icon rectangles, and runs before the early return so that a measurement has
    // its flags too.
    SetEdgeFlags(entries);

    if (res.measuring && !in.menuResize)
        return res;
    // A popup cut by the work area: the items and the rows under them do not
    // fit the height it got. Laid out as a resized one, the rows below stay
    // at its bottom, the items scroll between, and the scroll bar stands
    // inside it.
    const int nNeeded = rowsBelow ? res.bottom.bottom : res.contentBottom;
    if (!in.resizing && !res.measuring && nNeeded > r.bottom) {
        PopupInput cut = in;
        // Setting this ends the recursion, as the condition above needs it false. The second
        // layout overwrites the rectangles of the first.
        cut.resizing = true;
        return LayoutPopup(cut, entries);
    }
    res.placeScrollBar = true;
    const int top = rowsAbove ? res.top.bottom + 1 : r.top;
    const int bottom = rowsBelow ? res.bottom.top - 1 : res.panel.bottom;
    res.scrollBar = CRect(res.panel.right - sb, top, res.panel.right, top + std::max(0, bottom - top - 1));
    res.content = res.contentBottom - (res.top.IsRectEmpty() ? 0 : res.top.Height());
    // When resizing, the page lies between the fixed rows, less 4 at the bottom and 4 under any
    // rows above: from top 0, height 300 with 40 above and 60 below gives 236 - 44 = 192, so
    // content of 300 scrolls.
    if (in.resizing)
        res.page = itemsLimit - (rowsAbove ? res.top.bottom + 4 : r.top);
    else
        res.page = r.bottom - r.top;
    res.scrollable = res.content > res.page;
    return res;
}

void SetEdgeFlags(std::vector<Entry>& entries)
{
    const GalleryGridIndex index(entries);
    for (Entry& e : entries) {
        if (e.kind != Kind::Icon)
            continue;
        e.firstInRow = e.lastInRow = e.firstRow = e.lastRow = false;
        if (e.rect.IsRectEmpty())
            continue;
        const int midY = (e.rect.top + e.rect.bottom) / 2;
        const int midX = (e.rect.left + e.rect.right) / 2;
        // Each probe sits 2 outside the middle of an edge. No icon there means an outer edge, so
        // an icon over the gap in a short last row also counts as last row.
        e.firstInRow = !index.IconAt(CPoint(e.rect.left - 2, midY));
        e.lastInRow = !index.IconAt(CPoint(e.rect.right + 2, midY));
        e.firstRow = !index.IconAt(CPoint(midX, e.rect.top - 2));
        e.lastRow = !index.IconAt(CPoint(midX, e.rect.bottom + 2));
    }
}

CRect GalleryRect(const CRect& panel, const CRect& top, const CRect& bottom)
{
    CRect r = panel;
    if (!top.IsRectEmpty())
        r.top = top.bottom;
    if (!bottom.IsRectEmpty())
        r.bottom = bottom.top;
    return r;
}

CSize GallerySize(const SizeInput& in, const std::vector<Entry>& entries)
{
    int widestCaption = 0;
    int captionHeight = 0;
    int widestRow = 0;
    int rowsHeight = 0;
    for (const Entry& e : entries) {
        if (e.kind == Kind::Caption) {
            widestCaption = std::max(widestCaption, static_cast<int>(e.size.cx));
            // Only the tallest caption counts, not their sum: the size has room for all rows, one
            // item and one caption.
            captionHeight = std::max(captionHeight, static_cast<int>(e.size.cy) + in.groupLabelExtra);
        } else if (GalleryGridIsRow(e)) {
            const int width = e.size.cx + (in.undo ? 0 : in.rowExtra);
            widestRow = std::max(widestRow, width);
            rowsHeight += e.size.cy;
        }
    }
    const int cx = std::max(in.scrollBarWidth + std::max(static_cast<int>(in.item.cx), widestCaption), widestRow);
    return CSize(cx, rowsHeight + in.item.cy + captionHeight);
}

int ScrollDelta(int& firstVisible, int offset, bool relative)
{
    // The result is the old position less the new one, so going from 30 to 50 gives -20 either
    // way, with offset 50 absolute or -20 relative. The 64-bit difference cannot overflow before
    // the clamp.
    const long long dy = relative ? static_cast<long long>(offset) : static_cast<long long>(firstVisible) - offset;
    const int d = static_cast<int>(std::clamp<long long>(dy, INT_MIN / 2, INT_MAX / 2));
    if (d == 0)
        return 0;
    firstVisible = relative ? firstVisible - d : offset;
    return d;
}

} // namespace VizoRibbonGalleryGrid
