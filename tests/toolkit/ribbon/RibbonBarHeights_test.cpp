// The ribbon bar's height from fixed metrics: caption band, tabs row,
// category area and the quick access toolbar strip, in every mode that
// changes what is stacked.
#include "RibbonBarHeights.h"

#include <gtest/gtest.h>

namespace {

using namespace VizoRibbonBarHeights;

// A 13-pixel font (tabs 17), categories 90 high, a 22-pixel QAT on top, a
// caption of 23 plus one, no application button.
Input Base()
{
    // The numbers differ from one another on purpose of the sums below, so a wrong total shows
    // which band was left out or counted twice. Fields not set here keep the defaults Input gives
    // them.
    Input in;
    in.captionMetric = 23;
    in.smallIconHeight = 16;
    in.menuSize = 19;
    in.fontHeight = 13;
    in.categoryHeight = 90;
    in.qatHeight = 22;
    in.minimizedExtraHeight = 3;
    return in;
}

// Because adjust is a plain function pointer, the lambdas in the table must not capture anything.
// The last four members are the expected results.
struct HeightCase {
    const char* name;
    void (*adjust)(Input&);
    int caption;
    int tabs;
    int qatBelow;
    int total;
};

// Totals are written as sums in stacking order: caption, tabs, category, QAT strip. A row changes
// just the fields its mode needs, on top of Base().
const HeightCase kCases[] = {
    // Without the caption the QAT on top has nowhere to go but below.
    {"plain", [](Input&) {}, 0, 17, 22, 17 + 90 + 22},
    {"minimised keeps tabs and QAT", [](Input& in) { in.minimized = true; }, 0, 17, 22, 17 + 22},
    {"collapsed for a small frame", [](Input& in) { in.collapsed = true; }, 0, 0, 0, 0},
    {"collapsed keeps the caption",
     [](Input& in) {
         // The QAT goes together with the tabs, so the caption is its own 23 + 1 = 24 and not the
         // 26 that a QAT inside it would need.
         in.collapsed = true;
         in.replaceCaption = true;
     },
     24, 0, 0, 24},
    // The QAT in the caption makes it 22 + 4 high.
    {"QAT in the caption", [](Input& in) { in.replaceCaption = true; }, 26, 17, 0, 26 + 17 + 90},
    {"QAT below the replaced caption",
     [](Input& in) {
         in.replaceCaption = true;
         in.qatOnTop = false;
     },
     24, 17, 22, 24 + 17 + 90 + 22},
    {"scenic QAT adds no margin",
     [](Input& in) {
         // Without the margin of 4 the QAT needs just 22, which is less than 24, so the caption's
         // own height decides.
         in.replaceCaption = true;
         in.scenic = true;
     },
     24, 17, 0, 24 + 17 + 90},
    {"application button taller than caption and tabs",
     [](Input& in) {
         // Caption and tabs make 26 + 17 = 43, less than the button needs, so 62 (the button's 60
         // and 2 more) takes their place in the total. The two bands still report their own
         // heights.
         in.replaceCaption = true;
         in.mainButtonHeight = 60;
     },
     26, 17, 0, 62 + 90},
    {"extra spacing and composition",
     [](Input& in) {
         in.replaceCaption = true;
         in.qatOnTop = false;
         // The caption grows by the frame border and the spacing: 24 + 4 + 10 = 38.
         in.composition = true;
         in.frameBorderHeight = 4;
         in.extraSpacingV = 10;
     },
     38, 17, 22, 38 + 17 + 90 + 22},
    {"backstage takes the theme's extra height",
     [](Input& in) {
         in.replaceCaption = true;
         in.backstage = true;
     },
     26, 17, 0, 26 + 17 + 3},
    {"backstage print preview: caption only",
     [](Input& in) {
         // The tabs height is still reported as 17 here, but the total leaves it out.
         in.replaceCaption = true;
         in.backstage = true;
         in.backstagePrintPreview = true;
     },
     26, 17, 0, 26},
    {"no active category without print preview",
     [](Input& in) {
         in.noActiveCategory = true;
         in.printPreviewEnabled = false;
     },
     0, 17, 22, 17 + 22},
    {"no active category with print preview keeps the area", [](Input& in) { in.noActiveCategory = true; }, 0, 17,
     22, 17 + 90 + 22},
    {"in a dialog the QAT never goes below", [](Input& in) { in.inDialog = true; }, 0, 17, 0, 17 + 90},
    {"auto-hide strip without the caption", [](Input& in) { in.autoHideCollapsed = true; }, 0, 0, 0, 0},
    {"auto-hide strip in the caption",
     [](Input& in) {
         in.autoHideCollapsed = true;
         in.replaceCaption = true;
         in.extraSpacingV = 10;
     },
     29, 0, 0, 29},
    {"caption bar with document tabs",
     [](Input& in) {
         in.replaceCaption = true;
         in.captionOnly = true;
         in.captionMDITabs = true;
         in.mdiTabsHeight = 30;
     },
     30, 0, 0, 30},
    {"caption bar is one pixel lower",
     [](Input& in) {
         // The result is 23 - 1 = 22, where the ordinary caption is 23 + 1 = 24. The QAT on top
         // does not raise it to 26 in this mode.
         in.replaceCaption = true;
         in.captionOnly = true;
     },
     22, 0, 0, 22},
    {"icon taller than the caption",
     [](Input& in) {
         in.replaceCaption = true;
         in.qatOnTop = false;
         in.captionIconVisible = true;
         in.smallIconHeight = 32;
     },
     32, 17, 22, 32 + 17 + 90 + 22},
};

TEST(RibbonBarHeightsTest, StacksTheBandsOfEachMode)
{
    for (const HeightCase& c : kCases) {
        // A fresh Base() for each row keeps one row's changes out of the next.
        Input in = Base();
        c.adjust(in);
        const Result r = Compute(in);
        EXPECT_EQ(r.captionHeight, c.caption) << c.name;
        EXPECT_EQ(r.tabsHeight, c.tabs) << c.name;
        EXPECT_EQ(r.qatBelowHeight, c.qatBelow) << c.name;
        EXPECT_EQ(r.total, c.total) << c.name;
    }
}

TEST(RibbonBarHeightsTest, CollapsedBackstageWithTextTabsStillStacks)
{
    Input in = Base();
    in.replaceCaption = true;
    // Collapsing alone would leave a caption of 24. With backstage and text tabs the full stack
    // returns, with the QAT in the caption (26) and the extra 3 in place of the category.
    in.collapsed = true;
    in.backstage = true;
    in.minimizedTextTabs = true;
    EXPECT_EQ(Compute(in).total, 26 + 17 + 3);
}

TEST(RibbonBarHeightsTest, TabTextHeightGrowsMoreFromFifteenPixels)
{
    // The font grows by 2 at 13 and 14 pixels and by 5 at 15. The tabs row of 17 in the table
    // above is 2 more than the 15 expected here.
    EXPECT_EQ(TabTextHeight(13), 15);
    EXPECT_EQ(TabTextHeight(14), 16);
    EXPECT_EQ(TabTextHeight(15), 20);
}

} // namespace
