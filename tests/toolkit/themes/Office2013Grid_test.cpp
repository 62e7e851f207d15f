// The grid in the Office 2013 and 2016 looks: header cells, selected items,
// the row-item selection answer and the colour record handed to grids.
#include "Office2013Fixture.h"

#include "VizoGridColorData.h"
#include "VizoGridCtrl.h"

namespace office2013grid_test {

// The answer for no colour. It cannot equal a value made by RGB(), whose high byte is zero.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

// A grid switched into the manager's colours without a window.
struct CManagerGrid : CVizoGridCtrl {
    // The mode handler is called directly and the focus flag is set by hand, since without a
    // window neither a message nor a real focus change can reach the grid.
    explicit CManagerGrid(BOOL bFocused)
    {
        OnSetControlVMMode(TRUE, 0);
        m_bFocused = bFocused;
    }
};

class Office2013GridTest : public OfficeThemeTest {};

TEST_F(Office2013GridTest, RowItemSelectionAnswersNoColourForAPlainItem)
{
    CVizoVisualManager2013& vm = Look2013(CVizoVisualManager2013::Office2013_White);
    CManagerGrid focused(TRUE), unfocused(FALSE);
    CVmCanvas canvas(20, 20);
    const CRect rect(2, 2, 18, 18);
    // The four calls share one canvas, and their order matters: the last one fills, so the calls
    // that must leave the pixel alone have to come before it.
    EXPECT_EQ(vm.OnFillGridRowItemSelection(&focused, canvas.DC(), rect, FALSE, FALSE), kNone);
    EXPECT_EQ(canvas.At(5, 5), kBack);
    EXPECT_EQ(vm.OnFillGridRowItemSelection(&focused, canvas.DC(), rect, FALSE, TRUE), GD().m_clrBarText);
    EXPECT_EQ(vm.OnFillGridRowItemSelection(&unfocused, canvas.DC(), rect, TRUE, FALSE), vm.m_clrAccentText);
    // Still the background after three calls, which shows that neither the second flag alone nor
    // an unfocused selection fills the row item; they only choose a text colour.
    EXPECT_EQ(canvas.At(5, 5), kBack);
    EXPECT_EQ(vm.OnFillGridRowItemSelection(&focused, canvas.DC(), rect, TRUE, FALSE), GD().m_clrBarText);
    EXPECT_EQ(canvas.At(5, 5), vm.m_clrAccentHighlight);
}

TEST_F(Office2013GridTest, BlueLookSelectedItemIsLightFaceWithTextFocusedOrNot)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    // The same numbers are expected in both passes, so the Blue look must not let the focus change
    // a selected item.
    for (BOOL bFocused : {TRUE, FALSE}) {
        SCOPED_TRACE(bFocused);
        CManagerGrid grid(bFocused);
        CVmCanvas canvas(20, 20);
        const COLORREF clrText = vm.OnFillGridItemBackground(&grid, canvas.DC(), CRect(0, 0, 10, 10), TRUE, FALSE, FALSE);
        EXPECT_EQ(canvas.At(5, 5), RGB(207, 207, 207));
        // The item ends at x = 10 and y = 10, so this point lies outside it.
        EXPECT_EQ(canvas.At(12, 12), kBack);
        EXPECT_EQ(clrText, RGB(70, 70, 70));
    }
}

TEST_F(Office2013GridTest, ItemColoursOf2013ByFocusAndState)
{
    CVizoVisualManager2013& vm = Look2013(CVizoVisualManager2013::Office2013_White);
    struct Row {
        BOOL bFocused, bSelected, bHighlighted;
        COLORREF fill, text;
    };
    // Read from the manager just created, because the text has to contrast with whatever accent
    // highlight that look loaded.
    const COLORREF clrContrast = CVizoDrawManager::GetContrastTextColor(vm.m_clrAccentHighlight);
    // With focus the selection uses the accent highlight. Without it the fill drops to the bar
    // face, or to the bar shadow when the item is also highlighted, and the text takes the accent
    // colour.
    const Row rows[] = {
        {TRUE, TRUE, FALSE, vm.m_clrAccentHighlight, clrContrast},
        {FALSE, TRUE, FALSE, GD().m_clrBarFace, vm.m_clrAccentText},
        {FALSE, TRUE, TRUE, GD().m_clrBarShadow, vm.m_clrAccentText},
    };
    for (const Row& row : rows) {
        CManagerGrid grid(row.bFocused);
        CVmCanvas canvas(10, 10);
        EXPECT_EQ(vm.OnFillGridItemBackground(&grid, canvas.DC(), CRect(0, 0, 10, 10), row.bSelected, row.bHighlighted,
                                              FALSE),
                  row.text);
        EXPECT_EQ(canvas.At(5, 5), row.fill);
    }
}

TEST_F(Office2013GridTest, BlueHeaderCellHasAFadingDividerAndABottomLine)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CManagerGrid grid(TRUE);
    CVmCanvas canvas(60, 40);
    // Right and bottom are exclusive, so the divider is expected in column 49 and the bottom line
    // in row 29. The points at x = 50 and x = 9 are the first ones outside on either side.
    const CRect rect(10, 5, 50, 30);
    vm.OnDrawGridHeaderItemBorder(&grid, canvas.DC(), rect, FALSE);
    EXPECT_EQ(canvas.At(20, 29), RGB(171, 171, 171));       // bottom line
    // The divider: dark shadow at the top, fading to the face.
    EXPECT_TRUE(NearShade(canvas.At(49, 5), RGB(171, 171, 171)));
    // Near the lower end the divider has almost reached the face colour. A gradient rounds its
    // steps, so these two points are compared with a tolerance, unlike the solid bottom line.
    EXPECT_TRUE(NearShade(canvas.At(49, 27), RGB(230, 230, 230)));
    EXPECT_EQ(canvas.At(50, 29), kBack);
    EXPECT_EQ(canvas.At(9, 29), kBack);
}

TEST_F(Office2013GridTest, HeaderAreasByLook)
{
    struct Row {
        int nStyle;
        COLORREF header;   // -1: left to the VS2012 fill
        COLORREF groupBy;
        COLORREF columnButtonFrame;
    };
    const Row rows[] = {
        {0, static_cast<COLORREF>(-1), CVizoDrawManager::ColorMakeDarker(RGB(241, 241, 241), 0.02), RGB(205, 205, 205)},
        {1, RGB(171, 171, 171), RGB(212, 212, 212), RGB(153, 153, 153)},
        {3, RGB(54, 54, 54), CVizoDrawManager::ColorMakeDarker(RGB(54, 54, 54), 0.1), RGB(72, 72, 72)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nStyle);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        CManagerGrid grid(TRUE);
        // Blue's header fill is not checked in this test, so its row skips this block; the
        // group-by box, column button and corner are still tested.
        if (row.header != static_cast<COLORREF>(-1)) {
            CVmCanvas canvas(20, 20);
            vm.OnFillGridHeaderBackground(&grid, canvas.DC(), CRect(0, 0, 10, 10));
            EXPECT_EQ(canvas.At(5, 5), row.header);
            EXPECT_EQ(canvas.At(15, 15), kBack);
        }
        CVmCanvas groupBy(20, 20);
        EXPECT_EQ(vm.OnFillGridGroupByBoxBackground(groupBy.DC(), CRect(0, 0, 10, 10)), GD().m_clrBarText);
        EXPECT_EQ(groupBy.At(5, 5), row.groupBy);
        CVmCanvas button(20, 20);
        vm.OnDrawGridColumnButton(&grid, button.DC(), CRect(0, 0, 10, 10));
        // The left edge halfway down, where the frame of the button is expected.
        EXPECT_EQ(button.At(0, 5), row.columnButtonFrame);
        // A pressed select-all corner is the dark shadow, with no border.
        CVmCanvas corner(20, 20);
        vm.OnFillGridSelectAllAreaBackground(&grid, corner.DC(), CRect(0, 0, 10, 10), TRUE);
        EXPECT_EQ(corner.At(5, 5), GD().m_clrBarDkShadow);
        // The return value 1 alone would not show that no border was drawn, so the corner pixel is
        // read again below and must still have the fill colour.
        EXPECT_EQ(vm.OnDrawGridSelectAllAreaBorder(&grid, corner.DC(), CRect(0, 0, 10, 10), TRUE), 1);
        EXPECT_EQ(corner.At(0, 0), GD().m_clrBarDkShadow);
    }
}

TEST_F(Office2013GridTest, GroupRowFills)
{
    // The grid does not depend on a particular manager, so the same one is handed to both looks.
    CManagerGrid grid(TRUE);
    CVizoVisualManager2013& white = Look2013(CVizoVisualManager2013::Office2013_White);
    CVmCanvas canvas(30, 30);
    white.OnFillGridRowBackground(&grid, canvas.DC(), CRect(0, 0, 20, 20));
    // The top row of the 20-pixel row carries the line, while the middle has the group fill.
    EXPECT_EQ(canvas.At(10, 0), RGB(255, 255, 255)); // the face line of a tall row
    EXPECT_EQ(canvas.At(10, 10), RGB(212, 212, 212));
    EXPECT_EQ(canvas.At(10, 20), kBack);

    CVizoVisualManager::DestroyActive(FALSE);
    CVizoVisualManager2016& blue = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CVmCanvas blueCanvas(30, 30);
    blue.OnFillGridRowBackground(&grid, blueCanvas.DC(), CRect(0, 0, 20, 20));
    // The rectangle ends before y = 20, yet that row is painted in the combo field colour; y = 21
    // is the first one left alone.
    EXPECT_EQ(blueCanvas.At(10, 20), blue.m_clrComboField); // one pixel taller
    EXPECT_EQ(blueCanvas.At(10, 21), kBack);
}

TEST_F(Office2013GridTest, ColourRecordOfTheLooks)
{
    struct Row {
        int nStyle;
        COLORREF lines, header, sel;
    };
    // In Gray the header has the same colour as the lines, and the selection is a darkened shade
    // computed by the same helper the toolkit offers.
    const Row rows[] = {{0, RGB(213, 213, 213), RGB(230, 230, 230), RGB(207, 207, 207)},
                        {1, RGB(153, 153, 153), RGB(153, 153, 153), CVizoDrawManager::ColorMakeDarker(RGB(171, 171, 171), 0.12)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nStyle);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        CManagerGrid grid(TRUE);
        VIZO_GRID_COLOR_DATA data;
        EXPECT_TRUE(vm.GetGridColorTheme(&grid, data));
        EXPECT_EQ(data.m_clrHorzLine, row.lines);
        EXPECT_EQ(data.m_clrVertLine, row.lines);
        EXPECT_EQ(data.m_clrHeader, row.header);
        EXPECT_EQ(data.m_SelColors.m_clrBackground, row.sel);
        // Even rows get no colour of their own from the record.
        EXPECT_EQ(data.m_EvenColors.m_clrBackground, kNone);
        EXPECT_EQ(data.m_HeaderColors.m_nGradientAngle, 90);
    }
}

TEST_F(Office2013GridTest, DegenerateRectanglesDrawNothingOutside)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CManagerGrid grid(TRUE);
    // An empty rectangle, an inverted one, a single pixel at (10, 10), and one far larger than the
    // canvas.
    const CRect rects[] = {CRect(), CRect(10, 10, 5, 5), CRect(10, 10, 11, 11), CRect(0, 0, 30000, 30000)};
    for (const CRect& rect : rects) {
        CVmCanvas canvas(40, 40);
        vm.OnDrawGridHeaderItemBorder(&grid, canvas.DC(), rect, TRUE);
        vm.OnFillGridItemBackground(&grid, canvas.DC(), rect, TRUE, FALSE, FALSE);
        vm.OnFillGridRowItemSelection(&grid, canvas.DC(), rect, TRUE, TRUE);
        vm.OnDrawGridSelectionBorder(&grid, canvas.DC(), rect);
        // The four calls draw on the same canvas, so one check covers them together. The
        // 30,000-pixel rectangle contains (30, 30) and may paint it, so for that one the test only
        // requires the calls to return.
        if (rect.right < 0 || rect.Width() <= 1)
            EXPECT_EQ(canvas.At(30, 30), kBack);
    }
}

TEST_F(Office2013GridTest, CaptionRowLinesComeFromTheGridsRecord)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CManagerGrid grid(TRUE);
    // Starting from the grid's own record keeps the other colours as they were; only the two line
    // colours are replaced.
    VIZO_GRID_COLOR_DATA theme = grid.GetColorTheme();
    theme.m_clrHorzLine = RGB(200, 0, 0);
    theme.m_clrVertLine = kNone;
    grid.SetColorTheme(theme, FALSE);
    CVmCanvas canvas(60, 30);
    // The rectangle spans rows 5 to 24 and columns 0 to 49, so the horizontal lines are looked for
    // at y = 5 and y = 24 and the vertical one at x = 49.
    EXPECT_EQ(vm.OnFillGridCaptionRow(&grid, canvas.DC(), CRect(0, 5, 50, 25)), GD().m_clrBarText);
    EXPECT_EQ(canvas.At(10, 5), RGB(200, 0, 0));
    EXPECT_EQ(canvas.At(10, 24), RGB(200, 0, 0));
    EXPECT_EQ(canvas.At(49, 15), COfficePeek::Highlight(vm)); // no record colour: the highlight
    EXPECT_EQ(canvas.At(55, 15), kBack);
    // A grid outside the manager's mode keeps the system's button colours.
    CVizoGridCtrl plain;
    CVmCanvas other(60, 30);
    // This grid never had OnSetControlVMMode called, which is the difference that sends the look
    // to the system colours.
    EXPECT_EQ(vm.OnFillGridCaptionRow(&plain, other.DC(), CRect(0, 5, 50, 25)), GD().m_clrBtnText);
}

TEST_F(Office2013GridTest, BlackExpandBoxOnSelectedRowsOfThemedGrids)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Black);
    CVizoGridCtrl plain;
    // The flag is set without switching the grid into the manager's mode, so it alone must be
    // enough to bring out the highlight colour on a selected row. An unselected row must get some
    // other colour.
    plain.m_bThemedExpandBox = TRUE;
    EXPECT_EQ(vm.GetGridExpandBoxColor(&plain, TRUE), GD().m_clrBtnHilite);
    EXPECT_NE(vm.GetGridExpandBoxColor(&plain, FALSE), GD().m_clrBtnHilite);
}

} // namespace office2013grid_test
