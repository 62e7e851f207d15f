// The Office XP look of controls, lists, popup windows, planner, grid and
// breadcrumb on the default profile (hot (178,216,244), pressed
// (154,187,212), checked (210,230,245), border (0,120,215)), the thresholds
// of its text colours, and what it leaves to the default look in low-colour
// mode.
#include "../../support/FakeUxTheme.h"
#include "VizoVmCanvas.h"
#include "../../support/VizoVmFixture.h"

#include "VizoVisualManagerXP.h"

#include "VizoBreadcrumb.h"
#include "VizoButton.h"
#include "VizoGridColorData.h"
#include "VizoCheckListBox.h"
#include "ControlDefs.h"
#include "VizoPlannerView.h"
#include "VizoPopupWindow.h"
#include "VizoSpinButtonCtrl.h"
#include "VizoToolbarButton.h"

namespace {

constexpr COLORREF kHot = RGB(178, 216, 244);
constexpr COLORREF kPressed = RGB(154, 187, 212);
constexpr COLORREF kChecked = RGB(210, 230, 245);
constexpr COLORREF kBorder = RGB(0, 120, 215);

// Each test starts from the fixture's default colours with the XP manager active. Where a test
// then changes a system colour or the colour depth, it calls Rebuild or UseBitsPerPixel first and
// UseXP after it, so that the manager it asks works from the new values.
class VizoVmXPControlsTest : public VizoVmTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the manager is activated on top of the environment
        // it prepares.
        VizoVmTest::SetUp();
        UseXP();
    }
    static void UseXP() { CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP)); }
    // The cast is unchecked, so it holds only while the active manager is of the XP class; UseXP
    // has to run before this.
    static CVizoVisualManagerXP* XP() { return static_cast<CVizoVisualManagerXP*>(CVizoVisualManager::GetActive()); }
};

TEST_F(VizoVmXPControlsTest, GridColorThemeFillsThePaletteOnlyOutsideLowColour)
{
    // The theme is requested without a grid, so the colours come from the manager's own palette.
    // The hot fill (178,216,244) has no channel at or below 100, which is why the selected text is
    // expected to be black at first.
    VIZO_GRID_COLOR_DATA theme;
    ASSERT_TRUE(XP()->GetGridColorTheme(nullptr, theme));
    const COLORREF barText = GD().m_clrBarText;
    EXPECT_EQ(theme.m_EvenColors.m_clrBackground, RGB(242, 242, 242));
    EXPECT_EQ(theme.m_EvenColors.m_clrText, barText);
    EXPECT_EQ(theme.m_OddColors.m_clrBackground, RGB(252, 252, 252));
    EXPECT_EQ(theme.m_OddColors.m_clrText, barText);
    EXPECT_EQ(theme.m_GroupColors.m_clrText, barText);
    EXPECT_EQ(theme.m_SelColors.m_clrBackground, kHot);
    EXPECT_EQ(theme.m_SelColors.m_clrBorder, kBorder);
    EXPECT_EQ(theme.m_SelColors.m_clrText, RGB(0, 0, 0));

    // A dark window makes the hot fill dark (a channel at or below 100): white text.
    SetColor(COLOR_WINDOW, RGB(0, 0, 0));
    Rebuild();
    UseXP();
    // A fresh record, so that the values written by the first call can't satisfy the check.
    VIZO_GRID_COLOR_DATA dark;
    ASSERT_TRUE(XP()->GetGridColorTheme(nullptr, dark));
    EXPECT_EQ(dark.m_SelColors.m_clrText, RGB(255, 255, 255));

    // 256 colours: TRUE and the record untouched.
    UseBitsPerPixel(8);
    UseXP();
    // The return value is TRUE here as well, so a caller can't tell from it whether any colours
    // were written. The comparison with a default-constructed record is what shows that none were.
    VIZO_GRID_COLOR_DATA low;
    EXPECT_TRUE(XP()->GetGridColorTheme(nullptr, low));
    EXPECT_EQ(low, VIZO_GRID_COLOR_DATA());
}

TEST_F(VizoVmXPControlsTest, PushButtonTextTurnsWhiteAtChannel128)
{
    // The two faces differ only in red, 128 against 129, with green and blue well above the limit.
    // One channel at 128 is enough to turn the text white; at 129 the caller's colour comes back
    // unchanged.
    struct Case {
        COLORREF face;
        COLORREF text;
    } cases[] = {{RGB(128, 200, 200), RGB(255, 255, 255)}, {RGB(129, 200, 200), RGB(1, 2, 3)}};
    for (const Case& c : cases) {
        SetColor(COLOR_BTNFACE, c.face);
        Rebuild();
        UseXP();
        CVizoButton button;
        CVmCanvas canvas(40, 20);
        // The text colour goes in and out through this variable. The starting value (1,2,3) is
        // what must survive when the method has no reason to change it.
        COLORREF clrText = RGB(1, 2, 3);
        ASSERT_TRUE(XP()->OnDrawButtonFace(canvas.DC(), CRect(0, 0, 40, 20), &button, clrText));
        EXPECT_EQ(clrText, c.text) << std::hex << c.face;
        EXPECT_EQ(canvas.At(20, 10), GD().m_clrBarFace);
    }
}

TEST_F(VizoVmXPControlsTest, PushButtonStatesInPrecedence)
{
    // Each row drops the strongest remaining state: pushed wins over hot, hot over default, and a
    // default button changes its frame but not its fill. A 0 stands for the ordinary colour, bar
    // face for the fill and dark shadow for the frame, and is replaced when the pixels are
    // compared.
    struct Case {
        BOOL pushed, hot, def;
        COLORREF fill, frame;
    } cases[] = {
        {TRUE, TRUE, TRUE, kPressed, kBorder},
        {FALSE, TRUE, TRUE, kHot, kBorder},
        {FALSE, FALSE, TRUE, 0, kBorder},
        {FALSE, FALSE, FALSE, 0, 0},
    };
    for (const Case& c : cases) {
        CVizoButton button;
        button.m_bPushed = c.pushed;
        button.m_bHighlighted = c.hot;
        button.m_bDefaultButton = c.def;
        CVmCanvas canvas(40, 20);
        COLORREF clrText = kNone;
        XP()->OnDrawButtonFace(canvas.DC(), CRect(0, 0, 40, 20), &button, clrText);
        EXPECT_EQ(canvas.At(20, 10), c.fill ? c.fill : GD().m_clrBarFace);
        EXPECT_EQ(canvas.At(0, 0), c.frame ? c.frame : GD().m_clrBarDkShadow);
    }
}

TEST_F(VizoVmXPControlsTest, SpinHalvesFillAndFrameByTheirStateBits)
{
    // Vertical 16 x 20: the first (upper) half is rows 0-9, the second 10-19.
    // Pixels sampled at the halves' corners, clear of the arrows.
    struct Case {
        // As the cases use them, 0x01 presses the first half and 0x02 the second, while 0x04 and
        // 0x08 make the first and the second hot. So 0x06 is a hot first half beside a pressed
        // second one. A hot half has a blue corner, but a pressed half shows its fill right into
        // the corner.
        int bits;
        COLORREF firstFill, secondFill;
        COLORREF firstCorner, secondCorner; // (0, 0) and (0, 19)
    } cases[] = {
        {0x06, kHot, kPressed, kBorder, kPressed},
        {0x01, kPressed, 0, kPressed, 0},
        {0x08, 0, kHot, 0, kBorder},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(16, 20);
        // No spin control is passed, so the state comes from the bits alone.
        XP()->OnDrawSpinButtons(canvas.DC(), CRect(0, 0, 16, 20), c.bits, FALSE, nullptr);
        const COLORREF face = GD().m_clrBarFace, hilite = GD().m_clrBarHilite;
        EXPECT_EQ(canvas.At(2, 2), c.firstFill ? c.firstFill : face) << c.bits;
        EXPECT_EQ(canvas.At(2, 17), c.secondFill ? c.secondFill : face) << c.bits;
        EXPECT_EQ(canvas.At(0, 0), c.firstCorner ? c.firstCorner : hilite) << c.bits;
        EXPECT_EQ(canvas.At(0, 19), c.secondCorner ? c.secondCorner : hilite) << c.bits;
    }
    // A spin whose host paints its own buttons gets only the hot fills.
    CVizoSpinButtonCtrl spin;
    spin.m_bOwnerDrawButtons = TRUE;
    CVmCanvas canvas(16, 20);
    XP()->OnDrawSpinButtons(canvas.DC(), CRect(0, 0, 16, 20), 0x04, FALSE, &spin);
    EXPECT_EQ(canvas.At(2, 2), kHot);
    // The second half still has the canvas's starting colour: with owner-drawn buttons not even
    // the face is painted under a half that isn't hot.
    EXPECT_EQ(canvas.At(2, 17), RGB(1, 2, 3));
}

TEST_F(VizoVmXPControlsTest, ComboDropButtonAndBorder)
{
    // Dropped and hot buttons get the blue line on the left edge only, so the right column shows
    // the fill. The idle button has white at both sides, and the disabled one is plain bar face
    // right across.
    struct Case {
        BOOL disabled, dropped, hot;
        COLORREF fill, left, right;
    } cases[] = {
        {FALSE, TRUE, FALSE, kPressed, kBorder, kPressed},
        {FALSE, FALSE, TRUE, kHot, kBorder, kHot},
        {FALSE, FALSE, FALSE, 0, RGB(255, 255, 255), RGB(255, 255, 255)},
        {TRUE, FALSE, FALSE, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(16, 20);
        XP()->OnDrawComboDropButton(canvas.DC(), CRect(0, 0, 16, 20), c.disabled, c.dropped, c.hot, nullptr);
        const COLORREF face = GD().m_clrBarFace;
        EXPECT_EQ(canvas.At(3, 2), c.fill ? c.fill : face);
        EXPECT_EQ(canvas.At(0, 10), c.left ? c.left : face);
        EXPECT_EQ(canvas.At(15, 10), c.right ? c.right : face);
    }
    // The border: nothing while idle, one pixel inside the rectangle otherwise.
    CVmCanvas idle(30, 20), hot(30, 20);
    XP()->OnDrawComboBorder(idle.DC(), CRect(0, 0, 30, 20), FALSE, FALSE, FALSE, nullptr);
    // All 600 pixels must keep the canvas's starting colour, which rules out a stray line anywhere
    // and not just at a sampled point.
    EXPECT_EQ(idle.Count(RGB(1, 2, 3)), 30 * 20);
    XP()->OnDrawComboBorder(hot.DC(), CRect(0, 0, 30, 20), FALSE, FALSE, TRUE, nullptr);
    EXPECT_EQ(hot.At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(hot.At(1, 1), kBorder);
}

TEST_F(VizoVmXPControlsTest, ListAndComboItemsFillByFocusAndSelection)
{
    // Focus and selection together give the pressed fill, selection alone the checked one and
    // focus alone the hot one. With neither, the list box item is left unpainted, while the combo
    // box item is still filled with the window colour and takes the window text colour.
    struct Case {
        BOOL focused, selected;
        COLORREF fill;
    } cases[] = {{TRUE, TRUE, kPressed}, {FALSE, TRUE, kChecked}, {TRUE, FALSE, kHot}, {FALSE, FALSE, 0}};
    for (const Case& c : cases) {
        CVmCanvas list(40, 16), combo(40, 16);
        // The list box item answers the button text colour in all four cases, even where it fills
        // nothing.
        EXPECT_EQ(XP()->OnHighlightListBoxItem(list.DC(), nullptr, 0, CRect(0, 0, 40, 16), c.focused, c.selected), GD().m_clrBtnText);
        const COLORREF text = XP()->OnFillComboBoxItem(combo.DC(), nullptr, 0, CRect(0, 0, 40, 16), c.focused, c.selected);
        EXPECT_EQ(list.At(5, 5), c.fill ? c.fill : RGB(1, 2, 3));
        EXPECT_EQ(combo.At(5, 5), c.fill ? c.fill : GD().m_clrWindow);
        EXPECT_EQ(combo.At(0, 0), c.fill ? kBorder : GD().m_clrWindow);
        EXPECT_EQ(text, c.fill ? GD().m_clrBtnText : GD().m_clrWindowText);
    }
    // A disabled item of a check list box: bar light and grey text.
    ASSERT_TRUE(PlatformRegisterStandardControls());
    CVizoCheckListBox checkList;
    // The strings are held by the list box window, so it has to exist before AddString and
    // EnableItem are called.
    ASSERT_TRUE(checkList.CreateEx(0, L"ListBox", nullptr, WS_POPUP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                                   CRect(0, 0, 60, 60), nullptr, 0));
    for (LPCTSTR s : {L"a", L"b", L"c"})
        checkList.AddString(s);
    checkList.EnableItem(2, FALSE, FALSE);
    CVmCanvas canvas(40, 16);
    // Focused and selected are both TRUE, which would give the pressed fill on an enabled item.
    // Item 2, the last of the three, is disabled, and that takes precedence.
    EXPECT_EQ(XP()->OnHighlightListBoxItem(canvas.DC(), &checkList, 2, CRect(0, 0, 40, 16), TRUE, TRUE), GD().m_clrGrayedText);
    EXPECT_EQ(canvas.At(5, 5), GD().m_clrBarLight);
    // The window is destroyed while its C++ object still exists.
    checkList.DestroyWindow();
}

TEST_F(VizoVmXPControlsTest, CalculatorAndPopupWindowPieces)
{
    // States 1 and 2 decide the fill by themselves. In state 0 the command matters: 14 gets the
    // checked fill and 3 gets none. The blue border is there in each of the four cases.
    struct Case {
        int state;
        UINT command;
        COLORREF fill;
    } cases[] = {{1, 0, kPressed}, {2, 0, kHot}, {0, 14, kChecked}, {0, 3, 0}};
    for (const Case& c : cases) {
        CVmCanvas canvas(30, 20);
        ASSERT_TRUE(XP()->OnDrawCalculatorButton(canvas.DC(), CRect(0, 0, 30, 20), c.state, c.command));
        EXPECT_EQ(canvas.At(10, 10), c.fill ? c.fill : RGB(1, 2, 3));
        EXPECT_EQ(canvas.At(0, 0), kBorder);
    }
    // Popup window: menu border outside, menu background inside it.
    CVmCanvas canvas(30, 20);
    XP()->OnDrawPopupWindowBorder(canvas.DC(), CRect(0, 0, 30, 20));
    EXPECT_EQ(canvas.At(0, 0), RGB(132, 132, 132));
    EXPECT_EQ(canvas.At(1, 1), RGB(252, 252, 252));
    EXPECT_EQ(XP()->GetPopupWindowBorderColor(), RGB(132, 132, 132));
    CVizoPopupWndButton button;
    button.m_bHighlighted = TRUE;
    // With both flags set the pushed fill has to win over the highlighted one.
    button.m_bPushed = TRUE;
    XP()->OnFillPopupWindowButton(canvas.DC(), CRect(0, 0, 30, 20), &button);
    EXPECT_EQ(canvas.At(10, 10), kPressed);
    COLORREF clrLine = 0;
    // The returned brush is ignored here; the line colour comes back through the pointer.
    XP()->GetDialogBottomAreaBrush(nullptr, &clrLine);
    EXPECT_EQ(clrLine, kNone);
}

TEST_F(VizoVmXPControlsTest, PlannerTimeBarLineFollowsTheViewKind)
{
    CVizoPlannerViewSchedule schedule;
    CVizoPlannerViewDay day;
    const COLORREF sep = XP()->GetSeparatorColor();
    CVmCanvas a(20, 20), b(20, 20);
    // Both calls get the same rectangle, so only the kind of view can cause the difference. The
    // schedule has its separator down the right edge, column 19, and the day view along the
    // bottom, row 19; the opposite sample shows the hot fill.
    XP()->OnDrawPlannerTimeBarLine(a.DC(), &schedule, CRect(0, 0, 20, 20));
    XP()->OnDrawPlannerTimeBarLine(b.DC(), &day, CRect(0, 0, 20, 20));
    EXPECT_EQ(a.At(19, 5), sep);
    EXPECT_EQ(a.At(5, 19), kHot);
    EXPECT_EQ(b.At(5, 19), sep);
    EXPECT_EQ(b.At(19, 5), kHot);
}

TEST_F(VizoVmXPControlsTest, BreadcrumbElementWithoutAndWithTheToolbarTheme)
{
    // Without visual styles: the grey gradients of the other-part-hot state.
    CVmCanvas canvas(40, 24);
    // The frame lies on the right and bottom coordinates themselves, at x = 30 and y = 20, one
    // pixel further than a filled rectangle would reach. The canvas is made larger to leave room
    // for it.
    XP()->OnFillBreadcrumbElement(canvas.DC(), nullptr, CRect(2, 2, 30, 20), 2048);
    EXPECT_EQ(canvas.At(2, 10), RGB(142, 143, 142));
    EXPECT_EQ(canvas.At(30, 10), RGB(142, 143, 142));
    EXPECT_EQ(canvas.At(15, 20), RGB(142, 143, 142));
    // This point lies inside a gradient, so a range of light greys is accepted instead of one
    // exact value.
    const COLORREF inner = canvas.At(15, 6);
    EXPECT_TRUE(inner == RGB(242, 242, 242) || inner == RGB(236, 236, 236) || inner == RGB(234, 234, 234) ||
                (GetRValue(inner) > 230 && GetRValue(inner) < 243))
        << std::hex << inner;
    CVmCanvas idle(40, 24);
    XP()->OnFillBreadcrumbElement(idle.DC(), nullptr, CRect(2, 2, 30, 20), 0);
    EXPECT_EQ(idle.Count(RGB(1, 2, 3)), 40 * 24);

    // With the toolbar theme: the split-button part in the matching state.
    CFakeUxTheme fake;
    // The class name is listed and the fake registered before the rebuild, so that the manager
    // activated afterwards finds a toolbar theme.
    fake.classes.push_back(L"TOOLBAR");
    fake.Register();
    Rebuild();
    UseXP();
    struct Case {
        int state, themeState;
    } cases[] = {{1, 3}, {64, 2}, {2048, 8}};
    for (const Case& c : cases) {
        // The log is emptied before each draw, so a size of one means exactly one theme call for
        // this state. The assertion on the size also guards the access to element 0.
        fake.calls.clear();
        XP()->OnFillBreadcrumbElement(canvas.DC(), nullptr, CRect(2, 2, 30, 20), c.state);
        ASSERT_EQ(fake.calls.size(), 1u);
        EXPECT_EQ(fake.calls[0].cls, L"TOOLBAR");
        EXPECT_EQ(fake.calls[0].part, 3);
        EXPECT_EQ(fake.calls[0].state, c.themeState);
    }
    fake.calls.clear();
    XP()->OnFillBreadcrumbElement(canvas.DC(), nullptr, CRect(2, 2, 30, 20), 0);
    EXPECT_TRUE(fake.calls.empty());
    // The manager created under the fake theme goes first, while the fake is still registered, and
    // only then is the fake removed.
    CVizoVisualManager::DestroyActive(FALSE);
    fake.Unregister();
}

TEST_F(VizoVmXPControlsTest, LowColourLeavesListColoursToTheDefault)
{
    EXPECT_EQ(XP()->GetListItemBkColor(nullptr, TRUE), kHot);
    EXPECT_EQ(XP()->GetListItemBkColor(nullptr, FALSE), GD().m_clrBarWindow);
    EXPECT_EQ(XP()->GetListItemTextColor(nullptr, TRUE), RGB(0, 0, 0));
    UseBitsPerPixel(8);
    UseXP();
    CVizoVisualManager plain(TRUE);
    // The qualified name calls the base class's version directly. The comparison is made in 8-bit
    // mode on both sides, so it shows that the XP look passes the default answer on, whatever that
    // colour is.
    EXPECT_EQ(XP()->GetListItemBkColor(nullptr, TRUE), plain.CVizoVisualManager::GetListItemBkColor(nullptr, TRUE));
    EXPECT_EQ(XP()->GetListItemTextColor(nullptr, TRUE), plain.CVizoVisualManager::GetListItemTextColor(nullptr, TRUE));
}

} // namespace
