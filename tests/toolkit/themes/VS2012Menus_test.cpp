// The VS2012 family's menus and toolbars: gripper dots trimmed to end
// symmetrically, flat highlight fills, checked-button and menu-image
// frames, toolbar text colours by state, and the fallback to the bases.
#include "../../support/VizoVmFixture.h"
#include "../visualmanager/VizoVmCanvas.h"

#include "VizoMenuBar.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoStatusBar.h"
#include "VizoThemes.h"
#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"
#include "VizoVisualManager2003.h"
#include "VizoVisualManagerVS2013.h"

namespace VS2012Menus_test {

using VS = CVizoVisualManagerVS2012;
// Bits of a button's m_nStyle. Tests assign the field as a whole, so a new value also clears the
// earlier bits.
constexpr UINT kChecked = 0x10000;
constexpr UINT kDisabled = 0x40000;

class CMenusVm : public CVizoVisualManagerVS2012 {
public:
    using CVizoVisualManagerXP::m_connectMenuToButton;
    using CVizoVisualManagerXP::m_highlightBorderColor;
    using CVizoVisualManagerXP::m_highlightBrush;
    using CVizoVisualManagerXP::m_highlightCheckedBrush;
    using CVizoVisualManagerXP::m_highlightColor;
    using CVizoVisualManagerXP::m_highlightPressedBrush;
    using CVizoVisualManagerXP::m_highlightPressedColor;
};

class VS2012MenusTest : public VizoVmTest {
protected:
    void SetUp() override
    {
        VizoVmTest::SetUp();
        VIZORegisterThemes();
    }
    void TearDown() override
    {
        // Style and accent are statics shared by all managers. The custom accent of the toolbar
        // text test would otherwise carry over into later tests.
        VS::m_Style = VS::VS2012_Light;
        VS::m_AccentColor = VS::AccentColorBlue;
        VS::m_clrAccent = RGB(0, 122, 204);
        VizoVmTest::TearDown();
    }
    static void UseStyle(CMenusVm& vm, VS::Style style)
    {
        VS::m_Style = style;
        vm.OnUpdateSystemColors();
    }
};

// The columns (or rows) a drawing touched: first and last.
struct Extent {
    int first = -1, last = -1;
};

// Scans column by column and stops at the first changed pixel of each. The first hit sets first
// and each hit moves last, so untouched gaps between dots do not matter: changes in columns 6 and
// 14 alone give 6 and 14.
Extent ColumnsTouched(CVmCanvas& canvas, int cx, int cy)
{
    Extent e;
    for (int x = 0; x < cx; x++)
        for (int y = 0; y < cy; y++)
            if (canvas.At(x, y) != kBack) {
                if (e.first < 0)
                    e.first = x;
                e.last = x;
                break;
            }
    return e;
}

TEST_F(VS2012MenusTest, GripperStripIsTrimmedToEndSymmetrically)
{
    CMenusVm vm;
    // After trimming, the length is a multiple of 4 plus 1, so that the pattern ends as it starts.
    // Length 12 loses 1 at the start and 2 at the end: columns 6 to 14, which is 9. Lengths 14 and
    // 15 both shrink to 13, while 13 and 17 fit as they are.
    struct Case {
        int length;
        int trimStart, trimEnd;
    } cases[] = {{13, 0, 0}, {14, 0, 1}, {12, 1, 2}, {15, 1, 1}, {17, 0, 0}};
    for (const Case& c : cases) {
        CVmCanvas canvas(40, 20);
        // Not a toolbar: a horizontal strip over the full width.
        vm.OnDrawBarGripper(canvas.DC(), CRect(5, 0, 5 + c.length, 20), TRUE, nullptr);
        const Extent e = ColumnsTouched(canvas, 40, 20);
        EXPECT_EQ(e.first, 5 + c.trimStart) << c.length;
        EXPECT_EQ(e.last, 5 + c.length - 1 - c.trimEnd) << c.length;
        // Two of sixteen pixels are dots; the rest the bar face.
        const int nDots = canvas.Count(RGB(70, 70, 74));
        EXPECT_GT(nDots, 0) << c.length;
        // The canvas has 40 * 20 = 800 pixels, so the sum holds only if no fourth colour was
        // drawn.
        EXPECT_EQ(canvas.Count(GD().m_clrBarFace) + nDots + canvas.Count(kBack), 800) << c.length;
        // At two dots in sixteen the face has seven times as many pixels as the dots; asking for
        // more than four times leaves room for where the pattern is cut off.
        EXPECT_LT(nDots * 4, canvas.Count(GD().m_clrBarFace)) << c.length;
    }
    // Too small to draw.
    CVmCanvas tiny(10, 10);
    vm.OnDrawBarGripper(tiny.DC(), CRect(0, 0, 1, 10), TRUE, nullptr);
    EXPECT_EQ(tiny.Count(kBack), 100);
}

TEST_F(VS2012MenusTest, HighlightFillByBrushAndButton)
{
    CMenusVm vm;
    CVizoToolbarButton button;
    CVizoToolbarMenuButton menuButton;
    CVizoPopupMenuBar popupBar;
    CVizoToolbarButton popupItem;
    popupItem.m_pWndParent = &popupBar;
    // The brush stands for the state, and the button can change the outcome: a pressed brush gives
    // the pressed colour on a plain button but the hot one on a menu button. So the expected
    // colour is not always that of the brush.
    struct Case {
        const char* name;
        CBrush* brush;
        CVizoToolbarButton* button;
        COLORREF fill; // kBack: nothing drawn
    } cases[] = {
        {"hot", &vm.m_highlightBrush, &button, vm.m_highlightColor},
        {"hot popup item: the light face", &vm.m_highlightBrush, &popupItem, vm.m_clrMenuItemHighlight},
        {"pressed", &vm.m_highlightPressedBrush, &button, vm.m_highlightPressedColor},
        {"pressed menu button: the hot colour", &vm.m_highlightPressedBrush, &menuButton, vm.m_highlightColor},
        {"checked: nothing", &vm.m_highlightCheckedBrush, &button, kBack},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(20, 20);
        vm.FillAreaWithBrush(canvas.DC(), CRect(2, 2, 18, 18), c.brush, c.button);
        EXPECT_EQ(canvas.At(10, 10), c.fill) << c.name;
        // Pixel (1, 1) lies just outside the rectangle, which starts at 2, and shows that the fill
        // does not spill over.
        EXPECT_EQ(canvas.At(1, 1), kBack) << c.name;
    }
}

TEST_F(VS2012MenusTest, CheckedButtonBorderByStyleAndState)
{
    CMenusVm vm;
    struct Case {
        const char* name;
        VS::Style style;
        UINT style_bits;
        int state;
        int expect; // 0 none, 1 accent highlight, 2 bar shadow, 3 highlight border
    } cases[] = {
        {"light, unchecked, hot: none", VS::VS2012_Light, 0, 2, 0},
        {"light, checked", VS::VS2012_Light, kChecked, 0, 1},
        {"light, checked and disabled", VS::VS2012_Light, kChecked | kDisabled, 0, 2},
        {"blue, hot", VS::VS2012_Blue, 0, 2, 3},
        {"blue, checked, normal", VS::VS2012_Blue, kChecked, 0, 3},
        {"dark, unchecked, normal: none", VS::VS2012_Dark, 0, 0, 0},
    };
    for (const Case& c : cases) {
        UseStyle(vm, c.style);
        CVizoToolbarButton button;
        button.m_nStyle = c.style_bits;
        CVmCanvas canvas(30, 30);
        vm.OnDrawButtonBorder(canvas.DC(), &button, CRect(5, 5, 25, 25), c.state);
        // Built anew for each case, after UseStyle, because these colours change with the style.
        // The case's expect value is the index.
        const COLORREF expected[] = {kBack, vm.m_clrAccentHighlight, GD().m_clrBarShadow, vm.m_highlightBorderColor};
        EXPECT_EQ(canvas.At(15, 5), expected[c.expect]) << c.name;
        EXPECT_EQ(canvas.At(15, 15), kBack) << c.name;
    }
}

TEST_F(VS2012MenusTest, ToolbarButtonTextByStateAndAccent)
{
    CMenusVm vm;
    const COLORREF text = GD().m_clrBarText;
    CVizoToolbarButton button;
    EXPECT_EQ(vm.GetToolbarButtonTextColor(&button, 0), text);
    // Pressed, not checked: the bar highlight colour on the dark default accent.
    EXPECT_EQ(vm.GetToolbarButtonTextColor(&button, 2), GD().m_clrBarHilite);
    button.m_nStyle = kChecked;
    EXPECT_EQ(vm.GetToolbarButtonTextColor(&button, 2), vm.m_clrAccentText);
    // Replaces the checked bit. Being disabled wins over state 2, which on an enabled, unchecked
    // button gives the bar highlight colour.
    button.m_nStyle = kDisabled;
    EXPECT_EQ(vm.GetToolbarButtonTextColor(&button, 2), vm.m_clrTextDisabled);

    // The new accent reaches the manager's colours through OnUpdateSystemColors. On this pale
    // accent the pressed text has to turn nearly black to stay readable.
    VS::m_AccentColor = VS::AccentColorCustom;
    VS::m_clrAccent = RGB(230, 200, 150);
    vm.OnUpdateSystemColors();
    button.m_nStyle = 0;
    EXPECT_EQ(vm.GetToolbarButtonTextColor(&button, 2), RGB(10, 10, 10));
    // UseStyle changes only the style, so the custom accent is still in force and the same dark
    // text is expected.
    UseStyle(vm, VS::VS2012_Dark);
    EXPECT_EQ(vm.GetToolbarButtonTextColor(&button, 2), RGB(10, 10, 10));
}

TEST_F(VS2012MenusTest, MenuImageFrameForCheckedItems)
{
    CMenusVm vm;
    UseStyle(vm, VS::VS2012_Dark);
    CVizoToolbarButton item; // no image
    item.m_nStyle = kChecked | 0x800000;
    CVmCanvas canvas(30, 30);
    vm.OnDrawMenuImageBorder(canvas.DC(), &item, CRect(5, 5, 25, 25), 0);
    // Two frames, the outer one a pixel taller at the bottom.
    EXPECT_EQ(canvas.At(15, 5), RGB(241, 241, 241));
    EXPECT_EQ(canvas.At(15, 6), RGB(241, 241, 241));
    // The rectangle's bottom is 25 and exclusive, so its last row is 24; the outer frame reaches
    // one row beyond it.
    EXPECT_EQ(canvas.At(15, 25), RGB(241, 241, 241));
    EXPECT_EQ(canvas.At(15, 15), kBack);

    // Unchecked items get no frame.
    item.m_nStyle = 0;
    CVmCanvas none(30, 30);
    vm.OnDrawMenuImageBorder(none.DC(), &item, CRect(5, 5, 25, 25), 0);
    EXPECT_EQ(none.Count(kBack), 900);
}

TEST_F(VS2012MenusTest, EditColoursAndMenuAnswers)
{
    CMenusVm vm;
    CVizoToolbarButton edit;
    COLORREF text = 0, back = 0;
    vm.GetToolbarEditColors(&edit, text, back);
    EXPECT_EQ(text, GD().m_clrBarText);
    EXPECT_EQ(back, vm.m_clrComboField);
    edit.m_nStyle = kDisabled;
    // Compared by address: the result must be the shared global brush itself, not another of the
    // same colour.
    CBrush& brush = vm.GetToolbarEditColors(&edit, text, back);
    EXPECT_EQ(&brush, &VIZOGetGlobalData().m_brBarFace);
    EXPECT_EQ(back, GD().m_clrBarText);
    EXPECT_EQ(text, vm.m_clrTextDisabled);

    EXPECT_EQ(vm.GetMenuItemPadding(), CRect(4, 2, 0, 3));
    EXPECT_EQ(vm.GetImageTintColor(nullptr), RGB(90, 90, 90));
    UseStyle(vm, VS::VS2012_Dark);
    EXPECT_EQ(vm.GetImageTintColor(nullptr), RGB(144, 144, 144));
    EXPECT_FALSE(vm.IsAutoImageRecolor());
}

TEST_F(VS2012MenusTest, MenuFromAToolbarIsNotJoinedToItsButton)
{
    CMenusVm vm;
    // Asserted first because the check after the drawing proves nothing if the flag was off from
    // the start.
    ASSERT_TRUE(vm.m_connectMenuToButton);
    CVizoToolBar toolBar;
    CVizoToolbarMenuButton fromToolbar;
    // The parent bar makes this a toolbar's button, and m_pParentButton links the menu to it, so
    // no menu has to be opened.
    fromToolbar.m_pWndParent = &toolBar;
    CVizoPopupMenu menu;
    menu.m_pParentButton = &fromToolbar;
    CVmCanvas canvas(60, 60);
    vm.OnDrawMenuBorder(canvas.DC(), &menu, CRect(0, 0, 60, 60));
    EXPECT_TRUE(vm.m_connectMenuToButton); // restored
    EXPECT_LT(canvas.Count(kBack), 3600);
}

TEST_F(VS2012MenusTest, FallbackDrawsAsTheBaseThemes)
{
    for (int mode : {1, 2}) {
        if (mode == 1)
            UseBitsPerPixel(8);
        else
            UseBlackHighContrast();
        // Both managers are built after the display mode is set, so each computes its colours
        // under it.
        CMenusVm vm;
        // The gripper falls back to the 2003 look, whereas the disabled text below falls back to
        // VS2010, so the two checks use different bases as their reference.
        CVizoVisualManager2003 base;
        CVmCanvas mine(40, 20), theirs(40, 20);
        vm.OnDrawBarGripper(mine.DC(), CRect(0, 0, 40, 20), TRUE, nullptr);
        base.OnDrawBarGripper(theirs.DC(), CRect(0, 0, 40, 20), TRUE, nullptr);
        EXPECT_TRUE(mine.SameAs(theirs)) << mode;
        EXPECT_EQ(vm.GetDisabledTextColor(), static_cast<CVizoVisualManagerVS2010&>(vm).CVizoVisualManagerVS2010::GetDisabledTextColor())
            << mode;
    }
}

} // namespace VS2012Menus_test

namespace VS2012Menus_test {

TEST_F(VS2012MenusTest, Vs2013LeavesImagelessCheckedItemsUnframed)
{
    VS::m_Style = VS::VS2012_Dark;
    CVizoVisualManagerVS2013 vm;
    CVizoToolbarButton item; // no image
    item.m_nStyle = kChecked | 0x800000;
    CVmCanvas canvas(30, 30);
    vm.OnDrawMenuImageBorder(canvas.DC(), &item, CRect(5, 5, 25, 25), 0);
    EXPECT_EQ(canvas.Count(kBack), 900);
    // Its image-less checked items are filled with the bar face instead.
    vm.OnFillMenuImageInterior(canvas.DC(), &item, CRect(5, 5, 25, 25), 0);
    EXPECT_EQ(canvas.At(15, 15), GD().m_clrBarFace);
    // The corner stays clear, so the fill is inset from the rectangle. The canvas could be reused
    // because the count above showed it untouched.
    EXPECT_EQ(canvas.At(5, 5), kBack);
}

} // namespace VS2012Menus_test

namespace VS2012Menus_test {

class CBarVm : public CVizoVisualManagerVS2012 {
public:
    using CVizoVisualManagerXP::m_barBackColor;
};

TEST_F(VS2012MenusTest, BarBackgroundsByKindOfBar)
{
    CBarVm vm;
    CVizoStatusBar statusBar;
    CVizoMenuBar menuBar;
    CVizoToolBar toolBar;
    CVizoPopupMenuBar popupBar;
    // The bars are default-constructed and have no windows, so only their class tells them apart.
    struct Case {
        const char* name;
        CVizoBaseControlBar* bar;
        COLORREF fill;
    } cases[] = {
        {"status bar: the caption accent", &statusBar, VS::m_clrAccent},
        {"menu bar: the bar face", &menuBar, GD().m_clrBarFace},
        {"toolbar: the bar face", &toolBar, GD().m_clrBarFace},
        {"popup menu: the XP bar background", &popupBar, vm.m_barBackColor},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(30, 20);
        vm.OnFillBarBackground(canvas.DC(), c.bar, CRect(0, 0, 30, 20), CRect(), FALSE);
        EXPECT_EQ(canvas.At(15, 10), c.fill) << c.name;
        // 30 * 20 = 600: the whole rectangle has one flat colour, with no gradient or edge line.
        EXPECT_EQ(canvas.Count(c.fill), 600) << c.name;
    }
}

} // namespace VS2012Menus_test
