// The VS2012 family's popup windows: background, accent border, caption
// gripper dots and the caption buttons.
#include "ThemeFixture.h"
#include "VmVS2012Double.h"

#include "VizoPopupWindow.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonPanelMenuBar.h"

namespace vs2012popups_test {

using VS = CVizoVisualManagerVS2012;

// Each test paints into a memory canvas through the manager double and reads exact pixel colours
// back, so a moved edge or a changed shade fails at a known coordinate. CaptionButtons also writes
// the static style setting, which belongs to the manager class and not to any one test object.
class VS2012PopupsTest : public VizoThemeTest {
protected:
    // As a fixture member it is built before each test body and destroyed after it, so it outlives
    // the managers the body creates.
    CVsFamilySettingsGuard m_guard;
};

TEST_F(VS2012PopupsTest, BackgroundBorderAndLinks)
{
    CVs2012Double vm;
    CVmCanvas canvas(20, 20);
    vm.OnFillPopupWindowBackground(canvas.DC(), CRect(0, 0, 20, 20));
    // The border has to come second: both calls get the same rectangle, and a later background
    // fill would cover the edge pixels read below.
    vm.OnDrawPopupWindowBorder(canvas.DC(), CRect(0, 0, 20, 20));
    EXPECT_EQ(canvas.At(0, 10), RGB(0, 122, 204));
    // CRect excludes its right and bottom, so (19, 19) is the last pixel inside and shows that the
    // border stays within the rectangle.
    EXPECT_EQ(canvas.At(19, 19), RGB(0, 122, 204));
    EXPECT_EQ(canvas.At(10, 10), RGB(239, 239, 242)) << "the dialog background";
    EXPECT_EQ(vm.GetPopupWindowBorderColor(), RGB(0, 122, 204));
    EXPECT_EQ(vm.GetPopupWindowLinkTextColor(nullptr, TRUE), RGB(0, 91, 153));
    EXPECT_EQ(vm.GetPopupWindowLinkTextColor(nullptr, FALSE), RGB(0, 122, 204));
}

// Seven dots a caption height apart across the middle; a caption lower than
// the dot size gets dots as high as itself; a fixed window gets none.
TEST_F(VS2012PopupsTest, CaptionGripperDots)
{
    CVs2012Double vm;
    CVizoPopupWindow wnd;
    {
        CVmCanvas canvas(200, 10);
        EXPECT_EQ(vm.OnFillPopupWindowCaption(canvas.DC(), CRect(0, 0, 200, 10), &wnd), RGB(30, 30, 30));
        // Centre (100, 5), h 10, d 3: dots from x + 1 to x + 4, rows 4-6.
        int dots = 0;
        // Counts where dots begin, not their pixels: a pixel scores only if its left neighbour is
        // background, so a 3-pixel dot adds one. The x == 0 test keeps At from being asked for
        // column -1.
        for (int x = 0; x < 200; x++)
            dots += canvas.At(x, 5) != RGB(239, 239, 242) && (x == 0 || canvas.At(x - 1, 5) == RGB(239, 239, 242));
        EXPECT_EQ(dots, 7);
        EXPECT_EQ(canvas.At(102, 5), RGB(0, 122, 204));
        // With dots 10 apart around 100, the outermost start from 70 and 130; adding 2 lands in
        // the middle column of each.
        EXPECT_EQ(canvas.At(72, 5), RGB(0, 122, 204));
        EXPECT_EQ(canvas.At(132, 5), RGB(0, 122, 204));
        EXPECT_EQ(canvas.At(102, 1), RGB(239, 239, 242));
    }
    {
        CVmCanvas canvas(60, 2);
        vm.OnFillPopupWindowCaption(canvas.DC(), CRect(0, 0, 60, 2), &wnd);
        // 60 x 2 is 120 pixels, so any other count means that something besides the background was
        // painted.
        EXPECT_NE(canvas.Count(RGB(239, 239, 242)), 120) << "dots in a 2-pixel caption";
    }
    wnd.m_bCaptionGripper = FALSE;
    CVmCanvas canvas(200, 10);
    vm.OnFillPopupWindowCaption(canvas.DC(), CRect(0, 0, 200, 10), &wnd);
    EXPECT_EQ(canvas.Count(RGB(239, 239, 242)), 2000);
}

TEST_F(VS2012PopupsTest, CaptionButtons)
{
    const struct {
        VS::Style style;
        BOOL hot, pushed;
        COLORREF fill;
        bool border;
    } rows[] = {
        {VS::VS2012_Light, FALSE, FALSE, RGB(239, 239, 242), false},
        {VS::VS2012_Light, TRUE, FALSE, RGB(254, 254, 254), true},
        {VS::VS2012_Light, TRUE, TRUE, RGB(239, 239, 242), true},
        {VS::VS2012_Dark, TRUE, TRUE, RGB(0, 122, 204), true},
    };
    for (const auto& row : rows) {
        // The style is static but the colours are read from a manager object, so each row sets the
        // style first and then builds a new manager.
        VS::m_Style = row.style;
        CVs2012Double vm;
        CVizoPopupWndButton button;
        button.m_bHighlighted = row.hot;
        button.m_bPushed = row.pushed;
        CVmCanvas canvas(16, 16);
        vm.OnFillPopupWindowButton(canvas.DC(), CRect(0, 0, 16, 16), &button);
        EXPECT_EQ(canvas.At(8, 8), row.style == VS::VS2012_Dark && !row.hot ? vm.m_clrDialogBkgnd : row.fill);
        vm.OnDrawPopupWindowButtonBorder(canvas.DC(), CRect(0, 0, 16, 16), &button);
        // Compares two truth values, so a row with border false also proves that the accent is
        // absent from the edge.
        EXPECT_EQ(canvas.At(0, 8) == RGB(0, 122, 204), row.border) << row.style << row.hot << row.pushed;
    }
}

// A frameless ribbon panel menu leaves no room for a border; others the
// manager's popup border.
TEST_F(VS2012PopupsTest, RibbonPopupBorderIsNoneForAFramelessPanelMenu)
{
    CVs2012Double vm;
    // The cast gives the null pointer a type, so that overload resolution picks the constructor
    // taking a ribbon bar.
    CVizoRibbonPanelMenu framed(static_cast<CVizoRibbonBar*>(nullptr));
    CVizoRibbonPanelMenu frameless(static_cast<CVizoRibbonBar*>(nullptr));
    // The frameless state is set on the menu bar inside the panel menu, and the manager has to
    // look there to find it.
    frameless.GetRibbonMenuBar().SetFrameless();
    EXPECT_EQ(vm.GetRibbonPopupBorderSize(&framed), vm.GetPopupMenuBorderSize());
    EXPECT_EQ(vm.GetRibbonPopupBorderSize(&frameless), 0);
}

} // namespace vs2012popups_test
