// The row of category tabs, free of windows: each tab's full width, the
// share each gets when they do not all fit, and how much of the widest
// truncated tab is cut away.
#pragma once

#include <vector>

namespace VizoRibbonTabLayout {

struct Tab {
    // In: shown in the row; its text width; the least width it needs (a
    // context tab that stands alone carries its context caption's text).
    bool shown = false;
    int textWidth = 0;
    int minWidth = 0;
    // Out.
    int fullWidth = 0;
    int left = 0;
    int right = 0;
    bool truncated = false;
};

struct Row {
    int share = 0;
    bool truncation = false;
    // 100 - share * 100 / full width of the most cut tab, toward zero.
    int truncatePercent = 0;
    // Right edge of the last placed tab (x0 with none).
    int right = 0;
};

// Text plus a margin on each side that grows by a pixel per 40 of text.
int FullWidth(int textWidth, int margin, int extraSpacing);

// Lays the tabs from x0: each its full width when they all fit the
// available width, else every tab the same share and the wider ones
// marked truncated.
Row Place(std::vector<Tab>& tabs, int x0, int available, int margin, int extraSpacing);

} // namespace VizoRibbonTabLayout
