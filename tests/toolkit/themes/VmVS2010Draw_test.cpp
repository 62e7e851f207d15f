// The VS2010 look of menus, toolbar buttons, controls, tabs, the grid,
// dialogs and ribbon parts, read back from memory DCs.
#include "../../support/VizoVmFixture.h"
#include "VmVS2010Double.h"

#include "VizoBaseRibbonElement.h"
#include "VizoGridColorData.h"
#include "VizoGridCtrl.h"
#include "VizoGroup.h"
#include "VizoMenuImages.h"
#include "VizoMenuBar.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoPropertySheet.h"
#include "VizoTabWnd.h"
#include "VizoThemes.h"
#include "VizoToolbarMenuButton.h"

namespace vmvs2010draw_test {

// Palette values the tests in this namespace expect. A hot area with a button shows two flat
// halves, the Upper and Lower values, while the plain hot brush is the single colour kDrawHot.
// Pressed and checked share kDrawPressed.
constexpr COLORREF kDrawWhite = RGB(255, 255, 255);
constexpr COLORREF kDrawHot = RGB(255, 239, 187);
constexpr COLORREF kDrawPressed = RGB(255, 232, 166);
constexpr COLORREF kDrawHotUpper = RGB(255, 250, 235);
constexpr COLORREF kDrawHotLower = RGB(255, 236, 181);

// GoogleTest builds a new fixture object for each test, so the registration in SetUp runs again
// before every test body. The tests construct their own CVs2010Double and call its drawing methods
// directly, without going through the active manager.
class VmVS2010DrawingTest : public VizoVmTest {
protected:
    void SetUp() override
    {
        VizoVmTest::SetUp();
        VIZORegisterThemes();
    }
};

// ---- the highlighted-area filler ----

TEST_F(VmVS2010DrawingTest, HighlightFillsByBrushGlassAndButton)
{
    CVs2010Double vm;
    CVizoToolbarButton button;
    CVizoPopupMenuBar popupBar;
    CVizoToolbarButton menuItem;
    // The parent is what marks this button as a menu item: it is otherwise the same type as the
    // plain button, yet the hot brush must reach it unsplit.
    menuItem.m_pWndParent = &popupBar;
    struct Case {
        const char* name;
        // Points at one of the look's own brushes. The result is not simply that brush's colour:
        // the checked brush gives the hot colour off glass and its own colour on glass.
        CBrush* brush;
        CVizoToolbarButton* button;
        BOOL glass;
        COLORREF upper, lower;
    } cases[] = {
        {"hot: two flat halves", &vm.m_highlightBrush, &button, FALSE, kDrawHotUpper, kDrawHotLower},
        {"pressed", &vm.m_highlightPressedBrush, &button, FALSE, kDrawPressed, kDrawPressed},
        {"checked off glass: the hot colour", &vm.m_highlightCheckedBrush, &button, FALSE, kDrawHot, kDrawHot},
        {"checked on glass: the checked colour", &vm.m_highlightCheckedBrush, &button, TRUE, kDrawPressed, kDrawPressed},
        {"no button: the brush as it is", &vm.m_highlightBrush, nullptr, FALSE, kDrawHot, kDrawHot},
        {"a popup-menu item: the brush as it is", &vm.m_highlightBrush, &menuItem, FALSE, kDrawHot, kDrawHot},
    };
    for (const Case& c : cases) {
        // The filled rectangle covers rows 1 to 20 of 22, so rows 0 and 21 must keep the
        // background. Rows 3 and 18 lie well inside the upper and lower halves.
        CVmCanvas canvas(20, 22);
        {
            // The guard lives only for the inner block, so the glass setting covers this one fill
            // and ends before the pixels are read and the next case starts.
            CVizoDrawOnGlass glass(c.glass);
            vm.FillAreaWithBrush(canvas.DC(), CRect(0, 1, 20, 21), c.brush, c.button);
        }
        EXPECT_EQ(canvas.At(10, 3), c.upper) << c.name;
        EXPECT_EQ(canvas.At(10, 18), c.lower) << c.name;
        EXPECT_EQ(canvas.At(10, 0), kBack) << c.name;
        EXPECT_EQ(canvas.At(10, 21), kBack) << c.name;
    }
}

// ---- the menu bar item joined to its menu ----

class CDroppedMenuButton : public CVizoToolbarMenuButton {
public:
    // Stores the pointer only, which makes the button count as dropped without opening a window.
    // The menu stays the caller's and must outlive the button.
    void Drop(CVizoPopupMenu* pMenu) { m_pPopupMenu = pMenu; }
};

TEST_F(VmVS2010DrawingTest, MenuBarItemJoinsItsMenuOnTheDropSide)
{
    // The item's rectangle covers rows 4 to 23. Not dropped, its frame runs from row 4 to 22. With
    // the menu below, the bottom edge moves from 22 to 25; with the menu above, the top edge moves
    // from 4 to 1. The edge away from the menu stays where it was.
    CVs2010Double vm;
    CVizoMenuBar menuBar;
    const COLORREF gold = RGB(229, 195, 101), grey = RGB(149, 149, 149), pale = RGB(233, 236, 238);
    struct Case {
        const char* name;
        int direction; // 0: not dropped
        // 2 is the hot state and 1 the pressed one, which the dropped cases use. State 0 must
        // paint nothing, as the end of the test checks.
        int state;
        COLORREF fill, frame;
        int yTop, yBottom; // the frame's top and bottom rows
    } cases[] = {
        {"hot, not dropped: inset by one", 0, 2, kDrawHotUpper, gold, 4, 22},
        {"menu below: two pixels further down", 1, 1, pale, grey, 4, 25},
        {"menu above: two pixels further up", 2, 1, pale, grey, 1, 22},
    };
    for (const Case& c : cases) {
        // Declared before the item that points to it, so the item is destroyed first and never
        // holds a pointer to a dead menu.
        CVizoPopupMenu menu;
        menu.m_nDropDirection = c.direction;
        CDroppedMenuButton item;
        item.m_pWndParent = &menuBar;
        if (c.direction)
            item.Drop(&menu);
        CVmCanvas canvas(40, 30);
        // The interior goes first because the frame is drawn over it. Row 8 then shows the fill,
        // and the rows just beyond the frame show that neither call painted too far.
        vm.OnFillButtonInterior(canvas.DC(), &item, CRect(0, 4, 40, 24), c.state);
        vm.OnDrawButtonBorder(canvas.DC(), &item, CRect(0, 4, 40, 24), c.state);
        EXPECT_EQ(canvas.At(20, 8), c.fill) << c.name;
        EXPECT_EQ(canvas.At(20, c.yTop), c.frame) << c.name;
        EXPECT_EQ(canvas.At(20, c.yBottom), c.frame) << c.name;
        EXPECT_EQ(canvas.At(20, c.yTop - 1), kBack) << c.name;
        EXPECT_EQ(canvas.At(20, c.yBottom + 1), kBack) << c.name;
    }
    // Only the pressed and hot states draw.
    CDroppedMenuButton idle;
    idle.m_pWndParent = &menuBar;
    CVmCanvas canvas(40, 30);
    vm.OnFillButtonInterior(canvas.DC(), &idle, CRect(0, 4, 40, 24), 0);
    EXPECT_EQ(canvas.Count(kBack), 40 * 30);
}

TEST_F(VmVS2010DrawingTest, MenuAndToolbarAnswers)
{
    CVs2010Double vm;
    EXPECT_EQ(vm.GetMenuItemPadding(), CRect(4, 2, 0, 3));
    EXPECT_EQ(vm.GetButtonExtraSize(), CSize(0, 2));
    EXPECT_EQ(vm.GetDisabledTextColor(), RGB(140, 140, 140));
    EXPECT_TRUE(vm.HasToolbarControlColors());
    CVizoToolbarButton edit;
    // Both are output parameters: each GetToolbarEditColors call overwrites them, so the checks of
    // text and back belong to the call just before them.
    COLORREF text = 0, back = 0;
    CBrush& brush = vm.GetToolbarEditColors(&edit, text, back);
    // Compares addresses, not colours: the method hands out a reference to the look's own member,
    // so the caller must not delete the brush.
    EXPECT_EQ(&brush, &vm.m_brToolbarEdit);
    EXPECT_EQ(text, RGB(0, 0, 0));
    EXPECT_EQ(back, kDrawWhite);
    edit.m_nStyle = 0x40000; // disabled
    EXPECT_EQ(&vm.GetToolbarEditColors(&edit, text, back), &vm.m_brComboFieldDisabled);
    EXPECT_EQ(back, RGB(213, 220, 232));
    EXPECT_EQ(text, GD().m_clrBtnDkShadow);
    EXPECT_EQ(vm.GetToolbarButtonTextColor(&edit, 0), GD().m_clrGrayedText);
}

TEST_F(VmVS2010DrawingTest, EditAndComboBordersByState)
{
    // The field fill covers columns 2 to 27, and the border is asked for on the full canvas but
    // lands one pixel in, at column 1. Column 0 therefore stays background. The disabled case is
    // also hot, which shows that disabled takes precedence; dropped alone is enough for the gold
    // border.
    CVs2010Double vm;
    struct Case {
        const char* name;
        BOOL disabled, dropped, hot;
        COLORREF border, field;
    } cases[] = {
        {"normal", FALSE, FALSE, FALSE, RGB(133, 145, 162), RGB(241, 243, 248)},
        {"hot", FALSE, FALSE, TRUE, RGB(229, 195, 101), RGB(241, 243, 248)},
        {"dropped", FALSE, TRUE, FALSE, RGB(229, 195, 101), RGB(241, 243, 248)},
        {"disabled", TRUE, FALSE, TRUE, RGB(164, 173, 186), RGB(213, 220, 232)},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(30, 20);
        vm.OnFillComboBoxBackground(canvas.DC(), CRect(2, 2, 28, 18), c.disabled);
        vm.OnDrawComboBorder(canvas.DC(), CRect(0, 0, 30, 20), c.disabled, c.dropped, c.hot, nullptr);
        EXPECT_EQ(canvas.At(1, 10), c.border) << c.name;
        EXPECT_EQ(canvas.At(0, 10), kBack) << c.name << ": the rectangle less 1";
        EXPECT_EQ(canvas.At(15, 10), c.field) << c.name;
    }
}

TEST_F(VmVS2010DrawingTest, PushButtonFaces)
{
    CVs2010Double vm;
    // The table below copies colours out of this shared record, so it must be filled after the
    // look exists: the look's set-up changes the bar colours held there.
    const CVizoGlobalData& gd = GD();
    struct Case {
        const char* name;
        BOOL enabled, pressed, hot;
        COLORREF face, text;
    } cases[] = {
        {"disabled: no face, grey text", FALSE, FALSE, FALSE, kBack, gd.m_clrGrayedText},
        {"normal", TRUE, FALSE, FALSE, gd.m_clrBarFace, gd.m_clrBarText},
        {"hot", TRUE, FALSE, TRUE, kDrawHot, gd.m_clrBarText},
        {"pressed", TRUE, TRUE, TRUE, kDrawPressed, gd.m_clrBarText},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(30, 20);
        // The method paints the face and returns the text colour for the caller to use. The
        // pressed case is hot as well, so it also proves that pressed wins over hot.
        EXPECT_EQ(vm.OnDrawPushButton(canvas.DC(), CRect(0, 0, 30, 20), nullptr, TRUE, c.enabled, c.pressed, c.hot), c.text)
            << c.name;
        EXPECT_EQ(canvas.At(15, 15), c.face) << c.name;
        EXPECT_EQ(canvas.At(0, 10), kBack) << c.name << ": narrowed by one";
    }
}

TEST_F(VmVS2010DrawingTest, GroupBoxFrameTopRunsThroughTheCaption)
{
    CVs2010Double vm;
    for (const wchar_t* text : {L"", L"Options"}) {
        CVmCanvas canvas(120, 60);
        // Measured on the canvas's own DC, because the height depends on the font selected there.
        // Half of it is the row of the frame's top line.
        const int cy = canvas.DC()->GetTextExtent(CString(L"A")).cy;
        vm.OnDrawGroupBox(canvas.DC(), nullptr, CRect(0, 0, 120, 60), CString(text));
        const COLORREF sep = RGB(133, 145, 162);
        EXPECT_EQ(canvas.At(0, 30), sep) << "left side";
        EXPECT_EQ(canvas.At(110, cy / 2), sep) << "frame top at half a text height";
        // The point lies two pixels right of where the caption starts. With a text the line is
        // interrupted there; with an empty one it runs on unbroken.
        EXPECT_EQ(canvas.At(cy / 2 + 2, cy / 2), text[0] ? kBack : sep) << "the caption's gap";
    }
    // The group then draws its caption in that gap (the labels of the
    // application's monitor panel were missing).
    struct CCaptionProbe : CVizoGroup {
        // The probe records what the look passes to the virtual OnDrawCaption and draws nothing,
        // so the caption's rectangle and text can be checked without reading glyph pixels.
        CRect m_rect;
        CString m_text;
        void OnDrawCaption(CDC*, CRect rectCaption, const CString& strText) override
        {
            m_rect = rectCaption;
            m_text = strText;
        }
    } group;
    CVmCanvas canvas(120, 60);
    const int cy = canvas.DC()->GetTextExtent(CString(L"A")).cy;
    vm.OnDrawGroupBox(canvas.DC(), &group, CRect(0, 0, 120, 60), CString(L"Status"));
    EXPECT_EQ(group.m_text, CString(L"Status"));
    EXPECT_EQ(group.m_rect.left, cy / 2);
    EXPECT_EQ(group.m_rect.top, 0);
    // Strictly wider than the text, so the caption has some room to spare and is not cut off.
    EXPECT_GT(group.m_rect.Width(), canvas.DC()->GetTextExtent(CString(L"Status")).cx);
}

// ---- tabs ----

TEST_F(VmVS2010DrawingTest, DockingTabsByStateAndOwnColour)
{
    // The tab covers rows 2 to 21. An own colour runs from itself to 125 % of each channel,
    // rounded down: 100, 150, 200 becomes 125, 187, 250. Being hot then changes only the text. In
    // a stored 0x05C89664 the top byte is dropped and the rest reads red 0x64, green 0x96, blue
    // 0xC8, the same 100, 150, 200.
    CVs2010Double vm;
    const COLORREF shadow = GD().m_clrBarShadow;
    struct Case {
        const char* name;
        BOOL active, hot;
        COLORREF own, ownText;
        COLORREF top, bottom, text;
    } cases[] = {
        {"inactive plain: the dock pattern shows, white text", FALSE, FALSE, kNone, kNone, kBack, kBack, kDrawWhite},
        {"active plain: white to the top", TRUE, FALSE, kNone, kNone, kDrawWhite, kDrawWhite, RGB(0, 0, 0)},
        {"hot plain: the tab gradient", FALSE, TRUE, kNone, kNone, RGB(107, 117, 121), RGB(76, 92, 116), kDrawWhite},
        {"own colour: scaled 125 % at the bottom", FALSE, FALSE, RGB(100, 150, 200), kNone, RGB(100, 150, 200),
         RGB(125, 187, 250), RGB(128, 128, 128)},
        {"own colour, hot", FALSE, TRUE, RGB(100, 150, 200), kNone, RGB(100, 150, 200), RGB(125, 187, 250),
         RGB(50, 50, 50)},
        {"stored colour with a high byte: its low 24 bits", FALSE, FALSE, 0x05C89664u, 0x07000080u,
         RGB(100, 150, 200), RGB(125, 187, 250), RGB(128, 0, 0)},
        {"the unset mark: plain", FALSE, FALSE, 0xFF000000u, 0xFF000000u, kBack, kBack, kDrawWhite},
    };
    for (const Case& c : cases) {
        CVizoTabWnd tabs(3);
        tabs.m_tabs.resize(2);
        tabs.m_tabs[1].m_clrTab = c.own;
        tabs.m_tabs[1].m_clrText = c.ownText;
        // Tab 1 is the one drawn, so an inactive case makes tab 0 the active one. A highlighted
        // index of -1 means that no tab is hot.
        tabs.m_iActiveTab = c.active ? 1 : 0;
        tabs.m_iHighlightedTab = c.hot ? 1 : -1;
        CVmCanvas canvas(60, 26);
        // Put back to a value no case expects, so that a colour recorded by the previous case
        // cannot pass if OnDrawTab never reaches the label.
        vm.m_clrTabText = static_cast<COLORREF>(-2);
        vm.OnDrawTab(canvas.DC(), CRect(5, 2, 55, 22), 1, c.active, &tabs);
        EXPECT_EQ(vm.m_clrTabText, c.text) << c.name;
        // Rows 3 and 20 are one row inside the gradient's ends, hence the comparison with a
        // margin.
        EXPECT_TRUE(NearColor(canvas.At(30, 3), c.top)) << c.name;
        EXPECT_TRUE(NearColor(canvas.At(30, 20), c.bottom)) << c.name;
        // The outline in the bar shadow; the chamfered corner stays outside.
        EXPECT_EQ(canvas.At(5, 12), c.top == kBack ? kBack : shadow) << c.name;
        EXPECT_EQ(canvas.At(5, 2), kBack) << c.name;
        EXPECT_EQ(canvas.At(30, 24), kBack) << c.name;
    }
}

TEST_F(VmVS2010DrawingTest, TabStylesOutsideTheRangeActAsNoStyle)
{
    CVs2010Double vm;
    // Draws a single active tab of the given style. Everything but the style is the same in each
    // call, so whole canvases can be compared.
    auto draw = [&](int style, CVmCanvas& canvas) {
        CVizoTabWnd tabs(style);
        tabs.m_tabs.resize(1);
        tabs.m_iActiveTab = 0;
        vm.OnDrawTab(canvas.DC(), CRect(0, 0, 40, 20), 0, TRUE, &tabs);
    };
    CVmCanvas none(40, 20), outside(40, 20), negative(40, 20), flat(40, 20);
    draw(0, none);
    draw(42, outside);
    draw(-3, negative);
    draw(1, flat);
    EXPECT_TRUE(outside.SameAs(none));
    EXPECT_TRUE(negative.SameAs(none));
    // Guards the two checks above: if the style had no effect on the drawing, they would hold for
    // nothing.
    EXPECT_FALSE(flat.SameAs(none)) << "a flat tab is the parent's";
}

// A document tab group's active tab is joined to its content by a strip in
// its colour, and the tab area behind shows the dock pattern.
TEST_F(VmVS2010DrawingTest, DocumentTabsJoinTheirContent)
{
    // The tab ends at row 21 and the strip fills the three rows 22 to 24, so row 25 must be
    // background again. Row 21 already has the strip's colour, which leaves no visible seam.
    CVs2010Double vm;
    struct Case {
        const char* name;
        BOOL activeGroup;
        COLORREF strip;
    } cases[] = {
        {"active group: the pressed highlight", TRUE, RGB(255, 232, 166)},
        {"other groups: the bar background", FALSE, RGB(208, 215, 236)},
    };
    for (const Case& c : cases) {
        CVizoTabWnd tabs(3);
        tabs.m_bIsMDITab = TRUE;
        tabs.m_bIsActiveInMDIGroup = c.activeGroup;
        tabs.m_bTabAreaActive = TRUE;
        tabs.m_tabs.resize(1);
        tabs.m_iActiveTab = 0;
        CVmCanvas canvas(60, 30);
        vm.OnDrawTab(canvas.DC(), CRect(5, 2, 55, 22), 0, TRUE, &tabs);
        for (int y = 22; y < 25; y++)
            EXPECT_EQ(canvas.At(30, y), c.strip) << c.name << " row " << y;
        EXPECT_EQ(canvas.At(30, 25), kBack) << c.name;
        EXPECT_EQ(canvas.At(30, 21), c.strip) << c.name << ": the lower half is flat";
        EXPECT_TRUE(NearColor(canvas.At(30, 3), kDrawWhite)) << c.name << ": white at the top";
        // Called after the pixel checks since it paints on the same canvas, from row 26 down. Only
        // its TRUE answer is checked here.
        EXPECT_TRUE(vm.OnFillTabClientArea(canvas.DC(), CRect(0, 26, 60, 30), &tabs));
        EXPECT_GT(vm.GetTabFrameMargin(&tabs), 0);
    }
    // Without the document-tab flag there is no strip, so neither a margin nor extra height may be
    // reserved.
    CVizoTabWnd plain(3);
    EXPECT_EQ(vm.GetTabFrameMargin(&plain), 0);
    EXPECT_EQ(vm.GetTabExtraHeight(&plain), 0);
}

TEST_F(VmVS2010DrawingTest, DialogTabsWithoutTheStyleLookAsTheParent)
{
    CVs2010Double vm;
    // Both looks are built before either draws, so both paint from the same state of the shared
    // colour record. Both doubles also leave out the label, so the comparison covers the tab's
    // shape and fill.
    CVs2008Double parent;
    CVizoTabWnd tabs(3);
    tabs.m_bIsDlgControl = TRUE;
    tabs.m_tabs.resize(2);
    tabs.m_iActiveTab = 0;
    tabs.m_iHighlightedTab = 1;
    // Tab 0 is drawn active and tab 1 highlighted, so one pass covers both states.
    for (int i = 0; i < 2; i++) {
        CVmCanvas mine(50, 24), theirs(50, 24);
        vm.OnDrawTab(mine.DC(), CRect(0, 2, 50, 22), i, i == 0, &tabs);
        parent.OnDrawTab(theirs.DC(), CRect(0, 2, 50, 22), i, i == 0, &tabs);
        EXPECT_TRUE(mine.SameAs(theirs)) << i;
    }
    EXPECT_EQ(vm.GetTabButtonImageState(&tabs, nullptr), -1);
    CVizoTabWnd docking(3);
    EXPECT_EQ(vm.GetTabButtonImageState(&docking, nullptr), CVizoMenuImages::ImageWhite);
    EXPECT_EQ(vm.GetDockingTabsStyle(FALSE), 0);
}

TEST_F(VmVS2010DrawingTest, TabResizeBarIsAColumnOfSquares)
{
    CVs2010Double vm;
    CVmCanvas canvas(8, 40);
    vm.OnDrawTabResizeBar(canvas.DC(), nullptr, TRUE, CRect(0, 0, 7, 40), nullptr, nullptr);
    const COLORREF dk = GD().m_clrBarDkShadow;
    // Side 4, one pixel in, from y = 2 every 7 pixels while a square fits.
    for (int y : {2, 5, 9, 12, 16, 19, 23, 26, 30, 33})
        EXPECT_EQ(canvas.At(1, y), dk) << y;
    // Squares start at rows 2, 9, 16, 23 and 30 and cover four rows each, so 6 and 13 fall in
    // gaps. One starting at 37 would need row 40, past the last row 39, and is left out.
    for (int y : {1, 6, 13, 37})
        EXPECT_EQ(canvas.At(1, y), kBack) << y;
    EXPECT_EQ(canvas.At(0, 3), kBack);
    // A square one pixel in with side 4 covers columns 1 to 4, so columns 0 and 5 stay clear.
    EXPECT_EQ(canvas.At(5, 3), kBack);
}

// ---- the grid ----

TEST_F(VmVS2010DrawingTest, GridSelectionByFocusSurvivesReducedColours)
{
    CVs2010Double vm;
    CVizoGridCtrl grid;
    // The first pass runs in full colour, the second after the switch to high contrast; both must
    // give the same selection colours.
    for (int pass = 0; pass < 2; pass++) {
        for (BOOL focused : {TRUE, FALSE}) {
            grid.m_bFocused = focused;
            CVmCanvas canvas(10, 10);
            const COLORREF text =
                vm.OnFillGridItemBackground(&grid, canvas.DC(), CRect(0, 0, 10, 10), TRUE, FALSE, FALSE);
            EXPECT_EQ(canvas.At(5, 5), focused ? RGB(173, 195, 232) : RGB(202, 213, 242)) << pass;
            EXPECT_EQ(text, RGB(0, 0, 0)) << pass;
        }
        // Reduced colours keep the brushes made before.
        GD().m_bIsBlackHighContrast = TRUE;
        // The flag alone changes nothing in the look: this call runs the set-up again, so the flag
        // has to be set first.
        vm.OnUpdateSystemColors();
    }
}

TEST_F(VmVS2010DrawingTest, GridHeaderAndRowHeaders)
{
    CVs2010Double vm;
    const COLORREF sep = RGB(133, 145, 162);
    CVmCanvas canvas(40, 64);
    vm.OnFillGridHeaderBackground(nullptr, canvas.DC(), CRect(0, 0, 40, 64));
    EXPECT_TRUE(NearColor(canvas.At(20, 0), RGB(233, 236, 238)));
    EXPECT_TRUE(NearColor(canvas.At(20, 63), RGB(208, 215, 236)));
    // Drawn as pressed over the top 20 rows of the header just filled, so this call must come
    // after the gradient's ends are read.
    vm.OnDrawGridHeaderItemBorder(nullptr, canvas.DC(), CRect(0, 0, 40, 20), TRUE);
    EXPECT_EQ(canvas.At(39, 10), sep);
    EXPECT_EQ(canvas.At(20, 0), sep);
    EXPECT_EQ(canvas.At(20, 19), sep);
    EXPECT_TRUE(NearColor(canvas.At(20, 17), kDrawHotLower)) << "pressed: the hot gradient";
    // Row headers are the look's always, whatever the mode.
    for (int mode = 0; mode < 2; mode++) {
        // Changes the shared record only, without running the look's colour set-up again, so the
        // row header code itself meets the 8-bit mode.
        GD().m_nBitsPerPixel = mode ? 8 : 32;
        CVmCanvas rows(20, 20);
        vm.OnFillGridRowHeaderBackground(nullptr, rows.DC(), CRect(0, 0, 20, 20));
        EXPECT_TRUE(vm.OnDrawGridRowHeaderItemBorder(nullptr, rows.DC(), CRect(0, 0, 20, 20), FALSE));
        // The reference is painted with the look's own brush, so the check follows that brush and
        // not a fixed colour.
        CVmCanvas expect(20, 20);
        expect.DC()->FillRect(CRect(0, 0, 20, 20), &vm.m_barBackBrush);
        EXPECT_EQ(rows.At(10, 10), expect.At(10, 10)) << mode;
        EXPECT_EQ(rows.At(0, 10), rows.At(19, 10)) << mode;
    }
}

TEST_F(VmVS2010DrawingTest, GridColourRecordTakesTheSelectionForTheSelectedHeader)
{
    CVs2010Double vm;
    // Filled by GetGridColorTheme. The selected header must match the ordinary selection in
    // background, text and border, so a change to one has to be made to both.
    VIZO_GRID_COLOR_DATA theme;
    EXPECT_TRUE(vm.GetGridColorTheme(nullptr, theme));
    EXPECT_EQ(theme.m_HeaderSelColors.m_clrBackground, theme.m_SelColors.m_clrBackground);
    EXPECT_EQ(theme.m_HeaderSelColors.m_clrText, theme.m_SelColors.m_clrText);
    EXPECT_EQ(theme.m_HeaderSelColors.m_clrBorder, theme.m_SelColors.m_clrBorder);
    EXPECT_EQ(theme.m_OddColors.m_clrBackground, GD().m_clrBarLight);
    EXPECT_EQ(theme.m_GroupSelColors.m_clrText, GD().m_clrBarText);
    EXPECT_EQ(vm.GetGridGroupRowBackColor(nullptr), RGB(233, 236, 238));
}

// ---- dialogs and ribbon parts ----

TEST_F(VmVS2010DrawingTest, DialogsAndPropertySheetHeaders)
{
    CVs2010Double vm;
    CVmCanvas canvas(10, 10);
    EXPECT_TRUE(vm.OnFillDialogBackground(canvas.DC(), nullptr, CRect(0, 0, 10, 10)));
    EXPECT_EQ(canvas.At(5, 5), RGB(188, 199, 216));
    // The same brush object on every call, owned by the look; a caller must not delete it.
    EXPECT_EQ(&vm.GetDialogBackgroundBrush(nullptr), &vm.m_brDialogBackground);
    CVizoPropertySheet sheet;
    // Besides painting, the call changes the sheet: it sets the separator style checked next.
    vm.OnFillPropSheetHeaderArea(canvas.DC(), &sheet, CRect(0, 0, 10, 10));
    EXPECT_EQ(sheet.m_nHeaderSeparatorStyle, 2) << "one separator line";
    EXPECT_FALSE(vm.IsContentBorder3D(nullptr));
}

TEST_F(VmVS2010DrawingTest, RibbonStatusBarImagesAndZoomButtons)
{
    CVs2010Double vm;
    struct Element : CVizoBaseRibbonElement {
        // Writes the state members directly, so no ribbon or mouse input is needed. In the cases
        // below the image is white unless the element is checked, or hot and enabled; a null
        // element also gives white.
        void Set(BOOL hot, BOOL checked, BOOL disabled)
        {
            m_bIsHighlighted = hot;
            m_nCheckState = checked ? 1 : 0;
            m_bIsDisabled = disabled;
        }
    };
    struct Case {
        BOOL hot, checked, disabled;
        BOOL white;
    } cases[] = {
        {FALSE, FALSE, FALSE, TRUE},
        {TRUE, FALSE, FALSE, FALSE},
        {TRUE, FALSE, TRUE, TRUE},
        {FALSE, TRUE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        Element e;
        e.Set(c.hot, c.checked, c.disabled);
        EXPECT_EQ(vm.IsRibbonStatusBarImageWhite(&e), c.white) << c.hot << c.checked << c.disabled;
    }
    EXPECT_TRUE(vm.IsRibbonStatusBarImageWhite(nullptr));

    const CVizoGlobalData& gd = GD();
    // The odd fill colour is a marker: the disabled call must leave it untouched, so the caller's
    // own value survives. The later calls overwrite it.
    COLORREF border = 0, fill = RGB(9, 9, 9);
    vm.GetSliderZoomButtonColors(nullptr, FALSE, FALSE, TRUE, border, fill);
    EXPECT_EQ(border, gd.m_clrBarShadow);
    EXPECT_EQ(fill, RGB(9, 9, 9)) << "disabled keeps the fill";
    // The flags are hot, pressed and disabled, in that order. With hot and pressed both set, the
    // pressed colour wins.
    vm.GetSliderZoomButtonColors(nullptr, TRUE, TRUE, FALSE, border, fill);
    EXPECT_EQ(fill, kDrawPressed);
    EXPECT_EQ(border, gd.m_clrBarDkShadow);
    vm.GetSliderZoomButtonColors(nullptr, TRUE, FALSE, FALSE, border, fill);
    EXPECT_EQ(fill, kDrawHot);
    vm.GetSliderZoomButtonColors(nullptr, FALSE, FALSE, FALSE, border, fill);
    EXPECT_EQ(fill, gd.m_clrBarFace);
}

} // namespace
