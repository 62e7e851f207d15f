// The ribbon's elements in the Office 2013 and 2016 looks: palette frames,
// collapsed panels, tab-row edits and combos on the coloured band, split
// buttons, zoom buttons, the backstage pane and the label colours.
#include "Office2013Fixture.h"

#include "VizoMenuImages.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonComboBox.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonHyperlink.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonSlider.h"
#include "VizoStatusBar.h"

namespace office2013ribbonelements_test {

// Checks how ribbon elements are painted and coloured in the Office 2013, 2016 and 2019 looks,
// without a real ribbon window. State lists an element's flags, and CElementDouble copies them,
// with a rectangle, straight into the element's members. A test activates a look, builds the
// element and passes it to the manager, then compares returned colours and the pixels of a
// CVmCanvas, where kBack marks untouched ones. Expected colours come from the active manager and
// GD(), so they are read after the look is set. ASSERT lines guard the conditions those colours
// rest on.
struct State {
    BOOL hot = FALSE, pressed = FALSE, disabled = FALSE, dropped = FALSE, focused = FALSE, checked = FALSE;
    BOOL tabRow = FALSE, qat = FALSE, statusBar = FALSE;
};

// A ribbon that differs from the real class only in its dialog flag, enough for the colour rules
// that ask an element for its ribbon.
struct CRibbonDouble : CVizoRibbonBar {
    explicit CRibbonDouble(BOOL bInDialog = FALSE) { m_bIsInDialog = bInDialog; }
};

// Any ribbon element laid out and put in a state by hand.
template <class TElement>
struct CElementDouble : TElement {
    // Overwrites the members after the base constructor has run, so the state is exactly what the
    // row says. Without a ribbon argument the element belongs to none. The ribbon is not owned and
    // must outlive the element.
    CElementDouble(const CRect& rect, const State& s, CVizoRibbonBar* pBar = nullptr)
    {
        // The base depends on the template argument, so its members are found only through this.
        this->m_rect = rect;
        this->m_bIsHighlighted = s.hot;
        this->m_bIsPressed = s.pressed;
        this->m_bIsDisabled = s.disabled;
        this->m_bIsDroppedDown = s.dropped;
        this->m_bIsFocused = s.focused;
        // The check state is a number in the element, not a flag, hence the conversion to 1 or 0.
        this->m_nCheckState = s.checked ? 1 : 0;
        this->m_bIsTabElement = s.tabRow;
        this->m_bQuickAccessMode = s.qat;
        this->m_bOnStatusBar = s.statusBar;
        this->m_pRibbonBar = pBar;
    }
};

using CButton = CElementDouble<CVizoRibbonButton>;

class Office2013RibbonElementsTest : public OfficeThemeTest {
protected:
    // The 2019 look takes its style number through the 2016 class, so callers pass an Office2016
    // constant.
    static CVizoVisualManager2019& Look2019(int nStyle)
    {
        // Set before activation, so that the 2019 manager starts with the wanted style.
        CVizoVisualManager2016::SetStyle(static_cast<CVizoVisualManager2016::Style>(nStyle));
        return Activate<CVizoVisualManager2019>(RUNTIME_CLASS(CVizoVisualManager2019));
    }
};

TEST_F(Office2013RibbonElementsTest, PaletteIconFrameLightsWithItsState)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    struct Row {
        const char* name;
        State s;
        bool bHotFrame;
    };
    // Flags left out keep their FALSE default. Designated initialisers must follow the order of
    // the fields in State, so .hot comes before .disabled. The last row shows that disabled
    // outweighs hot.
    const Row rows[] = {{"idle", {}, false},
                        {"hot", {.hot = TRUE}, true},
                        {"dropped", {.dropped = TRUE}, true},
                        {"focused", {.focused = TRUE}, true},
                        {"hot but disabled", {.hot = TRUE, .disabled = TRUE}, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CElementDouble<CVizoRibbonPaletteIcon> icon(CRect(5, 5, 25, 25), row.s);
        CVmCanvas canvas(30, 30);
        vm.OnDrawRibbonPaletteIcon(canvas.DC(), &icon);
        EXPECT_EQ(canvas.At(5, 15), row.bHotFrame ? vm.m_clrPaletteBorderHot : vm.m_clrPaletteBorder);
        // The right and bottom edges of a rectangle are exclusive: 25 makes 24 the last pixel
        // inside. The corner at (4, 4) is the first one outside and has to stay clean.
        EXPECT_EQ(canvas.At(24, 24), row.bHotFrame ? vm.m_clrPaletteBorderHot : vm.m_clrPaletteBorder);
        EXPECT_EQ(canvas.At(4, 4), kBack);
    }
    // Were the two colours equal, the rows above could not tell a lit frame from an idle one.
    EXPECT_NE(vm.m_clrPaletteBorder, vm.m_clrPaletteBorderHot);
}

TEST_F(Office2013RibbonElementsTest, PaletteBorderIsFilledWithTheWindowExceptInWhite)
{
    // Style 0 is Blue and 2 is White. The border is drawn in both; only the inside differs.
    for (int nStyle : {0, 2}) {
        SCOPED_TRACE(nStyle);
        CVizoVisualManager2016& vm = Look2016(nStyle);
        CVmCanvas canvas(30, 30);
        vm.OnDrawRibbonPaletteBorder(canvas.DC(), nullptr, CRect(2, 2, 28, 28));
        EXPECT_EQ(canvas.At(2, 10), vm.m_clrPaletteBorder);
        EXPECT_EQ(canvas.At(15, 15), nStyle == 2 ? kBack : vm.m_clrWindow);
    }
}

TEST_F(Office2013RibbonElementsTest, CollapsedPanelShowsItsImageInAFramedBox)
{
    struct Row {
        int nStyle;
        BOOL bHot;
    };
    // Blue, Gray and Black, each idle and hot; White (2) has no row here.
    const Row rows[] = {{0, FALSE}, {0, TRUE}, {1, FALSE}, {1, TRUE}, {3, FALSE}, {3, TRUE}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.nStyle << " hot " << row.bHot);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        const CVizoGlobalData& gd = GD();
        // The Blue case; the branches below replace the colours for the other two looks. Gray
        // changes both box and frame, Black only the box.
        COLORREF clrBox = row.bHot ? gd.m_clrBarLight : gd.m_clrBarHilite;
        COLORREF clrFrame = COfficePeek::MenuBorder(vm);
        if (row.nStyle == CVizoVisualManager2016::Office2016_Gray) {
            clrBox = row.bHot ? CVizoDrawManager::ColorMakeLighter(gd.m_clrBarLight, 0.1) : gd.m_clrBarHilite;
            clrFrame = gd.m_clrBarShadow;
        } else if (row.nStyle == CVizoVisualManager2016::Office2016_Black) {
            clrBox = row.bHot ? vm.m_clrWindow : vm.m_clrDialogBkgnd;
        }
        CButton button(CRect(0, 0, 60, 80), {.hot = row.bHot});
        CVmCanvas canvas(60, 80);
        vm.OnDrawRibbonDefaultPaneButton(canvas.DC(), &button);
        const CSize sizeImage = button.GetImageSize(CVizoBaseRibbonElement::RibbonImageSmall);
        // The box is centred on x = 30, half the button's width, with its frame 5 pixels left of
        // the image. An image 16 wide would put it at 30 - 8 - 5 = 17. Asking the button for the
        // size keeps the check free of a fixed image width.
        EXPECT_EQ(canvas.At(30 - sizeImage.cx / 2 - 5, 5), clrFrame);
        EXPECT_EQ(canvas.At(30, 7), clrBox); // between the frame and the image
        // The button itself: untouched when idle, a shade of its base when hot.
        const COLORREF clrBase = row.nStyle == 0 ? gd.m_clrBarShadow : gd.m_clrBarLight;
        EXPECT_EQ(canvas.At(1, 75), row.bHot ? CVizoDrawManager::ScaleColorPercent(clrBase, 103) : kBack);
    }
}

TEST_F(Office2013RibbonElementsTest, EditsAndCombosOnTheColouredTabRow)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    // The colours below are those of a coloured band, so without one the rest of the test would
    // have no meaning.
    ASSERT_TRUE(vm.IsCaptionAreaColored());

    // The edit's box takes the band, the tab colour when it is lit, and no frame.
    for (BOOL bHot : {FALSE, TRUE}) {
        CElementDouble<CVizoRibbonEdit> edit(CRect(0, 0, 40, 20), {.hot = bHot, .tabRow = TRUE});
        CVmCanvas canvas(50, 30);
        // The fill call also returns the text colour, which stays white whether or not the box is
        // lit.
        EXPECT_EQ(vm.OnFillRibbonButton(canvas.DC(), &edit), RGB(255, 255, 255));
        EXPECT_EQ(canvas.At(20, 10), bHot ? vm.m_clrTabActive : vm.m_clrRibbonCaptionArea);
        CVmCanvas border(50, 30);
        vm.OnDrawRibbonButtonBorder(border.DC(), &edit);
        // All 50 * 30 = 1500 pixels are still the starting colour, so the border call drew nothing
        // at all. It has its own canvas so that the fill cannot hide a frame.
        EXPECT_EQ(border.Count(kBack), 50 * 30);
    }

    struct Row {
        const char* name;
        State s;
        COLORREF fill;
    };
    // A hot combo button takes the tab highlight, unlike a hot edit, which takes the active tab
    // colour; here that one means dropped.
    const Row rows[] = {{"idle", {.tabRow = TRUE}, vm.m_clrRibbonCaptionArea},
                        {"hot", {.hot = TRUE, .tabRow = TRUE}, vm.m_clrTabHighlight},
                        {"dropped", {.dropped = TRUE, .tabRow = TRUE}, vm.m_clrTabActive}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CElementDouble<CVizoRibbonComboBox> combo(CRect(0, 0, 60, 20), row.s);
        CVmCanvas canvas(60, 30);
        // Dropped and hot go in as arguments as well as in the element's flags, and the two must
        // agree. The button covers x from 40 to 59, so the pixel at 39 belongs to the field and
        // stays bare.
        vm.OnDrawRibbonComboDropButton(canvas.DC(), &combo, CRect(40, 0, 60, 20), FALSE, row.s.dropped, row.s.hot);
        EXPECT_EQ(canvas.At(41, 1), row.fill);
        EXPECT_GT(canvas.Count(RGB(255, 255, 255)), 0); // a light arrow on the dark fill
        EXPECT_EQ(canvas.At(39, 10), kBack);
    }
    // An idle combo on no ribbon, used for the text colours and again for the 2019 look further
    // down.
    CElementDouble<CVizoRibbonComboBox> combo(CRect(0, 0, 60, 20), {.tabRow = TRUE});
    EXPECT_EQ(vm.GetRibbonComboBoxTextColor(&combo, FALSE, FALSE), RGB(255, 255, 255));
    EXPECT_EQ(vm.GetRibbonComboBoxTextColor(&combo, TRUE, FALSE), RGB(192, 192, 192));
    // A ribbon in a dialog keeps the dialog's text.
    CRibbonDouble dialog(TRUE);
    // The same flags as the combo above; only the ribbon it belongs to differs, so the changed
    // text colour comes from the dialog.
    CElementDouble<CVizoRibbonComboBox> inDialog(CRect(0, 0, 60, 20), {.tabRow = TRUE}, &dialog);
    EXPECT_EQ(vm.GetRibbonComboBoxTextColor(&inDialog, FALSE, FALSE), GD().m_clrBarText);
    // The ribbon's edit windows ask without naming themselves.
    EXPECT_EQ(vm.GetRibbonEditTextColor(nullptr, FALSE), GD().m_clrBarText);
    EXPECT_EQ(vm.GetRibbonEditTextColor(nullptr, TRUE), vm.m_clrTextDisabled);

    // Office 2019 has no coloured tab row: the same combo keeps the base look.
    CVizoVisualManager2019& vm2019 = Look2019(CVizoVisualManager2016::Office2016_Blue);
    CVmCanvas plain(60, 30);
    vm2019.OnDrawRibbonComboDropButton(plain.DC(), &combo, CRect(40, 0, 60, 20), FALSE, FALSE, FALSE);
    EXPECT_NE(plain.At(41, 1), vm2019.m_clrRibbonCaptionArea);
}

// The edit windows name their element, so the band's rules reach them.
TEST_F(Office2013RibbonElementsTest, EditBoxesOnTheBandFollowTheLook)
{
    // Names the expected fill instead of giving a colour, because the table is built before the
    // row's look is active.
    enum class Back { Band, Lit, Base };
    constexpr COLORREF kBase = static_cast<COLORREF>(-1); // the 2013 answer
    constexpr COLORREF kDisabled = static_cast<COLORREF>(-2), kBarText = static_cast<COLORREF>(-3);
    const COLORREF kWhite = RGB(255, 255, 255), kLight = RGB(192, 192, 192);
    struct Row {
        const char* name;
        int nStyle;
        State s;
        bool bInDialog;
        Back back;
        COLORREF text, prompt;
    };
    // Hot and focused light the box alike. Disabled changes the text but not the band or the
    // prompt. In a dialog the box still takes the band, while text and prompt turn dark.
    const Row rows[] = {
        {"blue idle", 0, {.tabRow = TRUE}, false, Back::Band, kWhite, kLight},
        {"blue hot", 0, {.hot = TRUE, .tabRow = TRUE}, false, Back::Lit, kWhite, kLight},
        {"blue focused", 0, {.focused = TRUE, .tabRow = TRUE}, false, Back::Lit, kWhite, kLight},
        {"blue disabled", 0, {.disabled = TRUE, .tabRow = TRUE}, false, Back::Band, kDisabled, kLight},
        {"blue in a dialog", 0, {.tabRow = TRUE}, true, Back::Band, kBarText, RGB(62, 62, 62)},
        {"gray", 1, {.tabRow = TRUE}, false, Back::Band, kWhite, kLight},
        {"black hot", 3, {.hot = TRUE, .tabRow = TRUE}, false, Back::Lit, kWhite, kLight},
        // White has no coloured band; a panel's edit is no tab-row edit.
        {"white", 2, {.tabRow = TRUE}, false, Back::Base, kBase, kBase},
        {"blue panel", 0, {}, false, Back::Base, kBase, kBase},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        // White text on the band is expected only with a dark accent, so a light one stops the
        // test here.
        ASSERT_FALSE(vm.m_bLightAccent);
        CRibbonDouble bar(row.bInDialog);
        CElementDouble<CVizoRibbonEdit> edit(CRect(0, 0, 60, 20), row.s, &bar);
        // The query has no argument for focus, so a focused box is passed as a lit one.
        const BOOL bHot = row.s.hot || row.s.focused;
        const BOOL bDisabled = row.s.disabled;
        // The qualified call goes past the 2016 override and asks the 2013 version on the same
        // object, so base rows compare with the true inherited answer under the same palette.
        const COLORREF back = row.back == Back::Band  ? vm.m_clrRibbonCaptionArea
                              : row.back == Back::Lit ? vm.m_clrTabActive
                                                      : vm.CVizoVisualManager2013::GetRibbonEditBackgroundColor(&edit, bHot, bDisabled);
        EXPECT_EQ(vm.GetRibbonEditBackgroundColor(&edit, bHot, bDisabled), back);
        const COLORREF text = row.text == kDisabled ? vm.m_clrTextDisabled
                              : row.text == kBarText ? GD().m_clrBarText
                              : row.text == kBase   ? vm.CVizoVisualManager2013::GetRibbonEditTextColor(&edit, bDisabled)
                                                    : row.text;
        EXPECT_EQ(vm.GetRibbonEditTextColor(&edit, bDisabled), text);
        EXPECT_EQ(vm.GetRibbonEditPromptTextColor(&edit),
                  row.prompt != kBase ? row.prompt : vm.CVizoVisualManager2013::GetRibbonEditPromptTextColor(&edit));
    }

    // A read-only box on a panel takes the look's read-only fill.
    CVizoVisualManager2016& blue = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CElementDouble<CVizoRibbonEdit> readOnly(CRect(0, 0, 60, 20), {});
    readOnly.SetReadOnly();
    EXPECT_EQ(blue.GetRibbonEditBackgroundColor(&readOnly, FALSE, FALSE), blue.m_clrRibbonCategoryBkgnd);
    // Makes the check above worth something: the read-only fill has to differ from the ordinary
    // field colour.
    EXPECT_NE(blue.m_clrRibbonCategoryBkgnd, blue.m_clrComboField);
}

TEST_F(Office2013RibbonElementsTest, SplitButtonOnTheBandFillsOnePartAndFramesTheOther)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Gray);
    // A hot quick access button with its two parts laid out by hand: the command from 0 to 27 and
    // the menu from 28 to 39. One flag says which part the mouse is on, and the sub-item gives the
    // button a menu.
    struct CSplit : CButton {
        CSplit(BOOL bMenuPart, BOOL bPressed) : CButton(CRect(0, 0, 40, 20), {.hot = TRUE, .pressed = bPressed, .qat = TRUE})
        {
            m_rectCommand = CRect(0, 0, 28, 20);
            m_rectMenu = CRect(28, 0, 40, 20);
            m_bMenuPartHighlighted = bMenuPart;
            AddSubItem(new CVizoRibbonButton(1, L"Item"));
        }
    };
    {
        // The mouse is on the command part, yet that part gets only a frame and the other the
        // fill: x = 14 is bare and x = 34 is coloured.
        CSplit split(FALSE, FALSE);
        CVmCanvas canvas(50, 30);
        vm.OnFillRibbonButton(canvas.DC(), &split);
        EXPECT_EQ(canvas.At(34, 10), vm.m_clrTabHighlight); // the menu part filled
        EXPECT_EQ(canvas.At(0, 10), vm.m_clrTabHighlight);  // the command part framed
        EXPECT_EQ(canvas.At(14, 10), kBack);
    }
    {
        // Pressed, both parts are filled with the active tab colour, so no frame is left to tell
        // apart.
        CSplit split(FALSE, TRUE);
        CVmCanvas canvas(50, 30);
        vm.OnFillRibbonButton(canvas.DC(), &split);
        EXPECT_EQ(canvas.At(14, 10), vm.m_clrTabActive);
        EXPECT_EQ(canvas.At(34, 10), vm.m_clrTabActive);
    }
}

TEST_F(Office2013RibbonElementsTest, AutoHiddenBlueRibbonTabRowButtons)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    // Turns on auto-hide in the constructor; the assertion below confirms that the flag alone
    // makes the ribbon count as collapsed.
    struct CAutoHidden : CRibbonDouble {
        CAutoHidden() { m_bAutoHideMode = TRUE; }
    } ribbon;
    ASSERT_TRUE(ribbon.IsAutoHideCollapsed());
    struct Row {
        const char* name;
        State s;
        COLORREF fill;
    };
    // The disabled row is hot as well, to show that a disabled button gets no fill even under the
    // mouse.
    const Row rows[] = {
        {"hot", {.hot = TRUE, .tabRow = TRUE}, vm.m_clrAccentLight},
        {"checked", {.checked = TRUE, .tabRow = TRUE}, CVizoDrawManager::ColorMakeDarker(vm.m_clrAccent, 0.25)},
        {"disabled", {.hot = TRUE, .disabled = TRUE, .tabRow = TRUE}, kBack},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CButton button(CRect(0, 0, 30, 20), row.s, &ribbon);
        CVmCanvas canvas(40, 30);
        // The colour returned for the label is kept, as the check on it needs a different rule for
        // disabled buttons.
        const COLORREF clrText = vm.OnFillRibbonButton(canvas.DC(), &button);
        EXPECT_EQ(canvas.At(15, 10), row.fill);
        // A dark accent: the tab-row text; disabled, a pale accent.
        EXPECT_EQ(clrText, row.s.disabled ? CVizoDrawManager::ColorMakeLighter(vm.m_clrAccentLight, 0.5)
                                          : vm.GetRibbonEditDefaultTextColor(&button));
    }
}

TEST_F(Office2013RibbonElementsTest, ZoomButtonGlyphsByLookAndPlace)
{
    struct Row {
        int nStyle;
        BOOL bStatus, bHot;
    };
    // Styles 0, 1 and 3 are Blue, Gray and Black. On a panel Gray is tried only when hot and on a
    // status bar only when idle; Black has no status bar row here and is tried there below,
    // disabled.
    const Row rows[] = {{0, FALSE, FALSE}, {0, FALSE, TRUE}, {1, FALSE, TRUE}, {3, FALSE, FALSE},
                        {3, FALSE, TRUE},  {0, TRUE, FALSE}, {0, TRUE, TRUE},  {1, TRUE, FALSE}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.nStyle << " status " << row.bStatus << " hot " << row.bHot);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        const CVizoGlobalData& gd = GD();
        CElementDouble<CVizoRibbonSlider> slider(CRect(0, 0, 100, 20), {.statusBar = row.bStatus});
        // Results come back through these two, which start at 0 so that a value left over from an
        // earlier row cannot pass.
        COLORREF clrGlyph = 0, clrFill = 0;
        vm.GetSliderZoomButtonColors(&slider, row.bHot, FALSE, FALSE, clrGlyph, clrFill);
        COLORREF expected = 0;
        if (!row.bStatus) {
            if (row.nStyle == 0)
                expected = row.bHot ? gd.m_clrBarText : gd.m_clrBarDkShadow;
            else if (row.nStyle == 1)
                expected = vm.m_clrAccent;
            else
                expected = row.bHot ? vm.m_clrAccentText : gd.m_clrBarText;
        } else if (row.nStyle == 0) {
            expected = row.bHot ? gd.m_clrBtnHilite : gd.m_clrBarShadow;
        } else {
            // Of the rows above only Gray gets here.
            expected = gd.m_clrBarFace;
        }
        EXPECT_EQ(clrGlyph, expected);
        // The fill is compared only for hot buttons in Blue and Gray; for Black just the glyph
        // colour is checked.
        if (row.bHot && row.nStyle != 3)
            EXPECT_EQ(clrFill, COfficePeek::Highlight(vm));
    }
    // Disabled on a status bar: both colours the disabled bar text.
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Black);
    CElementDouble<CVizoRibbonSlider> slider(CRect(0, 0, 100, 20), {.statusBar = TRUE});
    COLORREF clrGlyph = 0, clrFill = 0;
    // The three flags are hot, pressed and disabled, in that order, so only disabled is set here.
    vm.GetSliderZoomButtonColors(&slider, FALSE, FALSE, TRUE, clrGlyph, clrFill);
    EXPECT_EQ(clrGlyph, vm.GetRibbonBarTextColor(TRUE));
    EXPECT_EQ(clrFill, vm.GetRibbonBarTextColor(TRUE));
}

TEST_F(Office2013RibbonElementsTest, SliderChannelIsOneLineInTheDarkLooks)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Gray);
    for (BOOL bStatus : {FALSE, TRUE}) {
        SCOPED_TRACE(bStatus);
        CElementDouble<CVizoRibbonSlider> slider(CRect(0, 0, 60, 20), {.statusBar = bStatus});
        CVmCanvas canvas(60, 20);
        // The middle of y = 6 to 14 is 10, and x = 10 to 50 gives 40 pixels. Together with bare
        // rows 9 and 11, a count of 40 means one line with nothing else in that colour.
        vm.OnDrawRibbonSliderChannel(canvas.DC(), &slider, CRect(10, 6, 50, 14));
        const COLORREF clr = bStatus ? GD().m_clrBarFace : GD().m_clrBarDkShadow;
        EXPECT_EQ(canvas.At(30, 10), clr);
        EXPECT_EQ(canvas.At(30, 9), kBack);
        EXPECT_EQ(canvas.At(30, 11), kBack);
        EXPECT_EQ(canvas.Count(clr), 40);
    }
}

TEST_F(Office2013RibbonElementsTest, BackstagePaneFillByLook)
{
    struct Row {
        bool b2013;
        int nStyle;
    };
    const Row rows[] = {{true, CVizoVisualManager2013::Office2013_DarkGray},
                        {false, CVizoVisualManager2016::Office2016_Gray},
                        {false, CVizoVisualManager2016::Office2016_Black}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.b2013 << " " << row.nStyle);
        CVizoVisualManager2013& vm = row.b2013 ? Look2013(row.nStyle) : Look2016(row.nStyle);
        // Holds for the 2013 row; the 2016 rows replace it below.
        COLORREF clrFill = RGB(51, 51, 51);
        // The cast in the Black case is valid because rows without b2013 got their manager from
        // Look2016; the caption area colour is read through that type.
        if (!row.b2013)
            clrFill = row.nStyle == CVizoVisualManager2016::Office2016_Gray
                          ? GD().m_clrBarText
                          : static_cast<CVizoVisualManager2016&>(vm).m_clrRibbonCaptionArea;
        CVmCanvas canvas(40, 40);
        // The fill returns the text colour for the pane, which must agree with what the separate
        // query gives. The pane ends at x = 30, so x = 35 has to stay bare.
        EXPECT_EQ(vm.OnFillRibbonBackstageLeftPane(canvas.DC(), CRect(0, 0, 30, 40)),
                  vm.GetRibbonBackstageLeftPaneTextColor());
        EXPECT_EQ(canvas.At(10, 10), clrFill);
        EXPECT_EQ(canvas.At(35, 10), kBack);
    }
}

TEST_F(Office2013RibbonElementsTest, DarkGrayCheckedCaptionElementIsABlackBlock)
{
    CVizoVisualManager2013& vm = Look2013(CVizoVisualManager2013::Office2013_DarkGray);
    CButton checked(CRect(0, 0, 20, 20), {.checked = TRUE});
    CVmCanvas canvas(30, 30);
    EXPECT_EQ(vm.OnDrawRibbonElementFrame(canvas.DC(), &checked), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(10, 10), RGB(0, 0, 0));
    CButton disabled(CRect(0, 0, 20, 20), {.disabled = TRUE, .checked = TRUE});
    // Only the returned text colour counts here; the canvas already holds the first button and is
    // not read again.
    EXPECT_EQ(vm.OnFillRibbonAccentButton(canvas.DC(), &disabled), vm.m_clrTextDisabled);
    // Hot, it takes the family's accent fill instead.
    CButton hot(CRect(0, 0, 20, 20), {.hot = TRUE, .checked = TRUE});
    // A fresh canvas, as the first one is already black where the sample is taken.
    CVmCanvas hotCanvas(30, 30);
    vm.OnDrawRibbonElementFrame(hotCanvas.DC(), &hot);
    EXPECT_NE(hotCanvas.At(10, 10), RGB(0, 0, 0));
}

TEST_F(Office2013RibbonElementsTest, ApplicationButtonLabelColours)
{
    struct Row {
        int nStyle;
        State s;
        COLORREF text;
    };
    // The default accent is dark: the 2016 rule holds for idle buttons only.
    const Row rows[] = {{0, {}, RGB(10, 10, 10)},
                        {0, {.disabled = TRUE}, RGB(110, 110, 110)},
                        {0, {.hot = TRUE}, RGB(253, 253, 253)},
                        {1, {}, RGB(253, 253, 253)},
                        {3, {.dropped = TRUE}, RGB(253, 253, 253)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nStyle);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        CElementDouble<CVizoRibbonMainButton> button(CRect(0, 0, 40, 20), row.s);
        EXPECT_EQ(vm.GetRibbonMainButtonTextColor(&button), row.text);
    }
    // 2013 with a light accent: dark text.
    CVizoVisualManager::DestroyActive(FALSE);
    COfficePeek::SetAccentChoice(CVizoVisualManagerVS2012::AccentColorCustom);
    COfficePeek::SetAccent(RGB(230, 200, 150));
    CVizoVisualManager2013& light = Look2013(CVizoVisualManager2013::Office2013_White);
    // The dark label is expected only if this accent counts as light, so that is settled first.
    ASSERT_TRUE(light.m_bLightAccent);
    CElementDouble<CVizoRibbonMainButton> button(CRect(0, 0, 40, 20), {});
    EXPECT_EQ(light.GetRibbonMainButtonTextColor(&button), RGB(10, 10, 10));
}

TEST_F(Office2013RibbonElementsTest, StatusBarImagesInDarkGrayTurnDarkOnlyWhenLit)
{
    CVizoVisualManager2013& vm = Look2013(CVizoVisualManager2013::Office2013_DarkGray);
    struct Row {
        const char* name;
        State s;
        BOOL bWhite;
    };
    // With the default dark accent all four stay white, lit or not. Only the light accent further
    // down makes a lit image dark.
    const Row rows[] = {{"idle", {}, TRUE},
                        {"disabled hot", {.hot = TRUE, .disabled = TRUE}, TRUE},
                        {"hot, dark accent", {.hot = TRUE}, TRUE},
                        {"dropped, dark accent", {.dropped = TRUE}, TRUE}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CButton button(CRect(0, 0, 20, 20), row.s);
        EXPECT_EQ(vm.IsRibbonStatusBarImageWhite(&button), row.bWhite);
    }
    // Without an element there is no state to ask, and the answer is white.
    EXPECT_TRUE(vm.IsRibbonStatusBarImageWhite(nullptr));
    CVizoVisualManager::DestroyActive(FALSE);
    // Choice and colour go together: the custom choice makes the look use the stored accent. Both
    // have to be set before the look is activated again.
    COfficePeek::SetAccentChoice(CVizoVisualManagerVS2012::AccentColorCustom);
    COfficePeek::SetAccent(RGB(230, 200, 150));
    CVizoVisualManager2013& light = Look2013(CVizoVisualManager2013::Office2013_DarkGray);
    CButton hot(CRect(0, 0, 20, 20), {.hot = TRUE});
    EXPECT_FALSE(light.IsRibbonStatusBarImageWhite(&hot));
}

TEST_F(Office2013RibbonElementsTest, LinksInTheDarkLooksTakeTheAccentHighlight)
{
    CVizoVisualManager2016& gray = Look2016(CVizoVisualManager2016::Office2016_Gray);
    // The two links are used again after the switch to Blue; they hold only their own state, and
    // the colours come from the manager asked.
    CElementDouble<CVizoRibbonHyperlink> link(CRect(0, 0, 40, 20), {});
    CElementDouble<CVizoRibbonHyperlink> hotLink(CRect(0, 0, 40, 20), {.hot = TRUE});
    EXPECT_EQ(gray.GetRibbonHyperlinkTextColor(&link), gray.m_clrAccentHighlight);
    EXPECT_EQ(gray.GetRibbonHyperlinkTextColor(&hotLink),
              CVizoDrawManager::ColorMakeDarker(gray.m_clrAccentHighlight, 0.1));

    CVizoVisualManager2016& blue = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CVizoStatusBar statusBar;
    // Puts both links on a status bar, where Blue uses the accent text colour and, when hot, the
    // light accent.
    link.m_pRibbonStatusBar = hotLink.m_pRibbonStatusBar = &statusBar;
    EXPECT_EQ(blue.GetRibbonHyperlinkTextColor(&link), blue.m_clrAccentText);
    EXPECT_EQ(blue.GetRibbonHyperlinkTextColor(&hotLink), blue.m_clrAccentLight);
}

TEST_F(Office2013RibbonElementsTest, DropDownGlyphsAreWhiteOnTheBand)
{
    struct Row {
        const char* name;
        int nStyle;
        State s;
        bool bWhite;
    };
    // White needs both the band and an enabled button: a panel button in Blue and a disabled quick
    // access button in Black get some other colour.
    const Row rows[] = {{"quick access, Black", 3, {.qat = TRUE}, true},
                        {"tab row, Blue", 0, {.tabRow = TRUE}, true},
                        {"panel, Blue", 0, {}, false},
                        {"disabled quick access", 3, {.disabled = TRUE, .qat = TRUE}, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        CButton button(CRect(0, 0, 20, 20), row.s);
        // A purple background, so a white glyph can be counted and whatever is drawn stands out
        // from it.
        CVmCanvas canvas(20, 20, RGB(128, 0, 128));
        EXPECT_EQ(vm.OnDrawRibbonDropDownGlyph(canvas.DC(), &button, CVizoMenuImages::IdArrowDown, CRect(0, 0, 20, 20)),
                  1);
        EXPECT_EQ(canvas.Count(RGB(255, 255, 255)) > 0, row.bWhite);
        // The canvas has 20 * 20 = 400 pixels; fewer purple ones prove that a glyph was drawn.
        // Otherwise an empty canvas would pass the rows that expect no white.
        EXPECT_LT(canvas.Count(RGB(128, 0, 128)), 400);
    }
}

TEST_F(Office2013RibbonElementsTest, PanelCaptionsAndPopupsByLook)
{
    CVizoVisualManager2016& blue = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CVmCanvas caption(30, 20);
    EXPECT_EQ(blue.OnFillRibbonPanelCaption(caption.DC(), nullptr, CRect(0, 0, 30, 20)), RGB(102, 102, 102));
    // The caption call returns a text colour but paints nothing: all 600 pixels keep the starting
    // colour.
    EXPECT_EQ(caption.Count(kBack), 30 * 20);
    CVmCanvas qat(30, 20);
    EXPECT_EQ(blue.OnFillRibbonQATMenuBackground(qat.DC(), nullptr, CRect(0, 0, 30, 20)), 1);
    EXPECT_EQ(qat.At(10, 10), COfficePeek::BarBack(blue));
    CVmCanvas autoHide(30, 20);
    blue.OnDrawRibbonAutoHideButton(autoHide.DC(), CRect(0, 0, 30, 20), TRUE, 0xFF000000u, 0xFF000000u);
    // Sampled near the corner, away from the glyph in the middle, so it shows the button's
    // background.
    EXPECT_EQ(autoHide.At(1, 1), blue.m_clrRibbonCaptionArea);

    // The Blue results have to be read before this line, as the shared palette changes with the
    // look.
    CVizoVisualManager2016& gray = Look2016(CVizoVisualManager2016::Office2016_Gray);
    CVmCanvas popup(30, 20);
    gray.OnDrawRibbonPopupCategory(popup.DC(), nullptr, CRect(0, 0, 30, 20));
    EXPECT_EQ(popup.At(10, 10), COfficePeek::BarBack(gray));
}

TEST_F(Office2013RibbonElementsTest, CaptionAccentUseByLook)
{
    struct Row {
        bool b2013;
        int nStyle;
        BOOL bUsed;
    };
    // The caption accent is used in both lighter 2013 looks and in 2016 White, but not in 2013
    // Dark Gray or 2016 Blue.
    const Row rows[] = {{true, CVizoVisualManager2013::Office2013_White, TRUE},
                        {true, CVizoVisualManager2013::Office2013_LightGray, TRUE},
                        {true, CVizoVisualManager2013::Office2013_DarkGray, FALSE},
                        {false, CVizoVisualManager2016::Office2016_Blue, FALSE},
                        {false, CVizoVisualManager2016::Office2016_White, TRUE}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.b2013 << " " << row.nStyle);
        CVizoVisualManager2013& vm = row.b2013 ? Look2013(row.nStyle) : Look2016(row.nStyle);
        EXPECT_EQ(vm.IsCaptionAccentUsed(), row.bUsed);
    }
}

TEST_F(Office2013RibbonElementsTest, DegenerateRectanglesDrawNothingOutside)
{
    // An empty rectangle, an inverted one, a single pixel and one far larger than the canvas. The
    // inverted one also counts as empty for IsRectEmpty, as its width and height are negative.
    const CRect rects[] = {CRect(), CRect(20, 20, 10, 10), CRect(10, 10, 11, 11), CRect(0, 0, 30000, 30000)};
    for (int nStyle = 0; nStyle < 4; nStyle++) {
        CVizoVisualManager2016& vm = Look2016(nStyle);
        for (const CRect& rect : rects) {
            SCOPED_TRACE(testing::Message() << nStyle << " " << rect.left << "," << rect.top << "," << rect.right);
            // One canvas for all the calls below, so the count at the end covers them together and
            // a stray pixel from any of them shows.
            CVmCanvas canvas(40, 40);
            CElementDouble<CVizoRibbonPaletteIcon> icon(rect, {.hot = TRUE});
            vm.OnDrawRibbonPaletteIcon(canvas.DC(), &icon);
            vm.OnDrawRibbonPaletteBorder(canvas.DC(), nullptr, rect);
            CButton pane(rect, {.dropped = TRUE});
            vm.OnDrawRibbonDefaultPaneButton(canvas.DC(), &pane);
            CElementDouble<CVizoRibbonComboBox> combo(rect, {.tabRow = TRUE});
            vm.OnDrawRibbonComboDropButton(canvas.DC(), &combo, rect, FALSE, TRUE, FALSE);
            CElementDouble<CVizoRibbonSlider> slider(rect, {});
            vm.OnDrawRibbonSliderChannel(canvas.DC(), &slider, rect);
            vm.OnFillRibbonBackstageLeftPane(canvas.DC(), rect);
            CButton glyph(rect, {.qat = TRUE});
            vm.OnDrawRibbonDropDownGlyph(canvas.DC(), &glyph, CVizoMenuImages::IdArrowDown, rect);
            // Empty rectangles must leave all 1600 pixels alone. The single pixel one must change
            // exactly one, giving 1599, so the calls may paint only at (10, 10). For the huge one
            // no pixels are compared; it only has to run through.
            if (rect.IsRectEmpty())
                EXPECT_EQ(canvas.Count(kBack), 40 * 40);
            else if (rect.Width() == 1)
                EXPECT_EQ(canvas.Count(kBack), 40 * 40 - 1);
        }
    }
}

} // namespace office2013ribbonelements_test
