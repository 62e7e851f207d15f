/*
 * Works out the bar's height from metrics and mode flags alone. Compute fills the result band by
 * band and returns early for modes without a tabs row, so the order of its checks decides which
 * mode wins. Fields it does not reach keep their default of 0.
 */
#include "RibbonBarHeights.h"

#include <algorithm>

namespace VizoRibbonBarHeights {

int TabTextHeight(int textHeight)
{
    return textHeight + (textHeight < 15 ? 2 : 5);
}

int CategoryPart(const Input& in)
{
    if (in.backstage)
        return in.backstagePrintPreview ? 0 : in.minimizedExtraHeight;
    if (in.minimized || (in.noActiveCategory && !in.printPreviewEnabled))
        return 0;
    return in.categoryHeight;
}

Result Compute(const Input& in)
{
    Result r;
    r.categoryHeight = in.categoryHeight;
    if (!in.replaceCaption && in.autoHideCollapsed) {
        r.categoryHeight = 0;
        r.total = 0;
        return r;
    }
    if (in.replaceCaption && in.autoHideCollapsed) {
        r.captionHeight = in.menuSize + in.extraSpacingV;
        r.categoryHeight = 0;
        r.total = r.captionHeight;
        return r;
    }
    if (in.replaceCaption) {
        r.captionHeight = std::max(in.captionMetric, in.closeButtonHeight) + (in.captionOnly ? -1 : 1);
        if (in.captionIconVisible)
            r.captionHeight = std::max(r.captionHeight, in.smallIconHeight);
        if (in.composition)
            r.captionHeight += in.frameBorderHeight;
        r.captionHeight += in.extraSpacingV;
    }
    if (in.captionOnly) {
        r.categoryHeight = 0;
        if (in.captionMDITabs)
            r.captionHeight = std::max(r.captionHeight, in.mdiTabsHeight);
        r.total = r.captionHeight;
        return r;
    }
    if (in.collapsed && !(in.backstage && in.minimizedTextTabs)) {
        r.total = r.captionHeight;
        return r;
    }
    r.tabsHeight = in.fontHeight + 4;
    // A toolbar in the caption can only raise it: with a height of 24, no scenic look and no
    // spacing, the caption is at least 28.
    if (in.qatOnTop && in.replaceCaption)
        r.captionHeight = std::max(r.captionHeight, in.qatHeight + (in.scenic ? 0 : 4) + in.extraSpacingV);
    const bool qatInCaption = in.qatOnTop && in.replaceCaption;
    r.qatBelowHeight = (qatInCaption || in.backstage || in.inDialog) ? 0 : in.qatHeight;
    r.categoryPart = CategoryPart(in);
    const int tabsPart = in.backstagePrintPreview ? 0 : r.tabsHeight;
    // The main button spans caption and tabs, so the taller side counts: caption 30, tabs 24 and
    // button 50 give max(54, 52) = 54, and a category part of 90 makes 144.
    r.total = std::max(r.captionHeight + tabsPart, in.mainButtonHeight + 2) + r.categoryPart + r.qatBelowHeight;
    return r;
}

} // namespace VizoRibbonBarHeights
