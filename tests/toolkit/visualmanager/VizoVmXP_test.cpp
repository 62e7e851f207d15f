// The Office XP look: its palette under each system profile, its settings,
// and the drawing of bars, toolbar buttons and menus.
#include "VizoVmCanvas.h"
#include "../../support/VizoVmFixture.h"

#include "VizoPopupMenu.h"
#include "VizoColorBar.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManagerXP.h"

#include <string>

namespace {

// Reads the palette the later themes read, without a downcast.
struct XPAccess : CVizoVisualManagerXP {
    // A member named through a using declaration still yields a pointer to the base's member, so
    // &XPAccess::m_x applies to a plain CVizoVisualManagerXP pointer. Access is checked where the
    // member is named, which is why the declarations below are enough. C is deduced, so a field
    // declared in a base of the manager works too.
    template <class T, class C>
    static T Get(CVizoVisualManagerXP* p, T C::*field)
    {
        return p->*field;
    }
    // Compares brushes by the colour they paint, since two handles say nothing about equality.
    static COLORREF BrushColor(CVizoVisualManagerXP* p, CBrush CVizoVisualManagerXP::*field)
    {
        // Zeroed first, so a read that writes nothing gives black instead of leftover stack bytes.
        LOGBRUSH lb = {};
        (p->*field).GetLogBrush(&lb);
        return lb.lbColor;
    }
    using CVizoVisualManagerXP::m_barBackBrush;
    using CVizoVisualManagerXP::m_barBackColor;
    using CVizoVisualManagerXP::m_floatingBorderBrush;
    using CVizoVisualManagerXP::m_gripperColor;
    using CVizoVisualManagerXP::m_highlightBorderColor;
    using CVizoVisualManagerXP::m_highlightBrush;
    using CVizoVisualManagerXP::m_highlightCheckedColor;
    using CVizoVisualManagerXP::m_highlightColor;
    using CVizoVisualManagerXP::m_highlightPressedColor;
    using CVizoVisualManagerXP::m_inactiveTabTextColor;
    using CVizoVisualManagerXP::m_menuBackColor;
    using CVizoVisualManagerXP::m_menuBorderColor;
    using CVizoVisualManagerXP::m_menuRunStripColor;
    using CVizoVisualManagerXP::m_menuSeparatorColor;
    using CVizoVisualManagerXP::m_paneBorderColor;
    using CVizoVisualManagerXP::m_pressedBorderColor;
    using CVizoVisualManagerXP::m_scrollButtonBorderColor;
    using CVizoVisualManagerXP::m_scrollButtonFaceColor;
    using CVizoVisualManagerXP::m_separatorColor;
    using CVizoVisualManagerXP::m_tabAreaBrush;
    using CVizoVisualManagerXP::m_bLook2000;
    using CVizoVisualManagerXP::m_nMenuShadowDepth;
    using CVizoVisualManagerXP::m_bMenuFlatLook;
    using CVizoVisualManagerXP::m_bMenuAttachedToButton;
    using CVizoVisualManagerXP::m_bReserved2;
    using CVizoVisualManagerXP::m_connectMenuToButton;
    using CVizoVisualManagerXP::m_shadowUnderDroppedButton;
    using CVizoVisualManagerXP::m_drawLastTabSeparator;
};

class VizoVmXPTest : public VizoVmTest {
protected:
    // Activates the XP manager and returns it. Tests that change colours, depth or DPI do so
    // before calling this, so that the manager they look at reflects the change.
    CVizoVisualManagerXP* XP()
    {
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
        CVizoVisualManager* p = CVizoVisualManager::GetActive();
        // A failed check here is recorded but does not stop the test, because the fatal ASSERT
        // form cannot be used in a function that returns a value.
        EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CVizoVisualManagerXP)));
        return static_cast<CVizoVisualManagerXP*>(p);
    }
    // Shorthand for plain colour fields; brushes go through XPAccess::BrushColor.
    static COLORREF C(CVizoVisualManagerXP* p, COLORREF CVizoVisualManagerXP::*field)
    {
        return XPAccess::Get(p, field);
    }
};

// ---- palette ----

TEST_F(VizoVmXPTest, PaletteOfTheDefaultProfile)
{
    CVizoVisualManagerXP* p = XP();
    struct Case {
        const char* name;
        COLORREF CVizoVisualManagerXP::*field;
        COLORREF expect;
    } cases[] = {
        {"menuBack", &XPAccess::m_menuBackColor, RGB(252, 252, 252)},
        {"barBack", &XPAccess::m_barBackColor, RGB(242, 242, 242)},
        {"menuRunStrip", &XPAccess::m_menuRunStripColor, RGB(227, 227, 227)},
        {"highlight", &XPAccess::m_highlightColor, RGB(178, 216, 244)},
        {"highlightPressed", &XPAccess::m_highlightPressedColor, RGB(154, 187, 212)},
        {"highlightChecked", &XPAccess::m_highlightCheckedColor, RGB(210, 230, 245)},
        {"highlightBorder", &XPAccess::m_highlightBorderColor, RGB(0, 120, 215)},
        {"menuBorder", &XPAccess::m_menuBorderColor, RGB(132, 132, 132)},
        {"gripper", &XPAccess::m_gripperColor, RGB(176, 176, 176)},
        {"scrollButtonFace", &XPAccess::m_scrollButtonFaceColor, RGB(218, 218, 218)},
        {"inactiveTabText", &XPAccess::m_inactiveTabTextColor, RGB(132, 132, 132)},
        {"separator", &XPAccess::m_separatorColor, RGB(206, 206, 206)},
        {"paneBorder", &XPAccess::m_paneBorderColor, RGB(160, 160, 160)},
        {"scrollButtonBorder", &XPAccess::m_scrollButtonBorderColor, RGB(160, 160, 160)},
        {"pressedBorder", &XPAccess::m_pressedBorderColor, static_cast<COLORREF>(-1)},
        {"menuSeparator", &XPAccess::m_menuSeparatorColor, static_cast<COLORREF>(-1)},
    };
    // Two rows expect -1. That value sets the high byte, which RGB() leaves at zero, so it cannot
    // be confused with a real colour. The tab area below works out as (240 + 255) / 2 = 247 from
    // the default face of 240.
    for (const Case& c : cases)
        EXPECT_EQ(C(p, c.field), c.expect) << c.name;
    // A grey face (saturation 0) keeps the tab area grey, half-way to white.
    EXPECT_EQ(XPAccess::BrushColor(p, &XPAccess::m_tabAreaBrush), RGB(247, 247, 247));
    EXPECT_EQ(XPAccess::BrushColor(p, &XPAccess::m_floatingBorderBrush), RGB(136, 136, 136));
    // The brush must match m_highlightColor in the table, so that filling with the brush and
    // filling with the colour look the same.
    EXPECT_EQ(XPAccess::BrushColor(p, &XPAccess::m_highlightBrush), RGB(178, 216, 244));
}

TEST_F(VizoVmXPTest, PaletteInLowColourModes)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*use)();
        COLORREF hot, pressed, checked, border;
    };
    const Case cases[] = {
        // Black high contrast: every fill the highlight, borders 3D dark shadow (white here).
        {"black high contrast", [] { UseBlackHighContrast(); }, RGB(26, 235, 255), RGB(26, 235, 255),
         RGB(26, 235, 255), RGB(255, 255, 255)},
        // 256 colours: hot and pressed the face, checked the bar window, borders the highlight.
        {"8 bpp", [] { UseBitsPerPixel(8); }, RGB(240, 240, 240), RGB(240, 240, 240), RGB(255, 255, 255),
         RGB(0, 120, 215)},
    };
    for (const Case& c : cases) {
        // The mode is switched before XP() is called, so the palette is the one for that mode.
        c.use();
        CVizoVisualManagerXP* p = XP();
        EXPECT_EQ(C(p, &XPAccess::m_highlightColor), c.hot) << c.name;
        EXPECT_EQ(C(p, &XPAccess::m_highlightPressedColor), c.pressed) << c.name;
        EXPECT_EQ(C(p, &XPAccess::m_highlightCheckedColor), c.checked) << c.name;
        EXPECT_EQ(C(p, &XPAccess::m_highlightBorderColor), c.border) << c.name;
        // These three take system colours unmixed in both modes, so they are compared with the
        // global data as it stands after the switch instead of with fixed numbers.
        EXPECT_EQ(C(p, &XPAccess::m_menuBackColor), GD().m_clrBarWindow) << c.name;
        EXPECT_EQ(C(p, &XPAccess::m_barBackColor), GD().m_clrBtnFace) << c.name;
        EXPECT_EQ(C(p, &XPAccess::m_menuBorderColor), GD().m_clrBtnDkShadow) << c.name;
        // The fixture is taken down and set up by hand between rows, so the second mode starts
        // from the default profile and not on top of the first. The closing SetUp also leaves a
        // live fixture for the framework's own TearDown after the last row.
        TearDown();
        SetUp();
    }
}

TEST_F(VizoVmXPTest, AVeryLightHighlightDarkensTheFillAndBorder)
{
    // The colour is changed, then the fixture rebuilt, then the manager fetched. The tinted-face
    // test keeps the same order, and neither test carries a manager pointer across Rebuild.
    SetColor(COLOR_HIGHLIGHT, RGB(255, 255, 255));
    Rebuild();
    CVizoVisualManagerXP* p = XP();
    // Mix of menu back (252) and white: (252*178 + 255*77)/255 = 252; 91 % of it.
    EXPECT_EQ(C(p, &XPAccess::m_highlightColor), RGB(229, 229, 229));
    // With a white highlight the pressed fill (246) comes out lighter than the hot one (229). In
    // the default palette it is the darker of the two, 154 against 178 in red.
    EXPECT_EQ(C(p, &XPAccess::m_highlightPressedColor), RGB(246, 246, 246));
    EXPECT_EQ(C(p, &XPAccess::m_highlightBorderColor), RGB(214, 214, 214));
}

TEST_F(VizoVmXPTest, TabAreaOfATintedFace)
{
    // Worked through for the middle row: the channels span 116 to 128, so saturation is 12 / 244 =
    // 0.05, and 0.1 is added to give 0.15. For the last row it is 160 / 240 = 0.67, which doubles
    // to 1.33 and is clamped to 1.
    struct Case {
        COLORREF face;
        double saturation; // of the tab area
    } cases[] = {
        {RGB(240, 240, 240), 0.0},  // grey stays grey
        {RGB(128, 122, 116), 0.15}, // saturation 0.05 gains 0.1
        {RGB(200, 120, 40), 1.0},   // saturation 0.67 doubles, clamped
    };
    for (const Case& c : cases) {
        SetColor(COLOR_BTNFACE, c.face);
        Rebuild();
        CVizoVisualManagerXP* p = XP();
        double h = 0, s = 0, l = 0;
        CVizoDrawManager::RGBtoHSL(XPAccess::BrushColor(p, &XPAccess::m_tabAreaBrush), h, s, l);
        // The tolerance absorbs the rounding of the brush colour to whole channel values. Hue and
        // lightness are computed along the way but not checked.
        EXPECT_NEAR(s, c.saturation, 0.02) << std::hex << c.face;
    }
}

// ---- settings ----

TEST_F(VizoVmXPTest, SettingsTheLookChanges)
{
    CVizoVisualManagerXP* p = XP();
    EXPECT_TRUE(XPAccess::Get(p, &XPAccess::m_bLook2000));
    // The look refuses this switch: after asking for FALSE, IsLook2000 still answers TRUE, and
    // IsLook2000Allowed tells callers that the setting cannot be changed.
    p->SetLook2000(FALSE);
    EXPECT_TRUE(p->IsLook2000());
    EXPECT_FALSE(p->IsLook2000Allowed());
    EXPECT_EQ(XPAccess::Get(p, &XPAccess::m_nMenuShadowDepth), 4);
    EXPECT_TRUE(XPAccess::Get(p, &XPAccess::m_bMenuFlatLook));
    EXPECT_TRUE(p->IsMenuAttachedToButton());
    EXPECT_EQ(p->GetPopupMenuBorderSize(), 1);
    EXPECT_EQ(p->GetMenuImageMargin(), 3);
    EXPECT_EQ(p->GetSubMenuOffset(), 0);
    EXPECT_FALSE(XPAccess::Get(p, &XPAccess::m_bReserved2));
    EXPECT_TRUE(XPAccess::Get(p, &XPAccess::m_connectMenuToButton));
    EXPECT_TRUE(XPAccess::Get(p, &XPAccess::m_shadowUnderDroppedButton));
    EXPECT_TRUE(XPAccess::Get(p, &XPAccess::m_drawLastTabSeparator));
    // Indexed by the metric number passed to GetTasksPaneMetric, at the default DPI. The DPI test
    // below repeats the same table scaled.
    const int expect[11] = {4, 4, 4, 0, 0, 0, 0, 0, 12, 5, 4};
    for (int i = 0; i < 11; i++)
        EXPECT_EQ(p->GetTasksPaneMetric(i), expect[i]) << i;
}

TEST_F(VizoVmXPTest, SettingsScaleWithTheDpi)
{
    // 144 DPI is 1.5 times the default 96. It has to be set before XP() so that the manager picks
    // up the new scale.
    UseDpi(144);
    CVizoVisualManagerXP* p = XP();
    EXPECT_EQ(p->GetMenuImageMargin(), 5); // 3 * 1.5, rounded
    // Each entry is the default one times 1.5, rounded: 4 becomes 6, 12 becomes 18, 5 gives 7.5
    // and so 8, and the zeros stay zero.
    const int expect[11] = {6, 6, 6, 0, 0, 0, 0, 0, 18, 8, 6};
    for (int i = 0; i < 11; i++)
        EXPECT_EQ(p->GetTasksPaneMetric(i), expect[i]) << i;
}

// ---- toolbar buttons ----

// A toolbar with one button, and a popup menu bar holding menu items.
class VizoVmXPButtonTest : public VizoVmXPTest {
protected:
    // Both bars start without a window and serve as the parent that buttons and items point to.
    // Tests that need a client area create the window of m_menuBar themselves and destroy it at
    // their end.
    CVizoToolBar m_toolBar;
    CVizoPopupMenuBar m_menuBar;
};

TEST_F(VizoVmXPButtonTest, ToolbarButtonFillAndBorder)
{
    CVizoVisualManagerXP* p = XP();
    const COLORREF kBack = RGB(1, 2, 3);
    // Expected colours come from the live palette here, because this test is about which colour is
    // chosen for a state; the values themselves are checked by the palette tests.
    const COLORREF hot = C(p, &XPAccess::m_highlightColor), pressed = C(p, &XPAccess::m_highlightPressedColor),
                   checked = C(p, &XPAccess::m_highlightCheckedColor), border = C(p, &XPAccess::m_highlightBorderColor);
    struct Case {
        const char* name;
        UINT style;
        // As the rows name them, 0 is idle, 1 pushed and 2 hot. The pressed fill needs the pressed
        // style bit together with hot; pushed without that bit gets the hot fill, and checked
        // together with hot gets the pressed one.
        int state;
        COLORREF edge;   // at (0, 0) before the border: unchecked fills one pixel in
        COLORREF center;
        COLORREF frame;  // at (0, 0)
    } cases[] = {
        {"idle", 0, 0, kBack, kBack, kBack},
        {"hot", 0, 2, kBack, hot, border},
        {"pressed bit, hot", TBBS_VIZO_PRESSED, 2, kBack, pressed, border},
        {"pushed", 0, 1, kBack, hot, border},
        {"checked", TBBS_VIZO_CHECKED, 1, checked, checked, border},
        {"checked and hot", TBBS_VIZO_CHECKED, 2, pressed, pressed, border},
    };
    for (const Case& c : cases) {
        CVizoToolbarButton button;
        button.m_nStyle = c.style;
        button.m_pWndParent = &m_toolBar;
        CVmCanvas canvas(24, 22, kBack);
        const CRect rect(0, 0, 24, 22);
        // The corner has to be read between the two calls. An unchecked fill stays one pixel
        // inside, so the corner still shows the back colour, while a checked fill covers the whole
        // rectangle. Once the border is drawn, that difference can no longer be seen.
        p->OnFillButtonInterior(canvas.DC(), &button, rect, c.state);
        EXPECT_EQ(canvas.At(0, 0), c.edge) << c.name;
        p->OnDrawButtonBorder(canvas.DC(), &button, rect, c.state);
        EXPECT_EQ(canvas.At(12, 11), c.center) << c.name;
        EXPECT_EQ(canvas.At(0, 0), c.frame) << c.name;
        // (23, 21) is the last pixel inside the 24 by 22 rectangle, so the frame is checked at
        // opposite corners.
        EXPECT_EQ(canvas.At(23, 21), c.frame) << c.name;
    }
}

TEST_F(VizoVmXPButtonTest, CustomisationModeFillsOnlyLockedButtons)
{
    CVizoVisualManagerXP* p = XP();
    // A static flag shared by all toolbars. It is cleared again as soon as the drawing is done, as
    // it would otherwise change how later tests draw.
    CVizoToolbarState::s_bCustomizeMode = TRUE;
    CVizoToolbarButton button;
    button.m_pWndParent = &m_toolBar;
    // The same button in the same hot state is drawn twice, and the lock is the one thing that
    // differs between the canvases.
    CVmCanvas plain(20, 20), locked(20, 20);
    p->OnFillButtonInterior(plain.DC(), &button, CRect(0, 0, 20, 20), 2);
    button.m_bLocked = TRUE;
    p->OnFillButtonInterior(locked.DC(), &button, CRect(0, 0, 20, 20), 2);
    CVizoToolbarState::s_bCustomizeMode = FALSE;
    EXPECT_EQ(plain.At(10, 10), RGB(1, 2, 3));
    EXPECT_EQ(locked.At(10, 10), C(p, &XPAccess::m_highlightColor));
}

TEST_F(VizoVmXPButtonTest, MenuItemsHighlightWithTheHotFill)
{
    CVizoVisualManagerXP* p = XP();
    // A disabled item is still framed in the highlight border, but it is filled with the menu back
    // colour and its text is greyed.
    struct Case {
        UINT style;
        COLORREF fill, text;
    } cases[] = {
        {0, C(p, &XPAccess::m_highlightColor), RGB(0, 0, 0)},
        {TBBS_VIZO_DISABLED, C(p, &XPAccess::m_menuBackColor), GD().m_clrGrayedText},
    };
    for (const Case& c : cases) {
        CVizoToolbarMenuButton item;
        item.m_nStyle = c.style;
        item.m_pWndParent = &m_menuBar;
        CVmCanvas canvas(60, 20);
        p->OnHighlightMenuItem(canvas.DC(), &item, CRect(0, 0, 60, 20));
        EXPECT_EQ(canvas.At(0, 10), RGB(1, 2, 3)) << "one pixel in at the left";
        EXPECT_EQ(canvas.At(1, 10), C(p, &XPAccess::m_highlightBorderColor));
        EXPECT_EQ(canvas.At(30, 10), c.fill);
        // The draw call also leaves its text colour selected in the device context, for the text
        // drawn next. The getter must give the same answer, or text coloured by one route would
        // differ from the other.
        EXPECT_EQ(canvas.DC()->GetTextColor(), c.text);
        EXPECT_EQ(p->GetHighlightedMenuItemTextColor(&item), c.text);
    }
    EXPECT_TRUE(p->IsHighlightWholeMenuItem());
}

TEST_F(VizoVmXPButtonTest, AnswersOfTheLook)
{
    CVizoVisualManagerXP* p = XP();
    CVizoToolbarButton button;
    EXPECT_EQ(p->GetMenuBackgroundColor(), RGB(252, 252, 252));
    EXPECT_EQ(p->GetSeparatorColor(), RGB(206, 206, 206));
    // Disabled images are based on the same colour as the hot fill.
    EXPECT_EQ(p->GetDisabledImageBaseColor(), RGB(178, 216, 244));
    EXPECT_EQ(p->GetHighlightGradientColor(FALSE), RGB(178, 216, 244));
    EXPECT_EQ(p->GetHighlightGradientColor(TRUE), RGB(154, 187, 212));
    // Light text is meant for a button that is idle and has no style set. A state of 1 or 2 is
    // enough to turn it off, and so is the checked style at state 0.
    struct Case {
        UINT style;
        int state;
        BOOL light;
    } cases[] = {{0, 0, TRUE}, {0, 1, FALSE}, {0, 2, FALSE}, {TBBS_VIZO_CHECKED, 0, FALSE}, {TBBS_VIZO_INDETERMINATE, 3, FALSE}};
    for (const Case& c : cases) {
        button.m_nStyle = c.style;
        EXPECT_EQ(p->IsLightButtonText(&button, c.state), c.light) << c.style << " " << c.state;
    }
    button.m_nStyle = TBBS_VIZO_CHECKED;
    EXPECT_EQ(p->GetToolbarButtonTextColor(&button, 2), GD().m_clrTextHilite);
}

TEST_F(VizoVmXPButtonTest, MdiSystemButtons)
{
    CVizoVisualManagerXP* p = XP();
    // The drawn column is the return value. For SC_MAXIMIZE the manager answers FALSE and leaves
    // the canvas untouched, even with the highlighted style set.
    struct Case {
        UINT command;
        UINT style;
        BOOL drawn;
        COLORREF fill;
    } cases[] = {
        {SC_MINIMIZE, 0, TRUE, GD().m_clrBarFace},
        {SC_CLOSE, TBBS_VIZO_HIGHLIGHTED, TRUE, C(p, &XPAccess::m_highlightColor)},
        {SC_RESTORE, TBBS_VIZO_HIGHLIGHTED | TBBS_VIZO_PRESSED, TRUE, C(p, &XPAccess::m_highlightPressedColor)},
        {SC_MAXIMIZE, TBBS_VIZO_HIGHLIGHTED, FALSE, RGB(1, 2, 3)},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(20, 20);
        EXPECT_EQ(p->OnDrawMenuSystemButton(canvas.DC(), CRect(0, 0, 20, 20), c.command, c.style), c.drawn) << c.command;
        // Bar face in the table stands for no fill: the idle minimise button leaves (2, 2) at the
        // canvas colour, so the expected value is swapped here. The other rows are compared as
        // written.
        EXPECT_EQ(canvas.At(2, 2), c.fill == GD().m_clrBarFace ? RGB(1, 2, 3) : c.fill) << c.command;
    }
}

TEST_F(VizoVmXPButtonTest, OnGlassFillsThroughTheDrawManager)
{
    CVizoVisualManagerXP* p = XP();
    CVizoToolbarButton button;
    button.m_pWndParent = &m_toolBar;
    CVmCanvas canvas(24, 22);
    {
        // Glass drawing is on for the lifetime of this object, so the inner block limits it to the
        // three calls. The check after the block confirms that leaving it switches the mode off
        // again.
        CVizoDrawOnGlass glass;
        p->OnFillButtonInterior(canvas.DC(), &button, CRect(0, 0, 24, 22), 2);
        p->OnDrawButtonBorder(canvas.DC(), &button, CRect(0, 0, 24, 22), 2);
        // The separator lies at columns 30 to 35, right of the 24-pixel canvas. It runs the glass
        // path without disturbing the pixels read below.
        p->OnDrawSeparator(canvas.DC(), &m_toolBar, CRect(30, 0, 36, 22), FALSE);
    }
    EXPECT_FALSE(CVizoVisualManager::IsDrawOnGlass());
    // On glass the colours must equal those of ordinary drawing: the hot fill in the centre and
    // the highlight border at the corner.
    EXPECT_EQ(canvas.At(12, 11), RGB(178, 216, 244));
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 120, 215));
}

TEST_F(VizoVmXPButtonTest, LowColourButtonsTakeTheDefaultBorder)
{
    UseBitsPerPixel(8);
    CVizoVisualManagerXP* p = XP();
    CVizoToolbarButton button;
    button.m_pWndParent = &m_toolBar;
    CVmCanvas xp(24, 22), plain(24, 22);
    p->OnDrawButtonBorder(xp.DC(), &button, CRect(0, 0, 24, 22), 2);
    // The qualified name bypasses the virtual call and runs the base class's border on the same
    // object, which gives the reference picture.
    p->CVizoVisualManager::OnDrawButtonBorder(plain.DC(), &button, CRect(0, 0, 24, 22), 2);
    EXPECT_TRUE(xp.SameAs(plain));
    // Two untouched canvases would also be the same, so this makes sure that a border was drawn at
    // all.
    EXPECT_NE(xp.At(0, 0), RGB(1, 2, 3));
}

// ---- popup menus ----

TEST_F(VizoVmXPButtonTest, DroppedButtonGrowsTowardItsPopup)
{
    CVizoVisualManagerXP* p = XP();
    struct Case {
        // One edge of the button moves, the one facing the popup. It moves by 4 when the popup is
        // longer than the button along the shared side and by 1 when it is shorter. In the second
        // row the popup is 30 wide against 40, so the bottom goes from 20 to 21; in the last it is
        // 10 high against 20, so the left goes from 0 to -1.
        int direction;
        CSize popup;
        CRect expect; // the button (0, 0, 40, 20) after growing
    } cases[] = {
        {1, CSize(100, 80), CRect(0, 0, 40, 24)},  // down, popup wider: the frame joins
        {1, CSize(30, 80), CRect(0, 0, 40, 21)},   // down, popup narrower than the button
        {2, CSize(100, 80), CRect(0, -4, 40, 20)}, // up
        {3, CSize(100, 80), CRect(0, 0, 44, 20)},  // right, popup taller
        {4, CSize(100, 10), CRect(-1, 0, 40, 20)}, // left, popup shorter
    };
    for (const Case& c : cases) {
        CVizoPopupMenu popup;
        // The popup's size is given through its window, so without one the rest of the test would
        // mean nothing. That is why a failure stops the test here.
        ASSERT_TRUE(popup.CreateEx(0, nullptr, L"menu", WS_POPUP, 0, 0, c.popup.cx, c.popup.cy, nullptr, nullptr));
        popup.m_nDropDirection = c.direction;
        // Declared after the popup it points to, so it is destroyed first and its pointer does not
        // outlive the target.
        CVizoToolbarMenuButton button;
        button.m_pPopupMenu = &popup;
        // Passed in as the button's rectangle and changed in place by the call.
        CRect rect(0, 0, 40, 20);
        p->ExtendHighlightToPopupMenu(&button, rect);
        EXPECT_EQ(rect, c.expect) << c.direction << " " << c.popup.cx;
        popup.DestroyWindow();
    }
}

TEST_F(VizoVmXPButtonTest, MenuFrameAndImageStripColumn)
{
    CVizoVisualManagerXP* p = XP();
    // This popup has neither a window nor a parent button, so the frame is closed all round. The
    // next test gives it both.
    CVizoPopupMenu popup;
    CVmCanvas canvas(80, 60);
    p->OnDrawMenuBorder(canvas.DC(), &popup, CRect(0, 0, 80, 60));
    EXPECT_EQ(canvas.At(0, 30), RGB(132, 132, 132));
    EXPECT_EQ(canvas.At(79, 59), RGB(132, 132, 132));
    EXPECT_EQ(canvas.At(40, 1), RGB(252, 252, 252)); // second ring: menu back
    EXPECT_EQ(canvas.At(1, 30), RGB(242, 242, 242)); // the strip's column
    EXPECT_EQ(canvas.At(40, 30), RGB(1, 2, 3));      // the inside is left alone
}

TEST_F(VizoVmXPButtonTest, MenuFrameOpensTowardItsButton)
{
    CVizoVisualManagerXP* p = XP();
    CWnd bar;
    ASSERT_TRUE(bar.CreateEx(0, nullptr, L"bar", WS_POPUP, 100, 100, 200, 30, nullptr, nullptr));
    CVizoPopupMenu popup;
    // The popup is placed to touch the button: its top, 129, is the button's bottom on screen and
    // its left, 110, is the button's left. Both windows have to exist, since the match between
    // them depends on screen positions, but they need not be visible.
    ASSERT_TRUE(popup.CreateEx(0, nullptr, L"menu", WS_POPUP, 110, 129, 120, 80, nullptr, nullptr));
    CVizoToolbarMenuButton button;
    button.m_rect = CRect(10, 5, 60, 29); // screen (110, 105)-(160, 129)
    button.m_pWndParent = &bar;
    popup.m_pParentButton = &button;
    popup.m_nDropDirection = 1;
    // The popup's frame drawn one pixel inside its window: the row above
    // the frame faces the button.
    CVmCanvas canvas(120, 80);
    p->OnDrawMenuBorder(canvas.DC(), &popup, CRect(0, 1, 120, 80));
    // The button covers popup columns 0 to 49. The connector is seen at 20, inside that span,
    // while 0 and 49, the button's own border columns, and 80, past its right edge, keep the
    // canvas colour.
    EXPECT_EQ(canvas.At(20, 0), RGB(242, 242, 242)) << "the connector over the button";
    EXPECT_EQ(canvas.At(0, 0), RGB(1, 2, 3)) << "the button's own edges stay";
    EXPECT_EQ(canvas.At(49, 0), RGB(1, 2, 3)) << "the button's own edges stay";
    EXPECT_EQ(canvas.At(80, 0), RGB(1, 2, 3)) << "beyond the button";
    popup.DestroyWindow();
    bar.DestroyWindow();
}

// The shadow is drawn off screen and the button the menu hangs from is copied
// back from the screen: where the shadow would cross the button, the button
// shows; elsewhere the shadow darkens what lay under it.
TEST_F(VizoVmXPButtonTest, MenuShadowKeepsTheOwnerButton)
{
    CVizoVisualManagerXP* p = XP();
    constexpr COLORREF kUnder = RGB(200, 200, 200), kButton = RGB(220, 30, 30);
    // The menu ends at 60 and the shadow is 4 deep, so it covers columns and rows 60 to 63. The
    // button starts at column 58 and row 40, so it crosses the lower part of the right shadow and
    // the corner of the bottom one.
    const CRect rectMenu(10, 10, 60, 60), rectButton(58, 40, 100, 70);
    CWnd button;
    // The window must really be visible at this place, since the button's pixels are copied from
    // the screen and not from the canvas.
    ASSERT_TRUE(button.CreateEx(WS_EX_TOOLWINDOW, nullptr, L"button", WS_POPUP | WS_VISIBLE, rectButton.left, rectButton.top,
                                rectButton.Width(), rectButton.Height(), nullptr, nullptr));
    // Lets the window finish its own first painting before the test colours it, so a late erase
    // does not wipe the red.
    PlatformPumpMessages();
    {
        // The block releases the device context before the shadow code reads the screen.
        CClientDC dc(&button);
        dc.FillSolidRect(CRect(0, 0, rectButton.Width(), rectButton.Height()), kButton);
    }
    // A shadow over grey is a darker grey, so red must drop below 200 and still equal green. The
    // button's colour, with red 220 and green 30, fails both conditions and cannot pass for
    // shadow.
    auto darker = [&](COLORREF c) { return GetRValue(c) < GetRValue(kUnder) && GetRValue(c) == GetGValue(c); };
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keeping the button" : "nothing kept");
        CVmCanvas canvas(120, 100, kUnder);
        // Canvas and screen coordinates coincide here: the rectangle to keep is the one the window
        // was created with. The empty rectangle in the first round means that nothing is copied
        // back.
        p->OnDrawMenuShadow(canvas.DC(), rectMenu, keep ? rectButton : CRect(), 4, 100, 50, nullptr, nullptr, FALSE);
        EXPECT_TRUE(darker(canvas.At(61, 30))) << "the right shadow above the button";
        EXPECT_TRUE(darker(canvas.At(30, 61))) << "the bottom shadow";
        EXPECT_EQ(canvas.At(30, 30), kUnder) << "the menu itself";
        if (keep) {
            // One probe in the right shadow and one in the bottom shadow, both inside the button's
            // rectangle. Without keeping, (61, 50) must be shadow instead, which proves that the
            // copy makes the difference.
            EXPECT_EQ(canvas.At(61, 50), kButton);
            EXPECT_EQ(canvas.At(59, 62), kButton);
        } else {
            EXPECT_TRUE(darker(canvas.At(61, 50)));
        }
    }
    button.DestroyWindow();
}

// The flag is the bar's orientation: a toolbar (horizontal) parts its groups
// with a vertical line through the rectangle's height, a menu (not
// horizontal) its items with a horizontal line across.
TEST_F(VizoVmXPButtonTest, SeparatorLineCrossesTheBar)
{
    CVizoVisualManagerXP* p = XP();
    const COLORREF kLine = RGB(206, 206, 206), kBack = RGB(1, 2, 3);
    {
        CVmCanvas canvas(40, 30);
        // The rectangle spans columns 10 to 17, so the line falls on its middle, 14. It starts at
        // row 3 and ends at 25, one row short of the rectangle's last row, 26.
        p->OnDrawSeparator(canvas.DC(), &m_toolBar, CRect(10, 3, 18, 27), TRUE);
        for (int y : {3, 15, 25})
            EXPECT_EQ(canvas.At(14, y), kLine) << "toolbar, row " << y;
        EXPECT_EQ(canvas.At(14, 26), kBack);
        // Two columns to either side are still blank, so the line is thin and not a filled band.
        EXPECT_EQ(canvas.At(12, 15), kBack);
        EXPECT_EQ(canvas.At(16, 15), kBack);
    }
    {
        ASSERT_TRUE(m_menuBar.CreateEx(0, nullptr, L"items", WS_POPUP, 0, 0, 200, 40, nullptr, nullptr));
        CVmCanvas canvas(200, 40);
        // The rectangle's right edge is 60 from the client edge, far enough for its end to stay as
        // given; the next test covers the nearer case. The columns probed start at 30, beyond the
        // image strip, and the line runs along the middle row, 13.
        p->OnDrawSeparator(canvas.DC(), &m_menuBar, CRect(3, 10, 140, 16), FALSE);
        for (int x : {30, 80, 130})
            EXPECT_EQ(canvas.At(x, 13), kLine) << "menu, column " << x;
        EXPECT_EQ(canvas.At(80, 11), kBack);
        EXPECT_EQ(canvas.At(80, 15), kBack);
        m_menuBar.DestroyWindow();
    }
}

TEST_F(VizoVmXPButtonTest, PopupMenuSeparatorStartsAfterTheStrip)
{
    CVizoVisualManagerXP* p = XP();
    // The window is needed for its client width of 200, against which the right end of the
    // separator is measured.
    ASSERT_TRUE(m_menuBar.CreateEx(0, nullptr, L"items", WS_POPUP, 0, 0, 200, 40, nullptr, nullptr));
    // With a right edge of 151 the distance is 200 - 151 = 49, so the line is stretched to 200 - 5
    // = 195, exclusive, and its last pixel is 194. At 140 the distance is 60 and the line ends at
    // 139.
    struct Case {
        int right;      // of the separator rectangle
        int expectLast; // last pixel of the line
    } cases[] = {
        {140, 139}, // 60 from the client edge: as given
        {151, 194}, // 49 from it: pulled to 5 inside the edge
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(200, 40);
        p->OnDrawSeparator(canvas.DC(), &m_menuBar, CRect(0, 10, c.right, 20), FALSE);
        // This gives 16 + 3 + 1 = 20: column 19 must be blank and column 20 the first of the line.
        const int xStart = 16 + 3 + 1; // image width + margin + 1
        EXPECT_EQ(canvas.At(xStart - 1, 15), RGB(1, 2, 3)) << c.right;
        EXPECT_EQ(canvas.At(xStart, 15), RGB(206, 206, 206)) << c.right;
        // The end is probed one pixel before and one after the expected last column, so a
        // difference of a single pixel there is accepted.
        EXPECT_EQ(canvas.At(c.expectLast - 1, 15), RGB(206, 206, 206)) << c.right;
        EXPECT_EQ(canvas.At(c.expectLast + 1, 15), RGB(1, 2, 3)) << c.right;
    }
    m_menuBar.DestroyWindow();
}

TEST_F(VizoVmXPButtonTest, GripperIsADottedStrip)
{
    CVizoVisualManagerXP* p = XP();
    CVmCanvas canvas(20, 40);
    p->OnDrawBarGripper(canvas.DC(), CRect(0, 0, 20, 40), TRUE, &m_toolBar);
    // Centre 10: columns 9-11, rows 5-34; rows alternate gripper and bar back.
    int dots = 0, back = 0;
    for (int y = 5; y < 35; y++) {
        // The comparison counts as 0 or 1. Since the two sums come to 15 each over 30 rows, each
        // row is one colour or the other, and none is left unpainted.
        dots += canvas.At(10, y) == RGB(176, 176, 176);
        back += canvas.At(10, y) == RGB(242, 242, 242);
    }
    EXPECT_EQ(dots, 15);
    EXPECT_EQ(back, 15);
    // Column 8 lies just left of the strip and row 4 just above it, so the margins must stay
    // clear.
    EXPECT_EQ(canvas.At(8, 20), RGB(1, 2, 3));
    EXPECT_EQ(canvas.At(10, 4), RGB(1, 2, 3));
}

TEST_F(VizoVmXPButtonTest, BarBackgroundByKind)
{
    CVizoVisualManagerXP* p = XP();
    CVizoColorBar colorOnToolbar;
    // The same class of bar gets two backgrounds: on a toolbar it blends with the bar colour, and
    // otherwise it takes the menu back colour.
    colorOnToolbar.m_bIsOnToolBar = TRUE;
    CVizoColorBar colorInPopup;
    colorInPopup.m_bIsOnToolBar = FALSE; // a bar made by name is a torn-off one
    struct Case {
        const char* name;
        CVizoBaseControlBar* bar;
        COLORREF expect;
    } cases[] = {
        {"toolbar", &m_toolBar, RGB(242, 242, 242)},
        {"colour bar on a toolbar", &colorOnToolbar, RGB(242, 242, 242)},
        {"colour bar in a popup", &colorInPopup, RGB(252, 252, 252)},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(30, 30);
        p->OnFillBarBackground(canvas.DC(), c.bar, CRect(0, 0, 30, 30), CRect(), FALSE);
        EXPECT_EQ(canvas.At(15, 15), c.expect) << c.name;
    }
    // A popup menu bar: menu back with the image strip at the left.
    CVmCanvas canvas(60, 30);
    m_menuBar.m_bReachesBottom = FALSE;
    p->OnFillBarBackground(canvas.DC(), &m_menuBar, CRect(0, 0, 60, 30), CRect(), FALSE);
    EXPECT_EQ(canvas.At(5, 15), RGB(242, 242, 242));
    EXPECT_EQ(canvas.At(5, 0), RGB(252, 252, 252)) << "one pixel shorter at the top";
    // The strip's edge is fixed from both sides: 16 + 6 + 1 = 23 is its last column and 24 the
    // first in the menu back colour.
    EXPECT_EQ(canvas.At(16 + 6 + 2, 15), RGB(252, 252, 252));
    EXPECT_EQ(canvas.At(16 + 6 + 1, 15), RGB(242, 242, 242));
}

} // namespace
