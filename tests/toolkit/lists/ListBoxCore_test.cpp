// The list box's window-free rules: caption stepping, check cycles, radio
// runs, item heights and accessibility child numbering.
#include "VizoListBoxCore.h"

#include "WinControls.h"
#include "WinKeys.h"

#include <gtest/gtest.h>

#include <set>

// The key sets the search direction: VK_DOWN, VK_HOME and VK_NEXT look forward, VK_UP, VK_END and
// VK_PRIOR look backward. The search starts at nNew itself, so 2 stays 2, and passes adjacent
// captions: from 6, VK_DOWN skips 7 and gives 8. An index outside 0 to 8 gives -1.
TEST(ListBoxCore, KeysStepOverCaptionsInTheKeysDirection)
{
    const std::set<int> captions = {0, 3, 6, 7};
    auto isCaption = [&](int i) { return captions.count(i) != 0; };
    const struct {
        int nNew;
        UINT vk;
        int expected;
    } cases[] = {
        {3, VK_DOWN, 4}, {3, VK_UP, 2},   {0, VK_HOME, 1}, {3, VK_NEXT, 4},  {3, VK_PRIOR, 2},
        {6, VK_DOWN, 8}, {7, VK_UP, 5},   {0, VK_UP, -1},  {7, VK_END, 5},   {2, VK_DOWN, 2},
        {-1, VK_DOWN, -1}, {9, VK_DOWN, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVizoListBoxCore::SkipCaptions(c.nNew, 9, c.vk, isCaption), c.expected) << c.nNew << " vk " << c.vk;
    // Every item below the caption is a caption: nothing forward.
    EXPECT_EQ(CVizoListBoxCore::SkipCaptions(6, 8, VK_DOWN, isCaption), -1);
}

// A three-state box cycles 0, 1, 2, 0; a two-state box turns both 1 and 2 into 0. The radio flag
// overrides the style, giving 1 even from 1. A negative state such as -4 becomes 0.
TEST(ListBoxCore, CheckStatesCycleByStyleAndRadiosOnlyCheck)
{
    const struct {
        int state;
        UINT style;
        BOOL radio;
        int next;
    } cases[] = {
        {0, BS_AUTO3STATE, FALSE, 1}, {1, BS_AUTO3STATE, FALSE, 2}, {2, BS_AUTO3STATE, FALSE, 0},
        {0, BS_AUTOCHECKBOX, FALSE, 1}, {1, BS_AUTOCHECKBOX, FALSE, 0}, {2, BS_AUTOCHECKBOX, FALSE, 0},
        {1, BS_AUTOCHECKBOX, TRUE, 1}, {0, BS_AUTO3STATE, TRUE, 1}, {-4, BS_AUTOCHECKBOX, FALSE, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVizoListBoxCore::NextCheckState(c.state, c.style, c.radio), c.next) << c.state << "/" << c.style;
    EXPECT_TRUE(CVizoListBoxCore::IsReadOnlyCheckStyle(BS_CHECKBOX));
    EXPECT_TRUE(CVizoListBoxCore::IsReadOnlyCheckStyle(BS_3STATE));
    EXPECT_FALSE(CVizoListBoxCore::IsReadOnlyCheckStyle(BS_AUTO3STATE));
}

// RadioRun writes the inclusive bounds of the unbroken run around the given item: from 4 the plain
// item 2 ends it at 3, and from 0 it ends at 1.
TEST(ListBoxCore, RadioRunStopsAtPlainItems)
{
    // Radios 0, 1, a plain 2, radios 3, 4.
    auto isRadio = [](int i) { return i != 2; };
    int first = -1, last = -1;
    CVizoListBoxCore::RadioRun(4, 5, isRadio, first, last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 4);
    CVizoListBoxCore::RadioRun(0, 5, isRadio, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
}

// Each input copies an earlier one, so a case differs from its base only in the fields set after
// the copy. With bFixedWithStrings, text of 16 gives 17 instead of 19; an image of 32 or a check
// box of 20 needs 4 more, while pins need just their 24.
TEST(ListBoxCore, ItemHeightTakesTheTallestPart)
{
    using In = CVizoListBoxCore::HeightInput;
    In text;
    text.nTextHeight = 16;
    In fixed = text;
    fixed.bFixedWithStrings = TRUE;
    In rows = text;
    rows.nDescriptionRows = 2;
    // Inherits two description rows yet gives 22, not 60, because those rows add nothing to a
    // caption.
    In caption = rows;
    caption.bAddingCaption = TRUE;
    In nav = text;
    nav.bNavigation = TRUE;
    In image = fixed;
    image.cyImage = 32;
    In pins = fixed;
    pins.cyPinMax = 24;
    In check = fixed;
    check.cyCheckBox = 20;
    // Padding counts twice and extra height once: 17 + 2 * 3 + 5 = 28.
    In padded = fixed;
    padded.nItemPadding = 3;
    padded.nExtraHeight = 5;
    const struct {
        const char* name;
        In in;
        int height;
    } cases[] = {
        {"text + pad + 2", text, 19},  {"fixed with strings", fixed, 17}, {"description rows", rows, 60},
        {"caption being added", caption, 22}, {"navigation", nav, 28},   {"image", image, 36},
        {"pins", pins, 24},           {"check box", check, 24},         {"padding and extra", padded, 28},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVizoListBoxCore::CalcItemHeight(c.in), c.height) << c.name;
}

// The box starts 2 pixels in from the item's left edge, here 10 + 2 = 12, with its top at (21 -
// 13) / 2 = 4.
TEST(ListBoxCore, CheckBoxSitsCentredAtTheLeadingEdge)
{
    EXPECT_EQ(CVizoListBoxCore::CheckBoxRect(CRect(10, 0, 200, 21), CSize(13, 13), 0, 16), CRect(12, 4, 25, 17));
    // With description rows the box stands in the first row.
    EXPECT_EQ(CVizoListBoxCore::CheckBoxRect(CRect(0, 0, 200, 60), CSize(13, 13), 2, 16), CRect(2, 8, 15, 21));
    // A box larger than the item is not grown further.
    EXPECT_EQ(CVizoListBoxCore::CheckBoxRect(CRect(0, 0, 200, 8), CSize(13, 13), 0, 16), CRect(2, 0, 15, 8));
}

// Child ids start at 1 and follow item order. With pins on, an ordinary item takes two ids, itself
// and then its pin, so the four items give 2 + 1 + 1 + 2 = 6.
TEST(ListBoxCore, AccessibilityChildrenWithPins)
{
    // Item 0, a caption 1, a separator 2, item 3.
    auto kindOf = [](int i) {
        return i == 1 ? CVizoListBoxCore::AccCaption
                      : i == 2 ? CVizoListBoxCore::AccSeparator : CVizoListBoxCore::AccItem;
    };
    EXPECT_EQ(CVizoListBoxCore::AccChildCount(4, TRUE, kindOf), 6);
    EXPECT_EQ(CVizoListBoxCore::AccChildCount(4, FALSE, kindOf), 4);
    const struct {
        long id;
        int kind, item;
    } cases[] = {
        {1, CVizoListBoxCore::AccItem, 0},      {2, CVizoListBoxCore::AccPin, 0}, {3, CVizoListBoxCore::AccCaption, 1},
        {4, CVizoListBoxCore::AccSeparator, 2}, {5, CVizoListBoxCore::AccItem, 3}, {6, CVizoListBoxCore::AccPin, 3},
        {7, CVizoListBoxCore::AccNone, -1},     {0, CVizoListBoxCore::AccNone, -1}, {-5, CVizoListBoxCore::AccNone, -1},
    };
    for (const auto& c : cases) {
        // No case expects -2, so an output left unwritten is noticed.
        int item = -2;
        EXPECT_EQ(CVizoListBoxCore::AccChildFromId(c.id, 4, TRUE, kindOf, item), c.kind) << c.id;
        EXPECT_EQ(item, c.item) << c.id;
        // AccIdOf must invert AccChildFromId; AccNone has no item to convert back.
        if (c.kind != CVizoListBoxCore::AccNone)
            EXPECT_EQ(CVizoListBoxCore::AccIdOf(c.item, c.kind == CVizoListBoxCore::AccPin, 4, TRUE, kindOf), c.id);
    }
    int item = -2;
    EXPECT_EQ(CVizoListBoxCore::AccChildFromId(2, 4, FALSE, kindOf, item), CVizoListBoxCore::AccCaption);
    EXPECT_EQ(item, 1);
}
