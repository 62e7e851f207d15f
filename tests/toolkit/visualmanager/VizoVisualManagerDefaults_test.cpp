// The default look's answers and drawing, family by family, with the
// classic fallbacks the emulated system (no visual styles) takes.
#include "VizoVmCanvas.h"
#include "../../support/VizoVmFixture.h"

#include "VizoBaseRibbonElement.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoColorSets.h"
#include "VizoGridColorData.h"
#include "VizoMenuImages.h"
#include "VizoToolBarImages.h"

#include "WinMessages.h"

#include <climits>
#include <cstdlib>

namespace {

class VizoVmDefaultsTest : public VizoVmTest {
protected:
    // Fetched anew on each call, so a test never holds on to a manager that a profile change or a
    // switch has replaced.
    CVizoVisualManager* VM() { return CVizoVisualManager::GetActive(); }
};

// ---- status bar progress ----

TEST_F(VizoVmDefaultsTest, StatusBarProgressFillsWithinThePane)
{
    // The back colour is unlikely to come from drawing, so a pixel that still has it was left
    // alone.
    const COLORREF kBack = RGB(1, 2, 3), kBar = RGB(0, 0, 200);
    const CRect pane(10, 2, 210, 22);
    // The last row shows the rounding: 200 * 1073741823 / 2147483647 is just under 100 and is cut
    // to 99, so the fill ends at 10 + 99 = 109. The row before it multiplies 200 by LONG_MAX,
    // which overflows 32 bits.
    struct Case {
        long range, pos;
        int expectRight; // right edge of the fill; pane.left: nothing
    } cases[] = {
        {0, 50, 10},                  // no range: nothing
        {-5, 50, 10},                 // negative range: nothing
        {100, 0, 10},                 // nothing done yet
        {100, 50, 110},               // half
        {100, 100, 210},              // all of it
        {100, 250, 210},              // beyond the range: clamped
        {100, -20, 10},               // below zero: clamped
        {LONG_MAX, LONG_MAX, 210},    // width x position needs 64 bits
        {LONG_MAX, LONG_MAX / 2, 109}, // just under half
    };
    for (const Case& c : cases) {
        // Wider than the pane on both sides, so that columns 9 and 210 exist and can show paint
        // that runs over the edges.
        CVmCanvas canvas(220, 24, kBack);
        VM()->OnDrawStatusBarProgress(canvas.DC(), nullptr, pane, c.range, c.pos, kBar, static_cast<COLORREF>(-1),
                                      static_cast<COLORREF>(-1), FALSE);
        SCOPED_TRACE(testing::Message() << c.range << " " << c.pos);
        EXPECT_EQ(canvas.At(pane.left - 1, 10), kBack);
        EXPECT_EQ(canvas.At(pane.right, 10), kBack);
        // The right edge is exclusive, as in any CRect. For 50 of 100 the fill ends at 110: column
        // 109 has the bar colour and column 110 the background.
        if (c.expectRight > pane.left) {
            EXPECT_EQ(canvas.At(pane.left, 10), kBar);
            EXPECT_EQ(canvas.At(c.expectRight - 1, 10), kBar);
        } else
            EXPECT_EQ(canvas.At(pane.left, 10), kBack);
        // A full bar ends at pane.right, which has already been checked above as lying outside the
        // pane.
        if (c.expectRight < pane.right) {
            EXPECT_EQ(canvas.At(c.expectRight, 10), kBack);
        }
    }
}

TEST_F(VizoVmDefaultsTest, StatusBarPercentNeverPassesOneHundred)
{
    const CRect pane(0, 0, 120, 20);
    // The last argument TRUE turns the percent text on, so comparing two canvases compares the
    // number as well as the bar.
    auto render = [&](long range, long pos, CVmCanvas& canvas) {
        VM()->OnDrawStatusBarProgress(canvas.DC(), nullptr, pane, range, pos, RGB(0, 0, 200),
                                      static_cast<COLORREF>(-1), RGB(255, 255, 0), TRUE);
    };
    CVmCanvas full(120, 20), over(120, 20), huge(120, 20);
    render(100, 100, full);
    // Without a limit this would read 400%. Equality with the picture for 100 of 100 shows that
    // both the fill and the text are clamped.
    render(100, 400, over);
    render(LONG_MAX, LONG_MAX, huge);
    EXPECT_TRUE(over.SameAs(full));
    EXPECT_TRUE(huge.SameAs(full));
    // The text is there: the yellow over-bar colour shows.
    EXPECT_GT(full.Count(RGB(255, 255, 0)), 10);
    CVmCanvas none(120, 20);
    render(0, 10, none);
    // With a range of 0 there is no percentage to work out, and not a single pixel may change,
    // text included.
    EXPECT_EQ(none.Count(RGB(1, 2, 3)), 120 * 20);
}

// ---- colours and constants ----

TEST_F(VizoVmDefaultsTest, ContextCategoryColors)
{
    // COLORREF holds blue, green, red from the high byte down, so 0xA0A0FF is red 255, green 160,
    // blue 160. Entries 0 and 8, on either side of the seven colours, answer -1.
    const COLORREF expected[9] = {static_cast<COLORREF>(-1), 0xA0A0FF, 0x37BDEF, 0x1BE5FD, 0x59BE71,
                                  0xC4B580, 0xE0A372, 0xD1B2D6, static_cast<COLORREF>(-1)};
    for (int i = 0; i <= 8; i++)
        EXPECT_EQ(VM()->GetRibbonContextCategoryColor(i), expected[i]) << i;
    UseBitsPerPixel(8);
    // At 8 bits per pixel the soft tints give way to plain colours: 0x0000FF is full red and
    // 0x800000 is dark blue.
    EXPECT_EQ(VM()->GetRibbonContextCategoryColor(1), 0x0000FFu);
    EXPECT_EQ(VM()->GetRibbonContextCategoryColor(6), 0x800000u);
}

TEST_F(VizoVmDefaultsTest, InfoBoxFillsOnlyUnsetValues)
{
    CVizoInfoBoxColors rec;
    // 0xFF000000 marks a colour as not set. All four start that way here, so the manager has to
    // supply each of them.
    COLORREF back = 0xFF000000u, text = 0xFF000000u, frame = 0xFF000000u, link = 0xFF000000u;
    VM()->GetInfoBoxColors(rec, back, text, frame, link);
    EXPECT_EQ(back, 0xB6F7FCu);
    EXPECT_EQ(frame, 0xDCDCDCu);
    EXPECT_EQ(text, 0u);
    EXPECT_EQ(link, GD().m_clrHotLinkNormalText);

    // Only text2 carries the marker. The values -1 and 0 count as set, however empty they look,
    // and must come back unchanged.
    COLORREF back2 = RGB(9, 9, 9), text2 = 0xFF000000u, frame2 = static_cast<COLORREF>(-1), link2 = 0;
    VM()->GetInfoBoxColors(rec, back2, text2, frame2, link2);
    EXPECT_EQ(back2, RGB(9, 9, 9));
    EXPECT_EQ(text2, 0u);
    EXPECT_EQ(frame2, static_cast<COLORREF>(-1));
    EXPECT_EQ(link2, 0u);
}

TEST_F(VizoVmDefaultsTest, GridThemeLeftToTheGrid)
{
    VIZO_GRID_COLOR_DATA theme;
    const VIZO_GRID_COLOR_DATA untouched;
    // The call reports success yet leaves the structure as constructed, with -1 for the
    // background. A null grid pointer is accepted.
    EXPECT_TRUE(VM()->GetGridColorTheme(nullptr, theme));
    EXPECT_TRUE(theme == untouched);
    EXPECT_EQ(theme.m_EvenColors.m_clrBackground, static_cast<COLORREF>(-1));
}

TEST_F(VizoVmDefaultsTest, HotGridItemOnALightWindow)
{
    CVmCanvas canvas(30, 20);
    VM()->OnDrawGridItemHighlight(nullptr, canvas.DC(), CRect(2, 2, 28, 18));
    // The inside is RGB(205, 221, 249) and the edge one pixel wide a darker RGB(156, 187, 243).
    // The edge lies within the rectangle, at its first row and column, while pixel (1, 1) outside
    // stays untouched.
    EXPECT_EQ(canvas.At(10, 10), 0xF9DDCDu);
    EXPECT_EQ(canvas.At(2, 10), 0xF3BB9Cu);
    EXPECT_EQ(canvas.At(10, 2), 0xF3BB9Cu);
    EXPECT_EQ(canvas.At(1, 1), RGB(1, 2, 3));
}

TEST_F(VizoVmDefaultsTest, ExplorerBadgeSize)
{
    // The step lies between 28 and 29: a side of 28 still gets the 12 pixel badge, 29 the 18 pixel
    // one. There is no size in between.
    struct Case {
        int side;
        int expect;
    } cases[] = {{28, 12}, {29, 18}, {12, 12}, {100, 18}};
    for (const Case& c : cases)
        EXPECT_EQ(VM()->GetExplorerButtonImageSize(CSize(c.side, c.side)).cx, c.expect) << c.side;
    // Wide but short: the height decides.
    EXPECT_EQ(VM()->GetExplorerButtonImageSize(CSize(100, 28)).cx, 12);
}

TEST_F(VizoVmDefaultsTest, ExplorerBadgeNumbers)
{
    CVmCanvas none(40, 40);
    // The number 0 means no badge at all, not a badge showing 0.
    VM()->OnDrawExplorerButtonImage(none.DC(), CRect(0, 0, 40, 40), 0, 0xFF000000u);
    EXPECT_EQ(none.Count(RGB(1, 2, 3)), 40 * 40);
    // 150 and 100 both show "...".
    CVmCanvas many(40, 40), hundred(40, 40), nine(40, 40);
    VM()->OnDrawExplorerButtonImage(many.DC(), CRect(0, 0, 40, 40), 150, 0xFF000000u);
    VM()->OnDrawExplorerButtonImage(hundred.DC(), CRect(0, 0, 40, 40), 100, 0xFF000000u);
    VM()->OnDrawExplorerButtonImage(nine.DC(), CRect(0, 0, 40, 40), 99, 0xFF000000u);
    EXPECT_TRUE(many.SameAs(hundred));
    // 99 is the largest number written out, so its picture must differ from the one with the dots.
    EXPECT_FALSE(many.SameAs(nine));
    EXPECT_GT(many.Count(RGB(255, 255, 255)), 0);
    // The badge behind the number is the image strip's disc, tinted red
    // (237, 32, 36; resampling may move a channel by one).
    auto red = [](COLORREF c) { return std::abs(GetRValue(c) - 237) <= 2 && std::abs(GetGValue(c) - 32) <= 2 && std::abs(GetBValue(c) - 36) <= 2; };
    auto reds = [&](CVmCanvas& c) {
        // Counts the tinted pixels of a 14 by 14 area, adding 1 for each match. The canvas passed
        // in must be at least that large, which is why it is used on the small button.
        int n = 0;
        for (int y = 0; y < 14; y++)
            for (int x = 0; x < 14; x++)
                n += red(c.At(x, y));
        return n;
    };
    // On the 40 by 40 button the badge covers (20, 13) but not the corner, so it is placed inside
    // the button and does not fill it.
    EXPECT_TRUE(red(nine.At(20, 13)));
    EXPECT_EQ(nine.At(0, 0), RGB(1, 2, 3));
    // A small button shows the strip's own digit cell, stretched.
    CVmCanvas small(14, 14), three(14, 14);
    VM()->OnDrawExplorerButtonImage(small.DC(), CRect(0, 0, 14, 14), 1, 0xFF000000u);
    VM()->OnDrawExplorerButtonImage(three.DC(), CRect(0, 0, 14, 14), 3, 0xFF000000u);
    EXPECT_GT(reds(small), 20);
    // Two different digits must give different pictures; otherwise the disc alone would satisfy
    // the count above.
    EXPECT_FALSE(small.SameAs(three));
}

// ---- check boxes ----

TEST_F(VizoVmDefaultsTest, ClassicCheckBoxStates)
{
    CVmCanvas checker(16, 16), checked(16, 16), clear(16, 16);
    VM()->OnDrawCheckBox(checker.DC(), CRect(0, 0, 16, 16), 2, FALSE, FALSE, TRUE);
    VM()->OnDrawCheckBox(checked.DC(), CRect(0, 0, 16, 16), 1, FALSE, FALSE, TRUE);
    VM()->OnDrawCheckBox(clear.DC(), CRect(0, 0, 16, 16), 0, FALSE, FALSE, TRUE);
    // State 2: a 50 % checker inside the two frames.
    const COLORREF a = checker.At(6, 6), b = checker.At(7, 6);
    // The pattern follows whether x + y is even: (6, 6), (8, 6) and (7, 7) share one colour, (7,
    // 6) and (6, 7) the other. The samples lie well inside, clear of the frames.
    EXPECT_NE(a, b);
    EXPECT_EQ(checker.At(8, 6), a);
    EXPECT_EQ(checker.At(7, 7), a);
    EXPECT_EQ(checker.At(6, 7), b);
    // State 0: the window colour inside; state 1 adds the glyph.
    EXPECT_EQ(clear.At(8, 8), GD().m_clrBarWindow);
    // Apart from the state the two calls are identical, so any difference comes from the check
    // mark.
    EXPECT_FALSE(checked.SameAs(clear));
    // Frames: dark shadow top-left outside, shadow inside.
    EXPECT_EQ(clear.At(1, 5), GD().m_clrBarDkShadow);
    EXPECT_EQ(clear.At(2, 5), GD().m_clrBarShadow);
}

// The round well as the classic one: the window colour and a window-text dot
// when checked, the face colour while pressed or disabled.
TEST_F(VizoVmDefaultsTest, RadioButtonWellAndDot)
{
    const COLORREF window = GD().m_clrBarWindow, face = GD().m_clrBarFace, text = GD().m_clrWindowText;
    struct Case {
        BOOL checked, pressed, enabled;
        COLORREF well, middle;
    };
    // A pressed well turns to the face colour but keeps its dot if checked. A disabled one has the
    // same face colour, with the dot in the shadow colour. Unchecked rows expect the middle to
    // equal the well.
    const Case cases[] = {
        {TRUE, FALSE, TRUE, window, text},  {FALSE, FALSE, TRUE, window, window},
        {FALSE, TRUE, TRUE, face, face},    {TRUE, TRUE, TRUE, face, text},
        {TRUE, FALSE, FALSE, face, GD().m_clrBarShadow},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(15, 15);
        VM()->OnDrawRadioButton(canvas.DC(), CRect(0, 0, 15, 15), c.checked, FALSE, c.pressed, c.enabled);
        // In a 15 by 15 square (7, 7) is the centre, where the dot sits, and (7, 3) lies in the
        // well above the dot.
        EXPECT_EQ(canvas.At(7, 3), c.well) << c.checked << c.pressed << c.enabled;
        EXPECT_EQ(canvas.At(7, 7), c.middle) << c.checked << c.pressed << c.enabled;
    }
}

TEST_F(VizoVmDefaultsTest, CheckBoxImageListNeedsStates)
{
    CVizoToolBarImages images;
    images.SetImageSize(CSize(16, 16));
    CArray<int, int> none;
    // An empty list of states is refused before anything is added, even though the image list has
    // a valid size. The null list further down gets the same answer.
    EXPECT_FALSE(VM()->UpdateCheckBoxImageList(&images, 0xFF000000u, none, FALSE));
    EXPECT_EQ(images.GetCount(), 0);
    EXPECT_FALSE(VM()->UpdateCheckBoxImageList(nullptr, 0xFF000000u, none, FALSE));
}

// ---- the theme wrapper without visual styles ----

TEST_F(VizoVmDefaultsTest, WrapperWithoutVisualStyles)
{
    CVmCanvas canvas(40, 40);
    const CRect r(0, 0, 20, 20);
    // FALSE tells the caller that nothing was drawn and that it has to paint the classic form
    // itself. The canvas is shared by these calls and counted once after them, so a stray pixel
    // from one of them shows up.
    EXPECT_FALSE(VM()->DrawPushButton(canvas.DC(), r, nullptr, 0));
    EXPECT_FALSE(VM()->DrawCheckBox(canvas.DC(), r, FALSE, 1, TRUE, FALSE));
    EXPECT_FALSE(VM()->DrawRadioButton(canvas.DC(), r, FALSE, TRUE, TRUE, FALSE));
    EXPECT_FALSE(VM()->DrawComboDropButton(canvas.DC(), r, FALSE, FALSE, FALSE));
    EXPECT_FALSE(VM()->DrawComboBorder(canvas.DC(), r, FALSE, FALSE, TRUE));
    EXPECT_FALSE(VM()->DrawProgressBar(canvas.DC(), r, r, FALSE, FALSE, 5, 0, 10));
    EXPECT_FALSE(VM()->DrawStatusBarProgress(canvas.DC(), nullptr, r, 10, 5, 0, 0, 0, TRUE));
    EXPECT_EQ(VM()->GetStandardThemeScheme(), -1);
    EXPECT_EQ(canvas.Count(RGB(1, 2, 3)), 40 * 40);

    // Unlike the calls above, this one paints without visual styles too, falling back to the face
    // colour. It has to follow the count, since it changes the same canvas.
    VM()->FillRebarPane(canvas.DC(), nullptr, r);
    EXPECT_EQ(canvas.At(5, 5), GD().m_clrBarFace);

    // Windows 10: caption button backgrounds report drawn, draw nothing
    // for a normal or disabled button.
    CVmCanvas caption(40, 40);
    EXPECT_TRUE(VM()->DrawCaptionButtonBackground(caption.DC(), r, FALSE, FALSE, FALSE, TRUE));
    EXPECT_TRUE(VM()->DrawCaptionButtonBackground(caption.DC(), r, TRUE, TRUE, TRUE, TRUE));
    EXPECT_EQ(caption.Count(RGB(1, 2, 3)), 40 * 40);
    // The third flag alone paints a background. The call before it had the same flag set together
    // with the first two, and left the canvas blank.
    EXPECT_TRUE(VM()->DrawCaptionButtonBackground(caption.DC(), r, FALSE, FALSE, TRUE, TRUE));
    EXPECT_LT(caption.Count(RGB(1, 2, 3)), 40 * 40);
}

// ---- ribbon caption buttons ----

TEST_F(VizoVmDefaultsTest, RibbonCaptionButtonGlyphs)
{
    struct Case {
        UINT cmd;
        int glyph;
    } cases[] = {{SC_MINIMIZE, 3}, {SC_MAXIMIZE, 6}, {SC_RESTORE, 4}, {SC_CLOSE, 5}};
    for (const Case& c : cases) {
        CVizoRibbonCaptionButton button;
        // The drawing needs just the command and the rectangle, so the button is filled by hand
        // and belongs to no ribbon.
        button.m_nID = c.cmd;
        button.m_rect = CRect(0, 0, 24, 20);
        CVmCanvas drawn(24, 20), expected(24, 20);
        VM()->OnDrawRibbonCaptionButton(drawn.DC(), &button);
        // The expected picture uses the glyph number directly, which ties each system command to
        // one menu image, centred and black.
        CVizoMenuImages::DrawCentered(expected.DC(), c.glyph, button.m_rect, CVizoMenuImages::ImageBlack);
        EXPECT_TRUE(drawn.SameAs(expected)) << c.cmd;
        // Two blank canvases would also be equal, so this makes sure that a glyph was drawn.
        EXPECT_LT(drawn.Count(RGB(1, 2, 3)), 24 * 20) << c.cmd;
    }
}

// ---- bars ----

TEST_F(VizoVmDefaultsTest, MenuSystemButtons)
{
    CVmCanvas canvas(20, 20);
    // SC_MOVE has no button in a menu bar: the answer is FALSE and all 20 * 20 pixels stay as they
    // were. For the three commands below only the answer is checked, not the picture.
    EXPECT_FALSE(VM()->OnDrawMenuSystemButton(canvas.DC(), CRect(0, 0, 20, 20), SC_MOVE, 0));
    EXPECT_EQ(canvas.Count(RGB(1, 2, 3)), 400);
    for (UINT cmd : {SC_MINIMIZE, SC_CLOSE, SC_RESTORE})
        EXPECT_TRUE(VM()->OnDrawMenuSystemButton(canvas.DC(), CRect(0, 0, 20, 20), cmd, 0)) << cmd;
}

TEST_F(VizoVmDefaultsTest, DefaultMetrics)
{
    EXPECT_EQ(VM()->GetPopupMenuBorderSize(), 2);
    EXPECT_EQ(VM()->GetCaptionBarMargin(), 4);
    EXPECT_EQ(VM()->GetOutlookWndMargin(), 8);
    EXPECT_EQ(VM()->GetOwnFrameBorderSize(), CSize(3, 3));
    EXPECT_EQ(VM()->GetSwitchSize(), CSize(34, 14));
    EXPECT_EQ(VM()->GetProgressBarColor(nullptr), RGB(0, 128, 0));
    // Compared with the profile and not with a fixed number, because this colour follows the
    // system colours, unlike the progress colour above it.
    EXPECT_EQ(VM()->GetSeparatorColor(), GD().m_clrBarShadow);
    EXPECT_FALSE(VM()->IsFrameShadowEnabled());
    EXPECT_TRUE(VM()->IsFlatHighlight());
}

} // namespace
