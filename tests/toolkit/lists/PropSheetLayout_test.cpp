// The property sheet's numbers per look, without windows: which navigation
// each look makes, the side column's width, the first layout of the sheet,
// the standard buttons' line-up and the list look's items.
#include "VizoPropSheetLayout.h"

#include <gtest/gtest.h>

namespace {

using L = CVizoPropSheetLayout;

TEST(PropSheetLayout, EachLookHasItsNavigationAndTabStyle)
{
    // nWidth is the stored 140 only for the side-column looks 1, 2 and 4; the tab-window looks and
    // the looks without navigation give 0. Look 0 is listed twice because the visual manager flag
    // alone turns it from no navigation into a tab window.
    const struct {
        int nLook;
        BOOL bVM;
        L::NavigationKind kind;
        int nTabStyle; // for the tab-window looks
        int nWidth;    // GetNavigationWidth with a stored 140
    } cases[] = {
        {0, FALSE, L::NavNone, -1, 0},        {0, TRUE, L::NavTabWnd, 0, 0},  {1, FALSE, L::NavOutlookBar, -1, 140},
        {2, TRUE, L::NavTree, -1, 140},       {3, FALSE, L::NavTabWnd, 4, 0}, {4, TRUE, L::NavList, -1, 140},
        {5, TRUE, L::NavNone, -1, 0},         {6, TRUE, L::NavNone, -1, 0},   {7, FALSE, L::NavTabWnd, 8, 0},
        {8, FALSE, L::NavTabWnd, 9, 0},       {9, TRUE, L::NavTabWnd, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "look " << c.nLook << " vm " << c.bVM);
        EXPECT_EQ(L::GetNavigationKind(c.nLook, c.bVM), c.kind);
        // The -1 rows have no tab window, so no style is checked for them.
        if (c.nTabStyle >= 0)
            EXPECT_EQ(L::GetTabWndStyle(c.nLook, FALSE), c.nTabStyle);
        EXPECT_EQ(L::GetNavigationWidth(c.nLook, 140), c.nWidth);
    }
    // The flag matters to look 0, which gives style 0 in the table above. Looks 3, 7, 8 and 9 give
    // their own number plus one.
    EXPECT_EQ(L::GetTabWndStyle(0, TRUE), 3) << "look 0 with the style-3 flag";
}

TEST(PropSheetLayout, SideColumnWidthFollowsTheLongestLabel)
{
    // The widths are plain numbers, so no font or window is needed. The margin m is 10 here: the
    // empty sheet is still 2m = 20 wide. For the outlook look the wider of label and icon + m
    // counts: with a 32 icon, 90 beats 42, but a label of 10 loses to it and gives 42 + 20 = 62.
    // The scale applies to the fixed parts, not to the labels: at 1.5 the tree's 50 becomes 75 and
    // 2m becomes 30, while 90 stays.
    const struct {
        const char* name;
        int nLook;
        std::vector<int> labels;
        std::vector<int> captions;
        int cxIcon;
        BOOL bBackstage;
        double dblScale;
        int expected;
    } cases[] = {
        {"list: widest label + 2m", 4, {40, 90, 60}, {}, 0, FALSE, 1.0, 90 + 20},
        {"list with icons: + icon + m", 4, {40, 90}, {}, 16, FALSE, 1.0, 90 + 16 + 10 + 20},
        {"outlook: the icon counts only when wider", 1, {40, 90}, {}, 32, FALSE, 1.0, 90 + 20},
        {"outlook: narrow labels under a wide icon", 1, {10}, {}, 32, FALSE, 1.0, 32 + 10 + 20},
        {"tree: 50 per label, icons ignored", 2, {40, 90}, {}, 16, FALSE, 1.0, 90 + 50 + 20},
        {"a wider group caption", 4, {40}, {120}, 0, FALSE, 1.0, 120 + 20},
        {"backstage: + 82", 4, {90}, {}, 0, TRUE, 1.0, 90 + 82},
        {"scaled 1.5", 2, {90}, {}, 0, FALSE, 1.5, 90 + 75 + 30},
        {"no pages", 4, {}, {}, 0, FALSE, 1.0, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        L::WidthInput in;
        in.nLook = c.nLook;
        in.arLabelWidths = c.labels;
        in.arCaptionWidths = c.captions;
        in.cxIcon = c.cxIcon;
        in.bBackstage = c.bBackstage;
        in.dblScale = c.dblScale;
        EXPECT_EQ(L::CalcNavigationWidth(in), c.expected);
    }
}

// The tab control sits 10 inside a 400 x 300 client and leaves 40 below it for the buttons. The
// header height, top band and backstage flag keep their defaults, and a test sets those it is
// about.
L::InitInput BaseInput(int nLook, BOOL bVM, BOOL bChild)
{
    L::InitInput in;
    in.nLook = nLook;
    in.bVisualManagerStyle = bVM;
    in.bChild = bChild;
    in.rectClient = CRect(0, 0, 400, 300);
    in.rectTab = CRect(10, 10, 390, 260);
    in.nFirstItemHeight = 20;
    in.nNavigationWidth = 120;
    in.nTabRowHeight = 24;
    return in;
}

TEST(PropSheetLayout, SideLooksPutTheTabRowAboveAndTheColumnLeft)
{
    // m = 5: dy = 20 + 5 for a popup sheet, 20 for a child.
    L::InitInput in = BaseInput(4, TRUE, FALSE);
    L::InitLayout out = L::CalcInitLayout(in);
    EXPECT_TRUE(out.bLaidOut);
    EXPECT_EQ(out.sizeGrow, CSize(120, 4 * 5 - 25));
    // The page area moves right by the column's 120 and up by dy = 25, and takes the client's size
    // less 2m in height, which puts its bottom at 265. The column's bottom below is counted from
    // that 265.
    EXPECT_EQ(out.rectTab, CRect(120, -25, 120 + 400, -25 + 300 - 10));
    EXPECT_TRUE(out.bHideTab);
    EXPECT_TRUE(out.bPageAreaSeparator);
    EXPECT_EQ(out.rectNavigation, CRect(1, 1, 119, 265 - 1 - 2)) << "look 4 under the visual manager loses 2 at the bottom";

    in.nHeaderHeight = 30;
    EXPECT_EQ(L::CalcInitLayout(in).sizeGrow.cy, 20 - 25 + 30) << "the header adds its height";

    // The tree: 1 less at the bottom and 1 in all round under the visual
    // manager, 1 more at the bottom without.
    in = BaseInput(2, TRUE, FALSE);
    EXPECT_EQ(L::CalcInitLayout(in).rectNavigation, CRect(2, 2, 118, 265 - 1 - 1 - 1));
    in.bVisualManagerStyle = FALSE;
    out = L::CalcInitLayout(in);
    EXPECT_EQ(out.rectNavigation, CRect(1, 1, 119, 265 - 1 + 1));
    EXPECT_FALSE(out.bHideTab) << "a popup sheet without the visual manager keeps the tab control's frame";

    // A child sheet never grows; its column runs to the client bottom; in
    // backstage mode it starts 10 further right and draws no separator.
    in = BaseInput(4, TRUE, TRUE);
    in.bBackstage = TRUE;
    out = L::CalcInitLayout(in);
    EXPECT_EQ(out.sizeGrow, CSize(0, 0));
    EXPECT_EQ(out.rectTab.top, -20);
    // The bottom is the client's 300 less 1. The 2 that look 4 lost in the popup sheet above are
    // not taken off here.
    EXPECT_EQ(out.rectNavigation, CRect(11, 1, 119, 299));
    EXPECT_FALSE(out.bPageAreaSeparator);
}

TEST(PropSheetLayout, TabWindowLooksTakeTheTabControlsPlace)
{
    L::InitInput in = BaseInput(3, FALSE, FALSE);
    in.nHeaderHeight = 6;
    L::InitLayout out = L::CalcInitLayout(in);
    // The tab row's 24 and the header's 6 are added together.
    EXPECT_EQ(out.sizeGrow, CSize(0, 30));
    // The tab control's rectangle widened by 2 on both sides, its bottom lowered by the growth of
    // 30.
    EXPECT_EQ(out.rectNavigation, CRect(8, 10, 392, 260 + 30));
    EXPECT_TRUE(out.bHideTab);
    EXPECT_FALSE(out.bSkipButtons);

    in.nTabRowHeight = 0;
    in.nHeaderHeight = 0;
    out = L::CalcInitLayout(in);
    EXPECT_EQ(out.sizeGrow, CSize(0, 0));
    EXPECT_TRUE(out.bSkipButtons) << "nothing grew: the buttons stay";
}

TEST(PropSheetLayout, StandardTabsAndWizardsMoveOnlyForAHeaderOrTheTopBand)
{
    L::InitInput in = BaseInput(0, FALSE, FALSE);
    EXPECT_FALSE(L::CalcInitLayout(in).bLaidOut) << "look 0 without a header keeps the standard tabs as they are";

    in.nHeaderHeight = 12;
    L::InitLayout out = L::CalcInitLayout(in);
    EXPECT_EQ(out.sizeGrow, CSize(0, 12));
    // The top stays at 10 and only the bottom moves by 12, unlike the wizard below, whose whole
    // rectangle moves down by 27 and keeps its height of 250.
    EXPECT_EQ(out.rectTab, CRect(10, 10, 390, 272));
    EXPECT_FALSE(out.bHideTab);

    // The glass wizard: the top band joins the header, less 2m.
    in = BaseInput(6, TRUE, FALSE);
    in.nTopBandHeight = 27;
    out = L::CalcInitLayout(in);
    EXPECT_TRUE(out.bLaidOut);
    EXPECT_EQ(out.nHeaderHeight, 27);
    EXPECT_EQ(out.sizeGrow, CSize(0, 27 - 10));
    EXPECT_TRUE(out.bHideTab);
    EXPECT_EQ(out.rectTab, CRect(10, 37, 390, 287)) << "the page area starts under the band";
}

TEST(PropSheetLayout, ButtonsLineUpAtTheBottomRightExceptTheOnesKept)
{
    // The two flags say whether the button exists and whether it stays where it is. LineUpButtons
    // changes the rectangles in this vector in place.
    std::vector<L::Button> buttons = {
        {IDOK, CRect(10, 200, 60, 220), TRUE, FALSE},
        {IDCANCEL, CRect(70, 200, 120, 224), TRUE, FALSE},
        {12321, CRect(130, 200, 180, 220), TRUE, TRUE}, // Apply with the no-Apply flag
        {9, CRect(190, 200, 240, 220), TRUE, TRUE},     // Help without the help flag
        {12323, CRect(), FALSE, FALSE},                 // absent
    };
    // The result is the height of the tallest button, 24. The buttons move as one block: Cancel's
    // right edge goes from 120 to 400 - 5 = 395, a shift of 275 that keeps the gap of 10. Help's
    // edge at 240 must not count, or the shift would be only 155. Bottoms align at 300 - 5 = 295,
    // so the 20 high OK starts at 275 and Cancel at 271.
    EXPECT_EQ(L::LineUpButtons(buttons, CRect(0, 0, 400, 300), 400, 5), 24);
    EXPECT_EQ(buttons[0].rect, CRect(10 + 275, 275, 60 + 275, 295));
    EXPECT_EQ(buttons[1].rect, CRect(70 + 275, 271, 120 + 275, 295)) << "its right edge 5 from the limit";
    EXPECT_EQ(buttons[2].rect, CRect(130, 200, 180, 220));
    EXPECT_EQ(buttons[3].rect, CRect(190, 200, 240, 220));

    EXPECT_EQ(L::StripMnemonics(L"&Apply"), CString(L"Apply"));
    // A doubled ampersand is removed too and leaves no single one behind, so the spaces on either
    // side of it meet.
    EXPECT_EQ(L::StripMnemonics(L"Save && &Help"), CString(L"Save  Help"));
}

TEST(PropSheetLayout, AGroupBeforeAnyPageIsTheListsFirstItemAndImagesSkipCaptions)
{
    // Four pages, with groups starting before pages 0 and 2, make six items. nIndex counts groups
    // for a caption and pages for a page, and the image follows the page: page 2 is the fifth item
    // but has image 2.
    const std::vector<L::ListItem> items = L::PlanList(4, {0, 2});
    // This has to stop the test on a mismatch, as the loop indexes the six expected entries by the
    // size of items.
    ASSERT_EQ(items.size(), 6u);
    const struct {
        BOOL bCaption;
        int nIndex;
        int nImage;
    } expected[] = {{TRUE, 0, -1}, {FALSE, 0, 0}, {FALSE, 1, 1}, {TRUE, 1, -1}, {FALSE, 2, 2}, {FALSE, 3, 3}};
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].bCaption, expected[i].bCaption);
        EXPECT_EQ(items[i].nIndex, expected[i].nIndex);
        EXPECT_EQ(items[i].nImage, expected[i].nImage);
    }
    EXPECT_TRUE(L::PlanList(0, {0}).empty()) << "a group with no page after it shows nothing";
}

} // namespace
