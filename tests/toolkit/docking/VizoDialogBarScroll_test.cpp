// A dialog bar's scrolling without a window: the range from the template
// and the client size, the buttons' actions and where they stop.
#include "VizoDialogBarScroll.h"

#include <gtest/gtest.h>

namespace {

constexpr int kButton = 12;

CVizoDialogBarScroll Bar(CSize sizeTemplate)
{
    CVizoDialogBarScroll s;
    s.m_sizeTemplate = sizeTemplate;
    return s;
}

TEST(DialogBarScroll, TheRangeNeedsMoreThanAButtonsRoomOfOverflow)
{
    struct Case {
        const char* what;
        CSize client;
        bool bothVert;
        CSize range;
    } cases[] = {
        {"larger than its template", {400, 300}, false, {0, 0}},
        {"smaller by less than a button", {190, 150 - kButton}, false, {0, 0}},
        {"smaller by more", {150, 100}, false, {50, 50}},
        {"both buttons shown take their room", {150, 100}, true, {50, 50 - kButton}},
        {"what is left after their room is too little", {200, 150 - 2 * kButton}, true, {0, 0}},
    };
    for (const Case& c : cases) {
        CVizoDialogBarScroll s = Bar({200, 150});
        s.Layout(c.client, kButton, false, c.bothVert);
        EXPECT_EQ(c.range, s.m_sizeRange) << c.what;
        if (c.range == CSize(0, 0)) {
            EXPECT_FALSE(s.HasVertButton(false)) << c.what;
            EXPECT_FALSE(s.HasHorzButton(false, false)) << c.what;
        }
    }
}

TEST(DialogBarScroll, ActionsMoveWithinTheRangeAndTheButtonsFollow)
{
    CVizoDialogBarScroll s = Bar({200, 400});
    s.Layout(CSize(200, 100), kButton, false, false); // vertical range 300
    ASSERT_EQ(CSize(0, 300), s.m_sizeRange);
    EXPECT_FALSE(s.HasVertButton(true));
    EXPECT_TRUE(s.HasVertButton(false));

    // Line forward from the start: the step plus the up button's room.
    EXPECT_EQ(CSize(0, 5 + kButton), s.OnScrollCode(0x1FF, CSize(200, 100), kButton));
    EXPECT_TRUE(s.HasVertButton(true));
    // Line back that reaches the button's room goes home.
    EXPECT_EQ(CSize(0, -(5 + kButton)), s.OnScrollCode(0x0FF, CSize(200, 100), kButton));
    EXPECT_EQ(0, s.m_ptPos.y);
    // To the end: by the template's height, then clamped.
    s.OnScrollCode(0x7FF, CSize(200, 100), kButton);
    EXPECT_EQ(300, s.m_ptPos.y);
    EXPECT_FALSE(s.HasVertButton(false));
    // A shrinking range pulls the position in.
    EXPECT_EQ(CSize(0, -100), s.Layout(CSize(200, 200), kButton, false, false));
    EXPECT_EQ(200, s.m_ptPos.y);
    // To the start.
    s.OnScrollCode(0x6FF, CSize(200, 200), kButton);
    EXPECT_EQ(0, s.m_ptPos.y);
    // None: 0xFF both ways; no template: nothing at all.
    EXPECT_EQ(CSize(0, 0), s.OnScrollCode(0xFFFF, CSize(200, 200), kButton));
    CVizoDialogBarScroll none;
    EXPECT_EQ(CSize(0, 0), none.OnScrollCode(0x0101, CSize(10, 10), kButton));
}

TEST(DialogBarScroll, RightToLeftHasNoHorizontalScrolling)
{
    CVizoDialogBarScroll s = Bar({400, 100});
    s.Layout(CSize(100, 100), kButton, false, false);
    ASSERT_EQ(300, s.m_sizeRange.cx);
    EXPECT_TRUE(s.HasHorzButton(false, false));
    EXPECT_FALSE(s.HasHorzButton(false, true));
    EXPECT_FALSE(s.HasHorzButton(true, true));
}

} // namespace
