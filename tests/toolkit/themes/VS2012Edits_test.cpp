// The VS2012 family's edits, combo boxes, drop buttons, borders, spin
// buttons and calculator, read back from memory DCs in each style and state,
// with the VS2013 and VS2019 differences and the fallback to the base look.
#include "VS2012DrawFixture.h"

#include "VizoComboBox.h"
#include "VizoEdit.h"
#include "VizoSpinButtonCtrl.h"
#include "VizoToolbarComboBoxButton.h"

namespace vs2012edits_test {

// Draws single controls and parts on small memory canvases and compares a few chosen pixels with
// expected colours. Most tests build a look with Make, which sets the class-wide style and accent
// and then computes the palette, call one drawing or colour method, and sample points that tell
// frame, fill and surroundings apart. Where the answer depends on focus, read-only or disabled
// state, the test first calls MakeParent and creates real child controls. Expected values are the
// constants here or palette fields read from the look, which are valid only after Make has run.
constexpr COLORREF kAccent = RGB(0, 122, 204);
constexpr COLORREF kAccentHighlight = RGB(0, 170, 255);
constexpr COLORREF kAccentText = RGB(0, 91, 153);
constexpr COLORREF kLightFace = RGB(239, 239, 242);
constexpr COLORREF kLightLight = RGB(254, 254, 254);

// Adds a real parent window to the drawing fixture. The controls are locals of the test bodies, so
// they are gone before TearDown reaches the parent.
class VS2012EditsTest : public VS2012DrawTest {
protected:
    // A top-level window holding the controls a test creates.
    void MakeParent()
    {
        // WS_POPUP lets the window exist without a parent of its own.
        ASSERT_TRUE(m_parent.CreateEx(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    }
    void TearDown() override
    {
        // A test that did not call MakeParent leaves the handle null, and there is nothing to
        // destroy.
        if (m_parent.GetSafeHwnd())
            m_parent.DestroyWindow();
        // The base comes last and puts back the class-wide style and accent that Make changed.
        VS2012DrawTest::TearDown();
    }
    CWnd m_parent;
};

// ---- combo drop buttons and borders ----

TEST_F(VS2012EditsTest, ComboDropButtonGrowsOverTheBorderOnlyOnToolbarsOutsideTheDarkStyle)
{
    // Only the hot and dropped toolbar rows in the light style expect paint in column 30. The
    // disabled row also passes hot as TRUE, which shows that disabled wins over hot.
    struct Case {
        const char* name;
        VS::Style style;
        BOOL control, disabled, dropped, hot;
        COLORREF inside;   // (11, 3): inside the button, off the arrow
        COLORREF leftEdge; // (10, 10)
        COLORREF grown;    // (30, 10): one column right of the button
    } cases[] = {
        {"toolbar at rest: the combo field", VS::VS2012_Light, FALSE, FALSE, FALSE, FALSE, kLightLight, kLightLight,
         kBack},
        {"toolbar hot in light: grown, the accent line at the left", VS::VS2012_Light, FALSE, FALSE, FALSE, TRUE,
         kLightFace, kAccent, kLightFace},
        {"toolbar dropped in light: grown, the pressed fill", VS::VS2012_Light, FALSE, FALSE, TRUE, FALSE, kAccent,
         kAccent, kAccent},
        {"toolbar hot in dark: not grown", VS::VS2012_Dark, FALSE, FALSE, FALSE, TRUE, RGB(45, 45, 48), kAccent,
         kBack},
        {"control hot: the accent highlight in a focus frame", VS::VS2012_Light, TRUE, FALSE, FALSE, TRUE,
         kAccentHighlight, kAccent, kBack},
        {"control dropped: the pressed fill in a focus frame, not grown", VS::VS2012_Light, TRUE, FALSE, TRUE, FALSE,
         kAccent, kAccent, kBack},
        {"disabled: the bar face", VS::VS2012_Light, FALSE, TRUE, FALSE, TRUE, kLightFace, kLightFace, kBack},
    };
    for (const Case& c : cases) {
        auto vm = Make<CVs2012Draw>(c.style);
        CVizoToolbarComboBoxButton button;
        button.m_bComboControl = c.control;
        CVmCanvas canvas(40, 20);
        // Right and bottom are exclusive, so the button covers columns 10 to 29 and rows 2 to 17.
        // Column 30 is the first one past it and keeps the background unless the button was
        // widened; column 9 must stay untouched in every case, so growth goes to the right only.
        vm->OnDrawComboDropButton(canvas.DC(), CRect(10, 2, 30, 18), c.disabled, c.dropped, c.hot, &button);
        EXPECT_EQ(canvas.At(11, 3), c.inside) << c.name;
        EXPECT_EQ(canvas.At(10, 10), c.leftEdge) << c.name;
        EXPECT_EQ(canvas.At(30, 10), c.grown) << c.name;
        EXPECT_EQ(canvas.At(9, 10), kBack) << c.name;
    }
}

TEST_F(VS2012EditsTest, ComboBorderOfEachLook)
{
    struct Case {
        const char* name;
        int look; // 0 VS2012, 1 VS2013, 2 VS2019
        VS::Style style;
        BOOL control, disabled, dropped, hot;
        COLORREF frame; // kNone: the edit border
    } cases[] = {
        {"VS2012 hot: the edit border", 0, VS::VS2012_Light, FALSE, FALSE, FALSE, TRUE, kNone},
        {"VS2012 disabled in light: the bar shadow", 0, VS::VS2012_Light, FALSE, TRUE, FALSE, FALSE,
         RGB(204, 206, 219)},
        {"VS2012 disabled in dark: the bar light", 0, VS::VS2012_Dark, FALSE, TRUE, FALSE, FALSE, RGB(90, 90, 90)},
        {"VS2013 hot in light: the accent text", 1, VS::VS2012_Light, FALSE, FALSE, FALSE, TRUE, kAccentText},
        {"VS2013 hot in dark: as VS2012", 1, VS::VS2012_Dark, FALSE, FALSE, FALSE, TRUE, kNone},
        {"VS2019 blue dropped toolbar combo: its own border", 2, VS::VS2012_Blue, FALSE, FALSE, TRUE, FALSE,
         RGB(229, 195, 101)},
    };
    for (const Case& c : cases) {
        // One base pointer holds whichever look the row asks for. The drawing call goes through
        // it, so the VS2013 and VS2019 rows also check that the derived behaviour is reached.
        std::unique_ptr<CVizoVisualManagerVS2012> vm;
        if (c.look == 0)
            vm = Make<CVs2012Draw>(c.style);
        else if (c.look == 1)
            vm = Make<CVs2013Draw>(c.style);
        else
            vm = Make<CVs2019Draw>(c.style);
        CVizoToolbarComboBoxButton button;
        button.m_bComboControl = c.control;
        CVmCanvas canvas(40, 20);
        vm->OnDrawComboBorder(canvas.DC(), CRect(0, 0, 40, 20), c.disabled, c.dropped, c.hot, &button);
        // The edit border depends on the style and can be read only once the look exists. The
        // table therefore holds kNone as a marker, which is swapped here for the field of the look
        // just made.
        EXPECT_EQ(canvas.At(0, 10), c.frame == kNone ? vm->m_clrEditBorder : c.frame) << c.name;
        EXPECT_EQ(canvas.At(20, 10), kBack) << c.name << ": no fill";
    }
}

// ---- combo items, edits and borders ----

TEST_F(VS2012EditsTest, ComboItemsFillWithTheAccentWhenSelected)
{
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    CVmCanvas canvas(40, 20);
    // The last two flags are hot and selected, in that order. The return value is the text colour
    // that goes with the fill, here white on the accent.
    EXPECT_EQ(vm->OnFillComboBoxItem(canvas.DC(), nullptr, 0, CRect(0, 0, 40, 20), FALSE, TRUE), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(0, 0), kAccent);
    // The canvas is not cleared in between: the hot item has to cover the accent left by the
    // selected one, both at the corner and in the middle.
    EXPECT_EQ(vm->OnFillComboBoxItem(canvas.DC(), nullptr, 0, CRect(0, 0, 40, 20), TRUE, FALSE), GD().m_clrBarText);
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 255, 255)) << "a hot item's outline";
    EXPECT_EQ(canvas.At(20, 10), vm->m_clrWindow);

    // Make switches the style and accent shared by the whole family, so the light look above is
    // not used past this point.
    auto pale = Make<CVs2012Draw>(VS::VS2012_Dark, VS::AccentColorCustom, RGB(230, 200, 150));
    EXPECT_EQ(pale->OnFillComboBoxItem(canvas.DC(), nullptr, 0, CRect(0, 0, 40, 20), FALSE, TRUE), RGB(10, 10, 10))
        << "dark text on a light accent";

    auto vs2019 = Make<CVs2019Draw>(VS::VS2012_Blue);
    // On the pale fill the selected text keeps the ordinary bar text colour instead of turning
    // white.
    EXPECT_EQ(vs2019->OnFillComboBoxItem(canvas.DC(), nullptr, 0, CRect(0, 0, 40, 20), FALSE, TRUE),
              GD().m_clrBarText);
    EXPECT_EQ(canvas.At(20, 10), RGB(180, 200, 255)) << "VS2019 blue: its light face";
}

TEST_F(VS2012EditsTest, FocusedComboDrawsItsFieldAsASelectedItem)
{
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    MakeParent();
    CVizoComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 120, 120), &m_parent, 1));
    combo.AddString(L"One");
    // Without a selection there would be no text for the pixel count below to find.
    combo.SetCurSel(0);
    CRect client;
    combo.GetClientRect(client);
    for (BOOL focused : {TRUE, FALSE}) {
        if (focused)
            combo.SetFocus();
        else
            m_parent.SetFocus();
        // The method is given no rectangle, only the combo, so the canvas is made as large as the
        // combo's client area.
        CVmCanvas canvas(client.Width(), client.Height());
        EXPECT_TRUE(vm->OnDrawComboBoxText(canvas.DC(), &combo));
        EXPECT_EQ(canvas.At(1, 1), focused ? kAccent : vm->m_clrWindow) << focused;
        // Where the glyphs fall depends on the font, so the text is looked for on the whole canvas
        // by its exact colour, and one pixel is enough.
        EXPECT_GT(canvas.Count(focused ? RGB(255, 255, 255) : GD().m_clrBarText), 0) << focused << ": the text";
    }
}

TEST_F(VS2012EditsTest, EditBackgroundIsTheWindowUnlessReadOnlyOrDisabled)
{
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    MakeParent();
    CVizoEdit editable, readOnly, disabled;
    ASSERT_TRUE(editable.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &m_parent, 1));
    ASSERT_TRUE(readOnly.Create(WS_CHILD | WS_VISIBLE | ES_READONLY, CRect(0, 30, 80, 50), &m_parent, 2));
    ASSERT_TRUE(disabled.Create(WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(0, 60, 80, 80), &m_parent, 3));
    // Brushes are compared by address, so the look must hand back this very object and not another
    // brush of the same colour. Read-only and disabled edits have to give the dialog brush of
    // their parent; with no edit at all the window brush is the answer.
    CBrush* pDialog = &vm->GetDialogBackgroundBrush(&m_parent);
    EXPECT_EQ(&vm->GetEditBackgroundBrush(nullptr), &vm->m_brWindow);
    EXPECT_EQ(&vm->GetEditBackgroundBrush(&editable), &vm->m_brWindow);
    EXPECT_EQ(&vm->GetEditBackgroundBrush(&readOnly), pDialog);
    EXPECT_EQ(&vm->GetEditBackgroundBrush(&disabled), pDialog);
}

TEST_F(VS2012EditsTest, ControlBorderTakesTheAccentWhileTheFocusIsInside)
{
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    MakeParent();
    CVizoEdit edit, other, disabled;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &m_parent, 1));
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 80, 50), &m_parent, 2));
    ASSERT_TRUE(disabled.Create(WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(0, 60, 80, 80), &m_parent, 3));
    // No argument of the border method says which control has the focus, so it has to be set for
    // real before the loop.
    edit.SetFocus();
    // Several rows take their colour from vm, so the table can be filled only after Make.
    struct Case {
        const char* name;
        CWnd* wnd;
        COLORREF outer;
    } cases[] = {
        {"focused", &edit, kAccent},
        {"not focused", &other, vm->m_separatorColor},
        {"disabled", &disabled, vm->m_clrTextDisabled},
        {"no window", nullptr, vm->m_separatorColor},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(30, 20);
        // The three samples walk inwards along row 10: column 0 is the outer line that varies with
        // the state, column 1 an inner line in the bar highlight whatever the state, and column 15
        // the interior, which is left unpainted.
        vm->OnDrawControlBorder(canvas.DC(), CRect(0, 0, 30, 20), c.wnd, FALSE);
        EXPECT_EQ(canvas.At(0, 10), c.outer) << c.name;
        EXPECT_EQ(canvas.At(1, 10), GD().m_clrBarHilite) << c.name;
        EXPECT_EQ(canvas.At(15, 10), kBack) << c.name;
    }
}

// ---- date-time button, spin buttons, calculator ----

TEST_F(VS2012EditsTest, DateTimeButtonFillsByState)
{
    // The last row sets disabled and hot together, and the hot fill must not appear.
    struct Case {
        const char* name;
        BOOL disabled, pressed, hot;
        COLORREF fill;
    } cases[] = {
        {"at rest", FALSE, FALSE, FALSE, kNone},
        {"hot", FALSE, FALSE, TRUE, kAccentHighlight},
        {"pressed", FALSE, TRUE, FALSE, kAccent},
        {"disabled", TRUE, FALSE, TRUE, kNone},
    };
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    for (const Case& c : cases) {
        CVmCanvas canvas(20, 20);
        vm->OnDrawDateTimeDropButton(canvas.DC(), CRect(0, 0, 20, 20), c.disabled, c.pressed, c.hot, nullptr);
        // In this table kNone stands for the window colour, which is read from the look.
        EXPECT_EQ(canvas.At(1, 1), c.fill == kNone ? vm->m_clrWindow : c.fill) << c.name;
    }
}

TEST_F(VS2012EditsTest, SpinPartsByStateAndLook)
{
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    // One control serves all the flat cases. The state travels as an argument of each call and
    // each case has its own canvas, so the cases do not build on one another.
    CVizoSpinButtonCtrl flat;
    flat.m_bVisualManagerStyle = TRUE;

    // Disabled: window-coloured parts, no hot frame although bit 0x4 is set.
    CVmCanvas disabledCanvas(16, 20);
    vm->OnDrawSpinButtons(disabledCanvas.DC(), CRect(0, 0, 16, 20),
                          CVizoSpinButtonCtrl::StateDisabled | CVizoSpinButtonCtrl::StateFirstHot, FALSE, &flat);
    EXPECT_EQ(disabledCanvas.At(0, 0), vm->m_clrWindow);
    EXPECT_EQ(disabledCanvas.At(1, 1), vm->m_clrWindow);
    EXPECT_EQ(disabledCanvas.At(0, 19), vm->m_clrWindow);

    // A flat spin, upper part hot: the accent highlight framed in the hover border.
    CVmCanvas hotCanvas(16, 20);
    // Rows 0 and 1 sample the upper part and row 18 the lower one. The highlight has to stop
    // before the lower part, which keeps the window colour.
    vm->OnDrawSpinButtons(hotCanvas.DC(), CRect(0, 0, 16, 20), CVizoSpinButtonCtrl::StateFirstHot, FALSE, &flat);
    EXPECT_EQ(hotCanvas.At(1, 1), kAccentHighlight);
    EXPECT_EQ(hotCanvas.At(0, 0), vm->m_highlightBorderColor);
    EXPECT_EQ(hotCanvas.At(1, 18), vm->m_clrWindow);

    // A flat spin, lower part pressed: the pressed fill in a focus frame.
    CVmCanvas pressedCanvas(16, 20);
    // The samples move to the lower part: row 18 for the fill, row 19 for the bottom line of its
    // frame.
    vm->OnDrawSpinButtons(pressedCanvas.DC(), CRect(0, 0, 16, 20), CVizoSpinButtonCtrl::StateSecondPressed, FALSE,
                          &flat);
    EXPECT_EQ(pressedCanvas.At(1, 18), kAccent);
    EXPECT_EQ(pressedCanvas.At(0, 19), vm->m_clrFocusedBorder);

    // No control: the resting parts through the spin fill, outlined in the bar highlight.
    CVmCanvas plainCanvas(16, 20);
    vm->OnDrawSpinButtons(plainCanvas.DC(), CRect(0, 0, 16, 20), 0, FALSE, nullptr);
    EXPECT_EQ(plainCanvas.At(0, 0), GD().m_clrBarHilite);
    EXPECT_EQ(plainCanvas.At(1, 1), vm->m_clrWindow);
}

TEST_F(VS2012EditsTest, CalculatorHighlightsEqualsAndColoursKeys)
{
    auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
    CVmCanvas canvas(20, 20);
    // The last argument is the key, 14 being "=", and the one before it is the state, 0 being at
    // rest.
    EXPECT_TRUE(vm->OnDrawCalculatorButton(canvas.DC(), CRect(0, 0, 20, 20), 0, 14));
    EXPECT_EQ(canvas.At(10, 10), vm->m_highlightColor) << "\"=\" at rest";
    EXPECT_TRUE(vm->OnDrawCalculatorButton(canvas.DC(), CRect(0, 0, 20, 20), 1, 14));
    EXPECT_EQ(canvas.At(10, 10), kAccent);
    EXPECT_EQ(canvas.At(0, 0), kAccentText) << "\"=\" framed";
    // The canvas still holds the framed "=" key. Key 0 has to paint over that frame, so the corner
    // goes from the accent text colour to the bar background.
    EXPECT_TRUE(vm->OnDrawCalculatorButton(canvas.DC(), CRect(0, 0, 20, 20), 0, 0));
    EXPECT_EQ(canvas.At(0, 0), vm->m_barBackColor);

    EXPECT_EQ(vm->GetCalculatorButtonTextColor(TRUE, 6), RGB(255, 0, 255));
    EXPECT_EQ(vm->GetCalculatorButtonTextColor(FALSE, 0), GD().m_clrBarText);
    EXPECT_EQ(vm->GetCalculatorButtonTextColor(FALSE, 11), GD().m_clrBarText);
    EXPECT_EQ(vm->GetCalculatorButtonTextColor(FALSE, 9), kAccentText);
    EXPECT_EQ(vm->GetCalculatorDisplayTextColor(), kAccentText);
    // This switches the style shared by the whole class, so all checks on the light look come
    // first. Here kNone is the value really returned, meaning no colour, and not a marker in a
    // table.
    auto blue = Make<CVs2012Draw>(VS::VS2012_Blue);
    EXPECT_EQ(blue->GetCalculatorDisplayTextColor(), kNone);
}

TEST_F(VS2012EditsTest, DropDownLinkColourTakesTheAccentOutsideBlue)
{
    COLORREF clrText = 0, clrLink = 0;
    auto light = Make<CVs2012Draw>(VS::VS2012_Light);
    // Each look is asked right after it is made, while the shared style and accent still match it.
    // The text colour is also an output of the call but is not compared.
    light->GetEditDropDownListColors(clrText, clrLink, nullptr);
    EXPECT_EQ(clrLink, light->m_clrAccentLight);
    // With a pale custom accent the link moves from m_clrAccentLight to m_clrAccentText. Blue
    // leaves the accent aside and takes the global hot-link colour.
    auto pale = Make<CVs2012Draw>(VS::VS2012_Light, VS::AccentColorCustom, RGB(230, 200, 150));
    pale->GetEditDropDownListColors(clrText, clrLink, nullptr);
    EXPECT_EQ(clrLink, pale->m_clrAccentText);
    auto blue = Make<CVs2012Draw>(VS::VS2012_Blue);
    blue->GetEditDropDownListColors(clrText, clrLink, nullptr);
    EXPECT_EQ(clrLink, GD().m_clrHotLinkNormalText);
}

// ---- fallback ----

TEST_F(VS2012EditsTest, FallbackDrawsAsTheVS2010Look)
{
    for (int mode = 0; mode < 2; mode++) {
        // The display mode has to be in place before the look is made, because Make computes the
        // colours for the mode it finds.
        UseFallback(mode);
        auto vm = Make<CVs2012Draw>(VS::VS2012_Light);
        CVs2010Base base;
        CVizoToolbarComboBoxButton button;
        // Both looks make the same three calls in the same order on equal canvases. One comparison
        // at the end covers them all, since overlapping parts fall out alike on both sides.
        CVmCanvas mine(40, 20), theirs(40, 20);
        vm->OnDrawComboDropButton(mine.DC(), CRect(10, 2, 30, 18), FALSE, FALSE, TRUE, &button);
        base.OnDrawComboDropButton(theirs.DC(), CRect(10, 2, 30, 18), FALSE, FALSE, TRUE, &button);
        vm->OnDrawComboBorder(mine.DC(), CRect(0, 0, 40, 20), FALSE, FALSE, TRUE, &button);
        base.OnDrawComboBorder(theirs.DC(), CRect(0, 0, 40, 20), FALSE, FALSE, TRUE, &button);
        vm->OnDrawSpinButtons(mine.DC(), CRect(0, 0, 8, 20), 1, FALSE, nullptr);
        base.OnDrawSpinButtons(theirs.DC(), CRect(0, 0, 8, 20), 1, FALSE, nullptr);
        EXPECT_TRUE(mine.SameAs(theirs)) << mode;
        EXPECT_EQ(vm->GetCalculatorDisplayTextColor(), kNone) << mode;
        // The focused-combo test gets TRUE from this method; in the fallback it returns FALSE,
        // even with no combo to ask.
        EXPECT_FALSE(vm->OnDrawComboBoxText(mine.DC(), nullptr)) << mode;
    }
}

} // namespace vs2012edits_test
