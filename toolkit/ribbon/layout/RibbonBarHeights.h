// The ribbon bar's heights, free of windows: the caption band, the tabs
// row, the category area and the quick access toolbar strip below it, from
// the metrics and the bar's modes.
#pragma once

namespace VizoRibbonBarHeights {

struct Input {
    // Modes.
    bool replaceCaption = false;
    bool captionOnly = false;      // the frame's caption bar without categories
    bool captionMDITabs = false;   // the caption bar carries document tabs
    bool autoHideCollapsed = false;
    bool collapsed = false;        // too small a frame: caption only
    bool minimized = false;
    bool backstage = false;
    bool backstagePrintPreview = false;
    bool minimizedTextTabs = false; // the theme keeps text tabs over the backstage view
    bool scenic = false;
    bool qatOnTop = true;
    bool inDialog = false;
    bool noActiveCategory = false;
    bool printPreviewEnabled = true;
    bool captionIconVisible = false;
    bool composition = false;
    // Metrics.
    int captionMetric = 0;     // SM_CYCAPTION
    int closeButtonHeight = 0; // the frame's own close button
    int smallIconHeight = 0;   // SM_CYSMICON
    int frameBorderHeight = 0;
    int menuSize = 0;          // SM_CYMENUSIZE
    int extraSpacingV = 0;
    int fontHeight = 0;        // text height of the bar font
    int categoryHeight = 0;    // the tallest category
    int qatHeight = 0;
    int mainButtonHeight = 0;  // scaled; 0 in the scenic look
    int minimizedExtraHeight = 0;
    int mdiTabsHeight = 0;
};

struct Result {
    int captionHeight = 0;
    int tabsHeight = 0;
    int categoryHeight = 0; // the category height kept for layout (0 when not measured)
    int categoryPart = 0;   // what the category area adds to the total
    int qatBelowHeight = 0;
    int total = 0;
};

Result Compute(const Input& in);

// The tab text height: the text plus 2 under 15 pixels, plus 5 from 15 on.
int TabTextHeight(int textHeight);

// The category area's share of the height: 0 when minimised or without an
// active category (unless print preview or backstage keeps it), the
// theme's extra height under a backstage view.
int CategoryPart(const Input& in);

} // namespace VizoRibbonBarHeights
