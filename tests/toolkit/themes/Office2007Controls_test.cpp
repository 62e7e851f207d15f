// The Office 2007 look's standalone controls: push buttons and their image
// indexes, the calculator's keys, combo borders and drop buttons, spin
// buttons, scroll-bar thumbs and slider thumbs, read back from memory DCs.
#include "Office2007Fixture.h"
#include "VizoVmCanvas.h"

#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoScrollBar.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoVisualManager2007.h"

namespace {

constexpr COLORREF kCtlBorder07 = RGB(10, 20, 30);

class Office2007ControlsTest : public Office2007ThemeTest {};

} // namespace

TEST_F(Office2007ControlsTest, ImageIndexesOfButtonsAndCalculatorKeys)
{
    const struct {
        BOOL disabled, pressed, hot;
        int index;
    } push[] = {{TRUE, TRUE, TRUE, 6}, {FALSE, TRUE, TRUE, 2}, {FALSE, TRUE, FALSE, 2}, {FALSE, FALSE, TRUE, 1},
                {FALSE, FALSE, FALSE, 0}};
    for (const auto& c : push)
        EXPECT_EQ(CVizoVisualManager2007::PushButtonImageIndex(c.disabled, c.pressed, c.hot), c.index)
            << c.disabled << c.pressed << c.hot;

    // State 1 pressed, 2 hot; command 14 always looks hot; with the calculator's
    // own strip the active looks move up by 2 and idle keys take their group's frame.
    const struct {
        int state;
        UINT command;
        BOOL own;
        int index;
    } calc[] = {{1, 5, FALSE, 2}, {2, 5, FALSE, 1}, {0, 14, FALSE, 1}, {0, 5, FALSE, 0}, {1, 5, TRUE, 4},
                {0, 14, TRUE, 3}, {0, 100, TRUE, 2}, {0, 16, TRUE, 1}, {0, 50, TRUE, 1}, {0, 59, TRUE, 1},
                {0, 17, TRUE, 0}, {0, 60, TRUE, 0}, {0, 0, TRUE, 0}};
    for (const auto& c : calc)
        EXPECT_EQ(CVizoVisualManager2007::CalculatorButtonImageIndex(c.state, c.command, c.own), c.index)
            << c.state << "/" << c.command << "/" << c.own;
}

TEST_F(Office2007ControlsTest, DisabledPushButtonTakesImageSixAndDisabledText)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->m_ctrlRibbonBtnPush.IsValid());
    p->m_clrRibbonBarBtnTextDisabled = RGB(141, 141, 141);
    p->m_clrRibbonBarBtnTextHighlighted = RGB(1, 2, 200);
    p->m_clrRibbonBarBtnText = RGB(3, 4, 5);
    const CRect rect(0, 0, 70, 24);
    CVmCanvas drawn(70, 24), expected(70, 24), hot(70, 24);
    EXPECT_EQ(p->OnDrawPushButton(drawn.DC(), rect, nullptr, TRUE, FALSE, FALSE, TRUE), RGB(141, 141, 141));
    p->m_ctrlRibbonBtnPush.Draw(expected.DC(), CRect(1, 0, 70, 23), 6);
    EXPECT_TRUE(drawn.SameAs(expected));
    CVmCanvas rest0(70, 24);
    p->m_ctrlRibbonBtnPush.Draw(rest0.DC(), CRect(1, 0, 70, 23), 0);
    EXPECT_FALSE(drawn.SameAs(rest0));
    EXPECT_EQ(p->OnDrawPushButton(hot.DC(), rect, nullptr, TRUE, TRUE, FALSE, TRUE), RGB(1, 2, 200));
    EXPECT_FALSE(hot.SameAs(expected));
    CVmCanvas rest(70, 24);
    EXPECT_EQ(p->OnDrawPushButton(rest.DC(), rect, nullptr, TRUE, TRUE, FALSE, FALSE), RGB(3, 4, 5));
}

TEST_F(Office2007ControlsTest, ComboBorderByStateAndOnGlass)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    p->m_clrComboBorder = RGB(1, 1, 1);
    p->m_clrComboBorderDisabled = RGB(2, 2, 2);
    p->m_clrComboBorderPressed = RGB(3, 3, 3);
    p->m_clrComboBorderHighlighted = RGB(4, 4, 4);
    p->m_clrComboBtnStart = RGB(5, 5, 5);
    const struct {
        BOOL disabled, dropped, hot, glass;
        COLORREF frame;
    } cases[] = {{TRUE, TRUE, TRUE, FALSE, RGB(2, 2, 2)},   {FALSE, TRUE, TRUE, FALSE, RGB(3, 3, 3)},
                 {FALSE, FALSE, TRUE, FALSE, RGB(4, 4, 4)}, {FALSE, FALSE, FALSE, FALSE, RGB(1, 1, 1)},
                 {FALSE, FALSE, FALSE, TRUE, RGB(5, 5, 5)}};
    for (const auto& c : cases) {
        CVizoDrawOnGlass glass(c.glass);
        CVmCanvas canvas(40, 20);
        p->OnDrawComboBorder(canvas.DC(), CRect(0, 0, 40, 20), c.disabled, c.dropped, c.hot, nullptr);
        // One pixel in from the edge.
        EXPECT_EQ(canvas.At(1, 10), c.frame) << c.disabled << c.dropped << c.hot << c.glass;
        EXPECT_EQ(canvas.At(0, 10), kBack);
    }
}

TEST_F(Office2007ControlsTest, ComboDropButtonWithoutItsImage)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    p->m_ctrlComboBoxBtn.CleanUp();
    p->m_clrComboBtnStart = p->m_clrComboBtnFinish = RGB(200, 200, 200);
    p->m_clrComboBtnBorder = kCtlBorder07;
    p->m_clrComboBtnStartDisabled = p->m_clrComboBtnFinishDisabled = RGB(220, 220, 220);
    p->m_clrComboBtnBorderDisabled = static_cast<COLORREF>(-1);
    // Normal: framed one pixel beyond the button at the top, right and bottom.
    CVmCanvas normal(30, 30);
    p->OnDrawComboDropButton(normal.DC(), CRect(5, 5, 20, 25), FALSE, FALSE, FALSE, nullptr);
    EXPECT_EQ(normal.At(20, 15), kCtlBorder07);
    EXPECT_EQ(normal.At(10, 4), kCtlBorder07);
    EXPECT_EQ(normal.At(10, 25), kCtlBorder07);
    // The fill covers the left column: the edit's own border stands there.
    EXPECT_EQ(normal.At(5, 15), RGB(200, 200, 200));
    // Disabled without a border colour: no frame, the fill one pixel in at the top, right and bottom.
    CVmCanvas disabled(30, 30);
    p->OnDrawComboDropButton(disabled.DC(), CRect(5, 5, 20, 25), TRUE, FALSE, FALSE, nullptr);
    EXPECT_EQ(disabled.Count(kCtlBorder07), 0);
    EXPECT_EQ(disabled.At(19, 15), kBack);
    EXPECT_EQ(disabled.At(10, 5), kBack);
    EXPECT_EQ(disabled.At(5, 6), RGB(220, 220, 220));
}

TEST_F(Office2007ControlsTest, SpinHalvesTakeThePressedAndHotColours)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    p->m_clrComboBtnStart = p->m_clrComboBtnFinish = RGB(200, 200, 200);
    p->m_clrComboBtnBorder = static_cast<COLORREF>(-1);
    p->m_clrComboBtnStartPressed = p->m_clrComboBtnFinishPressed = RGB(250, 150, 50);
    p->m_clrComboBtnBorderPressed = static_cast<COLORREF>(-1);
    p->m_clrComboBtnStartHighlighted = p->m_clrComboBtnFinishHighlighted = RGB(250, 230, 150);
    p->m_clrComboBtnBorderHighlighted = static_cast<COLORREF>(-1);
    p->m_clrComboBtnStartDisabled = p->m_clrComboBtnFinishDisabled = RGB(230, 230, 230);
    p->m_clrComboBtnBorderDisabled = static_cast<COLORREF>(-1);
    const struct {
        int bits;
        COLORREF top, bottom;
    } cases[] = {
        {0, RGB(200, 200, 200), RGB(200, 200, 200)},
        {1, RGB(250, 150, 50), RGB(200, 200, 200)},   // the first half pressed
        {2 | 4, RGB(250, 230, 150), RGB(250, 150, 50)}, // the second pressed, the first hot
        {8, RGB(200, 200, 200), RGB(250, 230, 150)},
        {0x10 | 1, RGB(230, 230, 230), RGB(230, 230, 230)}, // disabled wins
    };
    for (const auto& c : cases) {
        CVmCanvas canvas(16, 40);
        p->OnDrawSpinButtons(canvas.DC(), CRect(0, 0, 16, 40), c.bits, FALSE, nullptr);
        EXPECT_EQ(canvas.At(1, 1), c.top) << c.bits;
        EXPECT_EQ(canvas.At(1, 38), c.bottom) << c.bits;
    }
}

TEST_F(Office2007ControlsTest, ScrollThumbGripOnlyWhenRoomForIt)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    CVizoControlRenderer& icon = p->m_ctrlScrollBar_ThumbIcon[1][0];
    // Stand-ins where the style ships no scroll-bar strips.
    if (!icon.IsValid())
        ASSERT_TRUE(p->m_ctrlRibbonSliderThumb.CopyTo(icon));
    for (CVizoControlRenderer* r : {&p->m_ctrlScrollBar_ThumbBack[1][0], &p->m_ctrlScrollBar_Back[1][0]})
        if (!r->IsValid())
            ASSERT_TRUE(p->m_ctrlRibbonBtnPush.CopyTo(*r));
    const CSize grip = icon.GetParams().m_rectImage.Size();
    // Only 4 pixels larger than the grip both ways: no grip.
    const CRect small(0, 0, grip.cx + 4, grip.cy + 4), large(0, 0, grip.cx + 12, grip.cy + 12);
    for (const CRect& r : {small, large}) {
        CVmCanvas withIcon(r.Width(), r.Height()), without(r.Width(), r.Height());
        p->OnDrawScrollBarThumb(withIcon.DC(), nullptr, r, FALSE, FALSE, FALSE, FALSE);
        CVizoControlRenderer saved;
        icon.CopyTo(saved);
        icon.CleanUp();
        p->OnDrawScrollBarThumb(without.DC(), nullptr, r, FALSE, FALSE, FALSE, FALSE);
        EXPECT_EQ(withIcon.SameAs(without), r == small) << r.Width();
        saved.CopyTo(icon);
    }
}

TEST_F(Office2007ControlsTest, ScrollBarsWithoutTheirStripsKeepTheOffice2003Bars)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    for (auto& dir : p->m_ctrlScrollBar_Back)
        for (auto& r : dir)
            r.CleanUp();
    const CRect rect(0, 0, 17, 40);
    CVmCanvas ours(17, 40), base(17, 40);
    p->OnDrawScrollBarThumb(ours.DC(), nullptr, rect, FALSE, TRUE, FALSE, FALSE);
    p->CVizoVisualManager2003::OnDrawScrollBarThumb(base.DC(), nullptr, rect, FALSE, TRUE, FALSE, FALSE);
    EXPECT_TRUE(ours.SameAs(base));
    EXPECT_LT(ours.Count(kBack), 17 * 40);
    CVmCanvas track(17, 40), trackBase(17, 40);
    p->OnFillScrollBarTrack(track.DC(), nullptr, rect, FALSE, FALSE, FALSE, TRUE, FALSE);
    p->CVizoVisualManager2003::OnFillScrollBarTrack(trackBase.DC(), nullptr, rect, FALSE, FALSE, FALSE, TRUE, FALSE);
    EXPECT_TRUE(track.SameAs(trackBase));
}

TEST_F(Office2007ControlsTest, SliderThumbStripAndTheBaseForTinyThumbs)
{
    const struct {
        BOOL vertical, leftTop, rightBottom;
        int image;
    } cases[] = {{FALSE, FALSE, TRUE, 0}, {FALSE, TRUE, TRUE, 1}, {FALSE, TRUE, FALSE, 2},
                 {TRUE, FALSE, FALSE, 3}, {TRUE, TRUE, TRUE, 4},  {TRUE, TRUE, FALSE, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(CVizoVisualManager2007::SliderThumbImage(c.vertical, c.leftTop, c.rightBottom), c.image);

    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    CVizoControlRenderer& thumb = p->m_ctrlSliderThumb[0];
    // The shipped styles name no slider strips: the ribbon's thumb stands in.
    if (!thumb.IsValid())
        ASSERT_TRUE(p->m_ctrlRibbonSliderThumb.CopyTo(thumb));
    ASSERT_TRUE(thumb.IsValid());
    const CRect sides = thumb.GetParams().m_rectSides;
    // Narrower than the image's side margins: the base drawing.
    const CRect tiny(0, 0, sides.left + sides.right, 20);
    CVmCanvas ours(30, 30), base(30, 30);
    p->OnDrawSliderThumb(ours.DC(), nullptr, tiny, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE);
    p->CVizoVisualManager::OnDrawSliderThumb(base.DC(), nullptr, tiny, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE,
                                             FALSE);
    EXPECT_TRUE(ours.SameAs(base));
    // Large enough: the strip's disabled frame.
    const CRect room(0, 0, 24, 24);
    CVmCanvas drawn(30, 30), expected(30, 30);
    p->OnDrawSliderThumb(drawn.DC(), nullptr, room, FALSE, FALSE, TRUE, FALSE, FALSE, TRUE, FALSE);
    thumb.Draw(expected.DC(), room, 3);
    EXPECT_TRUE(drawn.SameAs(expected));
}

TEST_F(Office2007ControlsTest, DegenerateRectanglesDrawNothingOutside)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    const CRect rects[] = {CRect(10, 10, 10, 10), CRect(20, 20, 5, 5), CRect(10, 10, 11, 11)};
    for (const CRect& r : rects) {
        CVmCanvas canvas(40, 40);
        CDC* pDC = canvas.DC();
        COLORREF clr = 0;
        p->OnDrawComboDropButton(pDC, r, FALSE, TRUE, TRUE, nullptr);
        p->OnDrawPushButton(pDC, r, nullptr, TRUE, TRUE, TRUE, TRUE);
        p->OnDrawSpinButtons(pDC, r, 1, TRUE, nullptr);
        p->OnDrawScrollBarThumb(pDC, nullptr, r, TRUE, TRUE, FALSE, FALSE);
        p->OnDrawScrollBarArrowButton(pDC, nullptr, r, FALSE, TRUE, FALSE, TRUE, FALSE);
        p->OnDrawCalculatorButton(pDC, r, 1, 14);
        p->OnDrawBrowseButton(pDC, r, nullptr, 2, clr);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(canvas.At(x, y), kBack) << x << "," << y;
    }
}

TEST_F(Office2007ControlsTest, ScrollArrowsPointTheWayTheyScroll)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    // Stand-ins where the style ships no scroll-bar strips; the item strip stays empty.
    for (auto& dir : p->m_ctrlScrollBar_Back)
        if (!dir[0].IsValid())
            ASSERT_TRUE(p->m_ctrlRibbonBtnPush.CopyTo(dir[0]));
    for (auto& dir : p->m_ctrlScrollBar_Item)
        dir[0].CleanUp();
    const struct {
        BOOL horizontal, first;
        int glyph;
    } cases[] = {{FALSE, TRUE, CVizoMenuImages::IdArrowUpLarge},
                 {FALSE, FALSE, CVizoMenuImages::IdArrowDownLarge},
                 {TRUE, TRUE, CVizoMenuImages::IdArrowPrev},
                 {TRUE, FALSE, CVizoMenuImages::IdArrowNext}};
    const CRect rect(0, 0, 17, 17);
    for (const auto& c : cases) {
        CVmCanvas drawn(17, 17), expected(17, 17);
        p->OnDrawScrollBarArrowButton(drawn.DC(), nullptr, rect, c.horizontal, FALSE, FALSE, c.first, FALSE);
        p->m_ctrlScrollBar_Back[c.horizontal ? 0 : 1][0].Draw(expected.DC(), rect, 0);
        CVizoMenuImages::DrawCentered(expected.DC(), c.glyph, rect, CVizoMenuImages::ImageBlack2);
        EXPECT_TRUE(drawn.SameAs(expected)) << c.horizontal << c.first;
    }
}
