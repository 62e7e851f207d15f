// The caption MDI tabs' row, free of windows: which tabs fit into the width
// the ribbon gives, how much extra room each gets, which are cut to a limit
// and which overflow into the documents menu.
#pragma once

#include <string>
#include <vector>

namespace VizoRibbonCaptionTabsLayout {

struct Tab {
    // In: the tab's natural width; it is the active document.
    int width = 0;
    bool active = false;
    // Out: placed from left to right (hidden when right <= left).
    int left = 0;
    int right = 0;
    bool hidden = false;
    bool truncated = false;
    int extra = 0; // padding granted to the tab
};

struct Input {
    int left = 0, top = 0, right = 0, bottom = 0; // the caption tabs' rectangle
    int scale4 = 4;      // 4 px scaled
    int scale2 = 2;      // 2 px scaled
    int scale10 = 10;    // 10 px scaled
    int scale16 = 16;    // 16 px scaled
    bool newTabButton = false;
    bool listAllTabs = true;
};

struct Result {
    bool shown = false;       // false: too small, nothing is shown
    int newTabWidth = 0;      // W = 3 x H / 2
    int tabTop = 0, tabBottom = 0;
    // The active tab was moved to the front (the caller reorders its tabs).
    bool activeMovedToFront = false;
    int activeIndex = -1;     // before any move
    int lastVisible = -1;     // index of the rightmost placed tab
    // Where the new-tab and documents buttons go (empty: not shown).
    int newTabLeft = 0, newTabRight = 0;
    int docsLeft = 0, docsRight = 0;
    // Indexes (after the move) listed in the documents menu.
    std::vector<int> menu;
};

// Lays the tabs out; when the active tab does not fit it is moved to the
// front of `tabs` and the layout runs once more.
Result Place(std::vector<Tab>& tabs, const Input& in);

// The documents menu's order: alphabetical without regard to case, each
// item inserted before the first greater one (so equal texts keep their
// order). Answers positions into `texts`.
std::vector<int> MenuOrder(const std::vector<std::wstring>& texts);

// A menu text that shows its ampersands: every single '&' doubled, an
// existing "&&" left as it is.
std::wstring ShowAmpersands(const std::wstring& text);

} // namespace VizoRibbonCaptionTabsLayout
