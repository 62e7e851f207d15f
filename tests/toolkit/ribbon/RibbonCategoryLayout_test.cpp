// The category's panel fitting on fixed-size panels: which step each panel
// takes for a width, where it goes and when the scroll buttons show.
#include "RibbonCategoryLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace VizoRibbonCategoryLayout;

constexpr int kGap = 2;

Panel MakePanel(std::vector<int> widths)
{
    Panel panel;
    panel.widths = std::move(widths);
    return panel;
}

// Three panels of 3, 3 and 2 steps; the last step is the collapsed button.
std::vector<Panel> ThreePanels()
{
    return {MakePanel({100, 80, 40}), MakePanel({100, 80, 40}), MakePanel({100, 40})};
}

std::vector<int> Steps(const std::vector<Panel>& panels)
{
    std::vector<int> steps;
    for (const Panel& panel : panels)
        steps.push_back(panel.index);
    return steps;
}

int Sum(const std::vector<Panel>& panels)
{
    int sum = 0;
    for (const Panel& panel : panels)
        sum += panel.Width() + kGap;
    return sum;
}

TEST(RibbonCategoryLayoutTest, AutomaticReductionNarrowsTheMostStepsLeftLaterFirst)
{
    // Full: 306. Each row is a width needing one more step than the row
    // before: the second panel goes first (a tie, the later wins), then the
    // first, then the last (all have one step left, the last wins).
    struct Case {
        int width;
        std::vector<int> steps;
    } cases[] = {
        {306, {0, 0, 0}},
        {305, {0, 1, 0}},
        {285, {1, 1, 0}},
        {265, {1, 1, 1}},
        {205, {1, 2, 1}},
    };
    for (const Case& c : cases) {
        std::vector<Panel> panels = ThreePanels();
        Reduce(panels, c.width, MinWidth(panels, kGap), kGap, {});
        EXPECT_EQ(Steps(panels), c.steps) << c.width;
        EXPECT_LE(Sum(panels), c.width) << c.width;
    }
}

TEST(RibbonCategoryLayoutTest, WidthAtTheMinimumCollapsesEveryPanel)
{
    std::vector<Panel> panels = ThreePanels();
    panels[2].neverCollapse = true;
    const int minWidth = MinWidth(panels, kGap);
    EXPECT_EQ(minWidth, 126);
    Reduce(panels, minWidth, minWidth, kGap, {});
    EXPECT_EQ(Steps(panels), (std::vector<int>{2, 2, 1}));
    EXPECT_TRUE(panels[0].forceCollapse);
    EXPECT_FALSE(panels[2].forceCollapse);

    // One pixel more: the automatic reduction, which leaves the last panel
    // at its collapsed width too but reaches it step by step.
    panels = ThreePanels();
    Reduce(panels, minWidth + 1, minWidth, kGap, {});
    EXPECT_EQ(Steps(panels), (std::vector<int>{2, 2, 1}));
}

TEST(RibbonCategoryLayoutTest, CollapseOrderIsFollowedAndFallsBackWhenItFails)
{
    // 1, -1 collapses panel 1 outright; 0 then narrows panel 0 one step.
    std::vector<Panel> panels = ThreePanels();
    Reduce(panels, 226, MinWidth(panels, kGap), kGap, {1, -1, 0});
    EXPECT_EQ(Steps(panels), (std::vector<int>{1, 2, 0}));

    // The first step already fits: the order stops there.
    panels = ThreePanels();
    Reduce(panels, 250, MinWidth(panels, kGap), kGap, {1, -1, 0});
    EXPECT_EQ(Steps(panels), (std::vector<int>{0, 2, 0}));

    // An order that runs out, or names no panel, restarts from full widths
    // with the automatic reduction.
    for (const std::vector<int>& order : {std::vector<int>{0}, std::vector<int>{7, 0}, std::vector<int>{-1}}) {
        panels = ThreePanels();
        Reduce(panels, 285, MinWidth(panels, kGap), kGap, order);
        EXPECT_EQ(Steps(panels), (std::vector<int>{1, 1, 0})) << order.size();
    }
}

TEST(RibbonCategoryLayoutTest, FitsInWidthSkipsHiddenPanelsAndMarksCollapse)
{
    std::vector<Panel> panels = ThreePanels();
    panels[0].hidden = true;
    panels[1].index = 2;
    panels[2].alwaysCollapsed = true;
    EXPECT_TRUE(FitsInWidth(panels, 40 + kGap + 100 + kGap, kGap));
    EXPECT_TRUE(panels[1].forceCollapse);
    EXPECT_TRUE(panels[2].forceCollapse);
    EXPECT_FALSE(FitsInWidth(panels, 40 + kGap + 100 + kGap - 1, kGap));

    // A single-step panel at its only step is not collapsed; a panel that
    // never collapses is not either.
    std::vector<Panel> single{MakePanel({60})};
    FitsInWidth(single, 100, kGap);
    EXPECT_FALSE(single[0].forceCollapse);
    std::vector<Panel> never{MakePanel({60, 30})};
    never[0].index = 1;
    never[0].neverCollapse = true;
    FitsInWidth(never, 100, kGap);
    EXPECT_FALSE(never[0].forceCollapse);
}

TEST(RibbonCategoryLayoutTest, PlacementRunsFromTheOffsetAndEmptiesWhatIsOutside)
{
    std::vector<Panel> panels = ThreePanels();
    const std::vector<int> order{0, 1, 2};
    // 200 pixels from x 10: two panels fit, the third starts past the end.
    Placement placement = Place(panels, order, 10, 210, 0, kGap, MinWidth(panels, kGap));
    EXPECT_TRUE(placement.moreAfterEnd);
    EXPECT_EQ(panels[0].left, 10);
    EXPECT_EQ(panels[0].right, 110);
    EXPECT_EQ(panels[1].left, 112);
    EXPECT_EQ(panels[1].right, 212);
    EXPECT_EQ(panels[2].left, panels[2].right);

    // Scrolled by 110: the first panel lies wholly left of the span.
    placement = Place(panels, order, 10, 210, 110, kGap, MinWidth(panels, kGap));
    EXPECT_EQ(panels[0].left, panels[0].right);
    EXPECT_EQ(panels[1].left, 2);
    EXPECT_EQ(panels[2].left, 104);
    EXPECT_EQ(panels[2].right, 204);
    EXPECT_FALSE(placement.moreAfterEnd);

    // A customised order places the panels in that order; hidden ones take
    // no room.
    panels = ThreePanels();
    panels[1].hidden = true;
    Place(panels, {2, 1, 0}, 0, 1000, 0, kGap, MinWidth(panels, kGap));
    EXPECT_EQ(panels[2].left, 0);
    EXPECT_EQ(panels[0].left, 102);
    EXPECT_EQ(panels[1].left, panels[1].right);
}

TEST(RibbonCategoryLayoutTest, OnlyAPanelPastTheEdgeAsksForScrolling)
{
    // The last panel ends at the edge or one pixel short: the gap after it
    // falls outside, and nothing needs a scroll button.
    for (int nSpare : {0, 1}) {
        std::vector<Panel> panels = ThreePanels();
        const int nRight = 100 + kGap + 100 + kGap + 100 + nSpare;
        EXPECT_FALSE(Place(panels, {0, 1, 2}, 0, nRight, 0, kGap, MinWidth(panels, kGap)).moreAfterEnd) << nSpare;
        EXPECT_EQ(panels[2].right, nRight - nSpare);
    }
    std::vector<Panel> panels = ThreePanels();
    EXPECT_TRUE(Place(panels, {0, 1, 2}, 0, 100 + kGap + 100 + kGap + 99, 0, kGap, MinWidth(panels, kGap)).moreAfterEnd);
}

TEST(RibbonCategoryLayoutTest, PlacementTakesTheWidthThePanelActuallyUsed)
{
    std::vector<Panel> panels = ThreePanels();
    Place(panels, {0, 1, 2}, 0, 1000, 0, kGap, 0, [](int, int left, int right) { return left == right ? left : right - 10; });
    EXPECT_EQ(panels[0].right, 90);
    EXPECT_EQ(panels[1].left, 92);
}

TEST(RibbonCategoryLayoutTest, AlwaysCollapsedAndCollapseAllPlaceTheCollapsedWidth)
{
    std::vector<Panel> panels = ThreePanels();
    panels[0].alwaysCollapsed = true;
    Place(panels, {0, 1, 2}, 0, 1000, 0, kGap, MinWidth(panels, kGap));
    EXPECT_EQ(panels[0].right - panels[0].left, 40);
    EXPECT_TRUE(panels[0].forceCollapse);
    EXPECT_EQ(panels[1].right - panels[1].left, 100);

    panels = ThreePanels();
    Place(panels, {0, 1, 2}, 0, MinWidth(panels, kGap), 0, kGap, MinWidth(panels, kGap));
    for (const Panel& panel : panels)
        EXPECT_TRUE(panel.forceCollapse);
}

TEST(RibbonCategoryLayoutTest, ScrollButtonsAndSteps)
{
    // End button at the right edge, 13 wide; start button once scrolled.
    ScrollButtons buttons = UpdateScrollButtons(0, 300, 0, true, true, 13);
    EXPECT_FALSE(buttons.StartShown());
    EXPECT_EQ(buttons.endFirst, 287);
    EXPECT_EQ(buttons.endSecond, 300);
    buttons = UpdateScrollButtons(0, 300, 50, false, true, 13);
    EXPECT_EQ(buttons.startSecond, 13);
    EXPECT_FALSE(buttons.EndShown());
    buttons = UpdateScrollButtons(0, 300, 50, true, false, 13);
    EXPECT_FALSE(buttons.StartShown() || buttons.EndShown());

    EXPECT_EQ(ScrollHorz(0, false, 0), 50);
    EXPECT_EQ(ScrollHorz(80, true, 0), 30);
    EXPECT_EQ(ScrollHorz(30, true, 0), 0);
    EXPECT_EQ(ScrollHorz(30, false, 7), 37);

    // Vertical: kept between 0 and content - visible.
    EXPECT_EQ(ScrollVert(0, false, 0, 400, 300), 50);
    EXPECT_EQ(ScrollVert(80, false, 0, 400, 300), 100);
    EXPECT_EQ(ScrollVert(20, true, 0, 400, 300), 0);
    EXPECT_EQ(ScrollVert(0, false, 0, 200, 300), 0);
}

} // namespace
