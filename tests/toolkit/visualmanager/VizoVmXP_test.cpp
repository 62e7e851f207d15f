// The Office XP look: its palette under each system profile, its settings,
// and the drawing of bars, toolbar buttons and menus.
#include "VizoVmCanvas.h"
#include "VizoVmFixture.h"

#include "VizoVisualManagerXP.h"

#include <string>

namespace {

// Reads the palette the later themes read, without a downcast.
struct XPAccess : CVizoVisualManagerXP {
    template <class T, class C>
    static T Get(CVizoVisualManagerXP* p, T C::*field)
    {
        return p->*field;
    }
    static COLORREF BrushColor(CVizoVisualManagerXP* p, CBrush CVizoVisualManagerXP::*field)
    {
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
    CVizoVisualManagerXP* XP()
    {
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
        CVizoVisualManager* p = CVizoVisualManager::GetActive();
        EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CVizoVisualManagerXP)));
        return static_cast<CVizoVisualManagerXP*>(p);
    }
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
    for (const Case& c : cases)
        EXPECT_EQ(C(p, c.field), c.expect) << c.name;
    // A grey face (saturation 0) keeps the tab area grey, half-way to white.
    EXPECT_EQ(XPAccess::BrushColor(p, &XPAccess::m_tabAreaBrush), RGB(247, 247, 247));
    EXPECT_EQ(XPAccess::BrushColor(p, &XPAccess::m_floatingBorderBrush), RGB(136, 136, 136));
    EXPECT_EQ(XPAccess::BrushColor(p, &XPAccess::m_highlightBrush), RGB(178, 216, 244));
}

TEST_F(VizoVmXPTest, PaletteInLowColourModes)
{
    struct Case {
        const char* name;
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
        c.use();
        CVizoVisualManagerXP* p = XP();
        EXPECT_EQ(C(p, &XPAccess::m_highlightColor), c.hot) << c.name;
        EXPECT_EQ(C(p, &XPAccess::m_highlightPressedColor), c.pressed) << c.name;
        EXPECT_EQ(C(p, &XPAccess::m_highlightCheckedColor), c.checked) << c.name;
        EXPECT_EQ(C(p, &XPAccess::m_highlightBorderColor), c.border) << c.name;
        EXPECT_EQ(C(p, &XPAccess::m_menuBackColor), GD().m_clrBarWindow) << c.name;
        EXPECT_EQ(C(p, &XPAccess::m_barBackColor), GD().m_clrBtnFace) << c.name;
        EXPECT_EQ(C(p, &XPAccess::m_menuBorderColor), GD().m_clrBtnDkShadow) << c.name;
        TearDown();
        SetUp();
    }
}

TEST_F(VizoVmXPTest, AVeryLightHighlightDarkensTheFillAndBorder)
{
    SetColor(COLOR_HIGHLIGHT, RGB(255, 255, 255));
    Rebuild();
    CVizoVisualManagerXP* p = XP();
    // Mix of menu back (252) and white: (252*178 + 255*77)/255 = 252; 91 % of it.
    EXPECT_EQ(C(p, &XPAccess::m_highlightColor), RGB(229, 229, 229));
    EXPECT_EQ(C(p, &XPAccess::m_highlightPressedColor), RGB(246, 246, 246));
    EXPECT_EQ(C(p, &XPAccess::m_highlightBorderColor), RGB(214, 214, 214));
}

TEST_F(VizoVmXPTest, TabAreaOfATintedFace)
{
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
        EXPECT_NEAR(s, c.saturation, 0.02) << std::hex << c.face;
    }
}

// ---- settings ----

TEST_F(VizoVmXPTest, SettingsTheLookChanges)
{
    CVizoVisualManagerXP* p = XP();
    EXPECT_TRUE(XPAccess::Get(p, &XPAccess::m_bLook2000));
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
    const int expect[11] = {4, 4, 4, 0, 0, 0, 0, 0, 12, 5, 4};
    for (int i = 0; i < 11; i++)
        EXPECT_EQ(p->GetTasksPaneMetric(i), expect[i]) << i;
}

TEST_F(VizoVmXPTest, SettingsScaleWithTheDpi)
{
    UseDpi(144);
    CVizoVisualManagerXP* p = XP();
    EXPECT_EQ(p->GetMenuImageMargin(), 5); // 3 * 1.5, rounded
    const int expect[11] = {6, 6, 6, 0, 0, 0, 0, 0, 18, 8, 6};
    for (int i = 0; i < 11; i++)
        EXPECT_EQ(p->GetTasksPaneMetric(i), expect[i]) << i;
}

} // namespace
