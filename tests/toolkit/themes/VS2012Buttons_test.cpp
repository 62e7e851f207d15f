// The VS2012 family's check boxes, radio buttons, progress bars, expando
// buttons, button faces, placeholder images and link colours, read back from
// memory DCs in each style and state, and the fallback to the base look.
#include "VS2012DrawFixture.h"

#include "VizoButton.h"
#include "VizoDrawManager.h"
#include "VizoLinkButton.h"

#include <climits>

namespace vs2012buttons_test {

// Builds a look with Make for a chosen style and accent, draws one shape into a small memory
// canvas, and compares pixels at chosen points with expected colours. Pixels the shape must not
// touch are expected to keep kBack, so the same reads check both where a shape lies and what it
// leaves alone. In the tables kNone is a marker rather than a colour, meaning that the expected
// value has to be taken from the look once it exists. UseFallback and the members that steer a
// draw are set before the call that depends on them. The expected columns assume a one-pixel
// frame, so changing a canvas size means working them out again.
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Written out as literals, so a comparison with them does not merely repeat what the look
// computed.
constexpr COLORREF kAccent = RGB(0, 122, 204);
constexpr COLORREF kAccentHighlight = RGB(0, 170, 255);
constexpr COLORREF kAccentText = RGB(0, 91, 153);
constexpr COLORREF kLightDkShadow = RGB(162, 164, 165);
constexpr COLORREF kLightShadow = RGB(204, 206, 219);
constexpr COLORREF kLightLight = RGB(254, 254, 254);
constexpr COLORREF kDarkDkShadow = RGB(190, 190, 190);

// Adds nothing to the shared drawing fixture; it only gives these tests a suite name of their own.
class VS2012ButtonsTest : public VS2012DrawTest {};

// ---- check boxes ----

TEST_F(VS2012ButtonsTest, CheckBoxIsACentredSquareFilledAndFramedByStyleAndState)
{
    // The fields run highlighted, pressed, enabled, but DrawCheckBox takes highlighted, check
    // state, enabled, pressed. The call below therefore passes them by name in a different order,
    // and swapping two BOOLs there would still compile.
    struct Case {
        const char* name;
        VS::Style style;
        BOOL highlighted, pressed, enabled;
        COLORREF fill, border;
    } cases[] = {
        {"light at rest: white in the dark-shadow frame", VS::VS2012_Light, FALSE, FALSE, TRUE, kWhite, kLightDkShadow},
        {"dark at rest: no fill", VS::VS2012_Dark, FALSE, FALSE, TRUE, kBack, kDarkDkShadow},
        {"light hot: the hover fill, accent frame", VS::VS2012_Light, TRUE, FALSE, TRUE, kLightLight, kAccent},
        {"light pressed: accent fill and frame", VS::VS2012_Light, FALSE, TRUE, TRUE, kAccent, kAccent},
        {"blue hot: the blue highlight border", VS::VS2012_Blue, TRUE, FALSE, TRUE, RGB(255, 240, 208),
         RGB(229, 195, 101)},
        {"light disabled: shadow frame", VS::VS2012_Light, FALSE, FALSE, FALSE, kWhite, kLightShadow},
    };
    for (const Case& c : cases) {
        auto vm = Make<CVs2012Draw>(c.style);
        CVmCanvas canvas(20, 14);
        // The rectangle is deliberately wider than high: a box that filled it instead of staying
        // square would fail the checks at columns 3 and 16.
        EXPECT_TRUE(vm->DrawCheckBox(canvas.DC(), CRect(0, 0, 20, 14), c.highlighted, 0, c.enabled, c.pressed))
            << c.name;
        // 18 x 12 after the inset: a 12 x 12 square from x = 4.
        EXPECT_EQ(canvas.At(4, 1), c.border) << c.name;
        // The square covers columns 4 to 15 and rows 1 to 12, because right and bottom edges are
        // exclusive; this is its last corner pixel.
        EXPECT_EQ(canvas.At(15, 12), c.border) << c.name;
        // Columns 3 and 16 are the direct neighbours of the square, so an error of one pixel in
        // the centring shows up here.
        EXPECT_EQ(canvas.At(3, 6), kBack) << c.name;
        EXPECT_EQ(canvas.At(16, 6), kBack) << c.name;
        EXPECT_EQ(canvas.At(0, 0), kBack) << c.name;
        // For the dark box at rest the expected fill is kBack itself, which checks that only the
        // frame was painted.
        EXPECT_EQ(canvas.At(9, 6), c.fill) << c.name;
    }
}

TEST_F(VS2012ButtonsTest, IndeterminateCheckBoxIsAHalfCheckerOfTheBarFaceOverTheFill)
{
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    CVmCanvas canvas(16, 16);
    // Check state 2 is the indeterminate one; 0 and 1 in the other tests are unchecked and
    // checked.
    vm->DrawCheckBox(canvas.DC(), CRect(0, 0, 16, 16), FALSE, 2, TRUE, FALSE);
    const COLORREF face = RGB(239, 239, 242);
    // Inside the frame (1..14) and one more pixel in: neighbours alternate.
    int nFace = 0, nFill = 0;
    // Columns and rows 3 to 12 make a block of 10 x 10 pixels. The comparison with the right-hand
    // neighbour reads column 13 at the end of a row, so the alternation has to run one column past
    // the counted block.
    for (int y = 3; y <= 12; y++)
        for (int x = 3; x <= 12; x++) {
            const COLORREF c = canvas.At(x, y);
            nFace += c == face;
            nFill += c == kWhite;
            EXPECT_NE(c, canvas.At(x + 1, y)) << x << "," << y;
        }
    // Strict alternation gives five pixels of each colour in a row of ten, so 50 of each in ten
    // rows. Together they account for all 100 pixels, which leaves no room for a third colour.
    EXPECT_EQ(nFace, 50);
    EXPECT_EQ(nFill, 50);
    // The ring just inside the frame keeps the fill.
    EXPECT_EQ(canvas.At(2, 8), kWhite);
}

TEST_F(VS2012ButtonsTest, CheckMarkTakesTheColourOfTheState)
{
    // In the pressed case the fill and the frame are both the accent, so white pixels can only
    // come from the mark.
    struct Case {
        const char* name;
        VS::Style style;
        BOOL highlighted, pressed, enabled;
        COLORREF mark;
    } cases[] = {
        {"at rest: the menu-image tint", VS::VS2012_Light, FALSE, FALSE, TRUE, RGB(113, 113, 113)},
        {"hot: the accent", VS::VS2012_Light, TRUE, FALSE, TRUE, kAccent},
        {"pressed on a dark accent: white", VS::VS2012_Light, FALSE, TRUE, TRUE, kWhite},
        {"disabled: the bar shadow", VS::VS2012_Dark, FALSE, FALSE, FALSE, RGB(120, 120, 120)},
    };
    for (const Case& c : cases) {
        auto vm = Make<CVs2012Draw>(c.style);
        // Has to be set before the draw, since the mark is painted within that call.
        vm->m_bOwnCheckMark = TRUE;
        CVmCanvas canvas(24, 24);
        vm->DrawCheckBox(canvas.DC(), CRect(0, 0, 24, 24), c.highlighted, 1, c.enabled, c.pressed);
        // Counting over the whole canvas keeps the check independent of the exact pixels the mark
        // covers.
        EXPECT_GT(canvas.Count(c.mark), 0) << c.name;
    }
}

// ---- radio buttons ----

TEST_F(VS2012ButtonsTest, RadioDotAndOutlineFollowTheState)
{
    // The colour for a disabled button in the light style is computed with the draw manager's own
    // helper, so the rounding of the 0.1 darkening is not repeated here by hand.
    struct Case {
        const char* name;
        VS::Style style;
        BOOL highlighted, enabled;
        COLORREF dot;
    } cases[] = {
        {"hot: the accent text colour", VS::VS2012_Light, TRUE, TRUE, kAccentText},
        {"at rest: the bar text", VS::VS2012_Light, FALSE, TRUE, RGB(30, 30, 30)},
        {"disabled in light: the darkened shadow outline colour", VS::VS2012_Light, FALSE, FALSE,
         CVizoDrawManager::ColorMakeDarker(kLightShadow, 0.1)},
        {"disabled in dark: the bar shadow", VS::VS2012_Dark, FALSE, FALSE, RGB(120, 120, 120)},
    };
    for (const Case& c : cases) {
        auto vm = Make<CVs2012Draw>(c.style);
        CVmCanvas canvas(20, 20);
        // The TRUE between highlighted and enabled switches the button on; without it there would
        // be no dot to read.
        EXPECT_TRUE(vm->DrawRadioButton(canvas.DC(), CRect(0, 0, 20, 20), c.highlighted, TRUE, c.enabled, FALSE));
        // The middle of a 20-pixel square falls between pixels 9 and 10, so this is one of the
        // four central pixels and well inside the dot.
        EXPECT_EQ(canvas.At(9, 9), c.dot) << c.name;
        EXPECT_EQ(canvas.At(0, 0), kBack) << c.name;
    }
}

// ---- progress ----

// The status and ribbon progress with its text, as the looks draw it.
TEST_F(VS2012ButtonsTest, ProgressWithTextFillsItsShareAndWritesOverBoth)
{
    // The contrast colours are asked for rather than written out, because the text has to suit
    // whichever part of the bar lies beneath it.
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    const COLORREF clrOnAccent = CVizoDrawManager::GetContrastTextColor(kAccent);
    const COLORREF clrOnHighlight = CVizoDrawManager::GetContrastTextColor(kAccentHighlight);
    // The share is taken of the full width of 200 and then loses one pixel to the frame: 60 of 100
    // gives 120, less one is 119; 25 gives 50, less one is 49. The middle of the bar, near column
    // 100, is therefore on the done part in the first case and on the remainder in the second.
    struct Case {
        long pos;
        int doneRight; // first column after the done part (inside the one-pixel frame)
        COLORREF textInMiddle;
    } cases[] = {{60, 119, clrOnAccent}, {25, 49, clrOnHighlight}};
    for (const Case& c : cases) {
        CVmCanvas canvas(200, 24);
        EXPECT_TRUE(vm->DrawStatusBarProgress(canvas.DC(), nullptr, CRect(0, 0, 200, 24), 100, c.pos, 0, 0, 0, TRUE));
        EXPECT_EQ(canvas.At(1, 1), kAccent) << c.pos;
        // This pair of reads pins the boundary exactly: the last done column and the first one
        // after it, in row 1, above the rows searched for text.
        EXPECT_EQ(canvas.At(c.doneRight - 1, 1), kAccent) << c.pos;
        EXPECT_EQ(canvas.At(c.doneRight, 1), kAccentHighlight) << c.pos;
        EXPECT_EQ(canvas.At(0, 0), GD().m_clrBarHilite) << "the ribbon frame";
        // "60%" / "25%" centred: its strokes in the middle take the colour of what lies below.
        int nText = 0;
        // Columns 85 to 114 lie wholly on one side of the boundary in both cases, so a single text
        // colour is enough for the whole window.
        for (int y = 4; y < 20; y++)
            for (int x = 85; x < 115; x++)
                nText += canvas.At(x, y) == c.textInMiddle;
        EXPECT_GT(nText, 10) << c.pos;
    }
    // The flag belongs to the look and not to one call, so leaving it on would carry over into the
    // next progress bar drawn with the same object.
    EXPECT_FALSE(vm->m_bRibbonProgressBar) << "restored";
}

// Positions and ranges the bar must survive: the done part stays within the
// bar, 64-bit products do not overflow, no range draws nothing done.
TEST_F(VS2012ButtonsTest, ProgressClampsThePositionAndKeepsAnEmptyRangeEmpty)
{
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    struct Case {
        const char* name;
        long range, pos;
        // The share of the full width is rounded down before the frame is taken off. LONG_MAX / 2
        // is just under half, so 200 columns give 99.99..., cut to 99; less one for the frame, the
        // done part ends before column 98 and fills columns 1 to 97. At the end of the range, 200
        // less one leaves columns 1 to 198.
        int doneColumns; // accent columns inside the frame, of 198
    } cases[] = {
        {"past the end: all", 100, 250, 198},
        {"negative: none", 100, -40, 0},
        {"no range", 0, 10, 0},
        {"negative range", -5, 3, 0},
        {"the largest range at its end", LONG_MAX, LONG_MAX, 198},
        {"the largest range half way", LONG_MAX, LONG_MAX / 2, 97},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(200, 10);
        // The percentage is switched off, so no text can cover accent pixels in the row that is
        // counted.
        EXPECT_TRUE(vm->DrawStatusBarProgress(canvas.DC(), nullptr, CRect(0, 0, 200, 10), c.range, c.pos, 0, 0, 0,
                                              FALSE))
            << c.name;
        int nDone = 0;
        // Starts and stops one column inside the canvas, which leaves the frame out of the count.
        for (int x = 1; x < 199; x++)
            nDone += canvas.At(x, 5) == kAccent;
        EXPECT_EQ(nDone, c.doneColumns) << c.name;
    }
    // No range with the percentage asked for: the empty bar and no text.
    CVmCanvas canvas(200, 24);
    vm->DrawStatusBarProgress(canvas.DC(), nullptr, CRect(0, 0, 200, 24), 0, 0, 0, 0, 0, TRUE);
    // The frame takes one pixel on each side of 200 x 24, leaving 198 x 22. An exact match means
    // that not one inner pixel was spent on text or on a done part.
    EXPECT_EQ(canvas.Count(kAccentHighlight), 198 * 22);
}

TEST_F(VS2012ButtonsTest, ProgressBackgroundDependsOnTheFrameAndTheStyle)
{
    // kNone in the back column stands for the look's own accent highlight, which is known only
    // after Make.
    struct Case {
        const char* name;
        VS::Style style;
        BOOL frame;
        COLORREF back, edge;
    } cases[] = {
        {"light framed: no background, a 3-D dark-shadow frame", VS::VS2012_Light, TRUE, kBack, kNone},
        {"light unframed: the pale accent highlight", VS::VS2012_Light, FALSE,
         CVizoDrawManager::ColorSetLightness(kAccentHighlight, 0.9), kNone},
        {"dark framed: the accent highlight", VS::VS2012_Dark, TRUE, kNone, kNone},
    };
    for (const Case& c : cases) {
        auto vm = Make<CVs2012Draw>(c.style);
        // Read during the draw, so it has to be set between making the look and calling it.
        vm->m_bProgressBarFrame = c.frame;
        CVmCanvas canvas(100, 10);
        // The done part is handed in ready-made as the second rectangle, columns 0 to 39, with 40
        // in a range from 0 to 100 to match.
        EXPECT_TRUE(vm->DrawProgressBar(canvas.DC(), CRect(0, 0, 100, 10), CRect(0, 0, 40, 10), FALSE, FALSE, 40, 0,
                                        100));
        const COLORREF back = c.back == kNone ? vm->m_clrAccentHighlight : c.back;
        // Column 70 is well to the right of the done part in both layouts, so it shows the
        // background alone.
        EXPECT_EQ(canvas.At(70, 5), back) << c.name;
        // With a frame the outermost pixel belongs to the frame and the done part shrinks by one
        // on each side, to columns 1 to 38, so column 39 already shows the background. Without a
        // frame it keeps its full rectangle, and (39, 9) is its last corner.
        if (c.frame) {
            EXPECT_EQ(canvas.At(0, 5), GD().m_clrBtnDkShadow) << c.name;
            EXPECT_EQ(canvas.At(1, 1), kAccent) << c.name << ": one pixel inside";
            EXPECT_EQ(canvas.At(39, 5), back) << c.name;
        } else {
            EXPECT_EQ(canvas.At(0, 0), kAccent) << c.name;
            EXPECT_EQ(canvas.At(39, 9), kAccent) << c.name;
        }
    }
}

TEST_F(VS2012ButtonsTest, ShapesDrawNothingOutsideOddRectangles)
{
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    // An empty rectangle, one with its edges reversed, two that vanish or nearly vanish once a
    // pixel is taken off each side, and one far larger than the canvas.
    const CRect rects[] = {CRect(0, 0, 0, 0), CRect(30, 10, 10, 5), CRect(5, 5, 6, 6), CRect(2, 2, 4, 4),
                           CRect(-15000, -15000, 15000, 15000)};
    for (const CRect& r : rects) {
        CVmCanvas canvas(40, 20);
        // Half done and with the percentage on, so the text is held to the rectangle as well as
        // the bar.
        vm->DrawStatusBarProgress(canvas.DC(), nullptr, r, 100, 50, 0, 0, 0, TRUE);
        vm->DrawCheckBox(canvas.DC(), r, TRUE, 2, TRUE, FALSE);
        vm->DrawRadioButton(canvas.DC(), r, TRUE, TRUE, TRUE, FALSE);
        vm->OnDrawExpandoButton(canvas.DC(), r, TRUE, TRUE, FALSE, TRUE);
        // PtInRect is false for any point when a rectangle is empty or reversed, so in those cases
        // the whole canvas must stay untouched. The huge rectangle contains the whole canvas, so
        // there the count stays at zero and the case shows only that the calls return.
        int nOutside = 0;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 40; x++)
                nOutside += !r.PtInRect(CPoint(x, y)) && canvas.At(x, y) != kBack;
        EXPECT_EQ(nOutside, 0) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

// ---- fallback ----

TEST_F(VS2012ButtonsTest, FallbackHandsTheShapesBackToTheSystemStyle)
{
    for (int mode = 0; mode < 2; mode++) {
        // Comes before Make, so that the look is built with the fallback already in force.
        UseFallback(mode);
        auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
        CVmCanvas canvas(30, 20);
        // No visual style on this system: the wrapper declines, the caller draws its classic look.
        EXPECT_FALSE(vm->DrawCheckBox(canvas.DC(), CRect(0, 0, 20, 20), FALSE, 1, TRUE, FALSE)) << mode;
        EXPECT_FALSE(vm->DrawRadioButton(canvas.DC(), CRect(0, 0, 20, 20), FALSE, TRUE, TRUE, FALSE)) << mode;
        EXPECT_FALSE(vm->DrawStatusBarProgress(canvas.DC(), nullptr, CRect(0, 0, 30, 20), 10, 5, 0, 0, 0, TRUE))
            << mode;
        // Declining has to mean drawing nothing at all: the caller goes on to paint its classic
        // look on the same surface.
        EXPECT_EQ(canvas.Count(kBack), 30 * 20) << mode;
        // Measured against a plain base object, so the test holds whatever size the base answers.
        EXPECT_EQ(vm->GetExpandoButtonSize(), CVs2010Base().GetExpandoButtonSize()) << mode;
    }
}

// ---- expando buttons, button faces, placeholder images, links ----

TEST_F(VS2012ButtonsTest, ExpandoButtonIsACircleInTheStateFill)
{
    struct Case {
        const char* name;
        VS::Style style;
        BOOL hot, pressed, enabled;
        COLORREF fill;
    } cases[] = {
        {"light at rest: white", VS::VS2012_Light, FALSE, FALSE, TRUE, kWhite},
        {"dark at rest: the bar face", VS::VS2012_Dark, FALSE, FALSE, TRUE, RGB(45, 45, 48)},
        {"hot: the hover fill", VS::VS2012_Blue, TRUE, FALSE, TRUE, RGB(255, 240, 208)},
        {"pressed: the pressed fill", VS::VS2012_Light, FALSE, TRUE, TRUE, kAccent},
        {"disabled: the bar face", VS::VS2012_Light, FALSE, FALSE, FALSE, RGB(239, 239, 242)},
    };
    for (const Case& c : cases) {
        auto vm = Make<CVs2012Draw>(c.style);
        // The canvas takes the size the look asks for, so the points read below move with it.
        const CSize size = vm->GetExpandoButtonSize();
        CVmCanvas canvas(size.cx, size.cy);
        EXPECT_TRUE(vm->OnDrawExpandoButton(canvas.DC(), CRect(CPoint(0, 0), size), TRUE, c.hot, c.pressed,
                                            c.enabled));
        // On the vertical axis three rows from the top, which is inside the circle but away from
        // its centre.
        EXPECT_EQ(canvas.At(size.cx / 2, 3), c.fill) << c.name;
        EXPECT_EQ(canvas.At(0, 0), kBack) << c.name << ": a circle";
    }
}

TEST_F(VS2012ButtonsTest, ButtonFaceByStyleAndState)
{
    // The pressed case is also hot, and its expected fill is the accent rather than the hover
    // fill: pressed wins over hot.
    struct Case {
        const char* name;
        VS::Style style;
        BOOL pushed, hot, checked;
        COLORREF fill, pen, text; // kNone fill: the look's window colour
    } cases[] = {
        {"light at rest: the window", VS::VS2012_Light, FALSE, FALSE, FALSE, kNone, kLightDkShadow, RGB(30, 30, 30)},
        {"dark at rest: the bar shadow pen", VS::VS2012_Dark, FALSE, FALSE, FALSE, kNone, RGB(120, 120, 120),
         RGB(241, 241, 241)},
        {"blue at rest: the bar face", VS::VS2012_Blue, FALSE, FALSE, FALSE, RGB(214, 219, 233), RGB(133, 145, 162),
         RGB(27, 41, 62)},
        {"light pressed: the accent with the pressed text", VS::VS2012_Light, TRUE, TRUE, FALSE, kAccent,
         kLightDkShadow, kWhite},
        {"light hot: the hover fill", VS::VS2012_Light, FALSE, TRUE, FALSE, kLightLight, kLightDkShadow,
         RGB(30, 30, 30)},
        {"light checked: the checked fill in the accent pen", VS::VS2012_Light, FALSE, FALSE, TRUE,
         RGB(239, 239, 242), kAccent, RGB(30, 30, 30)},
    };
    for (const Case& c : cases) {
        auto vm = Make<CVs2012Draw>(c.style);
        // No window is created; the look reads the state straight from these members.
        CVizoButton button;
        button.m_bPushed = c.pushed;
        button.m_bHighlighted = c.hot;
        button.m_bChecked = c.checked;
        CVmCanvas canvas(40, 20);
        // Starts at a marker, so the comparison below fails if the call leaves the text colour
        // unwritten.
        COLORREF clrText = kNone;
        EXPECT_TRUE(vm->OnDrawButtonFace(canvas.DC(), CRect(0, 0, 40, 20), &button, clrText)) << c.name;
        EXPECT_EQ(clrText, c.text) << c.name;
        // The left edge half way down, where only the border pen can have drawn.
        EXPECT_EQ(canvas.At(0, 10), c.pen) << c.name;
        EXPECT_EQ(canvas.At(20, 10), c.fill == kNone ? vm->m_clrWindow : c.fill) << c.name;
    }
}

// The Office 2003 layer's control bodies ask the wrapper first, so every
// control that draws a check box, radio button or status progress through
// the manager gets the flat shapes.
TEST_F(VS2012ButtonsTest, ControlsReachTheFlatShapesThroughTheManager)
{
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    CVmCanvas check(16, 16), radio(16, 16), progress(100, 12);
    // The order differs from DrawCheckBox: here the check state comes first, then highlighted,
    // pressed and enabled.
    vm->OnDrawCheckBox(check.DC(), CRect(0, 0, 16, 16), 0, TRUE, FALSE, TRUE);
    EXPECT_EQ(check.At(1, 1), kAccent) << "a hot box's accent frame";
    EXPECT_EQ(check.At(8, 8), kLightLight);
    vm->OnDrawRadioButton(radio.DC(), CRect(0, 0, 16, 16), TRUE, FALSE, FALSE, TRUE);
    EXPECT_EQ(radio.At(7, 7), RGB(30, 30, 30));
    // One of four on a width of 100 is 25, less one for the frame, so column 10 is done and column
    // 60 is not.
    vm->OnDrawStatusBarProgress(progress.DC(), nullptr, CRect(0, 0, 100, 12), 4, 1, 0, 0, 0, FALSE);
    EXPECT_EQ(progress.At(10, 6), kAccent);
    EXPECT_EQ(progress.At(60, 6), kAccentHighlight);
}

TEST_F(VS2012ButtonsTest, PlaceholderImageIsARingedCircle)
{
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    for (BOOL disabled : {FALSE, TRUE}) {
        CVmCanvas canvas(32, 32);
        vm->OnDrawRibbonDefaultButtonImage(canvas.DC(), CRect(0, 0, 32, 32), disabled);
        EXPECT_EQ(canvas.At(16, 16), disabled ? GD().m_clrGrayedText : RGB(207, 224, 219)) << disabled;
        // From the centre at 16 to column and row 2 is 14 each way, nearly 20 along the diagonal,
        // which is beyond the radius of 16.
        EXPECT_EQ(canvas.At(2, 2), kBack) << disabled;
    }
}

TEST_F(VS2012ButtonsTest, LinkColoursComeFromTheAccentOutsideTheBlueStyle)
{
    CVizoURLLinkButton link;
    // The link takes its colour from the look only while this is set; the last check below clears
    // it again.
    link.m_bVisualManagerStyle = TRUE;
    auto light = Make<CVs2012Draw>(VS::VS2012_Light);
    EXPECT_EQ(light->GetLinkButtonTextColor(&link, FALSE), kAccent) << "a dark accent";
    EXPECT_EQ(light->GetLinkButtonTextColor(&link, TRUE), kAccentText);
    auto pale = Make<CVs2012Draw>(VS::VS2012_Light, VS::AccentColorCustom, RGB(230, 200, 150));
    // An accent this light would be hard to read as a link, so the expected colour is the accent
    // text darkened by a further 0.1.
    EXPECT_EQ(pale->GetLinkButtonTextColor(&link, FALSE), CVizoDrawManager::ColorMakeDarker(pale->m_clrAccentText, 0.1));
    auto blue = Make<CVs2012Draw>(VS::VS2012_Blue);
    // Only the difference from the accent is checked, since the base colour is not this look's to
    // fix.
    EXPECT_NE(blue->GetLinkButtonTextColor(&link, FALSE), blue->m_clrAccent) << "the blue style keeps the base";
    link.m_bVisualManagerStyle = FALSE;
    EXPECT_NE(light->GetLinkButtonTextColor(&link, FALSE), kAccent) << "a link in its own style";
}

} // namespace vs2012buttons_test
