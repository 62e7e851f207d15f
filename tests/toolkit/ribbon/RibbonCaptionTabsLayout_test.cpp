// The caption MDI tabs' row without windows: shares, limits, overflow into
// the documents menu and the menu's order.
#include "RibbonCaptionTabsLayout.h"

#include <gtest/gtest.h>

namespace {

namespace CT = VizoRibbonCaptionTabsLayout;

// Place writes its results into the tabs, so tests build a fresh vector for each call. With the
// default active of -1 no tab is active, since the counter starts at 0.
std::vector<CT::Tab> CaptionTabs(std::initializer_list<int> widths, int active = -1)
{
    std::vector<CT::Tab> tabs;
    int i = 0;
    for (int w : widths) {
        CT::Tab t;
        t.width = w;
        t.active = i++ == active;
        tabs.push_back(t);
    }
    return tabs;
}

// The default height of 26 gives H = 24, from which the 36 in the tests below follows as 1.5 x 24.
CT::Input CaptionArea(int width, int height = 26)
{
    CT::Input in;
    in.right = width;
    in.bottom = height;
    return in;
}

TEST(RibbonCaptionTabsLayout, TooLowOrTooNarrowShowsNothing)
{
    // H = height - 2 must be above 10; the width must exceed 1.5 x H.
    struct Case {
        int width, height;
        bool shown;
    };
    // Each pair straddles a limit: 12 - 2 = 10 is not above 10 but 13 - 2 = 11 is, and with H = 20
    // the width 30 equals 1.5 x 20 while 31 exceeds it.
    const Case cases[] = {{400, 12, false}, {400, 13, true}, {30, 22, false}, {31, 22, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        auto tabs = CaptionTabs({40, 40});
        const CT::Result r = CT::Place(tabs, CaptionArea(c.width, c.height));
        EXPECT_EQ(r.shown, c.shown);
        if (!c.shown)
            for (const CT::Tab& t : tabs)
                EXPECT_TRUE(t.hidden);
    }
}

TEST(RibbonCaptionTabsLayout, FittingTabsShareTheRestUpTo16Each)
{
    // Area: 4 .. 1000 - 4 - (2 x 26 + 1) = 943, 939 wide.
    auto wide = CaptionTabs({100, 100});
    CT::Place(wide, CaptionArea(1000));
    // The tabs need 200 of the 939 pixels, so an even split of the rest would give 369 each; the
    // cap cuts that to 16 and both tabs end up 116 wide.
    EXPECT_EQ(wide[0].extra, 16);
    EXPECT_EQ(wide[0].left, 4);
    EXPECT_EQ(wide[0].right, 120);
    EXPECT_EQ(wide[1].right, 236);

    // 20 left over for two tabs: 10 each.
    auto tight = CaptionTabs({100, 100});
    CT::Place(tight, CaptionArea(4 + 220 + 4 + 53));
    EXPECT_EQ(tight[0].extra, 10);
    EXPECT_EQ(tight[1].right, 4 + 220);
    EXPECT_FALSE(tight[1].hidden);
}

TEST(RibbonCaptionTabsLayout, CrowdedTabsAreCutToTheShareAndOverflowIntoTheMenu)
{
    // Area 100 wide for five tabs of 60: limit max(100 / 5, 36) = 36.
    auto tabs = CaptionTabs({60, 60, 60, 60, 60});
    // The total adds back what the layout takes off: 4 on either side and 53 for the buttons,
    // which leaves exactly 100 for the tabs.
    CT::Input in = CaptionArea(4 + 100 + 4 + 53);
    in.listAllTabs = false;
    const CT::Result r = CT::Place(tabs, in);
    ASSERT_TRUE(r.shown);
    EXPECT_TRUE(tabs[0].truncated);
    EXPECT_EQ(tabs[0].extra, 0);
    EXPECT_EQ(tabs[0].right - tabs[0].left, 36);
    EXPECT_FALSE(tabs[1].hidden);
    // Two tabs of 36 use 72 of the 100 pixels; a third would end at 108, so it and those after it
    // are hidden.
    EXPECT_TRUE(tabs[2].hidden);
    EXPECT_EQ(r.lastVisible, 1);
    EXPECT_EQ(r.menu, (std::vector<int>{2, 3, 4})) << "only the hidden tabs";
    EXPECT_EQ(r.docsLeft, tabs[1].right);
    EXPECT_EQ(r.docsRight - r.docsLeft, 26);

    auto all = CaptionTabs({60, 60, 60, 60, 60});
    // With this set the menu also lists the visible tabs, by index in tab order; sorting is
    // MenuOrder's work.
    in.listAllTabs = true;
    EXPECT_EQ(CT::Place(all, in).menu, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(RibbonCaptionTabsLayout, NoHiddenTabsAndNoListAllMeansNoDocumentsButton)
{
    auto tabs = CaptionTabs({50, 50});
    CT::Input in = CaptionArea(600);
    in.listAllTabs = false;
    const CT::Result r = CT::Place(tabs, in);
    EXPECT_TRUE(r.menu.empty());
    // An empty menu leaves the button with no width, not just unmarked.
    EXPECT_EQ(r.docsLeft, r.docsRight);
}

TEST(RibbonCaptionTabsLayout, AnActiveTabThatDoesNotFitMovesToTheFront)
{
    // The odd width of 61 identifies the last tab after it has moved to index 0.
    auto tabs = CaptionTabs({60, 60, 60, 60, 61}, 4);
    const CT::Result r = CT::Place(tabs, CaptionArea(4 + 100 + 4 + 53));
    EXPECT_TRUE(r.activeMovedToFront);
    // The index reported is the tab's place before the move, while the vector already holds it at
    // 0.
    EXPECT_EQ(r.activeIndex, 4);
    EXPECT_TRUE(tabs[0].active);
    EXPECT_EQ(tabs[0].width, 61);
    EXPECT_FALSE(tabs[0].hidden);

    // Two of these three tabs fit at 36 each, and the active one is the first, so nothing has to
    // move.
    auto visible = CaptionTabs({60, 60, 60}, 0);
    EXPECT_FALSE(CT::Place(visible, CaptionArea(4 + 100 + 4 + 53)).activeMovedToFront);
}

TEST(RibbonCaptionTabsLayout, TheNewTabButtonTakesOneAndAHalfHeights)
{
    auto tabs = CaptionTabs({50});
    CT::Input in = CaptionArea(600);
    in.newTabButton = true;
    const CT::Result r = CT::Place(tabs, in);
    EXPECT_EQ(r.newTabWidth, 36);
    EXPECT_EQ(r.newTabLeft, tabs[0].right);
    EXPECT_EQ(r.newTabRight - r.newTabLeft, 36);
    // From left to right the order is tabs, new-tab button, documents button, with no gaps between
    // them.
    EXPECT_EQ(r.docsLeft, r.newTabRight);
}

TEST(RibbonCaptionTabsLayout, TheDocumentsMenuIsAlphabeticalAndShowsAmpersands)
{
    const std::vector<std::wstring> texts = {L"delta", L"Alpha", L"charlie", L"Bravo", L"alpha"};
    // The result holds indexes into texts: Alpha (1) stays ahead of alpha (4) because it came
    // first.
    EXPECT_EQ(CT::MenuOrder(texts), (std::vector<int>{1, 4, 3, 2, 0})) << "case ignored, equal texts keep their order";
    EXPECT_TRUE(CT::MenuOrder({}).empty());

    EXPECT_EQ(CT::ShowAmpersands(L"R&D"), L"R&&D");
    EXPECT_EQ(CT::ShowAmpersands(L"R&&D"), L"R&&D");
    EXPECT_EQ(CT::ShowAmpersands(L"&"), L"&&");
    // Ampersands are taken in pairs from the left: the first two are already a pair and stay, the
    // third is single and gets doubled, which makes four.
    EXPECT_EQ(CT::ShowAmpersands(L"a&&&b"), L"a&&&&b");
}

} // namespace
