// The tab row on fixed text widths: full widths, equal shares and the cut.
#include "RibbonTabLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace VizoRibbonTabLayout;

// Tabs whose full width (margin 0, no extra spacing, texts under 40) is
// their text width.
std::vector<Tab> Tabs(std::initializer_list<int> widths)
{
    std::vector<Tab> tabs;
    for (int w : widths) {
        Tab tab;
        tab.shown = true;
        tab.textWidth = w;
        tabs.push_back(tab);
    }
    return tabs;
}

TEST(RibbonTabLayoutTest, FullWidthAddsAMarginGrowingWithTheText)
{
    // The expected values fit text + 2 * margin + 2 for each full 40 of text + extra spacing: 120
    // + 12 + 6 = 138, 39 + 12 + 0 = 51 and 40 + 12 + 2 + 4 = 58. The texts 39 and 40 stand on
    // either side of the first step.
    EXPECT_EQ(FullWidth(120, 6, 0), 138);
    EXPECT_EQ(FullWidth(39, 6, 0), 51);
    EXPECT_EQ(FullWidth(40, 6, 4), 58);
}

TEST(RibbonTabLayoutTest, TabsShareTheRowWhenTheyDoNotFit)
{
    std::vector<Tab> tabs{Tabs({0, 0, 0})};
    const int full[] = {60, 70, 80};
    for (int i = 0; i < 3; ++i)
        tabs[static_cast<size_t>(i)].minWidth = full[i];

    // The full widths need 210 but the row has 150, so the share is 150 / 3 = 50. The widest tab
    // loses the most, (80 - 50) / 80 = 37.5 percent, which is rounded down to 37.
    Row row = Place(tabs, 10, 150, 0, 0);
    EXPECT_TRUE(row.truncation);
    EXPECT_EQ(row.share, 50);
    EXPECT_EQ(row.truncatePercent, 37);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs[i].right - tabs[i].left, 50);
        EXPECT_TRUE(tabs[i].truncated);
        EXPECT_EQ(tabs[i].fullWidth, full[i]);
    }
    EXPECT_EQ(tabs[0].left, 10);
    EXPECT_EQ(row.right, 160);

    // The same tabs are placed again, so the cut flags and widths of the first call must be
    // overwritten, not kept.
    row = Place(tabs, 10, 300, 0, 0);
    EXPECT_FALSE(row.truncation);
    EXPECT_EQ(row.truncatePercent, 0);
    EXPECT_EQ(tabs[0].right - tabs[0].left, 60);
    EXPECT_EQ(tabs[1].right - tabs[1].left, 70);
    EXPECT_EQ(tabs[2].right - tabs[2].left, 80);
    EXPECT_FALSE(tabs[2].truncated);
}

TEST(RibbonTabLayoutTest, NarrowTabsKeepTheirWidthAndHiddenTabsTakeNone)
{
    // 160 for three: share 53; the 20-wide tab keeps 20 and is not cut.
    std::vector<Tab> tabs = Tabs({20, 0, 90, 90});
    tabs[1].shown = false;
    const Row row = Place(tabs, 0, 160, 0, 0);
    EXPECT_EQ(row.share, 53);
    EXPECT_EQ(tabs[0].right, 20);
    EXPECT_FALSE(tabs[0].truncated);
    EXPECT_EQ(tabs[1].fullWidth, 0);
    EXPECT_EQ(tabs[1].left, tabs[1].right);
    // The 33 pixels that the narrow tab leaves of its share are not handed on: the next tab starts
    // at 20 and still gets 53.
    EXPECT_EQ(tabs[2].left, 20);
    EXPECT_EQ(tabs[2].right, 73);
    EXPECT_TRUE(tabs[3].truncated);
    // A text of 90 has a full width of 94, hence (94 - 53) / 94 = 43.6, rounded down.
    EXPECT_EQ(row.truncatePercent, 43);

    std::vector<Tab> none = Tabs({});
    EXPECT_EQ(Place(none, 5, 100, 0, 0).right, 5);
}

} // namespace
