// The VS2012 family's grid: header separators and lines, the sort arrow on
// light and dark headers, the colour record the application's grids take,
// and what stays the same under the fallback.
#include "../../support/VizoVmFixture.h"
#include "../visualmanager/VizoVmCanvas.h"

#include "VizoDrawManager.h"
#include "VizoGridColorData.h"
#include "VizoGridCtrl.h"
#include "VizoThemes.h"
#include "VizoVisualManagerVS2013.h"

namespace VS2012Grid_test {

using VS = CVizoVisualManagerVS2012;

class CGridVm : public CVizoVisualManagerVS2012 {
public:
    using CVizoVisualManagerXP::m_highlightPressedColor;
    using CVizoVisualManagerXP::m_separatorColor;
};

class VS2012GridTest : public VizoVmTest {
protected:
    void SetUp() override
    {
        VizoVmTest::SetUp();
        VIZORegisterThemes();
    }
    void TearDown() override
    {
        // The style is a static shared by the managers of all tests. Tests that choose no style
        // count on starting in VS2012_Light, so a dark or blue one must not be left behind.
        VS::m_Style = VS::VS2012_Light;
        VizoVmTest::TearDown();
    }
    // Switches a manager that already exists. The static has to be set first, because
    // OnUpdateSystemColors recomputes the manager's colours from it; colours read before the call
    // belong to the old style.
    static void UseStyle(CGridVm& vm, VS::Style style)
    {
        VS::m_Style = style;
        vm.OnUpdateSystemColors();
    }
};

TEST_F(VS2012GridTest, HeaderSeparatorIsShortenedUnlessFullHeight)
{
    CGridVm vm;
    CVizoGridCtrl grid;
    // At 25 pixels a fifth is 5, so the short separator starts at row 5 and ends at 25 - 5 - 1 =
    // 19. At full height it takes the rows between the top and bottom lines, 1 to 23.
    struct Case {
        const char* name;
        DWORD headerStyle;
        int top, bottom; // the separator's rows, inclusive
    } cases[] = {{"25 px: a fifth off each end", 0, 5, 19}, {"0x100: full height", 0x100, 1, 23}};
    for (const Case& c : cases) {
        grid.SetHeaderStyle(c.headerStyle);
        CVmCanvas canvas(40, 25);
        EXPECT_FALSE(vm.OnDrawGridHeaderItemBorder(&grid, canvas.DC(), CRect(0, 0, 40, 25), FALSE));
        // The separator at right - 1 (rows 0 and 24 belong to the top and bottom lines).
        EXPECT_EQ(canvas.At(39, c.top), vm.m_separatorColor) << c.name;
        EXPECT_EQ(canvas.At(39, c.bottom), vm.m_separatorColor) << c.name;
        // Only the shortened line has background next to its ends. At full height the neighbours,
        // rows 0 and 24, are covered by the horizontal lines, so a kBack check would fail there.
        if (c.top > 1) {
            EXPECT_EQ(canvas.At(39, c.top - 1), kBack) << c.name;
            EXPECT_EQ(canvas.At(39, c.bottom + 1), kBack) << c.name;
        }
        // Bar colours: both the top and the bottom line in the dark shadow.
        EXPECT_EQ(canvas.At(20, 0), GD().m_clrBarDkShadow) << c.name;
        EXPECT_EQ(canvas.At(20, 24), GD().m_clrBarDkShadow) << c.name;
        EXPECT_EQ(canvas.At(20, 12), kBack) << c.name;
    }
    // Control colours: the bar shadow, and no top line without the flag.
    grid.m_bControlBarColors = FALSE;
    grid.SetHeaderStyle(0);
    CVmCanvas control(40, 25);
    // With TRUE as the last argument the cell is also filled with the pressed colour. Row 0
    // showing the same colour as row 12 proves that no top line was drawn, and the shadow in row
    // 24 must lie over the fill.
    vm.OnDrawGridHeaderItemBorder(&grid, control.DC(), CRect(0, 0, 40, 25), TRUE);
    EXPECT_EQ(control.At(20, 24), GD().m_clrBarShadow);
    EXPECT_EQ(control.At(20, 0), vm.m_highlightPressedColor);
    EXPECT_EQ(control.At(20, 12), vm.m_highlightPressedColor);
}

TEST_F(VS2012GridTest, SortArrowContrastsWithTheHeaderText)
{
    CGridVm vm;
    // The glyph's mean luminance on one grey header, for light and dark text.
    auto meanGlyph = [&](COLORREF clrText) {
        CVmCanvas canvas(20, 20, RGB(128, 128, 128));
        // The two runs differ only in the text colour selected into the DC, so the arrow's shade
        // must be derived from that. No grid is needed for it.
        canvas.DC()->SetTextColor(clrText);
        EXPECT_TRUE(vm.OnDrawGridSortArrow(nullptr, canvas.DC(), CRect(0, 0, 20, 20), TRUE));
        int nSum = 0, n = 0;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 20; x++)
                if (canvas.At(x, y) != RGB(128, 128, 128)) {
                    nSum += CVizoDrawManager::GetLuminance(canvas.At(x, y));
                    n++;
                }
        EXPECT_GT(n, 0);
        // EXPECT_GT does not leave the lambda, so an empty glyph would divide by zero here. The
        // substitute 128 lies between the two limits below and fails both.
        return n ? nSum / n : 128;
    };
    EXPECT_GT(meanGlyph(RGB(255, 255, 255)), 160); // white glyph
    EXPECT_LT(meanGlyph(RGB(0, 0, 0)), 110);       // dark grey glyph
}

TEST_F(VS2012GridTest, ColourRecordRowsAndSelectionByStyle)
{
    CGridVm vm;
    CVizoGridCtrl barGrid, controlGrid;
    controlGrid.m_bControlBarColors = FALSE;
    struct Case {
        const char* name;
        VS::Style style;
        CVizoGridCtrl* grid;
    } cases[] = {{"light, bar colours", VS::VS2012_Light, &barGrid},
                 {"light, control colours", VS::VS2012_Light, &controlGrid},
                 {"dark, control colours", VS::VS2012_Dark, &controlGrid},
                 {"dark, bar colours", VS::VS2012_Dark, &barGrid},
                 {"blue, bar colours", VS::VS2012_Blue, &barGrid}};
    for (const Case& c : cases) {
        UseStyle(vm, c.style);
        VIZO_GRID_COLOR_DATA theme;
        EXPECT_TRUE(vm.GetGridColorTheme(c.grid, theme)) << c.name;
        const CVizoGlobalData& gd = GD();
        const COLORREF even = theme.m_EvenColors.m_clrBackground;
        COLORREF odd;
        if (c.grid == &controlGrid) {
            EXPECT_EQ(even, vm.m_clrWindow) << c.name;
            // Odd rows are shifted away from the even colour, towards light in the dark style and
            // towards dark otherwise, so that the stripes stay visible.
            odd = c.style == VS::VS2012_Dark ? CVizoDrawManager::ColorMakeLighter(even, 0.2)
                                             : CVizoDrawManager::ColorMakeDarker(even, 0.05);
        } else {
            EXPECT_EQ(theme.m_clrBackground, gd.m_clrBarLight) << c.name;
            // Bar-coloured grids derive the stripe only in the light style, 1 per cent darker. The
            // dark and blue ones use the bar light, which is also the grid's background, so odd
            // rows match the empty area.
            odd = c.style == VS::VS2012_Light ? CVizoDrawManager::ColorMakeDarker(even, 0.01) : gd.m_clrBarLight;
        }
        EXPECT_EQ(theme.m_OddColors.m_clrBackground, odd) << c.name;
        EXPECT_EQ(theme.m_clrHorzLine, gd.m_clrBarShadow) << c.name;
        EXPECT_EQ(theme.m_GroupColors.m_clrBackground, gd.m_clrBarFace) << c.name;
        EXPECT_EQ(theme.m_HeaderColors.m_clrBackground, kNone) << c.name;
        if (c.style != VS::VS2012_Blue) {
            EXPECT_EQ(theme.m_SelColors.m_clrBackground, vm.m_clrAccentHighlight) << c.name;
            const COLORREF h = vm.m_clrAccentHighlight;
            // A highlight counts as light only if each channel is above 128. The light style's
            // default RGB(0, 170, 255) fails on red, so its text is white.
            const bool bLight = GetRValue(h) > 128 && GetGValue(h) > 128 && GetBValue(h) > 128;
            EXPECT_EQ(theme.m_SelColors.m_clrText, bLight ? RGB(0, 0, 0) : RGB(255, 255, 255)) << c.name;
            EXPECT_EQ(theme.m_HeaderSelColors.m_clrBackground, vm.m_clrAccentHighlight) << c.name;
        } else {
            EXPECT_NE(theme.m_SelColors.m_clrBackground, vm.m_clrAccentHighlight) << c.name;
        }
    }
}

TEST_F(VS2012GridTest, ThemedLookAndHeaderCellUnderTheFallback)
{
    CGridVm vm;
    EXPECT_FALSE(vm.IsGridThemedLook());
    UseStyle(vm, VS::VS2012_Dark);
    EXPECT_TRUE(vm.IsGridThemedLook());

    // The colour depth must drop before the manager is built, so that it starts in the fallback.
    // The style is still dark from the step above, and the themed look holds here too.
    UseBitsPerPixel(8);
    CGridVm low;
    EXPECT_TRUE(low.IsGridThemedLook());
    // The header fill goes back to the base: not the bar face of a themed grid.
    CVizoGridCtrl grid;
    CVmCanvas base(30, 20), mine(30, 20);
    low.OnFillGridHeaderBackground(&grid, mine.DC(), CRect(0, 0, 30, 20));
    // The qualified name skips virtual dispatch and runs the root class's code on the same object,
    // which gives a reference picture without copying its colours into the test.
    low.CVizoVisualManager::OnFillGridHeaderBackground(&grid, base.DC(), CRect(0, 0, 30, 20));
    EXPECT_TRUE(mine.SameAs(base));
    // The item header cell is drawn the same way in every mode.
    CVmCanvas cell(30, 20);
    low.OnFillItemHeaderCell(nullptr, cell.DC(), CRect(0, 0, 30, 20));
    EXPECT_EQ(cell.At(10, 10), GD().m_clrBarFace);
    EXPECT_EQ(cell.At(29, 10), GD().m_clrBarShadow);
    EXPECT_EQ(cell.At(10, 19), GD().m_clrBarShadow);
}

TEST_F(VS2012GridTest, SmallGridColoursByStyle)
{
    CGridVm vm;
    CVmCanvas canvas(20, 20);
    vm.OnDrawGridItemHighlight(nullptr, canvas.DC(), CRect(0, 0, 20, 20));
    EXPECT_EQ(canvas.At(5, 5), RGB(183, 203, 228));
    // Drawn over the highlight already on the canvas: columns 0 and 1 turn dark and column 2 keeps
    // the fill, which shows a border two pixels thick.
    vm.OnDrawGridSelectionBorder(nullptr, canvas.DC(), CRect(0, 0, 20, 20));
    EXPECT_EQ(canvas.At(0, 5), GD().m_clrBarDkShadow);
    EXPECT_EQ(canvas.At(1, 5), GD().m_clrBarDkShadow);
    EXPECT_EQ(canvas.At(2, 5), RGB(183, 203, 228));

    // In and out arguments: the dark style overwrites all three, and since each start value
    // differs from its expected one, a skipped colour would be noticed.
    COLORREF low = RGB(200, 0, 0), mid = RGB(200, 200, 0), high = RGB(0, 200, 0);
    UseStyle(vm, VS::VS2012_Dark);
    vm.GetGridColorScaleColors(nullptr, low, mid, high);
    EXPECT_EQ(low, RGB(50, 0, 0));
    EXPECT_EQ(mid, RGB(174, 112, 0));
    EXPECT_EQ(high, RGB(0, 100, 0));
    CVmCanvas dark(20, 20);
    vm.OnDrawGridItemHighlight(nullptr, dark.DC(), CRect(0, 0, 20, 20));
    EXPECT_EQ(dark.At(5, 5), RGB(62, 109, 171));

    CVizoGridCtrl grid;
    EXPECT_EQ(vm.GetGridGroupRowBackColor(&grid), vm.CVizoVisualManager::GetGridGroupRowBackColor(&grid));
    grid.m_bThemedGroupRows = TRUE;
    EXPECT_EQ(vm.GetGridGroupRowBackColor(&grid), GD().m_clrBarDkShadow);
}

} // namespace VS2012Grid_test

namespace VS2012Grid_test {

// A grid in fixed-row-height mode.
class CFixedRowGrid : public CVizoGridCtrl {
public:
    BOOL IsFixedRowHeightMode() const override { return TRUE; }
};

TEST_F(VS2012GridTest, Vs2013ExpandBoxTakesTheThemeText)
{
    CVizoVisualManagerVS2013 vm;
    CFixedRowGrid grid;
    const COLORREF clrBase = vm.CVizoVisualManager::GetGridExpandBoxColor(&grid, TRUE);
    EXPECT_EQ(vm.GetGridExpandBoxColor(&grid, TRUE), clrBase);
    grid.m_bThemedExpandBox = TRUE;
    EXPECT_EQ(vm.GetGridExpandBoxColor(&grid, TRUE), GD().m_clrBarText);
    // With FALSE as the second argument the flag has no effect and the base colour stays.
    EXPECT_EQ(vm.GetGridExpandBoxColor(&grid, FALSE), vm.CVizoVisualManager::GetGridExpandBoxColor(&grid, FALSE));
    // VS2012 keeps the inherited answer.
    CGridVm vs2012;
    // The grid still has m_bThemedExpandBox set, so this shows that the flag does not alter what
    // VS2012 takes over from VS2010.
    EXPECT_EQ(vs2012.GetGridExpandBoxColor(&grid, TRUE), vs2012.CVizoVisualManagerVS2010::GetGridExpandBoxColor(&grid, TRUE));
}

} // namespace VS2012Grid_test
