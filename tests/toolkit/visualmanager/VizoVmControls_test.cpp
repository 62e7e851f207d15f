// The default look's remaining controls: button faces, group boxes,
// sliders, the tab control, tooltips and the dialog information sign,
// classic and through the fake visual-styles library.
#include "../../support/FakeUxTheme.h"
#include "VizoVmCanvas.h"
#include "../../support/VizoVmFixture.h"

#include "VizoButton.h"
#include "VizoGroup.h"
#include "VizoPopupMenu.h"
#include "VizoSliderCtrl.h"
#include "VizoTasksPane.h"
#include "VizoTabCtrl.h"
#include "VizoToolTipParams.h"

#include "WinControls.h"

namespace {

// Fixture for both looks. A test draws classic until it calls FakeThemes, which puts the recording
// library in place and renews the manager; from then on m_fake.calls shows which theme parts a
// draw asked for.
class VizoVmControlsTest : public VizoVmTest {
protected:
    // The flag guards tests that never registered the fake. Unregistering comes before the base
    // teardown, so that teardown no longer runs with the fake library in place.
    void TearDown() override
    {
        if (m_faked)
            m_fake.Unregister();
        VizoVmTest::TearDown();
    }
    // Asks for the active manager at each use instead of keeping a pointer, because FakeThemes and
    // the colour depth test call SetActiveClass halfway through a test.
    CVizoVisualManager* VM() { return CVizoVisualManager::GetActive(); }
    // The test destroys the window before the object goes out of scope.
    template <class T>
    void Make(T& wnd, DWORD dwStyle = 0)
    {
        // A fatal assertion in a helper returns from the helper only, so a test carries on after a
        // failed creation. The popup has no WS_VISIBLE and stays hidden.
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"w", WS_POPUP | dwStyle, 0, 0, 40, 20, nullptr, nullptr));
    }
    // Visual styles through the fake library, for classes the test names.
    void FakeThemes(std::vector<std::wstring> classes)
    {
        m_fake.classes = std::move(classes);
        // The class list must be filled and the fake registered before Rebuild and SetActiveClass,
        // so that both run with the fake in place.
        m_fake.Register();
        m_faked = true;
        Rebuild();
        CVizoVisualManager::SetActiveClass(nullptr);
        // Drops whatever the rebuild and the new manager recorded, so a test counts its own draws
        // only.
        m_fake.calls.clear();
    }

    CFakeUxTheme m_fake;
    bool m_faked = false;
};

// ---- push buttons ----

TEST_F(VizoVmControlsTest, ButtonFaceStates)
{
    CVizoGlobalData& gd = GD();
    struct Case {
        const char* name;
        BOOL pushed, hot, checked, def, disabled;
        // Expected pixels at (0, 0), (1, 1) and (38, 18), the last being one pixel in from the
        // bottom right corner of a 40 x 20 face. In the default row (1, 1) reads the bar light
        // that the normal row has at (0, 0): the same edge, moved in by one.
        COLORREF outerTopLeft, innerTopLeft, innerBottomRight, text;
    } cases[] = {
        {"normal", FALSE, FALSE, FALSE, FALSE, FALSE, gd.m_clrBarLight, gd.m_clrBarHilite, gd.m_clrBarShadow,
         gd.m_clrBarText},
        {"pushed but not hot", TRUE, FALSE, FALSE, FALSE, FALSE, gd.m_clrBarLight, gd.m_clrBarHilite,
         gd.m_clrBarShadow, gd.m_clrBarText},
        {"pressed", TRUE, TRUE, FALSE, FALSE, FALSE, gd.m_clrBarDkShadow, gd.m_clrBarShadow, gd.m_clrBarLight,
         gd.m_clrBarText},
        {"checked", FALSE, FALSE, TRUE, FALSE, FALSE, gd.m_clrBarDkShadow, gd.m_clrBarShadow, gd.m_clrBarLight,
         gd.m_clrBarText},
        {"disabled", FALSE, FALSE, FALSE, FALSE, TRUE, gd.m_clrBarLight, gd.m_clrBarHilite, gd.m_clrBarShadow,
         gd.m_clrGrayedText},
        // The default button's frame pushes the 3-D edges one pixel in.
        {"default", FALSE, FALSE, FALSE, TRUE, FALSE, gd.m_clrBarDkShadow, gd.m_clrBarLight, gd.m_clrBarDkShadow,
         gd.m_clrBarText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVizoButton button;
        // EnableWindow below works on a window handle, so the button has to be created first. The
        // other states are plain members.
        Make(button);
        button.m_bPushed = c.pushed;
        button.m_bHighlighted = c.hot;
        button.m_bChecked = c.checked;
        button.m_bDefaultButton = c.def;
        button.EnableWindow(!c.disabled);
        CVmCanvas canvas(40, 20, kBack);
        // Starts at kNone, so a row passes only if the call itself writes the text colour.
        COLORREF clrText = kNone;
        EXPECT_TRUE(VM()->OnDrawButtonFace(canvas.DC(), CRect(0, 0, 40, 20), &button, clrText));
        EXPECT_EQ(canvas.At(0, 0), c.outerTopLeft);
        EXPECT_EQ(canvas.At(1, 1), c.innerTopLeft);
        EXPECT_EQ(canvas.At(38, 18), c.innerBottomRight);
        EXPECT_EQ(clrText, c.text);
        button.DestroyWindow();
    }
}

// ---- group boxes ----

class CTestGroup : public CVizoGroup {
public:
    // The size handed to the manager as the caption's, which keeps the layout numbers independent
    // of the installed font.
    CSize text;
    CRect captionDrawn;
    CSize GetCaptionTextSize(CDC*) override { return text; }
    // Records the rectangle and paints nothing, so the gap in the frame can be seen as untouched
    // background.
    void OnDrawCaption(CDC*, CRect rectCaption, const CString&) override { captionDrawn = rectCaption; }
};

TEST_F(VizoVmControlsTest, GroupBoxFrameAndCaption)
{
    const COLORREF frame = GD().m_clrBarDkShadow;
    CTestGroup group;
    // With a 14 pixel high text the frame's top lies at 14 / 2 = 7. The caption begins at x = 7
    // and ends at 7 + 30 + 7 = 44, so x = 3 and x = 60 hit the frame and x = 20 the gap.
    group.text = CSize(30, 14);
    CVmCanvas canvas(100, 60, kBack);
    VM()->OnDrawGroupBox(canvas.DC(), &group, CRect(0, 0, 100, 60), L"Caption");
    // The frame runs half a line down; the caption interrupts its top.
    EXPECT_EQ(canvas.At(0, 7), frame);
    EXPECT_EQ(canvas.At(3, 7), frame);
    EXPECT_EQ(canvas.At(20, 7), kBack);
    EXPECT_EQ(canvas.At(60, 7), frame);
    EXPECT_EQ(canvas.At(0, 59), frame);
    EXPECT_EQ(group.captionDrawn, CRect(7, 0, 7 + 30 + 7, 14));
    // The clip is removed afterwards.
    CRect clip;
    // A caption still cut out of the clip would make the region complex, and later drawing on the
    // same DC would lose that area.
    EXPECT_EQ(canvas.DC()->GetClipBox(&clip), SIMPLEREGION);
    EXPECT_EQ(clip, CRect(0, 0, 100, 60));

    // A long text is cut to what fits; an image widens the caption.
    group.text = CSize(500, 14);
    group.m_sizeImage = CSize(16, 16);
    CVmCanvas wide(100, 60, kBack);
    VM()->OnDrawGroupBox(wide.DC(), &group, CRect(0, 0, 100, 60), L"Caption");
    // The text is cut from 500 to 100 - 21 = 79. The right edge is then 79 + 14 + 3 + 16 = 112,
    // where 16 is the image's width and 3 the space beside it. The height is the larger of text
    // and image, 16.
    EXPECT_EQ(group.captionDrawn, CRect(7, 0, (100 - 3 * 7) + 14 + 3 + 16, 16));

    // Without text: no caption, the frame half the height of "A" down.
    group.text = CSize(0, 0);
    group.m_sizeImage = CSize(0, 0);
    // The double keeps its last rectangle, so it is emptied here; if it is still null at the end,
    // OnDrawCaption was not called.
    group.captionDrawn = CRect();
    CVmCanvas none(100, 60, kBack);
    const int hA = none.DC()->GetTextExtent(L"A", 1).cy;
    // With a height of 1 the row above the frame, hA / 2 - 1, would be -1 and lie outside the
    // canvas.
    ASSERT_GT(hA, 1);
    VM()->OnDrawGroupBox(none.DC(), &group, CRect(0, 0, 100, 60), L"");
    EXPECT_EQ(none.At(20, hA / 2), frame);
    EXPECT_EQ(none.At(20, hA / 2 - 1), kBack);
    EXPECT_TRUE(group.captionDrawn.IsRectNull());
}

// ---- sliders ----

TEST_F(VizoVmControlsTest, SliderThumbShapes)
{
    CVizoSliderCtrl round;
    round.m_bRoundThumb = TRUE;
    const COLORREF fill = VM()->GetSliderThumbColor(nullptr, FALSE, FALSE, FALSE);
    struct Case {
        const char* name;
        CVizoSliderCtrl* slider;
        CRect rect;
        BOOL vertical;
        // The pixel at in must be painted and the one at out must keep the background. For the 11
        // wide round thumb, (10, 15) is the corner of the 11 x 11 square centred on (15, 20),
        // which the circle does not reach. For the small one, x = 20 is just past the rectangle,
        // whose right edge is exclusive.
        CPoint in, out;
    } cases[] = {
        // Half of 11 rounds to 6: a circle, its corners untouched.
        {"round", &round, CRect(10, 10, 21, 31), FALSE, CPoint(15, 20), CPoint(10, 15)},
        // Half of 10 is 5: a plain rectangle in the highlight colour.
        {"round, small", &round, CRect(10, 10, 20, 30), FALSE, CPoint(10, 10), CPoint(20, 10)},
        // Classic horizontal: 1 in from the sides, twice its width high round the centre.
        {"classic", nullptr, CRect(10, 10, 20, 30), FALSE, CPoint(11, 13), CPoint(10, 20)},
        {"classic vertical", nullptr, CRect(10, 10, 30, 20), TRUE, CPoint(13, 11), CPoint(20, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVmCanvas canvas(40, 40, kBack);
        VM()->OnDrawSliderThumb(canvas.DC(), c.slider, c.rect, FALSE, FALSE, FALSE, c.vertical, TRUE, TRUE, FALSE);
        EXPECT_EQ(canvas.At(c.out.x, c.out.y), kBack);
        EXPECT_NE(canvas.At(c.in.x, c.in.y), kBack);
    }
    // The small round thumb is the global highlight, not the thumb colour.
    CVmCanvas small(40, 40, kBack);
    // The disabled flag is TRUE in this call, which is why the bar shadow is expected; the circle
    // below is drawn enabled and takes the thumb colour.
    VM()->OnDrawSliderThumb(small.DC(), &round, CRect(10, 10, 20, 30), FALSE, FALSE, TRUE, FALSE, TRUE, TRUE, FALSE);
    EXPECT_EQ(small.At(15, 20), GD().m_clrBarShadow);
    CVmCanvas circle(40, 40, kBack);
    VM()->OnDrawSliderThumb(circle.DC(), &round, CRect(10, 10, 21, 31), FALSE, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE);
    EXPECT_EQ(circle.At(15, 20), fill);
}

TEST_F(VizoVmControlsTest, SliderChannelAndSelection)
{
    // A level display: the selection runs from the minimum to the position.
    CVizoSliderCtrl slider;
    // Range, position and selection rectangle come from a real trackbar window, so the slider is
    // created here, unlike in the thumb test.
    ASSERT_TRUE(slider.CreateEx(0, WS_POPUP | TBS_NOTICKS, CRect(0, 0, 40, 20), nullptr, 0));
    slider.m_bSelectionRange = TRUE;
    slider.SetRange(0, 100);
    slider.SetPos(50);
    const CRect sel = slider.GetSelectionRect();
    // The points below are computed from this rectangle, so an empty one has to stop the test.
    ASSERT_FALSE(sel.IsRectEmpty());
    // The channel is shifted against the selection to test the clipping at its left end. If the
    // selection ran from 10 to 20, the channel would run from 13 to 28 and the highlight from 14
    // to 19, with 13 left to the edge.
    const CRect channel(sel.left + 3, sel.top, sel.right + 8, sel.bottom); // the selection starts before it
    const int y = channel.CenterPoint().y;
    CVmCanvas canvas(40, 20, kBack);
    VM()->OnDrawSliderChannel(canvas.DC(), &slider, FALSE, channel, FALSE);
    EXPECT_EQ(canvas.At(channel.left, channel.top), GD().m_clrBarShadow);
    EXPECT_EQ(canvas.At(channel.right - 1, channel.bottom - 1), GD().m_clrBarHilite);
    // The selection stays one pixel inside the channel, across and along.
    EXPECT_EQ(canvas.At(channel.left + 1, y), GD().m_clrHilite);
    EXPECT_EQ(canvas.At(sel.right - 1, y), GD().m_clrHilite);
    // Just past the selection the channel still shows the canvas, so its inside is not filled,
    // only edged.
    EXPECT_EQ(canvas.At(sel.right, y), kBack);
    EXPECT_EQ(canvas.At(channel.left - 1, y), kBack);
    // The slider's own selection colour wins; disabled it is bar shadow.
    slider.m_clrSelection = RGB(0, 160, 0);
    EXPECT_EQ(VM()->GetSliderChannelColor(&slider, FALSE), RGB(0, 160, 0));
    EXPECT_EQ(VM()->GetSliderChannelColor(&slider, TRUE), GD().m_clrBarShadow);

    // A channel two pixels high grows by one at the bottom.
    CVmCanvas thin(40, 20, kBack);
    // Rows 10 and 11 are the given channel; the grown one also covers row 12, where the light
    // bottom edge is expected.
    VM()->OnDrawSliderChannel(thin.DC(), nullptr, FALSE, CRect(5, 10, 35, 12), FALSE);
    EXPECT_EQ(thin.At(20, 12), GD().m_clrBarHilite);
    slider.DestroyWindow();
}

TEST_F(VizoVmControlsTest, SlidersUseTheTrackbarThemeOnlyAboveEightBits)
{
    FakeThemes({L"TRACKBAR", L"PROGRESS"});
    m_fake.colors[3821] = RGB(6, 176, 37);
    struct Case {
        BOOL vertical, left, right, pressed, disabled;
        // With both sides set the thumb is part 3, or 6 when vertical; left alone gives 5 or 7,
        // right alone 4 or 8. The state is 1 normally, 3 when pressed and 5 when disabled.
        int part, state;
    } cases[] = {
        {FALSE, TRUE, TRUE, FALSE, FALSE, 3, 1}, {TRUE, TRUE, TRUE, FALSE, FALSE, 6, 1},
        {FALSE, TRUE, FALSE, TRUE, FALSE, 5, 3}, {TRUE, TRUE, FALSE, FALSE, FALSE, 7, 1},
        {FALSE, FALSE, TRUE, FALSE, TRUE, 4, 5}, {TRUE, FALSE, TRUE, FALSE, FALSE, 8, 1},
    };
    CVmCanvas canvas(40, 40);
    for (const Case& c : cases) {
        m_fake.calls.clear();
        VM()->OnDrawSliderThumb(canvas.DC(), nullptr, CRect(0, 0, 10, 20), FALSE, c.pressed, c.disabled, c.vertical,
                                c.left, c.right, FALSE);
        // Fatal, because the next lines index the first call. Exactly one call also means that
        // nothing else was drawn through the theme.
        ASSERT_EQ(m_fake.calls.size(), 1u);
        EXPECT_EQ(m_fake.calls[0].part, c.part);
        EXPECT_EQ(m_fake.calls[0].state, c.state);
    }
    m_fake.calls.clear();
    VM()->OnDrawSliderChannel(canvas.DC(), nullptr, TRUE, CRect(0, 0, 4, 30), FALSE);
    ASSERT_EQ(m_fake.calls.size(), 1u);
    EXPECT_EQ(m_fake.calls[0].part, 2);
    // The channel colour comes from the progress theme's fill hint.
    EXPECT_EQ(VM()->GetSliderChannelColor(nullptr, FALSE), RGB(6, 176, 37));

    // 256 colours: never the theme.
    PlatformSetBitsPerPixel(8);
    // The new depth is set first, then the global data and the manager are renewed under it. The
    // fake stays registered, so the missing TRACKBAR calls come from the depth and not from a
    // missing theme.
    Rebuild();
    CVizoVisualManager::SetActiveClass(nullptr);
    m_fake.calls.clear();
    VM()->OnDrawSliderThumb(canvas.DC(), nullptr, CRect(0, 0, 10, 20), FALSE, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE);
    VM()->OnDrawSliderChannel(canvas.DC(), nullptr, FALSE, CRect(0, 0, 30, 4), FALSE);
    EXPECT_TRUE(m_fake.CallsOf(L"TRACKBAR").empty());
}

TEST_F(VizoVmControlsTest, SliderPointerTriangles)
{
    const CRect rect(10, 10, 20, 20);
    struct Case {
        BOOL first, vertical;
        // Both points lie inside the rectangle, so the empty one shows that it was not simply
        // filled. First and second thumbs mirror each other left to right: the vertical pair is
        // probed as filled near the top, the horizontal pair near the bottom.
        CPoint filled, empty;
    } cases[] = {
        {TRUE, TRUE, CPoint(18, 12), CPoint(11, 18)},
        {FALSE, TRUE, CPoint(11, 12), CPoint(18, 18)},
        {TRUE, FALSE, CPoint(18, 18), CPoint(11, 11)},
        {FALSE, FALSE, CPoint(11, 18), CPoint(18, 11)},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(30, 30, kBack);
        VM()->OnDrawSliderPointerThumb(canvas.DC(), nullptr, rect, c.first, c.vertical, FALSE);
        EXPECT_NE(canvas.At(c.filled.x, c.filled.y), kBack) << c.first << c.vertical;
        EXPECT_EQ(canvas.At(c.empty.x, c.empty.y), kBack) << c.first << c.vertical;
    }
}

// ---- the tab control ----

TEST_F(VizoVmControlsTest, TabControlBorderOpensTowardsTheBody)
{
    // Three sides are drawn and the one facing the page stays open. TCS_BOTTOM and TCS_RIGHT are
    // the same bit, so only TCS_VERTICAL tells the second row's style from the last one's. The far
    // sides are drawn at coordinate 30 itself, hence a canvas larger than the tab.
    struct Case {
        DWORD style;
        CPoint drawn[3];
        CPoint open;
    } cases[] = {
        {0, {CPoint(10, 15), CPoint(20, 10), CPoint(30, 15)}, CPoint(20, 30)},
        {TCS_BOTTOM, {CPoint(10, 15), CPoint(20, 30), CPoint(30, 15)}, CPoint(20, 10)},
        {TCS_VERTICAL, {CPoint(20, 10), CPoint(10, 20), CPoint(20, 30)}, CPoint(29, 20)},
        {TCS_VERTICAL | TCS_RIGHT, {CPoint(20, 10), CPoint(30, 20), CPoint(20, 30)}, CPoint(10, 20)},
    };
    for (const Case& c : cases) {
        CVizoTabCtrl tab;
        Make(tab, c.style);
        CVmCanvas canvas(40, 40, kBack);
        CPen pen(PS_SOLID, 1, RGB(200, 0, 0));
        // The border is drawn with whatever pen the DC holds, so the caller's colour shows up in
        // the pixels. The old pen goes back before the local one is destroyed, as a GDI object
        // must not be deleted while selected.
        CPen* pOld = canvas.DC()->SelectObject(&pen);
        VM()->OnDrawTabCtrlTabBorder(canvas.DC(), &tab, CRect(10, 10, 30, 30), 0, FALSE, FALSE, FALSE, FALSE);
        canvas.DC()->SelectObject(pOld);
        for (const CPoint& p : c.drawn)
            EXPECT_EQ(canvas.At(p.x, p.y), RGB(200, 0, 0)) << std::hex << c.style << " " << p.x << "," << p.y;
        EXPECT_EQ(canvas.At(c.open.x, c.open.y), kBack) << std::hex << c.style;
        tab.DestroyWindow();
    }
}

TEST_F(VizoVmControlsTest, TabControlTabs)
{
    CVizoGlobalData& gd = GD();
    struct Case {
        const char* name;
        BOOL selected, flat;
        // Pixels at the top left corner, the centre and the last column. An idle flat tab changes
        // only the last of these.
        COLORREF outer, fill, rightEdge;
    } cases[] = {
        {"selected", TRUE, FALSE, gd.m_clrBarDkShadow, gd.m_clrBarHilite, gd.m_clrBarLight},
        {"idle", FALSE, FALSE, gd.m_clrBarShadow, gd.m_clrBarFace, gd.m_clrBarDkShadow},
        {"flat idle", FALSE, TRUE, kBack, kBack, gd.m_clrBarHilite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVmCanvas canvas(40, 20, kBack);
        VM()->OnDrawTabCtrlTab(canvas.DC(), nullptr, CRect(0, 0, 40, 20), 0, c.selected, FALSE, FALSE, c.flat);
        EXPECT_EQ(canvas.At(0, 0), c.outer);
        EXPECT_EQ(canvas.At(20, 10), c.fill);
        EXPECT_EQ(canvas.At(39, 10), c.rightEdge);
    }
    // Text: a button-style tab control's selected tab in high contrast takes the highlight text.
    CVizoTabCtrl buttons, plain;
    Make(buttons, TCS_BUTTONS);
    Make(plain);
    EXPECT_EQ(VM()->GetTabCtrlTabTextColor(&buttons, TRUE, FALSE), gd.m_clrBarText);
    EXPECT_EQ(VM()->GetTabCtrlTabTextColor(&plain, FALSE, FALSE), VM()->GetDialogTextColor(nullptr));
    // Changes the global colours, so the expectations after it read GD() afresh.
    UseBlackHighContrast();
    EXPECT_EQ(VM()->GetTabCtrlTabTextColor(&buttons, TRUE, FALSE), GD().m_clrTextHilite);
    EXPECT_EQ(VM()->GetTabCtrlTabTextColor(&buttons, FALSE, FALSE), GD().m_clrBarText);
    EXPECT_EQ(VM()->GetTabCtrlTabTextColor(&plain, FALSE, TRUE), GD().m_clrBarText);
    buttons.DestroyWindow();
    plain.DestroyWindow();
}

// ---- tooltips, the information sign, popup styles ----

TEST_F(VizoVmControlsTest, ToolTipFillClassicAndThemed)
{
    CVizoToolTipParams params;
    // Cleared first, so that the TRUE checked below must come from GetToolTipParams.
    params.m_bBoldLabel = FALSE;
    EXPECT_TRUE(VM()->GetToolTipParams(params, nullptr));
    EXPECT_TRUE(params.m_bBoldLabel);

    // Both colours are passed by reference. The odd start values show who wrote them: the classic
    // fill leaves both alone, the themed one replaces the text colour only.
    COLORREF text = RGB(1, 1, 1), line = RGB(2, 2, 2);
    CVmCanvas classic(20, 10, kBack);
    VM()->OnFillToolTip(classic.DC(), nullptr, CRect(0, 0, 20, 10), text, line);
    EXPECT_EQ(classic.At(10, 5), ::GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(text, RGB(1, 1, 1));
    EXPECT_EQ(line, RGB(2, 2, 2));

    // Comes after the classic half, since the fake then stays registered until TearDown.
    FakeThemes({L"TOOLTIP"});
    m_fake.colors[3803] = RGB(9, 9, 9); // text; no line colour: the caller's stays
    CVmCanvas themed(20, 10, kBack);
    VM()->OnFillToolTip(themed.DC(), nullptr, CRect(0, 0, 20, 10), text, line);
    ASSERT_EQ(m_fake.CallsOf(L"TOOLTIP").size(), 1u);
    EXPECT_EQ(m_fake.calls[0].part, 1);
    EXPECT_EQ(text, RGB(9, 9, 9));
    EXPECT_EQ(line, RGB(2, 2, 2));
}

TEST_F(VizoVmControlsTest, DialogInfoSign)
{
    const CRect rect(0, 0, 16, 16);
    CVmCanvas full(16, 16, kBack);
    VM()->OnDrawDialogInfoSign(full.DC(), rect, nullptr);
    // A COLORREF holds blue in its high byte, so this is red 0x5A, green 0x7F, blue 0xAD.
    EXPECT_EQ(full.At(8, 12), 0xAD7F5A);  // the stem
    EXPECT_EQ(full.At(5, 12), RGB(255, 255, 255));
    EXPECT_EQ(full.At(0, 0), kBack);
    // Low colour: system colours.
    UseBitsPerPixel(8);
    CVmCanvas low(16, 16, kBack);
    VM()->OnDrawDialogInfoSign(low.DC(), rect, nullptr);
    EXPECT_EQ(low.At(8, 12), VM()->GetMainInstructionTextColor(nullptr));
    EXPECT_EQ(low.At(5, 12), GD().m_clrBtnHilite);
}

TEST_F(VizoVmControlsTest, OwnerPopupMenuStyle)
{
    CVizoPopupMenu menu;
    // An arbitrary value that must come back unchanged. A null window and one that is not a popup
    // menu both give 0.
    menu.m_nStyle = 7;
    EXPECT_EQ(VM()->GetOwnerPopupMenuStyle(&menu), 7);
    EXPECT_EQ(VM()->GetOwnerPopupMenuStyle(nullptr), 0);
    CVizoButton button;
    EXPECT_EQ(VM()->GetOwnerPopupMenuStyle(&button), 0);
}

} // namespace
