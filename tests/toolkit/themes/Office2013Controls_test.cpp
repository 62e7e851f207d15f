// Edits, combo boxes and scroll bars in the Office 2013 and 2016 looks.
#include "Office2013Fixture.h"

#include "VizoButton.h"
#include "VizoColorSets.h"
#include "VizoItemColorSet.h"
#include "VizoLinkButton.h"
#include "VizoMenuImages.h"
#include "VizoPropertyListCtrl.h"

#include <utility>

namespace office2013controls_test {

// Each test makes a look active through the fixture, calls the returned manager's drawing methods
// directly on a small canvas, and reads back single pixels. A pixel inside the passed rectangle
// shows the colour for that state. A pixel outside it must still be kBack, which shows that
// nothing spilled over. Colours that the manager only returns or stores are compared as values.
// Each manager reference is used only until the next look switch, so take a fresh one after every
// Look2016 or Look2013 call.
class Office2013ControlsTest : public OfficeThemeTest {};

TEST_F(Office2013ControlsTest, ScrollBarThumbAndTrackFollowTheLook)
{
    // nStyle is the raw number Look2016 casts to its style. A frame of kBack does not mean an
    // unpainted edge; it tells the loop to skip the frame check for that row.
    struct Row {
        int nStyle;
        BOOL bHot, bPressed;
        COLORREF fill, frame, track;
    };
    const Row rows[] = {
        // Blue: white thumb on the face, framed in the menu border.
        {0, FALSE, FALSE, RGB(253, 253, 253), kBack, RGB(230, 230, 230)},
        {0, FALSE, TRUE, RGB(241, 241, 241), kBack, RGB(230, 230, 230)},
        // Gray: light thumb, hot in the category colour, on the dark border track.
        {1, FALSE, FALSE, RGB(153, 153, 153), RGB(80, 80, 80), RGB(80, 80, 80)},
        {1, TRUE, FALSE, RGB(178, 178, 178), RGB(48, 48, 48), RGB(80, 80, 80)},
        {1, FALSE, TRUE, RGB(196, 196, 196), RGB(80, 80, 80), RGB(80, 80, 80)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.nStyle << " hot " << row.bHot << " pressed " << row.bPressed);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        CVmCanvas canvas(30, 60);
        // The rectangle covers x from 5 to 24, because the right edge is exclusive. So x = 5 is
        // the frame column, x = 15 the fill, and x = 4 the first pixel that must stay untouched.
        vm.OnDrawScrollBarThumb(canvas.DC(), nullptr, CRect(5, 10, 25, 40), FALSE, row.bHot, row.bPressed, FALSE);
        EXPECT_EQ(canvas.At(15, 25), row.fill);
        if (row.frame != kBack)
            EXPECT_EQ(canvas.At(5, 25), row.frame);
        EXPECT_EQ(canvas.At(4, 25), kBack);
        // The track gets a larger canvas than its 20 by 20 rectangle, so (25, 25) can reveal a
        // fill that ignores its bounds.
        CVmCanvas track(30, 30);
        vm.OnFillScrollBarTrack(track.DC(), nullptr, CRect(0, 0, 20, 20), FALSE, FALSE, FALSE, TRUE, FALSE);
        EXPECT_EQ(track.At(10, 10), row.track);
        EXPECT_EQ(track.At(25, 25), kBack);
    }
    // Blue frames in its menu border.
    CVizoVisualManager2016& blue = Look2016(CVizoVisualManager2016::Office2016_Blue);
    // The Blue rows skip the frame pixel, so the border colour is checked here on the stored field
    // instead.
    EXPECT_EQ(blue.m_clrScrollBarBorder, CVizoDrawManager::ColorMakeLighter(RGB(171, 171, 171), 0.1));
}

// The rectangle starts at x = 5, yet x = 6 is expected in the background shade and only the middle
// in the window colour, so the thumb must be inset from its rectangle. When disabled, the middle
// takes the background shade too, leaving no bar visible there.
TEST_F(Office2013ControlsTest, BlackThumbIsANarrowBarOnTheHighlight)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Black);
    CVmCanvas canvas(30, 60);
    vm.OnDrawScrollBarThumb(canvas.DC(), nullptr, CRect(5, 10, 25, 40), FALSE, FALSE, FALSE, FALSE);
    EXPECT_EQ(canvas.At(6, 25), RGB(67, 67, 67)); // outside the narrowed thumb
    EXPECT_EQ(canvas.At(15, 25), vm.m_clrWindow);
    CVmCanvas disabled(30, 60);
    vm.OnDrawScrollBarThumb(disabled.DC(), nullptr, CRect(5, 10, 25, 40), FALSE, FALSE, FALSE, TRUE);
    EXPECT_EQ(disabled.At(15, 25), RGB(67, 67, 67));
}

TEST_F(Office2013ControlsTest, ComboAndEditFramesAreOnePixelGray)
{
    CVizoVisualManager2013& vm = Look2013(CVizoVisualManager2013::Office2013_White);
    for (BOOL bDisabled : {FALSE, TRUE}) {
        CVmCanvas canvas(40, 30);
        // The rectangle fills the whole canvas, so kBack at x = 0 checks an inset, not an
        // overflow: the combo frame sits one pixel in, at x = 1. The edit frame below is expected
        // right on the edge, at x = 0. The centre check shows that the combo call draws a frame
        // and leaves the interior alone.
        vm.OnDrawComboBorder(canvas.DC(), CRect(0, 0, 40, 30), bDisabled, FALSE, FALSE, nullptr);
        const COLORREF clr = bDisabled ? RGB(210, 210, 210) : RGB(171, 171, 171);
        EXPECT_EQ(canvas.At(1, 10), clr);
        EXPECT_EQ(canvas.At(0, 10), kBack);
        EXPECT_EQ(canvas.At(20, 15), kBack);
    }
    CVmCanvas edit(40, 30);
    vm.OnDrawEditBoxBorder(edit.DC(), CRect(0, 0, 40, 30), nullptr, FALSE);
    EXPECT_EQ(edit.At(0, 10), RGB(171, 171, 171));
}

TEST_F(Office2013ControlsTest, ComboListItemsAndListBoxHighlights)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    struct Row {
        BOOL bHot, bSelected;
        COLORREF fill;
    };
    const Row rows[] = {{TRUE, FALSE, RGB(207, 207, 207)},
                        {FALSE, TRUE, CVizoDrawManager::ColorMakeDarker(RGB(207, 207, 207), 0.05)},
                        {FALSE, FALSE, RGB(253, 253, 253)}}; // the window colour
    for (const Row& row : rows) {
        CVmCanvas canvas(30, 20);
        // The call both paints the row and returns its text colour. The text colour is the same in
        // all three states; only the fill changes.
        EXPECT_EQ(vm.OnFillComboBoxItem(canvas.DC(), nullptr, 0, CRect(0, 0, 30, 10), row.bHot, row.bSelected),
                  RGB(70, 70, 70));
        EXPECT_EQ(canvas.At(15, 5), row.fill);
    }
    // A list-box row's highlight leaves a pixel at either side.
    CVmCanvas canvas(30, 20);
    vm.OnHighlightListBoxItem(canvas.DC(), nullptr, 0, CRect(0, 0, 30, 10), FALSE, TRUE);
    // The row spans x from 0 to 29, so columns 0 and 29 are the two left unpainted.
    EXPECT_EQ(canvas.At(15, 5), RGB(207, 207, 207));
    EXPECT_EQ(canvas.At(0, 5), kBack);
    EXPECT_EQ(canvas.At(29, 5), kBack);
}

TEST_F(Office2013ControlsTest, BlackPushButtonsAndSpins)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Black);
    CVizoButton button; // no window: drawn as disabled
    CVmCanvas canvas(40, 30);
    // Starts as black so that the light text colour expected below can only have been written by
    // the call.
    COLORREF clrText = 0;
    EXPECT_TRUE(vm.OnDrawButtonFace(canvas.DC(), CRect(0, 0, 40, 20), &button, clrText));
    EXPECT_EQ(clrText, RGB(233, 233, 233));
    EXPECT_EQ(canvas.At(0, 10), RGB(64, 64, 64)); // the Shadow frame
    EXPECT_EQ(canvas.At(20, 10), vm.m_clrWindow);
    EXPECT_EQ(canvas.At(20, 25), kBack);

    // Spin halves: the hot one highlighted, the other in the field colour.
    CVmCanvas spin(20, 40);
    // One call paints both halves of the 40 pixel high rectangle: y = 1 samples the upper half and
    // y = 38 the lower.
    vm.OnDrawSpinButtons(spin.DC(), CRect(0, 0, 20, 40), 0x04, FALSE, nullptr);
    EXPECT_EQ(spin.At(1, 1), COfficePeek::Highlight(vm));
    EXPECT_EQ(spin.At(1, 38), vm.m_clrComboField);
}

TEST_F(Office2013ControlsTest, DatePickerButtonByState)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Gray);
    struct Row {
        BOOL bDisabled, bPressed, bHot;
        COLORREF fill;
    };
    // The expected colours are read from the live manager, so this table has to be built after the
    // look is active. The idle and disabled buttons share the window colour; only hot and pressed
    // differ.
    const Row rows[] = {{FALSE, FALSE, FALSE, vm.m_clrWindow},
                        {FALSE, FALSE, TRUE, COfficePeek::Highlight(vm)},
                        {FALSE, TRUE, FALSE, COfficePeek::HighlightDn(vm)},
                        {TRUE, FALSE, FALSE, vm.m_clrWindow}};
    for (const Row& row : rows) {
        CVmCanvas canvas(30, 30);
        vm.OnDrawDateTimeDropButton(canvas.DC(), CRect(0, 0, 20, 20), row.bDisabled, row.bPressed, row.bHot, nullptr);
        EXPECT_EQ(canvas.At(1, 1), row.fill);
        EXPECT_EQ(canvas.At(25, 25), kBack);
    }
}

TEST_F(Office2013ControlsTest, PropertyListsInTheManagersStyleOnly)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Gray);
    // The two lists differ only in the flag set on the first one. The plain list is merely
    // required to get some other group colour, so its exact value is not pinned here.
    CVizoPropertyListCtrl own, plain;
    own.m_bVisualManagerStyle = TRUE;
    const COLORREF clrGroup = CVizoDrawManager::ColorMakeLighter(RGB(171, 171, 171), 0.08);
    EXPECT_EQ(vm.GetPropListGroupColor(&own), clrGroup);
    EXPECT_NE(vm.GetPropListGroupColor(&plain), clrGroup);
    EXPECT_EQ(vm.GetPropListCommandTextColor(&own), vm.m_clrAccentText);
    CVmCanvas canvas(30, 30);
    // The return value is the text colour for the area, while the area itself is filled with the
    // same shade as the group rows.
    EXPECT_EQ(vm.OnFillPropListDescriptionArea(canvas.DC(), &own, CRect(0, 0, 20, 20)), RGB(106, 106, 106));
    EXPECT_EQ(canvas.At(10, 10), clrGroup);
}

TEST_F(Office2013ControlsTest, GrayHeaderCellsFramedInTheHighlight)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Gray);
    for (BOOL bPressed : {FALSE, TRUE}) {
        CVmCanvas canvas(40, 30);
        CRect rect(0, 0, 30, 20);
        // Pressing changes the fill only. The frame at x = 0 is expected in the highlight colour
        // in both passes.
        vm.OnDrawHeaderItemBorder(nullptr, canvas.DC(), rect, bPressed);
        EXPECT_EQ(canvas.At(10, 10), bPressed ? COfficePeek::HighlightDn(vm) : RGB(171, 171, 171));
        EXPECT_EQ(canvas.At(0, 10), COfficePeek::Highlight(vm));
        EXPECT_EQ(canvas.At(35, 25), kBack);
    }
}

TEST_F(Office2013ControlsTest, DegenerateRectanglesStayInside)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Black);
    // An empty rectangle, an inverted one whose right and bottom lie before its left and top, and
    // a single pixel at (10, 10). The sampled points (5, 5) and (30, 30) lie outside all three;
    // what happens within the rectangles is not checked.
    const CRect rects[] = {CRect(), CRect(20, 20, 10, 10), CRect(10, 10, 11, 11)};
    for (const CRect& rect : rects) {
        CVmCanvas canvas(40, 40);
        vm.OnDrawScrollBarThumb(canvas.DC(), nullptr, rect, TRUE, TRUE, FALSE, FALSE);
        vm.OnDrawScrollBarArrowButton(canvas.DC(), nullptr, rect, TRUE, TRUE, FALSE, TRUE, FALSE);
        vm.OnFillScrollBarTrack(canvas.DC(), nullptr, rect, TRUE, FALSE, FALSE, TRUE, FALSE);
        vm.OnDrawComboBorder(canvas.DC(), rect, FALSE, FALSE, FALSE, nullptr);
        EXPECT_EQ(canvas.At(30, 30), kBack);
        EXPECT_EQ(canvas.At(5, 5), kBack);
    }
    // A huge rectangle draws without trouble.
    CVmCanvas canvas(40, 40);
    // Only the 40 by 40 canvas can receive pixels. The Black thumb's inset must not grow with the
    // width: at least 2 of 20 columns stay free in the narrow bar test, and the same share here
    // would be 3000 columns, leaving (20, 20) unpainted.
    vm.OnDrawScrollBarThumb(canvas.DC(), nullptr, CRect(0, 0, 30000, 30000), FALSE, FALSE, FALSE, FALSE);
    EXPECT_EQ(canvas.At(20, 20), vm.m_clrWindow);
}

TEST_F(Office2013ControlsTest, GrayLinksHistoryButtonsAndBlackCalendars)
{
    CVizoVisualManager2016& gray = Look2016(CVizoVisualManager2016::Office2016_Gray);
    CVizoURLLinkButton link;
    link.m_bVisualManagerStyle = TRUE;
    EXPECT_EQ(gray.GetLinkButtonTextColor(&link, FALSE), gray.m_clrAccentHighlight);
    EXPECT_EQ(gray.GetLinkButtonTextColor(&link, TRUE), CVizoDrawManager::ColorMakeDarker(gray.m_clrAccentHighlight, 0.1));
    // The second flag alone gives the gray image, the first alone the second black one, and
    // neither the plain black one. Both set together is not covered.
    EXPECT_EQ(gray.GetExplorerNavHistoryButtonImageState(FALSE, TRUE), CVizoMenuImages::ImageGray);
    EXPECT_EQ(gray.GetExplorerNavHistoryButtonImageState(TRUE, FALSE), CVizoMenuImages::ImageBlack2);
    EXPECT_EQ(gray.GetExplorerNavHistoryButtonImageState(FALSE, FALSE), CVizoMenuImages::ImageBlack);

    CVizoVisualManager2016& black = Look2016(CVizoVisualManager2016::Office2016_Black);
    VIZO_CALENDAR_COLORS colors;
    black.GetCalendarColors(nullptr, colors);
    EXPECT_EQ(colors.clrSelected, black.m_clrAccent);
    EXPECT_EQ(colors.clrSelectedText, CVizoDrawManager::GetContrastTextColor(black.m_clrAccent));
}

TEST_F(Office2013ControlsTest, ItemColourSetsFromTheLookAndTheItemsColour)
{
    struct Row {
        int nStyle;
        COLORREF clrBase;
    };
    // 0xFF000000 stands for an item without a colour of its own, which is how bOwnShade treats it
    // below.
    const Row rows[] = {{0, 0xFF000000u}, {0, RGB(200, 40, 40)}, {3, RGB(200, 40, 40)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.nStyle << " " << row.clrBase);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        const CVizoGlobalData& gd = GD();
        CVizoItemColorSet set;
        // A marker value: slot 4 must come back unchanged, so callers can rely on what they stored
        // there.
        set[4] = RGB(1, 1, 1);
        vm.GetItemColorSet(nullptr, set, row.clrBase);
        const COLORREF clrSecond = CVizoDrawManager::MixColorsHSV(gd.m_clrBarLight, gd.m_clrBarHilite, 1.0, TRUE, TRUE);
        // An item's colour shapes the shade only in a light theme. In a dark one it is ignored and
        // the shade is derived from the bar colours, as for an item with no colour.
        const bool bOwnShade = row.clrBase != 0xFF000000u && !vm.IsDarkTheme();
        const COLORREF s = bOwnShade ? CVizoDrawManager::ColorSetLightness(row.clrBase, 0.9)
                                     : CVizoDrawManager::ColorMakeDarker(clrSecond, 0.08);
        EXPECT_EQ(set[0], gd.m_clrBarHilite);
        EXPECT_EQ(set[1], clrSecond);
        EXPECT_EQ(set[2], s);
        EXPECT_EQ(set[4], RGB(1, 1, 1)); // left alone
        EXPECT_EQ(set[5], vm.m_clrAccent);
        if (vm.IsDarkTheme()) {
            EXPECT_EQ(set[6], COfficePeek::Separator(vm));
        } else {
            EXPECT_EQ(set[6], CVizoDrawManager::ScaleColorPercent(s, 85));
            // Without an item colour, slot 6 is the shade at 85 percent and slot 7 at 95. With
            // one, both use 85. Dark themes take slot 6 from the separator, and slot 7 is not
            // checked there.
            EXPECT_EQ(set[7], CVizoDrawManager::ScaleColorPercent(s, row.clrBase == 0xFF000000u ? 95 : 85));
        }
        EXPECT_EQ(set[8], gd.m_clrBarDkShadow);
        EXPECT_EQ(set[11], vm.m_clrAccentText);
    }
}

TEST_F(Office2013ControlsTest, TileBordersReachTheColoursTheLooksNumber)
{
    // The numbers count colour-sized slots over the record; brushes span twelve.
    CVizoWinUITilesColors probe;
    // Slots 1 to 36 are taken up before the first border, room for three brushes of twelve. The
    // borders follow at 37 to 39, another twelve slots fill 40 to 51, and the texts come at 52 and
    // 53. The returned pointer must address the field inside probe itself, not a copy.
    const std::pair<int, CVizoColor*> numbered[] = {{37, &probe.clrBorder}, {38, &probe.clrBorderHot}, {39, &probe.clrBorderFocused},
                                                    {52, &probe.clrTileText}, {53, &probe.clrCaptionText}};
    for (const auto& [nNumber, pColor] : numbered)
        EXPECT_EQ(probe.GetNumberedColor(nNumber), pColor) << nNumber;
    for (int nInBrushOrOutside : {-1, 0, 1, 36, 40, 51, 54})
        EXPECT_EQ(probe.GetNumberedColor(nInBrushOrOutside), nullptr) << nInBrushOrOutside;

    auto rgb = [](const CVizoColor& clr) { return static_cast<COLORREF>(clr); };
    struct Row {
        bool b2016;
        int nStyle;
        bool bReduced;
    };
    const Row rows[] = {{false, CVizoVisualManager2013::Office2013_White, false},
                        {true, CVizoVisualManager2016::Office2016_Black, false},
                        {true, CVizoVisualManager2016::Office2016_Blue, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.b2016 << " style " << row.nStyle << " reduced " << row.bReduced);
        // Set before the look is made active. Nothing in the loop undoes it, so the reduced row
        // must stay last or later rows would run at 8 bits too.
        if (row.bReduced)
            UseBitsPerPixel(8);
        // Both branches yield a reference to the common 2013 base, so no manager is copied.
        CVizoVisualManager2013& vm = row.b2016 ? Look2016(row.nStyle) : Look2013(row.nStyle);
        CVizoWinUITilesColors base, tiles;
        // The qualified name bypasses the override and gives the colours as they stand without the
        // look's own borders. At reduced depth the override must match this baseline completely.
        vm.CVizoVisualManagerVS2012::GetWinUITilesColors(base);
        vm.GetWinUITilesColors(tiles);
        const COLORREF hot = row.bReduced ? rgb(base.clrBorderHot) : vm.IsDarkTheme() ? vm.m_clrAccent : vm.m_clrAccentHighlight;
        const COLORREF focused = row.bReduced ? rgb(base.clrBorderFocused) : COfficePeek::HighlightDn(vm);
        EXPECT_EQ(rgb(tiles.clrBorderHot), hot);
        EXPECT_EQ(rgb(tiles.clrBorderFocused), focused);
        EXPECT_EQ(tiles.clrBorderHot.alpha, 1.0);
        EXPECT_EQ(tiles.clrBorderFocused.alpha, 1.0);
        // The other colours keep the Office 2003 fill.
        for (auto member : {&CVizoWinUITilesColors::clrBorder, &CVizoWinUITilesColors::clrTileText,
                            &CVizoWinUITilesColors::clrCaptionText})
            EXPECT_EQ(rgb(tiles.*member), rgb(base.*member));
    }
}

} // namespace office2013controls_test
