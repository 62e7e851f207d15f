// The VS2012 family's scroll bars, sliders and progress fill, read back from
// memory DCs.
#include "ThemeFixture.h"
#include "VmVS2012Double.h"

#include "VizoProgressCtrl.h"
#include "VizoScrollBar.h"

#include "AfxWin.h"

namespace vs2012scrollbars_test {

using VS = CVizoVisualManagerVS2012;

// The tests call the drawing methods directly, mostly with a null control, so style, accent and
// the state flags decide the result. Real windows are created only where the manager has to read a
// window's layout direction. Static settings changed in a loop keep their last value until they
// are assigned again.
class VS2012ScrollBarsTest : public VizoThemeTest {
protected:
    CVsFamilySettingsGuard m_guard;
};

// The thumb keeps 4 pixels of track on each side across the bar; its colour
// follows the state; a disabled thumb leaves only the track.
TEST_F(VS2012ScrollBarsTest, ThumbByStateAndStyle)
{
    // The disabled row expects the same colour for thumb and back, which is how a missing thumb
    // shows up in the pixels.
    const struct {
        VS::Style style;
        BOOL hot, pressed, disabled;
        COLORREF back, thumb;
    } rows[] = {
        {VS::VS2012_Light, FALSE, FALSE, FALSE, RGB(239, 239, 242), RGB(204, 206, 219)},
        {VS::VS2012_Light, TRUE, FALSE, FALSE, RGB(239, 239, 242), RGB(162, 164, 165)},
        {VS::VS2012_Light, FALSE, FALSE, TRUE, RGB(239, 239, 242), RGB(239, 239, 242)},
        {VS::VS2012_Dark, FALSE, FALSE, FALSE, CVizoDrawManager::ColorMakeDarker(RGB(90, 90, 90), 0.1),
         RGB(120, 120, 120)},
    };
    for (const auto& row : rows) {
        VS::m_Style = row.style;
        CVs2012Double vm;
        CVmCanvas canvas(30, 17);
        vm.OnDrawScrollBarThumb(canvas.DC(), nullptr, CRect(0, 0, 30, 17), TRUE, row.hot, row.pressed, row.disabled);
        // The bar is 17 high and the inset is 4, so the thumb covers rows 4 to 12. Rows 3 and 13
        // are the nearest track rows, and these four reads pin both edges to the pixel.
        EXPECT_EQ(canvas.At(10, 3), row.back) << row.style << row.hot << row.disabled;
        EXPECT_EQ(canvas.At(10, 4), row.thumb) << row.style << row.hot << row.disabled;
        EXPECT_EQ(canvas.At(10, 12), row.thumb);
        EXPECT_EQ(canvas.At(10, 13), row.back);
    }
    // Pressed: the prompt colour, on a vertical bar inset left and right.
    VS::m_Style = VS::VS2012_Light;
    CVs2012Double vm;
    CVmCanvas canvas(17, 30);
    // Both hot and pressed are set, and the pressed colour is expected, so pressed takes
    // precedence. The style was put back to light first because the loop above ends in dark.
    vm.OnDrawScrollBarThumb(canvas.DC(), nullptr, CRect(0, 0, 17, 30), FALSE, TRUE, TRUE, FALSE);
    EXPECT_EQ(canvas.At(3, 10), RGB(239, 239, 242));
    EXPECT_EQ(canvas.At(4, 10), vm.m_clrTextPrompt);
}

// A right-to-left horizontal bar swaps its arrows; the track takes the
// background colour.
TEST_F(VS2012ScrollBarsTest, ArrowsAndTrack)
{
    // The arrow direction depends on the extended style of a real window, so a null bar would not
    // do here. The parent is a popup that is never shown.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CVizoScrollBar ltr, rtl;
    // ASSERT ends the test if creation fails, since the drawing calls below would otherwise work
    // on a bar without a window.
    ASSERT_TRUE(ltr.Create(WS_CHILD | SBS_HORZ, CRect(0, 0, 120, 17), &parent, 1));
    ASSERT_TRUE(rtl.Create(WS_CHILD | SBS_HORZ, CRect(0, 20, 120, 37), &parent, 2));
    rtl.ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    CVs2012Double vm;
    const CRect rect(0, 0, 17, 17);
    // The three drawings share size, rectangle and state, so a difference can come only from the
    // first-button flag or from the bar's layout style.
    CVmCanvas first(17, 17), last(17, 17), rtlFirst(17, 17);
    vm.OnDrawScrollBarArrowButton(first.DC(), &ltr, rect, TRUE, FALSE, FALSE, TRUE, FALSE);
    vm.OnDrawScrollBarArrowButton(last.DC(), &ltr, rect, TRUE, FALSE, FALSE, FALSE, FALSE);
    vm.OnDrawScrollBarArrowButton(rtlFirst.DC(), &rtl, rect, TRUE, FALSE, FALSE, TRUE, FALSE);
    EXPECT_FALSE(first.SameAs(last)) << "two different arrows";
    EXPECT_TRUE(rtlFirst.SameAs(last)) << "the first button of a right-to-left bar points right";
    EXPECT_EQ(first.At(0, 0), RGB(239, 239, 242));

    CVmCanvas track(40, 17);
    EXPECT_EQ(vm.OnFillScrollBarTrack(track.DC(), &ltr, CRect(0, 0, 40, 17), TRUE, FALSE, FALSE, TRUE, FALSE), 0);
    EXPECT_EQ(track.Count(RGB(239, 239, 242)), 40 * 17);
    // Destroying the parent also destroys both child windows while their C++ objects still exist.
    // Locals are destructed in reverse order, so otherwise the bars would go first with their
    // windows still attached.
    parent.DestroyWindow();
}

// Degenerate rectangles draw nothing outside what they cover.
TEST_F(VS2012ScrollBarsTest, DegenerateRectangles)
{
    CVs2012Double vm;
    // The four cases are an empty rectangle, an inverted one, a single pixel, and one reaching far
    // beyond the canvas on both sides.
    for (const CRect& rect : {CRect(10, 10, 10, 10), CRect(20, 20, 5, 5), CRect(3, 3, 4, 4), CRect(-15000, 2, 15000, 9)}) {
        CVmCanvas canvas(30, 12);
        vm.OnDrawScrollBarThumb(canvas.DC(), nullptr, rect, TRUE, TRUE, FALSE, FALSE);
        vm.OnDrawScrollBarArrowButton(canvas.DC(), nullptr, rect, FALSE, TRUE, FALSE, TRUE, FALSE);
        vm.OnFillScrollBarTrack(canvas.DC(), nullptr, rect, TRUE, FALSE, FALSE, TRUE, FALSE);
        vm.OnDrawSliderThumb(canvas.DC(), nullptr, rect, TRUE, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE);
        CRect inside;
        // For the empty and inverted rectangles the intersection is empty, so the whole canvas has
        // to stay background. For the wide one it is columns 0 to 29 and rows 2 to 8, which are
        // left unchecked because painting is allowed there.
        inside.IntersectRect(rect, CRect(0, 0, 30, 12));
        for (int y = 0; y < 12; y++)
            for (int x = 0; x < 30; x++)
                if (!inside.PtInRect(CPoint(x, y)))
                    ASSERT_EQ(canvas.At(x, y), kBack) << x << "," << y << " for " << rect.left << "," << rect.top;
    }
}

// The slider thumb: a block centred in the given rectangle, coloured by
// state and accent.
TEST_F(VS2012ScrollBarsTest, SliderThumbGeometryAndColours)
{
    CVs2012Double vm;
    CVmCanvas canvas(20, 30);
    // Horizontal: (0,0)-(11,21) inset to (1,2)-(10,19): w 9, cy 10, so rows
    // 2-17 and columns 3-7.
    vm.OnDrawSliderThumb(canvas.DC(), nullptr, CRect(0, 0, 11, 21), FALSE, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE);
    // (3, 2) and (7, 17) are opposite corners of the block; the three background reads further
    // down lie one pixel beyond its right, bottom and left edges.
    EXPECT_EQ(canvas.At(3, 2), RGB(162, 164, 165)) << "border";
    EXPECT_EQ(canvas.At(5, 10), RGB(239, 239, 242)) << "fill";
    EXPECT_EQ(canvas.At(7, 17), RGB(162, 164, 165));
    EXPECT_EQ(canvas.At(8, 10), kBack);
    EXPECT_EQ(canvas.At(5, 18), kBack);
    EXPECT_EQ(canvas.At(2, 10), kBack);

    // A dark accent is lightened for the fill and used unchanged as the border, with the dark
    // style scaling it to 140 percent. A pale accent would hardly stand out, so it is darkened
    // instead: by 0.05 for the fill and 0.5 for the border.
    const struct {
        VS::Style style;
        COLORREF accent;
        COLORREF fill, border;
    } rows[] = {
        {VS::VS2012_Light, RGB(0, 122, 204), RGB(0, 170, 255), RGB(0, 122, 204)},
        {VS::VS2012_Blue, RGB(0, 122, 204), RGB(0, 170, 255), RGB(0, 122, 204)},
        {VS::VS2012_Dark, RGB(0, 122, 204), CVizoDrawManager::ScaleColorPercent(RGB(0, 122, 204), 140),
         RGB(0, 122, 204)},
        {VS::VS2012_Light, RGB(230, 200, 150), CVizoDrawManager::ColorMakeDarker(RGB(230, 200, 150), 0.05),
         CVizoDrawManager::ColorMakeDarker(RGB(230, 200, 150), 0.5)},
    };
    VS::m_AccentColor = VS::AccentColorCustom;
    for (const auto& row : rows) {
        VS::m_Style = row.style;
        VS::m_clrAccent = row.accent;
        CVs2012Double hot;
        CVmCanvas c(20, 30);
        // The rectangle is the one traced above, so (5, 10) is again inside the block and (3, 2)
        // on its border.
        hot.OnDrawSliderThumb(c.DC(), nullptr, CRect(0, 0, 11, 21), TRUE, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE);
        EXPECT_EQ(c.At(5, 10), row.fill) << row.style;
        EXPECT_EQ(c.At(3, 2), row.border) << row.style;
    }
}

TEST_F(VS2012ScrollBarsTest, SliderColoursAndChannelLine)
{
    CVs2012Double vm;
    const COLORREF clr = RGB(0, 140, 234); // the dark accent's light variant
    EXPECT_EQ(vm.GetSliderThumbColor(nullptr, FALSE, FALSE, FALSE), clr);
    EXPECT_EQ(vm.GetSliderThumbColor(nullptr, TRUE, FALSE, FALSE), CVizoDrawManager::ColorMakeLighter(clr, 0.1));
    // Pressed is derived from the idle colour, not from the highlighted one, although both flags
    // are set.
    EXPECT_EQ(vm.GetSliderThumbColor(nullptr, TRUE, TRUE, FALSE), CVizoDrawManager::ColorMakeDarker(clr, 0.2));
    EXPECT_EQ(vm.GetSliderThumbColor(nullptr, FALSE, FALSE, TRUE), RGB(204, 206, 219)) << "the base's disabled";
    EXPECT_EQ(vm.GetSliderChannelColor(nullptr, FALSE), clr);
    EXPECT_EQ(vm.GetSliderThumbBorderColor(nullptr, TRUE, FALSE, FALSE), kNone);

    CVmCanvas canvas(40, 9);
    vm.OnDrawSliderChannel(canvas.DC(), nullptr, FALSE, CRect(0, 0, 40, 9), FALSE);
    // A channel 9 pixels high has its middle at row 4. The background in rows 3 and 5 shows that
    // the line is a single pixel thick.
    EXPECT_EQ(canvas.At(20, 4), RGB(162, 164, 165));
    EXPECT_EQ(canvas.At(20, 3), kBack);
    EXPECT_EQ(canvas.At(20, 5), kBack);
}

TEST_F(VS2012ScrollBarsTest, ProgressFillAndColour)
{
    CVs2012Double vm;
    // The colour answered here is the light variant, while the fill tested below uses the plain
    // accent, so the two must not be merged.
    EXPECT_EQ(vm.GetProgressBarColor(nullptr), RGB(0, 140, 234));
    EXPECT_TRUE(vm.IsOwnerDrawScrollBar());

    CVizoProgressCtrl themed, ownColour;
    themed.m_bVisualManagerStyle = TRUE;
    ownColour.m_bVisualManagerStyle = TRUE;
    // Both controls ask for the manager's style, so this colour is the only difference between
    // them and has to be what turns the flat fill off.
    ownColour.m_clrBar = RGB(0, 128, 0);
    CVmCanvas a(10, 10), b(10, 10);
    vm.OnFillProgressBar(a.DC(), &themed, CRect(0, 0, 10, 10));
    vm.OnFillProgressBar(b.DC(), &ownColour, CRect(0, 0, 10, 10));
    EXPECT_EQ(a.At(5, 5), RGB(0, 122, 204));
    EXPECT_NE(b.At(5, 5), RGB(0, 122, 204)) << "a bar colour of its own keeps the XP look";
}

// At 8 bits per pixel the parent draws: no accent anywhere.
TEST_F(VS2012ScrollBarsTest, ReducedColoursDrawTheParent)
{
    UseBitsPerPixel(8);
    CVizoVisualManager::GetActive();
    CVs2012Double vm;
    CVizoVisualManagerVS2010 parent;
    // The expected answer is asked from a real parent object, so the test holds whichever value
    // the parent returns.
    EXPECT_EQ(vm.IsOwnerDrawScrollBar(), parent.IsOwnerDrawScrollBar());
    CVmCanvas mine(30, 17), theirs(30, 17);
    // The highlighted state is used because the flat look would paint it in an accent colour,
    // making any difference from the parent visible.
    vm.OnDrawSliderThumb(mine.DC(), nullptr, CRect(0, 0, 11, 17), TRUE, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE);
    parent.OnDrawSliderThumb(theirs.DC(), nullptr, CRect(0, 0, 11, 17), TRUE, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE);
    EXPECT_TRUE(mine.SameAs(theirs));
}

} // namespace vs2012scrollbars_test
