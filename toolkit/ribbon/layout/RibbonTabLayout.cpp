/*
 * Places tabs from left to right in two passes: the first sums the full widths to decide whether
 * the row must truncate, the second assigns the edges. Hidden tabs take no room. Results go into
 * the tabs and the returned Row.
 */
#include "RibbonTabLayout.h"

#include <algorithm>

namespace VizoRibbonTabLayout {

int FullWidth(int textWidth, int margin, int extraSpacing)
{
    return extraSpacing + 2 * (textWidth / 40 + margin) + textWidth;
}

Row Place(std::vector<Tab>& tabs, int x0, int available, int margin, int extraSpacing)
{
    Row row;
    row.right = x0;
    int count = 0;
    for (const Tab& tab : tabs)
        count += tab.shown ? 1 : 0;
    if (count == 0)
        return row;
    row.share = available / count;
    int total = 0;
    for (Tab& tab : tabs) {
        tab.fullWidth = tab.shown ? std::max(FullWidth(tab.textWidth, margin, extraSpacing), tab.minWidth) : 0;
        total += tab.fullWidth;
    }
    row.truncation = available < total;
    int x = x0;
    for (Tab& tab : tabs) {
        tab.truncated = false;
        if (!tab.shown) {
            tab.left = tab.right = 0;
            continue;
        }
        int width = tab.fullWidth;
        // With 120 available and full widths 50 and 100 the share is 60: the first tab keeps 50,
        // the second is cut to 60, truncatePercent becomes 40 and 10 pixels stay unused.
        if (row.truncation && tab.fullWidth > row.share) {
            width = row.share;
            tab.truncated = true;
            const double cut = 100.0 - row.share * 100.0 / tab.fullWidth;
            row.truncatePercent = std::max(row.truncatePercent, static_cast<int>(cut));
        }
        tab.left = x;
        tab.right = x + width;
        x = tab.right;
    }
    row.right = x;
    return row;
}

} // namespace VizoRibbonTabLayout
